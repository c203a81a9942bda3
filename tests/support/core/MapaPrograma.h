#pragma once
// A program folder in a temporary directory with the Windows folder and user, and the company's
// databases copied from the build's templates: what a test of a core needs, no window. The window
// tests' AppFixture adds the message service and the program's end over it.

#include "NacinSqlServer.h"
#include "Paths.h"
#include "Podjetje.h"
#include "Session.h"
#include "db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport
{

class MapaPrograma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath("program");
        QDir().mkpath(program);
        QDir().mkpath(dir.filePath("win"));
        paths::setProgramFolder(program);
        paths::setWindowsFolder(dir.filePath("win"));
        paths::setWindowsUserName("marko");
        savedCwd = QDir::currentPath();
    }
    void TearDown() override
    {
        sqlServer.reset();
        session.closeConnections();
        paths::resetWindowsUserName();
        QDir::setCurrent(savedCwd);
    }
    // The program folder as the installation leaves it: rv.ini, the empty templates and the
    // upgrade scripts the build makes, so that the first start installs the company.
    void namestiProgram()
    {
        const QString built = RV_PROGRAM_DIR;
        QFile::copy(built + "/rv.ini", program + "/rv.ini");
        kopirajMapo(built + "/RVMDB", program + "/RVMDB");
        kopirajMapo(built + "/RVUPG", program + "/RVUPG");
        QDir().mkpath(program + "/RVizpisieur");
    }
    static void kopirajMapo(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        for (const QFileInfo &fi :
             QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (fi.isDir())
                kopirajMapo(fi.filePath(), to + "/" + fi.fileName());
            else
                QFile::copy(fi.filePath(), to + "/" + fi.fileName());
        }
    }
    // A database copied from the build's template of that name into the folder, opened.
    std::shared_ptr<db::Connection> odpriPredlogo(const QString &ime)
    {
        if (!kopirajPredloge(dir.path(), {ime}))
            return nullptr;
        return odpriBazo(dir.filePath(ime));
    }
    // The payroll database copied from the build's empty template, opened as the session's.
    void odpriPraznoPlacno()
    {
        ASSERT_TRUE(kopirajPredloge(dir.path(), {"RV.MDB"}));
        session.cnRV = odpriBazo(dir.filePath("RV.MDB"));
        session.cnRVshape = session.cnRV;
    }
    // RV_SQLSERVER=1: the company's databases on SQL Server, through the tests' stand-in. A fixture
    // calls it once it has opened the databases its tests use; the mode ends first in TearDown(),
    // before the windows close and the connections with them.
    void vNacinSqlServer()
    {
        if (nacinSqlServer() && !sqlServer)
            sqlServer = std::make_unique<NacinSqlServer>(session);
    }
    QTemporaryDir dir;
    QString program;
    QString savedCwd;
    rv::Session session;
    rv::Session::Scope scope{session};
    std::unique_ptr<NacinSqlServer> sqlServer;
};

} // namespace testsupport
