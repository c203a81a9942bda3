#pragma once
// The dependants file VIRVDC.DAT: one 119-character line per dependant for whom an
// employee claims the relief. The writer checks every row before anything reaches
// the disk; the reader takes the lines back as they stand.

#include "Izid.h"
#include "text/Zapis.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

namespace returns::annual
{

// A row of the dependants window (Null kept as a null variant).
struct VrsticaVDC {
    QVariant LL, FDAVCNA;
    qint64 ZAP = 0;
    QVariant ZDAVCNA, ZIME, ZPRIIMEK, DAVCNA, IME, PRIIMEK, ODMESCA, DOMESCA, OZNAKA;
};

// The file's bytes, or the refusal of the row that failed a check (kind Podatki, with the
// message box's buttons and title as the window shows it); nothing is written then.
struct IzidVDC : rv::Izid {
    QByteArray bajti;
    // The row that failed a check; -1 when none did.
    int napacnaVrstica = -1;
};

// The rows in the order the window presents them.
// One dependant's record of the file, field by field; it writes the file and reads it back.
const zubs::zapis::Postavitev &zapisVIRVDC();

IzidVDC sestaviVIRVDC(const QList<VrsticaVDC> &vrstice);
// One row per line (a line ends at CR or CR LF); ZAP follows `zadnjiZap`.
QList<VrsticaVDC> citajVIRVDC(const QByteArray &bajti, qint64 zadnjiZap);

QString uspehVIRVDC();

} // namespace returns::annual
