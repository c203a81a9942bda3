#include "Session.h"
#include "SeznamVOknu.h"
#include "Slike.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/AdoTypes.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "ui/ADOFind.h"
#include "ui/Sporocilo.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

namespace sp = rv::sporocilo;

class ADOFindTest : public testsupport::SeznamVOknu
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(pokazi(
            {
                "CREATE TABLE osebe (id LONG, priimek TEXT(30) COLLATE SL, placa DOUBLE, aktiven YESNO, "
                "rojen DATETIME, opomba MEMO COLLATE SL)",
                "INSERT INTO osebe VALUES (1,'Novak',1000.5,1,'1970-05-01','prvi')",
                "INSERT INTO osebe VALUES (2,'Kos',12,0,'1980-01-31',NULL)",
                "INSERT INTO osebe VALUES (3,'Novinc',1200,1,NULL,'novi')",
                "INSERT INTO osebe VALUES (4,'O''Brien',12,0,'1975-12-31',NULL)",
                "INSERT INTO osebe VALUES (5,'Novšak',900,1,'1990-07-15',NULL)",
                "INSERT INTO osebe VALUES (6,'Horvat',12,1,'1980-01-31',NULL)",
            },
            QStringLiteral("SELECT * FROM osebe ORDER BY id")));
        sp::pocistiZgodovino();
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    }
    void TearDown() override
    {
        if (ADOFind::loaded())
            ADOFind::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sp::ponastaviScenarij();
    }

    // The operator stands on a cell of the list and gives the find command.
    ADOFind *odpri(int id, const char *polje)
    {
        view.setCurrentIndex(model.index(id - 1, stolpec(polje)));
        // The command is given in the list window, once the window manager has made it active.
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(&view));
        EXPECT_EQ(rs.integer("id"), id);
        ADOFind::odpri(&view, &rs);
        ADOFind *d = ADOFind::instance();
        EXPECT_TRUE(testpomoc::pocakajAktivno(d)) << "the window manager did not activate the search";
        return d;
    }

    // Types the search text over what the box holds, picks the direction, presses OK.
    void isci(ADOFind *d, const QString &tekst, const QString &smer = QStringLiteral("Dol"))
    {
        testpomoc::vtipkajCez(d->findChild<QComboBox *>(QStringLiteral("IsciText")), tekst);
        d->findChild<QComboBox *>(QStringLiteral("Kriterij"))->setCurrentText(smer);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    }

    QStringList sporocila() const
    {
        QStringList out;
        for (const auto &z : sp::zgodovina())
            out << z.naslov + u'|' + z.besedilo;
        return out;
    }
};

const QString kNotFound = QStringLiteral("Ne najdem!|V bazi ni podobnega zapisa!");

struct SmerCase {
    int start;
    const char *polje;
    const char *tekst;
    const char *smer;
    int najden; // 0: nothing found
};

TEST_F(ADOFindTest, SearchesInFourDirectionsAndSaysWhenNothingIsFound)
{
    const SmerCase cases[] = {
        // The current row itself is never a match; the search begins one row further.
        {1, "priimek", "Nov", "Dol", 3},
        {3, "priimek", "Nov", "Dol", 5},
        {1, "priimek", "nov", "Dol", 3},
        {5, "priimek", "Nov", "Dol", 0},
        {5, "priimek", "Nov", "Gor", 3},
        {3, "priimek", "Nov", "Gor", 1},
        {1, "priimek", "Nov", "Gor", 0},
        // From the top the first row is skipped, from the bottom the last one.
        {4, "priimek", "Nov", "Z vrha navzdol", 3},
        {4, "priimek", "Novak", "Z vrha navzdol", 0},
        {2, "priimek", "Nov", "Z dna navzgor", 5},
        {2, "priimek", "Horv", "Z dna navzgor", 0},
        {6, "priimek", "Kos", "Z dna navzgor", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.smer) + " " + c.tekst + " from " + std::to_string(c.start));
        sp::pocistiZgodovino();
        ADOFind *d = odpri(c.start, c.polje);
        isci(d, QString::fromUtf8(c.tekst), QString::fromUtf8(c.smer));
        if (c.najden) {
            EXPECT_EQ(rs.integer("id"), c.najden);
            EXPECT_TRUE(sp::zgodovina().isEmpty());
        } else {
            EXPECT_EQ(rs.integer("id"), c.start); // back on the row it was on
            EXPECT_EQ(sporocila(), QStringList{kNotFound});
            EXPECT_EQ(sp::zgodovina().first().gumbi, int(sp::OK));
        }
        // The grid shows the row the recordset stands on.
        EXPECT_EQ(view.currentIndex().row() + 1, rs.absolutePosition());
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ADOFindTest, RepeatedFromTheTopFindsTheSameRowWhileDownGoesOn)
{
    ADOFind *d = odpri(4, "priimek");
    isci(d, "Nov", "Z vrha navzdol");
    EXPECT_EQ(rs.integer("id"), 3);
    QTest::mouseClick(d->OK, Qt::LeftButton);
    EXPECT_EQ(rs.integer("id"), 3);
    d->Kriterij->setCurrentText("Dol");
    QTest::mouseClick(d->OK, Qt::LeftButton);
    EXPECT_EQ(rs.integer("id"), 5);
    d->Kriterij->setCurrentText("Z dna navzgor");
    QTest::mouseClick(d->OK, Qt::LeftButton);
    EXPECT_EQ(rs.integer("id"), 5);
    QTest::mouseClick(d->OK, Qt::LeftButton);
    EXPECT_EQ(rs.integer("id"), 5);
    d->Kriterij->setCurrentText("Gor");
    QTest::mouseClick(d->OK, Qt::LeftButton);
    EXPECT_EQ(rs.integer("id"), 3);
    EXPECT_TRUE(sp::zgodovina().isEmpty());
    // Enter, Enter: the first moves to OK, the second presses it.
    d->IsciText->setFocus();
    QTest::keyClick(d->IsciText->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(d->OK->hasFocus());
    QTest::keyClick(d->OK, Qt::Key_Return);
    EXPECT_EQ(rs.integer("id"), 1);
}

TEST_F(ADOFindTest, CriterionFollowsTheFieldType)
{
    struct K {
        int type;
        const char *tekst;
        const char *kriterij; // nullptr: the text cannot be used
    };
    const K cases[] = {
        {ado::adVarWChar, "Nov", "priimek LIKE 'Nov*'"},
        {ado::adLongVarWChar, "Nov", "priimek LIKE 'Nov*'"},
        {ado::adChar, " ", "priimek LIKE ' *'"},
        {ado::adVarWChar, "O'Brien", "priimek LIKE 'O''Brien*'"},
        {ado::adBoolean, "d", "priimek = TRUE"},
        {ado::adBoolean, "Da", "priimek = TRUE"},
        {ado::adBoolean, "true", "priimek = TRUE"},
        {ado::adBoolean, "ne", "priimek = false "},
        {ado::adBoolean, "", "priimek = false "},
        {ado::adDouble, "12", "priimek = 12"},
        {ado::adInteger, " 12", "priimek =  12"},
        {ado::adDate, "31.12.1975", "priimek = 31.12.1975"},
        {ado::adDate, "#31.12.1975#", "priimek = #31.12.1975#"},
        {ado::adDouble, "", nullptr},
        {ado::adDouble, "12 OR priimek = 5", nullptr},
        {ado::adDouble, "12)", nullptr},
        {ado::adDouble, "'12'", nullptr},
        {ado::adDate, "1.1.2000# OR x = #1.1.2001", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tekst);
        const auto k = ADOFind::kriterij(c.type, "priimek", QString::fromUtf8(c.tekst));
        if (c.kriterij)
            EXPECT_EQ(k.value_or("<none>"), QString::fromUtf8(c.kriterij));
        else
            EXPECT_FALSE(k.has_value());
    }
    // A field name that is not a plain name is bracketed.
    EXPECT_EQ(ADOFind::kriterij(ado::adInteger, "Šifra dela", "5").value(), "[Šifra dela] = 5");
}

TEST_F(ADOFindTest, BooleanNumericAndDateColumns)
{
    const SmerCase cases[] = {
        {1, "aktiven", "d", "Dol", 3},          {1, "aktiven", "T", "Dol", 3},
        {1, "aktiven", "ne", "Dol", 2},         {3, "aktiven", "", "Dol", 4},
        {1, "placa", "12", "Dol", 2},           {6, "placa", "12", "Gor", 4},
        {6, "placa", "1000,5", "Gor", 1},       {1, "rojen", "31.12.1975", "Dol", 4},
        {1, "rojen", "#31.01.1980#", "Dol", 2}, {2, "rojen", "31.1.1980", "Dol", 6},
        {1, "opomba", "nov", "Dol", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.polje) + " " + c.tekst);
        ADOFind *d = odpri(c.start, c.polje);
        isci(d, QString::fromUtf8(c.tekst), QString::fromUtf8(c.smer));
        EXPECT_EQ(rs.integer("id"), c.najden);
        EXPECT_TRUE(sp::zgodovina().isEmpty()) << sporocila().join(u'\n').toStdString();
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ADOFindTest, UnusableTextIsReportedAndTheRowStays)
{
    struct U {
        int start;
        const char *polje;
        const char *tekst;
        const char *smer;
    };
    const U cases[] = {
        {2, "placa", "abc", "Dol"},         {2, "placa", "12 OR priimek = 'Kos'", "Dol"},
        {4, "placa", "", "Z vrha navzdol"}, {3, "rojen", "32.13.2000", "Z dna navzgor"},
        {3, "rojen", "danes", "Gor"},
    };
    for (const auto &u : cases) {
        SCOPED_TRACE(u.tekst);
        sp::pocistiZgodovino();
        ADOFind *d = odpri(u.start, u.polje);
        isci(d, QString::fromUtf8(u.tekst), QString::fromUtf8(u.smer));
        EXPECT_EQ(rs.integer("id"), u.start);
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(sp::zgodovina().first().naslov, "Iskanje");
        EXPECT_TRUE(sp::zgodovina().first().besedilo.startsWith("Iskani niz \""));
        EXPECT_TRUE(sp::zgodovina().first().besedilo.contains(QString::fromUtf8(u.polje)));
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An apostrophe in a text search is just a character.
    ADOFind *d = odpri(1, "priimek");
    isci(d, "O'B");
    EXPECT_EQ(rs.integer("id"), 4);
}

TEST_F(ADOFindTest, EmptyRecordsetSearchesNothingAndSaysNothing)
{
    // The list was emptied (a grid without rows has no current cell to open from).
    ADOFind *d = odpri(1, "priimek");
    rs.setFilter("id = 99");
    isci(d, "Nov");
    EXPECT_TRUE(rs.bof() && rs.eof());
    EXPECT_TRUE(sp::zgodovina().isEmpty());
}

TEST_F(ADOFindTest, ActivationShowsTheColumnAndResetsTheDirection)
{
    // A sorting proxy in front of the grid's model: the caption and field still come through.
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView grid;
    grid.setModel(&proxy);
    grid.show();
    grid.setCurrentIndex(proxy.index(0, stolpec("placa")));
    ADOFind::odpri(&grid, &rs);
    ADOFind *d = ADOFind::instance();
    ASSERT_TRUE(testpomoc::pocakajAktivno(d)) << "the window manager did not activate the search";
    EXPECT_EQ(d->windowTitle(), "Iskanje");
    EXPECT_EQ(d->Label1->text(), "placa =");
    EXPECT_EQ(d->Label2->text(), "Išči:");
    EXPECT_EQ(d->OK->text(), "&Naslednji");
    EXPECT_EQ(d->Preklici->text(), "&Prekliči");
    EXPECT_EQ(d->Kriterij->currentText(), "Dol");
    EXPECT_TRUE(d->IsciText->hasFocus());
    EXPECT_EQ(d->IsciText->currentText(), " ");
    EXPECT_EQ(ADOFind::poljeStolpca(&grid, stolpec("placa")), "placa");

    // The texts used are remembered once each when the box loses the focus.
    isci(d, "12", "Gor");
    d->IsciText->setFocus();
    d->OK->setFocus();
    isci(d, "12", "Gor");
    d->OK->setFocus();
    QStringList list;
    for (int i = 0; i < d->IsciText->count(); ++i)
        list << d->IsciText->itemText(i);
    EXPECT_EQ(list, QStringList{"12"});
    EXPECT_EQ(d->IsciText->currentText(), "12");
}

TEST_F(ADOFindTest, ClosesWhenTheOperatorGoesBackToTheList)
{
    ADOFind *d = odpri(1, "priimek");
    isci(d, "Nov");
    EXPECT_EQ(rs.integer("id"), 3);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(&view));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ADOFind::loaded());
    // Preklici closes it too.
    d = odpri(3, "priimek");
    QTest::mouseClick(d->Preklici, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ADOFind::loaded());
    EXPECT_EQ(rs.integer("id"), 3);
}

TEST_F(ADOFindTest, TypedTextIsNotCompletedFromTheUsedTexts)
{
    ADOFind *d = odpri(1, "priimek");
    d->IsciText->addItem("Novak");
    isci(d, "Nov");
    EXPECT_EQ(rs.integer("id"), 3);
    EXPECT_EQ(d->IsciText->currentText(), "Nov");
}

TEST_F(ADOFindTest, NoCurrentColumnOpensNothing)
{
    view.setCurrentIndex(QModelIndex());
    ADOFind::odpri(&view, &rs);
    EXPECT_FALSE(ADOFind::loaded());
}

TEST_F(ADOFindTest, Screenshot)
{
    view.setColumnWidth(stolpec("priimek"), 120);
    ADOFind *d = odpri(1, "priimek");
    isci(d, "Nov");
    d->IsciText->addItem("Nov");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(d->grab().save(testpomoc::slike() + "/ADOFind.png"));
}

} // namespace
