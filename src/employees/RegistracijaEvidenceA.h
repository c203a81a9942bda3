#pragma once

namespace employees
{
// Registers the windows of deductions, percentages and stimulation, dependants,
// the transfer of an employee and leave used with the main menu's registry.
void registrirajEvidenceA();
} // namespace employees
