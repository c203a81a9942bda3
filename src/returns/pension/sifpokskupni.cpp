#include "sifpokskupni.h"

#include "Seznami.h"
#include "Sifrant.h"

namespace returns::pension
{

codelists::Nastavitve nastavitveSifpokskupni()
{
    using namespace codelists;
    Nastavitve n;
    n.ime = QStringLiteral("sifpokskupni");
    n.naslov = QStringLiteral("SKUPNI PODATKI POKOJNINSKEGA ZAVAROVANJA");
    n.poizvedba = QStringLiteral("Select * from odpk ");
    n.sortPolje = QStringLiteral("sifra");
    // The duplicate check reads the code as stored (the keyed look-up of odpk compares it as text).
    n.iskanje = QStringLiteral("odpk.sifra");
    n.stolpci = {
        stolpec(QStringLiteral("sifra"), QStringLiteral("Šifra"), 600, {}, {kljuc(2)}),
        stolpec(QStringLiteral("opis"), QStringLiteral("Opis"), 3000, {}, {dolzina(50)}),
        stolpec(QStringLiteral("vrednost"), QStringLiteral("Vrednost"), 1300, QStringLiteral("##,##0.00##"),
                {dolzina(50)}),
        stolpec(QStringLiteral("opisnipodatek"), QStringLiteral("Opisni podatek"), 2200),
        stolpec(QStringLiteral("datum"), QStringLiteral("Datum"), 1100, oblika::Datum),
    };
    n.velike = razen(5, {1});
    n.vejica = {2};
    n.dolzina = {0, 1, 3};
    n.novaOstane = true;
    n.sirinaOkna = 9000;
    n.visinaOkna = 5500;
    return n;
}

codelists::Sifrant *ustvariSifpokskupni()
{
    return new codelists::Sifrant(nastavitveSifpokskupni());
}

} // namespace returns::pension
