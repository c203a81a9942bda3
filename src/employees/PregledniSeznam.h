#pragma once
// What the review lists share: the frames above the grid that pick what the
// list shows (a period, a date, a year) or import rows from a file, and the
// reading of the list again for what they picked.

#include "Sifrant.h"
#include "db/Connection.h"

#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace employees
{

// A captioned frame above the grid whose controls stand in one row.
QGroupBox *okvirVrste(const QString &napis, const char *ime);
// A button of a frame above the grid, one that Enter in a field does not press.
QPushButton *gumbOkvirja(const QString &napis, const char *ime, QWidget *okvir);
// A date box of a frame above the grid, typed into the mask dd.mm.yyyy.
QLineEdit *poljeDatuma(const char *ime, QWidget *okvir);
// The frames in one row above the grid, pushed to the left.
void postaviNadTabelo(codelists::Sifrant &s, std::initializer_list<QWidget *> okvirji);
// Disables the toolbar commands of these names.
void onemogociUkaze(codelists::Sifrant &s, std::initializer_list<const char *> imena);
// Reads the list again from `sql` (a statement that fails is the grid's error) and selects
// its first row; `prekliciUrejanje` drops an unsaved change of the current row first.
void odpriSeznam(codelists::Sifrant &s, const QString &sql, bool prekliciUrejanje = false);
// Insert in the grid of a review: the last row becomes current in the first column and the grid takes
// the focus (a cell whose value is refused keeps it, and nothing moves). In a list that adds rows
// (`dodaja`) this is skipped while the cursor stands on the new-row line, and a Down key follows, which
// with editing on goes on to that line; a list that adds none leaves the cursor on its last row. Unlike
// the form's new row, the sort stays and no cell is put into edit.
void insertNaZadnjo(codelists::Sifrant &s, bool dodaja);

// Whether an import replaces the rows the list holds: there are some, `dodaj` is not
// ticked and the operator agrees.
bool prekritiObstojece(codelists::Sifrant &s, const QCheckBox *dodaj);
// The file dialog of an import, opened in the folder it is given.
std::function<QString(const QString &zacetnaMapa)> izbiraDatoteke(const QString &naslov,
                                                                  const QString &filter);

// Keeps the rows in a table of the window's own, in a database that ends with the window.
// Rows are saved as typed.
class LastnaTabela : public codelists::Razsiritev
{
public:
    // `datoteka`: the database's file name; `tabela`: the statement that makes its table.
    LastnaTabela(const QString &datoteka, const QString &tabela);

    std::optional<codelists::Izid> preveriCelico(codelists::Sifrant &, int, const QVariant &) override;

    QTemporaryDir m_mapa;
    db::Connection m_cn;
};

} // namespace employees
