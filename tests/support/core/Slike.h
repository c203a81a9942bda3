#pragma once
// Where tests leave what they draw and print for a person to look at (build/screenshots). The SQL Server
// runs of the same suites print the same names, so they leave theirs in a folder of their own and the two
// runs never read each other's files.

#include <QDir>
#include <QString>
#include <QtGlobal>

namespace testpomoc
{

// The folder, made when missing.
inline QString slike()
{
    const QString mapa = qEnvironmentVariableIntValue("RV_SQLSERVER") == 1
                             ? QStringLiteral(RV_BUILD_DIR "/screenshots/sqlserver")
                             : QStringLiteral(RV_BUILD_DIR "/screenshots");
    QDir().mkpath(mapa);
    return mapa;
}

} // namespace testpomoc
