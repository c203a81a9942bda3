// Helpers the tests of files share, windows or none.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>

// Lets the test framework print texts in its failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testpomoc
{

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A connection string of a company file as the program writes it.
inline QString jet(const QString &file)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file;
}

} // namespace testpomoc
