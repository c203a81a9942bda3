#include "PresenceLock.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace db {

PresenceLock::~PresenceLock() { release(); }

QString PresenceLock::lockPathFor(const QString &databasePath) { return databasePath + QStringLiteral(".lck"); }

bool PresenceLock::acquire(const QString &databasePath, Mode mode)
{
    release();
    const QByteArray p = QFile::encodeName(lockPathFor(databasePath));
    int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return mode == Mode::Shared; // a read-only folder cannot hold the lock; do not refuse reading
    struct flock fl {};
    fl.l_type = mode == Mode::Shared ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    // Open-file-description locks conflict between connections of one process too.
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void PresenceLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool PresenceLock::isFree(const QString &databasePath)
{
    PresenceLock l;
    return l.acquire(databasePath, Mode::Exclusive);
}

} // namespace db
