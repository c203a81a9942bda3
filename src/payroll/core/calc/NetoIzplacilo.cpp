#include "NetoIzplacilo.h"

#include "Obracuni.h"

#include "db/Connection.h"
#include "text/zubs_text.h"

#include <QHash>
#include <algorithm>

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

// A summed amount straight from its cell.
Money netoZnesek(const db::Cell &c)
{
    switch (c.kind) {
    case db::Cell::Null:
        return Money();
    case db::Cell::Real:
        return Money::fromDouble(c.d);
    default:
        return Money::fromVariant(c.toVariant());
    }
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
    // The employees in number order, found by number through a hash.
    QList<NetoDelavca> po;
    QHash<QString, qsizetype> indeks;
    const auto zaposleni = cn.queryCells(
        QStringLiteral("SELECT oznaka, bankanak, banka, oznakaaop") +
            (izbor.podatki ? QStringLiteral(", priimek, ime, ulica, posta, kraj, tek_racun, nerezident")
                           : QString()) +
            QStringLiteral(" FROM sifzaposleni WHERE razmerje = 'D'") + filter,
        p);
    po.reserve(zaposleni.table.rowCount);
    indeks.reserve(zaposleni.table.rowCount);
    zaposleni.table.forEachRow([&](const db::Cell *r) {
        const QString o = netoBesedilo(r[0]);
        if (indeks.contains(o))
            return;
        indeks.insert(o, po.size());
        NetoDelavca &d = po.emplaceBack();
        d.oznaka = o;
        d.bankanak = netoBesedilo(r[1]);
        d.banka = netoBesedilo(r[2]);
        d.oznakaaop = netoBesedilo(r[3]);
        if (izbor.podatki) {
            d.priimek = netoBesedilo(r[4]);
            d.ime = netoBesedilo(r[5]);
            d.ulica = netoBesedilo(r[6]);
            d.posta = netoBesedilo(r[7]);
            d.kraj = netoBesedilo(r[8]);
            d.tekRacun = netoBesedilo(r[9]);
            d.nerezident = zubs::vLogicno(r[10].toVariant());
        }
    });
    if (po.isEmpty())
        return {};

    QString pogoj = QStringLiteral(" WHERE status = 'O'");
    QVariantList dat;
    QString brezA;
    // A range of one day is that day's run: its rows are found by their date, and the kind of the one run
    // is read once instead of for every row.
    const QDate datumo = izbor.datumo.isValid()                        ? izbor.datumo
                         : izbor.od.isValid() && izbor.od == izbor.do_ ? izbor.od
                                                                       : QDate();
    if (datumo.isValid()) {
        pogoj += QStringLiteral(" AND datumo = ?");
        dat << datumo;
        const QString tip =
            cn.scalar(QStringLiteral("SELECT UPPER(COALESCE(TIP, 'P')) FROM datumobr WHERE datumo = ?"),
                      {datumo})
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
            const auto it = r[0].kind == db::Cell::Text ? indeks.constFind(*r[0].s)
                                                        : indeks.constFind(netoBesedilo(r[0]));
            if (it != indeks.constEnd())
                dodaj(po[*it], r);
        });
    };
    if (izbor.neto) {
        vsote(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometvp") + pogoj + brezA +
                  QStringLiteral(" GROUP BY delavec"),
              [](NetoDelavca &d, const db::Cell *r) { d.bruto = netoZnesek(r[1]); });
        vsote(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometo") + pogoj +
                  QStringLiteral(" GROUP BY delavec"),
              [](NetoDelavca &d, const db::Cell *r) { d.odtegljaji = netoZnesek(r[1]); });
        vsote(QStringLiteral("SELECT delavec, SUM(vrednost), SUM(neplacano) FROM prometp") + pogoj +
                  QStringLiteral(" AND tip IN ('1', '3', '5')") + brezA + QStringLiteral(" GROUP BY delavec"),
              [](NetoDelavca &d, const db::Cell *r) {
                  d.prispevki = netoZnesek(r[1]);
                  d.neplacano = netoZnesek(r[2]);
              });
    }
    if (izbor.dodatki)
        vsote(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometd") + pogoj +
                  QStringLiteral(" GROUP BY delavec"),
              [](NetoDelavca &d, const db::Cell *r) { d.dodatki = netoZnesek(r[1]); });
    // Employees are mostly stored in number order already: sorted only when they are not.
    const auto poStevilki = [](const NetoDelavca &a, const NetoDelavca &b) { return a.oznaka < b.oznaka; };
    if (!std::is_sorted(po.cbegin(), po.cend(), poStevilki))
        std::sort(po.begin(), po.end(), poStevilki);
    return po;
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
