#include "kopirajBazo.h"

#include "db/DbError.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace zubs
{

namespace
{
// Text inside an apostrophe literal of a statement.
QString lit(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return q;
}

// Up to and including the last "\", or "" without one.
QString mapa(const QString &pot)
{
    return pot.left(pot.lastIndexOf(QLatin1Char('\\')) + 1);
}

void dogodki()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
} // namespace

void StreznikSql::pocakaj(int ms)
{
    QThread::msleep(ulong(ms));
}

void PovezavaStreznik::izvedi(const QString &sql)
{
    m_cn.execute(sql);
}

db::QueryResult PovezavaStreznik::beri(const QString &sql)
{
    return m_cn.query(sql);
}

QString poljeVrstice(const db::QueryResult &r, int vrstica, const QString &ime)
{
    if (vrstica < 0 || vrstica >= r.rows.size())
        return QString();
    for (int c = 0; c < r.columns.size(); ++c)
        if (r.columns[c].name.compare(ime, Qt::CaseInsensitive) == 0)
            return c < r.rows[vrstica].size() ? r.rows[vrstica][c].toString().trimmed() : QString();
    return QString();
}

bool kopirajBazo(const QString &imeBaze, StreznikSql &cn, const QString &predpona)
{
    try {
        cn.izvedi(QStringLiteral("USE ") + imeBaze);

        QString oznaka;
        const db::QueryResult verzija = cn.beri(QStringLiteral("select @@version as ver "));
        // The product name, not the build number: "SQL Server 2019 (RTM) - 15.0.2000.5" is no 2000 server.
        static const QRegularExpression streznik2000(QStringLiteral("SQL\\s+Server\\s+2000\\b"),
                                                     QRegularExpression::CaseInsensitiveOption);
        if (!verzija.rows.isEmpty() &&
            streznik2000.match(poljeVrstice(verzija, 0, QStringLiteral("ver"))).hasMatch())
            oznaka = QStringLiteral("_2000");

        const db::QueryResult datoteke = cn.beri(QStringLiteral("sp_helpfile"));
        if (datoteke.rows.isEmpty())
            throw db::DbError(db::ErrNoCurrentRecord,
                              QStringLiteral("Datotek baze %1 ni mogoče ugotoviti.").arg(imeBaze));
        const QString datoteka1 = poljeVrstice(datoteke, 0, QStringLiteral("filename"));
        const QString ime1 = poljeVrstice(datoteke, 0, QStringLiteral("Name"));
        const QString datoteka2 = poljeVrstice(datoteke, 1, QStringLiteral("filename"));
        const QString ime2 = poljeVrstice(datoteke, 1, QStringLiteral("Name"));

        const QString varnostna = datoteka1.left(datoteka1.size() - 3) + QStringLiteral("bak");
        const QString naprava = imeBaze + QStringLiteral("ARH");
        const QString poizvedba = oznaka == QLatin1String("_2000")
                                      ? QStringLiteral("SELECT * FROM master.dbo.sysDEVICES WHERE NAME='")
                                      : QStringLiteral("SELECT * FROM SYS.BACKUP_DEVICES WHERE NAME='");
        const db::QueryResult najdena = cn.beri(poizvedba + lit(naprava) + QStringLiteral("' "));
        // An existing device keeps the file it names; the restore must read that file.
        QString izvorObnove = varnostna;
        if (najdena.rows.isEmpty()) {
            cn.izvedi(QStringLiteral("USE MASTER"));
            cn.izvedi(QStringLiteral("sp_addumpdevice 'disk', '") + lit(naprava) + QStringLiteral("', '") +
                      lit(varnostna) + QStringLiteral("' "));
        } else {
            const QString fizicna =
                poljeVrstice(najdena, 0,
                             oznaka == QLatin1String("_2000") ? QStringLiteral("phyname")
                                                              : QStringLiteral("physical_name"));
            if (!fizicna.isEmpty())
                izvorObnove = fizicna;
        }

        // INIT leaves only this backup on the device, so the restore cannot pick an older one.
        cn.izvedi(QStringLiteral("BACKUP DATABASE ") + imeBaze + QStringLiteral(" TO  ") + naprava +
                  QStringLiteral(" WITH INIT"));
        dogodki();
        cn.pocakaj(1000);
        dogodki();

        const QString arhiv = predpona + imeBaze;
        const QString podatki = mapa(datoteka1) + arhiv + QStringLiteral(".MDF");
        const QString dnevnik = mapa(datoteka2) + arhiv + QStringLiteral(".ldf");
        cn.izvedi(QStringLiteral("use master"));
        QString obnova = QStringLiteral("RESTORE DATABASE [") + arhiv + QStringLiteral("]  FROM ") +
                         QStringLiteral(" DISK = '") + lit(izvorObnove) + QStringLiteral("'  WITH  ") +
                         QStringLiteral(" Move '") + lit(ime1) + QStringLiteral("' TO '") + lit(podatki) +
                         QStringLiteral("', ") + QStringLiteral(" Move '") + lit(ime2) +
                         QStringLiteral("' TO '") + lit(dnevnik) + QStringLiteral("' ");
        // Further files would otherwise be restored over the files of the database copied.
        for (int i = 2; i < datoteke.rows.size(); ++i) {
            const QString f = poljeVrstice(datoteke, i, QStringLiteral("filename"));
            obnova += QStringLiteral(", Move '") + lit(poljeVrstice(datoteke, i, QStringLiteral("Name"))) +
                      QStringLiteral("' TO '") + lit(mapa(f) + predpona + f.mid(mapa(f).size())) +
                      QStringLiteral("' ");
        }
        cn.izvedi(obnova);
        dogodki();
        return true;
    } catch (const db::DbError &e) {
        rv::sporocilo::pokazi(QStringLiteral("Med arhiviranje je prišlo do napake ") +
                                  rv::sporocilo::opisNapake(e.description()),
                              rv::sporocilo::Kriticno, QStringLiteral("Napaka!"));
        return false;
    }
}

} // namespace zubs
