#include "PrikazIzpisa.h"

#include "Okna.h"
#include "ui/Sporocilo.h"

#include <QVariant>
#include <QWidget>

namespace employees
{

bool pokaziIzpis(const QString &ime, const QVariantList &par, QWidget *parent)
{
    if (app::Okna::pokaziIzpis(ime, par))
        return true;
    rv::sporocilo::pokazi(QStringLiteral("Izpis še ni na voljo."),
                          rv::sporocilo::OK | rv::sporocilo::Informacija, QStringLiteral("Izpis"), parent);
    return false;
}

} // namespace employees
