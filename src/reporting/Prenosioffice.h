#pragma once
// The transfer of a list window's grid to an office program: a spreadsheet
// workbook (.xlsx) with the captions and one row per record, or a text
// document (.odt) with the title, the captions on tab stops and one line per
// record. The files are written into the program's transfer folder and opened
// with the desktop's program, where the operator goes on working with them.

#include "Izid.h"
#include "Mreza.h"

#include <QString>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace db
{
class Recordset;
}

namespace reporting
{

// Done when the file is in place; refused with no message when the operator
// cancelled; failed with the reason otherwise. Nothing is written unless done.
struct IzidPrenosa : rv::Izid {
};

// Asked between records; true stops the transfer, and nothing is written.
using Prekinitev = std::function<bool()>;

// Row 1 the captions, then one row per record of `rs` from its first: the
// values as they are (texts, numbers, dates, truth values), a Null leaves its
// cell empty; columns fitted to their content; the sheet named with the first
// 31 characters of the title (a name the format refuses leaves the default).
// A list without records has no caption row, as the captions go with the first record.
IzidPrenosa pisiXlsx(const QString &pot, db::Recordset &rs, const QString &naslov, const Mreza &mreza,
                     const Prekinitev &prekini = {});

// An empty paragraph, the title in Arial 12 bold, the captions in Arial 8 bold
// separated by tabs on stops from the column widths and alignments, then one
// paragraph per record in Arial 8 with each cell's text, a blank and a tab.
// Walks `rs` itself and leaves it on its first record.
IzidPrenosa pisiOdt(const QString &pot, db::Recordset &rs, const QString &naslov, const Mreza &mreza,
                    const Prekinitev &prekini = {});

// Tab stops of the caption line in points for columns 1 … n-1, with their
// alignment (0 left, 1 centre, 2 right); widths in twips, 15 twips a pixel.
struct TabulatorPrenosa {
    double polozaj;
    int poravnava;
};
QList<TabulatorPrenosa> tabulatorjiPrenosa(const Mreza &mreza);

// PrenosExcel and PrenosWord of a list window: the grid described, the
// records walked under the progress window (its cancel stops the transfer),
// the file written into the transfer folder and opened.
void PrenosExcel(db::Recordset &rs, const QString &title, QAbstractItemView *grid,
                 const QStringList &brez = {}, QWidget *okno = nullptr, const PrikazPolja &prikaz = {});
void PrenosWord(db::Recordset &rs, const QString &title, QAbstractItemView *grid,
                const QStringList &brez = {}, QWidget *okno = nullptr, const PrikazPolja &prikaz = {});

// The folder transfers are written to (created on demand).
QString mapaPrenosov();
// Opens a written file with the desktop's program; tests replace it. False
// when no program could be started or none is set for the file's type.
std::function<bool(const QString &pot)> &odpiralnikDokumentov();
// Tells the operator where a written file went, after `uvod` (the reason no
// program shows it; may be empty).
void povejKamJeSlo(const QString &pot, const QString &uvod, QWidget *okno);

} // namespace reporting
