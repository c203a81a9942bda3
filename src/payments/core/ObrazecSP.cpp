#include "ObrazecSP.h"

#include "IzplacilneListe.h"
#include "Prispevki.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"

#include <QCoreApplication>
#include <QHash>
#include <map>

namespace payments
{

namespace
{

bool obrazecIzpolnjeno(const QString &s)
{
    return s > QLatin1String(" ");
}

Money znesek(const QVariant &v)
{
    return zubs::vZnesek(v);
}

struct VrstaPlacila {
    QString tip, bon, skPrisp, aopsp;
};

} // namespace

const QStringList &poljaObrazcaSP()
{
    static const QStringList polja = [] {
        QStringList p{QStringLiteral("delavec")};
        for (int v = 101; v <= 123; ++v)
            if (v != 102 && v != 103)
                p << QStringLiteral("a%1a").arg(v) << QStringLiteral("a%1b").arg(v);
        for (int v = 201; v <= 207; ++v)
            p << QStringLiteral("a%1a").arg(v) << QStringLiteral("a%1b").arg(v);
        for (int v = 301; v <= 307; ++v)
            p << QStringLiteral("a%1a").arg(v) << QStringLiteral("a%1b").arg(v);
        for (const char c : {'a', 'b', 'c', 'd'})
            for (int v = 401; v <= 408; ++v)
                p << QStringLiteral("a%1%2").arg(v).arg(QLatin1Char(c));
        for (const char c : {'a', 'b', 'c'})
            for (int v = 501; v <= 505; ++v)
                p << QStringLiteral("a%1%2").arg(v).arg(QLatin1Char(c));
        p << QStringLiteral("a601") << QStringLiteral("a602") << QStringLiteral("a603");
        for (const char *e :
             {"ae101a", "ae101b", "ae102a", "ae102b", "ae103b", "ae104a", "ae104b", "ae105a", "ae105b",
              "ae106a", "ae106b", "ae107b", "ae108b", "ae109b", "ae110b", "ae111b", "ae112b", "ae113b"})
            p << QString::fromLatin1(e);
        return p;
    }();
    return polja;
}

QVariantList parametriObrazcaSP(const IzbiraIzplacilnih &iz, const QVariant &opis, const QVariant &datumi)
{
    // The run and the employees as the payslips have them, without the owner condition.
    IzbiraIzplacilnih z = iz;
    z.zasebnik = true;
    const QVariantList pl = parametriIzplacilnih(z);
    QVariantList par(9);
    par[0] = QStringLiteral(" ");
    par[1] = pl[1];
    par[3] = zubs::isNullValue(datumi) ? QVariant(QStringLiteral(" ")) : datumi;
    par[4] = pl[4];
    par[5] = QStringLiteral("& ");
    par[6] = imeMeseca(iz.datumo.month()) + QStringLiteral("  ") + QString::number(iz.datumo.year());
    const QString tip = iz.tip.trimmed().toUpper();
    if (!zubs::isNullValue(opis))
        par[7] = opis.toString();
    else
        par[7] = tip == QLatin1String("R")   ? QStringLiteral("REGRES")
                 : tip == QLatin1String("D") ? QStringLiteral("DRUGI OSEBNI PREJEMKI")
                                             : QStringLiteral("REDNO DELO IN NADOMESTILA");
    par[8] = iz.datumo;
    return par;
}

namespace
{

using namespace payroll::sifraPrispevka;

// Section 2, the employee's contributions (a code read as its number, as the form reads it); the
// rates of 01 to 04 add up in a207a.
constexpr VrsticaPrispevka kOddelek2[] = {
    {Delavca1, 201, true}, {Delavca2, 202, true},          {Delavca3, 203, true},
    {Delavca4, 204, true}, {DelavcaNaBruto15, 205, false}, {DelavcaNaBruto16, 206, false},
};
// Section 4, the employer's contributions (a code as it stands).
constexpr VrsticaPrispevka kOddelek4[] = {
    {Delodajalca5, 401, false},  {Delodajalca6, 402, false}, {Delodajalca7, 403, false},
    {Delodajalca8, 404, false},  {Delodajalca9, 405, false}, {Delodajalca10, 407, false},
    {Delodajalca11, 408, false},
};
// Section 5, the contributions for extended insurance periods with boxes of their own (those from
// 85 up are counted together in a601).
constexpr VrsticaPrispevka kOddelek5[] = {
    {Podaljsano80, 501, false}, {Podaljsano81, 502, false}, {Podaljsano82, 503, false},
    {Podaljsano83, 504, false}, {Podaljsano84, 505, false},
};

// What the whole form reads once: the pay types, the contribution list with its codes of sections 2
// and 4 in the list's order, and the reliefs.
struct SifrantiSP {
    QHash<QString, VrstaPlacila> vrste;
    std::map<QString, payroll::Prispevek> prispevki;
    QStringList oddelek2, oddelek4;
    QHash<QString, std::pair<Money, Money>> olajsave;
};

SifrantiSP beriSifrante(db::Connection &cn)
{
    SifrantiSP f;
    for (const auto &v : cn.query(QStringLiteral("SELECT sifra, tip, bon, sk_prisp, aopsp FROM vp")).rows)
        f.vrste.insert(v[0].toString(),
                       {zubs::vNiz(v[1]), zubs::vNiz(v[2]), zubs::vNiz(v[3]), zubs::vNiz(v[4])});
    for (const payroll::Prispevek &p : payroll::beriPrispevke(cn))
        f.prispevki[p.sifra.toString()] = p;
    for (const auto &[s, p] : f.prispevki) {
        if (p.delavca())
            f.oddelek2 << s;
        if (p.delodajalca())
            f.oddelek4 << s;
    }
    for (const auto &v : cn.query(QStringLiteral("SELECT sifra, znesek, procent FROM olajsave")).rows)
        f.olajsave.insert(v[0].toString(), {znesek(v[1]), znesek(v[2])});
    return f;
}

// One employee's pay lines of the run summed as section 1 needs them: S by kind of amount, L by the
// pay type's line 109 to 119.
struct VsotePlac {
    Money S[17];
    Money L[120];
};

VsotePlac vsotePlac(db::Connection &cn, const SifrantiSP &f, const QString &oznaka, const QString &R,
                    const QString &tip)
{
    VsotePlac out;
    Money *S = out.S;
    Money *L = out.L;
    const auto &vrste = f.vrste;
    for (const auto &v :
         cn.query(
               QStringLiteral("SELECT vp, ur, vrednost, neizplacano FROM prometvp WHERE delavec = ? AND ") +
                   R,
               {oznaka})
             .rows) {
        const Money ur = znesek(v[1]), vr = znesek(v[2]), neizpl = znesek(v[3]);
        if (tip == QLatin1String("P") || tip == QLatin1String("A"))
            S[1] += vr + neizpl;
        else if (tip == QLatin1String("R"))
            S[3] += vr + neizpl;
        else if (tip == QLatin1String("D"))
            S[4] += vr + neizpl;
        const auto it = vrste.constFind(zubs::vNiz(v[0]));
        if (it == vrste.constEnd())
            continue;
        if ((tip == QLatin1String("P") || tip == QLatin1String("A")) && !it->tip.isEmpty() &&
            it->tip != QLatin1String("D"))
            S[2] += ur;
        if (it->bon == QLatin1String("B"))
            S[5] += neizpl;
        if (it->bon == QLatin1String("S"))
            S[6] += neizpl;
        if (it->bon == QLatin1String("M"))
            S[7] += neizpl;
        if (it->bon == QLatin1String("I")) {
            S[8] += neizpl;
            S[9] += ur;
        }
        if (obrazecIzpolnjeno(it->skPrisp))
            S[10] += vr;
        if (it->tip == QLatin1String("I")) {
            S[11] += vr;
            S[12] += ur;
        }
        if (it->tip == QLatin1String("F")) {
            S[13] += vr;
            S[14] += ur;
        }
        if (it->tip == QLatin1String("N")) {
            S[15] += vr;
            S[16] += ur;
        }
        if (it->aopsp > QLatin1String("108") && it->aopsp < QLatin1String("120")) {
            const int vrstica = it->aopsp.trimmed().toInt();
            if (vrstica >= 109 && vrstica <= 119)
                L[vrstica] += vr + neizpl;
        }
    }
    return out;
}

// Section 1 and the additional boxes ae, from the pay lines.
void oddelek1(db::Recordset &rs, const VsotePlac &placa, const QString &tip)
{
    const Money *S = placa.S;
    const Money *L = placa.L;
    auto pisi = [&](const QString &polje, Money m) { rs.setValue(polje, m); };
    const bool tipD = tip == QLatin1String("D"), tipR = tip == QLatin1String("R");
    Money l108;
    for (int v = 109; v <= 117; ++v)
        l108 += L[v];
    const std::pair<const char *, Money> polja[] = {{"a101a", S[2]},
                                                    {"a101b", S[1]},
                                                    {"a104b", S[7]},
                                                    {"a105a", S[14]},
                                                    {"a105b", S[13]},
                                                    {"a106a", S[12]},
                                                    {"a106b", S[11]},
                                                    {"a107a", S[9]},
                                                    {"a107b", S[8]},
                                                    {"a108b", l108},
                                                    {"a120b", S[4]},
                                                    {"a121b", tipD ? S[10] : Money()},
                                                    {"a122b", S[3]},
                                                    {"a123b", tipR ? S[10] : Money()},
                                                    {"ae101a", S[2] - S[9]},
                                                    {"ae101b", S[1] - S[7] - S[8]},
                                                    {"ae102a", S[16]},
                                                    {"ae102b", S[15]},
                                                    {"ae103b", S[7]},
                                                    {"ae104a", S[14]},
                                                    {"ae104b", S[13]},
                                                    {"ae105a", S[12]},
                                                    {"ae105b", S[11]},
                                                    {"ae106a", S[9]},
                                                    {"ae106b", S[8]},
                                                    {"ae107b", S[5]},
                                                    {"ae108b", S[6]},
                                                    {"ae109b", L[119]},
                                                    {"ae110b", tipD ? S[10] : Money()},
                                                    {"ae111b", S[4]},
                                                    {"ae112b", S[3]},
                                                    {"ae113b", tipR ? S[10] : Money()}};
    for (const auto &[polje, m] : polja)
        pisi(QString::fromLatin1(polje), m);
    for (int v = 109; v <= 119; ++v)
        pisi(QStringLiteral("a%1b").arg(v), L[v]);
}

// The employee's contribution and tax rows of the run, by code.
struct VsotePrispevka {
    Money placani, neplacani, osnova;
};
using VsotePrispevkov = QHash<QString, VsotePrispevka>;

VsotePrispevkov vsotePrispevkov(db::Connection &cn, const QString &oznaka, const QString &R)
{
    VsotePrispevkov vsote;
    for (const auto &v :
         cn.query(QStringLiteral("SELECT sifra, SUM(vrednost), SUM(neplacano), SUM(osnova) FROM "
                                 "prometp WHERE delavec = ? AND ") +
                      R + QStringLiteral(" GROUP BY sifra"),
                  {oznaka})
             .rows)
        vsote.insert(v[0].toString(), {znesek(v[1]), znesek(v[2]), znesek(v[3])});
    return vsote;
}

// Section 2: the employee's contributions; returns their total rounded to the form's decimals (0
// when the list has none of them).
Money oddelek2(db::Recordset &rs, const SifrantiSP &f, const VsotePrispevkov &vsote, int zaokrObrazec)
{
    if (f.oddelek2.isEmpty())
        return Money();
    auto pisi = [&](const QString &polje, Money m) { rs.setValue(polje, m); };
    Money P, stopnje;
    for (const QString &s : f.oddelek2) {
        const VsotePrispevka vs = vsote.value(s);
        P += vs.placani;
        if (s.size() != 2)
            continue;
        const int k = s.toInt();
        const VrsticaPrispevka *vr = nullptr;
        for (const VrsticaPrispevka &o : kOddelek2)
            if (k != 0 && QString(o.sifra).toInt() == k)
                vr = &o;
        if (!vr)
            continue;
        const QVariant procent = f.prispevki.at(s).procent;
        if (!zubs::isNullValue(procent))
            rs.setValue(QStringLiteral("a%1a").arg(vr->vrstica), procent);
        if (vr->vStopnjo)
            stopnje += znesek(procent); // a Null rate counts 0
        pisi(QStringLiteral("a%1b").arg(vr->vrstica), vs.placani);
    }
    pisi(QStringLiteral("a207a"), stopnje);
    pisi(QStringLiteral("a207b"), P);
    return P.round(zaokrObrazec, Money::Rounding::HalfEven);
}

// Section 3: the income-tax advance and the reliefs, on the gross of section 1 and the employee's
// contributions C; rounded to the form's decimals.
void oddelek3(db::Recordset &rs, db::Connection &cn, const SifrantiSP &f, const QVector<QVariant> &z,
              const VsotePlac &placa, Money C, const QString &oznaka, const QString &R, int zaokrObrazec)
{
    const Money *S = placa.S;
    const auto &olajsave = f.olajsave;
    auto mesecno = [](Money letno) { return letno.dividedBy(12).round(2, Money::Rounding::HalfEven); };
    const Money T = znesek(cn.scalar(
        QStringLiteral("SELECT SUM(vrednost) FROM prometp WHERE tip = '5' AND delavec = ? AND ") + R,
        {oznaka}));
    const Money ae101b = S[1] - S[7] - S[8];
    const Money G = ae101b + S[4] + S[3];
    Money a301a, a301b, a302a, a302b, a303a, a304a, a305a, a306a, a306b, a307a;
    if (zubs::vLogicno(z[1])) {
        a301b = G;
        a302b = C;
        a306b = T;
    } else {
        a301a = G;
        a302a = C;
        if (ae101b.isZero()) {
            a307a = T;
        } else {
            a306a = T;
            auto olajsava = [&](const QString &koda) {
                if (!obrazecIzpolnjeno(koda))
                    return Money();
                const auto it = olajsave.constFind(koda);
                return it == olajsave.constEnd() ? Money() : mesecno(it->first);
            };
            const QString splosna = zubs::vNiz(z[2]);
            if (splosna == QLatin1String("09")) {
                const auto it = olajsave.constFind(splosna);
                if (it != olajsave.constEnd()) {
                    const Money M1 = mesecno(it->first), M2 = mesecno(it->second);
                    const QString raven = G <= M1   ? QStringLiteral("02")
                                          : G <= M2 ? QStringLiteral("03")
                                                    : QStringLiteral("01");
                    a303a = olajsava(raven);
                }
            } else {
                a303a = olajsava(splosna);
            }
            a304a = olajsava(zubs::vNiz(z[3]));
            a305a = olajsava(zubs::vNiz(z[4]));
        }
    }
    const std::pair<const char *, Money> polja[] = {
        {"a301a", a301a}, {"a301b", a301b}, {"a302a", a302a}, {"a302b", a302b}, {"a303a", a303a},
        {"a304a", a304a}, {"a305a", a305a}, {"a306a", a306a}, {"a306b", a306b}, {"a307a", a307a}};
    for (const auto &[polje, m] : polja)
        rs.setValue(QString::fromLatin1(polje), m.round(zaokrObrazec, Money::Rounding::HalfEven));
}

// Section 4: the employer's contributions.
void oddelek4(db::Recordset &rs, const SifrantiSP &f, const VsotePrispevkov &vsote)
{
    if (f.oddelek4.isEmpty())
        return;
    auto pisi = [&](const QString &polje, Money m) { rs.setValue(polje, m); };
    Money N, P;
    for (const QString &s : f.oddelek4) {
        const VsotePrispevka vs = vsote.value(s);
        N += vs.neplacani;
        P += vs.placani;
        int vrstica = 0;
        for (const VrsticaPrispevka &o : kOddelek4)
            if (s == o.sifra)
                vrstica = o.vrstica;
        if (!vrstica)
            continue;
        pisi(QStringLiteral("a%1a").arg(vrstica), vs.osnova);
        const QVariant procent = f.prispevki.at(s).procent;
        if (!zubs::isNullValue(procent))
            rs.setValue(QStringLiteral("a%1b").arg(vrstica), procent);
        pisi(QStringLiteral("a%1c").arg(vrstica), vs.neplacani);
        pisi(QStringLiteral("a%1d").arg(vrstica), vs.placani);
    }
    pisi(QStringLiteral("a406c"), N);
    pisi(QStringLiteral("a406d"), P);
}

// Section 5: contributions for extended insurance periods.
void oddelek5(db::Recordset &rs, db::Connection &cn, const SifrantiSP &f, const QString &oznaka,
              const QString &R)
{
    auto pisi = [&](const QString &polje, Money m) { rs.setValue(polje, m); };
    const auto &prispevki = f.prispevki;
    const auto podaljsano =
        cn.query(QStringLiteral("SELECT SUM(vrednost), SUM(osnova), MAX(sifra) FROM prometp "
                                "WHERE ben = 'D' AND delavec = ? AND ") +
                     R + QStringLiteral(" GROUP BY sifra"),
                 {oznaka})
            .rows;
    if (!podaljsano.isEmpty()) {
        Money X;
        for (const auto &v : podaljsano) {
            const QString s = zubs::vNiz(v[2]);
            const auto it = prispevki.find(s);
            if (it == prispevki.end())
                continue;
            const VrsticaPrispevka *vr = nullptr;
            for (const VrsticaPrispevka &o : kOddelek5)
                if (s == o.sifra)
                    vr = &o;
            if (vr) {
                const int vrstica = vr->vrstica;
                pisi(QStringLiteral("a%1a").arg(vrstica), znesek(it->second.procent));
                pisi(QStringLiteral("a%1b").arg(vrstica), znesek(v[1]));
                pisi(QStringLiteral("a%1c").arg(vrstica), znesek(v[0]));
            } else if (s >= PodaljsanoOd85) {
                X += znesek(v[0]);
            }
        }
        pisi(QStringLiteral("a601"), X);
    }
}

} // namespace

std::unique_ptr<db::Recordset> sestaviRSsp(db::Connection &cn, const QVariantList &par,
                                           const QString &tipObracuna, int zaokrObrazec)
{
    auto rs = std::make_unique<db::Recordset>();
    rs->appendField(QStringLiteral("delavec"), ado::adVarWChar, 8);
    for (qsizetype i = 1; i < poljaObrazcaSP().size(); ++i)
        rs->appendField(poljaObrazcaSP()[i], ado::adCurrency);
    rs->openFabricated();

    // The run condition and the employees' conditions as the dialog made them (without the "&").
    const QString R = par.value(1).toString().mid(1);
    const QString pogoj = par.value(4).toString().mid(1);
    QString Rdatum = R;
    Rdatum.replace(QLatin1String("datumo"), QLatin1String("datum"), Qt::CaseInsensitive);
    const QString tip = tipObracuna;
    const SifrantiSP f = beriSifrante(cn);

    const auto zaposleni = cn.query(QStringLiteral("SELECT oznaka, drugidelodajalec, solajsava, oolajsava, "
                                                   "polajsava FROM sifzaposleni WHERE aktiven <> 0 AND ") +
                                    pogoj)
                               .rows;
    for (const auto &z : zaposleni) {
        QCoreApplication::processEvents();
        const QString oznaka = z[0].toString();
        const VsotePlac placa = vsotePlac(cn, f, oznaka, R, tip);
        rs->addNew();
        rs->setValue(QStringLiteral("delavec"), oznaka.left(8));
        oddelek1(*rs, placa, tip);
        const VsotePrispevkov vsote = vsotePrispevkov(cn, oznaka, R);
        const Money C = oddelek2(*rs, f, vsote, zaokrObrazec);
        oddelek3(*rs, cn, f, z, placa, C, oznaka, R, zaokrObrazec);
        oddelek4(*rs, f, vsote);
        oddelek5(*rs, cn, f, oznaka, R);
        // Supplementary pension premiums of both payers.
        rs->setValue(QStringLiteral("a602"),
                     znesek(cn.scalar(QStringLiteral("SELECT SUM(znesek) FROM odpp WHERE ") + Rdatum +
                                          QStringLiteral(" AND delavec = ?"),
                                      {oznaka})));
        rs->update();
    }
    return rs;
}

std::span<const VrsticaPrispevka> vrsticePrispevkovSP(int oddelek)
{
    switch (oddelek) {
    case 2:
        return kOddelek2;
    case 4:
        return kOddelek4;
    case 5:
        return kOddelek5;
    }
    return {};
}

} // namespace payments
