// While another window's command has the connections closed (the compaction), every road by which a
// list writes is refused with a word: nothing reaches the table, and what the operator typed stays in its
// cell with the focus. Once that command has ended, the same road writes.

#include "SifrantFixture.h"
#include "ui/Gridt.h"
#include "ui/PoselOkna.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using testsupport::SifrantFixture;
namespace sp = rv::sporocilo;

// A namespace of its own: the suite's sources share one translation unit.
namespace ukazi
{

class SeznamBrezPovezav : public SifrantFixture
{
protected:
    // A click into the cell, the text typed over it key by key: the first key opens its editor.
    void vtipkaj(int vrstica, const char *polje, const QString &t)
    {
        klikni(vrstica < 0 ? okno->model()->steviloZapisov() : vrstica,
               okno->stolpec(QString::fromLatin1(polje)));
        tipke(t);
    }
    void gumb(const char *opis)
    {
        QAction *a = okno->findChild<QAction *>(QString::fromLatin1(opis));
        ASSERT_TRUE(a);
        QTest::mouseClick(okno->Gumbi->widgetForAction(a), Qt::LeftButton);
        QApplication::processEvents();
    }
    QString beri(const char *sql) { return cn().scalar(QString::fromUtf8(sql)).toString(); }
};

struct Primer {
    const char *ime;
    const char *seznam;
    std::function<void()> pripravi; // what the operator did before
    std::function<void()> pot;      // the road taken, twice
    const char *tipkano;            // what the open cell holds meanwhile (none: no cell)
    const char *preveri;            // a scalar read of the table
    const char *prej, *potem;       // ... while the connections are closed, and after
};

TEST_F(SeznamBrezPovezav, EveryWriteIsRefusedWithAWordWhileTheConnectionsAreClosedAndDoneAfter)
{
    const auto vtipkajNaziv = [this] { vtipkaj(0, "Naziv", QStringLiteral("Posojilo")); };
    const auto tipka = [this](Qt::Key k) {
        return [this, k] {
            QLineEdit *e = urejevalnik();
            if (!e) {
                ADD_FAILURE() << "no cell is open";
                return;
            }
            QTest::keyClick(e, k);
            QApplication::processEvents();
        };
    };
    // The cell's picker: a click on the button in the editor, the list's first row taken with Enter.
    const auto izbira = [this] {
        QLineEdit *e = urejevalnik();
        auto *b = e ? e->findChild<QToolButton *>(QStringLiteral("gumbCelice")) : nullptr;
        if (!b) {
            ADD_FAILURE() << "no picker button";
            return;
        }
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        Gridt &g = Gridt::instance();
        if (g.isVisible()) {
            EXPECT_TRUE(testpomoc::pocakajOkno(&g));
            QTest::keyClick(g.Tabela, Qt::Key_Return);
        }
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&g, okno.get()));
    };
    const char *naziv = "SELECT Naziv FROM odteg WHERE sifra='01'";
    const Primer primeri[] = {
        {"Enter", "sifodteg", vtipkajNaziv, tipka(Qt::Key_Return), "Posojilo", naziv, "Kredit", "Posojilo"},
        {"Tab", "sifodteg", vtipkajNaziv, tipka(Qt::Key_Tab), "Posojilo", naziv, "Kredit", "Posojilo"},
        {"the arrow down", "sifodteg", vtipkajNaziv, tipka(Qt::Key_Down), "Posojilo", naziv, "Kredit",
         "Posojilo"},
        {"a click on another row", "sifodteg", vtipkajNaziv, [this] { klikni(1, okno->stolpec("sifra")); },
         "Posojilo", naziv, "Kredit", "Posojilo"},
        {"a new row's key", "sifodteg", [this] { vtipkaj(-1, "sifra", QStringLiteral("07")); },
         tipka(Qt::Key_Return), "07", "SELECT COUNT(*) FROM odteg WHERE sifra='07'", "0", "1"},
        {"the delete button", "sifodteg", [this] { klikni(0, okno->stolpec("Naziv")); },
         [this] { gumb("Brisanje"); }, nullptr, "SELECT COUNT(*) FROM odteg WHERE sifra='01'", "1", "0"},
        {"the cell's picker", "siftem", [this] { vtipkaj(0, "vbreme", QStringLiteral("40")); }, izbira, "40",
         "SELECT coalesce(vbreme, '') FROM deftem WHERE sifra='01'", "", "400"},
    };
    QWidget glavno;
    rv::ui::PoselOkna &ukazi = rv::ui::PoselOkna::za(&glavno);
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.ime);
        izvedi("RV", "DELETE FROM odteg; DELETE FROM deftem;"
                     "INSERT INTO odteg VALUES ('01','Kredit','2','N'),('02','Sindikat','4','N');"
                     "INSERT INTO deftem (sifra) VALUES ('01')");
        izvedi(
            "Z",
            "DELETE FROM konti; INSERT INTO konti (Konto, Naziv) VALUES ('400','Plače'),('402','Prispevki')");
        codelists::Sifrant &w = odpri(p.seznam);
        p.pripravi();
        sp::pocistiZgodovino();
        {
            const auto stiskanje = ukazi.zacni(QStringLiteral("Vzdrževanje"));
            ASSERT_TRUE(stiskanje);
            stiskanje->zapiraPovezave();
            p.pot();
            // Once, with the word, named by the list.
            EXPECT_EQ(sp::zgodovina().size(), 1) << sporocila().toStdString();
            if (!sp::zgodovina().isEmpty()) {
                EXPECT_EQ(sp::zgodovina().first().besedilo,
                          QStringLiteral("Ukaza ni mogoče začeti, dokler teče »Vzdrževanje«.\r"
                                         "Počakajte, da se konča, in ga izberite znova."));
                EXPECT_EQ(sp::zgodovina().first().naslov, w.windowTitle());
            }
            EXPECT_EQ(beri(p.preveri), QString::fromUtf8(p.prej));
            if (p.tipkano) {
                QLineEdit *e = urejevalnik();
                EXPECT_TRUE(e) << "the cell stays open";
                EXPECT_EQ(e ? e->text() : QString(), QString::fromUtf8(p.tipkano));
                EXPECT_TRUE(e && w.focusWidget() == e);
            }
            EXPECT_FALSE(rv::ui::PoselOkna::od(&w) && rv::ui::PoselOkna::od(&w)->zaseden());
        }
        sp::pocistiZgodovino();
        p.pot();
        EXPECT_EQ(beri(p.preveri), QString::fromUtf8(p.potem));
        EXPECT_TRUE(sp::zgodovina().isEmpty()) << sporocila().toStdString();
        Gridt::instance().hide();
        okno.reset();
    }
}

} // namespace ukazi
