#pragma once
// Where tests leave what they draw and print for a person to look at (build/screenshots). The SQL Server
// runs and the runs on an X server of the same suites print the same names, so each leaves its files in a
// folder of its own (sqlserver, xcb) and runs side by side never read each other's files.

#include <QDir>
#include <QString>
#include <QtGlobal>

namespace testpomoc
{

// The folder, made when missing.
inline QString slike()
{
    QString mapa = QStringLiteral(RV_BUILD_DIR "/screenshots");
    if (qEnvironmentVariableIntValue("RV_SQLSERVER") == 1)
        mapa += QStringLiteral("/sqlserver");
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("xcb")))
        mapa += QStringLiteral("/xcb");
    QDir().mkpath(mapa);
    return mapa;
}

} // namespace testpomoc
