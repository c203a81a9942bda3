#pragma once
// What the review lists share: the frames above the grid that pick what the
// list shows (a period, a date, a year), and the reading of the list again for
// what they picked.

#include "Sifrant.h"

#include <QDate>
#include <initializer_list>

class QGroupBox;
class QLineEdit;

namespace employees
{

// A captioned frame above the grid whose controls stand in one row.
QGroupBox *okvirVrste(const QString &napis, const char *ime);
// A date box of a frame above the grid, typed into the mask dd.mm.yyyy.
QLineEdit *poljeDatuma(const char *ime, QWidget *okvir);
// The date in a date box; an invalid date when it holds none.
QDate datumPolja(const QLineEdit *polje);
// The frames in one row above the grid, pushed to the left.
void postaviNadTabelo(codelists::Sifrant &s, std::initializer_list<QWidget *> okvirji);
// Disables the toolbar commands of these names.
void onemogociUkaze(codelists::Sifrant &s, std::initializer_list<const char *> imena);
// Reads the list again from `sql` (a statement that fails is the grid's error) and selects
// its first row; `prekliciUrejanje` drops an unsaved change of the current row first.
void odpriSeznam(codelists::Sifrant &s, const QString &sql, bool prekliciUrejanje = false);

} // namespace employees
