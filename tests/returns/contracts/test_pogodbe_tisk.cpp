// The shipped prints of the contract payments, the payroll tax and the self-employed return,
// each printed to PDF from the record its window builds; pdftotext shows what they hold.

#include "Rek2Fixture.h"
#include "TiskPomoc.h"
#include "contracts/DavekRazredi.h"
#include "contracts/Rek2Izhod.h"
#include "contracts/Rek2Zapis.h"
#include "contracts/ZapisOPSVZ.h"

using namespace pogodbetest;

namespace
{

class PogodbeTisk : public Rek2Fixture
{
protected:
    void SetUp() override
    {
        Rek2Fixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(odpriZubsif());
        session.potIzpisi = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
        session.delovniImenik = dir.path() + "/";
        cn().execute("UPDATE prisprek SET naziv = 'Akontacija dohodnine' WHERE sifra = '01'");
        cn().execute("INSERT INTO davekna (zg_meja, procent) VALUES (5000, 20), (1000, 10)");
        for (const auto &[status, osnova, vrednost, neplacano] :
             std::initializer_list<std::tuple<const char *, double, double, double>>{
                 {"O", 900, 90, 0}, {"O", 6000, 1200, 0}, {"P", 800, 80, 5}, {"P", 7000, 1400, 25.5}})
            cn().execute("INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, "
                         "vrednost, neplacano) VALUES ('7', '2008-03-31', '60', '6', ?, 'P', ?, ?, ?)",
                         {status, osnova, vrednost, neplacano});
    }
    static void vsebuje(const QString &besedilo, const QStringList &deli, const char *porocilo)
    {
        for (const QString &d : deli)
            EXPECT_TRUE(besedilo.contains(d)) << porocilo << ": " << d.toStdString() << "\n"
                                              << besedilo.toStdString();
    }
};

} // namespace

TEST_F(PogodbeTisk, TheReturnItsIndividualDataAndTheCalculation)
{
    const QDate d(2008, 3, 31);
    auto rek = returns::oldsestaviRSREK(cn(), vhodREK2());
    rek->moveFirst();
    vsebuje(tiskpomoc::natisniVPdf("POR_pogrek", rek.get(),
                                   returns::parREK2(returns::IzhodREK2::Rek, "40", 1, d, false)),
            {"REK-2", "Žiga Čampa & Šef d.o.o.", "MAREC 2008", "a101", "1.800,01", "AR2201c", "AR2205c",
             "163,33"},
            "POR_pogrek");
    auto ana = returns::sestaviRSREK_2008(cn(), vhodREK2()).rs;
    ASSERT_TRUE(ana);
    ana->moveFirst();
    vsebuje(tiskpomoc::natisniVPdf("POR_REK2ana", ana.get(),
                                   returns::parREK2(returns::IzhodREK2::Individualni, "40", 1, d, false)),
            {"INDIVIDUALNI PODATKI REK-2", "MAREC 2008", "Žiga Čampa", "Ana Šef", "1.000,00", "100,01"},
            "POR_REK2ana");
    vsebuje(tiskpomoc::natisniVPdf("POR_rek2pog", nullptr,
                                   returns::parREK2(returns::IzhodREK2::Obracun, "40", 1, d, false)),
            {"OBRAČUN IZPLAČIL PO POGODBAH", "Čampa Žiga", "1.000,00", "Akontacija dohodnine", "225,00",
             "PRISPEVKI IN DAVKI"},
            "POR_rek2pog");
}

TEST_F(PogodbeTisk, ThePayrollTaxListingAndItsRecalculationByBrackets)
{
    returns::VhodDavka v;
    returns::IzbiraDavka iz;
    iz.datumod = QDate(2008, 3, 31);
    const QVariantList par = returns::parDavka(iz);
    v.pogoj = par[1].toString().mid(1);
    auto rs = returns::sestaviRS(cn(), v);
    vsebuje(tiskpomoc::natisniVPdf("POR_obrdavka", rs.get(), par),
            {"OBRAČUN DAVKA NA IZPLAČANE PLAČE", "MAREC 2008", "1 od", " do ", "1.000,00", "5.000,00",
             "900,00", "6.000,00", "1.200,00"},
            "POR_obrdavka");
    const QVariantList parP = returns::parPoracuna(QDate(2008, 3, 31), "7", "", QDate(2008, 4, 10));
    v.pogoj = parP[1].toString().mid(1);
    auto rsP = returns::sestaviRSporacuna(cn(), v);
    vsebuje(tiskpomoc::natisniVPdf("POR_pordavka", rsP.get(), parP),
            {"PORAČUN DAVKA NA IZPLAČANE PLAČE", "APRIL 2008", "Zaposleni: 7", "2 od", "800,00", "7.000,00",
             "1.400,00", "25,50"},
            "POR_pordavka");
}

TEST_F(PogodbeTisk, TheSelfEmployedReturn)
{
    oseba("5", "Novak", "Zala");
    cn().execute(
        "UPDATE sifzaposleni SET razmerje = 'Z', davcna = '12345678', ulica = 'Pot 1', kraj = 'Celje', "
        "davcna_upravai = '11' WHERE oznaka = '5'");
    cn().execute("INSERT INTO davcne (sifra, Naziv) VALUES ('11', 'DU Celje')");
    cn().execute("INSERT INTO prometp (delavec, datumo, sifra, tip, status, procent, neplacano, vrednost) "
                 "VALUES ('5', '2009-03-31', '02', '2', 'O', 15.5, 0, 155.25)");
    returns::PoljaOPSVZ p;
    p.datum = "31.03.2009";
    p.Datumod = "01.03.2009";
    p.Datumdo = "31.03.2009";
    auto izid = returns::sestaviRSOPSVZ(cn(), *session.cnZub, p);
    ASSERT_TRUE(izid.rs);
    izid.rs->moveFirst();
    vsebuje(tiskpomoc::natisniVPdf("POR_obracun", izid.rs.get(), QVariantList(8, QString())),
            {"OPSVZ", "3. 2009", "Novak", "DU Celje", "F210Z", "155,25", "F500P"}, "POR_obracun");
}

TEST(ParametriPoracuna, EntriesToTheBlank)
{
    const struct {
        const char *od, *do_;
        QDate izplacilo;
        const char *p0, *p1, *p6;
    } primeri[] = {
        {"", "", QDate(2008, 4, 10), " ", "& tip='6' and status='P'  and  datumo= datevalue('31.03.2008') ",
         "APRIL  2008"},
        {"0001", "", QDate(), "  Zaposleni: 0001  \r\n",
         "& tip='6' and status='P'  and  datumo= datevalue('31.03.2008')  and  delavec='0001'   ",
         "DECEMBER  1899"},
        {"0001", "0050", QDate(2008, 4, 10), "  Zaposleni od: 0001 do: 0050   \r\n",
         "& tip='6' and status='P'  and  datumo= datevalue('31.03.2008')  and  delavec>='0001' and  "
         "delavec<='0050' ",
         "APRIL  2008"},
    };
    for (const auto &p : primeri) {
        const QVariantList par = returns::parPoracuna(QDate(2008, 3, 31), p.od, p.do_, p.izplacilo);
        ASSERT_EQ(par.size(), 7);
        EXPECT_EQ(par[0].toString(), p.p0);
        EXPECT_EQ(par[1].toString(), p.p1);
        EXPECT_EQ(par[2].toString(), "oznaka");
        EXPECT_EQ(par[3].toString(), " ");
        EXPECT_EQ(par[4].toString(), "& true ");
        EXPECT_EQ(par[5].toString(), "& ");
        EXPECT_EQ(par[6].toString(), p.p6);
    }
}
