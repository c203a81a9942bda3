#include "RegistracijaPlacila.h"

#include "Okna.h"

namespace payments
{

// Payslips, payment orders, bank files and the ledger voucher.
void registrirajOkna() {}

} // namespace payments
