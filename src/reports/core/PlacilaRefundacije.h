#pragma once
// The rows of the payments per employee ("POR_ref": one per calculated pay
// line with the employer's contributions on it) and of the refunded wage
// compensation for ZZZS ("POR_zbirref": one per employee and refund pay type,
// with the share of the contributions on the minimum-wage difference), as
// in-memory recordsets. No widget: the dialog passes its conditions, its
// option and its run, and shows the messages and what is thrown.

#include "Izid.h"
#include "Money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace reports
{

struct MoznostiPlacil {
    // PAR(1) as the dialog builds it ("& status='O' " and the run, employee and pay-type conditions).
    QString par1;
    // The run and employee conditions alone, with the same "&": what the difference statement on
    // `prometp` (which has no pay type) applies. Empty: PAR(1).
    QString par1Prometp;
    bool samoRefund = true; // "Samo refund." rather than "Vsa plačila"
    // `mp` and `pppm` of the run row of the from date; Null when there is no such run.
    QVariant mp, pppm;
    bool sqlRV = false;
    QString iniGK;
    // Lets pending window events run; called before each line or group.
    std::function<void()> dogodki;
    // Each statement with the selection as it goes to the database, after any rewrite.
    std::function<void(const QString &sql)> poslano;
};

// The refund list, done, with the messages the dialog shows after building it, in order: the
// warning (kind Podatki) of each refund row whose run lacks the minimum wage or the hours fund.
struct IzidPlacil : rv::Izid {
    std::unique_ptr<db::Recordset> rs;
};

// The text and title of that warning.
extern const char *const OpozoriloMinimalnePlace;
extern const char *const NaslovOpozorila;

class PlacilaRefundacije
{
public:
    // Look-ups and statements all run on `cnRVshape`.
    explicit PlacilaRefundacije(db::Connection &cnRVshape);

    // One row per line of known employee and pay type (with "Samo refund." only kinds F
    // and I), sorted by `vp`; rows with one pay type keep the order read. Throws db::DbError.
    std::unique_ptr<db::Recordset> sestaviRS(const MoznostiPlacil &m);
    // One row per employee and pay type of kind F, sorted by `priimek`. Throws db::DbError.
    IzidPlacil sestaviRSZZZS(const MoznostiPlacil &m);

private:
    db::Connection &m_cn;
};

} // namespace reports
