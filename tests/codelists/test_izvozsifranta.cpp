// The print, Word and Excel buttons of the code-list form, served by the
// export library once it has registered itself.
#include "BranjeZip.h"
#include "PrenosTabele.h"
#include "Prenosioffice.h"
#include "RegistracijaIzpisi.h"
#include "SifrantFixture.h"
#include "frmTISK.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace
{

class IzvozSifranta : public testsupport::SifrantFixture
{
protected:
    void SetUp() override
    {
        SifrantFixture::SetUp();
        reporting::registrirajOkna();
        reporting::odpiralnikDokumentov() = [this](const QString &pot) {
            odprte << pot;
            return true;
        };
        reporting::frmTISK::izbiraPdf() = [this](QWidget *, const QString &) { return pdf; };
        izvedi(
            "RV",
            "INSERT INTO obcine VALUES ('1000','Ljubljana'),('2000','Maribor'),('3000','Celje & okolica')");
        izvedi("Z",
               "INSERT INTO uporabniki (uporabnik, geslo, nivo, tip) VALUES ('ANA','tajno-geslo','00','RV')");
    }
    void TearDown() override
    {
        codelists::nastaviTiskanje({});
        codelists::nastaviPrenosWord({});
        codelists::nastaviPrenosExcel({});
        reporting::odpiralnikDokumentov() = nullptr;
        reporting::frmTISK::izbiraPdf() = nullptr;
        SifrantFixture::TearDown();
    }
    QString zadnja() { return odprte.isEmpty() ? QString() : odprte.back(); }
    QStringList odprte;
    QString pdf;
};

TEST_F(IzvozSifranta, PrintButtonPrintsTheListWithItsFilter)
{
    codelists::Sifrant &w = odpri("sifobcine");
    w.rs()->setFilter("sifra<>'2000'");
    w.gumb("Tiskanje");
    auto *tisk = qobject_cast<reporting::frmTISK *>(app::Okna::odprto("frmTISK"));
    ASSERT_NE(tisk, nullptr);
    EXPECT_EQ(tisk->Naslov->text(), QString::fromUtf8("ŠIFRANT OBČIN   sifra<>'2000'"));
    tisk->Comboprt->setCurrentIndex(tisk->Comboprt->findText(reporting::frmTISK::PdfVnos));
    pdf = dir.filePath("obcine.pdf");
    QTest::mouseClick(tisk->Commandtisk, Qt::LeftButton);
    QApplication::processEvents();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("/Type /Page\n"), 1);
    EXPECT_EQ(sporocila(), "");
}

TEST_F(IzvozSifranta, ExcelAndWordCarryTheRows)
{
    codelists::Sifrant &w = odpri("sifobcine");
    w.rs()->setFilter("sifra<>'2000'");
    w.gumb("Excel");
    ASSERT_TRUE(zadnja().endsWith(".xlsx")) << zadnja().toStdString();
    const QString list = QString::fromUtf8(testrep::izZipa(zadnja(), "xl/worksheets/sheet1.xml"));
    const QString naslov = w.model()->headerData(1, Qt::Horizontal).toString();
    EXPECT_TRUE(list.contains("<c r=\"B1\" t=\"inlineStr\"><is><t>" + naslov + "</t>")) << list.toStdString();
    EXPECT_TRUE(list.contains("<c r=\"A2\" t=\"inlineStr\"><is><t>1000</t>"));
    EXPECT_TRUE(list.contains("<t>Celje &amp; okolica</t>"));
    EXPECT_FALSE(list.contains("Maribor")) << "the list's filter holds";
    EXPECT_TRUE(QString::fromUtf8(testrep::izZipa(zadnja(), "xl/workbook.xml"))
                    .contains(QString::fromUtf8("name=\"ŠIFRANT OBČIN\"")));

    w.gumb("Word");
    ASSERT_TRUE(zadnja().endsWith(".odt"));
    const QString besedilo = QString::fromUtf8(testrep::izZipa(zadnja(), "content.xml"));
    for (const char *t : {"ŠIFRANT OBČIN", "Ljubljana", "Celje &amp; okolica"})
        EXPECT_TRUE(besedilo.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(besedilo.contains("Maribor"));
    EXPECT_EQ(w.rs()->absolutePosition(), 1) << "Word leaves the list on its first record";
    EXPECT_EQ(sporocila(), "");
}

// The transfer writes the values as the list's grid shows them: a yes/no column as D or N.
TEST_F(IzvozSifranta, TheTransferShowsTheListsFormats)
{
    izvedi("RV", "INSERT INTO vp (sifra, Naziv, prehrana, prevoz) VALUES ('01', 'Redno delo', 1, 0)");
    codelists::Sifrant &w = odpri("sifvp");
    w.gumb("Word");
    ASSERT_TRUE(zadnja().endsWith(".odt")) << zadnja().toStdString();
    const QString besedilo = QString::fromUtf8(testrep::izZipa(zadnja(), "content.xml"));
    EXPECT_TRUE(besedilo.contains("Redno delo")) << besedilo.toStdString();
    EXPECT_TRUE(besedilo.contains("<text:tab/>D <text:tab/>N <text:tab/>")) << besedilo.toStdString();
    EXPECT_EQ(sporocila(), "");
}

TEST_F(IzvozSifranta, PasswordsNeverLeaveTheWindow)
{
    codelists::Sifrant &w = odpri("sifuporabniki");
    w.gumb("Excel");
    w.gumb("Word");
    ASSERT_EQ(odprte.size(), 2);
    for (const auto &[pot, clan] :
         {std::pair{odprte.at(0), "xl/worksheets/sheet1.xml"}, std::pair{odprte.at(1), "content.xml"}}) {
        const QByteArray b = testrep::izZipa(pot, clan);
        EXPECT_TRUE(b.contains("ANA")) << clan;
        EXPECT_FALSE(b.contains("tajno-geslo")) << clan;
    }
}

} // namespace
