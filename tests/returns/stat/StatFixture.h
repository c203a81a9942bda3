#pragma once
// The statistical forms' company for the window tests.

#include "IzracunFixture.h"
#include "stat/StatNa.h"

namespace stattest
{

using StatFixture = StatNa<calctest::IzracunFixture>;

} // namespace stattest
