// The monthly return in its 2004 layout: a list of printed lines (kind, text,
// account, rate, two amounts) in the order they stand on the form.

#include "Prispevki.h"
#include "Rek1Gradnik.h"
#include "Rek1Pomoc.h"
#include "Rek1Sifrant.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "rek1/Rek1Zapis.h"

namespace returns::rek1
{

using namespace pomoc;

namespace
{
void dodajVrstico(db::Recordset &rs, int tip, const QString &besedilo, const QString &ziro, Money stopnja,
                  Money znesek1, Money znesek2)
{
    rs.addNew();
    rs.setValue(QStringLiteral("Tip"), tip);
    rs.setValue(QStringLiteral("besedilo"), besedilo.left(80));
    rs.setValue(QStringLiteral("ziro"), ziro.left(40));
    rs.setValue(QStringLiteral("stopnja"), stopnja);
    rs.setValue(QStringLiteral("znesek1"), znesek1);
    rs.setValue(QStringLiteral("znesek2"), znesek2);
    rs.update();
}
void praznaVrstica(db::Recordset &rs, int tip)
{
    dodajVrstico(rs, tip, QString(), QString(), Money(), Money(), Money());
}
// " ( 21) " : the number with the blank that stands for its sign.
QString stevilkaVrstice(int n)
{
    return QStringLiteral(" ( ") + QString::number(n) + QStringLiteral(") ");
}

// The pay lines of the run summed as the old return's bases need them, and the income tax's base
// and amount.
struct VsoteStarega {
    Money PA, BON, STR, MIN, NEO, SKV, SK, VPI, VPF;
    Money T5O, T5V;
};

VsoteStarega beriVsote(db::Connection &cn, const Rek1Sifrant &sif, const QString &F, const QVariantList &p,
                       const QString &K, const std::function<void()> &dogodki)
{
    VsoteStarega s;
    Money &PA = s.PA, &BON = s.BON, &STR = s.STR, &MIN = s.MIN, &NEO = s.NEO, &SKV = s.SKV, &SK = s.SK,
          &VPI = s.VPI, &VPF = s.VPF;
    int n = 0;
    for (const QVector<QVariant> &v :
         cn.query(QStringLiteral("select vrednost, neizplacano, vp from prometvp where ") + F, p).rows) {
        if ((++n & 63) == 0)
            dogodki();
        const Money V = znesek(v.value(0)), U = znesek(v.value(1));
        if (jePA(K))
            PA += V + U;
        const auto it = sif.vp.constFind(niz(v.value(2)));
        if (it == sif.vp.constEnd())
            continue;
        if (it->bon == QLatin1String("B"))
            BON += U;
        else if (it->bon == QLatin1String("S"))
            STR += U;
        else if (it->bon == QLatin1String("M"))
            MIN += U;
        else if (it->bon == QLatin1String("I"))
            NEO += U;
        if (izpolnjen(it->skPrisp)) {
            SKV += V;
            SK += V + U;
        }
        if (it->tip == QLatin1String("I"))
            VPI += V;
        else if (it->tip == QLatin1String("F"))
            VPF += V;
    }
    const db::QueryResult t =
        cn.query(QStringLiteral("select sum(osnova), sum(vrednost) from prometp where tip='5' and ") + F, p);
    s.T5O = t.rows.isEmpty() ? Money() : znesek(t.rows[0].value(0));
    s.T5V = t.rows.isEmpty() ? Money() : znesek(t.rows[0].value(1));
    return s;
}

// The bases, lines 10 to 19.
void osnove(db::Recordset &rs, const VsoteStarega &s, const QString &K, bool inv)
{
    const Money nic;
    const bool kD = K == QLatin1String("D"), kR = K == QLatin1String("R");
    const bool kPAK = !K.isEmpty() && QStringLiteral("PAK").contains(K);
    auto osnova = [&](const char *besedilo, Money z) {
        dodajVrstico(rs, 2, QString::fromUtf8(besedilo), QString(), nic, nic, z);
    };
    const Money &PA = s.PA, &BON = s.BON, &STR = s.STR, &MIN = s.MIN, &NEO = s.NEO, &SKV = s.SKV,
                &VPI = s.VPI, &VPF = s.VPF, &T5O = s.T5O;
    osnova(" (10) a) Plača in nadomestila plače - pravne osebe razen inv. podjetij", inv ? nic : PA);
    osnova(" (11) b) Plača in nadomestila plače - invalidska podjetja", inv ? PA : nic);
    osnova("      c) Razlika do min. plače", MIN);
    osnova("      d) Nadomestila plač, ki ne bremenijo pravnih oseb", VPF);
    osnova(" (12) Osnova II (osnova za prispevke od nadomestil po predpisih PIZ)", VPI);
    osnova(" (13) Osnova III (osnova za prispevke za neplačano odsotnost)", NEO);
    osnova(" (14) Osnova IV (osnova za davek od osebnih prejemkov)", kPAK ? T5O : nic);
    osnova(" (15) a) Bonitete", BON);
    osnova(" (16) b) Stroški nad uredbo vlade", STR);
    osnova(" (17) Osnova V (osnova za prispevke od drugih osebnih prejemkov)", kD ? SKV : nic);
    osnova("      Osnova V a) (osnova za davek od drugih osebnih prejemkov)", kD ? T5O : nic);
    osnova("      Osnova V b) (osnova za prispevke od regresa)", kR ? SKV : nic);
    osnova("      Osnova V c) (osnova za davek od regresa)", kR ? T5O : nic);
    osnova("      Osnova V d) (osnova za prisp.od premij za prost.pok.zav po ZPIZ-1)", nic);
    osnova("      Osnova V e) (osnova za davek.od premij za prost.pok.zav po ZPIZ-1)", nic);
    praznaVrstica(rs, 10);
    const Money B6 = s.SK - VPI;
    osnova(" (18) a) Pravne osebe razen inv.podjetij", inv ? nic : B6);
    osnova(" (19) b) Invalidska podjetja", inv ? B6 : nic);
    osnova("      Osnova VI c)(osnova za prispevke za neplačano odsotnost)", inv ? NEO : nic);
    osnova("      Osnova VI d)(osnova za prispevke od bonitet-nadomestila)", inv ? BON : nic);
    osnova("      Osnova VI e)(osnova za prisp.od premij za PDPZ po ZPIZ1-nadomestila)", nic);
}

void vrsticaKode(db::Recordset &rs, int st, const Rek1Sifrant::Prispevek &pr, Money z1, Money z2)
{
    dodajVrstico(rs, 1, stevilkaVrstice(st) + niz(pr.naziv), niz(pr.ziro), znesek(pr.procent), z1, z2);
}

// A section of contribution codes: its empty line, a numbered line per code from `prva`, the total
// (on line `skupaj`, or after the last code when it is negative).
template <class VSeznamu, class VStopnjo>
void razdelek(db::Recordset &rs, const Rek1Sifrant &sif, int prazna, int prva, int skupaj,
              const QString &besedilo, VSeznamu vSeznamu, VStopnjo vStopnjo)
{
    const Money nic;
    bool prvi = true;
    Money R, N, V;
    int st = prva;
    for (const auto &[sifra, pr] : sif.prisp) {
        if (!vSeznamu(sifra, pr))
            continue;
        if (prvi)
            praznaVrstica(rs, prazna);
        prvi = false;
        const auto it = sif.poSifri.find(sifra);
        const Money ne = it == sif.poSifri.end() ? nic : it->second.neplacani;
        const Money pl = it == sif.poSifri.end() ? nic : it->second.placani;
        N += ne;
        V += pl;
        vrsticaKode(rs, st, pr, ne, pl);
        if (vStopnjo(sifra))
            R += znesek(pr.procent);
        ++st;
    }
    if (!prvi)
        dodajVrstico(rs, 1, stevilkaVrstice(skupaj < 0 ? st : skupaj) + besedilo, QStringLiteral(" "), R, N,
                     V);
}

// The income tax, line 20, and the employee's and the employer's contributions.
void davekInPrispevki(db::Recordset &rs, const Rek1Sifrant &sif, Money T5V)
{
    using namespace payroll::sifraPrispevka;
    namespace tip = payroll::tipPrispevka;
    const auto p99 = sif.prisp.find(Akontacija);
    if (p99 != sif.prisp.end()) {
        praznaVrstica(rs, 4);
        dodajVrstico(rs, 3, QStringLiteral(" (20) Davek od osebnih prejemkov"), niz(p99->second.ziro),
                     Money(), Money(), T5V);
    }
    // Employee contributions from 21, the total after the last; codes from 15 up stay out of the rate total.
    razdelek(
        rs, sif, 5, 21, -1, QStringLiteral("Skupaj prispevki delojemalcev"),
        [](const QString &sifra, const Rek1Sifrant::Prispevek &pr) {
            return pr.tip == tip::IzBruta || pr.tip == tip::ObcinskiIzBruta || sifra == DelavcaNaBruto15 ||
                   sifra == DelavcaNaBruto16;
        },
        [](const QString &sifra) { return sifra.compare(QString(DelavcaNaBruto15)) < 0; });
    // Employer contributions from 28; the total is line 35.
    razdelek(
        rs, sif, 6, 28, 35, QStringLiteral("Skupaj prispevki delodajalcev"),
        [](const QString &sifra, const Rek1Sifrant::Prispevek &pr) {
            return Rek1Sifrant::delodajalcev(pr) && sifra != DelavcaNaBruto15 && sifra != DelavcaNaBruto16;
        },
        [](const QString &) { return true; });
}

// Contributions for extended insurance service, from line 37; the total is line 42.
void posebniStarega(db::Recordset &rs, db::Connection &cn, const Rek1Sifrant &sif, const QString &F,
                    const QVariantList &p)
{
    praznaVrstica(rs, 7);
    Money R, N, V;
    int st = 37;
    for (const QVector<QVariant> &v :
         cn.query(QStringLiteral("select sifra, sum(vrednost), sum(osnova) from prometp where ben='D' and ") +
                      F + QStringLiteral(" group by sifra order by sifra"),
                  p)
             .rows) {
        const auto it = sif.prisp.find(niz(v.value(0)));
        if (it == sif.prisp.end())
            continue;
        const Money sv = znesek(v.value(1)), so = znesek(v.value(2));
        vrsticaKode(rs, st, it->second, so, sv);
        R += znesek(it->second.procent);
        N += so;
        V += sv;
        ++st;
    }
    dodajVrstico(rs, 1, stevilkaVrstice(42) + QStringLiteral("Skupaj"), QStringLiteral(" "), R, N, V);
}

// Supplementary pension premiums, lines 43 and 44.
void premijeStarega(db::Recordset &rs, db::Connection &cn, const Rek1Vhod &vhod)
{
    const Money nic;
    QVariantList pp;
    const QString Fp = vhod.izbor.pogojPremij(QString(), pp);
    int oseb = 0;
    QString zadnji;
    bool prva = true;
    Money SD, SP;
    for (const QVector<QVariant> &v :
         cn.query(QStringLiteral("select delavec, placnik, znesek from odpp where ") + Fp +
                      QStringLiteral(" order by delavec"),
                  pp)
             .rows) {
        const QString del = niz(v.value(0));
        if (prva || del != zadnji)
            ++oseb;
        prva = false;
        zadnji = del;
        if (niz(v.value(1)) == QLatin1String("D"))
            SD += znesek(v.value(2));
        else if (niz(v.value(1)) == QLatin1String("P"))
            SP += znesek(v.value(2));
    }
    Money PR;
    if (vhod.check1)
        PR += SD;
    if (vhod.check2)
        PR += SP;
    praznaVrstica(rs, 8);
    dodajVrstico(rs, 9, QStringLiteral(" (43)  Prispevek za obvezno dodatno pokojninsko zavarovanje"),
                 QString(), nic, nic, nic);
    dodajVrstico(rs, 9, QStringLiteral(" (44)  Premije   za prostov.dodatno pokojninsko zavarovanje"),
                 QString(), nic, Money::fromInt(oseb), PR);
}

} // namespace

std::unique_ptr<db::Recordset> Rek1Gradnik::sestaviRS()
{
    m_izid = {};
    beriSifrant();
    beriVsotePoSifri();
    auto rs = novZapisStariRek();
    QVariantList p;
    const QString F = filter(QString(), p);
    const VsoteStarega s = beriVsote(m_cn, *m_sif, F, p, m_vhod.vrstaObracuna, [this] { dogodki(); });
    osnove(*rs, s, m_vhod.vrstaObracuna, m_vhod.invalidsko);
    davekInPrispevki(*rs, *m_sif, s.T5V);
    posebniStarega(*rs, m_cn, *m_sif, F, p);
    premijeStarega(*rs, m_cn, m_vhod);
    return rs;
}

} // namespace returns::rek1
