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
template <typename Okno> QWidget *ustvari()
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
    app::Okna::registriraj(QStringLiteral("sifdelstrm"), &ustvari<sifdelstrm>);
    app::Okna::registriraj(QStringLiteral("vpok"), &ustvari<vpok>);
    app::Okna::registriraj(QStringLiteral("vdrugistroski"), &ustvari<vdrugistroski>);
}

} // namespace employees
