#include "RegistracijaIzpisi.h"

#include "Izpislog.h"
#include "Okna.h"
#include "PrenosTabele.h"
#include "Prenosioffice.h"
#include "Session.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "frmOXML.h"
#include "frmTISK.h"

#include <QTableView>

namespace reporting
{

namespace
{
// A print request: the window takes the grid and records (again, when it is
// already open) with the title.
void tiskajMrezo(const codelists::PrenosTabele &p)
{
    if (!p.rs || !p.rs->isOpen())
        return;
    // The print takes a cursor of its own at once: the list keeps its records.
    const std::shared_ptr<db::Recordset> rs(std::shared_ptr<void>(), p.rs);
    app::Okna::odpri(QStringLiteral("frmTISK"),
                     frmTISK::Vhod{p.naslov, rs, p.tabela, p.brezPolj, std::nullopt, p.prikazPolja});
}
} // namespace

void registrirajTisk()
{
    app::Okna::registrirajZVhodom(QStringLiteral("frmOTISK"),
                                  [] { return app::Okna::zVhodom(new frmOTISK); });
    app::Okna::registrirajIzpise([](const QString &ime, const QVariantList &par) {
        app::Okna::odpri(QStringLiteral("frmOTISK"), frmOTISK::Vhod{ime, par});
    });
}

void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpislog"), [] { return new Izpislog; });
    registrirajTisk();
    app::Okna::registrirajZVhodom(QStringLiteral("frmTISK"), [] { return app::Okna::zVhodom(new frmTISK); });
    app::Okna::registrirajZVhodom(QStringLiteral("frmOXML"), [] { return app::Okna::zVhodom(new frmOXML); });
    codelists::nastaviTiskanje(tiskajMrezo);
    codelists::nastaviPrenosWord([](const codelists::PrenosTabele &p) {
        if (p.rs)
            PrenosWord(*p.rs, p.naslov, p.tabela, p.brezPolj, p.okno, p.prikazPolja);
    });
    codelists::nastaviPrenosExcel([](const codelists::PrenosTabele &p) {
        if (p.rs)
            PrenosExcel(*p.rs, p.naslov, p.tabela, p.brezPolj, p.okno, p.prikazPolja);
    });
}

} // namespace reporting
