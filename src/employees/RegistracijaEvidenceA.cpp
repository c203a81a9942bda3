#include "RegistracijaEvidenceA.h"

#include "Okna.h"
#include "db/DbError.h"
#include "sifdelproc.h"
#include "sifdopust.h"
#include "sifdopustdnevi.h"
#include "sifvzdrzevani.h"
#include "ui/Sporocilo.h"
#include "uvozdelavcev.h"
#include "vodtegljaji.h"

namespace employees
{

namespace
{

template <typename Okno> QWidget *ustvariEvidencoA()
{
    try {
        return new Okno;
    } catch (const db::DbError &e) {
        rv::sporocilo::pokazi(QStringLiteral("Okna ni mogoče odpreti.\r") + e.description(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
        return nullptr;
    }
}

} // namespace

void registrirajEvidenceA()
{
    app::Okna::registriraj(QStringLiteral("vodtegljaji"), &ustvariEvidencoA<vodtegljaji>);
    app::Okna::registriraj(QStringLiteral("sifdelproc"), &ustvariEvidencoA<sifdelproc>);
    app::Okna::registriraj(QStringLiteral("sifvzdrzevani"), &ustvariEvidencoA<sifvzdrzevani>);
    app::Okna::registriraj(QStringLiteral("uvozdelavcev"), &ustvariEvidencoA<uvozdelavcev>);
    app::Okna::registriraj(QStringLiteral("sifdopust"), &ustvariEvidencoA<sifdopust>);
    app::Okna::registriraj(QStringLiteral("sifdopustdnevi"), &ustvariEvidencoA<sifdopustdnevi>);
}

} // namespace employees
