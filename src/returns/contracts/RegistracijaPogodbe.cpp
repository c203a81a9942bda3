#include "RegistracijaPogodbe.h"

#include "Okna.h"
#include "db/DbError.h"
#include "ui/Sporocilo.h"
#include "vrek2.h"

namespace returns
{

void registrirajPogodbe()
{
    app::Okna::registriraj(QStringLiteral("vrek2"), []() -> QWidget * {
        try {
            return new vrek2;
        } catch (const db::DbError &e) {
            rv::sporocilo::napaka(e.number(), e.source(), e.description());
            return nullptr;
        }
    });
}

} // namespace returns
