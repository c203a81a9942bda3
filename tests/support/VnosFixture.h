#pragma once
// The data-entry company of VnosJedro for the window tests: the message service answers from
// `odgovori` (OK when it is empty) and is reset afterwards.

#include "TestPomoc.h"
#include "VnosJedro.h"
#include "ui/Sporocilo.h"

namespace vnostest
{

class VnosFixture : public VnosJedro
{
protected:
    void SetUp() override
    {
        rv::sporocilo::pocistiZgodovino();
        rv::sporocilo::nastaviScenarij({[this](const rv::sporocilo::Zahteva &) {
                                            return odgovori.isEmpty() ? int(rv::sporocilo::Ok)
                                                                      : odgovori.takeFirst();
                                        },
                                        {}});
        VnosJedro::SetUp();
    }
    void TearDown() override
    {
        VnosJedro::TearDown();
        rv::sporocilo::ponastaviScenarij();
    }

    QList<int> odgovori;
};

} // namespace vnostest
