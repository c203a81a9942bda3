#include "Izpisprisp.h"

#include "Fragmenti.h"
#include "GradnikiSeznamov.h"
#include "RazclenitevPrispevkov.h"
#include "Session.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/zub_forme.h"

#include <QCheckBox>
#include <QLineEdit>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpisprisp()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpisprisp");
    r.naslov = QStringLiteral("IZPIS RAZČLENITVE PRISPEVKOV");
    r.datumOd = true;
    r.pari = {zaposleni()};
    r.imeIzpisa = QStringLiteral("POR_obrprisp");
    r.mejaPAR = 9;
    // The page-break flag stays as the report before this one left it.
    r.pustiStran = true;
    return r;
}

} // namespace

Izpisprisp::Izpisprisp(QWidget *parent) : SeznamDialog(razporeditevIzpisprisp(), parent)
{
    inval = new QCheckBox(QStringLiteral("Invalidnine"), this);
    inval->setObjectName(QStringLiteral("inval"));
    inval->setChecked(true);
    ref = new QCheckBox(QStringLiteral("Refundacije"), this);
    ref->setObjectName(QStringLiteral("ref"));
    dodajLastno(inval);
    dodajLastno(ref);
    const rv::Session &s = rv::Session::current();
    try {
        if (s.cnRVshape)
            m_samozaposleni = RazclenitevPrispevkov::imaSamozaposlene(*s.cnRVshape, s.sqlRV, s.iniGK);
    } catch (const db::DbError &e) {
        napakaBaze(e);
    }
    naloziSpomin();
}

Izpisprisp::~Izpisprisp() = default;

bool Izpisprisp::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    QString p1 = QStringLiteral("& true ");
    par[0] = QStringLiteral(" ");
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[3] = izplacilo(Datumod->displayText());
    par[6] = mesec(odDatuma());
    if (!jeNicelni(odDatuma()))
        p1 += datumEn(QStringLiteral("datumo"), odDatuma());
    p1 += koda(QStringLiteral("delavec"), besedilo(QStringLiteral("Zap"), 0),
               besedilo(QStringLiteral("Zap"), 1));
    par[1] = p1;
    par[2] = QStringLiteral("& sifra");
    m_par1 = p1;
    zubs::uraVklop();
    try {
        sestaviRS();
    } catch (...) {
        zubs::uraIzklop();
        throw;
    }
    par[7] = m_izplacanBrutoR.toVariant();
    par[8] = m_izBrutaR.toVariant();
    par[9] = m_dohodninaR.toVariant();
    zubs::uraIzklop();
    return true;
}

void Izpisprisp::sestaviRS()
{
    rv::Session &s = rv::Session::current();
    MoznostiRazclenitve m;
    m.par1 = m_par1;
    m.ref = ref->isChecked();
    m.inval = inval->isChecked();
    m.samozaposleni = m_samozaposleni;
    m.zaokrZnesek = s.zaokrZnesek;
    m.sqlRV = s.sqlRV;
    m.iniGK = s.iniGK;
    m.dogodki = gradniki::dogodkiMedBranjem();
    RazclenitevPrispevkov r(*s.cnRV, s.cnRVshape ? *s.cnRVshape : *s.cnRV);
    auto rs = r.sestaviRS(m);
    // Codes, then the advance "99", then the letters.
    rs->setSort(QStringLiteral("sifra"));
    if (rs->recordCount() > 0)
        rs->moveFirst();
    m_rs = std::move(rs);
    m_izplacanBrutoR = r.skupno().izplacanBrutoR;
    m_izBrutaR = r.skupno().izBrutaR;
    m_dohodninaR = r.skupno().dohodninaR;
}

void Izpisprisp::predPrikazom(reporting::frmOTISK::Vhod &v)
{
    // The engine keeps the recordset after this dialog is gone.
    v.zapis = std::move(m_rs);
}

} // namespace reports
