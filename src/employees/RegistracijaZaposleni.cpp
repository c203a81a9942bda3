#include "RegistracijaZaposleni.h"

#include "Okna.h"
#include "RegistracijaEvidenceA.h"
#include "RegistracijaEvidenceB.h"
#include "db/DbError.h"
#include "ui/Sporocilo.h"
#include "vdelavci.h"
#include "vkadri.h"

namespace employees
{

namespace
{

// A window whose list of employees cannot be read is not shown half-built.
template <typename Okno> QWidget *ustvari()
{
    try {
        return new Okno;
    } catch (const db::DbError &e) {
        rv::sporocilo::pokazi(QStringLiteral("Seznama zaposlenih ni mogoče odpreti.\r") + e.description(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
        return nullptr;
    }
}

} // namespace

void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("vkadri"), &ustvari<vkadri>);
    app::Okna::registriraj(QStringLiteral("vdelavci"), &ustvari<vdelavci>);
    registrirajEvidenceA();
    registrirajEvidenceB();
}

} // namespace employees
