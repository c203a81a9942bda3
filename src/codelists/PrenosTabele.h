#pragma once
// The print of a grid and its transfer to a word processor or a spreadsheet
// belong to the export library; the list windows call them through these
// slots, which that library fills when it registers itself. An empty slot
// tells the operator that the function is not available yet.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QTableView;
class QWidget;

namespace db
{
class Recordset;
}

namespace codelists
{

// How a window shows a field's values in its grid (its display format); an empty
// function for a field it gives no format of its own.
using BesediloVrednosti = std::function<QString(const QVariant &vrednost, int adoTip)>;
using PrikazPolja = std::function<BesediloVrednosti(const QString &polje)>;

struct PrenosTabele {
    QString naslov; // the window caption (print: with the filter text)
    db::Recordset *rs = nullptr;
    QTableView *tabela = nullptr;
    QStringList brezPolj; // fields that never leave the window (passwords)
    QWidget *okno = nullptr;
    PrikazPolja prikazPolja; // none: the grid's own text
};

using IzvajalecPrenosa = std::function<void(const PrenosTabele &)>;

void nastaviTiskanje(IzvajalecPrenosa f);
void nastaviPrenosWord(IzvajalecPrenosa f);
void nastaviPrenosExcel(IzvajalecPrenosa f);

// Whether the export library serves the transfer (word processor or spreadsheet).
bool imaPrenos(bool word);

void tiskajTabelo(const PrenosTabele &p);
void prenesiVWord(const PrenosTabele &p);
void prenesiVExcel(const PrenosTabele &p);
// To the word processor (`word`) or the spreadsheet.
void prenesi(bool word, const PrenosTabele &p);

inline const QString niNaVoljo = QStringLiteral("Funkcija še ni na voljo.");

} // namespace codelists
