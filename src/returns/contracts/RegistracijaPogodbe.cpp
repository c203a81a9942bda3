#include "RegistracijaPogodbe.h"

#include "IzpisXML.h"
#include "Izpisdavka.h"
#include "Okna.h"
#include "db/DbError.h"
#include "pordavka.h"
#include "priprarek2.h"
#include "ui/Sporocilo.h"
#include "vrek2.h"

namespace returns
{

namespace
{

// A window whose lists cannot be read is not shown half-built.
template <typename Okno> void registrirajPogodbeno(const char *ime)
{
    app::Okna::registriraj(QString::fromLatin1(ime), []() -> QWidget * {
        try {
            return new Okno;
        } catch (const db::DbError &e) {
            rv::sporocilo::napaka(e.number(), e.source(), e.description());
            return nullptr;
        }
    });
}

} // namespace

void registrirajPogodbe()
{
    registrirajPogodbeno<vrek2>("vrek2");
    registrirajPogodbeno<Izpisdavka>("Izpisdavka");
    registrirajPogodbeno<pordavka>("pordavka");
    registrirajPogodbeno<priprarek2>("priprarek2");
    registrirajPogodbeno<IzpisXML>("IzpisXML");
}

} // namespace returns
