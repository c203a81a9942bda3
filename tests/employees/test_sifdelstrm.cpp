// The window of employees by cost centre: seeding, cell checks, the filter box
// and "Pripravi" with its three methods.

#include "EvidenceBFixture.h"
#include "Okna.h"
#include "RegistracijaZaposleni.h"
#include "SifrantModel.h"
#include "sifdelstrm.h"
#include "ui/Gridt.h"
#include "ui/Sporocilo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using testsupport::EvidenceBFixture;
using testsupport::pump;

namespace
{

class SifDelStrm : public EvidenceBFixture
{
protected:
    void SetUp() override
    {
        EvidenceBFixture::SetUp();
        dodajZaposlenega("1", "Novak");
        dodajZaposlenega("2", "Zupan");
        dodajZaposlenega("3", "Kos", "N", false);
        dodajZaposlenega("4", "Bizjak");
        session.cnRV->execute("UPDATE sifzaposleni SET strm='100' WHERE oznaka IN ('1', '3')");
        session.cnRV->execute("UPDATE sifzaposleni SET strm='300' WHERE oznaka='4'");
    }
    void TearDown() override
    {
        Gridt::instance().close();
        delete okno.data();
        EvidenceBFixture::TearDown();
    }
    sifdelstrm *odpri()
    {
        okno = new sifdelstrm;
        return pokazi(okno.data());
    }
    QStringList delezi()
    {
        QStringList out;
        for (const auto &r :
             session.cnRV->query("SELECT delavec, strm, procent, datumo FROM strmdel ORDER BY delavec, strm")
                 .rows)
            out << r[0].toString() + "|" + r[1].toString() + "|" + QString::number(r[2].toDouble()) + "|" +
                       r[3].toString().left(10);
        return out;
    }
    int k(const char *polje) { return okno->rs()->fieldIndex(QString::fromLatin1(polje)); }
    QPointer<sifdelstrm> okno;
};

} // namespace

TEST_F(SifDelStrm, SeedsSharesOnceFromTheEmployeesOwnCostCentres)
{
    odpri();
    const QString danes = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(delezi(), QStringList({"1|100|100|" + danes, "4|300|100|" + danes}));
    EXPECT_EQ(okno->windowTitle(), "ZAPOSLENI PO STROŠKOVNIH MESTIH");
    ASSERT_EQ(okno->rs()->recordCount(), 2);
    okno->rs()->moveFirst();
    EXPECT_EQ(okno->rs()->text("NAZ1"), "Novak Ana");
    EXPECT_EQ(okno->rs()->text("NAZ"), "Uprava");
    EXPECT_FALSE(okno->Check1->isChecked());
    posnetek(okno, "sifdelstrm");
    delete okno.data();
    // Once the table holds a row nothing is seeded, also for employees hired later.
    session.cnRV->execute("UPDATE sifzaposleni SET strm='100' WHERE oznaka='2'");
    session.iniStevilour = "8";
    odpri();
    EXPECT_EQ(delezi().size(), 2);
    EXPECT_TRUE(okno->Check1->isChecked());
}

TEST_F(SifDelStrm, CellChecks)
{
    odpri();
    struct Primer {
        int vrstica; // -1: the row for adding
        const char *polje;
        QString vrednost;
        QString sporocilo; // empty: accepted
    } primeri[] = {
        {-1, "procent", "50", "Napaka | Vnesi številko zaposlenega!"},
        {-1, "strm", "100", "Napaka | Vnesi številko zaposlenega!"},
        {-1, "delavec", "999", "Napaka | Zaposleni ne obstaja v šifrantu!"},
        {-1, "delavec", "2", ""},
        {0, "delavec", "3", ""},
        {0, "strm", "XYZ", "Napaka | Stroškovno mesto ne obstaja v šifrantu!"},
        {0, "strm", "", ""},
        {0, "strm", "200", ""},
        {0, "procent", "0", ""},
        {0, "procent", "60", ""},
    };
    for (const auto &c : primeri) {
        rv::sporocilo::pocistiZgodovino();
        const int r = c.vrstica < 0 ? okno->model()->steviloZapisov() : c.vrstica;
        okno->Tabela->setCurrentIndex(okno->model()->index(r, k(c.polje)));
        const bool ok = okno->preveriCelico(k(c.polje), c.vrednost);
        EXPECT_EQ(ok, c.sporocilo.isEmpty()) << c.polje << " " << c.vrednost.toStdString();
        EXPECT_EQ(zadnje(), c.sporocilo)
            << c.polje << " " << c.vrednost.toStdString() << " " << zadnje().toStdString();
    }
}

TEST_F(SifDelStrm, FilterBoxAndNewRowsOfItsCostCentre)
{
    odpri();
    okno->Skp->setEditText("300");
    okno->Skp_LostFocus();
    pump();
    EXPECT_EQ(okno->rs()->recordCount(), 1);
    // A new row belongs to the filtered cost centre and is a whole share.
    const int nova = okno->model()->steviloZapisov();
    ASSERT_TRUE(okno->model()->zapisi(nova, k("delavec"), "2"));
    pump();
    EXPECT_TRUE(delezi().contains("2|300|100|" + QDate::currentDate().toString("yyyy-MM-dd")));
    // Two shares of 60, or one of 0, are kept as they are.
    ASSERT_TRUE(okno->model()->zapisi(0, k("procent"), 60.0));
    okno->Skp->setEditText(" ");
    okno->Skp_LostFocus();
    pump();
    EXPECT_EQ(okno->rs()->recordCount(), 3);
}

TEST_F(SifDelStrm, DeleteAsksNothingAndMovesOn)
{
    odpri();
    okno->Tabela->setCurrentIndex(okno->model()->index(1, k("delavec")));
    okno->gumb("Brisanje");
    pump();
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_EQ(delezi().size(), 1);
    EXPECT_EQ(okno->trenutnaVrstica(), 0);
    // "Novi" and "Postavke" do nothing.
    okno->gumb("Novi");
    okno->gumb("Postavke");
    EXPECT_EQ(delezi().size(), 1);
}

TEST_F(SifDelStrm, PripraviChoosesTheMethodAndPeriod)
{
    session.cnRV->execute("INSERT INTO vp (sifra, naziv, ure_proc, tip) VALUES ('U1', 'Ure', 'U', 'R')");
    session.cnRV->execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, nalog, status, tipobracuna) "
                          "VALUES ('1', '2024-01-15', 'U1', 100, '500', 'O', 'P')");
    odpri();
    rv::sporocilo::pocistiZgodovino();
    // No start date: nothing runs.
    okno->Command1->click();
    pump();
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM strmprometvp").toInt(), 0);
    // One day: the fixed shares.
    vpisi(okno->Datumod, "15012024");
    EXPECT_EQ(testsupport::EvidenceBFixture::prikaz(okno->Datumod), "15.01.2024");
    okno->Command1->click();
    pump();
    EXPECT_EQ(zadnje(), "Obvestilo | Priprava je končana!");
    EXPECT_EQ(okno->odDatuma(), QDate(2024, 1, 15));
    EXPECT_EQ(okno->doDatuma(), QDate(2024, 1, 15));
    EXPECT_EQ(session.cnRV->scalar("SELECT nalog FROM strmprometvp").toString(), "100");
    // Both boxes ticked: the shares are rebuilt from the pay lines and the grid shows them.
    okno->Check1->setChecked(true);
    okno->Check2->setChecked(true);
    vpisi(okno->Datumdo, "31012024");
    okno->Command1->click();
    pump();
    EXPECT_EQ(zadnje(), "Obvestilo | Priprava je končana!");
    EXPECT_EQ(okno->doDatuma(), QDate(2024, 1, 31));
    EXPECT_EQ(delezi(), QStringList({"1|500|100|2024-01-15"}));
    EXPECT_EQ(okno->rs()->recordCount(), 1);
    // A failing preparation says so and leaves the shares.
    session.cnRV->execute("ALTER TABLE strmprometvp ADD COLUMN dodatno CURRENCY");
    okno->Command1->click();
    pump();
    EXPECT_TRUE(zadnje().startsWith("Napaka | Priprava ni uspela")) << zadnje().toStdString();
    EXPECT_EQ(delezi(), QStringList({"1|500|100|2024-01-15"}));
}

TEST_F(SifDelStrm, MenuEntryOpensTheWindow)
{
    employees::registrirajOkna();
    for (const char *ime : {"sifdelstrm", "vpok", "vdrugistroski"})
        EXPECT_TRUE(app::Okna::jeRegistrirano(QString::fromLatin1(ime))) << ime;
    QWidget *w = app::Okna::odpri("sifdelstrm");
    ASSERT_TRUE(w);
    EXPECT_TRUE(qobject_cast<sifdelstrm *>(w));
    app::Okna::zapriVse();
    app::Okna::pocistiRegister();
}

// The cell pickers: "#" seeks by code, "?" by name, otherwise a digit means a code.
// Down in the employee cell opens its picker, which reads the list: not while another window's command
// has the connections closed (refused with a word), and again once that command ended.
TEST_F(SifDelStrm, DownOpensNoPickerWhileTheConnectionsAreClosed)
{
    odpri();
    const QModelIndex i = okno->model()->index(0, k("delavec"));
    okno->Tabela->setCurrentIndex(i);
    okno->Tabela->edit(i);
    pump(1);
    auto *e = okno->Tabela->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(e);
    testpomoc::medStiskanjem([&] {
        QTest::keyClick(e, Qt::Key_Down);
        pump(1);
        EXPECT_FALSE(Gridt::instance().isVisible());
        ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
        EXPECT_TRUE(rv::sporocilo::zgodovina().first().besedilo.startsWith(
            QStringLiteral("Ukaza ni mogoče začeti, dokler teče »Vzdrževanje«.")));
    });
    QTest::keyClick(e, Qt::Key_Down);
    pump(1);
    EXPECT_TRUE(Gridt::instance().isVisible());
}

TEST_F(SifDelStrm, CellPickersByCodeOrName)
{
    odpri();
    struct Primer {
        const char *polje;
        QString besedilo;
        QString filter;
        int vrstic;
    } primeri[] = {
        {"strm", "200", "nalog >='200' ", 3},
        {"strm", "Upr", "opis >='Upr' ", 3},
        {"strm", "#3", "nalog >='3' ", 2},
        {"strm", "?4", "opis >='4' ", 4},
        {"strm", "", "", 4},
        {"delavec", "2", "oznaka >='2' ", 3},
        {"delavec", "Kos", "priimek >='Kos' ", 3},
        {"delavec", "?", "", 4},
    };
    for (const auto &c : primeri) {
        const QModelIndex i = okno->model()->index(0, k(c.polje));
        okno->Tabela->setCurrentIndex(i);
        okno->Tabela->edit(i);
        pump(1);
        auto *e = okno->Tabela->viewport()->findChild<QLineEdit *>();
        ASSERT_TRUE(e);
        e->setText(c.besedilo);
        okno->razsiritev()->gumbCelice(*okno, k(c.polje));
        pump(1);
        db::Recordset *seznam = QString(c.polje) == "strm" ? okno->seznamNalogov() : okno->seznamZaposlenih();
        EXPECT_EQ(seznam->filter(), c.filter) << c.besedilo.toStdString();
        EXPECT_EQ(seznam->recordCount(), c.vrstic) << c.besedilo.toStdString();
        EXPECT_TRUE(Gridt::instance().isVisible());
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&Gridt::instance(), okno.data()));
    }
}
