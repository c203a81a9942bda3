#include "Stiskanje.h"

#include "Okna.h"
#include "Paths.h"
#include "Povezave.h"
#include "db/DbError.h"
#include "db/PresenceLock.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app
{

namespace
{
// The engine's numbers for the failures the messages tell apart.

QString sqlText(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Rewrites `d` in place through a compact copy at its temporary name.
void stisni(const QString &d)
{
    const QFileInfo fi(d);
    if (!fi.isFile())
        throw db::DbError(db::ErrNotFound, QStringLiteral("Datoteke \"%1\" ni mogoče najti.").arg(d));
    const QString abs = fi.absoluteFilePath();
    const QString t = zacasnoIme(abs);
    // Every open connection holds the presence lock shared; an exclusive one proves nobody has the file.
    db::PresenceLock lock;
    if (!lock.acquire(abs, db::PresenceLock::Mode::Exclusive))
        throw db::DbError(db::ErrInUse, QStringLiteral("Podatkovna baza \"%1\" je v uporabi.").arg(d));
    // A left-over copy of an interrupted run is not ours to remove.
    if (QFileInfo::exists(t))
        throw db::DbError(db::ErrExists, QStringLiteral("Podatkovna baza \"%1\" že obstaja.").arg(t));
    try {
        db::Connection c;
        c.openFile(abs, false, false); // under our own exclusive lock
        izvediNeposredno(c, QStringLiteral("VACUUM INTO ") + sqlText(t));
        c.close();
        prenesiLastnistvo(abs, t);
        naDisk(t);
        // rename() replaces the file in one step: at every moment the database is whole under its name.
        if (::rename(QFile::encodeName(t).constData(), QFile::encodeName(abs).constData()) != 0)
            throw db::DbError(
                db::ErrRename,
                QStringLiteral("Datoteke \"%1\" ni mogoče preimenovati: %2").arg(t, paths::systemError()));
        naDisk(fi.absolutePath());
    } catch (...) {
        QFile::remove(t);
        throw;
    }
}

void pokaziNapako(const db::DbError &e)
{
    const int n = e.number();
    if (n == db::ErrInUse || n == db::ErrLocked || n == db::ErrPathAccess)
        rv::sporocilo::pokazi(QStringLiteral("Izbrana baza je v uporabi!"), rv::sporocilo::OK,
                              QStringLiteral("Napaka"));
    else
        rv::sporocilo::pokazi(
            rv::sporocilo::napakaPri(n, QStringLiteral("pri stiskanju baze!"), e.description()),
            rv::sporocilo::OK, QStringLiteral("Napaka"));
}
} // namespace

QString datotekaBaze(const QString &cn)
{
    QString upper = cn;
    const QString ime = zubs::imeBaze(upper);
    if (!ime.endsWith(QLatin1String(".MDB")))
        return QString();
    // imeBaze upper-cases; the same span of the original keeps the name as written.
    const qsizetype mdb = upper.indexOf(QLatin1String(".MDB"));
    const qsizetype eq = mdb > 0 ? upper.lastIndexOf(QLatin1Char('='), mdb - 1) : -1;
    QString written = cn.mid(eq + 1, mdb + 4 - eq - 1).trimmed();
    if (written.compare(ime, Qt::CaseInsensitive) != 0)
        written = ime;
    return paths::host(written);
}

QString zacasnoIme(const QString &datoteka)
{
    if (datoteka.isEmpty())
        return datoteka;
    return datoteka.left(datoteka.size() - 1) + QLatin1Char('N');
}

void reindex(const QString &cn)
{
    rv::Session &s = rv::Session::current();
    s.napakaStiskanja = false;
    try {
        const QString d = datotekaBaze(cn);
        if (d.isEmpty()) {
            // Only the database name goes into the message; the connection string may hold a password.
            QString upper = cn;
            throw db::DbError(db::ErrNotFound,
                              QStringLiteral("Datoteke \"%1\" ni mogoče najti.").arg(zubs::imeBaze(upper)));
        }
        stisni(d);
    } catch (const db::DbError &e) {
        s.napakaStiskanja = true;
        zubs::uraIzklop();
        pokaziNapako(e);
    }
}

void vzdrzevanje()
{
    // The compaction closes the connections a running command still works on: refused until it has
    // ended, before the question and after it (a command may have started meanwhile).
    const auto zavrnjeno = [] {
        return Okna::zavrnjenoMedUkazom(QStringLiteral("Vzdrževanja ni mogoče izvesti"),
                                        QStringLiteral("ga izberite"), QStringLiteral("Vzdrževanje"),
                                        nullptr);
    };
    if (zavrnjeno())
        return;
    if (rv::sporocilo::pokazi(QStringLiteral("Želiš izvršiti OPTIMIZACIJO podatkovnih baz?"),
                              rv::sporocilo::DaNe) != rv::sporocilo::Da)
        return;
    if (zavrnjeno())
        return;
    rv::Session &s = rv::Session::current();
    // The connections are closed and reopened by this command alone, and the wait cursor lets events
    // through: the program's end waits for its end, a company switch is refused meanwhile.
    const auto posel = Okna::poselUkazov().zacni(QStringLiteral("Vzdrževanje"));
    if (!posel)
        return;
    posel->zapiraPovezave();
    zapriStalnePovezave(s);
    zubs::uraVklop();
    reindex(s.iniRV);
    reindex(s.iniZubsif);
    reindex(s.iniPartner);
    zubs::uraIzklop();
    if (!ponovnoOdpriPovezave(s))
        rv::sporocilo::pokazi(QStringLiteral("Napaka ") + QString::number(db::ErrOpenFailed) +
                                  QStringLiteral(" pri stiskanju baze!"),
                              rv::sporocilo::OK, QStringLiteral("Napaka"));
}

void zapriStalnePovezave(rv::Session &s)
{
    for (auto *c : {&s.cnRV, &s.cnRVshape, &s.cnPartner, &s.cnZub}) {
        try {
            if (*c)
                (*c)->close();
        } catch (...) {
            // Closing errors are passed over.
        }
    }
}

void izvediNeposredno(db::Connection &cn, const QString &sql)
{
    sqlite3 *h = cn.sqliteHandle();
    if (!h)
        throw db::DbError(db::ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
    char *err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString opis = QString::fromUtf8(err ? err : sqlite3_errmsg(h));
        sqlite3_free(err);
        throw db::DbError(db::ErrSql, opis);
    }
}

void posnetekBaze(const QString &izvor, const QString &cilj)
{
    const QString tmp = cilj + QStringLiteral(".tmp");
    QFile::remove(tmp);
    try {
        db::Connection c;
        c.openFile(izvor);
        izvediNeposredno(c, QStringLiteral("VACUUM INTO ") + sqlText(tmp));
        c.close();
        naDisk(tmp);
        if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(cilj).constData()) != 0)
            throw db::DbError(
                db::ErrRename,
                QStringLiteral("Datoteke \"%1\" ni mogoče preimenovati: %2").arg(tmp, paths::systemError()));
        naDisk(QFileInfo(cilj).absolutePath());
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
}

void prenesiLastnistvo(const QString &od, const QString &na)
{
    struct stat st;
    if (::stat(QFile::encodeName(od).constData(), &st) != 0)
        return;
    const QByteArray cilj = QFile::encodeName(na);
    // Owner first: changing it may clear the set-id bits, which the mode then restores.
    if (::chown(cilj.constData(), st.st_uid, st.st_gid) != 0) {
        // Not permitted for another owner; the group alone may still be ours to give.
        [[maybe_unused]] const int r = ::chown(cilj.constData(), uid_t(-1), st.st_gid);
    }
    ::chmod(cilj.constData(), st.st_mode & 07777);
}

void naDisk(const QString &pot)
{
    const int fd = ::open(QFile::encodeName(pot).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace app
