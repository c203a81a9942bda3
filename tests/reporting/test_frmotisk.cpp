#include "IzpisFixture.h"
#include "Izpislog.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "Prenosioffice.h"
#include "RegistracijaIzpisi.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "Zaslon.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "frmPARnal.h"
#include "text/RWINI1.h"
#include "text/codepages.h"
#include "ui/PoselOkna.h"
#include "ui/zub_forme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iostream>
#include <memory>

using namespace reporting;
using testrep::u8;

namespace
{

class OknoIzpisaTest : public testrep::IzpisFixture
{
protected:
    void SetUp() override
    {
        IzpisFixture::SetUp();
        // The windows of a report reach the print window by the registry.
        reporting::registrirajTisk();
    }
    void TearDown() override
    {
        delete testpomoc::oknoTiska();
        IzpisFixture::TearDown();
    }

    void pisiDefinicijo(const QString &mapa, const QString &ime, const QString &besedilo)
    {
        QString t = besedilo;
        t.replace("\n", "\r\n");
        QFile f(mapa + "/" + ime);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zubs::encodeWindows1250(t));
    }

    void ulog()
    {
        const char *vrstice[][3] = {
            {"marko", "2024-03-01 07:55:00", "2024-03-01 15:10:00"},
            {"marko\\ana", "2024-03-02 08:01:00", "2024-03-02 16:00:00"},
            {"janez", "2024-03-03 09:30:00", ""},
            {"peter", "2024-03-05 10:00:00", "2024-03-05 11:00:00"},
        };
        // One login of a company kept deep in folders: its path wraps inside the "Baza" column.
        const QString dolga = u8("C:\\Programi\\Plače\\Podjetja\\Podjetje z zelo dolgim imenom d.o.o\\"
                                 "Leto 2024\\Obračuni in poročila\\RV.MDB");
        for (auto &v : vrstice)
            seja.cnRV->execute("INSERT INTO ulog (uporabnik, datum_vstopa, odprta_baza, datum_izstopa) "
                               "VALUES (?, ?, ?, ?)",
                               {QString(v[0]), QString(v[1]),
                                QString(v[0]) == "janez" ? dolga : QString("C:\\RV\\RV.MDB"),
                                *v[2] ? QVariant(QString(v[2])) : QVariant()});
    }

    static void posnemi(QWidget *w, const QString &ime)
    {
        EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/" + ime));
    }
};

// A variant that names its printer lets events through once the printer is picked: only inside a command
// of the window, so that nothing closes or deletes it under the pick.
TEST_F(OknoIzpisaTest, AVariantPickedLetsEventsThroughOnlyInsideACommand)
{
    const QString mapa = dir.filePath("izpisi");
    QDir().mkpath(mapa);
    seja.potIzpisi = mapa + "/";
    pisiDefinicijo(mapa, "POR_x.INI", "[Ime]\nimeizpisa=Prvi\n");
    pisiDefinicijo(mapa, "POR_xa.INI", "[Ime]\nimeizpisa=Drugi\nTISKALNIK=Pisarna\n");
    frmOTISK &o = testpomoc::tiskaj("POR_x", {QVariant()});
    ASSERT_EQ(o.Combotip->count(), 2);
    const rv::ui::PoselOkna *posel = rv::ui::PoselOkna::od(&o);
    ASSERT_TRUE(posel);
    bool vIzbiri = false, prepuscen = false, zaseden = false;
    QTimer med;
    QObject::connect(&med, &QTimer::timeout, [&] {
        if (!vIzbiri || prepuscen)
            return;
        prepuscen = true;
        zaseden = posel->zaseden();
    });
    med.start(0);
    o.Combotip->setFocus();
    vIzbiri = true;
    QTest::keyClick(o.Combotip, Qt::Key_Down);
    vIzbiri = false;
    ASSERT_EQ(o.Combotip->currentIndex(), 1);
    ASSERT_TRUE(prepuscen) << "the pick let events through";
    EXPECT_TRUE(zaseden) << "inside a command of the window";
    EXPECT_FALSE(posel->zaseden());
}

TEST_F(OknoIzpisaTest, ListsVariantsInCodeOrderAndTakesTheirSettings)
{
    const QString mapa = dir.filePath("izpisi");
    QDir().mkpath(mapa);
    seja.potIzpisi = mapa + "/";
    pisiDefinicijo(mapa, "POR_x.INI", "[Ime]\nimeizpisa=Prvi\n[NASTAVITVE]\nFONT=Arial,10,B\nFORMAT=L\n");
    pisiDefinicijo(mapa, "POR_xa.INI", "[Ime]\nimeizpisa=Tretji\n[NASTAVITVE]\nFONT=Courier New,9\n");
    pisiDefinicijo(mapa, "POR_xB.INI", "[NASTAVITVE]\nkopij=2\nHCRTE=da\n");
    pisiDefinicijo(mapa, "POR_y.INI", "[Ime]\nimeizpisa=Drug izpis\n");
    frmOTISK &o = testpomoc::tiskaj("POR_x", {QVariant()});
    EXPECT_TRUE(o.nalozeno());
    EXPECT_FALSE(o.Command3->isVisible());
    ASSERT_EQ(o.Combotip->count(), 3);
    EXPECT_EQ(o.imenaDefinicij(), (QStringList{"POR_x.INI", "POR_xB.INI", "POR_xa.INI"}));
    EXPECT_EQ(o.Combotip->itemText(0), "Prvi");
    EXPECT_EQ(o.Combotip->itemText(1), "");
    EXPECT_TRUE(o.Lezece->isChecked());
    EXPECT_EQ(o.izpis().pisavaIzpisa.family(), "Arial");
    EXPECT_TRUE(o.izpis().pisavaIzpisa.bold());

    o.Combotip->setCurrentIndex(1);
    o.Combotip_Click();
    EXPECT_EQ(o.Kopij->currentText(), "2");
    EXPECT_TRUE(o.Chkcrta->isChecked());
    o.Combotip->setCurrentIndex(2);
    o.Combotip_Click();
    EXPECT_EQ(o.izpis().pisavaIzpisa.family(), "Courier New");
    EXPECT_DOUBLE_EQ(o.izpis().pisavaIzpisa.pointSizeF(), 9);
    EXPECT_TRUE(o.izpis().pisavaIzpisa.bold()); // no attribute is switched off

    // Fields that are not numbers are corrected when left.
    o.Strando->setText("abc");
    QFocusEvent izhod(QEvent::FocusOut);
    QApplication::sendEvent(o.Strando, &izhod);
    EXPECT_EQ(o.Strando->text(), "1");

    o.TLrob->setText("5");
    o.close();
    EXPECT_FALSE(o.nalozeno());
    EXPECT_EQ(RWINI1::citajIni("Frmotisk", "Tlrob", zub::datotekaForm()), "5");
    EXPECT_EQ(RWINI1::citajIni("Frmotisk", "imeizpisa", zub::datotekaForm()), "POR_xa.INI");
    EXPECT_TRUE(o.Command3->isVisibleTo(&o));
}

TEST_F(OknoIzpisaTest, PrintsToPdfAndClosesPreviewsAndReportsAPrinterThatFails)
{
    zaposleni();
    frmOTISK &o = testpomoc::tiskaj("POR_zapstrm", {QVariant(), QVariant()});
    ASSERT_EQ(o.Combotip->count(), 1);
    o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
    o.Comboprt_Click();
    posnemi(&o, "frmOTISK.png");

    // Preview: the pages recorded, page 1 shown.
    QTest::mouseClick(o.Command2, Qt::LeftButton);
    ASSERT_NE(o.zaslon(), nullptr);
    Zaslon &z = *o.zaslon();
    const int strani = int(z.pregledStrani.size()) - 1;
    EXPECT_GE(strani, 2);
    EXPECT_EQ(z.Strani->maximum(), strani);
    EXPECT_EQ(z.Strani->value(), 1);
    EXPECT_EQ(z.Label1->text(), "Stran: 1");
    posnemi(&z, "Zaslon.png");
    z.Strani->setValue(2);
    EXPECT_EQ(z.Label1->text(), "Stran: 2");
    EXPECT_TRUE(o.isVisible()); // the window stays after a preview

    // The whole document printed from the preview.
    z.datotekaPdf = pdfPot("Zaslon_vse.pdf");
    z.Comboprt->setCurrentIndex(z.Comboprt->findText("PDF"));
    QTest::mouseClick(z.NatisniVse, Qt::LeftButton);
    EXPECT_EQ(stranePdf(z.datotekaPdf).size(), strani);

    // Print: the PDF holds the same pages and the window closes.
    o.datotekaPdf = pdfPot("frmOTISK.pdf");
    QFile::remove(o.datotekaPdf);
    QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
    EXPECT_FALSE(o.nalozeno());
    EXPECT_EQ(stranePdf(o.datotekaPdf).size(), strani);
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());

    // A printer that cannot be opened is reported, not passed over.
    testpomoc::tiskaj("POR_zapstrm", {QVariant(), QVariant()});
    o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
    o.datotekaPdf = dir.filePath("ni/mape/izpis.pdf");
    o.Commandtisk_Click();
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    EXPECT_TRUE(rv::sporocilo::zgodovina().at(0).besedilo.startsWith(u8("MED TISKOM JE PRIŠLO DO NAPAKE! ")));
    EXPECT_FALSE(QFileInfo::exists(o.datotekaPdf));
}

// A definition whose sizing key is out of range is refused before a printer or a file is
// opened: the message names the definition, the key and its value.
TEST_F(OknoIzpisaTest, KeyOutOfRangeOpensNoPrinterAndNoFile)
{
    const QString mapa = dir.filePath("izpisi");
    QDir().mkpath(mapa);
    seja.potIzpisi = mapa + "/";
    zaposleni();
    pisiDefinicijo(mapa, "POR_meja.INI",
                   "[Ime]\nimeizpisa=Meja\n[NASTAVITVE]\nZG_ROB=99999999999999999999\n[RS]\nRSNUM=1\n"
                   "SQL11=SELECT oznaka FROM sifzaposleni\nCN1=CNRV\n"
                   "[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=1\nP1=Oznaka\nP1D=RS1.OZNAKA\n");
    frmOTISK &o = testpomoc::tiskaj("POR_meja", {QVariant()});
    o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
    o.datotekaPdf = pdfPot("POR_meja.pdf");
    QFile::remove(o.datotekaPdf);
    QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    const QString sporocilo = rv::sporocilo::zgodovina().at(0).besedilo;
    EXPECT_TRUE(sporocilo.contains("POR_meja.INI")) << sporocilo.toStdString();
    EXPECT_TRUE(sporocilo.contains("ZG_ROB")) << sporocilo.toStdString();
    EXPECT_TRUE(sporocilo.contains("99999999999999999999")) << sporocilo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(o.datotekaPdf));
}

// Choosing a variant takes its margins in twips; a value far outside the range
// is held at the range's end (the print then refuses it by name), never
// converted as it stands.
TEST_F(OknoIzpisaTest, ChoosingAVariantHoldsItsMarginsInRange)
{
    const QString mapa = dir.filePath("izpisi");
    QDir().mkpath(mapa);
    seja.potIzpisi = mapa + "/";
    const struct {
        const char *zgoraj, *levo;
        int zgorajTwipov, levoTwipov;
    } primeri[] = {
        {"10", "20", 567, 1134},
        {"99999999999999999999", "-99999999999999999999", 56700, -56700},
        {"40000000000", "1000", 56700, 56700},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.zgoraj);
        pisiDefinicijo(mapa, "POR_rob.INI",
                       QString("[Ime]\nimeizpisa=Rob\n[NASTAVITVE]\nZG_ROB=%1\nLEVI_ROB=%2\n[RS]\nRSNUM=1\n"
                               "SQL11=SELECT oznaka FROM sifzaposleni\nCN1=CNRV\n")
                           .arg(p.zgoraj, p.levo));
        frmOTISK &o = testpomoc::tiskaj("POR_rob", {QVariant()});
        EXPECT_EQ(o.izpis().zgornjiRob, p.zgorajTwipov);
        EXPECT_EQ(o.izpis().leviRob, p.levoTwipov);
        o.close();
    }
}

TEST_F(OknoIzpisaTest, ListingOfLoginsBetweenTwoDatesToPreviewAndPdf)
{
    ulog();
    auto *d = new Izpislog;
    // Typed into once the window manager has made it the active window.
    ASSERT_TRUE(testpomoc::pokaziAktivno(d));
    QTest::keyClicks(d->Datumod, "02.03.2024");
    QTest::keyClicks(d->Datumdo, "03,03,2024");
    EXPECT_EQ(d->Datumdo->displayText(), "03.03.2024");
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(testpomoc::parametriTiska().size(), 3);
    EXPECT_EQ(testpomoc::parametriTiska().at(0).toString(), "V obdobju od: 02.03.2024 do: 03.03.2024  \r\n");
    EXPECT_EQ(testpomoc::parametriTiska().at(2).toString(), "datum_vstopa");

    frmOTISK &o = testpomoc::tisk();
    ASSERT_TRUE(o.isVisible());
    EXPECT_EQ(o.izpis().ImeIzpisa, "POR_log");
    EXPECT_TRUE(o.izpis().Vsaknasvojostran);
    EXPECT_FALSE(o.Command3->isVisible());
    ASSERT_EQ(o.Combotip->count(), 1);

    o.Command2_Click();
    ASSERT_NE(o.zaslon(), nullptr);
    const auto &strani = o.zaslon()->pregledStrani;
    ASSERT_EQ(strani.size(), 2);
    const QStringList t = besedila(strani.at(1));
    EXPECT_TRUE(t.contains("marko\\ana"));
    EXPECT_TRUE(t.contains("janez"));
    EXPECT_FALSE(t.contains("marko"));
    EXPECT_FALSE(t.contains("peter"));
    EXPECT_TRUE(t.contains("V obdobju od: 02.03.2024 do: 03.03.2024  "));
    posnemi(o.zaslon(), "Zaslon_POR_log.png");

    o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
    o.datotekaPdf = pdfPot("POR_log.pdf");
    o.Commandtisk_Click();
    const QStringList pdf = stranePdf(o.datotekaPdf);
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_TRUE(pdf.at(0).contains("IZPIS PRIJAV V PROGRAM"));
    EXPECT_TRUE(pdf.at(0).contains("02.03.2024 08:01:00"));
    EXPECT_TRUE(pdf.at(0).contains("03.03.2024 09:30:00"));
    EXPECT_FALSE(pdf.at(0).contains("01.03.2024 07:55"));

    // The main menu's entry "Izpis prijav" opens the dialog by its window name.
    reporting::registrirajOkna();
    QWidget *izMenija = app::Okna::odpri("Izpislog");
    EXPECT_NE(qobject_cast<Izpislog *>(izMenija), nullptr);
    if (izMenija)
        izMenija->close();

    // One day only; the first day is required.
    auto *e = new Izpislog;
    ASSERT_TRUE(testpomoc::pokaziAktivno(e));
    EXPECT_EQ(e->Datumod->displayText(), "02.03.2024"); // remembered the same day
    e->Datumod->clear();
    e->Datumdo->clear();
    QTest::mouseClick(e->Dodaj, Qt::LeftButton);
    EXPECT_TRUE(e->isVisible());
    QTest::keyClicks(e->Datumod, "05.03.2024");
    QTest::mouseClick(e->Dodaj, Qt::LeftButton);
    EXPECT_EQ(testpomoc::parametriTiska().at(0).toString(), " Na dan: 05.03.2024  \r\n");
    o.Command2_Click();
    const QStringList dan = besedila(o.zaslon()->pregledStrani.value(1));
    EXPECT_TRUE(dan.contains("peter"));
    EXPECT_FALSE(dan.contains("janez"));
    o.close();
}

} // namespace

namespace
{

class NalepkaTest : public testrep::IzpisFixture
{
};

TEST_F(NalepkaTest, DialogStoresWhatTheOperatorChose)
{
    struct Primer {
        const char *vp, *kolicina;
        QVariant vp_, kolicina_;
    };
    const Primer primeri[] = {
        {"12,5", "3", "12,50", 3.0},
        {"1234.5", "2,5", "1.234,50", 2.0},
        {"abc", "", "abc", 0.0},
    };
    for (const Primer &pr : primeri) {
        QVariantList var{"PARNAL", "1", "Ime", "K", 1.0, "", ""};
        frmPARnal d(var);
        EXPECT_EQ(d.Naziv->text(), "Ime");
        d.Naziv->setText("Novo ime");
        d.Vpcena->setText(pr.vp);
        d.kolicina->setText(pr.kolicina);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        EXPECT_EQ(var.at(2), "Novo ime");
        EXPECT_EQ(var.at(5).toString(), pr.vp_.toString()) << pr.vp;
        EXPECT_EQ(var.at(4), pr.kolicina_) << pr.kolicina;
        EXPECT_EQ(var.at(0), "PARNAL");
    }
    QVariantList var{"PARNAL", "1", "Ime", "K", 5.0, "", ""};
    {
        frmPARnal d(var);
        d.show();
        EXPECT_TRUE(d.grab().save(testpomoc::slike() + "/frmPARnal.png"));
        d.Naziv->setText("Spremenjeno");
        QTest::mouseClick(d.Preskoci, Qt::LeftButton);
    }
    EXPECT_EQ(var.at(4), 0.0);
    EXPECT_EQ(var.at(2), "Ime");
    frmPARnal(var).Command1_Click();
    EXPECT_EQ(var.at(0), "VSE");
    frmPARnal(var).CancelButton_Click();
    EXPECT_EQ(var.at(0), "CANCEL");
    QVariantList kratek(3);
    EXPECT_THROW(frmPARnal{kratek}, std::out_of_range);
}

TEST_F(NalepkaTest, LabelReportAsksPerRecordUntilAllOrCancel)
{
    zaposleni();
    QFile f(dir.filePath("POR_nal.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[NASTAVITVE]\r\nNVAR=6\r\n[RS]\r\nRSNUM=1\r\nSQL11=SELECT oznaka FROM sifzaposleni WHERE "
        "oznaka<='0004' "
        "ORDER BY oznaka\r\nCN1=CNRV\r\n[GLAVA]\r\nVAR(0)=PARNAL\r\n[TELO]\r\nNRS=1\r\n[TELO1]\r\nRS=1\r\n"
        "[TELO_INIT1]\r\nVAR(1)=RS1.OZNAKA\r\n[POLJA1]\r\nNP=1\r\nP1=Nalepka\r\nP1D=VAR(1)\r\n"
        "[KONEC_STRANI]\r\nT1=konec\r\n");
    f.close();
    for (const char *odgovor : {"VSE", "CANCEL"}) {
        Izpis i(seja);
        i.ImeIzpisa = "POR_nal";
        i.nastaviDefinicijo(dir.filePath("POR_nal.INI"));
        int vprasanj = 0;
        i.parametriNalepke = [&] {
            frmPARnal d(i.VAR);
            ++vprasanj;
            if (vprasanj == 1)
                d.OKButton_Click();
            else if (QByteArray(odgovor) == "VSE")
                d.Command1_Click();
            else
                d.CancelButton_Click();
        };
        const auto p = vPregled(i);
        ASSERT_EQ(p.size(), 2);
        const QStringList t = besedila(p.at(1));
        if (QByteArray(odgovor) == "VSE") {
            EXPECT_EQ(vprasanj, 2);
            EXPECT_EQ(t, (QStringList{"Nalepka", "0001", "0002", "0003", "0004", "konec"}));
        } else {
            EXPECT_EQ(vprasanj, 2);
            EXPECT_EQ(t, (QStringList{"Nalepka", "0001"})); // nothing more, not even the page end
        }
    }
}

} // namespace

namespace
{

class OknoIzvozaTest : public OknoIzpisaTest
{
};

TEST_F(OknoIzvozaTest, ExportButtonsWriteAndOpenOnlyWhatTheRunWrote)
{
    const QString mapa = dir.filePath("izpisi");
    QDir().mkpath(mapa);
    seja.potIzpisi = mapa + "/";
    zaposleni();
    pisiDefinicijo(
        mapa, "POR_iz.INI",
        "[Ime]\nimeizpisa=Zaposleni\n[RS]\nRSNUM=1\nSQL11=SELECT oznaka FROM sifzaposleni\nCN1=CNRV\n"
        "[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=1\nP1=Oznaka\nP1D=RS1.OZNAKA\n");
    pisiDefinicijo(mapa, "POR_slab.INI",
                   "[Ime]\nimeizpisa=Slab\n[RS]\nRSNUM=1\nSQL11=SELECT nic FROM nikjer\nCN1=CNRV\n"
                   "[TELO]\nNRS=1\n[TELO1]\nRS=1\n");
    QStringList odprto;
    frmOTISK &o = testpomoc::tiskaj("POR_iz", {QVariant()});
    o.odpriDatoteko = [&](const QString &p) { odprto << p; };
    o.datotekaXlsx = dir.filePath("iz.xlsx");
    QTest::mouseClick(o.XGumb, Qt::LeftButton);
    EXPECT_EQ(odprto, QStringList{dir.filePath("iz.xlsx")});
    EXPECT_FALSE(o.nalozeno());

    frmOTISK &p = testpomoc::tiskaj("POR_iz", {QVariant()});
    p.datotekaCsv = dir.filePath("iz.csv");
    QTest::mouseClick(p.Command5, Qt::LeftButton);
    QFile csv(dir.filePath("iz.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().startsWith("Oznaka\r\n\"0001\"\r\n"));

    odprto.clear();
    frmOTISK &s = testpomoc::tiskaj("POR_slab", {QVariant()});
    s.odpriDatoteko = [&](const QString &p) { odprto << p; };
    s.datotekaXlsx = dir.filePath("iz.xlsx");
    QTest::mouseClick(s.XGumb, Qt::LeftButton);
    EXPECT_TRUE(odprto.isEmpty());
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    EXPECT_EQ(rv::sporocilo::zgodovina().at(0).besedilo, u8("MED TISKOM JE PRIŠLO DO NAPAKE!"));
    EXPECT_GT(QFileInfo(dir.filePath("iz.xlsx")).size(), 0); // the earlier workbook stays
}

// An export that no program opens tells where its file went: the workbook when the desktop
// has no program for it, the CSV file a definition names (never opened).
TEST_F(OknoIzvozaTest, ExportsThatNoProgramOpensSayWhereTheFileWent)
{
    const QString mapa = dir.filePath("izpisi");
    QDir().mkpath(mapa);
    seja.potIzpisi = mapa + "/";
    zaposleni();
    const QString telo = "[RS]\nRSNUM=1\nSQL11=SELECT oznaka FROM sifzaposleni\nCN1=CNRV\n"
                         "[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=1\nP1=Oznaka\nP1D=RS1.OZNAKA\n";
    pisiDefinicijo(mapa, "POR_iz.INI", "[Ime]\nimeizpisa=Zaposleni\n" + telo);
    pisiDefinicijo(mapa, "POR_csv.INI", "[Ime]\nimeizpisa=Csv\n[NASTAVITVE]\nCSV=iz_def.csv\n" + telo);
    QStringList poskusi;
    reporting::odpiralnikDokumentov() = [&](const QString &p) {
        poskusi << p;
        return false;
    };
    struct Primer {
        const char *izpis;
        QString pot;
    };
    const Primer primeri[] = {{"POR_iz", dir.filePath("iz.xlsx")}, {"POR_csv", dir.filePath("iz_def.csv")}};
    for (const Primer &pr : primeri) {
        rv::sporocilo::pocistiZgodovino();
        frmOTISK &o = testpomoc::tiskaj(pr.izpis, {QVariant()});
        o.datotekaXlsx = dir.filePath("iz.xlsx");
        QTest::mouseClick(o.XGumb, Qt::LeftButton);
        EXPECT_TRUE(QFileInfo::exists(pr.pot)) << pr.izpis;
        ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1) << pr.izpis;
        EXPECT_TRUE(rv::sporocilo::zgodovina().at(0).besedilo.contains(pr.pot))
            << rv::sporocilo::zgodovina().at(0).besedilo.toStdString();
        delete testpomoc::oknoTiska();
    }
    EXPECT_EQ(poskusi, QStringList{dir.filePath("iz.xlsx")}); // the CSV file is never handed to a program
    reporting::odpiralnikDokumentov() = nullptr;
}

} // namespace

// A caller's run reaches the print window through the registry whole: the report's name, its
// parameters, the record (shared, so the caller may let it go) and the flags; the open window
// takes the next run, a flag left unsaid stays as the last report left it, and a record of
// another type opens nothing.
TEST_F(OknoIzpisaTest, ACallersRunArrivesWholeThroughTheRegistry)
{
    app::Okna::pocistiRegister();
    reporting::registrirajTisk();
    auto zapis = std::make_shared<db::Recordset>();
    const std::weak_ptr<db::Recordset> zapisKlicatelja = zapis;
    frmOTISK::Vhod v{.izpis = QStringLiteral("POR_zapstrm"),
                     .par = {QStringLiteral("naslov"), QStringLiteral("& pogoj")},
                     .zapis = std::move(zapis),
                     .vsakaNaSvojoStran = true,
                     .brezPostavk = true,
                     .brezNapredka = true,
                     .faks = true,
                     .stevilkaFaksa = QStringLiteral("01 555 00 11")};
    QWidget *w = app::Okna::odpri(QStringLiteral("frmOTISK"), v);
    v = {};
    frmOTISK *o = testpomoc::oknoTiska();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(w, o);
    EXPECT_TRUE(o->isVisible());
    EXPECT_TRUE(o->nalozeno());
    EXPECT_EQ(o->izpis().ImeIzpisa, "POR_zapstrm");
    EXPECT_EQ(o->izpis().PAR, (QVariantList{QStringLiteral("naslov"), QStringLiteral("& pogoj")}));
    EXPECT_EQ(o->izpis().Rs0, zapisKlicatelja.lock());
    EXPECT_NE(o->izpis().Rs0, nullptr) << "the window shares the record";
    EXPECT_TRUE(o->izpis().Vsaknasvojostran);
    EXPECT_TRUE(o->izpis().DOKBREZPOSTAVK);
    EXPECT_TRUE(o->izpis().Nedovolistatus);
    EXPECT_TRUE(o->Command3->isVisible());
    EXPECT_EQ(o->Mfax, "01 555 00 11");
    // The variants of the report handed, as the window loaded them when shown.
    EXPECT_GE(o->Combotip->count(), 1);

    // The open window takes the next run; the page-break flag unsaid stays set.
    ASSERT_NE(app::Okna::odpri(QStringLiteral("frmOTISK"), frmOTISK::Vhod{QStringLiteral("POR_x"), {1}}),
              nullptr);
    EXPECT_EQ(testpomoc::oknoTiska(), o);
    EXPECT_EQ(o->izpis().ImeIzpisa, "POR_x");
    EXPECT_EQ(o->izpis().PAR, QVariantList{1});
    EXPECT_EQ(o->izpis().Rs0, nullptr);
    EXPECT_TRUE(o->izpis().Vsaknasvojostran);
    EXPECT_FALSE(o->izpis().DOKBREZPOSTAVK);
    EXPECT_FALSE(o->izpis().Nedovolistatus);
    EXPECT_FALSE(o->Command3->isVisible());
    EXPECT_TRUE(o->Mfax.isEmpty());

    // Closed, it is shown again on the report it is handed, its variants read anew.
    o->close();
    ASSERT_NE(app::Okna::odpri(QStringLiteral("frmOTISK"), frmOTISK::Vhod{QStringLiteral("POR_zapstrm"), {}}),
              nullptr);
    EXPECT_EQ(testpomoc::oknoTiska(), o);
    EXPECT_TRUE(o->nalozeno());
    EXPECT_GE(o->Combotip->count(), 1);
    o->close();

    // A record of another type opens nothing and leaves the window as it was.
    struct DrugVhod {
        QString izpis;
    };
    EXPECT_EQ(app::Okna::odpri(QStringLiteral("frmOTISK"), DrugVhod{QStringLiteral("POR_x")}), nullptr);
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(o->izpis().ImeIzpisa, "POR_zapstrm");
    app::Okna::zapriVse();
}

namespace
{

// A record of the caller's: one column X, the rows named by a prefix and a number.
std::shared_ptr<db::Recordset> zapisKlicatelja(const QString &predpona, int vrstic)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->appendField("X", 202, 20);
    rs->openFabricated();
    for (int i = 1; i <= vrstic; ++i) {
        rs->addNew();
        rs->setValue("X", predpona + QString::number(i));
        rs->update();
    }
    return rs;
}

class PoselOknaTest : public OknoIzpisaTest
{
protected:
    void SetUp() override
    {
        OknoIzpisaTest::SetUp();
        const QString mapa = dir.filePath("izpisi");
        QDir().mkpath(mapa);
        seja.potIzpisi = mapa + "/";
        // Every row prints the caller's record and the run's parameter.
        pisiDefinicijo(mapa, "POR_zapis.INI",
                       "[Ime]\nimeizpisa=Zapis\n[RS]\nRSNUM=1\nRS1=RS0\n[TELO]\nNRS=1\n[TELO1]\nRS=1\n"
                       "[POLJA1]\nNP=2\nP1=Vrsta\nP1D=RS1.X\nP2=Klic\nP2D=PAR(1)\n");
        pisiDefinicijo(mapa, "POR_drugo.INI", "[Ime]\nimeizpisa=Drugo\n");
    }
    // The print window on the first caller's run, which lets its record go: the window holds it alone.
    frmOTISK &prviKlic()
    {
        frmOTISK::Vhod v{
            .izpis = "POR_zapis", .par = {QVariant(), "prvi"}, .zapis = zapisKlicatelja("A", 40)};
        prviZapis = v.zapis;
        frmOTISK &o = testpomoc::tiskaj(v);
        v = {};
        o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
        o.Comboprt_Click();
        return o;
    }
    // The first run's output, whole: every row of its own record with its own parameter.
    void celPrvi(const QString &pdf)
    {
        const QString t = stranePdf(pdf).join("\n");
        for (int i = 1; i <= 40; ++i)
            EXPECT_TRUE(QRegularExpression(QString("\\bA%1\\s+prvi\\b").arg(i)).match(t).hasMatch())
                << "A" << i << "\n"
                << t.toStdString();
        EXPECT_FALSE(t.contains("drugi"));
        EXPECT_FALSE(t.contains("B1"));
    }
    std::weak_ptr<db::Recordset> prviZapis;
};

// Two callers' runs handed while a print runs (the print lets events through) wait for the
// print's end: the PDF holds the first run whole, from the record the job kept though its caller
// let it go; a second press meanwhile starts nothing; then the window shows the second run, which
// prints as its own, and after it the third, another report with its own variants.
TEST_F(PoselOknaTest, ARunHandedDuringAPrintWaitsForItsEnd)
{
    frmOTISK &o = prviKlic();
    o.datotekaPdf = pdfPot("POR_zapis_prvi.pdf");
    QFile::remove(o.datotekaPdf);
    bool medTiskom = false;
    QTimer::singleShot(0, [&] {
        medTiskom = !o.Commandtisk->isEnabled();
        app::Okna::odpri("frmOTISK", frmOTISK::Vhod{.izpis = "POR_zapis",
                                                    .par = {QVariant(), "drugi"},
                                                    .zapis = zapisKlicatelja("B", 3)});
        app::Okna::odpri("frmOTISK", frmOTISK::Vhod{.izpis = "POR_drugo", .par = {QVariant(), "tretji"}});
        o.Commandtisk_Click();
    });
    QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
    EXPECT_TRUE(medTiskom);
    celPrvi(o.datotekaPdf);
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());

    testpomoc::pump();
    EXPECT_TRUE(prviZapis.expired()) << "the first record goes with its job";
    ASSERT_EQ(testpomoc::oknoTiska(), &o);
    EXPECT_TRUE(o.isVisible());
    EXPECT_TRUE(o.nalozeno());
    EXPECT_EQ(o.izpis().PAR.value(1).toString(), "drugi");
    ASSERT_NE(o.izpis().Rs0, nullptr);
    EXPECT_EQ(o.izpis().Rs0->recordCount(), 3);
    o.datotekaPdf = pdfPot("POR_zapis_drugi.pdf");
    QFile::remove(o.datotekaPdf);
    QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
    const QString t = stranePdf(o.datotekaPdf).join("\n");
    for (const char *vrsta : {"B1", "B2", "B3"})
        EXPECT_TRUE(QRegularExpression(QString("\\b%1\\s+drugi\\b").arg(vrsta)).match(t).hasMatch())
            << vrsta << "\n"
            << t.toStdString();
    EXPECT_FALSE(t.contains("A1"));

    testpomoc::pump();
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(o.izpis().ImeIzpisa, "POR_drugo");
    EXPECT_EQ(o.izpis().PAR.value(1).toString(), "tretji");
    EXPECT_EQ(o.imenaDefinicij(), QStringList{"POR_drugo.INI"});
    QTest::mouseClick(o.CommandCancel, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_FALSE(o.isVisible());
}

// A caller that wants its run printed says so in the run (as the register of orders does for its
// later orders): the print is done when the window takes that run, after the runs handed before it,
// and never on a run the window shows for the operator.
TEST_F(PoselOknaTest, ARunHandedToBePrintedIsPrintedWhenItsTurnComes)
{
    frmOTISK &o = prviKlic();
    o.datotekaPdf = pdfPot("POR_zapis_prvi.pdf");
    QFile::remove(o.datotekaPdf);
    QTimer::singleShot(0, [&] {
        for (const char *klic : {"drugi", "tretji"})
            app::Okna::odpri("frmOTISK",
                             frmOTISK::Vhod{.izpis = "POR_zapis",
                                            .par = {QVariant(), klic},
                                            .zapis = zapisKlicatelja(klic[0] == 'd' ? "B" : "C", 2)});
    });
    QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
    celPrvi(o.datotekaPdf);
    testpomoc::pump();
    ASSERT_EQ(o.izpis().PAR.value(1).toString(), "drugi");

    // The caller hands its run to be printed while "tretji" still waits.
    const QString pdf = pdfPot("POR_zapis_cetrti.pdf");
    QFile::remove(pdf);
    o.datotekaPdf = pdf;
    app::Okna::odpri("frmOTISK", frmOTISK::Vhod{.izpis = "POR_zapis",
                                                .par = {QVariant(), "cetrti"},
                                                .zapis = zapisKlicatelja("D", 2),
                                                .dejanje = frmOTISK::Dejanje::Tiskaj});
    testpomoc::pump();
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "nothing is printed that the operator did not ask for";
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(o.izpis().PAR.value(1).toString(), "drugi");

    // The operator lets "drugi" go: "tretji" is shown, still nothing printed.
    QTest::mouseClick(o.CommandCancel, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(o.izpis().PAR.value(1).toString(), "tretji");
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // Then "cetrti" comes and is printed on its own record, and the window closes after its print.
    o.datotekaPdf = pdf;
    QTest::mouseClick(o.CommandCancel, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString t = stranePdf(pdf).join("\n");
    for (const char *vrsta : {"D1", "D2"})
        EXPECT_TRUE(QRegularExpression(QString("\\b%1\\s+cetrti\\b").arg(vrsta)).match(t).hasMatch())
            << vrsta << "\n"
            << t.toStdString();
    EXPECT_FALSE(t.contains("B1"));
    EXPECT_FALSE(t.contains("C1"));
    EXPECT_FALSE(o.isVisible());
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
}

// The window closed while a print runs, by the operator or by the registry closing every window
// (a company switch), is left to its job: the PDF is whole, and the window closes (or goes, for
// the registry) when the job has ended.
TEST_F(PoselOknaTest, AWindowClosedDuringItsPrintClosesWhenThePrintHasEnded)
{
    const struct {
        const char *kdo;
        std::function<void(frmOTISK &)> zapri;
        bool ostane;
    } primeri[] = {
        {"operator", [](frmOTISK &o) { o.close(); }, true},
        {"registry", [](frmOTISK &) { app::Okna::zapriVse(); }, false},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.kdo);
        frmOTISK &o = prviKlic();
        const QPointer<frmOTISK> okno(&o);
        o.datotekaPdf = pdfPot(QString("POR_zapis_%1.pdf").arg(p.kdo));
        QFile::remove(o.datotekaPdf);
        bool medTiskom = false, odprto = false;
        QTimer::singleShot(0, [&] {
            medTiskom = !o.Commandtisk->isEnabled();
            p.zapri(o);
            odprto = okno && o.isVisible();
        });
        QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
        EXPECT_TRUE(medTiskom);
        celPrvi(pdfPot(QString("POR_zapis_%1.pdf").arg(p.kdo)));
        testpomoc::pump();
        EXPECT_EQ(!okno.isNull(), p.ostane);
        if (okno) {
            EXPECT_TRUE(odprto);
            EXPECT_FALSE(okno->isVisible());
            EXPECT_FALSE(okno->nalozeno());
        }
        EXPECT_TRUE(prviZapis.expired());
    }
}

// Runs handed during the operator's print with their intents: to be printed, to be shown, to be
// printed. The first is printed once the print has ended, the second then stays shown, and the third
// waits for the operator: it is printed when he lets the shown run go (closes the window), after which
// the window closes. Each is taken once, printed on its own record.
TEST_F(PoselOknaTest, ARunToBeShownStaysUntilTheOperatorLetsItGoAndThePrintBehindItWaits)
{
    frmOTISK &o = prviKlic();
    o.datotekaPdf = pdfPot("POR_zapis_prvi.pdf");
    QFile::remove(o.datotekaPdf);
    const QString drugi = pdfPot("POR_zapis_drugi.pdf"), cetrti = pdfPot("POR_zapis_cetrti.pdf");
    QFile::remove(drugi);
    QFile::remove(cetrti);
    QTimer::singleShot(0, [&] {
        const struct {
            const char *klic, *vrsta;
            frmOTISK::Dejanje dejanje;
        } klici[] = {{"drugi", "B", frmOTISK::Dejanje::Tiskaj},
                     {"tretji", "C", frmOTISK::Dejanje::Pokazi},
                     {"cetrti", "D", frmOTISK::Dejanje::Tiskaj}};
        for (const auto &k : klici)
            app::Okna::odpri("frmOTISK", frmOTISK::Vhod{.izpis = "POR_zapis",
                                                        .par = {QVariant(), k.klic},
                                                        .zapis = zapisKlicatelja(k.vrsta, 2),
                                                        .dejanje = k.dejanje});
        // The window's next print goes to the second caller's file.
        o.datotekaPdf = drugi;
    });
    QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
    celPrvi(pdfPot("POR_zapis_prvi.pdf"));
    for (int i = 0; i < 3; ++i)
        testpomoc::pump();

    const auto vrstice = [](const QString &pdf) { return stranePdf(pdf).join("\n"); };
    ASSERT_TRUE(QFileInfo::exists(drugi));
    for (const char *v : {"B1", "B2"})
        EXPECT_TRUE(QRegularExpression(QString("\\b%1\\s+drugi\\b").arg(v)).match(vrstice(drugi)).hasMatch())
            << v << "\n"
            << vrstice(drugi).toStdString();
    EXPECT_FALSE(vrstice(drugi).contains("D1")) << "the print behind the shown run was not taken at once";
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(o.izpis().PAR.value(1).toString(), "tretji") << "the run to be shown is shown";
    ASSERT_NE(o.izpis().Rs0, nullptr);
    o.izpis().Rs0->moveFirst();
    EXPECT_EQ(o.izpis().Rs0->value("X").toString(), "C1");
    EXPECT_FALSE(QFileInfo::exists(cetrti));

    // The operator lets "tretji" go: "cetrti" is printed, and the window closes after it.
    o.datotekaPdf = cetrti;
    QTest::mouseClick(o.CommandCancel, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        testpomoc::pump();
    ASSERT_TRUE(QFileInfo::exists(cetrti));
    for (const char *v : {"D1", "D2"})
        EXPECT_TRUE(
            QRegularExpression(QString("\\b%1\\s+cetrti\\b").arg(v)).match(vrstice(cetrti)).hasMatch())
            << v;
    EXPECT_FALSE(vrstice(cetrti).contains("C1"));
    EXPECT_FALSE(o.isVisible());
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
}

// The program's end (every window let go) after a caller handed a run to be printed, before the
// print's turn: the window is busy until then and goes without printing, and the print is told
// cancelled, never dropped without a word.
TEST_F(PoselOknaTest, APrintStillToComeAtTheProgramsEndIsToldCancelled)
{
    frmOTISK &o = prviKlic();
    const QPointer<frmOTISK> okno(&o);
    o.datotekaPdf = pdfPot("POR_zapis_konec.pdf");
    QFile::remove(o.datotekaPdf);
    app::Okna::odpri("frmOTISK", frmOTISK::Vhod{.izpis = "POR_zapis",
                                                .par = {QVariant(), "drugi"},
                                                .zapis = zapisKlicatelja("B", 2),
                                                .dejanje = frmOTISK::Dejanje::Tiskaj});
    EXPECT_TRUE(o.zaseden());
    QList<rv::ui::PoselOkna::Stanje> tekli;
    app::Okna::zapriVse([&](const rv::ui::PoselOkna::Stanje &t) { tekli << t; });
    EXPECT_FALSE(okno.isNull()) << "not deleted before the print's turn";
    for (int i = 0; i < 3; ++i)
        testpomoc::pump();
    EXPECT_TRUE(okno.isNull());
    ASSERT_EQ(tekli.size(), 1);
    EXPECT_EQ(tekli[0].opis, "Tiskanje");
    EXPECT_TRUE(tekli[0].prekinjen);
    EXPECT_FALSE(QFileInfo::exists(pdfPot("POR_zapis_konec.pdf")));
    EXPECT_FALSE(rv::ui::PoselOkna::tece());
}

// The run is previewed, then printed (or exported) from the same window, and the preview is closed
// while the print runs: the preview's close cancels only the preview's run, the print is whole.
TEST_F(PoselOknaTest, ClosingAPreviewCutsNoLaterRunOfTheWindow)
{
    const struct {
        const char *ukaz, *datoteka;
        std::function<QAbstractButton *(frmOTISK &)> gumb;
        std::function<void(frmOTISK &, const QString &)> pripravi;
        std::function<void(const QString &)> cel;
    } primeri[] = {
        {"print", "POR_zapis_po_pregledu.pdf", [](frmOTISK &o) { return o.Commandtisk; },
         [](frmOTISK &o, const QString &pot) { o.datotekaPdf = pot; },
         [this](const QString &pot) { celPrvi(pot); }},
        {"CSV export", "POR_zapis_po_pregledu.csv", [](frmOTISK &o) { return o.Command5; },
         [](frmOTISK &o, const QString &pot) { o.datotekaCsv = pot; },
         [](const QString &pot) {
             QFile f(pot);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QString t = QString::fromLatin1(f.readAll());
             for (int i = 1; i <= 40; ++i)
                 EXPECT_TRUE(t.contains(QString("A%1").arg(i))) << "A" << i << "\n" << t.toStdString();
         }},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.ukaz);
        frmOTISK &o = prviKlic();
        QTest::mouseClick(o.Command2, Qt::LeftButton);
        testpomoc::pump();
        ASSERT_TRUE(o.zaslon() && o.zaslon()->isVisible());
        const QString pot = pdfPot(p.datoteka);
        QFile::remove(pot);
        p.pripravi(o, pot);
        bool zaprto = false;
        QTimer::singleShot(0, [&] { zaprto = o.zaslon() && o.zaslon()->close(); });
        QTest::mouseClick(p.gumb(o), Qt::LeftButton);
        EXPECT_TRUE(zaprto) << "the preview was closed during the run";
        p.cel(pot);
        EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
        testpomoc::pump();
        app::Okna::zapriVse();
        testpomoc::pump();
    }
}

} // namespace
