#pragma once
// Archive copy of a SQL Server database under a prefixed name on the same
// server (backup to a device of its own, restore under the new name). The
// statements go through a small interface so that they can be recorded.

#include "db/Connection.h"

#include <QString>

namespace zubs
{

// Where the archive's server statements go.
class StreznikSql
{
public:
    virtual ~StreznikSql() = default;
    // Runs a statement; throws db::DbError.
    virtual void izvedi(const QString &sql) = 0;
    // Runs a query and returns its rows; throws db::DbError.
    virtual db::QueryResult beri(const QString &sql) = 0;
    // The pause between the backup and the restore.
    virtual void pocakaj(int ms);
};

// The statements sent over a database connection (SQL Server through ODBC).
class PovezavaStreznik : public StreznikSql
{
public:
    explicit PovezavaStreznik(db::Connection &cn) : m_cn(cn) {}
    void izvedi(const QString &sql) override;
    db::QueryResult beri(const QString &sql) override;

private:
    db::Connection &m_cn;
};

// Copies database `imeBaze` into a new database `predpona` + `imeBaze`, its files
// beside those of the database copied. A failing statement is shown ("Med
// arhiviranje je prišlo do napake " and the description, title "Napaka!") and
// ends the copy, since what follows it would copy nothing or an older backup;
// the result says whether the archive database was made. The connection is left
// on database master once the copy has got that far.
bool kopirajBazo(const QString &imeBaze, StreznikSql &cn, const QString &predpona);

// The value of a column of a result row by name (any letter case), trimmed; "" when absent.
QString poljeVrstice(const db::QueryResult &r, int vrstica, const QString &ime);

} // namespace zubs
