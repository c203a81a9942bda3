#pragma once
// The settings of one code-list window: everything a list adds to the common
// code-list form, as data. A list that needs more than data supplies a
// Razsiritev (extension) beside its settings.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

namespace db
{
class Connection;
}

namespace codelists
{

// The database a list lives in.
enum class Baza { RV, RVshape, Zub, Partner };

// One check of a cell's new value. The closed set of checks the lists use.
struct Pravilo {
    enum Vrsta {
        KljucEnolicen,      // found -> duplicate message; else longer than `najvec` -> length message
        KljucTihoEnolicen,  // found -> silent refusal
        KljucObstaja,       // not found -> "Šifra ne obstaja v šifrantu!"
        StevilcniKljuc,     // not a number -> message; found -> duplicate message
        KompozitnoEnolicen, // unique within the value of column `drugiStolpec`, then the length
        NajvecDolzina,      // longer than `najvec` -> length message
        VSeznamu,           // value must occur within `znaki` (a substring test, so empty passes)
        Obstaja,            // look-up `iskanje` must find the value
        Nadrejeni,          // parent-account rule of the chart of accounts
        SamoStevilke,       // the text must be a whole number (codes looked up as numbers)
        DveStevki,          // exactly two digits (rights levels)
    };
    Pravilo(Vrsta v = NajvecDolzina) : vrsta(v) {}
    Vrsta vrsta;
    int najvec = 0;
    QString znaki;
    QString sporocilo;
    QString iskanje;       // a keyed look-up of db/zub_najdi.h by name
    int drugiStolpec = -1; // composite key: the other key column
    // The chain goes on after this check refused (one change may show two messages).
    bool naprej = false;
    // A number that does not read is refused with a beep and no message (the tax scales).
    bool pisk = false;
    // The length message of this list's spelling ("presegamaksimalno" in one list).
    QString dolzinaBesedilo;
};

// Display formats of the grid.
namespace oblika
{
inline const QString Zneski = QStringLiteral("##,##0.00");
inline const QString Odstotek = QStringLiteral("##0.00");
inline const QString Faktor = QStringLiteral("0.########");
inline const QString Celo = QStringLiteral("##0");
inline const QString Velike = QStringLiteral(">");
inline const QString DN = QStringLiteral("D/N");
inline const QString Geslo = QStringLiteral("!********");
inline const QString Datum = QStringLiteral("dd.mm.yyyy");
// "DA"/"NE" with the text shown for no value after the colon.
inline QString DaNe(const QString &zaNull)
{
    return QStringLiteral("DA/NE:") + zaNull;
}
} // namespace oblika

struct Stolpec {
    QString polje;
    QString naslov;
    int sirina = 1000; // design width in twips
    QString oblika;
    bool skrit = false;
    Qt::Alignment poravnava = {};
    QList<Pravilo> pravila;
    bool gumb = false; // the cell offers a picker button
};

// A toolbar button of a list's own toolbar: its description (what the dispatch
// compares), its tooltip, a separator after it, and whether it shows its caption.
struct Gumb {
    QString opis;
    QString namig;
    bool locilo = false;
    QString napis;
    int slika = -1; // a QStyle::StandardPixmap; -1: the picture of the common button of that description
};

struct Nastavitve {
    // Identity.
    QString ime;           // window name: section of the window memory and the registry name
    QString naslov;        // caption, also the title of print and transfers
    int sirinaOkna = 4575; // twips
    int visinaOkna = 4470;

    // Data.
    Baza baza = Baza::RV;
    QString poizvedba; // the list query
    QString sortPolje;
    QString iskanje;        // keyed look-up of the key column ("najdiObcino")
    QList<Stolpec> stolpci; // by data field; fields of the query without a column are hidden
    // Rows the window keeps for itself (a table of its own that no database holds);
    // the list query runs there instead of on `baza`.
    db::Connection *lastnaPovezava = nullptr;

    // Messages.
    QString prazenKljuc = QStringLiteral("Šifra ne sme biti prazna!");        // cell check
    QString prazenKljucVrstica = QStringLiteral("Šifra ne sme biti prazna!"); // row check
    QString podvojen = QStringLiteral("Šifra že obstaja v šifrantu!");
    bool preveriPrazenKljuc = true;     // step 1 of the cell check
    bool preveriVrstico = true;         // the row check
    bool vrsticaTudiPrazna = false;     // the row check runs on an empty list too
    bool brezPreverjanjaPrazne = false; // no cell check at all while the list is empty

    // Key press: columns by index.
    QSet<int> velike;  // upper-case set
    QSet<int> vejica;  // "." -> ","
    QSet<int> pika;    // "," -> "."
    QSet<int> dolzina; // length guard

    // New rows: fields set when Null once the key is accepted.
    QList<QPair<QString, QVariant>> privzete;
    // A new row is written once these fields hold values (the key's fields when empty).
    QStringList obveznaPolja;
    // Leaving a new-row line with values saves it through the row check; one that cannot be
    // stored stays with its message (the code lists). Otherwise the line is given up.
    bool novaOstane = false;
    // Fields set to a value when Null before a row is saved.
    QList<QPair<QString, QVariant>> polnitev;

    // Commands.
    bool noviAktiven = true;
    bool insertNovi = true;
    bool posodobi = true;  // the toolbar carries "posodobi"
    bool meni = true;      // the "Šifrant" menu (the older variant has none)
    bool starejsa = false; // older variant: delete moves on, no upper-casing, no row check
    QString namigNovi = QStringLiteral("Novi");
    QString namigWord = QStringLiteral("Prenos v word");
    // The toolbar in this order instead of the common one.
    QList<Gumb> gumbi;
    // The grid opens in browse mode (no new-row line, no changes).
    bool brskanje = false;
    // The grid's own row deletion: a row marked at its selector goes with Delete, without a
    // question and past the list's own delete, while the grid allows deleting.
    bool brisanjeVTabeli = false;
    // Other windows share the list's recordset and move it: the grid's current row and the
    // record counter follow every move, so the list's commands take the row it shows.
    bool slediZapisu = false;
    // The statement the filter dialog shows when it differs from the list's.
    QString filterSql;
    int filterKontekst = 6;
    // `Filtrira` presets the condition also from an Empty cell (the new-row line), not only from a value.
    bool filterTudiPrazno = false;
    // Enter only moves on, as Tab does, and never reaches the grid itself.
    bool enterPogoltne = false;
    // After "ADO napaka:" the data control's own report of the error follows (the partner list).
    bool porociloKontrole = false;

    // Layout.
    bool spomin = true;  // window memory of the grid layout
    int vrsticGlave = 1; // header lines: captions wrap at their blanks
};

} // namespace codelists
