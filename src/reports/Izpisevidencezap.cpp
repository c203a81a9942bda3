#include "Izpisevidencezap.h"

#include "Fragmenti.h"

namespace reports
{

namespace
{
Razporeditev razporeditevIzpisevidencezap()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpisevidencezap");
    r.naslov = QStringLiteral("IZPIS EVIDENCE O  ZAPOSLENIH");
    r.pari = {zaposleni(), stroskovnaMesta()};
    r.imeIzpisa = QStringLiteral("POR_evidencazap");
    r.mejaPAR = 5;
    r.vsakNaSvojoStran = true;
    return r;
}
} // namespace

Izpisevidencezap::Izpisevidencezap(QWidget *parent) : SeznamDialog(razporeditevIzpisevidencezap(), parent)
{
    naloziSpomin();
}

bool Izpisevidencezap::napolniPAR(QVariantList &par)
{
    QString p4 = QStringLiteral("& true ");
    const Obsegi o = obsegi(QStringLiteral("oznaka"), QStringLiteral("strm"), {}, {true, {}});
    p4 += o.zaposleni + o.mesta;
    par[0] = o.glava();
    par[1] = QStringLiteral("& status='O' ");
    par[2] = QStringLiteral("oznaka");
    par[4] = p4;
    par[5] = QStringLiteral("& ");
    return true;
}

} // namespace reports
