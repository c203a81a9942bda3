#include "RegistracijaPartnerji.h"

#include "Okna.h"

namespace partners
{

// Partners, correspondence, envelopes and the dialer.
void registrirajOkna()
{
}

} // namespace partners
