#pragma once
// What the parser and the evaluation of criteria share; not for other callers.

#include "Criteria.h"
#include "db/SlCollation.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace ado
{

// Types held by Criteria::Impl need a name outside the files' anonymous namespaces.
namespace crit
{

constexpr qint64 MsPerDay = 86400000;

// Same folding as sl::compare, so LIKE and '=' agree on which letters are equal.
inline char16_t fold(char16_t c)
{
    if (c < 128)
        return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    return sl::upper(QChar(c)).unicode();
}

// Readers of literal texts; evaluation reads text values of the row the same way.
bool parseNumber(QStringView s, double *out);
bool parseDateText(QStringView s, qint64 *key);
bool parseTruthText(QStringView s, bool *truth);

// ---- LIKE ------------------------------------------------------------------

// '*' and '%' both stand for any run of characters, anywhere in the pattern;
// letters compare as sl::compare does (case folded).
struct LikePattern {
    std::vector<QString> parts; // folded, wildcards removed, no empty parts
    bool hasWildcard = false;
    bool wildStart = false;
    bool wildEnd = false;

    void compile(QStringView p);
    bool matches(QStringView s) const;
    static bool equalAt(QStringView s, qsizetype at, const QString &part);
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

} // namespace ado
