#pragma once
// Presence lock on a side file next to a database ("RV.MDB.lck"). Every open
// connection holds it shared; compaction, upgrade and archive need it exclusive,
// which fails while any other connection, in this or another process, has the file.

#include <QString>

namespace db {

class PresenceLock
{
public:
    enum class Mode { Shared, Exclusive };
    PresenceLock() = default;
    ~PresenceLock();
    PresenceLock(const PresenceLock &) = delete;
    PresenceLock &operator=(const PresenceLock &) = delete;

    // Non-blocking; false when the lock is held in a conflicting mode elsewhere.
    bool acquire(const QString &databasePath, Mode mode);
    void release();
    bool held() const { return m_fd >= 0; }

    static QString lockPathFor(const QString &databasePath);
    // True when nobody else has the database open (tries an exclusive lock and drops it).
    static bool isFree(const QString &databasePath);

private:
    int m_fd = -1;
};

} // namespace db
