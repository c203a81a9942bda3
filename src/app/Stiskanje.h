#pragma once
// Compaction of a company's database files (the main window's `reindex` and its
// "&Vzdrževanje" command), and the few file-level database services that the
// upgrade and the archive share with it.

#include "Session.h"

#include <QString>

namespace app
{

// AKazalo.reindex: rewrites the database file the argument names (a connection
// string, or "=" followed by a file name) into a compact copy and puts the copy
// in its place. Sets napakaStiskanja of the current session; a failure has been
// shown ("Izbrana baza je v uporabi!", or "Napaka <n> pri stiskanju baze!" with the
// description below it) when the call returns, and the file is then as it was.
// The compacted file keeps the permission bits and, where permitted, the owner.
void reindex(const QString &cn);

// The "&Vzdrževanje" command: asks, closes the standing connections, compacts the
// payroll, code-list and partner databases (each failure reported, the next one
// still runs) and reopens the connections.
void vzdrzevanje();

// The file the argument names by the `zubs::imeBaze` rule (text after the last "="
// before ".MDB", through ".MDB"), in the letter case written there and mapped to a
// host path; a relative name stays relative to the current (working) folder.
// Empty when the argument names no ".MDB" file.
QString datotekaBaze(const QString &cn);
// The compaction's temporary name: the last character replaced by "N" (RV.MDB -> RV.MDN).
QString zacasnoIme(const QString &datoteka);

// Closes the payroll, shaping, partner and code-list connections, each object
// once; the transfer source stays as it is, since only a company opening reopens it.
void zapriStalnePovezave(rv::Session &s);

// Runs SQLite text on the connection as written, without the Access rewrite
// (identifiers in double quotes, VACUUM, ATTACH). Throws db::DbError.
void izvediNeposredno(db::Connection &cn, const QString &sql);

// A consistent copy of the database file `izvor` in `cilj` (an existing `cilj`
// is replaced only once the copy is complete and on disk). Throws db::DbError.
void posnetekBaze(const QString &izvor, const QString &cilj);

// Gives `na` the permission bits of `od` and, where the system permits, its owner
// and group: a database rewritten under a new file must stay as reachable as it was.
void prenesiLastnistvo(const QString &od, const QString &na);

// Flushes a file, or a folder's entries after a rename, to disk; best effort.
void naDisk(const QString &pot);

} // namespace app
