#pragma once
// The parts of the whole-file writer that put files in place together (CelaDatoteka.h is what
// callers use): the note beside each file of a group, the put-back of a group a kill cut short,
// and the leftovers a writer that is gone left behind.

#include "Okvare.h"

#include <QByteArray>
#include <QLatin1String>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <list>
#include <optional>
#include <sys/stat.h>

namespace paths::skupina
{

// The system's reason in Slovenian, and a name as the operator reads it.
QString sistemska(int koda);
QString imeZaSporocilo(const QByteArray &pot);

// The names the writer gives what it makes beside a file: the kept old file, the note, the
// temporary file (its own name, ".rv-tmp." and six letters or digits).
extern const QLatin1String kKoncnicaStarega;
extern const QLatin1String kKoncnicaSkupine;
QString imeStarega(const QString &pot);
QString imeOznake(const QString &pot);
QString mapaPoti(const QString &pot);
QString imePoti(const QString &pot);
bool jeZacasnoIme(const QString &ime, const QString &clan);
QString novoZacasnoIme(const QString &pot);

// What stands under a name (never through a link) and of an open file; 0 or the errno. Every look
// of the writer goes through these, so that a test sees the folder as on a share mounted again.
int poglej(const QByteArray &pot, struct stat *s);
int poglejOdprto(int fd, struct stat *s);
bool jeNavadna(const QByteArray &pot, struct stat *s);
bool jeNas(const struct stat &s);

// What identifies a file in a note: what stays with the file on any mount and after its folder is
// moved (its inode, size and time of change), not the device, which belongs to one mount.
QByteArray istovetnost(const struct stat &s);
// Whether a note's record names this very file (an earlier version's "device:inode" by its inode).
bool ustreza(const QByteArray &zapis, const struct stat &s);

// The counted removal and rename (the fault switch fails or kills them): 0 or the errno. A removal
// of a name that is gone is done.
int odstrani(const QByteArray &pot, okvare::Vrsta vrsta = okvare::Vrsta::Preimenovanje);
int preimenuj(const QByteArray &iz, const QByteArray &v);
// The folder's entry of a renamed file reaches the disk only with the folder's own sync.
int sinhronizirajMapo(const QString &mapa, bool stej = true);

// One file of a group as its note names it: where it goes, its temporary name, and what
// identifies the new file, the old file that stood there and the old file kept aside under
// <file>.rv-prej (the last two empty when there was none).
struct ClanSkupine {
    QString pot, zacasna;
    QByteArray nova, stara, shranjena;
};

// The note of a group, as the writer writes it.
QByteArray sestaviOznako(const QList<ClanSkupine> &clani);
// The members a note names, or nothing when it is not a note of ours for the file beside it, in
// the very form the writer writes (this version's or the earlier one that named devices). Members
// named in the folder the note was written in are read in the folder it stands in now (a folder
// moved with its files).
std::optional<QList<ClanSkupine>> razcleniOznako(const QByteArray &b, const QString &oznaka);

// The note's name held by this writer (created when missing, locked without waiting, the very file
// under the name): 0 with *fd and *prazna (whether it holds nothing yet); EBUSY: another process
// holds it; EEXIST: another user's note (or anything of his) stands under the name.
int zakleniOznako(const QByteArray &pot, int *fd, bool *prazna);
// The held note's text written whole and synced: 0 or the errno.
int zapisiOznako(int fd, const QByteArray &vsebina);

// A note opened for a put-back: never through a symlink, a regular file of a note's size, locked
// without waiting (its writer holds the lock while it places the group).
struct OdprtaOznaka {
    enum Stanje { Ni, Zaklenjena, Prazna, Tuja, Drugega, Veljavna } stanje = Ni;
    int fd = -1;
    QByteArray vsebina;
    OdprtaOznaka() = default;
    OdprtaOznaka(const OdprtaOznaka &) = delete;
    OdprtaOznaka &operator=(const OdprtaOznaka &) = delete;
    ~OdprtaOznaka();
};
void odpriOznako(const QString &oznaka, OdprtaOznaka &o);

// The writer's own temporary file is locked while its writer lives; one that can be locked is a
// leftover of a writer that is gone. Removes such files in `mapa` (only those of the file `samo`
// when given), each only in the exact form the writer makes, a plain file of ours with one name.
void odstraniOstaleZacasne(const QString &mapa, const QString &samo = QString());

// What a put-back sees of one member of a group before it changes anything.
struct Vidno {
    enum Oznaka {
        Enaka,
        Brez,
        Druga,
        Zaklenjena
    } oznaka = Enaka;                                       // its own note: this group's,
                                                            // none (or empty), another, held
    enum Pot { Nova, Stara, Shranjena, Ni, Tuja } pot = Ni; // what stands under its name
    bool shranjena = false; // its kept old file stands, the very file the writer kept
    bool zacasna = false;   // its writer's temporary file stands (and may go)
};

// What a put-back does, planned from the notes and what stands alone (no file is looked at).
struct Nacrt {
    enum Kaj {
        Caka,   // its writer (or another put-back) is at work: nothing is done
        Odlozi, // not ours, or not fitting what stands: set aside, told, nothing changed
        Cela,   // the group stands whole (all old or all new): only the leftovers go
        Vrni,   // the old files go back where new ones took their places
    } kaj = Caka;
    struct Korak {
        bool vrni = false;            // the kept old file back under its name
        bool odstrani = false;        // the new file goes (there was no old one)
        bool odstraniStaro = false;   // the kept old file goes (its file stands as it should)
        bool odstraniZacasno = false; // the writer's temporary file goes
    };
    QList<Korak> koraki; // one a member, in the note's order
    bool spremeni() const;
};
Nacrt nacrtuj(const QList<ClanSkupine> &clani, const QList<Vidno> &vidno);

// A start's (or a write's) put-back of the groups it finds; the notes of the groups put back are
// held until the operator was told, so that a kill before that leaves them for the next start.
struct Obnova {
    std::list<OdprtaOznaka> zaklepi;
    QList<QByteArray> oznake;
    QStringList povedano;
    QSet<QString> imenovane; // every member a note of ours named, and the file beside a note set aside
    QSet<QString> ohranjene; // files beside a note set aside whose kept old file stands
    // The notes go; what could not be removed, a text for the operator each.
    QStringList koncaj();
};
void obnoviSkupino(const QString &oznaka, Obnova &obnova);
// A kept old file beside a standing file that no note names any more goes (nothing is lost).
void odstraniOstaleStare(const QString &mapa, const QSet<QString> &imenovane);
// Before a write of `cilj`: its cut group is put back (told through vzemiObnovljene()) and its
// writer's leftovers go; why the write is refused (a kept old file a set-aside note named stands),
// or an empty text.
QString obnoviPredPisanjem(const QString &cilj);

} // namespace paths::skupina
