// The M-4 window driven as an operator does: period typed, the build started, the paper printed.

#include "Okna.h"
#include "ParametriTiska.h"
#include "PokojninskiFixture.h"
#include "RegistracijaObrazci.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "frmOTISK.h"
#include "pension/Izpism4.h"
#include "pension/sifM4disk.h"
#include "ui/GridR.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace
{

using returns::pension::Izpism4;

class OknoM4 : public pokojtest::PokojninskiFixture
{
protected:
    void SetUp() override
    {
        PokojninskiFixture::SetUp();
        session.potIzpisi = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
        podjetje("SI12345678", "Šumi & Čož d.o.o.");
        returns::registrirajOkna();
        reporting::registrirajTisk();
        vp("01", "U", "", "");
        cn().execute("UPDATE vp SET m4 = 'R'");
        cn().execute("INSERT INTO enote (sifra, Naziv) VALUES ('01', '1234567890 Enota Kranj')");
        for (int i = 1; i <= 3; ++i) {
            const QString o = QString("000%1").arg(i);
            cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, emso, usposobljenost) "
                         "VALUES (?, ?, 'Ime', '0101980500000', '01')",
                         {o, "Priimek" + o});
            cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, status) "
                         "VALUES (?, '2024-06-30', '01', 160, 1000, 'O')",
                         {o});
        }
    }
    void TearDown() override
    {
        testpomoc::zapriTisk();
        PokojninskiFixture::TearDown();
    }
    Izpism4 *odpri()
    {
        auto *w = qobject_cast<Izpism4 *>(app::Okna::odpri("Izpism4"));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        testpomoc::pump();
        return w;
    }
    void vpisi(QLineEdit *e, const QString &t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, t);
    }
    int vrstic() { return cn().scalar("SELECT COUNT(*) FROM m4 WHERE LETO = 2024").toInt(); }
};

// The review opens the year's M-4 rows with the dialog's payer and funds of hours; the list
// already open keeps what it shows when the button is pressed again.
TEST_F(OknoM4, TheReviewOpensOnTheDialogsPayerAndHours)
{
    Izpism4 *w = odpri();
    vpisi(w->URteden, "40");
    vpisi(w->Urleto, "2088");
    QTest::mouseClick(w->PregledM4, Qt::LeftButton);
    testpomoc::pump();
    auto *s = qobject_cast<returns::pension::sifM4disk *>(app::Okna::odprto("sifM4disk"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->REGSTEV->text(), w->Regstev->text());
    EXPECT_EQ(s->urteden->text(), "40");
    EXPECT_EQ(s->Urleto->text(), "2088");
    EXPECT_EQ(s->LETO->currentText(), QString::number(QDate::currentDate().year() - 1));

    // The operator goes back to the dialog, which the window manager makes active again.
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    vpisi(w->URteden, "38");
    QTest::mouseClick(w->PregledM4, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(app::Okna::odprto("sifM4disk"), s);
    EXPECT_EQ(s->urteden->text(), "40");
    s->close();
}

TEST_F(OknoM4, OpensWithItsDefaultsAndFitsTheScreen)
{
    Izpism4 *w = odpri();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "IZPIS PODATKOV ZA M4");
    EXPECT_EQ(w->URteden->text(), "40");
    EXPECT_EQ(w->stranod->text(), "1");
    EXPECT_FALSE(w->Zap[1]->isEnabled());
    for (const char *ime :
         {"Zap", "strm", "ENOTA", "Regstev", "URteden", "Urleto", "poenotah", "stranod", "strando",
          "stevilozav", "Datumod", "Datumdo", "izpis", "Preklici", "kreiraj", "PregledM4"})
        EXPECT_NE(w->findChild<QWidget *>(ime), nullptr) << ime;
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(QRect(QPoint(0, 0), testpomoc::zOkvirjem(w).size())));
    vpisi(w->Datumod, "01.01.2024");
    vpisi(w->Datumdo, "31.12.2024");
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "Izpism4.png"));
}

TEST_F(OknoM4, AUnitNamedByItsNumberFillsTheRegistrationNumber)
{
    Izpism4 *w = odpri();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->ENOTA->lineEdit(), Qt::LeftButton);
    w->ENOTA->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->ENOTA->lineEdit(), "01");
    QTest::mouseClick(w->Regstev, Qt::LeftButton);
    w->Regstev->setFocus(Qt::MouseFocusReason);
    testpomoc::pump();
    EXPECT_EQ(w->NazivENOTE->text(), "1234567890 Enota Kranj");
    EXPECT_EQ(w->Regstev->text(), "1234567890");
}

TEST_F(OknoM4, BuildWarnsOfMissingAnnualHoursAndAsksBeforeReplacingTheYear)
{
    QStringList vprasano;
    int odgovor = rv::sporocilo::Ok;
    rv::sporocilo::nastaviScenarij({[&](const rv::sporocilo::Zahteva &z) {
                                        vprasano << z.besedilo;
                                        return odgovor;
                                    },
                                    {}});
    Izpism4 *w = odpri();
    ASSERT_NE(w, nullptr);
    vpisi(w->Datumod, "1,1,2024");
    vpisi(w->Datumdo, "31.12.2024");
    QTest::mouseClick(w->kreiraj, Qt::LeftButton);
    ASSERT_FALSE(vprasano.isEmpty());
    EXPECT_EQ(vprasano[0],
              "Letnega sklada ur niste vnesli - potrebno bo dopolniti podatke ali ponoviti kreiranje!");
    EXPECT_EQ(vrstic(), 3);
    EXPECT_EQ(w->izbor().odDatuma, QDate(2024, 1, 1));

    cn().execute("UPDATE m4 SET priimek = 'Popravljen'");
    vprasano.clear();
    odgovor = rv::sporocilo::Preklici;
    vpisi(w->Urleto, "2088");
    QTest::mouseClick(w->kreiraj, Qt::LeftButton);
    ASSERT_EQ(vprasano.size(), 1);
    EXPECT_TRUE(vprasano[0].startsWith("Za leto  2024 so podatki že pripravljeni."));
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM m4 WHERE priimek = 'Popravljen'").toInt(), 3);
    EXPECT_TRUE(w->kreiraj->isEnabled());
}

TEST_F(OknoM4, OldPrintCountsPersonsAndSheetsUnlessANumberIsTyped)
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    for (const char *stevilo : {"", "50"}) {
        Izpism4 *w = odpri();
        ASSERT_NE(w, nullptr);
        vpisi(w->Datumod, "01.01.2024");
        w->Datumdo->clear();
        w->stevilozav->setText(stevilo);
        QTest::mouseClick(w->izpis, Qt::LeftButton);
        const QVariantList &par = testpomoc::parametriTiska();
        ASSERT_EQ(par.size(), 13);
        EXPECT_EQ(par[1].toString().count("01.01.2024"), 2) << par[1].toString().toStdString(); // one day
        EXPECT_EQ(par[12].toString(), *stevilo ? "50" : "0");
        EXPECT_EQ(par[11].toString(), *stevilo ? "" : "1");
        EXPECT_EQ(testpomoc::imeTiska(), "POR_M4");
        testpomoc::pump();
        testpomoc::zapriTisk();
    }
}

TEST_F(OknoM4, RememberedBoxesAreLookedUpAgainBeforeAnAction)
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    Izpism4 *w = odpri();
    ASSERT_NE(w, nullptr);
    vpisi(w->Datumod, "01.01.2024");
    vpisi(w->Datumdo, "31.12.2024");
    vpisi(w->Urleto, "2088");
    // As the double-click restores them: into the boxes, without leaving them.
    const struct {
        const char *zap0, *zap1, *enota, *zarisce;
    } primeri[] = {{"0'1", "", "", "Zap"}, {"0002", "0001", "", "Zap"}, {"", "", "99", "ENOTA"}};
    for (const auto &p : primeri) {
        w->Zap[0]->setEditText(p.zap0);
        w->Zap[1]->setEnabled(true);
        w->Zap[1]->setEditText(p.zap1);
        w->ENOTA->setEditText(p.enota);
        if (reporting::frmOTISK *o = testpomoc::oknoTiska())
            o->izpis().ImeIzpisa.clear();
        for (QPushButton *b : {w->kreiraj, w->izpis}) {
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(vrstic(), 0) << p.zap0;
            EXPECT_TRUE(testpomoc::imeTiska().isEmpty()) << p.zap0;
            QWidget *f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            while (f && !f->objectName().startsWith(p.zarisce))
                f = f->parentWidget();
            EXPECT_NE(f, nullptr) << p.zap0 << " " << QApplication::focusWidget()->objectName().toStdString();
        }
    }
    w->Zap[0]->setEditText("0001");
    w->Zap[1]->setEditText("0002");
    w->ENOTA->setEditText("");
    QTest::mouseClick(w->kreiraj, Qt::LeftButton);
    EXPECT_EQ(vrstic(), 2);
    EXPECT_EQ(w->NazivP[0]->text(), "Priimek0001 Ime");
}

// Leaving an employee box: an unknown employee or an upper bound below the lower one keeps the
// focus in the box; an emptied lower bound empties and locks the upper one.
TEST_F(OknoM4, TheEmployeeRangeIsCheckedOnLeavingItsBoxes)
{
    Izpism4 *w = odpri();
    ASSERT_NE(w, nullptr);
    const auto tipkaj = [&](int i, const QString &t) {
        vpisi(w->Zap[i]->lineEdit(), t);
        if (t.isEmpty())
            QTest::keyClick(w->Zap[i]->lineEdit(), Qt::Key_Delete);
        QTest::keyClick(w->Zap[i]->lineEdit(), Qt::Key_Tab);
        testpomoc::pump();
    };
    const auto vBoxu = [](QComboBox *c) {
        return QApplication::focusWidget() == c || QApplication::focusWidget() == c->lineEdit();
    };
    tipkaj(0, "9999");
    EXPECT_TRUE(vBoxu(w->Zap[0]));
    EXPECT_EQ(w->NazivP[0]->text(), "");
    EXPECT_FALSE(w->Zap[1]->isEnabled());
    tipkaj(0, "0002");
    EXPECT_EQ(w->NazivP[0]->text(), "Priimek0002 Ime");
    EXPECT_TRUE(w->Zap[1]->isEnabled());
    EXPECT_FALSE(vBoxu(w->Zap[0]));
    tipkaj(1, "0001");
    EXPECT_TRUE(vBoxu(w->Zap[1]));
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/Izpism4_obseg.png"));
    tipkaj(1, "0003");
    EXPECT_FALSE(vBoxu(w->Zap[1]));
    EXPECT_EQ(w->NazivP[1]->text(), "Priimek0003 Ime");
    tipkaj(0, "");
    EXPECT_FALSE(vBoxu(w->Zap[0]));
    EXPECT_FALSE(w->Zap[1]->isEnabled());
    EXPECT_EQ(w->Zap[1]->currentText(), "");
    EXPECT_EQ(w->NazivP[0]->text(), "");
}

// A lower bound typed above the upper one and unknown: the lower box refuses and takes the focus
// back from the upper box, which had it only in passing and is not checked on giving it back, so
// the focus rests in the lower box instead of bouncing between the two.
TEST_F(OknoM4, ARefusedBoundDoesNotBounceTheFocusWithTheOtherBox)
{
    Izpism4 *w = odpri();
    ASSERT_NE(w, nullptr);
    const auto tipkaj = [&](int i, const QString &t) {
        vpisi(w->Zap[i]->lineEdit(), t);
        QTest::keyClick(w->Zap[i]->lineEdit(), Qt::Key_Tab);
        testpomoc::pump();
    };
    const auto vBoxu = [](QComboBox *c, QWidget *f) { return f && (f == c || f == c->lineEdit()); };
    tipkaj(0, "0001");
    tipkaj(1, "0002");
    ASSERT_EQ(w->NazivP[1]->text(), "Priimek0002 Ime");
    int vStarega = 0, vZgornjega = 0;
    const auto povezava = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *nov) {
        vStarega += vBoxu(w->Zap[0], nov);
        vZgornjega += vBoxu(w->Zap[1], nov);
    });
    tipkaj(0, "0009");
    for (int i = 0; i < 10; ++i)
        testpomoc::pump();
    QObject::disconnect(povezava);
    EXPECT_TRUE(vBoxu(w->Zap[0], QApplication::focusWidget()));
    // Tab once into the upper box, and once back: no more moves.
    EXPECT_EQ(vZgornjega, 1);
    EXPECT_EQ(vStarega, 2);
    EXPECT_EQ(w->Zap[0]->currentText(), "0009");
    EXPECT_EQ(w->Zap[1]->currentText(), "0002");
}

TEST_F(OknoM4, OldPaperM4ToPdf)
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    auto *w = qobject_cast<Izpism4 *>(app::Okna::odpri("Izpism4"));
    ASSERT_NE(w, nullptr);
    w->Datumod->setText("01.01.2024");
    w->Datumdo->setText("31.12.2024");
    w->Regstev->setText("5012345678");
    QTest::mouseClick(w->izpis, Qt::LeftButton);
    ASSERT_EQ(testpomoc::imeTiska(), "POR_M4");
    const QString besedilo = pokojtest::natisniPdf("POR_M4");
    for (const char *b : {"PODATKI O ZAVAROVANCIH ZA M-4", "Registrska številka zavezanca: 5012345678",
                          "v obdobju od: 01.01.2024", "Priimek0001 Ime", "Priimek0003 Ime", "0101980500000",
                          "12 00", "1.000,00", "3.000,00", "Število zavarovancev: 3"})
        EXPECT_TRUE(besedilo.contains(QString::fromUtf8(b))) << b << "\n" << besedilo.toStdString();
}

} // namespace
