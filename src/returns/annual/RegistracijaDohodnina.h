#pragma once

namespace returns::annual
{
// The windows of the annual income data.
void registrirajOkna();
} // namespace returns::annual
