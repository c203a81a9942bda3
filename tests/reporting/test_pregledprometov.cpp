// The review of posted lines hands its list to a spreadsheet and a text document.
#include "BranjeZip.h"
#include "Okna.h"
#include "Prenosioffice.h"
#include "RegistracijaIzpisi.h"
#include "TiskPomoc.h"
#include "VnosFixture.h"
#include "entry/frmpregpromet.h"
#include "frmTISK.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace
{

class PregledPrometov : public vnostest::VnosFixture
{
protected:
    void SetUp() override
    {
        VnosFixture::SetUp();
        zaposleni("0001", "Novak");
        // Lines of a calculated run, as the calculation leaves them.
        sql("INSERT INTO prometvp (delavec, datumo, vp, vrednost, ur, nalog, status, tipobracuna) "
            "VALUES ('0001', ?, '01', 1234.5, 168, '100', 'O', 'P')",
            {QDate(2024, 1, 31)});
        reporting::registrirajOkna();
        reporting::odpiralnikDokumentov() = [this](const QString &pot) {
            odprte << pot;
            return true;
        };
        w = new frmpregpromet;
        // Clicked into once the window manager has made it the active window.
        ASSERT_TRUE(testpomoc::pokaziAktivno(w.data()));
    }
    void TearDown() override
    {
        delete w.data();
        app::Okna::zapriVse();
        reporting::odpiralnikDokumentov() = nullptr;
        VnosFixture::TearDown();
    }
    QPointer<frmpregpromet> w;
    QStringList odprte;
};

TEST_F(PregledPrometov, WordAndExcelButtonsHandTheLinesToTheOfficePrograms)
{
    const struct {
        const char *gumb, *namig, *datoteka;
    } primeri[] = {{"Excel", "Prenos v excel", "xl/worksheets/sheet1.xml"},
                   {"Word", "Prenos v word", "content.xml"}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.gumb);
        QAction *a = w->Gumbi->findChild<QAction *>(QString::fromLatin1(p.gumb));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->toolTip(), QString::fromLatin1(p.namig));
        QWidget *b = w->Gumbi->widgetForAction(a);
        ASSERT_NE(b, nullptr);
        odprte.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(odprte.size(), 1);
        const QString vsebina = QString::fromUtf8(testrep::izZipa(odprte.at(0), p.datoteka));
        EXPECT_TRUE(vsebina.contains("NovakAna")) << vsebina.toStdString();
        EXPECT_TRUE(vsebina.contains("0001"));
        if (QByteArray(p.gumb) == "Word") {
            EXPECT_TRUE(vsebina.contains("PREGLED PROMETOV"));
        }
    }
}

} // namespace

TEST_F(PregledPrometov, EditSwitchMovesItsMarkAndTakesTheListToItsFirstRow)
{
    sql("INSERT INTO prometvp (delavec, datumo, vp, vrednost, ur, nalog, status, tipobracuna) "
        "VALUES ('0001', ?, '02', 10, 8, '100', 'O', 'P')",
        {QDate(2024, 1, 31)});
    w->rs.requery();
    w->Tabela->model_()->osvezi();
    ASSERT_EQ(w->rs.recordCount(), 2);
    EXPECT_TRUE(w->mnuVnos->isChecked());
    // The operator stands on the second line, then switches editing off and on through the menu.
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                      w->Tabela->visualRect(w->Tabela->model()->index(1, 0)).center());
    ASSERT_EQ(w->rs.absolutePosition(), 2);
    w->mnuVnos->trigger();
    EXPECT_FALSE(w->mnuVnos->isChecked());
    EXPECT_EQ(w->rs.absolutePosition(), 1);
    EXPECT_EQ(w->Tabela->currentIndex().row(), 0);
    w->mnuVnos->trigger();
    EXPECT_TRUE(w->mnuVnos->isChecked());
    // Without a current row the switch does nothing, its mark included.
    w->rs.setFilter(QStringLiteral("vp = '99'"));
    w->Tabela->model_()->osvezi();
    w->mnuVnos->trigger();
    EXPECT_TRUE(w->mnuVnos->isChecked());
}

// Sort, find, filter and print from the toolbar, as the operator gives them: a click into a cell,
// the button, and in the dialogs what he types and clicks. The print lists the grid's rows in its
// order under the caption and the filter in force.
TEST_F(PregledPrometov, SortFindFilterAndPrintFromTheToolbar)
{
    zaposleni("0002", "Kos");
    sql("INSERT INTO prometvp (delavec, datumo, vp, vrednost, ur, nalog, status, tipobracuna) VALUES "
        "('0002', ?, '02', 50, 8, 'N222', 'O', 'P'), ('0001', ?, '02', 70, 8, 'N333', 'O', 'P')",
        {QDate(2023, 12, 31), QDate(2023, 11, 30)});
    delete w.data();
    w = new frmpregpromet;
    // Clicked into once the window manager has made it the active window.
    ASSERT_TRUE(testpomoc::pokaziAktivno(w.data()));
    ADORfilt::pocistiStanje();
    const auto gumb = [this](const char *opis) {
        QAction *a = w->Gumbi->findChild<QAction *>(QString::fromLatin1(opis));
        ASSERT_NE(a, nullptr) << opis;
        QTest::mouseClick(w->Gumbi->widgetForAction(a), Qt::LeftButton);
        QApplication::processEvents();
    };
    const auto klikni = [this](int vrstica, int stolpec) {
        const QModelIndex i = w->Tabela->model()->index(vrstica, stolpec);
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, w->Tabela->visualRect(i).center());
        QApplication::processEvents();
    };
    const auto stolpec = [this](int k) {
        QStringList v;
        for (int r = 0; r < w->Tabela->model()->rowCount(); ++r)
            v << w->Tabela->model()->index(r, k).data().toString();
        return v;
    };
    const auto natisni = [&](const QString &naslov, const QStringList &vrstni, const QString &ni = {}) {
        gumb("Tiskanje");
        auto *tisk = qobject_cast<reporting::frmTISK *>(app::Okna::odprto("frmTISK"));
        ASSERT_NE(tisk, nullptr);
        EXPECT_EQ(tisk->Naslov->text(), naslov);
        const QString besedilo = tiskpomoc::natisniMrezoVPdf(QStringLiteral("pregled_prometov"));
        EXPECT_TRUE(besedilo.simplified().contains(naslov.simplified())) << besedilo.toStdString();
        tiskpomoc::preveriVrstniRed(besedilo, vrstni);
        if (!ni.isEmpty()) {
            EXPECT_FALSE(besedilo.contains(ni)) << ni.toStdString();
        }
    };
    const int kDelavec = 0, kVp = 2, kDatum = 3, kNalog = 10;
    ASSERT_EQ(w->rs.recordCount(), 3);

    // "Sortiranje" in "Datum obračuna": by the run date, ascending; the print in that order.
    klikni(0, kDatum);
    gumb("Sortiranje");
    EXPECT_EQ(w->sortPolje, "datumo");
    EXPECT_EQ(stolpec(kNalog), QStringList({"N333", "N222", "100"}));
    natisni("PREGLED PROMETOV", {"30.11.2023", "31.12.2023", "31.01.2024"});

    // "Iskanje" in "Delavec": the dialog on the column; employee 0002 found from the top.
    klikni(0, kDelavec);
    gumb("Iskanje");
    ADOFind *f = ADOFind::instance();
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->IsciText->currentText(), " ");
    f->IsciText->setEditText("0002");
    f->Kriterij->setCurrentText("Z vrha navzdol");
    QTest::mouseClick(f->OK, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->rs.text("delavec"), "0002");
    EXPECT_EQ(w->Adoc1->text(), "Zapis: 2");
    f->close();

    // "Filtriranje" on a line's pay type: the window's statement before "WHERE ", context 6, the sort.
    klikni(0, kVp);
    gumb("Filtriranje");
    ADORfilt *d = ADORfilt::instance();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->ast, 6);
    EXPECT_EQ(d->ImePolja->currentText(), "vp");
    EXPECT_EQ(d->Isci->currentText(), "02");
    EXPECT_EQ(d->Label1->text(), w->sql + "WHERE ");
    EXPECT_EQ(d->SortFilter->text(), "datumo");
    QTest::mouseClick(d->Posodobi, Qt::LeftButton);
    const QString pogoj = d->SQLText->toPlainText().trimmed();
    EXPECT_EQ(pogoj, "vp Like '02%'");
    QTest::mouseClick(d->OK, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(stolpec(kNalog), QStringList({"N333", "N222"}));
    natisni("PREGLED PROMETOV   " + pogoj, {"30.11.2023", "31.12.2023"}, "31.01.2024");
    d->close();
    ADORfilt::pocistiStanje();
}
