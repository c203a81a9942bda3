#include "ZapisOPSVZ.h"

#include "Money.h"
#include "Prispevki.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "text/zubs_text.h"
#include "zub_datum.h"

namespace returns
{

namespace
{

// The boxes of the return in their order: a size marks a text field, 0 currency, -1 an
// integer, -2 a Boolean.
struct PoljeOPSVZ {
    const char *ime;
    int vrsta;
};

const PoljeOPSVZ poljaOPSVZ[] = {
    {"HMESEC", 20},   {"HDAVCNA", 10},    {"HZASEBNIK", 50},  {"HIME", 50},     {"HPRIIMEK", 50},
    {"HSEDEZ", 50},   {"HBIVALISCE", 50}, {"HNASLOV", 50},    {"HKRAJ", 50},    {"WORKFLOWID", 1},
    {"F001", 10},     {"F001a", 10},      {"F002", 50},       {"F030a", 30},    {"F040a", 50},
    {"F050a", 30},    {"F050b", 30},      {"F060", -1},       {"F070", -2},     {"F080", -2},
    {"F090", -1},     {"F090a", 10},      {"F090b_from", 10}, {"F090b_to", 10}, {"F090c_from", 10},
    {"F090c_to", 10}, {"F090f", 30},      {"F090h", 30},      {"F110U", -1},    {"F110ZO", 0},
    {"F120U", -1},    {"F120ZO", 0},      {"F130U", -1},      {"F130ZO", 0},    {"F140U", -1},
    {"F150U", -1},    {"F160U", -1},      {"F170U", -1},      {"F170ZO", 0},    {"F210S", 0},
    {"F210O", 0},     {"F210Z", 0},       {"F220S", 0},       {"F220O", 0},     {"F220Z", 0},
    {"F230S", 0},     {"F230O", 0},       {"F230Z", 0},       {"F240R", 30},    {"F240O", 0},
    {"F240Z", 0},     {"F310S", 0},       {"F310Z", 0},       {"F320S", 0},     {"F320Z", 0},
    {"F330S", 0},     {"F330Z", 0},       {"F340R", 30},      {"F340Z", 0},     {"F410S", 0},
    {"F410Z", 0},     {"F420S", 0},       {"F420Z", 0},       {"F430S", 0},     {"F430Z", 0},
    {"F440S", 0},     {"F440Z", 0},       {"F450R", 30},      {"F450Z", 0},     {"F500O", 0},
    {"F500P", 0},     {"CN", 50},         {"CSD", 10},
};

// The group a contribution code fills: the first row of the table that takes it.
const PoljaPrispevkaOPSVZ *skupinaOPSVZ(const QString &sifra)
{
    for (const PoljaPrispevkaOPSVZ &p : poljaPrispevkovOPSVZ()) {
        if (p.doSifre.isEmpty() ? sifra == p.sifra : sifra >= p.sifra && sifra < p.doSifre)
            return &p;
    }
    return nullptr;
}

// A date box's text as the return carries it: a box without digits is empty.
QString besediloDatuma(const QString &t)
{
    return QString(t).remove(QLatin1Char('.')).trimmed().isEmpty() ? QStringLiteral("") : t.trimmed();
}

// Whole hours, an exact half to the even hour.
int celeUre(const QVariant &v)
{
    return int(zubs::vZnesek(v).round(0, Money::Rounding::HalfEven).raw() / Money::Scale);
}

} // namespace

std::span<const PoljaPrispevkaOPSVZ> poljaPrispevkovOPSVZ()
{
    namespace s = payroll::sifraPrispevka;
    static const PoljaPrispevkaOPSVZ polja[] = {
        {s::Delavca2, {}, "F210S", "F210O", "F210Z"},
        {s::Delodajalca6, {}, "F220S", "F220O", "F220Z"},
        {s::Podaljsano80, s::DavekNaPlace90, "F230S", "F230O", "F230Z"},
        {s::Delavca1, {}, "F310S", nullptr, "F310Z"},
        {s::Delodajalca5, {}, "F320S", nullptr, "F320Z"},
        {s::Delodajalca9, {}, "F330S", nullptr, "F330Z"},
        {s::Delavca4, {}, "F410S", nullptr, "F410Z"},
        {s::Delodajalca8, {}, "F420S", nullptr, "F420Z"},
        {s::Delavca3, {}, "F430S", nullptr, "F430Z"},
        {s::Delodajalca7, {}, "F440S", nullptr, "F440Z"},
    };
    return polja;
}

QString mesecOPSVZ(const QDate &datum)
{
    return QLatin1Char(' ') + QString::number(datum.month()) + QStringLiteral(". ") +
           QString::number(datum.year());
}

int urTedenskoOPSVZ(const QVariant &urtedensko)
{
    const int cele = int(zubs::vZnesek(urtedensko).raw() / Money::Scale);
    return cele == 0 ? 40 : cele;
}

IzidOPSVZ sestaviRSOPSVZ(db::Connection &cnRV, db::Connection &cnZub, const PoljaOPSVZ &polja)
{
    IzidOPSVZ izid;
    const QDate datum = zub::beriDatum(polja.datum, zub::Dopolnitev::Da);
    if (!datum.isValid()) {
        static_cast<rv::Izid &>(izid) =
            rv::Izid::zavrnjen(rv::Izid::Vrsta::Vnos, QStringLiteral(" Vnesi datum obračuna!"),
                               QStringLiteral("Napaka"), rv::sporocilo::OK, QStringLiteral("datum"));
        return izid;
    }
    const auto zasebniki = cnRV.query(QStringLiteral(
        "select oznaka, davcna, ime, priimek, ulica, kraj, davcna_upravai, urtedensko, invalid "
        "from sifzaposleni where razmerje='Z'"));
    if (zasebniki.rows.isEmpty()) {
        static_cast<rv::Izid &>(izid) = rv::Izid::zavrnjen(
            rv::Izid::Vrsta::Podatki, QStringLiteral(" V bazi ni zasebnika !"), QStringLiteral("Napaka"));
        return izid;
    }
    const auto &z = zasebniki.rows.first();
    const QString oznaka = zubs::vNiz(z[0]);
    const auto maticni = cnZub.query(QStringLiteral("select Naziv, Naslov, kraj, telefon from maticni"));
    const QVector<QVariant> m = maticni.rows.isEmpty() ? QVector<QVariant>(4) : maticni.rows.first();

    auto rs = std::make_unique<db::Recordset>();
    for (const PoljeOPSVZ &p : poljaOPSVZ)
        rs->appendField(QString::fromLatin1(p.ime),
                        p.vrsta > 0     ? ado::adVarWChar
                        : p.vrsta == 0  ? ado::adCurrency
                        : p.vrsta == -1 ? ado::adInteger
                                        : ado::adBoolean,
                        p.vrsta > 0 ? p.vrsta : 0);
    rs->openFabricated();
    rs->addNew();
    // Texts longer than their field are cut to it.
    const auto besedilo = [&](const char *ime, const QString &t) {
        int dolzina = 0;
        for (const PoljeOPSVZ &p : poljaOPSVZ)
            if (qstrcmp(p.ime, ime) == 0)
                dolzina = p.vrsta;
        rs->setValue(QString::fromLatin1(ime), t.left(dolzina));
    };
    const auto niz = [](const QVariant &v) { return zubs::vNiz(v).trimmed(); };

    besedilo("HMESEC", mesecOPSVZ(datum));
    besedilo("HDAVCNA", niz(z[1]));
    besedilo("HIME", niz(z[2]));
    besedilo("HPRIIMEK", niz(z[3]));
    besedilo("HZASEBNIK", niz(m[0]));
    besedilo("HNASLOV", niz(m[1]));
    besedilo("HKRAJ", niz(m[2]));
    besedilo("HSEDEZ", niz(m[1]) + QLatin1Char(' ') + niz(m[2]));
    besedilo("HBIVALISCE", niz(z[4]) + QLatin1Char(' ') + niz(z[5]));
    besedilo("F040a", niz(z[4]));
    besedilo("WORKFLOWID", polja.vrstadokumenta);
    besedilo("F001", besediloDatuma(polja.Datumod));
    besedilo("F001a", besediloDatuma(polja.Datumdo));
    besedilo("F002", polja.razlog);
    besedilo("F030a", zubs::vNiz(m[3]));
    const QString urad = zubs::vNiz(z[6]);
    besedilo("F050a", urad);

    // An empty code is not found either.
    const auto uradi = cnRV.query(QStringLiteral("SELECT Naziv FROM davcne WHERE sifra = ?"), {urad});
    if (urad.trimmed().isEmpty() || uradi.rows.isEmpty()) {
        izid.dodaj(rv::Izid::Vrsta::Podatki, QStringLiteral("Davčna uprava ne obstaja v šifrantu!"),
                   QStringLiteral("Opozorilo"));
        besedilo("F050b", QStringLiteral("X"));
    } else {
        besedilo("F050b", zubs::vNiz(uradi.rows.first()[0]));
    }
    rs->setValue(QStringLiteral("F060"), urTedenskoOPSVZ(z[7]));
    rs->setValue(QStringLiteral("F070"), !z[8].isNull() && zubs::vZnesek(z[8]) == Money::fromInt(101));
    rs->setValue(QStringLiteral("F080"), false);

    if (zub::beriDatum(polja.DatumPrviDan, zub::Dopolnitev::Da).isValid()) {
        rs->setValue(QStringLiteral("F090"), QVariant(1));
        besedilo("F090a", besediloDatuma(polja.DatumPrviDan));
        besedilo("F090b_from", besediloDatuma(polja.DatumPolnicasOD));
        besedilo("F090b_to", besediloDatuma(polja.DatumPolnicasDO));
        besedilo("F090c_from", besediloDatuma(polja.DatumKrajsicasOD));
        besedilo("F090c_to", besediloDatuma(polja.DatumKrajsicasDO));
        besedilo("F090f", polja.sifrazadrzanosti);
        besedilo("F090h", polja.sifrainvalidnosti);
    }

    // Hours and bases of the calculated pay lines by the kind of their pay type.
    const auto ure = [&](const char *vrste) {
        const auto r = cnRV.query(
            QStringLiteral(
                "select sum(vrednost) as svrednost, sum(ur) as sur from prometvp left outer join vp "
                "on prometvp.vp=vp.sifra where delavec=? and datumo=? and vp.tip IN (") +
                QString::fromLatin1(vrste) + QStringLiteral(") and prometvp.status='O'"),
            {oznaka, datum});
        return r.rows.isEmpty() ? QVector<QVariant>(2) : r.rows.first();
    };
    const auto rd = ure("'R','D'");
    const auto n = ure("'N'");
    const auto f = ure("'F'");
    const int f120 = celeUre(rd[1]), f130 = celeUre(n[1]), f140 = celeUre(f[1]);
    rs->setValue(QStringLiteral("F120U"), f120);
    rs->setValue(QStringLiteral("F120ZO"), zubs::vZnesek(rd[0]).toVariant());
    rs->setValue(QStringLiteral("F130U"), f130);
    rs->setValue(QStringLiteral("F130ZO"), zubs::vZnesek(n[0]).toVariant());
    rs->setValue(QStringLiteral("F140U"), f140);
    rs->setValue(QStringLiteral("F150U"), QVariant(0));
    rs->setValue(QStringLiteral("F160U"), QVariant(0));
    rs->setValue(QStringLiteral("F170U"), f120 + f130 + f140);
    rs->setValue(QStringLiteral("F170ZO"), (zubs::vZnesek(rd[0]) + zubs::vZnesek(n[0])).toVariant());
    rs->setValue(QStringLiteral("F110U"), f120 + f130 + f140);
    const auto zas = cnRV.query(QStringLiteral("SELECT vrednost from razredi where razred='ZAS'"));
    rs->setValue(QStringLiteral("F110ZO"),
                 (zas.rows.isEmpty() ? Money() : zubs::vZnesek(zas.rows.first()[0])).toVariant());

    const auto prispevki = cnRV.query(
        QStringLiteral(
            "select sum(vrednost) as svrednost, max(procent) as sprocent, max(sifra) as ssifra, "
            "sum(neplacano) as sneplacano from prometp where delavec=? and datumo=? group by sifra"),
        {oznaka, datum});
    if (!prispevki.rows.isEmpty()) {
        for (const auto &v : prispevki.rows) {
            const PoljaPrispevkaOPSVZ *g = skupinaOPSVZ(zubs::vNiz(v[2]));
            if (!g)
                continue;
            rs->setValue(QString::fromLatin1(g->S), zubs::vZnesek(v[1]).toVariant());
            if (g->O)
                rs->setValue(QString::fromLatin1(g->O), zubs::vZnesek(v[3]).toVariant());
            rs->setValue(QString::fromLatin1(g->Z), zubs::vZnesek(v[0]).toVariant());
        }
        const auto vsota = [&](std::initializer_list<const char *> imena) {
            Money s;
            for (const char *ime : imena)
                s += zubs::vZnesek(rs->value(ime));
            return s;
        };
        const Money f240o = vsota({"F210O", "F220O", "F230O"});
        const Money f240z = vsota({"F210Z", "F220Z", "F230Z"});
        const Money f340z = vsota({"F310Z", "F320Z", "F330Z"});
        const Money f450z = vsota({"F410Z", "F420Z", "F430Z", "F440Z"});
        rs->setValue(QStringLiteral("F240O"), f240o.toVariant());
        rs->setValue(QStringLiteral("F240Z"), f240z.toVariant());
        rs->setValue(QStringLiteral("F340Z"), f340z.toVariant());
        rs->setValue(QStringLiteral("F450Z"), f450z.toVariant());
        rs->setValue(QStringLiteral("F500O"), f240o.toVariant());
        rs->setValue(QStringLiteral("F500P"), (f240z + f340z + f450z).toVariant());
    }
    besedilo("CSD", besediloDatuma(polja.Datumprijave));
    rs->update();
    izid.rs = std::move(rs);
    return izid;
}

} // namespace returns
