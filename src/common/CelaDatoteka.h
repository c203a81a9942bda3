#pragma once
// A file written under a temporary name and put in place only when every byte
// reached the disk. QSaveFile alone buffers small writes and lets a flush that
// failed on a full disk through to commit(), and it ignores a failed sync, so a
// cut file could take the place of the old one with success reported.
//
// A file that goes with a database change (a register marked, a package counter
// raised) is put in place in two steps: pripravi() writes and syncs it under the
// temporary name, the caller commits, then postavi() (or postaviSkupaj() for files
// that belong together) renames it. A kill in between leaves the old file.

#include <QList>
#include <QSaveFile>

namespace paths
{

class CelaDatoteka : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;
    // Flushes, syncs, then puts the file in place; on any failure the temporary file
    // is discarded, the old file stays, and errorString() tells why (the system's text).
    bool commit();
    // Flushes and syncs the bytes under the temporary name; nothing is replaced yet.
    // On failure the temporary file is discarded and errorString() tells why.
    bool pripravi();
    // Puts a prepared file in place (and syncs the folder); false with errorString()
    // when it could not, the old file then stays.
    bool postavi();
    // Drops the temporary file; the old file stays.
    void opusti();

protected:
    qint64 writeData(const char *data, qint64 len) override;

private:
    friend bool postaviSkupaj(const QList<CelaDatoteka *> &datoteke, QString *napaka);
    bool napaka(const QString &razlog);
    bool m_napaka = false;
    bool m_pripravljena = false;
};

// Writes `bajti` whole to `pot` through a CelaDatoteka: an empty text when the file
// stands, else why not (the system's text); the old file then stays.
QString zapisiCelo(const QString &pot, const QByteArray &bajti);

// Puts prepared files in place together: all of them, or (when one cannot be put in
// place or the folder cannot be synced) none, each old file back in its place. The
// failure's text goes to `napaka`; every temporary file is gone afterwards.
bool postaviSkupaj(const QList<CelaDatoteka *> &datoteke, QString *napaka);

} // namespace paths
