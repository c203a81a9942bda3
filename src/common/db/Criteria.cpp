#include "Criteria.h"

#include "AdoTypes.h"
#include "Money.h"
#include "SlCollation.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>
#include <vector>

namespace ado
{

namespace
{

constexpr qint64 MsPerDay = 86400000;
// Deeper nesting than any window writes; the limit keeps hostile text from exhausting the stack.
constexpr int MaxDepth = 200;

inline bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

int moneyTypeId()
{
    static const int id = qMetaTypeId<Money>();
    return id;
}

// Same folding as sl::compare, so LIKE and '=' agree on which letters are equal.
inline char16_t fold(char16_t c)
{
    if (c < 128)
        return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    return sl::upper(QChar(c)).unicode();
}

inline bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

template <class T> inline int cmp3(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
inline int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool isIntegralType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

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

// ---- reading values --------------------------------------------------------

inline const QString *stringIn(const QVariant &v)
{
    return v.typeId() == QMetaType::QString ? static_cast<const QString *>(v.constData()) : nullptr;
}

QString dateText(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("d.M.yyyy"));
    return dt.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
}

// The text a non-text value is compared as when it sits in a text comparison.
QString textOf(const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("d.M.yyyy"));
    if (id == QMetaType::QDateTime)
        return dateText(v.toDateTime());
    if (id == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (id == QMetaType::Double || id == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    if (id == moneyTypeId())
        return QString::number(v.value<Money>().toDouble(), 'g', 15);
    return v.toString();
}

// A view of the value's text; `tmp` holds it when the value is not a QString.
inline QStringView textView(const QVariant &v, QString &tmp)
{
    if (const QString *s = stringIn(v))
        return *s;
    tmp = textOf(v);
    return tmp;
}

bool toNumber(const QVariant &v, double *out)
{
    const int id = v.typeId();
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float:
        *out = v.toDouble();
        return std::isfinite(*out);
    case QMetaType::Bool:
        *out = v.toBool() ? -1.0 : 0.0; // true is -1, as the yes/no type counts
        return true;
    case QMetaType::QString:
        return parseNumber(*static_cast<const QString *>(v.constData()), out);
    default:
        if (isIntegralType(id)) {
            *out = double(v.toLongLong());
            return true;
        }
        if (id == moneyTypeId()) {
            *out = v.value<Money>().toDouble();
            return true;
        }
        return false;
    }
}

// Ten-thousandths: currency compares on its four decimals, so 0.1 + 0.2 equals 0.3.
bool toMoneyRaw(const QVariant &v, qint64 *raw)
{
    if (v.typeId() == moneyTypeId()) {
        *raw = v.value<Money>().raw();
        return true;
    }
    if (isIntegralType(v.typeId())) {
        *raw = v.toLongLong() * Money::Scale;
        return true;
    }
    double d;
    if (!toNumber(v, &d) || std::fabs(d) > 9e14)
        return false;
    *raw = std::llround(d * Money::Scale);
    return true;
}

bool toDateKey(const QVariant &v, qint64 *key)
{
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return false;
        *key = d.toJulianDay() * MsPerDay;
        return true;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return false;
        *key = dt.date().toJulianDay() * MsPerDay + dt.time().msecsSinceStartOfDay();
        return true;
    }
    case QMetaType::QString:
        return parseDateText(*static_cast<const QString *>(v.constData()), key);
    default:
        return false;
    }
}

bool toTruth(const QVariant &v, bool *truth)
{
    const int id = v.typeId();
    if (id == QMetaType::Bool) {
        *truth = v.toBool();
        return true;
    }
    if (id == QMetaType::QString)
        return parseTruthText(*static_cast<const QString *>(v.constData()), truth);
    double d;
    if (!toNumber(v, &d))
        return false;
    *truth = d != 0;
    return true;
}

} // namespace

// Types held by Criteria::Impl need a name outside this file's anonymous namespace.
namespace crit
{

// ---- LIKE ------------------------------------------------------------------

// '*' and '%' both stand for any run of characters, anywhere in the pattern;
// letters compare as sl::compare does (case folded).
struct LikePattern {
    std::vector<QString> parts; // folded, wildcards removed, no empty parts
    bool hasWildcard = false;
    bool wildStart = false;
    bool wildEnd = false;

    void compile(QStringView p)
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

    static bool equalAt(QStringView s, qsizetype at, const QString &part)
    {
        const char16_t *p = reinterpret_cast<const char16_t *>(part.constData());
        for (qsizetype j = 0; j < part.size(); ++j)
            if (fold(s[at + j].unicode()) != p[j])
                return false;
        return true;
    }

    bool matches(QStringView s) const
    {
        if (!hasWildcard)
            return s.size() == parts[0].size() && equalAt(s, 0, parts[0]);
        size_t first = 0, last = parts.size();
        qsizetype pos = 0, end = s.size();
        if (!wildStart) {
            const QString &head = parts[0];
            if (head.size() > end || !equalAt(s, 0, head))
                return false;
            pos = head.size();
            first = 1;
        }
        if (!wildEnd) {
            const QString &tail = parts[last - 1];
            if (end - pos < tail.size() || !equalAt(s, end - tail.size(), tail))
                return false;
            end -= tail.size();
            --last;
        }
        for (size_t k = first; k < last; ++k) {
            const QString &part = parts[k];
            qsizetype at = pos;
            while (at + part.size() <= end && !equalAt(s, at, part))
                ++at;
            if (at + part.size() > end)
                return false;
            pos = at + part.size();
        }
        return true;
    }
};

// ---- compiled criterion ----------------------------------------------------

enum class Op : quint8 { Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, IsNotNull };
enum class LitKind : quint8 { Text, Hash, Number, Date, Bool, Null };
enum class Domain : quint8 { Text, Number, Currency, Single, Date, Bool, Like, NullTest, Dynamic };

struct Leaf {
    QString field;
    qsizetype fieldPos = 0;
    Op op = Op::Eq;
    LitKind kind = LitKind::Text;
    QString litText; // the literal as written (texts unquoted)
    // The literal read in each way a field's type may need it.
    bool hasNum = false, hasDate = false, hasTruth = false;
    double num = 0;
    qint64 date = 0;
    bool truth = false;
    LikePattern like;
    // Set by bind().
    int index = -1;
    Domain domain = Domain::Dynamic;
    qint64 money = 0;
    float single = 0;
};

struct Node {
    enum Kind : quint8 { And, Or, Cond } kind = Cond;
    int leaf = -1;
    std::vector<int> children;
};

} // namespace crit

struct Criteria::Impl {
    using Leaf = crit::Leaf;
    using Node = crit::Node;
    QString text;
    std::vector<Node> nodes;
    std::vector<Leaf> leaves;
    int root = -1;
    bool bound = false;
};

namespace
{
using namespace crit;

inline bool test(Op op, int c)
{
    switch (op) {
    case Op::Eq:
        return c == 0;
    case Op::Ne:
        return c != 0;
    case Op::Lt:
        return c < 0;
    case Op::Gt:
        return c > 0;
    case Op::Le:
        return c <= 0;
    case Op::Ge:
        return c >= 0;
    default:
        return false;
    }
}

bool evalAs(Domain domain, const Leaf &l, const QVariant &v);

// Fields of no declared type (expression columns, variants) compare by what the row holds.
bool evalDynamic(const Leaf &l, const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::QString) {
        switch (l.kind) {
        case LitKind::Number:
            return evalAs(Domain::Number, l, v);
        case LitKind::Date:
            return evalAs(Domain::Date, l, v);
        case LitKind::Bool:
            return evalAs(Domain::Bool, l, v);
        default:
            return evalAs(Domain::Text, l, v);
        }
    }
    if (id == QMetaType::Bool)
        return l.hasTruth && evalAs(Domain::Bool, l, v);
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return l.hasDate && evalAs(Domain::Date, l, v);
    if (id == QMetaType::Double || id == QMetaType::Float || isIntegralType(id) || id == moneyTypeId())
        return l.hasNum && evalAs(Domain::Number, l, v);
    return evalAs(Domain::Text, l, v);
}

bool evalAs(Domain domain, const Leaf &l, const QVariant &v)
{
    if (domain == Domain::NullTest)
        return isNullValue(v) == (l.op == Op::IsNull);
    if (isNullValue(v))
        return false;
    switch (domain) {
    case Domain::Text: {
        QString tmp;
        return test(l.op, sl::compare(textView(v, tmp), l.litText));
    }
    case Domain::Like: {
        QString tmp;
        return l.like.matches(textView(v, tmp));
    }
    case Domain::Number: {
        double x;
        return toNumber(v, &x) && test(l.op, cmp3(x, l.num));
    }
    case Domain::Currency: {
        qint64 raw;
        return toMoneyRaw(v, &raw) && test(l.op, cmp3(raw, l.money));
    }
    case Domain::Single: {
        double x;
        return toNumber(v, &x) && test(l.op, cmp3(float(x), l.single));
    }
    case Domain::Date: {
        qint64 key;
        return toDateKey(v, &key) && test(l.op, cmp3(key, l.date));
    }
    case Domain::Bool: {
        bool t;
        if (!toTruth(v, &t))
            return false;
        // Equality goes by truth (any non-zero is yes); order by the value -1 / 0.
        if (l.op == Op::Eq || l.op == Op::Ne)
            return test(l.op, t == l.truth ? 0 : 1);
        return test(l.op, cmp3(t ? -1.0 : 0.0, l.num));
    }
    case Domain::Dynamic:
        return evalDynamic(l, v);
    case Domain::NullTest:
        break;
    }
    return false;
}

bool evalNode(const Criteria::Impl &d, int n, const RowSource &row)
{
    const Node &node = d.nodes[size_t(n)];
    switch (node.kind) {
    case Node::Cond: {
        const Leaf &l = d.leaves[size_t(node.leaf)];
        return evalAs(l.domain, l, row.fieldValue(l.index));
    }
    case Node::And:
        for (int c : node.children)
            if (!evalNode(d, c, row))
                return false;
        return true;
    case Node::Or:
        for (int c : node.children)
            if (evalNode(d, c, row))
                return true;
        return false;
    }
    return false;
}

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

QString quoted(const Leaf &l)
{
    return l.kind == LitKind::Text   ? u'\'' + l.litText + u'\''
           : l.kind == LitKind::Hash ? u'#' + l.litText + u'#'
                                     : l.litText;
}

// Picks how the leaf compares, from the field's type and the literal's kind.
bool chooseDomain(Leaf &l, int type, QString *error)
{
    auto reject = [&](const QString &what) {
        if (error)
            *error = QStringLiteral("Vrednost %1 ni %2 (polje »%3«).").arg(quoted(l), what, l.field);
        return false;
    };
    if (l.op == Op::IsNull || l.op == Op::IsNotNull) {
        l.domain = Domain::NullTest;
        return true;
    }
    if (l.op == Op::Like) {
        l.domain = Domain::Like;
        return true;
    }
    if (isTextType(type)) {
        switch (l.kind) {
        case LitKind::Number:
            l.domain = Domain::Number;
            break;
        case LitKind::Date:
            l.domain = Domain::Date;
            break;
        case LitKind::Bool:
            l.domain = Domain::Bool;
            break;
        default:
            l.domain = Domain::Text;
        }
        return true;
    }
    if (isNumericType(type)) {
        if (!l.hasNum)
            return reject(QStringLiteral("število"));
        if (type == adCurrency) {
            if (std::fabs(l.num) > 9e14)
                return reject(QStringLiteral("znesek"));
            l.domain = Domain::Currency;
            l.money = std::llround(l.num * Money::Scale);
        } else if (type == adSingle) {
            l.domain = Domain::Single;
            l.single = float(l.num);
        } else {
            l.domain = Domain::Number;
        }
        return true;
    }
    if (isDateType(type)) {
        if (!l.hasDate)
            return reject(QStringLiteral("datum"));
        l.domain = Domain::Date;
        return true;
    }
    if (type == adBoolean) {
        if (!l.hasTruth)
            return reject(QStringLiteral("logična vrednost"));
        l.domain = Domain::Bool;
        return true;
    }
    l.domain = Domain::Dynamic;
    return true;
}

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

bool Criteria::bind(const RowSource &fields, QString *error)
{
    std::vector<Leaf> leaves = d->leaves;
    bool ok = true;
    for (Leaf &l : leaves) {
        l.index = fields.fieldIndex(l.field);
        if (l.index < 0) {
            if (error)
                *error = QStringLiteral("Polje »%1« ne obstaja.").arg(l.field);
            ok = false;
            break;
        }
        if (!chooseDomain(l, fields.fieldType(l.index), error)) {
            ok = false;
            break;
        }
    }
    if (d.use_count() > 1)
        d = std::make_shared<Impl>(*d);
    if (ok)
        d->leaves = std::move(leaves);
    d->bound = ok || d->root < 0;
    return ok;
}

bool Criteria::isBound() const
{
    return d->bound;
}

bool Criteria::matches(const RowSource &row) const
{
    if (d->root < 0)
        return true;
    if (!d->bound) {
        Criteria bound(*this);
        return bound.bind(row) && bound.matches(row);
    }
    return evalNode(*d, d->root, row);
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

// ---- ordering --------------------------------------------------------------

namespace
{

struct NumberValue {
    bool ok = false;
    bool integral = false;
    qint64 i = 0;
    double d = 0;
};

NumberValue readNumber(const QVariant &v)
{
    NumberValue r;
    if (isIntegralType(v.typeId())) {
        r.ok = r.integral = true;
        r.i = v.toLongLong();
        r.d = double(r.i);
        return r;
    }
    r.ok = toNumber(v, &r.d);
    return r;
}

int compareNumbers(const NumberValue &a, const NumberValue &b)
{
    // Exact for integers beyond the 53 bits a double carries.
    return a.integral && b.integral ? cmp3(a.i, b.i) : cmp3(a.d, b.d);
}

int compareTexts(const QVariant &a, const QVariant &b)
{
    QString ta, tb;
    return sign(sl::compare(textView(a, ta), textView(b, tb)));
}

// Readable values first, in their own order; unreadable ones after, as texts.
// This keeps the order total, which sorting relies on.
template <class Read, class Cmp> int compareReadable(const QVariant &a, const QVariant &b, Read read, Cmp cmp)
{
    const auto ra = read(a), rb = read(b);
    if (ra.first && rb.first)
        return cmp(ra.second, rb.second);
    if (ra.first != rb.first)
        return ra.first ? -1 : 1;
    return compareTexts(a, b);
}

// Rank of a value's own kind, for columns without a declared type.
int kindRank(const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::Bool)
        return 1;
    if (id == QMetaType::Double || id == QMetaType::Float || isIntegralType(id) || id == moneyTypeId())
        return 2;
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return 3;
    return 4;
}

} // namespace

int compareValues(const QVariant &a, const QVariant &b, int adoType)
{
    const bool na = isNullValue(a), nb = isNullValue(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);

    auto readMoney = [](const QVariant &v) {
        qint64 raw = 0;
        const bool ok = toMoneyRaw(v, &raw);
        return std::pair{ok, raw};
    };
    auto readNum = [](const QVariant &v) {
        const NumberValue n = readNumber(v);
        return std::pair{n.ok, n};
    };
    auto readDate = [](const QVariant &v) {
        qint64 key = 0;
        const bool ok = toDateKey(v, &key);
        return std::pair{ok, key};
    };
    auto readTruth = [](const QVariant &v) {
        bool t = false;
        const bool ok = toTruth(v, &t);
        return std::pair{ok, t};
    };
    auto byKey = [](auto x, auto y) { return cmp3(x, y); };
    auto yesFirst = [](bool x, bool y) { return cmp3(x ? -1 : 0, y ? -1 : 0); };

    if (isTextType(adoType))
        return compareTexts(a, b);
    if (adoType == adCurrency)
        return compareReadable(a, b, readMoney, byKey);
    if (isNumericType(adoType))
        return compareReadable(a, b, readNum, compareNumbers);
    if (isDateType(adoType))
        return compareReadable(a, b, readDate, byKey);
    if (adoType == adBoolean)
        return compareReadable(a, b, readTruth, yesFirst);

    const int ra = kindRank(a), rb = kindRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 1:
        return yesFirst(a.toBool(), b.toBool());
    case 2:
        return compareNumbers(readNumber(a), readNumber(b));
    case 3:
        return compareReadable(a, b, readDate, byKey);
    default:
        return compareTexts(a, b);
    }
}

} // namespace ado
