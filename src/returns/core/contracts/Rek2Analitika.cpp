#include "Money.h"
#include "Prispevki.h"
#include "Rek2Zapis.h"
#include "Zahteva.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "rek1/Rek1Zapis.h"
#include "text/zubs_text.h"

#include <QHash>

namespace returns
{

namespace
{

enum VrstaPolja { Z, B, L }; // currency, text, Boolean

struct PoljeIREK {
    const char *ime;
    VrstaPolja vrsta;
    int dolzina;
};

const PoljeIREK poljaIREK[] = {
    {"a010", B, 40},    {"a010XML", B, 10}, {"a011", B, 40},    {"a011XML", B, 10}, {"a011aXML", B, 10},
    {"a012", B, 10},    {"a012a", B, 10},   {"a013", Z, 0},     {"a014", Z, 0},     {"a015", Z, 0},
    {"a101", Z, 0},     {"opds", Z, 0},     {"opdp", Z, 0},     {"opdz", Z, 0},     {"AR2015a", Z, 0},
    {"AR2015b", Z, 0},  {"AR2016", Z, 0},   {"AR2101", Z, 0},   {"AR2102", Z, 0},   {"AR2103", Z, 0},
    {"AR2104", Z, 0},   {"AR2105", Z, 0},   {"AR2106", Z, 0},   {"AR2106a", Z, 0},  {"AR2107", Z, 0},
    {"AR2108", Z, 0},   {"AR2109", Z, 0},   {"AR2110", Z, 0},   {"AR2201a", Z, 0},  {"AR2201c", Z, 0},
    {"AR2202c", Z, 0},  {"AR2203a", Z, 0},  {"AR2203c", Z, 0},  {"AR2204a", Z, 0},  {"AR2204c", Z, 0},
    {"AR2205c", Z, 0},  {"AR2201b", B, 40}, {"AR2202b", B, 40}, {"AR2203b", B, 40}, {"AR2204b", B, 40},
    {"AR2205b", B, 40}, {"AR2221b", B, 40}, {"AR2222b", B, 40}, {"AR2221a", Z, 0},  {"AR2221c", Z, 0},
    {"AR2222a", Z, 0},  {"AR2222c", Z, 0},  {"AR2221o", Z, 0},  {"AR2222o", Z, 0},
};

// Blank as the forms compare it: sorting no higher than a single blank.
bool prazenIREK(const QString &s)
{
    return s.isEmpty() || s <= QStringLiteral(" ");
}

bool jeStevilo(const QString &s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

QString datumIREK(const QVariant &v)
{
    QDate d = v.toDate();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

struct OsebaIREK {
    QString davcna, ime, priimek, davcnaUpravao, drzava, odlocba, ht, vrstapogodbe;
    bool nerezident = false, detasiran = false;
    double stopnja = 0;
    int invalid = 0;
};

} // namespace

namespace
{

// The boxes of the record's current row, amounts rounded to the form's decimals where R is asked.
struct PisecIREK {
    db::Recordset &rek;
    int zaokrObrazec;
    void nastavi(const char *ime, const QVariant &x) { rek.setValue(QString::fromLatin1(ime), x); }
    void znesek(const char *ime, Money m) { rek.setValue(QString::fromLatin1(ime), m); }
    Money R(Money m) const { return m.round(zaokrObrazec, Money::Rounding::HalfEven); }
};

// The empty record: the return's boxes, then the recipient's boxes as in the REK-1 record with its
// individual part.
std::unique_ptr<db::Recordset> novZapisIREK2()
{
    auto rek = std::make_unique<db::Recordset>();
    for (const PoljeIREK &p : poljaIREK)
        rek->appendField(QString::fromLatin1(p.ime),
                         p.vrsta == Z   ? ado::adCurrency
                         : p.vrsta == L ? ado::adBoolean
                                        : ado::adVarWChar,
                         p.dolzina);
    for (const rek1::PoljeZapisa &o : rek1::poljaOsebeIREK())
        rek1::dodajPolje(*rek, o.ime, o.vrsta, o.velikost);
    rek->openFabricated();
    return rek;
}

// The list of persons by number.
QHash<QString, OsebaIREK> beriOsebe(db::Connection &cn)
{
    QHash<QString, OsebaIREK> osebe;
    for (const auto &r :
         cn.query(QStringLiteral("SELECT oznaka, davcna, ime, priimek, nerezident, davcna_upravao, "
                                 "drzava, mednarodnaodlocba, stopnjadohodnine, detasiran, ht, "
                                 "invalid, vrstapogodbe FROM sifzaposleni"))
             .rows) {
        OsebaIREK o;
        o.davcna = r[1].toString();
        o.ime = r[2].toString();
        o.priimek = r[3].toString();
        o.nerezident = r[4].toBool();
        o.davcnaUpravao = r[5].toString();
        o.drzava = r[6].toString();
        o.odlocba = r[7].toString();
        o.stopnja = r[8].toDouble();
        o.detasiran = r[9].toBool();
        o.ht = r[10].toString();
        o.invalid = r[11].toInt();
        o.vrstapogodbe = r[12].toString();
        osebe.insert(r[0].toString(), o);
    }

    return osebe;
}

// The payments counted for the header: residents and non-residents, the non-residents' total, and
// the payments of contract type 15 with their 15 % deduction.
struct SteviloPlacil {
    int rezidenti = 0, nerezidenti = 0;
    Money nerezSkupaj, skupaj15, odbitek15;
};

SteviloPlacil prestejPlacila(const QList<QVector<QVariant>> &placila, const QHash<QString, OsebaIREK> &osebe,
                             const VhodREK2 &v)
{
    SteviloPlacil n;
    for (const auto &r : placila) {
        if (v.naVrstico)
            v.naVrstico();
        const auto o = osebe.constFind(r[1].toString());
        if (o == osebe.cend())
            continue;
        const Money g = zubs::vZnesek(r[3]);
        if (o->nerezident) {
            ++n.nerezidenti;
            n.nerezSkupaj += g;
        } else {
            ++n.rezidenti;
        }
        if (o->vrstapogodbe.left(2) == QLatin1String("15")) {
            n.skupaj15 += g;
            n.odbitek15 += g.times(0.15).round(2, Money::Rounding::HalfEven);
        }
    }
    return n;
}

// The contribution groups of the header row, by their REK-2 line; the assessable amount goes to the
// lines that show it.
void prispevkiGlave(PisecIREK &w, db::Connection &cn, const VhodREK2 &v, Money osnova)
{
    struct Vrstica {
        const char *aop, *c, *a, *b, *o, *n;
        bool vVsoto;
    };
    static const Vrstica vrstice[] = {
        {"201", "AR2201c", "AR2201a", "AR2201b", nullptr, nullptr, true},
        {"202", "AR2202c", nullptr, "AR2202b", nullptr, nullptr, true},
        {"203", "AR2203c", "AR2203a", "AR2203b", nullptr, nullptr, true},
        {"204", "AR2204c", "AR2204a", "AR2204b", nullptr, nullptr, true},
        {"221", "AR2221c", "AR2221a", "AR2221b", "AR2221o", "AR2015b", false},
        {"222", "AR2222c", "AR2222a", "AR2222b", "AR2222o", "AR2015a", false},
        {"OPD", "opdz", "opdp", nullptr, nullptr, "opds", false},
    };
    Money vsota22;
    for (const SkupinaREK2 &g : skupineREK2(cn, v.pogoj)) {
        const QString &aop = g.aop;
        const Money z = w.R(g.znesek);
        for (const Vrstica &vr : vrstice) {
            if (aop != QLatin1String(vr.aop))
                continue;
            w.znesek(vr.c, z);
            if (vr.a)
                w.znesek(vr.a, g.procent);
            if (vr.b)
                w.nastavi(vr.b, g.racun);
            if (vr.o)
                w.znesek(vr.o, osnova);
            if (vr.n)
                w.znesek(vr.n, Money::fromInt(g.stevilo));
            if (vr.vVsoto)
                vsota22 += z;
        }
    }
    w.znesek("AR2205c", vsota22);
}

// The header row, which is also the first payment's row; false when the income kind has no numeric
// REK code (the build is refused then). `a012` is the payout date as the rows show it.
bool glava(PisecIREK &w, db::Connection &cn, const VhodREK2 &v, const SteviloPlacil &n, const QString &a012,
           IzidREK2 &izid)
{
    const VsoteREK2 vs = vsoteREK2(cn, v.pogoj);
    w.rek.addNew();
    w.znesek("AR2015a", Money());
    w.znesek("AR2015b", Money());
    w.nastavi("a010", v.vrstaizplacila);
    const auto doh = cn.query(QStringLiteral("SELECT REK FROM doh WHERE sifra = ?"), {v.sd}).rows;
    QString rekKoda;
    if (!doh.isEmpty()) {
        rekKoda = doh.first()[0].toString();
        w.nastavi("a010XML", rekKoda);
    }
    if (prazenIREK(rekKoda) || !jeStevilo(rekKoda)) {
        izid.dodaj(rv::Izid::Vrsta::Podatki,
                   QStringLiteral("NEDEFINIRANA ALI NAPAČNA VRSTA DOHODKA V ŠIFRANTU: PRISPEVKI IN DAVKI - "
                                  "SKUPINE DOHODNINE"),
                   QString(), rv::sporocilo::OK);
        izid.stanje = rv::Izid::Stanje::Zavrnjeno;
        return false;
    }
    w.nastavi("a011", v.obdobje);
    w.nastavi("a011XML", v.odDatuma.toString(QStringLiteral("MM.yyyy")));
    w.nastavi("a012", a012);
    w.nastavi("a012a", a012);
    const Money rBruto = w.R(vs.bruto), rNeobd = w.R(vs.neobdavceno), rNorm = w.R(vs.normirani);
    w.znesek("a101", rBruto);
    w.znesek("a013", Money::fromInt(n.rezidenti));
    w.znesek("a014", Money::fromInt(n.nerezidenti));
    w.znesek("AR2016", w.R(vs.neto));
    w.znesek("AR2101", rBruto - rNeobd);
    w.znesek("AR2102", w.R(n.skupaj15));
    w.znesek("AR2103", w.R(n.nerezSkupaj));
    w.znesek("AR2104", rNeobd);
    w.znesek("AR2106", rNorm);
    w.znesek("AR2106a", vs.olajsava);
    w.znesek("AR2107", rBruto - rNeobd - rNorm - w.R(n.odbitek15));
    prispevkiGlave(w, cn, v, rBruto - rNeobd);
    w.rek.update();
    return true;
}

// The recipient's identity and status boxes of a payment's row.
void oseba(PisecIREK &w, const OsebaIREK &os)
{
    const OsebaIREK *o = &os;
    auto nastavi = [&](const char *ime, const QVariant &x) { w.nastavi(ime, x); };
    nastavi("aa001", o->davcna);
    nastavi("aa003", o->ime + QLatin1Char(' ') + o->priimek);
    nastavi("aa005", false);
    if (o->nerezident) {
        nastavi("aa004", QStringLiteral("N"));
        if (o->davcnaUpravao.startsWith(QLatin1Char('D'))) {
            nastavi("aa001", QString());
            nastavi("aa002", o->davcna);
        }
        nastavi("aa004a", jeStevilo(o->drzava) ? o->drzava.left(3) : QString());
        if (!prazenIREK(o->odlocba) && o->stopnja > 0 && o->stopnja < 25)
            nastavi("aa005", true);
    } else {
        nastavi("aa004", QStringLiteral("R"));
    }
    nastavi("aa011", o->detasiran);
    nastavi("aa012", o->ht == QLatin1String("2"));
    nastavi("aa013", o->ht == QLatin1String("3"));
    nastavi("aa014", o->invalid == 101);
    nastavi("aa015", o->ht == QLatin1String("4") || o->ht == QLatin1String("5"));
    nastavi("aa016", o->ht == QLatin1String("6"));
}

// The income boxes of a payment's row, with a warning when its income code has no form code.
void dohodek(PisecIREK &w, db::Connection &cn, const QVector<QVariant> &r, const OsebaIREK &os,
             IzidREK2 &izid)
{
    const OsebaIREK *o = &os;
    auto nastavi = [&](const char *ime, const QVariant &x) { w.nastavi(ime, x); };
    auto znesek = [&](const char *ime, Money m) { w.znesek(ime, m); };
    auto sporoci = [&](const QString &besedilo, const QString &naslov, bool kriticno) {
        izid.dodaj(rv::Izid::Vrsta::Podatki, besedilo, naslov,
                   rv::sporocilo::OK | (kriticno ? rv::sporocilo::Kriticno : 0));
    };
    const QString sd = r[2].toString();
    const Money g = zubs::vZnesek(r[3]);
    if (sd > QLatin1String("0") && g > Money()) {
        const auto d = cn.query(QStringLiteral("SELECT sifraobr FROM doh WHERE sifra = ?"), {sd}).rows;
        if (!d.isEmpty()) {
            const QString sifraobr = d.first()[0].toString();
            if (prazenIREK(sifraobr))
                sporoci(QStringLiteral("ŠIFRA DOHODNINE (") + sd +
                            QStringLiteral(") nima vnešene Šifre za obrazec! V PODATKIH SO NAPAKE : ") +
                            o->priimek + QLatin1Char(' ') + o->ime +
                            QStringLiteral("  - DOHODEK BO MANJKAL !!!"),
                        QStringLiteral("OPOZORILO!"), true);
            nastavi("aa051a", sifraobr);
            znesek("aa052a", g);
            znesek("aa053a", zubs::vZnesek(r[4]));
        }
    }
}

// The contribution boxes of a payment's row: the contributions of this payment alone, so that two
// payments to one recipient no longer carry each other's sums.
void prispevkiPlacila(PisecIREK &w, db::Connection &cn, const QVector<QVariant> &r)
{
    auto nastavi = [&](const char *ime, const QVariant &x) { w.nastavi(ime, x); };
    auto znesek = [&](const char *ime, Money m) { w.znesek(ime, m); };
    const Money g = zubs::vZnesek(r[3]);
    for (const PoljaPrispevkaREK2 &p : poljaPrispevkovREK2())
        if (p.brezStopnje)
            nastavi(p.brezStopnje, false);
    const auto prispevki = cn.query(QStringLiteral("select sum(znesek) as znesek, max(stopnja) as procent, "
                                                   "max(sifra) as sifra from rek2promet where idrek2 = ? "
                                                   "group by sifra"),
                                    {r[0]})
                               .rows;
    Money skupaj86;
    bool ima86 = false;
    for (const auto &v : prispevki) {
        const QString sifra = v[2].toString();
        const Money z = zubs::vZnesek(v[0]), stopnja = zubs::vZnesek(v[1]);
        for (const PoljaPrispevkaREK2 &p : poljaPrispevkovREK2()) {
            if (sifra != p.sifra)
                continue;
            znesek(p.stopnja, stopnja);
            znesek(p.obracunano, z);
            znesek(p.placano, z);
            if (p.brezStopnje) {
                if (stopnja == Money())
                    znesek(p.pavsal, z);
                nastavi(p.brezStopnje, stopnja == Money());
                skupaj86 += z;
                ima86 = true;
            }
        }
    }
    if (ima86) {
        znesek("aa086O", skupaj86);
        znesek("aa086P", skupaj86);
    }
    if (!prispevki.isEmpty() && w.rek.money("aa081P") > Money())
        znesek("aa062P04", g);
}

} // namespace

std::span<const PoljaPrispevkaREK2> poljaPrispevkovREK2()
{
    namespace s = payroll::sifraPrispevkaPogodbe;
    static const PoljaPrispevkaREK2 polja[] = {
        {s::Pokojninsko, "aa081S1", "aa081O", "aa081P", "aa081SZ", "aa081SF"},
        {s::Zdravstveno, "aa082S1", "aa082O", "aa082P", "aa082SZ", "aa082SF"},
        {s::Akontacija, "aa091S1", "aa091O", "aa091P"},
    };
    return polja;
}

IzidREK2 sestaviRSREK_2008(db::Connection &cn, const VhodREK2 &v)
{
    IzidREK2 izid;
    auto rek = novZapisIREK2();
    PisecIREK w{*rek, v.zaokrObrazec};
    const QHash<QString, OsebaIREK> osebe = beriOsebe(cn);
    const auto placila =
        cn.query(QStringLiteral("select Id, delavec, sd, znesek, normirani from rek2 where ") + v.pogoj).rows;
    const SteviloPlacil n = prestejPlacila(placila, osebe, v);
    const QString a012 = datumIREK(v.datumi);
    if (!glava(w, cn, v, n, a012, izid))
        return izid;

    bool prva = true;
    for (const auto &r : placila) {
        if (v.naVrstico)
            v.naVrstico();
        if (!prva)
            rek->addNew();
        prva = false;
        w.nastavi("a010", v.vrstaizplacila);
        w.nastavi("a011", v.obdobje);
        w.nastavi("a012", a012);
        const auto o = osebe.constFind(r[1].toString());
        if (o == osebe.cend()) {
            if (!izid.manjkajoci.contains(r[1].toString()))
                izid.manjkajoci << r[1].toString();
            rek->update();
            continue;
        }
        oseba(w, *o);
        dohodek(w, cn, r, *o, izid);
        prispevkiPlacila(w, cn, r);
        rek->update();
    }
    izid.rs = std::move(rek);
    return izid;
}

} // namespace returns
