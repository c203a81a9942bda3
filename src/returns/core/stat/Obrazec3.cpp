#include "Obrazec3.h"

#include "Money.h"
#include "StatIzbor.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"

#include <QHash>
#include <array>

namespace returns::stat
{

namespace
{

const char *const kBesedila3[9] = {
    "Regres na zaposlenega določen za tekoče leto",
    "Število zaposlenih za katere velja KP in so v tekočem letu upravičeni do regresa",
    "Regres, ki se v tekočem mesecu izplačuje zaposlenim, za katere velja KP",
    "Regres, že izplačan v tekočem letu zaposlenim, za katere velja KP",
    "Regres,izplačan v tekočem letu na zaposlenega, za katerega velja KP\r\n(Zap.št. 3 + Zap.št. 4) / "
    "Zap.št. 2",
    "Štev.zaposlenih za katere ne velja KP in so v tekočem letu upravičeni do regresa",
    "Regres, ki se v tekočem mesecu izplačuje zaposlenim, za katere ne velja KP",
    "Regres, že izplačan v tekočem letu zaposlenim, za katere ne velja KP",
    "Regres,izplačan v tekočem letu na zaposlenega, za katerega ne velja KP\r\n(Zap.št. 7 + Zap.št. 8) / "
    "Zap.št. 6",
};

Money celoObr3(Money m)
{
    return m.round(0, Money::Rounding::HalfEven);
}

Money celoObr3(double d)
{
    return Money::fromDouble(zaokrozi(d, 0));
}

Money povprecjeObr3(Money a, Money b, Money n)
{
    return n == Money() ? Money() : celoObr3((a + b).toDouble() / n.toDouble());
}

// The year of `datum` as a bound range of run dates.
QString letoPogojObr3(const QDate &datum, QVariantList &v)
{
    v << QDate(datum.year(), 1, 1) << QDate(datum.year() + 1, 1, 1);
    return QStringLiteral(" AND datumo >= ? AND datumo < ?");
}

QHash<QString, bool> kolektivnaPogodbaObr3(db::Connection &cn)
{
    QHash<QString, bool> k;
    for (const auto &r : cn.query(QStringLiteral("SELECT oznaka, pog FROM sifzaposleni")).rows)
        k.insert(zubs::vNiz(r[0]).toCaseFolded(), zubs::vNiz(r[1]) == QLatin1String("K"));
    return k;
}

} // namespace

QString parIzboraObr3(const VhodObr3 &vhod, bool sStrm)
{
    QString t = QStringLiteral("& status='O' and tipobracuna='R' ");
    if (vhod.odDatuma.isValid())
        t += QStringLiteral(" and  year(datumo)= year(datevalue('") + zubs::formatDate(vhod.odDatuma) +
             QStringLiteral("')) ");
    t += parZaposlenih(vhod.zap0, vhod.zap1);
    if (sStrm)
        t += parNaloga(vhod.strm);
    return t;
}

std::unique_ptr<db::Recordset> sestaviRS(db::Connection &cnRV, const VhodObr3 &vhod)
{
    auto rs = std::make_unique<db::Recordset>();
    rs->appendField(QStringLiteral("Tip"), ado::adInteger);
    rs->appendField(QStringLiteral("besedilo"), ado::adVarWChar, 120);
    rs->appendField(QStringLiteral("AOP"), ado::adVarWChar, 3);
    rs->appendField(QStringLiteral("znesek"), ado::adCurrency);
    for (int i = 1; i <= 28; ++i)
        rs->appendField(QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), ado::adCurrency);
    rs->openFabricated();

    QVariantList v;
    QString sql = QStringLiteral("SELECT vrednost, delavec, datumo FROM prometvp WHERE status = 'O' AND "
                                 "tipobracuna = 'R'");
    if (vhod.odDatuma.isValid())
        sql += letoPogojObr3(vhod.odDatuma, v);
    if (izpolnjenoPolje(vhod.zap0)) {
        if (izpolnjenoPolje(vhod.zap1)) {
            sql += QStringLiteral(" AND delavec >= ? AND delavec <= ?");
            v << vhod.zap0 << vhod.zap1;
        } else {
            sql += QStringLiteral(" AND delavec = ?");
            v << vhod.zap0;
        }
    }
    if (izpolnjenoPolje(vhod.strm)) {
        sql += QStringLiteral(" AND nalog = ?");
        v << vhod.strm;
    }
    const auto kp = kolektivnaPogodbaObr3(cnRV);
    // KP this month, KP earlier, other this month, other earlier.
    std::array<Money, 4> vsote{};
    for (const auto &r : cnRV.query(sql + QStringLiteral(" ORDER BY delavec"), v).rows) {
        const auto k = kp.constFind(zubs::vNiz(r[1]).toCaseFolded());
        if (k == kp.cend())
            continue;
        const QDate datumo = zubs::parseDate(zubs::vNiz(r[2]).left(10));
        const bool prej = datumo.isValid() && vhod.odDatuma.isValid() && datumo < vhod.odDatuma;
        vsote[(*k ? 0 : 2) + (prej ? 1 : 0)] += zubs::vZnesek(r[0]);
    }
    std::array<Money, 9> z{};
    z[0] = celoObr3(vhod.znesekreg);
    z[1] = celoObr3(vhod.skupstdelk);
    z[2] = celoObr3(vsote[0]);
    z[3] = celoObr3(vsote[1]);
    z[4] = povprecjeObr3(z[2], z[3], z[1]);
    z[5] = celoObr3(vhod.skupstdeli);
    z[6] = celoObr3(vsote[2]);
    z[7] = celoObr3(vsote[3]);
    z[8] = povprecjeObr3(z[6], z[7], z[5]);
    for (int i = 0; i < 9; ++i) {
        rs->addNew();
        rs->setValue(QStringLiteral("Tip"), i + 1);
        rs->setValue(QStringLiteral("besedilo"), QString::fromUtf8(kBesedila3[i]));
        rs->setValue(QStringLiteral("AOP"), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        rs->setValue(QStringLiteral("znesek"), z[i]);
        if (i == 0)
            for (int j = 0; j < 9; ++j)
                rs->setValue(QStringLiteral("A%1").arg(j + 1, 3, 10, QLatin1Char('0')), z[j]);
        rs->update();
    }
    rs->moveFirst();
    return rs;
}

PredlogObr3 predlogObr3(db::Connection &cnRV)
{
    PredlogObr3 p;
    const QVariant zadnji = cnRV.scalar(QStringLiteral("SELECT MAX(datumo) FROM datumobr WHERE tip = 'R'"));
    p.datumod = zubs::parseDate(zubs::vNiz(zadnji).left(10));
    if (!p.datumod.isValid())
        return p;
    QVariantList v;
    const QString leto = letoPogojObr3(p.datumod, v);
    p.izplacilo =
        cnRV.scalar(QStringLiteral("SELECT COUNT(*) FROM datumobr WHERE tip = 'R'") + leto, v).toInt();
    const auto kp = kolektivnaPogodbaObr3(cnRV);
    for (const auto &r : cnRV.query(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometvp WHERE "
                                                   "status = 'O' AND tipobracuna = 'R'") +
                                        leto + QStringLiteral(" GROUP BY delavec"),
                                    v)
                             .rows) {
        const auto k = kp.constFind(zubs::vNiz(r[0]).toCaseFolded());
        if (k == kp.cend())
            continue;
        p.znesekreg = std::max(p.znesekreg, zubs::vZnesek(r[1]).toDouble());
        ++(*k ? p.kolektivnih : p.individualnih);
    }
    return p;
}

} // namespace returns::stat
