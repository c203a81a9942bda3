#include "OpozorilaQt.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "VnosFixture.h"
#include "calc/Obracun.h"
#include "entry/FRMVNOSUR.h"
#include "text/Keys.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/Gridt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <functional>

using namespace payroll;
using vnostest::M;

namespace
{

using testpomoc::pump;

class Vnos : public vnostest::VnosFixture
{
protected:
    void SetUp() override
    {
        VnosFixture::SetUp();
        zaposleni("0001", "Novak");
        sql("update sifzaposleni set relacija='R1' where oznaka='0001'");
        zaposleni("0002", "Kos");
        zaposleni("0003", "Zupan", false);
        sql("insert into delproc (DELAVEC, vp, procent) values ('0001','61',0)");
        FRMVNOSUR::fixedToday = QDate(2024, 2, 15);
        w = new FRMVNOSUR;
        // Typed into once the window manager has made it the active window, as an operator types.
        ASSERT_TRUE(testpomoc::pokaziAktivno(w));
        sprejmiDatum("31.01.2024");
    }
    void TearDown() override
    {
        delete w.data();
        FRMVNOSUR::fixedToday = QDate();
        VnosFixture::TearDown();
    }
    void sprejmiDatum(const QString &d)
    {
        w->datum->setFocus();
        w->datum->setText(d);
        QTest::keyClick(w->datum, Qt::Key_Return);
        pump();
    }
    static void tipkaj(const QString &t)
    {
        for (QChar c : t)
            QTest::keyClick(testpomoc::kamTipke(), c.toLatin1());
    }
    // Types a cell of a grid's line as an operator: the cell, the text, Enter.
    void celica(VrsticnaTabela *t, int vrstica, int stolpec, const QString &besedilo)
    {
        t->setFocus();
        t->setCurrentIndex(t->model_()->index(vrstica, stolpec));
        pump();
        if (besedilo.isEmpty()) {
            QTest::keyClick(t, Qt::Key_F2);
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Delete);
        } else {
            QTest::keyClick(t, besedilo.at(0).toLatin1());
            tipkaj(besedilo.mid(1));
        }
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        pump();
        // A refused value stays in its open editor; the operator gives it up with Esc.
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()); e && t->isAncestorOf(e)) {
            QTest::keyClick(e, Qt::Key_Escape);
            pump();
        }
    }
    // Leaves the line being typed for the grid's empty last row, which saves it.
    void shrani(VrsticnaTabela *t)
    {
        t->setCurrentIndex(t->model_()->index(t->model_()->rowCount() - 1, 1));
        pump();
    }
    QStringList sporocila()
    {
        QStringList out;
        for (const auto &z : rv::sporocilo::zgodovina())
            out << z.naslov + ": " + z.besedilo;
        rv::sporocilo::pocistiZgodovino();
        return out;
    }
    QPointer<FRMVNOSUR> w;
};

} // namespace

TEST_F(Vnos, runDateDefaultsAndBindsTheSelectedEmployeesLines)
{
    EXPECT_EQ(w->datum->text(), "31.01.2024");
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0002','2024-01-31','01',160), "
        "('0002','2024-01-31','80',8), ('0002','2024-01-31','99',4), ('0002','2023-12-31','01',100)");
    sql("insert into prometd (delavec, datumo, sifra, stdni) values ('0002','2024-01-31','11',20)");
    w->rs->moveNext();
    pump();
    EXPECT_EQ(w->Adoc1->text(), "Zapis: 2");
    EXPECT_EQ(w->Tabelavp->rs()->recordCount(), 3);
    EXPECT_EQ(w->Tabeladod->rs()->recordCount(), 1);
    // Supplements (kind D) leave the total; a pay type missing from the list counts.
    EXPECT_EQ(w->sure->text(), "164");
    // A date that is no date beeps and keeps the box; the lines stay.
    w->datum->setFocus();
    w->datum->setText("31.02.2024");
    QTest::keyClick(w->datum, Qt::Key_Return);
    EXPECT_EQ(w->Tabelavp->rs()->recordCount(), 3);
    EXPECT_EQ(w->datum->focusPolicy(), Qt::ClickFocus);
}

TEST_F(Vnos, payLineGridCells)
{
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-15','02',160)");
    const struct {
        QList<QPair<int, QString>> celice; // column, typed text
        QStringList sporocila;
        const char *shranjeno; // vp|ur|procent|dni|nalog|vrednost|osnova, or empty: nothing saved
    } cases[] = {
        {{{0, "01"}, {2, "8"}}, {}, "01|8|100|1|100|-|-"},
        {{{0, "04"}, {2, "7.5"}}, {}, "04|7.5|12.5|0.9375|100|-|-"},
        {{{0, "61"}, {2, "7,5"}}, {}, "61|7.5|100|0.875|100|-|-"},
        {{{0, "77"}}, {"Napaka: Šifra ne obstaja v šifrantu!"}, ""},
        {{{2, "8"}}, {"Napaka: Šifra vrste prometa ne sme biti prazna!"}, ""},
        {{{0, "01"}, {4, "300"}}, {"Napaka: Nalog je zaprt"}, "01|-|100|-|100|-|-"},
        {{{0, "01"}, {4, "400"}}, {"Napaka: Na ta nalog ni dovoljeno knjižiti."}, "01|-|100|-|100|-|-"},
        {{{0, "01"}, {4, "999"}},
         {"Napaka: Stroškovni nosilec ne obstaja v šifrantu!"},
         "01|-|100|-|100|-|-"},
        {{{0, "01"}, {4, "500"}}, {}, "01|-|100|-|500|-|-"},
        {{{0, "01"}, {5, "12.5"}}, {}, "01|-|100|-|100|12.5|0"},
        {{{0, "02"}, {2, "10"}}, {}, "02|10|130|1.25|100|-|-"},
        {{{0, "02"}, {2, "11"}}, {"Opozorilo! : Letna vsota nadur je : 171"}, "02|11|130|1.375|100|-|-"},
    };
    for (const auto &c : cases) {
        sql("delete from prometvp where datumo='2024-01-31'");
        w->povezitabele();
        sporocila();
        for (const auto &[stolpec, besedilo] : c.celice)
            celica(w->Tabelavp, w->Tabelavp->rs()->recordCount() - (w->Tabelavp->rs()->editMode() ? 1 : 0),
                   stolpec, besedilo);
        shrani(w->Tabelavp);
        EXPECT_EQ(sporocila(), c.sporocila) << c.shranjeno;
        const db::QueryResult r = rv().query("select vp, ur, procent, dni, nalog, vrednost, osnova, "
                                             "vneseluporabnik, uporabnik, delavec from prometvp "
                                             "where datumo='2024-01-31'");
        if (QString(c.shranjeno).isEmpty()) {
            EXPECT_TRUE(r.rows.isEmpty()) << c.celice.first().second.toStdString();
            continue;
        }
        ASSERT_EQ(r.rows.size(), 1) << c.shranjeno;
        QStringList v;
        for (int i = 0; i < 7; ++i)
            v << (r.rows[0][i].isNull() ? QStringLiteral("-") : r.rows[0][i].toString());
        EXPECT_EQ(v.join('|'), QString(c.shranjeno));
        EXPECT_EQ(r.rows[0][7].toString(), "marko");
        EXPECT_EQ(r.rows[0][8].toString(), "marko");
        EXPECT_EQ(r.rows[0][9].toString(), "0001");
    }
}

TEST_F(Vnos, clearingTheCodeOfASavedLineIsRefused)
{
    sql("insert into prometvp (delavec, datumo, vp, ur, procent) values ('0001','2024-01-31','01',8,50)");
    w->povezitabele();
    celica(w->Tabelavp, 0, 0, "");
    EXPECT_EQ(sporocila(), QStringList{"Napaka: Šifra vrste prometa ne sme biti prazna!"});
    celica(w->Tabelavp, 0, 0, "04");
    shrani(w->Tabelavp);
    const auto r = rv().query("select vp, procent from prometvp").rows;
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), "04");
    EXPECT_EQ(Money::fromVariant(r[0][1]), M("50")) << "a percent already there stays";
}

TEST_F(Vnos, supplementLineGridAndItsValuation)
{
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','01',7.5), "
        "('0001','2024-01-31','01',8), ('0001','2024-01-31','04',4), ('0001','2024-01-31','05',8)");
    const struct {
        QList<QPair<int, QString>> celice;
        QStringList sporocila;
        const char *shranjeno; // sifra|stdni|nadan|vrednost|nalog
    } cases[] = {
        {{{0, "11"}}, {}, "11|2|6.12|12.24|100"}, // 19.5 meal hours, 2 days
        {{{0, "12"}}, {}, "12|2|3.5|7|100"},      // travel: 01 only (15.5 hours)
        {{{0, "13"}}, {}, "13|2|4.2|8.4|100"},    // route per day
        {{{0, "14"}}, {}, "14|1|92.4|92.4|100"},  // route per month
        {{{0, "15"}}, {}, "15|1|0|0|100"},        // by hand
        {{{0, "15"}, {2, "3"}, {3, "2.50"}}, {}, "15|3|2.5|7.5|100"},
        {{{0, "15"}, {2, "3"}, {3, "2.555"}}, {}, "15|3|2.555|7.66|100"},
        {{{0, "15"}, {2, "3"}, {3, "2.545"}}, {}, "15|3|2.545|7.64|100"},
        {{{0, "99"}}, {"Napaka: Šifra ne obstaja v šifrantu!"}, ""},
        {{{0, "11"}, {5, "300"}}, {"Napaka: Nalog je zaprt"}, "11|2|6.12|12.24|100"},
    };
    for (const auto &c : cases) {
        sql("delete from prometd");
        w->povezitabele();
        sporocila();
        for (const auto &[stolpec, besedilo] : c.celice)
            celica(w->Tabeladod, 0, stolpec, besedilo);
        shrani(w->Tabeladod);
        EXPECT_EQ(sporocila(), c.sporocila) << c.shranjeno;
        const auto r =
            rv().query("select sifra, stdni, nadan, vrednost, nalog, vneseluporabnik from prometd").rows;
        if (QString(c.shranjeno).isEmpty()) {
            EXPECT_TRUE(r.isEmpty());
            continue;
        }
        ASSERT_EQ(r.size(), 1) << c.shranjeno;
        QStringList v;
        for (int i = 0; i < 5; ++i)
            v << r[0][i].toString();
        EXPECT_EQ(v.join('|'), QString(c.shranjeno));
        EXPECT_EQ(r[0][5].toString(), "marko");
    }
}

TEST_F(Vnos, routeCodesKeepTheLineOfAnEmployeeWithoutARoute)
{
    // 0002 has no commuting route: codes 3 and 4 leave the line as it is, Null values included.
    w->rs->moveNext();
    pump();
    ASSERT_EQ(w->rs->text("oznaka"), "0002");
    const struct {
        const char *prej; // a line saved before: sifra, stdni, nadan, vrednost ("" = none)
        const char *sifra;
        const char *shranjeno; // typeof(stdni)|typeof(vrednost)|stdni|nadan|vrednost
    } cases[] = {
        {"", "13", "null|null|||"},
        {"", "14", "null|null|||"},
        {"'15',3,2.5,7.5", "13", "real|real|3|2.5|7.5"},
        {"'15',3,2.5,7.5", "14", "real|real|3|2.5|7.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.prej) + " -> " + c.sifra);
        sql("delete from prometd");
        if (*c.prej)
            sql(QStringLiteral(
                    "insert into prometd (delavec, datumo, sifra, stdni, nadan, vrednost, nalog) values "
                    "('0002','2024-01-31',%1,'100')")
                    .arg(QString::fromLatin1(c.prej)));
        w->povezitabele();
        sporocila();
        celica(w->Tabeladod, 0, 0, c.sifra);
        shrani(w->Tabeladod);
        EXPECT_EQ(sporocila(), QStringList());
        const auto r = rv().query("select sifra, typeof(stdni), typeof(vrednost), stdni, nadan, vrednost "
                                  "from prometd")
                           .rows;
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][0].toString(), c.sifra);
        QStringList v;
        for (int i = 1; i < 6; ++i)
            v << r[0][i].toString();
        EXPECT_EQ(v.join('|'), QString(c.shranjeno));
    }
}

TEST_F(Vnos, automaticEntriesForTheSelectedEmployeeOrForAll)
{
    sql("update sifzaposleni set prihod='2011-06-01', izravnava='D'");
    sql("insert into prometvp (delavec, datumo, vp, ur, nalog) values ('0001','2024-01-31','01',160,'100')");
    w->rs->requery(); // the list was read when the window opened
    pump();
    w->Opavtovnos[0]->setChecked(true);
    QTest::mouseClick(w->CMDminulo, Qt::LeftButton);
    EXPECT_EQ(rv().scalar("select count(*) from prometvp where vp in ('31','32','33')").toInt(), 3);
    w->Opavtovnos[1]->setChecked(true);
    QTest::mouseClick(w->CMDminulo, Qt::LeftButton);
    EXPECT_EQ(rv().scalar("select count(*) from prometvp where vp in ('31','32','33')").toInt(), 6)
        << "0002 too";
    EXPECT_EQ(w->rs->text("oznaka"), "0001") << "the employee selected before is selected again";

    w->urizravnave->setText("168");
    odgovori = {rv::sporocilo::Ok, rv::sporocilo::Ok};
    QTest::mouseClick(w->izravnava, Qt::LeftButton);
    EXPECT_EQ(sporocila(), (QStringList{"Pozor,pozor!: Res želiš izvršiti izravno ?",
                                        "Opravilo je končano.: Izravnava je končana."}));
    EXPECT_EQ(rv().scalar("select ur from prometvp where vp='39' and delavec='0001'").toDouble(), 8);
    EXPECT_EQ(rv().scalar("select ur from prometvp where vp='39' and delavec='0002'").toDouble(), 168);
    odgovori = {rv::sporocilo::Preklici};
    QTest::mouseClick(w->izravnava, Qt::LeftButton);
    EXPECT_EQ(rv().scalar("select count(*) from prometvp where vp='39'").toInt(), 2);
}

TEST_F(Vnos, screenshotWithPayAndSupplementLines)
{
    sql("insert into prometvp (delavec, datumo, vp, ur, procent, nalog) values "
        "('0001','2024-01-31','01',152,100,'100'), "
        "('0001','2024-01-31','02',6.5,130,'100'), ('0001','2024-01-31','04',8,12.5,'200'), "
        "('0001','2024-01-31','80',0,0,'100')");
    sql("update prometvp set vrednost=250 where vp='80'");
    sql("insert into prometd (delavec, datumo, sifra, stdni, nadan, vrednost, nalog) values "
        "('0001','2024-01-31','11',20,6.12,122.4,'100'), ('0001','2024-01-31','14',1,92.4,92.4,'100')");
    w->povezitabele();
    celica(w->Tabelavp, 4, 0, "61");
    pump();
    EXPECT_EQ(w->sure->text(), "166,5");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/FRMVNOSUR.png"));
}

namespace
{

// The picker's list as the operator sees it: the first column of every row.
QStringList seznamIzbirnika()
{
    QStringList out;
    auto *t = Gridt::instance().findChild<QTableView *>(QStringLiteral("Tabela"));
    if (!t || !t->model())
        return out;
    for (int i = 0; i < t->model()->rowCount(); ++i)
        out << t->model()->index(i, 0).data().toString().trimmed();
    return out;
}

// Waits for the open list to be made the active window by the window manager, as the operator sees it
// before going on, so that no activation of it is still on its way when it goes.
bool izbirnikAktiven()
{
    return testpomoc::pocakajOkno(&Gridt::instance(), testpomoc::Odziv::Aktivno);
}

// Closes the list and has the window manager give the window back the activation the list took.
void zapriIzbirnik(QWidget *okno)
{
    EXPECT_TRUE(testpomoc::zapriIzbirnik(&Gridt::instance(), okno));
}

} // namespace

// The code pickers of both grids open on the Down key from the text typed into
// the cell (by code with a digit or "#", by name otherwise or with "?"), or on
// F4 from the stored code; a pick writes the code and moves on to the hours.
TEST_F(Vnos, codePickersOfBothGridsListFromTheTypedText)
{
    struct Primer {
        bool dodatki;
        const char *vneseno; // typed into the code cell's editor; empty: F4 on the stored code
        QStringList zacetek; // the first codes the list shows
    } primeri[] = {
        {false, "#6", {"61", "62"}},
        {false, "3", {"31", "32", "33"}},
        {false, "?Reg", {"80"}},
        {false, "Sta", {"32", "61", "62"}},
        {false, "", {"04", "05", "07"}},
        {true, "#1", {"11", "12", "13"}},
        {true, "?Prev", {"14", "12", "13"}},
        {true, "", {"12", "13", "14"}},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.vneseno);
        sql("delete from prometvp");
        sql("delete from prometd");
        w->povezitabele();
        VrsticnaTabela *t = p.dodatki ? w->Tabeladod : w->Tabelavp;
        // A line in editing with a stored code.
        celica(t, 0, 0, p.dodatki ? "12" : "04");
        t->setCurrentIndex(t->model_()->index(0, 0));
        pump();
        if (QString(p.vneseno).isEmpty()) {
            QTest::keyClick(t, Qt::Key_F4);
        } else {
            QTest::keyClick(t, p.vneseno[0]);
            tipkaj(QString(p.vneseno).mid(1));
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Down);
        }
        pump();
        ASSERT_TRUE(Gridt::instance().isVisible());
        ASSERT_TRUE(izbirnikAktiven()) << "the window manager did not activate the list";
        EXPECT_EQ(seznamIzbirnika().mid(0, p.zacetek.size()), p.zacetek);
        auto *seznam = Gridt::instance().findChild<QTableView *>(QStringLiteral("Tabela"));
        seznam->setFocus();
        QTest::keyClick(seznam, Qt::Key_Return);
        // The keys the pick sends arrive through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return t->currentIndex().column() == 2; }));
        EXPECT_FALSE(Gridt::instance().isVisible());
        EXPECT_EQ(t->rs()->text(p.dodatki ? "sifra" : "vp"), p.zacetek.first());
        EXPECT_EQ(t->currentIndex().column(), 2) << "on the hours or the count";
        zapriIzbirnik(w);
    }
    EXPECT_TRUE(sporocila().isEmpty());
}

// The cost-centre picker lists the open, postable cost centres whose code
// contains the typed text as it stands: % and _ are no wildcards, [ no class, a quote no syntax.
TEST_F(Vnos, costCentrePickerSearchesTheTypedTextLiterally)
{
    zub().execute(
        "INSERT INTO nalogi (nalog, opis, procentuspeha, status, zaprt) VALUES "
        "('1%0','Odstotek',0,'',NULL), ('1_0','Podčrtaj',0,'',NULL), ('O''1','Narekovaj',0,'',NULL), "
        "('A[1]','Oklepaj',0,'',NULL)");
    w->rsnalogi.requery(); // the cell check's look-up was read when the window opened
    struct Primer {
        const char *vneseno;
        QStringList nalogi;
    } primeri[] = {
        {"10", {"100"}}, {"0", {"100", "1%0", "1_0", "200", "300"}},
        {"%", {"1%0"}},  {"_", {"1_0"}},
        {"'", {"O'1"}},  {"[1]", {"A[1]"}}, // on SQL Server "[" opens a class
        {"", {"100"}},                      // F4 on the line's own cost centre, which the pick empties
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.vneseno);
        sql("delete from prometvp");
        w->povezitabele();
        celica(w->Tabelavp, 0, 0, "01");
        w->Tabelavp->setCurrentIndex(w->Tabelavp->model_()->index(0, 4));
        pump();
        if (QString(p.vneseno).isEmpty()) {
            QTest::keyClick(w->Tabelavp, Qt::Key_F4);
        } else {
            QTest::keyClick(w->Tabelavp, p.vneseno[0]);
            tipkaj(QString(p.vneseno).mid(1));
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Down);
        }
        pump();
        ASSERT_TRUE(Gridt::instance().isVisible());
        ASSERT_TRUE(izbirnikAktiven()) << "the window manager did not activate the list";
        // The list's order follows the collation of the codes; what matters is which are listed.
        QStringList l = seznamIzbirnika(), pricakovano = p.nalogi;
        l.sort();
        pricakovano.sort();
        EXPECT_EQ(l, pricakovano);
        zapriIzbirnik(w);
    }
    EXPECT_EQ(sporocila(), QStringList());
}

// Find on a line grid searches the field of the grid's current column and
// moves the grid to the line found.
TEST_F(Vnos, findOnTheLineGridsMovesToTheLineFound)
{
    sql("insert into prometvp (delavec, datumo, vp, ur, nalog) values ('0001','2024-01-31','01',152,'100'), "
        "('0001','2024-01-31','04',8,'200'), ('0001','2024-01-31','61',0,'100')");
    sql("insert into prometd (delavec, datumo, sifra, stdni, nadan, vrednost) values "
        "('0001','2024-01-31','11',20,6.12,122.4), ('0001','2024-01-31','15',3,2.5,7.5)");
    w->povezitabele();
    struct Primer {
        bool dodatki;
        int stolpec;
        const char *isci, *smer;
        int vrstica; // the grid's row afterwards
    } primeri[] = {
        {false, 0, "61", "Z vrha navzdol", 2}, {false, 2, "8", "Z vrha navzdol", 1},
        {false, 4, "200", "Z dna navzgor", 1}, {true, 0, "15", "Z vrha navzdol", 1},
        {false, 0, "99", "Z vrha navzdol", 0}, // not found: the grid stays
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.isci);
        VrsticnaTabela *t = p.dodatki ? w->Tabeladod : w->Tabelavp;
        // Back from the find window, the operator clicks the window again.
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        t->setFocus();
        t->setCurrentIndex(t->model_()->index(0, p.stolpec));
        pump();
        w->Najdi();
        ADOFind *d = ADOFind::instance();
        ASSERT_TRUE(d->isVisible());
        // Answered once the window manager has shown and activated it, so that no activation of it is
        // still on its way when it goes.
        ASSERT_TRUE(testpomoc::pocakajOkno(d, testpomoc::Odziv::Aktivno));
        d->IsciText->setEditText(p.isci);
        d->Kriterij->setCurrentText(p.smer);
        d->OK_Click();
        pump();
        EXPECT_EQ(t->currentIndex().row(), p.vrstica);
        EXPECT_EQ(t->currentIndex().column(), p.stolpec);
        EXPECT_EQ(t->rs()->absolutePosition(), p.vrstica + 1);
        d->close();
        pump();
    }
    EXPECT_EQ(sporocila(), QStringList{"Ne najdem!: V bazi ni podobnega zapisa!"});
}

// The filter always works on the employee list, whichever grid is active, and
// offers its fields by their names with the current cell as the condition.
TEST_F(Vnos, filterOffersTheEmployeeListsFieldsWhicheverGridIsActive)
{
    w->povezitabele();
    w->Tabela->setCurrentIndex(w->Tabela->model_()->index(1, 1));
    w->Tabelavp->setFocus();
    pump();
    w->Filtrira();
    ADORfilt *d = ADORfilt::instance();
    ASSERT_TRUE(d->isVisible());
    QStringList polja;
    for (int i = 0; i < d->ImePolja->count(); ++i)
        polja << d->ImePolja->itemText(i);
    EXPECT_EQ(polja.mid(polja.size() - 3), (QStringList{"oznaka", "Priimek", "Ime"}));
    EXPECT_EQ(d->ImePolja->currentText(), "Priimek");
    EXPECT_EQ(d->Isci->currentText(), "Kos");
    EXPECT_EQ(d->ast, 6);
    EXPECT_EQ(d->SortFilter->text(), "oznaka");
    EXPECT_EQ(d->tabela(), static_cast<QAbstractItemView *>(w->Tabela));
    d->close();
}

namespace
{

// The window as the menu opens it: nothing accepted yet, the operator's first
// steps are keys and clicks.
class VnosOdprtje : public vnostest::VnosFixture
{
protected:
    void SetUp() override
    {
        VnosFixture::SetUp();
        zaposleni("0001", "Novak");
        zaposleni("0002", "Kos");
        FRMVNOSUR::fixedToday = QDate(2024, 2, 15);
    }
    void TearDown() override
    {
        delete w.data();
        FRMVNOSUR::fixedToday = QDate();
        VnosFixture::TearDown();
    }
    void odpri()
    {
        delete w.data();
        w = new FRMVNOSUR;
        ASSERT_TRUE(testpomoc::pokaziAktivno(w));
        pump();
    }
    static void tipke(const QString &t)
    {
        for (QChar c : t)
            QTest::keyClick(testpomoc::kamTipke(), c.toLatin1());
        pump();
    }
    static void enter()
    {
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        pump();
    }
    // A click where the first cell of a grid's first row is, bound or not.
    static void klikNaPrvoCelico(QTableView *t)
    {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(12, 8));
        pump();
    }
    bool vezano() const { return w->Tabelavp->rs() && w->Tabelavp->rs()->isOpen(); }
    QPointer<FRMVNOSUR> w;
};

} // namespace

TEST_F(VnosOdprtje, opensInTheRunDateWithItsTextSelected)
{
    odpri();
    EXPECT_EQ(QApplication::focusWidget(), w->datum);
    EXPECT_EQ(w->datum->selectedText(), "31.01.2024");
    EXPECT_FALSE(vezano()) << "the lines wait for the date to be accepted";
}

// Whichever way the operator leaves the run date, the lines of the date are bound.
TEST_F(VnosOdprtje, leavingTheRunDateByAnyMeansBindsTheLines)
{
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','01',160)");
    const struct {
        const char *kako;
        std::function<void(FRMVNOSUR *)> zapusti;
        QWidget *(*fokus)(FRMVNOSUR *);
    } primeri[] = {
        {"Tab", [](FRMVNOSUR *) { QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Tab); },
         [](FRMVNOSUR *o) -> QWidget * { return o->Tabela; }},
        {"Enter", [](FRMVNOSUR *) { QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return); },
         [](FRMVNOSUR *o) -> QWidget * { return o->Tabela; }},
        {"a click into the employee list", [](FRMVNOSUR *o) { klikNaPrvoCelico(o->Tabela); },
         [](FRMVNOSUR *o) -> QWidget * { return o->Tabela; }},
        {"a click into the pay lines", [](FRMVNOSUR *o) { klikNaPrvoCelico(o->Tabelavp); },
         [](FRMVNOSUR *o) -> QWidget * { return o->Tabelavp; }},
        {"a click into the supplement lines", [](FRMVNOSUR *o) { klikNaPrvoCelico(o->Tabeladod); },
         [](FRMVNOSUR *o) -> QWidget * { return o->Tabeladod; }},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.kako);
        odpri();
        ASSERT_EQ(QApplication::focusWidget(), w->datum);
        p.zapusti(w);
        pump();
        ASSERT_TRUE(vezano());
        EXPECT_EQ(w->Tabelavp->rs()->recordCount(), 1);
        EXPECT_EQ(w->sure->text(), "160");
        EXPECT_EQ(QApplication::focusWidget(), p.fokus(w));
        EXPECT_EQ(w->datum->focusPolicy(), Qt::ClickFocus) << "Tab no longer returns to the date";
    }
}

TEST_F(VnosOdprtje, aDateThatIsNoDateKeepsTheFocusWhereverTheClickWent)
{
    odpri();
    tipke("31022024");
    EXPECT_EQ(w->datum->text(), "31.02.2024");
    klikNaPrvoCelico(w->Tabelavp);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->datum);
    EXPECT_FALSE(vezano());
    // Typed again, the same click binds the lines of the new date.
    tipke("29022024");
    klikNaPrvoCelico(w->Tabelavp);
    EXPECT_TRUE(vezano());
    EXPECT_EQ(w->datum->text(), "29.02.2024");
}

// The month of a new operator: open, click the pay lines, type a line, leave it.
TEST_F(VnosOdprtje, aPayLineTypedAfterTheFirstClickIsSaved)
{
    odpri();
    klikNaPrvoCelico(w->Tabelavp);
    ASSERT_TRUE(vezano());
    ASSERT_EQ(QApplication::focusWidget(), w->Tabelavp);
    EXPECT_EQ(w->Tabelavp->currentIndex().row(), 0);
    EXPECT_EQ(w->Tabelavp->currentIndex().column(), 0);
    tipke("01");
    enter(); // the code; Enter passes over the pay type's name to the hours
    EXPECT_EQ(w->Tabelavp->currentIndex().column(), 2);
    tipke("8");
    enter();
    EXPECT_EQ(w->sure->text(), "8");
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "FRMVNOSUR_prva_vrstica_1024x768.png"));
    // Leaving the grid for the employee list saves the line.
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                      w->Tabela->visualRect(w->Tabela->model()->index(0, 1)).center());
    pump();
    const auto r = rv().query("select delavec, vp, ur, procent, vneseluporabnik from prometvp "
                              "where datumo='2024-01-31'")
                       .rows;
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), "0001");
    EXPECT_EQ(r[0][1].toString(), "01");
    EXPECT_EQ(Money::fromVariant(r[0][2]), M("8"));
    EXPECT_EQ(Money::fromVariant(r[0][3]), M("100"));
    EXPECT_EQ(r[0][4].toString(), "marko");
}

// Lines typed quickly, cell after cell with Enter and on to the next line: each value stays in its own
// cell of its own line, and no editor is committed after the grid has moved on (Qt would say so on stderr).
TEST_F(VnosOdprtje, linesTypedQuicklyLandInTheirCellsWithoutLateCommits)
{
    testpomoc::OpozorilaQt opozorila;
    odpri();
    klikNaPrvoCelico(w->Tabelavp);
    ASSERT_TRUE(vezano());
    // No pump between the keys: the operator types faster than the grid's queued work runs.
    auto hitro = [](const QString &t) {
        for (QChar c : t)
            QTest::keyClick(testpomoc::kamTipke(), c.toLatin1());
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
    };
    const struct {
        const char *vp, *ur;
    } vrstice[] = {{"01", "8"}, {"02", "4"}, {"04", "2"}};
    for (const auto &v : vrstice) {
        SCOPED_TRACE(v.vp);
        // The code cell of the grid's empty last row.
        const int nova = w->Tabelavp->model_()->rowCount() - 1;
        QTest::mouseClick(w->Tabelavp->viewport(), Qt::LeftButton, {},
                          w->Tabelavp->visualRect(w->Tabelavp->model_()->index(nova, 0)).center());
        pump();
        hitro(v.vp);
        hitro(v.ur);
        pump();
    }
    // Leaving the grid for the employee list saves the last line.
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                      w->Tabela->visualRect(w->Tabela->model()->index(0, 1)).center());
    pump();
    const auto r = rv().query("select vp, ur from prometvp where datumo='2024-01-31' and delavec='0001' "
                              "order by vp")
                       .rows;
    ASSERT_EQ(r.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i][0].toString(), vrstice[i].vp);
        EXPECT_EQ(Money::fromVariant(r[i][1]), M(vrstice[i].ur)) << vrstice[i].vp;
    }
    EXPECT_TRUE(opozorila.s("commitData").isEmpty()) << opozorila.s("commitData").join("\n").toStdString();
    EXPECT_TRUE(opozorila.s("closeEditor").isEmpty()) << opozorila.s("closeEditor").join("\n").toStdString();
}

namespace
{

// A date typed into a masked box of the list of runs as the operator does: a click, the digits, Tab.
void vtipkajDatum(QLineEdit *e, const QString &t)
{
    QTest::mouseClick(e, Qt::LeftButton);
    // The box selects its whole text on entry through the event loop: typed over once it has.
    ASSERT_TRUE(
        QTest::qWaitFor([e] { return e->hasFocus() && e->selectionLength() == e->displayText().size(); }));
    QTest::keyClicks(e, t);
    QTest::keyClick(e, Qt::Key_Tab);
    testpomoc::pump();
}

} // namespace

// The entry opens on the last day of the month before, not on a run of the list of runs; the name
// of a pay type typed into a line stands beside its code at once.
TEST_F(Vnos, opensOnTheMonthBeforeAndNamesTheTypedPayType)
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    delete w.data();
    {
        Obracun o;
        // Typed once the window manager has made the window active, as an operator types into it.
        ASSERT_TRUE(testpomoc::pokaziAktivno(&o));
        for (const char *d : {"15032024", "31032024"}) {
            vtipkajDatum(o.txtDatumo, QString::fromLatin1(d));
            QTest::mouseClick(o.cmdDodaj, Qt::LeftButton);
            pump();
        }
    }
    ASSERT_EQ(rv().scalar("select count(*) from datumobr").toInt(), 2)
        << sporocila().join('\n').toStdString();
    w = new FRMVNOSUR;
    ASSERT_TRUE(testpomoc::pokaziAktivno(w));
    EXPECT_EQ(w->datum->text(), "31.01.2024");
    sprejmiDatum("31.03.2024");
    ASSERT_TRUE(w->Tabelavp->rs());
    sporocila();
    celica(w->Tabelavp, 0, 0, "04");
    EXPECT_EQ(w->Tabelavp->model_()->besedilo(0, 1), "Dopust");
    celica(w->Tabelavp, 0, 2, "8");
    EXPECT_EQ(w->Tabelavp->model_()->besedilo(0, 1), "Dopust");
    shrani(w->Tabelavp);
    EXPECT_EQ(sporocila(), QStringList{});
    EXPECT_EQ(rv().scalar("select vp from prometvp where datumo='2024-03-31'").toString(), "04");
}

// The window's commands as the operator reaches them, one step after another on the same window.
TEST_F(Vnos, toolbarMenuAndKeysOfTheWholeWindow)
{
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','01',160), "
        "('0001','2024-01-31','04',8), ('0001','2024-01-31','02',2), ('0002','2024-01-31','01',100)");
    w->povezitabele();
    pump();
    ASSERT_EQ(w->Tabelavp->rs()->recordCount(), 3);
    auto klikni = [&](VrsticnaTabela *t, int vrstica, int stolpec) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model_()->index(vrstica, stolpec)).center());
        pump();
    };
    auto gumb = [&](const char *opis) {
        QAction *a = w->Gumbi->findChild<QAction *>(QString::fromUtf8(opis));
        ASSERT_NE(a, nullptr) << opis;
        QTest::mouseClick(w->Gumbi->widgetForAction(a), Qt::LeftButton);
        pump();
    };
    auto vrstic = [&](const char *delavec) {
        return rv().scalar("select count(*) from prometvp where delavec=?", {delavec}).toInt();
    };
    const struct Korak {
        const char *opis;
        std::function<void()> naredi;
        std::function<void()> preveri;
    } koraki[] = {
        {"Brisanje deletes the current pay line without a question",
         [&] {
             klikni(w->Tabelavp, 1, 0);
             gumb("Brisanje");
         },
         [&] {
             EXPECT_EQ(vrstic("0001"), 2);
             EXPECT_EQ(rv().scalar("select count(*) from prometvp where vp='02'").toInt(), 0);
             EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
         }},
        {"Brisanje with the employee list active deletes nothing",
         [&] {
             klikni(w->Tabela, 0, 1);
             gumb("Brisanje");
         },
         [&] { EXPECT_EQ(vrstic("0001"), 2); }},
        {"Insert in the employee list starts a pay line for the employee",
         [&] {
             klikni(w->Tabela, 0, 1);
             QTest::keyClick(w->Tabela, Qt::Key_Insert);
             pump();
         },
         [&] {
             EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w->Tabelavp));
             EXPECT_TRUE(w->Tabelavp->model_()->jeNovaVrstica(w->Tabelavp->currentIndex().row()));
             EXPECT_EQ(w->rs->text("oznaka"), "0001");
             EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
         }},
        {"Sortiranje sorts the pay lines by the current column",
         [&] {
             klikni(w->Tabelavp, 0, 2);
             gumb("Sortiranje");
         },
         [&] {
             EXPECT_EQ(w->Tabelavp->rs()->sort(), w->sortvp);
             EXPECT_FALSE(w->sortvp.isEmpty());
         }},
        {"the next move in the employee list drops the sort",
         [&] {
             klikni(w->Tabela, 1, 1);
             klikni(w->Tabela, 0, 1);
         },
         [&] { EXPECT_TRUE(w->Tabelavp->rs()->sort().isEmpty()); }},
        {"the edit toggle switches adding and changing off on both line grids",
         [&] { w->mnuVnos->trigger(); },
         [&] {
             EXPECT_FALSE(w->mnuVnos->isChecked());
             EXPECT_FALSE(w->Tabelavp->model_()->dodajanje());
             EXPECT_FALSE(w->Tabeladod->model_()->dodajanje());
         }},
        {"Insert with editing off only moves to the last line",
         [&] {
             klikni(w->Tabelavp, 0, 0);
             QTest::keyClick(w->Tabelavp, Qt::Key_Insert);
             pump();
         },
         [&] {
             EXPECT_EQ(w->Tabelavp->currentIndex().row(), w->Tabelavp->rs()->recordCount() - 1);
             EXPECT_EQ(vrstic("0001"), 2);
         }},
        {"the edit toggle switches editing on again", [&] { w->mnuVnos->trigger(); },
         [&] {
             EXPECT_TRUE(w->mnuVnos->isChecked());
             EXPECT_TRUE(w->Tabelavp->model_()->dodajanje());
         }},
    };
    for (const Korak &k : koraki) {
        SCOPED_TRACE(k.opis);
        rv::sporocilo::pocistiZgodovino();
        k.naredi();
        k.preveri();
    }

    // "Zapri" saves the line still being typed before the window closes.
    const int prej = vrstic("0001");
    celica(w->Tabelavp, w->Tabelavp->rs()->recordCount(), 0, "01");
    ASSERT_EQ(vrstic("0001"), prej);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    pump();
    EXPECT_EQ(vrstic("0001"), prej + 1);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// "&Posodobi" saves the line being typed in the grid the operator worked in last, without leaving it:
// a stored line changed, a new line begun; the focus goes back to that grid.
TEST_F(Vnos, posodobiSavesTheLineBeingTypedInTheActiveGrid)
{
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','01',160)");
    sql("insert into prometd (delavec, datumo, sifra, stdni, nadan) values ('0001','2024-01-31','15',1,2)");
    const struct {
        const char *opis;
        bool dodatki;
        int vrstica, stolpec;
        const char *vnos;
        const char *poizvedba, *shranjeno; // what the table holds after the click
    } primeri[] = {
        {"pay line changed", false, 0, 2, "150", "select ur from prometvp order by vp", "150"},
        {"pay line begun", false, 1, 0, "04", "select vp from prometvp order by vp", "01|04"},
        {"supplement changed", true, 0, 2, "3", "select stdni from prometd", "3"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.opis);
        w->povezitabele();
        VrsticnaTabela *t = p.dodatki ? w->Tabeladod : w->Tabelavp;
        celica(t, p.vrstica, p.stolpec, QString::fromLatin1(p.vnos));
        ASSERT_NE(t->rs()->editMode(), db::adEditNone);
        QTest::mouseClick(w->Posodobi, Qt::LeftButton);
        pump();
        EXPECT_EQ(t->rs()->editMode(), db::adEditNone);
        QStringList v;
        for (const auto &r : rv().query(QString::fromLatin1(p.poizvedba)).rows)
            v << r[0].toString();
        EXPECT_EQ(v.join('|'), QString::fromLatin1(p.shranjeno));
        EXPECT_EQ(QApplication::focusWidget(), t);
        EXPECT_TRUE(sporocila().isEmpty());
    }
}

// The line the operator picks at its row header is the one "Brisanje" deletes, in both line grids, whichever
// grid had the focus before.
TEST_F(Vnos, aRowHeaderPicksTheLineThatIsDeleted)
{
    const struct {
        const char *opis;
        bool dodatki;
        int prej;  // the row clicked into first; -1: the employee list has the focus
        int glava; // the row whose header is pressed
        const char *ostane;
    } primeri[] = {
        {"pay lines, from the employee list", false, -1, 1, "01"},
        {"pay lines, from the first line", false, 0, 1, "01"},
        {"pay lines, from the second line", false, 1, 0, "02"},
        {"supplements, from the employee list", true, -1, 1, "11"},
        {"supplements, from the second line", true, 1, 0, "15"},
    };
    auto pritisniGlavo = [](VrsticnaTabela *t, int vrstica) {
        QHeaderView *h = t->verticalHeader();
        QTest::mouseClick(
            h->viewport(), Qt::LeftButton, {},
            QPoint(h->width() / 2, h->sectionViewportPosition(vrstica) + h->sectionSize(vrstica) / 2));
        pump();
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.opis);
        sql("delete from prometvp");
        sql("delete from prometd");
        sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','01',176), "
            "('0001','2024-01-31','02',8)");
        sql("insert into prometd (delavec, datumo, sifra, stdni) values ('0001','2024-01-31','11',20), "
            "('0001','2024-01-31','15',2)");
        w->povezitabele();
        pump();
        VrsticnaTabela *t = p.dodatki ? w->Tabeladod : w->Tabelavp;
        ASSERT_EQ(t->rs()->recordCount(), 2);
        VrsticnaTabela *prej = p.prej < 0 ? w->Tabela : t;
        QTest::mouseClick(prej->viewport(), Qt::LeftButton, {},
                          prej->visualRect(prej->model_()->index(std::max(p.prej, 0), 1)).center());
        pump();
        pritisniGlavo(t, p.glava);
        EXPECT_EQ(t->currentIndex().row(), p.glava);
        QAction *a = w->Gumbi->findChild<QAction *>(QStringLiteral("Brisanje"));
        ASSERT_NE(a, nullptr);
        QTest::mouseClick(w->Gumbi->widgetForAction(a), Qt::LeftButton);
        pump();
        const char *sql =
            p.dodatki ? "select group_concat(sifra) from prometd" : "select group_concat(vp) from prometvp";
        EXPECT_EQ(testsupport::naDatoteki(rv()).scalar(QString::fromLatin1(sql)).toString(),
                  QString::fromLatin1(p.ostane));
        EXPECT_EQ(rv().scalar(QString::fromLatin1(p.dodatki ? "select count(*) from prometvp"
                                                            : "select count(*) from prometd"))
                      .toInt(),
                  2);
        EXPECT_TRUE(sporocila().isEmpty());
    }
}

// Every key typed into a line's cell reaches it, however the cell was entered: a click, a click into the
// cell that is current already, Tab or Enter from the cell before it that takes typing.
TEST_F(Vnos, everyTypedKeyReachesTheCellHoweverItWasEntered)
{
    enum class Vstop { Klik, KlikTrenutne, Tab, Enter };
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','01',176)");
    sql("insert into prometd (delavec, datumo, sifra, stdni) values ('0001','2024-01-31','11',20)");
    w->povezitabele();
    pump();
    const struct {
        bool dodatki;
        int vrstica, stolpec; // row 1: the empty row for a new line
    } primeri[] = {{false, 0, 0}, {false, 0, 2}, {false, 0, 3}, {false, 0, 4}, {false, 1, 0},
                   {false, 0, 5}, {true, 0, 0},  {true, 0, 2},  {true, 0, 3},  {true, 1, 0}};
    for (const auto &p : primeri) {
        VrsticnaTabela *t = p.dodatki ? w->Tabeladod : w->Tabelavp;
        const QModelIndex cilj = t->model_()->index(p.vrstica, p.stolpec);
        auto klik = [&](const QModelIndex &i) {
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(i).center());
            pump();
        };
        for (const Vstop v : {Vstop::Klik, Vstop::KlikTrenutne, Vstop::Tab, Vstop::Enter}) {
            SCOPED_TRACE(testing::Message()
                         << p.dodatki << " " << p.vrstica << " " << p.stolpec << " " << int(v));
            QModelIndex prej;
            for (int k = p.stolpec - 1; k >= 0 && !prej.isValid(); --k)
                if (cilj.siblingAtColumn(k).flags() & Qt::ItemIsEditable)
                    prej = cilj.siblingAtColumn(k);
            if ((v == Vstop::Tab || v == Vstop::Enter) && !prej.isValid())
                continue;
            switch (v) {
            case Vstop::Klik:
                klik(cilj);
                break;
            case Vstop::KlikTrenutne:
                t->setFocus();
                t->setCurrentIndex(cilj);
                pump();
                klik(cilj);
                break;
            case Vstop::Tab:
            case Vstop::Enter:
                klik(prej);
                QTest::keyClick(testpomoc::kamTipke(), v == Vstop::Tab ? Qt::Key_Tab : Qt::Key_Return);
                pump();
                break;
            }
            tipkaj("01");
            QApplication::processEvents();
            auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            EXPECT_EQ(t->currentIndex(), cilj);
            EXPECT_TRUE(e && t->isAncestorOf(e));
            EXPECT_EQ(e ? e->text() : QString(), "01");
            for (int i = 0; i < 2; ++i)
                if (auto *o = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                    o && t->isAncestorOf(o)) {
                    QTest::keyClick(o, Qt::Key_Escape);
                    pump();
                }
            if (t->rs()->editMode() != db::adEditNone)
                t->rs()->cancelUpdate();
            t->model_()->osvezi();
            sporocila();
        }
    }
}
