#include "Izpisodt.h"

#include "Fragmenti.h"
#include "Session.h"
#include "text/zubs_text.h"

#include <QLineEdit>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpisodt()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpisodt");
    r.naslov = QStringLiteral("IZPIS SEZNAMOV ODTEGLJAJEV");
    r.datumOd = r.datumDo = true;
    r.datumDoProst = true;
    r.pari = {prejemniki()};
    r.imeIzpisa = QStringLiteral("POR_ODT");
    r.mejaPAR = 6;
    r.vRedu = QStringLiteral("&V redu ");
    r.vsakNaSvojoStran = true;
    return r;
}
} // namespace

Izpisodt::Izpisodt(QWidget *parent) : SeznamDialog(razporeditevIzpisodt(), parent)
{
    naloziSpomin();
}

bool Izpisodt::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    // A list for one run date is a period from that date to the same date.
    if (!datum(Datumdo).isValid())
        Datumdo->setText(Datumod->displayText());
    QString p0 = QStringLiteral(" ");
    QString p1 = QStringLiteral("& status='O' ");
    QString p4 = QStringLiteral("& status='O' ");
    par[5] = QStringLiteral("& ");
    par[3] = izplacilo(Datumod->displayText(), Datumdo->displayText());
    par[6] = mesec(odDatuma());
    if (!jeNicelni(odDatuma()) || !jeNicelni(doDatuma()))
        p0 = QStringLiteral(" Obdobje");
    if (!jeNicelni(odDatuma())) {
        const QString od = QStringLiteral(" and  datumo>= datevalue('") + fragment::datum(odDatuma()) +
                           QStringLiteral("') ");
        p1 += od;
        p4 += od;
        p0 += QStringLiteral(" od: ") + Datumod->displayText() + QStringLiteral("  ");
    }
    if (!jeNicelni(doDatuma())) {
        const QString doD =
            QStringLiteral(" and  datumo<=datevalue('") + fragment::datum(doDatuma()) + QStringLiteral("') ");
        p1 += doD;
        p4 += doD;
        p0 += QStringLiteral(" do: ") + Datumdo->displayText() + QStringLiteral("   ");
    }
    // Payee codes are not looked up: the fragment doubles their apostrophes.
    p4 += koda(QStringLiteral("prejemnik"), besedilo(QStringLiteral("Idepa"), 0),
               besedilo(QStringLiteral("Idepa"), 1));
    par[0] = p0;
    par[1] = p1;
    par[2] = QStringLiteral("delavec");
    par[4] = p4;
    return true;
}

} // namespace reports
