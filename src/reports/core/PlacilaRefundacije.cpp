#include "PlacilaRefundacije.h"

#include "GradnikiSeznamov.h"
#include "Prispevki.h"
#include "Zahteva.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/RowCells.h"
#include "text/zubs_text.h"

#include <QHash>

namespace reports
{

using namespace gradniki;

const char *const OpozoriloMinimalnePlace =
    "Pri obračunu ni vnešen fond ur ali višina razlike do minimalne plače - prispevki do min.plače od "
    "refundacij ne bodo prikazani!";
const char *const NaslovOpozorila = "Opozorilo";

namespace
{

// The warning of a refund row whose run lacks the minimum wage or the hours fund.
void opozori(rv::Izid &izid)
{
    izid.dodaj(rv::Izid::Vrsta::Podatki, QString::fromUtf8(OpozoriloMinimalnePlace),
               QString::fromUtf8(NaslovOpozorila), rv::sporocilo::OK | rv::sporocilo::Informacija);
}

// The employer's rate of every contribution group, with and without the
// contributions for extended insurance service.
class StopnjeDelodajalca
{
public:
    explicit StopnjeDelodajalca(db::Connection &cn)
    {
        const auto vrstice =
            cn.query(QStringLiteral(
                         "select sk_prisp.sifra,sk_prisp.sifra_p,prisp.procent,prisp.ben,prisp.tip from "
                         "sk_prisp inner join prisp on sk_prisp.sifra_p=prisp.sifra "))
                .rows;
        for (const auto &r : vrstice) {
            const QString tip = zubs::vNiz(r[4]);
            if (tip != payroll::tipPrispevka::NaBruto && tip != payroll::tipPrispevka::ObcinskiNaBruto)
                continue;
            Stopnji &s = m_skupine[kljuc(zubs::vNiz(r[0]))];
            const Money procent = zubs::vZnesek(r[2]);
            s.zBen += procent;
            if (zubs::vNiz(r[3]) != payroll::benPodaljsano)
                s.brezBen += procent;
        }
    }
    Money stopnja(const QString &skPrisp, bool ben) const
    {
        const auto it = m_skupine.constFind(kljuc(skPrisp));
        if (it == m_skupine.cend())
            return Money();
        return ben ? it->zBen : it->brezBen;
    }

private:
    struct Stopnji {
        Money brezBen, zBen;
    };
    QHash<QString, Stopnji> m_skupine;
};

template <typename T> const T *najdi(const QHash<QString, T> &h, const QString &k)
{
    if (k.isEmpty())
        return nullptr;
    const auto it = h.constFind(kljuc(k));
    return it == h.cend() ? nullptr : &*it;
}

} // namespace

PlacilaRefundacije::PlacilaRefundacije(db::Connection &cnRVshape) : m_cn(cnRVshape) {}

std::unique_ptr<db::Recordset> PlacilaRefundacije::sestaviRS(const MoznostiPlacil &m)
{
    const auto zaposleni = beriZaposlene(m_cn);
    const auto vrste = beriVrstePlacila(m_cn);
    const StopnjeDelodajalca stopnje(m_cn);
    const db::CellResult placa =
        m_cn.queryCells(zaBazo(QStringLiteral("select datumo, delavec, vp, ur, urna, tock, vrednost, "
                                              "neizplacano from prometvp  where ") +
                                   pogoj(m.par1),
                               m.sqlRV, m.iniGK, m.poslano));
    QList<QVector<QVariant>> izid;
    izid.reserve(placa.table.rowCount);
    placa.table.forEachRow([&](const db::Cell *r) {
        if (m.dogodki)
            m.dogodki();
        const QString delavec = nizCelice(r[1]), koda = nizCelice(r[2]);
        const ZaposleniSeznama *z = najdi(zaposleni, delavec);
        const VrstaPlacila *vp = najdi(vrste, koda);
        if (!z || !vp)
            return;
        const QString tip = zubs::vNiz(vp->tip);
        if (m.samoRefund && tip != QLatin1String("I") && tip != QLatin1String("F"))
            return;
        const Money znesek = znesekCelice(r[6]) + znesekCelice(r[7]);
        izid.append({vDatum(r[0].toVariant()), delavec, z->naziv, koda, vp->opis,
                     znesekCelice(r[4]).toVariant(), znesekCelice(r[5]).toVariant(),
                     znesekCelice(r[3]).toVariant(), znesek.toVariant(),
                     odstotek(znesek, stopnje.stopnja(vp->skPrisp, z->ben)).toVariant()});
    });
    auto rs = zgradiRS({{"datumo", ado::adDate},
                        {"delavec", ado::adVarWChar, 8},
                        {"priimek", ado::adVarWChar, 30},
                        {"vp", ado::adVarWChar, 2},
                        {"opisvp", ado::adVarWChar, 30},
                        {"urna", ado::adCurrency},
                        {"tock", ado::adCurrency},
                        {"ure", ado::adCurrency},
                        {"znesek", ado::adCurrency},
                        {"prispevki", ado::adCurrency}},
                       std::move(izid), "vp");
    return rs;
}

IzidPlacil PlacilaRefundacije::sestaviRSZZZS(const MoznostiPlacil &m)
{
    const auto zaposleni = beriZaposlene(m_cn);
    const auto vrste = beriVrstePlacila(m_cn);
    const StopnjeDelodajalca stopnje(m_cn);
    const auto skupine =
        m_cn.query(zaBazo(QStringLiteral(
                              "select max(vp) as vp,max(datumo) as datumo, sum(ur) as ur, max(delavec) "
                              "as delavec, sum(vrednost) as vrednost, sum(neizplacano) as neizplacano  "
                              "from prometvp where ") +
                              pogoj(m.par1) + QStringLiteral(" group by delavec,vp"),
                          m.sqlRV, m.iniGK, m.poslano))
            .rows;

    // C and D of every employee: the contributions on the minimum-wage difference and the
    // whole difference, over the run and employee conditions only (`prometp` has no pay type).
    struct Razlika {
        Money c, d;
    };
    QHash<QString, Razlika> razlike;
    const QString pogojRazlike = pogoj(m.par1Prometp.isEmpty() ? m.par1 : m.par1Prometp);
    for (const auto &r :
         m_cn.query(zaBazo(QStringLiteral("select delavec, sum(vrednost) as vrednost, min(osnova) as "
                                          "celarazlikadomin from prometp  where sk_prisp='07' and "
                                          "tip='2' And ") +
                               pogojRazlike + QStringLiteral(" group by delavec"),
                           m.sqlRV, m.iniGK, m.poslano))
             .rows)
        razlike.insert(kljuc(zubs::vNiz(r[0])), {zubs::vZnesek(r[1]), zubs::vZnesek(r[2])});

    const Money mp = zubs::vZnesek(m.mp), pppm = zubs::vZnesek(m.pppm);
    QList<QVector<QVariant>> izid;
    IzidPlacil rezultat;
    for (const auto &r : skupine) {
        if (m.dogodki)
            m.dogodki();
        const ZaposleniSeznama *z = najdi(zaposleni, zubs::vNiz(r[3]));
        const VrstaPlacila *vp = najdi(vrste, zubs::vNiz(r[0]));
        if (!z || !vp || zubs::vNiz(vp->tip) != QLatin1String("F"))
            continue;
        const Razlika raz = razlike.value(kljuc(zubs::vNiz(r[3])));
        const Money ure = zubs::vZnesek(r[2]);
        const Money vrednost = zubs::vZnesek(r[4]) + zubs::vZnesek(r[5]);
        Money prispmin;
        if (raz.d > Money()) {
            Money minUrna;
            if (mp > Money() && pppm > Money())
                minUrna = mp.dividedBy(pppm, 2);
            else
                opozori(rezultat);
            Money primanjkljaj;
            if (ure > Money()) {
                const Money urna = vrednost.dividedBy(ure, 4);
                if (minUrna > urna)
                    primanjkljaj = zmnozi(minUrna - urna, ure, 2);
            }
            const Money razmik = raz.d - primanjkljaj;
            if (primanjkljaj > raz.d || (razmik < Money::fromRaw(5000) && -razmik < Money::fromRaw(5000)))
                primanjkljaj = raz.d;
            prispmin = vValuto(primanjkljaj.toDouble() / raz.d.toDouble() * raz.c.toDouble());
        }
        izid.append({vDatum(r[1]), zubs::vNiz(r[3]), z->davcna, z->naziv, zubs::vNiz(r[0]), vp->opis,
                     ure.toVariant(), vrednost.toVariant(),
                     odstotek(vrednost, stopnje.stopnja(vp->skPrisp, z->ben)).toVariant(),
                     prispmin.toVariant()});
    }
    auto rs = zgradiRS({{"datumo", ado::adDate},
                        {"delavec", ado::adVarWChar, 8},
                        {"davcna", ado::adVarWChar, 8},
                        {"priimek", ado::adVarWChar, 30},
                        {"vp", ado::adVarWChar, 2},
                        {"opisvp", ado::adVarWChar, 30},
                        {"ure", ado::adCurrency},
                        {"vrednost", ado::adCurrency},
                        {"prispevki", ado::adCurrency},
                        {"prispmin", ado::adCurrency}},
                       std::move(izid), "priimek");
    rezultat.zapisov = rs->recordCount();
    rezultat.rs = std::move(rs);
    return rezultat;
}

} // namespace reports
