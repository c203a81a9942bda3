#pragma once
// Account fields (the employee's account, the company's and the code lists'
// transaction accounts) keep the form xxxxx-xxxxxxxxxx. An account copied from
// a bank's page or a payslip comes as an IBAN ("SI56 0123 4567 8901 234"): a
// paste of one is written in the field's own form, or refused with a message
// when it is no Slovenian account.

#include <QString>

class QLineEdit;

namespace rv::ui
{

struct IzIbana {
    enum Izid { NiIban, Pretvorjen, Zavrnjen } izid = NiIban;
    QString racun; // Pretvorjen: the account as the field keeps it
};

// "SI56" (blanks and dashes anywhere) and 15 digits give "ddddd-dddddddddd";
// another country or another number of digits is refused; a text that does not
// start with two letters and two digits is no IBAN.
IzIbana racunIzIbana(const QString &besedilo);

// What a refused IBAN tells the operator.
QString sporociloIban(const QString &iban);

// Makes `polje` an account field: pastes (keys, the context menu, the middle
// button) of an IBAN are converted or refused there.
void racunskoPolje(QLineEdit *polje);

} // namespace rv::ui
