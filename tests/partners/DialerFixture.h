#pragma once
// The dialer window over a simulated modem, opened the way the partner list opens it.

#include "DIALER.h"
#include "ModemFixture.h"
#include "OknoFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace testsupport
{

class DialerFixture : public OknoFixture
{
protected:
    void SetUp() override
    {
        OknoFixture::SetUp();
        ASSERT_TRUE(sim.ok());
        partners::nastavitveKlica() = partners::NastavitveKlica{};
        QDir().mkpath(dir.filePath("ktesvel"));
        partners::nastaviMapoKtesvel(dir.filePath("ktesvel"));
        paths::setProgramFolder(dir.path());
        session.potIni = dir.filePath("rv.ini");
        imenujPorte(session.potIni, sim);
        pisiDatoteko(dir.filePath("MODEM.DEF"), modemDef);
        klicIni("");
        QDir().mkpath(dir.filePath("out"));
        QDir().mkpath(dir.filePath("in"));
    }
    void TearDown() override
    {
        OknoFixture::TearDown();
        paths::setProgramFolder(QString());
        partners::nastaviMapoKtesvel(QString());
    }
    // KLIC.INI with short waits, one attempt, and the given lines after them.
    void klicIni(const QByteArray &vec)
    {
        pisiDatoteko(dir.filePath("KLIC.INI"),
                     "[KLIC]\r\nPONOVITEV=1\r\nPONOVNI_KLIC=1\r\nMAXCAS=2\r\nZVOK=1\r\n"
                     "INDIR=" +
                         dir.filePath("in").toUtf8() + "\r\nOUTDIR=" + dir.filePath("out").toUtf8() + "\r\n" +
                         vec);
    }
    partners::DIALER &odpriDialer()
    {
        auto *w = qobject_cast<partners::DIALER *>(app::Okna::odpri(QStringLiteral("DIALER")));
        EXPECT_NE(w, nullptr);
        w->modem().ura = ura.ura(w->modem().linija());
        QObject::connect(w, &partners::DIALER::statusSpremenjen, w, [this](const QString &s) {
            if (statusi.isEmpty() || statusi.last() != s)
                statusi << s;
        });
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
            << "the window manager did not activate the window";
        return *w;
    }
    static void izberiEnoto(partners::DIALER &w, int polozaj)
    {
        // As an operator picks an entry in the opened list: one change of selection.
        w.listio->setFocus();
        w.listio->setCurrentIndex(polozaj);
        QApplication::processEvents();
    }
    static void klik(QAbstractButton *b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    QByteArray datoteka(const QString &ime) { return testpomoc::bytesOf(dir.filePath(ime)); }

    SimModem sim;
    SimUra ura{sim};
    QStringList statusi;
};

} // namespace testsupport
