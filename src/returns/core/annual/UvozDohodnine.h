#pragma once
// Import of income data from text files in the layout of VIR.DAT: the lines are
// read back as the writer put them, then merged into the period's rows of
// `dohodnina` or added as new rows. Every import ends with its counts.

#include "Izid.h"
#include "Money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace db
{
class Connection;
}
namespace dbf
{
class Tabela;
}

namespace returns::annual
{

struct VrsticaUvoza {
    QString davcna, ime, priimek, vd, rezident;
    Money znesek, norm, prisp, doh, sam;
};

// An amount field of 11 places in cents: blanks ignored, zeros before a minus sign
// allowed ("00000-12345" is -123.45), "." the decimal point, reading stops at the
// first other character, no number is 0.
Money beriZnesekUvoza(const QString &polje);
// The lines of a file (a line ends at CR or CR LF); lines with a blank tax number,
// the total records among them, are left out and counted in `preskocenih`.
QList<VrsticaUvoza> citajBesediloVIR(const QByteArray &bajti, int *preskocenih = nullptr);
// A dBASE file by its header byte or its extension in any letter case.
bool jeDbase(const QString &pot, const QByteArray &zacetek);

// Its one message is the summary the window shows under "Uvoz podatkov": the counts and
// the first error (which ends an import of lines), or the refusal of a file before any row
// was written.
struct IzidUvoza : rv::Izid {
    int dodanih = 0, zdruzenih = 0, preskocenih = 0;
    // The file refused for `razlog`; nothing imported.
    static IzidUvoza zavrnjenUvoz(const QString &razlog, Vrsta vrsta = Vrsta::Podatki);
    // Ends the import with the summary of the counts; a `napaka` is told with it, the
    // result then in `obNapaki`.
    IzidUvoza &koncaj(const QString &napaka = QString(), Stanje obNapaki = Stanje::Neuspelo);
    QString povzetek() const { return besedilo(); }
};

// Merges the lines into the rows of the period: a row of equal tax number, code and
// residency dated on the end date takes the amounts, otherwise a new row is made
// for the employee of that tax number and residency (the tax number when none).
// `preskocenih`: the lines the reading passed over, counted in the summary.
IzidUvoza uvoziVrstice(db::Connection &cn, const QList<VrsticaUvoza> &vrstice, const QDate &doDatuma,
                       const QString &uporabnik, int preskocenih = 0);

// The records of a dBASE III table (emso, priimek, vrsta_prej, znesek, akont_v_rs,
// prispevki, datpl), deleted ones already left out by the reader. A record is dated
// in 2004 on the day and month of `datpl`, or of `konec` when `datpl` is empty; it
// merges into the row of the same employee, code and date, found by the tax number.
// A table is refused (nothing imported) when the file holds fewer records than its
// header announces, or an amount of a record to be imported is no number; the text
// names the record and the field. Empty when the table can be imported.
QString preveriDbase(const dbf::Tabela &t);
IzidUvoza uvoziDbase(db::Connection &cn, const dbf::Tabela &t, const QDate &konec, const QString &uporabnik);

} // namespace returns::annual
