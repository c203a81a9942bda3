#include "ObracunPogodbe.h"

#include "Prispevki.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "text/zubs_text.h"

namespace returns
{

namespace
{

// The percentage of an amount as the calculation takes it: the product to four decimals,
// then the division by 100, each kept to four decimals with halves to even.
Money odstotekOd(Money osnova, Money stopnja)
{
    return osnova.times(stopnja).dividedBy(100.0);
}

} // namespace

IzidPlacila izracunajPlacilo(db::Connection &cn, qint64 id, const QString &uporabnik, const QDateTime &zdaj)
{
    const auto vnos =
        cn.query(QStringLiteral("SELECT delavec, sd, datumo, znesek, prejemek2, olajsava, osnova "
                                "FROM rek2 WHERE Id = ?"),
                 {id})
            .rows;
    if (vnos.isEmpty())
        throw db::DbError(db::ErrNoCurrentRecord, QStringLiteral("Izplačila %1 ni v tabeli rek2.").arg(id));
    const QVector<QVariant> &e = vnos.first();
    const QString delavec = e[0].toString();
    const QString sd = e[1].toString();
    const QVariant datumo = e[2];
    const Money g = zubs::vZnesek(e[3]);
    const Money p = zubs::vZnesek(e[4]);
    const Money o = zubs::vZnesek(e[5]);
    const Money f = zubs::vZnesek(e[6]);

    const QString vrstapogodbe =
        cn.scalar(QStringLiteral("SELECT vrstapogodbe FROM sifzaposleni WHERE oznaka = ?"), {delavec})
            .toString();
    const bool pogodba15 = vrstapogodbe.left(2) == QLatin1String("15");

    const auto stopnje = cn.query(QStringLiteral("SELECT tip, procent, sifra FROM prisprek "
                                                 "WHERE tip <> '0' AND sd = ?"),
                                  {sd})
                             .rows;

    IzidPlacila izid;
    const Money gp = g - p;
    izid.normirani = odstotekOd(gp, o);
    const Money osnova = gp - izid.normirani;
    const QString cas = zdaj.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    Money odbitki;

    db::vTransakciji(cn, [&] {
        cn.execute(QStringLiteral("DELETE FROM rek2promet WHERE idrek2 = ?"), {id});
        for (const auto &r : stopnje) {
            const QString tip = r[0].toString();
            const Money stopnja = zubs::vZnesek(r[1]);
            Money znesek;
            if (tip == payroll::tipPrispevkaPogodbe::Dohodnina) {
                if (pogodba15) {
                    znesek = odstotekOd(osnova - g.times(0.15), stopnja);
                    if (znesek < Money())
                        znesek = Money();
                } else {
                    znesek = odstotekOd(osnova, stopnja);
                }
            } else if (tip == payroll::tipPrispevkaPogodbe::Pavsal) {
                znesek = f;
            } else {
                znesek = odstotekOd(gp, stopnja);
            }
            cn.execute(
                QStringLiteral("INSERT INTO rek2promet (idrek2, delavec, sd, datumo, tip, sifra, stopnja, "
                               "znesek, uporabnik, datum_spremembe) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, delavec, sd, datumo, tip, r[2], stopnja.toVariant(), znesek.toVariant(), uporabnik,
                 cas});
            ++izid.vrstic;
            if (tip == payroll::tipPrispevkaPogodbe::IzBruta ||
                tip == payroll::tipPrispevkaPogodbe::Dohodnina)
                odbitki += znesek;
        }
        izid.neto = g - odbitki;
        cn.execute(QStringLiteral("UPDATE rek2 SET normirani = ?, neto = ? WHERE Id = ?"),
                   {izid.normirani.toVariant(), izid.neto.toVariant(), id});
    });
    return izid;
}

} // namespace returns
