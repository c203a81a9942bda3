#include "Izpisobrpl.h"

#include "Fragmenti.h"
#include "Session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpisobrpl()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpisobrpl");
    r.naslov = QStringLiteral("IZPIS OBR-PL");
    r.datumOd = true;
    r.pari = {zaposleni()};
    r.sort = {QStringLiteral("Naziv"), QStringLiteral("Številka")};
    r.imeIzpisa = QStringLiteral("POR_obrpl");
    r.mejaPAR = 6;
    // The page-break flag stays as the report before this one left it.
    r.pustiStran = true;
    return r;
}
} // namespace

Izpisobrpl::Izpisobrpl(QWidget *parent) : SeznamDialog(razporeditevIzpisobrpl(), parent)
{
    okvirSort->setVisible(false);
    naloziSpomin();
}

bool Izpisobrpl::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    QString p0 = QStringLiteral(" ");
    QString p1 = QStringLiteral("& true ");
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[3] = izplacilo(Datumod->displayText());
    par[6] = mesec(odDatuma());
    p1 += datumEn(QStringLiteral("datumo"), odDatuma());
    p1 += koda(QStringLiteral("delavec"), besedilo(QStringLiteral("Zap"), 0),
               besedilo(QStringLiteral("Zap"), 1));
    p0 += QStringLiteral(" Ureditev po: ");
    QString p2;
    if (Opsort[0]->isChecked()) {
        p2 = QStringLiteral("& priimek");
        p0 += QStringLiteral("Priimku");
    } else if (Opsort[1]->isChecked()) {
        p2 = QStringLiteral("& oznaka");
        p0 += QStringLiteral("Številki");
    }
    p0 += crlf;
    if (Check1->isChecked())
        p2 += QStringLiteral(" DESC");
    par[0] = p0;
    par[1] = p1;
    if (!p2.isEmpty())
        par[2] = p2;
    return true;
}

} // namespace reports
