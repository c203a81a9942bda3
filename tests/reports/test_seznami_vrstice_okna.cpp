// The breakdown, payments, signature and allowance dialogs driven as the operator
// drives them: opened from the registry, boxes typed and left, the report
// printed to PDF with its shipped definition; database errors shown.

#include "Izpispodp.h"
#include "Izpisprisp.h"
#include "Izpisref.h"
#include "ParametriTiska.h"
#include "RegistracijaSeznami.h"
#include "SeznamiVrsticeFixture.h"

#include "ui/Sporocilo.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace
{
namespace sp = rv::sporocilo;

namespace sp = rv::sporocilo;

class SeznamiVrsticeOknaTest : public testsupport::SeznamiVrsticeFixture
{
protected:
    void SetUp() override
    {
        SeznamiVrsticeFixture::SetUp();
        app::Okna::pocistiRegister();
        reports::registrirajOkna();
        reporting::registrirajTisk();
    }
    QStringList vrsticeSporocila() const
    {
        return sp::zgodovina().isEmpty()
                   ? QStringList()
                   : sp::zgodovina().first().besedilo.split(QRegularExpression("[\r\n]"));
    }
};

TEST_F(SeznamiVrsticeOknaTest, EveryListPrintsFromItsDefinition)
{
    struct Korak {
        const char *ime;
        int indeks;
        const char *besedilo; // typed into a box; nullptr: a click on the option or check box
    };
    struct Primer {
        const char *okno, *naslov, *slika;
        std::vector<Korak> koraki;
        std::vector<const char *> vsebuje, nevsebuje;
    } primeri[] = {
        {"Izpisprisp",
         "IZPIS RAZČLENITVE PRISPEVKOV",
         "Izpisprisp",
         {{"Datumod", -1, "31012024"}},
         {"RAZČLENITEV PRISPEVKOV IN DAVKOV JANUAR  2024", "Pokojninsko zavarovanje", "555,57",
          "Akontacija dohodnine", "450,00",
          "OSNOVA = BRUTO + BONITETE:", "Izplačani bruto (ostalo): 7.525,66"},
         {}},
        {"Izpisref",
         "IZPIS PLAČIL PO ZAPOSLENIH",
         "Izpisref",
         {{"Datumod", -1, "31012024"}, {"Option2", -1, nullptr}, {"CheckZZZS", -1, nullptr}},
         // 2222.22 x 16.1 % = 357.78
         {"PLAČILA PO ZAPOSLENIH ZA JANUAR  2024", "na dan: 31.01.2024", "Šuštar & Žnidaršič Mojca",
          "2.222,22", "357,78", "Refundacija bolniške"},
         {"Samo refundacije"}},
        // The refund list of one pay type: its rows of prometp take no pay-type condition.
        {"Izpisref",
         "IZPIS PLAČIL PO ZAPOSLENIH",
         "Izpisref_ZZZS",
         // The window memory brought back "Vsa plačila" and ZZZS unticked from the list before.
         {{"vp", 0, "41"}, {"Datumod", -1, "31012024"}, {"Option1", -1, nullptr}, {"CheckZZZS", -1, nullptr}},
         // 80 x 16.1 % = 12.88; s = (5.68 - 2.00) x 40 = 147.20, 147.20 / 300 x 48.30 = 23.70
         {"ZBIRNIK REFUNDACIJ NADOMESTIL ZA ZZZS ZA JANUAR  2024", "Vrsta plačila: 41", "Samo refundacije.",
          "Šuštar & Žnidaršič Mojca", "80,00", "12,88", "23,70"},
         {"Novak"}},
        {"Izpispodp",
         "IZPIS PODPISNE LISTE",
         "Izpispodp",
         {{"Datumod", -1, "31012024"}},
         {"PODPISNA LISTA ZA JANUAR  2024", "Izplačilo dne: 05.02.2024", "Ureditev po: Priimku",
          "Šuštar & Žnidaršič Mojca", "2.402,22", "O'Hara Jure"},
         {}},
        {"Izpisdod",
         "IZPIS SEZNAMOV DODATKOV",
         "Izpisdod",
         {{"Idepa", 0, "05"}, {"Datumod", -1, "31012024"}},
         {"SEZNAM DODATKOV ZA JANUAR  2024", "Dodatek: 05", "Nedeljsko delo", "Šuštar & Žnidaršič Mojca",
          "20,00"},
         {"Nočno delo", "Novak"}},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.slika);
        auto *d = qobject_cast<reports::SeznamDialog *>(app::Okna::odpri(QString::fromLatin1(p.okno)));
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d));
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(p.naslov));
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(testpomoc::zOkvirjem(d)))
            << d->width() << "x" << d->height();
        for (const Korak &k : p.koraki) {
            QWidget *w = kontrola(d, k.ime, k.indeks);
            ASSERT_NE(w, nullptr) << k.ime;
            if (k.besedilo) {
                vpisi(w, QString::fromUtf8(k.besedilo));
            } else {
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
                testpomoc::pump();
            }
        }
        ASSERT_NO_FATAL_FAILURE(potrdiInPreveri(d, p.okno, p.slika, -1, p.vsebuje, p.nevsebuje));
    }
    EXPECT_EQ(sporocila(), "");
}

// Leaving the run date proposes the run's payout date; a typed payout date goes to
// PAR(3) until the run date is left again; a date without a run empties the box.
TEST_F(SeznamiVrsticeOknaTest, SignatureListProposesThePayoutDateOfTheRun)
{
    auto *d = qobject_cast<reports::Izpispodp *>(app::Okna::odpri("Izpispodp"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d));
    EXPECT_EQ(d->mdatumizpl->displayText(), "  .  .    ");
    vpisi(d->Datumod, "31012024");
    EXPECT_EQ(d->mdatumizpl->displayText(), "05.02.2024");
    // Enter in the run date moves to the payout date.
    EXPECT_EQ(QApplication::focusWidget(), d->mdatumizpl);
    vpisi(d->mdatumizpl, "06,02,2024");
    EXPECT_EQ(d->mdatumizpl->displayText(), "06.02.2024");
    vpisi(d->Datumod, "");
    EXPECT_EQ(d->mdatumizpl->displayText(), "05.02.2024");
    vpisi(d->Datumod, "29022024");
    EXPECT_EQ(d->mdatumizpl->displayText(), "  .  .    ");
    d->Datumod->clear();
    vpisi(d->Datumod, "");
    EXPECT_EQ(d->mdatumizpl->displayText(), "  .  .    ");
    vpisi(d->Datumod, "31012024");
    vpisi(d->mdatumizpl, "07022024");
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(testpomoc::parametriTiska().value(3).toString(), "07.02.2024");
    // Opening again the same day brings the values back, and the run look-up proposes the
    // run's payout date once more.
    auto *e = qobject_cast<reports::Izpispodp *>(app::Okna::odpri("Izpispodp"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Datumod->displayText(), "31.01.2024");
    EXPECT_EQ(e->mdatumizpl->displayText(), "05.02.2024");
    // A double-click brings back the saved payout date without a run look-up.
    QTest::mouseDClick(e, Qt::LeftButton, {}, QPoint(e->width() - 5, e->height() - 5));
    testpomoc::pump();
    EXPECT_EQ(e->mdatumizpl->displayText(), "07.02.2024");
    e->close();
}

// A database error in the breakdown or in the run row: the message with the database's
// text on a line of its own, nothing handed over, the dialog open.
TEST_F(SeznamiVrsticeOknaTest, DatabaseErrorsAreShownAndTheDialogStaysOpen)
{
    struct Primer {
        const char *okno, *brez, *besedilo;
    } primeri[] = {
        {"Izpisprisp", "prometp", "no such table: prometp"},
        {"Izpisref", "datumobr", "no such table: datumobr"},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.okno);
        sp::pocistiZgodovino();
        auto *d = qobject_cast<reports::SeznamDialog *>(app::Okna::odpri(QString::fromLatin1(p.okno)));
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d));
        vpisi(d->Datumod, "31012024");
        session.cnRV->execute(
            QStringLiteral("ALTER TABLE %1 RENAME TO stara").arg(QString::fromLatin1(p.brez)));
        testpomoc::parametriTiska() = {QStringLiteral("prej")};
        QTest::mouseClick(d->Dodaj, Qt::LeftButton);
        testpomoc::pump();
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(sp::zgodovina().first().naslov, "Napaka");
        bool baza = false;
        for (const QString &v : vrsticeSporocila())
            baza = baza || v.startsWith(QString::fromLatin1(p.besedilo));
        EXPECT_TRUE(baza) << sporocila().toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(testpomoc::parametriTiska(), QVariantList{QStringLiteral("prej")});
        EXPECT_FALSE(d->odDatuma().isValid());
        EXPECT_FALSE(testpomoc::tiskViden());
        d->close();
        testpomoc::pump();
        session.cnRV->execute(
            QStringLiteral("ALTER TABLE stara RENAME TO %1").arg(QString::fromLatin1(p.brez)));
    }
}

// The options of the payments dialog have no key handling of their own; their tab order
// follows "Prekliči". The check boxes of the breakdown move on with Enter.
TEST_F(SeznamiVrsticeOknaTest, OwnFieldsKeysAndTabOrder)
{
    auto *r = qobject_cast<reports::Izpisref *>(app::Okna::odpri("Izpisref"));
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(r));
    EXPECT_TRUE(r->Option1->isChecked());
    EXPECT_TRUE(r->CheckZZZS->isChecked());
    EXPECT_FALSE(r->Check1->isChecked());
    const struct {
        QWidget *od, *k;
    } tab[] = {{r->Preklici, r->Option1}, {r->Option1, r->Check1}, {r->Check1, r->CheckZZZS}};
    for (const auto &t : tab) {
        t.od->setFocus();
        testpomoc::pump();
        QTest::keyClick(t.od, Qt::Key_Tab);
        testpomoc::pump();
        EXPECT_EQ(QApplication::focusWidget(), t.k) << t.od->objectName().toStdString();
    }
    r->CheckZZZS->setFocus();
    testpomoc::pump();
    QTest::keyClick(r->CheckZZZS, Qt::Key_Return);
    testpomoc::pump();
    EXPECT_EQ(QApplication::focusWidget(), r->CheckZZZS);
    r->close();
    auto *p = qobject_cast<reports::Izpisprisp *>(app::Okna::odpri("Izpisprisp"));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(p));
    EXPECT_TRUE(p->inval->isChecked());
    EXPECT_FALSE(p->ref->isChecked());
    p->inval->setFocus();
    testpomoc::pump();
    QTest::keyClick(p->inval, Qt::Key_Return);
    testpomoc::pump();
    EXPECT_EQ(QApplication::focusWidget(), p->ref);
    p->close();
}

} // namespace
