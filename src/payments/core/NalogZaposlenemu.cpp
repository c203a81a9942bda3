#include "NalogZaposlenemu.h"

namespace payments
{

void izpolniPrejemnika(PripravljenNalog &n, const PrejemnikZaposleni &z,
                       const std::function<std::optional<QString>()> &racunBanke)
{
    n.dob1 = (z.priimek + QLatin1Char(' ') + z.ime).left(30);
    n.dob2 = z.ulica.left(30);
    n.dob3 = z.kraj.left(30);
    const QString &tr = z.tekRacun;
    if (tr.mid(2, 1) == QLatin1String(" ")) {
        // A reference model and number: paid to the employee's bank.
        n.model2 = tr.left(2);
        n.modcifra2 = tr.mid(3, 22);
        if (const std::optional<QString> racun = racunBanke())
            n.zrdob = *racun;
    } else {
        n.model2 = QStringLiteral("99");
        n.modcifra2 = QStringLiteral(" ");
        n.zrdob = tr.left(16);
    }
}

} // namespace payments
