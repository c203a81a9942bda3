#pragma once
// A file written under a temporary name and put in place only when every byte
// reached the disk. QSaveFile alone buffers small writes and lets a flush that
// failed on a full disk through to commit(), which then puts a cut file in
// place of the old one and reports success.

#include <QSaveFile>

namespace paths
{

class CelaDatoteka : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;
    // Flushes, then puts the file in place; on any failure the temporary file is
    // discarded, the old file stays, and errorString() tells why.
    bool commit();
};

} // namespace paths
