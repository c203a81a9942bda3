// Windows that open another partner window with their input (a group, a partner),
// driven as an operator drives them.

#include "Izpis_part.h"
#include "OknoFixture.h"
#include "VhodiOken.h"
#include "ui/GridR.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace
{

using codelists::Sifrant;

class PrehodiMedOkni : public testsupport::OknoFixture
{
protected:
    void SetUp() override
    {
        OknoFixture::SetUp();
        skupina("A", QVariant(), QVariant(), "Banke");
        skupina("B", QVariant(), QVariant(), "Kupci");
        partner("0001", "Šuštar d.o.o.", "B");
        partner("0002", "Banka d.d.", "A");
        partner("0003", "Tretji", "B");
        partner("0004", "Četrti", "A");
    }
    // A click on the list's toolbar button of a command.
    static void klikniGumb(Sifrant &w, const char *opis)
    {
        QAction *a = w.Gumbi->findChild<QAction *>(opis);
        ASSERT_NE(a, nullptr) << opis;
        QWidget *g = w.Gumbi->widgetForAction(a);
        ASSERT_NE(g, nullptr) << opis;
        ASSERT_TRUE(g->isVisible()) << opis;
        QTest::mouseClick(g, Qt::LeftButton);
        testpomoc::pump();
    }
    static QString trenutna(Sifrant &s)
    {
        const QModelIndex i = s.Tabela->currentIndex();
        return i.isValid() ? s.model()->index(i.row(), s.stolpec("idepa")).data().toString() : QString();
    }
};

// "Postavke" of a group clicked in the group list shows that group's partners, the first one chosen.
TEST_F(PrehodiMedOkni, AGroupsItemsAreItsPartners)
{
    const struct {
        int vrstica;
        QString partnerji;
    } primeri[] = {{0, "0002,0004"}, {1, "0001,0003"}};
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.partnerji.toStdString());
        Sifrant &g = odpri("sifskupine");
        klikCelice(g, c.vrstica, 1);
        klikniGumb(g, "Postavke");
        auto *s = qobject_cast<Sifrant *>(app::Okna::odprto("sifStranke"));
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(stolpecVrednosti(*s, s->stolpec("idepa")).join(","), c.partnerji);
        EXPECT_EQ(trenutna(*s), c.partnerji.left(4));
        EXPECT_EQ(sporocila(), "");
        posnetek(*s, "sifStranke_skupine_" + QString::number(c.vrstica));
    }
}

// The partner list opened on a partner (the employee window's bank): its recordset, the
// program's current partner, stands on that partner, or on the last one when there is none
// of that code, and the grid's highlighted row with it.
TEST_F(PrehodiMedOkni, TheListOpenedOnAPartnerStandsOnIt)
{
    const struct {
        QString idepa;
        QString vrstica;
    } primeri[] = {{"0003", "0003"}, {"0002", "0002"}, {"9999", "0004"}};
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.idepa.toStdString());
        auto *s =
            qobject_cast<Sifrant *>(app::Okna::odpri("sifStranke", app::VhodStrank{std::nullopt, c.idepa}));
        ASSERT_NE(s, nullptr);
        testpomoc::pump();
        EXPECT_EQ(s->rs()->text("idepa"), c.vrstica);
        EXPECT_EQ(trenutna(*s), c.vrstica);
        s->rs()->moveFirst();
        testpomoc::pump();
    }
}

// "Natisni seznam dogovorov" of a partner's notes opens the partner list report on that partner.
TEST_F(PrehodiMedOkni, TheNotesPrintTheirPartnersList)
{
    Sifrant &s = odpri("sifStranke");
    klikCelice(s, 2, 1);
    ASSERT_EQ(trenutna(s), "0003");
    klikniGumb(s, "Dogovori");
    QWidget *d = app::Okna::odprto("Dogovori");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d)) << "the window manager did not activate the window";
    // The menu "Datoteka" clicked open, then its entry.
    auto *meni = d->findChild<QMenuBar *>();
    ASSERT_NE(meni, nullptr);
    QAction *datoteka = meni->actions().value(0);
    ASSERT_NE(datoteka, nullptr);
    QTest::mouseClick(meni, Qt::LeftButton, {}, meni->actionGeometry(datoteka).center());
    testpomoc::pump();
    QMenu *m = datoteka->menu();
    ASSERT_TRUE(m && m->isVisible());
    QAction *natisni = m->findChild<QAction *>("Natisni");
    ASSERT_NE(natisni, nullptr);
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(natisni).center());
    testpomoc::pump();
    auto *iz = qobject_cast<partners::Izpis_part *>(app::Okna::odprto("Izpis_part"));
    ASSERT_NE(iz, nullptr);
    EXPECT_TRUE(iz->isVisible());
    EXPECT_EQ(iz->partner().polje[0]->currentText(), "0003");
    EXPECT_EQ(iz->partner().naziv[0]->text(), "Tretji");
    EXPECT_EQ(sporocila(), "");
    posnetek(*iz, "Izpis_part_dogovori");
}

} // namespace
