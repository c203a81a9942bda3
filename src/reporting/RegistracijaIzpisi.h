#pragma once

namespace reporting
{
// Registers the windows and commands of this library with the main menu's registry.
void registrirajOkna();
// The print window alone, and how a report is shown by its name (the suites of the
// libraries that print through it).
void registrirajTisk();
} // namespace reporting
