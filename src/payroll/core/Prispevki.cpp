#include "Prispevki.h"

#include "db/Connection.h"
#include "text/zubs_text.h"

namespace payroll
{

bool Prispevek::izBruta() const
{
    const QString t = zubs::vNiz(tip);
    return t == tipPrispevka::IzBruta || t == tipPrispevka::ObcinskiIzBruta;
}

bool Prispevek::naBruto() const
{
    const QString t = zubs::vNiz(tip);
    return t == tipPrispevka::NaBruto || t == tipPrispevka::ObcinskiNaBruto;
}

bool Prispevek::delavca() const
{
    const QString s = zubs::vNiz(sifra);
    return izBruta() || s == sifraPrispevka::DelavcaNaBruto15 || s == sifraPrispevka::DelavcaNaBruto16;
}

bool Prispevek::delodajalca() const
{
    const QString s = zubs::vNiz(sifra);
    return naBruto() && s != sifraPrispevka::DelavcaNaBruto15 && s != sifraPrispevka::DelavcaNaBruto16 &&
           !zubs::isNullValue(ben) && zubs::vNiz(ben) != benPodaljsano;
}

QList<Prispevek> beriPrispevke(db::Connection &cn)
{
    QList<Prispevek> out;
    for (const auto &r :
         cn.query(QStringLiteral("SELECT sifra, Naziv, tip, ben, procent, ziro, sklic, model FROM prisp"))
             .rows)
        out.append(
            {r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6), r.value(7)});
    return out;
}

} // namespace payroll
