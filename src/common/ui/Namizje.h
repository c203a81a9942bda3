#pragma once
// Desktop conventions every window of the program inherits without code of its
// own: Qt's texts in Slovenian, the keyboard (Enter presses a focused button,
// Esc answers the cancel button, Alt+letter never types into a field), a press
// on a grid's row header that makes the row current, and windows that open
// centred on the main window and inside the screen.
// The program's main() and the tests' main() call nastaviNamizje() once.

#include <QIcon>
#include <QMargins>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStyle>

class QApplication;
class QTableView;
class QWidget;

namespace rv::ui
{

// Everything below, once per application object.
void nastaviNamizje();

// Loads Qt's own Slovenian texts (file dialogs, context menus of the fields,
// standard buttons) from the system's Qt translations. Returns the file loaded,
// or an empty text when none was found (Qt then speaks English).
QString naloziPrevodeQt();

// Installs the application-wide keyboard filter.
void namestiTipkovnico();

// The window that others open centred on; the main window sets itself.
void nastaviGlavnoOkno(QWidget *okno);
QWidget *glavnoOkno();

// A standard picture of the widget's style; each is read once per style, since
// the style reads its picture files anew on every request.
QIcon standardnaIkona(const QWidget *w, QStyle::StandardPixmap slika);

// Moves a top-level window to the centre of the main window (of the screen when
// the main window is not shown) and keeps it inside the screen's free area.
void postaviNaSredino(QWidget *okno);

// Puts a top-level window's client area at `kam`, moved and shrunk as little as
// needed for its whole frame (title bar and borders) to lie inside the screen's
// free area. Windows that place themselves call this instead of move().
void postavi(QWidget *okno, const QPoint &kam);

// The frame the window manager draws around `okno`. Before it has framed the
// window the frame is not known yet (it reads as none): then the main window's
// frame is used, or, where that is not known either (or no window manager draws
// frames), at least a common title bar and borders.
QMargins okvirOkna(const QWidget *okno);

// The first cell after (`naprej`) or before `od` in its row, in the order the grid shows them, that takes
// typing; invalid when none does. Tab and Enter of the editable grids pass over the cells that take no
// typing (a name looked up beside a code) to it, so that what the operator types next lands in a cell.
QModelIndex celicaZaTipkanje(const QTableView *tabela, const QModelIndex &od, bool naprej);

// The column a row picked keeps the cursor in: the current one where it is shown, else the first shown
// one; -1 when none is shown.
int stolpecIzbraneVrstice(const QTableView *tabela);
// Where Tab (`naprej`) or Backtab moves a grid's cursor from `od` in place of `qt`, the cell Qt's own move
// picked: past the cells of the row that take no typing.
QModelIndex tabZaTipkanje(const QTableView *tabela, const QModelIndex &od, const QModelIndex &qt,
                          bool naprej);

// A press on a grid's row header makes that row current in every grid; a grid whose window handles
// the press itself (marking the row at its selector) is marked with this and left to it.
void glavaVrsticeSama(QTableView *tabela);

// Marks `gumb` as the window's cancel answer: Esc presses it. Buttons captioned
// "Prekliči", "Opusti", "Zapri" or "Izhod" count as one without the mark.
void oznaciPreklic(QWidget *gumb);

} // namespace rv::ui
