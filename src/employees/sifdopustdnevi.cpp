#include "sifdopustdnevi.h"

#include "DopustSeznam.h"

namespace employees
{

sifdopustdnevi::sifdopustdnevi(QWidget *parent)
    : codelists::Sifrant(DopustSeznam::nastavitve(true), std::make_unique<DopustSeznam>(true), parent)
{
    Leto = static_cast<DopustSeznam *>(razsiritev())->Leto;
}

void sifdopustdnevi::odpri()
{
    static_cast<DopustSeznam *>(razsiritev())->odpri();
}

} // namespace employees
