#pragma once
// A file written under a temporary name and put in place only when every byte
// reached the disk. QSaveFile alone buffers small writes and lets a flush that
// failed on a full disk through to commit(), and it ignores a failed sync, so a
// cut file could take the place of the old one with success reported. A disk that
// fills in the middle of a write makes the system write part of a block: the rest
// is written again, and when that fails the system's reason is kept (in Slovenian).
//
// A file that goes with a database change (a register marked, a package counter
// raised) is put in place in two steps: pripravi() writes and syncs it under the
// temporary name, the caller commits, then postavi() (or postaviSkupaj() for files
// that belong together) renames it. A kill in between leaves the old file.

#include "Izid.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <functional>

namespace paths
{

class PisecSkupine;

// Its temporary file bears the name it is written to with `.rv-tmp.` and six letters or digits
// (a form no other file of a folder has), and that name only while it is being put in place where
// the file system allows a file without a name; the engine's own temporary names are never used.
class CelaDatoteka : public QFile
{
public:
    explicit CelaDatoteka(const QString &ime, QObject *stars = nullptr);
    ~CelaDatoteka() override;
    // The name the file is written to, as given.
    QString fileName() const override;
    // Opens the temporary file. A group this file belongs to whose putting in place was
    // cut short (a kill between its renames) is first put back to its old files; a note of it
    // set aside beside an old file it kept refuses this write, so that the old file stays.
    bool open(OpenMode flags) override;
    // Flushes, syncs, then puts the file in place; on any failure the temporary file
    // is discarded, the old file stays, and errorString() tells why (the system's reason).
    bool commit();
    // Flushes and syncs the bytes under the temporary name; nothing is replaced yet.
    // On failure the temporary file is discarded and errorString() tells why.
    bool pripravi();
    // Puts a prepared file in place (and syncs the folder); false with errorString()
    // when it could not, the old file then stays.
    bool postavi();
    // Drops the temporary file; the old file stays.
    void opusti();
    // The write is given up: the temporary file goes, a commit fails, the old file stays.
    void cancelWriting();

protected:
    qint64 writeData(const char *data, qint64 len) override;

private:
    friend class PisecSkupine;
    using QFile::open;
    void close() override; // the file goes in place by commit() or postavi(), or is dropped
    bool napaka(const QString &razlog);
    bool napakaSistema(int koda);
    int odpriZacasno(OpenMode flags);
    int naMesto();
    QString m_ime;            // as the caller named it
    QString m_cilj;           // absolute, links followed: where the file goes
    QString m_zacasna;        // <m_cilj>.rv-tmp.XXXXXX
    bool m_imenovana = false; // the temporary name stands on disk (else the file has none yet)
    bool m_napaka = false;
    bool m_pripravljena = false;
    int m_kratko = 0; // the failure that follows a write the fault switch cut short
};

// Writes `bajti` whole to `pot` through a CelaDatoteka: an empty text when the file
// stands, else why not (the system's reason); the old file then stays.
QString zapisiCelo(const QString &pot, const QByteArray &bajti);

// Puts prepared files in place together: all of them, or (when one cannot be put in
// place or the folder cannot be synced) none, each old file back in its place: done with
// the files counted, or failed with the reason (kind Sistem); every temporary file is
// gone afterwards. Each old file is first kept aside (a second name, or a copy where the
// file system gives none); one that cannot be kept refuses the files before anything is
// replaced. The note beside each file is held first, so that a second writer of any of them (here
// or on another workstation) is refused before it touches a kept old file; before the first rename
// the notes name the group and what identifies each of its files on any mount, so that a kill
// between the renames is undone by the next write of any of them or by obnoviPrekinjene(). A
// failure whose undo fails too is told so (the files may be half written) and its notes stay for
// the next start or write to put the old files back.
rv::Izid postaviSkupaj(const QList<CelaDatoteka *> &datoteke);

// Puts back the old files of every group of files in `mape` whose putting in place a kill cut
// short and whose writer is gone; what was done, a text per group for the operator (the old files
// put back, or the files standing as they were). A note acts only on its group's own files: the
// file beside it, and another member only when that member's own note holds the same group byte
// for byte, each only when it is the very file the writer placed or kept; a note that is not ours
// (another owner's, not in the writer's form, or not fitting what stands) is named and changes
// nothing, and the old file kept beside its file stays for this start; a put-back that fails is
// told with the system's reason and its notes stay. A note set aside beside a kept old file stays
// with it (told at every start) until the operator removes that file; a kept old file that no note
// names beside a standing file is dropped, and so is a writer's temporary file whose writer is gone. The
// notes are removed only after `povej` has told the operator, so that a kill before it leaves them for the
// next start; a note that cannot be removed is told after.
QStringList obnoviPrekinjene(const QStringList &mape,
                             const std::function<void(const QStringList &)> &povej = {});
// The texts of the groups put back by writes since the last call (the writes' callers show
// them); the list is emptied.
QStringList vzemiObnovljene();

} // namespace paths
