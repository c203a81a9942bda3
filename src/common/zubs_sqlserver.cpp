#include "zubs_sqlserver.h"

#include "db/DbError.h"

#include <QDate>
#include <QHash>
#include <QStringView>
#include <QVector>

#include <algorithm>
#include <array>
#include <deque>

namespace zubs {

namespace {

// Positions were 16-bit signed counts in the dialect rules we follow; a statement whose
// matches lie further out is refused rather than half rewritten.
constexpr qsizetype kMaxPosition = 32767;

// Literals and bracketed names are lifted out of the statement and replaced by one
// private-use character each (a surrogate pair once the 6,400 BMP ones are used up),
// so that no search of the rewrite can match inside them and no cut can split them.
constexpr char16_t kBmpFirst = 0xE000;
constexpr int kBmpCount = 0xF8FF - 0xE000 + 1;
constexpr char32_t kPlane15First = 0xF0000;
constexpr char32_t kPlane16First = 0x100000;
constexpr int kPlaneCount = 0xFFFE; // U+x0000..U+xFFFD
// Marks an IIF or MID that cannot be rewritten, so that the search passes over it; the
// letter is put back when the step ends.
constexpr char16_t kSkipMark = 0xFFFF;

db::DbError invalidArgument() { return db::DbError(5, QStringLiteral("Invalid procedure call or argument")); }
db::DbError overflow() { return db::DbError(6, QStringLiteral("Overflow")); }
db::DbError typeMismatch() { return db::DbError(13, QStringLiteral("Type mismatch")); }

// Searching is the bulk of the work. The needle is anchored on its rarest character, found
// with the vectorised single-character search, and only those hits are compared.
int rarity(QChar c)
{
    static const auto table = [] {
        static constexpr char16_t kCommonLast[] = u"QZXJK&*?VBYWGP=FMU()CHLD.R,SNIOATE ";
        std::array<signed char, 128> t;
        t.fill(20);
        for (int i = 0; kCommonLast[i]; ++i)
            t[kCommonLast[i]] = static_cast<signed char>(i);
        return t;
    }();
    return c.unicode() < 128 ? table[c.unicode()] : 0;
}

qsizetype anchorOf(QStringView needle)
{
    qsizetype best = 0;
    for (qsizetype i = 1; i < needle.size(); ++i)
        if (rarity(needle[i]) < rarity(needle[best]))
            best = i;
    return best;
}

qsizetype findText(QStringView hay, QStringView needle, qsizetype from, qsizetype anchor)
{
    from = std::max<qsizetype>(from, 0);
    const qsizetype last = hay.size() - needle.size();
    if (needle.isEmpty() || from > last)
        return needle.isEmpty() && from <= hay.size() ? from : -1;
    const QChar a = needle[anchor];
    for (qsizetype i = from + anchor;; ++i) {
        i = hay.indexOf(a, i);
        if (i < 0 || i - anchor > last)
            return -1;
        if (hay.sliced(i - anchor, needle.size()) == needle)
            return i - anchor;
    }
}

qsizetype findText(QStringView hay, QStringView needle, qsizetype from = 0)
{
    return findText(hay, needle, from, anchorOf(needle));
}

// A fixed search text with its anchor chosen once.
struct Needle {
    QString text;
    qsizetype anchor;
    explicit Needle(const char16_t *t) : text(QString::fromUtf16(t)), anchor(anchorOf(text)) {}
    qsizetype size() const { return text.size(); }
    qsizetype in(QStringView hay, qsizetype from = 0) const { return findText(hay, text, from, anchor); }
};

QString upperEach(const QString &s)
{
    // Character by character, so that no letter changes the length of the text.
    QString out(s);
    for (QChar &c : out)
        c = c.toUpper();
    return out;
}

// Only blanks count: tabs and line breaks stay, as the dialect's own Trim keeps them.
QString trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.sliced(b, e - b).toString();
}

QString midRange(const QString &s, qsizetype from, qsizetype to)
{
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, s.size());
    return to > from ? s.mid(from, to - from) : QString();
}

// Text comparison with a single blank, as the rewrite tests its first argument.
bool sortsAfterBlank(const QString &s) { return QString::compare(s, QStringLiteral(" ")) > 0; }

bool parseDmy(const QString &text, QDate *out)
{
    const QStringView t(text);
    qsizetype i = 0;
    auto number = [&](int minDigits, int maxDigits, int *v) {
        int n = 0;
        *v = 0;
        while (i < t.size() && n < maxDigits && t[i] >= u'0' && t[i] <= u'9') {
            *v = *v * 10 + (t[i].unicode() - u'0');
            ++i;
            ++n;
        }
        return n >= minDigits;
    };
    int d, m, y;
    if (!number(1, 2, &d) || i >= t.size() || t[i] != u'.')
        return false;
    ++i;
    if (!number(1, 2, &m) || i >= t.size() || t[i] != u'.')
        return false;
    ++i;
    if (!number(4, 4, &y) || i != t.size())
        return false;
    *out = QDate(y, m, d);
    return out->isValid();
}

struct Literal {
    enum Kind { Apostrophe, Quote, Bracket, Verbatim };
    QStringView source; // as written, inside the rewriter's copy of the statement
    Kind kind;
    bool closed;

    // The text between the delimiters.
    QStringView inner() const { return source.sliced(1, source.size() - (closed ? 2 : 1)); }

    // The unescaped value of a quoted literal.
    QString value() const
    {
        if (kind != Apostrophe && kind != Quote)
            return source.toString();
        const QChar q = source.front();
        QString v = inner().toString();
        v.replace(QString(2, q), QString(q));
        return v;
    }

    void appendTo(QString &out) const
    {
        if (kind != Quote) {
            out += source;
            return;
        }
        QString v = value();
        v.replace(u'\'', QStringLiteral("''"));
        out += u'\'';
        out += v;
        if (closed)
            out += u'\'';
    }
};

class Rewriter
{
public:
    Rewriter(const QString &sql, const QString &iniGK) : m_input(trimBlanks(sql)), m_iniGK(iniGK)
    {
        mask(m_input);
    }

    QString run()
    {
        dateLiterals();
        otherDatevalues();
        static const Needle kIif(u"IIF"), kMid(u"MID");
        calls(kIif, QStringLiteral("iif"), false);
        calls(kMid, QStringLiteral("mid"), true);
        isnullTests();
        aliases();
        fixedReplacements();
        return unmask();
    }

private:
    const QString m_input;      // the trimmed statement, which the literals point into
    std::deque<QString> m_more; // texts of literals made during the rewrite
    QString m_s;                // the statement, upper case, literals replaced by placeholders
    QVector<Literal> m_lits;
    QHash<QStringView, int> m_litIndex;
    qsizetype m_realLen = 0; // length of the statement with its literals as written
    QString m_iniGK;

    // ---- placeholders -------------------------------------------------------------------

    static bool reservedUnit(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= kBmpFirst && u < kBmpFirst + kBmpCount) || c.isSurrogate() || u == 0xFFFE ||
               u == kSkipMark;
    }

    // `source` must stay alive as long as the rewriter: a piece of m_input or of m_more.
    int literal(QStringView source, Literal::Kind kind, bool closed)
    {
        // Equal texts share one placeholder, so an alias written in brackets is found again.
        int k = m_litIndex.value(source, -1);
        if (k < 0) {
            k = int(m_lits.size());
            if (k >= kBmpCount + 2 * kPlaneCount)
                throw overflow();
            m_lits.push_back({source, kind, closed});
            m_litIndex.insert(source, k);
        }
        return k;
    }

    static void appendPlaceholder(QString &to, int k)
    {
        if (k < kBmpCount) {
            to += QChar(char16_t(kBmpFirst + k));
            return;
        }
        const int rest = k - kBmpCount;
        const char32_t cp = rest < kPlaneCount ? kPlane15First + rest : kPlane16First + (rest - kPlaneCount);
        to += QChar(QChar::highSurrogate(cp));
        to += QChar(QChar::lowSurrogate(cp));
    }

    static QString placeholderOf(int k)
    {
        QString s;
        appendPlaceholder(s, k);
        return s;
    }

    // The literal whose placeholder starts at i, or -1; *width gets its length in units.
    int literalAt(const QString &t, qsizetype i, int *width) const
    {
        if (i < 0 || i >= t.size())
            return -1;
        const char16_t u = t[i].unicode();
        int k = -1;
        if (u >= kBmpFirst && u < kBmpFirst + kBmpCount) {
            k = u - kBmpFirst;
            *width = 1;
        } else if (QChar::isHighSurrogate(u) && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(u, t[i + 1].unicode());
            if (cp >= kPlane15First && cp < kPlane15First + kPlaneCount)
                k = kBmpCount + int(cp - kPlane15First);
            else if (cp >= kPlane16First && cp < kPlane16First + kPlaneCount)
                k = kBmpCount + kPlaneCount + int(cp - kPlane16First);
            *width = 2;
        }
        return k < m_lits.size() ? k : -1;
    }

    void mask(const QString &in)
    {
        m_s.reserve(in.size());
        const qsizetype n = in.size();
        for (qsizetype i = 0; i < n;) {
            const QChar c = in[i];
            if (c == u'\'' || c == u'"') {
                qsizetype j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (in[j] == c) {
                        if (j + 1 < n && in[j + 1] == c) {
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    ++j;
                }
                appendPlaceholder(m_s, literal(QStringView(in).sliced(i, j - i),
                                               c == u'"' ? Literal::Quote : Literal::Apostrophe, closed));
                i = j;
            } else if (c == u'[') {
                qsizetype j = in.indexOf(u']', i + 1);
                const bool closed = j >= 0;
                j = closed ? j + 1 : n;
                appendPlaceholder(m_s, literal(QStringView(in).sliced(i, j - i), Literal::Bracket, closed));
                i = j;
            } else if (reservedUnit(c)) {
                appendPlaceholder(m_s, literal(QStringView(in).sliced(i, 1), Literal::Verbatim, true));
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < n && in[j] != u'\'' && in[j] != u'"' && in[j] != u'[' && !reservedUnit(in[j]))
                    ++j;
                const qsizetype at = m_s.size();
                m_s.append(in.constData() + i, j - i);
                for (QChar *d = m_s.data() + at, *e = m_s.data() + m_s.size(); d != e; ++d) {
                    const char16_t u = d->unicode();
                    if (u >= u'a' && u <= u'z')
                        *d = QChar(char16_t(u - 32));
                    else if (u >= 128)
                        *d = d->toUpper();
                }
                i = j;
            }
        }
        m_realLen = in.size();
    }

    QString unmask() const
    {
        QString out;
        out.reserve(m_s.size() + m_realLen + 16);
        for (qsizetype i = 0; i < m_s.size();) {
            qsizetype j = i;
            while (j < m_s.size() && !reservedUnit(m_s[j]))
                ++j;
            out.append(m_s.constData() + i, j - i);
            if (j == m_s.size())
                break;
            int w = 1;
            const int k = literalAt(m_s, j, &w);
            if (k >= 0)
                m_lits[k].appendTo(out);
            // else half a placeholder, cut off by a fixed offset: dropped
            i = j + w;
        }
        return out;
    }

    // ---- positions ----------------------------------------------------------------------

    qsizetype realLength(const QString &t, qsizetype from, qsizetype to) const
    {
        qsizetype len = 0;
        for (qsizetype i = from; i < to;) {
            int w = 1;
            const int k = literalAt(t, i, &w);
            len += k >= 0 ? m_lits[k].source.size() : 1;
            i += w;
        }
        return len;
    }

    void check(qsizetype idx) const
    {
        if (m_realLen <= kMaxPosition || idx < 0)
            return;
        if (realLength(m_s, 0, idx) + 1 > kMaxPosition)
            throw overflow();
    }

    qsizetype find(const Needle &needle, qsizetype from)
    {
        const qsizetype p = needle.in(m_s, from);
        check(p);
        return p;
    }

    qsizetype find(QChar c, qsizetype from)
    {
        const qsizetype p = m_s.indexOf(c, std::max<qsizetype>(from, 0));
        check(p);
        return p;
    }

    void replace(qsizetype pos, qsizetype len, const QString &with)
    {
        m_realLen += realLength(with, 0, with.size()) - realLength(m_s, pos, pos + len);
        m_s.replace(pos, len, with);
    }

    // ---- steps --------------------------------------------------------------------------

    // DATEVALUE('d.m.yyyy') becomes 'yyyymmdd'.
    void dateLiterals()
    {
        static const Needle kCall(u"DATEVALUE(");
        for (qsizetype p = 0; (p = find(kCall, p)) >= 0;) {
            int w = 1;
            const qsizetype q = p + kCall.size();
            const int k = literalAt(m_s, q, &w);
            if (k < 0 || m_lits[k].kind != Literal::Apostrophe) {
                p = q; // not a date literal: the next step drops the call
                continue;
            }
            const Literal &lit = m_lits[k];
            if (!lit.closed)
                throw invalidArgument();
            QDate d;
            if (!parseDmy(lit.inner().toString(), &d))
                throw typeMismatch();
            const qsizetype close = find(QChar(u')'), q + w);
            if (close < 0)
                throw invalidArgument();
            replace(p, close + 1 - p, u'\'' + d.toString(QStringLiteral("yyyyMMdd")) + u'\'');
        }
    }

    // DATEVALUE(expr): the server compares the expression as it is.
    void otherDatevalues()
    {
        static const Needle kCall(u"DATEVALUE(");
        for (qsizetype p = 0; (p = find(kCall, p)) >= 0;) {
            const qsizetype close = find(QChar(u')'), p + kCall.size());
            if (close < 0)
                throw invalidArgument();
            replace(close, 1, QString());
            replace(p, kCall.size(), QString());
        }
    }

    // True when the occurrence at p stands directly inside the CALC(...) of a shaping command,
    // where the shaping service evaluates the function itself.
    bool insideCalc(qsizetype p)
    {
        if (p < 4)
            return false;
        const qsizetype c = m_s.lastIndexOf(QStringLiteral("CALC"), p - 4);
        if (c < 0)
            return false;
        check(c);
        int count = 0;
        for (qsizetype i = p - 1; i >= c; --i) {
            const QChar ch = m_s[i];
            if (ch == u'(')
                ++count;
            else if (ch == u')')
                --count;
            else if (ch == u',' && count == 0)
                return false;
        }
        return count == 1;
    }

    // IIF(a,b,c) becomes CASE WHEN, MID(s,k[,n]) becomes SUBSTRING; nested calls from the
    // outside in.
    void calls(const Needle &name, const QString &marker, bool isMid)
    {
        bool skipped = false;
        for (qsizetype from = 0;;) {
            const qsizetype p = find(name, from);
            if (p < 0)
                break;
            if (insideCalc(p)) {
                replace(p, name.size(), marker);
                from = p + name.size();
                continue;
            }
            auto skip = [&] {
                m_s[p] = QChar(kSkipMark);
                skipped = true;
                from = p + 1;
            };
            const qsizetype open = m_s.indexOf(u'(', p);
            if (open < 0) {
                skip();
                continue;
            }
            check(open);
            QString args[3];
            int commas = 0;
            qsizetype argStart = open + 1, close = -1;
            int depth = 0;
            for (qsizetype i = open; i < m_s.size(); ++i) {
                const QChar ch = m_s[i];
                if (ch == u'(') {
                    ++depth;
                } else if (ch == u')') {
                    if (--depth == 0) {
                        check(i);
                        close = i;
                        break;
                    }
                } else if (ch == u',' && depth == 1) {
                    check(i);
                    if (commas < 2) {
                        args[commas] = midRange(m_s, argStart, i);
                        argStart = i + 1;
                    }
                    ++commas;
                }
            }
            if (!sortsAfterBlank(args[0])) {
                // No first argument (also no comma at all): left as written.
                skip();
                continue;
            }
            if (close < 0)
                throw invalidArgument();
            args[2] = midRange(m_s, argStart, close);
            QString with;
            if (isMid) {
                if (commas == 1) {
                    args[1] = args[2];
                    args[2] = QStringLiteral("LEN(") + args[0] + QStringLiteral(")-") + args[1] +
                              QStringLiteral("+1");
                }
                with = QStringLiteral("SUBSTRING(") + args[0] + u',' + args[1] + u',' + args[2] + u')';
            } else {
                with = QStringLiteral(" CASE WHEN ") + args[0] + QStringLiteral(" THEN ") + args[1] +
                       QStringLiteral(" ELSE ") + args[2] + QStringLiteral(" END ");
            }
            replace(p, close + 1 - p, with);
            // Text before p is unchanged and the replacement cannot join with it into a new
            // occurrence, so searching on from p equals searching from the beginning.
            from = p;
        }
        if (skipped)
            m_s.replace(QChar(kSkipMark), name.text.front());
    }

    // One-argument ISNULL(x) becomes the test x IS NULL; ISNULL(x, y) is the server's own.
    void isnullTests()
    {
        static const Needle kName(u"ISNULL");
        for (qsizetype from = 0;;) {
            const qsizetype p = find(kName, from);
            if (p < 0)
                break;
            const qsizetype after = p + kName.size();
            const qsizetype r = find(QChar(u')'), after);
            const qsizetype m = find(QChar(u','), after);
            if (m >= 0 && r >= 0 && m < r) {
                from = r + 1;
                continue;
            }
            if (r < 0)
                throw invalidArgument();
            const qsizetype open = find(QChar(u'('), after);
            if (open < 0) { // not a call: left as written
                from = after;
                continue;
            }
            const qsizetype close = find(QChar(u')'), open + 1);
            if (close < 0)
                throw invalidArgument();
            replace(p, close + 1 - p, midRange(m_s, open + 1, close) + QStringLiteral(" IS NULL "));
            from = 0; // the removal may have joined a new occurrence before p
        }
    }

    // The next reference to an alias at or after `from`: the alias text itself, or a
    // bracketed name that spells it. *len gets the length replaced, *bracketRef whether the
    // brackets delimit it already.
    qsizetype nextAliasRef(const QString &alias, const QVector<int> &bracketRefs, qsizetype from, qsizetype f,
                           qsizetype *len, bool *bracketRef)
    {
        // Only references before FROM count, so the search need not go further.
        qsizetype best = findText(QStringView(m_s).first(std::min(f + alias.size(), m_s.size())), alias, from);
        *len = alias.size();
        *bracketRef = false;
        if (!bracketRefs.isEmpty()) {
            const qsizetype end = best >= 0 ? best : std::min(f, m_s.size());
            for (qsizetype i = from; i < end; ++i) {
                int w = 1;
                const int k = literalAt(m_s, i, &w);
                if (k >= 0 && bracketRefs.contains(k)) {
                    best = i;
                    *len = w;
                    *bracketRef = true;
                    break;
                }
                i += w - 1;
            }
        }
        check(best);
        return best;
    }

    // Access lets a select expression use an alias defined earlier in the same list; the
    // server does not, so the alias is replaced by its definition.
    void aliases()
    {
        static const Needle kSelect(u"SELECT"), kFrom(u"FROM"), kAs(u" AS ");
        static constexpr QStringView kBefore = u" ([+-*/", kAfter = u" )]+-*/";
        qsizetype sel = find(kSelect, 0);
        while (sel >= 0) {
            qsizetype f = find(kFrom, sel + 6);
            if (f < 0) { // a select list without FROM has nothing to rewrite
                sel = find(kSelect, sel + 1);
                continue;
            }
            for (qsizetype pos = sel;;) {
                // Only an AS before FROM counts, so the search need not go further.
                const qsizetype a = kAs.in(QStringView(m_s).first(f + kAs.size() - 1), pos);
                check(a);
                if (a < 0)
                    break;
                const qsizetype comma = find(QChar(u','), a + kAs.size());
                const qsizetype end = (comma >= 0 && comma < f) ? comma : f;
                const QString alias = trimBlanks(midRange(m_s, a + kAs.size(), end));
                const qsizetype lastComma = m_s.lastIndexOf(u',', a);
                check(lastComma);
                const qsizetype defStart = lastComma > sel ? lastComma + 1 : sel + 7;
                const QString with = QStringLiteral(" (") + trimBlanks(midRange(m_s, defStart, a)) +
                                     QStringLiteral(") ");
                pos = end;
                if (alias.isEmpty())
                    continue;

                // A plain alias is also found as a bracketed name that spells it; a bracketed
                // alias also in another letter case.
                QVector<int> bracketRefs;
                int w = 1;
                const int aliasLit = literalAt(alias, 0, &w);
                const bool aliasIsBracket =
                    aliasLit >= 0 && w == alias.size() && m_lits[aliasLit].kind == Literal::Bracket;
                for (int k = 0; k < m_lits.size(); ++k) {
                    const Literal &lit = m_lits[k];
                    if (lit.kind != Literal::Bracket || !lit.closed || k == aliasLit)
                        continue;
                    if (aliasIsBracket ? upperEach(lit.source.toString()) ==
                                             upperEach(m_lits[aliasLit].source.toString())
                                       : upperEach(lit.inner().toString()) == alias)
                        bracketRefs.push_back(k);
                }
                // A definition that refers to its own alias is left alone, or each replacement
                // would bring a new reference with it.
                if (with.contains(alias) || std::any_of(bracketRefs.begin(), bracketRefs.end(), [&](int k) {
                        return with.contains(placeholderOf(k));
                    }))
                    continue;

                qsizetype len;
                bool bracketRef;
                for (qsizetype o = nextAliasRef(alias, bracketRefs, end, f, &len, &bracketRef); o >= 0 && o < f;
                     o = nextAliasRef(alias, bracketRefs, o + len, f, &len, &bracketRef)) {
                    const qsizetype after = o + len;
                    const bool delimited =
                        (bracketRef && !aliasIsBracket) ||
                        (o > 0 && kBefore.contains(m_s[o - 1]) && after < m_s.size() &&
                         kAfter.contains(m_s[after]));
                    if (!delimited)
                        continue;
                    replace(o, len, with);
                    f = find(kFrom, sel + 6);
                }
            }
            sel = find(kSelect, f + 4);
        }
    }

    // Which of the fixed replacements can apply, from one pass over the text instead of one
    // search per replacement.
    struct Present {
        bool amp = false, ucase = false, blankDate = false, commaDate = false, datediff = false,
             trueWord = false, falseWord = false, deleteStar = false, gk = false;
    };

    Present present() const
    {
        Present p;
        const QStringView v(m_s);
        auto at = [&](qsizetype i, QStringView what) {
            return v.size() - i >= what.size() && v.sliced(i, what.size()) == what;
        };
        for (qsizetype i = 0; i < v.size(); ++i) {
            switch (v[i].unicode()) {
            case u'&':
                p.amp = true;
                break;
            case u'U':
                p.ucase = p.ucase || at(i, u"UCASE");
                break;
            case u' ':
                p.blankDate = p.blankDate || (i + 1 < v.size() && v[i + 1] == u'D' && at(i, u" DATE("));
                break;
            case u',':
                p.commaDate = p.commaDate || (i + 1 < v.size() && v[i + 1] == u'D' && at(i, u",DATE("));
                break;
            case u'D':
                p.datediff = p.datediff || at(i, u"DATEDIFF(");
                p.deleteStar = p.deleteStar || at(i, u"DELETE * FROM");
                break;
            case u'T':
                p.trueWord = p.trueWord || at(i, u"TRUE");
                break;
            case u'F':
                p.falseWord = p.falseWord || at(i, u"FALSE");
                p.gk = p.gk || at(i, u"FROM GK.");
                break;
            default:
                break;
            }
        }
        return p;
    }

    // After upper-casing, case-insensitive and exact searches differ only for the lower-case
    // markers iif and mid, which none of these texts can match.
    void replaceAll(const QString &what, const QString &with)
    {
        if (findText(m_s, what) >= 0)
            m_s.replace(what, with);
    }

    // TRUE or FALSE: after "=" a value, before AND nothing, elsewhere a condition. Answers
    // whether text was removed, which can join its neighbours into new matches.
    bool logicalWord(const QString &word, const QString &afterEquals, const QString &elsewhere)
    {
        replaceAll(u'=' + word, afterEquals);
        // The removals of "<word> AND" with one to five blanks run only when one of them
        // matches; otherwise none of them can change anything.
        bool beforeAnd = false;
        for (qsizetype p = 0; !beforeAnd && (p = findText(m_s, word, p)) >= 0;) {
            p += word.size();
            qsizetype b = p;
            while (b < m_s.size() && b - p < 5 && m_s[b] == u' ')
                ++b;
            beforeAnd = b > p && QStringView(m_s).sliced(b).startsWith(u"AND");
        }
        if (beforeAnd)
            for (int blanks = 1; blanks <= 5; ++blanks)
                replaceAll(word + QString(blanks, u' ') + QStringLiteral("AND"), QString());
        replaceAll(word, elsewhere);
        return beforeAnd;
    }

    void fixedReplacements()
    {
        Present p = present();
        if (p.amp)
            m_s.replace(u'&', u'+');
        if (p.ucase)
            m_s.replace(QStringLiteral("UCASE"), QStringLiteral("UPPER"));
        if (p.blankDate)
            m_s.replace(QStringLiteral(" DATE("), QStringLiteral(" GETDATE("));
        if (p.commaDate)
            m_s.replace(QStringLiteral(",DATE("), QStringLiteral(",GETDATE("));

        // The day interval of DATEDIFF, in either kind of quotes, is the server's keyword D.
        static const Needle kDiff(u"DATEDIFF(");
        for (qsizetype at = 0; p.datediff && (at = kDiff.in(m_s, at)) >= 0;) {
            at += kDiff.size();
            int w = 1;
            const int k = literalAt(m_s, at, &w);
            if (k >= 0 && m_lits[k].kind != Literal::Bracket && m_lits[k].kind != Literal::Verbatim &&
                m_lits[k].closed && m_lits[k].value().compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0)
                m_s.replace(at, w, QStringLiteral("D"));
        }

        if (p.trueWord) {
            if (m_s.endsWith(QStringLiteral("WHERE TRUE")))
                m_s.chop(10);
            if (logicalWord(QStringLiteral("TRUE"), QStringLiteral("=1 "), QStringLiteral("  1=1  ")))
                p = present();
        }
        if (p.falseWord && logicalWord(QStringLiteral("FALSE"), QStringLiteral("=0 "), QStringLiteral("  1<>1  ")))
            p = present();
        if (p.deleteStar)
            m_s.replace(QStringLiteral("DELETE * FROM"), QStringLiteral("DELETE FROM"));

        if (p.gk) {
            QString gk = m_iniGK;
            // Kept as a literal so that no character of the ledger's name is taken for a
            // placeholder when the statement is put back together.
            m_more.push_back(QStringLiteral("FROM ") + imeBaze(gk) + u'.');
            m_s.replace(QStringLiteral("FROM GK."), placeholderOf(literal(m_more.back(), Literal::Verbatim, true)));
        }
    }
};

} // namespace

namespace {

QString catalogOf(const QString &upper)
{
    static const QString kInitial = QStringLiteral("INITIAL CATALOG"), kDatabase = QStringLiteral("DATABASE");
    qsizetype key = upper.indexOf(kInitial);
    qsizetype keyLen = kInitial.size();
    if (key < 0) {
        key = upper.indexOf(kDatabase);
        keyLen = kDatabase.size();
    }
    if (key < 0)
        return {};
    qsizetype end = upper.indexOf(u';', key + keyLen);
    if (end < 0)
        end = upper.size();
    return trimBlanks(midRange(upper, key + keyLen + 1, end));
}

} // namespace

void vSQLServer(QString &sql, const QString &iniGK)
{
    Rewriter rewriter(sql, iniGK);
    sql = rewriter.run();
}

QString imeBaze(QString &connectionString)
{
    connectionString = upperEach(connectionString);
    const qsizetype mdb = connectionString.indexOf(QStringLiteral(".MDB"));
    if (mdb >= 0) {
        const qsizetype eq = mdb > 0 ? connectionString.lastIndexOf(u'=', mdb - 1) : -1;
        return trimBlanks(midRange(connectionString, eq + 1, mdb + 4));
    }
    return catalogOf(connectionString) + QStringLiteral(".dbo");
}

QString katalogBaze(QString &connectionString)
{
    connectionString = upperEach(connectionString);
    return catalogOf(connectionString);
}

QString zamenjajKatalog(QString &connectionString, const QString &prefix)
{
    connectionString = upperEach(connectionString);
    const QString catalog = catalogOf(connectionString);
    QString out = connectionString;
    if (!catalog.isEmpty())
        out.replace(catalog, prefix + catalog);
    return out;
}

} // namespace zubs
