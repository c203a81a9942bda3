#include "OknoFixture.h"
#include "sifStranke.h"
#include "ui/Gridt.h"

#include <QAction>
#include <QToolBar>

namespace
{

using codelists::Sifrant;

class SifSkupine : public testsupport::OknoFixture
{
protected:
    QStringList skupine()
    {
        QStringList out;
        db::Recordset rs;
        rs.open("SELECT skup, opis, stevilci FROM partskup ORDER BY skup", &cn());
        for (; !rs.eof(); rs.moveNext())
            out << rs.text("skup") + "/" + rs.text("opis") + "/" + rs.text("stevilci");
        return out;
    }
};

TEST_F(SifSkupine, OknoInPosnetek)
{
    skupina("BANKE", QVariant(), QString("0012"), "Banke");
    skupina("A", QString("BANKE"), QVariant(), "Upniki");
    Sifrant &w = odpri("sifskupine");
    EXPECT_EQ(w.windowTitle(), "Skupine poslovnih partnerjev");
    EXPECT_TRUE(w.vnos()) << "opens in edit mode";
    EXPECT_EQ(stolpecVrednosti(w, w.stolpec("skup")).join(","), "A,BANKE");
    QStringList glave;
    for (int v = 0; v < 5; ++v)
        glave << w.model()
                     ->headerData(w.Tabela->horizontalHeader()->logicalIndex(v), Qt::Horizontal)
                     .toString();
    EXPECT_EQ(glave.join("|"), "Skupina|Opis|Tip|Skupina za številčenje|Zadnja številka");
    QStringList gumbi;
    for (QAction *a : w.Gumbi->actions())
        if (!a->isSeparator())
            gumbi << a->objectName();
    EXPECT_EQ(gumbi.join(","),
              "Tiskanje,Postavke,Iskanje,Sortiranje,Filtriranje,Brisanje,Word,Excel,posodobi,Citapise");
    prilega(w);
    posnetek(w, "sifskupine");
}

// The cell checks refuse without a message: a code in use, a description
// before the code, a numbering group that does not exist.
TEST_F(SifSkupine, PreverjanjeCelic)
{
    skupina("BANKE", QVariant(), QString("0012"), "Banke");
    Sifrant &w = odpri("sifskupine");
    const int skup = w.stolpec("skup"), opis = w.stolpec("opis"), stevilci = w.stolpec("stevilci");
    vnesi(w, -1, opis, "Najprej opis");
    vnesi(w, -1, skup, "BANKE");
    EXPECT_EQ(skupine(), QStringList{"BANKE/Banke/"});
    vnesi(w, -1, skup, "UPN");
    vnesi(w, 1, opis, "Upniki");
    vnesi(w, 1, stevilci, "NIC");
    EXPECT_EQ(skupine(), (QStringList{"BANKE/Banke/", "UPN/Upniki/"}));
    vnesi(w, 1, stevilci, "BANKE");
    EXPECT_EQ(skupine(), (QStringList{"BANKE/Banke/", "UPN/Upniki/BANKE"}));
    EXPECT_EQ(sporocila(), "");
    // Letters typed into the code are upper-cased.
    const QModelIndex i = w.model()->index(w.model()->steviloZapisov(), skup);
    w.Tabela->setCurrentIndex(i);
    w.Tabela->edit(i);
    QLineEdit *e = urejevalnik(w);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "ab");
    EXPECT_EQ(e->text(), "AB");
    QTest::keyClick(e, Qt::Key_Escape);
}

TEST_F(SifSkupine, IzbirnikSkupineZaStevilcenje)
{
    skupina("BANKE", QVariant(), QString("0012"), "Banke");
    skupina("UPN", QVariant(), QVariant(), "Upniki");
    Sifrant &w = odpri("sifskupine");
    const int stevilci = w.stolpec("stevilci");
    // On the new-row line before a code the button does nothing.
    w.Tabela->setCurrentIndex(w.model()->index(w.model()->steviloZapisov(), stevilci));
    w.razsiritev()->gumbCelice(w, stevilci);
    EXPECT_FALSE(Gridt::instance().isVisible());
    w.Tabela->setCurrentIndex(w.model()->index(1, stevilci));
    w.razsiritev()->gumbCelice(w, stevilci);
    Gridt &g = Gridt::instance();
    ASSERT_TRUE(g.isVisible());
    ASSERT_NE(g.rs, nullptr);
    EXPECT_EQ(g.rs->text("Skup"), "BANKE");
    QTest::keyClick(g.Tabela, Qt::Key_Return);
    testpomoc::pump();
    EXPECT_EQ(cn().scalar("SELECT stevilci FROM partskup WHERE skup = 'UPN'").toString(), "BANKE");
    EXPECT_EQ(sporocila(), "");
}

// "Postavke" lists the group's partners; the group's code is a value of the
// filter, so an apostrophe in it changes nothing else.
TEST_F(SifSkupine, PostavkeFiltrirajoPartnerje)
{
    skupina("A'B", QVariant(), QVariant(), "Z apostrofom");
    skupina("B", QVariant(), QVariant(), "Druga");
    partner("0001", "Prvi", "A'B");
    partner("0002", "Drugi", "XA'BX");
    partner("0003", "Tretji", "B");
    Sifrant &w = odpri("sifskupine");
    w.Tabela->setCurrentIndex(w.model()->index(0, 1));
    w.gumb("Postavke");
    auto *s = qobject_cast<Sifrant *>(app::Okna::odprto("sifStranke"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rs()->filter(), "Skupina like '*A''B*'");
    EXPECT_EQ(stolpecVrednosti(*s, s->stolpec("idepa")).join(","), "0001,0002");
    EXPECT_EQ(sporocila(), "");
}

TEST_F(SifSkupine, BrisanjeTakoj)
{
    skupina("A", QVariant(), QVariant(), "a");
    skupina("B", QVariant(), QVariant(), "b");
    partner("0001", "Prvi", "A");
    Sifrant &w = odpri("sifskupine");
    w.Tabela->setCurrentIndex(w.model()->index(0, 1));
    w.gumb("Brisanje");
    EXPECT_EQ(skupine(), QStringList{"B/b/"});
    EXPECT_EQ(cn().scalar("SELECT skupina FROM partner").toString(), "A") << "partners keep the code";
    EXPECT_EQ(w.rs()->text("skup"), "B");
}

} // namespace
