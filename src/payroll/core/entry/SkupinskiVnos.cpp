#include "SkupinskiVnos.h"

#include "Vrednotenje.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <cmath>

namespace payroll
{

Obseg Obseg::dopolnjen() const
{
    Obseg o = *this;
    if (jePrazen(o.do_))
        o.do_ = o.od;
    return o;
}

bool Obseg::vsebuje(const QString &oznaka) const
{
    if (jePrazen(od))
        return true;
    if (jePrazen(do_))
        return oznaka == od;
    return QString::compare(od, oznaka) <= 0 && QString::compare(oznaka, do_) <= 0;
}

QList<ZaposleniVnosa> izberiZaposlene(db::Connection &rv, const Obseg &obseg, const QString &dodatniPogoj)
{
    QString sql = QStringLiteral("Select * from sifzaposleni where aktiven=true") + dodatniPogoj;
    QVariantList p;
    if (!jePrazen(obseg.od)) {
        sql += QStringLiteral(" and oznaka>=? and oznaka<=?");
        p << obseg.od << obseg.do_;
    }
    sql += QStringLiteral(" order by oznaka");
    db::Recordset rs;
    rs.open(sql, &rv, db::adLockReadOnly, db::adCmdText, p);
    QList<ZaposleniVnosa> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << ZaposleniVnosa::izVrstice(rs);
    return out;
}

namespace
{
QVariant strmObrezan(const ZaposleniVnosa &z)
{
    return z.strmVrednost.isNull() ? QVariant() : QVariant(z.strm.trimmed());
}

// Whether the employee already has a line of the code in the run: the group entries add none then.
bool imaVrstico(db::Connection &rv, Tabela tabela, const QString &delavec, const QDate &datum,
                const QString &koda)
{
    const QString sql =
        tabela == Tabela::Placila
            ? QStringLiteral("select count(*) from prometvp where delavec=? and datumo=? and vp=?")
            : QStringLiteral("select count(*) from prometd where delavec=? and datumo=? and sifra=?");
    return rv.scalar(sql, {delavec, datum, koda}).toInt() > 0;
}

// The range as the mass commands read it: both bounds, or only the lower one for one employee.
void pogojObsega(const Obseg &obseg, const QString &stolpec, QString &sql, QVariantList &p)
{
    if (!jePrazen(obseg.do_)) {
        sql += QStringLiteral(" AND %1>=? AND %1<=?").arg(stolpec);
        p << obseg.od << obseg.do_;
    } else if (!jePrazen(obseg.od)) {
        sql += QStringLiteral(" AND %1=?").arg(stolpec);
        p << obseg.od;
    }
}

// Adds a line for each chosen employee in one transaction; `izpolni` fills what is its own
// and tells whether the employee gets one. The number of lines added.
template <typename Vrstica, typename Izpolni>
int dodajVsem(db::Connection &rv, const Obseg &obseg, const QDate &datum, const QString &uporabnik,
              Izpolni izpolni)
{
    db::Transakcija t(rv);
    PisecPrometa pisec(rv, uporabnik);
    int dodanih = 0;
    for (const ZaposleniVnosa &z : izberiZaposlene(rv, obseg.dopolnjen())) {
        Vrstica v;
        if (!izpolni(z, v))
            continue;
        v.delavec = z.oznaka.trimmed();
        v.datumo = datum;
        v.nalog = strmObrezan(z);
        pisec.dodaj(v);
        ++dodanih;
    }
    t.potrdi();
    return dodanih;
}
} // namespace

int dodajPlacila(db::Connection &rv, const Obseg &obseg, const QDate &datum, const QString &vp, Money ur,
                 Money znesek, const QString &uporabnik)
{
    if (jePrazen(vp) || (ur.isZero() && znesek.isZero()))
        return 0;
    const db::QueryResult tip = rv.query(QStringLiteral("select procent from vp where sifra=?"), {vp});
    if (tip.rows.isEmpty())
        return 0;
    const Money procent = Money::fromVariant(tip.rows.first().value(0));
    return dodajVsem<PlacilnaVrstica>(rv, obseg, datum, uporabnik,
                                      [&](const ZaposleniVnosa &z, PlacilnaVrstica &v) {
                                          if (imaVrstico(rv, Tabela::Placila, z.oznaka, datum, vp))
                                              return false;
                                          v.vp = vp;
                                          v.procent = procent;
                                          v.ur = ur;
                                          v.vrednost = znesek;
                                          return true;
                                      });
}

int dodajDodatke(db::Connection &rv, const Obseg &obseg, const QDate &datum, const QString &sifra,
                 Money znesek, Money dni, const QString &uporabnik)
{
    if (jePrazen(sifra))
        return 0;
    const db::QueryResult kind =
        rv.query(QStringLiteral("select izracun from dodatki where sifra=?"), {sifra});
    if (kind.rows.isEmpty())
        return 0;
    const QString izracun = kind.rows.first().value(0).toString();
    return dodajVsem<DodatnaVrstica>(
        rv, obseg, datum, uporabnik, [&](const ZaposleniVnosa &z, DodatnaVrstica &v) {
            int stdni = 0;
            Money nadan, vrednost;
            auto ure = [&](const char *zastavica) {
                const QVariant s =
                    rv.scalar(QStringLiteral("Select sum(ur) as sur from prometvp inner join vp on "
                                             "prometvp.vp=vp.sifra where delavec=? and datumo=? and %1=true")
                                  .arg(QLatin1String(zastavica)),
                              {z.oznaka, datum});
                // Whole hours first, then whole days, both halves to even.
                const double cele = std::nearbyint(Money::fromVariant(s).toDouble());
                return int(std::nearbyint(cele / 8.0));
            };
            auto relacija = [&](bool mesecno) {
                if (jePrazen(z.relacija))
                    return Money();
                const db::QueryResult r =
                    rv.query(QStringLiteral("select znesekdan, znesekmes from relacije where relacija=?"),
                             {z.relacija});
                return r.rows.isEmpty() ? Money() : Money::fromVariant(r.rows.first().value(mesecno ? 1 : 0));
            };
            if (izracun == QLatin1String("1") || izracun == QLatin1String("2")) {
                stdni = ure(izracun == QLatin1String("1") ? "prehrana" : "prevoz");
                nadan = znesek;
            } else if (izracun == QLatin1String("3")) {
                stdni = ure("prevoz");
                nadan = relacija(false);
            } else if (izracun == QLatin1String("4")) {
                stdni = 1;
                nadan = relacija(true);
            } else {
                stdni = int(std::nearbyint(dni.toDouble()));
                nadan = znesek;
            }
            vrednost = nadan.times(Money::fromInt(stdni));
            if (vrednost.isZero())
                return false;
            if (imaVrstico(rv, Tabela::Dodatki, z.oznaka, datum, sifra))
                return false;
            v.sifra = sifra;
            v.stdni = stdni;
            v.nadan = nadan;
            v.vrednost = vrednost;
            return true;
        });
}

int brisiVrstice(db::Connection &rv, Tabela tabela, const QDate &datum, const QString &koda,
                 const Obseg &obseg)
{
    const bool placila = tabela == Tabela::Placila;
    QString sql = placila ? QStringLiteral("DELETE FROM prometvp WHERE datumo=?")
                          : QStringLiteral("DELETE FROM prometd WHERE datumo=?");
    QVariantList p{datum};
    if (!koda.isEmpty()) {
        sql += placila ? QStringLiteral(" AND vp=?") : QStringLiteral(" AND sifra=?");
        p << koda;
    }
    pogojObsega(obseg, QStringLiteral("delavec"), sql, p);
    db::Transakcija t(rv);
    const int n = rv.execute(sql, p);
    t.potrdi();
    return n;
}

int dvigniUrnePostavke(db::Connection &rv, const Obseg &obseg, Money procent)
{
    QString sql =
        QStringLiteral("select oznaka, brutoura from sifzaposleni where razmerje='D' and aktiven=true");
    QVariantList p;
    pogojObsega(obseg, QStringLiteral("oznaka"), sql, p);
    const db::QueryResult rows = rv.query(sql, p);
    if (rows.rows.isEmpty() || procent <= Money())
        return 0;
    db::Transakcija t(rv);
    int n = 0;
    for (const auto &r : rows.rows) {
        const Money postavka = Money::fromVariant(r.value(1));
        // rate x (100 + raise) as currency, then / 100 to four decimals, halves to even.
        const Money produkt = postavka.times(Money::fromInt(100) + procent);
        const Money nova = Money::fromRaw(produkt.raw()).dividedBy(100.0);
        rv.execute(QStringLiteral("update sifzaposleni set brutoura=? where oznaka=?"),
                   {QVariant::fromValue(nova), r.value(0)});
        ++n;
    }
    t.potrdi();
    return n;
}

int prenesiIzDelovnihNalogov(db::Connection &rv, db::Connection &dn, const Obseg &obseg, const QDate &datum,
                             const QString &vp, const QString &uporabnik)
{
    if (jePrazen(vp))
        return 0;
    db::Transakcija t(rv);
    PisecPrometa pisec(rv, uporabnik);
    int dodanih = 0; // 32 bits: a month of bookings may well pass 32,767 lines
    for (const ZaposleniVnosa &z : izberiZaposlene(rv, obseg.dopolnjen())) {
        const db::QueryResult r = dn.query(
            QStringLiteral("Select SUM(NORMAUR) AS SUR, MAX(OP) AS VP, MAX(NALOG) AS DN, MAX(DELAVEC) from "
                           "TELMOOPERACIJE where NORMAUR IS NOT NULL AND delavec=? and MONTH(datum)=? AND "
                           "YEAR(DATUM)=? GROUP BY OP,NALOG,DATUM"),
            {z.oznaka, datum.month(), datum.year()});
        for (const auto &g : r.rows) {
            QString koda = g.value(1).toString();
            if (jePrazen(koda))
                koda = vp;
            const db::QueryResult tip =
                rv.query(QStringLiteral("select sifra, procent from vp where sifra=?"), {koda});
            if (tip.rows.isEmpty())
                continue;
            PlacilnaVrstica v;
            v.delavec = z.oznaka.trimmed();
            v.datumo = datum;
            v.nalog = g.value(2).isNull() ? QVariant() : QVariant(g.value(2).toString().trimmed());
            v.vp = koda;
            v.procent = Money::fromVariant(tip.rows.first().value(1));
            v.ur = Money::fromVariant(g.value(0));
            pisec.dodaj(v);
            ++dodanih;
        }
    }
    t.potrdi();
    return dodanih;
}

int obstojeceVrstice(db::Connection &cn, const QString &nalog, const QDate &datum)
{
    return cn
        .scalar(QStringLiteral("select count(*) from prometvp where nalog=? and datumo=?"), {nalog, datum})
        .toInt();
}

RezultatPrenosa prenesiPromet(db::Connection &vir, db::Connection &cilj, const QString &nalog,
                              const QDate &datum, bool brisi)
{
    RezultatPrenosa r;
    const db::QueryResult izvor =
        vir.query(QStringLiteral("Select * from prometvp where nalog=? and datumo=?"), {nalog, datum});
    const QStringList ciljniStolpci = cilj.columnNames(QStringLiteral("prometvp"));
    QStringList stolpci;
    QList<int> indeksi;
    for (int i = 0; i < izvor.columns.size(); ++i) {
        const QString ime = izvor.columns.at(i).name;
        if (ime.compare(QLatin1String("kljuc"), Qt::CaseInsensitive) == 0)
            continue;
        bool najden = false;
        for (const QString &c : ciljniStolpci)
            najden = najden || c.compare(ime, Qt::CaseInsensitive) == 0;
        if (!najden)
            throw db::DbError(db::ErrUnknownField,
                              QStringLiteral("Stolpca %1 ni v tabeli prometvp ciljne baze.").arg(ime));
        stolpci << ime;
        indeksi << i;
    }
    db::Transakcija t(cilj);
    if (brisi)
        r.izbrisanih =
            cilj.execute(QStringLiteral("delete from prometvp where nalog=? and datumo=?"), {nalog, datum});
    if (!izvor.rows.isEmpty()) {
        const QString sql = QStringLiteral("insert into prometvp (%1) values (%2)")
                                .arg(stolpci.join(QLatin1Char(',')),
                                     QStringList(stolpci.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        for (const auto &row : izvor.rows) {
            QVariantList p;
            for (int i : indeksi)
                p << row.value(i);
            cilj.execute(sql, p);
            ++r.prenesenih;
        }
    }
    t.potrdi();
    return r;
}

} // namespace payroll
