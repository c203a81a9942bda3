// The list of the employee windows: rows begun in the grid, the find dialog
// that checks an open edit before it moves, and where the pickers open.

#include "OknoFixture.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "db/AdoTypes.h"
#include "ui/ADOFind.h"

using testsupport::besedilo;
using testsupport::OknoTest;
using testsupport::pump;

namespace
{
void rv_ok()
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
}
} // namespace

class MrezaZaposlenih : public OknoTest
{
protected:
    void TearDown() override
    {
        if (ADOFind::loaded())
            ADOFind::instance()->close();
        pump();
        OknoTest::TearDown();
    }
    // Types a text into a cell of the grid and confirms it with Enter.
    void vCelico(QTableView *t, int vrstica, int stolpec, const QString &tipke)
    {
        const QModelIndex i = t->model()->index(vrstica, stolpec);
        t->setFocus();
        t->setCurrentIndex(i);
        t->edit(i);
        pump(1);
        auto *e = t->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, tipke);
        QTest::keyClick(e, Qt::Key_Return);
        pump();
    }
};

TEST_F(MrezaZaposlenih, RowsAreAddedInTheGridOnlyWhileItMayBeEdited)
{
    rv_ok();
    dodajZaposlenega("1", "Novak");
    dodajZaposlenega("2", "Kos");
    odpri();
    QTableView *t = okno->Tabela;
    EXPECT_EQ(t->model()->rowCount(), 2); // browsing: no new-row line
    okno->Gumbi_ButtonClick("Citapise");
    ASSERT_TRUE(okno->dovoliPopravke());
    ASSERT_EQ(t->model()->rowCount(), 3);
    EXPECT_TRUE(t->model()->flags(t->model()->index(2, 0)) & Qt::ItemIsEditable);
    // A surname typed into the new-row line begins a new employee with it.
    vCelico(t, 2, 1, "Zupan");
    ASSERT_EQ(okno->rs.editMode(), db::adEditAdd);
    EXPECT_EQ(okno->rs.text("priimek"), "Zupan");
    EXPECT_EQ(okno->rs.text("razmerje"), "D"); // the defaults of a new employee
    EXPECT_EQ(besedilo(p("priimek")), "Zupan");
    EXPECT_EQ(QApplication::focusWidget(), p("oznaka"));
    EXPECT_EQ(t->model()->rowCount(), 4); // the begun row and the new-row line under it
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(okno->grab().save(testpomoc::slike() + "/vkadri_nova_v_mrezi.png"));
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni").toInt(), 2);
    // He is finished in the fields and saved through the record's checks.
    okno->shrani->click();
    pump();
    EXPECT_EQ(zadnje(), "NAPAKA PRI DODAJANJU ZAPISA | Številka zaposlenega mora biti vnešena!");
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni").toInt(), 2);
    // The surname typed is not dropped unasked.
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Da); }, {}});
    okno->opusti->click();
    pump();
    EXPECT_EQ(zadnje(), "Opusti | Podatki o zaposlenem niso shranjeni.\rOpustim spremembe?");
    EXPECT_EQ(t->model()->rowCount(), 3);
    okno->Gumbi_ButtonClick("Citapise");
    EXPECT_EQ(t->model()->rowCount(), 2);
}

TEST_F(MrezaZaposlenih, FindChecksAndSavesAnOpenEditBeforeItMoves)
{
    rv_ok();
    dodajZaposlenega("1", "Novak");
    dodajZaposlenega("2", "Kos");
    dodajZaposlenega("3", "Zupan");
    odpri();
    struct P {
        QString priimek;   // typed over the current employee's surname after the dialog opened
        QString sporocilo; // the last message, "" for none
        QString stoji;     // the employee the list stands on afterwards
        QString shranjeno; // employee 1's stored surname
    };
    const P primeri[] = {
        {"", "NAPAKA PRI DODAJANJU ZAPISA | Priimek zaposlenega mora biti vnešen!", "1", "Novak"},
        {"Novakova", "", "3", "Novakova"},
    };
    for (const P &p_ : primeri) {
        SCOPED_TRACE(p_.priimek.toStdString());
        // The dialog closes when its window is left: the list window has the keys (again, once the
        // dialog before has gone) before the operator opens it.
        ASSERT_TRUE(testpomoc::pocakajOkno(okno));
        okno->rs.moveFirst();
        pump();
        rv::sporocilo::pocistiZgodovino();
        okno->Tabela->setCurrentIndex(okno->Tabela->model()->index(0, 0));
        okno->Najdi();
        QPointer<ADOFind> f = ADOFind::instance();
        ASSERT_TRUE(f->isVisible());
        ASSERT_TRUE(testpomoc::pocakajOkno(f));
        // The employee is changed behind the dialog's back.
        auto *priimek = static_cast<QLineEdit *>(p("priimek"));
        priimek->setText(p_.priimek);
        emit priimek->textEdited(p_.priimek);
        ASSERT_TRUE(okno->urejanje());
        f->IsciText->setEditText("3");
        f->Kriterij->setCurrentText("Dol");
        f->OK_Click();
        pump();
        EXPECT_EQ(rv::sporocilo::zgodovina().isEmpty() ? QString() : zadnje(), p_.sporocilo);
        EXPECT_EQ(okno->rs.text("oznaka"), p_.stoji);
        EXPECT_EQ(session.cnRV->scalar("SELECT priimek FROM sifzaposleni WHERE oznaka='1'").toString(),
                  p_.shranjeno);
        // The search leaves the dialog open for the next one.
        ASSERT_TRUE(f && f->isVisible());
        if (okno->urejanje()) {
            okno->opusti->click();
            pump();
        }
        if (f)
            f->close();
        pump();
    }
}

TEST_F(MrezaZaposlenih, PickersOpenUnderTheirFieldWithTheirLimits)
{
    dodajZaposlenega("1", "Novak");
    struct P {
        bool kratko;
        const char *polje;
        int dol, levo; // twips under and right of the field's corner, for the window's frame
        int maxh;      // from the window's lower edge
        bool maxw;     // limited at 350 twips inside the window's right edge
    };
    const P primeri[] = {
        {false, "drzava", 400, 90, 0, false},       {false, "PostneStevilke", 400, 90, -300, false},
        {false, "Banka", 400, 90, 200, true},       {false, "STRM", 400, 90, 0, false},
        {false, "solajsava", 400, 90, -300, false}, {true, "PostneStevilke", 300, 50, -300, false},
        {true, "Banka", 300, 50, -200, true},       {true, "STRM", 350, 50, 0, false},
        {true, "relacija", 350, 50, 0, false},      {true, "davcna_upravai", 350, 50, 0, false},
        {true, "razred", 350, 50, 0, false},        {true, "polajsava", 300, 50, -300, false},
    };
    odpri();
    kratko = new vdelavci;
    kratko->show();
    pump();
    for (const P &c : primeri) {
        SCOPED_TRACE(std::string(c.kratko ? "vdelavci " : "vkadri ") + c.polje);
        OknoZaposlenih *w = c.kratko ? static_cast<OknoZaposlenih *>(kratko.data()) : okno.data();
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        auto *polje = qobject_cast<QComboBox *>(w->polje(QString::fromLatin1(c.polje)));
        ASSERT_NE(polje, nullptr);
        if (auto *tabs = w->findChild<QTabWidget *>())
            for (QWidget *s = polje->parentWidget(); s; s = s->parentWidget())
                if (tabs->indexOf(s) >= 0)
                    tabs->setCurrentWidget(s);
        pump(1);
        polje->setFocus();
        QTest::keyClick(polje, Qt::Key_Down);
        pump(1);
        GridR &g = GridR::instance();
        ASSERT_TRUE(g.isVisible());
        const QRect okvir = w->frameGeometry();
        const QPoint kot = polje->mapTo(w, QPoint(0, polje->height()));
        EXPECT_EQ(g.Top, GridPicker::toTwips(okvir.y()) + GridPicker::toTwips(kot.y()) + c.dol);
        EXPECT_EQ(g.Left, GridPicker::toTwips(okvir.x()) + GridPicker::toTwips(kot.x()) + c.levo);
        EXPECT_EQ(g.maxh, GridPicker::toTwips(okvir.y() + okvir.height()) + c.maxh);
        EXPECT_EQ(g.maxw, c.maxw ? GridPicker::toTwips(okvir.x() + okvir.width()) - 350 : 0);
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&g, w));
        if (w->urejanje()) {
            w->opusti->click();
            pump();
        }
    }
}
