// Dependent family members: choosing the employee, the sequence numbers, the
// checks of the tax number and the code, and the call from the employee window.

#include "EvidenceAFixture.h"
#include "OknoZaposlenih.h"
#include "RegistracijaZaposleni.h"
#include "sifvzdrzevani.h"
#include "vkadri.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;
using namespace employees;

namespace
{

class EvAVzdrzevani : public EvidenceAFixture
{
protected:
    void clan(const QString &delavec, int zap, const QString &davcna, const QString &ime)
    {
        session.cnRV->execute(
            "INSERT INTO vzdrzevani (delavec, Zap, Davcna, Ime, Priimek, odmesca, domesca, Oznaka) "
            "VALUES (?, ?, ?, ?, 'NOVAK', 1, 12, 'A1')",
            {delavec, zap, davcna, ime});
    }
    sifvzdrzevani *izberi(const QString &oznaka)
    {
        auto *w = static_cast<sifvzdrzevani *>(okno.data());
        if (!w)
            w = odpri<sifvzdrzevani>();
        w->Zap->setEditText(oznaka);
        bool preklici = false;
        w->zap_Validate(0, &preklici);
        EXPECT_FALSE(preklici);
        return w;
    }
};

TEST_F(EvAVzdrzevani, ChoosingAnEmployeeListsHisDependants)
{
    clan("0001", 1, "11111111", "Ana");
    clan("0001", 2, "22222222", "Bor");
    clan("0002", 1, "33333333", "Cene");
    auto *w = odpri<sifvzdrzevani>();
    EXPECT_EQ(w->windowTitle(), "VZDRŽEVANI DRUŽINSKI ČLANI");
    EXPECT_EQ(w->model()->steviloZapisov(), 0);
    struct Primer {
        QString oznaka;
        bool preklici;
        QString naziv;
        int vrstic;
    };
    const QList<Primer> primeri = {
        {"0001", false, "Novak Ana", 2},
        {"9999", true, "Novak Ana", 2}, // unknown: the label and the list
                                        // stay as they were
        {"  ", true, "Novak Ana", 2},
        {"0002", false, "Kranjc Ana", 1},
        {"0003", false, "Zupan Ana", 0},
    };
    for (const Primer &p : primeri) {
        w->Zap->setEditText(p.oznaka);
        bool preklici = false;
        w->zap_Validate(0, &preklici);
        EXPECT_EQ(preklici, p.preklici) << p.oznaka.toStdString();
        EXPECT_EQ(w->NazivP->text(), p.naziv);
        EXPECT_EQ(w->model()->steviloZapisov(), p.vrstic);
    }
    EXPECT_EQ(sporocila(), "");
    // Leaving the box runs the same check; an unknown number keeps the focus there.
    w->Zap->setFocus();
    pump(1);
    w->Zap->setEditText("");
    QTest::keyClicks(w->Zap, "0001");
    QTest::keyClick(w->Zap, Qt::Key_Tab);
    pump();
    EXPECT_EQ(w->NazivP->text(), "Novak Ana");
    EXPECT_EQ(w->model()->steviloZapisov(), 2);
    w->Zap->setFocus();
    pump(1);
    w->Zap->setEditText("x1");
    QTest::keyClick(w->Zap, Qt::Key_Tab);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->Zap);
    EXPECT_EQ(w->NazivP->text(), "Novak Ana");
}

TEST_F(EvAVzdrzevani, NewRowsTakeTheEmployeeTheNextNumberAndMonthDefaults)
{
    clan("0001", 1, "11111111", "Ana");
    clan("0001", 2, "22222222", "Bor");
    clan("0001", 3, "33333333", "Cene");
    izberi("0001");
    vnesi(-1, "Davcna", "44444444");
    vnesi(3, "Ime", "Dora");
    vnesi(-1, "Davcna", "55555555");
    // The code is checked again when the first new row is left for the second, not at every cell.
    EXPECT_EQ(sporocila(),
              "Napačna oznaka! Dovoljene vrednosti so: A1,A2,A3,A4,A5,B,C,D,E. (Glej navodila za "
              "izpolnjevanje dohodninskega obrazca.) [opozorila]");
    const auto r =
        session.cnRV->query("SELECT delavec, Zap, odmesca, domesca, Ime, vneseluporabnik, uporabnik "
                            "FROM vzdrzevani WHERE Davcna IN ('44444444', '55555555') ORDER BY Zap");
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0].value(0).toString(), "0001");
    EXPECT_EQ(r.rows[0].value(1).toInt(), 4);
    EXPECT_EQ(r.rows[0].value(2).toInt(), 1);
    EXPECT_EQ(r.rows[0].value(3).toInt(), 12);
    EXPECT_EQ(r.rows[0].value(4).toString(), "Dora");
    EXPECT_EQ(r.rows[0].value(5).toString(), "marko");
    EXPECT_EQ(r.rows[0].value(6).toString(), "marko");
    EXPECT_EQ(r.rows[1].value(1).toInt(), 5);

    // After a deletion the count at opening decides the next number, though it is taken.
    session.cnRV->execute("DELETE FROM vzdrzevani WHERE Zap = 2 AND delavec = '0001'");
    izberi("0002");
    izberi("0001");
    vnesi(-1, "Davcna", "66666666");
    EXPECT_EQ(vrednost("SELECT Zap FROM vzdrzevani WHERE Davcna = '66666666'").toInt(), 5);
    // An employee without dependants starts at 1.
    izberi("0003");
    vnesi(-1, "Davcna", "77777777");
    EXPECT_EQ(vrednost("SELECT Zap FROM vzdrzevani WHERE Davcna = '77777777'").toInt(), 1);
}

TEST_F(EvAVzdrzevani, CellChecksOfTaxNumberAndCode)
{
    clan("0001", 1, "1234567", "Ana"); // seven characters: a row stored before the check
    clan("0001", 2, "22222222", "Bor");
    izberi("0001");
    struct Primer {
        int vrstica;
        QString polje, vnos, sporocila, shranjeno;
    };
    const QString oznaka =
        "Napačna oznaka! Dovoljene vrednosti so: A1,A2,A3,A4,A5,B,C,D,E. (Glej navodila za "
        "izpolnjevanje dohodninskega obrazca.) [opozorila]";
    const QList<Primer> primeri = {
        {0, "Priimek", "KOS", "Davčna številka ne sme biti prazna! [Napaka]", "NOVAK"},
        {-1, "Ime", "Eva", "Davčna številka ne sme biti prazna! [Napaka]", ""},
        {-1, "Davcna", "123", "Davčna številka ne sme biti prazna! [Napaka]", ""},
        {1, "Priimek", "KOS", "", "KOS"},
        {1, "Oznaka", "A2", "", "A2"},
        {1, "Oznaka", "F", oznaka, "F"}, // and once more when the row is left
        {1, "Oznaka", "B", "", "B"},
    };
    for (const Primer &p : primeri) {
        sp::pocistiZgodovino();
        vnesi(p.vrstica, p.polje, p.vnos);
        EXPECT_EQ(sporocila(), p.sporocila) << p.polje.toStdString() << " " << p.vnos.toStdString();
        if (p.vrstica >= 0) {
            EXPECT_EQ(celica(p.vrstica, p.polje), p.shranjeno);
        }
    }
    // A birth date is typed as a date at full length and stored as a date.
    sp::pocistiZgodovino();
    vnesi(1, "Datumr", "1.6.2012");
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(celica(1, "Datumr"), "01.06.2012");
    EXPECT_EQ(vrednost("SELECT Datumr FROM vzdrzevani WHERE Zap = 2").toDate(), QDate(2012, 6, 1));
    EXPECT_EQ(tipkaj(1, "Datumr", "01.06.2012"), "01.06.2012");
    vnesi(1, "Datumr", "31.02.2012");
    EXPECT_EQ(sporocila(), "Napaka pri vnosu!  13\r\nVnesena vrednost ni datum. [Tabela]");
    EXPECT_EQ(celica(1, "Datumr"), "01.06.2012");
    // "Posodobi" writes the cell being edited, through its checks.
    {
        const QModelIndex i =
            okno->findChild<QTableView *>("Tabela")->model()->index(1, sifrant().stolpec("Ime"));
        sifrant().Tabela->setCurrentIndex(i);
        sifrant().Tabela->edit(i);
        QLineEdit *e = urejevalnik();
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, "Eva");
        QTest::mouseClick(static_cast<sifvzdrzevani *>(okno.data())->Command1, Qt::LeftButton);
        pump();
        EXPECT_EQ(vrednost("SELECT Ime FROM vzdrzevani WHERE Zap = 2").toString(), "Eva");
    }
    // The first name keeps lower case, the other text columns are upper-cased.
    EXPECT_EQ(tipkaj(1, "Ime", "ana"), "ana");
    EXPECT_EQ(tipkaj(1, "Priimek", "ana"), "ANA");
    EXPECT_EQ(tipkaj(1, "spol", "z"), "Z");
    EXPECT_EQ(tipkaj(1, "Oznaka", "a1"), "A1");
}

TEST_F(EvAVzdrzevani, ARowTypedCellByCellIsWarnedOfItsCodeOnlyAtTheCodeAndWhenLeft)
{
    clan("0001", 1, "11111111", "Ana");
    sifvzdrzevani *w = izberi("0001");
    const QString oznaka =
        "Napačna oznaka! Dovoljene vrednosti so: A1,A2,A3,A4,A5,B,C,D,E. (Glej navodila za "
        "izpolnjevanje dohodninskega obrazca.) [opozorila]";
    const int nova = w->model()->steviloZapisov();
    auto klikni = [&](int vrstica, const QString &polje) {
        const QRect r = w->Tabela->visualRect(w->model()->index(vrstica, w->stolpec(polje)));
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, r.center());
        pump();
    };
    w->Tabela->setFocus();
    klikni(nova, "Davcna");
    sp::pocistiZgodovino();
    // Cell after cell as an operator types them, each ended with Enter; the months stay empty.
    QTest::keyClick(w->Tabela, Qt::Key_2);
    struct Celica {
        const char *polje, *tipke, *sporocila;
    };
    const Celica celice[] = {{"Davcna", "2222222", ""},   {"Ime", "Bor", ""},      {"Priimek", "novak", ""},
                             {"odmesca", "", ""},         {"domesca", "", ""},     {"Oznaka", "f", "o"},
                             {"Datumr", "01052008", "o"}, {"Emso", "0105008", "o"}};
    for (const Celica &c : celice) {
        SCOPED_TRACE(c.polje);
        QWidget *f = testpomoc::kamTipke();
        ASSERT_NE(qobject_cast<QLineEdit *>(f), nullptr);
        EXPECT_EQ(w->Tabela->currentIndex().column(), w->stolpec(c.polje));
        QTest::keyClicks(f, c.tipke);
        QTest::keyClick(f, Qt::Key_Return);
        pump();
        EXPECT_EQ(sporocila(), *c.sporocila ? oznaka : QString());
    }
    const auto r = session.cnRV->query("SELECT Davcna, Ime, Priimek, odmesca, domesca, Oznaka, Datumr, Emso "
                                       "FROM vzdrzevani WHERE delavec = '0001' AND Zap = 2");
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].value(0).toString(), "22222222");
    EXPECT_EQ(r.rows[0].value(1).toString(), "Bor");
    EXPECT_EQ(r.rows[0].value(2).toString(), "NOVAK");
    EXPECT_EQ(r.rows[0].value(3).toInt(), 1);
    EXPECT_EQ(r.rows[0].value(4).toInt(), 12);
    EXPECT_EQ(r.rows[0].value(5).toString(), "F");
    EXPECT_EQ(r.rows[0].value(6).toDate(), QDate(2008, 5, 1));
    EXPECT_EQ(r.rows[0].value(7).toString(), "0105008");
    EXPECT_EQ(celica(nova, "Datumr"), "01.05.2008");
    // Leaving the row is its save: the code is checked once more.
    if (QLineEdit *e = urejevalnik())
        QTest::keyClick(e, Qt::Key_Escape);
    klikni(0, "Ime");
    EXPECT_EQ(sporocila(), oznaka + " | " + oznaka);
}

TEST_F(EvAVzdrzevani, EmployeeWindowOpensTheDependantsOfItsEmployee)
{
    clan("0002", 1, "33333333", "Cene");
    employees::registrirajOkna();
    auto *k = new vkadri;
    k->show();
    pump();
    k->rs.moveFirst();
    ASSERT_TRUE(k->rs.find("oznaka='0002'"));
    pump();
    auto *gumb = k->findChild<QPushButton *>("Command5");
    ASSERT_NE(gumb, nullptr);
    QTest::mouseClick(gumb, Qt::LeftButton);
    pump();
    auto *w = qobject_cast<sifvzdrzevani *>(app::Okna::odprto("sifvzdrzevani"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Zap->currentText(), "0002");
    EXPECT_EQ(w->NazivP->text(), "Kranjc Ana");
    EXPECT_EQ(w->model()->steviloZapisov(), 1);
    delete k;
}

TEST_F(EvAVzdrzevani, ScreenshotOfTheDependantsWindow)
{
    clan("0001", 1, "12345678", "Ana");
    clan("0001", 2, "87654321", "Bor");
    session.cnRV->execute("UPDATE vzdrzevani SET Datumr = '2012-06-01', Emso = '0106012500123', spol = 'Z', "
                          "opombe = 'HČI' WHERE Zap = 1");
    izberi("0001");
    posnetek("sifvzdrzevani");
}

} // namespace
