#pragma once
// The payee of an order that pays an employee (his net pay, his contract payment): one rule for
// every builder of such orders.

#include "RegisterVirmanov.h"

#include <QString>
#include <functional>
#include <optional>

namespace payments
{

// What the employee table holds of the payee.
struct PrejemnikZaposleni {
    QString priimek, ime, ulica, kraj;
    // `tek_racun`: "mm nnnn" a reference model and number at the employee's bank, otherwise his account.
    QString tekRacun;
};

// Fills the payee of `n`: the name and the address (30 characters each); for a reference, its model
// and number and the account `racunBanke` gives (nothing leaves the account as it is), otherwise model
// "99", a blank number and the employee's own account (16 characters).
void izpolniPrejemnika(PripravljenNalog &n, const PrejemnikZaposleni &z,
                       const std::function<std::optional<QString>()> &racunBanke);

} // namespace payments
