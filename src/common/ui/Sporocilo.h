#pragma once
// The one way windows show a message box or ask for a line of text. Tests
// script the answers and read back what was shown; the data layer never calls it.

#include "Zahteva.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace rv
{

namespace sporocilo
{

// Shows a message box; returns the button pressed.
int pokazi(const QString &besedilo, int gumbi = OK, const QString &naslov = QString(),
           QWidget *parent = nullptr);
// An input box; returns the typed text, or an empty text on cancel.
QString vnos(const QString &poziv, const QString &naslov = QString(), const QString &privzeto = QString(),
             QWidget *parent = nullptr);
// "Številka napake: <n>\r<source>\r<description>" with the title "Napaka".
void napaka(int stevilka, const QString &vir, const QString &opis, QWidget *parent = nullptr);

// The description of an error as shown: the part in our words, and the database's or
// the system's own text after its colon on a line of its own.
QString opisNapake(const QString &opis);
// "Napaka <n> <pri>" and below it the description as opisNapake shows it; `pri` names
// in Slovenian what failed ("pri stiskanju baze!").
QString napakaPri(int stevilka, const QString &pri, const QString &opis);

// The box pokazi() shows, built but not shown: each button carries its answer in the
// property "odgovor" (tests look at it; pokazi runs it).
std::unique_ptr<QMessageBox> zgradi(const Zahteva &z, QWidget *parent = nullptr);

// Tests: answer every box with the callback instead of showing it (the answer of an
// input box is taken from `odgovorVnosa`), and read back what was asked.
struct Scenarij {
    std::function<int(const Zahteva &)> odgovor;
    std::function<QString(const Zahteva &)> odgovorVnosa;
};
void nastaviScenarij(Scenarij s);
void ponastaviScenarij();
const QList<Zahteva> &zgodovina();
void pocistiZgodovino();

} // namespace sporocilo

} // namespace rv
