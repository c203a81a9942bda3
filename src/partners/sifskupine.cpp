#include "sifStranke.h"

#include "Okna.h"
#include "Session.h"
#include "SeznamPodCelico.h"
#include "Seznami.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"

#include <QLineEdit>
#include <QTableView>

namespace partners
{

using codelists::Izid;
using codelists::Nastavitve;
using codelists::Sifrant;

namespace
{

class Skupine : public codelists::Razsiritev
{
public:
    void poOdprtju(Sifrant &w) override
    {
        try {
            if (w.rs()->isOpen())
                w.rs()->setSort(QStringLiteral("Skup"));
            zub::odpriIskalni(m_iskalni, *zub::iskanje(QStringLiteral("najdiSkupino")));
        } catch (const db::DbError &) {
            // The list opens as read; a look-up that cannot open finds no group.
        }
        w.model()->osvezi();
        if (w.model()->rowCount() > 0)
            w.Tabela->setCurrentIndex(w.model()->index(0, w.kljucniStolpec()));
    }
    std::optional<Izid> preveriCelico(Sifrant &w, int k, const QVariant &v) override
    {
        Izid izid;
        izid.povrni = true;
        const int r = w.trenutnaVrstica();
        const int kljuc = w.stolpec(QStringLiteral("skup"));
        try {
            if (k == kljuc) {
                if (najdi(v.toString()))
                    izid.zavrni({});
                return izid;
            }
            if (codelists::prazno(w.model()->vrednost(r, kljuc))) {
                izid.zavrni({});
                return izid;
            }
            if (k == w.stolpec(QStringLiteral("stevilci")) && !najdi(v.toString()))
                izid.zavrni({});
        } catch (const db::DbError &) {
            izid.zavrni({});
        }
        return izid.sprejeto ? std::nullopt : std::optional<Izid>(izid);
    }
    bool brisi(Sifrant &w) override
    {
        brisiVrstico(w);
        return true;
    }
    bool ukaz(Sifrant &w, const QString &opis) override
    {
        if (opis != QLatin1String("Postavke"))
            return false;
        const int r = w.trenutnaVrstica();
        const QString skup =
            r < 0 ? QString() : w.model()->vrednost(r, w.stolpec(QStringLiteral("skup"))).toString();
        if (!app::Okna::odpri(QStringLiteral("sifStranke"), app::VhodStrank{skup, std::nullopt}))
            niNaVoljo(&w);
        return true;
    }
    void gumbCelice(Sifrant &w, int k) override
    {
        const int r = w.trenutnaVrstica();
        if (k != w.stolpec(QStringLiteral("stevilci")) || r < 0 ||
            codelists::prazno(w.model()->vrednost(r, w.stolpec(QStringLiteral("skup")))))
            return;
        db::Connection *cn = w.povezava();
        if (!cn)
            return;
        codelists::odpriSeznamPodCelico(w, k, m_seznam, cn,
                                        QStringLiteral("Select Skup, opis from partskup order by skup"),
                                        QStringLiteral("Skup"));
    }

private:
    bool najdi(const QString &kljuc) { return zub::najdiSkupino(m_iskalni, kljuc); }
    db::Recordset m_iskalni;
    std::unique_ptr<db::Recordset> m_seznam;
};

} // namespace

Sifrant *ustvariSifskupine()
{
    using codelists::stolpecOkna;
    Nastavitve n = nastavitvePartnerjev(
        QStringLiteral("sifskupine"), QStringLiteral("Skupine poslovnih partnerjev"), 7125,
        QStringLiteral("Select * from partskup "), QStringLiteral("Skup"), QStringLiteral("najdiSkupino"), 3);
    n.filterSql = QStringLiteral("Select Skup, opis from partskup ");
    n.stolpci = {stolpecOkna("Skup", "Skupina", 900), stolpecOkna("Opis", "Opis", 2600),
                 stolpecOkna("Tip", "Tip", 500),
                 stolpecOkna("stevilci", "Skupina za številčenje", 1500, {}, true),
                 stolpecOkna("Zadnji", "Zadnja številka", 1300)};
    n.velike = {0, 2, 3};
    n.dolzina = codelists::razen(5, {});
    n.gumbi = {{QStringLiteral("Tiskanje"), QStringLiteral("Tiskanje"), true, {}},
               {QStringLiteral("Postavke"), QStringLiteral("Postavke"), true, {}},
               {QStringLiteral("Iskanje"), QStringLiteral("Iskanje"), false, {}},
               {QStringLiteral("Sortiranje"), QStringLiteral("Sortiranje"), false, {}},
               {QStringLiteral("Filtriranje"), QStringLiteral("Filtriranje"), true, {}},
               {QStringLiteral("Brisanje"), QStringLiteral("Brisanje"), true, {}},
               {QStringLiteral("Word"), QStringLiteral("Prenos v word"), false, {}},
               {QStringLiteral("Excel"), QStringLiteral("Prenos v excel"), true, {}},
               {QStringLiteral("posodobi"), QStringLiteral("Posodobi"), true, QStringLiteral("Posodobi")},
               {QStringLiteral("Citapise"), QStringLiteral("Čitanje-pisanje"), false, {}}};
    return new Sifrant(n, std::make_unique<Skupine>());
}

} // namespace partners
