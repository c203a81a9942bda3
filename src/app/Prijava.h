#pragma once
// The user of the run: the Windows user name, the rights level and what it
// takes away from the menu, the usage log with a row per opening of a company,
// the passwords of the program's users, and the orderly end of the program.

#include <QString>
#include <functional>

namespace zub
{

QString uporabnikWindows();
QString odreziNul(const QString &besedilo);
// Keeps the level and applies it to the main window's menu.
void nastaviPravice(const QString &nivo);
// Whether a level has every right: only "00" does.
bool vsePravice(const QString &nivo);
void zapisiPrijavo();
void zapisiOdjavo();
// Log-out time, connections closed, the program ends. False when the operator chose to stay, for a
// window's work the end would drop.
bool izhod();

} // namespace zub

namespace app
{

// The main window registers how a rights level changes its menu.
void nastaviUporabnikaPravic(std::function<void(const QString &)> uporabi);

// How the program ends (the main loop, or a test's own hook).
void nastaviKonecPrograma(std::function<void()> konec);
bool jeProgramKoncan();
void ponastaviKonecPrograma();

// Passwords of the program's users are kept as salted slow hashes of the
// trimmed, case-folded text, since logins compare without regard to case.
QString zgostiGeslo(const QString &geslo);
// True when the typed password matches the stored one; a stored value that is
// not a hash (older data) is compared as it always was, and *zastarelo is set
// so the caller can store the hash instead.
bool preveriGeslo(const QString &vtipkano, const QString &shranjeno, bool *zastarelo = nullptr);

} // namespace app
