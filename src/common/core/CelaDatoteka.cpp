#include "CelaDatoteka.h"

#include "Okvare.h"
#include "Paths.h"
#include "SistemskiRazlog.h"
#include "SkupinaDatotek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paths
{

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
    // A group of this file that a kill cut short goes back to its old files first, and what a writer
    // of it that is gone left under a temporary name goes.
    if (const QString razlog = skupina::obnoviPredPisanjem(m_cilj); !razlog.isEmpty())
        return napaka(razlog);
    if (const int koda = odpriZacasno(flags))
        return napaka(skupina::sistemska(koda));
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
    const QString mapa = skupina::mapaPoti(m_cilj);
    m_zacasna = skupina::novoZacasnoIme(m_cilj);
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
            m_zacasna = skupina::novoZacasnoIme(m_cilj);
        fd = ::open(QFile::encodeName(m_zacasna).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, nacin);
        if (fd < 0 && errno != EEXIST)
            return errno;
        // Held while this writer lives: a start takes a temporary file it can hold for a leftover.
        // One a start took in between is left to it, and another name tried.
        struct stat f = {}, l = {};
        if (fd >= 0 && (::flock(fd, LOCK_EX | LOCK_NB) != 0 || skupina::poglejOdprto(fd, &f) != 0 ||
                        skupina::poglej(QFile::encodeName(m_zacasna), &l) != 0 || f.st_dev != l.st_dev ||
                        f.st_ino != l.st_ino)) {
            ::close(fd);
            fd = -1;
            errno = EEXIST;
        }
        m_imenovana = fd >= 0;
    }
    if (fd < 0)
        return EEXIST;
    if (!m_imenovana)
        ::flock(fd, LOCK_EX | LOCK_NB); // held before it gets a name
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
    setErrorString(skupina::sistemska(koda));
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
        return napaka(skupina::sistemska(koda));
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

} // namespace paths
