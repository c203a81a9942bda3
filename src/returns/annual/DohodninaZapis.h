#pragma once
// The income dialog's file buttons: read the period's rows of `dohodnina`, build
// VIR.DAT or VIRODIV.DAT, put it on the disk in one step (a failed run leaves the
// earlier file as it was), show the messages, and pack VIR.DAT for e-Davki.

#include "annual/DohodninaDatoteke.h"

#include <QDate>
#include <QString>

namespace db
{
class Connection;
}

namespace returns::annual
{

// The rows of the period (both days included) for one of the two files, in the
// files' order; VIR.DAT also takes the rows without a code, so that the code
// check names them instead of losing their income.
QList<VrsticaDohodnine> beriDohodnino(db::Connection &cn, const QDate &od, const QDate &doDatuma,
                                      bool virodiv);
// Saves 0 into the Null amounts of the rows.
void zapisiNicle(db::Connection &cn, const QList<VrsticaDohodnine> &vrstice);

// Replaces the file with the bytes only when all of them were written.
bool shraniDatoteko(const QString &pot, const QByteArray &bajti, QString *napaka);

// The exchange folder: the company's `pottkdis` up to its last "\", when it names
// a folder (no "." or ","), else the working folder. The name is appended to it as is.
QString izmenjalnaMapa(const QVariant &pottkdis, const QString &delovniImenik);
// `zipEDavki`: folder + "VIR" + the two year digits of the end date ("08" without one) + ".ZIP".
QString imePaketa(const QString &mapa, const QDate &datumdo);

struct NalogaDatoteke {
    QDate od, doDatuma; // doDatuma invalid: the single day `od`
    QVariant davcnaPodjetja;
    QString datoteka; // host path of the file
    QString paket;    // host path of the package (VIR.DAT only)
};

// Each shows its messages through rv::sporocilo and returns whether the file was
// written (and, for VIR.DAT, packed).
bool pripraviVIR(db::Connection &cn, const NalogaDatoteke &n);
bool pripraviVIRODIV(db::Connection &cn, const NalogaDatoteke &n);

} // namespace returns::annual
