#include "Izpisrekap.h"

#include "Fragmenti.h"
#include "Session.h"

#include <QLineEdit>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpisrekap()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpisrekap");
    r.naslov = QStringLiteral("IZPIS REKAPITULACIJE");
    r.datumOd = r.datumDo = true;
    r.pari = {zaposleni(), stroskovnaMesta()};
    r.imeIzpisa = QStringLiteral("POR_rekap");
    r.mejaPAR = 11;
    r.vsakNaSvojoStran = true;
    return r;
}
} // namespace

Izpisrekap::Izpisrekap(QWidget *parent) : SeznamDialog(razporeditevIzpisrekap(), parent)
{
    naloziSpomin();
}

bool Izpisrekap::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    // The conditions on movement rows, in the order they get their fragments.
    QString p1 = QStringLiteral("& status='O' ");
    QString p11 = QStringLiteral("& true ");
    QString p8 = QStringLiteral("& prometvp.status='O' ");
    QString p7 = QStringLiteral("& true ");
    QString p0 = QStringLiteral(" ");
    QString p4 = QStringLiteral("& true ");
    QString p9 = QStringLiteral("& TRUE ");
    par[5] = QStringLiteral("& ");
    par[3] = izplacilo(Datumod->displayText());
    const QString dat = datumPogoj(QStringLiteral("datumo"), odDatuma(), doDatuma());
    for (QString *p : {&p1, &p11, &p8, &p9})
        *p += dat;
    p7 += datumPogoj(QStringLiteral("datum"), odDatuma(), doDatuma());
    if (!jeNicelni(doDatuma()))
        par[6] = QStringLiteral("v obdobju od: ") + Datumod->displayText() + QStringLiteral(" do: ") +
                 Datumdo->displayText() + QStringLiteral("  ");
    else
        par[6] = QStringLiteral(" na dan: ") + Datumod->displayText() + QStringLiteral("  ");
    const Obsegi vrstice = obsegi(QStringLiteral("delavec"), QStringLiteral("nalog"), {}, {true, {}});
    const Obsegi zaposleni = obsegi(QStringLiteral("oznaka"), QStringLiteral("strm"), {}, {true, {}});
    p0 += vrstice.naslov;
    for (QString *p : {&p1, &p11, &p8, &p7})
        *p += vrstice.zaposleni + vrstice.mesta;
    p4 += zaposleni.zaposleni + zaposleni.mesta;
    if (!prazno(p0))
        p0 += crlf;
    par[0] = p0;
    par[1] = p1;
    par[2] = QStringLiteral("strm");
    par[4] = p4;
    par[7] = p7;
    par[8] = p8;
    par[9] = p9;
    par[11] = p11;
    return true;
}

} // namespace reports
