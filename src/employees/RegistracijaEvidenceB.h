#pragma once

namespace employees
{
// Registers the windows of the cost-centre shares, the pension fields and the
// other labour costs with the main menu's registry.
void registrirajEvidenceB();
} // namespace employees
