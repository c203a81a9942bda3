#pragma once
// The tokens of a statement in the Access dialect, which the rewrite into
// SQLite's works on; not for other callers.

#include <QString>

#include <cstdint>
#include <vector>

namespace db::lex
{

enum class T : uint8_t {
    Space,
    Str,
    DStr,
    Bracket,
    Date,
    Number,
    Word,
    LParen,
    RParen,
    Comma,
    Semi,
    Dot,
    Param,
    Op,
    Other
};

enum Kw : uint8_t {
    K_None,
    // Clause and operator words: an expression never runs across them.
    K_SELECT,
    K_FROM,
    K_WHERE,
    K_GROUP,
    K_ORDER,
    K_BY,
    K_HAVING,
    K_AS,
    K_ON,
    K_JOIN,
    K_INNER,
    K_LEFT,
    K_RIGHT,
    K_OUTER,
    K_SET,
    K_VALUES,
    K_INTO,
    K_INSERT,
    K_UPDATE,
    K_DELETE,
    K_CASE,
    K_WHEN,
    K_THEN,
    K_ELSE,
    K_END,
    K_ASC,
    K_DESC,
    K_DISTINCT,
    K_DISTINCTROW,
    K_ALL,
    K_TOP,
    K_UNION,
    K_EXCEPT,
    K_INTERSECT,
    K_LIMIT,
    K_OFFSET,
    K_AND,
    K_OR,
    K_NOT,
    K_XOR,
    K_LIKE,
    K_GLOB,
    K_BETWEEN,
    K_IS,
    K_IN,
    K_ESCAPE,
    K_EXISTS,
    K_COLLATE,
    K_USING,
    K_LastBoundary = K_USING,
    // Words with a meaning inside expressions.
    K_DATEVALUE,
    K_ISNULL,
    K_PERCENT,
    K_NULL,
    K_TRUE,
    K_FALSE,
    // Functions that yield text, so that `+` next to them concatenates.
    K_UCASE,
    K_LCASE,
    K_UPPER,
    K_LOWER,
    K_MID,
    K_TRIM,
    K_LTRIM,
    K_RTRIM,
    K_SUBSTR,
    K_REPLACE,
    K_CHR,
    K_STR,
    K_SPACE,
    K_FORMAT,
};

struct Tok {
    T kind;
    uint8_t kw;
    int pos;
    int len;
    int match; // for parentheses: the partner's index; an unclosed "(" points past the end
};

inline bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}
inline bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Splits the statement into tokens, blanks included, so that writing every
// token's text back gives the statement unchanged; pairs the parentheses.
std::vector<Tok> tokenize(const QString &s);

} // namespace db::lex
