#pragma once
// The partner list ("Poslovni partnerji") and the partner groups: the
// code-list form with the partner register's own commands. The list's
// recordset, property `rs` of the window, holds the program's current partner.

#include "SifrantNastavitve.h"

#include "VhodiOken.h"
#include <QString>
#include <functional>

namespace codelists
{
class Sifrant;
}

namespace partners
{

// What the partner list and the groups share of their settings: a grid of
// the partner database whose checks and menu are the window's own.
codelists::Nastavitve nastavitvePartnerjev(const QString &ime, const QString &naslov, int sirinaOkna,
                                           const QString &poizvedba, const QString &sortPolje,
                                           const QString &iskanje, int filterKontekst);

codelists::Sifrant *ustvariSifStranke();
// The list opened for a group or on a partner.
void sprejmi(codelists::Sifrant &w, const app::VhodStrank &vhod);
codelists::Sifrant *ustvariSifskupine();

// The list's public procedures beside those of the form.
void Sortiraj(codelists::Sifrant &w, int stp = -1);
void KLICI(codelists::Sifrant &w);
// Edit the current partner in the editor; a new partner.
void Postavke(codelists::Sifrant &w);
void NovVnos(codelists::Sifrant &w);
// The numeric re-read that a click on the header of "Šifra" runs.
void beriStevilcno(codelists::Sifrant &w);
// Tax numbers of eight characters get the prefix "SI" (after the question).
void pretvoriDavcne(codelists::Sifrant &w);
// Whether a new partner is being added through the editor.
bool novVnos(const codelists::Sifrant &w);

// The clock of the type-ahead search, seconds since midnight (tests set their own).
std::function<double()> &uraIskanja();

// Deletes the current row without a question and moves to the next one or,
// past the end, to the previous one.
void brisiVrstico(codelists::Sifrant &w);

// The message of a window of a later build step.
void niNaVoljo(QWidget *stars);

} // namespace partners
