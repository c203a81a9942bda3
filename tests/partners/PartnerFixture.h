#pragma once
// The partner company for the window tests: the message service answering OK, the windows closed
// afterwards.

#include "Okna.h"
#include "PartnerNa.h"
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

class PartnerFixture : public PartnerNa<PodjetjeIzPredlogTest>
{
protected:
    void TearDown() override
    {
        app::Okna::zapriVse();
        testpomoc::pump();
        PartnerNa::TearDown();
    }
    QString sporocila() const { return testpomoc::sporocilaZNaslovi(); }
};

} // namespace testsupport
