// The payslip dialog's parameters for the report and the dialog itself.

#include "Izpis.h"
#include "Izpisizpl.h"
#include "IzplacilneListe.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "PlacilaFixture.h"
#include "RegistracijaPlacila.h"
#include "Risanje.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "Tiskalniki.h"
#include "calc/NetoIzplacilo.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"

#include <QPrinter>
#include <QProcess>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace
{

using payments::IzbiraIzplacilnih;

TEST(IzplacilneListe, ParametersOfTheReport)
{
    IzbiraIzplacilnih osnova;
    osnova.datumo = QDate(2024, 3, 31);
    osnova.tip = "P";
    osnova.datumIzpl = "10.04.2024";
    struct Primer {
        const char *opis;
        std::function<void(IzbiraIzplacilnih &)> nastavi;
        int indeks;
        QString vrednost;
    } primeri[] = {
        {"one employee without owners", [](auto &i) { i.zapOd = "0005"; }, 4,
         "& true  and  oznaka='0005'    and  RAZMERJE <> 'Z'"},
        {"both ranges with owners",
         [](auto &i) {
             i.zapOd = "0001";
             i.zapDo = "0009";
             i.strmOd = "100";
             i.strmDo = "200";
             i.zasebnik = true;
         },
         4, "& true  and  oznaka>='0001' and  Oznaka<='0009'  and  strm>='100' and  strm<='200' "},
        // A typed apostrophe stays inside the literal.
        {"apostrophe",
         [](auto &i) {
             i.strmOd = "1' OR '1'='1";
             i.zasebnik = true;
         },
         4, "& true  and  strm='1'' OR ''1''=''1'   "},
        {"strm,naziv descending",
         [](auto &i) {
             i.sort = 2;
             i.padajoce = true;
         },
         2, "& strm DESC,priimek DESC"},
        {"strm,naziv title", [](auto &i) { i.sort = 2; }, 0, "  Ureditev po: STRM in Priimku\r\n"},
        {"naziv descending", [](auto &i) { i.padajoce = true; }, 2, "& priimek DESC"},
        {"strm,stevilka", [](auto &i) { i.sort = 3; }, 2, "& STRM,oznaka"},
        {"advance", [](auto &i) { i.tip = "A"; }, 6, "MAREC  2024 - AKONTACIJA "},
        {"holiday allowance",
         [](auto &i) {
             i.tip = "R";
             i.opis = "REGRES";
         },
         6, "REGRES  2024"},
        // A description that names the run's year keeps it once.
        {"holiday allowance of the year",
         [](auto &i) {
             i.tip = "R";
             i.opis = "Regres 2024";
         },
         6, "Regres 2024"},
        {"bonus of the year",
         [](auto &i) {
             i.tip = "D";
             i.opis = "Božičnica 2024 - dodatek";
         },
         6, "Božičnica 2024 - dodatek"},
        {"another year's allowance",
         [](auto &i) {
             i.tip = "R";
             i.opis = "Regres 2023";
         },
         6, "Regres 2023  2024"},
        {"a number holding the year",
         [](auto &i) {
             i.tip = "D";
             i.opis = "Nagrada 120245";
         },
         6, "Nagrada 120245  2024"},
        {"run", [](auto &) {}, 1, "& true  and  datumo= datevalue('31.03.2024') "},
        {"lines", [](auto &) {}, 7, "& true  and  datum= datevalue('31.03.2024') "},
        {"up to", [](auto &) {}, 9, "& true  and datumo<= datevalue('31.03.2024') "},
        {"payout", [](auto &) {}, 3, "10.04.2024"},
        {"fifth", [](auto &) {}, 5, "& "},
    };
    for (const Primer &p : primeri) {
        IzbiraIzplacilnih i = osnova;
        p.nastavi(i);
        const QVariantList par = payments::parametriIzplacilnih(i);
        ASSERT_EQ(par.size(), 11);
        EXPECT_EQ(par[p.indeks].toString(), p.vrednost) << p.opis;
        EXPECT_EQ(par[8].toInt(), 2024);
        EXPECT_TRUE(par[10].toString().isEmpty());
    }
}

class OknoIzplacilnih : public placilatest::PlacilaFixture
{
};

TEST_F(OknoIzplacilnih, TheDialogHandsTheRunToTheReport)
{
    cn().execute("INSERT INTO datumobr (datumo, TIP, tocka, datumi, opis) VALUES "
                 "('2024-03-31', 'A', 1, '2024-04-10', 'AKONTACIJA')");
    zaposleni("0005");
    auto *w = izplacilne("31032024");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->mdatumizpl, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(w->mdatumizpl->text(), "10.04.2024");
    // Down in the employee field opens the list there.
    w->Zap[0]->setFocus();
    w->Zap[0]->setEditText("0005");
    QTest::keyClick(w->Zap[0]->lineEdit(), Qt::Key_Down);
    testpomoc::pump();
    ASSERT_TRUE(GridR::instance().rs);
    EXPECT_EQ(GridR::instance().rs->text("Številka"), "0005");
    GridR::instance().close();
    testpomoc::pump();
    w->Zap[0]->setCurrentText("0005");
    EXPECT_EQ(w->NazivP[0]->text(), "Priimek0005 Ime");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/Izpisizpl.png"));
    EXPECT_LE(w->frameGeometry().width(), 1024);
    EXPECT_LE(w->frameGeometry().height(), 768);
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    const QVariantList &par = testpomoc::parametriTiska();
    ASSERT_EQ(par.size(), 11);
    EXPECT_EQ(par[6].toString(), "MAREC  2024 - AKONTACIJA ");
    EXPECT_EQ(par[4].toString(), "& true  and  oznaka='0005'    and  RAZMERJE <> 'Z'");
    EXPECT_TRUE(testpomoc::tisk().izpis().Vsaknasvojostran);
    EXPECT_EQ(testpomoc::imeTiska(), "POR_izpl");
    testpomoc::zapriTisk();
}

// Reopened the same day, the dialog shows the run printed last; the date the operator types
// replaces it, in the run box and in the payout box alike.
TEST_F(OknoIzplacilnih, ATypedRunDateReplacesTheRememberedOne)
{
    cn().execute(
        "INSERT INTO datumobr (datumo, TIP, tocka, datumi, opis) VALUES "
        "('2024-03-31', 'P', 1, '2024-04-10', 'PLAČA'), ('2024-02-29', 'P', 1, '2024-03-08', 'PLAČA')");
    auto *w = izplacilne("31032024");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(testpomoc::parametriTiska().size(), 11);
    EXPECT_EQ(testpomoc::parametriTiska()[1].toString(), "& true  and  datumo= datevalue('31.03.2024') ");
    testpomoc::zapriTisk();
    testpomoc::pump();

    auto *w2 = qobject_cast<payments::Izpisizpl *>(app::Okna::odpri("Izpisizpl"));
    ASSERT_NE(w2, nullptr);
    // Typed into once the window manager has made it the active window.
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w2));
    testpomoc::pump();
    ASSERT_EQ(w2->Datumod->text(), "31.03.2024");
    // The first focus is the run date: what the operator types goes there.
    ASSERT_EQ(QApplication::focusWidget(), w2->Datumod);
    QTest::keyClicks(w2->Datumod, "29022024");
    QTest::keyClick(w2->Datumod, Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(w2->Datumod->text(), "29.02.2024");
    EXPECT_EQ(w2->mdatumizpl->text(), "08.03.2024");
    // Tab selects the payout box's date as well: the typed one replaces it.
    ASSERT_EQ(QApplication::focusWidget(), w2->mdatumizpl);
    QTest::keyClicks(w2->mdatumizpl, "09032024");
    QTest::mouseClick(w2->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(testpomoc::parametriTiska().size(), 11);
    EXPECT_EQ(testpomoc::parametriTiska()[1].toString(), "& true  and  datumo= datevalue('29.02.2024') ");
    EXPECT_EQ(testpomoc::parametriTiska()[3].toString(), "09.03.2024");
    testpomoc::zapriTisk();
}

TEST_F(OknoIzplacilnih, PayslipsOfACalculatedRunToPdf)
{
    const QString mar = "2024-03-31";
    cn().execute(
        "INSERT INTO datumobr (datumo, TIP, tocka, datumi, opis) VALUES (?, 'P', 1, '2024-04-10', 'PLAČA')",
        {mar});
    lestvica2012();
    vp("30", "V", "01", "10");
    prispevek("01", "1", 15.5);
    clan("01", "01");
    zaposleni("0005", 0, "100");
    zaposleni("0006", 0, "100");
    zaposleni("0007", 0, "100");
    cn().execute("UPDATE sifzaposleni SET razmerje = 'D', ulica = 'Pot 1', posta = '3000', kraj = 'Celje'");
    vrstica("0005", mar, "30", 0, QVariant(), 1200);
    vrstica("0006", mar, "30", 0, QVariant(), 900);
    vrstica("0007", mar, "30", 0, QVariant(), 700);
    izracunaj(mar);
    ASSERT_TRUE(napake.isEmpty()) << qPrintable(napake.join('\n'));
    cn().execute(
        "INSERT INTO prometo (delavec, datumo, status, vrednost, sifra) VALUES ('0006', ?, 'O', 45.5, 'K')",
        {mar});
    cn().execute("INSERT INTO odteg (sifra, Naziv, tip) VALUES ('01', 'Sindikat', '4')");
    cn().execute(
        "INSERT INTO prometo (delavec, datumo, status, vrednost, sifra) VALUES ('0006', ?, 'O', 12.25, '01')",
        {mar});
    cn().execute(
        "INSERT INTO prometd (delavec, datumo, sifra, vrednost, status) VALUES ('0005', ?, '1', 30, 'O')",
        {mar});
    IzbiraIzplacilnih iz;
    iz.datumo = QDate(2024, 3, 31);
    iz.tip = "P";
    iz.datumIzpl = "10.04.2024";
    iz.sort = 1;
    PAR = payments::parametriIzplacilnih(iz);

    const QStringList strani = vPdf("POR_izpl");
    const auto neto = payroll::calc::netoTeka(cn(), QDate(2024, 3, 31));
    ASSERT_EQ(neto.size(), 3);
    ASSERT_EQ(strani.size(), 3) << qPrintable(strani.join("\n----\n"));
    for (int i = 0; i < 3; ++i) {
        const QString &s = strani[i];
        EXPECT_TRUE(s.contains("IZPLAČILNA LISTA")) << i;
        EXPECT_TRUE(s.contains(neto[i].oznaka)) << qPrintable(s);
        // The net pay before the deductions, each deduction by its kind, then what is paid out.
        EXPECT_TRUE(s.contains("Neto: " + zubs::formatAmount(neto[i].neto() + neto[i].odtegljaji)))
            << qPrintable(s);
        EXPECT_TRUE(s.contains("Odtegljaji: " + zubs::formatAmount(neto[i].odtegljaji))) << qPrintable(s);
        if (neto[i].oznaka == "0006") {
            EXPECT_EQ(neto[i].odtegljaji, Money::fromDouble(57.75));
            const qsizetype sindikat = s.indexOf(QRegularExpression("\\n01 +Sindikat +12,25\\n"));
            EXPECT_GT(sindikat, s.indexOf("Neto: ")) << qPrintable(s);
            EXPECT_GT(s.indexOf(QRegularExpression("\\nK +45,50\\n")), sindikat) << qPrintable(s);
            EXPECT_GT(s.indexOf("Za izplačilo: "), s.indexOf("K ")) << qPrintable(s);
        }
        EXPECT_TRUE(s.contains("Za izplačilo: " + zubs::formatAmount(neto[i].neto() + neto[i].dodatki)))
            << qPrintable(s);
        EXPECT_TRUE(s.contains("Izplačilo dne: 10.04.2024")) << qPrintable(s);
    }
}

} // namespace
