#include "db/zubs_sqlserver.h"

#include "db/DbError.h"

#include <QDate>
#include <QHash>
#include <QStringView>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>
#include <array>
#include <deque>
#include <string_view>
#include <utility>

namespace zubs
{

namespace
{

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

db::DbError invalidArgument()
{
    return db::DbError(5, QStringLiteral("Invalid procedure call or argument"));
}
db::DbError overflow()
{
    return db::DbError(6, QStringLiteral("Overflow"));
}
db::DbError typeMismatch()
{
    return db::DbError(13, QStringLiteral("Type mismatch"));
}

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
    const qsizetype n = needle.size();
    const qsizetype last = hay.size() - n;
    if (n == 0 || from > last)
        return n == 0 && from <= hay.size() ? from : -1;
    const char16_t a = needle[anchor].unicode();
    const char16_t *h = hay.utf16();
    const char16_t *nd = needle.utf16();
    for (qsizetype i = from + anchor;; ++i) {
        i = hay.indexOf(QChar(a), i);
        if (i < 0 || i - anchor > last)
            return -1;
        const char16_t *start = h + (i - anchor);
        qsizetype k = 0;
        while (k < n && start[k] == nd[k])
            ++k;
        if (k == n)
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
    QVector<QString> m_rendered; // quoted literals as apostrophe literals, made once each
    QHash<QStringView, int> m_litIndex;
    qsizetype m_realLen = 0; // length of the statement with its literals as written
    bool m_hasCalc = false;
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

    // Writes the placeholder of literal k and answers its length.
    static int writePlaceholder(char16_t *to, int k)
    {
        if (k < kBmpCount) {
            to[0] = char16_t(kBmpFirst + k);
            return 1;
        }
        const int rest = k - kBmpCount;
        const char32_t cp = rest < kPlaneCount ? kPlane15First + rest : kPlane16First + (rest - kPlaneCount);
        to[0] = QChar::highSurrogate(cp);
        to[1] = QChar::lowSurrogate(cp);
        return 2;
    }

    static QString placeholderOf(int k)
    {
        char16_t buf[2];
        return QString::fromUtf16(buf, writePlaceholder(buf, k));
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
        const qsizetype n = in.size();
        // A placeholder takes at most two units, so twice the input always suffices.
        m_s.resize(2 * n);
        char16_t *out = reinterpret_cast<char16_t *>(m_s.data());
        const char16_t *src = reinterpret_cast<const char16_t *>(in.constData());
        qsizetype o = 0;
        for (qsizetype i = 0; i < n;) {
            const char16_t c = src[i];
            if (c == u'\'' || c == u'"') {
                qsizetype j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (src[j] == c) {
                        if (j + 1 < n && src[j + 1] == c) {
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    ++j;
                }
                o += writePlaceholder(out + o,
                                      literal(QStringView(in).sliced(i, j - i),
                                              c == u'"' ? Literal::Quote : Literal::Apostrophe, closed));
                i = j;
            } else if (c == u'[') {
                qsizetype j = in.indexOf(u']', i + 1);
                const bool closed = j >= 0;
                j = closed ? j + 1 : n;
                o += writePlaceholder(out + o,
                                      literal(QStringView(in).sliced(i, j - i), Literal::Bracket, closed));
                i = j;
            } else if (reservedUnit(QChar(c))) {
                o +=
                    writePlaceholder(out + o, literal(QStringView(in).sliced(i, 1), Literal::Verbatim, true));
                ++i;
            } else {
                if (c >= u'a' && c <= u'z')
                    out[o++] = char16_t(c - 32);
                else if (c < 128)
                    out[o++] = c;
                else
                    out[o++] = QChar(c).toUpper().unicode();
                ++i;
            }
        }
        m_s.truncate(o);
        m_realLen = n;
    }

    // The text a literal stands for in the result.
    QStringView rendered(int k)
    {
        const Literal &lit = m_lits[k];
        if (lit.kind != Literal::Quote)
            return lit.source;
        if (m_rendered.size() <= k)
            m_rendered.resize(k + 1);
        if (m_rendered[k].isNull()) {
            QString v = lit.value();
            v.replace(u'\'', QStringLiteral("''"));
            m_rendered[k] = u'\'' + v + (lit.closed ? QStringLiteral("'") : QString());
        }
        return m_rendered[k];
    }

    QString unmask()
    {
        // The placeholders are found first, so that the result is sized once and the code
        // between them copied in runs.
        struct Piece {
            qsizetype at;
            int width;
            int literal; // -1: half a placeholder, cut off by a fixed offset, which is dropped
        };
        QVarLengthArray<Piece, 64> pieces;
        const QChar *d = m_s.constData();
        const qsizetype n = m_s.size();
        qsizetype size = n;
        for (qsizetype i = 0; i < n; ++i) {
            if (!reservedUnit(d[i]))
                continue;
            int w = 1;
            const int k = literalAt(m_s, i, &w);
            pieces.append({i, w, k});
            size += (k >= 0 ? rendered(k).size() : 0) - w;
            i += w - 1;
        }
        QString result(size, Qt::Uninitialized);
        QChar *out = result.data();
        qsizetype from = 0;
        for (const Piece &piece : pieces) {
            out = std::copy(d + from, d + piece.at, out);
            if (piece.literal >= 0) {
                const QStringView r = rendered(piece.literal);
                out = std::copy(r.begin(), r.end(), out);
            }
            from = piece.at + piece.width;
        }
        std::copy(d + from, d + n, out);
        return result;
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
            QString with(10, Qt::Uninitialized);
            QChar *w8 = with.data();
            w8[0] = w8[9] = u'\'';
            for (int v = d.year() * 10000 + d.month() * 100 + d.day(), at = 8; at >= 1; --at, v /= 10)
                w8[at] = QChar(char16_t(u'0' + v % 10));
            replace(p, close + 1 - p, with);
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
        if (!m_hasCalc || p < 4)
            return false;
        const qsizetype c = m_s.lastIndexOf(QStringLiteral("CALC"), p - 4);
        if (c < 0)
            return false;
        check(c);
        int count = 0;
        for (qsizetype i = p - 1; i >= c; --i) {
            const QChar ch = std::as_const(m_s)[i];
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
        // The replacements join their pieces with blanks and punctuation, so they never make a
        // new CALC; without one in the text, no call can stand inside CALC(...).
        static const Needle kCalc(u"CALC");
        m_hasCalc = kCalc.in(m_s) >= 0;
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
            // Views into the text, used before it changes.
            QStringView args[3];
            int commas = 0;
            qsizetype argStart = open + 1, close = -1;
            int depth = 0;
            for (qsizetype i = open; i < m_s.size(); ++i) {
                const QChar ch = std::as_const(m_s)[i];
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
                        args[commas] = QStringView(m_s).sliced(argStart, i - argStart);
                        argStart = i + 1;
                    }
                    ++commas;
                }
            }
            // The first argument must sort after a single blank, as a text comparison.
            if (args[0].compare(QStringView(u" ")) <= 0) {
                // No first argument (also no comma at all): left as written.
                skip();
                continue;
            }
            if (close < 0)
                throw invalidArgument();
            args[2] = QStringView(m_s).sliced(argStart, close - argStart);
            QString with;
            with.reserve(2 * (close - open) + 32);
            if (isMid) {
                with += u"SUBSTRING(";
                with += args[0];
                with += u',';
                if (commas == 1) { // two arguments: the length runs to the end of the text
                    with += args[2];
                    with += u",LEN(";
                    with += args[0];
                    with += u")-";
                    with += args[2];
                    with += u"+1";
                } else {
                    with += args[1];
                    with += u',';
                    with += args[2];
                }
                with += u')';
            } else {
                with += u" CASE WHEN ";
                with += args[0];
                with += u" THEN ";
                with += args[1];
                with += u" ELSE ";
                with += args[2];
                with += u" END ";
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
            // The removal may join the text before p into a new occurrence, which then starts
            // at most five characters earlier. Before that nothing changed, and a two-argument
            // call there ends before p, so a search from the beginning would decide the same.
            from = std::max<qsizetype>(0, p - (kName.size() - 1));
        }
    }

    // The next reference to an alias at or after `from`: the alias text itself, or a
    // bracketed name that spells it. *len gets the length replaced, *bracketRef whether the
    // brackets delimit it already.
    qsizetype nextAliasRef(const QString &alias, const QVector<int> &bracketRefs, qsizetype from, qsizetype f,
                           qsizetype *len, bool *bracketRef)
    {
        // Only references before FROM count, so the search need not go further.
        qsizetype best =
            findText(QStringView(m_s).first(std::min(f + alias.size(), m_s.size())), alias, from);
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
                const QString with =
                    QStringLiteral(" (") + trimBlanks(midRange(m_s, defStart, a)) + QStringLiteral(") ");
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
                for (qsizetype o = nextAliasRef(alias, bracketRefs, end, f, &len, &bracketRef);
                     o >= 0 && o < f; o = nextAliasRef(alias, bracketRefs, o + len, f, &len, &bracketRef)) {
                    const qsizetype after = o + len;
                    const bool delimited = (bracketRef && !aliasIsBracket) ||
                                           (o > 0 && kBefore.contains(std::as_const(m_s)[o - 1]) &&
                                            after < m_s.size() && kAfter.contains(std::as_const(m_s)[after]));
                    if (!delimited)
                        continue;
                    replace(o, len, with);
                    // FROM moves by the change in length: the definition lies before it, and
                    // the replacement's blanks and parentheses cannot join into a new one.
                    f += with.size() - len;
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
        const char16_t *d = reinterpret_cast<const char16_t *>(m_s.constData());
        const qsizetype n = m_s.size();
        auto at = [&](qsizetype i, std::u16string_view what) {
            return qsizetype(what.size()) <= n - i && std::u16string_view(d + i, what.size()) == what;
        };
        for (qsizetype i = 0; i < n; ++i) {
            switch (d[i]) {
            case u'&':
                p.amp = true;
                break;
            case u'U':
                p.ucase = p.ucase || at(i, u"UCASE");
                break;
            case u'D':
                if (i > 0 && at(i, u"DATE(")) {
                    p.blankDate = p.blankDate || d[i - 1] == u' ';
                    p.commaDate = p.commaDate || d[i - 1] == u',';
                }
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

    // TRUE or FALSE where a value is meant: compared (after "=", "<>", "<", ">", also with blanks or an
    // opening parenthesis between), or an item of VALUES. The server takes no condition there.
    void valuesOf(const QString &word, const QString &value)
    {
        auto name = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'$'; };
        for (qsizetype p = 0; (p = findText(m_s, word, p)) >= 0;) {
            const qsizetype e = p + word.size();
            if ((p > 0 && name(m_s[p - 1])) || (e < m_s.size() && name(m_s[e]))) {
                p = e;
                continue;
            }
            qsizetype b = p - 1;
            while (b >= 0 && (m_s[b] == u' ' || m_s[b] == u'('))
                --b;
            bool isValue = b >= 0 && (m_s[b] == u'=' || m_s[b] == u'<' || m_s[b] == u'>');
            if (!isValue) {
                // An item of VALUES (...): the parenthesis it stands in follows VALUES.
                int depth = 0;
                qsizetype o = p - 1;
                for (; o >= 0; --o) {
                    if (m_s[o] == u')')
                        ++depth;
                    else if (m_s[o] == u'(' && depth-- == 0)
                        break;
                }
                qsizetype v = o - 1;
                while (v >= 0 && m_s[v] == u' ')
                    --v;
                isValue = o >= 0 && v >= 5 && QStringView(m_s).sliced(v - 5, 6) == u"VALUES" &&
                          (v < 6 || !name(m_s[v - 6]));
            }
            if (isValue) {
                m_s.replace(p, word.size(), value);
                p += value.size();
            } else {
                p = e;
            }
        }
    }

    // TRUE or FALSE: after "=" a value, before AND nothing, elsewhere a condition. Answers
    // whether text was removed, which can join its neighbours into new matches.
    bool logicalWord(const QString &word, const QString &afterEquals, const QString &elsewhere)
    {
        replaceAll(u'=' + word, afterEquals);
        valuesOf(word, afterEquals.mid(1).trimmed());
        // The removals of "<word> AND" with one to five blanks run only when one of them
        // matches; otherwise none of them can change anything.
        bool beforeAnd = false;
        for (qsizetype p = 0; !beforeAnd && (p = findText(m_s, word, p)) >= 0;) {
            p += word.size();
            qsizetype b = p;
            while (b < m_s.size() && b - p < 5 && std::as_const(m_s)[b] == u' ')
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
        if (p.falseWord &&
            logicalWord(QStringLiteral("FALSE"), QStringLiteral("=0 "), QStringLiteral("  1<>1  ")))
            p = present();
        if (p.deleteStar)
            m_s.replace(QStringLiteral("DELETE * FROM"), QStringLiteral("DELETE FROM"));

        if (p.gk) {
            QString gk = m_iniGK;
            // Kept as a literal so that no character of the ledger's name is taken for a
            // placeholder when the statement is put back together.
            m_more.push_back(QStringLiteral("FROM ") + imeBaze(gk) + u'.');
            const QString zeNapisano = upperEach(m_more.back());
            const QString oznaka = placeholderOf(literal(m_more.back(), Literal::Verbatim, true));
            static const Needle kGk(u"FROM GK.");
            // A statement rewritten before (a ledger whose catalog is GK) already names it: the
            // connection rewrites every statement again, and a second pass must change nothing.
            for (qsizetype at = 0; (at = kGk.in(m_s, at)) >= 0;) {
                if (QStringView(m_s).sliced(at).startsWith(zeNapisano)) {
                    at += zeNapisano.size();
                    continue;
                }
                m_s.replace(at, kGk.size(), oznaka);
                at += oznaka.size();
            }
        }
    }
};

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
