// A value a per-employee record grid refuses stays where it was typed: the cell's editor keeps the
// text and the focus, the row keeps its stored value, whether the operator left the cell by Tab,
// Enter or a click on another row.

#include "EvidenceAFixture.h"
#include "vodtegljaji.h"

#include <QLineEdit>

using namespace testsupport;

namespace zavrnjeneevidence
{

enum class Izhod { Tab, Enter, Klik };

struct Primer {
    const char *polje;
    const char *tipke;
    Izhod izhod;
    const char *sporocilo;
};

const Primer kPrimeri[] = {
    {"sifra", "77", Izhod::Klik, "Vrsta odtegljaja ne obstaja v šifrantu!"},
    {"sifra", "77", Izhod::Tab, "Vrsta odtegljaja ne obstaja v šifrantu!"},
    {"sifra", "77", Izhod::Enter, "Vrsta odtegljaja ne obstaja v šifrantu!"},
    {"prejemnik", "99", Izhod::Klik, "Prejemnik ne obstaja v šifrantu partnerjev!"},
    {"prejemnik", "99", Izhod::Tab, "Prejemnik ne obstaja v šifrantu partnerjev!"},
    {"DELAVEC", "9999", Izhod::Klik, "Zaposleni ne obstaja v šifrantu!"},
    {"DELAVEC", "9999", Izhod::Enter, "Zaposleni ne obstaja v šifrantu!"},
};

class ZavrnjeneEvidence : public EvidenceAFixture
{
protected:
    // The first row's cell of `polje`, clicked into as the operator does; invalid when the grid
    // has no such column.
    static QModelIndex kliknjenaCelica(employees::vodtegljaji *w, const char *polje)
    {
        const int stolpec = w->stolpec(QString::fromLatin1(polje));
        if (stolpec < 0)
            return {};
        const QModelIndex celica = w->model()->index(0, stolpec);
        w->Tabela->setFocus();
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, w->Tabela->visualRect(celica).center());
        pump();
        return celica;
    }
};

} // namespace zavrnjeneevidence

using zavrnjeneevidence::Izhod;
using zavrnjeneevidence::ZavrnjeneEvidence;

TEST_F(ZavrnjeneEvidence, ARefusedCellKeepsItsTextAndTheFocusAndStoresNothing)
{
    deduction("0001", "01", "12", "A1", 50);
    deduction("0002", "02", "12", "A2", 20);
    const QString prej = "01|12|D;02|12|D";
    const auto stanje = [this] {
        QStringList out;
        for (const auto &r :
             session.cnRV->query("SELECT sifra, prejemnik, aktiven FROM odtegdel ORDER BY STEVILKA").rows)
            out << r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString();
        return out.join(';');
    };
    int n = 0;
    for (const zavrnjeneevidence::Primer &p : zavrnjeneevidence::kPrimeri) {
        SCOPED_TRACE(QStringLiteral("primer %1: %2 '%3' %4")
                         .arg(n++)
                         .arg(p.polje, p.tipke)
                         .arg(int(p.izhod))
                         .toStdString());
        auto *w = odpri<employees::vodtegljaji>();
        ASSERT_EQ(w->model()->steviloZapisov(), 2);
        const QModelIndex celica = kliknjenaCelica(w, p.polje);
        ASSERT_TRUE(celica.isValid());
        const int stolpec = celica.column();
        ASSERT_EQ(w->Tabela->currentIndex(), celica);
        sp::pocistiZgodovino();
        // Key by key, as typed: the first one opens the cell's editor.
        for (const char c : QByteArray(p.tipke))
            QTest::keyClick(testpomoc::kamTipke(), c);
        switch (p.izhod) {
        case Izhod::Tab:
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Tab);
            break;
        case Izhod::Enter:
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
            break;
        case Izhod::Klik:
            QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                              w->Tabela->visualRect(w->model()->index(1, stolpec)).center());
            break;
        }
        pump();
        ASSERT_FALSE(sp::zgodovina().isEmpty());
        EXPECT_EQ(sp::zgodovina().first().besedilo, QString::fromUtf8(p.sporocilo));
        auto *urejevalnik = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(urejevalnik);
        EXPECT_TRUE(w->Tabela->isAncestorOf(urejevalnik));
        EXPECT_EQ(urejevalnik->text(), QString::fromLatin1(p.tipke));
        EXPECT_EQ(w->Tabela->currentIndex(), celica);
        EXPECT_EQ(stanje(), prej);
        QTest::keyClick(urejevalnik, Qt::Key_Escape);
        pump();
        delete okno.data();
        pump();
        EXPECT_EQ(stanje(), prej);
    }
}

// A refused value waits in its cell to be typed over: typed at once, after Ctrl+A or after a click
// into the cell, the new code replaces it and passes its check.
TEST_F(ZavrnjeneEvidence, TypingOverARefusedValueReplacesIt)
{
    deduction("0001", "01", "12", "A1", 50);
    enum class Pot { Takoj, CtrlA, Klik };
    const struct {
        const char *polje, *zavrnjeno, *novo;
        Izhod izhod;
        Pot pot;
    } primeri[] = {
        {"sifra", "77", "02", Izhod::Tab, Pot::Takoj},     {"sifra", "77", "02", Izhod::Enter, Pot::CtrlA},
        {"sifra", "77", "02", Izhod::Klik, Pot::Klik},     {"sifra", "77", "02", Izhod::Tab, Pot::Klik},
        {"prejemnik", "99", "15", Izhod::Tab, Pot::Takoj},
    };
    int n = 0;
    for (const auto &p : primeri) {
        SCOPED_TRACE(QStringLiteral("primer %1: %2").arg(n++).arg(p.polje).toStdString());
        auto *w = odpri<employees::vodtegljaji>();
        const QModelIndex celica = kliknjenaCelica(w, p.polje);
        ASSERT_TRUE(celica.isValid());
        const int stolpec = celica.column();
        for (const char c : QByteArray(p.zavrnjeno))
            QTest::keyClick(testpomoc::kamTipke(), c);
        if (p.izhod == Izhod::Klik)
            QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                              w->Tabela->visualRect(w->model()->index(1, stolpec)).center());
        else
            QTest::keyClick(testpomoc::kamTipke(), p.izhod == Izhod::Tab ? Qt::Key_Tab : Qt::Key_Return);
        pump();
        ASSERT_EQ(sp::zgodovina().size(), 1);
        auto *urejevalnik = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(urejevalnik);
        ASSERT_EQ(urejevalnik->text(), QString::fromLatin1(p.zavrnjeno));
        if (p.pot == Pot::CtrlA)
            QTest::keyClick(urejevalnik, Qt::Key_A, Qt::ControlModifier);
        else if (p.pot == Pot::Klik)
            QTest::mouseClick(urejevalnik, Qt::LeftButton, {}, urejevalnik->rect().center());
        pump();
        for (const char c : QByteArray(p.novo))
            QTest::keyClick(urejevalnik, c);
        EXPECT_EQ(urejevalnik->text(), QString::fromLatin1(p.novo));
        sp::pocistiZgodovino();
        QTest::keyClick(urejevalnik, Qt::Key_Tab);
        pump();
        EXPECT_TRUE(sp::zgodovina().isEmpty()) << sp::zgodovina().value(0).besedilo.toStdString();
        EXPECT_EQ(session.cnRV
                      ->scalar(QStringLiteral("SELECT %1 FROM odtegdel WHERE STEVILKA = 'A1'")
                                   .arg(QString::fromLatin1(p.polje)))
                      .toString(),
                  QString::fromLatin1(p.novo));
        sp::pocistiZgodovino();
        delete okno.data();
        pump();
        session.cnRV->execute("UPDATE odtegdel SET sifra = '01', prejemnik = '12' WHERE STEVILKA = 'A1'");
    }
}
