#include "Izpis_part.h"

#include "IzbirnikPartnerja.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace partners
{

namespace
{
reports::Razporeditev razporeditevSeznama()
{
    reports::Razporeditev r;
    r.ime = QStringLiteral("Izpis_part");
    r.naslov = QStringLiteral("IZPIS POSLOVNIH PARTNERJEV");
    reports::VrstaObsega p = reports::partnerji([](const QString &vpis) {
        const FilterIzbire f = filterPartnerja(vpis, izbiraSeznama());
        return reports::FilterSeznama{f.filter, f.sort};
    });
    p.okvir = QStringLiteral("Partner:");
    p.iskanje = QStringLiteral("najdiPartnerja");
    p.najdi = zubs::najdiPartnerja;
    p.naziv = [](const db::Recordset &rs) {
        const QVariant v = rs.value("Naziv");
        return v.isNull() ? QString() : v.toString();
    };
    p.obseg = false;
    reports::VrstaObsega s;
    s.polje = QStringLiteral("skupina");
    s.oznaka = QStringLiteral("imeskup");
    s.okvir = QStringLiteral("Skupina:");
    s.seznam = QStringLiteral("SELECT Skup as Skupina, Opis from partskup");
    s.bazaSeznama = reports::VrstaObsega::Partner;
    s.koda = QStringLiteral("Skupina");
    s.nazivStolpec = QStringLiteral("Opis");
    s.enojno = true;
    s.dodatnaVisina = 300;
    r.pari = {p, s};
    r.sort = {QStringLiteral("Naziv"), QStringLiteral("Šifra"), QStringLiteral("Skupina,naziv"),
              QStringLiteral("Skupina, šifra")};
    r.imeIzpisa = QStringLiteral("POR_SIFPART");
    r.mejaPAR = 2;
    return r;
}
} // namespace

Izpis_part::Izpis_part(QWidget *parent) : SeznamDialog(razporeditevSeznama(), parent)
{
    naloziSpomin();
}

void Izpis_part::sprejmi(const Vhod &vhod)
{
    partner().polje[0]->setEditText(vhod.partner);
    preveriObseg(partner(), 0);
}

QVariantList Izpis_part::parametri() const
{
    auto *self = const_cast<Izpis_part *>(this);
    const QString od = self->partner().polje[0]->currentText();
    const QString doP = self->partner().polje[1]->currentText();
    const QString skup = self->skupina().polje[0]->currentText();
    QString p0 = QStringLiteral(" ");
    QString p1 = QStringLiteral("& ");
    // Typed codes are values inside quotes: their apostrophes are doubled.
    if (!prazno(od)) {
        p0 += QStringLiteral(" Partnerji");
        if (prazno(doP)) {
            p0 += QStringLiteral(": ") + od + QStringLiteral("  ");
            p1 += QStringLiteral(" and  Idepa='") + zubs::sqlBesedilo(od) + QStringLiteral("'   ");
        } else {
            p0 += QStringLiteral(" od: ") + od + QStringLiteral(" do: ") + doP + QStringLiteral("   ");
            p1 += QStringLiteral(" and  Idepa>='") + zubs::sqlBesedilo(od) +
                  QStringLiteral("' and  Idepa<='") + zubs::sqlBesedilo(doP) + QStringLiteral("' ");
        }
    }
    if (!prazno(skup)) {
        p1 += QStringLiteral(" and skupina LIKE '%") + zubs::sqlBesedilo(skup) + QStringLiteral("%' ");
        p0 += QStringLiteral(" Skupina: ") + skup + QLatin1Char(' ') + self->skupina().naziv[0]->text() +
              QStringLiteral("\r\n");
    }
    if (p0.size() > 1)
        p0 += QStringLiteral("\r\n");
    static const char *const besede[] = {"nazivu", "šifrah partnerjev", "skupini in nazivu",
                                         "skupini in šifri"};
    static const char *const padajoce[] = {"& naziv", "& idepa", "& skupina DESC,NAZIV",
                                           "& skupina DESC,idepa"};
    static const char *const narascajoce[] = {"& naziv", "& idepa", "& skupina,NAZIV", "& skupina,idepa"};
    int izbira = 0;
    for (int i = 0; i < Opsort.size(); ++i)
        if (Opsort[i]->isChecked())
            izbira = i;
    const bool dol = Check1->isChecked();
    p0 += QStringLiteral(" Ureditev po: ") + QString::fromUtf8(besede[izbira]) + QStringLiteral("\r\n");
    QString p2 = QString::fromLatin1(dol ? padajoce[izbira] : narascajoce[izbira]);
    if (dol)
        p2 += QStringLiteral(" DESC");
    return {p0, p1, p2};
}

bool Izpis_part::napolniPAR(QVariantList &par)
{
    par = parametri();
    return true;
}

} // namespace partners
