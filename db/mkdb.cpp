// Build tool: makes a database file from a schema script, or the program INI
// from its UTF-8 source.
//
//   rvmkdb <schema.sql> <out-file>
//   rvmkdb --ini <in-file> <out-file>
//
// The database is written under a temporary name and renamed when complete,
// so a failed build never leaves a half-made template behind for the build
// system to take as up to date.

#include "text/codepages.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/PresenceLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <sqlite3.h>

namespace {

void fail(const QString &message)
{
    std::fprintf(stderr, "rvmkdb: %s\n", message.toLocal8Bit().constData());
}

int lineAt(const QByteArray &text, qsizetype offset)
{
    return int(text.left(offset).count('\n')) + 1;
}

// Runs every statement of the script on the raw handle: the data layer's
// Access translation is meant for the program's statements, not for DDL.
bool runScript(sqlite3 *h, const QByteArray &script, const QString &scriptName, QString *error)
{
    const char *begin = script.constData();
    const char *tail = begin;
    while (*tail) {
        sqlite3_stmt *st = nullptr;
        const char *next = nullptr;
        if (sqlite3_prepare_v2(h, tail, -1, &st, &next) != SQLITE_OK) {
            // The error offset points at the offending token; fall back to the statement's start.
            int off = sqlite3_error_offset(h);
            qsizetype at = (tail - begin) + (off >= 0 ? off : 0);
            *error = QStringLiteral("%1:%2: %3").arg(scriptName).arg(lineAt(script, at)).arg(QString::fromUtf8(sqlite3_errmsg(h)));
            if (st)
                sqlite3_finalize(st);
            return false;
        }
        if (st) { // null for a stretch of only blanks and comments
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                *error = QStringLiteral("%1:%2: %3").arg(scriptName).arg(lineAt(script, tail - begin)).arg(QString::fromUtf8(sqlite3_errmsg(h)));
                sqlite3_finalize(st);
                return false;
            }
            sqlite3_finalize(st);
        }
        tail = next;
    }
    return true;
}

bool exec(sqlite3 *h, const char *sql, QString *error)
{
    char *msg = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        *error = QString::fromUtf8(msg ? msg : sqlite3_errmsg(h));
        sqlite3_free(msg);
        return false;
    }
    return true;
}

void removeWithSideFiles(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(db::PresenceLock::lockPathFor(path));
}

int makeDatabase(const QString &sqlPath, const QString &outPath)
{
    QFile in(sqlPath);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(sqlPath, in.errorString()));
        return 1;
    }
    const QByteArray script = in.readAll();

    // A stale file goes first, so that a failure leaves no output at all.
    removeWithSideFiles(outPath);
    if (QFileInfo::exists(outPath)) {
        fail(QStringLiteral("cannot remove the old %1").arg(outPath));
        return 1;
    }
    const QString tmpPath = outPath + QStringLiteral(".tmp");
    removeWithSideFiles(tmpPath);

    QString error;
    bool ok = false;
    try {
        // The data layer's open registers the SL collation the indexes need.
        db::Connection cn;
        cn.openFile(tmpPath, true);
        sqlite3 *h = cn.sqliteHandle();
        ok = exec(h, "BEGIN", &error) && runScript(h, script, QFileInfo(sqlPath).fileName(), &error);
        if (ok) {
            ok = exec(h, "COMMIT", &error);
        } else {
            QString ignored;
            exec(h, "ROLLBACK", &ignored);
        }
        if (ok)
            ok = exec(h, "VACUUM", &error);
        cn.close();
    } catch (const db::DbError &e) {
        error = e.description();
        ok = false;
    }
    if (!ok) {
        fail(error);
        removeWithSideFiles(tmpPath);
        return 1;
    }
    QFile::remove(db::PresenceLock::lockPathFor(tmpPath));
    if (!QFile::rename(tmpPath, outPath)) {
        fail(QStringLiteral("cannot rename %1 to %2").arg(tmpPath, outPath));
        removeWithSideFiles(tmpPath);
        return 1;
    }
    return 0;
}

// The program reads its INI files as Windows-1250 with CR LF line ends.
int makeIni(const QString &inPath, const QString &outPath)
{
    QFile in(inPath);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(inPath, in.errorString()));
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    text.remove(QLatin1Char('\r'));
    for (const QChar c : std::as_const(text)) {
        if (c != QLatin1Char('\n') && zubs::windows1250Code(c.unicode()) < 0) {
            fail(QStringLiteral("%1: character U+%2 has no Windows-1250 code")
                     .arg(inPath)
                     .arg(c.unicode(), 4, 16, QLatin1Char('0')));
            return 1;
        }
    }
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(zubs::encodeWindows1250(text)) < 0 || !out.commit()) {
        fail(QStringLiteral("cannot write %1: %2").arg(outPath, out.errorString()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--ini"))
        return makeIni(args[1], args[2]);
    if (args.size() == 2 && !args[0].startsWith(QLatin1String("--")))
        return makeDatabase(args[0], args[1]);
    fail(QStringLiteral("usage: rvmkdb <schema.sql> <out-file> | rvmkdb --ini <in-file> <out-file>"));
    return 2;
}
