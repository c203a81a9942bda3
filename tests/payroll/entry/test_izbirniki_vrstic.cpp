// A code picked from a line grid's list is the cell's text as the operator moves through the list; the
// cell's check runs once, when the cell is left, on the code then in it, so that the line takes what that
// code gives (a pay type's percent, a supplement's valuation), as the same code typed straight does.

#include "TestPomoc.h"
#include "VnosFixture.h"
#include "entry/FRMVNOSUR.h"
#include "text/zubs_text.h"
#include "ui/Gridt.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace payroll;

namespace izbirnikivrstic
{

// What the operator does, one step at a time, on the line being typed (the grid's first row).
enum class K {
    Klik,    // a click into the cell of column `stolpec`
    Tipke,   // keys typed: `besedilo`
    Gumb,    // the cell's drop-down button (F4 stands for its click): the list opens
    Dol,     // Down: the list opens
    Iskanje, // keys typed into the list: `besedilo`
    Enter,   // Enter, in the list or in the grid
    Esc,     // Esc, in the list or in the grid
    Dvoklik, // a double click on the list's row that is current
};

struct Korak {
    K k;
    int stolpec = 0;
    const char *besedilo = "";
};

struct Primer {
    const char *opis;
    bool dodatki; // the supplement grid, else the pay lines
    QList<Korak> koraki;
    const char *sporocilo; // the one message shown, or empty
    const char *shranjeno; // pay line: vp|procent|nalog; supplement: sifra|stdni|nadan|vrednost
};

// Pay types 01 (100 %), 02 (130 %) and 03 (80 %) stand first in the pay types' list; supplement 11 (meal,
// by the hours) stands before 15 (by hand: one, at no amount, when typed straight).
const Primer kPrimeri[] = {
    {"typed straight, 03", false, {{K::Klik}, {K::Tipke, 0, "03"}, {K::Enter}}, "", "03|80|100"},
    {"typed straight, 02", false, {{K::Klik}, {K::Tipke, 0, "02"}, {K::Enter}}, "", "02|130|100"},
    {"button, the list's first row", false, {{K::Klik}, {K::Gumb}, {K::Enter}}, "", "01|100|100"},
    {"button, 03", false, {{K::Klik}, {K::Gumb}, {K::Iskanje, 0, "03"}, {K::Enter}}, "", "03|80|100"},
    {"button, 02", false, {{K::Klik}, {K::Gumb}, {K::Iskanje, 0, "02"}, {K::Enter}}, "", "02|130|100"},
    {"Down on 0, 03",
     false,
     {{K::Klik}, {K::Tipke, 0, "0"}, {K::Dol}, {K::Iskanje, 0, "03"}, {K::Enter}},
     "",
     "03|80|100"},
    {"button, 03, Esc, Enter in the grid",
     false,
     {{K::Klik}, {K::Gumb}, {K::Iskanje, 0, "03"}, {K::Esc}, {K::Enter}},
     "",
     "03|80|100"},
    {"button, 03, a double click",
     false,
     {{K::Klik}, {K::Gumb}, {K::Iskanje, 0, "03"}, {K::Dvoklik}},
     "",
     "03|80|100"},
    {"button, 03, and a cost centre picked by Down",
     false,
     {{K::Klik},
      {K::Gumb},
      {K::Iskanje, 0, "03"},
      {K::Enter},
      {K::Klik, 4},
      {K::Tipke, 0, "2"},
      {K::Dol},
      {K::Enter}},
     "",
     "03|80|200"},
    {"a closed cost centre picked is refused when its cell is left; Esc gives it up",
     false,
     {{K::Klik}, {K::Tipke, 0, "02"}, {K::Enter}, {K::Klik, 4}, {K::Tipke, 0, "3"}, {K::Dol}, {K::Enter}},
     "Napaka: Nalog je zaprt",
     "02|130|100"},
    {"supplement typed straight, 15", true, {{K::Klik}, {K::Tipke, 0, "15"}, {K::Enter}}, "", "15|1|0|0"},
    {"supplement, button, the list's first row",
     true,
     {{K::Klik}, {K::Gumb}, {K::Enter}},
     "",
     "11|2|6.12|12.24"},
    {"supplement, button, 15",
     true,
     {{K::Klik}, {K::Gumb}, {K::Iskanje, 0, "15"}, {K::Enter}},
     "",
     "15|1|0|0"},
    {"supplement, Down on 1, 15",
     true,
     {{K::Klik}, {K::Tipke, 0, "1"}, {K::Dol}, {K::Iskanje, 0, "15"}, {K::Enter}},
     "",
     "15|1|0|0"},
};

class IzbirnikVrstic : public vnostest::VnosFixture
{
protected:
    void SetUp() override
    {
        VnosFixture::SetUp();
        zaposleni("0001", "Novak");
        sql("update vp set procent=80, Naziv='Bolniška do 30 dni' where sifra='03'");
        FRMVNOSUR::fixedToday = QDate(2024, 2, 15);
        // The list's search runs on one second: keys typed one after another search on together.
        Gridt::instance().uraIskanja = [] { return 100.0; };
    }
    void TearDown() override
    {
        if (Gridt::instance().isVisible())
            Gridt::instance().close();
        Gridt::instance().uraIskanja = nullptr;
        delete w.data();
        FRMVNOSUR::fixedToday = QDate();
        VnosFixture::TearDown();
    }

    // The window on the run date, with no supplement lines and, for the supplements, one pay line of
    // 16 hours (two days of meals).
    bool odpri(bool dodatki)
    {
        sql("delete from prometvp");
        sql("delete from prometd");
        if (dodatki)
            sql("insert into prometvp (delavec, datumo, vp, ur, procent, nalog) values "
                "('0001','2024-01-31','01',16,100,'100')");
        delete w.data();
        w = new FRMVNOSUR;
        if (!testpomoc::pokaziAktivno(w))
            return false;
        w->datum->setFocus();
        w->datum->setText("31.01.2024");
        QTest::keyClick(w->datum, Qt::Key_Return);
        testpomoc::pump();
        return w->Tabelavp->rs() && w->Tabelavp->rs()->isOpen();
    }
    static QTableView *seznam()
    {
        return Gridt::instance().findChild<QTableView *>(QStringLiteral("Tabela"));
    }
    // The list is open and takes the keys.
    static bool seznamOdprt() { return Gridt::instance().isVisible() && testpomoc::pocakajFokus(seznam()); }
    // The list is gone and the window has the keys again, where the window manager put them too; the
    // keys the list sent on have moved the cursor, or a message was shown.
    bool nazajVOknu(VrsticnaTabela *t, const QModelIndex &prej, bool premik)
    {
        return QTest::qWaitFor(
            [&] {
                QWidget *f = QApplication::focusWidget();
                return !Gridt::instance().isVisible() && QApplication::activeWindow() == w &&
                       testpomoc::fokusNaStrezniku(w).value_or(true) && (f == t || t->isAncestorOf(f)) &&
                       (!premik || t->currentIndex() != prej || !rv::sporocilo::zgodovina().isEmpty());
            },
            10000);
    }
    bool korak(VrsticnaTabela *t, const Korak &k)
    {
        QWidget *f = QApplication::focusWidget();
        const bool vSeznamu = Gridt::instance().isVisible();
        const QModelIndex prej = t->currentIndex();
        switch (k.k) {
        case K::Klik:
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                              t->visualRect(t->model_()->index(0, k.stolpec)).center());
            testpomoc::pump();
            return t->currentIndex() == t->model_()->index(0, k.stolpec);
        case K::Tipke:
        case K::Iskanje:
            // Each key to where the focus is: the first opens the cell's editor.
            for (const char c : QByteArray(k.besedilo))
                QTest::keyClick(testpomoc::kamTipke(), c);
            testpomoc::pump();
            return true;
        case K::Gumb:
        case K::Dol:
            QTest::keyClick(f, k.k == K::Gumb ? Qt::Key_F4 : Qt::Key_Down);
            return seznamOdprt();
        case K::Enter:
            QTest::keyClick(f, Qt::Key_Return);
            testpomoc::pump();
            return !vSeznamu || nazajVOknu(t, prej, true);
        case K::Esc:
            QTest::keyClick(f, Qt::Key_Escape);
            testpomoc::pump();
            if (!vSeznamu)
                return true;
            // The list only closes; the window it left takes the keys again as the window manager
            // gives them back (offscreen the test does, as the operator's click would).
            return !Gridt::instance().isVisible() && testpomoc::aktivirajPriUpravitelju(w) &&
                   nazajVOknu(t, prej, false);
        case K::Dvoklik: {
            QTableView *s = seznam();
            QTest::mouseDClick(s->viewport(), Qt::LeftButton, {}, s->visualRect(s->currentIndex()).center());
            return nazajVOknu(t, prej, true);
        }
        }
        return false;
    }
    QString shranjeno(bool dodatki)
    {
        const auto r =
            rv().query(dodatki ? "select sifra, stdni, nadan, vrednost from prometd"
                               : "select vp, procent, nalog from prometvp where datumo='2024-01-31'")
                .rows;
        QStringList out;
        for (const auto &v : r) {
            QStringList l;
            for (const QVariant &x : v)
                l << (x.typeId() == QMetaType::Double ? QString::number(x.toDouble()) : x.toString());
            out << l.join('|');
        }
        return out.join(';');
    }

    QPointer<FRMVNOSUR> w;
};

} // namespace izbirnikivrstic

using izbirnikivrstic::IzbirnikVrstic;

TEST_F(IzbirnikVrstic, EachLineIsStoredWithWhatItsOwnCodeGives)
{
    for (const izbirnikivrstic::Primer &p : izbirnikivrstic::kPrimeri) {
        SCOPED_TRACE(p.opis);
        ASSERT_TRUE(odpri(p.dodatki));
        VrsticnaTabela *t = p.dodatki ? w->Tabeladod : w->Tabelavp;
        rv::sporocilo::pocistiZgodovino();
        int i = 0;
        while (i < p.koraki.size() && korak(t, p.koraki[i]))
            ++i;
        if (i < p.koraki.size()) {
            ADD_FAILURE() << "step " << i << " did not come through";
            continue;
        }
        QStringList sporocila;
        for (const auto &z : rv::sporocilo::zgodovina())
            sporocila << z.naslov + ": " + z.besedilo;
        EXPECT_EQ(sporocila.join('\n'), QString::fromUtf8(p.sporocilo));
        if (*p.sporocilo) {
            // The refused code waits in its cell's editor, with the focus; Esc gives it up.
            auto *urejevalnik = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            if (!urejevalnik || !t->isAncestorOf(urejevalnik)) {
                ADD_FAILURE() << "no editor holds the refused code";
                continue;
            }
            EXPECT_EQ(urejevalnik->text(), "300");
            EXPECT_EQ(t->currentIndex().column(), 4);
            QTest::keyClick(urejevalnik, Qt::Key_Escape);
            testpomoc::pump();
        }
        if (!p.dodatki) {
            // The cell shows the code and the percent the line takes, before the line is stored.
            const QStringList v = QString::fromLatin1(p.shranjeno).split('|');
            EXPECT_EQ(t->model_()->index(0, 0).data().toString(), v[0]);
            EXPECT_EQ(t->model_()->index(0, 3).data().toString(),
                      zubs::formatAmount(Money::fromInt(v[1].toInt())));
        }
        // Leaving the grid for the employee list stores the line.
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                          w->Tabela->visualRect(w->Tabela->model()->index(0, 1)).center());
        testpomoc::pump();
        EXPECT_EQ(shranjeno(p.dodatki), QString::fromLatin1(p.shranjeno));
    }
}
