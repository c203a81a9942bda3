// The full employee window's focus as an operator meets it: a refused bank takes the focus back
// with its text, a date that is no date is told, Enter walks the fields in the window's order, and
// a field the window sends the focus to (a new employee's number, a field the save refuses) is shown
// on its page.

#include "OknoFixture.h"

#include "TestPomoc.h"
#include "ui/GridR.h"

#include <QMessageBox>
#include <QTabBar>
#include <QTimer>

using namespace testsupport;

namespace
{

class VkadriFokus : public OknoTest
{
protected:
    // A stored employee whose every field passes its check, so that Enter may walk them all.
    void SetUp() override
    {
        OknoTest::SetUp();
        if (HasFatalFailure())
            return;
        dodajZaposlenega("1", "Novak");
        session.cnRV->execute("UPDATE sifzaposleni SET relacija = 'R1', davcna_upravai = '1', razred = '10', "
                              "spol = 'M', delovnorazmerje = '1', bankanak = '12' WHERE oznaka = '1'");
    }
    // The messages are shown as real boxes, each answered by a press of its button "V redu" once it is
    // on the screen, so that the focus goes to the box and comes back as on the operator's screen.
    void praviOkvirji()
    {
        rv::sporocilo::ponastaviScenarij();
        auto *t = new QTimer(okno);
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, t, [this] {
            auto *box = testpomoc::modalnoNaZaslonu<QMessageBox>();
            // The operator answers a box the window manager has made active; one answered before that
            // leaves the window manager's own activation of it, and its giving the keys back, still to come.
            if (box && testpomoc::sUpraviteljemOken() && !testpomoc::jeAktivno(box))
                return;
            if (!box) {
                // Offscreen no window manager activates the window again once its box is gone.
                if (!testpomoc::sUpraviteljemOken() && !QApplication::activeModalWidget() &&
                    !QApplication::activeWindow() && okno)
                    QApplication::setActiveWindow(okno);
                return;
            }
            // Each box is told once, however many presses it takes to go.
            if (box != m_zadnji) {
                m_zadnji = box;
                prikazano << box->windowTitle() + " | " + box->text();
            }
            if (QAbstractButton *b = box->buttons().value(0))
                QTest::mouseClick(b, Qt::LeftButton);
        });
        t->start();
    }
    // Shows the page of `w`, as the operator would.
    void stran(QWidget *w)
    {
        for (QWidget *s = w; s; s = s->parentWidget())
            if (okno->SSTab1->indexOf(s) >= 0)
                okno->SSTab1->setCurrentWidget(s);
        pump(1);
    }
    QStringList prikazano;
    QPointer<QMessageBox> m_zadnji;
};

} // namespace

// A bank that is no partner, left by Tab or Enter: after "V redu" the focus is in the bank again with
// the typed number, and the entry date that follows keeps its date.
TEST_F(VkadriFokus, ARefusedBankTakesTheFocusBackWithItsText)
{
    const struct {
        const char *polje;
        Qt::Key izhod;
    } primeri[] = {{"Banka", Qt::Key_Tab}, {"bankanak", Qt::Key_Tab}, {"bankanak", Qt::Key_Return}};
    for (const auto &c : primeri) {
        SCOPED_TRACE(std::string(c.polje) + (c.izhod == Qt::Key_Tab ? " Tab" : " Enter"));
        odpri();
        praviOkvirji();
        auto *banka = qobject_cast<QComboBox *>(p(c.polje));
        ASSERT_TRUE(banka);
        stran(banka);
        QTest::mouseClick(banka->lineEdit(), Qt::LeftButton);
        pump();
        QTest::keyClick(banka->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(banka->lineEdit(), "999");
        QTest::keyClick(banka->lineEdit(), c.izhod);
        // Enter leaves by a Tab of its own, sent after it: the box comes then. Once it has gone, the
        // focus is back when the window is active again.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return !prikazano.isEmpty() && !QApplication::activeModalWidget(); }, 10000));
        EXPECT_TRUE(testpomoc::pocakajFokus(banka)) << "bank list shown: " << GridR::instance().isVisible()
                                                    << "; " << qPrintable(testpomoc::kjeSoTipke());
        pump();
        GridR::instance().close();
        pump();
        EXPECT_EQ(prikazano, QStringList{"Napaka | Banka ne obstaja v šifrantu poslovnih partnerjev!"});
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.polje);
        EXPECT_EQ(banka->currentText(), "999");
        EXPECT_EQ(besedilo(p("prihod")), "15.01.2020");
        // What is typed next corrects the bank, not the entry date.
        QTest::keyClick(banka->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(banka->lineEdit(), "15");
        EXPECT_EQ(banka->currentText(), "15");
        EXPECT_EQ(besedilo(p("prihod")), "15.01.2020");
        okno->opusti->click();
        pump();
        prikazano.clear(); // the question of "Opusti" about the typed bank
        delete okno.data();
        pump();
    }
}

// An entry date that is no date is told with "Napačen datum!", when the box is left and again by
// "Shrani"; the focus stays in the box and the stored date is kept.
TEST_F(VkadriFokus, AnEntryDateThatIsNoDateIsTold)
{
    const struct {
        const char *tipke;
    } primeri[] = {{"1"}, {"31022023"}, {"1513"}};
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.tipke);
        odpri();
        QWidget *prihod = p("prihod");
        ASSERT_TRUE(prihod);
        QTest::mouseClick(prihod, Qt::LeftButton);
        pump();
        QTest::keyClick(prihod, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(prihod, QString::fromLatin1(c.tipke));
        rv::sporocilo::pocistiZgodovino();
        QTest::keyClick(prihod, Qt::Key_Tab);
        pump();
        EXPECT_EQ(zadnje(), "Napaka | Napačen datum!");
        EXPECT_EQ(QApplication::focusWidget(), prihod);
        const QString vpisano = besedilo(prihod);
        rv::sporocilo::pocistiZgodovino();
        QTest::mouseClick(okno->shrani, Qt::LeftButton);
        pump();
        EXPECT_EQ(zadnje(), "Napaka | Napačen datum!");
        EXPECT_EQ(QApplication::focusWidget(), prihod);
        EXPECT_EQ(besedilo(prihod), vpisano);
        EXPECT_EQ(
            session.cnRV->scalar("SELECT prihod FROM sifzaposleni WHERE oznaka = '1'").toString().left(10),
            "2020-01-15");
        okno->opusti->click();
        pump();
        delete okno.data();
        pump();
    }
}

// Enter alone walks each page's fields in the window's order and hands over to "Shrani" where the
// page ends; the third page ends in the notes, where Enter starts a new line.
TEST_F(VkadriFokus, EnterWalksTheFieldsInTheWindowsOrder)
{
    const struct {
        const char *prvo;
        QStringList red; // the fields Enter reaches from the first, then where it ends
    } strani[] = {
        {"oznaka",
         {"priimek",
          "ime",
          "emso",
          "davcna",
          "razmerje",
          "Ulica",
          "PostneStevilke",
          "ImeKraja",
          "Telefon",
          "relacija",
          "obcina",
          "drzava",
          "drzavljanstvo",
          "Pog",
          "razred",
          "brutoura",
          "brutolani",
          "pokzneskep",
          "letoosnove",
          "STRM",
          "davcna_upravai",
          "solajsava",
          "oolajsava",
          "polajsava",
          "stopnjadohodnine",
          "skupina_prisotnost",
          "Banka",
          "tek_rac",
          "bankanak",
          "prihod",
          "ddizven_podjetja_let",
          "ddizven_podjetja_mes",
          "ddizven_podjetja_dni",
          "odhod",
          "shrani"}},
        {"rojstni_datum",
         {"rojstni_kraj",
          "drzava_rojstva",
          "spol",
          "regstev",
          "zulica",
          "zposta",
          "zkraj",
          "zobcina",
          "zdrzava",
          "jeinvalid",
          "stopnjainvalidnosti",
          "opisinvalidnosti",
          "jeupokojen",
          "dopolnilnodelo",
          "ddelodajalecime",
          "ddelodajalecmaticna",
          "ddelodajaleculica",
          "ddelodajalecposta",
          "ddelodajaleckraj",
          "jeinvalidnadkvoto",
          "izravnava",
          "ben",
          "prispevekben",
          "Oznakaaop",
          "lanskidopust",
          "letnidopust",
          "dopust",
          "shrani"}},
        {"del_mesto",
         {"dm", "usposobljenost", "detasiran", "izobrazba", "izobrazbao", "stopnjastrokovneusposobljenosti",
          "poklicnaziv", "datumpogodbe", "vrstapogodbe", "konkurencnaklavzula", "delovnorazmerje",
          "razlogzadolocencas", "razporeditevdelcasa", "urtedensko", "krajdela", "vzrok_odhoda",
          "nacinprenehanja", "opombe"}},
        {"mednarodnaodlocba",
         {"drugapogodba", "datumodlocbe", "vrstadeldovoljenja", "datumizdajedeldovoljenja",
          "datumiztekadeldovoljenja", "stevilkadeldovoljenja", "organizdajedeldovoljenja", "shrani"}},
    };
    odpri();
    for (const auto &s : strani) {
        SCOPED_TRACE(s.prvo);
        okno->opusti->click();
        pump();
        rv::sporocilo::pocistiZgodovino();
        QWidget *w = p(s.prvo);
        ASSERT_TRUE(w);
        stran(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
        pump();
        ASSERT_EQ(QApplication::focusWidget()->objectName(), s.prvo);
        QStringList obiskano;
        for (int i = 0; i < s.red.size(); ++i) {
            QWidget *f = testpomoc::kamTipke();
            ASSERT_TRUE(f);
            QTest::keyClick(f, Qt::Key_Return);
            pump();
            ASSERT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), okno.data()));
            QWidget *zdaj = QApplication::focusWidget();
            // A combo box's line edit stands for its box.
            if (zdaj && zdaj->parentWidget() && qobject_cast<QComboBox *>(zdaj->parentWidget()))
                zdaj = zdaj->parentWidget();
            obiskano << (zdaj ? zdaj->objectName() : QString());
        }
        EXPECT_EQ(obiskano, s.red);
        EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
    }
    okno->opusti->click();
    pump();
}

// Insert with another page shown, pressed in a field of that page or in the list: the new employee begins
// on "Osnovni podatki" with the focus in the number, and what is typed next field by field with Enter is
// the record saved, whole.
TEST_F(VkadriFokus, InsertOnAnyPageBeginsTheNewEmployeeOnTheFirst)
{
    const struct {
        const char *stran; // a field of the page shown
        bool vMrezi;       // Insert pressed in the list, not in that field
        const char *oznaka;
    } primeri[] = {
        {"rojstni_datum", false, "72"},
        {"del_mesto", false, "73"},
        {"mednarodnaodlocba", false, "74"},
        {"rojstni_datum", true, "75"},
    };
    // What the operator types into each field in turn from the number on, every one ended with Enter.
    const QStringList vnosi = {
        "",         "Kovač",
        "Špela",    "1234567890123",
        "12345678", "", // oznaka .. razmerje
        "Cesta 1",  "1000",
        "",         "",
        "r1",       "061",
        "si",       "", // Ulica .. drzavljanstvo
        "",         "20",
        "12.5",     "",
        "",         "", // Pog .. letoosnove
        "100",      "1",
        "S1",       "O1",
        "P1",       "",
        "", // STRM .. skupina_prisotnost
        "12",       "02011-0012345678",
        "", // Banka, tek_rac, bankanak
        "1501",     "",
        "",         "",
        "", // prihod .. odhod
    };
    for (const auto &c : primeri) {
        SCOPED_TRACE(std::string(c.stran) + (c.vMrezi ? " (list)" : ""));
        odpri();
        QWidget *w = p(c.stran);
        ASSERT_TRUE(w);
        stran(w);
        ASSERT_NE(okno->SSTab1->currentIndex(), 0);
        QWidget *kam = c.vMrezi ? static_cast<QWidget *>(okno->Tabela->viewport()) : w;
        QTest::mouseClick(kam, Qt::LeftButton, {}, QPoint(4, kam->height() / 2));
        pump();
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Insert);
        pump();
        QWidget *oznaka = p("oznaka");
        EXPECT_TRUE(testpomoc::pocakajFokus(oznaka));
        EXPECT_EQ(okno->SSTab1->currentIndex(), 0);
        EXPECT_EQ(okno->SSTab1->tabText(okno->SSTab1->currentIndex()), "Osnovni podatki");
        ASSERT_TRUE(oznaka->isVisible());
        QStringList polja = vnosi;
        polja[0] = QString::fromLatin1(c.oznaka);
        for (const QString &t : polja) {
            QWidget *f = testpomoc::kamTipke();
            ASSERT_TRUE(f);
            ASSERT_TRUE(f->isVisible()) << f->objectName().toStdString();
            for (QChar z : t)
                QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(z), Qt::NoModifier);
            QTest::keyClick(f, Qt::Key_Return);
            pump();
            ASSERT_TRUE(rv::sporocilo::zgodovina().isEmpty())
                << f->objectName().toStdString() << ": " << zadnje().toStdString();
        }
        ASSERT_EQ(QApplication::focusWidget(), okno->shrani);
        QTest::keyClick(okno->shrani, Qt::Key_Space);
        pump();
        ASSERT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
        EXPECT_EQ(okno->rs.text("oznaka"), c.oznaka);
        const db::QueryResult r = session.cnRV->query(
            "SELECT priimek, ime, emso, davcna, banka, tek_racun, prihod FROM sifzaposleni WHERE oznaka = ?",
            {QString::fromLatin1(c.oznaka)});
        ASSERT_EQ(r.rows.size(), 1);
        const QStringList shranjeno = {r.rows[0][0].toString(),         r.rows[0][1].toString(),
                                       r.rows[0][2].toString(),         r.rows[0][3].toString(),
                                       r.rows[0][4].toString(),         r.rows[0][5].toString(),
                                       r.rows[0][6].toString().left(10)};
        EXPECT_EQ(shranjeno,
                  QStringList({"Kovač", "Špela", "1234567890123", "12345678", "12", "02011-0012345678",
                               QDate(QDate::currentDate().year(), 1, 15).toString(Qt::ISODate)}));
        delete okno.data();
        pump();
    }
}

// "Shrani" pressed with another page shown, the surname still empty: the check's message names the
// surname, and its page comes forward with the focus in it, so that the surname typed next is seen and
// saved.
TEST_F(VkadriFokus, ASaveRefusedForAFieldOfAnotherPageShowsThatPage)
{
    odpri();
    QWidget *oznaka = p("oznaka");
    QTest::mouseClick(oznaka, Qt::LeftButton, {}, QPoint(4, oznaka->height() / 2));
    ASSERT_TRUE(testpomoc::pocakajFokus(oznaka));
    QTest::keyClick(oznaka, Qt::Key_Insert);
    pump();
    ASSERT_TRUE(testpomoc::pocakajFokus(oznaka));
    QTest::keyClicks(oznaka, "76");
    QTest::keyClick(oznaka, Qt::Key_Return);
    pump();
    QTabBar *zavihki = okno->SSTab1->tabBar();
    QTest::mouseClick(zavihki, Qt::LeftButton, {}, zavihki->tabRect(1).center());
    pump();
    ASSERT_EQ(okno->SSTab1->currentIndex(), 1);
    rv::sporocilo::pocistiZgodovino();
    QTest::mouseClick(okno->shrani, Qt::LeftButton);
    pump();
    EXPECT_EQ(zadnje(), "NAPAKA PRI DODAJANJU ZAPISA | Priimek zaposlenega mora biti vnešen!");
    QWidget *priimek = p("priimek");
    EXPECT_TRUE(testpomoc::pocakajFokus(priimek));
    EXPECT_EQ(okno->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(priimek->isVisible());
    for (QChar z : QStringLiteral("Kovač"))
        QTest::sendKeyEvent(QTest::Click, priimek, Qt::Key_unknown, QString(z), Qt::NoModifier);
    EXPECT_EQ(besedilo(priimek), "Kovač");
    okno->opusti->click();
    pump();
}
