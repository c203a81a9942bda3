// Lists with a behaviour of their own: the generated columns of the work
// orders, the income-kind labels of the contract contributions, the attendance
// program's users, and the guard that keeps a "00" user.

#include "SifrantFixture.h"
#include "db/Recordset.h"

#include <QHeaderView>
#include <QLabel>

using testsupport::SifrantFixture;
namespace sp = rv::sporocilo;

class PosebniSeznami : public SifrantFixture
{
protected:
    QStringList uporabniki()
    {
        QStringList out;
        for (const auto &r : testsupport::naDatoteki(cn("Z"))
                                 .query("SELECT uporabnik, nivo, tip, geslo FROM uporabniki ORDER BY rowid")
                                 .rows)
            out << r[0].toString() + "/" + r[1].toString() + "/" + r[2].toString() + "/" + r[3].toString();
        return out;
    }
};

TEST_F(PosebniSeznami, WorkOrdersShowEveryColumnOfTheTableAndCheckNothing)
{
    izvedi("Z", "INSERT INTO nalogi (nalog, opis, status) VALUES ('1','Uprava','D'),('2','Prodaja','D')");
    codelists::Sifrant &w = odpri("sifNALogi");
    QStringList stolpci, naslovi;
    for (const auto &r : testsupport::naDatoteki(cn("Z")).query("PRAGMA table_info(nalogi)").rows)
        stolpci << r[1].toString();
    for (int i = 0; i < w.model()->columnCount(); ++i) {
        naslovi << w.model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_FALSE(w.Tabela->isColumnHidden(i)) << i;
    }
    EXPECT_EQ(naslovi, stolpci);
    EXPECT_EQ(w.Tabela->horizontalHeader()->visualIndex(w.stolpec("zaprt")), stolpci.indexOf("zaprt"));
    struct P {
        int vrstica;
        const char *polje;
        QString vnos;
        QString sporocilo; // the start of every message shown, "" for none
        const char *preveri;
        QString pricakovano;
    };
    const P primeri[] = {
        {0, "status", "N", "", "SELECT status FROM nalogi WHERE nalog='1'", "N"},
        {1, "zaprt", "x", "", "SELECT zaprt FROM nalogi WHERE nalog='2'", "x"},
        {1, "opis", "prodaja in nabava", "", "SELECT opis FROM nalogi WHERE nalog='2'", "prodaja in nabava"},
        // No own check of a taken code: the database refuses it through the grid-error message.
        {1, "nalog", "1", "Napaka pri vnosu!  ", "SELECT COUNT(*) FROM nalogi WHERE nalog='1'", "1"},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(p.polje);
        sp::pocistiZgodovino();
        vnesi(p.vrstica, w.stolpec(p.polje), p.vnos);
        w.ponovnoBeri();
        const auto &z = sp::zgodovina();
        if (p.sporocilo.isEmpty()) {
            EXPECT_TRUE(z.isEmpty()) << sporocila().toStdString();
        } else {
            ASSERT_FALSE(z.isEmpty());
            EXPECT_TRUE(z.first().besedilo.startsWith(p.sporocilo)) << z.first().besedilo.toStdString();
            EXPECT_EQ(z.first().naslov, "Tabela");
        }
        EXPECT_EQ(cn("Z").scalar(p.preveri).toString(), p.pricakovano);
    }
    posnetek("sifNALogi");
}

TEST_F(PosebniSeznami, ContractContributionsLabelTheRowsIncomeKind)
{
    izvedi("RV", "INSERT INTO doh (sifra, Naziv, REK) VALUES ('10','Avtorski honorar','1101'),"
                 "('20','Podjemna pogodba','1102');"
                 "INSERT INTO prisprek (sd, sifra, Naziv, aop1, zirosp) VALUES ('10','01','PIZ','1','SI56'),"
                 "('10','02','ZZ','2','SI56'),('99','01','Neznana','3','SI56'),('20','01','PIZ','4','SI56')");
    codelists::Sifrant &w = odpri("sifprisprek");
    auto *vrstadoh = w.findChild<QLabel *>("vrstadoh");
    auto *vrstarek = w.findChild<QLabel *>("Vrstarek");
    ASSERT_NE(vrstadoh, nullptr);
    ASSERT_NE(vrstarek, nullptr);
    EXPECT_EQ(vrstadoh->text(), "Avtorski honorar"); // the first row, at opening
    EXPECT_TRUE(w.Tabela->isColumnHidden(w.stolpec("aop1")));
    EXPECT_TRUE(w.Tabela->isColumnHidden(w.stolpec("zirosp")));
    struct P {
        int vrstica;
        QString doh, rek;
    };
    // A kind that the income-tax groups lack leaves the labels on the last known one.
    const P primeri[] = {{1, "Avtorski honorar", "1101"},
                         {2, "Avtorski honorar", "1101"},
                         {3, "Podjemna pogodba", "1102"},
                         {0, "Avtorski honorar", "1101"}};
    for (const P &p : primeri) {
        SCOPED_TRACE(p.vrstica);
        w.Tabela->setCurrentIndex(w.model()->index(p.vrstica, 0));
        EXPECT_EQ(vrstadoh->text(), p.doh);
        EXPECT_EQ(vrstarek->text(), p.rek);
    }
    // The key is unique within its income kind only.
    sp::pocistiZgodovino();
    vnesi(1, w.stolpec("sifra"), "01");
    EXPECT_EQ(sporocila(), "Ta šifra pri tej skupini že obstaja v šifrantu! [Napaka]");
    sp::pocistiZgodovino();
    vnesi(2, w.stolpec("sifra"), "02");
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM prisprek WHERE sd='99' AND sifra='02'").toInt(), 1);
    posnetek("sifprisprek");
}

TEST_F(PosebniSeznami, AttendanceUsersAreKeptApartAndAsTheirProgramReadsThem)
{
    izvedi("Z", "INSERT INTO uporabniki (uporabnik, geslo, nivo, tip) VALUES ('MARKO','X','00','RV')");
    codelists::Sifrant &w = odpri("sifuporabnikiEVD");
    EXPECT_EQ(w.windowTitle(), "Šifrant uporabnikov Evidence prisotnosti");
    EXPECT_EQ(w.model()->steviloZapisov(), 0);
    w.obAktivirano();
    EXPECT_TRUE(sporocila().startsWith("UPORABNIKI ŠE NISO DEFINIRANI."));
    // Typed as an operator types: letters become capitals in every column.
    auto tipkajInShrani = [&](int vrstica, int stolpec, const QString &tipke) {
        const int r = vrstica < 0 ? w.model()->steviloZapisov() : vrstica;
        const QModelIndex i = w.model()->index(r, stolpec);
        w.Tabela->setFocus();
        w.Tabela->setCurrentIndex(i);
        w.Tabela->edit(i);
        QLineEdit *e = urejevalnik();
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, tipke);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        if (QLineEdit *odprt = urejevalnik())
            QTest::keyClick(odprt, Qt::Key_Escape);
        QApplication::processEvents();
    };
    // The same name as a user of this program; the first attendance user gets "00".
    tipkajInShrani(-1, 0, "MARKO");
    tipkajInShrani(0, 1, "tajno");
    tipkajInShrani(-1, 0, "ana");
    EXPECT_EQ(uporabniki(), (QStringList{"MARKO/00/RV/X", "MARKO/00/EV/TAJNO", "ANA/01/EV/"}));
    EXPECT_EQ(w.model()->index(0, 1).data().toString(), "********");
    posnetek("sifuporabnikiEVD");
}

TEST_F(PosebniSeznami, TheLastTopLevelUserGoesOnlyAsTheProgramsLastUser)
{
    const QString ne = "Vsaj en uporabnik mora imeti definiran najvišji nivo (00), brisanje uporabnika ni "
                       "dovoljena [Opozorilo]";
    struct P {
        const char *uporabniki; // stored users of this program before
        int vrstica;            // the row deleted
        QString sporocilo;
        int ostane;
    };
    const P primeri[] = {
        {"('MARKO','00','RV')", 0, "", 0}, // the program's only user: back to no login
        {"('MARKO','00','RV'),('ANA','01','RV')", 0, ne, 2},
        {"('MARKO','00','RV'),('ANA','00','RV')", 0, "", 1},
        {"('MARKO','00','RV'),('ANA','01','RV')", 1, "", 1},
        {"('MARKO','00','RV'),('PETER','00','EV')", 0, "", 1}, // users of another program do not count
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(p.uporabniki);
        izvedi("Z", QString("DELETE FROM uporabniki; INSERT INTO uporabniki (uporabnik, nivo, tip) VALUES ") +
                        p.uporabniki);
        codelists::Sifrant &w = odpri("sifuporabniki");
        sp::pocistiZgodovino();
        w.Tabela->setCurrentIndex(w.model()->index(p.vrstica, 0));
        w.gumb("Brisanje");
        EXPECT_EQ(sporocila(), p.sporocilo);
        EXPECT_EQ(cn("Z").scalar("SELECT COUNT(*) FROM uporabniki").toInt(), p.ostane);
    }
}
