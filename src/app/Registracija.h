#pragma once

namespace app
{
// Registers every window and command the main menu can open in this build.
void registrirajOkna();
} // namespace app
