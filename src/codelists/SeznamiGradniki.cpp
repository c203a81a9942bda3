#include "SeznamiGradniki.h"

namespace codelists
{

Nastavitve osnovaSeznama(const QString &ime, const QString &naslov, const QString &poizvedba,
                         const QString &kljucPolje, const QString &iskanje)
{
    Nastavitve n;
    n.ime = ime;
    n.naslov = naslov;
    n.poizvedba = poizvedba;
    n.sortPolje = kljucPolje;
    n.iskanje = iskanje;
    return n;
}

Nastavitve skupinaSeznama(const QString &ime, const QString &naslov, const QString &poizvedba,
                          const QString &iskanje, QList<Stolpec> stolpci, const QString &prazenKljucVrstica)
{
    Nastavitve n;
    n.ime = ime;
    n.naslov = naslov;
    n.baza = Baza::RVshape;
    n.poizvedba = poizvedba;
    n.iskanje = iskanje;
    n.stolpci = std::move(stolpci);
    n.pika = {0};
    n.dolzina = {2, 3};
    n.noviAktiven = false;
    n.posodobi = false;
    n.prazenKljucVrstica = prazenKljucVrstica;
    n.obveznaPolja = {n.stolpci[0].polje};
    n.enterPogoltne = true;
    n.filterKontekst = 9;
    n.sirinaOkna = 5820;
    n.visinaOkna = 4605;
    return n;
}

} // namespace codelists
