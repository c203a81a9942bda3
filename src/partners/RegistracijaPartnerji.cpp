#include "RegistracijaPartnerji.h"

#include "DIALER.h"
#include "DOPISI.h"
#include "Dogovori.h"
#include "Izpis_part.h"
#include "Kuverta.h"
#include "Okna.h"
#include "Sifrant.h"
#include "frmVStranke.h"
#include "nastavi.h"
#include "sifStranke.h"

namespace partners
{

// Partners, correspondence, envelopes and the dialer.
void registrirajOkna()
{
    app::Okna::registrirajZVhodom(QStringLiteral("sifStranke"), [] {
        codelists::Sifrant *w = ustvariSifStranke();
        return app::Okna::OknoZVhodom{w, [w](const app::Okna::Vhod &vhod) { sprejmi(*w, vhod); }};
    });
    app::Okna::registriraj(QStringLiteral("sifskupine"), []() -> QWidget * { return ustvariSifskupine(); });
    app::Okna::registrirajZVhodom(QStringLiteral("frmVStranke"),
                                  [] { return app::Okna::zVhodom(new frmVStranke); });
    app::Okna::registrirajZVhodom(QStringLiteral("Izpis_part"),
                                  [] { return app::Okna::zVhodom(new Izpis_part); });
    app::Okna::registriraj(QStringLiteral("kuverta"),
                           []() -> QWidget * { return new Kuverta(VrstaKuverte::Partner); });
    app::Okna::registriraj(QStringLiteral("kuvertadel"),
                           []() -> QWidget * { return new Kuverta(VrstaKuverte::Delavec); });
    app::Okna::registriraj(QStringLiteral("DIALER"), []() -> QWidget * { return new DIALER; });
    app::Okna::registriraj(QStringLiteral("nastavi"), []() -> QWidget * { return new nastavi; });
    app::Okna::registriraj(QStringLiteral("DOPISI"), []() -> QWidget * { return new DOPISI; });
    app::Okna::registriraj(QStringLiteral("Dogovori"), []() -> QWidget * { return new Dogovori; });
}

} // namespace partners
