#pragma once
// Filter and Find conditions of a recordset, in the classic criteria syntax
// the windows build ("Priimek Like 'Nov%'", "datum = #31.12.2006#",
// "a = 'x' AND (b > 5 OR c IS NULL)"), and the Sort list ("a ASC, b DESC").
// They are parsed and evaluated here, in memory, so typed text never reaches SQL.
//
// Grammar (keywords in any letter case, blanks/tabs/line breaks between tokens):
//   criteria  := empty | or
//   or        := and { OR and }            AND binds tighter than OR
//   and       := primary { AND primary }
//   primary   := '(' or ')' | condition
//   condition := field op value
//              | field LIKE text           '*' and '%' stand for any run of characters
//              | field IS [NOT] NULL       also "= NULL" and "<> NULL"
//   field     := name | '[' any characters but ']' ']'
//   name      := letter or '_', then letters, digits, '_' and '.'
//   op        := '=' | '<>' | '<' | '>' | '<=' | '>='
//   value     := text | '#' hash '#' | number | date | TRUE | FALSE | NULL
//   text      := "'" characters, '' for one apostrophe "'"
//   hash      := a date, or else a text (both meanings of '#' in this syntax)
//   number    := [+|-] digits [(.|,) digits] [e [+|-] digits]   point or comma decimals
//   date      := d.m.yyyy | yyyy-mm-dd | m/d/yyyy, optional " h:mm[:ss]" inside '#';
//                two-digit years mean 1930..2029; bare (unquoted) dates have no time
//
// Comparison follows the field's type (ado::DataType): numbers numerically
// (currency on four decimals), dates as dates (also when stored as ISO text),
// yes/no by truth, texts by sl::compare (letter case ignored, Slovenian order).
// A literal that cannot be read as the field's type is an error at bind time.
// Null never satisfies a comparison; only IS NULL (or "= NULL") finds it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace ado
{

// The row a criterion is evaluated on. fieldIndex and fieldType describe the
// columns and are asked only by bind(); fieldValue is asked per row.
class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual int fieldIndex(const QString &name) const = 0; // -1 when unknown, case-insensitive
    virtual QVariant fieldValue(int index) const = 0;
    virtual int fieldType(int index) const = 0; // ado::DataType
};

class Criteria
{
public:
    // Matches every row.
    Criteria();
    ~Criteria();
    Criteria(const Criteria &);
    Criteria &operator=(const Criteria &);
    Criteria(Criteria &&) noexcept;
    Criteria &operator=(Criteria &&) noexcept;

    // Parses a criterion. Empty or blank text = matches all. On error returns
    // std::nullopt and fills *error with a Slovenian description and position.
    static std::optional<Criteria> parse(const QString &text, QString *error = nullptr);

    // Resolves the field names to indexes and picks each comparison by the
    // field's type, once per recordset. False with *error on an unknown field
    // or a value the field's type cannot take; the criterion then stays unbound.
    bool bind(const RowSource &fields, QString *error = nullptr);
    bool isBound() const;

    // After bind(): evaluates with the resolved indexes (the fast path). Unbound:
    // binds a copy for this one call and answers false when that fails.
    bool matches(const RowSource &row) const;

    bool isEmpty() const;
    const QString &text() const;
    // The field names as written, each once (letter case ignored), in order of appearance.
    QStringList fieldNames() const;

    struct Impl;

private:
    std::shared_ptr<Impl> d; // shared until bind() changes one copy
};

struct SortKey {
    QString field;
    bool descending = false;
    bool operator==(const SortKey &o) const = default;
};

// "a ASC, [b c] DESC, d" -> keys; empty or blank text gives an empty list.
std::optional<QList<SortKey>> parseSort(const QString &text, QString *error = nullptr);

// Three-way compare (-1, 0, 1) of two values of a field of type adoType, the
// way Sort and Seek order them: Null first, numbers numerically, currency on four
// decimals, dates as dates, yes before no (true is -1), texts by sl::compare.
// Values the type cannot read (text in a number column) sort after readable
// ones, among themselves as texts. Other types go by the values' own kinds.
int compareValues(const QVariant &a, const QVariant &b, int adoType);

} // namespace ado
