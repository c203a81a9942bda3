#pragma once

namespace employees
{
// Registers the windows and commands of this library with the main menu's registry.
void registrirajOkna();
// The windows of the per-employee records alone (part of the above).
void registrirajEvidence();
} // namespace employees
