#pragma once

namespace returns
{
// Registers the windows and commands of this library with the main menu's registry.
void registrirajOkna();
} // namespace returns
