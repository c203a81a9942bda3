#include "NetoIzplacilo.h"

#include "Obracuni.h"

#include "db/Connection.h"

#include <map>

namespace payroll::calc
{

namespace
{

// Filled in: greater than a single blank when compared as text.
bool netoIzpolnjeno(const QString &s)
{
    return s > QLatin1String(" ");
}

// The stored text of a cell as QVariant::toString gives it.
QString netoBesedilo(const db::Cell &c)
{
    return c.kind == db::Cell::Text ? *c.s : c.toVariant().toString();
}

void netoObseg(const QString &stolpec, const Obseg &o, QString &sql, QVariantList &p)
{
    if (!o.od.isEmpty()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(stolpec);
        p << o.od;
    }
    if (!o.do_.isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(stolpec);
        p << o.do_;
    }
}

} // namespace

Obseg Obseg::izPolj(const QString &od, const QString &do_)
{
    if (!netoIzpolnjeno(od))
        return {};
    return {od, netoIzpolnjeno(do_) ? do_ : od};
}

QList<NetoDelavca> netoTeka(db::Connection &cn, const IzborNeta &izbor)
{
    QString filter;
    QVariantList p;
    netoObseg(QStringLiteral("oznaka"), izbor.oznaka, filter, p);
    netoObseg(QStringLiteral("bankanak"), izbor.bankanak, filter, p);
    if (!izbor.banka.isEmpty()) {
        filter += QStringLiteral(" AND banka = ?");
        p << izbor.banka;
    }
    std::map<QString, NetoDelavca> po;
    const auto zaposleni = cn.queryCells(
        QStringLiteral("SELECT oznaka, bankanak, banka, oznakaaop FROM sifzaposleni WHERE razmerje = 'D'") +
            filter,
        p);
    zaposleni.table.forEachRow([&](const db::Cell *r) {
        const QString o = netoBesedilo(r[0]);
        NetoDelavca &d = po[o];
        d.oznaka = o;
        d.bankanak = netoBesedilo(r[1]);
        d.banka = netoBesedilo(r[2]);
        d.oznakaaop = netoBesedilo(r[3]);
    });
    if (po.empty())
        return {};

    QString pogoj = QStringLiteral(" WHERE status = 'O'");
    QVariantList dat;
    QString brezA;
    if (izbor.datumo.isValid()) {
        pogoj += QStringLiteral(" AND datumo = ?");
        dat << izbor.datumo;
        const QString tip =
            cn.scalar(QStringLiteral("SELECT UPPER(COALESCE(TIP, 'P')) FROM datumobr WHERE datumo = ?"),
                      {izbor.datumo})
                .toString();
        if (tip != QLatin1String("A"))
            brezA = QStringLiteral(" AND COALESCE(tipobracuna, '') <> 'A'");
    } else {
        pogoj += QStringLiteral(" AND datumo >= ? AND datumo <= ?");
        dat << izbor.od << izbor.do_;
        // Each copied row is judged by the kind of its own run.
        brezA = QStringLiteral(" AND ") + brezKopijPredujma();
    }
    auto vsote = [&](const QString &sql, auto dodaj) {
        const auto rez = cn.queryCells(sql, dat);
        rez.table.forEachRow([&](const db::Cell *r) {
            auto it = po.find(netoBesedilo(r[0]));
            if (it != po.end())
                dodaj(it->second, r);
        });
    };
    if (izbor.neto) {
        vsote(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometvp") + pogoj + brezA +
                  QStringLiteral(" GROUP BY delavec"),
              [](NetoDelavca &d, const db::Cell *r) { d.bruto = Money::fromVariant(r[1].toVariant()); });
        vsote(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometo") + pogoj +
                  QStringLiteral(" GROUP BY delavec"),
              [](NetoDelavca &d, const db::Cell *r) { d.odtegljaji = Money::fromVariant(r[1].toVariant()); });
        vsote(QStringLiteral("SELECT delavec, SUM(vrednost), SUM(neplacano) FROM prometp") + pogoj +
                  QStringLiteral(" AND tip IN ('1', '3', '5')") + brezA + QStringLiteral(" GROUP BY delavec"),
              [](NetoDelavca &d, const db::Cell *r) {
                  d.prispevki = Money::fromVariant(r[1].toVariant());
                  d.neplacano = Money::fromVariant(r[2].toVariant());
              });
    }
    if (izbor.dodatki)
        vsote(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometd") + pogoj +
                  QStringLiteral(" GROUP BY delavec"),
              [](NetoDelavca &d, const db::Cell *r) { d.dodatki = Money::fromVariant(r[1].toVariant()); });
    QList<NetoDelavca> out;
    out.reserve(qsizetype(po.size()));
    for (auto &[o, d] : po)
        out.append(std::move(d));
    return out;
}

QList<NetoDelavca> netoTeka(db::Connection &cn, const QDate &datumo, const QString &od, const QString &do_)
{
    IzborNeta izbor;
    izbor.datumo = datumo;
    izbor.oznaka = {od, do_};
    return netoTeka(cn, izbor);
}

QList<NetoBanke> poBankah(const QList<NetoDelavca> &delavci)
{
    std::map<QString, NetoBanke> po;
    for (const NetoDelavca &d : delavci) {
        const QString kljuc = netoIzpolnjeno(d.bankanak) ? d.bankanak : QString();
        NetoBanke &b = po[kljuc];
        b.bankanak = kljuc;
        b.bruto += d.bruto;
        b.dodatki += d.dodatki;
        b.odtegljaji += d.odtegljaji;
        b.prispevki += d.prispevki;
        b.neplacano += d.neplacano;
        b.delavci.append(d);
    }
    QList<NetoBanke> out;
    for (auto &[k, b] : po)
        out.append(std::move(b));
    return out;
}

QList<Money> zaIzplacilo(const NetoDelavca &d, const IzbiraIzplacila &izbira)
{
    QList<Money> out;
    if (izbira.posebej) {
        for (const Money &m : {izbira.neto ? d.neto() : Money(), izbira.materialni ? d.dodatki : Money()})
            if (m > Money())
                out.append(m);
        return out;
    }
    Money skupaj;
    if (izbira.neto)
        skupaj += d.neto();
    if (izbira.materialni)
        skupaj += d.dodatki;
    if (skupaj > Money())
        out.append(skupaj);
    return out;
}

} // namespace payroll::calc
