#include "ZaklepObracuna.h"

#include "Paths.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cerrno>
#include <cstring>

namespace payroll::calc
{

namespace
{
QString virStreznika(const QDate &datumo)
{
    return QStringLiteral("rv_obracun_") + datumo.toString(QStringLiteral("yyyyMMdd"));
}
} // namespace

ZaklepObracuna::ZaklepObracuna(db::Connection &cn, const QDate &datumo) : m_cn(cn), m_datumo(datumo) {}

ZaklepObracuna::~ZaklepObracuna()
{
    spusti();
}

QString ZaklepObracuna::datotekaZaklepa(const QString &baza, const QDate &datumo)
{
    return baza + QStringLiteral(".obracun-") + datumo.toString(Qt::ISODate) + QStringLiteral(".lck");
}

bool ZaklepObracuna::zakleni(const QString &uporabnik, const QDateTime &od)
{
    spusti();
    m_imetnik = {};
    m_napaka.clear();
    if (m_cn.isSqlServer()) {
        // A lock of the session: the server lets it go when the connection ends.
        QVariant izid;
        try {
            // Through the connection, as every statement to the server.
            izid = m_cn.scalar(
                QStringLiteral("SET NOCOUNT ON; DECLARE @r int; EXEC @r = sp_getapplock @Resource = N'%1', "
                               "@LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; "
                               "SELECT @r")
                    .arg(virStreznika(m_datumo)));
        } catch (const db::DbError &e) {
            m_napaka = e.description();
            return false;
        }
        if (!izid.isValid()) {
            m_napaka = QStringLiteral("Strežnik ni odgovoril na zaklep obračuna.");
            return false;
        }
        if (izid.toInt() < 0) {
            preberiImetnika();
            return false;
        }
        m_streznik = true;
        m_zaklenjen = true;
        return true;
    }
    // A database without a file has no other user.
    if (m_cn.filePath().isEmpty()) {
        m_zaklenjen = true;
        return true;
    }
    const QString pot = datotekaZaklepa(m_cn.filePath(), m_datumo);
    if (!m_datoteka.acquireFile(pot, db::PresenceLock::Mode::Exclusive)) {
        if (m_datoteka.failure() == db::PresenceLock::Failure::InUse)
            preberiImetnika();
        else
            m_napaka = QStringLiteral("Obračuna ni mogoče zakleniti, ker ni mogoče pisati datoteke \"%1\". "
                                      "Preverite pravice do mape.")
                           .arg(pot);
        return false;
    }
    // Another workstation shows the note as who calculates: a run is never held without it.
    errno = 0;
    if (!m_datoteka.writeNote(uporabnik.toUtf8() + '\n' + od.toString(Qt::ISODate).toUtf8() + '\n')) {
        const QString razlog = errno != 0 ? paths::systemError() : QString();
        m_datoteka.release();
        m_napaka =
            QStringLiteral("Obračuna ni mogoče zakleniti, ker ni mogoče zapisati datoteke \"%1\"").arg(pot) +
            (razlog.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + razlog);
        return false;
    }
    m_zaklenjen = true;
    return true;
}

void ZaklepObracuna::spusti()
{
    if (!m_zaklenjen)
        return;
    m_zaklenjen = false;
    if (m_streznik) {
        m_streznik = false;
        try {
            m_cn.execute(QStringLiteral("EXEC sp_releaseapplock @Resource = N'%1', @LockOwner = 'Session'")
                             .arg(virStreznika(m_datumo)));
        } catch (const db::DbError &) {
            // The server lets the lock go with the session anyway.
        }
        return;
    }
    m_datoteka.release();
}

void ZaklepObracuna::preberiImetnika()
{
    if (m_cn.isSqlServer()) {
        // The holder wrote himself into the run when he began.
        try {
            const auto r = m_cn.query(QStringLiteral("SELECT uporabnik, datum_spremembe FROM datumobr "
                                                     "WHERE datumo = ?"),
                                      {m_datumo});
            if (!r.rows.isEmpty())
                m_imetnik = {r.rows[0][0].toString(), r.rows[0][1].toDateTime()};
        } catch (const db::DbError &) {
        }
        return;
    }
    // The holder names himself right after he took the lock; a moment may pass between.
    const QString pot = datotekaZaklepa(m_cn.filePath(), m_datumo);
    for (int poskus = 0; poskus < 20; ++poskus) {
        const QList<QByteArray> deli = db::PresenceLock::readNote(pot).split('\n');
        if (deli.size() >= 2 && !deli[0].isEmpty()) {
            m_imetnik = {QString::fromUtf8(deli[0]),
                         QDateTime::fromString(QString::fromLatin1(deli[1]), Qt::ISODate)};
            return;
        }
        QThread::msleep(10);
    }
}

} // namespace payroll::calc
