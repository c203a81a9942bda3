#include "IzbirnikPartnerjev.h"

#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "ui/GridR.h"

namespace payments
{

QString pogojPartnerjev(const QString &besedilo, bool imeVsebuje, QString *sort)
{
    QString t = besedilo.trimmed();
    bool poSifri = false, poImenu = false;
    if (t.startsWith(QLatin1Char('#'))) {
        t = t.mid(1);
        poSifri = true;
    } else if (t.startsWith(QLatin1Char('?'))) {
        t = t.mid(1);
        poImenu = imeVsebuje;
    }
    sort->clear();
    if (t <= QLatin1String(" "))
        return {};
    QString skupina;
    if (const auto presledek = t.indexOf(QLatin1Char(' ')); presledek >= 0) {
        skupina = QStringLiteral("Skupina LIKE ") +
                  zubs::sqlVrednost(QLatin1Char('*') + t.left(presledek) + QLatin1Char('*')) +
                  QStringLiteral(" and ");
        t = t.mid(presledek + 1);
    }
    t = t.trimmed();
    if (!poImenu && (poSifri || (!t.isEmpty() && t.at(0).isDigit()))) {
        *sort = QStringLiteral("Šifra");
        return skupina + QStringLiteral("Šifra >= ") + zubs::sqlVrednost(t);
    }
    *sort = QStringLiteral("naziv");
    if (imeVsebuje && t.size() > 3)
        return skupina + QStringLiteral("NAZIV LIKE ") +
               zubs::sqlVrednost(QLatin1Char('*') + t + QLatin1Char('*'));
    return skupina + QStringLiteral("naziv >= ") + zubs::sqlVrednost(t);
}

void odpriPartnerje(QComboBox *combo, db::Recordset &seznam, bool imeVsebuje, QWidget *naziv)
{
    if (!seznam.isOpen())
        return;
    QString sort;
    const QString filter = pogojPartnerjev(combo->currentText(), imeVsebuje, &sort);
    try {
        seznam.setFilter(filter);
        seznam.setSort(sort);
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
