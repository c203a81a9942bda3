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
#include <vector>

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

// The note beside each file of a group while the group is being put in place. An earlier
// version's notes ("rv-skupina 1") named no file's identity: they are set aside, not believed.
const QLatin1String kKoncnicaSkupine(".rv-skupina");
const QByteArray kGlavaSkupine("rv-skupina 2\n");

// What identifies a file on its system (device and inode), as a note records it.
QByteArray istovetnost(const struct stat &s)
{
    return QByteArray::number(qulonglong(s.st_dev)) + ':' + QByteArray::number(qulonglong(s.st_ino));
}

bool jeIstovetnost(const QByteArray &b)
{
    const QList<QByteArray> d = b.split(':');
    if (d.size() != 2)
        return false;
    for (const QByteArray &st : d) {
        if (st.isEmpty() || st.size() > 20 || (st.size() > 1 && st.startsWith('0')))
            return false;
        for (const char c : st)
            if (c < '0' || c > '9')
                return false;
    }
    return true;
}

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

// One file of a group as its note names it: where it goes, its temporary name, and what
// identifies the new file, the old file that stood there and the old file kept aside under
// <file>.rv-prej (the last two empty when there was none).
struct ClanSkupine {
    QString pot, zacasna;
    QByteArray nova, stara, shranjena;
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

// The members a note names, or nothing when it is not a note of ours for the file beside it,
// in the very form the writer writes: two or more lines of five fields, each path of the shape
// the writer gives it, a temporary name of the writer's form beside its file, the new file's
// identity, and the old file's and its kept copy's both or neither; the file the note stands
// beside among the members.
std::optional<QList<ClanSkupine>> razcleniOznako(const QByteArray &b, const QString &oznaka)
{
    if (!b.startsWith(kGlavaSkupine) || !b.endsWith('\n'))
        return std::nullopt;
    const QString lastni = oznaka.chopped(kKoncnicaSkupine.size());
    QList<ClanSkupine> out;
    QSet<QString> videni;
    bool lastniNajden = false;
    const QList<QByteArray> vrstice = b.mid(kGlavaSkupine.size()).chopped(1).split('\n');
    if (vrstice.size() < 2)
        return std::nullopt; // the writer writes notes only for groups
    for (const QByteArray &v : vrstice) {
        const QList<QByteArray> d = v.split('\t');
        if (d.size() != 5)
            return std::nullopt;
        ClanSkupine c{QString::fromUtf8(d[0]), QString::fromUtf8(d[1]), d[2], d[3], d[4]};
        if (c.pot.toUtf8() != d[0] || c.zacasna.toUtf8() != d[1] || !jeClan(c.pot) || videni.contains(c.pot))
            return std::nullopt;
        if (mapaPoti(c.zacasna) != mapaPoti(c.pot) || !jeZacasnoIme(imePoti(c.zacasna), imePoti(c.pot)))
            return std::nullopt;
        if (!jeIstovetnost(c.nova) || c.stara.isEmpty() != c.shranjena.isEmpty() ||
            (!c.stara.isEmpty() && (!jeIstovetnost(c.stara) || !jeIstovetnost(c.shranjena))))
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
// counts them with the renames; the writer's removal of what it made beside a group it placed, a
// note or a kept old file, apart).
int odstrani(const QByteArray &pot, okvare::Vrsta vrsta = okvare::Vrsta::Preimenovanje)
{
    if (const int koda = okvare::stej(vrsta))
        return koda;
    return ::unlink(pot.constData()) == 0 || errno == ENOENT ? 0 : errno;
}

int odstraniNareto(const QByteArray &pot)
{
    return odstrani(pot, okvare::Vrsta::Odstranitev);
}

int preimenuj(const QByteArray &iz, const QByteArray &v)
{
    if (const int koda = okvare::stej(okvare::Vrsta::Preimenovanje))
        return koda;
    return ::rename(iz.constData(), v.constData()) == 0 ? 0 : errno;
}

// The temporary file a member's writer left under the name its note gives: a plain file of ours,
// and for a member whose own note is gone only the very file the writer made.
int odstraniZacasno(const ClanSkupine &c, bool lastna)
{
    const QByteArray pot = QFile::encodeName(c.zacasna);
    struct stat s = {};
    if (c.zacasna.isEmpty() || !jeNavadna(pot, &s) || !jeNas(s) || (!lastna && istovetnost(s) != c.nova))
        return 0;
    return odstrani(pot);
}

QString imeZaSporocilo(const QByteArray &pot)
{
    return QDir::toNativeSeparators(QFile::decodeName(pot));
}

const QString kTujaOznaka =
    QStringLiteral("Datoteka %1 ni zapis tega programa o skupini datotek (tuja, prevelika ali ni navadna "
                   "datoteka); ničesar ni spremenila%2.");
const QString kNeustreznaOznaka =
    QStringLiteral("Oznaka %1 ne ustreza datotekam, ki stojijo (so bile medtem zamenjane ali oznaka ni zapis "
                   "tega programa); ničesar ni spremenila%2.");
const QString kOznakaDrugega =
    QStringLiteral("Datoteka %1 ni zapis tega uporabnika (njen lastnik je drug uporabnik); ničesar ni "
                   "spremenila in ostane, kjer je.");

// Groups put back whose notes are still held (locked): they go only once the operator was
// told, so that a kill before that leaves them for the next start to tell again.
struct Obnova {
    std::list<OdprtaOznaka> zaklepi;
    QList<QByteArray> oznake;
    QStringList povedano;
    QSet<QString> imenovane; // every member a note of ours named, and the file beside a note set aside
    QSet<QString> ohranjene; // files beside a note set aside whose kept old file stands
    // The notes go; what could not be removed, a text for the operator each.
    QStringList koncaj()
    {
        QStringList out;
        for (const QByteArray &n : std::as_const(oznake))
            if (const int koda = odstrani(n))
                out << QStringLiteral("Oznake %1 ni mogoče odstraniti: %2")
                           .arg(imeZaSporocilo(n), sistemska(koda));
        oznake.clear();
        zaklepi.clear();
        return out;
    }
};

// What a put-back does with one member, decided before anything is changed.
struct Korak {
    const ClanSkupine *c = nullptr;
    enum { Ostane, Vrni, Odstrani } kaj = Ostane;
    bool staro = false; // the kept old file goes (a second name, or a copy, of a file that stayed)
};

// The step for a member as its writer left it; false when what stands is neither the file the
// writer placed nor the one it found (or put back), or the kept old file is not the one it kept.
bool nacrtuj(const ClanSkupine &c, Korak &k)
{
    const QByteArray pot = QFile::encodeName(c.pot), staro = QFile::encodeName(imeStarega(c.pot));
    struct stat p = {}, s = {};
    const QByteArray idPot = ::lstat(pot.constData(), &p) == 0 ? istovetnost(p) : QByteArray();
    const QByteArray idStaro = jeNavadna(staro, &s) ? istovetnost(s) : QByteArray();
    k.c = &c;
    if (!idPot.isEmpty() && idPot == c.nova) {
        k.kaj = c.stara.isEmpty() ? Korak::Odstrani : Korak::Vrni;
        return c.stara.isEmpty() || idStaro == c.shranjena;
    }
    if (idPot != c.stara && (c.shranjena.isEmpty() || idPot != c.shranjena))
        return false;
    k.staro = !c.shranjena.isEmpty() && idStaro == c.shranjena;
    return true;
}

// The kept old file beside the file a set-aside note stands beside stays for this start (the
// next start drops it when nothing names it): the operator is told that the pair may be half written.
void povejShranjeno(const QString &pot, Obnova &obnova)
{
    obnova.imenovane.insert(pot);
    struct stat s = {};
    if (!jeNavadna(QFile::encodeName(imeStarega(pot)), &s))
        return;
    obnova.ohranjene.insert(pot);
    obnova.povedano.last() +=
        QStringLiteral(" Ob datoteki %1 ostane njena prejšnja različica %2: zapis je bil morda prekinjen "
                       "na pol, zato datoteko preverite.")
            .arg(QDir::toNativeSeparators(pot), QDir::toNativeSeparators(imeStarega(pot)));
}

// A note set aside: named with `besedilo`, removed when it is a plain file or a link of ours
// (never what it points at), its own file's kept old file left.
void povejTujo(const QString &oznaka, Obnova &obnova, const QString &besedilo = kTujaOznaka)
{
    const QByteArray pot = QFile::encodeName(oznaka);
    struct stat l = {};
    QString kaj;
    if (::lstat(pot.constData(), &l) == 0 && (S_ISREG(l.st_mode) || S_ISLNK(l.st_mode))) {
        const int koda = odstrani(pot);
        kaj = koda == 0 ? QStringLiteral(" in je odstranjena")
                        : QStringLiteral("; ni je mogoče odstraniti: ") + sistemska(koda);
    }
    obnova.povedano << besedilo.arg(QDir::toNativeSeparators(oznaka), kaj);
    povejShranjeno(oznaka.chopped(kKoncnicaSkupine.size()), obnova);
}

// Puts the old files of the group a note names back in place, each member only when it is the
// very file the writer placed or kept; a note that is not ours, or whose group does not fit what
// stands, is set aside (told, nothing changed); a put-back that fails is told, and its notes stay
// for the next start.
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
    QList<const ClanSkupine *> nasi, brezOznake;
    bool tuja = false;
    for (const ClanSkupine &c : *clani) {
        const QString n = imeOznake(c.pot);
        if (n == oznaka) {
            nasi.append(&c);
            continue;
        }
        OdprtaOznaka &d = obnova.zaklepi.emplace_back();
        odpriOznako(n, d);
        if (d.stanje == OdprtaOznaka::Zaklenjena)
            return;
        if (d.stanje == OdprtaOznaka::Veljavna && d.vsebina == o.vsebina)
            nasi.append(&c);
        else if (d.stanje == OdprtaOznaka::Ni)
            brezOznake.append(&c);
        else
            tuja = true; // another group's note, or one not of ours, beside a member
    }
    auto odlozi = [&] {
        for (const ClanSkupine *c : std::as_const(nasi))
            povejTujo(imeOznake(c->pot), obnova, kNeustreznaOznaka);
    };
    if (tuja) {
        odlozi();
        return;
    }
    auto oznakeNasih = [&] {
        // The notes go last, while still locked: each is this group's, beside one of its members.
        for (const ClanSkupine *c : std::as_const(nasi)) {
            const QByteArray n = QFile::encodeName(imeOznake(c->pot));
            struct stat l = {};
            if (n != potOznake && jeNavadna(n, &l))
                obnova.oznake << n;
        }
        obnova.oznake << potOznake;
    };
    if (!brezOznake.isEmpty()) {
        // A member whose note is gone: the writer died while it wrote the notes (nothing placed yet)
        // or while it removed them (everything placed). Either way what stands is whole; only what
        // the writer kept aside or made goes, each the very file it kept or made, and only beside a
        // member that stands as the writer found or placed it.
        for (const ClanSkupine &c : *clani) {
            const bool lastna = nasi.contains(&c);
            if (!lastna && !brezOznake.contains(&c))
                continue;
            const QByteArray pot = QFile::encodeName(c.pot), staro = QFile::encodeName(imeStarega(c.pot));
            struct stat p = {}, s = {};
            const QByteArray idPot = ::lstat(pot.constData(), &p) == 0 ? istovetnost(p) : QByteArray();
            if (!c.shranjena.isEmpty() && jeNavadna(staro, &s) && istovetnost(s) == c.shranjena &&
                (idPot == c.nova || idPot == c.stara))
                odstrani(staro);
            odstraniZacasno(c, lastna);
        }
        oznakeNasih();
        return;
    }
    QList<Korak> koraki;
    for (const ClanSkupine *c : std::as_const(nasi)) {
        Korak k;
        if (!nacrtuj(*c, k)) {
            odlozi();
            return;
        }
        koraki.append(k);
    }
    QStringList vsi;
    for (const ClanSkupine *c : std::as_const(nasi))
        vsi << QDir::toNativeSeparators(c->pot);
    QString neuspeh;
    bool spremenjeno = false;
    for (const Korak &k : std::as_const(koraki)) {
        const QByteArray pot = QFile::encodeName(k.c->pot), staro = QFile::encodeName(imeStarega(k.c->pot));
        const int koda = k.kaj == Korak::Vrni       ? preimenuj(staro, pot)
                         : k.kaj == Korak::Odstrani ? odstrani(pot)
                                                    : 0;
        if (koda != 0) {
            neuspeh = sistemska(koda);
            break; // nothing more is changed; the next start goes on from here
        }
        spremenjeno = spremenjeno || k.kaj != Korak::Ostane;
    }
    QSet<QString> mape;
    for (const ClanSkupine *c : std::as_const(nasi))
        mape.insert(mapaPoti(c->pot));
    for (const QString &m : std::as_const(mape))
        sinhronizirajMapo(m, false);
    if (!neuspeh.isEmpty()) {
        // Its notes stay, so that the next start tries again and tells again.
        povedano << QStringLiteral("Zapis datotek %1 je bil prekinjen, preden so bile vse na svojem mestu. "
                                   "Prejšnjih datotek ni bilo mogoče vrniti in oznake %2 ni bilo mogoče "
                                   "odstraniti: %3")
                        .arg(vsi.join(QStringLiteral(", ")), QDir::toNativeSeparators(oznaka), neuspeh);
        return;
    }
    // What the writer kept aside or left under its temporary name goes; what cannot is named.
    QStringList ostali;
    for (const Korak &k : std::as_const(koraki)) {
        const QByteArray staro = QFile::encodeName(imeStarega(k.c->pot));
        if (const int koda = k.staro ? odstrani(staro) : 0)
            ostali << QStringLiteral(" Datoteke %1 ni mogoče odstraniti: %2.")
                          .arg(imeZaSporocilo(staro), sistemska(koda));
        if (const int koda = odstraniZacasno(*k.c, true))
            ostali << QStringLiteral(" Datoteke %1 ni mogoče odstraniti: %2.")
                          .arg(QDir::toNativeSeparators(k.c->zacasna), sistemska(koda));
    }
    povedano << (spremenjeno
                     ? QStringLiteral("Zapis datotek %1 je bil prekinjen, preden so bile vse na svojem "
                                      "mestu. Vrnjene so prejšnje datoteke; pripravite jih znova.")
                     : QStringLiteral("Zapis datotek %1 je bil prekinjen, preden je bila katera od njih "
                                      "zamenjana; prejšnje datoteke so ostale, kakršne so bile. "
                                      "Pripravite jih znova."))
                        .arg(vsi.join(QStringLiteral(", "))) +
                    ostali.join(QString());
    oznakeNasih();
}

// A kept old file beside a standing file that no note names any more: a writer killed after it
// removed its group's notes and before it removed the old files it had kept, or after it kept them
// and before it wrote the notes. Only a plain file of ours that is no longer the standing file
// itself goes, or a second name of the standing file (nothing is lost with it).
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
        if (!jeNavadna(s8, &s) || !jeNavadna(QFile::encodeName(pot), &p) ||
            ::lstat(QFile::encodeName(imeOznake(pot)).constData(), &o) == 0 || errno != ENOENT)
            continue;
        const bool isti = p.st_dev == s.st_dev && p.st_ino == s.st_ino;
        if (isti || (jeNas(s) && s.st_nlink == 1))
            ::unlink(s8.constData());
    }
}

// A copy of the old file under its kept name, written whole and synced: 0 with `*shranjena` what
// identifies it, or the errno of the failure (and nothing under the name).
int kopirajStaro(const QByteArray &pot, const QByteArray &staro, QByteArray *shranjena)
{
    const int vhod = ::open(pot.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (vhod < 0)
        return errno;
    struct stat s = {};
    if (::fstat(vhod, &s) != 0 || !S_ISREG(s.st_mode)) {
        const int koda = S_ISREG(s.st_mode) ? errno : EINVAL;
        ::close(vhod);
        return koda;
    }
    const int izhod = ::open(staro.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (izhod < 0) {
        const int koda = errno;
        ::close(vhod);
        return koda;
    }
    int koda = 0;
    std::vector<char> buf(64 * 1024);
    for (bool konec = false; koda == 0 && !konec;) {
        const ssize_t r = ::read(vhod, buf.data(), buf.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            koda = errno;
        konec = r == 0;
        for (ssize_t z = 0; koda == 0 && r > 0 && z < r;) {
            if ((koda = okvare::stej(okvare::Vrsta::Pisanje)) != 0)
                break;
            const ssize_t w = ::write(izhod, buf.data() + z, size_t(r - z));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                koda = w < 0 ? errno : ENOSPC;
            else
                z += w;
        }
    }
    if (koda == 0)
        koda = okvare::stej(okvare::Vrsta::Sinhronizacija);
    if (koda == 0 && ::fdatasync(izhod) != 0 && errno != EINVAL && errno != EROFS)
        koda = errno;
    struct stat k = {};
    if (koda == 0) {
        ::fchmod(izhod, s.st_mode & 07777);
        if (::fstat(izhod, &k) == 0)
            *shranjena = istovetnost(k);
        else
            koda = errno;
    }
    ::close(izhod);
    ::close(vhod);
    if (koda != 0)
        ::unlink(staro.constData());
    return koda;
}

// The old file kept aside under its kept name: a second name of it, or where the file system gives
// none a copy of its own. 0 with `*shranjena` what identifies the kept file, or the errno of the
// failure (of what stands in the way when the name cannot be taken).
int shraniStaro(const QByteArray &pot, const QByteArray &staro, QByteArray *shranjena)
{
    const int odstranjeno = ::unlink(staro.constData()) == 0 || errno == ENOENT ? 0 : errno;
    int koda = okvare::stej(okvare::Vrsta::Povezava);
    if (koda == 0 && okvare::brezPovezav())
        koda = EPERM;
    if (koda == 0 && ::link(pot.constData(), staro.constData()) != 0)
        koda = errno;
    if (koda == 0) {
        struct stat s = {};
        if (::lstat(staro.constData(), &s) == 0) {
            *shranjena = istovetnost(s);
            return 0;
        }
        return errno;
    }
    koda = kopirajStaro(pot, staro, shranjena);
    return koda == EEXIST && odstranjeno != 0 ? odstranjeno : koda;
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
        const QStringList ostale = obnova.koncaj();
        {
            const QMutexLocker zaklep(&g_obnovljeneMutex);
            g_obnovljene << obnova.povedano << ostale;
        }
        // The old file a set-aside note's writer kept is not dropped by this write: the operator
        // was told that it stays and should see it first.
        if (obnova.ohranjene.contains(m_cilj))
            return napaka(
                QStringLiteral("Ob datoteki %1 stoji prejšnja različica %2 nedokončanega zapisa; "
                               "datoteka ni zapisana. Preverite ju, nato jo zapišite znova.")
                    .arg(QDir::toNativeSeparators(m_cilj), QDir::toNativeSeparators(imeStarega(m_cilj))));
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
    // A file system without hard links (some shares) has no file without a name either.
    int fd = okvare::brezPovezav()
                 ? (errno = EOPNOTSUPP, -1)
                 : ::open(QFile::encodeName(mapa.isEmpty() ? QStringLiteral("/") : mapa).constData(),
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
    // Each old file is kept aside under <file>.rv-prej until all new ones stand, so that a failure
    // half-way puts it back: a second name of it, or where the file system gives none (some shares)
    // a copy of its own. An old file that can be kept neither way refuses the files before anything
    // is replaced: an old file is never removed unless it was kept.
    struct Mesto {
        QByteArray pot, staro;
        QByteArray nova, stara, shranjena; // what identifies the new file, the old one, the kept one
        bool postavljena = false;
    };
    QList<Mesto> mesta;
    for (CelaDatoteka *d : datoteke) {
        Mesto m;
        const QString &pot = d->m_cilj;
        m.pot = QFile::encodeName(pot);
        m.staro = QFile::encodeName(imeStarega(pot));
        struct stat s = {};
        if (::fstat(d->handle(), &s) == 0)
            m.nova = istovetnost(s);
        if (::lstat(m.pot.constData(), &s) == 0)
            m.stara = istovetnost(s);
        mesta.append(m);
    }
    auto odstraniShranjene = [&] {
        for (Mesto &m : mesta) {
            struct stat s = {};
            if (!m.shranjena.isEmpty() && jeNavadna(m.staro, &s) && istovetnost(s) == m.shranjena)
                ::unlink(m.staro.constData());
            m.shranjena.clear();
        }
    };
    for (Mesto &m : mesta) {
        if (m.stara.isEmpty())
            continue;
        if (const int koda = shraniStaro(m.pot, m.staro, &m.shranjena)) {
            odstraniShranjene();
            opustiVse();
            return rv::Izid::neuspel(
                QStringLiteral("Prejšnje datoteke %1 ni mogoče shraniti kot %2 (%3); "
                               "datoteke niso zapisane.")
                    .arg(imeZaSporocilo(m.pot), imeZaSporocilo(m.staro), sistemska(koda)));
        }
    }
    // Files put in place one after another: a note beside each names the whole group (and what
    // identifies each file it may touch) before anything is replaced, so that a kill at any later
    // step is undone by the next write of any of them or the next start. The notes stay locked
    // until the group stands.
    QList<QByteArray> oznake;
    QList<int> zaklepi;
    auto zapriOznake = [&] {
        for (const int fd : std::as_const(zaklepi))
            ::close(fd);
        oznake.clear();
        zaklepi.clear();
    };
    auto odstraniOznake = [&] {
        for (const QByteArray &o : std::as_const(oznake))
            ::unlink(o.constData());
        zapriOznake();
    };
    if (datoteke.size() > 1) {
        QByteArray vsebina = kGlavaSkupine;
        for (qsizetype i = 0; i < datoteke.size(); ++i) {
            const Mesto &m = mesta[i];
            vsebina += m.pot + '\t' + QFile::encodeName(datoteke[i]->m_zacasna) + '\t' + m.nova + '\t' +
                       m.stara + '\t' + m.shranjena + '\n';
        }
        for (const Mesto &m : std::as_const(mesta)) {
            const QByteArray o = m.pot + kKoncnicaSkupine.data();
            int fd = -1;
            if (const int koda = zapisiOznako(o, vsebina, &fd)) {
                odstraniOznake();
                odstraniShranjene();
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
    // A start elsewhere may have taken a kept old file for a leftover before the notes stood.
    for (const Mesto &m : std::as_const(mesta)) {
        struct stat s = {};
        if (!m.shranjena.isEmpty() && (!jeNavadna(m.staro, &s) || istovetnost(s) != m.shranjena)) {
            const QString razlog = QStringLiteral("Prejšnjo datoteko %1 je medtem odstranil drug program; "
                                                  "datoteke niso zapisane, poskusite znova.")
                                       .arg(imeZaSporocilo(m.staro));
            odstraniOznake();
            odstraniShranjene();
            opustiVse();
            return rv::Izid::neuspel(razlog);
        }
    }
    // False when a placed file could not be taken back: the notes then stay for the next start.
    auto vrniStare = [&] {
        bool vrnjene = true;
        for (Mesto &m : mesta) {
            if (m.postavljena) {
                if (!m.shranjena.isEmpty())
                    vrnjene = ::rename(m.staro.constData(), m.pot.constData()) == 0 && vrnjene;
                else if (m.stara.isEmpty())
                    vrnjene = (::unlink(m.pot.constData()) == 0 || errno == ENOENT) && vrnjene;
            } else if (!m.shranjena.isEmpty()) {
                ::unlink(m.staro.constData());
            }
        }
        return vrnjene;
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
        if (razlog.isEmpty() && datoteke.size() > 1 && !m.shranjena.isEmpty() &&
            ::lstat(m.staro.constData(), &s) != 0)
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
    // The notes go first: a kill after them leaves only old names, which the next write drops. Once
    // one note is gone, a start takes the group for whole and keeps it; while all stand, it takes the
    // group for cut and would put the old files back over files told written. So a group whose first
    // note cannot go is undone and refused; a later note that stays is the start's to remove.
    for (qsizetype i = 0; i < oznake.size(); ++i) {
        const int koda = odstraniNareto(oznake[i]);
        if (koda == 0 || i > 0)
            continue;
        const QString razlog = QStringLiteral("Oznake %1 ni mogoče odstraniti (%2); datoteke niso zapisane.")
                                   .arg(imeZaSporocilo(oznake[i]), sistemska(koda));
        // Tried again once the old files stand: one that stays then names a group with nothing to put
        // back. Where they do not, the notes stay for the next start to put them back.
        if (vrniStare())
            for (const QByteArray &o : std::as_const(oznake))
                odstraniNareto(o);
        zapriOznake();
        opustiVse();
        return rv::Izid::neuspel(razlog);
    }
    zapriOznake();
    // One that stays is dropped by a start, as no note names it.
    for (const Mesto &m : mesta)
        if (!m.shranjena.isEmpty())
            odstraniNareto(m.staro);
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
    QStringList out = obnova.povedano;
    if (povej && !out.isEmpty())
        povej(out);
    // A note that could not be removed (a folder the operator may not write) is told after it.
    if (const QStringList ostale = obnova.koncaj(); !ostale.isEmpty()) {
        if (povej)
            povej(ostale);
        out << ostale;
    }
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
