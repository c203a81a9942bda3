#pragma once
// Errors of the data layer. Windows catch them and show number, source and
// description through the message service; the data layer never shows a box.

#include <QString>
#include <stdexcept>

namespace db
{

class DbError : public std::runtime_error
{
public:
    DbError(int number, QString description, QString source = QStringLiteral("RV"))
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(std::move(description)), m_source(std::move(source))
    {
    }
    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }

private:
    int m_number;
    QString m_description;
    QString m_source;
};

// Numbers the windows test for; kept to the classic codes where callers compare them.
enum ErrorNumber : int {
    ErrNoCurrentRecord = 3021,
    ErrOpenFailed = 3044,
    ErrInUse = 3356,
    ErrNotUpdatable = 3027,
    ErrRowChanged = 3197,
    ErrSql = 3075,
    ErrClosed = 3704,
    ErrBadCriteria = 3001,
    ErrUnknownField = 3265,
    ErrConstraint = 3022,
    ErrFieldTooSmall = 3163,
    ErrNotFound = 3024,
    ErrPathAccess = 75,
    ErrRename = 3051,
    ErrExists = 3204,
    ErrLocked = 3196,
    ErrOverflow = 6, // a number too large for its type
};

} // namespace db
