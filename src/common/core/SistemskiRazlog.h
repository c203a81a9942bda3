#pragma once
// The system's reason for a failed file call, in the words the operator reads.
// The C library and Qt describe a failure in English ("No space left on device",
// "Filename refers to a directory", "Unknown error"); every message that carries
// such a reason takes it from here instead.

#include <QString>

class QFileDevice;

namespace paths
{

// The reason of an errno value: the common ones in our own words, any other as a
// numbered system error.
QString sistemskiRazlog(int koda);

// The reason a file device gives for its last failure: the system's reason when its
// text is the system's (the errno Qt described), else the kind of failure it reports.
QString razlogNaprave(const QFileDevice &naprava);

// The same for a reason already taken as text from Qt or the C library: a system text
// in Slovenian, any other text as it stands.
QString vSlovenscini(const QString &razlog);

// A database's failure that is the system's (a full disk, an I/O error, a file it cannot open or
// write) in Slovenian, with the database's own text on a line of its own; any other text (an error
// of a statement) as it stands.
QString razlogBaze(const QString &opis);

} // namespace paths
