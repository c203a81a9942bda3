// The self-employed person's contribution return: the record's fields, its XML against a
// golden file, and the window's dates, checks and hand-over.

#include "Okna.h"
#include "ParametriTiska.h"
#include "PogodbeFixture.h"
#include "TestPomoc.h"
#include "XmlPisec.h"
#include "XmlPomoc.h"
#include "contracts/IzpisXML.h"
#include "contracts/RegistracijaPogodbe.h"
#include "contracts/ZapisOPSVZ.h"
#include "frmOTISK.h"
#include "ui/Sporocilo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pogodbetest;
using testpomoc::pump;
namespace sp = rv::sporocilo;

namespace
{

const QString porocilaOPSVZ = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";

class Opsvz : public PogodbeFixture
{
protected:
    void SetUp() override
    {
        PogodbeFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(odpriZubsif(" 02 123 45 67"));
        // Blanks round the name are trimmed in the return.
        session.cnZub->execute("UPDATE maticni SET Naziv = ' Žiga Čampa & Šef d.o.o. '");
        oseba("1", "Delavec", "Navaden");
        oseba("9", "Čampa", "Žiga");
        cn().execute(
            "UPDATE sifzaposleni SET razmerje = 'Z', davcna = '12345678', ulica = 'Pot 1', "
            "kraj = 'Celje', davcna_upravai = '11', urtedensko = 37.5, invalid = 101 WHERE oznaka = '9'");
        cn().execute("INSERT INTO davcne (sifra, Naziv) VALUES ('11', 'DU Celje')");
        cn().execute("INSERT INTO razredi (razred, vrednost) VALUES ('ZAS', 1234.5678)");
        cn().execute("INSERT INTO vp (sifra, Naziv, tip) VALUES ('01', 'Redno', 'R'), ('02', 'Dopust', 'D'), "
                     "('03', 'Bolniška', 'N'), ('04', 'Nadure', 'F'), ('05', 'Prevoz', 'P')");
        const struct {
            const char *delavec, *vp, *status;
            double ur, vrednost;
        } vrstice[] = {{"9", "01", "O", 150.25, 1500}, {"9", "02", "O", 8, 80},
                       {"9", "03", "O", 8.5, 60.1234}, {"9", "04", "O", 2.5, 30},
                       {"9", "05", "O", 10, 99},       {"9", "01", "", 10, 100},
                       {"1", "01", "O", 160, 1600}};
        for (const auto &v : vrstice)
            cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, status) VALUES "
                         "(?, '2009-03-31', ?, ?, ?, ?)",
                         {v.delavec, v.vp, v.ur, v.vrednost, v.status});
        prispevki({{"02", 15.5, 10, 155.1234},
                   {"06", 0.1, 0, 1},
                   {"81", 1, 0, 10},
                   {"85", 2, 0.5, 20},
                   {"01", 8.85, 0, 88.5},
                   {"03", 6.56, 0, 65.6},
                   {"10", 1, 0, 99}});
    }
    struct Prispevek {
        const char *sifra;
        double procent, neplacano, vrednost;
    };
    void prispevki(std::initializer_list<Prispevek> p)
    {
        cn().execute("DELETE FROM prometp");
        for (const auto &v : p)
            cn().execute(
                "INSERT INTO prometp (delavec, datumo, sifra, tip, status, procent, neplacano, vrednost) "
                "VALUES ('9', '2009-03-31', ?, '2', 'O', ?, ?, ?)",
                {v.sifra, v.procent, v.neplacano, v.vrednost});
    }
    returns::PoljaOPSVZ polja(const QString &datum = "31.03.2009")
    {
        returns::PoljaOPSVZ p;
        p.datum = datum;
        p.Datumod = "01.03.2009";
        p.Datumdo = datum;
        p.razlog = "Prijava";
        p.Datumprijave = "02.03.2009";
        return p;
    }
    returns::IzidOPSVZ zgradi(const returns::PoljaOPSVZ &p)
    {
        returns::IzidOPSVZ izid = returns::sestaviRSOPSVZ(cn(), *session.cnZub, p);
        for (const rv::Izid::Sporocilo &z : izid.sporocila)
            opozorila << z.naslov + ": " + z.besedilo;
        return izid;
    }
    static QString vrednost(db::Recordset &rs, const char *polje)
    {
        const QVariant v = rs.value(polje);
        if (v.isNull())
            return QStringLiteral("<null>");
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return v.toString();
    }
    QStringList opozorila;
};

} // namespace

TEST_F(Opsvz, EveryFieldOfTheRecord)
{
    auto izid = zgradi(polja());
    ASSERT_TRUE(izid.rs) << qPrintable(izid.besedilo());
    db::Recordset &rs = *izid.rs;
    EXPECT_EQ(rs.fieldCount(), 73);
    EXPECT_EQ(rs.field(0).name, "HMESEC");
    EXPECT_EQ(rs.field(72).name, "CSD");
    const struct {
        const char *polje, *vrednost;
    } pricakovano[] = {
        {"HMESEC", " 3. 2009"},
        {"HDAVCNA", "12345678"},
        {"HZASEBNIK", "Žiga Čampa & Šef d.o.o."},
        {"HIME", "Žiga"},
        {"HPRIIMEK", "Čampa"},
        {"HSEDEZ", "Šolska 3 Maribor"},
        {"HBIVALISCE", "Pot 1 Celje"},
        {"HNASLOV", "Šolska 3"},
        {"HKRAJ", "Maribor"},
        {"WORKFLOWID", "O"},
        {"F001", "01.03.2009"},
        {"F001a", "31.03.2009"},
        {"F002", "Prijava"},
        {"F030a", " 02 123 45 67"},
        {"F040a", "Pot 1"},
        {"F050a", "11"},
        {"F050b", "DU Celje"},
        {"F060", "37"},
        {"F070", "True"},
        {"F080", "False"},
        {"F090", "<null>"},
        {"F090a", "<null>"},
        {"F090h", "<null>"},
        // R and D: 150.25 + 8 hours; N: 8.5 hours to the even 8; F: 2.5 to 2.
        {"F120U", "158"},
        {"F120ZO", "1580"},
        {"F130U", "8"},
        {"F130ZO", "60.1234"},
        {"F140U", "2"},
        {"F150U", "0"},
        {"F160U", "0"},
        {"F170U", "168"},
        {"F110U", "168"},
        {"F170ZO", "1640.1234"},
        {"F110ZO", "1234.5678"},
        {"F210S", "15.5"},
        {"F210O", "10"},
        {"F210Z", "155.1234"},
        {"F220S", "0.1"},
        {"F220Z", "1"},
        // Codes 81 and 85 both belong to 230: the one read last stands.
        {"F230S", "2"},
        {"F230O", "0.5"},
        {"F230Z", "20"},
        {"F240R", "<null>"},
        {"F240O", "10.5"},
        {"F240Z", "176.1234"},
        {"F310S", "8.85"},
        {"F310Z", "88.5"},
        {"F320S", "<null>"},
        {"F340Z", "88.5"},
        {"F430S", "6.56"},
        {"F430Z", "65.6"},
        {"F410Z", "<null>"},
        {"F450Z", "65.6"},
        {"F500O", "10.5"},
        {"F500P", "330.2234"},
        {"CN", "<null>"},
        {"CSD", "02.03.2009"},
    };
    rs.moveFirst();
    for (const auto &p : pricakovano)
        EXPECT_EQ(vrednost(rs, p.polje), QString::fromUtf8(p.vrednost)) << p.polje;
    EXPECT_TRUE(opozorila.isEmpty());
}

TEST_F(Opsvz, MonthWeeklyHoursAndAbsenceAsTables)
{
    EXPECT_EQ(returns::mesecOPSVZ(QDate(2009, 3, 31)), " 3. 2009");
    EXPECT_EQ(returns::mesecOPSVZ(QDate(2010, 11, 30)), " 11. 2010");
    const struct {
        QVariant ure;
        int f060;
    } ure[] = {{QVariant(), 40}, {0.0, 40}, {0.5, 40}, {37.5, 37}, {40.0, 40}};
    for (const auto &u : ure)
        EXPECT_EQ(returns::urTedenskoOPSVZ(u.ure), u.f060) << u.ure.toString().toStdString();
    // `invalid` 100 is no quota person; an absence with a first day carries its boxes, empty ones too.
    cn().execute("UPDATE sifzaposleni SET invalid = 100, urtedensko = NULL WHERE oznaka = '9'");
    auto p = polja("30.11.2010");
    p.DatumPrviDan = "03.11.2010";
    p.DatumPolnicasOD = "03.11.2010";
    p.sifrazadrzanosti = "01";
    auto izid = zgradi(p);
    ASSERT_TRUE(izid.rs);
    EXPECT_EQ(vrednost(*izid.rs, "HMESEC"), " 11. 2010");
    EXPECT_EQ(vrednost(*izid.rs, "F060"), "40");
    EXPECT_EQ(vrednost(*izid.rs, "F070"), "False");
    EXPECT_EQ(vrednost(*izid.rs, "F090"), "1");
    EXPECT_EQ(vrednost(*izid.rs, "F090a"), "03.11.2010");
    EXPECT_EQ(vrednost(*izid.rs, "F090b_to"), "");
    EXPECT_EQ(vrednost(*izid.rs, "F090f"), "01");
    // Nothing calculated on that date: hours and bases 0, no contribution field set.
    EXPECT_EQ(vrednost(*izid.rs, "F120U"), "0");
    EXPECT_EQ(vrednost(*izid.rs, "F120ZO"), "0");
    EXPECT_EQ(vrednost(*izid.rs, "F210S"), "<null>");
    EXPECT_EQ(vrednost(*izid.rs, "F500P"), "<null>");
}

TEST_F(Opsvz, ContributionGroupsOfTheEdgeList)
{
    struct Primer {
        std::initializer_list<Prispevek> vrstice;
        QStringList polja; // field=value
    };
    const Primer primeri[] = {
        {{{"01", 8.85, 0, 88.5}},
         {"F310S=8.85", "F310Z=88.5", "F340Z=88.5", "F500P=88.5", "F240O=0", "F240Z=0", "F450Z=0", "F500O=0",
          "F210S=<null>", "F230Z=<null>", "F410S=<null>", "F440Z=<null>"}},
        {{{"10", 1, 0, 5}, {"99", 1, 0, 5}, {"8", 1, 0, 5}},
         {"F230Z=<null>", "F240Z=0", "F500P=0", "F210S=<null>"}},
        {{{"04", 1, 0, 1}, {"05", 2, 0, 2}, {"07", 3, 0, 3}, {"08", 4, 0, 4}, {"09", 5, 0, 5}},
         {"F410Z=1", "F320Z=2", "F440Z=3", "F420Z=4", "F330Z=5", "F340Z=7", "F450Z=8", "F500P=15"}},
        {{}, {"F210S=<null>", "F240O=<null>", "F500O=<null>", "F500P=<null>"}},
    };
    for (const Primer &p : primeri) {
        prispevki(p.vrstice);
        auto izid = zgradi(polja());
        ASSERT_TRUE(izid.rs);
        for (const QString &pv : p.polja)
            EXPECT_EQ(pv.section('=', 0, 0) + "=" +
                          vrednost(*izid.rs, pv.section('=', 0, 0).toLatin1().constData()),
                      pv);
    }
}

TEST_F(Opsvz, MissingTaxOfficeWarnsAndStopsNothing)
{
    for (const char *urad : {"77", ""}) {
        opozorila.clear();
        cn().execute("UPDATE sifzaposleni SET davcna_upravai = ? WHERE oznaka = '9'", {QString(urad)});
        auto izid = zgradi(polja());
        ASSERT_TRUE(izid.rs);
        EXPECT_EQ(opozorila, QStringList{"Opozorilo: Davčna uprava ne obstaja v šifrantu!"});
        EXPECT_EQ(vrednost(*izid.rs, "F050b"), "X");
        EXPECT_EQ(vrednost(*izid.rs, "F050a"), urad);
        EXPECT_EQ(vrednost(*izid.rs, "F310Z"), "88.5");
    }
    // No date and no self-employed person stop the request with their messages.
    EXPECT_EQ(zgradi(polja("  .  .    ")).besedilo(), " Vnesi datum obračuna!");
    cn().execute("UPDATE sifzaposleni SET razmerje = 'D'");
    EXPECT_EQ(zgradi(polja()).besedilo(), " V bazi ni zasebnika !");
}

TEST_F(Opsvz, XmlAgainstTheGoldenFile)
{
    auto izid = zgradi(polja());
    ASSERT_TRUE(izid.rs);
    izid.rs->moveFirst();
    session.potIzpisi = porocilaOPSVZ;
    reporting::XmlPisec p(session);
    p.nastaviDefinicijo(porocilaOPSVZ + "XML_OPSVZ.INI");
    p.Rs0 = izid.rs.get();
    p.ura = [] { return QDateTime(QDate(2009, 4, 5), QTime(12, 0)); };
    p.PAR = QVariantList(8, QString());
    ASSERT_TRUE(p.pripravi());
    const QString xml = dir.filePath("OPSVZ.xml");
    const auto z = p.XML_TELO(porocilaOPSVZ + "XML_OPSVZ.XDF", xml);
    ASSERT_TRUE(z.zapisano) << z.besedilo().toStdString();
    xmlpomoc::primerjajZlato(xml, QStringLiteral(RV_TEST_DATA_DIR), "XML_OPSVZ.golden.xml");
    int postavk = 0;
    const auto el = xmlpomoc::razcleni(xml, postavk);
    EXPECT_EQ(xmlpomoc::najdi(el, "name"), "Žiga Čampa & Šef d.o.o.");
    EXPECT_EQ(xmlpomoc::najdi(el, "taxNumber"), "12345678");
    EXPECT_EQ(xmlpomoc::najdi(el, "HMESEC"), " 3. 2009");
    EXPECT_EQ(xmlpomoc::najdi(el, "F060"), "37");
    EXPECT_EQ(xmlpomoc::najdi(el, "F070"), "true");
    EXPECT_EQ(xmlpomoc::najdi(el, "F080"), "false");
    EXPECT_EQ(xmlpomoc::najdi(el, "F210Z"), "155.12");
    EXPECT_EQ(xmlpomoc::najdi(el, "F090"), "<ni>");
    const QString glava =
        xmlpomoc::izrezi(xml, "edp:Header", "http://edavki.durs.si/Documents/Schemas/EDP-Common-1.xsd",
                         dir.filePath("glava.xml"));
    EXPECT_EQ(xmlpomoc::xmllint(RV_SHEME_DIR "EDP-Common-1.xsd", glava), "");
}

TEST_F(Opsvz, TheWindowProposesDatesChecksThemAndHandsTheReturnOn)
{
    returns::registrirajPogodbe();
    reporting::registrirajTisk();
    QStringList sporocila;
    sp::nastaviScenarij({[&](const sp::Zahteva &z) {
                             sporocila << z.naslov + " | " + z.besedilo;
                             return int(sp::Ok);
                         },
                         {}});
    QPointer<returns::IzpisXML> w = qobject_cast<returns::IzpisXML *>(app::Okna::odpri("IzpisXML"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(testpomoc::pocakajAktivno(w));
    EXPECT_EQ(w->windowTitle(), "Priprava XML za uvoz v e-davke");
    EXPECT_EQ(QApplication::focusWidget(), w->datum);
    const struct {
        QDate danes;
        const char *datum, *od;
    } predlogi[] = {{QDate(2024, 3, 15), "29.02.2024", "01.02.2024"},
                    {QDate(2024, 1, 10), "31.12.2023", "01.12.2023"}};
    for (const auto &p : predlogi) {
        w->predlagajDatume(p.danes);
        EXPECT_EQ(w->datum->text(), p.datum);
        EXPECT_EQ(w->Datumdo->text(), p.datum);
        EXPECT_EQ(w->Datumod->text(), p.od);
        EXPECT_EQ(w->vrstadokumenta->text(), "O");
    }
    // A date that is none keeps the focus; the period follows the run date whenever it is left.
    vpisiPolje(w->Datumod, "31022024");
    EXPECT_EQ(QApplication::focusWidget(), w->Datumod);
    vpisiPolje(w->Datumod, "15022024");
    vpisiPolje(w->datum, "31032009");
    EXPECT_EQ(w->Datumdo->text(), "31.03.2009");
    EXPECT_EQ(w->Datumod->text(), "01.03.2009");
    // Enter and Down move on, Up moves back.
    w->datum->setFocus();
    QTest::keyClick(w->datum, Qt::Key_Return);
    EXPECT_TRUE(w->Datumod->hasFocus());
    QTest::keyClick(w->Datumod, Qt::Key_Down);
    EXPECT_TRUE(w->Datumdo->hasFocus());
    QTest::keyClick(w->Datumdo, Qt::Key_Up);
    EXPECT_TRUE(w->Datumod->hasFocus());
    // The absence boxes are passed by until the first day is clicked.
    EXPECT_EQ(w->DatumPolnicasOD->focusPolicy(), Qt::ClickFocus);
    QTest::mouseClick(w->DatumPrviDan, Qt::LeftButton);
    pump();
    EXPECT_EQ(w->DatumPolnicasOD->focusPolicy(), Qt::StrongFocus);
    testpomoc::preveriNaZaslonu(w);
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "IzpisXML.png"));
    QTest::mouseClick(w->Izpis, Qt::LeftButton);
    pump();
    reporting::frmOTISK &tisk = testpomoc::tisk();
    EXPECT_EQ(tisk.izpis().ImeIzpisa, "POR_obracun");
    ASSERT_TRUE(tisk.izpis().Rs0);
    EXPECT_EQ(tisk.izpis().Rs0->value("HMESEC").toString(), " 3. 2009");
    EXPECT_EQ(testpomoc::parametriTiska(), QVariantList(8, QString()));
    EXPECT_TRUE(w); // the window stays for further requests
    tisk.close();
    // A double click on the background brings back the values of the last request.
    w->datum->setText("01.01.2020");
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(w->datum->text(), "31.03.2009");
    // Without a self-employed person: the message, nothing handed on.
    cn().execute("UPDATE sifzaposleni SET razmerje = 'D'");
    QTest::mouseClick(w->Izpis, Qt::LeftButton);
    pump();
    EXPECT_EQ(sporocila.value(0), "Napaka |  V bazi ni zasebnika !");
    w->close();
}
