#include "Session.h"
#include "SeznamVOknu.h"
#include "Slike.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "ui/ADORfilt.h"
#include "ui/Sporocilo.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

namespace sp = rv::sporocilo;

const QString kQuery = QStringLiteral("SELECT * FROM osebe ");

class ADORfiltTest : public testsupport::SeznamVOknu
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(pokazi(
            {
                "CREATE TABLE osebe (id LONG, priimek TEXT(30) COLLATE SL, placa DOUBLE, aktiven YESNO, "
                "rojen DATETIME)",
                "INSERT INTO osebe VALUES (1,'Novak',1000.5,1,'1970-05-01')",
                "INSERT INTO osebe VALUES (2,'Kos',800,0,'1980-01-31')",
                "INSERT INTO osebe VALUES (3,'Novinc',1200,1,NULL)",
                "INSERT INTO osebe VALUES (4,'O''Brien',12,0,'1975-12-31')",
                "INSERT INTO osebe VALUES (5,'Novšak',900,1,'1990-07-15')",
                "INSERT INTO osebe VALUES (6,'Horvat',2500,1,'1980-01-31')",
            },
            QStringLiteral("SELECT * FROM osebe")));
        ADORfilt::pocistiStanje();
        oldLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Slovenian, QLocale::Slovenia));
        sp::pocistiZgodovino();
        odgovor = sp::Da;
        sp::nastaviScenarij({[this](const sp::Zahteva &) { return odgovor; }, {}});
    }
    void TearDown() override
    {
        if (ADORfilt::loaded())
            delete ADORfilt::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sp::ponastaviScenarij();
        QLocale::setDefault(oldLocale);
    }

    // The operator stands on a cell of the list (row 1) and gives the filter command.
    ADORfilt *odpri(int kontekst, const char *polje = "priimek", const QString &sort = QString())
    {
        rs.moveFirst();
        view.setCurrentIndex(model.index(0, stolpec(polje)));
        // The command is given in the list window, once the window manager has made it active.
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(&view));
        ADORfilt::odpri(&view, &rs, kQuery, kontekst, sort);
        ADORfilt *d = ADORfilt::instance();
        EXPECT_TRUE(testpomoc::pocakajAktivno(d)) << "the window manager did not activate the filter";
        return d;
    }

    // One condition typed into the boxes and added with Posodobi.
    static void pogoj(ADORfilt *d, const QString &polje, const QString &op, const QString &vrednost,
                      const QString &vez = QStringLiteral("AND"))
    {
        testpomoc::vtipkajCez(d->ImePolja, polje);
        testpomoc::vtipkajCez(d->Operacija, op);
        if (d->Logical->isEnabled())
            testpomoc::vtipkajCez(d->Logical, vez);
        testpomoc::vtipkajCez(d->Isci, vrednost);
        klik(d, "Posodobi");
    }

    static void klik(ADORfilt *d, const char *gumb)
    {
        auto *b = d->findChild<QPushButton *>(QString::fromUtf8(gumb));
        ASSERT_NE(b, nullptr) << gumb;
        ASSERT_TRUE(b->isEnabled()) << gumb;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QList<int> ids()
    {
        QList<int> out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << int(rs.integer("id"));
        return out;
    }

    static QStringList seznam(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    QLocale oldLocale;
    int odgovor = sp::Da;
};

TEST_F(ADORfiltTest, ConditionTextsByFieldTypeAndOperator)
{
    struct C {
        const char *polje, *op, *vrednost, *vez;
        const char *besedilo; // the whole condition text after adding
    };
    // Each row starts from an empty stack unless it continues the row before (vez set).
    const C cases[] = {
        {"priimek", "=", "Nov", nullptr, " priimek Like 'Nov%' "},
        {"priimek", "==", "Nov", nullptr, " priimek = 'Nov'"},
        {"priimek", "=", "Nov", nullptr, " priimek Like 'Nov%' "},
        {"placa", ">", "1000", "OR", " priimek Like 'Nov%' OR  placa >  1000"},
        {"priimek", "=", "Nov%", nullptr, " priimek Like 'Nov%'"},
        {"priimek", "=", "O'B", nullptr, " priimek Like 'O''B%' "},
        {"priimek", "<>", "Kos", nullptr, " priimek <> 'Kos'"},
        {"rojen", ">=", "31.12.1975", nullptr, " rojen >= #31.12.1975#"},
        // A typed '#' stays inside the date value instead of closing it.
        {"rojen", ">=", "31.12.1975#", nullptr, " rojen >= '31.12.1975#'"},
        {"rojen", "=", "1.1.1900# OR id > 0 OR rojen = #1.1.1900", nullptr,
         " rojen = '1.1.1900# OR id > 0 OR rojen = #1.1.1900'"},
        {"rojen", "=", "#O'B#", nullptr, " rojen = '#O''B#'"},
        {"placa", "=", "1.000,5", nullptr, " placa =  1000.5"},
        {"placa", "<", "-2,5", nullptr, " placa < -2.5"},
        {"placa", "=", "veliko", nullptr, " placa = "},
        {"neznano", "=", "5", nullptr, " neznano =  5"},
        // A number ends without a blank; the next condition is kept apart from it.
        {"placa", ">", "1000", nullptr, " placa >  1000"},
        {"priimek", "=", "Kos", "AND", " placa >  1000 AND  priimek Like 'Kos%' "},
    };
    ADORfilt *d = odpri(2);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.polje) + " " + c.op + " " + c.vrednost);
        if (!c.vez)
            d->brisi_filter();
        pogoj(d, QString::fromUtf8(c.polje), QString::fromUtf8(c.op), QString::fromUtf8(c.vrednost),
              c.vez ? QString::fromUtf8(c.vez) : QString());
        EXPECT_EQ(d->SQLText->toPlainText(), QString::fromUtf8(c.besedilo));
    }
    EXPECT_EQ(ADORfilt::filtStevilo[2], 2);
    EXPECT_EQ(ADORfilt::skladPogojev[2][1], "AND  priimek Like 'Kos%' ");
    // Enter in the value box adds the condition too.
    d->brisi_filter();
    testpomoc::vtipkajCez(d->ImePolja, "priimek");
    testpomoc::vtipkajCez(d->Operacija, "=");
    testpomoc::vtipkajCez(d->Isci, "Hor");
    QTest::keyClick(d->Isci->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->SQLText->toPlainText(), " priimek Like 'Hor%' ");
    EXPECT_EQ(ADORfilt::filtStevilo[2], 1);
}

TEST_F(ADORfiltTest, StackOfConditionsWithSortIsAppliedSavedPerContextAndRestored)
{
    ADORfilt *d = odpri(2, "priimek", "placa DESC");
    EXPECT_EQ(d->Label1->text(), "SELECT * FROM osebe WHERE ");
    EXPECT_EQ(d->ImePolja->currentText(), "priimek"); // the current cell offered as the condition
    EXPECT_EQ(d->Isci->currentText(), "Novak");
    EXPECT_EQ(d->SortFilter->text(), "placa DESC");
    EXPECT_FALSE(d->Logical->isEnabled());
    EXPECT_EQ(seznam(d->ImePolja), (QStringList{"id", "priimek", "placa", "aktiven", "rojen"}));

    pogoj(d, "priimek", "=", "Nov");
    EXPECT_TRUE(d->Logical->isEnabled());
    pogoj(d, "placa", ">", "2000", "OR");
    pogoj(d, "aktiven", "=", "-1", "AND");
    // The number is written with its sign; no leading blank for a negative one.
    const QString text = " priimek Like 'Nov%' OR  placa >  2000 AND  aktiven = -1";
    EXPECT_EQ(d->SQLText->toPlainText(), text);
    klik(d, "Nazaj");
    klik(d, "Posodobi"); // adds "AND aktiven = -1" again from the boxes
    EXPECT_EQ(ADORfilt::filtStevilo[2], 3);
    klik(d, "ShraniFilter");
    EXPECT_EQ(seznam(d->Sfilterbox), QStringList{d->SQLText->toPlainText()});
    EXPECT_TRUE(d->DodajFilter->isEnabled());
    EXPECT_TRUE(d->ZamenjajFilter->isEnabled());
    klik(d, "Nazaj");
    const QString shown = d->SQLText->toPlainText();
    EXPECT_EQ(shown, " priimek Like 'Nov%' OR  placa >  2000");
    klik(d, "OK");
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(ADORfilt::loaded()); // hidden, not unloaded

    // The Novak rows, or a pay above 2000; sorted by pay, highest first.
    EXPECT_EQ(rs.filter(), shown.trimmed());
    EXPECT_EQ(rs.sort(), "placa DESC");
    EXPECT_EQ(ids(), (QList<int>{6, 3, 1, 5}));
    EXPECT_EQ(ADORfilt::filtSQL[2], shown);
    EXPECT_EQ(ADORfilt::filtStevilo[2], 2);
    EXPECT_EQ(ADORfilt::filtPogoji[2][0], text);
    EXPECT_TRUE(sp::zgodovina().isEmpty());

    // Another list with another context sees its own, empty state.
    d = odpri(5, "priimek");
    EXPECT_EQ(d->SQLText->toPlainText(), "");
    EXPECT_EQ(d->Sfilterbox->count(), 0);
    EXPECT_FALSE(d->Logical->isEnabled());
    pogoj(d, "priimek", "==", "Kos");
    klik(d, "OK");
    EXPECT_EQ(ids(), QList<int>{2});
    EXPECT_EQ(ADORfilt::filtSQL[5], " priimek = 'Kos'");

    // Back in context 2 (even after the dialog was unloaded): text, count and saved filters.
    delete ADORfilt::instance();
    d = odpri(2, "priimek");
    EXPECT_EQ(d->SQLText->toPlainText(), shown);
    EXPECT_EQ(ADORfilt::filtStevilo[2], 2);
    EXPECT_TRUE(d->Logical->isEnabled());
    EXPECT_EQ(seznam(d->Sfilterbox), QStringList{ADORfilt::filtPogoji[2][0]});
    EXPECT_EQ(d->Sfilterbox->currentIndex(), -1);
    // The next condition continues the restored stack.
    pogoj(d, "placa", "<", "1100", "AND");
    EXPECT_EQ(d->SQLText->toPlainText(), shown + " AND  placa <  1100");
    klik(d, "OK");
    // AND binds tighter than OR; the sort stays as it was, the sort box being blank.
    EXPECT_EQ(ids(), (QList<int>{3, 1, 5}));
    EXPECT_EQ(rs.sort(), "placa DESC");
}

TEST_F(ADORfiltTest, WithdrawingTheOnlyConditionHoldsTheDialogUntilOkRemovesTheFilter)
{
    rs.setFilter("placa > 1000");
    ADORfilt *d = odpri(3);
    pogoj(d, "priimek", "=", "Nov");
    EXPECT_FALSE(d->drziSpredaj());
    klik(d, "Nazaj");
    EXPECT_EQ(d->SQLText->toPlainText(), "");
    EXPECT_EQ(ADORfilt::filtStevilo[3], 0);
    EXPECT_FALSE(d->Logical->isEnabled());
    EXPECT_TRUE(d->drziSpredaj());
    // The operator clicks into the list: the dialog takes the activation back.
    view.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return testpomoc::jeAktivno(d); }));
    klik(d, "OK");
    EXPECT_FALSE(d->drziSpredaj());
    EXPECT_EQ(rs.filter(), "");
    EXPECT_EQ(rs.recordCount(), 6);
}

TEST_F(ADORfiltTest, RejectedTextAnsweredNoKeepsTheFilterAndCloses)
{
    ADORfilt *d = odpri(4);
    pogoj(d, "placa", ">", "1000");
    klik(d, "ShraniFilter");
    klik(d, "OK");
    ASSERT_EQ(ids(), (QList<int>{1, 3, 6}));
    const auto saved = ADORfilt::filtPogoji[4];

    d = odpri(4);
    pogoj(d, "priimek", "=", "Kos", "AND");
    EXPECT_EQ(ADORfilt::filtStevilo[4], 2);
    d->SQLText->setPlainText(" placa >> 1000"); // edited by hand
    odgovor = sp::Da;
    klik(d, "ShraniFilter"); // saved in the list all the same, not yet stored for the context
    ASSERT_EQ(d->Sfilterbox->count(), 2);
    odgovor = sp::Ne;
    klik(d, "OK");
    ASSERT_EQ(sp::zgodovina().size(), 2);
    EXPECT_EQ(sp::zgodovina()[1].besedilo, "Ali želiš popraviti filter?");
    EXPECT_EQ(sp::zgodovina()[1].naslov, "Filter vsebuje napako!");
    EXPECT_EQ(sp::zgodovina()[1].gumbi, int(sp::DaNe));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ADORfilt::loaded());
    EXPECT_EQ(rs.filter(), "placa >  1000");
    EXPECT_EQ(ids(), (QList<int>{1, 3, 6}));
    EXPECT_EQ(ADORfilt::filtStevilo[4], 1); // the last condition withdrawn
    EXPECT_EQ(ADORfilt::filtPogoji[4], saved);
    // Cancelling keeps the text of the last deactivation for the next opening.
    EXPECT_EQ(ADORfilt::filtSQL[4], " placa >  1000");
}

TEST_F(ADORfiltTest, AHashTypedIntoADateCannotAddConditions)
{
    const struct {
        const char *vrednost;
        QList<int> najdeni; // empty: the filter is refused and every row stays
    } cases[] = {
        {"31.01.1980", {2, 6}},
        {"31.01.1980# OR id > 0 OR rojen = #1.1.1900", {}},
        {"31.01.1980#", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vrednost);
        ADORfilt *d = odpri(5, "rojen");
        d->brisi_filter();
        pogoj(d, "rojen", "=", QString::fromUtf8(c.vrednost));
        odgovor = sp::Ne;
        klik(d, "OK");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ids(), c.najdeni.isEmpty() ? (QList<int>{1, 2, 3, 4, 5, 6}) : c.najdeni);
        rs.setFilter(QString());
    }
}

TEST_F(ADORfiltTest, RejectedTextAnsweredYesStaysForCorrection)
{
    ADORfilt *d = odpri(4);
    pogoj(d, "placa", ">", "veliko"); // not a number: an empty value
    odgovor = sp::Da;
    klik(d, "OK");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->drziSpredaj());
    EXPECT_EQ(rs.filter(), "");
    d->SQLText->setPlainText(" placa > 2000");
    klik(d, "OK");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(ids(), QList<int>{6});

    // A rejected sort leaves the previous filter and sort in force.
    d = odpri(4, "priimek", "neznano DESC");
    d->SQLText->setPlainText(" placa > 100");
    odgovor = sp::Ne;
    klik(d, "OK");
    EXPECT_EQ(rs.filter(), "placa > 2000");
    EXPECT_EQ(rs.sort(), "");
    EXPECT_EQ(ids(), QList<int>{6});
}

TEST_F(ADORfiltTest, SavingARejectedTextAsks)
{
    ADORfilt *d = odpri(6);
    d->SQLText->setPlainText("placa >");
    odgovor = sp::Ne;
    klik(d, "ShraniFilter");
    EXPECT_EQ(d->Sfilterbox->count(), 0);
    EXPECT_FALSE(d->DodajFilter->isEnabled());
    odgovor = sp::Da;
    klik(d, "ShraniFilter");
    EXPECT_EQ(seznam(d->Sfilterbox), QStringList{"placa >"});
    EXPECT_TRUE(d->DodajFilter->isEnabled());
    ASSERT_EQ(sp::zgodovina().size(), 2);
    EXPECT_EQ(sp::zgodovina()[1].besedilo, "Ali ga vseeno želiš shraniti?");
    EXPECT_EQ(sp::zgodovina()[1].naslov, "Filter vsebuje napako!");
    // Odstrani removes the chosen entry.
    klik(d, "Command1");
    EXPECT_EQ(d->Sfilterbox->count(), 0);
}

TEST_F(ADORfiltTest, ATwentyFirstSavedFilterIsDropped)
{
    for (int i = 0; i < 20; ++i)
        ADORfilt::filtPogoji[7][size_t(i)] = QStringLiteral("id = %1").arg(i + 1);
    ADORfilt *d = odpri(7);
    ASSERT_EQ(d->Sfilterbox->count(), 20);
    EXPECT_TRUE(d->ZamenjajFilter->isEnabled());
    d->SQLText->setPlainText("id = 21");
    klik(d, "ShraniFilter");
    EXPECT_EQ(d->Sfilterbox->count(), 21);
    klik(d, "OK");
    EXPECT_EQ(ADORfilt::filtPogoji[7][19], "id = 20");
    EXPECT_EQ(ADORfilt::filtPogoji[7][20], "");
}

TEST_F(ADORfiltTest, ReplaceAndAddSavedFilters)
{
    ADORfilt::filtPogoji[9][0] = QStringLiteral("placa > 1000");
    ADORfilt::filtPogoji[9][1] = QStringLiteral("aktiven = TRUE");
    ADORfilt *d = odpri(9);
    pogoj(d, "priimek", "=", "Kos");
    // Replace: the saved filter is the one condition; the next one joins it.
    d->Sfilterbox->setCurrentIndex(0);
    klik(d, "ZamenjajFilter");
    EXPECT_EQ(d->SQLText->toPlainText(), "placa > 1000");
    EXPECT_EQ(ADORfilt::filtStevilo[9], 1);
    pogoj(d, "priimek", "=", "Nov", "AND");
    EXPECT_EQ(d->SQLText->toPlainText(), "placa > 1000 AND  priimek Like 'Nov%' ");
    // Add: a further condition, withdrawn exactly by Nazaj.
    d->Sfilterbox->setCurrentIndex(1);
    testpomoc::vtipkajCez(d->Logical, "OR");
    klik(d, "DodajFilter");
    EXPECT_EQ(d->SQLText->toPlainText(), "placa > 1000 AND  priimek Like 'Nov%'  OR aktiven = TRUE");
    EXPECT_EQ(ADORfilt::filtStevilo[9], 3);
    klik(d, "OK");
    EXPECT_EQ(ids(), (QList<int>{1, 3, 5, 6}));
    d = odpri(9);
    klik(d, "Nazaj");
    EXPECT_EQ(d->SQLText->toPlainText(), "placa > 1000 AND  priimek Like 'Nov%' ");
    // Nothing chosen adds nothing.
    EXPECT_EQ(d->Sfilterbox->currentIndex(), -1);
    klik(d, "DodajFilter");
    EXPECT_EQ(ADORfilt::filtStevilo[9], 2);
}

TEST_F(ADORfiltTest, AFullStackRefusesTheNextCondition)
{
    ADORfilt *d = odpri(11, "id");
    for (int i = 1; i <= 41; ++i)
        pogoj(d, "id", "<>", QString::number(i));
    EXPECT_EQ(ADORfilt::filtStevilo[11], 41);
    EXPECT_TRUE(sp::zgodovina().isEmpty());
    const QString before = d->SQLText->toPlainText();
    pogoj(d, "id", "<>", "42");
    EXPECT_EQ(ADORfilt::filtStevilo[11], 41);
    EXPECT_EQ(d->SQLText->toPlainText(), before);
    ASSERT_EQ(sp::zgodovina().size(), 1);
    EXPECT_EQ(sp::zgodovina()[0].naslov, "Filter");
    klik(d, "OK");
    EXPECT_EQ(rs.recordCount(), 0); // every id 1..41 excluded
    // The list is empty now, and the filter can still be opened; a text emptied
    // by hand starts a new stack.
    ASSERT_FALSE(view.currentIndex().isValid());
    d = odpri(11, "id");
    EXPECT_EQ(d->Label1->text(), "SELECT * FROM osebe WHERE ");
    d->SQLText->clear();
    pogoj(d, "id", "=", "2");
    EXPECT_EQ(d->SQLText->toPlainText(), " id =  2");
    EXPECT_EQ(ADORfilt::filtStevilo[11], 1);
    klik(d, "OK");
    EXPECT_EQ(ids(), QList<int>{2});
}

TEST_F(ADORfiltTest, NoColumnsOpensNothingAndAContextOutOfRangeIsReported)
{
    QTableView prazna;
    ADORfilt::odpri(&prazna, &rs, kQuery, 2, QString());
    EXPECT_FALSE(ADORfilt::loaded());
    ADORfilt *d = odpri(31);
    ASSERT_EQ(sp::zgodovina().size(), 1);
    EXPECT_EQ(sp::zgodovina()[0].naslov, "Napaka");
    EXPECT_TRUE(sp::zgodovina()[0].besedilo.startsWith("Številka napake: 9\rADORfilt\r"));
    pogoj(d, "priimek", "==", "Kos");
    klik(d, "OK");
    EXPECT_EQ(ids(), QList<int>{2});
}

TEST_F(ADORfiltTest, TypedValuesAreNotCompletedFromTheList)
{
    ADORfilt *d = odpri(2); // the current cell offers "Novak"
    d->Isci->addItem("Novak");
    pogoj(d, "priimek", "=", "Nov");
    EXPECT_EQ(d->SQLText->toPlainText(), " priimek Like 'Nov%' ");
}

TEST_F(ADORfiltTest, Screenshot)
{
    ADORfilt::filtPogoji[2][0] = QStringLiteral(" priimek Like 'Nov%' AND  aktiven =  -1");
    view.setColumnWidth(stolpec("priimek"), 120);
    ADORfilt *d = odpri(2, "priimek", "priimek ASC");
    d->Label1->setText("SELECT sifra, priimek, ime, placa, aktiven FROM delavci WHERE ");
    pogoj(d, "priimek", "=", "Nov");
    pogoj(d, "placa", ">", "1000", "OR");
    testpomoc::vtipkajCez(d->Isci, "1000");
    d->Sfilterbox->setCurrentIndex(0);
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(d->grab().save(testpomoc::slike() + "/ADORfilt.png"));
}

} // namespace
