#include "KonecMedUkazom.h"
#include "ParametriTiska.h"
#include "PogodbeFixture.h"
#include "Prijava.h"
#include "RegistracijaIzpisi.h"
#include "TestPomoc.h"
#include "contracts/ObracunPogodbe.h"
#include "contracts/RegistracijaPogodbe.h"
#include "contracts/Rek2Izhod.h"
#include "contracts/vrek2.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "frmOXML.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace pogodbetest;
using returns::IzhodREK2;
using testpomoc::pump;

namespace
{

QStringList besedila(const QVariantList &par)
{
    QStringList out;
    // An entry left unset shows as such, apart from an empty text.
    for (const QVariant &v : par)
        out << (v.isValid() ? v.toString() : QStringLiteral("<ni>"));
    return out;
}

} // namespace

TEST(ParametriREK2, EveryEntryToTheBlank)
{
    const QDate marec(2008, 3, 31);
    struct Primer {
        IzhodREK2 izhod;
        bool organ;
        QStringList par;
    };
    const QString izbor = "&  sd='40'  and  datumo= datevalue('31.03.2008') ";
    const QList<Primer> primeri = {
        {IzhodREK2::Xml,
         false,
         {" ", izbor, "<ni>", "&  id=12", "& sd='40' ", "<ni>", "<ni>", "MAREC  2008"}},
        {IzhodREK2::Individualni,
         false,
         {" ", izbor, "<ni>", "&  id=12", "& sd='40' ", "<ni>", "<ni>", "MAREC  2008", "1"}},
        {IzhodREK2::Rek,
         false,
         {" ", izbor, "<ni>", "&  id=12", "& sd='40' ", "<ni>", "<ni>", "MAREC  2008"}},
        {IzhodREK2::Obracun,
         false,
         {" ", izbor, "& sd,sifra", "&  id=12", "& sd='40' ", "& and true ", "& and false "}},
        {IzhodREK2::Obracun,
         true,
         {" ", izbor, "& sd,sifra", "&  id=12", "& sd='40' ", "& and false ", "& and true "}},
    };
    for (const auto &p : primeri)
        EXPECT_EQ(besedila(returns::parREK2(p.izhod, "40", 12, marec, p.organ)), p.par) << int(p.izhod);
    // A kind typed with an apostrophe stays inside its literal.
    EXPECT_EQ(returns::parREK2(IzhodREK2::Rek, "4'0", 1, marec, false)[4].toString(), "& sd='4''0' ");
    EXPECT_EQ(returns::obdobjeREK2(QDate(2009, 12, 1)), "DECEMBER  2009");
}

namespace
{

class Rek2Izhod : public PogodbeFixture
{
protected:
    void SetUp() override
    {
        PogodbeFixture::SetUp();
        app::Okna::registrirajZVhodom("frmOXML", [] { return app::Okna::zVhodom(new reporting::frmOXML); });
        stopnjePrimera("40");
        stopnjePrimera("41");
        vrsta("40", "Dohodek iz pogodbenega dela", "1110");
        vrsta("41", "Brez kode", "");
        oseba("7", "Čampa", "Žiga");
        returns::izracunajPlacilo(cn(), placilo("7", "40", "2008-03-31", 1000, 0, 10, 30), "marko");
        w = new returns::vrek2;
        w->show();
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        pump();
    }
    void TearDown() override
    {
        delete w.data();
        testpomoc::zapriTisk();
        pump();
        PogodbeFixture::TearDown();
    }
    void klikni(const char *ime)
    {
        QTest::mouseClick(w->findChild<QPushButton *>(ime), Qt::LeftButton);
        pump();
    }
    void konecMed(const char *gumb, const QString &povedano);
    QPointer<returns::vrek2> w;
};

} // namespace

TEST_F(Rek2Izhod, InvalidDateOnlyBeepsForEveryOutput)
{
    auto *d = w->findChild<QLineEdit *>("datumo");
    d->setText("31.02.2008");
    d->setModified(false);
    for (const char *gumb : {"CMDxml", "Command1", "dodaj", "Command2"}) {
        w->findChild<QPushButton *>("shrani")->setFocus();
        klikni(gumb);
        EXPECT_EQ(QApplication::focusWidget(), d) << gumb;
    }
    EXPECT_FALSE(testpomoc::tiskViden());
    EXPECT_FALSE(app::Okna::odprto("frmOXML"));
}

TEST_F(Rek2Izhod, XmlHandsTheReturnToTheWriter)
{
    klikni("CMDxml");
    auto *x = qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->ImeIzpisa, "XML_REK2");
    ASSERT_TRUE(x->Rs0);
    EXPECT_EQ(x->Rs0->money("a101"), Money::fromInt(1000));
    EXPECT_EQ(testpomoc::parametriXml().value(7).toString(), "MAREC  2008");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Rek2Izhod, KindWithoutCodeStopsTheXmlAndThePerPersonPrint)
{
    cn().execute("UPDATE rek2 SET sd = '41'");
    w->recordset()->requery();
    w->recordset()->moveLast();
    auto *sd = w->findChild<QComboBox *>("sd");
    sd->setEditText("41");
    klikni("CMDxml");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(),
              "NEDEFINIRANA ALI NAPAČNA VRSTA DOHODKA () V ŠIFRANTU: PRISPEVKI IN DAVKI - SKUPINE DOHODNINE");
    EXPECT_FALSE(app::Okna::odprto("frmOXML"));
    // The per-person print: the builder's own message, and nothing printed.
    w->findChild<QCheckBox *>("Chkirek")->setChecked(true);
    rv::sporocilo::pocistiZgodovino();
    klikni("dodaj");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("NEDEFINIRANA ALI NAPAČNA VRSTA DOHODKA V ŠIFRANTU"));
    EXPECT_FALSE(testpomoc::tiskViden());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Rek2Izhod, APerPersonXmlWithAnUnknownRecipientNamesHimAndWritesNothing)
{
    // A second payment of the same kind and date to a recipient no longer in the list.
    returns::izracunajPlacilo(cn(), placilo("99", "40", "2008-03-31", 500, 0, 10, 30), "marko");
    cn().execute("UPDATE doh SET sifraobr = '1100' WHERE sifra = '40'");
    w->findChild<QCheckBox *>("Chkirek")->setChecked(true);
    klikni("CMDxml");
    ASSERT_EQ(messages().size(), 1) << messages().join("|").toStdString();
    EXPECT_EQ(messages().first(), "Prejemnika izplačila ni v šifrantu zaposlenih: 99.\rDatoteka XML z "
                                  "analitičnimi podatki ni pripravljena.");
    EXPECT_EQ(rv::sporocilo::zgodovina().first().naslov, "Napaka");
    EXPECT_FALSE(app::Okna::odprto("frmOXML"));
    // Without the per-person part the return holds only sums: it is written.
    w->findChild<QCheckBox *>("Chkirek")->setChecked(false);
    klikni("CMDxml");
    EXPECT_TRUE(app::Okna::odprto("frmOXML"));
}

// The program's end ("Konec") asked while the window's command `gumb` lets events through: its window is
// not deleted under it and goes at its end, the program ends after it, and the operator is told
// `povedano`. (The end closes the company: one case a test.)
void Rek2Izhod::konecMed(const char *gumb, const QString &povedano)
{
    delete w.data();
    returns::registrirajPogodbe();
    reporting::registrirajTisk();
    w = qobject_cast<returns::vrek2 *>(app::Okna::odpri("vrek2"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(testpomoc::pocakajOkno(w));
    pump();
    ASSERT_EQ(w->findChild<QLineEdit *>("datumo")->text(), "31.03.2008");
    rv::sporocilo::pocistiZgodovino();
    QPushButton *g = w->findChild<QPushButton *>(gumb);
    ASSERT_TRUE(g);
    testpomoc::konecMedUkazom({w, [g] { QTest::mouseClick(g, Qt::LeftButton); }}, ended);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList b = testpomoc::besedilaSporocil();
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b.last(), QStringLiteral("Program se zapira. Ukazi, ki so še tekli:\r") + povedano)
        << qPrintable(b.join("\n"));
}

// The build has no cancel, so it is waited for and ends whole.
TEST_F(Rek2Izhod, TheProgramsEndDuringTheBuildWaitsForItsEnd)
{
    konecMed("dodaj", QStringLiteral("REK-2: dokončano"));
}

// "Zapri" lets what waits be done before the window goes: the end asked then waits for the close.
TEST_F(Rek2Izhod, TheProgramsEndInsideZapriWaitsForTheClose)
{
    konecMed("zapri", QStringLiteral("Vnos izplačil po pogodbi: dokončano"));
}
