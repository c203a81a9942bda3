#include "PoracunDavka.h"

#include "Money.h"
#include "db/Connection.h"
#include "rek1/LestvicaDavkaNaPlace.h"
#include "text/zubs_text.h"

namespace returns
{

namespace
{

// The employee range as a bound condition: the boxes' texts never become SQL.
QString obsegZaposlenih(const QString &od, const QString &do_, QVariantList &param)
{
    if (!(od > QStringLiteral(" ")))
        return {};
    if (!(do_ > QStringLiteral(" "))) {
        param << od;
        return QStringLiteral(" AND delavec = ?");
    }
    param << od << do_;
    return QStringLiteral(" AND delavec >= ? AND delavec <= ?");
}

int brisiPoracun(db::Connection &cn, const QDate &datumI, const QString &zapOd, const QString &zapDo)
{
    QVariantList p{datumI};
    const QString obseg = obsegZaposlenih(zapOd, zapDo, p);
    return cn.execute(QStringLiteral("DELETE FROM prometp WHERE status = 'P' AND datumo = ?") + obseg, p);
}

} // namespace

int preracunajDavek(db::Connection &cn, const VhodPoracuna &v)
{
    const LestvicaDavkaNaPlace lestvica = LestvicaDavkaNaPlace::beri(cn);
    QVariantList p2{v.datumII};
    const QString obseg = obsegZaposlenih(v.zapOd, v.zapDo, p2);
    const auto drugi =
        cn.query(QStringLiteral("SELECT delavec, sifra, osnova, ben, sk_za_doh, tip, nalog, "
                                "tipobracuna, obcina FROM prometp WHERE tip = '6' AND datumo = ?") +
                     obseg,
                 p2)
            .rows;
    int zapisanih = 0;
    db::vTransakciji(cn, [&] {
        brisiPoracun(cn, v.datumI, v.zapOd, v.zapDo);
        for (const auto &r : drugi) {
            Money osnova = zubs::vZnesek(r[2]).dividedBy(v.delez);
            Money davekI;
            // Only calculated rows of the I. payment count; a recalculation row is never its own base.
            const auto prvi =
                cn.query(QStringLiteral("SELECT TOP 1 osnova, vrednost FROM prometp WHERE delavec = ? AND "
                                        "tip = '6' AND status <> 'P' AND datumo = ?"),
                         {r[0], v.datumI})
                    .rows;
            if (!prvi.isEmpty()) {
                osnova += zubs::vZnesek(prvi.first()[0]);
                davekI = zubs::vZnesek(prvi.first()[1]);
            }
            if (!(osnova > Money()) || lestvica.prazna())
                continue;
            const Money procent = lestvica.razredi()[size_t(lestvica.najdiRazred(osnova))].procent;
            const Money davek =
                osnova.times(procent).dividedBy(100.0).round(v.zaokrZnesek, Money::Rounding::HalfEven);
            cn.execute(QStringLiteral(
                           "INSERT INTO prometp (delavec, datumo, status, sifra, vrednost, neplacano, ben, "
                           "osnova, sk_za_doh, procent, olajsava, tip, nalog, tipobracuna, obcina) "
                           "VALUES (?, ?, 'P', ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
                       {zubs::vNiz(r[0]), v.datumI, zubs::vNiz(r[1]), davek.toVariant(),
                        (davek - davekI).toVariant(), zubs::vNiz(r[3]), osnova.toVariant(), zubs::vNiz(r[4]),
                        procent.toVariant(), zubs::vNiz(r[5]), zubs::vNiz(r[6]), zubs::vNiz(r[7]),
                        zubs::vNiz(r[8])});
            ++zapisanih;
        }
    });
    return zapisanih;
}

int stornirajPoracun(db::Connection &cn, const QDate &datumI, const QString &zapOd, const QString &zapDo)
{
    return brisiPoracun(cn, datumI, zapOd, zapDo);
}

} // namespace returns
