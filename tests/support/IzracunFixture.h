#pragma once
// The calculation's company for the window tests: over AppFixture, the message service and the
// windows closed afterwards.

#include "AppFixture.h"
#include "IzracunNa.h"

namespace calctest
{

using IzracunFixture = IzracunNa<testsupport::AppFixture>;

} // namespace calctest
