#pragma once
// The company of the payment tests as the bank files name it: the master row the payment fixtures
// write (PlacilaNa), with one account or the ones given.

#include "BankeDatoteke.h"

#include <QString>

namespace testsupport
{

inline payments::PodjetjeBanke podjetjeBanke(const QString &ziro = QStringLiteral("12345-6789012345"))
{
    payments::PodjetjeBanke p;
    p.davcna = QStringLiteral("SI12345678");
    p.ziro = ziro;
    p.naziv = QStringLiteral("Šumi & Čož d.o.o.");
    p.naslov = QStringLiteral("Žička cesta 5");
    p.posta = QStringLiteral("3310");
    p.kraj = QStringLiteral("Žalec");
    return p;
}

} // namespace testsupport
