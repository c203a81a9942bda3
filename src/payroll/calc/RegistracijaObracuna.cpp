#include "RegistracijaObracuna.h"

#include "Obracun.h"
#include "Okna.h"
#include "netobruto.h"

namespace payroll
{

void registrirajObracun()
{
    app::Okna::registriraj(QStringLiteral("Obracun"), [] { return new Obracun; });
    app::Okna::registriraj(QStringLiteral("netobruto"), [] { return new netobruto; });
}

} // namespace payroll
