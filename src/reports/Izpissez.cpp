#include "Izpissez.h"

#include "Fragmenti.h"
#include "Session.h"
#include "frmOTISK.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpissez()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpissez");
    r.naslov = QStringLiteral("IZPIS SEZNAMA PREJEMKOV PO OSEBAH");
    r.datumOd = r.datumDo = true;
    r.pari = {zaposleni(), stroskovnaMesta(VrstaObsega::RV)};
    r.sort = {QStringLiteral("Naziv"), QStringLiteral("Številka"), QStringLiteral("Strm,naziv"),
              QStringLiteral("Strm,številka")};
    r.imeIzpisa = QStringLiteral("POR_seznam");
    r.mejaPAR = 6;
    return r;
}
} // namespace

Izpissez::Izpissez(QWidget *parent) : SeznamDialog(razporeditevIzpissez(), parent)
{
    auto *okvir = new QGroupBox(QStringLiteral("Izpis zajema:"), this);
    okvir->setObjectName(QStringLiteral("Frame2"));
    auto *l = new QVBoxLayout(okvir);
    Check2 = new QCheckBox(QStringLiteral("Samo aktivne"), okvir);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    l->addWidget(Check2);
    lastnaPolja()->addWidget(okvir);
    dodajLastno(Check2);
    Check3 = new QCheckBox(QStringLiteral("Vsaka vrsta plačila na svojo stran"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    // Only "Samo aktivne" moves on with Enter.
    dodajLastno(Check3, false);
    naloziSpomin();
}

bool Izpissez::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    QString p0 = QStringLiteral(" ");
    QString p1 = QStringLiteral("& true ");
    QString p4 = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[3] = izplacilo(Datumod->displayText());
    par[6] = mesec(odDatuma());
    if (datum(Datumdo).isValid()) {
        p1 += datumObdobje(QStringLiteral("datumo"), odDatuma(), doDatuma());
        p0 += QStringLiteral("V obdobju od: ") + Datumod->displayText() + QStringLiteral(" do: ") +
              Datumdo->displayText() + QStringLiteral("  ");
    } else {
        p1 += datumEn(QStringLiteral("datumo"), odDatuma());
        p0 = QStringLiteral(" Na dan: ") + Datumod->displayText() + QStringLiteral("  ");
    }
    const Obsegi o =
        obsegi(QStringLiteral("oznaka"), QStringLiteral("strm"), {false, QStringLiteral("Oznaka")});
    p0 += o.naslov;
    p4 += o.zaposleni + o.mesta;
    if (Check2->isChecked()) {
        p0 += QStringLiteral(" Samo aktivni zaposleni");
        p4 += QStringLiteral(" and  aktiven=true ");
    }
    const Sort u = sort(izbranSort(), padajoce());
    p0 += crlf + QStringLiteral(" Ureditev po: ") + u.beseda + crlf;
    par[0] = p0;
    par[1] = p1;
    par[2] = u.par;
    par[4] = p4;
    return true;
}

void Izpissez::predPrikazom(reporting::frmOTISK::Vhod &v)
{
    if (Check3->isChecked())
        v.vsakaNaSvojoStran = true;
}

} // namespace reports
