#pragma once
// A database file is checked before it is opened: SQLite takes an empty file
// for a new, empty database and would let the program run on it as if the
// company had no data. An empty file, or one that does not begin as a database
// file, is refused as damaged, naming the file.

#include <QString>

namespace db
{

// Why the file at `path` cannot be opened as a database (a Slovenian text
// naming it), or an empty text when it begins as a database file.
QString poskodbaDatotekeBaze(const QString &path);
// Throws DbError (ErrOpenFailed) with that text.
void preveriDatotekoBaze(const QString &path);

} // namespace db
