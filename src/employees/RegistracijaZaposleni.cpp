#include "RegistracijaZaposleni.h"

#include "Okna.h"
#include "db/DbError.h"
#include "sifdelproc.h"
#include "sifdelstrm.h"
#include "sifdopust.h"
#include "sifdopustdnevi.h"
#include "sifvzdrzevani.h"
#include "ui/Sporocilo.h"
#include "uvozdelavcev.h"
#include "vdelavci.h"
#include "vdrugistroski.h"
#include "vkadri.h"
#include "vodtegljaji.h"
#include "vpok.h"

#include <functional>

namespace employees
{

namespace
{

// A window whose list cannot be read is not shown half-built.
QWidget *ustvari(const std::function<QWidget *()> &novo, const QString &kaj)
{
    try {
        return novo();
    } catch (const db::DbError &e) {
        rv::sporocilo::pokazi(kaj + QStringLiteral(" ni mogoče odpreti.\r") + e.description(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
        return nullptr;
    }
}

template <typename Okno> void registriraj(const char *ime, const QString &kaj)
{
    app::Okna::registriraj(QString::fromLatin1(ime), [kaj] { return ustvari([] { return new Okno; }, kaj); });
}

} // namespace

void registrirajOkna()
{
    const QString seznam = QStringLiteral("Seznama zaposlenih");
    registriraj<vkadri>("vkadri", seznam);
    registriraj<vdelavci>("vdelavci", seznam);
    registrirajEvidence();
}

void registrirajEvidence()
{
    const QString okna = QStringLiteral("Okna");
    registriraj<vodtegljaji>("vodtegljaji", okna);
    registriraj<sifdelproc>("sifdelproc", okna);
    registriraj<sifvzdrzevani>("sifvzdrzevani", okna);
    registriraj<uvozdelavcev>("uvozdelavcev", okna);
    registriraj<sifdopust>("sifdopust", okna);
    registriraj<sifdopustdnevi>("sifdopustdnevi", okna);
    registriraj<sifdelstrm>("sifdelstrm", okna);
    registriraj<vpok>("vpok", okna);
    registriraj<vdrugistroski>("vdrugistroski", okna);
}

} // namespace employees
