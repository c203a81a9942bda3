#include "Izpis_part.h"
#include "ParametriTiska.h"
#include "PartnerFixture.h"
#include "PdfStrani.h"
#include "RegistracijaPartnerji.h"
#include "Slike.h"
#include "frmOTISK.h"
#include "ui/GridR.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace
{
using partners::Izpis_part;

class IzpisPartTest : public testsupport::PartnerFixture
{
protected:
    void SetUp() override
    {
        PartnerFixture::SetUp();
        session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
        skupina("2", 4, "0000", QString::fromUtf8("Banke"));
        skupina("3", 4, "0000", QString::fromUtf8("Kupci"));
        partner("1", QString::fromUtf8("Šuštar d.o.o."), "2");
        partner("12", QString::fromUtf8("Banka Ena"), "2");
        partner("100", QString::fromUtf8("Kmetija O'Hara"), "3");
        partner("7", QString::fromUtf8("Žnidaršič"), "3");
    }
    void TearDown() override
    {
        testpomoc::zapriTisk();
        PartnerFixture::TearDown();
    }
    static QStringList stranePdf(const QString &pdf) { return testpomoc::stranePdf(pdf); }
};

TEST_F(IzpisPartTest, ParametersOfTheChoices)
{
    struct Primer {
        const char *od, *doP, *skup, *opis;
        int sort;
        bool padajoce;
        const char *par0, *par1, *par2;
    } primeri[] = {
        {"1", "100", "2", "Banke", 0, true,
         "  Partnerji od: 1 do: 100    Skupina: 2 Banke\r\n\r\n Ureditev po: nazivu\r\n",
         "&  and  Idepa>='1' and  Idepa<='100'  and skupina LIKE '%2%' ", "& naziv DESC"},
        {"7", "", "", "", 0, false, "  Partnerji: 7  \r\n Ureditev po: nazivu\r\n", "&  and  Idepa='7'   ",
         "& naziv"},
        {"", "", "", "", 1, false, "  Ureditev po: šifrah partnerjev\r\n", "& ", "& idepa"},
        {"", "9", "", "", 2, false, "  Ureditev po: skupini in nazivu\r\n", "& ", "& skupina,NAZIV"},
        {"", "", "", "", 2, true, "  Ureditev po: skupini in nazivu\r\n", "& ", "& skupina DESC,NAZIV DESC"},
        {"", "", "", "", 3, true, "  Ureditev po: skupini in šifri\r\n", "& ", "& skupina DESC,idepa DESC"},
        {"", "", "A'B", "", 3, false, "  Skupina: A'B \r\n\r\n Ureditev po: skupini in šifri\r\n",
         "&  and skupina LIKE '%A''B%' ", "& skupina,idepa"},
    };
    for (const Primer &p : primeri) {
        Izpis_part d;
        d.partner().polje[0]->setEditText(p.od);
        d.partner().polje[1]->setEditText(p.doP);
        d.skupina().polje[0]->setEditText(p.skup);
        d.skupina().naziv[0]->setText(QString::fromUtf8(p.opis));
        d.Opsort[p.sort]->setChecked(true);
        d.Check1->setChecked(p.padajoce);
        const QVariantList par = d.parametri();
        ASSERT_EQ(par.size(), 3);
        EXPECT_EQ(par[0].toString(), QString::fromUtf8(p.par0)) << p.od << "/" << p.skup;
        EXPECT_EQ(par[1].toString(), QString::fromUtf8(p.par1)) << p.od << "/" << p.skup;
        EXPECT_EQ(par[2].toString(), QString::fromUtf8(p.par2)) << p.od << "/" << p.skup;
    }
}

TEST_F(IzpisPartTest, OperatorPicksPartnersAndPrintsTheListToPdf)
{
    partners::registrirajOkna();
    reporting::registrirajTisk();
    auto *d = qobject_cast<Izpis_part *>(app::Okna::odpri("Izpis_part"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testpomoc::aktiviraj(d));
    EXPECT_EQ(d->windowTitle(), "IZPIS POSLOVNIH PARTNERJEV");
    EXPECT_TRUE(d->Opsort[0]->isChecked());
    EXPECT_FALSE(d->Check1->isChecked());
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(testpomoc::zOkvirjem(d)));
    auto &p = d->partner();
    // "#12": the picker lists from number 12 in number order.
    p.polje[0]->setFocus();
    QTest::keyClicks(p.polje[0]->lineEdit(), "#12");
    QTest::keyClick(p.polje[0]->lineEdit(), Qt::Key_Down);
    testpomoc::pump();
    GridR &g = GridR::instance();
    ASSERT_TRUE(g.isVisible());
    EXPECT_EQ(p.polje[0]->currentText(), "12");
    EXPECT_EQ(p.naziv[0]->text(), "Banka Ena");
    ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, d));
    // An unknown number keeps the focus; a known one shows its name.
    p.polje[1]->setFocus();
    QTest::keyClicks(p.polje[1]->lineEdit(), "99");
    QTest::keyClick(p.polje[1]->lineEdit(), Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(QApplication::focusWidget(), p.polje[1]);
    p.polje[1]->setEditText("7");
    QTest::keyClick(p.polje[1]->lineEdit(), Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(p.naziv[1]->text(), QString::fromUtf8("Žnidaršič"));
    // The group picker writes the description.
    auto &s = d->skupina();
    s.polje[0]->setFocus();
    QTest::keyClick(s.polje[0]->lineEdit(), Qt::Key_Down);
    testpomoc::pump();
    ASSERT_TRUE(g.isVisible());
    EXPECT_EQ(s.polje[0]->currentText(), "2");
    EXPECT_EQ(s.naziv[0]->text(), "Banke");
    ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, d));
    s.polje[0]->setEditText("");
    d->Opsort[1]->setChecked(true);
    testpomoc::posnemiNaZaslonu(d, "Izpis_part.png");
    QTest::mouseClick(d->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(testpomoc::parametriTiska().value(1).toString(), "&  and  Idepa>='12' and  Idepa<='7' ");

    reporting::frmOTISK &o = testpomoc::tisk();
    ASSERT_TRUE(o.isVisible());
    EXPECT_EQ(o.izpis().ImeIzpisa, "POR_SIFPART");
    EXPECT_FALSE(o.Command3->isVisible());
    o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
    o.datotekaPdf = testpomoc::slike() + "/POR_SIFPART.pdf";
    QFile::remove(o.datotekaPdf);
    o.Commandtisk_Click();
    const QStringList pdf = stranePdf(o.datotekaPdf);
    ASSERT_EQ(pdf.size(), 1) << sporocila().toStdString();
    EXPECT_TRUE(pdf[0].contains("IZPIS POSLOVNIH PARTNERJEV"));
    EXPECT_TRUE(pdf[0].contains("Partnerji od: 12 do: 7"));
    EXPECT_TRUE(pdf[0].contains("Ureditev po: šifrah partnerjev"));
    // Numbers compare as text: "12" and "7" lie in 12..7, "1" and "100" do not.
    EXPECT_TRUE(pdf[0].contains("Banka Ena")) << pdf[0].toStdString();
    EXPECT_FALSE(pdf[0].contains("Kmetija O'Hara"));
    EXPECT_TRUE(pdf[0].contains(QString::fromUtf8("Žnidaršič")));
    EXPECT_FALSE(pdf[0].contains(QString::fromUtf8("Šuštar")));

    // Opened again the same day: the values handed over are back.
    auto *e = qobject_cast<Izpis_part *>(app::Okna::odpri("Izpis_part"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->partner().polje[0]->currentText(), "12");
    EXPECT_TRUE(e->Opsort[1]->isChecked());
    EXPECT_EQ(e->partner().naziv[0]->text(), "");
    e->close();
}

} // namespace
