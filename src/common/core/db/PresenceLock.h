#pragma once
// Presence lock on a side file next to a database ("RV.MDB.lck"). Every open
// connection holds it shared; compaction, upgrade and archive need it exclusive,
// which fails while any other connection, in this or another process, has the file.
//
// Every user of a shared folder must be able to take it: the file is made
// readable and writable for all (whatever the umask), and a user who may not
// write a file another user made still holds his shared lock through a
// read-only descriptor. Where no lock can be taken at all, the database is not
// opened, so an exclusive holder can never work under someone's writes.
//
// The side file is removed when its last holder lets go: the holder converts
// its lock to an exclusive one (which fails while anyone else holds it) and
// unlinks the file under that lock. A holder that locked a file which was
// unlinked meanwhile notices it (the path no longer names its file) and opens
// the path again.

#include <QString>

namespace db
{

class PresenceLock
{
public:
    enum class Mode { Shared, Exclusive };
    // Why the last acquire failed.
    enum class Failure { None, InUse, NoAccess };
    PresenceLock() = default;
    ~PresenceLock();
    PresenceLock(const PresenceLock &) = delete;
    PresenceLock &operator=(const PresenceLock &) = delete;

    // Non-blocking; false when the lock is held in a conflicting mode elsewhere
    // (InUse) or the side file can neither be opened nor created for it (NoAccess).
    bool acquire(const QString &databasePath, Mode mode);
    // The same lock on a side file named by the caller: one thing inside a
    // database that only one process at a time may work on.
    bool acquireFile(const QString &lockPath, Mode mode);
    // While held exclusively: the side file says this (who holds it, since when).
    bool writeNote(const QByteArray &note);
    // What a side file says; empty when it says nothing or is gone.
    static QByteArray readNote(const QString &lockPath);
    // Lets go of the lock and removes the side file when nobody else holds it.
    void release();
    bool held() const { return m_fd >= 0; }
    Failure failure() const { return m_failure; }
    // The number and the text of the refusal after a failed acquire.
    int failureNumber() const;
    QString failureText(const QString &databasePath) const;

    static QString lockPathFor(const QString &databasePath);
    // True when nobody else has the database open (tries an exclusive lock and drops it).
    static bool isFree(const QString &databasePath);

private:
    int m_fd = -1;
    bool m_writable = false;
    QString m_lockPath;
    Failure m_failure = Failure::None;
};

} // namespace db
