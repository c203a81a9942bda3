#include "Izpisdod.h"

#include "Fragmenti.h"
#include "Session.h"

#include <QLineEdit>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpisdod()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpisdod");
    r.naslov = QStringLiteral("IZPIS SEZNAMOV DODATKOV");
    r.datumOd = true;
    r.pari = {dodatki()};
    r.imeIzpisa = QStringLiteral("POR_dod");
    r.mejaPAR = 6;
    r.vRedu = QStringLiteral("&V redu ");
    r.vsakNaSvojoStran = true;
    return r;
}
} // namespace

Izpisdod::Izpisdod(QWidget *parent) : SeznamDialog(razporeditevIzpisdod(), parent)
{
    naloziSpomin();
}

bool Izpisdod::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    QString p1 = QStringLiteral("& status='O' ");
    QString p4 = QStringLiteral("& status='O' ");
    par[0] = QStringLiteral(" ");
    par[5] = QStringLiteral("& ");
    par[3] = izplacilo(Datumod->displayText());
    par[6] = mesec(odDatuma());
    if (!jeNicelni(odDatuma())) {
        p1 += datumEn(QStringLiteral("datumo"), odDatuma());
        p4 += datumEn(QStringLiteral("datumo"), odDatuma());
    }
    // Allowance codes are not looked up: the fragment doubles their apostrophes.
    p4 += koda(QStringLiteral("sifra"), besedilo(QStringLiteral("Idepa"), 0),
               besedilo(QStringLiteral("Idepa"), 1));
    par[1] = p1;
    par[2] = QStringLiteral("delavec");
    par[4] = p4;
    return true;
}

} // namespace reports
