#include "Rek2Izhod.h"

#include "text/zubs_text.h"

namespace returns
{

QString obdobjeREK2(const QDate &datum)
{
    static const char *const meseci[] = {"JANUAR", "FEBRUAR", "MAREC",     "APRIL",   "MAJ",      "JUNIJ",
                                         "JULIJ",  "AVGUST",  "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER"};
    if (!datum.isValid())
        return QStringLiteral(" ");
    return QString::fromLatin1(meseci[datum.month() - 1]) + QStringLiteral("  ") +
           QString::number(datum.year());
}

QVariantList parREK2(IzhodREK2 izhod, const QString &sd, qint64 id, const QDate &odDatuma,
                     bool organPriglasitve)
{
    const int meja = izhod == IzhodREK2::Individualni ? 8 : izhod == IzhodREK2::Obracun ? 6 : 7;
    // Entries the outputs do not name stay unset, as the report definitions expect them.
    QVariantList par(meja + 1);
    const QString kind = zubs::sqlBesedilo(sd);
    par[0] = QStringLiteral(" ");
    QString izbor = QStringLiteral("&  sd='") + kind + QStringLiteral("' ");
    if (odDatuma.isValid() && odDatuma != QDate(1899, 12, 30))
        izbor +=
            QStringLiteral(" and  datumo= datevalue('") + zubs::formatDate(odDatuma) + QStringLiteral("') ");
    par[1] = izbor;
    par[3] = QStringLiteral("&  id=") + QString::number(id);
    par[4] = QStringLiteral("& sd='") + kind + QStringLiteral("' ");
    if (izhod == IzhodREK2::Obracun) {
        par[2] = QStringLiteral("& sd,sifra");
        par[5] = organPriglasitve ? QStringLiteral("& and false ") : QStringLiteral("& and true ");
        par[6] = organPriglasitve ? QStringLiteral("& and true ") : QStringLiteral("& and false ");
    } else {
        par[7] = obdobjeREK2(odDatuma);
        if (izhod == IzhodREK2::Individualni)
            par[8] = QStringLiteral("1");
    }
    return par;
}

} // namespace returns
