// New rows of the lists as an operator types them: a row that cannot be stored
// stays with a word, the group lists' empty-key check and marks, the users'
// level of a row still being added, the tax scales' beep, the recalculations'
// rounding, and the record counter, Esc and column widths of every list.

#include "Prijava.h"
#include "SifrantFixture.h"
#include "db/Recordset.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

using testsupport::SifrantFixture;
namespace sp = rv::sporocilo;

class Vrstice : public SifrantFixture
{
protected:
    void izbiraSkupine(const QString &t)
    {
        auto *skp = okno->findChild<QComboBox *>("Skp");
        skp->setFocus();
        skp->setEditText(t);
        okno->Tabela->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QString celica(int vrstica, const QString &polje) const
    {
        return okno->model()->index(vrstica, okno->stolpec(polje)).data().toString();
    }
};

TEST_F(Vrstice, ALineThatCannotBeStoredStaysWithAWordAndTheCursorInTheCellItLacks)
{
    struct P {
        const char *seznam, *baza, *vrstice;
        const char *skupina; // the group selector's text, when the list has one
        QList<QPair<QString, QString>> vnosi;
        const char *manjka;                    // the cell the cursor comes back to
        QList<QPair<QString, QString>> prikaz; // what the kept line shows
        const char *prestej;
        int zapisov;
    };
    const P primeri[] = {
        // The older variant checks nothing: the database refuses a line without its key.
        {"sifNAL",
         "Z",
         "INSERT INTO nalogi (nalog, opis) VALUES ('1','Uprava')",
         nullptr,
         {{"opis", "Skladišče"}},
         "nalog",
         {{"opis", "Skladišče"}},
         "SELECT COUNT(*) FROM nalogi",
         1},
        // A line of two key fields with one of them typed.
        {"sifprisprek",
         "RV",
         "INSERT INTO prisprek (sd, sifra) VALUES ('10','01')",
         nullptr,
         {{"sd", "11"}},
         "sifra",
         {{"sd", "11"}},
         "SELECT COUNT(*) FROM prisprek",
         1},
        // A pair the table holds already: the line keeps what the grid filled in when it started.
        {"sifskprisp",
         "RV",
         "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ'),('02','ZZ');"
         "INSERT INTO sk_prisp VALUES ('01','01','D'),('01','02','N')",
         "01",
         {{"sifra_p", "02"}},
         "sifra_p",
         {{"sifra_p", "02"}, {"sifra", "01"}, {"placan", "D"}},
         "SELECT COUNT(*) FROM sk_prisp",
         2},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(p.seznam);
        izvedi(p.baza, QString::fromUtf8(p.vrstice));
        codelists::Sifrant &w = odpri(p.seznam);
        if (p.skupina)
            izbiraSkupine(p.skupina);
        sp::pocistiZgodovino();
        for (const auto &[polje, vnos] : p.vnosi)
            vnesi(-1, w.stolpec(polje), vnos);
        const int nova = w.model()->steviloZapisov();
        klikni(0, w.stolpec(p.vnosi.first().first));
        ASSERT_FALSE(sp::zgodovina().isEmpty());
        for (const auto &z : sp::zgodovina()) {
            EXPECT_TRUE(z.besedilo.startsWith("Napaka pri vnosu!  ")) << z.besedilo.toStdString();
            EXPECT_EQ(z.naslov, "Tabela");
        }
        EXPECT_EQ(w.Tabela->currentIndex().row(), nova);
        EXPECT_EQ(w.Tabela->currentIndex().column(), w.stolpec(p.manjka));
        for (const auto &[polje, vrednost] : p.prikaz)
            EXPECT_EQ(celica(nova, polje), vrednost) << polje.toStdString();
        EXPECT_EQ(cn(p.baza).scalar(p.prestej).toInt(), p.zapisov);
        // Esc gives the line up; the cursor is free again and the window stays.
        QTest::keyClick(w.Tabela, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(celica(nova, p.vnosi.first().first), "");
        klikni(0, 0);
        EXPECT_EQ(w.Tabela->currentIndex().row(), 0);
        okno.reset();
    }
}

// The arrows of the data control below the grid store a line being typed before they move, and what
// the database refuses on the way is the data control's error: "ADO napaka:" with the database's text
// on a line of its own, not the grid's message, and the cursor stays in the cell the line lacks.
TEST_F(Vrstice, TheDataControlsArrowsReportARefusedLineAsTheirOwnError)
{
    struct P {
        const char *seznam, *baza, *vrstice;
        QPair<QString, QString> vnos;
        const char *manjka, *gumb, *prestej;
    };
    const P primeri[] = {
        {"sifNAL",
         "Z",
         "DELETE FROM nalogi;INSERT INTO nalogi (nalog, opis) VALUES ('1','Uprava')",
         {"opis", "Skladišče"},
         "nalog",
         "prvi",
         "SELECT COUNT(*) FROM nalogi"},
        {"sifNALogi",
         "Z",
         "DELETE FROM nalogi;INSERT INTO nalogi (nalog, opis) VALUES ('1','Uprava')",
         {"opis", "Skladišče"},
         "nalog",
         "zadnji",
         "SELECT COUNT(*) FROM nalogi"},
        {"sifprisprek",
         "RV",
         "INSERT INTO prisprek (sd, sifra) VALUES ('10','01')",
         {"sd", "11"},
         "sifra",
         "prejsnji",
         "SELECT COUNT(*) FROM prisprek"},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(p.seznam);
        izvedi(p.baza, QString::fromUtf8(p.vrstice));
        codelists::Sifrant &w = odpri(p.seznam);
        vnesi(-1, w.stolpec(p.vnos.first), p.vnos.second);
        const int nova = w.model()->steviloZapisov();
        sp::pocistiZgodovino();
        auto *gumb = w.Adoc1->findChild<QToolButton *>(p.gumb);
        ASSERT_NE(gumb, nullptr);
        QTest::mouseClick(gumb, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(sp::zgodovina().size(), 1) << sporocila().toStdString();
        const sp::Zahteva &z = sp::zgodovina().first();
        const QStringList vrstici = z.besedilo.split('\r');
        ASSERT_GE(vrstici.size(), 2) << z.besedilo.toStdString();
        EXPECT_EQ(vrstici.first(), "ADO napaka:");
        EXPECT_FALSE(vrstici.last().trimmed().isEmpty());
        EXPECT_EQ(z.naslov, "");
        EXPECT_EQ(w.Tabela->currentIndex().row(), nova);
        EXPECT_EQ(w.Tabela->currentIndex().column(), w.stolpec(p.manjka));
        EXPECT_EQ(cn(p.baza).scalar(p.prestej).toInt(), 1);
        // Once its key is typed the line is stored, and the arrows move on without a word.
        vnesi(-1, w.stolpec(p.manjka), "77");
        sp::pocistiZgodovino();
        QTest::mouseClick(w.Adoc1->findChild<QToolButton *>("prvi"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(sporocila(), "");
        EXPECT_EQ(cn(p.baza).scalar(p.prestej).toInt(), 2);
        EXPECT_EQ(w.Tabela->currentIndex().row(), 0);
        okno.reset();
    }
}

TEST_F(Vrstice, GroupListsCheckTheEmptyKeyAndReplaceBlankMarks)
{
    izvedi("RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ'),('02','ZZ'),('03','Zaposlovanje');"
                 "INSERT INTO sk_prisp VALUES ('01','01','D');"
                 "INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo'),('02','Nadure');"
                 "INSERT INTO sk_osnov (sifra, vp, tip) VALUES ('A','01','1')");
    struct P {
        const char *seznam;
        int vrstica; // -1: the new-row line
        const char *polje;
        QString vnos;
        QString sporocila;
        const char *preveri;
        QString pricakovano;
    };
    const QString prazna = "Šifra ne sme biti prazna! [Napaka]";
    const P primeri[] = {
        // A change on a new row without its key: refused with the message.
        {"sifskprisp", -1, "placan", "N", prazna, "SELECT COUNT(*) FROM sk_prisp", "1"},
        {"sifskprisp", -1, "sifra", "05", prazna, "SELECT COUNT(*) FROM sk_prisp", "1"},
        {"sifskosnov", -1, "sifra", "B", prazna, "SELECT COUNT(*) FROM sk_osnov", "1"},
        // A blank mark or group does not sort above a blank: the save replaces it.
        {"sifskprisp", 0, "placan", " ", "", "SELECT placan FROM sk_prisp", "D"},
        {"sifskprisp", 0, "sifra", " ", "", "SELECT sifra FROM sk_prisp", "00"},
        {"sifskosnov", 0, "sifra", " ", "", "SELECT sifra FROM sk_osnov", "00"},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(QStringLiteral("%1 %2 '%3'").arg(p.seznam, p.polje, p.vnos).toStdString());
        codelists::Sifrant &w = odpri(p.seznam);
        sp::pocistiZgodovino();
        vnesi(p.vrstica, w.stolpec(p.polje), p.vnos);
        EXPECT_EQ(sporocila(), p.sporocila);
        EXPECT_EQ(cn().scalar(p.preveri).toString(), p.pricakovano);
        okno.reset();
        cn().execute("UPDATE sk_prisp SET sifra='01', placan='D'");
        cn().execute("UPDATE sk_osnov SET sifra='A'");
    }
    // The name of a code added in the grid shows as soon as the row is saved.
    const struct {
        const char *seznam, *polje, *vnos, *ime;
    } imena[] = {{"sifskprisp", "sifra_p", "03", "Zaposlovanje"}, {"sifskosnov", "vp", "02", "Nadure"}};
    for (const auto &i : imena) {
        SCOPED_TRACE(i.seznam);
        codelists::Sifrant &w = odpri(i.seznam);
        vnesi(-1, w.stolpec(i.polje), i.vnos);
        const int r = w.model()->steviloZapisov() - 1;
        EXPECT_EQ(celica(r, i.polje), i.vnos);
        EXPECT_EQ(celica(r, "naz"), i.ime);
        okno.reset();
    }
}

TEST_F(Vrstice, AUsersRowStillBeingAddedTakesTheDefaultLevelAtEveryOtherChange)
{
    izvedi("Z", "INSERT INTO uporabniki (uporabnik, nivo, tip) VALUES ('MARKO','00','RV')");
    odpri("sifuporabniki");
    auto nivo = [&] {
        return cn("Z").scalar("SELECT nivo FROM uporabniki WHERE uporabnik='ANA'").toString();
    };
    vnesi(-1, 0, "ANA");
    EXPECT_EQ(nivo(), "01");
    // The level typed, then a click back into the password: the row is still being added.
    klikni(1, 2);
    tipke("00");
    klikni(1, 1);
    EXPECT_EQ(nivo(), "00");
    tipke("geslo");
    QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(nivo(), "01");
    // Once the cursor has left the row it is an existing one: its level stays.
    vnesi(1, 2, "00");
    klikni(0, 0);
    vnesi(1, 1, "drugo");
    EXPECT_EQ(nivo(), "00");
}

TEST_F(Vrstice, ATaxLimitThatIsNoNumberOnlyBeeps)
{
    struct P {
        const char *seznam, *vrstice;
        int vrstica;
        QString vnos;
        QString sporocila;
        int piski;
        const char *preveri;
        QString pricakovano;
    };
    const P primeri[] = {
        {"sifdavek", "", -1, "abc", "", 1, "SELECT COUNT(*) FROM davek", "0"},
        {"sifdavekna", "", -1, "7.634,4x", "", 1, "SELECT COUNT(*) FROM davekna", "0"},
        {"sifdavek", "INSERT INTO davek VALUES (7634.4, 16)", 0, "", "Zg meja ne sme biti prazna! [Napaka]",
         1, "SELECT zg_meja FROM davek", "7634.4"},
        {"sifdavek", "", -1, "1000,5", "", 0, "SELECT zg_meja FROM davek", "1000.5"},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(p.seznam, p.vnos).toStdString());
        cn().execute("DELETE FROM davek");
        cn().execute("DELETE FROM davekna");
        izvedi("RV", p.vrstice);
        codelists::Sifrant &w = odpri(p.seznam);
        sp::pocistiZgodovino();
        vnesi(p.vrstica, 0, p.vnos);
        EXPECT_EQ(sporocila(), p.sporocila);
        EXPECT_EQ(w.piski(), p.piski);
        EXPECT_EQ(cn().scalar(p.preveri).toString(), p.pricakovano);
        okno.reset();
    }
}

TEST_F(Vrstice, RecalculationsRoundOnceWithHalvesToEven)
{
    izvedi("RV", "INSERT INTO razredi VALUES ('0','Osnova',1,1),('1','Prvi',0.125049,0),('5','Peti',1,1005);"
                 "INSERT INTO enote VALUES ('01','Proizvodnja',160,0);"
                 "INSERT INTO sifzaposleni (oznaka, priimek, ime, razmerje, razred, usposobljenost) VALUES "
                 "('000001','Novak','Ana','D','5','01');"
                 "INSERT INTO relacije VALUES ('A','Kranj',0.2501,0,0),('B','Bled',25,0,0)");
    struct P {
        const char *seznam, *kombo, *vnos, *gumb;
        const char *preveri;
        QString pricakovano;
    };
    const P primeri[] = {
        // 1005 / 160 = 6.28125: halves to even by the unit's fund, rounded up by the month's hours.
        {"sifrazredi", nullptr, nullptr, "Command3", "SELECT brutoura FROM sifzaposleni", "6.2812"},
        {"sifrazredi", "Mur", "160", "Command1", "SELECT brutoura FROM sifzaposleni", "6.2813"},
        // Factor times the base value: 0.125049 gives 0.13, not 0.12 by way of 0.1250.
        {"sifrazredi", nullptr, nullptr, "Command2", "SELECT vrednost FROM razredi WHERE razred='1'", "0.13"},
        // 0.2501 / 2 = 0.12505 gives 0.13; 25 / 8 = 3.125 gives 3.12.
        {"sifrelacije", "mdni", "2", "Command1", "SELECT znesekdan FROM relacije WHERE relacija='A'", "0.13"},
        {"sifrelacije", "mdni", "8", "Command1", "SELECT znesekdan FROM relacije WHERE relacija='B'", "3.12"},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(p.seznam, p.gumb).toStdString());
        codelists::Sifrant &w = odpri(p.seznam);
        if (p.kombo)
            w.findChild<QComboBox *>(p.kombo)->setEditText(p.vnos);
        QTest::mouseClick(w.findChild<QPushButton *>(p.gumb), Qt::LeftButton);
        EXPECT_EQ(
            QString::number(cn().scalar(p.preveri).toDouble(), 'f', 4).remove(QRegularExpression("0+$")),
            p.pricakovano);
        okno.reset();
    }
}

TEST_F(Vrstice, TheRecordCounterNamesAnEmptyListAndTheNewRow)
{
    codelists::Sifrant &w = odpri("sifposte");
    EXPECT_EQ(w.zapis(), "Ni zapisov");
    EXPECT_LE(w.frameGeometry().width(), 1024);
    EXPECT_LE(w.frameGeometry().height(), 768);
    posnetek("sifposte_prazen");
    vnesi(-1, 0, "1000");
    vnesi(0, 1, "Ljubljana");
    vnesi(-1, 0, "2000");
    klikni(1, 0);
    EXPECT_EQ(w.zapis(), "Zapis: 2");
    klikni(2, 0);
    EXPECT_EQ(w.zapis(), "Nov zapis");
    klikni(0, 1);
    EXPECT_EQ(w.zapis(), "Zapis: 1");
}

TEST_F(Vrstice, EscClosesEveryListOnceNoEditIsOpen)
{
    for (const char *ime : {"sifposte", "sifNAL", "sifobcine", "sifskprisp"}) {
        SCOPED_TRACE(ime);
        codelists::Sifrant &w = odpri(ime);
        // Esc in a cell editor gives the edit up only.
        const QModelIndex i = w.model()->index(w.model()->steviloZapisov(), w.kljucniStolpec());
        w.Tabela->setFocus();
        w.Tabela->setCurrentIndex(i);
        QTest::keyClick(w.Tabela, Qt::Key_F2);
        ASSERT_NE(urejevalnik(), nullptr);
        QTest::keyClick(urejevalnik(), Qt::Key_A);
        QTest::keyClick(urejevalnik(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(urejevalnik(), nullptr);
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(w.Tabela, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        okno.reset();
    }
}

TEST_F(Vrstice, ColumnsWidenToTheValuesTheyHold)
{
    izvedi("RV", "INSERT INTO doh (sifra, Naziv) VALUES ('10','Plače');"
                 "INSERT INTO sk_prisp (sifra, sifra_p, placan) VALUES ('01','01','D')");
    codelists::Sifrant &w = odpri("sifvp");
    // A new pay type's defaults ("100,00" in "%") are shown whole.
    vnesi(-1, 0, "05");
    const int r = w.model()->steviloZapisov() - 1;
    EXPECT_EQ(celica(r, "procent"), "100,00");
    for (int c = 0; c < w.model()->columnCount(); ++c) {
        if (w.Tabela->isColumnHidden(c))
            continue;
        SCOPED_TRACE(w.model()->headerData(c, Qt::Horizontal).toString().toStdString());
        const QString t = w.model()->index(r, c).data().toString();
        EXPECT_GE(w.Tabela->columnWidth(c), w.Tabela->fontMetrics().horizontalAdvance(t) + 6);
    }
    EXPECT_LE(w.frameGeometry().width(), 1024);
    posnetek("sifvp_nova");
}

TEST_F(Vrstice, EnterClosingTheWindowAndTheProgramsEndCheckANewRowWithoutItsKey)
{
    bool koncan = false;
    app::nastaviKonecPrograma([&koncan] { koncan = true; });
    struct Ponastavi {
        ~Ponastavi() { app::ponastaviKonecPrograma(); }
    } ponastavi;
    struct P {
        const char *seznam, *baza, *vrstice;
        const char *polje, *vnos;   // typed first, before the key
        int enterjev;               // Enters that take the cursor past the line's last cell; 0: none
        const char *manjka, *kljuc; // the cell the cursor comes back to, and what is typed there then
        const char *prestej;
        int prej, potem;
    };
    const P primeri[] = {
        // An empty list: Enter past the last cell ends the row.
        {"sifrazredi", "RV", "", "opis", "Prvi", 3, "razred", "1", "SELECT COUNT(*) FROM razredi", 0, 1},
        // Lists that hold rows: closing the window.
        {"sifprisprek", "RV", "INSERT INTO prisprek (sd, sifra) VALUES ('10','01')", "sd", "11", 0, "sifra",
         "02", "SELECT COUNT(*) FROM prisprek", 1, 2},
        {"sifNAL", "Z", "INSERT INTO nalogi (nalog, opis) VALUES ('1','Uprava')", "opis", "Skladisce", 0,
         "nalog", "2", "SELECT COUNT(*) FROM nalogi", 1, 2},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(p.seznam);
        izvedi(p.baza, QString::fromUtf8(p.vrstice));
        codelists::Sifrant &w = odpri(p.seznam);
        const int nova = w.model()->steviloZapisov();
        w.Tabela->setFocus();
        klikni(nova, w.stolpec(p.polje));
        tipke(QString::fromUtf8(p.vnos));
        sp::pocistiZgodovino();
        for (int i = 0; i < p.enterjev; ++i)
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        QApplication::processEvents();
        if (p.enterjev > 0) {
            EXPECT_FALSE(sp::zgodovina().isEmpty());
            EXPECT_EQ(w.Tabela->currentIndex().row(), nova);
            EXPECT_EQ(w.Tabela->currentIndex().column(), w.stolpec(p.manjka));
            EXPECT_EQ(celica(nova, p.polje), QString::fromUtf8(p.vnos));
            sp::pocistiZgodovino();
        } else {
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
            QApplication::processEvents();
        }
        // The program's end runs the same check: the message, the program, the window and the row stay.
        EXPECT_FALSE(zub::izhod());
        QApplication::processEvents();
        EXPECT_FALSE(koncan);
        EXPECT_FALSE(sp::zgodovina().isEmpty());
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.Tabela->currentIndex().row(), nova);
        EXPECT_EQ(w.Tabela->currentIndex().column(), w.stolpec(p.manjka));
        EXPECT_EQ(celica(nova, p.polje), QString::fromUtf8(p.vnos));
        EXPECT_EQ(cn(p.baza).scalar(p.prestej).toInt(), p.prej);
        sp::pocistiZgodovino();
        // Closing runs it too.
        w.close();
        QApplication::processEvents();
        EXPECT_FALSE(sp::zgodovina().isEmpty());
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.Tabela->currentIndex().row(), nova);
        EXPECT_EQ(w.Tabela->currentIndex().column(), w.stolpec(p.manjka));
        EXPECT_EQ(celica(nova, p.polje), QString::fromUtf8(p.vnos));
        EXPECT_EQ(cn(p.baza).scalar(p.prestej).toInt(), p.prej);
        // The key typed where the cursor stands stores the row.
        if (QLineEdit *e = urejevalnik())
            QTest::keyClicks(e, QString::fromUtf8(p.kljuc));
        else
            tipke(QString::fromUtf8(p.kljuc));
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(cn(p.baza).scalar(p.prestej).toInt(), p.potem);
        w.close();
        EXPECT_FALSE(w.isVisible());
        okno.reset();
    }
}

TEST_F(Vrstice, ANewRowOfTheGroupListsShowsItsGroupAndMarkFromTheFirstKey)
{
    izvedi("RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ'),('02','ZZ');"
                 "INSERT INTO sk_prisp VALUES ('01','01','D');"
                 "INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo'),('02','Nadure');"
                 "INSERT INTO sk_osnov (sifra, vp, tip) VALUES ('A','01','1')");
    struct P {
        const char *seznam, *skupina, *kljuc, *oznaka, *vrednost;
    };
    const P primeri[] = {{"sifskprisp", "01", "sifra_p", "placan", "D"},
                         {"sifskosnov", "A", "vp", "tip", "1"}};
    for (const P &p : primeri) {
        SCOPED_TRACE(p.seznam);
        codelists::Sifrant &w = odpri(p.seznam);
        izbiraSkupine(p.skupina);
        const int nova = w.model()->steviloZapisov();
        klikni(nova, w.stolpec(p.kljuc));
        // One key typed, the cell not yet left: the row has started.
        tipke("0");
        ASSERT_NE(urejevalnik(), nullptr);
        EXPECT_EQ(celica(nova, "sifra"), p.skupina);
        EXPECT_EQ(celica(nova, p.oznaka), p.vrednost);
        QTest::keyClick(urejevalnik(), Qt::Key_Escape);
        okno.reset();
    }
}

// The row picked at its row header is the one "Brisanje" deletes, in the lists that leave the press to
// the grid and in those that mark the row themselves.
TEST_F(Vrstice, ARowHeaderPicksTheRowThatIsDeleted)
{
    const struct {
        const char *seznam, *baza, *polnjenje, *ostane;
    } primeri[] = {
        {"sifprisp", "RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ'),('02','ZZ')",
         "SELECT group_concat(sifra) FROM prisp"},
        {"sifodteg", "RV", "INSERT INTO odteg (sifra, Naziv) VALUES ('01','Kredit'),('02','Sindikat')",
         "SELECT group_concat(sifra) FROM odteg"},
    };
    for (const auto &p : primeri) {
        for (const int glava : {0, 1}) {
            SCOPED_TRACE(testing::Message() << p.seznam << " " << glava);
            izvedi(p.baza, QString::fromLatin1(p.polnjenje));
            codelists::Sifrant &w = odpri(p.seznam);
            ASSERT_EQ(w.model()->steviloZapisov(), 2);
            klikni(1 - glava, 1);
            testsupport::oznaciVrstico(w, glava);
            EXPECT_EQ(w.Tabela->currentIndex().row(), glava);
            w.gumb("Brisanje");
            QApplication::processEvents();
            EXPECT_EQ(testsupport::naDatoteki(cn(p.baza)).scalar(QString::fromLatin1(p.ostane)).toString(),
                      glava ? "01" : "02");
            okno.reset();
            izvedi(p.baza, QString::fromLatin1(p.ostane).replace("SELECT group_concat(sifra)", "DELETE"));
        }
    }
}

// Every key typed into a cell reaches it, however the cell was entered: a click, a click into the cell
// that is current already, Tab or Enter from the cell before it (past the names that take no typing).
TEST_F(Vrstice, EveryTypedKeyReachesTheCellHoweverItWasEntered)
{
    using testsupport::Vstop;
    izvedi("RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ'),('02','ZZ');"
                 "INSERT INTO sk_prisp VALUES ('01','02','D');"
                 "INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo')");
    const struct {
        const char *seznam, *polje;
        int vrstica; // -1: the new row
    } primeri[] = {
        {"sifskprisp", "sifra_p", -1}, {"sifskprisp", "placan", 0}, {"sifprisp", "sifra", 0},
        {"sifprisp", "sifra", -1},     {"sifprisp", "Naziv", 0},    {"sifprisp", "model", -1},
        {"sifvp", "sifra", -1},        {"sifvp", "sk_prisp", 0},
    };
    for (const auto &p : primeri) {
        codelists::Sifrant &w = odpri(p.seznam);
        if (QLatin1String(p.seznam) == QLatin1String("sifskprisp"))
            izbiraSkupine("01");
        const int k = w.stolpec(QString::fromLatin1(p.polje));
        ASSERT_GE(k, 0) << p.polje;
        // A one-letter column takes the first key only.
        const QString pricakovano = w.rs()->field(k).definedSize == 1 ? "0" : "01";
        for (const Vstop v : {Vstop::Klik, Vstop::KlikTrenutne, Vstop::Tab, Vstop::Enter}) {
            SCOPED_TRACE(testing::Message()
                         << p.seznam << " " << p.polje << " " << p.vrstica << " " << int(v));
            sp::pocistiZgodovino();
            const QString t = testsupport::vstopiInTipkaj(w, p.vrstica, k, v, "01");
            // A row's first cell has no cell before it to leave by Tab or Enter.
            if (t != "<ni celice pred njo>") {
                EXPECT_EQ(t, pricakovano);
            }
        }
        okno.reset();
    }
}
