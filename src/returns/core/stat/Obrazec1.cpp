#include "Obrazec1.h"

#include "Money.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/SqliteFunctions.h"
#include "text/zubs_text.h"

#include <QHash>
#include <array>
#include <optional>

namespace returns::stat
{

namespace
{

constexpr int kVrstic1 = 28;
constexpr int kZapisovVrstic = 12;

QString polje1(int vrstica)
{
    return QStringLiteral("A%1").arg(vrstica, 3, 10, QLatin1Char('0'));
}

Money zaokrozenZnesek1(Money m, int decimals)
{
    return m.round(decimals, Money::Rounding::HalfEven);
}

struct Zaposleni1 {
    bool steje = false; // active and without another main employer
    bool kolektivna = false;
    QString enota;
};

struct VrstaPlacila1 {
    QString tip, ureProc;
};

struct Skupina1 {
    Money znesek, izlocen, ure, ekvivalent;
};

// The sums of one pass (the company's, or one cost centre's).
struct Prehod1 {
    Skupina1 kolektivna, druga;
    Money nadurZnesek, nadurUre, neto;
    int zUrami = 0, zNadurami = 0;
};

using Vrstice1 = std::array<std::optional<Money>, kVrstic1 + 1>; // index = line number

class GradnikObr1
{
public:
    GradnikObr1(db::Connection &cn, const VhodObr1 &vhod) : m_cn(cn), m_vhod(vhod)
    {
        for (const auto &r :
             cn.query(QStringLiteral("SELECT oznaka, aktiven, drugidelodajalec, pog, usposobljenost "
                                     "FROM sifzaposleni"))
                 .rows) {
            Zaposleni1 z;
            z.steje = zubs::vLogicno(r[1]) && !zubs::vLogicno(r[2]);
            z.kolektivna = zubs::vNiz(r[3]) == QLatin1String("K");
            z.enota = zubs::vNiz(r[4]);
            m_zaposleni.insert(kljuc(r[0]), z);
        }
        for (const auto &r : cn.query(QStringLiteral("SELECT sifra, tip, ure_proc FROM vp")).rows)
            m_vp.insert(kljuc(r[0]), {zubs::vNiz(r[1]), zubs::vNiz(r[2])});
        for (const auto &r : cn.query(QStringLiteral("SELECT sifra, fond_ur FROM enote")).rows)
            m_fondi.insert(kljuc(r[0]), r[1].toDouble());
        const PogojZap p = pogojZap(vhod.izbor);
        // Contributions from gross and the income tax, paid and unpaid, over the whole selection.
        for (const auto &r :
             cn.query(QStringLiteral("SELECT delavec, SUM(vrednost), SUM(neplacano) FROM prometp "
                                     "WHERE (tip = '1' OR tip = '5') AND ") +
                          p.sql + QStringLiteral(" GROUP BY delavec"),
                      p.vrednosti)
                 .rows)
            m_prispevki.insert(kljuc(r[0]), zubs::vZnesek(r[1]) + zubs::vZnesek(r[2]));
    }

    // The company pass.
    Prehod1 podjetje() { return prehod(pogojZap(m_vhod.izbor), true); }

    // One cost centre's pass; nothing when the cost centre has no selected line.
    std::optional<Prehod1> podenota(const QString &nalog)
    {
        if (!m_skupajNalozeno) {
            const PogojZap p = pogojZap(m_vhod.izbor);
            for (const auto &r :
                 m_cn.query(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometvp WHERE ") + p.sql +
                                QStringLiteral(" GROUP BY delavec"),
                            p.vrednosti)
                     .rows)
                m_skupaj.insert(kljuc(r[0]), zubs::vZnesek(r[1]));
            m_skupajNalozeno = true;
        }
        Prehod1 s = prehod(pogojNaloga(pogojZap(m_vhod.izbor), nalog), false);
        if (!m_imeloVrstice)
            return std::nullopt;
        return s;
    }

private:
    static QString kljuc(const QVariant &v) { return zubs::vNiz(v).toCaseFolded(); }

    Prehod1 prehod(const PogojZap &p, bool podjetja)
    {
        const auto vrstice =
            m_cn.query(QStringLiteral("SELECT vrednost, vp, delavec, ur FROM prometvp WHERE ") + p.sql +
                           QStringLiteral(" ORDER BY delavec"),
                       p.vrednosti)
                .rows;
        m_imeloVrstice = !vrstice.isEmpty();
        const bool brez = m_vhod.izbor.brezRefundacij;
        Prehod1 s;
        for (qsizetype i = 0; i < vrstice.size();) {
            const QString delavec = zubs::vNiz(vrstice[i][2]);
            const auto z = m_zaposleni.constFind(delavec.toCaseFolded());
            const bool steje = z != m_zaposleni.cend() && (!podjetja || z->steje);
            Money znesek, izlocen, ure, nadure;
            for (; i < vrstice.size() && zubs::vNiz(vrstice[i][2]) == delavec; ++i) {
                if (!steje)
                    continue;
                const Money vrednost = zubs::vZnesek(vrstice[i][0]);
                const Money ur = zubs::vZnesek(vrstice[i][3]);
                znesek += vrednost;
                const auto vp = m_vp.constFind(kljuc(vrstice[i][1]));
                if (vp == m_vp.cend())
                    continue;
                const bool invalidnina = vp->tip == QLatin1String("I");
                const bool refundacija = vp->tip == QLatin1String("F");
                const bool nadurno = vp->ureProc == QLatin1String("N");
                if (!invalidnina && vp->tip != QLatin1String("D") && !(refundacija && brez) && !nadurno)
                    ure += ur;
                if (invalidnina || (refundacija && brez))
                    izlocen += vrednost;
                if (nadurno) {
                    s.nadurZnesek += vrednost;
                    s.nadurUre += ur;
                    nadure += ur;
                }
            }
            if (!steje)
                continue;
            double fond = 0;
            if (!z->enota.isEmpty())
                fond = m_fondi.value(z->enota.toCaseFolded(), 0);
            if (fond <= 0)
                fond = m_vhod.stur;
            const Money ekvivalent =
                fond != 0 ? Money::fromDouble(zaokrozi(ure.toDouble() / fond, 2)) : Money();
            Skupina1 &g = z->kolektivna ? s.kolektivna : s.druga;
            g.znesek += znesek;
            g.izlocen += izlocen;
            g.ure += ure;
            g.ekvivalent += ekvivalent;
            if (nadure > Money())
                ++s.zNadurami;
            // His contributions are shared by the part of his amount that this pass counts, so that the
            // records of two cost centres do not subtract them twice.
            const Money osnova = podjetja ? znesek : m_skupaj.value(delavec.toCaseFolded());
            const Money prispevki = m_prispevki.value(delavec.toCaseFolded());
            Money delez;
            if (osnova > Money())
                delez = Money::fromDouble((znesek - izlocen).toDouble() / osnova.toDouble() *
                                          prispevki.toDouble());
            s.neto += znesek - izlocen - delez;
            if (ure > Money())
                ++s.zUrami;
        }
        return s;
    }

    db::Connection &m_cn;
    const VhodObr1 &m_vhod;
    QHash<QString, Zaposleni1> m_zaposleni;
    QHash<QString, VrstaPlacila1> m_vp;
    QHash<QString, double> m_fondi;
    QHash<QString, Money> m_prispevki, m_skupaj;
    bool m_skupajNalozeno = false, m_imeloVrstice = false;
};

// The twelve line records' values, T1 … T12 at indexes 1 … 12.
std::array<Money, kZapisovVrstic + 1> zapisiVrstic(const Prehod1 &s, const VhodObr1 &v)
{
    std::array<Money, kZapisovVrstic + 1> t{};
    t[1] = s.kolektivna.ekvivalent;
    t[2] = zaokrozenZnesek1(s.kolektivna.znesek - s.kolektivna.izlocen, 0);
    t[3] = Money::fromDouble(zaokrozi(v.minznesek, 0));
    t[4] = Money::fromDouble(zaokrozi(v.stdel, 2));
    t[5] = s.druga.ekvivalent;
    t[6] = zaokrozenZnesek1(s.druga.znesek - s.druga.izlocen, 0);
    t[7] = zaokrozenZnesek1(s.nadurZnesek, 0);
    t[8] = zaokrozenZnesek1(s.neto, 0);
    t[9] = Money::fromInt(s.zUrami);
    t[10] = Money::fromInt(s.zNadurami);
    t[11] = zaokrozenZnesek1(s.kolektivna.ure + s.druga.ure + s.nadurUre, 0);
    t[12] = zaokrozenZnesek1(s.nadurUre, 0);
    return t;
}

// The lines of the chosen kind and the common tail; the others stay empty.
Vrstice1 vrsticeObr1(const std::array<Money, kZapisovVrstic + 1> &t, VrstaIzplacila vrsta)
{
    Vrstice1 a{};
    const int zacetek = vrsta == VrstaIzplacila::A ? 1 : vrsta == VrstaIzplacila::B ? 11 : 18;
    a[zacetek] = t[2] + t[6];
    a[zacetek + 1] = t[2];
    a[zacetek + 2] = t[6];
    a[zacetek + 3] = t[1] + t[5];
    a[zacetek + 4] = t[1];
    a[zacetek + 5] = t[5];
    if (vrsta == VrstaIzplacila::A) {
        a[7] = t[3];
        a[8] = t[4];
        a[9] = t[7];
    } else if (vrsta == VrstaIzplacila::B) {
        a[17] = t[7];
    }
    a[24] = t[8];
    a[25] = t[9];
    a[26] = t[10];
    a[27] = t[11];
    a[28] = t[12];
    return a;
}

} // namespace

std::unique_ptr<db::Recordset> sestaviRS(db::Connection &cnRV, db::Connection *cnZub, const VhodObr1 &vhod)
{
    auto rs = std::make_unique<db::Recordset>();
    rs->appendField(QStringLiteral("Tip"), ado::adInteger);
    rs->appendField(QStringLiteral("besedilo"), ado::adVarWChar, 80);
    rs->appendField(QStringLiteral("znesek"), ado::adCurrency);
    for (int i = 1; i <= kVrstic1; ++i)
        rs->appendField(polje1(i), ado::adCurrency);
    rs->appendField(QStringLiteral("maticna"), ado::adVarWChar, 10);
    rs->openFabricated();

    GradnikObr1 g(cnRV, vhod);
    const auto t = zapisiVrstic(g.podjetje(), vhod);
    for (int tip = 1; tip <= kZapisovVrstic; ++tip) {
        rs->addNew();
        rs->setValue(QStringLiteral("Tip"), tip);
        rs->setValue(QStringLiteral("znesek"), t[tip]);
        rs->update();
    }
    rs->moveFirst();
    const Vrstice1 a = vrsticeObr1(t, vhod.vrsta);
    for (int i = 1; i <= kVrstic1; ++i)
        if (a[i])
            rs->setValue(polje1(i), *a[i]);
    rs->update();

    if (vhod.izbor.podenote) {
        int zapis = 1; // the record written last, 0-based
        const auto mesta = cnRV.query(QStringLiteral("SELECT DISTINCT strm FROM sifzaposleni")).rows;
        for (const auto &m : mesta) {
            const QString nalog = zubs::vNiz(m[0]);
            const std::optional<Prehod1> s = g.podenota(nalog);
            if (!s)
                continue;
            const Vrstice1 p = vrsticeObr1(zapisiVrstic(*s, vhod), vhod.vrsta);
            if (zapis < rs->recordCount()) {
                rs->moveFirst();
                rs->move(zapis);
            } else {
                rs->addNew();
            }
            for (int i = 1; i <= kVrstic1; ++i)
                rs->setValue(polje1(i), p[i].value_or(Money()));
            if (cnZub) {
                const auto r =
                    cnZub->query(QStringLiteral("SELECT izdelek FROM nalogi WHERE nalog = ?"), {nalog}).rows;
                if (!r.isEmpty())
                    rs->setValue(QStringLiteral("maticna"), zubs::vNiz(r.first()[0]));
            }
            rs->update();
            ++zapis;
        }
    }
    rs->moveFirst();
    return rs;
}

PredlogObr1 predlogObr1(db::Connection &cnRV)
{
    PredlogObr1 p;
    const auto obracuni =
        cnRV.query(QStringLiteral("SELECT datumo, pppm, vpmbod FROM datumobr ORDER BY datumo")).rows;
    if (obracuni.isEmpty())
        return p;
    const auto &zadnji = obracuni.last();
    p.datumod = zubs::parseDate(zubs::vNiz(zadnji[0]).left(10));
    const QString vpmbod = zubs::vNiz(zadnji[2]);
    p.vrsta = vpmbod == QLatin1String("II")   ? VrstaIzplacila::C
              : vpmbod == QLatin1String("ZI") ? VrstaIzplacila::B
                                              : VrstaIzplacila::A;
    QHash<QString, QString> skupine;
    for (const auto &r :
         cnRV.query(QStringLiteral("SELECT oznaka, skupina_prisotnost FROM sifzaposleni")).rows)
        skupine.insert(zubs::vNiz(r[0]).toCaseFolded(), zubs::vNiz(r[1]));
    for (const auto &r : cnRV.query(QStringLiteral("SELECT delavec, SUM(vrednost), SUM(ur) FROM prometvp "
                                                   "WHERE status = 'O' AND datumo = ? GROUP BY delavec"),
                                    {zadnji[0]})
                             .rows) {
        const auto skupina = skupine.constFind(zubs::vNiz(r[0]).toCaseFolded());
        if (skupina == skupine.cend())
            continue;
        // An attendance group scales the pay to 40 hours a week; a group that does not begin with a
        // number other than 0 scales nothing.
        Money faktor = Money::fromInt(1);
        const double teden = skupina->trimmed().isEmpty() ? 0 : db::basicVal(*skupina);
        if (teden != 0) {
            faktor = Money::fromDouble(40.0 / teden);
        } else if (skupina->trimmed().isEmpty()) {
            const double sur = zubs::vZnesek(r[2]).toDouble();
            if (sur > 0 && (p.stur == 0 || sur < p.stur))
                p.stur = sur;
        }
        const Money znesek = zubs::vZnesek(r[1]).times(faktor);
        if (znesek > Money() && (p.minznesek == 0 || znesek.toDouble() < p.minznesek))
            p.minznesek = znesek.round(0, Money::Rounding::HalfEven).toDouble();
    }
    const double pppm = zadnji[1].toDouble();
    if (pppm > 0)
        p.stur = pppm;
    return p;
}

} // namespace returns::stat
