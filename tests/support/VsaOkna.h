#pragma once
// Every library's windows in the registry, as the program registers them at start: for the tests
// that open windows from the main window's menu.

#include "Okna.h"
#include "VsaOknaPrograma.h"

namespace testpomoc
{

inline void registrirajVsaOkna()
{
    app::Okna::pocistiRegister();
    program::registrirajVsaOkna();
}

} // namespace testpomoc
