// The envelope windows driven as an operator drives them.

#include "Kuverta.h"
#include "OknoFixture.h"
#include "Risanje.h"
#include "db/AdoTypes.h"
#include "frmOTISK.h"
#include "ui/Sporocilo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace
{
namespace sp = rv::sporocilo;

using partners::Kuverta;
namespace sp = rv::sporocilo;

class KuvertaOkno : public testsupport::OknoFixture
{
protected:
    void SetUp() override
    {
        OknoFixture::SetUp();
        paths::setProgramFolder(dir.path());
        reporting::trenutniTiskalnik() = QStringLiteral("PDF");
        session.pisavaKuverte = QFont(QStringLiteral("Liberation Sans"), 10);
        for (int i = 1; i <= 12; ++i)
            cn().execute("INSERT INTO partner (idepa, naziv, skupina, Konos1, Ulica, posta, Kraj) "
                         "VALUES (?, ?, 'A', ?, ?, '1000', 'Ljubljana')",
                         {QString("%1").arg(i, 4, 10, QChar('0')), QString("Partner %1").arg(i),
                          i == 5 ? QString() : QString("Kontakt %1").arg(i), QString("Ulica %1").arg(i)});
        rs.open("SELECT * FROM partner ORDER BY idepa", &cn(), db::adLockOptimistic);
    }
    void TearDown() override
    {
        OknoFixture::TearDown();
        paths::setProgramFolder(QString());
    }
    Kuverta &okno(const QString &ime, db::Recordset &seznam)
    {
        // The fixture owns the list, as the employee window owns its own.
        const std::shared_ptr<db::Recordset> s(std::shared_ptr<void>(), &seznam);
        auto *w = qobject_cast<Kuverta *>(app::Okna::odpri(ime, app::VhodSeznama{s}));
        EXPECT_NE(w, nullptr);
        // Placed, framed and made active by the window manager, its size settled, as the operator first
        // sees it.
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        testpomoc::pump();
        return *w;
    }
    QStringList vrstice(const Kuverta &w)
    {
        QStringList v;
        for (const auto &z : w.predogled())
            v << z.besedilo;
        return v;
    }
    void vpisi(QLineEdit *e, const QString &t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        testpomoc::pump();
        e->selectAll();
        QTest::keyClicks(e, t);
    }
    QByteArray ini()
    {
        QFile f(dir.filePath("KUVERTA.INI"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    db::Recordset rs;
};

TEST_F(KuvertaOkno, OpensOnTheListsRowAndPrintsTheLastRow)
{
    rs.setAbsolutePosition(5);
    Kuverta &w = okno("kuverta", rs);
    EXPECT_EQ(w.windowTitle(), "Kuverta");
    EXPECT_EQ(w.RECPOZ->value(), 5);
    EXPECT_EQ(w.RECPOZ->maximum(), 12);
    EXPECT_EQ(vrstice(w), (QStringList{"Partner 5", "Ulica 5", "", "1000   Ljubljana"}));
    EXPECT_EQ(w.TextDX->text(), "230");
    EXPECT_EQ(w.TextTOP->text(), "40");
    EXPECT_EQ(w.Check1->checkState(), Qt::Checked);
    EXPECT_EQ(w.Check2->checkState(), Qt::Checked);
    EXPECT_FALSE(w.Check3->isChecked());
    EXPECT_LE(testpomoc::zOkvirjem(&w).width(), 1024);
    EXPECT_LE(testpomoc::zOkvirjem(&w).height(), 768);
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(&w, "kuverta.png"));

    // The scroll bar moves the list.
    w.RECPOZ->setFocus();
    QTest::keyClick(w.RECPOZ, Qt::Key_End);
    EXPECT_EQ(w.RECPOZ->value(), 12);
    EXPECT_EQ(rs.absolutePosition(), 12);
    w.pdfDatoteka = dir.filePath("zadnja.pdf");
    QTest::mouseClick(w.izpis, Qt::LeftButton);
    EXPECT_EQ(w.RECPOZ->value(), 12);
    EXPECT_EQ(sporocila(), "");
    QProcess p;
    p.start("pdftotext", {w.pdfDatoteka, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(t.contains("Partner 12")) << t.toStdString();
    EXPECT_TRUE(t.contains("Kontakt 12"));
}

TEST_F(KuvertaOkno, TopFieldIsCheckedWhenLeftAndTheArrowAddsOne)
{
    Kuverta &w = okno("kuverta", rs);
    vpisi(w.TextTOP, "1001");
    QTest::keyClick(w.TextTOP, Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(sporocila(),
              QString::fromUtf8("Vrednost mora biti manjša od dimenzije papirja [Napaka pri vnosu]"));
    EXPECT_EQ(w.TextTOP->text(), "40");
    EXPECT_TRUE(w.TextTOP->hasFocus());
    vpisi(w.TextTOP, "500");
    QTest::keyClick(w.TextTOP, Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(w.VScrollTOP->value(), -500);
    EXPECT_EQ(w.TextTOP->text(), "500");

    vpisi(w.TextTOP, "40");
    QTest::keyClick(w.TextTOP, Qt::Key_Tab);
    testpomoc::pump();
    // The upper arrow of the vertical bar.
    QTest::mouseClick(w.VScrollTOP, Qt::LeftButton, {}, QPoint(w.VScrollTOP->width() / 2, 3));
    EXPECT_EQ(w.TextTOP->text(), "41");
    EXPECT_EQ(w.VScrollTOP->value(), -41);
}

TEST_F(KuvertaOkno, LineSwitchesKeepOneLineOn)
{
    Kuverta &w = okno("kuverta", rs);
    QTest::mouseClick(w.Check1, Qt::LeftButton);
    EXPECT_EQ(w.Check1->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.Check2->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(vrstice(w).value(0), "Kontakt 1");
    QTest::mouseClick(w.Check1, Qt::LeftButton);
    EXPECT_EQ(w.Check1->checkState(), Qt::Checked);
    EXPECT_EQ(w.Check2->checkState(), Qt::Checked);
    QTest::mouseClick(w.Check2, Qt::LeftButton);
    EXPECT_EQ(w.Check2->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.Check1->checkState(), Qt::PartiallyChecked);
    w.close();
    testpomoc::pump();
    EXPECT_EQ(ini(), QByteArray("[KUVERTA]\r\nSIRINA=230\r\nVISINA=110\r\nLEVI_ROB=130\r\nZGORNJI_ROB=40\r\n"
                                "FIRMA= 2 \r\nKONTAKTNA= 0 \r\nBIN= 0 \r\n"));

    // Both off in the file: no rule runs; 2 with 1 opens both checked.
    const std::tuple<QByteArray, Qt::CheckState, Qt::CheckState> primeri[] = {
        {"[KUVERTA]\r\nFIRMA= 0 \r\nKONTAKTNA= 0 \r\n", Qt::Unchecked, Qt::Unchecked},
        {"[KUVERTA]\r\nFIRMA= 2 \r\nKONTAKTNA= 1 \r\n", Qt::Checked, Qt::Checked}};
    for (const auto &[datoteka, c1, c2] : primeri) {
        QFile f(dir.filePath("KUVERTA.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datoteka);
        f.close();
        Kuverta &v = okno("kuverta", rs);
        EXPECT_EQ(v.Check1->checkState(), c1) << datoteka.constData();
        EXPECT_EQ(v.Check2->checkState(), c2) << datoteka.constData();
        v.close();
        testpomoc::pump();
    }
}

TEST_F(KuvertaOkno, EmployeeWindowMovesItsListAndStoresBothLinesOn)
{
    db::Recordset del;
    for (const char *p : {"priimek", "ime", "Ulica", "posta", "Kraj"})
        del.appendField(p, ado::adVarWChar, 50);
    del.openFabricated();
    for (int i = 1; i <= 3; ++i) {
        del.addNew();
        del.setValue("priimek", QString("Novak%1").arg(i));
        del.setValue("ime", " Janez ");
        del.setValue("Ulica", "Trg 1");
        del.setValue("posta", "2000");
        del.setValue("Kraj", "Maribor");
        del.update();
    }
    del.setAbsolutePosition(2);
    Kuverta &w = okno("kuvertadel", del);
    EXPECT_EQ(w.Check1, nullptr);
    EXPECT_EQ(w.RECPOZ->value(), 2);
    EXPECT_EQ(vrstice(w), (QStringList{"Novak2 Janez", "Trg 1", "", "2000   Maribor"}));
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(&w, "kuvertadel.png"));
    w.RECPOZ->setFocus();
    // The right arrow of the record bar.
    QTest::mouseClick(w.RECPOZ, Qt::LeftButton, {}, QPoint(w.RECPOZ->width() - 3, w.RECPOZ->height() / 2));
    EXPECT_EQ(w.RECPOZ->value(), 3);
    EXPECT_EQ(del.absolutePosition(), 3);
    EXPECT_EQ(vrstice(w).value(0), "Novak3 Janez");
    QFile f(dir.filePath("KUVERTA.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[KUVERTA]\r\nFIRMA= 0 \r\nKONTAKTNA= 2 \r\nBIN= 1 \r\n");
    f.close();
    w.close();
    testpomoc::pump();
    EXPECT_EQ(ini(), QByteArray("[KUVERTA]\r\nSIRINA=230\r\nVISINA=110\r\nLEVI_ROB=130\r\nZGORNJI_ROB=40\r\n"
                                "FIRMA= 1 \r\nKONTAKTNA= 1 \r\nBIN= 0 \r\n"));
}

TEST_F(KuvertaOkno, FailedPrintKeepsThePositionAndStopsTheRun)
{
    rs.setAbsolutePosition(3);
    Kuverta &w = okno("kuverta", rs);
    w.pdfDatoteka = dir.filePath("ni/mape/k.pdf");
    QTest::mouseClick(w.VSE, Qt::LeftButton);
    EXPECT_EQ(sporocila(), QString::fromUtf8("MED TISKOM JE PRIŠLO DO NAPAKE! []"));
    EXPECT_EQ(w.RECPOZ->value(), 3);
    // A good run prints the last row as well and stops there.
    rv::sporocilo::pocistiZgodovino();
    w.pdfDatoteka = dir.filePath("vse.pdf");
    QTest::mouseClick(w.VSE, Qt::LeftButton);
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(w.RECPOZ->value(), 12);
}

TEST_F(KuvertaOkno, FontCancelAndPrinterChoiceStay)
{
    Kuverta &w = okno("kuverta", rs);
    // The operator cancels the font dialog once it is on the screen.
    bool preklicano = false;
    QTimer preklic;
    QObject::connect(&preklic, &QTimer::timeout, [&preklicano] {
        if (auto *d = testpomoc::modalnoNaZaslonu<QFontDialog>()) {
            preklicano = true;
            d->reject();
        }
    });
    preklic.start(20);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    preklic.stop();
    EXPECT_TRUE(preklicano);
    EXPECT_EQ(session.pisavaKuverte.family(), "Liberation Sans");
    EXPECT_EQ(session.pisavaKuverte.pointSize(), 10);

    reporting::trenutniTiskalnik() = QStringLiteral("drugi");
    const int i = w.Comboprt->findText("PDF");
    ASSERT_GE(i, 0);
    w.Comboprt->setFocus();
    w.Comboprt->setCurrentIndex(i);
    emit w.Comboprt->textActivated("PDF");
    w.close();
    testpomoc::pump();
    EXPECT_EQ(reporting::trenutniTiskalnik(), "PDF");
}

TEST_F(KuvertaOkno, PreviewKeepsItsScaleAtOrBelowTheThresholds)
{
    Kuverta &w = okno("kuverta", rs);
    const int sirina = w.Picture1->width();
    const double y = w.predogled().value(0).yMm;
    struct Primer {
        const char *dx, *dy;
        bool sirinaEnaka, visinaEnaka;
    };
    const Primer primeri[] = {
        {"100", "20", true, true}, {"115", "110", false, true}, {"230", "55", true, false}};
    for (const Primer &p : primeri) {
        vpisi(w.TextDX, p.dx);
        vpisi(w.TextDY, p.dy);
        EXPECT_EQ(w.Picture1->width() == sirina, p.sirinaEnaka) << p.dx;
        EXPECT_EQ(qFuzzyCompare(w.predogled().value(0).yMm, y), p.visinaEnaka) << p.dy;
    }
    // Half the width: the box is half as wide; back at 230 it is as wide as at the opening.
    vpisi(w.TextDX, "115");
    EXPECT_NEAR(w.Picture1->width(), sirina / 2.0, 1.0);
}

TEST_F(KuvertaOkno, ClosesWhenItsListGoesAway)
{
    auto *seznam = new db::Recordset;
    seznam->open("SELECT * FROM partner ORDER BY idepa", &cn());
    QPointer<Kuverta> w = &okno("kuverta", *seznam);
    delete seznam;
    testpomoc::pump();
    EXPECT_TRUE(w.isNull());
}

} // namespace

namespace
{

// An empty list: the preview stays blank and printing does nothing.
TEST_F(KuvertaOkno, AnEmptyListShowsNothingAndPrintsNothing)
{
    db::Recordset prazen;
    prazen.open("SELECT * FROM partner WHERE idepa = '-'", &cn(), db::adLockOptimistic);
    Kuverta &w = okno("kuverta", prazen);
    EXPECT_TRUE(w.predogled().isEmpty());
    w.pdfDatoteka = dir.filePath("prazno.pdf");
    QTest::mouseClick(w.izpis, Qt::LeftButton);
    QTest::mouseClick(w.VSE, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(w.pdfDatoteka));
    EXPECT_EQ(sporocila(), "");
    w.close();
    testpomoc::pump();
}

} // namespace
