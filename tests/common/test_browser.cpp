#include "Slike.h"
#include "TestPomoc.h"
#include "ui/frmBrowser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

class Browser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pisi("ZEP.htm", "<html><head><title>Plače - pomoč</title></head><body><h1>Navodila</h1>"
                        "<p>Začetek dela: <a href=\"zacetek.htm\">prva stran</a></p></body></html>");
        pisi("zacetek.htm",
             "<html><head><title>Začetek dela</title></head><body><p>Vnos podjetja.</p></body></html>");
        pisi("VIR24.XML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Paket xmlns=\"urn:x\">\r\n"
                          "<Ime>Šola &amp; vrtec</Ime>\r\n</Paket>\r\n");
        okno = new frmBrowser;
    }
    void TearDown() override { delete okno; }

    void pisi(const QString &ime, const QByteArray &vsebina)
    {
        QFile f(pot(ime));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vsebina);
    }
    QString pot(const QString &ime) const { return dir.path() + QLatin1Char('/') + ime; }
    // The form the program keeps its paths in: a drive and backslashes.
    QString windowsPot(const QString &ime) const { return "C:" + QString(pot(ime)).replace('/', '\\'); }

    QToolButton *gumb(const char *kljuc)
    {
        auto *a = okno->tbToolBar->findChild<QAction *>(kljuc);
        return a ? qobject_cast<QToolButton *>(okno->tbToolBar->widgetForAction(a)) : nullptr;
    }
    void vpisiNaslov(const QString &naslov)
    {
        QLineEdit *e = okno->cboAddress->lineEdit();
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->insert(naslov);
        QTest::keyClick(e, Qt::Key_Return);
    }

    QTemporaryDir dir;
    frmBrowser *okno = nullptr;
};

} // namespace

TEST_F(Browser, CaptionSettlesOnTheKindOfTheStartingAddress)
{
    struct Primer {
        QString naslov;
        QString naslovOkna;
        QString vsebuje;
    };
    const Primer primeri[] = {
        {windowsPot("VIR24.XML"), "POROČILO V XML FORMATU", "<Ime>Šola &amp; vrtec</Ime>"},
        {pot("VIR24.XML").toLower().replace("vir24.xml", "VIR24.XML"), "POROČILO V XML FORMATU",
         "<Paket xmlns"},
        {windowsPot("ZEP.htm"), "Navodila za uporabo", "Začetek dela: prva stran"},
        {QUrl::fromLocalFile(pot("ZEP.htm")).toString(), "Navodila za uporabo", "Navodila"},
    };
    for (const Primer &p : primeri) {
        delete okno;
        okno = new frmBrowser;
        okno->StartingAddress = p.naslov;
        okno->show();
        EXPECT_EQ(okno->cboAddress->currentText(), p.naslov);
        EXPECT_EQ(okno->cboAddress->count(), 1);
        EXPECT_TRUE(okno->timTimer->isActive());
        QTRY_COMPARE(okno->windowTitle(), p.naslovOkna);
        EXPECT_FALSE(okno->timTimer->isActive());
        EXPECT_TRUE(okno->brwWebBrowser->toPlainText().contains(p.vsebuje)) << p.naslov.toStdString();
    }
}

TEST_F(Browser, TheRegistersInputIsTheStartingAddress)
{
    okno->sprejmi({windowsPot("ZEP.htm")});
    EXPECT_EQ(okno->StartingAddress, windowsPot("ZEP.htm"));
    okno->show();
    QTRY_COMPARE(okno->windowTitle(), QString("Navodila za uporabo"));
}

TEST_F(Browser, EmptyStartingAddressLoadsNothing)
{
    okno->show();
    testpomoc::pump();
    EXPECT_FALSE(okno->timTimer->isActive());
    EXPECT_EQ(okno->cboAddress->currentText(), "");
    EXPECT_EQ(okno->cboAddress->count(), 0);
    EXPECT_TRUE(okno->brwWebBrowser->toPlainText().isEmpty());
    EXPECT_EQ(okno->windowTitle(), "");
}

TEST_F(Browser, EnterInTheAddressBoxOpensThePath)
{
    okno->StartingAddress = windowsPot("ZEP.htm");
    okno->show();
    QTRY_COMPARE(okno->windowTitle(), QString("Navodila za uporabo"));

    vpisiNaslov(windowsPot("VIR24.XML"));
    // The timer runs again and, while the browser is busy, the caption says so.
    EXPECT_TRUE(okno->Busy());
    EXPECT_TRUE(okno->timTimer->isActive());
    okno->timTimer_Timer();
    EXPECT_EQ(okno->windowTitle(), "Berem...");
    // The settled caption follows the starting address, not the page.
    QTRY_COMPARE(okno->windowTitle(), QString("Navodila za uporabo"));
    EXPECT_EQ(okno->brwWebBrowser->source(), QUrl::fromLocalFile(pot("VIR24.XML")));
    EXPECT_TRUE(okno->brwWebBrowser->toPlainText().contains("<Paket xmlns=\"urn:x\">"));

    QTest::mouseClick(gumb("Back"), Qt::LeftButton);
    QTRY_COMPARE(okno->brwWebBrowser->source(), QUrl::fromLocalFile(pot("ZEP.htm")));
    QTest::mouseClick(gumb("Forward"), Qt::LeftButton);
    QTRY_COMPARE(okno->brwWebBrowser->source(), QUrl::fromLocalFile(pot("VIR24.XML")));
}

TEST_F(Browser, AFollowedLinkIsCaptionedByItsPage)
{
    okno->StartingAddress = windowsPot("ZEP.htm");
    okno->show();
    QTRY_COMPARE(okno->windowTitle(), QString("Navodila za uporabo"));

    QTextCursor povezava = okno->brwWebBrowser->document()->find("prva stran");
    ASSERT_FALSE(povezava.isNull());
    povezava.setPosition(povezava.selectionStart() + 2);
    const QPoint tocka = okno->brwWebBrowser->cursorRect(povezava).center();
    QTest::mouseClick(okno->brwWebBrowser->viewport(), Qt::LeftButton, {}, tocka);
    QTRY_COMPARE(okno->brwWebBrowser->source(), QUrl::fromLocalFile(pot("zacetek.htm")));
    EXPECT_EQ(okno->windowTitle(), "Začetek dela");
    EXPECT_FALSE(okno->timTimer->isActive());
    testpomoc::pump();
    EXPECT_EQ(okno->windowTitle(), "Začetek dela");
}

TEST_F(Browser, StopDuringLoadingKeepsWhatWasShown)
{
    okno->StartingAddress = windowsPot("ZEP.htm");
    okno->show();
    QTRY_COMPARE(okno->windowTitle(), QString("Navodila za uporabo"));

    vpisiNaslov(windowsPot("VIR24.XML"));
    QTest::mouseClick(gumb("Stop"), Qt::LeftButton);
    EXPECT_EQ(okno->windowTitle(), "Plače - pomoč");
    testpomoc::pump();
    EXPECT_EQ(okno->windowTitle(), "Plače - pomoč");
    EXPECT_FALSE(okno->timTimer->isActive());
    EXPECT_EQ(okno->brwWebBrowser->source(), QUrl::fromLocalFile(pot("ZEP.htm")));
}

TEST_F(Browser, ToolbarHoldsTheSixCommandsInOrder)
{
    // The buttons keep their keys; the operator reads them in Slovenian.
    QStringList kljuci, napisi;
    for (QAction *a : okno->tbToolBar->actions()) {
        kljuci << a->objectName();
        napisi << qobject_cast<QToolButton *>(okno->tbToolBar->widgetForAction(a))->text();
        EXPECT_EQ(a->toolTip(), a->text());
        EXPECT_FALSE(a->icon().isNull());
    }
    EXPECT_EQ(kljuci, QStringList({"Back", "Forward", "Stop", "Refresh", "Home", "Search"}));
    EXPECT_EQ(napisi, QStringList({"Nazaj", "Naprej", "Ustavi", "Osveži", "Domov", "Iskanje"}));
    EXPECT_EQ(okno->timTimer->interval(), 5);
    EXPECT_TRUE(okno->windowState() & Qt::WindowMaximized);
}

TEST_F(Browser, ScreenshotOfAnXmlReport)
{
    pisi("REK1_202401.XML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "<Envelope xmlns=\"urn:edavki:REK_O_1\">\r\n"
                            "<Header>\r\n<taxpayer>\r\n<taxNumber>12345678</taxNumber>\r\n"
                            "<name>Kovač &amp; sin d.o.o.</name>\r\n<address1>Šolska ulica 5</address1>\r\n"
                            "<city>Črnomelj</city>\r\n</taxpayer>\r\n</Header>\r\n<body>\r\n<REK_O_1>\r\n"
                            "<Obdobje>2024-01</Obdobje>\r\n<DatumIzplacila>2024-02-15</DatumIzplacila>\r\n"
                            "<SteviloZaposlenih>42</SteviloZaposlenih>\r\n<Bruto>98765.43</Bruto>\r\n"
                            "</REK_O_1>\r\n</body>\r\n</Envelope>\r\n");
    okno->StartingAddress = windowsPot("REK1_202401.XML");
    okno->show();
    QTRY_COMPARE(okno->windowTitle(), QString("POROČILO V XML FORMATU"));
    // The offscreen pointer rests at 0,0, over the first toolbar button of the maximised window.
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(gumb("Back"), &weg);
    testpomoc::pump();
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(okno->grab().save(testpomoc::slike() + "/frmBrowser.png"));
}

TEST_F(Browser, SearchFindsTextOnThePageAndTheWindowStaysOffTheTaskBar)
{
    EXPECT_TRUE(okno->windowFlags().testFlag(Qt::Tool));
    okno->StartingAddress = windowsPot("ZEP.htm");
    okno->show();
    QTRY_COMPARE(okno->windowTitle(), QString("Navodila za uporabo"));
    // The search box takes the keys once the window manager has made the window active.
    ASSERT_TRUE(testpomoc::pocakajOkno(okno));
    EXPECT_FALSE(okno->txtIskanje->isVisible());
    QTest::mouseClick(gumb("Search"), Qt::LeftButton);
    ASSERT_TRUE(okno->txtIskanje->isVisible());
    EXPECT_TRUE(testpomoc::pocakajFokus(okno->txtIskanje));
    QTest::keyClicks(okno->txtIskanje, "vnos");
    QTest::keyClick(okno->txtIskanje, Qt::Key_Return);
    // Nothing on this page holds it; the text on the page is found.
    EXPECT_FALSE(okno->brwWebBrowser->textCursor().hasSelection());
    okno->txtIskanje->clear();
    QTest::keyClicks(okno->txtIskanje, "prva");
    QTest::keyClick(okno->txtIskanje, Qt::Key_Return);
    EXPECT_EQ(okno->brwWebBrowser->textCursor().selectedText(), "prva");
    // Esc closes the find bar and leaves the page where it is.
    QTest::keyClick(okno->txtIskanje, Qt::Key_Escape);
    EXPECT_FALSE(okno->txtIskanje->isVisible());
    EXPECT_EQ(okno->brwWebBrowser->source(), QUrl::fromLocalFile(pot("ZEP.htm")));
}
