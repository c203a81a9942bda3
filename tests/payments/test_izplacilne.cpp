// The payslip dialog's parameters for the report and the dialog itself.

#include "Izpisizpl.h"
#include "IzplacilneListe.h"
#include "Okna.h"
#include "PlacilaFixture.h"
#include "RegistracijaPlacila.h"
#include "TestPomoc.h"
#include "frmOTISK.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
    app::Okna::pocistiRegister();
    payments::registrirajOkna();
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    auto *w = qobject_cast<payments::Izpisizpl *>(app::Okna::odpri("Izpisizpl"));
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    testpomoc::pump();
    w->Datumod->setFocus();
    QTest::keyClicks(w->Datumod, "31032024");
    QTest::mouseClick(w->mdatumizpl, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(w->mdatumizpl->text(), "10.04.2024");
    w->Zap[0]->setCurrentText("0005");
    EXPECT_EQ(w->NazivP[0]->text(), "Priimek0005 Ime");
    QDir().mkpath(QString(RV_BUILD_DIR) + "/screenshots");
    EXPECT_TRUE(w->grab().save(QString(RV_BUILD_DIR) + "/screenshots/Izpisizpl.png"));
    EXPECT_LE(w->frameGeometry().width(), 1024);
    EXPECT_LE(w->frameGeometry().height(), 768);
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    const QVariantList &par = session.PAR;
    ASSERT_EQ(par.size(), 11);
    EXPECT_EQ(par[6].toString(), "MAREC  2024 - AKONTACIJA ");
    EXPECT_EQ(par[4].toString(), "& true  and  oznaka='0005'    and  RAZMERJE <> 'Z'");
    EXPECT_EQ(session.odDatuma, QDate(2024, 3, 31));
    EXPECT_TRUE(reporting::frmOTISK::okno().Vsaknasvojostran);
    EXPECT_EQ(reporting::frmOTISK::okno().ImeIzpisa, "POR_izpl");
    reporting::frmOTISK::okno().close();
}

} // namespace
