// A field is checked and kept the same way whether the operator leaves it by Tab, by Enter or
// by a click into another field, and a value its check refused never reaches the table, not even
// through a later "Shrani".

#include "OknoFixture.h"

#include "ui/GridR.h"

#include <QTabWidget>

using namespace testsupport;

namespace odhod
{

enum class Izhod { Tab, Enter, Klik };

struct Primer {
    bool kratko; // the short window "Vnos zaposlenih"
    const char *polje;
    const char *tipke;
    Izhod izhod;
    const char *sporocilo; // title | text of the field's refusal; nullptr: accepted
    const char *stolpec;
    const char *shranjeno; // the column after "Shrani" ("-" for none)
};

const Primer kPrimeri[] = {
    {false, "rojstni_datum", "15031980", Izhod::Tab, nullptr, "rojstni_datum", "1980-03-15"},
    {false, "rojstni_datum", "15031980", Izhod::Enter, nullptr, "rojstni_datum", "1980-03-15"},
    {false, "rojstni_datum", "15031980", Izhod::Klik, nullptr, "rojstni_datum", "1980-03-15"},
    {false, "odhod", "3112", Izhod::Klik, nullptr, "odhod", "-"}, // completed with this year, below
    {false, "STRM", "100", Izhod::Klik, nullptr, "strm", "100"},
    {false, "STRM", "999", Izhod::Tab, "Napaka | Strm/nalog ne obstaja v šifrantu!", "strm", "-"},
    {false, "STRM", "999", Izhod::Enter, "Napaka | Strm/nalog ne obstaja v šifrantu!", "strm", "-"},
    {false, "STRM", "999", Izhod::Klik, "Napaka | Strm/nalog ne obstaja v šifrantu!", "strm", "-"},
    {false, "STRM", "200", Izhod::Klik, "Napaka | Na ta nalog ni dovoljeno knjižiti.", "strm", "-"},
    {false, "drzava", "XX", Izhod::Klik, "Napaka | Država ne obstaja v šifrantu!", "drzava", "-"},
    {false, "razmerje", "x", Izhod::Klik, "Napaka | Nepravilna oznaka D-Da/N-ne/P-pogodben/Z-zasebnik",
     "razmerje", "D"},
    {true, "rojstni_datum", "15031980", Izhod::Klik, nullptr, "rojstni_datum", "1980-03-15"},
    {true, "STRM", "999", Izhod::Klik, "Napaka | Strm/nalog ne obstaja v šifrantu!", "strm", "-"},
    {true, "STRM", "999", Izhod::Tab, "Napaka | Strm/nalog ne obstaja v šifrantu!", "strm", "-"},
    {true, "STRM", "100", Izhod::Klik, nullptr, "strm", "100"},
};

} // namespace odhod

TEST_F(OknoTest, AFieldIsCheckedAndKeptAlikeByTabEnterAndClick)
{
    using odhod::Izhod;
    dodajZaposlenega("1", "Novak");
    int i = 0;
    for (const odhod::Primer &c : odhod::kPrimeri) {
        SCOPED_TRACE(QStringLiteral("primer %1: %2 %3 '%4' %5")
                         .arg(i++)
                         .arg(c.kratko ? "vdelavci" : "vkadri")
                         .arg(c.polje)
                         .arg(c.tipke)
                         .arg(int(c.izhod))
                         .toStdString());
        session.cnRV->execute("UPDATE sifzaposleni SET rojstni_datum = NULL, odhod = NULL, strm = NULL, "
                              "drzava = NULL, razmerje = 'D' WHERE oznaka = '1'");
        OknoZaposlenih *o = odpriOkno(c.kratko);
        QWidget *w = o->polje(QString::fromLatin1(c.polje));
        ASSERT_TRUE(w);
        // The field's page is shown first, as the operator would.
        if (auto *zavihki = o->findChild<QTabWidget *>())
            for (QWidget *s = w; s; s = s->parentWidget())
                if (zavihki->indexOf(s) >= 0)
                    zavihki->setCurrentWidget(s);
        pump(1);
        auto *priimek = static_cast<QLineEdit *>(o->polje("priimek"));
        QLineEdit *vnos = qobject_cast<QLineEdit *>(w);
        if (auto *cb = qobject_cast<QComboBox *>(w))
            vnos = cb->lineEdit();
        ASSERT_TRUE(vnos);
        // Into the field by a click, its text replaced by typing.
        QTest::mouseClick(vnos, Qt::LeftButton);
        pump();
        QTest::keyClick(vnos, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(vnos, QString::fromUtf8(c.tipke));
        rv::sporocilo::pocistiZgodovino();
        switch (c.izhod) {
        case Izhod::Tab:
            QTest::keyClick(vnos, Qt::Key_Tab);
            break;
        case Izhod::Enter:
            QTest::keyClick(vnos, Qt::Key_Return);
            break;
        case Izhod::Klik:
            QTest::mouseClick(priimek, Qt::LeftButton);
            break;
        }
        pump();
        ASSERT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), o));
        if (c.sporocilo) {
            EXPECT_EQ(zadnje(), QString::fromUtf8(c.sporocilo));
            EXPECT_TRUE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
        } else {
            EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << zadnje().toStdString();
            EXPECT_FALSE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
        }
        // "Shrani" clicked: a refused value is refused again and the row keeps its value.
        rv::sporocilo::pocistiZgodovino();
        QTest::mouseClick(o->shrani, Qt::LeftButton);
        pump();
        ASSERT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), o));
        if (c.sporocilo) {
            EXPECT_EQ(zadnje(), QString::fromUtf8(c.sporocilo));
        }
        QString pricakovano = QString::fromUtf8(c.shranjeno);
        if (QLatin1String(c.polje) == QLatin1String("odhod"))
            pricakovano = QString::number(QDate::currentDate().year()) + "-12-31";
        const QVariant v =
            session.cnRV->scalar(QStringLiteral("SELECT %1 FROM sifzaposleni WHERE oznaka = '1'")
                                     .arg(QString::fromLatin1(c.stolpec)));
        const QString shranjeno = zubs::jePrazno(v)                    ? QStringLiteral("-")
                                  : v.typeId() == QMetaType::QDate     ? v.toDate().toString(Qt::ISODate)
                                  : v.typeId() == QMetaType::QDateTime ? v.toDate().toString(Qt::ISODate)
                                                                       : v.toString().left(10);
        EXPECT_EQ(shranjeno, pricakovano);
        // The date box shows what was stored, also after the save read the row back.
        if (qobject_cast<QLineEdit *>(w) && !c.sporocilo && pricakovano.size() == 10) {
            EXPECT_EQ(besedilo(w), QDate::fromString(pricakovano, Qt::ISODate).toString("dd.MM.yyyy"));
        }
        o->opusti->click();
        pump();
        delete o;
        pump();
    }
}
