// The premium list window and the printed pension reports (premium list, old M-4,
// the M-4 rows of a year), each printed to PDF and read back through pdftotext.

#include "../../payroll/calc/IzracunFixture.h"
#include "Okna.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "TestPomoc.h"
#include "contracts/ObsegOkvir.h"
#include "frmOTISK.h"
#include "pension/Izpism4.h"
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

class PokojninskiIzpisi : public calctest::IzracunFixture
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        session.potIzpisi = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
        zub = std::make_shared<db::Connection>();
        const QString pot = dir.filePath("ZUBSIF.MDB");
        ASSERT_TRUE(QFile::copy(QStringLiteral(RV_PROGRAM_DIR) + "/RVMDB/ZUBSIF.MDB", pot));
        QFile::setPermissions(pot, QFile::ReadOwner | QFile::WriteOwner);
        zub->openFile(pot);
        zub->execute("DELETE FROM maticni");
        zub->execute("INSERT INTO maticni (davcna, Naziv) VALUES ('SI12345678', 'Šumi & Čož d.o.o.')");
        zub->execute("DELETE FROM nalogi");
        zub->execute("INSERT INTO nalogi (nalog, opis) VALUES ('A1', 'Uprava'), ('B1', 'Proizvodnja')");
        session.cnZub = zub;
        app::Okna::pocistiRegister();
        reporting::registrirajOkna();
        returns::registrirajOkna();
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    }
    void TearDown() override
    {
        reporting::frmOTISK::okno().close();
        app::Okna::zapriVse();
        IzracunFixture::TearDown();
    }
    // The report the engine holds, printed to a PDF under screenshots/, as text.
    QString natisni(const QString &ime)
    {
        reporting::frmOTISK &o = reporting::frmOTISK::okno();
        EXPECT_TRUE(o.nalozeno());
        o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
        QDir().mkpath(QStringLiteral(RV_BUILD_DIR) + "/screenshots");
        o.datotekaPdf = QStringLiteral(RV_BUILD_DIR) + "/screenshots/" + ime + ".pdf";
        QFile::remove(o.datotekaPdf);
        QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
        QProcess t;
        t.start("pdftotext", {"-layout", o.datotekaPdf, "-"});
        EXPECT_TRUE(t.waitForFinished(30000));
        return QString::fromUtf8(t.readAllStandardOutput());
    }
    void vpisi(QLineEdit *e, const char *t)
    {
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        testpomoc::pump();
    }
    std::shared_ptr<db::Connection> zub;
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
    QApplication::setActiveWindow(w);
    testpomoc::pump();
    EXPECT_EQ(w->windowTitle(), "IZPIS SEZNAMA PREMIJ");
    for (const char *ime : {"Datumod", "Datumdo", "Zap", "NazivP", "strm", "Nazivstrm", "Dodaj", "Preklici"})
        EXPECT_NE(w->findChild<QWidget *>(ime), nullptr) << ime;
    testpomoc::preveriNaZaslonu(w);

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
    const QVariantList &par = session.PAR;
    ASSERT_EQ(par.size(), 4);
    EXPECT_EQ(par[0].toString(), "  STRM: A1  \r\n");
    EXPECT_EQ(par[1].toString(),
              "& true  and  datum>=datevalue('01.01.2024') and  datum<=datevalue('31.03.2024') "
              "and  nalog='A1'   ");
    EXPECT_EQ(par[3].toString(), "v obdobju od: 01.01.2024 do: 31.03.2024  ");
    EXPECT_EQ(session.odDatuma, QDate(2024, 1, 1));
    EXPECT_EQ(reporting::frmOTISK::okno().ImeIzpisa, "POR_poksez");
    EXPECT_TRUE(reporting::frmOTISK::okno().Vsaknasvojostran);

    const QString besedilo = natisni("POR_poksez");
    for (const char *b :
         {"SEZNAM PREMIJ DODATNEGA POKOJNINSKEGA ZAVAROVANJA", "v obdobju od: 01.01.2024 do: 31.03.2024",
          "STRM: A1", "Žnidaršič Ana", "5,50", "20,00", "Novak Bor", "1.234,50", "1.260,00"})
        EXPECT_TRUE(besedilo.contains(QString::fromUtf8(b))) << b << "\n" << besedilo.toStdString();
    EXPECT_FALSE(besedilo.contains("Kos Cene")) << besedilo.toStdString();
    EXPECT_FALSE(besedilo.contains("99,00")) << besedilo.toStdString();
}

TEST_F(PokojninskiIzpisi, OldPaperM4)
{
    vp("01", "U", "", "");
    cn().execute("UPDATE vp SET m4 = 'R'");
    for (int i = 1; i <= 3; ++i) {
        const QString o = QString("000%1").arg(i);
        cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, emso, usposobljenost) "
                     "VALUES (?, ?, 'Ime', '0101980500000', '01')",
                     {o, "Priimek" + o});
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, status) "
                     "VALUES (?, '2024-06-30', '01', 160, 1000, 'O')",
                     {o});
    }
    auto *w = qobject_cast<Izpism4 *>(app::Okna::odpri("Izpism4"));
    ASSERT_NE(w, nullptr);
    w->Datumod->setText("01.01.2024");
    w->Datumdo->setText("31.12.2024");
    w->Regstev->setText("5012345678");
    QTest::mouseClick(w->izpis, Qt::LeftButton);
    ASSERT_EQ(reporting::frmOTISK::okno().ImeIzpisa, "POR_M4");
    const QString besedilo = natisni("POR_M4");
    for (const char *b : {"PODATKI O ZAVAROVANCIH ZA M-4", "Registrska številka zavezanca: 5012345678",
                          "v obdobju od: 01.01.2024", "Priimek0001 Ime", "Priimek0003 Ime",
                          "0101980500000", "12 00", "1.000,00", "3.000,00", "Število zavarovancev: 3"})
        EXPECT_TRUE(besedilo.contains(QString::fromUtf8(b))) << b << "\n" << besedilo.toStdString();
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
    ASSERT_EQ(reporting::frmOTISK::okno().ImeIzpisa, "POR_ZPIZ");
    const QString besedilo = natisni("POR_ZPIZ");
    for (const char *b : {"PODATKI ZA ZPIZ (M-4) ZA LETO 2024", "Šumi & Čož d.o.o.", "Novak", "Žnidaršič",
                          "01.01.2024", "31.12.2024", "1.000,00", "2.000,00", "442,00"})
        EXPECT_TRUE(besedilo.contains(QString::fromUtf8(b))) << b << "\n" << besedilo.toStdString();
}

} // namespace
