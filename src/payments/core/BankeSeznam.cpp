#include "BankeSeznam.h"

#include "IzplacilneListe.h"
#include "text/zubs_text.h"

namespace payments
{

QVariantList parametriSeznama(const IzbiraSeznama &iz)
{
    QVariantList par(8);
    const QDate do_ = iz.do_.isValid() ? iz.do_ : iz.od;
    const QString od = iz.od.toString(QStringLiteral("dd.MM.yyyy"));
    const QString doT = do_.toString(QStringLiteral("dd.MM.yyyy"));
    par[0] = QStringLiteral(" Obdobje") + QStringLiteral(" od: ") + od + QStringLiteral("  ") +
             QStringLiteral(" do: ") + doT + QStringLiteral("   ");
    const QString obdobje = QStringLiteral("& status='O' ") + QStringLiteral(" and  datumo>= datevalue('") +
                            od + QStringLiteral("') ") + QStringLiteral(" and  datumo<=datevalue('") + doT +
                            QStringLiteral("') ");
    par[1] = obdobje + (iz.neto ? QString() : QStringLiteral(" and false"));
    par[7] = obdobje + (iz.dodatki ? QString() : QStringLiteral(" and false"));
    par[2] = QStringLiteral("oznaka");
    par[3] = iz.datumi.isValid() ? iz.datumi : QVariant(QStringLiteral(" "));
    QString banke = QStringLiteral("& true ");
    const QString b0 = zubs::sqlBesedilo(iz.banka0.trimmed());
    const QString b1 = zubs::sqlBesedilo(iz.banka1.trimmed());
    if (!b0.isEmpty()) {
        if (b1.isEmpty())
            banke += QStringLiteral(" and  banka='") + b0 + QStringLiteral("'   ");
        else
            banke += QStringLiteral(" and  banka>='") + b0 + QStringLiteral("' and  banka<='") + b1 +
                     QStringLiteral("' ");
    }
    par[4] = banke;
    par[5] = QStringLiteral("& ");
    par[6] = imeMeseca(iz.od.month()) + QStringLiteral("  ") + QString::number(iz.od.year());
    return par;
}

} // namespace payments
