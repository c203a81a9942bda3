#pragma once
// Hours recorded by attendance programs, turned into pay and supplement lines
// of one run: the transfer files in their three layouts (default, BELMIK,
// TORVA) and the attendance tables kept in the payroll database. A file is
// read and checked whole before anything is written; the lines of one import
// are written in one transaction.

#include "Izid.h"
#include "Money.h"
#include "Promet.h"
#include "SkupinskiVnos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace payroll
{

enum class Oblika { Privzeta, Belmik, Torva };

// The layout a file's path selects by its first characters.
Oblika oblikaDatoteke(const QString &pot);

// One used field of the default and BELMIK layouts.
struct PoljeOblike {
    enum Vloga {
        Odstej,         // added to the sum, no line of its own
        PonudiInOdstej, // offered and added to the sum
        Ponudi,         // offered on its own
        OstanekPolja,   // the field minus the sum
        OstanekUr,      // a fixed number of hours minus the sum
    };
    int polje; // from 1; 0 for a value not taken from a field
    const char *vp;
    Vloga vloga;
};
const QList<PoljeOblike> &poljaOblike(Oblika oblika);
// The most hours a month holds (31 days of 24 hours): a field of an attendance file beyond it is wrong.
constexpr int kNajvecUrMeseca = 31 * 24;
// The hours a time field of the layout holds; false when the text is no time of that layout, or
// (`prevec` then true) a time of more hours than a month holds.
bool uraPolja(Oblika oblika, const QString &polje, Money *ure, bool *prevec = nullptr);
// How many fields a line of the layout has.
int steviloPolj(Oblika oblika);

// The data lines of a transfer file, decoded from Windows-1250.
struct VrsticaDatoteke {
    int stevilka; // line number in the file, the header being 1
    QString besedilo;
};
// Refused (with why) when the file cannot be taken.
struct BranjeDatoteke : rv::Izid {
    QList<VrsticaDatoteke> vrstice;
};
BranjeDatoteke preberiDatoteko(const QString &pot);

// The fields of a line as the layouts split them: after each ";" the leading blanks are dropped.
QStringList poljaVrstice(const QString &vrstica, int najvec);

// A refused file or a failed write writes nothing; the message is the one the window shows.
struct RezultatUvoza : rv::Izid {
    int dodanih = 0;  // pay and supplement lines written
    int neznanih = 0; // file lines whose employee code matched no employee
    QStringList neznaneOznake;
};

using Obvestilo = std::function<void(const QString &besedilo, const QString &naslov)>;

// Imports a transfer file of the default or BELMIK layout, or of the TORVA
// layout (`obvesti` gets the per-line messages of that layout).
RezultatUvoza uvoziDatoteko(db::Connection &rv, const QString &pot, Oblika oblika, const QDate &datum,
                            const Obseg &obseg, const QString &uporabnik, const Obvestilo &obvesti = {});

// Imports the month of the attendance tables (evdure, evdvrsteur); `obvesti` gets the warnings.
RezultatUvoza uvoziEvidenco(db::Connection &rv, const QDate &datum, const Obseg &obseg,
                            const QString &uporabnik, const Obvestilo &obvesti = {});

} // namespace payroll
