#pragma once
// Rewriting of Access (Jet) statements into Transact-SQL for the SQL Server back end,
// and the three readers of connection strings that go with it.

#include <QString>

namespace zubs
{

// Rewrites an Access statement in place into Transact-SQL. `iniGK` is the general-ledger
// connection string, read only when the statement names a table as "FROM GK.".
// String literals and [bracketed names] are copied as written; a literal in double quotes
// becomes an apostrophe literal, and DATEVALUE('d.m.yyyy') becomes 'yyyymmdd'.
// Throws db::DbError, never caught inside so that the caller's statement does not run:
// 5 for a call or literal without its closing character, 6 for a match beyond position
// 32,767, 13 for a DATEVALUE literal that is not a date.
void vSQLServer(QString &sql, const QString &iniGK);

// The database a connection string names: the file path for an Access file (".MDB"),
// otherwise the catalog followed by ".dbo". Upper-cases its argument in place.
QString imeBaze(QString &connectionString);

// The SQL Server catalog of a connection string, or "" when it names none.
// Upper-cases its argument in place.
QString katalogBaze(QString &connectionString);

// A copy of the upper-cased connection string in which every occurrence of its catalog is
// preceded by `prefix`. Upper-cases its argument in place.
QString zamenjajKatalog(QString &connectionString, const QString &prefix);

} // namespace zubs
