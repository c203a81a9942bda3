#pragma once
// A second process that has a database open: it holds the presence lock shared
// until it is killed, as another workstation's program would.

#include "db/PresenceLock.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport
{

class OtherProcess
{
public:
    explicit OtherProcess(const QString &database)
    {
        const QByteArray lock = QFile::encodeName(db::PresenceLock::lockPathFor(database));
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Inherited descriptors would keep this process's own locks alive in the child.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != fds[1])
                    ::close(fd);
            const int fd = ::open(lock.constData(), O_RDWR | O_CREAT, 0666);
            struct flock fl {
            };
            fl.l_type = F_RDLCK;
            fl.l_whence = SEEK_SET;
            const char c = ::fcntl(fd, F_OFD_SETLK, &fl) == 0 ? 'y' : 'n';
            (void)!::write(fds[1], &c, 1);
            for (;;)
                ::pause();
        }
        char c = 'n';
        (void)!::read(fds[0], &c, 1);
        m_locked = c == 'y';
        ::close(fds[0]);
        ::close(fds[1]);
    }
    ~OtherProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool locked() const { return m_locked; }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

} // namespace testsupport
