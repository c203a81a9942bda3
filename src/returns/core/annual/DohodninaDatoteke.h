#pragma once
// The fixed-width income files for the tax authority, built from rows in memory:
// VIR.DAT (income paid) and VIRODIV.DAT (interest and dividends). The builders
// neither read the database nor touch the disk; they return the bytes of a
// complete file, or the messages of the first refusal.

#include "Izid.h"
#include "Money.h"
#include "text/Zapis.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace returns::annual
{

// One row of `dohodnina` as the writers read it (Null kept as a null variant).
struct VrsticaDohodnine {
    QString delavec; // with vd and datumo the row's key, for writing zeros back
    QDate datumo;
    QVariant vd, davcna, rezident, ime, priimek;
    QVariant znesek, norm, prisp, doh, sam;
};

// What a builder hands back: done with the file's bytes and its records counted, else
// refused with the messages to show in their order (kind Podatki: check message, then the
// error path). `nicle` names the rows whose Null amounts the VIR.DAT pass counts as 0 and
// that must be saved back with 0.
struct IzidDatotekeDohodnine : rv::Izid {
    QByteArray bajti;
    QList<VrsticaDohodnine> nicle;
};

// The records of the two files, field by field: a recipient's record, and after them
// one record per income code with the code's totals (the recipient's fields blank).
const zubs::zapis::Postavitev &zapisVIR();
const zubs::zapis::Postavitev &zapisVIRODIV();

// The amount field: whole cents (half to even) as "##########0", "0"-filled on the
// left to 11. False when the digits and sign need more than 11 places.
bool poljeZneska(Money centi, QString *polje);
// Cents of an amount, ties to the even cent.
Money vCente(Money znesek);

// The payer's tax number for both files: trimmed, its rightmost 8. Empty when the
// company has none or fewer than 8 characters, which the writers refuse.
QString davcnaPlacnika(const QVariant &davcna);

// Rows of the period whose code does not begin with "5" (an empty or Null code
// included), ordered by davcna, rezident, VD, datumo, DELAVEC.
IzidDatotekeDohodnine sestaviVIR(const QList<VrsticaDohodnine> &vrstice, const QString &davcnaPodjetja,
                                 int leto);
// Rows whose code begins with "5", in the same order.
IzidDatotekeDohodnine sestaviVIRODIV(const QList<VrsticaDohodnine> &vrstice, const QString &davcnaPodjetja,
                                     int leto);

// Message titles and texts shared by the writers and their window.
QString napakaVIR(const QString &opis);
QString napakaVIRODIV(const QString &opis);
QString uspehVIR(const QString &paket);
QString brezDavcnePodjetja();

} // namespace returns::annual
