#pragma once
// Window memory: the values a dialog's fields held when it last ran, and the
// column widths of a grid window, kept per window class in RV_FORME.INI in the
// Windows folder (one file per machine, shared by every user and company). Also
// the services of the text and e-Davki helpers that need a window: the
// hourglass, the open windows, and the e-Davki package with its message shown.

#include <QString>

class QTableView;
class QWidget;

namespace zub
{

// kodaPrograma + "_FORME.INI", named without a folder.
QString datotekaForm();

// The section of a window: its class name without a namespace, so that two
// windows of one class share their memory; a window that sets the dynamic
// property "sekcijaForme" names its own section.
QString sekcijaForme(const QWidget *forma);

// The section that keeps what a window remembers of one company's data (its fields' values, a
// folder it proposes): the window's own section for company 0, the section followed by "_" and the
// company's section name (FIRMA3) for the others, so that a range or a date typed in one company is
// never offered in another. Grid layouts are the machine's and stay in the window's section.
QString sekcijaPodjetja(const QString &sekcija);

// A member of a control array keeps the array's name as objectName and its
// index in this dynamic property; it is stored as "name(index)".
inline constexpr const char *lastnostIndeks = "index";

// Stores today's date (FRMDatum) and the value of every line edit, combo box,
// radio button and check box of the window, empty values included, in the
// window's section of the company in use (sekcijaPodjetja). A masked
// line edit stores its displayed text, a radio button "True"/"False", a check
// box 0 (off), 1 (on) or 2 (grey).
void shraniFormo(QWidget *forma);

// Puts the stored values back when `vedno` is true or they were stored today.
// Values that are empty or a single blank are not applied; a value a control
// refuses (not in a drop-down list, not fitting a mask, not a valid state) is
// skipped.
void citajFormo(QWidget *forma, bool vedno);

// Stores today's date (TabelaDatum), the row height (<grid>RH) and the width of
// every column by its model index (<grid>CW(i)), in pixels; a hidden column
// keeps the width it will have when shown again.
void shraniTabelo(QWidget *forma, QTableView *tabela);

// Applies the stored row height and the widths of the columns the grid has now;
// there is no date condition.
void citajTabelo(QWidget *forma, QTableView *tabela);

} // namespace zub

namespace zub
{

// zub_edavki.h's pripraviPaket and pripraviNovPaket, the message then shown to the operator
// ("Pripravljen paket za oddajo na E-DAVKE:" with the archive path, or the failure).
bool pripraviPaket(const QString &arhiv, const QString &datoteka);
bool pripraviNovPaket(const QString &arhiv, const QString &datoteka);

} // namespace zub

namespace zubs
{

// Let pending events run, then show (or take away) the hourglass. Events run only
// inside a command (its caller's: call it from inside one); outside any, only the
// pointer changes. The pointer is one setting, not a stack: one uraIzklop ends any
// number of uraVklop.
void uraVklop();
void uraIzklop();
// Whether a window of that name exists (object name or class name, letter
// case ignored), shown or hidden.
bool jeNalozena(const QString &imeOkna);

} // namespace zubs
