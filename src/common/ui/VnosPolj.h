#pragma once
// The entry of the parameter windows' boxes: masked date boxes, from/to pairs of code boxes with
// their names, and the keys and focus rules those windows share.

#include "zub_datum.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace rv::ui
{

// The date a command needs from a box, read by the field's rule: when the box holds none, a beep
// and the focus in it.
QDate zahtevanDatum(QLineEdit *polje, zub::Dopolnitev pravilo);
// A masked date box wide enough for its date.
void oblikujDatumskoPolje(QLineEdit *polje);
// A new masked date box named `ime` (as above).
QLineEdit *datumskoPolje(QWidget *stars, const QString &ime);

enum class StanjeDatuma { Prazno, Datum, Napaka };
// Leaving a date box: a partly typed date is completed and written back as dd.mm.yyyy, a blank
// box is emptied, anything else is left as typed.
StanjeDatuma dopolniDatumskoPolje(QLineEdit *polje);

// A from/to pair of code boxes, checked on leaving box `i`: a blank box empties the upper one (and,
// for the lower one, its name and disables the upper one); a code must have a name, and the upper
// code may not lie below the lower one. `naziv` gives the code's name, nothing for an unknown code.
bool preveriObsegKod(std::array<QComboBox *, 2> polja, std::array<QLabel *, 2> nazivi, int i,
                     const std::function<std::optional<QString>(const QString &)> &naziv);

// Up and Down move to the previous and next box, and so do Enter and Return where `enterPremakne`;
// true when the key was taken.
bool premakniFokus(const QKeyEvent *k, bool enterPremakne);
// A comma typed into `cilj` is sent again as the period of a date or a number; true when it was one.
bool vejicaVPiko(QObject *cilj, const QKeyEvent *k);
// A small letter typed into `cilj` is sent again as its capital; true when it was one.
bool velikaCrka(QObject *cilj, const QKeyEvent *k);
// The first `znakov` characters of the box selected once the focus has settled in it; not when the
// focus only comes back to the box it never left within its window (after another window or a
// list), so that a date typed half way is not replaced by the next key.
void izberiObVstopu(QLineEdit *polje, int znakov);
// The rules every masked date box keeps, for one event of the box: on entry its whole text is
// selected (as above), Enter moves on, a typed comma is the date's point, and leaving it completes
// a partly typed date; a text that is no date beeps and keeps the focus there (not when the focus
// goes to another window, a list or `preklic`). True when the event was taken; `piski` counts the
// refusals.
bool pravilaDatuma(QLineEdit *polje, QEvent *e, const QWidget *preklic = nullptr, int *piski = nullptr);
// A masked date box kept by those rules for as long as it lives (the mask set here as well);
// rv::ui::DatumskoPolje counts its refusals.
void nadzorujDatum(QLineEdit *polje, const QWidget *preklic = nullptr);
// A focus-out that checks the box it leaves: not to another window or a popup, nor to the cancel button.
bool odhodPreveri(const QEvent *e, const QWidget *preklic);
// The focus back in a box that refused its value, once the focus change under way is done.
void vrniFokus(QWidget *polje);

} // namespace rv::ui
