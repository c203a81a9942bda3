#pragma once

namespace payroll
{
// Registers the windows and commands of this library with the main menu's registry.
void registrirajOkna();
} // namespace payroll
