#pragma once
// A company's partner database made from the shipped template in a temporary
// folder, with the message service answering OK.

#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/Sporocilo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport
{

namespace sp = rv::sporocilo;

class PartnerFixture : public PodjetjeIzPredlogTest
{
protected:
    void SetUp() override
    {
        PodjetjeIzPredlogTest::SetUp();
        if (HasFatalFailure())
            return;
        session.delovniImenik = dir.path() + "/";
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        testpomoc::pump();
        PodjetjeIzPredlogTest::TearDown();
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
    QString sporocila() const { return testpomoc::sporocilaZNaslovi(); }
};

} // namespace testsupport
