#include "Registracija.h"

#include "AKazalo.h"
#include "FRMupg.h"
#include "FrmOTV.h"
#include "Okna.h"
#include "Ponastavi2012.h"
#include "Stiskanje.h"
#include "Vmaticni.h"
#include "db/DbError.h"
#include "ui/Sporocilo.h"
#include "ui/frmBrowser.h"

#include <QCoreApplication>

namespace app
{

void registrirajOkna()
{
    Okna::registrirajZVhodom(QStringLiteral("frmBrowser"),
                             [] { return Okna::zVhodom(&frmBrowser::instance()); });
    Okna::registrirajUkaz(QStringLiteral("vzdrževanje"), [] { vzdrzevanje(); });
    registrirajUpravo();
    registrirajVmaticni();
    AKazalo::nastaviPosodobitev([](const QString &imedat, std::shared_ptr<db::Connection> cn) {
        pokaziPosodobitev(imedat, std::move(cn), AKazalo::instance());
    });
    Okna::registriraj(QStringLiteral("FrmOTV"), [] {
        auto *w = new FrmOTV;
        // The archive replaces the databases; the company is opened again as at a switch.
        w->odpribaze = [] {
            if (AKazalo *k = AKazalo::instance()) {
                try {
                    k->odpribaze();
                } catch (const db::DbError &e) {
                    rv::sporocilo::napaka(e.number(), e.source(), e.description());
                }
            }
        };
        w->odpriVEUR = [] { Okna::odpri(QStringLiteral("FrmVEUR")); };
        return w;
    });
}

} // namespace app
