#include "IzbirnikPartnerjev.h"

#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/GridR.h"

namespace payments
{

void odpriPartnerje(QComboBox *combo, db::Recordset &seznam, const rv::MoznostiIskanjaPartnerja &m,
                    QWidget *naziv)
{
    if (!seznam.isOpen())
        return;
    const rv::FilterIskanja f = rv::filterPartnerja(combo->currentText(), m);
    try {
        seznam.setFilter(f.filter);
        seznam.setSort(f.sort);
    } catch (const db::DbError &) {
        // A filter the list cannot apply shows the whole list instead.
        seznam.setFilter(QString());
    }
    GridR &g = GridR::instance();
    g.rs = &seznam;
    g.xcombo = combo;
    g.xtext = naziv;
    g.Xfield = QStringLiteral("Šifra");
    g.Tfield = naziv ? QStringLiteral("Naziv") : QString();
    g.Levo = false;
    g.bindTabela();
    g.placeUnder(combo);
    g.show();
}

} // namespace payments
