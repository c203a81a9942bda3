#include "CelaDatoteka.h"

#include "Okvare.h"
#include "Paths.h"
#include "SistemskiRazlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <list>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paths
{

namespace
{

QString sistemska(int koda)
{
    return sistemskiRazlog(koda);
}

// The folder's entry of a renamed file reaches the disk only with the folder's own sync.
int sinhronizirajMapo(const QString &mapa, bool stej = true)
{
    if (const int koda = stej ? okvare::stej(okvare::Vrsta::Sinhronizacija) : 0)
        return koda;
    const int fd = ::open(QFile::encodeName(mapa).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder that cannot be opened for it (some shares) is synced by its server
    int koda = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        koda = errno;
    ::close(fd);
    return koda;
}

QString imeStarega(const QString &pot)
{
    return pot + QStringLiteral(".rv-prej");
}

// The note beside each file of a group while the group is being put in place.
const QLatin1String kKoncnicaSkupine(".rv-skupina");
const QByteArray kGlavaSkupine("rv-skupina 1\n");

QString imeOznake(const QString &pot)
{
    return pot + kKoncnicaSkupine;
}

QMutex g_obnovljeneMutex;
QStringList g_obnovljene;

// A note written whole and synced, held open and locked (the lock tells a put-back that its
// writer is at work); the errno of the failure, 0 when it stands and *fd holds it. EBUSY: another
// process holds the note (a writer or a put-back on another workstation); EEXIST: another user's
// note stands under the name.
int zapisiOznako(const QByteArray &pot, const QByteArray &vsebina, int *izhod)
{
    if (const int koda = okvare::stej(okvare::Vrsta::Pisanje))
        return koda;
    int fd = -1;
    // Locked before anything is written; a put-back that took the empty note away in between
    // leaves this one unnamed, so it is made again.
    for (int poskus = 0; fd < 0 && poskus < 3; ++poskus) {
        fd = ::open(pot.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0)
            return errno;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int koda = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd);
            return koda;
        }
        struct stat s = {}, l = {};
        if (::fstat(fd, &s) != 0 || ::lstat(pot.constData(), &l) != 0 || s.st_dev != l.st_dev ||
            s.st_ino != l.st_ino || !S_ISREG(s.st_mode)) {
            ::close(fd);
            fd = -1;
        } else if (s.st_uid != ::geteuid()) {
            ::close(fd);
            return EEXIST; // another user's note stands there: it is left as it is
        }
    }
    if (fd < 0)
        return EBUSY;
    int koda = ::ftruncate(fd, 0) == 0 ? 0 : errno;
    qsizetype zapisano = 0;
    while (koda == 0 && zapisano < vsebina.size()) {
        const ssize_t r = ::write(fd, vsebina.constData() + zapisano, size_t(vsebina.size() - zapisano));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            koda = r < 0 ? errno : ENOSPC;
        else
            zapisano += r;
    }
    if (koda == 0)
        koda = okvare::stej(okvare::Vrsta::Sinhronizacija);
    if (koda == 0 && ::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
        koda = errno;
    if (koda != 0) {
        ::unlink(pot.constData());
        ::close(fd);
        return koda;
    }
    *izhod = fd;
    return 0;
}

// One file of a group as its note names it.
struct ClanSkupine {
    QString pot, zacasna;
    bool imaStaro = false;
};

// A note is a few lines; anything larger (or not a regular file) was not written by us.
constexpr qint64 kNajvecOznake = 64 * 1024;

QString mapaPoti(const QString &pot)
{
    return pot.left(pot.lastIndexOf(QLatin1Char('/')));
}

QString imePoti(const QString &pot)
{
    return pot.mid(pot.lastIndexOf(QLatin1Char('/')) + 1);
}

// The writer's temporary name of a file: its own name, ".rv-tmp." and six letters or digits.
const QLatin1String kZacasna(".rv-tmp.");
constexpr int kZnakovZacasne = 6;

bool jeZnakZacasne(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool jeZacasnoIme(const QString &ime, const QString &clan)
{
    const QString zacetek = clan + kZacasna;
    return ime.size() == zacetek.size() + kZnakovZacasne && ime.startsWith(zacetek) &&
           std::all_of(ime.cbegin() + zacetek.size(), ime.cend(), jeZnakZacasne);
}

QString novoZacasnoIme(const QString &pot)
{
    static const char znaki[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out = pot + kZacasna;
    for (int i = 0; i < kZnakovZacasne; ++i)
        out += QLatin1Char(znaki[QRandomGenerator::global()->bounded(int(sizeof znaki) - 1)]);
    return out;
}

// A member's path as the writer writes it: absolute, clean, a plain name at its end.
bool jeClan(const QString &pot)
{
    if (!pot.startsWith(QLatin1Char('/')) || QDir::cleanPath(pot) != pot)
        return false;
    const QString ime = imePoti(pot);
    if (ime.isEmpty() || ime == QLatin1String(".") || ime == QLatin1String("..") ||
        ime.endsWith(kKoncnicaSkupine) || ime.endsWith(QLatin1String(".rv-prej")))
        return false;
    for (const QChar c : pot)
        if (c.unicode() < 0x20 || c == QChar::ReplacementCharacter)
            return false;
    return true;
}

// The members a note names, or nothing when it is not a note of ours for the file beside
// it: every line three fields, each path of the shape the writer gives it, the temporary
// name beside its file, and the file the note stands beside among the members.
std::optional<QList<ClanSkupine>> razcleniOznako(const QByteArray &b, const QString &oznaka)
{
    if (!b.startsWith(kGlavaSkupine) || !b.endsWith('\n'))
        return std::nullopt;
    const QString lastni = oznaka.chopped(kKoncnicaSkupine.size());
    QList<ClanSkupine> out;
    QSet<QString> videni;
    bool lastniNajden = false;
    for (const QByteArray &v : b.mid(kGlavaSkupine.size()).chopped(1).split('\n')) {
        const QList<QByteArray> d = v.split('\t');
        if (d.size() != 3 || (d[1] != "0" && d[1] != "1"))
            return std::nullopt;
        ClanSkupine c{QString::fromUtf8(d[0]), QString::fromUtf8(d[2]), d[1] == "1"};
        if (!jeClan(c.pot) || videni.contains(c.pot))
            return std::nullopt;
        if (!c.zacasna.isEmpty() &&
            (mapaPoti(c.zacasna) != mapaPoti(c.pot) || !jeZacasnoIme(imePoti(c.zacasna), imePoti(c.pot))))
            return std::nullopt;
        videni.insert(c.pot);
        lastniNajden = lastniNajden || c.pot == lastni;
        out.append(c);
    }
    if (!lastniNajden)
        return std::nullopt;
    return out;
}

// A note opened for a put-back: never through a symlink, a regular file of a note's size,
// locked without waiting (its writer holds the lock while it places the group).
struct OdprtaOznaka {
    enum Stanje { Ni, Zaklenjena, Prazna, Tuja, Drugega, Veljavna } stanje = Ni;
    int fd = -1;
    QByteArray vsebina;
    OdprtaOznaka() = default;
    OdprtaOznaka(const OdprtaOznaka &) = delete;
    OdprtaOznaka &operator=(const OdprtaOznaka &) = delete;
    ~OdprtaOznaka()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

void odpriOznako(const QString &oznaka, OdprtaOznaka &o)
{
    const QByteArray pot = QFile::encodeName(oznaka);
    struct stat l = {};
    if (::lstat(pot.constData(), &l) != 0)
        return;
    // Another user's note (planted in a shared folder) is not ours, whatever it says.
    o.stanje = l.st_uid == ::geteuid() ? OdprtaOznaka::Tuja : OdprtaOznaka::Drugega;
    if (o.stanje == OdprtaOznaka::Drugega)
        return;
    if (!S_ISREG(l.st_mode) || l.st_size > kNajvecOznake)
        return;
    // Not blocking: a pipe or a device planted under the name would wait for ever.
    o.fd = ::open(pot.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (o.fd < 0 && errno == ENOENT) {
        o.stanje = OdprtaOznaka::Ni; // its writer removed it just now
        return;
    }
    struct stat s = {};
    if (o.fd < 0 || ::fstat(o.fd, &s) != 0 || !S_ISREG(s.st_mode) || s.st_size > kNajvecOznake)
        return;
    if (s.st_dev != l.st_dev || s.st_ino != l.st_ino) {
        o.stanje = OdprtaOznaka::Ni; // replaced meanwhile: the next look sees the new one
        return;
    }
    if (::flock(o.fd, LOCK_EX | LOCK_NB) != 0) {
        o.stanje = OdprtaOznaka::Zaklenjena;
        return;
    }
    // Removed or replaced while we waited for nothing: someone else dealt with it.
    struct stat z = {};
    if (::lstat(pot.constData(), &z) != 0 || z.st_dev != s.st_dev || z.st_ino != s.st_ino) {
        o.stanje = OdprtaOznaka::Ni;
        return;
    }
    char buf[4096];
    for (;;) {
        const ssize_t r = ::read(o.fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return;
        if (r == 0)
            break;
        o.vsebina.append(buf, r);
        if (o.vsebina.size() > kNajvecOznake)
            return;
    }
    o.stanje = o.vsebina.isEmpty() ? OdprtaOznaka::Prazna : OdprtaOznaka::Veljavna;
}

bool jeNavadna(const QByteArray &pot, struct stat *s)
{
    return ::lstat(pot.constData(), s) == 0 && S_ISREG(s->st_mode);
}

bool jeNas(const struct stat &s)
{
    return s.st_uid == ::geteuid();
}

// A put-back's removal or rename of a name: 0, or the errno of its failure (the fault switch
// counts them with the renames).
int odstrani(const QByteArray &pot)
{
    if (const int koda = okvare::stej(okvare::Vrsta::Preimenovanje))
        return koda;
    return ::unlink(pot.constData()) == 0 || errno == ENOENT ? 0 : errno;
}

int preimenuj(const QByteArray &iz, const QByteArray &v)
{
    if (const int koda = okvare::stej(okvare::Vrsta::Preimenovanje))
        return koda;
    return ::rename(iz.constData(), v.constData()) == 0 ? 0 : errno;
}

// The temporary file a member's writer left under the name its note gives (a plain file of ours).
int odstraniZacasno(const ClanSkupine &c)
{
    const QByteArray pot = QFile::encodeName(c.zacasna);
    struct stat s = {};
    return !c.zacasna.isEmpty() && jeNavadna(pot, &s) && jeNas(s) ? odstrani(pot) : 0;
}

const QString kTujaOznaka =
    QStringLiteral("Datoteka %1 ni zapis tega programa o skupini datotek (tuja, prevelika ali ni navadna "
                   "datoteka); ničesar ni spremenila%2.");
const QString kOznakaDrugega =
    QStringLiteral("Datoteka %1 ni zapis tega uporabnika (njen lastnik je drug uporabnik); ničesar ni "
                   "spremenila in ostane, kjer je.");

// Groups put back whose notes are still held (locked): they go only once the operator was
// told, so that a kill before that leaves them for the next start to tell again.
struct Obnova {
    std::list<OdprtaOznaka> zaklepi;
    QList<QByteArray> oznake;
    QStringList povedano;
    QSet<QString> imenovane; // every member a note of ours named
    void koncaj()
    {
        for (const QByteArray &n : std::as_const(oznake))
            ::unlink(n.constData());
        oznake.clear();
        zaklepi.clear();
    }
};

// One member of a group back as it was: its kept old file in its place, or a new file that had
// none removed; with `celota` (the group stands whole) only what the writer kept aside goes.
// 0 or the errno of the first change that failed; `vrnjen` when it counts as put back.
int vrniClana(const ClanSkupine &c, bool celota, bool &vrnjen, QStringList &povedano)
{
    const QByteArray pot = QFile::encodeName(c.pot), staro = QFile::encodeName(imeStarega(c.pot));
    struct stat s = {}, p = {};
    const bool imaPot = ::lstat(pot.constData(), &p) == 0;
    // The kept old file as the writer leaves it: a plain file of ours or of the file's owner.
    const bool imaStaro = jeNavadna(staro, &s) && (jeNas(s) || (imaPot && s.st_uid == p.st_uid));
    vrnjen = false;
    int koda = 0;
    if (celota) {
        if (imaStaro)
            koda = odstrani(staro); // the placed file stays
    } else if (imaPot && !S_ISREG(p.st_mode)) {
        povedano << QStringLiteral("Datoteka %1 ni navadna datoteka; ni bila spremenjena.")
                        .arg(QDir::toNativeSeparators(c.pot));
        return 0;
    } else {
        vrnjen = true;
        if (imaStaro) {
            // Not yet replaced, the old name is the same file: only the second name goes.
            koda = imaPot && p.st_dev == s.st_dev && p.st_ino == s.st_ino ? odstrani(staro)
                                                                          : preimenuj(staro, pot);
        } else if (!c.imaStaro && imaPot && jeNas(p)) {
            koda = odstrani(pot);
        }
    }
    return koda != 0 ? koda : odstraniZacasno(c);
}

// The name of a note that is not ours, and whether it could be removed.
void povejTujo(const QString &oznaka, Obnova &obnova)
{
    const QByteArray pot = QFile::encodeName(oznaka);
    struct stat l = {};
    QString kaj;
    if (::lstat(pot.constData(), &l) == 0 && (S_ISREG(l.st_mode) || S_ISLNK(l.st_mode))) {
        const int koda = odstrani(pot); // the name only, never what a link points at
        kaj = koda == 0 ? QStringLiteral(" in je odstranjena")
                        : QStringLiteral("; ni je mogoče odstraniti: ") + sistemska(koda);
    }
    obnova.povedano << kTujaOznaka.arg(QDir::toNativeSeparators(oznaka), kaj);
}

// Puts the old files of the group a note names back in place; a note that is not ours is
// named to the operator (and removed when it is a plain file or a link of ours: never what it
// points at); a put-back that fails is told, and its notes stay for the next start.
void obnoviSkupino(const QString &oznaka, Obnova &obnova)
{
    QStringList &povedano = obnova.povedano;
    OdprtaOznaka &o = obnova.zaklepi.emplace_back();
    odpriOznako(oznaka, o);
    const QByteArray potOznake = QFile::encodeName(oznaka);
    switch (o.stanje) {
    case OdprtaOznaka::Ni:
    case OdprtaOznaka::Zaklenjena:
        return; // gone, or its writer (or another put-back) is still at work
    case OdprtaOznaka::Drugega:
        povedano << kOznakaDrugega.arg(QDir::toNativeSeparators(oznaka));
        return;
    case OdprtaOznaka::Prazna:
        // A writer killed as it began the note: nothing of the group was placed yet.
        if (const int koda = odstrani(potOznake))
            povedano << QStringLiteral("Prazne oznake %1 ni mogoče odstraniti: %2")
                            .arg(QDir::toNativeSeparators(oznaka), sistemska(koda));
        return;
    case OdprtaOznaka::Tuja:
    case OdprtaOznaka::Veljavna:
        break;
    }
    const auto clani = o.stanje == OdprtaOznaka::Veljavna ? razcleniOznako(o.vsebina, oznaka) : std::nullopt;
    if (!clani) {
        povejTujo(oznaka, obnova);
        return;
    }
    for (const ClanSkupine &c : *clani)
        obnova.imenovane.insert(c.pot);
    // Any member but the file beside this note is touched only when its own note holds the same
    // group byte for byte: a note planted in a shared folder cannot reach other files. The other
    // members' notes are held too (a put-back elsewhere then passes over them); one held by
    // someone else means the group is still at work.
    QList<ClanSkupine> nasi;
    // A member whose note is gone: the writer died while it wrote the notes (nothing placed yet)
    // or while it removed them (everything placed). Either way what stands is whole; putting back
    // only some of the files would leave the group half old, half new.
    bool celota = false;
    for (const ClanSkupine &c : *clani) {
        const QString n = imeOznake(c.pot);
        if (n == oznaka) {
            nasi.append(c);
            continue;
        }
        OdprtaOznaka &d = obnova.zaklepi.emplace_back();
        odpriOznako(n, d);
        if (d.stanje == OdprtaOznaka::Zaklenjena)
            return;
        if (d.stanje == OdprtaOznaka::Veljavna && d.vsebina == o.vsebina)
            nasi.append(c);
        else if (d.stanje == OdprtaOznaka::Ni)
            celota = true;
    }
    QStringList imena;
    QString neuspeh;
    for (const ClanSkupine &c : std::as_const(nasi)) {
        bool vrnjen = false;
        if (const int koda = vrniClana(c, celota, vrnjen, povedano)) {
            neuspeh = sistemska(koda);
            break; // nothing more is changed; the next start goes on from here
        }
        if (vrnjen)
            imena << QDir::toNativeSeparators(c.pot);
    }
    QSet<QString> mape;
    for (const ClanSkupine &c : std::as_const(nasi))
        mape.insert(mapaPoti(c.pot));
    for (const QString &m : std::as_const(mape))
        sinhronizirajMapo(m, false);
    if (!neuspeh.isEmpty()) {
        // Its notes stay, so that the next start tries again and tells again.
        QStringList vsi;
        for (const ClanSkupine &c : std::as_const(nasi))
            vsi << QDir::toNativeSeparators(c.pot);
        povedano << QStringLiteral("Zapis datotek %1 je bil prekinjen, preden so bile vse na svojem mestu. "
                                   "Prejšnjih datotek ni bilo mogoče vrniti in oznake %2 ni bilo mogoče "
                                   "odstraniti: %3")
                        .arg(vsi.join(QStringLiteral(", ")), QDir::toNativeSeparators(oznaka), neuspeh);
        return;
    }
    if (!imena.isEmpty()) {
        povedano << QStringLiteral("Zapis datotek %1 je bil prekinjen, preden so bile vse na svojem mestu. "
                                   "Vrnjene so prejšnje datoteke; pripravite jih znova.")
                        .arg(imena.join(QStringLiteral(", ")));
    }
    // The notes go last, while still locked: each is this group's, beside one of its members.
    for (const ClanSkupine &c : std::as_const(nasi)) {
        const QByteArray n = QFile::encodeName(imeOznake(c.pot));
        struct stat l = {};
        if (n != potOznake && jeNavadna(n, &l))
            obnova.oznake << n;
    }
    obnova.oznake << potOznake;
}

// A kept old file beside a standing file that no note names any more: a writer killed after it
// removed its group's notes and before it removed the old files it had kept. Only a plain file
// of ours that is no longer the standing file itself goes.
void odstraniOstaleStare(const QString &mapa, const QSet<QString> &imenovane)
{
    const QDir d(mapa);
    const QLatin1String koncnica(".rv-prej");
    for (const QString &ime :
         d.entryList({QStringLiteral("*") + koncnica}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString staro = QDir::cleanPath(d.absoluteFilePath(ime));
        const QString pot = staro.chopped(koncnica.size());
        if (imenovane.contains(pot))
            continue;
        const QByteArray s8 = QFile::encodeName(staro);
        struct stat s = {}, p = {}, o = {};
        if (jeNavadna(s8, &s) && jeNas(s) && s.st_nlink == 1 && jeNavadna(QFile::encodeName(pot), &p) &&
            (p.st_dev != s.st_dev || p.st_ino != s.st_ino) &&
            ::lstat(QFile::encodeName(imeOznake(pot)).constData(), &o) != 0 && errno == ENOENT)
            ::unlink(s8.constData());
    }
}

} // namespace

CelaDatoteka::CelaDatoteka(const QString &ime, QObject *stars) : QFile(stars), m_ime(ime) {}

CelaDatoteka::~CelaDatoteka()
{
    opusti();
}

QString CelaDatoteka::fileName() const
{
    return m_ime;
}

void CelaDatoteka::close()
{
    opusti();
}

bool CelaDatoteka::open(OpenMode flags)
{
    m_napaka = false;
    m_kratko = 0;
    m_pripravljena = false;
    if (isOpen()) {
        setErrorString(QStringLiteral("Datoteka %1 je že odprta.").arg(m_ime));
        return false;
    }
    if (!(flags & WriteOnly) || (flags & (ReadOnly | Append)))
        return napaka(QStringLiteral("Datoteke %1 ni mogoče odpreti za pisanje.").arg(m_ime));
    // Where a link leads, the file goes (the link stays).
    QFileInfo cilj(QFileInfo(m_ime).absoluteFilePath());
    for (int globina = 0; globina < 40 && cilj.isSymLink(); ++globina)
        cilj.setFile(cilj.symLinkTarget());
    m_cilj = QDir::cleanPath(cilj.absoluteFilePath());
    // A group of this file that a kill cut short goes back to its old files first.
    const QString oznaka = imeOznake(m_cilj);
    if (struct stat l = {}; ::lstat(QFile::encodeName(oznaka).constData(), &l) == 0) {
        Obnova obnova;
        obnoviSkupino(oznaka, obnova);
        obnova.koncaj();
        const QMutexLocker zaklep(&g_obnovljeneMutex);
        g_obnovljene << obnova.povedano;
    }
    if (const int koda = odpriZacasno(flags))
        return napaka(sistemska(koda));
    return true;
}

// The temporary file, in the target's folder so that it is put in place by a rename: without a
// name where the file system allows it (a kill leaves nothing), else under its temporary name.
// 0 or the errno of the failure.
int CelaDatoteka::odpriZacasno(OpenMode flags)
{
    const QByteArray cilj = QFile::encodeName(m_cilj);
    struct stat s = {};
    const bool obstaja = ::stat(cilj.constData(), &s) == 0;
    if (obstaja && S_ISDIR(s.st_mode))
        return EISDIR;
    if (obstaja && ::access(cilj.constData(), W_OK) != 0)
        return errno;
    // Nobody else reads the new bytes before they stand; the old file's permissions follow.
    const mode_t nacin = obstaja ? 0600 : 0666;
    const QString mapa = mapaPoti(m_cilj);
    m_zacasna = novoZacasnoIme(m_cilj);
    m_imenovana = false;
    int fd = ::open(QFile::encodeName(mapa.isEmpty() ? QStringLiteral("/") : mapa).constData(),
                    O_TMPFILE | O_WRONLY | O_CLOEXEC, nacin);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return errno;
    for (int poskus = 0; fd < 0 && poskus < 100; ++poskus) {
        if (poskus > 0)
            m_zacasna = novoZacasnoIme(m_cilj);
        fd = ::open(QFile::encodeName(m_zacasna).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, nacin);
        if (fd < 0 && errno != EEXIST)
            return errno;
        m_imenovana = fd >= 0;
    }
    if (fd < 0)
        return EEXIST;
    if (obstaja)
        ::fchmod(fd, s.st_mode & 07777);
    if (!QFile::open(fd, flags | Unbuffered, AutoCloseHandle)) {
        ::close(fd);
        opusti();
        return EIO;
    }
    return 0;
}

// The prepared file in its place: named under its temporary name first when it has none, then
// renamed. 0 or the errno of the failure (the old file then stays).
int CelaDatoteka::naMesto()
{
    const QByteArray zacasna = QFile::encodeName(m_zacasna), cilj = QFile::encodeName(m_cilj);
    if (!m_imenovana) {
        const QByteArray fd = "/proc/self/fd/" + QByteArray::number(handle());
        if (::linkat(AT_FDCWD, fd.constData(), AT_FDCWD, zacasna.constData(), AT_SYMLINK_FOLLOW) != 0) {
            const int koda = errno;
            if (::linkat(handle(), "", AT_FDCWD, zacasna.constData(), AT_EMPTY_PATH) != 0)
                return koda == ENOENT ? errno : koda;
        }
        m_imenovana = true;
    }
    if (::rename(zacasna.constData(), cilj.constData()) != 0)
        return errno;
    m_imenovana = false;
    QFile::close();
    return 0;
}

// Straight to the system, a block at a time: a part of a block written (a disk that fills)
// is followed by the rest, and the failure of that keeps the system's reason.
qint64 CelaDatoteka::writeData(const char *data, qint64 len)
{
    if (m_napaka)
        return -1;
    const int fd = handle();
    if (fd < 0)
        return QFile::writeData(data, len);
    qint64 zapisano = 0;
    while (zapisano < len) {
        ssize_t r = 0;
        if (m_kratko != 0) {
            errno = m_kratko;
            m_kratko = 0;
            r = -1;
        } else if (const int koda = okvare::stej(okvare::Vrsta::Pisanje)) {
            // As a disk that fills: part of the block reaches the file, the rest fails.
            const qint64 del = (len - zapisano) / 2;
            r = del > 0 ? ::write(fd, data + zapisano, size_t(del)) : -1;
            if (r > 0)
                m_kratko = koda;
            else
                errno = koda;
        } else {
            r = ::write(fd, data + zapisano, size_t(len - zapisano));
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            napakaSistema(r < 0 ? errno : ENOSPC);
            return -1;
        }
        zapisano += r;
    }
    return len;
}

bool CelaDatoteka::napakaSistema(int koda)
{
    m_napaka = true;
    setErrorString(sistemska(koda));
    return false;
}

bool CelaDatoteka::napaka(const QString &razlog)
{
    opusti();
    setErrorString(razlog);
    return false;
}

void CelaDatoteka::opusti()
{
    m_pripravljena = false;
    if (m_imenovana)
        ::unlink(QFile::encodeName(m_zacasna).constData());
    m_imenovana = false;
    if (isOpen())
        QFile::close();
}

void CelaDatoteka::cancelWriting()
{
    opusti();
    m_napaka = true;
    setErrorString(QStringLiteral("Pisanje je bilo preklicano."));
}

bool CelaDatoteka::pripravi()
{
    if (m_napaka)
        return napaka(errorString());
    if (!isOpen())
        return napaka(errorString());
    errno = 0;
    if (!flush()) {
        // The engine keeps no reason of its own for a short write: take the system's.
        return napaka(errno != 0 ? systemError() : razlogNaprave(*this));
    }
    int koda = okvare::stej(okvare::Vrsta::Sinhronizacija);
    if (koda == 0 && ::fdatasync(handle()) != 0 && errno != EINVAL && errno != EROFS)
        koda = errno;
    if (koda != 0)
        return napaka(sistemska(koda));
    m_pripravljena = true;
    return true;
}

bool CelaDatoteka::postavi()
{
    if (const rv::Izid izid = postaviSkupaj({this}); !izid.opravljeno()) {
        setErrorString(izid.besedilo());
        return false;
    }
    return true;
}

bool CelaDatoteka::commit()
{
    return pripravi() && postavi();
}

QString zapisiCelo(const QString &pot, const QByteArray &bajti)
{
    CelaDatoteka f(pot);
    if (f.open(QIODevice::WriteOnly) && f.write(bajti) == bajti.size() && f.commit())
        return QString();
    const QString razlog = vSlovenscini(f.errorString());
    f.opusti();
    // The engine always names a reason; an empty one must still not read as success.
    return razlog.isEmpty() ? QStringLiteral("Datoteke %1 ni mogoče zapisati.").arg(pot) : razlog;
}

rv::Izid postaviSkupaj(const QList<CelaDatoteka *> &datoteke)
{
    auto opustiVse = [&] {
        for (CelaDatoteka *d : datoteke)
            d->opusti();
    };
    for (CelaDatoteka *d : datoteke)
        if (!d->m_pripravljena || !d->isOpen()) {
            const QString razlog =
                d->errorString().isEmpty()
                    ? QStringLiteral("Datoteka %1 ni pripravljena.").arg(QFileInfo(d->fileName()).fileName())
                    : d->errorString();
            opustiVse();
            return rv::Izid::neuspel(razlog);
        }
    // Each old file keeps a second name until all new ones stand, so that a failure half-way
    // can put the old ones back (on a file system without such names it stays a single step).
    struct Mesto {
        QByteArray pot, staro;
        bool imaStaro = false, postavljena = false;
    };
    QList<Mesto> mesta;
    for (CelaDatoteka *d : datoteke) {
        Mesto m;
        const QString &pot = d->m_cilj;
        m.pot = QFile::encodeName(pot);
        m.staro = QFile::encodeName(imeStarega(pot));
        struct stat s = {};
        m.imaStaro = ::lstat(m.pot.constData(), &s) == 0;
        mesta.append(m);
    }
    // Files put in place one after another: a note beside each names the whole group before
    // anything else changes, so that a kill at any later step is undone by the next write of any
    // of them or the next start. The notes stay locked until the group stands.
    QList<QByteArray> oznake;
    QList<int> zaklepi;
    auto odstraniOznake = [&] {
        for (const QByteArray &o : std::as_const(oznake))
            ::unlink(o.constData());
        for (const int fd : std::as_const(zaklepi))
            ::close(fd);
        oznake.clear();
        zaklepi.clear();
    };
    if (datoteke.size() > 1) {
        QByteArray vsebina = kGlavaSkupine;
        for (qsizetype i = 0; i < datoteke.size(); ++i) {
            vsebina += mesta[i].pot + '\t' + (mesta[i].imaStaro ? "1" : "0") + '\t' +
                       QFile::encodeName(datoteke[i]->m_zacasna) + '\n';
        }
        for (const Mesto &m : std::as_const(mesta)) {
            const QByteArray o = m.pot + kKoncnicaSkupine.data();
            int fd = -1;
            if (const int koda = zapisiOznako(o, vsebina, &fd)) {
                odstraniOznake();
                opustiVse();
                return rv::Izid::neuspel(
                    koda == EBUSY ? QStringLiteral("Datoteko %1 ta trenutek zapisuje ali vrača drug program; "
                                                   "poskusite znova.")
                                        .arg(QDir::toNativeSeparators(QFile::decodeName(m.pot)))
                    : koda == EEXIST
                        ? QStringLiteral("Ob datoteki %1 stoji oznaka drugega uporabnika (%2); datoteke niso "
                                         "zapisane.")
                              .arg(QDir::toNativeSeparators(QFile::decodeName(m.pot)),
                                   QDir::toNativeSeparators(QFile::decodeName(o)))
                        : sistemska(koda));
            }
            oznake << o;
            zaklepi << fd;
        }
    }
    for (Mesto &m : mesta) {
        ::unlink(m.staro.constData());
        m.imaStaro = m.imaStaro && ::link(m.pot.constData(), m.staro.constData()) == 0;
    }
    auto vrniStare = [&] {
        for (Mesto &m : mesta) {
            if (m.postavljena) {
                if (m.imaStaro)
                    ::rename(m.staro.constData(), m.pot.constData());
                else
                    ::unlink(m.pot.constData());
            } else if (m.imaStaro) {
                ::unlink(m.staro.constData());
            }
        }
    };
    QString razlog;
    for (qsizetype i = 0; i < datoteke.size() && razlog.isEmpty(); ++i) {
        CelaDatoteka *d = datoteke[i];
        if (const int koda = okvare::stej(okvare::Vrsta::Preimenovanje)) {
            razlog = sistemska(koda);
            break;
        }
        if (const int koda = d->naMesto()) {
            razlog = sistemska(koda);
            break;
        }
        d->m_pripravljena = false;
        mesta[i].postavljena = true;
    }
    if (razlog.isEmpty()) {
        QSet<QString> mape;
        for (CelaDatoteka *d : datoteke)
            mape.insert(mapaPoti(d->m_cilj));
        for (const QString &mapa : std::as_const(mape))
            if (const int koda = sinhronizirajMapo(mapa)) {
                razlog = sistemska(koda);
                break;
            }
    }
    // A kept old file of a group that is gone was put back by someone who took our group for a
    // killed one: what stands is not what was written. (A single file has no note to be taken for
    // one; its kept old file may go with a start's tidying as soon as the new one stands.)
    for (const Mesto &m : std::as_const(mesta)) {
        struct stat s = {};
        if (razlog.isEmpty() && datoteke.size() > 1 && m.imaStaro && ::lstat(m.staro.constData(), &s) != 0)
            razlog = QStringLiteral("Prejšnjo datoteko %1 je medtem vrnil drug program; datoteke niso "
                                    "zapisane, pripravite jih znova.")
                         .arg(QDir::toNativeSeparators(QFile::decodeName(m.pot)));
    }
    if (!razlog.isEmpty()) {
        vrniStare();
        odstraniOznake();
        opustiVse();
        return rv::Izid::neuspel(razlog);
    }
    // The notes go first: a kill after them leaves only old names, which the next write drops.
    odstraniOznake();
    for (const Mesto &m : mesta)
        if (m.imaStaro)
            ::unlink(m.staro.constData());
    rv::Izid izid;
    izid.datotek = int(datoteke.size());
    return izid;
}

QStringList obnoviPrekinjene(const QStringList &mape, const std::function<void(const QStringList &)> &povej)
{
    Obnova obnova;
    QSet<QString> videne;
    for (const QString &mapa : mape) {
        if (mapa.trimmed().isEmpty())
            continue;
        const QDir d(mapa);
        // Whatever kind of entry bears the name: a note that is not a plain file is named too.
        for (const QString &ime :
             d.entryList({QStringLiteral("*") + kKoncnicaSkupine},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const QString pot = QDir::cleanPath(d.absoluteFilePath(ime));
            if (videne.contains(pot))
                continue;
            videne.insert(pot);
            obnoviSkupino(pot, obnova);
        }
    }
    for (const QString &mapa : mape)
        if (!mapa.trimmed().isEmpty())
            odstraniOstaleStare(mapa, obnova.imenovane);
    const QStringList out = obnova.povedano;
    if (povej && !out.isEmpty())
        povej(out);
    obnova.koncaj();
    return out;
}

QStringList vzemiObnovljene()
{
    const QMutexLocker zaklep(&g_obnovljeneMutex);
    QStringList out;
    out.swap(g_obnovljene);
    return out;
}

} // namespace paths
