#include "RegistracijaSeznami.h"

#include "Izpisdod.h"
#include "Izpisevidencezap.h"
#include "Izpiskum.h"
#include "Izpisobrpl.h"
#include "Izpisodt.h"
#include "Izpispodp.h"
#include "Izpisprisp.h"
#include "Izpisref.h"
#include "Izpisrekap.h"
#include "Izpissez.h"
#include "Izpisstroskovdela.h"
#include "Okna.h"

namespace reports
{

// The payroll list dialogs.
void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpissez"), [] { return new Izpissez; });
    app::Okna::registriraj(QStringLiteral("Izpisobrpl"), [] { return new Izpisobrpl; });
    app::Okna::registriraj(QStringLiteral("Izpisrekap"), [] { return new Izpisrekap; });
    app::Okna::registriraj(QStringLiteral("Izpisstroskovdela"), [] { return new Izpisstroskovdela; });
    app::Okna::registriraj(QStringLiteral("Izpisevidencezap"), [] { return new Izpisevidencezap; });
    app::Okna::registriraj(QStringLiteral("Izpiskum"), [] { return new Izpiskum; });
    app::Okna::registriraj(QStringLiteral("Izpisodt"), [] { return new Izpisodt; });
    app::Okna::registriraj(QStringLiteral("Izpisprisp"), [] { return new Izpisprisp; });
    app::Okna::registriraj(QStringLiteral("Izpisref"), [] { return new Izpisref; });
    app::Okna::registriraj(QStringLiteral("Izpispodp"), [] { return new Izpispodp; });
    app::Okna::registriraj(QStringLiteral("Izpisdod"), [] { return new Izpisdod; });
}

} // namespace reports
