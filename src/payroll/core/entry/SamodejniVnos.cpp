#include "SamodejniVnos.h"

#include "Vrednotenje.h"

#include <QSet>

namespace payroll
{

namespace
{

QVariant obrezan(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    return v.toString().trimmed();
}

PlacilnaVrstica samodejna(const ZaposleniVnosa &z, const QDate &datum, const QString &vp, Money procent)
{
    PlacilnaVrstica v;
    v.delavec = z.oznaka.trimmed();
    v.datumo = datum;
    v.nalog = obrezan(z.strmVrednost);
    v.vp = vp.trimmed();
    v.procent = procent;
    v.ur = Money();
    v.revizija = false;
    return v;
}

} // namespace

int minulodelo(db::Connection &rv, const ZaposleniVnosa &z, const QDate &datum)
{
    const db::QueryResult vps = rv.query(
        QStringLiteral("Select sifra, ure_proc from vp where ure_proc='M' or ure_proc='S' or ure_proc='L'"));
    if (vps.rows.isEmpty() || !z.prihod.isValid())
        return 0;
    const Doba d = izracunajDobo(z.prihod, datum, z.dobaLet, z.dobaMes, z.dobaDni);
    auto lestvica = [&](int leta, const char *stolpec) {
        const QVariant v = rv.scalar(
            QStringLiteral("select %1 from lestvica where let=?").arg(QLatin1String(stolpec)), {leta});
        return Money::fromVariant(v);
    };
    const Money stalnost = lestvica(d.letPodjetje, "stalnost");
    const Money minulo = lestvica(d.letDoba, "min_delo");

    QSet<QString> obstojece;
    for (const auto &r :
         rv.query(QStringLiteral("select vp from prometvp where delavec=? and datumo=?"), {z.oznaka, datum})
             .rows)
        obstojece.insert(r.value(0).toString());
    PisecPrometa pisec(rv, QString());
    int dodanih = 0;
    for (const auto &r : vps.rows) {
        const QString sifra = r.value(0).toString();
        const QString nacin = r.value(1).toString();
        Money procent = nacin == QLatin1String("M")   ? minulo
                        : nacin == QLatin1String("S") ? stalnost
                                                      : minulo + stalnost;
        if (procent.isZero() || obstojece.contains(sifra))
            continue;
        pisec.dodaj(samodejna(z, datum, sifra, procent));
        obstojece.insert(sifra.trimmed());
        ++dodanih;
    }
    return dodanih;
}

int stimulacije(db::Connection &rv, db::Connection &zub, const ZaposleniVnosa &z, const QDate &datum)
{
    const db::QueryResult vrstice =
        rv.query(QStringLiteral("Select vp, procent from delproc where delavec=?"), {z.oznaka});
    PisecPrometa pisec(rv, QString());
    int dodanih = 0;
    // A line without a cost centre counts as a line of the empty cost centre.
    auto obstaja = [&](const QString &vp, const QString *nalog) {
        for (const auto &r :
             rv.query(QStringLiteral("select vp, nalog from prometvp where delavec=? and datumo=?"),
                      {z.oznaka, datum})
                 .rows)
            if (r.value(0).toString() == vp && (!nalog || r.value(1).toString() == *nalog))
                return true;
        return false;
    };
    for (const auto &v : vrstice.rows) {
        const QString vp = v.value(0).toString();
        const db::QueryResult tip = rv.query(QStringLiteral("select aoprek from vp where sifra=?"), {vp});
        if (tip.rows.isEmpty())
            continue;
        const bool strm = tip.rows.first().value(0).toString() == QLatin1String("STRM");
        const QVariant pv = v.value(1);
        const bool brezProcenta = !pv.isValid() || pv.isNull();
        const Money procent = Money::fromVariant(pv);
        if (!strm && !brezProcenta && procent < Money::fromInt(999)) {
            if (!obstaja(vp, nullptr)) {
                pisec.dodaj(samodejna(z, datum, vp, procent.isZero() ? Money::fromInt(100) : procent));
                ++dodanih;
            }
            continue;
        }
        const db::QueryResult nalogi =
            rv.query(QStringLiteral("Select distinct nalog from prometvp where delavec=? and datumo=?"),
                     {z.oznaka, datum});
        for (const auto &n : nalogi.rows) {
            const QString nalog = n.value(0).toString();
            const bool ze = obstaja(vp.trimmed(), &nalog);
            PlacilnaVrstica nova = samodejna(z, datum, vp, procent);
            nova.nalog = n.value(0).isNull() ? QVariant() : QVariant(nalog.trimmed());
            if (!strm) {
                const db::QueryResult nv =
                    zub.query(QStringLiteral("select procentuspeha from nalogi where nalog=?"), {nalog});
                if (nv.rows.isEmpty() || ze)
                    continue;
                const Money uspeh = Money::fromVariant(nv.rows.first().value(0));
                if (uspeh.isZero())
                    continue;
                nova.procent = uspeh;
            } else if (ze) {
                continue;
            }
            pisec.dodaj(nova);
            ++dodanih;
        }
    }
    return dodanih;
}

Money steviloUr(db::Connection &rv, const QString &oznaka, const QDate &datum)
{
    Money vsota;
    for (const auto &r :
         rv.query(QStringLiteral("select p.ur from prometvp p left join vp on p.vp=vp.sifra "
                                 "where p.delavec=? and p.datumo=? and coalesce(vp.tip,'')<>'D'"),
                  {oznaka, datum})
             .rows)
        vsota += Money::fromVariant(r.value(0));
    return vsota;
}

int izravnaj(db::Connection &rv, const ZaposleniVnosa &z, const QDate &datum, Money ure)
{
    if (!datum.isValid() || z.izravnava != QLatin1String("D") || !z.aktiven)
        return 0;
    const Money stetje = steviloUr(rv, z.oznaka, datum);
    if (stetje == ure)
        return 0;
    PlacilnaVrstica v = samodejna(z, datum, QStringLiteral("39"), Money::fromInt(100));
    v.ur = ure - stetje;
    PisecPrometa(rv, QString()).dodaj(v);
    return 1;
}

int izravnajleto(db::Connection &rv, const ZaposleniVnosa &z, const QDate &datum)
{
    if (!datum.isValid() || z.izravnava != QLatin1String("D") || !z.aktiven)
        return 0;
    Money vsota;
    for (const auto &r :
         rv.query(QStringLiteral("select ur from prometvp where delavec=? and datumo>=? and datumo<? "
                                 "and (vp='38' or vp='39')"),
                  {z.oznaka, QDate(datum.year(), 1, 1), QDate(datum.year() + 1, 1, 1)})
             .rows)
        vsota += Money::fromVariant(r.value(0));
    const db::QueryResult vp38 = rv.query(QStringLiteral("select procent from vp where sifra='38'"));
    if (vsota >= Money() || vp38.rows.isEmpty())
        return 0;
    PlacilnaVrstica v =
        samodejna(z, datum, QStringLiteral("38"), Money::fromVariant(vp38.rows.first().value(0)));
    v.ur = -vsota;
    PisecPrometa(rv, QString()).dodaj(v);
    return 1;
}

} // namespace payroll
