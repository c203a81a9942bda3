#include "RegistracijaEvidenceB.h"

#include "Okna.h"
#include "db/DbError.h"
#include "sifdelstrm.h"
#include "ui/Sporocilo.h"
#include "vdrugistroski.h"
#include "vpok.h"

namespace employees
{

namespace
{

// A window whose list cannot be read is not shown half-built.
template <typename Okno> QWidget *ustvariEvidenco()
{
    try {
        return new Okno;
    } catch (const db::DbError &e) {
        rv::sporocilo::pokazi(QStringLiteral("Okna ni mogoče odpreti.\r") + e.description(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
        return nullptr;
    }
}

} // namespace

void registrirajEvidenceB()
{
    app::Okna::registriraj(QStringLiteral("sifdelstrm"), &ustvariEvidenco<sifdelstrm>);
    app::Okna::registriraj(QStringLiteral("vpok"), &ustvariEvidenco<vpok>);
    app::Okna::registriraj(QStringLiteral("vdrugistroski"), &ustvariEvidenco<vdrugistroski>);
}

} // namespace employees
