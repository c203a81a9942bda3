#pragma once
// A company's partner database made from the shipped template in a temporary folder: over the
// core's company (PartnerJedro) or the window tests' with the message service (PartnerFixture).

#include "NacinSqlServer.h"
#include "Podjetje.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QString>
#include <QVariant>

namespace testsupport
{

template <class Osnova> class PartnerNa : public Osnova
{
protected:
    using Osnova::dir;
    using Osnova::session;
    // The name the derived fixtures call their base by, over either.
    using PartnerFixture = PartnerNa;

    void SetUp() override
    {
        Osnova::SetUp();
        if (this->HasFatalFailure())
            return;
        session.delovniImenik = dir.path() + "/";
    }
    db::Connection &cn() { return *session.cnPartner; }
    void izvedi(const QString &sql)
    {
        for (const QString &s : sql.split(';', Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                naDatoteki(cn()).execute(s);
    }
    void skupina(const QString &skup, const QVariant &stevilci, const QVariant &zadnji,
                 const QString &opis = {})
    {
        cn().execute("INSERT INTO partskup (skup, opis, stevilci, zadnji) VALUES (?, ?, ?, ?)",
                     {skup, opis, stevilci, zadnji});
    }
    void partner(const QString &idepa, const QString &naziv = "P", const QString &skup = "A")
    {
        cn().execute("INSERT INTO partner (idepa, naziv, skupina) VALUES (?, ?, ?)", {idepa, naziv, skup});
    }
    QString zadnji(const QString &skup)
    {
        const QVariant v = cn().scalar("SELECT zadnji FROM partskup WHERE skup = ?", {skup});
        return v.isNull() ? QStringLiteral("<Null>") : v.toString();
    }
    int stevilo(const QString &idepa)
    {
        return cn().scalar("SELECT COUNT(*) FROM partner WHERE idepa = ?", {idepa}).toInt();
    }
};

using PartnerJedro = PartnerNa<PodjetjeIzPredloge>;

} // namespace testsupport
