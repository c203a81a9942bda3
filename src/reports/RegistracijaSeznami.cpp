#include "RegistracijaSeznami.h"

#include "Okna.h"

namespace reports
{

// The payroll list dialogs.
void registrirajOkna()
{
}

} // namespace reports
