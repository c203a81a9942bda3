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
        return app::Okna::OknoZVhodom<app::VhodStrank>{
            w, [w](const app::VhodStrank &vhod) { sprejmi(*w, vhod); }};
    });
    app::Okna::registriraj(QStringLiteral("sifskupine"), []() -> QWidget * { return ustvariSifskupine(); });
    app::Okna::registrirajZVhodom(QStringLiteral("frmVStranke"),
                                  [] { return app::Okna::zVhodom(new frmVStranke); });
    app::Okna::registrirajZVhodom(QStringLiteral("Izpis_part"),
                                  [] { return app::Okna::zVhodom(new Izpis_part); });
    app::Okna::registrirajZVhodom(QStringLiteral("kuverta"),
                                  [] { return app::Okna::zVhodom(new Kuverta(VrstaKuverte::Partner)); });
    app::Okna::registrirajZVhodom(QStringLiteral("kuvertadel"),
                                  [] { return app::Okna::zVhodom(new Kuverta(VrstaKuverte::Delavec)); });
    app::Okna::registrirajZVhodom(QStringLiteral("DIALER"), [] { return app::Okna::zVhodom(new DIALER); });
    app::Okna::registriraj(QStringLiteral("nastavi"), []() -> QWidget * { return new nastavi; });
    app::Okna::registrirajZVhodom(QStringLiteral("DOPISI"), [] { return app::Okna::zVhodom(new DOPISI); });
    app::Okna::registrirajZVhodom(QStringLiteral("Dogovori"),
                                  [] { return app::Okna::zVhodom(new Dogovori); });
}

} // namespace partners
