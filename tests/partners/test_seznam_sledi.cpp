// The partner list shows the row its records stand on, whichever window moved them, so that its
// commands act on the partner the operator sees; and its grid takes a row marked at its selector
// away with Delete where the grid allows deleting.

#include "DOPISI.h"
#include "Dogovori.h"
#include "Kuverta.h"
#include "MrezaSifranta.h"
#include "OknoFixture.h"
#include "ParametriTiska.h"
#include "Tiskalniki.h"
#include "frmVStranke.h"

#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace
{

using codelists::Sifrant;

class SeznamSledi : public testsupport::OknoFixture
{
protected:
    void SetUp() override
    {
        OknoFixture::SetUp();
        paths::setProgramFolder(dir.path());
        session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
        reporting::trenutniTiskalnik() = QStringLiteral("PDF");
    }
    void TearDown() override
    {
        testpomoc::zapriTisk();
        OknoFixture::TearDown();
        paths::setProgramFolder(QString());
    }
    void partnerji(int n)
    {
        cn().execute("DELETE FROM partner");
        for (int i = 1; i <= n; ++i)
            partner(sifra(i), QString("Partner %1").arg(i));
    }
    static QString sifra(int i) { return QString("%1").arg(i, 4, 10, QChar('0')); }
    static void klikni(QToolBar *t, const char *opis)
    {
        QTest::mouseClick(t->widgetForAction(t->findChild<QAction *>(opis)), Qt::LeftButton);
        testpomoc::pump();
    }
    // The partner the list's highlighted row shows.
    static QString prikazan(Sifrant &w)
    {
        const QModelIndex i = w.Tabela->currentIndex();
        return w.model()->index(i.row(), w.stolpec("idepa")).data().toString();
    }
};

// Each window that moves the list's records, from the list's fifth row of twelve.
TEST_F(SeznamSledi, ListFollowsItsRecordsWhoeverMovesThem)
{
    struct Premik {
        const char *kdo;
        int vrstica; // where the records stand afterwards, 1-based
        std::function<void(Sifrant &)> premakni;
    };
    const std::vector<Premik> premiki = {
        {"the envelope's record bar, three clicks on its right arrow", 8,
         [](Sifrant &w) {
             klikni(w.Gumbi, "Kuverta");
             auto *k = qobject_cast<partners::Kuverta *>(app::Okna::odprto("kuverta"));
             ASSERT_NE(k, nullptr);
             for (int i = 0; i < 3; ++i)
                 QTest::mouseClick(k->RECPOZ, Qt::LeftButton, {},
                                   QPoint(k->RECPOZ->width() - 3, k->RECPOZ->height() / 2));
             testpomoc::pump();
             ASSERT_EQ(k->RECPOZ->value(), 8);
         }},
        {"the envelope's \"Izpiši\", which moves on one row", 6,
         [this](Sifrant &w) {
             klikni(w.Gumbi, "Kuverta");
             auto *k = qobject_cast<partners::Kuverta *>(app::Okna::odprto("kuverta"));
             ASSERT_NE(k, nullptr);
             k->pdfDatoteka = dir.filePath("kuverta.pdf");
             QTest::mouseClick(k->izpis, Qt::LeftButton);
             testpomoc::pump();
             ASSERT_TRUE(QFile::exists(k->pdfDatoteka));
         }},
        {"the letters' data control, last", 12,
         [](Sifrant &w) {
             klikni(w.Gumbi, "Dopis");
             auto *d = qobject_cast<partners::DOPISI *>(app::Okna::odprto("DOPISI"));
             ASSERT_NE(d, nullptr);
             QTest::mouseClick(d->zadnji, Qt::LeftButton);
             testpomoc::pump();
         }},
        {"the letters' \"Izpiši vse\"", 12,
         [](Sifrant &w) {
             klikni(w.Gumbi, "Dopis");
             auto *d = qobject_cast<partners::DOPISI *>(app::Okna::odprto("DOPISI"));
             ASSERT_NE(d, nullptr);
             reporting::frmOTISK &o = testpomoc::tiskPoIzpisu();
             o.datotekaPdf = testpomoc::slike() + "/dopisi_vsi.pdf";
             QTest::mouseClick(d->VSE, Qt::LeftButton);
             testpomoc::pump();
         }},
        {"the editor of a new partner, given up", 5,
         [](Sifrant &w) {
             klikni(w.Gumbi, "Vnos");
             auto *ed = qobject_cast<partners::frmVStranke *>(app::Okna::odprto("frmVStranke"));
             ASSERT_NE(ed, nullptr);
             ed->close();
             testpomoc::pump();
         }},
    };
    // What the operator then asks of the list, and how it shows that the partner shown was taken.
    struct Ukaz {
        const char *opis;
        std::function<void(Sifrant &, const QString &)> preveri;
    };
    const std::vector<Ukaz> ukazi = {
        {"Brisanje",
         [this](Sifrant &w, const QString &prikazan) {
             rv::sporocilo::pocistiZgodovino();
             klikni(w.Gumbi, "Brisanje");
             EXPECT_EQ(stevilo(prikazan), 0);
             EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 11);
             EXPECT_EQ(sporocila(), "") << "the list deletes without a question";
         }},
        {"Postavke",
         [](Sifrant &w, const QString &prikazan) {
             klikni(w.Gumbi, "Postavke");
             auto *ed = qobject_cast<partners::frmVStranke *>(app::Okna::odprto("frmVStranke"));
             ASSERT_NE(ed, nullptr);
             EXPECT_EQ(qobject_cast<QLineEdit *>(ed->polje("Idepa"))->text(), prikazan);
         }},
        {"Dogovori",
         [](Sifrant &w, const QString &prikazan) {
             klikni(w.Gumbi, "Dogovori");
             auto *d = qobject_cast<partners::Dogovori *>(app::Okna::odprto("Dogovori"));
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->partner(), prikazan);
         }},
    };
    for (const Premik &p : premiki)
        for (const Ukaz &u : ukazi) {
            SCOPED_TRACE(std::string(p.kdo) + ", then " + u.opis);
            partnerji(12);
            Sifrant &w = odpri("sifStranke");
            klikCelice(w, 4, 1);
            ASSERT_EQ(w.zapis(), "Zapis: 5");
            p.premakni(w);
            if (HasFatalFailure())
                return;
            const QString naVrsti = sifra(p.vrstica);
            ASSERT_EQ(w.rs()->text("idepa"), naVrsti);
            EXPECT_EQ(w.Tabela->currentIndex().row(), p.vrstica - 1);
            EXPECT_EQ(prikazan(w), naVrsti);
            EXPECT_EQ(w.zapis(), QString("Zapis: %1").arg(p.vrstica));
            ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(&w));
            u.preveri(w, naVrsti);
            app::Okna::zapriVse();
            testpomoc::pump();
        }
}

// A row marked at its selector goes with Delete, without a question, while the grid allows deleting:
// the partner list from its switch to editing on (and it stays on back in browsing), the groups from
// the opening, where they are edited.
TEST_F(SeznamSledi, GridDeletesTheRowMarkedAtItsSelector)
{
    struct Primer {
        const char *okno;
        int preklopov; // clicks on "Citapise"
        bool izbrise;
        // The key as an X keyboard sends it, with the DEL character as its text, which the type-ahead
        // search of the browsing list must leave alone.
        bool znakDel = false;
    };
    const Primer primeri[] = {{"sifStranke", 0, false}, {"sifStranke", 1, true},
                              {"sifStranke", 2, true},  {"sifStranke", 2, true, true},
                              {"sifskupine", 0, true},  {"sifskupine", 1, true}};
    for (const Primer &p : primeri) {
        SCOPED_TRACE(std::string(p.okno) + " after " + std::to_string(p.preklopov) + " switches" +
                     (p.znakDel ? ", DEL typed" : ""));
        const bool stranke = QString(p.okno) == "sifStranke";
        const QString tabela = stranke ? "partner" : "partskup";
        partnerji(3);
        cn().execute("DELETE FROM partskup");
        for (const char *g : {"A", "B", "C"})
            skupina(g, QVariant(), QVariant(), QString("Skupina ") + g);
        Sifrant &w = odpri(p.okno);
        for (int i = 0; i < p.preklopov; ++i)
            klikni(w.Gumbi, "Citapise");
        ASSERT_EQ(w.vnos(), stranke ? p.preklopov % 2 == 1 : p.preklopov % 2 == 0);
        testsupport::klikniCelico(w, 0, 1);
        const QString druga = w.model()->index(1, w.kljucniStolpec()).data().toString();
        ASSERT_EQ(druga, stranke ? "0002" : "B");
        rv::sporocilo::pocistiZgodovino();
        testsupport::oznaciVrstico(w, 1);
        if (p.znakDel)
            QTest::sendKeyEvent(QTest::Click, testpomoc::kamTipke(), Qt::Key_Delete, QChar(0x7f),
                                Qt::NoModifier);
        else
            testsupport::pritisniDelete();
        testpomoc::pump();
        const int ostane = cn().scalar("SELECT COUNT(*) FROM " + tabela).toInt();
        EXPECT_EQ(ostane, p.izbrise ? 2 : 3);
        EXPECT_EQ(w.model()->steviloZapisov(), ostane);
        const QString kljuc = stranke ? "idepa" : "skup";
        EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM " + tabela + " WHERE " + kljuc + " = ?", {druga}).toInt(),
                  p.izbrise ? 0 : 1);
        EXPECT_EQ(sporocila(), "") << "no question";
        app::Okna::zapriVse();
        testpomoc::pump();
    }
}

} // namespace
