#pragma once
// What the row builders of the lists share: the statement for the payroll back
// end, the code tables read once per build, the exact amount helpers and the
// in-memory recordset filled in one go.

#include "Money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace db
{
class Connection;
class Recordset;
struct Cell;
} // namespace db

namespace reports::gradniki
{

// Lets pending window events run while a builder reads, a few times a second
// (excluding the operator's input), for the builders' `dogodki`.
std::function<void()> dogodkiMedBranjem();
// The milliseconds between two such passes (100; tests that need a pass at every read set 0).
int &razmikDogodkov();

// The statement rewritten for SQL Server when `sqlRV`, as written otherwise; `poslano`
// sees it as it goes to the database.
QString zaBazo(QString sql, bool sqlRV, const QString &iniGK,
               const std::function<void(const QString &)> &poslano = {});

// The condition of a PAR element without its leading "&".
inline QString pogoj(const QString &par)
{
    return par.mid(1);
}

// Keys compare as the keyed look-ups find them: the letter case does not count.
inline QString kljuc(const QString &s)
{
    return s.toCaseFolded();
}

// A pay type as `zub::najdiVP` makes it current.
struct VrstaPlacila {
    QString naziv;
    QString opis; // the name's first 30 characters, as the lists show it
    QVariant tip; // Null stays Null: it names no kind
    QString skPrisp;
    bool imaSkZaDoh = false; // `sk_za_doh` not Null
};
// Every pay type by its code; a Null or empty code is never found.
QHash<QString, VrstaPlacila> beriVrstePlacila(db::Connection &cn);

// The Null-safe readers of a cell of a large read: as zubs::vNiz and zubs::vZnesek of its value.
QString nizCelice(const db::Cell &c);
Money znesekCelice(const db::Cell &c);

// An employee as `zub::najdiZaposlenega` makes him current.
struct ZaposleniSeznama {
    QString priimek, ime, davcna;
    QString naziv; // surname, a blank and first name
    bool ben = false;
};
QHash<QString, ZaposleniSeznama> beriZaposlene(db::Connection &cn);

// a × b / 100 from the exact product, rounded half even to `decimale`.
Money odstotek(Money a, Money procent, int decimale = 4);
// a × b from the exact product, rounded half even to `decimale`.
Money zmnozi(Money a, Money b, int decimale);
// A date as read (a grouped maximum comes back as its stored text) as a date; Null stays Null.
QVariant vDatum(const QVariant &v);
// A double as a currency value: four decimals, halves to the even neighbour.
Money vValuto(double v);

// A field of an in-memory recordset.
struct Polje {
    const char *ime;
    int tip;
    int velikost = 0;
};
// Appends the fields and opens the recordset over the rows (values in field order). With
// `uredi` the rows come in the order a Sort on that text field gives them: stable, so rows
// of one key keep the order they were added in.
std::unique_ptr<db::Recordset> zgradiRS(const std::vector<Polje> &polja, QList<QVector<QVariant>> &&vrstice,
                                        const char *uredi = nullptr);

} // namespace reports::gradniki
