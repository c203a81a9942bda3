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

template <typename Okno> QWidget *ustvari()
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
    app::Okna::registriraj(QStringLiteral("vodtegljaji"), &ustvari<vodtegljaji>);
    app::Okna::registriraj(QStringLiteral("sifdelproc"), &ustvari<sifdelproc>);
    app::Okna::registriraj(QStringLiteral("sifvzdrzevani"), &ustvari<sifvzdrzevani>);
    app::Okna::registriraj(QStringLiteral("uvozdelavcev"), &ustvari<uvozdelavcev>);
    app::Okna::registriraj(QStringLiteral("sifdopust"), &ustvari<sifdopust>);
    app::Okna::registriraj(QStringLiteral("sifdopustdnevi"), &ustvari<sifdopustdnevi>);
}

} // namespace employees
