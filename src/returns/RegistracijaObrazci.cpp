#include "RegistracijaObrazci.h"

#include "Okna.h"
#include "rek1/Izpisrek1.h"

namespace returns
{

// Returns for the authorities and contract payments.
void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpisrek1"), [] { return new rek1::Izpisrek1; });
}

} // namespace returns
