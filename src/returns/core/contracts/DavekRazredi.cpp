#include "DavekRazredi.h"

#include "Money.h"
#include "Rek2Izhod.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "rek1/LestvicaDavkaNaPlace.h"
#include "text/zubs_text.h"

namespace returns
{

namespace
{

// A box counts as filled when its text sorts above a single blank.
bool izpolnjeno(const QString &s)
{
    return s > QStringLiteral(" ");
}

} // namespace

std::unique_ptr<db::Recordset> zapisRazredov(const LestvicaDavkaNaPlace &lestvica, bool jeEUR, bool sPlacilom,
                                             const std::function<void()> &naVrstico)
{
    auto rs = std::make_unique<db::Recordset>();
    const struct {
        const char *ime;
        int dolzina;
    } polja[] = {{"opis1", 10},  {"opis2", 10}, {"opis3", 10}, {"stevilo", 0}, {"znesek", 0},
                 {"procent", 0}, {"davek", 0},  {"pdavek", 0}, {"zg_meja", 0}, {"sp_meja", 0}};
    for (const auto &p : polja)
        if (sPlacilom || qstrcmp(p.ime, "pdavek") != 0)
            rs->appendField(QString::fromLatin1(p.ime), p.dolzina ? ado::adVarWChar : ado::adCurrency,
                            p.dolzina);
    rs->openFabricated();
    Money prejsnja;
    int n = 1;
    for (const RazredDavka &r : lestvica.razredi()) {
        if (naVrstico)
            naVrstico();
        rs->addNew();
        rs->setValue(QStringLiteral("zg_meja"), r.zgMeja);
        rs->setValue(QStringLiteral("procent"), r.procent);
        rs->setValue(QStringLiteral("opis1"),
                     QLatin1Char(' ') + QString::number(n) + QStringLiteral("  od "));
        rs->setValue(QStringLiteral("sp_meja"), prejsnja);
        rs->setValue(QStringLiteral("opis2"), QStringLiteral(" do "));
        rs->setValue(QStringLiteral("opis3"),
                     jeEUR ? QStringLiteral("  eur ") : QStringLiteral("  tolarjev"));
        if (r.stevilo > 0) {
            rs->setValue(QStringLiteral("stevilo"), Money::fromInt(r.stevilo));
            rs->setValue(QStringLiteral("znesek"), r.osnova);
            rs->setValue(QStringLiteral("davek"), r.davek);
            if (sPlacilom)
                rs->setValue(QStringLiteral("pdavek"), r.neplacano);
        }
        rs->update();
        prejsnja = r.zgMeja;
        ++n;
    }
    return rs;
}

std::unique_ptr<db::Recordset> sestaviRazrede(db::Connection &cn, bool jeEUR,
                                              const std::function<void()> &naVrstico)
{
    return zapisRazredov(LestvicaDavkaNaPlace::beri(cn), jeEUR, false, naVrstico);
}

std::unique_ptr<db::Recordset> sestaviRS(db::Connection &cn, const VhodDavka &v)
{
    LestvicaDavkaNaPlace lestvica = LestvicaDavkaNaPlace::beri(cn);
    const auto vrstice =
        cn.query(QStringLiteral("select osnova, vrednost from prometp  where status= 'O' and "
                                "tip='6' and tipobracuna=? and osnova<>0 and ") +
                     v.pogoj,
                 {v.tipObracuna})
            .rows;
    for (const auto &r : vrstice)
        lestvica.razvrsti(zubs::vZnesek(r[0]), zubs::vZnesek(r[1]));
    return zapisRazredov(lestvica, v.jeEUR, false, v.naVrstico);
}

std::unique_ptr<db::Recordset> sestaviRSporacuna(db::Connection &cn, const VhodDavka &v)
{
    LestvicaDavkaNaPlace lestvica = LestvicaDavkaNaPlace::beri(cn);
    for (const auto &r :
         cn.query(QStringLiteral("select osnova, vrednost, neplacano from prometp where ") + v.pogoj).rows)
        lestvica.razvrsti(zubs::vZnesek(r[0]), zubs::vZnesek(r[1]), zubs::vZnesek(r[2]));
    return zapisRazredov(lestvica, v.jeEUR, true, v.naVrstico);
}

QString pogojObsega(const QString &stolpec, const QString &od, const QString &do_)
{
    if (!izpolnjeno(od))
        return {};
    if (!izpolnjeno(do_))
        return QStringLiteral(" and  ") + stolpec + QStringLiteral("='") + zubs::sqlBesedilo(od) +
               QStringLiteral("'   ");
    return QStringLiteral(" and  ") + stolpec + QStringLiteral(">='") + zubs::sqlBesedilo(od) +
           QStringLiteral("' and  ") + stolpec + QStringLiteral("<='") + zubs::sqlBesedilo(do_) +
           QStringLiteral("' ");
}

QVariantList parPoracuna(const QDate &datumI, const QString &zapOd, const QString &zapDo,
                         const QDate &izplacilo)
{
    QVariantList par(7, QString());
    QString p0 = QStringLiteral(" ");
    if (izpolnjeno(zapOd)) {
        p0 += QStringLiteral(" Zaposleni");
        p0 += izpolnjeno(zapDo)
                  ? QStringLiteral(" od: ") + zapOd + QStringLiteral(" do: ") + zapDo + QStringLiteral("   ")
                  : QStringLiteral(": ") + zapOd + QStringLiteral("  ");
    }
    if (p0 > QStringLiteral(" "))
        p0 += QStringLiteral("\r\n");
    par[0] = p0;
    par[1] = QStringLiteral("& tip='6' and status='P'  and  datumo= datevalue('") + zubs::formatDate(datumI) +
             QStringLiteral("') ") + pogojObsega(QStringLiteral("delavec"), zapOd, zapDo);
    par[2] = QStringLiteral("oznaka");
    par[3] = QStringLiteral(" ");
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[6] = obdobjeREK2(izplacilo.isValid() ? izplacilo : QDate(1899, 12, 30));
    return par;
}

QVariantList parDavka(const IzbiraDavka &iz)
{
    QVariantList par(7, QString());
    QString p1 = QStringLiteral("& true ");
    QString p0 = QStringLiteral(" ");
    par[3] = iz.mdatumizpl;
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[6] = obdobjeREK2(iz.datumod);
    p1 += QStringLiteral(" and  datumo= datevalue('") + zubs::formatDate(iz.datumod) + QStringLiteral("') ");
    p1 += pogojObsega(QStringLiteral("delavec"), iz.zapOd, iz.zapDo);
    p1 += pogojObsega(QStringLiteral("nalog"), iz.strmOd, iz.strmDo);
    p0 += QStringLiteral(" Ureditev po: ");
    QString p2;
    if (iz.ureditev == 0) {
        p0 += QStringLiteral("Priimku");
        p2 = QStringLiteral("& priimek");
    } else if (iz.ureditev == 1) {
        p0 += QStringLiteral("Številki");
        p2 = QStringLiteral("& oznaka");
    }
    p0 += QStringLiteral("\r\n");
    if (iz.padajoce)
        p2 += QStringLiteral(" DESC");
    par[0] = p0;
    par[1] = p1;
    par[2] = p2;
    return par;
}

} // namespace returns
