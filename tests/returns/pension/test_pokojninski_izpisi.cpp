// The premium list window and the printed pension reports (premium list, old M-4,
// the M-4 rows of a year), each printed to PDF and read back through pdftotext.

#include "Okna.h"
#include "ParametriTiska.h"
#include "PokojninskiFixture.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "TestPomoc.h"
#include "contracts/DialogiObrazcev.h"
#include "frmOTISK.h"
#include "pension/Izpispoksez.h"
#include "pension/sifM4disk.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace
{

using namespace returns::pension;

TEST(SeznamPremij, ParametersOfTheSelection)
{
    const struct {
        const char *od, *doD, *zap0, *zap1, *strm0, *strm1;
        const char *par0, *par1, *par3;
    } primeri[] = {
        {"05.01.2024", "", "", "", "", "", " ", "& true  and  datum= datevalue('05.01.2024') ",
         "na dan: 05.01.2024  "},
        {"01.01.2024", "31.03.2024", "", "", "", "", " ",
         "& true  and  datum>=datevalue('01.01.2024') and  datum<=datevalue('31.03.2024')",
         "v obdobju od: 01.01.2024 do: 31.03.2024  "},
        {"05.01.2024", "", "0005", "", "", "", "  Zaposleni: 0005  \r\n",
         "& true  and  datum= datevalue('05.01.2024')  and  delavec='0005'   ", "na dan: 05.01.2024  "},
        {"05.01.2024", "", "10", "9", "A1", "", "  Zaposleni od: 10 do: 9    STRM: A1  \r\n",
         "& true  and  datum= datevalue('05.01.2024')  and  delavec>='10' and  delavec<='9'  and  nalog='A1' "
         "  ",
         "na dan: 05.01.2024  "},
        {"05.01.2024", "", "", "", "A'1", "B1", "  STRM od: A'1 do: B1   \r\n",
         "& true  and  datum= datevalue('05.01.2024')  and nalog>='A''1' and  nalog<='B1' ",
         "na dan: 05.01.2024  "},
    };
    for (const auto &p : primeri) {
        IzborPoksez i;
        i.od = QDate::fromString(p.od, "dd.MM.yyyy");
        i.doDatuma = QDate::fromString(p.doD, "dd.MM.yyyy");
        i.datumod = p.od;
        i.datumdo = p.doD;
        i.zap0 = p.zap0;
        i.zap1 = p.zap1;
        i.strm0 = p.strm0;
        i.strm1 = p.strm1;
        const QVariantList par = parPoksez(i);
        ASSERT_EQ(par.size(), 4);
        EXPECT_EQ(par[0].toString(), QString::fromUtf8(p.par0)) << p.zap0 << p.strm0;
        EXPECT_EQ(par[1].toString(), QString::fromUtf8(p.par1)) << p.zap0 << p.strm0;
        EXPECT_EQ(par[2].toString(), "delavec");
        EXPECT_EQ(par[3].toString(), QString::fromUtf8(p.par3));
    }
}

class PokojninskiIzpisi : public pokojtest::PokojninskiFixture
{
protected:
    void SetUp() override
    {
        PokojninskiFixture::SetUp();
        session.potIzpisi = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
        podjetje("SI12345678", "Šumi & Čož d.o.o.");
        zub->execute("DELETE FROM nalogi");
        zub->execute("INSERT INTO nalogi (nalog, opis) VALUES ('A1', 'Uprava'), ('B1', 'Proizvodnja')");
        app::Okna::pocistiRegister();
        reporting::registrirajOkna();
        returns::registrirajOkna();
        reporting::registrirajTisk();
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    }
    void TearDown() override
    {
        testpomoc::zapriTisk();
        app::Okna::zapriVse();
        PokojninskiFixture::TearDown();
    }
    void vpisi(QLineEdit *e, const char *t)
    {
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        testpomoc::pump();
    }
};

TEST_F(PokojninskiIzpisi, PremiumListFromItsWindow)
{
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime) VALUES ('0005', 'Žnidaršič', 'Ana'), "
                 "('0006', 'Novak', 'Bor'), ('0007', 'Kos', 'Cene')");
    cn().execute("INSERT INTO odpp (delavec, datum, znesek, placnik, nalog) VALUES "
                 "('0005', '2024-01-31', 20, 'P', 'A1'), ('0005', '2024-01-31', 5.5, 'D', 'A1'), "
                 "('0006', '2024-02-29', 1234.5, 'P', 'A1'), ('0007', '2024-01-31', 7, 'P', 'B1'), "
                 "('0006', '2024-04-30', 99, 'P', 'A1')");
    auto *w = qobject_cast<Izpispoksez *>(app::Okna::odpri("Izpispoksez"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    EXPECT_EQ(w->windowTitle(), "IZPIS SEZNAMA PREMIJ");
    for (const char *ime : {"Datumod", "Datumdo", "Zap", "NazivP", "strm", "Nazivstrm", "Dodaj", "Preklici"})
        EXPECT_NE(w->findChild<QWidget *>(ime), nullptr) << ime;
    testpomoc::preveriNaZaslonu(w);
    EXPECT_TRUE(w->Zap->box[1]->isEnabled());

    // Without a start date nothing is printed.
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_TRUE(w->Datumod->hasFocus());
    EXPECT_TRUE(w->isVisible());

    vpisi(w->Datumod, "1,1,2024");
    vpisi(w->Datumdo, "31.03.2024");
    EXPECT_EQ(w->Datumod->text(), "01.01.2024");
    w->strm->box[0]->setFocus();
    w->strm->box[0]->setEditText("A1");
    QTest::keyClick(w->strm->box[0], Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(w->strm->naziv[0]->text(), "Uprava");
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "Izpispoksez.png"));

    // A restored employee that does not exist is looked up again and stops the print.
    w->Zap->box[0]->setEditText("0'9");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Zap->box[0]->hasFocus());
    w->Zap->box[0]->setEditText("");

    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    // The cleared lower bound has disabled its upper one.
    EXPECT_FALSE(w->Zap->box[1]->isEnabled());
    const QVariantList &par = testpomoc::parametriTiska();
    ASSERT_EQ(par.size(), 4);
    EXPECT_EQ(par[0].toString(), "  STRM: A1  \r\n");
    EXPECT_EQ(par[1].toString(),
              "& true  and  datum>=datevalue('01.01.2024') and  datum<=datevalue('31.03.2024') "
              "and  nalog='A1'   ");
    EXPECT_EQ(par[3].toString(), "v obdobju od: 01.01.2024 do: 31.03.2024  ");
    EXPECT_EQ(testpomoc::imeTiska(), "POR_poksez");
    EXPECT_TRUE(testpomoc::tisk().izpis().Vsaknasvojostran);

    const QString besedilo = pokojtest::natisniPdf("POR_poksez");
    for (const char *b :
         {"SEZNAM PREMIJ DODATNEGA POKOJNINSKEGA ZAVAROVANJA", "v obdobju od: 01.01.2024 do: 31.03.2024",
          "STRM: A1", "Žnidaršič Ana", "5,50", "20,00", "Novak Bor", "1.234,50", "1.260,00"})
        EXPECT_TRUE(besedilo.contains(QString::fromUtf8(b))) << b << "\n" << besedilo.toStdString();
    EXPECT_FALSE(besedilo.contains("Kos Cene")) << besedilo.toStdString();
    EXPECT_FALSE(besedilo.contains("99,00")) << besedilo.toStdString();
}

TEST_F(PokojninskiIzpisi, TheYearsM4Rows)
{
    const char *vrstice[][3] = {{"E1", "O", "Novak"}, {"E2", "B", "Žnidaršič"}};
    for (const auto &v : vrstice)
        cn().execute(
            "INSERT INTO m4 (LETO, emso, tipvrstice, obdobjeod, obdobjedo, regstev, priimek, ime, "
            "tedenskiskladur, letniskladur, sturrednodelo, znesekplacaosnova, znesekprispevek) "
            "VALUES (2024, ?, ?, '2024-01-01', '2024-12-31', '5012345678', ?, 'Janez', 40, 2088, 100, "
            "1000, 221)",
            {v[0], v[1], QString::fromUtf8(v[2])});
    auto *w = qobject_cast<sifM4disk *>(app::Okna::odpri(
        "sifM4disk", [](QWidget *o) { static_cast<sifM4disk *>(o)->LETO->setEditText("2024"); }));
    ASSERT_NE(w, nullptr);
    w->obAktivirano();
    QTest::mouseClick(w->izpis, Qt::LeftButton);
    ASSERT_EQ(testpomoc::imeTiska(), "POR_ZPIZ");
    const QString besedilo = pokojtest::natisniPdf("POR_ZPIZ");
    for (const char *b : {"PODATKI ZA ZPIZ (M-4) ZA LETO 2024", "Šumi & Čož d.o.o.", "Novak", "Žnidaršič",
                          "01.01.2024", "31.12.2024", "1.000,00", "2.000,00", "442,00"})
        EXPECT_TRUE(besedilo.contains(QString::fromUtf8(b))) << b << "\n" << besedilo.toStdString();
}

} // namespace
