#pragma once
// Rewrites a statement written in the Access (Jet) dialect into SQLite's.
// Works on tokens, so string literals and [bracketed names] are never changed
// inside. Functions SQLite lacks are not rewritten here but registered on the
// connection (SqliteFunctions.h).
//
// `isTextColumn` receives an identifier as written (name, table.name,
// schema.table.name, brackets kept) and says whether it holds text; it
// decides whether `+` concatenates. Without it only literals and text
// functions make `+` a concatenation.
//
// With a catalogue the rewrite also keeps Jet's column types: amounts of
// CURRENCY columns are summed exactly and written with four decimals, texts
// longer than their TEXT(n) column are refused, and aggregates report the
// type of the column they aggregate.

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace db
{

struct CatalogColumn {
    QString name;
    QString declType; // as declared: "CURRENCY", "TEXT(40)", "DATETIME", ...
};

// What the rewrite may ask about the database's tables.
class SqlCatalog
{
public:
    virtual ~SqlCatalog() = default;
    // The columns of a table in their order; `schema` empty resolves the name
    // as the database does for an unqualified one. Empty when there is no such table.
    virtual QList<CatalogColumn> columns(const QString &schema, const QString &table) = 0;
};

struct AccessTranslation {
    QString sql;
    // Declared types of result columns that are expressions (aggregates,
    // amount arithmetic), by the column's name in lower case.
    QHash<QString, QString> columnTypes;
    // Files named by Access's "IN 'file'" clause: attached under `schema` for
    // the statement's run; `file` is as written.
    struct External {
        QString schema;
        QString file;
    };
    QList<External> externals;
};

// Throws DbError on a statement nested too deeply to rewrite.
AccessTranslation translateAccess(const QString &sql, SqlCatalog *catalog,
                                  const std::function<bool(const QString &identifier)> &isTextColumn = {});

QString accessToSqlite(const QString &sql,
                       const std::function<bool(const QString &identifier)> &isTextColumn = {});

// The schema name the rewrite gives an external file (the same file, the same name).
QString externalSchemaName(const QString &file);

// The deepest nesting of parentheses the rewrite, criteria and shape commands take.
constexpr int MaxNesting = 200;

} // namespace db
