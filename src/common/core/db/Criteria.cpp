#include "Criteria.h"
#include "CriteriaInternal.h"

#include <QDate>

#include <charconv>
#include <cmath>

// Reading the criteria and sort texts; evaluation and ordering are in CriteriaEval.cpp.

namespace ado
{

namespace
{

// Deeper nesting than any window writes; the limit keeps hostile text from exhausting the stack.
constexpr int MaxDepth = 200;

inline bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool readInt(QStringView s, qsizetype &i, int maxDigits, int *value, int *count)
{
    int v = 0, c = 0;
    while (i < s.size() && c < maxDigits && isDigit(s[i])) {
        v = v * 10 + (s[i].unicode() - u'0');
        ++i;
        ++c;
    }
    if (c == 0)
        return false;
    *value = v;
    *count = c;
    return true;
}

inline void skipBlanks(QStringView s, qsizetype &i)
{
    while (i < s.size() && s[i].isSpace())
        ++i;
}

} // namespace

namespace crit
{

// ---- reading texts -------------------------------------------------------

// Point or comma as the decimal separator (the machine's format writes a comma).
bool parseNumber(QStringView s, double *out)
{
    s = s.trimmed();
    const qsizetype n = s.size();
    if (n == 0 || n > 60)
        return false;
    char buf[64];
    int k = 0;
    qsizetype i = 0;
    if (s[i] == u'+' || s[i] == u'-') {
        if (s[i] == u'-')
            buf[k++] = '-';
        ++i;
    }
    int digits = 0;
    while (i < n && isDigit(s[i])) {
        buf[k++] = char(s[i++].unicode());
        ++digits;
    }
    if (i < n && (s[i] == u'.' || s[i] == u',')) {
        buf[k++] = '.';
        ++i;
        while (i < n && isDigit(s[i])) {
            buf[k++] = char(s[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        buf[k++] = 'e';
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            buf[k++] = char(s[i++].unicode());
        int expDigits = 0;
        while (i < n && isDigit(s[i])) {
            buf[k++] = char(s[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    double v = 0;
    const auto r = std::from_chars(buf, buf + k, v); // locale-independent, unlike strtod
    if (r.ec != std::errc() || r.ptr != buf + k || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

// d.m.yyyy (the Slovenian short date, also "d. m. yyyy." with blanks and a final
// dot), yyyy-mm-dd (how dates are stored), m/d/yyyy (the classic '#' form);
// optionally followed by h:mm[:ss[.fff]]. The key is milliseconds from the
// start of the Julian day count, so dates and date-times compare directly.
bool parseDateText(QStringView s, qint64 *key)
{
    s = s.trimmed();
    const qsizetype n = s.size();
    qsizetype i = 0;
    int a, b, c, na, nb, nc;
    if (!readInt(s, i, 4, &a, &na) || i >= n)
        return false;
    const QChar sep = s[i];
    if (sep != u'.' && sep != u'-' && sep != u'/')
        return false;
    ++i;
    if (sep == u'.')
        skipBlanks(s, i);
    if (!readInt(s, i, 2, &b, &nb) || i >= n || s[i] != sep)
        return false;
    ++i;
    if (sep == u'.')
        skipBlanks(s, i);
    if (!readInt(s, i, 4, &c, &nc))
        return false;
    int y, m, d, yearDigits;
    if (sep == u'-') {
        if (na != 4 || nc > 2)
            return false;
        y = a, m = b, d = c, yearDigits = na;
    } else {
        if (na > 2)
            return false;
        if (sep == u'/')
            m = a, d = b;
        else
            d = a, m = b;
        y = c, yearDigits = nc;
        if (sep == u'.' && i < n && s[i] == u'.')
            ++i;
    }
    if (yearDigits == 2)
        y += y < 30 ? 2000 : 1900; // the usual two-digit window
    else if (yearDigits != 4)
        return false;
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    qint64 ms = 0;
    if (i < n) {
        if (sep == u'-' && s[i] == u'T') {
            ++i;
        } else {
            if (!s[i].isSpace())
                return false;
            skipBlanks(s, i);
        }
        int h, mi, sec = 0, nh, nmi, nsec;
        if (!readInt(s, i, 2, &h, &nh) || i >= n || s[i] != u':')
            return false;
        ++i;
        if (!readInt(s, i, 2, &mi, &nmi) || nmi != 2)
            return false;
        int frac = 0;
        if (i < n && s[i] == u':') {
            ++i;
            if (!readInt(s, i, 2, &sec, &nsec) || nsec != 2)
                return false;
            if (i < n && s[i] == u'.') {
                ++i;
                int scale = 100, digits = 0;
                while (i < n && isDigit(s[i])) {
                    if (digits++ < 3) {
                        frac += (s[i].unicode() - u'0') * scale;
                        scale /= 10;
                    }
                    ++i;
                }
                if (digits == 0)
                    return false;
            }
        }
        if (i != n || h > 23 || mi > 59 || sec > 59)
            return false;
        ms = ((h * 60 + mi) * 60 + sec) * 1000LL + frac;
    }
    *key = date.toJulianDay() * MsPerDay + ms;
    return true;
}

bool parseTruthText(QStringView s, bool *truth)
{
    s = s.trimmed();
    static const char16_t *const yes[] = {u"TRUE", u"DA", u"YES"};
    static const char16_t *const no[] = {u"FALSE", u"NE", u"NO"};
    for (const char16_t *w : yes)
        if (s.compare(QStringView(w), Qt::CaseInsensitive) == 0)
            return *truth = true, true;
    for (const char16_t *w : no)
        if (s.compare(QStringView(w), Qt::CaseInsensitive) == 0)
            return *truth = false, true;
    double v;
    if (!parseNumber(s, &v))
        return false;
    *truth = v != 0;
    return true;
}

// ---- LIKE ------------------------------------------------------------------

void LikePattern::compile(QStringView p)
{
    parts.clear();
    QString cur;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'*' || c == u'%') {
            hasWildcard = true;
            if (i == 0)
                wildStart = true;
            if (i == p.size() - 1)
                wildEnd = true;
            if (!cur.isEmpty())
                parts.push_back(cur);
            cur.clear();
        } else {
            cur.append(QChar(fold(c.unicode())));
        }
    }
    if (!cur.isEmpty() || !hasWildcard)
        parts.push_back(cur);
}

} // namespace crit

namespace
{
using namespace crit;

// ---- parser ----------------------------------------------------------------

inline bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
inline bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

QString at(qsizetype pos)
{
    return QStringLiteral(" (znak %1)").arg(pos + 1);
}

class Parser
{
public:
    Parser(const QString &text, Criteria::Impl &impl) : s(text), d(impl) {}

    bool run(QString *error)
    {
        skip();
        if (i < s.size()) {
            d.root = parseOr();
            if (d.root >= 0) {
                skip();
                if (i < s.size())
                    unexpected(false);
            }
        }
        if (!err.isEmpty()) {
            if (error)
                *error = err;
            return false;
        }
        return true;
    }

private:
    const QString &s;
    Criteria::Impl &d;
    qsizetype i = 0;
    int depth = 0;
    qsizetype quotedEnd = -1; // just after the last quoted text, for the apostrophe hint
    QString err;

    void skip() { skipBlanks(s, i); }

    int fail(qsizetype pos, const QString &msg)
    {
        if (err.isEmpty())
            err = msg + at(pos) + u'.';
        return -1;
    }

    QString snippet(qsizetype from) const
    {
        qsizetype e = from;
        while (e < s.size() && !s[e].isSpace() && e - from < 20)
            ++e;
        return s.mid(from, e - from);
    }

    int unexpected(bool closingExpected)
    {
        QString msg = QStringLiteral("Nepričakovano besedilo »%1«").arg(snippet(i));
        QString tail = closingExpected ? QStringLiteral("; pričakovan je AND, OR ali »)«")
                                       : QStringLiteral("; pričakovan je AND, OR ali konec pogoja");
        if (s[i] == u')' && !closingExpected)
            return fail(i, QStringLiteral("Odvečen zaklepaj »)«"));
        if (quotedEnd == i)
            tail = QStringLiteral("; apostrof v besedilu mora biti podvojen ('')");
        return fail(i, msg + tail);
    }

    // A whole word equal to kw, letter case ignored.
    bool keyword(const char16_t *kw) const
    {
        const QStringView w(kw);
        if (i + w.size() > s.size())
            return false;
        if (QStringView(s).mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        return i + w.size() == s.size() || !isNameChar(s[i + w.size()]);
    }

    bool takeKeyword(const char16_t *kw)
    {
        if (!keyword(kw))
            return false;
        i += QStringView(kw).size();
        return true;
    }

    bool isReserved() const
    {
        for (const char16_t *kw : {u"AND", u"OR", u"LIKE", u"IS", u"NOT", u"NULL", u"TRUE", u"FALSE"})
            if (keyword(kw))
                return true;
        return false;
    }

    int addNode(Node n)
    {
        d.nodes.push_back(std::move(n));
        return int(d.nodes.size() - 1);
    }

    int parseOr()
    {
        const int first = parseAnd();
        if (first < 0)
            return -1;
        skip();
        if (!keyword(u"OR"))
            return first;
        Node n;
        n.kind = Node::Or;
        n.children.push_back(first);
        while (takeKeyword(u"OR")) {
            const int c = parseAnd();
            if (c < 0)
                return -1;
            n.children.push_back(c);
            skip();
        }
        return addNode(std::move(n));
    }

    int parseAnd()
    {
        const int first = parsePrimary();
        if (first < 0)
            return -1;
        skip();
        if (!keyword(u"AND"))
            return first;
        Node n;
        n.kind = Node::And;
        n.children.push_back(first);
        while (takeKeyword(u"AND")) {
            const int c = parsePrimary();
            if (c < 0)
                return -1;
            n.children.push_back(c);
            skip();
        }
        return addNode(std::move(n));
    }

    int parsePrimary()
    {
        skip();
        if (i >= s.size())
            return fail(i, QStringLiteral("Manjka pogoj"));
        if (s[i] != u'(')
            return parseCondition();
        const qsizetype open = i++;
        if (++depth > MaxDepth)
            return fail(open, QStringLiteral("Preveč gnezdenih oklepajev"));
        const int e = parseOr();
        if (e < 0)
            return -1;
        skip();
        if (i >= s.size())
            return fail(open, QStringLiteral("Oklepaj »(« ni zaprt"));
        if (s[i] != u')')
            return unexpected(true);
        ++i;
        --depth;
        return e;
    }

    bool readField(Leaf &l)
    {
        l.fieldPos = i;
        if (s[i] == u'[') {
            const qsizetype close = s.indexOf(u']', i + 1);
            if (close < 0)
                return fail(i, QStringLiteral("Ime polja v oglatem oklepaju ni zaprto")), false;
            if (close == i + 1)
                return fail(i, QStringLiteral("Prazno ime polja")), false;
            l.field = s.mid(i + 1, close - i - 1);
            i = close + 1;
            return true;
        }
        if (!isNameStart(s[i]) || isReserved())
            return fail(i, QStringLiteral("Pričakovano je ime polja, najdeno »%1«").arg(snippet(i))), false;
        const qsizetype start = i;
        while (i < s.size() && isNameChar(s[i]))
            ++i;
        l.field = s.mid(start, i - start);
        return true;
    }

    bool readOperator(Leaf &l)
    {
        skip();
        if (i >= s.size())
            return fail(i, QStringLiteral("Za poljem »%1« manjka operator").arg(l.field)), false;
        const QChar c = s[i];
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c == u'=') {
            l.op = Op::Eq, i += 1;
        } else if (c == u'<') {
            if (next == u'>')
                l.op = Op::Ne, i += 2;
            else if (next == u'=')
                l.op = Op::Le, i += 2;
            else
                l.op = Op::Lt, i += 1;
        } else if (c == u'>') {
            if (next == u'=')
                l.op = Op::Ge, i += 2;
            else
                l.op = Op::Gt, i += 1;
        } else if (takeKeyword(u"LIKE")) {
            l.op = Op::Like;
        } else if (takeKeyword(u"IS")) {
            skip();
            const bool negated = takeKeyword(u"NOT");
            skip();
            if (!takeKeyword(u"NULL"))
                return fail(i, QStringLiteral("Za IS mora stati NULL ali NOT NULL")), false;
            l.op = negated ? Op::IsNotNull : Op::IsNull;
            l.kind = LitKind::Null;
        } else {
            return fail(i, QStringLiteral("Za poljem »%1« manjka operator (=, <>, <, >, <=, >=, LIKE, IS), "
                                          "najdeno »%2«")
                               .arg(l.field, snippet(i))),
                   false;
        }
        return true;
    }

    bool readValue(Leaf &l)
    {
        skip();
        if (i >= s.size())
            return fail(i, QStringLiteral("Manjka vrednost za poljem »%1«").arg(l.field)), false;
        const qsizetype start = i;
        const QChar c = s[i];
        if (c == u'\'') {
            QString text;
            ++i;
            for (;;) {
                if (i >= s.size())
                    return fail(start, QStringLiteral("Besedilo ni zaključeno z apostrofom")), false;
                if (s[i] == u'\'') {
                    if (i + 1 < s.size() && s[i + 1] == u'\'') {
                        text.append(u'\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text.append(s[i++]);
            }
            l.kind = LitKind::Text;
            l.litText = text;
            quotedEnd = i;
            return true;
        }
        if (c == u'#') {
            const qsizetype close = s.indexOf(u'#', i + 1);
            if (close < 0)
                return fail(start, QStringLiteral("Datum ni zaključen z znakom #")), false;
            l.kind = LitKind::Hash;
            l.litText = s.mid(i + 1, close - i - 1);
            i = close + 1;
            return true;
        }
        if (isNameStart(c)) {
            if (takeKeyword(u"TRUE") || takeKeyword(u"FALSE")) {
                l.kind = LitKind::Bool;
                l.litText = s.mid(start, i - start);
                return true;
            }
            if (takeKeyword(u"NULL")) {
                l.kind = LitKind::Null;
                return true;
            }
            return fail(start, QStringLiteral("Vrednost »%1« mora biti v apostrofih").arg(snippet(start))),
                   false;
        }
        if (isDigit(c) || c == u'+' || c == u'-' || c == u'.' || c == u',') {
            while (i < s.size() && (s[i].isLetterOrNumber() || QStringView(u".,/:+-").contains(s[i])))
                ++i;
            l.litText = s.mid(start, i - start);
            if (parseNumber(l.litText, &l.num)) {
                l.kind = LitKind::Number;
                return true;
            }
            if (parseDateText(l.litText, &l.date)) {
                l.kind = LitKind::Date;
                return true;
            }
            return fail(start, QStringLiteral("Neveljavna vrednost »%1«").arg(l.litText)), false;
        }
        return fail(start, QStringLiteral("Manjka vrednost za poljem »%1«").arg(l.field)), false;
    }

    // Every reading of the literal that some field type may ask for.
    static void deriveForms(Leaf &l)
    {
        switch (l.kind) {
        case LitKind::Number:
            l.hasNum = true;
            l.hasTruth = true, l.truth = l.num != 0;
            break;
        case LitKind::Date:
            l.hasDate = true;
            break;
        case LitKind::Bool:
            l.truth = l.litText.compare(u"TRUE", Qt::CaseInsensitive) == 0;
            l.hasTruth = l.hasNum = true;
            l.num = l.truth ? -1 : 0;
            break;
        case LitKind::Text:
        case LitKind::Hash:
            l.hasNum = parseNumber(l.litText, &l.num);
            l.hasDate = parseDateText(l.litText, &l.date);
            l.hasTruth = parseTruthText(l.litText, &l.truth);
            if (l.hasTruth && !l.hasNum)
                l.hasNum = true, l.num = l.truth ? -1 : 0;
            break;
        case LitKind::Null:
            break;
        }
    }

    int parseCondition()
    {
        Leaf l;
        if (!readField(l) || !readOperator(l))
            return -1;
        if (l.kind != LitKind::Null) { // IS [NOT] NULL has no value
            const qsizetype valuePos = (skip(), i);
            if (!readValue(l))
                return -1;
            if (l.kind == LitKind::Null) {
                if (l.op == Op::Eq)
                    l.op = Op::IsNull;
                else if (l.op == Op::Ne)
                    l.op = Op::IsNotNull;
                else
                    return fail(valuePos, QStringLiteral("NULL se primerja le z IS, = ali <>"));
            }
            if (l.op == Op::Like) {
                if (l.kind != LitKind::Text && l.kind != LitKind::Hash)
                    return fail(valuePos, QStringLiteral("Za LIKE mora stati besedilo v apostrofih"));
                l.like.compile(l.litText);
            }
        }
        deriveForms(l);
        d.leaves.push_back(std::move(l));
        Node n;
        n.kind = Node::Cond;
        n.leaf = int(d.leaves.size() - 1);
        return addNode(std::move(n));
    }
};

} // namespace

// ---- Criteria --------------------------------------------------------------

Criteria::Criteria() : d(std::make_shared<Impl>())
{
    d->bound = true;
}
Criteria::~Criteria() = default;
Criteria::Criteria(const Criteria &) = default;
Criteria &Criteria::operator=(const Criteria &) = default;
Criteria::Criteria(Criteria &&) noexcept = default;
Criteria &Criteria::operator=(Criteria &&) noexcept = default;

std::optional<Criteria> Criteria::parse(const QString &text, QString *error)
{
    Criteria c;
    c.d->text = text;
    Parser parser(text, *c.d);
    if (!parser.run(error))
        return std::nullopt;
    c.d->bound = c.d->root < 0;
    return c;
}

bool Criteria::isEmpty() const
{
    return d->root < 0;
}

const QString &Criteria::text() const
{
    return d->text;
}

QStringList Criteria::fieldNames() const
{
    QStringList names;
    for (const Leaf &l : d->leaves)
        if (!names.contains(l.field, Qt::CaseInsensitive))
            names.append(l.field);
    return names;
}

// ---- Sort ------------------------------------------------------------------

std::optional<QList<SortKey>> parseSort(const QString &text, QString *error)
{
    QList<SortKey> keys;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto fail = [&](qsizetype pos, const QString &msg) -> std::optional<QList<SortKey>> {
        if (error)
            *error = msg + at(pos) + u'.';
        return std::nullopt;
    };
    auto word = [&](const char16_t *kw) {
        const QStringView w(kw);
        return i + w.size() <= n && QStringView(text).mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0 &&
               (i + w.size() == n || !isNameChar(text[i + w.size()]));
    };
    skipBlanks(text, i);
    if (i >= n)
        return keys;
    for (;;) {
        skipBlanks(text, i);
        if (i >= n)
            return fail(i, QStringLiteral("Za vejico manjka ime polja"));
        SortKey key;
        if (text[i] == u'[') {
            const qsizetype close = text.indexOf(u']', i + 1);
            if (close < 0)
                return fail(i, QStringLiteral("Ime polja v oglatem oklepaju ni zaprto"));
            if (close == i + 1)
                return fail(i, QStringLiteral("Prazno ime polja"));
            key.field = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (isNameStart(text[i])) {
            const qsizetype start = i;
            while (i < n && isNameChar(text[i]))
                ++i;
            key.field = text.mid(start, i - start);
        } else {
            return fail(i, QStringLiteral("Pričakovano je ime polja, najdeno »%1«").arg(text.mid(i, 20)));
        }
        skipBlanks(text, i);
        if (word(u"DESC")) {
            key.descending = true;
            i += 4;
        } else if (word(u"ASC")) {
            i += 3;
        }
        keys.append(key);
        skipBlanks(text, i);
        if (i >= n)
            return keys;
        if (text[i] != u',')
            return fail(i, QStringLiteral("Za poljem »%1« sme stati le ASC, DESC ali vejica").arg(key.field));
        ++i;
    }
}

} // namespace ado
