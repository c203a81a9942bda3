#include "Izpiskum.h"

#include "Fragmenti.h"
#include "Session.h"

#include <QLineEdit>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpiskum()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpiskum");
    r.naslov = QStringLiteral("IZPIS ZBIRNIH PODATKOV  ZAPOSLENIH");
    r.datumOd = r.datumDo = true;
    r.pari = {zaposleni(), stroskovnaMesta()};
    r.imeIzpisa = QStringLiteral("POR_kum");
    r.mejaPAR = 7;
    r.vsakNaSvojoStran = true;
    return r;
}
} // namespace

Izpiskum::Izpiskum(QWidget *parent) : SeznamDialog(razporeditevIzpiskum(), parent)
{
    naloziSpomin();
}

bool Izpiskum::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    QString p1 = QStringLiteral("& status='O' ");
    QString p4 = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[3] = izplacilo(Datumod->displayText());
    p1 += pogojObdobja(QStringLiteral("datumo"));
    const QString p6 = naslovObdobja(mesec(odDatuma()));
    const Obsegi o = obsegi(QStringLiteral("oznaka"), QStringLiteral("strm"), {}, {true, {}});
    p4 += o.zaposleni + o.mesta;
    par[0] = o.glava();
    par[1] = p1;
    par[2] = QStringLiteral("oznaka");
    par[4] = p4;
    par[6] = p6;
    return true;
}

} // namespace reports
