#pragma once
// The company of the templates as a window test's fixture, with the message service answering.

#include "NacinSqlServer.h"
#include "Paths.h"
#include "Podjetje.h"
#include "Session.h"
#include "db/Connection.h"
#include "ui/Sporocilo.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace testsupport
{

// PodjetjeIzPredloge with the message service giving the answer odgovor() sets, OK at first.
class PodjetjeIzPredlogTest : public PodjetjeIzPredloge
{
protected:
    void SetUp() override
    {
        PodjetjeIzPredloge::SetUp();
        if (HasFatalFailure())
            return;
        odgovor(rv::sporocilo::Ok);
        rv::sporocilo::pocistiZgodovino();
    }
    void TearDown() override
    {
        PodjetjeIzPredloge::TearDown();
        rv::sporocilo::ponastaviScenarij();
    }
    void odgovor(int o)
    {
        rv::sporocilo::nastaviScenarij({[o](const rv::sporocilo::Zahteva &) { return o; }, {}});
    }
};

} // namespace testsupport
