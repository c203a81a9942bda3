#include "sifdopust.h"

#include "DopustSeznam.h"

namespace employees
{

sifdopust::sifdopust(QWidget *parent)
    : codelists::Sifrant(DopustSeznam::nastavitve(false), std::make_unique<DopustSeznam>(false), parent)
{
    Leto = static_cast<DopustSeznam *>(razsiritev())->Leto;
}

void sifdopust::odpri()
{
    static_cast<DopustSeznam *>(razsiritev())->odpri();
}

} // namespace employees
