#pragma once
// What a command came to, in one shape for every window: done, refused or failed,
// the messages that say so (each with what it is about, so a caller decides by
// that and never by a message's wording) and how much it wrote. A command's own
// figures (a total, a key to show) go in a record derived from it.

#include "Zahteva.h"

#include <QList>
#include <QString>

namespace rv
{

struct Izid {
    enum class Stanje {
        Opravljeno, // done (possibly with nothing to do: the counts say)
        Zavrnjeno,  // refused before anything changed: the input or the data do not allow it
        Neuspelo,   // it failed on the way (a file, the database): nothing of it stays
    };
    // What a message is about.
    enum class Vrsta {
        Obvestilo, // the notice of work done
        Vnos,      // what the operator entered or chose (a field of the window)
        Podatki,   // a stored record that the command cannot take as it is
        Socasno,   // another workstation changed what the command relied on meanwhile
        Sistem,    // the file system or the database failed
    };
    struct Sporocilo {
        Vrsta vrsta = Vrsta::Obvestilo;
        QString besedilo;
        QString naslov;
        // The message box's buttons and icon, the codes of rv::sporocilo::Gumbi combined (0: OK alone).
        int gumbi = sporocilo::OK;
        // The window's field a refusal of what was entered is about (its objectName), if one.
        QString polje;
        bool operator==(const Sporocilo &) const = default;
    };

    Stanje stanje = Stanje::Opravljeno;
    QList<Sporocilo> sporocila; // in the order they are told
    int vrstic = 0;             // rows written
    int zapisov = 0;            // records written (orders, payments, lines)
    int datotek = 0;            // files put in place

    static Izid zavrnjen(Vrsta vrsta, const QString &besedilo, const QString &naslov = QString(),
                         int gumbi = 0, const QString &polje = QString());
    static Izid neuspel(const QString &besedilo, const QString &naslov = QString(), int gumbi = 0);

    bool opravljeno() const { return stanje == Stanje::Opravljeno; }
    // Refused with nothing to tell: the operator declined when the command asked.
    bool odpovedano() const { return stanje == Stanje::Zavrnjeno && sporocila.isEmpty(); }
    // Whether one of the messages is of this kind.
    bool ima(Vrsta vrsta) const;
    // Adds a message; returns the result, so that a command can end with it.
    Izid &dodaj(Vrsta vrsta, const QString &besedilo, const QString &naslov = QString(), int gumbi = 0,
                const QString &polje = QString());
    // The field the first refusal of what was entered names (empty when none does).
    QString polje() const;
    // The first message's text and title (empty when there is none).
    QString besedilo() const;
    QString naslov() const;
    // The messages' texts, one a line.
    QString besedila() const;
};

} // namespace rv
