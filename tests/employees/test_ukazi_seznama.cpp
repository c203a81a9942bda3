// The list commands of both employee windows as the operator gives them: a click into a cell of the
// grid, then the toolbar's sort, filter and print; the grid print shows the rows of the grid in its
// order, titled with the window's caption and the filter in force.

#include "OknoFixture.h"
#include "PrenosTabele.h"
#include "RegistracijaIzpisi.h"
#include "TiskPomoc.h"
#include "frmTISK.h"
#include "ui/ADORfilt.h"

#include <QPlainTextEdit>

using testsupport::OknoTest;
using testsupport::pump;

namespace
{

class UkaziSeznama : public OknoTest
{
protected:
    void SetUp() override
    {
        OknoTest::SetUp();
        // The filter dialog keeps its conditions per context for the whole run.
        ADORfilt::pocistiStanje();
        reporting::registrirajOkna();
        dodajZaposlenega("1", "Novak");
        dodajZaposlenega("2", "Kos");
        dodajZaposlenega("3", "Bivši", "N", false);
        dodajZaposlenega("4", "Abram");
    }
    void TearDown() override
    {
        if (ADORfilt::loaded())
            ADORfilt::instance()->close();
        app::Okna::zapriVse();
        pump();
        codelists::nastaviTiskanje({});
        codelists::nastaviPrenosWord({});
        codelists::nastaviPrenosExcel({});
        app::Okna::pocistiRegister();
        OknoTest::TearDown();
    }
    OknoZaposlenih *odpriOkno(bool krajse)
    {
        OknoZaposlenih *w = OknoTest::odpriOkno(krajse);
        EXPECT_TRUE(testpomoc::pocakajOkno(w, testpomoc::Odziv::Prikazano));
        return w;
    }
    static void gumb(OknoZaposlenih *w, const char *opis)
    {
        QAction *a = w->Gumbi->findChild<QAction *>(QString::fromLatin1(opis));
        ASSERT_NE(a, nullptr) << opis;
        QTest::mouseClick(w->Gumbi->widgetForAction(a), Qt::LeftButton);
        pump();
    }
    // A click into the surname cell of the row of employee `oznaka`.
    static void klikniPriimek(OknoZaposlenih *w, const QString &oznaka)
    {
        QTableView *t = w->Tabela;
        for (int r = 0; r < t->model()->rowCount(); ++r) {
            if (t->model()->index(r, 0).data().toString() != oznaka)
                continue;
            const QRect celica = t->visualRect(t->model()->index(r, 1));
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, celica.center());
            pump();
            return;
        }
        ADD_FAILURE() << "no row of " << oznaka.toStdString();
    }
    // "Tiskanje": the grid print's title and orientation; the rows it prints, read back from the PDF.
    void natisni(OknoZaposlenih *w, const QString &naslov, const QStringList &so, const QStringList &niso)
    {
        gumb(w, "Tiskanje");
        EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
        auto *tisk = qobject_cast<reporting::frmTISK *>(app::Okna::odprto("frmTISK"));
        ASSERT_NE(tisk, nullptr);
        EXPECT_EQ(tisk->Naslov->text(), naslov);
        EXPECT_TRUE(tisk->Lezece->isChecked());
        const QString besedilo = tiskpomoc::natisniMrezoVPdf(QStringLiteral("seznam_zaposlenih"));
        EXPECT_TRUE(besedilo.simplified().contains(naslov.simplified())) << besedilo.toStdString();
        tiskpomoc::preveriVrstniRed(besedilo, so);
        for (const QString &s : niso)
            EXPECT_FALSE(besedilo.contains(s)) << s.toStdString();
    }
};

TEST_F(UkaziSeznama, SortFilterAndPrintOfBothWindows)
{
    for (const bool krajse : {false, true}) {
        SCOPED_TRACE(krajse ? "vdelavci" : "vkadri");
        OknoZaposlenih *w = odpriOkno(krajse);
        const QString naslov = w->windowTitle();
        EXPECT_EQ(naslov, krajse ? "Vnos zaposlenih" : "Vnos podatkov o zaposlenih ");

        // Unchanged: the active employees by number, under the caption and the list's own filter.
        rv::sporocilo::pocistiZgodovino();
        natisni(w, naslov + "   aktiven = #true# ", {"Novak", "Kos", "Abram"}, {"Bivši"});

        // "Sortiranje" in the surname column: the list and its print by surname, ascending (twice the same).
        for (int krat = 0; krat < 2; ++krat) {
            klikniPriimek(w, "2");
            gumb(w, "Sortiranje");
        }
        EXPECT_EQ(w->sortPolje, "priimek");
        EXPECT_EQ(w->rs.sort(), "priimek");
        natisni(w, naslov + "   aktiven = #true# ", {"Abram", "Kos", "Novak"}, {"Bivši"});

        // "Filtriranje" on Kos's surname: the dialog offers the grid's fields, the cell's field and
        // text, the employee windows' context and the list's sort; the condition built and applied.
        klikniPriimek(w, "2");
        gumb(w, "Filtriranje");
        ASSERT_TRUE(ADORfilt::loaded());
        ADORfilt *f = ADORfilt::instance();
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(f->ast, 11);
        EXPECT_EQ(f->ImePolja->currentText(), "priimek");
        EXPECT_EQ(f->Isci->currentText(), "Kos");
        EXPECT_EQ(f->Label1->text(), "WHERE ");
        EXPECT_EQ(f->SortFilter->text(), "priimek");
        EXPECT_GE(f->ImePolja->findText("oznaka"), 0);
        EXPECT_GE(f->ImePolja->findText("brutoura"), 0);
        QTest::mouseClick(f->Posodobi, Qt::LeftButton);
        const QString pogoj = f->SQLText->toPlainText().trimmed();
        // The context is the one of both windows: the second finds the first one's condition and adds to it.
        EXPECT_EQ(pogoj, krajse ? "priimek Like 'Kos%' AND  priimek Like 'Kos%'" : "priimek Like 'Kos%'");
        QTest::mouseClick(f->OK, Qt::LeftButton);
        pump();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(w->rs.filter(), pogoj);
        EXPECT_EQ(w->Tabela->model()->rowCount(), 1);
        natisni(w, naslov + "   " + pogoj, {"Kos"}, {"Novak", "Abram", "Bivši"});

        // "Vsi" with no filter of the dialog: the bare caption, every employee.
        w->Option1[2]->click();
        pump();
        natisni(w, naslov, {"Abram", "Bivši", "Kos", "Novak"}, {});
        delete w;
        pump();
    }
}

} // namespace
