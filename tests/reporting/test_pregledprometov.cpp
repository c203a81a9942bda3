// The review of posted lines hands its list to a spreadsheet and a text document.
#include "BranjeZip.h"
#include "Okna.h"
#include "Prenosioffice.h"
#include "RegistracijaIzpisi.h"
#include "VnosFixture.h"
#include "entry/frmpregpromet.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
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
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.data()));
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
