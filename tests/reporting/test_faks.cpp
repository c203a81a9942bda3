#include "Faks.h"
#include "IzpisFixture.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "text/RWINI1.h"
#include "text/codepages.h"
#include "ui/Frmstatus.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace reporting;
using testrep::u8;

namespace
{

// The desktop as a script: the printers, the window in front by the number of
// looks, the keys typed, the jobs handed over. Its waits take no time: they let the
// events through and are counted.
class PoskusnoNamizje : public FaksOkolje
{
public:
    QStringList sistemski;
    std::function<std::optional<OknoSpredaj>(int pogled)> okno = [](int) { return std::nullopt; };
    std::function<void(int cakanje)> obCakanju;
    QList<QPair<quint64, QString>> vtipkano;
    QStringList oddano;
    QString pdfKopija;
    QString zavrni;
    int pogledov = 0;
    int cakanj = 0;

    QStringList tiskalniki() override { return sistemski; }
    std::optional<OknoSpredaj> spredaj() override { return okno(pogledov++); }
    bool tipkaj(quint64 okno, const QString &tipke) override
    {
        vtipkano.append({okno, tipke});
        return true;
    }
    bool oddaj(const QString &tiskalnik, const QString &dokument, const QString &pdf,
               QString *napaka) override
    {
        if (!zavrni.isEmpty()) {
            *napaka = zavrni;
            return false;
        }
        oddano << tiskalnik + "|" + dokument;
        if (!pdfKopija.isEmpty()) {
            QFile::remove(pdfKopija);
            QFile::copy(pdf, pdfKopija);
        }
        return true;
    }
    void cakaj(int) override
    {
        ++cakanj;
        QCoreApplication::processEvents();
        if (obCakanju)
            obCakanju(cakanj);
    }
};

class FaksTest : public testrep::IzpisFixture
{
protected:
    void SetUp() override
    {
        IzpisFixture::SetUp();
        paths::setProgramFolder(dir.path());
        auto n = std::make_unique<PoskusnoNamizje>();
        namizje = n.get();
        nastaviFaksOkolje(std::move(n));
    }
    void TearDown() override
    {
        delete testpomoc::oknoTiska();
        nastaviFaksOkolje(nullptr);
        paths::setProgramFolder(QString());
        IzpisFixture::TearDown();
    }
    void faksIni(const QString &besedilo)
    {
        QString t = besedilo;
        t.replace("\n", "\r\n");
        QFile f(datotekaFaks());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zubs::encodeWindows1250(t));
    }
    static QString ini(const char *sekcija, const char *kljuc)
    {
        return RWINI1::citajIni(sekcija, kljuc, datotekaFaks());
    }

    PoskusnoNamizje *namizje = nullptr;
};

const QString skriptaUred = "[IZBRANI]\nomrezna=02\n"
                            "[FAX-Ured]\nTISKALNIK=FAX-Ured\nOkno=Pošlji faks\nsek=5\nNT=4\n"
                            "T1=#PFAX#{TAB}\nT2=SLEEP,2000\nT3=#PREDMET#{TAB}#OMREZNA#|#FAX#\nT4=%p\n";

TEST(FaksStevilke, AreaCodeAndLocalNumberOfAFaxNumber)
{
    struct Primer {
        const char *stevilka;
        const char *lokalna;
        const char *omrezna; // the area code after the conversion, starting from "02"
    };
    const Primer primeri[] = {
        {"02/123-45-67", "1234567", "02"}, {"(01) 234 56 78", " 234 56 78", "01"},
        {"2345678", "2345678", "02"},      {"01 234 56 int. 78", "01 234 56", "02"},
        {"041/ 555.666", "555666", "041"}, {"", "", "02"},
    };
    for (const Primer &p : primeri) {
        QString om = "02";
        EXPECT_EQ(Pretvori_fax(p.stevilka, om), p.lokalna) << p.stevilka;
        EXPECT_EQ(om, p.omrezna) << p.stevilka;
    }
    EXPECT_EQ(Pretvori_stevilko("2345678"), "062{tab}2345678");
    EXPECT_EQ(Pretvori_stevilko("(01) 234"), "01{tab} 234");
}

TEST(FaksStevilke, KeystrokeTextsBecomeXdotoolCommands)
{
    const QList<QStringList> u = xdotoolUkazi(u8("01 Šk{TAB}^c%n{Enter}"));
    ASSERT_EQ(u.size(), 5);
    EXPECT_EQ(u.at(0), (QStringList{"type", "--", u8("01 Šk")}));
    EXPECT_EQ(u.at(1), (QStringList{"key", "--", "Tab"}));
    EXPECT_EQ(u.at(2), (QStringList{"key", "--", "ctrl+c"}));
    EXPECT_EQ(u.at(3), (QStringList{"key", "--", "alt+n"}));
    EXPECT_EQ(u.at(4), (QStringList{"key", "--", "Return"}));
}

TEST_F(FaksTest, ChoosesTheFaxPrinterAndRemembersIt)
{
    faksIni("[IZBRANI]\nFAX=FAX-Star\n[FAX-Star]\nTISKALNIK=FAX-Star\n"
            "[FAX-Ured]\nTISKALNIK=FAX-Ured\nSOFTRTF=1\n[Laser]\n");
    struct Primer {
        QStringList sistemski;
        const char *vOknu;
        const char *tiskalnik; // "" none
        const char *zapomnjen;
        bool mehki;
    };
    const Primer primeri[] = {
        // The window's printer has a section: its printer, remembered.
        {{"Laser", "FAX-Ured", "FAX-Star"}, "FAX-Ured", "FAX-Ured", "FAX-Ured", true},
        // An ordinary printer: the remembered fax printer.
        {{"Laser", "FAX-Ured", "FAX-Star"}, "Laser", "FAX-Ured", "FAX-Ured", true},
        // The remembered one is not installed: the first installed fax printer with a section.
        {{"Laser", "fax-brez", "FAX-Star"}, "Laser", "FAX-Star", "FAX-Star", false},
        // None installed: nothing is chosen.
        {{"Laser"}, "Laser", "", "FAX-Star", false},
    };
    for (const Primer &p : primeri) {
        namizje->sistemski = p.sistemski;
        const auto f = izberiFaksTiskalnik(p.vOknu);
        if (*p.tiskalnik) {
            ASSERT_TRUE(f.has_value()) << p.vOknu;
            EXPECT_EQ(f->tiskalnik, p.tiskalnik);
            EXPECT_EQ(f->mehkiRTF, p.mehki);
        } else {
            EXPECT_FALSE(f.has_value());
        }
        EXPECT_EQ(ini("IZBRANI", "FAX"), p.zapomnjen);
    }
}

TEST_F(FaksTest, DrivesOnlyTheFaxProgramsWindow)
{
    faksIni(skriptaUred);
    RWINI1::pisiIniNiz("IZBRANI", "FAX", datotekaFaks(), "FAX-Ured");
    const OknoSpredaj izpis{1, "Izpis na tiskalnik"}, drugo{2, "Urejevalnik"},
        faks{3, u8("Pošlji faks - Ured")};
    auto nikoli = [] { return false; };

    // The report window still in front: nothing yet.
    namizje->okno = [&](int) { return izpis; };
    EXPECT_EQ(KRMILI_FAX(1, "(01) 234 56 78", "POR_x", nikoli), FaksKorak::Caka);

    // Another window first, the fax program's after two looks: the script goes to it.
    namizje->pogledov = 0;
    namizje->okno = [&](int n) { return n < 2 ? drugo : faks; };
    EXPECT_EQ(KRMILI_FAX(1, "(01) 234 56 78", "POR_x", nikoli), FaksKorak::Vtipkano);
    const QList<QPair<quint64, QString>> pricakovano = {
        {3, "01 234 56 78{TAB}"}, {3, "POR_x{TAB}01|(01) 234 56 78"}, {3, "%p"}};
    EXPECT_EQ(namizje->vtipkano, pricakovano);
    EXPECT_GE(namizje->cakanj, 20); // the SLEEP line waited its two seconds

    // The home area code is not dialled.
    namizje->vtipkano.clear();
    EXPECT_EQ(KRMILI_FAX(1, "02/123-45-67", "POR_x", nikoli), FaksKorak::Vtipkano);
    EXPECT_EQ(namizje->vtipkano.at(0).second, "1234567{TAB}");
    EXPECT_EQ(namizje->vtipkano.at(1).second, "POR_x{TAB}|02/123-45-67");

    // The expected title never comes: nothing is typed into the window in front.
    namizje->vtipkano.clear();
    namizje->okno = [&](int) { return drugo; };
    EXPECT_EQ(KRMILI_FAX(1, "2345678", "POR_x", nikoli), FaksKorak::NiOkna);
    EXPECT_TRUE(namizje->vtipkano.isEmpty());

    // A cancel during the wait ends it without typing.
    bool prekini = false;
    namizje->obCakanju = [&](int n) { prekini = n > 25; };
    namizje->cakanj = 0;
    RWINI1::pisiIniNiz("FAX-Ured", "sek", datotekaFaks(), "100");
    EXPECT_EQ(KRMILI_FAX(1, "2345678", "POR_x", [&] { return prekini; }), FaksKorak::Prekinjeno);
    EXPECT_TRUE(namizje->vtipkano.isEmpty());
    EXPECT_LT(namizje->cakanj, 40);
}

TEST_F(FaksTest, BuiltInSequenceWithoutAChosenFaxProgram)
{
    namizje->okno = [](int) { return OknoSpredaj{7, "Karkoli"}; };
    EXPECT_EQ(KRMILI_FAX(1, "2345678", "POR_y", [] { return false; }), FaksKorak::Vtipkano);
    QStringList t;
    for (const auto &v : namizje->vtipkano) {
        EXPECT_EQ(v.first, 7u);
        t << v.second;
    }
    EXPECT_EQ(t,
              (QStringList{"%N", "2345678{TAB}{TAB}{TAB}062{tab}2345678%N", "%E%N", "POR_y%N", "{Enter}"}));
}

TEST_F(FaksTest, FaxButtonPrintsToTheFaxQueueAndTypesTheScript)
{
    zaposleni();
    faksIni(skriptaUred);
    namizje->sistemski = {"Laser", "FAX-Ured"};
    namizje->pdfKopija = pdfPot("faks.pdf");
    const OknoSpredaj izpis{1, "Izpis na tiskalnik"}, faks{3, u8("Pošlji faks")};
    frmOTISK &o = testpomoc::tiskaj("POR_zapstrm", {QVariant(), QVariant()}, true);
    ASSERT_TRUE(o.Command3->isVisible());
    // The fax program comes up only once the job has been handed over.
    namizje->okno = [&](int) { return namizje->oddano.isEmpty() ? izpis : faks; };
    o.Mfax = "041/555-666";
    // Pictured once it is on the screen.
    EXPECT_TRUE(testpomoc::pocakajOkno(&o, testpomoc::Odziv::Prikazano));
    EXPECT_TRUE(o.grab().save(testpomoc::slike() + "/frmOTISK_faks.png"));
    QTest::mouseClick(o.Command3, Qt::LeftButton);

    EXPECT_FALSE(o.nalozeno());
    EXPECT_EQ(namizje->oddano, QStringList{"FAX-Ured|POR_zapstrm"});
    EXPECT_EQ(ini("IZBRANI", "FAX"), "FAX-Ured");
    const QStringList strani = stranePdf(namizje->pdfKopija);
    ASSERT_FALSE(strani.isEmpty());
    EXPECT_TRUE(strani.at(0).contains("Priimek1"));
    ASSERT_EQ(namizje->vtipkano.size(), 3);
    EXPECT_EQ(namizje->vtipkano.at(0), (QPair<quint64, QString>{3, "041555666{TAB}"}));
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_FALSE(o.Timer1->isActive());
}

TEST_F(FaksTest, ARefusedJobIsReportedAndNothingIsTyped)
{
    zaposleni();
    faksIni(skriptaUred);
    namizje->sistemski = {"FAX-Ured"};
    namizje->zavrni = "lp: The printer or class does not exist.";
    namizje->okno = [](int) { return OknoSpredaj{3, u8("Pošlji faks")}; };
    frmOTISK &o = testpomoc::tiskaj("POR_zapstrm", {QVariant(), QVariant()}, true);
    o.Mfax = "2345678";
    o.Command3_Click();
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    const QString m = rv::sporocilo::zgodovina().at(0).besedilo;
    EXPECT_TRUE(m.contains(u8("Faks ni poslan"))) << m.toStdString();
    EXPECT_TRUE(m.contains("does not exist"));
    EXPECT_TRUE(namizje->vtipkano.isEmpty());
    EXPECT_FALSE(o.Timer1->isActive());
    EXPECT_FALSE(o.nalozeno());
}

TEST_F(FaksTest, TheWaitForTheFaxProgramCanBeCancelled)
{
    zaposleni();
    faksIni(skriptaUred);
    namizje->sistemski = {"FAX-Ured"};
    // The report window stays in front: without a cancel this would wait for ever.
    namizje->okno = [](int) { return OknoSpredaj{1, "Izpis na tiskalnik"}; };
    namizje->obCakanju = [](int n) {
        Frmstatus *f = testpomoc::napredek("FAX");
        if (n == 40 && f) {
            EXPECT_EQ(f->Label1->text(), u8("Čakanje na program za faks ..."));
            EXPECT_TRUE(f->grab().save(testpomoc::slike() + "/Frmstatus_faks.png"));
            QTest::mouseClick(f->Command1, Qt::LeftButton);
        }
    };
    frmOTISK &o = testpomoc::tiskaj("POR_zapstrm", {QVariant(), QVariant()}, true);
    o.Mfax = "2345678";
    o.Command3_Click();
    EXPECT_FALSE(o.nalozeno());
    EXPECT_EQ(namizje->oddano.size(), 1);
    EXPECT_TRUE(namizje->vtipkano.isEmpty());
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_FALSE(o.izpis().faksTece);
    EXPECT_EQ(testpomoc::napredek(), nullptr);
}

TEST_F(FaksTest, NoNumberOrNoFaxPrinterFaxesNothing)
{
    zaposleni();
    faksIni(skriptaUred);
    namizje->sistemski = {"FAX-Ured"};
    rv::sporocilo::nastaviScenarij({[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); },
                                    [](const rv::sporocilo::Zahteva &) { return QString(); }});
    frmOTISK &o = testpomoc::tiskaj("POR_zapstrm", {QVariant(), QVariant()}, true);
    o.Command3_Click();
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    EXPECT_EQ(rv::sporocilo::zgodovina().at(0).besedilo, u8("Vnesi številko faxa:"));
    EXPECT_FALSE(o.nalozeno());

    namizje->sistemski = {"Laser"};
    RWINI1::pisiIniNiz("IZBRANI", "FAX", datotekaFaks(), "");
    testpomoc::tiskaj("POR_zapstrm", {QVariant(), QVariant()}, true);
    o.Mfax = "2345678";
    o.Command3_Click();
    EXPECT_FALSE(o.nalozeno());
    EXPECT_TRUE(namizje->oddano.isEmpty());
}

// The program's end (every window let go) during the fax: asked while its pages are drawn, or while
// it waits for the fax program. The fax's cancel stops it: nothing is typed into the fax program (no
// number dialled), nothing handed to the fax printer once its pages were cut, and the command is told
// cancelled; pages already handed are told waiting in the fax program. Its window goes at the fax's end.
TEST_F(FaksTest, TheProgramsEndDuringAFaxSendsNothingAndTellsItCancelled)
{
    zaposleni();
    faksIni(skriptaUred);
    namizje->sistemski = {"FAX-Ured"};
    const OknoSpredaj izpis{1, "Izpis na tiskalnik"}, faks{3, u8("Pošlji faks")};
    namizje->okno = [&](int) { return namizje->oddano.isEmpty() ? izpis : faks; };
    const struct {
        const char *kdaj;
        std::function<bool(frmOTISK &)> pogoj;
        bool oddano;
        const char *ostalo;
    } primeri[] = {
        {"during its pages",
         [this](frmOTISK &o) { return o.Timer1->isActive() && namizje->oddano.isEmpty(); }, false, ""},
        {"during the wait for the fax program", [this](frmOTISK &) { return !namizje->oddano.isEmpty(); },
         true, "strani so oddane programu za faks, faks ni poslan"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.kdaj);
        namizje->oddano.clear();
        namizje->vtipkano.clear();
        frmOTISK &o = testpomoc::tiskaj("POR_zapstrm", {QVariant(), QVariant()}, true);
        const QPointer<frmOTISK> okno(&o);
        o.Mfax = "2345678";
        QList<rv::ui::PoselOkna::Stanje> tekli;
        bool vprasano = false;
        QTimer med;
        QObject::connect(&med, &QTimer::timeout, [&] {
            if (vprasano || !okno || !okno->zaseden() || !p.pogoj(*okno))
                return;
            vprasano = true;
            app::Okna::zapriVse([&](const rv::ui::PoselOkna::Stanje &t) { tekli << t; });
        });
        med.start(0);
        QTest::mouseClick(o.Command3, Qt::LeftButton);
        med.stop();
        ASSERT_TRUE(vprasano);
        testpomoc::pump();
        EXPECT_TRUE(okno.isNull());
        EXPECT_TRUE(namizje->vtipkano.isEmpty()) << "nothing dialled";
        EXPECT_EQ(!namizje->oddano.isEmpty(), p.oddano);
        ASSERT_EQ(tekli.size(), 1);
        EXPECT_EQ(tekli[0].opis, u8("Pošiljanje faksa"));
        EXPECT_TRUE(tekli[0].prekinjen);
        EXPECT_EQ(tekli[0].ostalo, u8(p.ostalo));
    }
}

} // namespace
