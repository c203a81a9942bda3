#include "RegistracijaObrazci.h"

#include "Okna.h"
#include "pension/Izpism4.h"

namespace returns
{

// Returns for the authorities and contract payments.
void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpism4"), [] { return new pension::Izpism4; });
}

} // namespace returns
