#pragma once

namespace returns
{
// The windows of contract payments, the payroll-tax listing and the self-employed return.
void registrirajPogodbe();
} // namespace returns
