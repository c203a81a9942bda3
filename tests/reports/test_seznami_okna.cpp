// The payroll list dialogs driven as the operator drives them: opened from the
// registry, boxes typed and left, lists dropped, the report printed to PDF.

#include "Izpisodt.h"
#include "Izpisrekap.h"
#include "Izpissez.h"
#include "ParametriTiska.h"
#include "RegistracijaSeznami.h"
#include "SeznamiFixture.h"
#include "text/RWINI1.h"
#include "ui/zub_forme.h"

#include "ui/Sporocilo.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace
{
namespace sp = rv::sporocilo;
using testsupport::SeznamiFixture;
namespace sp = rv::sporocilo;

class SeznamiOknaTest : public SeznamiFixture
{
protected:
    void SetUp() override
    {
        SeznamiFixture::SetUp();
        app::Okna::pocistiRegister();
        reports::registrirajOkna();
        reporting::registrirajTisk();
    }
};

// Every list from the fixture printed with its shipped definition.
TEST_F(SeznamiOknaTest, EveryListPrintsFromItsDefinition)
{
    struct Vpis {
        const char *ime;
        int indeks;
        const char *besedilo;
    };
    struct Primer {
        const char *okno, *naslov;
        std::vector<Vpis> vpisi;
        std::vector<const char *> vsebuje;
        std::vector<const char *> nevsebuje;
        int strani = 1; // every employee's card on a page of its own
    } primeri[] = {
        {"Izpissez",
         "IZPIS SEZNAMA PREJEMKOV PO OSEBAH",
         {{"Datumod", -1, "31012024"}, {"Check3", -1, ""}},
         {"SEZNAM PREJEMKOV PO OSEBAH", "Na dan: 31.01.2024", "Vrsta plačila: 01 Redno delo",
          "Šuštar & Žnidaršič Mojca", "2.222,22", "Vrsta plačila: 20 Regres", "Obračun: JANUAR  2024"},
         {"Kos Eva"},
         2}, // every pay type on a page of its own
        {"Izpisobrpl",
         "IZPIS OBR-PL",
         {{"Datumod", -1, "31012024"}},
         {"OBR-PL", "Ureditev po: Priimku", "Šuštar & Žnidaršič Mojca", "2.322,22", "1.234,56"},
         {}},
        {"Izpisrekap",
         "IZPIS REKAPITULACIJE",
         {{"Datumod", -1, "31012024"}},
         {"REKAPITULACIJA OBRAČUNA", "na dan: 31.01.2024", "Redno delo", "7.345,66", "Število zaposlenih: 4",
          "Šuštar & Žnidaršič Mojca"},
         {}},
        {"Izpisstroskovdela",
         "IZPIS STROŠKOV DELA ZAPOSLENIH",
         {{"Datumod", -1, "31012024"}},
         {"STROŠKI DELA ZAPOSLENIH ZA JANUAR  2024", "Šuštar & Žnidaršič Mojca",
          "Prispevki delodajalca: 373,88"},
         {}},
        {"Izpisevidencezap",
         "IZPIS EVIDENCE O  ZAPOSLENIH",
         {{"Zap", 0, "0001"}, {"Zap", 1, "0003"}},
         {"EVIDENCA O ZAPOSLENIH", "Zaposleni od: 0001 do: 0003", "Šuštar & Žnidaršič Mojca", "O'Hara Jure",
          "344,00"},
         {"Kos Eva"}},
        {"Izpiskum",
         "IZPIS ZBIRNIH PODATKOV  ZAPOSLENIH",
         {{"Datumod", -1, "01012010"}, {"Datumdo", -1, "31122024"}},
         {"ZBIRNI PODATKI ZAPOSLENIH", "v obdobju od: 01.01.2010 do: 31.12.2024", "Šuštar & Žnidaršič Mojca",
          "987,65"},
         {},
         4},
        {"Izpisodt",
         "IZPIS SEZNAMOV ODTEGLJAJEV",
         {{"Idepa", 0, "25"}, {"Datumod", -1, "31012024"}},
         {"SEZNAM ODTEGLJAJEV JANUAR  2024", "Obdobje od: 31.01.2024", "Sindikat", "Šuštar & Žnidaršič Mojca",
          "56,78", "Vsi odtegljaji obdobja: 469,12"},
         {"O'Hara"}},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.okno);
        auto *d = qobject_cast<reports::SeznamDialog *>(app::Okna::odpri(QString::fromLatin1(p.okno)));
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(testpomoc::aktiviraj(d));
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(p.naslov));
        EXPECT_EQ(d->objectName(), QString::fromLatin1(p.okno));
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(testpomoc::zOkvirjem(d)))
            << d->width() << "x" << d->height();
        for (const Vpis &v : p.vpisi) {
            QWidget *w = kontrola(d, v.ime, v.indeks);
            ASSERT_NE(w, nullptr) << v.ime;
            if (qobject_cast<QAbstractButton *>(w))
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
            else
                vpisi(w, QString::fromUtf8(v.besedilo));
        }
        ASSERT_NO_FATAL_FAILURE(potrdiInPreveri(d, p.okno, p.okno, p.strani, p.vsebuje, p.nevsebuje));
    }
    EXPECT_EQ(sporocila(), "");
}

TEST_F(SeznamiOknaTest, CostCentreWithAnApostrophePrintsExactlyItsRows)
{
    auto *d = qobject_cast<reports::Izpissez *>(app::Okna::odpri("Izpissez"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testpomoc::aktiviraj(d));
    reports::SeznamDialog::Par &s = *d->par("strm");
    // Typed: the list drops down on the first code not below "O'", found through a criterion
    // that keeps the apostrophe inside its literal.
    QTest::mouseClick(s.polje[0], Qt::LeftButton);
    s.polje[0]->setFocus();
    QTest::keyClicks(s.polje[0]->lineEdit(), "o'");
    QTest::keyClick(s.polje[0]->lineEdit(), Qt::Key_Down);
    testpomoc::pump();
    GridR &g = GridR::instance();
    ASSERT_TRUE(g.isVisible());
    EXPECT_EQ(s.polje[0]->currentText(), "O'1");
    ASSERT_TRUE(testpomoc::pocakajOkno(&g));
    QTest::keyClick(g.focusWidget() ? g.focusWidget() : &g, Qt::Key_Return);
    ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, d));
    vpisi(s.polje[0], "");
    s.polje[0]->setEditText("O'1");
    QTest::keyClick(s.polje[0]->lineEdit(), Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(s.naziv[0]->text(), "Oddelek O'1");
    vpisi(d->Datumod, "31012024");
    d->Check2->setChecked(false);
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(testpomoc::parametriTiska().value(4).toString(), "& true  and  strm='O''1'   ");
    const QStringList pdf = natisni("POR_seznam_O1");
    ASSERT_EQ(pdf.size(), 1) << sporocila().toStdString();
    EXPECT_TRUE(pdf[0].contains("STRM: O'1")) << pdf[0].toStdString();
    EXPECT_TRUE(pdf[0].contains(QString::fromUtf8("Šuštar & Žnidaršič Mojca")));
    EXPECT_TRUE(pdf[0].contains("2.222,22")) << pdf[0].toStdString();
    EXPECT_TRUE(pdf[0].contains("Regres")) << pdf[0].toStdString();
    for (const char *ni : {"Novak", "O'Hara", "Kos Eva", "1.234,56"})
        EXPECT_FALSE(pdf[0].contains(ni)) << ni;
}

TEST_F(SeznamiOknaTest, DatabaseErrorIsShownAndTheDialogStaysOpen)
{
    auto *d = qobject_cast<reports::Izpisrekap *>(app::Okna::odpri("Izpisrekap"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testpomoc::aktiviraj(d));
    vpisi(d->Datumod, "31012024");
    session.cnRV->execute("DROP TABLE datumobr");
    testpomoc::parametriTiska() = {QStringLiteral("prej")};
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(sp::zgodovina().size(), 1);
    const QStringList vrstice = sp::zgodovina().first().besedilo.split(QRegularExpression("[\r\n]"));
    EXPECT_EQ(sp::zgodovina().first().naslov, "Napaka");
    // The database's own text stands on a line of its own.
    bool baza = false;
    for (const QString &v : vrstice)
        baza = baza || v.startsWith("no such table: datumobr");
    EXPECT_TRUE(baza) << sporocila().toStdString();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(app::Okna::odprto("Izpisrekap"), d);
    EXPECT_EQ(testpomoc::parametriTiska(), QVariantList{QStringLiteral("prej")});
    EXPECT_FALSE(d->odDatuma().isValid());
    EXPECT_FALSE(testpomoc::tiskViden());
    d->close();
}

TEST_F(SeznamiOknaTest, ListThatCannotBeReadIsReportedAndTheDialogStillWorks)
{
    session.cnZub->execute("DROP TABLE nalogi");
    auto *d = qobject_cast<reports::SeznamDialog *>(app::Okna::odpri("Izpisevidencezap"));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(sp::zgodovina().size(), 1) << sporocila().toStdString();
    EXPECT_TRUE(sp::zgodovina()
                    .first()
                    .besedilo.split(QRegularExpression("[\r\n]"))
                    .contains("no such table: nalogi"))
        << sporocila().toStdString();
    EXPECT_TRUE(d->isVisible());
    ASSERT_TRUE(testpomoc::aktiviraj(d));
    vpisi(d->par("Zap")->polje[0], "0002");
    EXPECT_EQ(d->par("Zap")->naziv[0]->text(), QString::fromUtf8("Šuštar & Žnidaršič Mojca"));
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(testpomoc::parametriTiska().value(4).toString(), "& true  and  oznaka='0002'   ");
}

TEST_F(SeznamiOknaTest, PayeeListByCodeOrName)
{
    auto *d = qobject_cast<reports::Izpisodt *>(app::Okna::odpri("Izpisodt"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testpomoc::aktiviraj(d));
    EXPECT_EQ(d->Dodaj->text(), "&V redu ");
    reports::SeznamDialog::Par &p = *d->par("Idepa");
    GridR &g = GridR::instance();
    struct Primer {
        const char *vpis;
        int vrstic;
        const char *koda, *naziv;
    } primeri[] = {
        {"#12", 3, "20", "Banka Dva"}, // codes from 12, in code order
        {"Sin", 2, "25", "Sindikat"},  // names from "Sin", in name order
        {"S 26", 1, "30", "Sodišče"},  // the groups holding S, codes from 26
        {"", 4, "10", "Banka Ena"},    // every payee, in the list's order
        {"O'H", 2, "25", "Sindikat"},  // an apostrophe stays inside the criterion
    };
    for (const Primer &c : primeri) {
        SCOPED_TRACE(c.vpis);
        ASSERT_TRUE(testpomoc::aktiviraj(d));
        p.polje[0]->setFocus();
        p.polje[0]->setEditText(QString::fromUtf8(c.vpis));
        p.naziv[0]->clear();
        QTest::keyClick(p.polje[0]->lineEdit(), Qt::Key_Down);
        testpomoc::pump();
        ASSERT_TRUE(g.isVisible());
        EXPECT_EQ(g.rs->recordCount(), c.vrstic);
        EXPECT_EQ(p.polje[0]->currentText(), QString::fromUtf8(c.koda));
        EXPECT_EQ(p.naziv[0]->text(), QString::fromUtf8(c.naziv));
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&g, d));
    }
    // A typed code is neither looked up nor does it touch the name.
    ASSERT_TRUE(testpomoc::aktiviraj(d));
    p.naziv[0]->setText("x");
    vpisi(p.polje[0], "99");
    EXPECT_EQ(p.naziv[0]->text(), "x");
    EXPECT_TRUE(p.polje[1]->isEnabled());
    // Leaving the first date goes to "V redu"; without a last date the list is for the
    // first date to the same date, which the box then shows (and the memory keeps).
    vpisi(d->Datumod, "31012024");
    EXPECT_EQ(QApplication::focusWidget(), d->Dodaj);
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    EXPECT_EQ(d->doDatuma(), QDate(2024, 1, 31));
    testpomoc::pump();
    auto *e = qobject_cast<reports::Izpisodt *>(app::Okna::odpri("Izpisodt"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Datumdo->displayText(), "31.01.2024");
    EXPECT_EQ(sporocila(), "");
    e->close();
}

TEST_F(SeznamiOknaTest, WindowMemoryOfTodayAndOnDoubleClick)
{
    auto *d = qobject_cast<reports::Izpissez *>(app::Okna::odpri("Izpissez"));
    ASSERT_NE(d, nullptr);
    // First opening of the day: "Samo aktivne" ticked, "Naziv" selected.
    EXPECT_TRUE(d->Check2->isChecked());
    EXPECT_TRUE(d->Opsort[0]->isChecked());
    ASSERT_TRUE(testpomoc::aktiviraj(d));
    vpisi(d->par("Zap")->polje[0], "0001");
    vpisi(d->Datumod, "31012024");
    d->Opsort[3]->setChecked(true);
    d->Check2->setChecked(false);
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    testpomoc::zapriTisk();

    // Saved yesterday: not brought back on opening, brought back by a double click.
    RWINI1::pisiIni("Izpissez", "FRMDatum", zub::datotekaForm(),
                    QDate::currentDate().addDays(-1).toString("dd.MM.yyyy"));
    auto *e = qobject_cast<reports::Izpissez *>(app::Okna::odpri("Izpissez"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->par("Zap")->polje[0]->currentText(), "");
    EXPECT_EQ(e->Datumod->displayText(), "  .  .    ");
    EXPECT_TRUE(e->Opsort[0]->isChecked());
    QTest::mouseDClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() - 4));
    testpomoc::pump();
    EXPECT_EQ(e->par("Zap")->polje[0]->currentText(), "0001");
    EXPECT_EQ(e->Datumod->displayText(), "31.01.2024");
    EXPECT_TRUE(e->Opsort[3]->isChecked());
    EXPECT_FALSE(e->Check2->isChecked());
    // Restored codes are not looked up: the name stays empty until the box is left.
    EXPECT_EQ(e->par("Zap")->naziv[0]->text(), "");
    e->close();
}

TEST_F(SeznamiOknaTest, EnterWalksTheBoxesInOrder)
{
    auto *d = qobject_cast<reports::Izpissez *>(app::Okna::odpri("Izpissez"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testpomoc::aktiviraj(d));
    reports::SeznamDialog::Par &z = *d->par("Zap");
    reports::SeznamDialog::Par &s = *d->par("strm");
    // The frames by their control names.
    for (const auto &[ime, naslov] : {std::pair{"Frame3", "Zaposleni:"},
                                      {"Frame4", "Stroškovno mesto:"},
                                      {"Frame7", "Datum Obračuna :"},
                                      {"Frame2", "Izpis zajema:"},
                                      {"Frame1", "Sort:"}}) {
        auto *f = d->findChild<QGroupBox *>(ime);
        ASSERT_NE(f, nullptr) << ime;
        EXPECT_EQ(f->title(), QString::fromUtf8(naslov));
    }
    // Each box typed and left with Enter; the next box gets the focus.
    const QList<QWidget *> red = {z.polje[0], z.polje[1], s.polje[0], s.polje[1],
                                  d->Datumod, d->Datumdo, d->Dodaj};
    const char *const vpisi[] = {"0001", "0003", "100", "200", "31012024", ""};
    red.first()->setFocus();
    testpomoc::pump();
    for (int i = 0; i + 1 < red.size(); ++i) {
        QWidget *f = testpomoc::kamTipke();
        auto *c = qobject_cast<QComboBox *>(red[i]);
        EXPECT_TRUE(f == red[i] || (c && f == c->lineEdit())) << i;
        QTest::keyClicks(f, vpisi[i]);
        QTest::keyClick(f, Qt::Key_Return);
        testpomoc::pump();
    }
    EXPECT_EQ(QApplication::focusWidget(), d->Dodaj);
    // Up moves back.
    QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Up);
    testpomoc::pump();
    EXPECT_EQ(QApplication::focusWidget(), d->Datumdo);
    d->close();
}

} // namespace
