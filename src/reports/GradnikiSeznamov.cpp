#include "GradnikiSeznamov.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"

#include <QDate>
#include <QDateTime>

#include <cfenv>
#include <cmath>

namespace reports::gradniki
{

QString zaBazo(QString sql, bool sqlRV, const QString &iniGK)
{
    if (sqlRV)
        zubs::vSQLServer(sql, iniGK);
    return sql;
}

QHash<QString, VrstaPlacila> beriVrstePlacila(db::Connection &cn)
{
    QHash<QString, VrstaPlacila> vp;
    for (const auto &r :
         cn.query(QStringLiteral("SELECT sifra, naziv, tip, sk_prisp, sk_za_doh FROM vp")).rows) {
        const QString sifra = zubs::vNiz(r[0]);
        if (sifra.isEmpty())
            continue;
        // The first of two codes that differ only in letter case is the one a seek finds.
        if (vp.contains(kljuc(sifra)))
            continue;
        vp.insert(kljuc(sifra), {zubs::vNiz(r[1]), r[2].isNull() ? QVariant() : QVariant(zubs::vNiz(r[2])),
                                 zubs::vNiz(r[3]), !zubs::jePrazno(r[4])});
    }
    return vp;
}

QHash<QString, Zaposleni> beriZaposlene(db::Connection &cn)
{
    QHash<QString, Zaposleni> z;
    for (const auto &r :
         cn.query(QStringLiteral("SELECT oznaka, priimek, ime, davcna, ben FROM sifzaposleni")).rows) {
        const QString oznaka = zubs::vNiz(r[0]);
        if (oznaka.isEmpty() || z.contains(kljuc(oznaka)))
            continue;
        z.insert(kljuc(oznaka), {zubs::vNiz(r[1]), zubs::vNiz(r[2]), zubs::vNiz(r[3]),
                                 r[4].isNull() ? false : r[4].toDouble() != 0});
    }
    return z;
}

namespace
{

// n / d rounded half to even, in 128 bits.
__int128 deliSoda(__int128 n, __int128 d)
{
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 ar = r < 0 ? -r : r;
    const __int128 ad = d < 0 ? -d : d;
    if (ar * 2 > ad || (ar * 2 == ad && (q % 2) != 0))
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

Money izSurovega(__int128 q)
{
    if (q > INT64_MAX || q < -INT64_MAX)
        Money::overflow();
    return Money::fromRaw(int64_t(q));
}

Money zaokrozenProdukt(Money a, Money b, int64_t delitelj, int decimale)
{
    int64_t enota = 1;
    for (int i = std::clamp(decimale, 0, 4); i < 4; ++i)
        enota *= 10;
    // raw × raw is in units of 1e-8: back to 1e-4, then to the decimals asked.
    const __int128 p = __int128(a.raw()) * __int128(b.raw());
    return izSurovega(deliSoda(p, __int128(Money::Scale) * delitelj * enota) * enota);
}

} // namespace

Money odstotek(Money a, Money procent, int decimale)
{
    return zaokrozenProdukt(a, procent, 100, decimale);
}

Money zmnozi(Money a, Money b, int decimale)
{
    return zaokrozenProdukt(a, b, 1, decimale);
}

QVariant vDatum(const QVariant &v)
{
    if (v.isNull())
        return QVariant(QMetaType::fromType<QDate>());
    if (v.typeId() == QMetaType::QDate)
        return v;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

Money vValuto(double v)
{
    const long double x = (long double)v * Money::Scale;
    if (!std::isfinite(x) || std::fabs(x) > 9.2e18L)
        Money::overflow();
    // The default rounding mode takes halves to the even neighbour.
    const int prej = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(x);
    std::fesetround(prej);
    return Money::fromRaw(int64_t(r));
}

std::unique_ptr<db::Recordset> zgradiRS(const std::vector<Polje> &polja, QList<QVector<QVariant>> &&vrstice)
{
    auto rs = std::make_unique<db::Recordset>();
    db::QueryResult izid;
    for (const Polje &p : polja) {
        rs->appendField(QString::fromUtf8(p.ime), p.tip, p.velikost);
        db::ColumnInfo c;
        c.name = QString::fromUtf8(p.ime);
        c.type = p.tip;
        c.definedSize = p.velikost;
        izid.columns.append(c);
    }
    izid.rows = std::move(vrstice);
    rs->openFromResult(std::move(izid), nullptr, QString(), db::adLockBatchOptimistic);
    return rs;
}

} // namespace reports::gradniki
