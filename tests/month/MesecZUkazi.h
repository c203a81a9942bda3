#pragma once
// The month's company with every window registered and the main window made, its questions answered Yes
// (the compaction's, the archive's) and every message noted: the ground of the tests that run a command
// beside another.

#include "MesecFixture.h"
#include "TestPomoc.h"
#include "VsaOkna.h"
#include "ui/Sporocilo.h"

#include <QStringList>

namespace mesec
{

class MesecZUkazi : public MesecFixture
{
protected:
    void SetUp() override
    {
        namespace sp = rv::sporocilo;
        // Before the main window: its menu offers the commands registered when it is made.
        testpomoc::registrirajVsaOkna();
        MesecFixture::SetUp();
        if (HasFatalFailure())
            return;
        mesec(konec, akontacija);
        if (HasFatalFailure())
            return;
        testpomoc::registrirajVsaOkna();
        sp::nastaviScenarij({[this](const sp::Zahteva &z) {
                                 obvestila << z.naslov + ": " + z.besedilo;
                                 const int gumbi = z.gumbi & 7;
                                 return int(gumbi == sp::DaNe || gumbi == sp::DaNePreklici ? sp::Da : sp::Ok);
                             },
                             {}});
    }
    QStringList obvestila;
};

} // namespace mesec
