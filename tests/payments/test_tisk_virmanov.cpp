// The register's prints as the operator makes them one after another: a single order, the list,
// and another single order while the print window still stands on the list.

#include "Okna.h"
#include "ParametriTiska.h"
#include "PdfStrani.h"
#include "PlacilaFixture.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaPlacila.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "frmOTISK.h"
#include "izpis_virmanov.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace
{

namespace sp = rv::sporocilo;

class TiskVirmanov : public placilatest::PlacilaFixture
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        oknaPlacil();
        session.iniGK = testpomoc::jet(dir.filePath("GK.MDB"));
        session.imeUporabnika = "marko";
        session.jeEUR = true;
        session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
        session.delovniImenik = dir.path() + "/";
        sp::pocistiZgodovino();
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        testpomoc::pump();
        PlacilaFixture::TearDown();
    }
};

// The print window standing on the list takes the next single order whole: its own variants and
// layout, so the order prints as an order (not with the list's layout and the order's parameters).
TEST_F(TiskVirmanov, AnOrderAfterTheListPrintsWithItsOwnLayout)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10), nalog("Drugi", "12345-6789012345", 20.5)},
              QDate(2024, 3, 1));
    auto *w = qobject_cast<payments::izpis_virmanov *>(app::Okna::odpri("izpis_virmanov"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    w->Datpla[2]->setText("01.03.2024");
    // The first order: once its window is on the screen, the operator chooses the PDF printer and closes it.
    EXPECT_TRUE(testpomoc::obPrikazuTiska([w] { w->Tiskaj_virman(); },
                                          [](reporting::frmOTISK &o) {
                                              o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
                                              o.Comboprt_Click();
                                              o.close();
                                          }))
        << "the first order did not wait for its print window";
    ASSERT_FALSE(w->prvitisk);

    // "Izpis seznama": the window stays open on the list.
    w->izpisSeznama();
    reporting::frmOTISK &o = testpomoc::tisk();
    ASSERT_TRUE(o.isVisible());
    ASSERT_EQ(o.izpis().ImeIzpisa, "POR_ZVIRMAN");
    const QStringList variantSeznama = o.imenaDefinicij();

    // One more single order goes straight to the printer.
    o.datotekaPdf = testpomoc::slike() + "/DOK_VIRMAN_po_seznamu.pdf";
    QFile::remove(o.datotekaPdf);
    w->reg()->rs().moveFirst();
    w->Tiskaj_virman();
    // Printed when the print window takes the run.
    testpomoc::pump();
    EXPECT_TRUE(sp::zgodovina().isEmpty()) << qPrintable(testpomoc::besedilaSporocil().join("; "));
    EXPECT_EQ(o.izpis().ImeIzpisa, "DOK_VIRMAN");
    EXPECT_NE(o.imenaDefinicij(), variantSeznama);
    ASSERT_TRUE(QFileInfo::exists(o.datotekaPdf));
    const QString besedilo = testpomoc::stranePdf(o.datotekaPdf).join("\n");
    EXPECT_TRUE(besedilo.contains("PLAČILNI NALOG")) << qPrintable(besedilo);
    EXPECT_TRUE(besedilo.contains("Prvi")) << qPrintable(besedilo);
    EXPECT_FALSE(besedilo.contains("SEZNAM VIRMANOV"));
    w->close();
}

} // namespace
