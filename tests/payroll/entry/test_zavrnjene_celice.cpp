// A value a line grid refuses stays where it was typed: the cell's editor keeps the text and the
// focus, the line keeps its stored value, and a key typed next lands in that cell, whether the
// operator left it by Tab, Enter or a click on another line.

#include "TestPomoc.h"
#include "VnosFixture.h"
#include "entry/FRMVNOSUR.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace payroll;

namespace zavrnjenecelice
{

enum class Izhod { Tab, Enter, Klik, Glava };

struct Primer {
    bool dodatki; // the supplement grid, else the pay lines
    int stolpec;
    const char *tipke;
    Izhod izhod;
    const char *sporocilo;
    const char *preveri; // a scalar read afterwards: the line as it was stored before
    const char *pricakovano;
};

// The stored lines, one "code|hours or number|cost centre" each, in the order of their codes.
const char *const kVp = "select vp, ur, nalog from prometvp order by vp";
const char *const kDod = "select sifra, stdni, nalog from prometd order by sifra";

const Primer kPrimeri[] = {
    {false, 4, "999", Izhod::Klik, "Stroškovni nosilec ne obstaja v šifrantu!", kVp, "01|8|100;04|16|100"},
    {false, 4, "999", Izhod::Tab, "Stroškovni nosilec ne obstaja v šifrantu!", kVp, "01|8|100;04|16|100"},
    {false, 4, "300", Izhod::Enter, "Nalog je zaprt", kVp, "01|8|100;04|16|100"},
    {false, 0, "77", Izhod::Klik, "Šifra ne obstaja v šifrantu!", kVp, "01|8|100;04|16|100"},
    {false, 0, "77", Izhod::Tab, "Šifra ne obstaja v šifrantu!", kVp, "01|8|100;04|16|100"},
    {false, 0, "77", Izhod::Enter, "Šifra ne obstaja v šifrantu!", kVp, "01|8|100;04|16|100"},
    {false, 0, "77", Izhod::Glava, "Šifra ne obstaja v šifrantu!", kVp, "01|8|100;04|16|100"},
    {true, 0, "99", Izhod::Glava, "Šifra ne obstaja v šifrantu!", kDod, "11|2|100;15|1|100"},
    {true, 0, "99", Izhod::Klik, "Šifra ne obstaja v šifrantu!", kDod, "11|2|100;15|1|100"},
    {true, 0, "99", Izhod::Enter, "Šifra ne obstaja v šifrantu!", kDod, "11|2|100;15|1|100"},
    {true, 5, "400", Izhod::Tab, "Na ta nalog ni dovoljeno knjižiti.", kDod, "11|2|100;15|1|100"},
    {true, 5, "999", Izhod::Klik, "Stroškovni nosilec ne obstaja v šifrantu!", kDod, "11|2|100;15|1|100"},
};

class ZavrnjeneCelice : public vnostest::VnosFixture
{
protected:
    void SetUp() override
    {
        VnosFixture::SetUp();
        zaposleni("0001", "Novak");
        FRMVNOSUR::fixedToday = QDate(2024, 2, 15);
    }
    void TearDown() override
    {
        delete w.data();
        FRMVNOSUR::fixedToday = QDate();
        VnosFixture::TearDown();
    }
    QString vrstice(const char *sql)
    {
        QStringList out;
        for (const auto &r : rv().query(QString::fromLatin1(sql)).rows)
            out << r[0].toString() + "|" + QString::number(r[1].toDouble()) + "|" + r[2].toString();
        return out.join(';');
    }
    // The window on two lines of each grid, and the first line's cell entered as an operator
    // enters it: a click, then the keys.
    VrsticnaTabela *vCelico(bool dodatki, int stolpec)
    {
        sql("delete from prometvp");
        sql("delete from prometd");
        sql("insert into prometvp (delavec, datumo, vp, ur, procent, nalog) values "
            "('0001','2024-01-31','04',16,100,'100'), ('0001','2024-01-31','01',8,100,'100')");
        sql("insert into prometd (delavec, datumo, sifra, stdni, nadan, nalog) values "
            "('0001','2024-01-31','11',2,6.12,'100'), ('0001','2024-01-31','15',1,2.5,'100')");
        delete w.data();
        w = new FRMVNOSUR;
        // Typed into once the window manager has made it the active window.
        if (!testpomoc::pokaziAktivno(w)) {
            ADD_FAILURE() << "the window did not become active";
            return nullptr;
        }
        w->datum->setFocus();
        w->datum->setText("31.01.2024");
        QTest::keyClick(w->datum, Qt::Key_Return);
        testpomoc::pump();
        VrsticnaTabela *t = dodatki ? w->Tabeladod : w->Tabelavp;
        if (t->rs()->recordCount() != 2) {
            ADD_FAILURE() << "lines shown: " << t->rs()->recordCount();
            return nullptr;
        }
        const QModelIndex celica = t->model_()->index(0, stolpec);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(celica).center());
        testpomoc::pump();
        if (t->currentIndex() != celica) {
            ADD_FAILURE() << "the click did not enter the cell";
            return nullptr;
        }
        return t;
    }
    QPointer<FRMVNOSUR> w;
};

} // namespace zavrnjenecelice

using zavrnjenecelice::Izhod;
using zavrnjenecelice::ZavrnjeneCelice;

TEST_F(ZavrnjeneCelice, ARefusedCellKeepsItsTextAndTheFocusAndStoresNothing)
{
    int i = 0;
    for (const zavrnjenecelice::Primer &p : zavrnjenecelice::kPrimeri) {
        SCOPED_TRACE(QStringLiteral("primer %1: %2 [%3] '%4' %5")
                         .arg(i++)
                         .arg(p.dodatki ? "Tabeladod" : "Tabelavp")
                         .arg(p.stolpec)
                         .arg(p.tipke)
                         .arg(int(p.izhod))
                         .toStdString());
        VrsticnaTabela *t = vCelico(p.dodatki, p.stolpec);
        ASSERT_NE(t, nullptr);
        const QModelIndex celica = t->model_()->index(0, p.stolpec);
        rv::sporocilo::pocistiZgodovino();
        for (const char c : QByteArray(p.tipke))
            QTest::keyClick(testpomoc::kamTipke(), c);
        switch (p.izhod) {
        case Izhod::Tab:
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Tab);
            break;
        case Izhod::Enter:
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
            break;
        case Izhod::Klik: {
            // The second line's hours or number.
            const QModelIndex druga = t->model_()->index(1, 2);
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(druga).center());
            break;
        }
        case Izhod::Glava: {
            // The second line's row header.
            QHeaderView *h = t->verticalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->width() / 2, h->sectionViewportPosition(1) + h->sectionSize(1) / 2));
            break;
        }
        }
        testpomoc::pump();
        ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
        EXPECT_EQ(rv::sporocilo::zgodovina().first().besedilo, QString::fromUtf8(p.sporocilo));
        // The text typed is in the cell's editor, which has the focus, on the line it was typed on.
        auto *urejevalnik = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(urejevalnik);
        EXPECT_TRUE(t->isAncestorOf(urejevalnik));
        EXPECT_EQ(urejevalnik->text(), QString::fromLatin1(p.tipke));
        EXPECT_EQ(t->currentIndex(), celica);
        // A key typed next goes into that cell, never into the line clicked, and replaces the refused
        // value, which waits there selected.
        EXPECT_EQ(urejevalnik->selectedText(), QString::fromLatin1(p.tipke));
        QTest::keyClick(urejevalnik, Qt::Key_5);
        EXPECT_EQ(urejevalnik->text(), "5");
        EXPECT_EQ(vrstice(p.preveri), QString::fromLatin1(p.pricakovano));
        EXPECT_EQ(rv().scalar("select count(*) from prometvp").toInt(), 2);
        EXPECT_EQ(rv().scalar("select count(*) from prometd").toInt(), 2);
        // The operator gives the text up with Esc; the line stays as it was.
        rv::sporocilo::pocistiZgodovino();
        QTest::keyClick(urejevalnik, Qt::Key_Escape);
        testpomoc::pump();
        t->setCurrentIndex(t->model_()->index(1, 0));
        testpomoc::pump();
        EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
        EXPECT_EQ(vrstice(p.preveri), QString::fromLatin1(p.pricakovano));
    }
}

// The correction typed after a refusal replaces the refused value, whether the cell was left by a
// key or a click, and whether the operator types at once or clicks into the cell first; it passes
// its check and is stored with the line.
TEST_F(ZavrnjeneCelice, TypingOverARefusedValueReplacesIt)
{
    enum class Pot { Takoj, Klik };
    const struct {
        bool dodatki;
        int stolpec;
        const char *zavrnjeno, *popravek;
        Izhod izhod;
        Pot pot;
        const char *preveri, *pricakovano;
    } primeri[] = {
        {false, 0, "77", "13", Izhod::Tab, Pot::Takoj, zavrnjenecelice::kVp, "04|16|100;13|8|100"},
        {false, 0, "77", "13", Izhod::Enter, Pot::Takoj, zavrnjenecelice::kVp, "04|16|100;13|8|100"},
        {false, 0, "77", "13", Izhod::Klik, Pot::Takoj, zavrnjenecelice::kVp, "04|16|100;13|8|100"},
        {false, 0, "77", "13", Izhod::Tab, Pot::Klik, zavrnjenecelice::kVp, "04|16|100;13|8|100"},
        {false, 4, "999", "200", Izhod::Klik, Pot::Klik, zavrnjenecelice::kVp, "01|8|200;04|16|100"},
        {true, 5, "999", "200", Izhod::Enter, Pot::Takoj, zavrnjenecelice::kDod, "11|2|200;15|1|100"},
    };
    int i = 0;
    for (const auto &p : primeri) {
        SCOPED_TRACE(QStringLiteral("primer %1").arg(i++).toStdString());
        VrsticnaTabela *t = vCelico(p.dodatki, p.stolpec);
        ASSERT_NE(t, nullptr);
        rv::sporocilo::pocistiZgodovino();
        for (const char c : QByteArray(p.zavrnjeno))
            QTest::keyClick(testpomoc::kamTipke(), c);
        const QModelIndex druga = t->model_()->index(1, 2);
        if (p.izhod == Izhod::Klik)
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(druga).center());
        else
            QTest::keyClick(testpomoc::kamTipke(), p.izhod == Izhod::Tab ? Qt::Key_Tab : Qt::Key_Return);
        testpomoc::pump();
        ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
        auto *urejevalnik = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(urejevalnik);
        ASSERT_EQ(urejevalnik->text(), QString::fromLatin1(p.zavrnjeno));
        if (p.pot == Pot::Klik) {
            // A click into the cell, which would place the cursor, selects the refused value again.
            QTest::mouseClick(urejevalnik, Qt::LeftButton, {}, urejevalnik->rect().center());
            testpomoc::pump();
            ASSERT_EQ(QApplication::focusWidget(), urejevalnik);
        }
        QTest::keyClicks(urejevalnik, QString::fromLatin1(p.popravek));
        EXPECT_EQ(urejevalnik->text(), QString::fromLatin1(p.popravek));
        // Left by Tab, then the line by a click on the other line: no further message, the line stored.
        rv::sporocilo::pocistiZgodovino();
        QTest::keyClick(urejevalnik, Qt::Key_Tab);
        testpomoc::pump();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(druga).center());
        testpomoc::pump();
        EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty())
            << rv::sporocilo::zgodovina().value(0).besedilo.toStdString();
        EXPECT_EQ(vrstice(p.preveri), QString::fromLatin1(p.pricakovano));
    }
}
