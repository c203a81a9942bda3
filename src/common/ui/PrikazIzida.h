#pragma once
// How a window shows what a command came to: its messages one after another,
// each through the one message box, with the caption and icon the command gave.

#include "Izid.h"
#include "ui/Sporocilo.h"

class QWidget;

namespace rv::sporocilo
{

// Shows every message of the result in its order (nothing when it has none).
void pokaziIzid(const rv::Izid &izid, QWidget *parent = nullptr);

// Takes the operator to the field a refusal names (a child of `okno` by its objectName);
// nothing when none does.
void naPolje(const rv::Izid &izid, QWidget *okno);

// A message of a result as the message box takes it, and back (the kind is the caller's word).
Zahteva zahteva(const rv::Izid::Sporocilo &s);
rv::Izid::Sporocilo izZahteve(const Zahteva &z, rv::Izid::Vrsta vrsta);

} // namespace rv::sporocilo
