// The data-entry window's print, Word and Excel commands, served by the
// export library once it has registered itself.
#include "BranjeZip.h"
#include "Okna.h"
#include "PrenosTabele.h"
#include "Prenosioffice.h"
#include "RegistracijaIzpisi.h"
#include "VnosFixture.h"
#include "entry/FRMVNOSUR.h"
#include "frmTISK.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>

namespace
{

class VnosPrenos : public vnostest::VnosFixture
{
protected:
    void SetUp() override
    {
        VnosFixture::SetUp();
        zaposleni("0001", "Novak");
        zaposleni("0002", "Kovač");
        reporting::registrirajOkna();
        reporting::odpiralnikDokumentov() = [this](const QString &pot) {
            odprte << pot;
            return true;
        };
        FRMVNOSUR::fixedToday = QDate(2024, 2, 15);
        w = new FRMVNOSUR;
        // Used once the window manager has made it the active window.
        ASSERT_TRUE(testpomoc::pokaziAktivno(w.data()));
    }
    void TearDown() override
    {
        delete w.data();
        app::Okna::zapriVse();
        FRMVNOSUR::fixedToday = QDate();
        codelists::nastaviTiskanje({});
        codelists::nastaviPrenosWord({});
        codelists::nastaviPrenosExcel({});
        reporting::odpiralnikDokumentov() = nullptr;
        VnosFixture::TearDown();
    }
    void gumb(const char *ime)
    {
        QAction *a = w->Gumbi->findChild<QAction *>(QString::fromLatin1(ime));
        ASSERT_NE(a, nullptr) << ime;
        a->trigger();
        QApplication::processEvents();
    }
    QPointer<FRMVNOSUR> w;
    QStringList odprte;
};

TEST_F(VnosPrenos, TransfersTakeTheEmployeeListAndPrintTakesTheActiveGrid)
{
    gumb("Excel");
    ASSERT_EQ(odprte.size(), 1);
    const QString list = QString::fromUtf8(testrep::izZipa(odprte.at(0), "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(list.contains("<t>0001</t>")) << list.toStdString();
    EXPECT_TRUE(list.contains(QString::fromUtf8("<t>Kovač</t>")));
    EXPECT_TRUE(QString::fromUtf8(testrep::izZipa(odprte.at(0), "xl/workbook.xml"))
                    .contains(QString::fromUtf8("name=\"VNOS OBRAČUNSKIH PODATKOV\"")));
    gumb("Word");
    ASSERT_EQ(odprte.size(), 2);
    EXPECT_TRUE(QString::fromUtf8(testrep::izZipa(odprte.at(1), "content.xml")).contains("Novak"));

    w->aktivnatabela = 1;
    gumb("Tiskanje");
    auto *tisk = qobject_cast<reporting::frmTISK *>(app::Okna::odprto("frmTISK"));
    ASSERT_NE(tisk, nullptr);
    EXPECT_EQ(tisk->Naslov->text(), QString::fromUtf8("Zaposleni za obračun:") + w->datum->text());
}

} // namespace
