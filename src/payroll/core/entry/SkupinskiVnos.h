#pragma once
// The mass commands of the group-entry dialogs, without a window: adding one
// line to every active employee of a range, the raise of hourly rates, the
// transfer of hours from work orders and of posted lines, and the mass
// deletes. Each runs in one transaction and leaves the data as it was when
// it fails.

#include "Money.h"
#include "Promet.h"

#include <QDate>
#include <QList>
#include <QString>

namespace payroll
{

// The employee range of a group-entry dialog: both bounds included, numbers compared as text.
struct Obseg {
    QString od, do_;
    // The range as the actions use it: an empty upper bound takes the lower one.
    Obseg dopolnjen() const;
    // Whether an employee number lies in the range (an empty lower bound takes everyone).
    bool vsebuje(const QString &oznaka) const;
};

// Active employees of the range in the order of their numbers.
QList<ZaposleniVnosa> izberiZaposlene(db::Connection &rv, const Obseg &obseg,
                                      const QString &dodatniPogoj = QString());

// One pay line of a pay type for each selected employee who has none in the run.
int dodajPlacila(db::Connection &rv, const Obseg &obseg, const QDate &datum, const QString &vp, Money ur,
                 Money znesek, const QString &uporabnik);

// One supplement line of a kind, valued per employee, for each selected employee who has none.
int dodajDodatke(db::Connection &rv, const Obseg &obseg, const QDate &datum, const QString &sifra,
                 Money znesek, Money dni, const QString &uporabnik);

// Deletes the lines of a run (of one code when `koda` is not empty) for the range; returns the rows deleted.
enum class Tabela { Placila, Dodatki };
int brisiVrstice(db::Connection &rv, Tabela tabela, const QDate &datum, const QString &koda,
                 const Obseg &obseg);

// Raises the hourly rate of the employed, active employees of the range; returns how many.
int dvigniUrnePostavke(db::Connection &rv, const Obseg &obseg, Money procent);

// Pay lines from the hours booked on work orders in the run's month.
int prenesiIzDelovnihNalogov(db::Connection &rv, db::Connection &dn, const Obseg &obseg, const QDate &datum,
                             const QString &vp, const QString &uporabnik);

// Copies the pay lines of a cost centre and run date from another payroll database;
// with `brisi` the lines already there are deleted first, in the same transaction.
struct RezultatPrenosa {
    int izbrisanih = 0, prenesenih = 0;
};
int obstojeceVrstice(db::Connection &cn, const QString &nalog, const QDate &datum);
RezultatPrenosa prenesiPromet(db::Connection &vir, db::Connection &cilj, const QString &nalog,
                              const QDate &datum, bool brisi);

} // namespace payroll
