// "Pisava" of the print window: the font chosen in the font dialog is the report's base font, which
// the print then uses; a dialog cancelled leaves the font as it was.

#include "IzpisFixture.h"
#include "ParametriTiska.h"
#include "TiskPomoc.h"
#include "frmOTISK.h"

#include <QComboBox>
#include <QFontDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{

class PisavaIzpisa : public testrep::IzpisFixture
{
protected:
    void TearDown() override
    {
        delete testpomoc::oknoTiska();
        IzpisFixture::TearDown();
    }
    // The fonts the PDF names, as pdffonts lists them.
    static QString pisavePdf(const QString &pdf)
    {
        QProcess p;
        p.start("pdffonts", {pdf});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(PisavaIzpisa, TheFontChosenInTheDialogPrintsTheReport)
{
    const QString mapa = dir.filePath("izpisi");
    QDir().mkpath(mapa);
    seja.potIzpisi = mapa + "/";
    zaposleni();
    {
        QFile f(mapa + "/POR_pis.INI");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Ime]\r\nimeizpisa=Pisava\r\n[RS]\r\nRSNUM=1\r\nSQL11=SELECT oznaka FROM sifzaposleni\r\n"
                "CN1=CNRV\r\n[TELO]\r\nNRS=1\r\n[TELO1]\r\nRS=1\r\n[POLJA1]\r\nNP=1\r\nP1=Oznaka\r\n"
                "P1D=RS1.OZNAKA\r\n");
    }
    const struct {
        const char *opis;
        QString izbrana; // the family chosen in the dialog
        bool potrdi;     // OK, or the dialog cancelled
        QString druzina; // the report's base font afterwards
        const char *vPdf, *niVPdf;
    } primeri[] = {
        {"cancelled", "DejaVu Sans Mono", false, "Arial", "DejaVuSans", "DejaVuSansMono"},
        {"chosen", "DejaVu Sans Mono", true, "DejaVu Sans Mono", "DejaVuSansMono", nullptr},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.opis);
        reporting::frmOTISK &o = testpomoc::tiskaj("POR_pis", {QVariant()});
        ASSERT_EQ(o.Command1->text(), "Pisav&a");
        bool odprt = false;
        // The dialog is modal: the operator's choice is made once it shows.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            odprt = true;
            d->setCurrentFont(QFont(p.izbrana, 14));
            if (p.potrdi)
                d->accept();
            else
                d->reject();
        });
        QTest::mouseClick(o.Command1, Qt::LeftButton);
        EXPECT_TRUE(odprt);
        const QFont &pisava = o.izpis().pisavaIzpisa;
        EXPECT_EQ(pisava.family(), p.druzina);
        EXPECT_EQ(pisava.pointSizeF(), p.potrdi ? 14.0 : 10.0);
        tiskpomoc::natisniOdprtoVPdf(QStringLiteral("POR_pisava"));
        const QString pisave = pisavePdf(testpomoc::slike() + "/POR_pisava.pdf");
        EXPECT_TRUE(pisave.contains(QString::fromLatin1(p.vPdf))) << pisave.toStdString();
        if (p.niVPdf) {
            EXPECT_FALSE(pisave.contains(QString::fromLatin1(p.niVPdf))) << pisave.toStdString();
        }
    }
}

} // namespace
