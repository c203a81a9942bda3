#pragma once
// The main menu as data: every entry with its control name, caption, the menu
// that holds it, and what it opens. The main window builds its menu bar from it.

#include <QList>
#include <QString>

namespace app
{

struct MeniVnos {
    const char *stars;    // control name of the menu or submenu that holds it
    const char *kontrola; // control name
    const char *napis;    // caption, "&" before the access letter
    const char *okno;     // window it opens; empty for submenus and commands
    bool ponovi = false;  // a report command that sets the repeat button
};

// Menus of the menu bar, left to right.
const QList<MeniVnos> &menijskaVrstica();
// Every entry below them, in order; a submenu is an entry whose control holds others.
const QList<MeniVnos> &meniVnosi();
// The report captions in the order the repeat button compares them.
const QList<const char *> &vrstniRedPonovitve();

} // namespace app
