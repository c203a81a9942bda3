#include "Izpisstroskovdela.h"

#include "Fragmenti.h"
#include "Session.h"

#include <QLineEdit>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpisstroskovdela()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpisstroskovdela");
    r.naslov = QStringLiteral("IZPIS STROŠKOV DELA ZAPOSLENIH");
    r.datumOd = r.datumDo = true;
    r.pari = {zaposleni(), stroskovnaMesta()};
    r.imeIzpisa = QStringLiteral("POR_stroskidela");
    r.mejaPAR = 7;
    r.vsakNaSvojoStran = true;
    return r;
}
} // namespace

Izpisstroskovdela::Izpisstroskovdela(QWidget *parent) : SeznamDialog(razporeditevIzpisstroskovdela(), parent)
{
    naloziSpomin();
}

bool Izpisstroskovdela::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    QString p1 = QStringLiteral("& true ");
    QString p3 = QStringLiteral("& true ");
    QString p7 = QStringLiteral("& true ");
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    p1 += pogojObdobja(QStringLiteral("prometvp.datumo"));
    p3 += pogojObdobja(QStringLiteral("datumobr.datumo"));
    p7 += pogojObdobja(QStringLiteral("datumo"));
    QString p6 = mesec(odDatuma(), true);
    if (!jeNicelni(doDatuma()))
        p6 = QStringLiteral(" Od: ") + Datumod->displayText() + QStringLiteral(" do: ") +
             Datumdo->displayText() + QStringLiteral("  ");
    const Obsegi o = obsegi(QStringLiteral("delavec"), QStringLiteral("nalog"), {}, {true, {}});
    p1 += o.zaposleni + o.mesta;
    par[0] = o.glava();
    par[1] = p1;
    par[2] = QStringLiteral("delavec");
    par[3] = p3;
    par[6] = p6;
    par[7] = p7;
    return true;
}

} // namespace reports
