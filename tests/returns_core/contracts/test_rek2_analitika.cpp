#include "contracts/ObracunPogodbe.h"
#include "contracts/PogodbeNa.h"
#include "contracts/Rek2Zapis.h"

#include <gtest/gtest.h>

using namespace pogodbetest;

namespace
{

class Rek2Analitika : public PogodbeJedro
{
protected:
    void SetUp() override
    {
        PogodbeFixture::SetUp();
        cn().execute(
            "INSERT INTO doh (sifra, Naziv, REK, sifraobr) VALUES ('60', 'Pogodbeno delo', '1110', '1100'), "
            "('61', 'Brez kode', '', '1100'), ('62', 'Brez šifre za obrazec', '1120', '')");
        cn().execute("INSERT INTO prisprek (sd, sifra, tip, procent, aop, ziro) VALUES "
                     "('60', '02', '1', 15.5, '201', 'SI560110000000002'), "
                     "('60', '03', '1', 0, '202', 'SI560110000000003'), "
                     "('60', '01', '5', 25, '221', 'SI560110000000001'), "
                     "('62', '01', '5', 25, '221', 'SI560110000000001')");
        oseba("7", "Čampa", "Žiga");
        oseba("8", "Šef", "Ana");
        oseba("9", "Kos", "Rok", "15");
        cn().execute("UPDATE sifzaposleni SET davcna = '12345678', ht = '2' WHERE oznaka = '7'");
        cn().execute(
            "UPDATE sifzaposleni SET davcna = '90001112', nerezident = 1, davcna_upravao = 'D', "
            "drzava = '276', mednarodnaodlocba = '123/2008', stopnjadohodnine = 10 WHERE oznaka = '8'");
        for (const auto &[delavec, g, o] : std::initializer_list<std::tuple<const char *, double, double>>{
                 {"7", 1000, 10}, {"7", 500, 0}, {"8", 200, 0}, {"9", 100.03, 0}, {"9", 100.03, 0}})
            returns::izracunajPlacilo(cn(), placilo(delavec, "60", "2008-03-31", g, 0, o, 0), "marko");
    }
    std::unique_ptr<db::Recordset> zgradi(const QString &sd = "60")
    {
        returns::VhodREK2 v;
        v.pogoj = "sd='" + sd + "' and datumo=DATEVALUE('31.3.2008')";
        v.vrstaizplacila = "1110 Pogodbeno delo";
        v.datumi = QDate(2008, 4, 5);
        v.sd = sd;
        v.obdobje = "MAREC  2008";
        v.odDatuma = QDate(2008, 3, 31);
        v.zaokrObrazec = 2;
        const auto izRezultata = [this](returns::IzidREK2 izid) {
            for (const rv::Izid::Sporocilo &z : izid.sporocila)
                sporocila << z.naslov + ": " + z.besedilo;
            return std::move(izid.rs);
        };
        return izRezultata(returns::sestaviRSREK_2008(cn(), v));
    }
    QStringList sporocila;
};

QString vr(db::Recordset &rs, const char *ime)
{
    const QVariant v = rs.value(ime);
    if (v.isNull())
        return "null";
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? "true" : "false";
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return QString::number(rs.money(ime).toDouble(), 'f', 2);
}

} // namespace

TEST_F(Rek2Analitika, HeaderAndOneRowPerPayment)
{
    auto rs = zgradi();
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->fieldCount(), 127);
    ASSERT_EQ(rs->recordCount(), 5);
    rs->moveFirst();
    const QList<QPair<const char *, QString>> glava = {
        {"a010XML", "1110"},
        {"a011", "MAREC  2008"},
        {"a011XML", "03.2008"},
        {"a012a", "05.04.2008"},
        {"a013", "4.00"},
        {"a014", "1.00"},
        {"a015", "null"},
        {"a101", "1900.06"},
        {"AR2101", "1900.06"},
        {"AR2102", "200.06"},
        {"AR2103", "200.00"},
        {"AR2106", "100.00"},
        // Each payment's 15 % rounds on its own: 15.00 + 15.00, not 30.01 of the total.
        {"AR2107", "1770.06"},
        {"AR2201a", "15.50"},
        {"AR2201b", "SI560110000000002"},
        {"AR2202c", "0.00"},
        {"AR2205c", "294.51"},
        {"AR2221o", "1900.06"},
        {"AR2015b", "5.00"},
    };
    for (const auto &[ime, p] : glava)
        EXPECT_EQ(vr(*rs, ime), p) << ime;
    // The person rows, each with the contributions of its own payment.
    const char *polja[] = {"aa001",   "aa002",   "aa003",   "aa004",  "aa004a",   "aa005",
                           "aa012",   "aa051a",  "aa052a",  "aa053a", "aa062P04", "aa081O",
                           "aa081S1", "aa082SZ", "aa082SF", "aa086P", "aa091O",   "a101"};
    const QStringList vrstice = {
        "12345678|null|Žiga "
        "Čampa|R|null|false|true|1100|1000.00|100.00|1000.00|155.00|15.50|0.00|true|155.00|225.00|"
        "1900.06",
        "12345678|null|Žiga "
        "Čampa|R|null|false|true|1100|500.00|0.00|500.00|77.50|15.50|0.00|true|77.50|125.00|null",
        "|90001112|Ana Šef|N|276|true|false|1100|200.00|0.00|200.00|31.00|15.50|0.00|true|31.00|50.00|null",
        "|null|Rok Kos|R|null|false|false|1100|100.03|0.00|100.03|15.50|15.50|0.00|true|15.50|21.26|null",
        "|null|Rok Kos|R|null|false|false|1100|100.03|0.00|100.03|15.50|15.50|0.00|true|15.50|21.26|null",
    };
    for (int i = 0; i < vrstice.size(); ++i, rs->moveNext()) {
        QStringList v;
        for (const char *p : polja)
            v << vr(*rs, p);
        EXPECT_EQ(v.join('|'), vrstice[i]) << i;
        EXPECT_EQ(vr(*rs, "a012"), "05.04.2008");
    }
    EXPECT_TRUE(sporocila.isEmpty());
}

TEST_F(Rek2Analitika, IncomeKindWithoutNumericCodeBuildsNothing)
{
    EXPECT_FALSE(zgradi("61"));
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_EQ(sporocila.first(),
              ": NEDEFINIRANA ALI NAPAČNA VRSTA DOHODKA V ŠIFRANTU: PRISPEVKI IN DAVKI - SKUPINE DOHODNINE");
}

TEST_F(Rek2Analitika, KindWithoutFormCodeWarnsOncePerPayment)
{
    returns::izracunajPlacilo(cn(), placilo("7", "62", "2008-03-31", 300, 0, 0, 0), "marko");
    auto rs = zgradi("62");
    ASSERT_TRUE(rs);
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_EQ(sporocila.first(),
              "OPOZORILO!: ŠIFRA DOHODNINE (62) nima vnešene Šifre za obrazec! V PODATKIH SO "
              "NAPAKE : Čampa Žiga  - DOHODEK BO MANJKAL !!!");
    rs->moveFirst();
    EXPECT_EQ(vr(*rs, "aa051a"), "");
    EXPECT_EQ(vr(*rs, "aa091O"), "75.00");
}
