#include "db/zub_eur.h"

#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace zub
{

namespace
{
// Only the column names are needed, not the rows.
void openColumns(db::Recordset &rs, db::Connection &cn, const QString &tabela)
{
    rs.open(QStringLiteral("Select * from ") + tabela + QStringLiteral(" where 1=0"), &cn);
}

void runStatement(db::Connection &cn, const QString &stmt, const QString &statusText,
                  const StatusSink &status)
{
    QCoreApplication::processEvents();
    if (status)
        status(statusText);
    cn.execute(stmt);
    QCoreApplication::processEvents();
}
} // namespace

QString tecajBesedilo(double tecaj)
{
    const double r = std::round(tecaj * 1000.0) / 1000.0;
    QString s = QString::number(r, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s; // "240." keeps its point, as the statements have always written it
}

bool tecajUporaben(double tecaj)
{
    return std::isfinite(tecaj) && std::round(tecaj * 1000.0) > 0;
}

QString tecajNeuporaben(double tecaj)
{
    return QStringLiteral("Tečaj %1 se na tri decimalke zaokroži na 0 ali manj, zato z njim ni mogoče "
                          "preračunati zneskov.")
        .arg(QLocale(QLocale::Slovenian, QLocale::Slovenia).toString(tecaj, 'g', 15));
}

QString preracunEURStavek(db::Connection &cn, const QString &tabela, const QString &stolpci, double tecaj,
                          int decimalke, const QString &pogoj)
{
    if (!tecajUporaben(tecaj))
        throw db::DbError(db::ErrSql, tecajNeuporaben(tecaj));
    db::Recordset rs;
    openColumns(rs, cn, tabela);
    const QString rate = tecajBesedilo(tecaj);
    QString stmt = QStringLiteral("update ") + tabela + QStringLiteral(" SET ");
    QString lista = stolpci;
    bool any = false;
    while (!lista.trimmed().isEmpty()) {
        const QString item = zubs::vzemiDel(lista);
        if (item.trimmed().isEmpty() || !zubs::jePolje(rs, item))
            continue;
        if (any)
            stmt += QLatin1Char(',');
        stmt += item + QStringLiteral("= round(") + item + QStringLiteral(" / ") + rate + QLatin1Char(',') +
                QString::number(decimalke) + QStringLiteral(") ");
        any = true;
    }
    rs.close();
    if (!any)
        return QString();
    if (!pogoj.trimmed().isEmpty())
        stmt += pogoj;
    return stmt;
}

bool preracunEURpogoj(db::Connection &cn, const QString &tabela, const QString &stolpci, double tecaj,
                      int decimalke, const QString &pogoj, const StatusSink &status)
{
    const QString stmt = preracunEURStavek(cn, tabela, stolpci, tecaj, decimalke, pogoj);
    if (stmt.isEmpty())
        return false;
    runStatement(cn, stmt, tabela + QLatin1Char(' ') + stolpci, status);
    return true;
}

bool preracunEUR(db::Connection &cn, const QString &tabela, const QString &stolpci, double tecaj,
                 int decimalke, const StatusSink &status)
{
    return preracunEURpogoj(cn, tabela, stolpci, tecaj, decimalke, QString(), status);
}

bool valutaEUR(db::Connection &cn, const QString &tabela, const QString &stolpec, const StatusSink &status)
{
    db::Recordset rs;
    openColumns(rs, cn, tabela);
    const bool has = zubs::jePolje(rs, stolpec);
    rs.close();
    if (!has)
        return false;
    const QString stmt = QStringLiteral("update ") + tabela + QStringLiteral(" SET ") + stolpec +
                         QStringLiteral("='EUR' where ") + stolpec + QStringLiteral(" = 'SIT'");
    runStatement(cn, stmt, tabela + QLatin1Char(' ') + stolpec, status);
    return true;
}

} // namespace zub
