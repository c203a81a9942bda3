#pragma once

namespace payroll
{
// Registers the list of runs and the net-to-gross calculator with the main menu's registry.
void registrirajObracun();
} // namespace payroll
