// The letters window over the partner list, driven as an operator drives it.

#include "DOPISI.h"
#include "OknoFixture.h"
#include "ParametriTiska.h"
#include "Slike.h"
#include "Tiskalniki.h"
#include "Zaslon.h"
#include "frmOTISK.h"
#include "frmVStranke.h"
#include "text/Rtf.h"
#include "ui/PloscaRtf.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace
{

using partners::DOPISI;

// Counts the report window's closings, each with the partner it was given.
class Stevec : public QObject
{
public:
    QStringList partnerji;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Close)
            partnerji << testpomoc::parametriTiska().value(1).toString();
        return false;
    }
};

class DopisiTest : public testsupport::OknoFixture
{
protected:
    void SetUp() override
    {
        OknoFixture::SetUp();
        session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
        reporting::trenutniTiskalnik() = QStringLiteral("PDF");
        reporting::registrirajTisk();
        for (int i = 1; i <= 10; ++i)
            cn().execute("INSERT INTO partner (idepa, naziv, skupina, Ulica, posta, Kraj, Fax) "
                         "VALUES (?, ?, 'A', ?, '1000', 'Ljubljana', ?)",
                         {QString("%1").arg(i, 4, 10, QChar('0')),
                          i == 1 ? QString("Šuštar & Žnidaršič d.o.o.") : QString("Partner %1").arg(i),
                          QString("Čopova %1").arg(i),
                          i == 2 ? QVariant() : QVariant(QString("01 555 00 %1").arg(i))});
        staraIzbira = PloscaRtf::izbiraDatoteke();
        PloscaRtf::izbiraDatoteke() = [this](QWidget *, bool, const QString &, const QString &ime) {
            predlogi << ime;
            return odgovor;
        };
    }
    void TearDown() override
    {
        testpomoc::zapriTisk();
        PloscaRtf::izbiraDatoteke() = staraIzbira;
        OknoFixture::TearDown();
    }
    void pismo(const QString &besedilo)
    {
        QTextDocument d;
        d.setPlainText(besedilo);
        QFile f(dir.filePath("Dopis.rtf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rtf::toRtf(d));
    }
    // The letters window as the partner list's button "Dopis" opens it.
    DOPISI &dopisi(codelists::Sifrant &s)
    {
        s.gumb("Dopis");
        auto *d = qobject_cast<DOPISI *>(app::Okna::odprto("DOPISI"));
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(d))
            << "the window manager did not activate the window";
        return *d;
    }
    static QString pdf(const QString &pot)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", pot, "-"});
        if (!p.waitForFinished(30000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    PloscaRtf::IzbiraDatoteke staraIzbira;
    QStringList predlogi;
    QString odgovor;
};

TEST_F(DopisiTest, DefinitionsAreListedAndHandedOverWithThePartner)
{
    pismo("Spoštovani!");
    codelists::Sifrant &s = odpri("sifStranke");
    DOPISI &d = dopisi(s);
    EXPECT_EQ(d.windowTitle(), "Dopisi");
    ASSERT_EQ(d.definicije(), (QStringList{"POR_DOPIS.INI", "POR_DOPIS2.INI"}));
    ASSERT_EQ(d.Combotip->count(), 2);
    EXPECT_EQ(d.Combotip->itemText(0), "Dopis partnerju");
    EXPECT_EQ(d.Combotip->itemText(1), "Dopis partnerju z glavo podjetja");
    EXPECT_EQ(d.Combotip->currentIndex(), 0);
    EXPECT_EQ(d.Label2->text(), "Dopis.rtf");
    EXPECT_EQ(d.plosca->RACTXT->toPlainText(), "Spoštovani!");
    EXPECT_EQ(d.Label1[0]->text(), "Šuštar & Žnidaršič d.o.o.");
    EXPECT_EQ(d.napisAdodc1->text(), "Zapis: 1 / 10");

    // The first: both variants offered, the first preselected.
    QTest::mouseClick(d.izpis, Qt::LeftButton);
    reporting::frmOTISK &o = testpomoc::tisk();
    ASSERT_TRUE(o.isVisible());
    EXPECT_EQ(o.izpis().ImeIzpisa, "POR_DOPIS");
    EXPECT_EQ(o.imenaDefinicij(), (QStringList{"POR_DOPIS.INI", "POR_DOPIS2.INI"}));
    EXPECT_EQ(o.Combotip->currentIndex(), 0);
    EXPECT_TRUE(o.Command3->isVisibleTo(&o));
    EXPECT_EQ(o.Mfax, "01 555 00 1");
    ASSERT_EQ(testpomoc::parametriTiska().size(), 3);
    EXPECT_TRUE(testpomoc::parametriTiska()[0].isNull());
    EXPECT_EQ(testpomoc::parametriTiska()[1].toString(), "0001");
    EXPECT_EQ(testpomoc::parametriTiska()[2].toString(), "Dopis.rtf");
    o.close();

    // The second alone; a partner without a fax number gives an empty one.
    QTest::mouseClick(d.naslednji, Qt::LeftButton);
    EXPECT_EQ(s.rs()->absolutePosition(), 2);
    EXPECT_EQ(d.napisAdodc1->text(), "Zapis: 2 / 10");
    d.Combotip->setCurrentIndex(1);
    QTest::mouseClick(d.izpis, Qt::LeftButton);
    EXPECT_EQ(o.izpis().ImeIzpisa, "POR_DOPIS2");
    EXPECT_EQ(o.imenaDefinicij(), QStringList{"POR_DOPIS2.INI"});
    EXPECT_EQ(o.Mfax, "");
    EXPECT_EQ(testpomoc::parametriTiska()[1].toString(), "0002");
    o.close();

    // Moving in the list moves the letters window's address and position.
    s.rs()->move(3);
    EXPECT_EQ(d.Label1[0]->text(), "Partner 5");
    EXPECT_EQ(d.Label1[1]->text(), "Čopova 5");
    EXPECT_EQ(d.Label1[2]->text(), "1000");
    EXPECT_EQ(d.Label1[3]->text(), "Ljubljana");
    EXPECT_EQ(d.napisAdodc1->text(), "Zapis: 5 / 10");
    testpomoc::preveriNaZaslonu(&d);
    testpomoc::posnemiNaZaslonu(&d, "DOPISI.png");
}

TEST_F(DopisiTest, PrintAndPreviewShowTheAddressAndTheSavedLetter)
{
    pismo("Vabimo vas na srečanje poslovnih partnerjev.");
    codelists::Sifrant &s = odpri("sifStranke");
    DOPISI &d = dopisi(s);
    // Typed but not saved: the printout shows the file.
    d.plosca->RACTXT->setFocus();
    d.plosca->RACTXT->moveCursor(QTextCursor::End);
    QTest::keyClicks(d.plosca->RACTXT, " NESHRANJENO");
    reporting::frmOTISK &o = testpomoc::tiskPoIzpisu();
    o.datotekaPdf = testpomoc::slike() + "/POR_DOPIS.pdf";
    QFile::remove(o.datotekaPdf);
    QTest::mouseClick(d.Image2, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_FALSE(o.isVisible());
    const QString natisnjeno = pdf(o.datotekaPdf);
    EXPECT_TRUE(natisnjeno.contains("Šuštar & Žnidaršič d.o.o.")) << natisnjeno.toStdString();
    EXPECT_TRUE(natisnjeno.contains("Čopova 1"));
    EXPECT_TRUE(natisnjeno.contains("1000 Ljubljana"));
    EXPECT_TRUE(natisnjeno.contains("Vabimo vas na srečanje poslovnih partnerjev."));
    EXPECT_FALSE(natisnjeno.contains("NESHRANJENO"));

    // The preview closes the engine and leaves the pages in the preview window.
    QTest::mouseClick(d.Image3, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_FALSE(o.isVisible());
    reporting::Zaslon *z = o.zaslon();
    ASSERT_NE(z, nullptr);
    z->datotekaPdf = testpomoc::slike() + "/POR_DOPIS_predogled.pdf";
    QFile::remove(z->datotekaPdf);
    ASSERT_TRUE(z->natisni(1, 1));
    const QString predogled = pdf(z->datotekaPdf);
    EXPECT_TRUE(predogled.contains("Šuštar & Žnidaršič d.o.o.")) << predogled.toStdString();
    EXPECT_TRUE(predogled.contains("Vabimo vas na srečanje"));
    EXPECT_FALSE(predogled.contains("NESHRANJENO"));
    z->close();
}

TEST_F(DopisiTest, PrintAllFromTheFifthOfTenPrintsSixAndEndsOnTheLast)
{
    pismo("Obvestilo");
    codelists::Sifrant &s = odpri("sifStranke");
    s.rs()->setAbsolutePosition(5);
    DOPISI &d = dopisi(s);
    reporting::frmOTISK &o = testpomoc::tiskPoIzpisu();
    o.datotekaPdf = dir.filePath("vsi.pdf");
    Stevec stevec;
    o.installEventFilter(&stevec);
    QTest::mouseClick(d.VSE, Qt::LeftButton);
    testpomoc::pump();
    o.removeEventFilter(&stevec);
    EXPECT_EQ(stevec.partnerji, (QStringList{"0005", "0006", "0007", "0008", "0009", "0010"}));
    EXPECT_EQ(s.rs()->absolutePosition(), 10);
    EXPECT_EQ(d.napisAdodc1->text(), "Zapis: 10 / 10");
}

// The partner being edited is saved when the run moves past it; when the database refuses
// that, the run stops there and says why. Before, it stopped without a word.
TEST_F(DopisiTest, PrintAllStoppedByTheDatabaseSaysWhy)
{
    pismo("Obvestilo");
    testsupport::naDatoteki(cn()).execute("CREATE TRIGGER ne_spremeni BEFORE UPDATE ON partner "
                                          "BEGIN SELECT RAISE(ABORT, 'Partner je zaklenjen'); END");
    codelists::Sifrant &s = odpri("sifStranke");
    s.rs()->setAbsolutePosition(5);
    DOPISI &d = dopisi(s);
    // The operator edits the fifth partner's name in the partner editor, leaves the box (which puts the
    // name into the record) and does not save.
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(&s));
    s.gumb("Postavke");
    auto *ed = qobject_cast<partners::frmVStranke *>(app::Okna::odprto("frmVStranke"));
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(ed));
    auto *naziv = qobject_cast<QLineEdit *>(ed->polje("Naziv"));
    ASSERT_NE(naziv, nullptr);
    QTest::mouseClick(naziv, Qt::LeftButton);
    naziv->selectAll();
    QTest::keyClicks(naziv, "Spremenjen");
    QTest::keyClick(naziv, Qt::Key_Tab);
    testpomoc::pump();
    ASSERT_NE(s.rs()->editMode(), db::adEditNone);

    reporting::frmOTISK &o = testpomoc::tiskPoIzpisu();
    o.datotekaPdf = dir.filePath("vsi.pdf");
    Stevec stevec;
    o.installEventFilter(&stevec);
    rv::sporocilo::pocistiZgodovino();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(&d));
    QTest::mouseClick(d.VSE, Qt::LeftButton);
    testpomoc::pump();
    o.removeEventFilter(&stevec);
    EXPECT_EQ(stevec.partnerji, QStringList{"0005"});
    const auto &z = rv::sporocilo::zgodovina();
    ASSERT_EQ(z.size(), 1);
    EXPECT_TRUE(z.first().besedilo.startsWith("Izpis vseh dopisov je prekinjen.\r\n"))
        << z.first().besedilo.toStdString();
    EXPECT_TRUE(z.first().besedilo.contains("Partner je zaklenjen")) << z.first().besedilo.toStdString();
    EXPECT_EQ(z.first().naslov, "Napaka");
    EXPECT_EQ(s.rs()->absolutePosition(), 5);
    EXPECT_EQ(cn().scalar("SELECT naziv FROM partner WHERE idepa = '0005'").toString(), "Partner 5");
    ed->close();
}

TEST_F(DopisiTest, ThePrinterChosenStaysTheProgramsAndSaveNamesTheLetter)
{
    codelists::Sifrant &s = odpri("sifStranke");
    DOPISI &d = dopisi(s);
    // No letter yet: the box is empty, without a message.
    EXPECT_EQ(d.plosca->RACTXT->toPlainText(), "");
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_EQ(d.Comboprt->currentText(), "PDF");
    EXPECT_EQ(d.Comboprt->count(), reporting::tiskalniki().size());
    reporting::trenutniTiskalnik() = QStringLiteral("drugi");
    // The operator opens the list and takes the last printer with Enter.
    d.Comboprt->setFocus();
    d.Comboprt->showPopup();
    testpomoc::pump();
    QAbstractItemView *lista = d.Comboprt->view();
    lista->setCurrentIndex(lista->model()->index(d.Comboprt->count() - 1, 0));
    QTest::keyClick(lista, Qt::Key_Return);
    testpomoc::pump();
    EXPECT_EQ(reporting::trenutniTiskalnik(), "PDF");

    // A cancelled Save changes nothing; a save elsewhere names the letter every print then takes.
    d.plosca->RACTXT->setPlainText("Novo pismo");
    odgovor.clear();
    QTest::mouseClick(d.plosca->KLavtlb->widgetForAction(d.plosca->KLavtlb->findChild<QAction *>("Shrani")),
                      Qt::LeftButton);
    EXPECT_EQ(predlogi, QStringList{dir.filePath("Dopis.rtf")});
    EXPECT_EQ(d.Label2->text(), "Dopis.rtf");
    EXPECT_FALSE(QFile::exists(dir.filePath("Dopis.rtf")));
    QDir().mkpath(dir.filePath("drugje"));
    odgovor = dir.filePath("drugje/Vabilo.rtf");
    QTest::mouseClick(d.plosca->KLavtlb->widgetForAction(d.plosca->KLavtlb->findChild<QAction *>("Shrani")),
                      Qt::LeftButton);
    EXPECT_EQ(d.Label2->text(), odgovor);
    EXPECT_TRUE(QFile::exists(odgovor));
    EXPECT_TRUE(d.Izpis_Click());
    EXPECT_EQ(testpomoc::parametriTiska()[2].toString(), odgovor);
}

TEST_F(DopisiTest, WithoutDefinitionsTheSettingsButtonIsDisabled)
{
    session.potIzpisi = dir.path() + "/";
    codelists::Sifrant &s = odpri("sifStranke");
    DOPISI &d = dopisi(s);
    EXPECT_EQ(d.Combotip->count(), 0);
    EXPECT_EQ(d.Combotip->placeholderText(), "<izpis še ni definiran>");
    EXPECT_FALSE(d.izpis->isEnabled());
    // The pictures print nothing then.
    QTest::mouseClick(d.Image2, Qt::LeftButton);
    EXPECT_FALSE(testpomoc::tiskViden());
}

} // namespace
