#include "AccessTokens.h"

#include <QVarLengthArray>

#include <algorithm>
#include <string_view>

namespace db::lex
{

namespace
{

struct KwName {
    std::string_view name;
    Kw kw;
};

// Sorted by name for the binary search.
constexpr KwName kKeywords[] = {
    {"ALL", K_ALL},
    {"AND", K_AND},
    {"AS", K_AS},
    {"ASC", K_ASC},
    {"BETWEEN", K_BETWEEN},
    {"BY", K_BY},
    {"CASE", K_CASE},
    {"CHR", K_CHR},
    {"COLLATE", K_COLLATE},
    {"DATEVALUE", K_DATEVALUE},
    {"DELETE", K_DELETE},
    {"DESC", K_DESC},
    {"DISTINCT", K_DISTINCT},
    {"DISTINCTROW", K_DISTINCTROW},
    {"ELSE", K_ELSE},
    {"END", K_END},
    {"ESCAPE", K_ESCAPE},
    {"EXCEPT", K_EXCEPT},
    {"EXISTS", K_EXISTS},
    {"FALSE", K_FALSE},
    {"FORMAT", K_FORMAT},
    {"FROM", K_FROM},
    {"GLOB", K_GLOB},
    {"GROUP", K_GROUP},
    {"HAVING", K_HAVING},
    {"IN", K_IN},
    {"INNER", K_INNER},
    {"INSERT", K_INSERT},
    {"INTERSECT", K_INTERSECT},
    {"INTO", K_INTO},
    {"IS", K_IS},
    {"ISNULL", K_ISNULL},
    {"JOIN", K_JOIN},
    {"LCASE", K_LCASE},
    {"LEFT", K_LEFT},
    {"LIKE", K_LIKE},
    {"LIMIT", K_LIMIT},
    {"LOWER", K_LOWER},
    {"LTRIM", K_LTRIM},
    {"MID", K_MID},
    {"NOT", K_NOT},
    {"NULL", K_NULL},
    {"OFFSET", K_OFFSET},
    {"ON", K_ON},
    {"OR", K_OR},
    {"ORDER", K_ORDER},
    {"OUTER", K_OUTER},
    {"PERCENT", K_PERCENT},
    {"REPLACE", K_REPLACE},
    {"RIGHT", K_RIGHT},
    {"RTRIM", K_RTRIM},
    {"SELECT", K_SELECT},
    {"SET", K_SET},
    {"SPACE", K_SPACE},
    {"STR", K_STR},
    {"SUBSTR", K_SUBSTR},
    {"THEN", K_THEN},
    {"TOP", K_TOP},
    {"TRIM", K_TRIM},
    {"TRUE", K_TRUE},
    {"UCASE", K_UCASE},
    {"UNION", K_UNION},
    {"UPDATE", K_UPDATE},
    {"UPPER", K_UPPER},
    {"USING", K_USING},
    {"VALUES", K_VALUES},
    {"WHEN", K_WHEN},
    {"WHERE", K_WHERE},
    {"XOR", K_XOR},
};

constexpr bool sortedKeywords()
{
    for (size_t i = 1; i < std::size(kKeywords); ++i)
        if (!(kKeywords[i - 1].name < kKeywords[i].name))
            return false;
    return true;
}
static_assert(sortedKeywords(), "keyword table must be sorted");

Kw lookupKeyword(const QChar *p, int n)
{
    char buf[16];
    if (n > int(sizeof buf))
        return K_None;
    for (int i = 0; i < n; ++i) {
        char16_t c = p[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        else if (!(c >= u'A' && c <= u'Z'))
            return K_None;
        buf[i] = char(c);
    }
    const std::string_view w(buf, size_t(n));
    auto it = std::lower_bound(std::begin(kKeywords), std::end(kKeywords), w,
                               [](const KwName &k, std::string_view v) { return k.name < v; });
    return (it != std::end(kKeywords) && it->name == w) ? it->kw : K_None;
}

inline bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || isDigit(u) || u == u'_';
    return c.isLetterOrNumber();
}

// The end of a Jet date literal "#...#" starting at `i`, or 0.
int dateLiteralEnd(const QString &s, int i)
{
    const int n = int(s.size());
    for (int j = i + 1; j < n && j < i + 32; ++j) {
        const char16_t c = s[j].unicode();
        if (c == u'#')
            return j > i + 1 ? j + 1 : 0;
        if (!(isDigit(c) || c == u'/' || c == u'-' || c == u':' || c == u' ' || c == u'.'))
            return 0;
    }
    return 0;
}

} // namespace

std::vector<Tok> tokenize(const QString &s)
{
    std::vector<Tok> t;
    const QChar *d = s.constData();
    const int n = int(s.size());
    t.reserve(size_t(n / 3 + 4));
    QVarLengthArray<int, 32> open;
    int i = 0;
    while (i < n) {
        const char16_t c = d[i].unicode();
        const int st = i;
        T kind;
        uint8_t kw = K_None;
        if (isBlank(c)) {
            while (i < n && isBlank(d[i].unicode()))
                ++i;
            kind = T::Space;
        } else if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n) {
                if (d[i].unicode() == c) {
                    if (i + 1 < n && d[i + 1].unicode() == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = c == u'\'' ? T::Str : T::DStr;
        } else if (c == u'[' || c == u'`') {
            const char16_t close = c == u'[' ? u']' : u'`';
            ++i;
            while (i < n && d[i].unicode() != close)
                ++i;
            if (i < n)
                ++i;
            kind = T::Bracket;
        } else if (c == u'#' && dateLiteralEnd(s, i) > 0) {
            i = dateLiteralEnd(s, i);
            kind = T::Date;
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(d[i + 1].unicode()))) {
            while (i < n && isDigit(d[i].unicode()))
                ++i;
            if (i < n && d[i] == u'.') {
                ++i;
                while (i < n && isDigit(d[i].unicode()))
                    ++i;
            }
            if (i < n && (d[i] == u'e' || d[i] == u'E')) {
                int j = i + 1;
                if (j < n && (d[j] == u'+' || d[j] == u'-'))
                    ++j;
                if (j < n && isDigit(d[j].unicode())) {
                    i = j;
                    while (i < n && isDigit(d[i].unicode()))
                        ++i;
                }
            }
            kind = T::Number;
        } else if (isWordChar(d[i])) {
            while (i < n && isWordChar(d[i]))
                ++i;
            kind = T::Word;
            kw = lookupKeyword(d + st, i - st);
        } else {
            ++i;
            switch (c) {
            case u'(':
                kind = T::LParen;
                break;
            case u')':
                kind = T::RParen;
                break;
            case u',':
                kind = T::Comma;
                break;
            case u';':
                kind = T::Semi;
                break;
            case u'.':
                kind = T::Dot;
                break;
            case u'?':
                kind = T::Param;
                break;
            case u'<':
            case u'>':
            case u'!':
            case u'=':
            case u'|':
                if (i < n && (d[i] == u'=' || (c == u'<' && d[i] == u'>') || (c == u'|' && d[i] == u'|')))
                    ++i;
                kind = T::Op;
                break;
            case u'+':
            case u'-':
            case u'*':
            case u'/':
            case u'\\':
            case u'&':
            case u'%':
            case u'^':
            case u'~':
                kind = T::Op;
                break;
            default:
                kind = T::Other;
            }
        }
        const int idx = int(t.size());
        t.push_back(Tok{kind, kw, st, i - st, -1});
        if (kind == T::LParen) {
            open.append(idx);
        } else if (kind == T::RParen && !open.isEmpty()) {
            const int o = open.back();
            open.removeLast();
            t[size_t(o)].match = idx;
            t[size_t(idx)].match = o;
        }
    }
    for (int o : open)
        t[size_t(o)].match = int(t.size());
    return t;
}

} // namespace db::lex
