#include "RegistracijaVnosa.h"

#include "FRMVNOSUR.h"
#include "Okna.h"
#include "PrenosPrometa.h"
#include "avtodnvp.h"
#include "avtomdod.h"
#include "avtomdvig.h"
#include "avtompris.h"
#include "avtomvp.h"
#include "frmpregpromet.h"

namespace payroll
{

void registrirajVnos()
{
    app::Okna::registriraj(QStringLiteral("FRMVNOSUR"), [] { return new FRMVNOSUR; });
    app::Okna::registriraj(QStringLiteral("frmpregpromet"), [] { return new frmpregpromet; });
    app::Okna::registriraj(QStringLiteral("avtomvp"), [] { return new avtomvp; });
    app::Okna::registriraj(QStringLiteral("avtomdod"), [] { return new avtomdod; });
    app::Okna::registriraj(QStringLiteral("avtomdvig"), [] { return new avtomdvig; });
    app::Okna::registriraj(QStringLiteral("avtodnvp"), [] { return new avtodnvp; });
    app::Okna::registriraj(QStringLiteral("avtompris"), [] { return new avtompris; });
    app::Okna::registriraj(QStringLiteral("PrenosPrometa"), [] { return new PrenosPrometa; });
}

} // namespace payroll
