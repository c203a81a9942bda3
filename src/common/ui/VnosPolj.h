#pragma once
// The entry of the parameter windows' boxes: masked date boxes, and from/to pairs of code boxes
// with their names.

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace rv::ui
{

// The date a masked date box shows (its blanks dropped); invalid when it holds none.
QDate datumPolja(const QLineEdit *polje);
// The date a command needs from a box: when the box holds none, a beep and the focus in it.
QDate zahtevanDatum(QLineEdit *polje);
// A masked date box wide enough for its date.
void oblikujDatumskoPolje(QLineEdit *polje);

enum class StanjeDatuma { Prazno, Datum, Napaka };
// Leaving a date box: a partly typed date is completed and written back as dd.mm.yyyy, a blank
// box is emptied, anything else is left as typed.
StanjeDatuma dopolniDatumskoPolje(QLineEdit *polje);

// A from/to pair of code boxes, checked on leaving box `i`: a blank box empties the upper one (and,
// for the lower one, its name and disables the upper one); a code must have a name, and the upper
// code may not lie below the lower one. `naziv` gives the code's name, nothing for an unknown code.
bool preveriObsegKod(std::array<QComboBox *, 2> polja, std::array<QLabel *, 2> nazivi, int i,
                     const std::function<std::optional<QString>(const QString &)> &naziv);

} // namespace rv::ui
