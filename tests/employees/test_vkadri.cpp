// The employee windows driven as an operator drives them.

#include "IzpisPdf.h"
#include "OknoFixture.h"
#include "ParametriTiska.h"
#include "PrenosTabele.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaZaposleni.h"
#include "Slike.h"
#include "frmOTISK.h"

#include "ui/GridR.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QScreen>

using namespace testsupport;
TEST_F(OknoTest, OpensOnActiveEmployeesSortedAsText)
{
    dodajZaposlenega("9", "Devet");
    dodajZaposlenega("10", "Deset");
    dodajZaposlenega("11", "Bivši", "N", false);
    odpri();
    EXPECT_EQ(okno->rs.recordCount(), 2);
    EXPECT_EQ(okno->rs.text("oznaka"), "10");
    EXPECT_EQ(okno->Adoc1->caption(), "1/2");
    EXPECT_TRUE(okno->Option1[0]->isChecked());
    EXPECT_EQ(besedilo(p("priimek")), "Deset");
    EXPECT_EQ(okno->Tabela->model()->headerData(0, Qt::Horizontal).toString(), "ŠTEVILKA");
    okno->Option1[1]->click();
    pump();
    EXPECT_EQ(okno->rs.recordCount(), 1);
    EXPECT_EQ(besedilo(p("priimek")), "Bivši");
    okno->Option1[2]->click();
    pump();
    EXPECT_EQ(okno->rs.recordCount(), 3);
}

TEST_F(OknoTest, EmptyTableOpensWithoutFilter)
{
    odpri();
    EXPECT_EQ(okno->rs.recordCount(), 0);
    EXPECT_TRUE(okno->rs.filter().isEmpty());
    EXPECT_TRUE(okno->Option1[0]->isChecked());
    // The record counter names the empty list as the code lists do, and a record being added.
    EXPECT_EQ(okno->Adoc1->caption(), "Ni zapisov");
    okno->Gumbi_ButtonClick("Novi");
    pump();
    EXPECT_EQ(okno->Adoc1->caption(), "Nov zapis");
    QTest::mouseClick(okno->opusti, Qt::LeftButton);
    pump();
    EXPECT_EQ(okno->Adoc1->caption(), "Ni zapisov");
}

// Annex of every check on leaving a field: the field, the value typed, what
// else the record holds, and the message with its title (empty: accepted).
TEST_F(OknoTest, FieldChecksOnLeaving)
{
    dodajZaposlenega("1", "Novak");
    odpri();
    // An empty route is looked up as any code: found without a search on an indexed file database,
    // looked for (and not found) on SQL Server.
    const bool poizvedba = nacinSqlServer() || rv::Session::current().brezIndeksa;
    struct Primer {
        const char *polje;
        QString vrednost;
        const char *naslov;
        const char *sporocilo;
        bool ostane; // the focus stays in the field
    } primeri[] = {
        {"razmerje", "z", nullptr, nullptr, false},
        {"razmerje", "x", "Napaka", "Nepravilna oznaka D-Da/N-ne/P-pogodben/Z-zasebnik", true},
        {"razmerje", "", "Napaka", "Nepravilna oznaka D-Da/N-ne/P-pogodben/Z-zasebnik", true},
        {"delovnorazmerje", "3", nullptr, nullptr, false},
        {"delovnorazmerje", "5", "Napaka",
         "Nepravilna ozneka delovnega razmerja 1-nedoločen čas/2-določen čas!", true},
        {"izravnava", "d", nullptr, nullptr, false},
        {"izravnava", "X", "Napaka", "Nepravilna oznaka, ali se opravi izravanava ur D-Da/N-ne", true},
        {"Pog", "d", nullptr, nullptr, false},
        {"Pog", "", "Napaka", "Nepravilna oznaka pogodbe: K-kolektivna/I-individualna/D-drugo", true},
        {"spol", "ž", nullptr, nullptr, false},
        {"spol", "Y", "Napaka", "Nepravilen spol M-moški/Ž-ženski!", true},
        {"tek_rac", "1-0012345678", nullptr, nullptr, false},
        {"tek_rac", "0012345678", "Napačen vnos",
         "Napačen vnos Trans.računa - vnesi ga v obliki xxxxx-xxxxxxxxxx ", true},
        {"drzava", "si", nullptr, nullptr, false},
        {"drzava", "XX", "Napaka", "Država ne obstaja v šifrantu!", true},
        {"zdrzava", "XX", "Napaka", "Država ne obstaja v šifrantu!", true},
        {"drzava_rojstva", "", nullptr, nullptr, false},
        {"obcina", "999", "Napaka", "Občina ne obstaja v šifrantu!", true},
        {"obcina", "061", nullptr, nullptr, false},
        {"STRM", "100", nullptr, nullptr, false},
        {"STRM", "999", "Napaka", "Strm/nalog ne obstaja v šifrantu!", true},
        {"STRM", "200", "Napaka", "Na ta nalog ni dovoljeno knjižiti.", true},
        {"STRM", "300", "Napaka", "Nalog je zaprt", true},
        {"STRM", "400", nullptr, nullptr, false},
        {"STRM", "", nullptr, nullptr, false},
        {"relacija", "r1", nullptr, nullptr, false},
        {"relacija", "R9", "Napaka", "Relacija ne obstaja v šifrantu!", true},
        {"relacija", "", poizvedba ? "Napaka" : nullptr,
         poizvedba ? "Relacija ne obstaja v šifrantu!" : nullptr, poizvedba},
        {"davcna_upravai", "1", nullptr, nullptr, false},
        {"davcna_upravai", "9", "Napaka", "Davcna uprava ne obstaja v šifrantu!", true},
        {"razred", "20", nullptr, nullptr, false},
        {"razred", "99", "Napaka", "Tarifni razred ne obstaja v šifrantu!", true},
        {"solajsava", "S1", nullptr, nullptr, false},
        {"solajsava", " ", nullptr, nullptr, false},
        {"solajsava", "O1", "NAPAKA PRI DODAJANJU ZAPISA", "Napačna olajšava - (tip ni S - splošna)!", true},
        {"oolajsava", "O1", nullptr, nullptr, false},
        {"polajsava", "S1", "NAPAKA PRI DODAJANJU ZAPISA", "Napačna olajšava - (tip ni P - posebna)!", true},
        {"usposobljenost", "01", nullptr, nullptr, false},
        {"usposobljenost", "  ", "Napaka", "Enota ne obstaja v šifrantu!", true},
        {"usposobljenost", "", nullptr, nullptr, false},
        {"PostneStevilke", "2000", nullptr, nullptr, false},
        {"Banka", "15", nullptr, nullptr, false},
        {"Banka", "999", "Napaka", "Banka ne obstaja v šifrantu poslovnih partnerjev!", true},
        {"bankanak", "999", "Napaka", "Banka ne obstaja v šifrantu poslovnih partnerjev!", true},
        {"odhod", "31022023", "Napaka", "Napačen datum!", true},
        {"odhod", "28022023", nullptr, nullptr, false},
    };
    for (const auto &c : primeri) {
        SCOPED_TRACE(std::string(c.polje) + " = '" + c.vrednost.toStdString() + "'");
        okno->findChild<QPushButton *>("opusti")->click();
        pump();
        rv::sporocilo::pocistiZgodovino();
        QWidget *w = p(c.polje);
        ASSERT_TRUE(w);
        // The field's page is shown first, as the operator would.
        for (QWidget *s = w; s; s = s->parentWidget())
            if (okno->SSTab1->indexOf(s) >= 0)
                okno->SSTab1->setCurrentWidget(s);
        pump(1);
        vpisiInZapusti(w, c.vrednost);
        ASSERT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), okno.data()));
        if (c.sporocilo) {
            EXPECT_EQ(zadnje(), QString::fromUtf8(c.naslov) + " | " + QString::fromUtf8(c.sporocilo));
        } else {
            EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
        }
        EXPECT_EQ(QApplication::focusWidget() == w, c.ostane);
    }
    // Upper-casing and the decimal comma come from typing.
    vpisiInZapusti(p("drzava"), "si");
    EXPECT_EQ(besedilo(p("drzava")), "SI");
    EXPECT_EQ(besedilo(p("drzavanaziv")), "Slovenija");
    vpisiInZapusti(p("zdrzava"), "hr");
    EXPECT_EQ(besedilo(p("zdrzava")), "hr");
}

// An empty route, tax office or tariff class is looked up as any code, in both employee windows: found
// without a search where the look-up seeks an index (a file database with indexes), refused where it
// runs a query (SQL Server, or MDBINDEX "NE"), as no route, office or class has an empty code.
TEST_F(OknoTest, EmptyRouteTaxOfficeAndTariffClassFollowTheKeyedLookUp)
{
    dodajZaposlenega("1", "Novak");
    const struct {
        const char *polje, *sporocilo;
    } polja[] = {{"relacija", "Relacija ne obstaja v šifrantu!"},
                 {"davcna_upravai", "Davcna uprava ne obstaja v šifrantu!"},
                 {"razred", "Tarifni razred ne obstaja v šifrantu!"}};
    for (const bool brezIndeksa : {false, true}) {
        for (const bool krajse : {false, true}) {
            rv::Session::current().brezIndeksa = brezIndeksa;
            OknoZaposlenih *w = odpriOkno(krajse);
            const bool poizvedba = brezIndeksa || nacinSqlServer();
            for (const auto &c : polja) {
                SCOPED_TRACE(std::string(krajse ? "vdelavci " : "vkadri ") + c.polje +
                             (brezIndeksa ? ", MDBINDEX NE" : ""));
                w->findChild<QPushButton *>("opusti")->click();
                pump();
                rv::sporocilo::pocistiZgodovino();
                QWidget *f = w->polje(QString::fromLatin1(c.polje));
                ASSERT_TRUE(f);
                for (QWidget *s = f; okno && !krajse && s; s = s->parentWidget())
                    if (okno->SSTab1->indexOf(s) >= 0)
                        okno->SSTab1->setCurrentWidget(s);
                pump(1);
                vpisiInZapusti(f, "");
                ASSERT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), w));
                EXPECT_EQ(zadnje(), poizvedba ? QStringLiteral("Napaka | ") + QString::fromUtf8(c.sporocilo)
                                              : QString());
                EXPECT_EQ(QApplication::focusWidget() == f, poizvedba);
            }
            w->findChild<QPushButton *>("opusti")->click();
            pump();
            delete w;
            pump();
        }
    }
    rv::Session::current().brezIndeksa = false;
}

// A field left by a click is checked as Tab checks it, changed or not: an employee stored with a route
// deleted from its list since is stopped at the route, whichever way the operator leaves it.
TEST_F(OknoTest, AFieldLeftByAClickIsCheckedAsByTab)
{
    dodajZaposlenega("1", "Novak");
    session.cnRV->execute("UPDATE sifzaposleni SET relacija = 'R9' WHERE oznaka = '1'");
    odpri();
    QWidget *relacija = p("relacija");
    QWidget *priimek = p("priimek");
    ASSERT_TRUE(relacija && priimek);
    for (QWidget *s = relacija; s; s = s->parentWidget())
        if (okno->SSTab1->indexOf(s) >= 0)
            okno->SSTab1->setCurrentWidget(s);
    pump(1);
    const struct {
        const char *pot;
        bool klik;
    } poti[] = {{"Tab", false}, {"klik", true}};
    for (const auto &pot : poti) {
        SCOPED_TRACE(pot.pot);
        okno->findChild<QPushButton *>("opusti")->click();
        pump();
        rv::sporocilo::pocistiZgodovino();
        QTest::mouseClick(relacija, Qt::LeftButton);
        relacija->setFocus(Qt::MouseFocusReason);
        pump(1);
        ASSERT_EQ(besedilo(relacija), "R9");
        if (pot.klik) {
            QWidget *cilj = p("ime");
            QTest::mouseClick(cilj, Qt::LeftButton, {}, QPoint(4, cilj->height() / 2));
        } else {
            QTest::keyClick(relacija, Qt::Key_Tab);
        }
        pump();
        EXPECT_EQ(zadnje(), "Napaka | Relacija ne obstaja v šifrantu!");
        EXPECT_EQ(QApplication::focusWidget(), relacija);
    }
}

TEST_F(OknoTest, NewEmployeeTypedFieldByFieldReadsBackAsTyped)
{
    odpri();
    okno->Novaknjizba();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), p("oznaka"));
    // What the operator types into each field in turn, ending every one with Enter.
    const QStringList vnosi = {
        "77",       "Kovač",
        "Špela",    "1234567890123",
        "12345678", "z", // oznaka .. razmerje
        "Cesta 1",  "1000",
        "",         "01 234",
        "r1",       "061",
        "si",       "slovensko", // Ulica .. drzavljanstvo
        "i",        "20",
        "12.5",     "3.25",
        "1.1",      "2024", // Pog .. letoosnove
        "100",      "1",
        "S1",       "O1",
        "P1",       "",
        "20", // STRM .. skupina_prisotnost
        "12",       "02011-0012345678",
        "", // Banka, tek_rac, bankanak
        "1501",     "3",
        "2",        "1",
        "", // prihod .. odhod
    };
    for (const QString &t : vnosi) {
        QWidget *w = testpomoc::kamTipke();
        ASSERT_TRUE(w);
        for (QChar c : t)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(w, Qt::Key_Return);
        pump();
        ASSERT_TRUE(rv::sporocilo::zgodovina().isEmpty())
            << w->objectName().toStdString() << ": " << zadnje().toStdString();
    }
    ASSERT_EQ(QApplication::focusWidget(), okno->shrani);
    QTest::keyClick(okno->shrani, Qt::Key_Space);
    pump();
    ASSERT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
    db::Recordset r;
    r.open("SELECT * FROM sifzaposleni WHERE oznaka='77'", session.cnRV.get());
    ASSERT_FALSE(r.eof());
    const int leto = QDate::currentDate().year();
    struct Stolpec {
        const char *ime;
        QVariant vrednost;
    } pricakovano[] = {
        {"priimek", "Kovač"},
        {"ime", "Špela"},
        {"emso", "1234567890123"},
        {"davcna", "12345678"},
        {"razmerje", "Z"},
        {"ulica", "Cesta 1"},
        {"posta", "1000"},
        {"kraj", "Ljubljana"},
        {"telefon", "01 234"},
        {"relacija", "R1"},
        {"obcina", "061"},
        {"drzava", "SI"},
        {"drzavljanstvo", "SLOVENSKO"},
        {"pog", "I"},
        {"razred", "20"},
        {"letoosnove", "2024"},
        {"strm", "100"},
        {"davcna_upravai", "1"},
        {"solajsava", "S1"},
        {"oolajsava", "O1"},
        {"polajsava", "P1"},
        {"skupina_prisotnost", "20"},
        {"banka", "12"},
        {"bankanak", "12"},
        {"tek_racun", "02011-0012345678"},
        {"pokzavarovan", "N"},
        {"izravnava", "N"},
        {"vneseluporabnik", "marko"},
        {"uporabnik", "marko"},
    };
    for (const auto &s : pricakovano)
        EXPECT_EQ(r.text(s.ime), s.vrednost.toString()) << s.ime;
    EXPECT_EQ(r.money("brutoura"), Money::fromDouble(12.5));
    EXPECT_EQ(r.money("brutolani"), Money::fromDouble(3.25));
    EXPECT_EQ(r.money("pokzneskep"), Money::fromDouble(1.1));
    EXPECT_EQ(r.date("prihod"), QDate(leto, 1, 15));
    EXPECT_EQ(r.integer("ddizven_podjetja_let"), 3);
    EXPECT_EQ(r.integer("ddizven_podjetja_mes"), 2);
    EXPECT_EQ(r.integer("ddizven_podjetja_dni"), 1);
    EXPECT_TRUE(r.flag("aktiven"));
    EXPECT_TRUE(zubs::jePrazno(r.value("odhod")));
    EXPECT_FALSE(zubs::jePrazno(r.value("datum_vnosa")));
    EXPECT_FALSE(zubs::jePrazno(r.value("datum_spremembe")));
}

TEST_F(OknoTest, SaveRefusedByWholeRecordCheckWritesNothing)
{
    dodajZaposlenega("1", "Novak");
    odpri();
    okno->Novaknjizba();
    pump();
    static_cast<QLineEdit *>(p("oznaka"))->setText("5");
    okno->shrani->click();
    pump();
    EXPECT_EQ(zadnje(), "NAPAKA PRI DODAJANJU ZAPISA | Priimek zaposlenega mora biti vnešen!");
    EXPECT_EQ(QApplication::focusWidget(), p("priimek"));
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni").toInt(), 1);
    // Insert on a new row without a number begins no second one.
    okno->opusti->click();
    pump();
    okno->Novaknjizba();
    okno->Novaknjizba();
    pump();
    EXPECT_EQ(okno->rs.recordCount(), 2);
}

TEST_F(OknoTest, NumberOfStoredOrDeletedEmployeeIsRefused)
{
    dodajZaposlenega("1", "Novak");
    dodajZaposlenega("2", "Kranjc");
    session.cnRV->execute(
        "INSERT INTO odtegdel (delavec, sifra) VALUES ('9', '01')"); // left by a deleted employee
    odpri();
    okno->Novaknjizba();
    pump();
    vpisiInZapusti(p("oznaka"), "1");
    EXPECT_EQ(zadnje(), "NAPAKA PRI DODAJANJU ZAPISA | Zaposleni s takšno številko je že vnešen!");
    EXPECT_EQ(QApplication::focusWidget(), p("oznaka"));
    rv::sporocilo::pocistiZgodovino();
    vpisiInZapusti(p("oznaka"), "9");
    EXPECT_EQ(zadnje(), "NAPAKA PRI DODAJANJU ZAPISA | " + zaposleni::sporociloOdvisne);
    okno->opusti->click();
    pump();
    // A stored employee cannot take another one's number either.
    okno->rs.moveFirst();
    pump();
    rv::sporocilo::pocistiZgodovino();
    vpisiInZapusti(p("oznaka"), "2");
    okno->shrani->click();
    pump();
    EXPECT_EQ(zadnje(), "NAPAKA PRI DODAJANJU ZAPISA | Zaposleni s takšno številko je že vnešen!");
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni WHERE oznaka='2'").toInt(), 1);
}

TEST_F(OknoTest, RenumberingMovesDependentRowsInOneStep)
{
    dodajZaposlenega("15", "Petnajst");
    dodajZaposlenega("155", "Drugi");
    for (const auto &t : zaposleni::odvisneTabele())
        for (const char *st : {"15", "155"})
            session.cnRV->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t.tabela, t.stolpec),
                                  {QString::fromLatin1(st)});
    odpri();
    ASSERT_EQ(okno->rs.text("oznaka"), "15");
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    vpisiInZapusti(p("oznaka"), "150");
    okno->shrani->click();
    pump();
    ASSERT_FALSE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_EQ(zadnje(), "Pozor! | Res želiš spremeniti številko delavca?");
    auto n = [&](const QString &t, const QString &s, const char *st) {
        return session.cnRV
            ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?").arg(t, s),
                     {QString::fromLatin1(st)})
            .toInt();
    };
    for (const auto &t : zaposleni::odvisneTabele()) {
        EXPECT_EQ(n(t.tabela, t.stolpec, "150"), 1) << t.tabela.toStdString();
        EXPECT_EQ(n(t.tabela, t.stolpec, "15"), 0) << t.tabela.toStdString();
        EXPECT_EQ(n(t.tabela, t.stolpec, "155"), 1) << t.tabela.toStdString();
    }
    EXPECT_EQ(n("sifzaposleni", "oznaka", "150"), 1);
    EXPECT_EQ(n("sifzaposleni", "oznaka", "15"), 0);
}

TEST_F(OknoTest, FailedRenumberingKeepsEditAndEveryTable)
{
    dodajZaposlenega("15", "Petnajst");
    for (const auto &t : zaposleni::odvisneTabele())
        session.cnRV->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('15')").arg(t.tabela, t.stolpec));
    testsupport::naDatoteki(*session.cnRV)
        .execute(
            "CREATE TRIGGER zavrni BEFORE UPDATE ON prometvp BEGIN SELECT RAISE(ABORT, 'zavrnjeno'); END");
    odpri();
    vpisiInZapusti(p("oznaka"), "150");
    okno->shrani->click();
    pump();
    EXPECT_TRUE(zadnje().startsWith("NAPAKA PRI DODAJANJU ZAPISA | Zapisa ni mogoče shraniti."))
        << zadnje().toStdString();
    EXPECT_TRUE(zadnje().contains("zavrnjeno"));
    for (const auto &t : zaposleni::odvisneTabele())
        EXPECT_EQ(
            session.cnRV
                ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2='15'").arg(t.tabela, t.stolpec))
                .toInt(),
            1)
            << t.tabela.toStdString();
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni WHERE oznaka='15'").toInt(), 1);
    // The edit is still there; once the table accepts, the same Save goes through.
    EXPECT_EQ(okno->rs.text("oznaka"), "150");
    EXPECT_TRUE(okno->urejanje());
    testsupport::naDatoteki(*session.cnRV).execute("DROP TRIGGER zavrni");
    okno->shrani->click();
    pump();
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM prometvp WHERE delavec='150'").toInt(), 1);
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni WHERE oznaka='150'").toInt(), 1);
}

TEST_F(OknoTest, CancelOnNumberQuestionSavesTheRestUnderTheOldNumber)
{
    dodajZaposlenega("15", "Petnajst");
    odpri();
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Preklici); }, {}});
    vpisiInZapusti(p("oznaka"), "150");
    vpisiInZapusti(p("priimek"), "Novi");
    okno->shrani->click();
    pump();
    EXPECT_EQ(session.cnRV->scalar("SELECT priimek FROM sifzaposleni WHERE oznaka='15'").toString(), "Novi");
}

TEST_F(OknoTest, DatabaseRefusalKeepsTheNewEmployee)
{
    testsupport::naDatoteki(*session.cnRV)
        .execute(
            "CREATE TRIGGER zavrni BEFORE INSERT ON sifzaposleni BEGIN SELECT RAISE(ABORT, 'polno'); END");
    odpri();
    okno->Novaknjizba();
    pump();
    for (const auto &[ime, t] : QList<QPair<const char *, QString>>{{"oznaka", "3"},
                                                                    {"priimek", "Zupan"},
                                                                    {"ime", "Jure"},
                                                                    {"Banka", "12"},
                                                                    {"tek_rac", "02011-0012345678"},
                                                                    {"prihod", "01022024"},
                                                                    {"relacija", "R1"}})
        vpisiInZapusti(p(ime), t);
    okno->shrani->click();
    pump();
    EXPECT_TRUE(zadnje().contains("polno")) << zadnje().toStdString();
    EXPECT_EQ(okno->rs.editMode(), db::adEditAdd);
    EXPECT_EQ(besedilo(p("priimek")), "Zupan");
    testsupport::naDatoteki(*session.cnRV).execute("DROP TRIGGER zavrni");
    okno->shrani->click();
    pump();
    EXPECT_EQ(session.cnRV->scalar("SELECT priimek FROM sifzaposleni WHERE oznaka='3'").toString(), "Zupan");
}

TEST_F(OknoTest, DeletionFollowsItsGuards)
{
    dodajZaposlenega("1", "Prvi");
    dodajZaposlenega("2", "Drugi");
    session.cnRV->execute("INSERT INTO prometvp (delavec) VALUES ('1')");
    odpri();
    struct Primer {
        const char *nivo;
        int odgovor;
        int ostane;
        int vprasanj;
    } primeri[] = {{"01", rv::sporocilo::Ok, 2, 0},
                   {"", rv::sporocilo::Ok, 2, 0},
                   {"00", rv::sporocilo::Preklici, 2, 1},
                   {"00", rv::sporocilo::Ok, 1, 1}};
    for (const auto &c : primeri) {
        session.nivoUporabnika = QString::fromLatin1(c.nivo);
        rv::sporocilo::pocistiZgodovino();
        const int odgovor = c.odgovor;
        rv::sporocilo::nastaviScenarij({[odgovor](const rv::sporocilo::Zahteva &) { return odgovor; }, {}});
        okno->rs.moveFirst();
        okno->Gumbi_ButtonClick("Brisanje");
        pump();
        EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni").toInt(), c.ostane) << c.nivo;
        EXPECT_EQ(rv::sporocilo::zgodovina().size(), c.vprasanj) << c.nivo;
    }
    EXPECT_EQ(zadnje(), "Pozor! | Res želiš izbrisati zaposlenega?");
    // The pay lines of the deleted employee stay where they were.
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM prometvp WHERE delavec='1'").toInt(), 1);
    // An edited row is cancelled, not deleted, and nothing is asked: the operator asked to delete.
    vpisiInZapusti(p("priimek"), "Spremenjen");
    ASSERT_TRUE(okno->urejanje());
    rv::sporocilo::pocistiZgodovino();
    rv::sporocilo::nastaviScenarij({[](const rv::sporocilo::Zahteva &) { return rv::sporocilo::Ok; }, {}});
    okno->Gumbi_ButtonClick("Brisanje");
    pump();
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
    EXPECT_FALSE(okno->urejanje());
    EXPECT_EQ(okno->rs.editMode(), db::adEditNone);
    EXPECT_EQ(besedilo(p("priimek")), "Drugi");
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni").toInt(), 1);
    EXPECT_EQ(session.cnRV->scalar("SELECT priimek FROM sifzaposleni WHERE oznaka='2'").toString(), "Drugi");
}

// The list's ends, in both windows: deleting the last employee leaves the list empty and begins a new
// employee with the focus in the number field; on an empty list the deletion deletes and asks nothing.
TEST_F(OknoTest, DeletionAtTheEndsOfTheList)
{
    for (const bool kratkoOkno : {false, true}) {
        SCOPED_TRACE(kratkoOkno ? "vdelavci" : "vkadri");
        for (const bool prazen : {false, true}) {
            SCOPED_TRACE(prazen ? "empty list" : "one employee");
            session.cnRV->execute("DELETE FROM sifzaposleni");
            if (!prazen)
                dodajZaposlenega("1", "Zadnji");
            OknoZaposlenih *w = odpriOkno(kratkoOkno);
            rv::sporocilo::pocistiZgodovino();
            rv::sporocilo::nastaviScenarij(
                {[](const rv::sporocilo::Zahteva &) { return rv::sporocilo::Ok; }, {}});
            QAction *a = w->Gumbi->findChild<QAction *>(QStringLiteral("Brisanje"));
            ASSERT_TRUE(a);
            QTest::mouseClick(w->Gumbi->widgetForAction(a), Qt::LeftButton);
            pump();
            EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni").toInt(), 0);
            if (prazen) {
                EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
            } else {
                EXPECT_EQ(zadnje(), "Pozor! | Res želiš izbrisati zaposlenega?");
                EXPECT_EQ(w->rs.editMode(), db::adEditAdd);
                EXPECT_EQ(QApplication::focusWidget(), w->polje(QStringLiteral("oznaka")));
                EXPECT_EQ(besedilo(w->polje(QStringLiteral("priimek"))), QString());
            }
            delete w;
            pump();
        }
    }
}

TEST_F(OknoTest, CloseButtonRefusesOpenEdit)
{
    dodajZaposlenega("1", "Prvi");
    odpri();
    vpisiInZapusti(p("priimek"), "Drugačen");
    okno->zapri->click();
    pump();
    EXPECT_EQ(zadnje(),
              "Opozorilo! | Trenuten zapis še ni shranjen! \rIzberi najprej gumb SHRANI ali OPUSTI");
    EXPECT_TRUE(okno->isVisible());
    okno->Tabela->setFocus();
    pump();
    EXPECT_EQ(QApplication::focusWidget(), okno->opusti);
}

TEST_F(OknoTest, ToolbarCommandsOfLaterWindowsSayNotYetAvailable)
{
    // No library above this one has registered its windows or transfers.
    app::Okna::pocistiRegister();
    codelists::nastaviPrenosWord({});
    codelists::nastaviPrenosExcel({});
    dodajZaposlenega("1", "Prvi");
    odpri();
    for (const char *g : {"Tiskanje", "Kuverta", "Word", "Excel"}) {
        rv::sporocilo::pocistiZgodovino();
        okno->Gumbi_ButtonClick(g);
        EXPECT_EQ(zadnje(), "Obvestilo | Funkcija še ni na voljo.") << g;
    }
    rv::sporocilo::pocistiZgodovino();
    okno->Gumbi_ButtonClick("Postavke");
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
}

// Word and Excel hand the export library the window's list as its grid shows it, with the caption.
TEST_F(OknoTest, WordAndExcelHandTheGridAndItsRecords)
{
    dodajZaposlenega("1", "Prvi");
    dodajZaposlenega("2", "Drugi");
    QList<std::pair<QString, codelists::PrenosTabele>> prejeto;
    codelists::nastaviPrenosWord([&](const codelists::PrenosTabele &p) { prejeto << std::pair{"Word", p}; });
    codelists::nastaviPrenosExcel([&](const codelists::PrenosTabele &p) {
        prejeto << std::pair{"Excel", p};
    });
    odpri();
    okno->Gumbi_ButtonClick("Word");
    okno->Gumbi_ButtonClick("Excel");
    codelists::nastaviPrenosWord({});
    codelists::nastaviPrenosExcel({});
    ASSERT_EQ(prejeto.size(), 2);
    for (const auto &[kam, p] : prejeto) {
        SCOPED_TRACE(kam.toStdString());
        EXPECT_EQ(p.naslov, okno->windowTitle());
        ASSERT_NE(p.rs, nullptr);
        EXPECT_EQ(p.rs->recordCount(), 2);
        EXPECT_EQ(p.tabela, okno->Tabela);
        EXPECT_EQ(p.okno, okno.data());
    }
    EXPECT_EQ(prejeto[0].first, "Word");
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
}

TEST_F(OknoTest, ScreenshotOfFullWindowWithFilledRecord)
{
    session.cnRV->execute(
        "INSERT INTO sifzaposleni (oznaka, priimek, ime, emso, davcna, razmerje, aktiven, ulica, "
        "posta, kraj, telefon, relacija, obcina, drzava, drzavljanstvo, pog, razred, brutoura, "
        "brutolani, strm, davcna_upravai, solajsava, banka, bankanak, tek_racun, prihod, "
        "rojstni_datum, dopust, letnidopust, lanskidopust, ddizven_podjetja_let) VALUES "
        "('7', 'Čebašek', 'Marija', '0101980505123', '12345678', 'D', 1, 'Šmartinska 152', '1000', "
        "'Ljubljana', '01 234 56 78', 'R1', '061', 'SI', 'SLOVENSKO', 'K', '20', 12.5, 11.75, "
        "'100', '1', 'S1', '12', '12', '02011-0012345678', '2015-03-01', '1980-01-01', 200, 160, "
        "40, 5)");
    dodajZaposlenega("8", "Kranjc");
    odpri();
    EXPECT_EQ(besedilo(p("obcinanaziv")), "Ljubljana");
    EXPECT_EQ(besedilo(p("drzavanaziv")), "Slovenija");
    EXPECT_EQ(besedilo(p("brutoura")), "12,5000");
    EXPECT_EQ(besedilo(p("prihod")), "01.03.2015");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(okno->grab().save(testpomoc::slike() + "/vkadri.png"));
    EXPECT_LE(okno->width(), 1024);
    EXPECT_LE(okno->height(), 768);
}

TEST_F(OknoTest, ShortWindowRenumbersAndShowsItsFields)
{
    dodajZaposlenega("15", "Petnajst");
    session.cnRV->execute(
        "UPDATE sifzaposleni SET ulica='Glavna 3', posta='2000', kraj='Maribor', brutoura=9.8, "
        "dopust=160, rojstni_datum='1975-06-30' WHERE oznaka='15'");
    session.cnRV->execute("INSERT INTO vzdrzevani (delavec) VALUES ('15')");
    kratko = new vdelavci;
    kratko->show();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(kratko));
    pump();
    EXPECT_EQ(kratko->windowTitle(), "Vnos zaposlenih");
    EXPECT_FALSE(kratko->polje("regstev")->isVisible()); // no sole-proprietor authority in the master row
    EXPECT_EQ(besedilo(kratko->polje("rojstni_datum")), "30.06.1975");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(kratko->grab().save(testpomoc::slike() + "/vdelavci.png"));
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    auto *oznaka = kratko->polje("oznaka");
    oznaka->setFocus();
    static_cast<QLineEdit *>(oznaka)->selectAll();
    QTest::keyClicks(oznaka, "16");
    QTest::keyClick(oznaka, Qt::Key_Tab);
    pump();
    kratko->shrani->click();
    pump();
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM vzdrzevani WHERE delavec='16'").toInt(), 1);
    EXPECT_EQ(session.cnRV->scalar("SELECT count(*) FROM sifzaposleni WHERE oznaka='16'").toInt(), 1);
    EXPECT_TRUE(zubs::jePrazno(session.cnRV->scalar("SELECT uporabnik FROM sifzaposleni WHERE oznaka='16'")));
}

TEST_F(OknoTest, SortInsertAndTheMainMenuNames)
{
    dodajZaposlenega("1", "Zupan");
    dodajZaposlenega("2", "Andrejc");
    odpri();
    okno->Tabela->setCurrentIndex(okno->Tabela->model()->index(0, 1));
    okno->Gumbi_ButtonClick("Sortiranje");
    pump();
    EXPECT_EQ(okno->sortPolje, "priimek");
    okno->rs.moveFirst();
    EXPECT_EQ(okno->rs.text("priimek"), "Andrejc");
    // Insert in the grid begins one new employee, a second Insert none.
    okno->Tabela->setFocus();
    QTest::keyClick(okno->Tabela, Qt::Key_Insert);
    pump();
    QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Insert);
    pump();
    EXPECT_EQ(okno->rs.recordCount(), 3);
    EXPECT_EQ(QApplication::focusWidget(), p("oznaka"));
    EXPECT_TRUE(okno->Option1[2]->isChecked());
    okno->opusti->click();
    pump();
    EXPECT_EQ(okno->rs.recordCount(), 2);

    employees::registrirajOkna();
    EXPECT_TRUE(app::Okna::jeRegistrirano("vkadri"));
    EXPECT_TRUE(app::Okna::jeRegistrirano("vdelavci"));
    QWidget *w = app::Okna::odpri("vdelavci");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Vnos zaposlenih");
    app::Okna::zapriVse();
    app::Okna::pocistiRegister();
}

TEST_F(OknoTest, OlderTableWithoutSomeColumnsStillOpensAndSaves)
{
    dodajZaposlenega("1", "Prvi");
    for (const char *stolpec : {"drzavljanstvo", "ht", "letoosnove"})
        session.cnRV->execute(QStringLiteral("ALTER TABLE sifzaposleni DROP COLUMN %1").arg(stolpec));
    odpri();
    EXPECT_EQ(besedilo(p("drzavljanstvo")), "");
    vpisiInZapusti(p("drzavljanstvo"), "X");
    vpisiInZapusti(p("priimek"), "Prvič");
    okno->shrani->click();
    pump();
    EXPECT_EQ(session.cnRV->scalar("SELECT priimek FROM sifzaposleni WHERE oznaka='1'").toString(), "Prvič");
}

// "Izpis" prints the employee register through the report window: the operator's choice of
// employees and the list's order reach the print.
TEST_F(OknoTest, IzpisPrintsTheEmployeeRegister)
{
    dodajZaposlenega("2", "Zupan");
    dodajZaposlenega("1", "Novak");
    dodajZaposlenega("3", "Bivši", "N", false);
    session.cnRV->execute("UPDATE sifzaposleni SET emso='0101980500123', ulica='Dunajska 5', posta='1000', "
                          "kraj='Ljubljana' WHERE oznaka='1'");
    session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    reporting::registrirajOkna();
    odpri();
    struct Primer {
        int izbira; // Option1: active, inactive, all
        QString glava;
        QStringList so, niso;
    };
    const Primer primeri[] = {
        {0, "Aktivni zaposleni", {"Novak", "Zupan", "0101980500123", "Dunajska 5", "Ljubljana"}, {"Bivši"}},
        {1, "Neaktivni", {"Bivši"}, {"Novak", "Zupan"}},
        {2, "", {"Novak", "Zupan", "Bivši"}, {}},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.izbira);
        QTest::mouseClick(okno->Option1[p.izbira], Qt::LeftButton);
        pump();
        rv::sporocilo::pocistiZgodovino();
        QAction *izpis = okno->Gumbi->findChild<QAction *>("Izpis");
        ASSERT_NE(izpis, nullptr);
        QTest::mouseClick(okno->Gumbi->widgetForAction(izpis), Qt::LeftButton);
        pump();
        EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
        reporting::frmOTISK &o = testpomoc::tisk();
        ASSERT_TRUE(o.isVisible());
        EXPECT_EQ(o.izpis().ImeIzpisa, "POR_ZAPOSLENI");
        o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
        QDir().mkpath(testpomoc::slike());
        o.datotekaPdf = (testpomoc::slike() + "/POR_ZAPOSLENI_%1.pdf").arg(p.izbira);
        QFile::remove(o.datotekaPdf);
        QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
        pump();
        ASSERT_TRUE(QFileInfo::exists(o.datotekaPdf));
        QProcess t;
        t.start("pdftotext", {"-layout", o.datotekaPdf, "-"});
        ASSERT_TRUE(t.waitForFinished(30000));
        const QString besedilo = QString::fromUtf8(t.readAllStandardOutput());
        EXPECT_TRUE(besedilo.contains("SEZNAM ZAPOSLENIH")) << besedilo.toStdString();
        EXPECT_TRUE(besedilo.contains(p.glava));
        for (const QString &s : p.so)
            EXPECT_TRUE(besedilo.contains(s)) << s.toStdString() << "\n" << besedilo.toStdString();
        for (const QString &s : p.niso)
            EXPECT_FALSE(besedilo.contains(s)) << s.toStdString();
        // In the list's order: by number; a whole EMŠO stays in its own column.
        if (p.izbira == 0) {
            EXPECT_LT(besedilo.indexOf("Novak"), besedilo.indexOf("Zupan"));
            double emsoDesno = -1, davcnaLevo = -1;
            for (const testpomoc::VrsticaPdf &v : testpomoc::vrsticePdf(o.datotekaPdf))
                for (const auto &b : v.besede) {
                    if (b.besedilo == "0101980500123")
                        emsoDesno = b.desno;
                    else if (b.besedilo == "Davčna")
                        davcnaLevo = b.levo;
                }
            ASSERT_GT(emsoDesno, 0);
            ASSERT_GT(davcnaLevo, 0);
            EXPECT_LT(emsoDesno + 2, davcnaLevo);
        }
        if (o.isVisible())
            o.close();
    }
    app::Okna::pocistiRegister();
}

// The reliefs' list under "Posebna olajš. (otroci)", at the window's right, opens inside a 1024 x 768 screen.
TEST_F(OknoTest, ReliefsListOpensInsideTheScreen)
{
    session.cnRV->execute("INSERT INTO olajsave (sifra, opis, tip, znesek, procent) VALUES "
                          "('91', 'Posebna olajšava za vzdrževanega otroka, prvi', 'P', 2436.92, 0), "
                          "('92', 'Posebna olajšava za vzdrževanega otroka, drugi', 'P', 2649.24, 0)");
    dodajZaposlenega("1", "Novak");
    odpri();
    QWidget *c = p("polajsava");
    ASSERT_NE(c, nullptr);
    auto *zavihki = okno->findChild<QTabWidget *>("SSTab1");
    ASSERT_NE(zavihki, nullptr);
    for (int i = 0; i < zavihki->count(); ++i)
        if (zavihki->widget(i)->isAncestorOf(c))
            QTest::mouseClick(zavihki->tabBar(), Qt::LeftButton, {}, zavihki->tabBar()->tabRect(i).center());
    pump();
    ASSERT_TRUE(c->isVisible());
    QTest::mouseClick(c, Qt::LeftButton);
    pump(1);
    QTest::keyClick(c, Qt::Key_F4);
    pump();
    GridR &g = GridR::instance();
    ASSERT_TRUE(g.isVisible());
    const QRect zaslon = okno->screen()->availableGeometry();
    EXPECT_LE(zaslon.width(), 1024);
    EXPECT_TRUE(zaslon.contains(g.frameGeometry()))
        << g.frameGeometry().x() << "," << g.frameGeometry().y() << " " << g.frameGeometry().width() << "x"
        << g.frameGeometry().height();
    // The window and the list over it, as the operator sees them.
    QPixmap slika(zaslon.size());
    slika.fill(Qt::darkGray);
    {
        QPainter risar(&slika);
        risar.drawPixmap(okno->frameGeometry().topLeft() - zaslon.topLeft(), okno->grab());
        risar.drawPixmap(g.geometry().topLeft() - zaslon.topLeft(), g.grab());
    }
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(slika.save(testpomoc::slike() + "/vkadri_polajsava.png"));
    g.close();
}
