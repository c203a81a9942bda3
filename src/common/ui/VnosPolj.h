#pragma once
// The entry of the parameter windows' boxes: from/to pairs of code boxes with their names.

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace rv::ui
{

// A from/to pair of code boxes, checked on leaving box `i`: a blank box empties the upper one (and,
// for the lower one, its name and disables the upper one); a code must have a name, and the upper
// code may not lie below the lower one. `naziv` gives the code's name, nothing for an unknown code.
bool preveriObsegKod(std::array<QComboBox *, 2> polja, std::array<QLabel *, 2> nazivi, int i,
                     const std::function<std::optional<QString>(const QString &)> &naziv);

} // namespace rv::ui
