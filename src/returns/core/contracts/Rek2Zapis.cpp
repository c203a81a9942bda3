#include "Rek2Zapis.h"

#include "Money.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "text/zubs_text.h"

#include <QHash>

namespace returns
{

namespace
{

// The boxes in the order of the form; a size marks a text field.
struct PoljeREK {
    const char *ime;
    int besedilo; // 0 for currency
};

const PoljeREK poljaREK[] = {
    {"a010", 40},    {"a010XML", 10}, {"a011", 40},    {"a011XML", 10}, {"a012", 10},    {"a013", 0},
    {"a014", 0},     {"a015", 0},     {"a101", 0},     {"a102", 0},     {"a103", 0},     {"a104", 0},
    {"a104a", 0},    {"a105", 0},     {"a106", 0},     {"a107", 0},     {"a2101", 0},    {"a2102", 0},
    {"a2103", 0},    {"a2104", 0},    {"a2105", 0},    {"a2105a", 0},   {"a2106", 0},    {"a2107", 0},
    {"a2108", 0},    {"a3101", 0},    {"a3102", 0},    {"a3103", 0},    {"a3104", 0},    {"a3104a", 0},
    {"a3105", 0},    {"a3106", 0},    {"a201a", 0},    {"a202a", 0},    {"a203a", 0},    {"a204a", 0},
    {"a221a", 0},    {"a222a", 0},    {"a301a", 0},    {"a302a", 0},    {"a303a", 0},    {"a304a", 0},
    {"a321a", 0},    {"a322a", 0},    {"a201b", 40},   {"a202b", 40},   {"a203b", 40},   {"a204b", 40},
    {"a221b", 40},   {"a222b", 40},   {"a301b", 40},   {"a302b", 40},   {"a303b", 40},   {"a304b", 40},
    {"a321b", 40},   {"a322b", 40},   {"a201c", 0},    {"a202c", 0},    {"a203c", 0},    {"a204c", 0},
    {"a221c", 0},    {"a222c", 0},    {"a301c", 0},    {"a302c", 0},    {"a303c", 0},    {"a304c", 0},
    {"a321c", 0},    {"a322c", 0},    {"opds", 0},     {"opdp", 0},     {"opdz", 0},     {"AR2015a", 0},
    {"AR2015b", 0},  {"AR2016", 0},   {"AR2101", 0},   {"AR2102", 0},   {"AR2103", 0},   {"AR2104", 0},
    {"AR2105", 0},   {"AR2106", 0},   {"AR2106a", 0},  {"AR2107", 0},   {"AR2108", 0},   {"AR2109", 0},
    {"AR2110", 0},   {"AR2201a", 0},  {"AR2201c", 0},  {"AR2202c", 0},  {"AR2203a", 0},  {"AR2203c", 0},
    {"AR2204a", 0},  {"AR2204c", 0},  {"AR2205c", 0},  {"AR2201b", 40}, {"AR2202b", 40}, {"AR2203b", 40},
    {"AR2204b", 40}, {"AR2205b", 40}, {"AR2221b", 40}, {"AR2222b", 40}, {"AR2221a", 0},  {"AR2221c", 0},
    {"AR2222a", 0},  {"AR2222c", 0},
};

// Which boxes a line code writes: amount (c), account (b) and rate (a); an empty name writes nothing.
struct VrsticaREK {
    const char *aop;
    QList<const char *> c, b, a;
    int skupnaVsota; // 1: the 2xx total and the AR22 total, 2: the AR22 total, 3: the 3xx total
    const char *stevilo;
};

const QList<VrsticaREK> &vrsticeREK()
{
    static const QList<VrsticaREK> v = {
        {"201", {"a201c", "AR2201c"}, {"a201b", "AR2201b"}, {"a201a", "AR2201a"}, 1, nullptr},
        {"202", {"a202c", "AR2202c"}, {"a202b", "AR2202b"}, {"a202a"}, 1, nullptr},
        {"203", {"a203c", "AR2203c"}, {"a203b", "AR2203b"}, {"a203a", "AR2203a"}, 1, nullptr},
        {"204", {"AR2204c"}, {"AR2204b"}, {"AR2204a"}, 2, nullptr},
        {"221", {"a221c", "AR2221c"}, {"a221b", "AR2221b"}, {"a221a", "AR2221a"}, 0, "AR2015b"},
        {"222", {"a222c", "AR2222c"}, {"a222b", "AR2222b"}, {"a222a", "AR2222a"}, 0, "AR2015a"},
        {"301", {"a301c"}, {"a301b"}, {"a301a"}, 3, nullptr},
        {"302", {"a302c"}, {"a302b"}, {"a302a"}, 3, nullptr},
        {"303", {"a303c"}, {"a303b"}, {"a303a"}, 3, nullptr},
        {"321", {"a321c"}, {"a321b"}, {"a321a"}, 0, nullptr},
        {"322", {"a322c"}, {"a322b"}, {"a322a"}, 0, nullptr},
        {"OPD", {"opdz"}, {}, {"opdp"}, 0, "opds"},
    };
    return v;
}

} // namespace

VsoteREK2 vsoteREK2(db::Connection &cn, const QString &pogoj)
{
    const auto s =
        cn.query(QStringLiteral("SELECT max( datumi) as sdatumi,sum(znesek) as sbruto,sum(neto) as sneto, "
                                "max(olajsava)  as solajsava,sum(prejemek2) as sneobdavceno, "
                                "max(vrstaizplacila) as svrstaizplacila,count(delavec) as stevilo,"
                                "sum(normirani) as snormirani from rek2 where ") +
                 pogoj)
            .rows.value(0, QVector<QVariant>(8));
    return {zubs::vZnesek(s[1]), zubs::vZnesek(s[2]), zubs::vZnesek(s[3]), zubs::vZnesek(s[4]),
            zubs::vZnesek(s[7])};
}

QList<SkupinaREK2> skupineREK2(db::Connection &cn, const QString &pogoj)
{
    QList<SkupinaREK2> out;
    const auto skupine =
        cn.query(QStringLiteral("Select sum(znesek) as znesek,count(sifra) as opds, max(sifra) as "
                                "sifra,max(sd) as sd,max(stopnja) as procent  from rek2promet where ") +
                 pogoj + QStringLiteral(" group by sifra "))
            .rows;
    for (const auto &g : skupine) {
        const auto pr = cn.query(QStringLiteral("select aop, ziro from prisprek where sd = ? and sifra = ?"),
                                 {g[3].toString(), g[2].toString()})
                            .rows;
        if (pr.isEmpty())
            continue;
        out.append({pr.first()[0].toString(), pr.first()[1].toString(), zubs::vZnesek(g[0]),
                    zubs::vZnesek(g[4]), g[1].toLongLong()});
    }
    return out;
}

std::unique_ptr<db::Recordset> oldsestaviRSREK(db::Connection &cn, const VhodREK2 &v)
{
    auto rek = std::make_unique<db::Recordset>();
    for (const PoljeREK &p : poljaREK)
        rek->appendField(QString::fromLatin1(p.ime), p.besedilo ? ado::adVarWChar : ado::adCurrency,
                         p.besedilo);
    rek->openFabricated();

    const auto R = [&](Money m) { return m.round(v.zaokrObrazec, Money::Rounding::HalfEven); };

    const VsoteREK2 vs = vsoteREK2(cn, v.pogoj);
    const Money sbruto = vs.bruto, sneto = vs.neto, solajsava = vs.olajsava, sneobdavceno = vs.neobdavceno,
                snormirani = vs.normirani;

    Money bruto02, bruto03, bruto04, osnova02, osnova03, brutoRez, brutoNerez;
    int rezidenti = 0, nerezidenti = 0;
    // Resident or not, by the recipient's mark; a recipient missing from the list counts in neither.
    QHash<QString, bool> nerezident;
    for (const auto &z : cn.query(QStringLiteral("SELECT oznaka, nerezident FROM sifzaposleni")).rows)
        nerezident.insert(z[0].toString(), z[1].toBool());
    const auto placila =
        cn.query(QStringLiteral("select skzadoh, znesek, normirani, delavec from rek2 where ") + v.pogoj)
            .rows;
    for (const auto &r : placila) {
        if (v.naVrstico)
            v.naVrstico();
        const QString skupina = r[0].toString();
        const Money znesek = zubs::vZnesek(r[1]);
        const Money osnova = znesek - zubs::vZnesek(r[2]);
        if (skupina == QLatin1String("02")) {
            bruto02 += znesek;
            osnova02 += osnova;
        } else if (skupina == QLatin1String("03")) {
            bruto03 += znesek;
            osnova03 += osnova;
        } else if (skupina == QLatin1String("04")) {
            bruto04 += znesek;
        }
        const auto oseba = nerezident.constFind(r[3].toString());
        if (oseba == nerezident.cend())
            continue;
        if (*oseba) {
            ++nerezidenti;
            brutoNerez += znesek;
        } else {
            ++rezidenti;
            brutoRez += znesek;
        }
    }

    rek->addNew();
    const auto nastavi = [&](const char *ime, Money m) { rek->setValue(QString::fromLatin1(ime), m); };
    nastavi("AR2015a", Money());
    nastavi("AR2015b", Money());
    rek->setValue(QStringLiteral("a010"), v.vrstaizplacila);
    const QVariant rekKoda = cn.scalar(QStringLiteral("SELECT REK FROM doh WHERE sifra = ?"), {v.sd});
    const bool imaDoh =
        cn.scalar(QStringLiteral("SELECT COUNT(*) FROM doh WHERE sifra = ?"), {v.sd}).toInt() > 0;
    if (imaDoh)
        rek->setValue(QStringLiteral("a010XML"), rekKoda.isNull() ? QString() : rekKoda.toString());
    rek->setValue(QStringLiteral("a011"), v.obdobje);
    rek->setValue(QStringLiteral("a011XML"), v.odDatuma.toString(QStringLiteral("MM.yyyy")));
    {
        QDate d = v.datumi.toDate();
        if (!d.isValid())
            d = QDate::fromString(v.datumi.toString().left(10), Qt::ISODate);
        rek->setValue(QStringLiteral("a012"),
                      d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    }
    nastavi("a013", Money::fromInt(rezidenti));
    nastavi("a014", Money::fromInt(nerezidenti));
    const Money rBruto = R(sbruto), rNormirani = R(snormirani);
    nastavi("a015", R(sneto));
    nastavi("a101", rBruto);
    nastavi("a102", R(bruto02));
    nastavi("a103", R(bruto03));
    nastavi("a104", rNormirani);
    nastavi("a104a", solajsava);
    nastavi("a105", rBruto - rNormirani);
    nastavi("a106", Money());
    nastavi("a107", R(osnova03));
    nastavi("a2101", rBruto);
    nastavi("a2102", R(bruto02));
    nastavi("a2103", R(bruto03));
    nastavi("a2104", R(bruto04));
    nastavi("a2105", rNormirani);
    nastavi("a2105a", solajsava);
    nastavi("a2106", rBruto - rNormirani);
    nastavi("a2107", Money());
    nastavi("a2108", R(osnova02) + R(osnova03));
    nastavi("a3101", rBruto);
    nastavi("a3102", R(bruto02));
    nastavi("a3103", R(bruto03));
    nastavi("a3104", rNormirani);
    nastavi("a3104a", solajsava);
    nastavi("a3105", rBruto - rNormirani);
    nastavi("a3106", Money());
    nastavi("AR2016", R(sneto));
    nastavi("AR2101", R(brutoRez));
    nastavi("AR2103", R(brutoNerez));
    nastavi("AR2104", R(sneobdavceno));
    nastavi("AR2106", rNormirani);
    nastavi("AR2106a", solajsava);
    nastavi("AR2107", rBruto - R(sneobdavceno) - rNormirani);

    Money skupaj2, skupaj3, skupaj22;
    for (const SkupinaREK2 &g : skupineREK2(cn, v.pogoj)) {
        const QString &aop = g.aop;
        const QString &racun = g.racun;
        const Money z = R(g.znesek);
        const Money p = g.procent;
        for (const VrsticaREK &vr : vrsticeREK()) {
            if (aop != QLatin1String(vr.aop))
                continue;
            for (const char *c : vr.c)
                nastavi(c, z);
            for (const char *b : vr.b)
                rek->setValue(QString::fromLatin1(b), racun);
            for (const char *a : vr.a)
                nastavi(a, p);
            if (vr.stevilo)
                nastavi(vr.stevilo, Money::fromInt(g.stevilo));
            if (vr.skupnaVsota == 1) {
                skupaj2 += z;
                skupaj22 += z;
            } else if (vr.skupnaVsota == 2) {
                skupaj22 += z;
            } else if (vr.skupnaVsota == 3) {
                skupaj3 += z;
            }
        }
    }
    nastavi("a204c", skupaj2);
    nastavi("a304c", skupaj3);
    nastavi("AR2205c", skupaj22);
    rek->update();
    return rek;
}

} // namespace returns
