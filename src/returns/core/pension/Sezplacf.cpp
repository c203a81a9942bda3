#include "Sezplacf.h"

#include "Virpn2.h"
#include "db/Connection.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include "CelaDatoteka.h"
#include <optional>

namespace returns::pension
{

IzidSezplacf sestaviSezplacf(db::Connection &cnRV, db::Connection &cnZub, const IzborSezplacf &izbor)
{
    IzidSezplacf izid;
    // A check that stops the file before it is made, as the window tells it.
    const QString naslovPreverjanja = QStringLiteral("NAPAKA!");
    const int znak = rv::sporocilo::Kriticno;
    const struct {
        const char *sifra, *ime;
    } kode[] = {{"40", "Pokojninski načrt"},
                {"41", "Številka kolektivne pogodbe"},
                {"49", "Oznaka pokojninske družbe"}};
    QString vrednosti[3];
    for (int i = 0; i < 3; ++i) {
        const auto v = beriOdpk(cnRV, kode[i].sifra);
        if (!v) {
            static_cast<rv::Izid &>(izid) = rv::Izid::zavrnjen(
                rv::Izid::Vrsta::Podatki, manjkaSifra(kode[i].sifra, kode[i].ime), naslovPreverjanja, znak);
            return izid;
        }
        vrednosti[i] = zubs::vNiz(v->opisnipodatek).trimmed();
    }
    const QString nacrt = vrednosti[0], pogodba = vrednosti[1], druzba = vrednosti[2].left(3);
    const QString davcna = cnZub.scalar(QStringLiteral("SELECT davcna FROM maticni")).toString();
    const auto obracun =
        cnRV.query(QStringLiteral("SELECT datumo FROM datumobr WHERE datumo = ?"), {izbor.datum}).rows;
    if (obracun.isEmpty()) {
        static_cast<rv::Izid &>(izid) = rv::Izid::zavrnjen(
            rv::Izid::Vrsta::Vnos, QStringLiteral("Datum izplačila ni definiran!"), naslovPreverjanja, znak);
        return izid;
    }
    QString sql = QStringLiteral("SELECT SUM(p.znesek), MAX(z.davcna), MAX(z.oznaka), MAX(p.delavec) FROM "
                                 "odpp p LEFT JOIN sifzaposleni z "
                                 "ON z.oznaka = p.delavec WHERE p.datum = ?");
    if (!izbor.zaposleni)
        sql += QStringLiteral(" AND p.placnik <> 'D'");
    if (!izbor.podjetje)
        sql += QStringLiteral(" AND p.placnik <> 'P'");
    sql += QStringLiteral(" GROUP BY p.delavec");
    const auto premije = cnRV.query(sql, {izbor.datum}).rows;
    if (premije.isEmpty()) {
        izid.brezPremij = true;
        return izid;
    }
    const QString crlf = QStringLiteral("\r\n");
    QString besedilo = druzba + QLatin1Char(';') + davcna + QLatin1Char(';') +
                       izbor.datum.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char(';') +
                       zubs::poravnajDesno(izbor.mopr.trimmed(), 2, QStringLiteral("0")) +
                       QStringLiteral(";F;0088") + zubs::poravnajDesno(pogodba, 9, QStringLiteral("0")) +
                       crlf;
    for (const auto &r : premije) {
        // A premium of no known employee has no tax number to write: the file is not made.
        if (r[2].isNull()) {
            static_cast<rv::Izid &>(izid) =
                rv::Izid::neuspel(QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\nZaposleni ") +
                                      r[3].toString() + QStringLiteral(" ne obstaja v šifrantu."),
                                  QStringLiteral("Napaka"), znak);
            izid.skupaj = Money();
            return izid;
        }
        const Money znesek = Money::fromVariant(r[0]).round(2, Money::Rounding::HalfEven);
        izid.skupaj += znesek;
        // Two decimals, the decimal comma, no grouping: "25,50".
        besedilo += QStringLiteral("POD;") + r[1].toString() + QLatin1Char(';') +
                    znesek.format(2, false).trimmed() + QLatin1Char(';') + nacrt + crlf;
    }
    izid.vsebina = zubs::encodeWindows1250(besedilo);
    return izid;
}

rv::Izid zapisiSezplacf(const QString &pot, const IzidSezplacf &izid)
{
    const QString razlog = paths::zapisiCelo(pot, izid.vsebina);
    if (!razlog.isEmpty())
        return rv::Izid::neuspel(QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\n") + razlog,
                                 QStringLiteral("Napaka"), rv::sporocilo::Kriticno);
    rv::Izid z;
    z.datotek = 1;
    z.vrstic = int(izid.vsebina.count("\r\n"));
    z.dodaj(rv::Izid::Vrsta::Obvestilo, uspehSezplacf(izid.skupaj), QStringLiteral("Zapis na disketo"),
            rv::sporocilo::Informacija);
    return z;
}

QString uspehSezplacf(Money skupaj)
{
    return QStringLiteral("Zapis datoteke je uspešno končan. Skupaj premij:") + zubs::formatAmount(skupaj, 2);
}

} // namespace returns::pension
