#pragma once
// The payment orders' company for the window tests: the payslip dialog and
// the shipped definitions printed.

#include "Izpis.h"
#include "IzpisPdf.h"
#include "Izpisizpl.h"
#include "IzracunFixture.h"
#include "NacinSqlServer.h"
#include "Okna.h"
#include "PlacilaNa.h"
#include "RegisterVirmanov.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaPlacila.h"
#include "Risanje.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "Tiskalniki.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <memory>

namespace placilatest
{

class PlacilaFixture : public PlacilaNa<calctest::IzracunFixture>
{
protected:
    // A registry of the payment windows and the print window alone, so that no earlier test's
    // windows answer.
    static void oknaPlacil()
    {
        app::Okna::pocistiRegister();
        payments::registrirajOkna();
        reporting::registrirajTisk();
    }
    // The payslip dialog from the menu's registry, the run date typed into it.
    payments::Izpisizpl *izplacilne(const QString &datum)
    {
        oknaPlacil();
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
        auto *w = qobject_cast<payments::Izpisizpl *>(app::Okna::odpri("Izpisizpl"));
        if (!w)
            return nullptr;
        // Typed into once the window manager has made it the active window.
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        testpomoc::pump();
        w->Datumod->setFocus();
        QTest::keyClicks(w->Datumod, datum);
        return w;
    }
    // The shipped definition printed to a PDF file with PAR; its pages as text.
    QStringList vPdf(const QString &ime, db::Recordset *rs0 = nullptr)
    {
        QDir().mkpath(testpomoc::slike());
        return testpomoc::izpisVPdf(session, ime, PAR, dir.path(), testpomoc::slike() + "/" + ime + ".pdf",
                                    rs0);
    }
    // The parameters `vPdf` hands the report.
    QVariantList PAR = QVariantList(31);
};

} // namespace placilatest
