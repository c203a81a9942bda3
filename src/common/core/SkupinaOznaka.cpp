// The note beside each file of a group: its names, its form, written and held by its writer,
// opened by a put-back; and what identifies the files it names.

#include "SkupinaDatotek.h"

#include "SistemskiRazlog.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace paths::skupina
{

const QLatin1String kKoncnicaStarega(".rv-prej");
const QLatin1String kKoncnicaSkupine(".rv-skupina");

namespace
{

// This version's notes name each file by what stays with it on any mount; the earlier version's
// ("rv-skupina 2") by device and inode, read by the inode alone. The first version's named no
// file's identity: they are set aside, not believed.
const QByteArray kGlavaSkupine("rv-skupina 3\n");
const QByteArray kGlavaPrejsnje("rv-skupina 2\n");

// A note is a few lines; anything larger (or not a regular file) was not written by us.
constexpr qint64 kNajvecOznake = 64 * 1024;

const QLatin1String kZacasna(".rv-tmp.");
constexpr int kZnakovZacasne = 6;

bool jeZnakZacasne(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Numbers as the writer writes them: digits, no leading zero, `polj` of them separated by ':'.
bool jeIstovetnost(const QByteArray &b, int polj)
{
    const QList<QByteArray> d = b.split(':');
    if (d.size() != polj)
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

// A member's path as the writer writes it: absolute, clean, a plain name at its end.
bool jeClan(const QString &pot)
{
    if (!pot.startsWith(QLatin1Char('/')) || QDir::cleanPath(pot) != pot)
        return false;
    const QString ime = imePoti(pot);
    if (ime.isEmpty() || ime == QLatin1String(".") || ime == QLatin1String("..") ||
        ime.endsWith(kKoncnicaSkupine) || ime.endsWith(kKoncnicaStarega))
        return false;
    for (const QChar c : pot)
        if (c.unicode() < 0x20 || c == QChar::ReplacementCharacter)
            return false;
    return true;
}

} // namespace

QString sistemska(int koda)
{
    return sistemskiRazlog(koda);
}

QString imeZaSporocilo(const QByteArray &pot)
{
    return QDir::toNativeSeparators(QFile::decodeName(pot));
}

QString imeStarega(const QString &pot)
{
    return pot + kKoncnicaStarega;
}

QString imeOznake(const QString &pot)
{
    return pot + kKoncnicaSkupine;
}

QString mapaPoti(const QString &pot)
{
    return pot.left(pot.lastIndexOf(QLatin1Char('/')));
}

QString imePoti(const QString &pot)
{
    return pot.mid(pot.lastIndexOf(QLatin1Char('/')) + 1);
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

int poglej(const QByteArray &pot, struct stat *s)
{
    if (::lstat(pot.constData(), s) != 0)
        return errno;
    s->st_dev += dev_t(okvare::odmikNaprave());
    return 0;
}

int poglejOdprto(int fd, struct stat *s)
{
    if (::fstat(fd, s) != 0)
        return errno;
    s->st_dev += dev_t(okvare::odmikNaprave());
    return 0;
}

bool jeNavadna(const QByteArray &pot, struct stat *s)
{
    return poglej(pot, s) == 0 && S_ISREG(s->st_mode);
}

bool jeNas(const struct stat &s)
{
    return s.st_uid == ::geteuid();
}

// The inode is the server's own number of the file on a network share (and stays when the folder
// is renamed); the size and the time of change to the nanosecond are kept by the server with the
// file and tell a file apart from a later one given the same inode. A share whose client makes up
// inode numbers for each mount matches nothing: its groups are set aside and told, nothing lost.
QByteArray istovetnost(const struct stat &s)
{
    return QByteArray::number(qulonglong(s.st_ino)) + ':' + QByteArray::number(qlonglong(s.st_size)) + ':' +
           QByteArray::number(qlonglong(s.st_mtim.tv_sec)) + ':' +
           QByteArray::number(qlonglong(s.st_mtim.tv_nsec));
}

bool ustreza(const QByteArray &zapis, const struct stat &s)
{
    if (jeIstovetnost(zapis, 2))
        return zapis.split(':').at(1) == QByteArray::number(qulonglong(s.st_ino));
    return !zapis.isEmpty() && zapis == istovetnost(s);
}

int odstrani(const QByteArray &pot, okvare::Vrsta vrsta)
{
    if (const int koda = okvare::stej(vrsta))
        return koda;
    return ::unlink(pot.constData()) == 0 || errno == ENOENT ? 0 : errno;
}

int preimenuj(const QByteArray &iz, const QByteArray &v)
{
    if (const int koda = okvare::stej(okvare::Vrsta::Preimenovanje))
        return koda;
    return ::rename(iz.constData(), v.constData()) == 0 ? 0 : errno;
}

int sinhronizirajMapo(const QString &mapa, bool stej)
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

QByteArray sestaviOznako(const QList<ClanSkupine> &clani)
{
    QByteArray out = kGlavaSkupine;
    for (const ClanSkupine &c : clani)
        out += QFile::encodeName(c.pot) + '\t' + QFile::encodeName(c.zacasna) + '\t' + c.nova + '\t' +
               c.stara + '\t' + c.shranjena + '\n';
    return out;
}

// Two or more lines of five fields, each path of the shape the writer gives it, a temporary name of
// the writer's form beside its file, the new file's identity, and the old file's and its kept
// copy's both or neither; the file the note stands beside among the members.
std::optional<QList<ClanSkupine>> razcleniOznako(const QByteArray &b, const QString &oznaka)
{
    const bool prejsnja = b.startsWith(kGlavaPrejsnje);
    if ((!prejsnja && !b.startsWith(kGlavaSkupine)) || !b.endsWith('\n'))
        return std::nullopt;
    const int polj = prejsnja ? 2 : 4;
    const QString lastni = oznaka.chopped(kKoncnicaSkupine.size());
    QList<ClanSkupine> out;
    const QList<QByteArray> vrstice = b.mid(kGlavaSkupine.size()).chopped(1).split('\n');
    if (vrstice.size() < 2)
        return std::nullopt; // the writer writes notes only for groups
    for (const QByteArray &v : vrstice) {
        const QList<QByteArray> d = v.split('\t');
        if (d.size() != 5)
            return std::nullopt;
        ClanSkupine c{QString::fromUtf8(d[0]), QString::fromUtf8(d[1]), d[2], d[3], d[4]};
        if (c.pot.toUtf8() != d[0] || c.zacasna.toUtf8() != d[1] || !jeClan(c.pot))
            return std::nullopt;
        if (mapaPoti(c.zacasna) != mapaPoti(c.pot) || !jeZacasnoIme(imePoti(c.zacasna), imePoti(c.pot)))
            return std::nullopt;
        if (!jeIstovetnost(c.nova, polj) || c.stara.isEmpty() != c.shranjena.isEmpty() ||
            (!c.stara.isEmpty() && (!jeIstovetnost(c.stara, polj) || !jeIstovetnost(c.shranjena, polj))))
            return std::nullopt;
        out.append(c);
    }
    // The file beside the note: named where it stands, or (its folder moved) the one member of its
    // name, whose folder then stands for the folder the note names.
    const auto lastniClan =
        std::find_if(out.cbegin(), out.cend(), [&](const ClanSkupine &c) { return c.pot == lastni; });
    if (lastniClan == out.cend()) {
        const QString ime = imePoti(lastni);
        if (std::count_if(out.cbegin(), out.cend(),
                          [&](const ClanSkupine &c) { return imePoti(c.pot) == ime; }) != 1)
            return std::nullopt;
        const auto c = std::find_if(out.cbegin(), out.cend(),
                                    [&](const ClanSkupine &c) { return imePoti(c.pot) == ime; });
        const QString prej = mapaPoti(c->pot), zdaj = mapaPoti(lastni);
        for (ClanSkupine &m : out)
            if (mapaPoti(m.pot) == prej) {
                m.pot = zdaj + QLatin1Char('/') + imePoti(m.pot);
                m.zacasna = zdaj + QLatin1Char('/') + imePoti(m.zacasna);
            }
    }
    QSet<QString> videni;
    for (const ClanSkupine &c : std::as_const(out)) {
        if (videni.contains(c.pot))
            return std::nullopt;
        videni.insert(c.pot);
    }
    return out;
}

int zakleniOznako(const QByteArray &pot, int *izhod, bool *prazna)
{
    // A put-back that takes an empty note away between the open and the lock leaves this one
    // unnamed, so it is made again.
    for (int poskus = 0; poskus < 3; ++poskus) {
        const int fd = ::open(pot.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Another user's note is not ours to open for writing: told as his, whatever the system says.
            const int koda = errno;
            struct stat l = {};
            return poglej(pot, &l) == 0 && !jeNas(l) ? EEXIST : koda;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int koda = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd);
            return koda;
        }
        struct stat s = {}, l = {};
        if (poglejOdprto(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
            ::close(fd);
            return EINVAL; // something else planted under the name
        }
        if (poglej(pot, &l) != 0 || s.st_dev != l.st_dev || s.st_ino != l.st_ino) {
            ::close(fd);
            continue;
        }
        if (!jeNas(s)) {
            ::close(fd);
            return EEXIST; // another user's note stands there: it is left as it is
        }
        *izhod = fd;
        *prazna = s.st_size == 0;
        return 0;
    }
    return EBUSY;
}

int zapisiOznako(int fd, const QByteArray &vsebina)
{
    if (const int koda = okvare::stej(okvare::Vrsta::Pisanje))
        return koda;
    int koda = ::ftruncate(fd, 0) == 0 ? 0 : errno;
    qsizetype zapisano = 0;
    while (koda == 0 && zapisano < vsebina.size()) {
        const ssize_t r =
            ::pwrite(fd, vsebina.constData() + zapisano, size_t(vsebina.size() - zapisano), zapisano);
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
    return koda;
}

OdprtaOznaka::~OdprtaOznaka()
{
    if (fd >= 0)
        ::close(fd);
}

void odpriOznako(const QString &oznaka, OdprtaOznaka &o)
{
    const QByteArray pot = QFile::encodeName(oznaka);
    struct stat l = {};
    if (poglej(pot, &l) != 0)
        return;
    // Another user's note (planted in a shared folder) is not ours, whatever it says.
    o.stanje = jeNas(l) ? OdprtaOznaka::Tuja : OdprtaOznaka::Drugega;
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
    if (o.fd < 0 || poglejOdprto(o.fd, &s) != 0 || !S_ISREG(s.st_mode) || s.st_size > kNajvecOznake)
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
    if (poglej(pot, &z) != 0 || z.st_dev != s.st_dev || z.st_ino != s.st_ino) {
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

void odstraniOstaleZacasne(const QString &mapa, const QString &samo)
{
    const QDir d(mapa);
    const QString vzorec =
        (samo.isEmpty() ? QStringLiteral("*") : imePoti(samo)) + kZacasna + QStringLiteral("*");
    for (const QString &ime : d.entryList({vzorec}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (ime.size() <= kZacasna.size() + kZnakovZacasne ||
            !jeZacasnoIme(ime, ime.chopped(kZacasna.size() + kZnakovZacasne)))
            continue;
        const QByteArray pot = QFile::encodeName(d.absoluteFilePath(ime));
        struct stat l = {}, s = {}, z = {};
        if (!jeNavadna(pot, &l) || !jeNas(l) || l.st_nlink != 1)
            continue;
        const int fd = ::open(pot.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Locked by its writer while it lives; removed while this one holds it, the very file looked at.
        if (poglejOdprto(fd, &s) == 0 && s.st_dev == l.st_dev && s.st_ino == l.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && poglej(pot, &z) == 0 && z.st_dev == s.st_dev &&
            z.st_ino == s.st_ino)
            odstrani(pot);
        ::close(fd);
    }
}

} // namespace paths::skupina
