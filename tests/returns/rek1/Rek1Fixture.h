#pragma once
// The REK-1 company of Rek1Na for the window tests, over their calculation's company.

#include "IzracunFixture.h"
#include "rek1/Rek1Na.h"

namespace rek1test
{

using Rek1Fixture = Rek1Na<calctest::IzracunFixture>;

} // namespace rek1test
