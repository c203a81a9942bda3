#pragma once
// A message a command asks its window to show: the text, the buttons and icon, the title. The cores
// return these (they show nothing); the window side shows them through rv::sporocilo::pokazi.

#include <QString>

namespace rv
{

namespace sporocilo
{

// Buttons and icons as the windows combine them (values add up, as they always have).
enum Gumbi : int {
    OK = 0,
    OKPreklici = 1,
    PrekiniPonoviPrezri = 2,
    DaNePreklici = 3,
    DaNe = 4,
    PonoviPreklici = 5,
    Kriticno = 16,
    Vprasanje = 32,
    Opozorilo = 48,
    Informacija = 64,
    DrugiPrivzet = 256,
    // A question whose Yes destroys or rewrites data: it shows the warning icon and
    // takes No (Cancel) on a bare Enter. Not used where a question takes Yes as its default.
    Nevarno = 0x1000000,
};

// What the operator pressed.
enum Odgovor : int { Ok = 1, Preklici = 2, Prekini = 3, Ponovi = 4, Prezri = 5, Da = 6, Ne = 7 };

struct Zahteva {
    QString besedilo;
    int gumbi = OK;
    QString naslov;
    bool vnos = false; // an input box
    QString privzeto;  // default text of an input box
};

} // namespace sporocilo

} // namespace rv
