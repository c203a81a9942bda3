#pragma once

namespace payroll
{
// Registers the windows of the payroll data entry with the main menu's registry.
void registrirajVnos();
} // namespace payroll
