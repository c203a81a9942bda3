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
// A print request: the grid and records in the session, then the window,
// which takes them (again, when it is already open) with the title.
void tiskajMrezo(const codelists::PrenosTabele &p)
{
    rv::Session &s = rv::Session::current();
    if (!p.rs || !p.rs->isOpen())
        return;
    s.tiskTabela = p.tabela;
    s.tiskRs = p.rs;
    if (p.tabela)
        p.tabela->setProperty("brezPolj", p.brezPolj);
    if (QWidget *w = app::Okna::odpri(QStringLiteral("frmTISK")))
        w->setProperty("Naslov", p.naslov);
}

// The transfers of windows that hand their grid through the session, the
// title in VAR(0).
void prenosIzSeje(bool word)
{
    rv::Session &s = rv::Session::current();
    if (!s.tiskRs || !s.tiskRs->isOpen())
        return;
    const QString naslov = s.VAR.value(0).toString();
    QWidget *okno = s.tiskTabela ? s.tiskTabela->window() : nullptr;
    if (word)
        PrenosWord(*s.tiskRs, naslov, s.tiskTabela.data(), {}, okno);
    else
        PrenosExcel(*s.tiskRs, naslov, s.tiskTabela.data(), {}, okno);
}
} // namespace

void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpislog"), [] { return new Izpislog; });
    app::Okna::registrirajIzpise(
        [](const QString &ime) { frmOTISK::izpisi(ime, rv::Session::current().PAR); });
    app::Okna::registriraj(QStringLiteral("frmTISK"), [] { return new frmTISK; });
    app::Okna::registrirajZVhodom(QStringLiteral("frmOXML"), [] { return app::Okna::zVhodom(new frmOXML); });
    app::Okna::registrirajUkaz(QStringLiteral("PrenosWord"), [] { prenosIzSeje(true); });
    app::Okna::registrirajUkaz(QStringLiteral("PrenosExcel"), [] { prenosIzSeje(false); });
    codelists::nastaviTiskanje(tiskajMrezo);
    codelists::nastaviPrenosWord([](const codelists::PrenosTabele &p) {
        if (p.rs)
            PrenosWord(*p.rs, p.naslov, p.tabela, p.brezPolj, p.okno);
    });
    codelists::nastaviPrenosExcel([](const codelists::PrenosTabele &p) {
        if (p.rs)
            PrenosExcel(*p.rs, p.naslov, p.tabela, p.brezPolj, p.okno);
    });
}

} // namespace reporting
