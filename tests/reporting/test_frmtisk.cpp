#include "Session.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "db/AdoTypes.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "frmTISK.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace reporting;
namespace sp = rv::sporocilo;

namespace
{

int steviloStrani(const QString &pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(f.readAll().count("/Type /Page\n") + 0);
}

class FrmTISKTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        rs.appendField("SIFRA", ado::adVarWChar, 10);
        rs.appendField("OPIS", ado::adVarWChar, 60);
        rs.appendField("ZNESEK", ado::adCurrency);
        rs.openFabricated();
        for (int i = 1; i <= 120; ++i) {
            rs.addNew();
            rs.setValue("SIFRA", QString::number(i));
            rs.setValue("OPIS", QString::fromUtf8("Vrstica št. %1").arg(i));
            rs.setValue("ZNESEK", i * 10.25);
            rs.update();
        }
        rs.moveFirst();
        model = std::make_unique<db::RecordsetModel>(&rs);
        tabela.setModel(model.get());
        sp::nastaviScenarij({[this](const sp::Zahteva &) { return odgovor; }, {}});
        sp::pocistiZgodovino();
        frmTISK::izbiraPdf() = [this](QWidget *, const QString &) {
            vprasanjPredDatoteko << int(sp::zgodovina().size());
            return pdf;
        };
        frmTISK::izbiraPisave() = [this](QWidget *, QFont &f) {
            ++pisav;
            f.setPointSize(8);
            return true;
        };
    }
    void TearDown() override
    {
        delete okno.data();
        sp::ponastaviScenarij();
        frmTISK::izbiraPdf() = nullptr;
        frmTISK::izbiraPisave() = nullptr;
    }
    frmTISK &odpri()
    {
        okno = new frmTISK;
        // The fixture owns the list, as a list window owns its own.
        okno->sprejmi(frmTISK::Vhod{QString::fromUtf8("ŠIFRANT VRST"),
                                    std::shared_ptr<db::Recordset>(std::shared_ptr<void>(), &rs),
                                    &tabela,
                                    {},
                                    std::nullopt,
                                    {}});
        // Pressed and typed into once the window manager has made it the active window.
        EXPECT_TRUE(testpomoc::pokaziAktivno(okno.data()));
        okno->Comboprt->setCurrentIndex(okno->Comboprt->findText(frmTISK::PdfVnos));
        return *okno;
    }

    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    db::Recordset rs;
    std::unique_ptr<db::RecordsetModel> model;
    QTableView tabela;
    QPointer<frmTISK> okno;
    QString pdf;
    int odgovor = sp::Ne;
    int pisav = 0;
    QList<int> vprasanjPredDatoteko; // messages shown by the time the file was asked for
};

// The pages of a PDF as text, by pdftotext.
QStringList besediloPdf(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
}

TEST_F(FrmTISKTest, PrintsTheGridToPdfAndCloses)
{
    rs.setFilter("ZNESEK > 100");
    rs.moveLast();
    frmTISK &w = odpri();
    EXPECT_EQ(w.Naslov->text(), QString::fromUtf8("ŠIFRANT VRST"));
    EXPECT_TRUE(w.Pokoncno->isChecked());
    EXPECT_EQ(w.pf.family(), "Arial CE");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w.grab().save(testpomoc::slike() + "/frmTISK.png"));
    pdf = dir.filePath("izpis.pdf");
    QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(okno.isNull());
    EXPECT_GE(steviloStrani(pdf), 2) << "111 rows of 10 points take more than one A4 page";
    EXPECT_EQ(rs.absolutePosition(), rs.recordCount()) << "the list is not moved";
    EXPECT_TRUE(rs.isOpen());
    QFile::copy(pdf, testpomoc::slike() + "/frmTISK.pdf");
}

TEST_F(FrmTISKTest, CancelledFileChoicePrintsNothing)
{
    frmTISK &w = odpri();
    pdf.clear();
    QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
    EXPECT_FALSE(okno.isNull()) << "the window stays open";
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FrmTISKTest, OutputThatCannotBeOpenedIsReported)
{
    frmTISK &w = odpri();
    pdf = "/ni-mape/izpis.pdf";
    QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
    ASSERT_EQ(sp::zgodovina().size(), 1);
    EXPECT_EQ(sp::zgodovina().at(0).besedilo,
              QString::fromUtf8("Datoteke /ni-mape/izpis.pdf ni mogoče zapisati."));
    EXPECT_EQ(sp::zgodovina().at(0).naslov, "Napaka");
    EXPECT_FALSE(okno.isNull()) << "the window stays open for another choice";
}

// Enter prints from any field, as "Tiskaj" is the default button; on another button it
// presses that button.
TEST_F(FrmTISKTest, EnterPrintsFromTheFields)
{
    struct Primer {
        const char *ime;
        bool natisnjeno;
    };
    for (const Primer &pr : {Primer{"Naslov", true}, Primer{"Comboprt", true}, Primer{"Pokoncno", true},
                             Primer{"CommandCancel", false}}) {
        pdf = dir.filePath(QString("enter_%1.pdf").arg(pr.ime));
        frmTISK &w = odpri();
        QWidget *polje = w.findChild<QWidget *>(pr.ime);
        ASSERT_NE(polje, nullptr) << pr.ime;
        polje->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(polje, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QFile::exists(pdf), pr.natisnjeno) << pr.ime;
        EXPECT_TRUE(okno.isNull()) << pr.ime << ": the window closes either way";
        delete okno.data();
    }
}

TEST_F(FrmTISKTest, TooWideAsksForAnotherFont)
{
    const QString dolgo(200, u'm');
    rs.moveFirst();
    rs.setValue("OPIS", dolgo);
    rs.update();
    struct Primer {
        int odgovor;
        bool natisnjeno;
        int pisav;
    };
    for (const Primer &pr : {Primer{sp::Da, false, 1}, Primer{sp::Ne, true, 0}}) {
        odgovor = pr.odgovor;
        pisav = 0;
        sp::pocistiZgodovino();
        pdf = dir.filePath(QString("siroko%1.pdf").arg(pr.odgovor));
        frmTISK &w = odpri();
        w.Lezece->setChecked(false);
        QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(sp::zgodovina().at(0).besedilo,
                  QString::fromUtf8(
                      "Z izbrano pisavo ni mogoče izpisati celotne tabele!\rŽelite spremeniti pisavo?"));
        EXPECT_EQ(sp::zgodovina().at(0).naslov, QString::fromUtf8("Širina izpisa"));
        EXPECT_EQ(QFile::exists(pdf), pr.natisnjeno);
        EXPECT_EQ(pisav, pr.pisav);
        // The question comes before the file is asked for; after Yes no file is asked for.
        EXPECT_EQ(vprasanjPredDatoteko, pr.natisnjeno ? QList<int>{1} : QList<int>{});
        vprasanjPredDatoteko.clear();
        delete okno.data();
    }
    // Answering No prints the columns that fit, each whole: the cut column is left out with
    // its caption and every value.
    const QStringList strani = besediloPdf(dir.filePath(QString("siroko%1.pdf").arg(sp::Ne)));
    ASSERT_FALSE(strani.isEmpty());
    EXPECT_TRUE(strani.join("").contains("SIFRA"));
    EXPECT_FALSE(strani.join("").contains("OPIS"));
    EXPECT_FALSE(strani.join("").contains(QString::fromUtf8("Vrstica št.")));
}

} // namespace
