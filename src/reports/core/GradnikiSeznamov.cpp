#include "GradnikiSeznamov.h"

#include "db/Connection.h"
#include "db/Criteria.h"
#include "db/Recordset.h"
#include "db/RowCells.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace reports::gradniki
{

int &razmikDogodkov()
{
    static int ms = 100;
    return ms;
}

std::function<void()> dogodkiMedBranjem()
{
    auto ura = std::make_shared<QElapsedTimer>();
    ura->start();
    return [ura] {
        if (ura->elapsed() < razmikDogodkov())
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ura->restart();
    };
}

QString zaBazo(QString sql, bool sqlRV, const QString &iniGK,
               const std::function<void(const QString &)> &poslano)
{
    if (sqlRV)
        zubs::vSQLServer(sql, iniGK);
    if (poslano)
        poslano(sql);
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
        const QString naziv = zubs::vNiz(r[1]);
        vp.insert(kljuc(sifra),
                  {naziv, naziv.left(30), r[2].isNull() ? QVariant() : QVariant(zubs::vNiz(r[2])),
                   zubs::vNiz(r[3]), !zubs::jePrazno(r[4])});
    }
    return vp;
}

QString nizCelice(const db::Cell &c)
{
    if (c.kind == db::Cell::Text)
        return *c.s;
    return c.kind == db::Cell::Null ? QString() : zubs::vNiz(c.toVariant());
}

Money znesekCelice(const db::Cell &c)
{
    if (c.kind == db::Cell::Null)
        return Money();
    return zubs::vZnesek(c.toVariant());
}

QHash<QString, ZaposleniSeznama> beriZaposlene(db::Connection &cn)
{
    QHash<QString, ZaposleniSeznama> z;
    for (const auto &r :
         cn.query(QStringLiteral("SELECT oznaka, priimek, ime, davcna, ben FROM sifzaposleni")).rows) {
        const QString oznaka = zubs::vNiz(r[0]);
        if (oznaka.isEmpty() || z.contains(kljuc(oznaka)))
            continue;
        const QString priimek = zubs::vNiz(r[1]), ime = zubs::vNiz(r[2]);
        z.insert(kljuc(oznaka), {priimek, ime, zubs::vNiz(r[3]), priimek + QLatin1Char(' ') + ime,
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

namespace
{

// The rows stably ordered by a text column as the recordset's Sort compares it. The keys
// are few against the rows (pay types, names), so each distinct key is compared once and
// the rows are dealt into their keys' places.
void urediPoBesedilu(QList<QVector<QVariant>> &vrstice, int stolpec, int tip)
{
    QHash<QString, int> kljuci;
    std::vector<QVariant> vrednosti;
    std::vector<std::vector<int>> vrsticeKljuca;
    for (int i = 0; i < int(vrstice.size()); ++i) {
        const QVariant &v = vrstice[i][stolpec];
        const QString k = v.isNull() ? QString() : v.toString();
        auto it = kljuci.constFind(k);
        if (it == kljuci.cend()) {
            it = kljuci.insert(k, int(vrednosti.size()));
            vrednosti.push_back(v);
            vrsticeKljuca.emplace_back();
        }
        vrsticeKljuca[size_t(*it)].push_back(i);
    }
    std::vector<int> red(vrednosti.size());
    for (size_t i = 0; i < red.size(); ++i)
        red[i] = int(i);
    std::stable_sort(red.begin(), red.end(), [&](int a, int b) {
        return ado::compareValues(vrednosti[size_t(a)], vrednosti[size_t(b)], tip) < 0;
    });
    QList<QVector<QVariant>> urejene;
    urejene.reserve(vrstice.size());
    for (size_t i = 0; i < red.size();) {
        // Keys the Sort takes as equal (letter case) keep their rows in the order added.
        std::vector<int> skupaj = vrsticeKljuca[size_t(red[i])];
        size_t j = i + 1;
        for (; j < red.size() &&
               ado::compareValues(vrednosti[size_t(red[i])], vrednosti[size_t(red[j])], tip) == 0;
             ++j)
            skupaj.insert(skupaj.end(), vrsticeKljuca[size_t(red[j])].begin(),
                          vrsticeKljuca[size_t(red[j])].end());
        if (j > i + 1)
            std::sort(skupaj.begin(), skupaj.end());
        for (int v : skupaj)
            urejene.append(std::move(vrstice[v]));
        i = j;
    }
    vrstice = std::move(urejene);
}

} // namespace

std::unique_ptr<db::Recordset> zgradiRS(const std::vector<Polje> &polja, QList<QVector<QVariant>> &&vrstice,
                                        const char *uredi)
{
    for (size_t i = 0; uredi && i < polja.size(); ++i)
        if (qstrcmp(polja[i].ime, uredi) == 0)
            urediPoBesedilu(vrstice, int(i), polja[i].tip);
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
