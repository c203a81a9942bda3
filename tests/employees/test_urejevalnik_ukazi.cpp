// Find, sort and filter of the record editors as the operator gives them: a click into a cell of the
// grid, then the toolbar's button, and in the dialogs what he types and clicks.

#include "EvidenceBFixture.h"
#include "UrejevalnikZapisov.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "vdrugistroski.h"
#include "vpok.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <functional>

using testsupport::EvidenceBFixture;
using testsupport::pump;

namespace
{

class UkaziUrejevalnika : public EvidenceBFixture
{
protected:
    void SetUp() override
    {
        EvidenceBFixture::SetUp();
        // The filter dialog keeps its conditions per context for the whole run.
        ADORfilt::pocistiStanje();
        dodajZaposlenega("1", "Novak");
        dodajZaposlenega("2", "Zupan");
        dodajZaposlenega("3", "Abram");
        for (const auto &[delavec, opis] : {std::pair{"1", "Nagrada"}, {"2", "Jubilejna"}, {"1", "Bonus"}})
            session.cnRV->execute("INSERT INTO drugistroski (delavec, datumo, opis, datumi, brutoznesek, "
                                  "netoznesek) VALUES (?, '2024-01-31', ?, '2024-02-05', 100, 80)",
                                  {delavec, opis});
    }
    void TearDown() override
    {
        for (QWidget *d : {ADOFind::loaded() ? static_cast<QWidget *>(ADOFind::instance()) : nullptr,
                           ADORfilt::loaded() ? static_cast<QWidget *>(ADORfilt::instance()) : nullptr})
            if (d)
                d->close();
        delete okno.data();
        pump();
        EvidenceBFixture::TearDown();
    }
    void gumb(const char *opis)
    {
        QAction *a = okno->Gumbi->findChild<QAction *>(QString::fromLatin1(opis));
        ASSERT_NE(a, nullptr) << opis;
        QTest::mouseClick(okno->Gumbi->widgetForAction(a), Qt::LeftButton);
        pump();
    }
    // A click into the cell of field `polje` in the row that holds `vrednost` there.
    void klikni(const QString &polje, const QString &vrednost)
    {
        QTableView *t = okno->Tabela;
        const int k = okno->rs.fieldIndex(polje);
        ASSERT_GE(k, 0) << polje.toStdString();
        for (int r = 0; r < t->model()->rowCount(); ++r) {
            const QModelIndex i = t->model()->index(r, k);
            if (i.data().toString() != vrednost)
                continue;
            t->scrollTo(i);
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(i).center());
            pump();
            return;
        }
        ADD_FAILURE() << "no row with " << vrednost.toStdString();
    }
    // The field's values as the grid shows them, in its order.
    QStringList vrstice(const QString &polje)
    {
        QStringList v;
        const QAbstractItemModel *m = okno->Tabela->model();
        for (int r = 0; r < m->rowCount(); ++r)
            v << m->index(r, okno->rs.fieldIndex(polje)).data().toString();
        return v;
    }
    QPointer<UrejevalnikZapisov> okno;
};

} // namespace

TEST_F(UkaziUrejevalnika, FindSortAndFilterFromTheToolbar)
{
    const struct {
        const char *ime;
        std::function<UrejevalnikZapisov *()> odpri;
        QString polje;
        QStringList vrednosti; // the field's values in the list as it opens
    } okna[] = {
        {"vpok", [] { return new vpok; }, "priimek", {"Novak", "Zupan", "Abram"}},
        {"vdrugistroski", [] { return new vdrugistroski; }, "opis", {"Nagrada", "Jubilejna", "Bonus"}},
    };
    for (const auto &o : okna) {
        SCOPED_TRACE(o.ime);
        okno = pokazi(o.odpri());
        ASSERT_TRUE(testpomoc::pocakajOkno(okno, testpomoc::Odziv::Prikazano));
        ASSERT_EQ(vrstice(o.polje), o.vrednosti);
        QStringList urejene = o.vrednosti;
        std::sort(urejene.begin(), urejene.end());

        // "Sortiranje" in the field's column: ascending by that field, twice the same.
        for (int krat = 0; krat < 2; ++krat) {
            klikni(o.polje, o.vrednosti.first());
            gumb("Sortiranje");
            EXPECT_EQ(okno->sortPolje, o.polje);
            EXPECT_EQ(vrstice(o.polje), urejene);
        }

        // "Iskanje": the dialog on the column, one blank to search; the text found from the top.
        klikni(o.polje, urejene.first());
        gumb("Iskanje");
        ADOFind *f = ADOFind::instance();
        // The dialog reads the grid when it becomes active: the operator waits for that.
        ASSERT_TRUE(testpomoc::pocakajOkno(f));
        EXPECT_EQ(f->tabela(), okno->Tabela);
        EXPECT_EQ(f->IsciText->currentText(), " ");
        EXPECT_TRUE(f->Label1->text().endsWith(" =")) << f->Label1->text().toStdString();
        f->IsciText->setEditText(urejene.last().left(3));
        f->Kriterij->setCurrentText("Z vrha navzdol");
        QTest::mouseClick(f->OK, Qt::LeftButton);
        pump();
        EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
        EXPECT_EQ(okno->rs.text(o.polje), urejene.last());
        f->close();
        pump();

        // "Filtriranje" on a cell: the dialog preset with its field and text, the record editors'
        // context and the list's sort; the condition built and applied.
        const QString iskana = o.vrednosti.at(1);
        klikni(o.polje, iskana);
        gumb("Filtriranje");
        ADORfilt *d = ADORfilt::instance();
        ASSERT_TRUE(testpomoc::pocakajOkno(d));
        EXPECT_EQ(d->ast, 11);
        EXPECT_EQ(d->ImePolja->currentText(), o.polje);
        EXPECT_EQ(d->Isci->currentText(), iskana);
        EXPECT_EQ(d->Label1->text(), "WHERE ");
        EXPECT_EQ(d->SortFilter->text(), o.polje);
        QTest::mouseClick(d->Posodobi, Qt::LeftButton);
        QTest::mouseClick(d->OK, Qt::LeftButton);
        pump();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(vrstice(o.polje), QStringList{iskana});
        EXPECT_EQ(okno->Tabela->model()->rowCount(), 1);
        ADORfilt::pocistiStanje();
        delete okno.data();
        pump();
    }
}
