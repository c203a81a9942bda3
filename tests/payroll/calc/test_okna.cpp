// The list of runs and the net-to-gross calculator driven as an operator would.

#include "IzracunFixture.h"
#include "KonecMedUkazom.h"
#include "Okna.h"
#include "Prijava.h"
#include "RegistracijaPlace.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "calc/NetoBrutoIzracun.h"
#include "calc/Obracun.h"
#include "calc/ZaklepObracuna.h"
#include "calc/netobruto.h"
#include "db/Recordset.h"
#include "text/Keys.h"
#include "ui/Frmstatus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace sp = rv::sporocilo;

namespace
{

using calctest::IzracunFixture;

void slikaj(QWidget *w, const QString &ime)
{
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/" + ime + ".png"));
}

// Waits until a box the operator clicked or tabbed into has selected its whole text (a date box does so
// through the event loop), so that what is typed replaces it.
bool celoIzbrano(QLineEdit *e)
{
    return QTest::qWaitFor([e] { return e->hasFocus() && e->selectionLength() == e->displayText().size(); });
}

class OknaObracuna : public IzracunFixture
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        app::Okna::pocistiRegister();
        payroll::registrirajOkna();
        lestvica2012();
        for (auto [s, p] : {std::pair{"01", 15.5}, {"02", 6.36}, {"03", 0.14}, {"04", 0.10}}) {
            prispevek(s, "1", p);
            clan("01", s);
        }
        prispevek("11", "2", 8.85);
        clan("01", "11");
        vp("01", "U", "01", "10", 100);
        zaposleni("000001", 6.25, "100", "01");
        zaposleni("000002", 7.50, "100", "01");
        zaposleni("000003", 5.00, "200", "01");
        obracun("2012-01-31", "P", 1.2, "L", "D", 763.06, 168);
    }
    // The runs window from the register, active as the operator finds it.
    Obracun *odpriAktivno()
    {
        auto *w = qobject_cast<Obracun *>(app::Okna::odpri("Obracun"));
        if (!w)
            return nullptr;
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        return w;
    }

    // "Konec" chosen while a calculation runs (its progress window lets events through) during the
    // employee `zaposleni`: the calculation is cancelled as "Prekini" cancels it, the runs window is not
    // deleted under it and goes at its end, a second press meanwhile starts nothing, and the program ends
    // after it with the operator told what ended how (`konec`); `izid` ends the calculation's own message.
    void konecMedObracunom(const char *zaposleni, const char *izid, const char *konec)
    {
        for (const char *o : {"000001", "000002", "000003"})
            vrstica(o, "2012-01-31", "01", 168, 100);
        QStringList sporocila;
        sp::nastaviScenarij({[&](const sp::Zahteva &z) {
                                 sporocila << z.naslov + ": " + z.besedilo;
                                 return int(sp::Ok);
                             },
                             {}});
        Obracun *w = odpriAktivno();
        ASSERT_NE(w, nullptr);
        w->Tabela->selectRow(0);
        bool gumbMed = true;
        QPushButton *gumb = w->cmdObracun;
        testpomoc::konecMedUkazom({w, [gumb] { QTest::mouseClick(gumb, Qt::LeftButton); }, 1,
                                   [&] {
                                       const Frmstatus *st = testpomoc::napredek();
                                       if (!st ||
                                           !st->Label1->text().endsWith(QString::fromLatin1(zaposleni)))
                                           return false;
                                       gumbMed = gumb->isEnabled();
                                       return true;
                                   }},
                                  ended);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(gumbMed) << "no second press while the calculation runs";
        EXPECT_FALSE(app::Okna::odprto("Obracun"));
        ASSERT_GE(sporocila.size(), 2) << qPrintable(sporocila.join("\n"));
        // The calculation's own message, its first line as given.
        const QString prvo = sporocila.at(sporocila.size() - 2).section(u'\r', 0, 0);
        EXPECT_EQ(prvo, QStringLiteral("Obračuni: ") + QString::fromUtf8(izid))
            << qPrintable(sporocila.join("\n"));
        EXPECT_EQ(sporocila.last(), "Konec: Program se zapira. Ukazi, ki so še tekli:\rObračun 31.01.2012: " +
                                        QString::fromUtf8(konec));
    }
};

TEST_F(OknaObracuna, AMonthCalculatedFromTheListOfRuns)
{
    for (const char *o : {"000001", "000002", "000003"})
        vrstica(o, "2012-01-31", "01", 168, 100);
    QStringList vprasanja;
    sp::nastaviScenarij({[&](const sp::Zahteva &z) {
                             vprasanja << z.besedilo;
                             return int(sp::Ok);
                         },
                         {}});
    auto *w = qobject_cast<Obracun *>(app::Okna::odpri("Obracun"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(testpomoc::pocakajOkno(w, testpomoc::Odziv::Prikazano));
    EXPECT_EQ(w->Tabela->rowCount(), 1);
    EXPECT_EQ(w->Tabela->item(0, 0)->text(), "31.01.2012");
    EXPECT_EQ(w->Tabela->item(0, 7)->text(), "Ne");
    w->Tabela->selectRow(0);
    EXPECT_EQ(w->cboOd->currentText(), "000001");
    EXPECT_EQ(w->cboDo->currentText(), "000003");
    // What the progress window shows while the run goes on, read between employees.
    QStringList napredek;
    QTimer opazovalec;
    QObject::connect(&opazovalec, &QTimer::timeout, [&] {
        const Frmstatus *st = testpomoc::napredek();
        if (st && (napredek.isEmpty() || napredek.last() != st->windowTitle() + " / " + st->Label1->text()))
            napredek << st->windowTitle() + " / " + st->Label1->text();
    });
    opazovalec.start(0);
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    opazovalec.stop();
    EXPECT_EQ(napredek,
              QStringList({"Obračun 31.01.2012 / Zaposleni: 000001", "Obračun 31.01.2012 / Zaposleni: 000002",
                           "Obračun 31.01.2012 / Zaposleni: 000003"}));
    EXPECT_EQ(testpomoc::napredek(), nullptr);
    EXPECT_EQ(vprasanja.value(0), "Obračunanih zaposlenih: 3");
    EXPECT_EQ(w->Tabela->item(0, 7)->text(), "Da");
    EXPECT_TRUE(w->Tabela->item(0, 8)->text().startsWith("marko "));
    // 168 h x (1,2 x 6,25 = 7,50) = 1260,00
    EXPECT_DOUBLE_EQ(stevilo("SELECT vrednost FROM prometvp WHERE delavec = '000001'"), 1260.00);
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometp WHERE sifra = '99'"), 3);
    slikaj(w, "Obracun");

    // Reversal from the same window.
    vprasanja.clear();
    QTest::mouseClick(w->cmdStorno, Qt::LeftButton);
    EXPECT_EQ(vprasanja.value(0), "Storniranih zaposlenih: 3");
    EXPECT_EQ(w->Tabela->item(0, 7)->text(), "Ne");
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometp"), 0);
}

// The calculation's end counts the employees it calculated: those with lines in the run, not every
// employee of the range it walked (a bonus run given to some of them).
TEST_F(OknaObracuna, TheEndCountsOnlyTheEmployeesWithLinesInTheRun)
{
    vp("02", "V", "01", "10", 100);
    obracun("2012-01-20", "D", 1, "L", "N");
    const struct {
        const char *datum;
        const char *vp;
        QStringList zLinijami;
        const char *sporocilo;
    } primeri[] = {
        {"2012-01-20", "02", {"000001", "000003"}, "Obračunanih zaposlenih: 2"},
        {"2012-01-31", "01", {"000001", "000002", "000003"}, "Obračunanih zaposlenih: 3"},
    };
    // The bonus of 300,00 typed for two of the three employees; the month's hours for all three.
    for (const auto &c : primeri)
        for (const QString &o : c.zLinijami) {
            if (QString::fromLatin1(c.vp) == "02")
                vrstica(o, c.datum, c.vp, 0, 100, 300);
            else
                vrstica(o, c.datum, c.vp, 168, 100);
        }
    QStringList vprasanja;
    sp::nastaviScenarij({[&](const sp::Zahteva &z) {
                             vprasanja << z.besedilo;
                             return int(sp::Ok);
                         },
                         {}});
    Obracun *w = odpriAktivno();
    ASSERT_NE(w, nullptr);
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.datum);
        const QString prikaz =
            QDate::fromString(QString::fromLatin1(c.datum), Qt::ISODate).toString("dd.MM.yyyy");
        int vrsta = -1;
        for (int r = 0; r < w->Tabela->rowCount(); ++r)
            if (w->Tabela->item(r, 0)->text() == prikaz)
                vrsta = r;
        ASSERT_GE(vrsta, 0);
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                          w->Tabela->visualItemRect(w->Tabela->item(vrsta, 1)).center());
        ASSERT_EQ(w->izbraniDatum(), QDate::fromString(QString::fromLatin1(c.datum), Qt::ISODate));
        vprasanja.clear();
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        EXPECT_EQ(vprasanja, QStringList{QString::fromUtf8(c.sporocilo)});
        // Every employee of the range was walked: the run is marked calculated.
        EXPECT_EQ(w->Tabela->item(vrsta, 7)->text(), "Da");
        EXPECT_EQ(stevilo("SELECT COUNT(DISTINCT delavec) FROM prometp WHERE datumo = ? AND sifra = '99'",
                          {QString::fromLatin1(c.datum)}),
                  double(c.zLinijami.size()));
    }
}

// Asked at the first employee: the walk stops on its cancel before the second.
TEST_F(OknaObracuna, TheProgramsEndDuringACalculationCancelsItAndEndsAfterIt)
{
    konecMedObracunom("000001", "Obračunanih zaposlenih: 1 od 3", "prekinjeno");
}

// Asked at the last employee: the walk looks at its cancel no more, every employee is calculated and the
// operator is told the calculation was done, not cancelled.
TEST_F(OknaObracuna, TheProgramsEndAskedAtTheLastEmployeeTellsTheCalculationDone)
{
    konecMedObracunom("000003", "Obračunanih zaposlenih: 3", "dokončano");
}

TEST_F(OknaObracuna, ANewRunIsAddedAndARunWithoutADateIsRefused)
{
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    auto *w = odpriAktivno();
    ASSERT_NE(w, nullptr);
    // The box shows the selected run's date: a click selects it, the new date replaces it.
    QTest::mouseClick(w->txtDatumo, Qt::LeftButton);
    ASSERT_TRUE(celoIzbrano(w->txtDatumo));
    QTest::keyClicks(w->txtDatumo, "29022012");
    w->cboTip->setCurrentText("A");
    w->txtTocka->setText("1,5");
    w->txtOpis->setText("AKONTACIJA");
    QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
    EXPECT_EQ(vrsta("SELECT TIP, tocka, opis, odtegljaji FROM datumobr WHERE datumo = '2012-02-29'"),
              (QVector<QVariant>{"A", 1.5, "AKONTACIJA", "D"}));
    EXPECT_EQ(w->izbraniDatum(), QDate(2012, 2, 29));
    QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
    EXPECT_EQ(sp::zgodovina().last().besedilo, "Obračun s tem datumom že obstaja!");
    w->txtDatumo->clear();
    QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
    EXPECT_EQ(sp::zgodovina().last().besedilo, "Napačen datum!");
}

// Typed into a box as an operator does: a click into it unless Tab brought the focus there, the
// keys, then Tab out.
void vtipkaj(QLineEdit *e, const QString &t)
{
    if (!e->hasFocus())
        QTest::mouseClick(e, Qt::LeftButton);
    ASSERT_TRUE(celoIzbrano(e));
    QTest::keyClicks(e, t);
    QTest::keyClick(e, Qt::Key_Tab);
    // A refused date takes the focus back through the event loop.
    testpomoc::pump();
}

TEST_F(OknaObracuna, ARunsPayoutDatesAreTypedShownStoredAndChangedAfterTheCalculation)
{
    for (const char *o : {"000001", "000002", "000003"})
        vrstica(o, "2012-01-31", "01", 168, 100);
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    auto *w = odpriAktivno();
    ASSERT_NE(w, nullptr);

    // A new run with both dates; a date that is no date beeps and keeps the focus, its text selected,
    // so the next date typed replaces it.
    vtipkaj(w->txtDatumo, "29022012");
    vtipkaj(w->txtDatumi, "10032012");
    vtipkaj(w->txtDatump, "31022012");
    EXPECT_TRUE(w->txtDatump->hasFocus());
    EXPECT_EQ(w->txtDatump->selectedText(), w->txtDatump->displayText());
    QTest::keyClicks(w->txtDatump, "12032012");
    QTest::keyClick(w->txtDatump, Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_FALSE(w->txtDatump->hasFocus());
    QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
    EXPECT_EQ(vrsta("SELECT datumi, datump FROM datumobr WHERE datumo = '2012-02-29'"),
              (QVector<QVariant>{QDate(2012, 3, 10), QDate(2012, 3, 12)}));
    ASSERT_EQ(w->Tabela->rowCount(), 2);
    EXPECT_EQ(w->Tabela->horizontalHeaderItem(9)->text(), "Izplačilo");
    EXPECT_EQ(w->Tabela->horizontalHeaderItem(10)->text(), "Plačilo prisp.");
    EXPECT_EQ(w->Tabela->item(1, 9)->text(), "10.03.2012");
    EXPECT_EQ(w->Tabela->item(1, 10)->text(), "12.03.2012");
    EXPECT_EQ(w->Tabela->item(0, 9)->text(), "");

    // The January run is calculated, then paid later than planned: its dates are set afterwards,
    // the second box left empty keeps its date.
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                      w->Tabela->visualRect(w->Tabela->model()->index(0, 0)).center());
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    EXPECT_EQ(w->Tabela->item(0, 7)->text(), "Da");
    // Back in the window after the progress window: the operator clicks it again.
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    vtipkaj(w->txtDatumi, "06022012");
    vtipkaj(w->txtDatump, "06022012");
    QTest::mouseClick(w->cmdDatumi, Qt::LeftButton);
    EXPECT_EQ(vrsta("SELECT datumi, datump, status FROM datumobr WHERE datumo = '2012-01-31'"),
              (QVector<QVariant>{QDate(2012, 2, 6), QDate(2012, 2, 6), "O"}));
    w->txtDatump->clear();
    vtipkaj(w->txtDatumi, "07022012");
    QTest::mouseClick(w->cmdDatumi, Qt::LeftButton);
    EXPECT_EQ(vrsta("SELECT datumi, datump FROM datumobr WHERE datumo = '2012-01-31'"),
              (QVector<QVariant>{QDate(2012, 2, 7), QDate(2012, 2, 6)}));
    EXPECT_EQ(w->izbraniDatum(), QDate(2012, 1, 31));
    EXPECT_EQ(w->Tabela->item(0, 9)->text(), "07.02.2012");
    EXPECT_EQ(w->Tabela->item(0, 10)->text(), "06.02.2012");
    EXPECT_EQ(vrsta("SELECT datumi FROM datumobr WHERE datumo = '2012-02-29'"),
              (QVector<QVariant>{QDate(2012, 3, 10)}));
    w->resize(1000, 640);
    testpomoc::pump();
    slikaj(w, "Obracun_datumi");
}

// A payout date that is no date is not stored in silence: "Shrani datuma izplačila" says why,
// names the box, and leaves the focus there with what was typed.
TEST_F(OknaObracuna, APayoutDateThatIsNoDateIsNamedAndNothingIsStored)
{
    sp::pocistiZgodovino();
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    auto *w = odpriAktivno();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                      w->Tabela->visualRect(w->Tabela->model()->index(0, 0)).center());
    QTest::mouseClick(w->txtDatumi, Qt::LeftButton);
    ASSERT_TRUE(celoIzbrano(w->txtDatumi));
    QTest::keyClicks(w->txtDatumi, "31022012");
    QTest::mouseClick(w->cmdDatumi, Qt::LeftButton);
    // The refused box takes the focus back through the event loop.
    testpomoc::pump();
    QStringList sporocila;
    for (const auto &z : sp::zgodovina())
        sporocila << z.naslov + ": " + z.besedilo;
    EXPECT_EQ(sporocila, QStringList{"Napaka: Napačen datum!\r\nDatum izplačila: 31.02.2012"});
    EXPECT_TRUE(w->txtDatumi->hasFocus());
    EXPECT_EQ(w->txtDatumi->displayText(), "31.02.2012");
    EXPECT_EQ(vrsta("SELECT datumi, datump FROM datumobr WHERE datumo = '2012-01-31'"),
              (QVector<QVariant>{QVariant(), QVariant()}));
}

// The range typed as the operator types it: a click into the box, its text selected over, Tab out.
void vpisiRazpon(QComboBox *c, const QString &t)
{
    QLineEdit *e = c->lineEdit();
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClicks(e, t);
    QTest::keyClick(e, Qt::Key_Tab);
}

// Employees with uncalculated lines in the run whom the range leaves out are named in the end's message.
TEST_F(OknaObracuna, EmployeesWithLinesLeftOutByTheRangeAreNamed)
{
    const struct {
        const char *od, *do_;
        const char *izven; // the message's lines after the count, none when the range takes them all
    } primeri[] = {
        {"000001", "000002",
         "Neobračunani zaposleni z vrsticami v obračunu, izven izbranega razpona:\r"
         "000003 Priimek000003 Ime"},
        {"000002", "000002",
         "Neobračunani zaposleni z vrsticami v obračunu, izven izbranega razpona:\r"
         "000001 Priimek000001 Ime\r000003 Priimek000003 Ime"},
        {"000001", "000003", nullptr},
    };
    for (const auto &pr : primeri) {
        SCOPED_TRACE(std::string(pr.od) + "-" + pr.do_);
        cn().execute("DELETE FROM prometvp");
        cn().execute("DELETE FROM prometp");
        for (const char *o : {"000001", "000002", "000003"})
            vrstica(o, "2012-01-31", "01", 168, 100);
        QList<sp::Zahteva> sporocila;
        sp::nastaviScenarij({[&](const sp::Zahteva &z) {
                                 sporocila << z;
                                 return int(sp::Ok);
                             },
                             {}});
        Obracun *w = odpriAktivno();
        ASSERT_NE(w, nullptr);
        w->Tabela->selectRow(0);
        vpisiRazpon(w->cboOd, QString::fromLatin1(pr.od));
        vpisiRazpon(w->cboDo, QString::fromLatin1(pr.do_));
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        ASSERT_EQ(sporocila.size(), 1);
        const QStringList vrstice = sporocila[0].besedilo.split(u'\r');
        EXPECT_TRUE(vrstice[0].startsWith("Obračunanih zaposlenih: ")) << vrstice[0].toStdString();
        if (pr.izven) {
            EXPECT_TRUE(sporocila[0].besedilo.endsWith(QString::fromUtf8(pr.izven)))
                << sporocila[0].besedilo.toStdString();
            EXPECT_TRUE(sporocila[0].gumbi & sp::Opozorilo);
        } else {
            EXPECT_EQ(vrstice.size(), 1) << sporocila[0].besedilo.toStdString();
        }
        delete w;
    }
}

// The range and the options of a calculation come back in the company they were typed in, not in another.
TEST_F(OknaObracuna, TheRangeOfACalculationComesBackInItsOwnCompanyOnly)
{
    for (const char *o : {"000001", "000002", "000003"})
        vrstica(o, "2012-01-31", "01", 168, 100);
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    session.sekcijaFirme = "FIRMA2";
    Obracun *w = odpriAktivno();
    ASSERT_NE(w, nullptr);
    w->Tabela->selectRow(0);
    vpisiRazpon(w->cboOd, "000002");
    vpisiRazpon(w->cboDo, "000002");
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    delete w;
    const struct {
        const char *firma, *od, *do_;
    } primeri[] = {
        {"POTI", "000001", "000003"}, {"FIRMA1", "000001", "000003"}, {"FIRMA2", "000002", "000002"}};
    for (const auto &pr : primeri) {
        SCOPED_TRACE(pr.firma);
        session.sekcijaFirme = QString::fromLatin1(pr.firma);
        w = odpriAktivno();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->cboOd->currentText(), pr.od);
        EXPECT_EQ(w->cboDo->currentText(), pr.do_);
        delete w;
    }
}

TEST_F(OknaObracuna, EnterMovesOnAndTheBoxesOfACalculationComeBackTheSameDay)
{
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    auto *w = odpriAktivno();
    ASSERT_NE(w, nullptr);
    // Enter in a box moves on as Tab does, through the boxes of a new run and of the range.
    struct Korak {
        QWidget *od, *do_;
    } koraki[] = {{w->txtDatumo, w->cboTip}, {w->txtTocka, w->txtOpis}, {w->cboOd, w->cboDo}};
    for (const Korak &k : koraki) {
        k.od->setFocus();
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        EXPECT_TRUE(k.do_->hasFocus() || k.do_->isAncestorOf(QApplication::focusWidget()))
            << k.od->objectName().toStdString();
    }
    w->cboOd->setEditText("000002");
    w->chkMin->setChecked(true);
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    delete w;
    auto *w2 = qobject_cast<Obracun *>(app::Okna::odpri("Obracun"));
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(w2->cboOd->currentText(), "000002");
    EXPECT_TRUE(w2->chkMin->isChecked());

    auto *n = qobject_cast<netobruto *>(app::Okna::odpri("netobruto"));
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(n));
    QTest::keyClicks(n->txtNeto, "500");
    QTest::keyClicks(n->txtSplosna, "01");
    n->txtSplosna->setFocus();
    QTest::keyClick(n->txtSplosna, Qt::Key_Return);
    EXPECT_TRUE(n->txtOsebna->hasFocus());
    n->txtSkupina->setFocus();
    QTest::keyClick(n->txtSkupina, Qt::Key_Return);
    EXPECT_FALSE(n->lblBruto->text().isEmpty());
    delete n;
    auto *n2 = qobject_cast<netobruto *>(app::Okna::odpri("netobruto"));
    ASSERT_NE(n2, nullptr);
    EXPECT_EQ(n2->txtSplosna->text(), "01");
    EXPECT_EQ(n2->txtNeto->text(), "500");
}

TEST_F(OknaObracuna, NetToGrossToTheCent)
{
    payroll::calc::Sifranti s;
    s.nalozi(cn());
    const payroll::calc::OlajsaveDelavca o{"01", {}, {}};
    // 1500,00: contributions 232,50 + 95,40 + 2,10 + 1,50 = 331,50, advance 170,98, net 997,52.
    const auto r = payroll::calc::netoVBruto(s, Money::fromRaw(9975200), o, "01", 2);
    EXPECT_TRUE(r.najden);
    EXPECT_EQ(r.bruto, Money::fromInt(1500));
    EXPECT_EQ(r.akontacija, Money::fromRaw(1709800));
    EXPECT_EQ(r.prispevkiDelodajalca, Money::fromRaw(1327500)); // 1500 x 8,85 %
    for (int64_t centi : {1, 50000, 99752, 150000, 250000, 1234567}) {
        const Money neto = Money::fromRaw(centi * 100);
        const auto b = payroll::calc::netoVBruto(s, neto, o, "01", 2);
        const auto manj = payroll::calc::izBruta(s, b.bruto - Money::fromRaw(100), o, "01", 2);
        EXPECT_GE(b.neto, neto) << centi;
        EXPECT_LT(manj.neto, neto) << centi;
    }

    auto *w = qobject_cast<netobruto *>(app::Okna::odpri("netobruto"));
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->txtNeto, "997,52");
    QTest::keyClicks(w->txtSplosna, "01");
    QTest::keyClick(w->txtNeto, Qt::Key_Return);
    EXPECT_EQ(w->lblBruto->text(), "1.500,00");
    EXPECT_EQ(w->lblAkontacija->text(), "170,98");
    EXPECT_EQ(w->lblNeto->text(), "997,52");
    EXPECT_EQ(w->lblStrosek->text(), "1.632,75");
    slikaj(w, "netobruto");
}

TEST_F(OknaObracuna, AFaultLeavesTheRunUnmarkedAndOneMessageSaysHowManyWereLeftAndWhy)
{
    for (const char *o : {"000001", "000002", "000003"})
        vrstica(o, "2012-01-31", "01", 168, 100);
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER poln BEFORE INSERT ON prometp WHEN NEW.delavec >= '000002' "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    sp::nastaviScenarij({[](const sp::Zahteva &z) { return int(z.gumbi & sp::DaNe ? sp::Da : sp::Ok); }, {}});
    sp::pocistiZgodovino();
    auto *w = qobject_cast<Obracun *>(app::Okna::odpri("Obracun"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(testpomoc::pocakajOkno(w, testpomoc::Odziv::Prikazano));
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                      w->Tabela->visualRect(w->Tabela->model()->index(0, 0)).center());
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    QStringList besedila;
    for (const auto &z : sp::zgodovina())
        besedila << z.besedilo;
    // The operator goes on after the first failure; the same fault at the next one ends the run.
    EXPECT_EQ(
        besedila,
        QStringList({"Zaposleni 000002: database or disk is full\r\rNadaljujem z naslednjim zaposlenim?",
                     "Obračunanih zaposlenih: 1 od 3\rNeobračunanih zaposlenih: 2\r"
                     "Vzrok: database or disk is full\rObračun ni označen kot obračunan."}));
    EXPECT_EQ(w->Tabela->item(0, 7)->text(), "Ne");
    EXPECT_EQ(w->Tabela->item(0, 8)->text(), "");
}

// Whenever the calculation leaves the run unmarked, its window says so and why: also where every
// employee went through and only the run's last step failed.
TEST_F(OknaObracuna, ARunLeftUnmarkedIsToldWithItsReason)
{
    for (const char *o : {"000001", "000002", "000003"})
        vrstica(o, "2012-01-31", "01", 168, 100);
    struct Primer {
        const char *ime, *sprozilec, *od, *do_, *sporocilo;
        bool opozorilo;
        const char *oznacen;
    };
    const Primer primeri[] = {
        {"the mark refused",
         "CREATE TRIGGER oznaka BEFORE UPDATE ON datumobr WHEN NEW.status = 'O' "
         "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END",
         "000001", "000003",
         "Obračunanih zaposlenih: 3\rVzrok: disk I/O error\rObračun ni označen kot obračunan.", true, "Ne"},
        {"no employee in the range", nullptr, "000007", "000009",
         "Obračunanih zaposlenih: 0\rVzrok: v izbranem razponu ni zaposlenih\rObračun ni označen kot "
         "obračunan.",
         true, "Ne"},
        {"whole", nullptr, "000001", "000003", "Obračunanih zaposlenih: 3", false, "Da"},
    };
    auto *w = qobject_cast<Obracun *>(app::Okna::odpri("Obracun"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(testpomoc::pocakajOkno(w, testpomoc::Odziv::Prikazano));
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    for (const Primer &pr : primeri) {
        SCOPED_TRACE(pr.ime);
        // The refusing trigger is SQLite's own: it goes on the file beneath the SQL Server mode.
        testsupport::naDatoteki(cn()).execute("DROP TRIGGER IF EXISTS oznaka");
        if (pr.sprozilec)
            testsupport::naDatoteki(cn()).execute(pr.sprozilec);
        sp::pocistiZgodovino();
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                          w->Tabela->visualRect(w->Tabela->model()->index(0, 0)).center());
        for (auto [polje, besedilo] : {std::pair{w->cboOd, pr.od}, {w->cboDo, pr.do_}}) {
            QTest::mouseClick(polje->lineEdit(), Qt::LeftButton);
            polje->lineEdit()->selectAll();
            QTest::keyClicks(polje->lineEdit(), besedilo);
        }
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(sp::zgodovina().first().besedilo, pr.sporocilo);
        EXPECT_EQ(bool(sp::zgodovina().first().gumbi & sp::Opozorilo), pr.opozorilo);
        EXPECT_EQ(w->Tabela->item(0, 7)->text(), pr.oznacen);
    }
}

TEST_F(OknaObracuna, ARunCalculatedOnAnotherWorkstationIsWaitedForOrLeft)
{
    for (const char *o : {"000001", "000002", "000003"})
        vrstica(o, "2012-01-31", "01", 168, 100);
    // Another workstation's program has the run (a connection of its own holds its lock).
    db::Connection drugi;
    drugi.openFile(dir.filePath("RV.MDB"));
    auto zaklep = std::make_unique<payroll::calc::ZaklepObracuna>(drugi, QDate(2012, 1, 31));
    ASSERT_TRUE(zaklep->zakleni("janez", QDateTime(QDate(2012, 2, 3), QTime(9, 15, 0))));
    const QString vprasanje = "Obračun 31.01.2012 izračunava uporabnik janez na drugi delovni postaji "
                              "od 03.02.2012 09:15:00.\r\rPočakam, da konča?";
    auto *w = qobject_cast<Obracun *>(app::Okna::odpri("Obracun"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(testpomoc::pocakajOkno(w, testpomoc::Odziv::Prikazano));
    for (int odgovor : {int(sp::Ne), int(sp::Da)}) {
        sp::nastaviScenarij(
            {[&](const sp::Zahteva &z) { return z.gumbi & sp::DaNe ? odgovor : int(sp::Ok); }, {}});
        sp::pocistiZgodovino();
        // Once the question is answered and the calculation waits, the progress window says for whom;
        // the other workstation then finishes.
        QString cakanje;
        QTimer gleda;
        QObject::connect(&gleda, &QTimer::timeout, [&] {
            Frmstatus *st = testpomoc::napredek();
            if (!zaklep || sp::zgodovina().isEmpty() || !st)
                return;
            cakanje = st->Label1->text();
            if (odgovor == sp::Da)
                slikaj(st, "Obracun_cakanje");
            zaklep.reset();
        });
        gleda.start(0);
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                          w->Tabela->visualRect(w->Tabela->model()->index(0, 0)).center());
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        gleda.stop();
        ASSERT_FALSE(sp::zgodovina().isEmpty());
        EXPECT_EQ(sp::zgodovina().first().besedilo, vprasanje);
        if (odgovor == sp::Ne) {
            // Left: nothing calculated, no further message.
            EXPECT_EQ(sp::zgodovina().size(), 1);
            EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometp"), 0);
            EXPECT_EQ(w->Tabela->item(0, 7)->text(), "Ne");
            // The other workstation finishes before it takes the run again.
            zaklep.reset();
            zaklep = std::make_unique<payroll::calc::ZaklepObracuna>(drugi, QDate(2012, 1, 31));
            ASSERT_TRUE(zaklep->zakleni("janez", QDateTime(QDate(2012, 2, 3), QTime(9, 15, 0))));
        } else {
            EXPECT_TRUE(cakanje.startsWith("Čakam: Obračun 31.01.2012 izračunava uporabnik janez"))
                << cakanje.toStdString();
            EXPECT_EQ(sp::zgodovina().last().besedilo, "Obračunanih zaposlenih: 3");
            EXPECT_EQ(w->Tabela->item(0, 7)->text(), "Da");
            EXPECT_EQ(stevilo("SELECT COUNT(*) FROM prometp WHERE sifra = '99'"), 3);
        }
    }
}

} // namespace

// The boxes under the list follow the selected run, whether it is chosen by a click or by the
// arrow keys: a button that writes into the selected run starts from that run's own values, never
// from the run added last.
TEST_F(OknaObracuna, TheBoxesShowTheSelectedRun)
{
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    auto *w = odpriAktivno();
    ASSERT_NE(w, nullptr);
    vtipkaj(w->txtDatumo, "29022012");
    vtipkaj(w->txtDatumi, "10032012");
    vtipkaj(w->txtDatump, "12032012");
    QTest::mouseClick(w->txtOpis, Qt::LeftButton);
    QTest::keyClicks(w->txtOpis, "FEBRUAR");
    QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
    ASSERT_EQ(w->Tabela->rowCount(), 2);

    auto klikVrstice = [w](int vrsta) {
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                          w->Tabela->visualRect(w->Tabela->model()->index(vrsta, 2)).center());
    };
    struct Primer {
        int vrsta;
        bool tipke; // reached by the arrow keys from the other row rather than by a click
        const char *datumo, *tip, *opis, *datumi, *datump;
    } primeri[] = {
        {0, false, "31.01.2012", "P", "", "  .  .    ", "  .  .    "},
        {1, false, "29.02.2012", "P", "FEBRUAR", "10.03.2012", "12.03.2012"},
        {0, true, "31.01.2012", "P", "", "  .  .    ", "  .  .    "},
        {1, true, "29.02.2012", "P", "FEBRUAR", "10.03.2012", "12.03.2012"},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.vrsta * 2 + p.tipke);
        if (p.tipke) {
            w->Tabela->setFocus();
            QTest::keyClick(w->Tabela, p.vrsta == 0 ? Qt::Key_Up : Qt::Key_Down);
        } else {
            klikVrstice(p.vrsta);
        }
        EXPECT_EQ(w->izbraniDatum(), QDate::fromString(p.datumo, "dd.MM.yyyy"));
        EXPECT_EQ(w->txtDatumo->displayText(), p.datumo);
        EXPECT_EQ(w->cboTip->currentText(), p.tip);
        EXPECT_EQ(w->txtOpis->text(), p.opis);
        EXPECT_EQ(w->txtDatumi->displayText(), p.datumi);
        EXPECT_EQ(w->txtDatump->displayText(), p.datump);
    }

    // The January run gets only its contribution date: its payout date stays empty.
    klikVrstice(0);
    vtipkaj(w->txtDatump, "06022012");
    QTest::mouseClick(w->cmdDatumi, Qt::LeftButton);
    EXPECT_EQ(vrsta("SELECT datump FROM datumobr WHERE datumo = '2012-01-31'"),
              (QVector<QVariant>{QDate(2012, 2, 6)}));
    EXPECT_EQ(stevilo("SELECT COUNT(*) FROM datumobr WHERE datumo = '2012-01-31' AND datumi IS NULL"), 1);
    EXPECT_EQ(vrsta("SELECT datumi, datump FROM datumobr WHERE datumo = '2012-02-29'"),
              (QVector<QVariant>{QDate(2012, 3, 10), QDate(2012, 3, 12)}));
}

// A new run typed over the selected one starts with "Knjiži odtegljaje" ticked, as every new run
// does, whatever the selected run's box: a salary run typed over the advance takes its deductions.
// A box set by hand before the date is typed stays as the operator set it.
TEST_F(OknaObracuna, ANewRunTypedOverTheSelectedOneStartsWithItsDeductionsBoxTicked)
{
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    auto *w = odpriAktivno();
    ASSERT_NE(w, nullptr);
    auto klikniKljukico = [w] {
        QTest::mouseClick(w->chkOdtegljaji, Qt::LeftButton, {}, QPoint(8, w->chkOdtegljaji->height() / 2));
    };
    const struct {
        const char *izberi; // the run clicked in the list first, else the run added last stays selected
        int klikovPrej;     // clicks on the box before the date is typed
        const char *datum, *tip;
        int klikovPotem; // clicks on the box after the date
        const char *shranjeno;
    } primeri[] = {
        {nullptr, 0, "15022012", "A", 1, "N"},      {nullptr, 0, "20022012", "R", 0, "D"},
        {nullptr, 0, "29022012", "P", 0, "D"},      {nullptr, 1, "10032012", "A", 0, "N"},
        {"15.02.2012", 0, "31032012", "P", 0, "D"}, {"10.03.2012", 2, "15042012", "A", 0, "N"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.datum);
        if (p.izberi) {
            int vrsta = -1;
            for (int i = 0; i < w->Tabela->rowCount(); ++i)
                if (w->Tabela->item(i, 0)->text() == QLatin1String(p.izberi))
                    vrsta = i;
            ASSERT_GE(vrsta, 0);
            QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                              w->Tabela->visualRect(w->Tabela->model()->index(vrsta, 2)).center());
            ASSERT_EQ(w->txtDatumo->text(), QLatin1String(p.izberi));
            EXPECT_EQ(w->chkOdtegljaji->isChecked(),
                      stevilo("SELECT COUNT(*) FROM datumobr WHERE odtegljaji = 'D' AND datumo = ?",
                              {QDate::fromString(p.izberi, "dd.MM.yyyy")}) == 1);
        }
        const bool prej = w->chkOdtegljaji->isChecked();
        for (int i = 0; i < p.klikovPrej; ++i)
            klikniKljukico();
        vtipkaj(w->txtDatumo, QString::fromLatin1(p.datum));
        ASSERT_TRUE(w->cboTip->hasFocus());
        // The kind chosen by the arrows from the first, the salary.
        QTest::keyClick(w->cboTip, Qt::Key_Home);
        for (int i = 0; i < QByteArray("PAKRD").indexOf(p.tip[0]); ++i)
            QTest::keyClick(w->cboTip, Qt::Key_Down);
        EXPECT_EQ(w->cboTip->currentText(), QLatin1String(p.tip));
        if (p.klikovPrej == 0)
            EXPECT_TRUE(w->chkOdtegljaji->isChecked()) << "the new run's box, before any click";
        else
            EXPECT_EQ(w->chkOdtegljaji->isChecked(), p.klikovPrej % 2 ? !prej : prej);
        for (int i = 0; i < p.klikovPotem; ++i)
            klikniKljukico();
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        const QDate d = QDate::fromString(QString::fromLatin1(p.datum), "ddMMyyyy");
        const QVector<QVariant> shranjen =
            vrsta("SELECT TIP, odtegljaji FROM datumobr WHERE datumo = ?", {d});
        EXPECT_EQ(shranjen.value(0).toString() + "|" + shranjen.value(1).toString(),
                  QString::fromLatin1(p.tip) + "|" + p.shranjeno);
        // The run added is selected, and its boxes show it.
        EXPECT_EQ(w->izbraniDatum(), d);
        EXPECT_EQ(w->chkOdtegljaji->isChecked(), QLatin1String(p.shranjeno) == QLatin1String("D"));
    }
    EXPECT_TRUE(sp::zgodovina().isEmpty()) << sp::zgodovina().value(0).besedilo.toStdString();
}

// Each kind of run is added with its income-tax method: the month's pay, its advance and a cumulative
// run by the scale (L) with the month's relief, a holiday allowance and another payment at the year's
// average rate (P) without one. A Christmas bonus calculated from the list then bears its tax: as the
// year's first taxed payment, the scale's first rate on the bonus less its contributions.
TEST_F(OknaObracuna, EachKindOfRunIsAddedWithItsTaxMethodAndABonusRunBearsItsTax)
{
    sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    vp("30", "V", "01", "10", 100);
    auto *w = odpriAktivno();
    ASSERT_NE(w, nullptr);
    const struct {
        const char *datum, *tip, *nacin;
    } primeri[] = {{"31122012", "P", "L"},
                   {"15122012", "A", "L"},
                   {"28122012", "K", "L"},
                   {"18122012", "R", "P"},
                   {"20122012", "D", "P"}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.tip);
        vtipkaj(w->txtDatumo, QString::fromLatin1(p.datum));
        ASSERT_TRUE(w->cboTip->hasFocus());
        QTest::keyClick(w->cboTip, Qt::Key_Home);
        for (int i = 0; i < QByteArray("PAKRD").indexOf(p.tip[0]); ++i)
            QTest::keyClick(w->cboTip, Qt::Key_Down);
        ASSERT_EQ(w->cboTip->currentText(), QLatin1String(p.tip));
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        const QDate d = QDate::fromString(QString::fromLatin1(p.datum), "ddMMyyyy");
        const auto r = vrsta("SELECT TIP, nacindoh FROM datumobr WHERE datumo = ?", {d});
        EXPECT_EQ(r.value(0).toString() + "|" + r.value(1).toString(),
                  QString::fromLatin1(p.tip) + "|" + p.nacin);
    }
    // The bonus run, added last, is the one selected.
    ASSERT_EQ(w->izbraniDatum(), QDate(2012, 12, 20));
    vrstica("000001", "2012-12-20", "30", 0, 100, 300);
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    // 300 - 22,10 % = 66,30 of contributions: 233,70 x 16 % = 37,392; no relief (269,04 by the scale,
    // which left the bonus untaxed).
    const auto r = vrsta("SELECT osnova, vrednost, olajsava FROM prometp WHERE delavec = '000001' "
                         "AND sifra = '99' AND datumo = '2012-12-20'");
    ASSERT_EQ(r.size(), 3);
    EXPECT_NEAR(r[0].toDouble(), 233.70, 1e-9);
    EXPECT_NEAR(r[1].toDouble(), 37.39, 1e-9);
    EXPECT_NEAR(r[2].toDouble(), 0, 1e-9);
}
