// Other labour costs, driven as an operator does.

#include "EvidenceBFixture.h"
#include "ui/GridR.h"
#include "vdrugistroski.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using testsupport::EvidenceBFixture;
using testsupport::pump;

namespace
{

class DrugiStroski : public EvidenceBFixture
{
protected:
    void SetUp() override
    {
        EvidenceBFixture::SetUp();
        dodajZaposlenega("1", "Novak");
        dodajZaposlenega("2", "Zupan");
    }
    void TearDown() override
    {
        delete okno.data();
        EvidenceBFixture::TearDown();
    }
    vdrugistroski *odpri()
    {
        okno = new vdrugistroski;
        return pokazi(okno.data());
    }
    QWidget *p(const char *ime) { return okno->polje(QString::fromLatin1(ime)); }
    int vrstic() { return session.cnRV->scalar("SELECT count(*) FROM drugistroski").toInt(); }
    void dodajVrstico(const QString &delavec, const QString &opis, const QDate &datumo)
    {
        session.cnRV->execute(
            "INSERT INTO drugistroski (delavec, datumo, opis, datumi, brutoznesek, netoznesek) "
            "VALUES (?, ?, ?, ?, 100, 80)",
            {delavec, datumo, opis, datumo});
    }
    QPointer<vdrugistroski> okno;
};

} // namespace

TEST_F(DrugiStroski, EmptyTableStartsANewRowAndInsertWaitsForTheDate)
{
    odpri();
    EXPECT_EQ(okno->windowTitle(), "Vnos drugih stroškov dela");
    EXPECT_EQ(okno->rs.editMode(), db::adEditAdd);
    EXPECT_EQ(QApplication::focusWidget(), p("datumo"));
    QTest::keyClick(p("datumo"), Qt::Key_Insert);
    pump();
    EXPECT_EQ(okno->rs.recordCount(), 1);
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
}

// kontrola: the first check that fails names its field; a row passing all of them is stored.
TEST_F(DrugiStroski, SaveChecksInTheirOrder)
{
    struct Primer {
        QList<QPair<const char *, QString>> polja;
        QString sporocilo;
        const char *fokus;
    } primeri[] = {
        {{{"datumo", "31012024"}, {"vrstaizplacila", "NAGRADA"}}, "Vnesi številko zaposlenega!", "Zap"},
        {{{"datumo", "31012024"}, {"Zap", "1"}}, "Vnesi vrsto izplačila!", "vrstaizplacila"},
        {{{"Zap", "1"}, {"vrstaizplacila", "X"}}, "Vnesi datum obračuna!", "datumo"},
        {{{"datumo", "31012024"}, {"Zap", "1"}, {"vrstaizplacila", "X"}}, "Vnesi datum izplačila!", "datumi"},
        {{{"datumo", "31012024"}, {"Zap", "1"}, {"vrstaizplacila", "X"}, {"datumi", "05022024"}},
         "Vnesi bruto vrednost!",
         "bruto"},
        {{{"datumo", "31012024"},
          {"Zap", "1"},
          {"vrstaizplacila", "X"},
          {"datumi", "05022024"},
          {"bruto", "10"}},
         "Vnesi neto vrednost!",
         "neto"},
        {{{"datumo", "31012024"},
          {"Zap", "1"},
          {"vrstaizplacila", "X"},
          {"datumi", "05022024"},
          {"bruto", "-10"},
          {"neto", "0"}},
         "",
         nullptr},
    };
    for (const auto &c : primeri) {
        session.cnRV->execute("DELETE FROM drugistroski");
        odpri();
        rv::sporocilo::pocistiZgodovino();
        for (const auto &[ime, t] : c.polja)
            vpisi(p(ime), t, false);
        QTest::mouseClick(okno->shrani, Qt::LeftButton);
        pump();
        if (c.fokus) {
            EXPECT_EQ(zadnje(), "NAPAKA PRI DODAJANJU ZAPISA | " + c.sporocilo);
            EXPECT_EQ(QApplication::focusWidget(), p(c.fokus)) << c.fokus;
            EXPECT_EQ(vrstic(), 0);
        } else {
            EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
            const auto r =
                session.cnRV
                    ->query("SELECT delavec, datumo, opis, datumi, brutoznesek, netoznesek, uporabnik, "
                            "datum_spremembe FROM drugistroski")
                    .rows;
            ASSERT_EQ(r.size(), 1);
            EXPECT_EQ(r[0][0].toString(), "1");
            EXPECT_EQ(r[0][1].toString().left(10), "2024-01-31");
            EXPECT_EQ(r[0][2].toString(), "X");
            EXPECT_EQ(r[0][3].toString().left(10), "2024-02-05");
            EXPECT_EQ(r[0][4].toDouble(), -10.0);
            EXPECT_EQ(r[0][5].toDouble(), 0.0);
            EXPECT_EQ(r[0][6].toString(), "marko");
            EXPECT_FALSE(r[0][7].isNull());
        }
        okno->opusti_Click();
        delete okno.data();
        pump();
    }
}

TEST_F(DrugiStroski, EmployeeFieldKindAndName)
{
    dodajVrstico("2", "REGRES", QDate(2024, 1, 31));
    odpri();
    EXPECT_EQ(okno->NazivP->text(), "Zupan Ana");
    vpisi(okno->Zap, "99");
    EXPECT_TRUE(imaFokus(okno->Zap));
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    vpisi(okno->Zap, "1");
    EXPECT_EQ(okno->NazivP->text(), "Novak Ana");
    vpisi(p("vrstaizplacila"), "ab", false);
    EXPECT_EQ(prikaz(p("vrstaizplacila")), "AB");
    vpisi(p("vrstaizplacila"), QString(31, QChar('K')), false);
    EXPECT_EQ(prikaz(p("vrstaizplacila")).size(), 30);
    vpisi(p("bruto"), "1.5x", false);
    EXPECT_EQ(prikaz(p("bruto")), "1,5");
    // While the row is being changed the grid gives the focus to "Opusti".
    okno->Tabela->setFocus();
    pump();
    EXPECT_EQ(QApplication::focusWidget(), okno->opusti);
    posnetek(okno, "vdrugistroski");
}

// Starting a new row stores the row being changed only through its checks.
TEST_F(DrugiStroski, NewRowDoesNotStoreAnUncheckedRow)
{
    odpri();
    vpisi(p("datumo"), "31012024");
    QTest::keyClick(p("Zap"), Qt::Key_Insert);
    pump();
    EXPECT_EQ(zadnje(), "NAPAKA PRI DODAJANJU ZAPISA | Vnesi številko zaposlenega!");
    EXPECT_EQ(vrstic(), 0);
    vpisi(p("Zap"), "2");
    vpisi(p("vrstaizplacila"), "NAGRADA");
    vpisi(p("datumi"), "01022024");
    vpisi(p("bruto"), "100");
    vpisi(p("neto"), "70");
    rv::sporocilo::pocistiZgodovino();
    okno->Novaknjizba();
    pump();
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
    EXPECT_EQ(vrstic(), 1);
    EXPECT_EQ(okno->rs.editMode(), db::adEditAdd);
    EXPECT_EQ(session.cnRV->scalar("SELECT uporabnik FROM drugistroski").toString(), "marko");
}

TEST_F(DrugiStroski, DeleteAndCloseGuard)
{
    dodajVrstico("1", "A", QDate(2024, 1, 1));
    dodajVrstico("1", "B", QDate(2024, 2, 1));
    dodajVrstico("2", "C", QDate(2024, 3, 1));
    odpri();
    EXPECT_EQ(okno->rs.text("opis"), "C"); // sorted by date, last row current
    okno->Gumbi_ButtonClick("Brisanje");
    pump();
    EXPECT_EQ(vrstic(), 2);
    EXPECT_EQ(okno->rs.text("opis"), "B");
    vpisi(p("vrstaizplacila"), "BB");
    okno->zapri->trigger();
    pump();
    EXPECT_EQ(zadnje(),
              "Opozorilo! | Trenuten zapis še ni shranjen! \rIzberi najprej gumb SHRANI ali OPUSTI");
    EXPECT_FALSE(okno.isNull());
    // The close box drops the change without a question.
    rv::sporocilo::pocistiZgodovino();
    okno->close();
    pump();
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM drugistroski WHERE opis='B'").toInt(), 1);
}

// Down in the employee field opens the list on the first number not below the typed one.
TEST_F(DrugiStroski, EmployeePickerStartsAtTheTypedNumber)
{
    dodajZaposlenega("3", "Kos");
    odpri();
    vpisi(okno->Zap, "2", false);
    QTest::keyClick(okno->Zap->lineEdit(), Qt::Key_Down);
    pump();
    GridR &g = GridR::instance();
    ASSERT_TRUE(g.isVisible());
    EXPECT_EQ(g.rs, &okno->izborZaposlenih);
    EXPECT_EQ(okno->izborZaposlenih.text("Številka"), "2");
    EXPECT_EQ(okno->izborZaposlenih.sort(), "Številka");
    g.close();
    pump();
}
