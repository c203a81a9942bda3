#include "Izpisref.h"

#include "Fragmenti.h"
#include "GradnikiSeznamov.h"
#include "PlacilaRefundacije.h"
#include "Session.h"
#include "db/Recordset.h"
#include "db/zubs_sqlserver.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpisref()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpisref");
    r.naslov = QStringLiteral("IZPIS PLAČIL PO ZAPOSLENIH");
    r.datumOd = r.datumDo = true;
    r.pari = {zaposleni(), vrstePlacila()};
    r.imeIzpisa = QStringLiteral("POR_ref");
    r.mejaPAR = 6;
    // The page-break flag is set only for a page per pay type, never cleared.
    r.pustiStran = true;
    return r;
}

} // namespace

Izpisref::Izpisref(QWidget *parent) : SeznamDialog(razporeditevIzpisref(), parent)
{
    // Enter in the options and check boxes does not move on: they get no key handling.
    // "Vsaka vrsta plačila na svojo stran" stands in the pay-type frame, below the pair.
    QGroupBox *Frame4 = par(QStringLiteral("vp"))->okvir;
    Check1 = new QCheckBox(QStringLiteral("Vsaka vrsta plačila na svojo stran"), Frame4);
    Check1->setObjectName(QStringLiteral("Check1"));
    static_cast<QGridLayout *>(Frame4->layout())->addWidget(Check1, 2, 0, 1, 2);
    auto *vrsta = new QHBoxLayout;
    auto *Frame1 = new QGroupBox(QStringLiteral("Izpis zajema:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *l1 = new QVBoxLayout(Frame1);
    Option1 = new QRadioButton(QStringLiteral("Samo refund."), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Vsa plačila"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    l1->addWidget(Option1);
    l1->addWidget(Option2);
    auto *Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *l2 = new QVBoxLayout(Frame2);
    CheckZZZS = new QCheckBox(QStringLiteral("Izpis za ZZZS"), Frame2);
    CheckZZZS->setObjectName(QStringLiteral("CheckZZZS"));
    CheckZZZS->setChecked(true);
    l2->addWidget(CheckZZZS);
    vrsta->addWidget(Frame1);
    vrsta->addWidget(Frame2);
    lastnaPolja()->addLayout(vrsta);
    // They follow "Prekliči" in the tab order.
    for (QWidget *w : {static_cast<QWidget *>(Option1), static_cast<QWidget *>(Option2),
                       static_cast<QWidget *>(Check1), static_cast<QWidget *>(CheckZZZS)})
        dodajLastno(w, false);
    naloziSpomin();
}

Izpisref::~Izpisref() = default;

bool Izpisref::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    rv::Session &s = rv::Session::current();
    // The run row of the from date: its minimum wage and hours fund for the refund rows.
    QString sql = QStringLiteral("Select Datumi,Opis,tip,mp,pppm FROM datumobr where datumo=datevalue('") +
                  zubs::sqlBesedilo(Datumod->displayText()) + QStringLiteral("')");
    if (s.sqlRV)
        zubs::vSQLServer(sql, s.iniGK);
    db::Recordset run;
    run.open(sql, s.cnRV.get(), db::adLockReadOnly);
    m_mp = run.eof() ? QVariant() : run.value("mp");
    m_pppm = run.eof() ? QVariant() : run.value("pppm");

    QString p0 = QStringLiteral(" ");
    QString p1 = QStringLiteral("& status='O' ");
    QString p4 = QStringLiteral("& TRUE ");
    QString p5 = QStringLiteral("& true ");
    par[6] = mesec(odDatuma());
    p1 += pogojObdobja(QStringLiteral("datumo"));
    if (!jeNicelni(doDatuma()) || !jeNicelni(odDatuma()))
        p4 += datumEn(QStringLiteral("datumo"), odDatuma());
    const QString p3 = naslovObdobja(QStringLiteral(" "));
    const QString zap0 = besedilo(QStringLiteral("Zap"), 0), zap1 = besedilo(QStringLiteral("Zap"), 1);
    p0 += naslov(QStringLiteral(" Zaposleni"), zap0, zap1);
    p1 += koda(QStringLiteral("delavec"), zap0, zap1);
    m_par1Prometp = p1;
    const QString vp0 = besedilo(QStringLiteral("vp"), 0), vp1 = besedilo(QStringLiteral("vp"), 1);
    if (!prazno(vp0)) {
        if (prazno(vp1)) {
            p0 += QStringLiteral(" Vrsta plačila") + QStringLiteral(": ") + vp0 + QStringLiteral("  ");
            p1 += QStringLiteral(" and vp ='") + zubs::sqlBesedilo(vp0) + QStringLiteral("'   ");
            p5 += QStringLiteral(" and sifra ='") + zubs::sqlBesedilo(vp0) + QStringLiteral("'   ");
        } else {
            const Obseg enPresledek{true, {}};
            p1 += kodaObseg(QStringLiteral("vp"), vp0, vp1, enPresledek);
            p5 += kodaObseg(QStringLiteral("sifra"), vp0, vp1, enPresledek);
        }
    }
    if (Option1->isChecked())
        p0 += QStringLiteral(" Samo refundacije. ");
    if (!prazno(p0))
        p0 += crlf;
    par[0] = p0;
    par[1] = p1;
    par[2] = QStringLiteral("delavec");
    par[3] = p3;
    par[4] = p4;
    par[5] = p5;
    m_par1 = p1;

    zubs::uraVklop();
    try {
        if (CheckZZZS->isChecked())
            sestaviRSZZZS();
        else
            sestaviRS();
    } catch (...) {
        zubs::uraIzklop();
        throw;
    }
    zubs::uraIzklop();
    return true;
}

MoznostiPlacil Izpisref::moznosti() const
{
    const rv::Session &s = rv::Session::current();
    MoznostiPlacil m;
    m.par1 = m_par1;
    m.par1Prometp = m_par1Prometp;
    m.samoRefund = Option1->isChecked();
    m.mp = m_mp;
    m.pppm = m_pppm;
    m.sqlRV = s.sqlRV;
    m.iniGK = s.iniGK;
    m.dogodki = gradniki::dogodkiMedBranjem();
    return m;
}

void Izpisref::sestaviRS()
{
    const rv::Session &s = rv::Session::current();
    m_rs = PlacilaRefundacije(s.cnRVshape ? *s.cnRVshape : *s.cnRV).sestaviRS(moznosti());
    if (m_rs->recordCount() > 0)
        m_rs->moveFirst();
}

void Izpisref::sestaviRSZZZS()
{
    const rv::Session &s = rv::Session::current();
    IzidPlacil izid = PlacilaRefundacije(s.cnRVshape ? *s.cnRVshape : *s.cnRV).sestaviRSZZZS(moznosti());
    rv::sporocilo::pokaziIzid(izid, this);
    m_rs = std::move(izid.rs);
    if (m_rs->recordCount() > 0)
        m_rs->moveFirst();
}

void Izpisref::predPrikazom(reporting::frmOTISK::Vhod &v)
{
    v.izpis = CheckZZZS->isChecked() ? QStringLiteral("POR_zbirref") : QStringLiteral("POR_ref");
    // The engine keeps the recordset after this dialog is gone.
    v.zapis = std::move(m_rs);
    if (Check1->isChecked())
        v.vsakaNaSvojoStran = true;
}

} // namespace reports
