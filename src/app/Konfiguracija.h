#pragma once
// The program INI file: its name from the command line, the company menu, and
// the reading of the company in use into the session (folders, connection
// strings, switches), with what the main window shows from it.

#include "Session.h"

#include <QList>
#include <QString>
#include <functional>

namespace app
{

// First item of the command line (up to "," or ";" outside quotes, quotes
// dropped, blanks kept); "rv.ini" when it is empty.
QString imeProgramskegaIni(const QString &ukaznaVrstica);

struct VnosPodjetja {
    int indeks;
    QString naziv;
};
// Entries of the company menu: n = 1..50 whose `firma` is not empty, and entry 0
// (captioned with PROGRAM's `firma`) when there is at least one. Empty otherwise.
QList<VnosPodjetja> meniPodjetij(const QString &potIni);

// A configured folder made absolute: a first "\" at the fourth character or
// later means relative to the program folder; a leading ".." is the program folder.
QString absolutnaMapa(const QString &vrednost, const QString &programskaMapa);

// What the main window shows from a company's configuration.
struct PrikazPodjetja {
    int izbrano = 0;
    QString napis; // window caption
    bool labelarhVidna = false;
    QString labelarhBesedilo;
    double labelarhVelikost = 17;
    bool dbPartVidno = false;         // DBpart
    bool telmoOmogoceno = false;      // mnutelmo
    bool prisotnostOmogoceno = false; // prenospris
    bool evdVidno = false;            // uporabnikiEVD
    bool prenosVP = false;            // mnuPrenosprometa
};

// Reads the company in use from s.potIni into the session and makes its working
// folder the current folder. `oznaciPodjetje` puts the check mark on the menu entry
// of IZBRANO and throws when there is none. `napakaImenika` reports a folder that
// cannot be entered. Throws db::DbError for an error that ends the reading.
PrikazPodjetja beriKonfiguracijo(rv::Session &s, const QString &programskaMapa,
                                 const std::function<void(int)> &oznaciPodjetje,
                                 const std::function<void(const QString &)> &napakaImenika);

// The caption of the main window for a company name.
QString napisOkna(const QString &imePodjetja);

} // namespace app
