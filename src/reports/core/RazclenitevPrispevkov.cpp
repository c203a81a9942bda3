#include "RazclenitevPrispevkov.h"

#include "GradnikiSeznamov.h"
#include "Prispevki.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/RowCells.h"
#include "text/zubs_text.h"

#include <QHash>
#include <vector>

namespace reports
{

using namespace gradniki;

DeljenZnesek razdeliZnesek(Money znesek, Money osnovaR, Money osnovaF, int decimale)
{
    if (osnovaR.isZero())
        return {Money(), znesek};
    if (osnovaF.isZero())
        return {znesek, Money()};
    const Money k = (osnovaR + osnovaF).dividedBy(osnovaF);
    const Money f = znesek.dividedBy(k, decimale);
    return {znesek - f, f};
}

namespace
{

struct VrsticaRazclenitve {
    QString sifra, opis, tip;
    Money osnovar, osnovaf;
    QVariant procent; // Null only on rows B and E without a rate
    Money znesek, znesekr, znesekf;
};

struct Prispevek {
    QString naziv, tip;
    Money procent;
};

// A pay line as the two passes read it.
struct VrsticaPlace {
    QString delavec;
    const VrstaPlacila *vp = nullptr; // nullptr: the code is not in `vp`
    bool f = false;
    Money bruto, izplacano;
};

bool vIzboru(const QString &izbor, const QVariant &tip)
{
    // A Null kind occurs nowhere; an empty one everywhere, as a search for it finds.
    return !tip.isNull() && izbor.contains(tip.toString());
}

} // namespace

std::span<const KontoPrispevka> kontiPrispevkov()
{
    namespace s = payroll::sifraPrispevka;
    using S = SkupnoRazclenitve;
    static const KontoPrispevka konti[] = {
        {s::Delavca3, &S::konto2030R, &S::konto2030F},
        {s::Delavca4, &S::konto2030R, &S::konto2030F},
        {s::Delodajalca7, &S::konto2030R, &S::konto2030F},
        {s::Delodajalca8, &S::konto2030R, &S::konto2030F},
        {s::DavekNaPlace90, &S::konto2030R, &S::konto2030F},
        {s::Akontacija, &S::konto2030R, &S::konto2030F},
        {s::Delavca2, &S::konto2031R, &S::konto2031F},
        {s::Delodajalca6, &S::konto2031R, &S::konto2031F},
        {s::Delavca1, &S::konto2032R, &S::konto2032F},
        {s::Delodajalca5, &S::konto2032R, &S::konto2032F},
        {s::Delodajalca9, &S::konto2032R, &S::konto2032F},
        {s::Delodajalca10, &S::izobrazevanjeR, &S::izobrazevanjeF},
    };
    return konti;
}

RazclenitevPrispevkov::RazclenitevPrispevkov(db::Connection &cnRV, db::Connection &cnRVshape)
    : m_cnRV(cnRV), m_cnShape(cnRVshape)
{
}

bool RazclenitevPrispevkov::imaSamozaposlene(db::Connection &cnRVshape, bool sqlRV, const QString &iniGK)
{
    return !cnRVshape
                .query(zaBazo(QStringLiteral("select * from sifZaposleni where razmerje='Z'"), sqlRV, iniGK))
                .rows.isEmpty();
}

namespace
{

// What a build reads once: the pay types, the contribution groups and the contribution list, each
// look-up finding what the keyed look-ups would.
struct SifrantiRazclenitve {
    QHash<QString, VrstaPlacila> vrste;
    QHash<QString, QStringList> skupine;
    QHash<QString, Prispevek> prispevki;
};

SifrantiRazclenitve beriSifrante(db::Connection &cnRV, db::Connection &cnShape)
{
    SifrantiRazclenitve f;
    f.vrste = beriVrstePlacila(cnRV);
    for (const auto &r : cnShape.query(QStringLiteral("select sifra, sifra_p from sk_prisp")).rows)
        f.skupine[kljuc(zubs::vNiz(r[0]))].append(zubs::vNiz(r[1]));
    for (const payroll::Prispevek &p : payroll::beriPrispevke(cnRV)) {
        const QString sifra = zubs::vNiz(p.sifra);
        if (!sifra.isEmpty() && !f.prispevki.contains(kljuc(sifra)))
            f.prispevki.insert(kljuc(sifra),
                               {zubs::vNiz(p.naziv), zubs::vNiz(p.tip), zubs::vZnesek(p.procent)});
    }
    return f;
}

// The first pass: the pay lines as read, and a breakdown row per contribution their groups reach,
// with its bases, in the order the walk reaches the codes.
struct OsnoveRazclenitve {
    std::vector<VrsticaPlace> vrstice;
    std::vector<VrsticaRazclenitve> rs;
};

OsnoveRazclenitve prviPrehod(db::Connection &cnShape, const MoznostiRazclenitve &m,
                             const SifrantiRazclenitve &f, const QString &izbor, const QString &rep,
                             SkupnoRazclenitve &s)
{
    const auto &vrste = f.vrste;
    const auto &skupine = f.skupine;
    const db::CellResult placa = cnShape.queryCells(zaBazo(
        QStringLiteral("select delavec, vp, vrednost, neizplacano from prometvp where status= 'O' and ") +
            rep,
        m.sqlRV, m.iniGK, m.poslano));
    OsnoveRazclenitve out;
    auto &vrstice = out.vrstice;
    auto &rs = out.rs;
    vrstice.reserve(size_t(placa.table.rowCount));
    QHash<QString, int> vrsticaKode;
    // A pay type's look-up, side and the breakdown rows of its group, resolved when its first
    // line comes: the rows are then appended in the order the walk reaches their codes.
    struct Razresena {
        const VrstaPlacila *vp = nullptr;
        bool f = false;
        std::vector<size_t> vrsticeRS;
    };
    QHash<QString, Razresena> poKodi;
    placa.table.forEachRow([&](const db::Cell *r) {
        if (m.dogodki)
            m.dogodki();
        VrsticaPlace v;
        v.delavec = nizCelice(r[0]);
        const QString koda = nizCelice(r[1]);
        auto rz = poKodi.find(koda);
        if (rz == poKodi.end()) {
            Razresena nova;
            const auto it = koda.isEmpty() ? vrste.cend() : vrste.constFind(kljuc(koda));
            if (it != vrste.cend()) {
                nova.vp = &*it;
                nova.f = vIzboru(izbor, it->tip);
                for (const QString &sifraP : skupine.value(kljuc(it->skPrisp))) {
                    auto k = vrsticaKode.constFind(sifraP);
                    if (k == vrsticaKode.cend()) {
                        VrsticaRazclenitve vr;
                        vr.sifra = sifraP;
                        vr.opis = vr.tip = QStringLiteral(" ");
                        vr.procent = QVariant(0.0);
                        k = vrsticaKode.insert(sifraP, int(rs.size()));
                        rs.push_back(vr);
                    }
                    nova.vrsticeRS.push_back(size_t(*k));
                }
            }
            rz = poKodi.insert(koda, std::move(nova));
        }
        v.vp = rz->vp;
        v.izplacano = znesekCelice(r[2]);
        v.bruto = v.izplacano + znesekCelice(r[3]);
        if (v.vp) {
            v.f = rz->f;
            for (size_t i : rz->vrsticeRS)
                (v.f ? rs[i].osnovaf : rs[i].osnovar) += v.bruto;
            if (v.f) {
                s.brutoF += v.bruto;
            } else {
                s.brutoR += v.bruto;
                s.izplacanBrutoR += v.izplacano;
            }
        }
        vrstice.push_back(std::move(v));
    });
    return out;
}

// The second pass: each found contribution's amount, split by its bases, and the totals by kind and
// by the self-employed's accounts.
void zneskiPrispevkov(std::vector<VrsticaRazclenitve> &rs, db::Connection &cnShape,
                      const MoznostiRazclenitve &m, const QString &rep,
                      const QHash<QString, Prispevek> &prispevki, SkupnoRazclenitve &s)
{
    QHash<QString, Money> zneski;
    for (const auto &r :
         cnShape
             .query(
                 zaBazo(QStringLiteral("select sifra, sum(vrednost+neplacano) as sznesek from prometp  where "
                                       "status= 'O' and") +
                            rep + QStringLiteral(" group by sifra"),
                        m.sqlRV, m.iniGK, m.poslano))
             .rows)
        zneski[kljuc(zubs::vNiz(r[0]))] += zubs::vZnesek(r[1]);
    for (VrsticaRazclenitve &v : rs) {
        const auto p = v.sifra.isEmpty() ? prispevki.cend() : prispevki.constFind(kljuc(v.sifra));
        if (p == prispevki.cend())
            continue;
        v.tip = p->tip;
        v.procent = p->procent.toVariant();
        v.opis = p->naziv;
        v.znesek = zneski.value(kljuc(v.sifra));
        const DeljenZnesek d = razdeliZnesek(v.znesek, v.osnovar, v.osnovaf, m.zaokrZnesek);
        v.znesekr = d.r;
        v.znesekf = d.f;
        if (v.tip == payroll::tipPrispevka::IzBruta || v.tip == payroll::tipPrispevka::ObcinskiIzBruta) {
            s.izBrutaR += v.znesekr;
            s.izBrutaF += v.znesekf;
            s.stopnjeB = s.stopnjeB.value_or(Money()) + p->procent;
        } else if (v.tip == payroll::tipPrispevka::NaBruto ||
                   v.tip == payroll::tipPrispevka::ObcinskiNaBruto) {
            s.naBrutoR += v.znesekr;
            s.naBrutoF += v.znesekf;
            s.stopnjeE = s.stopnjeE.value_or(Money()) + p->procent;
        } else if (v.tip == payroll::tipPrispevka::DavekNaPlace) {
            s.davekNaPlaceR += v.znesekr;
            s.davekNaPlaceF += v.znesekf;
        }
        for (const KontoPrispevka &k : kontiPrispevkov()) {
            if (v.sifra == k.sifra) {
                s.*k.r += v.znesekr;
                s.*k.f += v.znesekf;
            }
        }
    }
}

// The income-tax advance, split per employee by the lines of a taxed pay type.
VrsticaRazclenitve akontacija(db::Connection &cnShape, const MoznostiRazclenitve &m, const QString &rep,
                              const std::vector<VrsticaPlace> &vrstice, SkupnoRazclenitve &s)
{
    VrsticaRazclenitve davek;
    davek.sifra = payroll::sifraPrispevka::Akontacija;
    davek.tip = payroll::tipPrispevka::Dohodnina;
    davek.opis = QStringLiteral("Akontacija dohodnine ");
    davek.procent = QVariant(0.0);
    QHash<QString, Money> akontacije;
    for (const auto &r :
         cnShape
             .query(zaBazo(QStringLiteral("select delavec, sum(vrednost) as sznesek from prometp "
                                          "where status= 'O' and  sifra='99' and") +
                               rep + QStringLiteral(" group by delavec"),
                           m.sqlRV, m.iniGK, m.poslano))
             .rows)
        akontacije[kljuc(zubs::vNiz(r[0]))] += zubs::vZnesek(r[1]);
    struct Osnove {
        Money r, f;
    };
    QHash<QString, Osnove> osnove; // by the exact employee number, as the walk breaks
    std::vector<QString> delavci;
    auto it = osnove.end();
    for (const VrsticaPlace &v : vrstice) {
        // An employee's lines mostly come together: the last one found is tried first.
        if (it == osnove.end() || it.key() != v.delavec)
            it = osnove.find(v.delavec);
        if (it == osnove.end()) {
            it = osnove.insert(v.delavec, Osnove());
            delavci.push_back(v.delavec);
        }
        if (v.vp && v.vp->imaSkZaDoh)
            (v.f ? it->f : it->r) += v.bruto;
    }
    for (const QString &delavec : delavci) {
        const Osnove o = osnove.value(delavec);
        const Money akontacija = akontacije.value(kljuc(delavec));
        davek.znesek += akontacija;
        const DeljenZnesek d = razdeliZnesek(akontacija, o.r, o.f, m.zaokrZnesek);
        davek.znesekr += d.r;
        davek.znesekf += d.f;
        s.dohodninaR += d.r;
        s.dohodninaF += d.f;
        s.konto2030R += d.r;
        s.konto2030F += d.f;
    }
    return davek;
}

// The total rows A to F, and G to J for the self-employed.
void vsote(std::vector<VrsticaRazclenitve> &rs, const SkupnoRazclenitve &s, bool samozaposleni)
{
    const auto vsota = [](const char *crka, const char *opis, Money r, Money f, QVariant procent = 0.0) {
        VrsticaRazclenitve v;
        v.sifra = v.tip = QString::fromLatin1(crka);
        v.opis = QString::fromUtf8(opis);
        v.procent = procent;
        v.znesekr = r;
        v.znesekf = f;
        v.znesek = r + f;
        return v;
    };
    const auto stopnja = [](const std::optional<Money> &o) { return o ? o->toVariant() : QVariant(); };
    rs.push_back(vsota("A", "OSNOVA = BRUTO + BONITETE:", s.brutoR, s.brutoF));
    rs.push_back(vsota("B", "PRISPEVKI IZ BRUTA:", s.izBrutaR, s.izBrutaF, stopnja(s.stopnjeB)));
    rs.push_back(
        vsota("C", "PRISPEVKI IZ BRUTA IN DAVEK:", s.izBrutaR + s.dohodninaR, s.izBrutaF + s.dohodninaF));
    rs.push_back(vsota("D", "NETO PLAČE + BONITETE:", s.brutoR - s.izBrutaR - s.dohodninaR,
                       s.brutoF - s.izBrutaF - s.dohodninaF));
    rs.push_back(vsota("E", "PRISPEVKI NA BRUTO:", s.naBrutoR, s.naBrutoF, stopnja(s.stopnjeE)));
    rs.push_back(vsota("F", "PRISPEVKI NA BRUTO IN DAVEK:", s.naBrutoR + s.davekNaPlaceR,
                       s.naBrutoF + s.davekNaPlaceF));
    if (samozaposleni) {
        rs.push_back(vsota("G", "Zasebiki - KONTO 2030:", s.konto2030R, s.konto2030F));
        rs.push_back(vsota("H", "Zasebiki - KONTO 2031:", s.konto2031R, s.konto2031F));
        rs.push_back(vsota("I", "Zasebiki - KONTO 2032:", s.konto2032R, s.konto2032F));
        rs.push_back(vsota("J", "Zasebiki - Prisp. za izobr.:", s.izobrazevanjeR, s.izobrazevanjeF));
    }
}

} // namespace

std::unique_ptr<db::Recordset> RazclenitevPrispevkov::sestaviRS(const MoznostiRazclenitve &m)
{
    m_skupno = SkupnoRazclenitve();
    SkupnoRazclenitve s;
    const QString izbor = QStringLiteral("*") + (m.ref ? QStringLiteral("F") : QString()) +
                          (m.inval ? QStringLiteral("I") : QString());
    const QString rep = pogoj(m.par1);
    const SifrantiRazclenitve f = beriSifrante(m_cnRV, m_cnShape);
    OsnoveRazclenitve o = prviPrehod(m_cnShape, m, f, izbor, rep, s);
    std::vector<VrsticaRazclenitve> &rs = o.rs;
    if (!rs.empty()) {
        zneskiPrispevkov(rs, m_cnShape, m, rep, f.prispevki, s);
        rs.push_back(akontacija(m_cnShape, m, rep, o.vrstice, s));
        vsote(rs, s, m.samozaposleni);
    }

    QList<QVector<QVariant>> izid;
    izid.reserve(qsizetype(rs.size()));
    for (const VrsticaRazclenitve &v : rs)
        izid.append({v.sifra, v.opis, v.tip, v.osnovar.toVariant(), v.osnovaf.toVariant(), v.procent,
                     v.znesek.toVariant(), v.znesekr.toVariant(), v.znesekf.toVariant()});
    m_skupno = s;
    return zgradiRS({{"sifra", ado::adVarWChar, 2},
                     {"opis", ado::adVarWChar, 50},
                     {"tip", ado::adVarWChar, 1},
                     {"osnovar", ado::adCurrency},
                     {"osnovaf", ado::adCurrency},
                     {"procent", ado::adCurrency},
                     {"znesek", ado::adCurrency},
                     {"znesekr", ado::adCurrency},
                     {"znesekf", ado::adCurrency}},
                    std::move(izid));
}

} // namespace reports
