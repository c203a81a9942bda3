#pragma once
// Every library's windows in the window registry: what the program registers at start, and what
// the tests that open windows from the main window's menu register the same way.

namespace program
{

void registrirajVsaOkna();

} // namespace program
