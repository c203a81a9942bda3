#pragma once
// The contract payments of both return builders for the window tests.

#include "PogodbeFixture.h"
#include "contracts/Rek2Na.h"

namespace pogodbetest
{

using Rek2Fixture = Rek2Na<PogodbeFixture>;

} // namespace pogodbetest
