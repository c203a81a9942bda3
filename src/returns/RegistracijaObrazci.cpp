#include "RegistracijaObrazci.h"

#include "Okna.h"
#include "annual/RegistracijaDohodnina.h"
#include "contracts/RegistracijaPogodbe.h"
#include "pension/Izpism4.h"
#include "pension/Izpispokdavcna.h"
#include "pension/Izpispokdruzba.h"
#include "pension/Izpispoksez.h"
#include "pension/sifM4disk.h"
#include "pension/sifdohpokdisk.h"
#include "pension/sifpokpregled.h"
#include "pension/sifpokskupni.h"
#include "rek1/Izpisrek1.h"
#include "stat/Izpisobr1.h"
#include "stat/Izpisobr3.h"

namespace returns
{

// Returns for the authorities and contract payments.
void registrirajOkna()
{
    app::Okna::registriraj(QStringLiteral("Izpisrek1"), [] { return new rek1::Izpisrek1; });
    registrirajPogodbe();
    annual::registrirajOkna();
    app::Okna::registriraj(QStringLiteral("Izpism4"), [] { return new pension::Izpism4; });
    app::Okna::registriraj(QStringLiteral("sifpokskupni"), [] { return pension::ustvariSifpokskupni(); });
    app::Okna::registriraj(QStringLiteral("sifpokpregled"), [] { return new pension::sifpokpregled; });
    app::Okna::registriraj(QStringLiteral("Izpispokdruzba"), [] { return new pension::Izpispokdruzba; });
    app::Okna::registrirajZVhodom(QStringLiteral("sifM4disk"),
                                  [] { return app::Okna::zVhodom(new pension::sifM4disk); });
    app::Okna::registriraj(QStringLiteral("Izpisobr1"), [] { return new stat::Izpisobr1; });
    app::Okna::registriraj(QStringLiteral("Izpisobr3"), [] { return new stat::Izpisobr3; });
    app::Okna::registriraj(QStringLiteral("Izpispokdavcna"), [] { return new pension::Izpispokdavcna; });
    app::Okna::registrirajZVhodom(QStringLiteral("sifdohpokdisk"),
                                  [] { return app::Okna::zVhodom(new pension::sifdohpokdisk); });
    app::Okna::registriraj(QStringLiteral("Izpispoksez"), [] { return new pension::Izpispoksez; });
}

} // namespace returns
