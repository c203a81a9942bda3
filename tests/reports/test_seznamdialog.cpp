#include "ParametriTiska.h"
#include "SeznamiFixture.h"
#include "db/Connection.h"
#include "frmOTISK.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
namespace sp = rv::sporocilo;
using reports::SeznamDialog;

// A dialog of the employee range and a period, as the payroll lists have.
class PoskusniDialog : public SeznamDialog
{
public:
    static reports::Razporeditev razporeditev()
    {
        reports::Razporeditev r;
        r.ime = QStringLiteral("PoskusniDialog");
        r.naslov = QStringLiteral("IZPIS POSKUSA");
        r.datumOd = r.datumDo = true;
        r.pari = {reports::zaposleni()};
        r.sort = {QStringLiteral("Priimek"), QStringLiteral("Številka")};
        r.imeIzpisa = QStringLiteral("POR_poskus");
        r.mejaPAR = 2;
        return r;
    }
    PoskusniDialog() : SeznamDialog(razporeditev()) { naloziSpomin(); }

protected:
    bool napolniPAR(QVariantList &par) override
    {
        par[1] = QStringLiteral("& true ");
        par[2] = Opsort[1]->isChecked() ? QStringLiteral("& oznaka") : QStringLiteral("& priimek");
        return true;
    }
};

class SeznamDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::odpriPodjetje(dir, session);
        for (const auto &[o, p, i] :
             {std::tuple{"0001", "Novak", "Ana"}, {"0005", "Kos", "Jure"}, {"0009", "Zupan", "Eva"}})
            session.cnRV->execute("INSERT INTO sifzaposleni (oznaka, priimek, ime) VALUES (?, ?, ?)",
                                  {QString(o), QString::fromUtf8(p), QString::fromUtf8(i)});
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
        reporting::registrirajTisk();
    }
    void TearDown() override
    {
        // The print window "Dodaj" opened is the registry's: let go of it here.
        app::Okna::zapriVse();
        testpomoc::pump();
        session.closeConnections();
        sp::ponastaviScenarij();
    }
    // Types into a box and leaves it with Tab, as the operator does.
    static void vpisi(QWidget *polje, const QString &t)
    {
        polje->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(testpomoc::kamTipke(), t);
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Tab);
        testpomoc::pump();
    }

    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
};

TEST_F(SeznamDialogTest, DateBoxesAreCompletedAndChecked)
{
    auto *d = new PoskusniDialog;
    d->show();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d));
    const QString leto = QString::number(QDate::currentDate().year());
    const QString mesec = QDate::currentDate().toString("MM");
    struct Primer {
        const char *vpis;
        QString pricakovano;
    } primeri[] = {
        {"0503", "05.03." + leto},
        {"07", "07." + mesec + "." + leto},
        {"01,02,2024", "01.02.2024"},
        {"", "  .  .    "},
    };
    for (const Primer &p : primeri) {
        d->Datumod->setFocus();
        QApplication::processEvents();
        d->Datumod->clear();
        QTest::keyClicks(d->Datumod, p.vpis);
        QTest::keyClick(d->Datumod, Qt::Key_Tab);
        testpomoc::pump();
        EXPECT_EQ(d->Datumod->displayText(), p.pricakovano) << p.vpis;
    }
    // Not a date: the focus stays in the box.
    d->Datumod->setFocus();
    QTest::keyClicks(d->Datumod, "31022024");
    QTest::keyClick(d->Datumod, Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(QApplication::focusWidget(), d->Datumod);
    d->close();
}

TEST_F(SeznamDialogTest, EmployeeRangeChecksAndPicker)
{
    auto *d = new PoskusniDialog;
    d->show();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d));
    SeznamDialog::Par &p = d->par(0);
    // Lower-case letters come out as capitals; a found number shows the name.
    vpisi(p.polje[0], "0005");
    EXPECT_EQ(p.naziv[0]->text(), "Kos Jure");
    EXPECT_TRUE(p.polje[1]->isEnabled());
    // Below box 0: refused; the focus stays.
    vpisi(p.polje[1], "0001");
    EXPECT_EQ(QApplication::focusWidget(), p.polje[1]);
    p.polje[1]->setEditText("");
    vpisi(p.polje[1], "0009");
    EXPECT_EQ(p.naziv[1]->text(), "Zupan Eva");
    // Unknown number: stays.
    p.polje[0]->setFocus();
    p.polje[0]->setEditText("0004");
    QTest::keyClick(p.polje[0]->lineEdit(), Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(QApplication::focusWidget(), p.polje[0]);
    // Emptied box 0 clears and disables box 1.
    p.polje[0]->setEditText("");
    QTest::keyClick(p.polje[0]->lineEdit(), Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_FALSE(p.polje[1]->isEnabled());
    EXPECT_EQ(p.polje[1]->currentText(), "");
    EXPECT_EQ(p.naziv[0]->text(), "");
    EXPECT_EQ(p.naziv[1]->text(), "");
    // Down opens the list on the first number not below the typed one.
    p.polje[0]->setFocus();
    p.polje[0]->setEditText("0003");
    QTest::keyClick(p.polje[0]->lineEdit(), Qt::Key_Down);
    testpomoc::pump();
    GridR &g = GridR::instance();
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(p.polje[0]->currentText(), "0005");
    EXPECT_TRUE(testpomoc::zapriIzbirnik(&g, d));
    // Lower case typed comes out upper.
    p.polje[0]->setEditText("");
    p.polje[0]->setFocus();
    QTest::keyClicks(p.polje[0]->lineEdit(), "ab1");
    EXPECT_EQ(p.polje[0]->currentText(), "AB1");
    d->close();
}

TEST_F(SeznamDialogTest, HandOverFillsSessionAndRemembersTheValues)
{
    auto *d = new PoskusniDialog;
    d->show();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d));
    // Without a first date nothing is handed over.
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d->Datumod);
    const QRect zaslon(0, 0, 1024, 768);
    EXPECT_TRUE(zaslon.contains(testpomoc::zOkvirjem(d))) << d->width() << "x" << d->height();
    vpisi(d->Datumod, "01032024");
    vpisi(d->Datumdo, "31032024");
    d->Opsort[1]->setChecked(true);
    d->Check1->setChecked(true);
    testpomoc::posnemiNaZaslonu(d, "SeznamDialog.png");
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    EXPECT_EQ(d->odDatuma(), QDate(2024, 3, 1));
    EXPECT_EQ(d->doDatuma(), QDate(2024, 3, 31));
    testpomoc::pump();
    ASSERT_EQ(testpomoc::parametriTiska().size(), 3);
    EXPECT_EQ(testpomoc::parametriTiska().at(2).toString(), "& oznaka");
    reporting::frmOTISK &o = testpomoc::tisk();
    EXPECT_EQ(o.izpis().ImeIzpisa, "POR_poskus");
    EXPECT_TRUE(o.isVisible());
    EXPECT_FALSE(o.Command3->isVisible());

    // Opened again the same day: the values are back, the labels empty.
    auto *e = new PoskusniDialog;
    QPointer<PoskusniDialog> ziv(e);
    ASSERT_TRUE(testpomoc::pokaziAktivno(e));
    EXPECT_EQ(e->Datumod->displayText(), "01.03.2024");
    EXPECT_EQ(e->Datumdo->displayText(), "31.03.2024");
    EXPECT_TRUE(e->Opsort[1]->isChecked());
    EXPECT_TRUE(e->Check1->isChecked());
    // Esc closes without saving.
    e->Datumod->setFocus();
    QTest::keyClick(e->Datumod, Qt::Key_Escape);
    testpomoc::pump();
    EXPECT_TRUE(ziv.isNull() || !ziv->isVisible());
}

} // namespace

namespace
{
bool vBoxuSeznama(QComboBox *c, QWidget *f)
{
    return f && (f == c || f == c->lineEdit());
}
} // namespace

// An unknown lower code above the upper one left by Tab: the lower box refuses and takes the focus
// back once from the upper box, which had it only in passing and is not checked on giving it back
// (it would refuse too, standing below the lower code); the two never bounce it between them.
TEST_F(SeznamDialogTest, ARefusedLowerCodeTakesTheFocusBackOnce)
{
    auto *d = new PoskusniDialog;
    d->show();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(d));
    testpomoc::pump();
    SeznamDialog::Par &p = d->par(0);
    const auto tipkaj = [&](int i, const QString &t) {
        QLineEdit *e = p.polje[i]->lineEdit();
        QTest::mouseClick(e, Qt::LeftButton);
        testpomoc::pump();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        testpomoc::pump();
    };
    tipkaj(0, "0001");
    tipkaj(1, "0005");
    ASSERT_EQ(p.naziv[1]->text(), "Kos Jure");
    ASSERT_FALSE(vBoxuSeznama(p.polje[1], QApplication::focusWidget()));
    int vSpodnjega = 0, vZgornjega = 0;
    const auto povezava = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *nov) {
        vSpodnjega += vBoxuSeznama(p.polje[0], nov);
        vZgornjega += vBoxuSeznama(p.polje[1], nov);
    });
    tipkaj(0, "0007");
    for (int i = 0; i < 10; ++i)
        testpomoc::pump();
    QObject::disconnect(povezava);
    EXPECT_TRUE(vBoxuSeznama(p.polje[0], QApplication::focusWidget()));
    // Clicked in, Tab into the upper box and straight back: no more moves.
    EXPECT_EQ(vSpodnjega, 2);
    EXPECT_EQ(vZgornjega, 1);
    EXPECT_EQ(p.polje[0]->currentText(), "0007");
    EXPECT_EQ(p.polje[1]->currentText(), "0005");
    d->close();
}
