#include "PresenceLock.h"

#include "DbError.h"
#include "Okvare.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db
{

namespace
{

constexpr mode_t kVsiLahkoPisejo = 0666;

bool setLock(int fd, short type)
{
    struct flock fl {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    // Open-file-description locks conflict between connections of one process too.
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Opens the side file for the lock: read-write (created when missing), else
// read-only for a shared lock. A file another user made in a sticky folder
// cannot be opened with O_CREAT on some systems, so an existing one is opened without.
int openLockFile(const QByteArray &p, PresenceLock::Mode mode, bool *writable)
{
    *writable = true;
    int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, kVsiLahkoPisejo);
    if (fd < 0 && errno == EACCES)
        fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {
        };
        // Every user of the folder must be able to lock the file; only its owner may say so.
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) != kVsiLahkoPisejo)
            (void)::fchmod(fd, kVsiLahkoPisejo);
        return fd;
    }
    if (mode != PresenceLock::Mode::Shared)
        return -1;
    // A read lock needs no write access to the file.
    *writable = false;
    return ::open(p.constData(), O_RDONLY | O_CLOEXEC);
}

// Whether the path still names the file the descriptor has open.
bool stillLinked(int fd, const QByteArray &p)
{
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(p.constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

PresenceLock::~PresenceLock()
{
    release();
}

QString PresenceLock::lockPathFor(const QString &databasePath)
{
    return databasePath + QStringLiteral(".lck");
}

bool PresenceLock::acquire(const QString &databasePath, Mode mode)
{
    return acquireFile(lockPathFor(databasePath), mode);
}

bool PresenceLock::acquireFile(const QString &lockPath, Mode mode)
{
    release();
    m_failure = Failure::None;
    const QByteArray p = QFile::encodeName(lockPath);
    // The last holder of a file may unlink it between our open and our lock; a few rounds settle it.
    for (int poskus = 0; poskus < 8; ++poskus) {
        bool writable = false;
        const int fd = openLockFile(p, mode, &writable);
        if (fd < 0) {
            m_failure = Failure::NoAccess;
            return false;
        }
        if (!setLock(fd, mode == Mode::Shared ? F_RDLCK : F_WRLCK)) {
            const int e = errno;
            ::close(fd);
            m_failure = (e == EAGAIN || e == EACCES) ? Failure::InUse : Failure::NoAccess;
            return false;
        }
        if (stillLinked(fd, p)) {
            m_fd = fd;
            m_writable = writable;
            m_lockPath = lockPath;
            return true;
        }
        ::close(fd);
    }
    m_failure = Failure::InUse;
    return false;
}

void PresenceLock::release()
{
    if (m_fd < 0)
        return;
    // The last holder removes the file: only an exclusive lock proves nobody else holds it,
    // and unlinking under that lock lets a newcomer who locked the old file see it is gone.
    if (m_writable && setLock(m_fd, F_WRLCK)) {
        const QByteArray p = QFile::encodeName(m_lockPath);
        if (stillLinked(m_fd, p))
            (void)::unlink(p.constData());
    }
    ::close(m_fd);
    m_fd = -1;
    m_writable = false;
    m_lockPath.clear();
}

bool PresenceLock::writeNote(const QByteArray &note)
{
    if (m_fd < 0 || !m_writable || ::ftruncate(m_fd, 0) != 0)
        return false;
    if (const int koda = okvare::stej(okvare::Vrsta::Pisanje)) {
        errno = koda;
        return false;
    }
    return ::pwrite(m_fd, note.constData(), size_t(note.size()), 0) == note.size();
}

QByteArray PresenceLock::readNote(const QString &lockPath)
{
    QFile f(lockPath);
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

int PresenceLock::failureNumber() const
{
    return m_failure == Failure::NoAccess ? ErrOpenFailed : ErrInUse;
}

QString PresenceLock::failureText(const QString &databasePath) const
{
    if (m_failure == Failure::NoAccess)
        return QStringLiteral(
                   "Podatkovne baze \"%1\" ni mogoče odpreti, ker ni mogoče zakleniti datoteke \"%2\". "
                   "Preverite pravice do mape in do te datoteke.")
            .arg(databasePath, lockPathFor(databasePath));
    return QStringLiteral("Podatkovna baza \"%1\" je v izključni uporabi.").arg(databasePath);
}

bool PresenceLock::isFree(const QString &databasePath)
{
    PresenceLock l;
    return l.acquire(databasePath, Mode::Exclusive);
}

} // namespace db
