#include "NetoIzplacilo.h"

#include "db/Connection.h"

#include <map>

namespace payroll::calc
{

QList<NetoDelavca> netoTeka(db::Connection &cn, const QDate &datumo, const QString &od, const QString &do_)
{
    QString obseg;
    QVariantList p;
    if (!od.isEmpty()) {
        obseg += QStringLiteral(" AND oznaka >= ?");
        p << od;
    }
    if (!do_.isEmpty()) {
        obseg += QStringLiteral(" AND oznaka <= ?");
        p << do_;
    }
    std::map<QString, NetoDelavca> po;
    for (const auto &r : cn.query(QStringLiteral("SELECT oznaka FROM sifzaposleni WHERE razmerje = 'D'") +
                                      obseg + QStringLiteral(" ORDER BY oznaka"),
                                  p)
                             .rows) {
        const QString o = r[0].toString();
        po[o].oznaka = o;
    }
    if (po.empty())
        return {};
    const QString tip =
        cn.scalar(QStringLiteral("SELECT UPPER(COALESCE(TIP, 'P')) FROM datumobr WHERE datumo = ?"), {datumo})
            .toString();
    // Copies of the advance carry "A" in a run of another kind.
    const QString brezA =
        tip == QLatin1String("A") ? QString() : QStringLiteral(" AND COALESCE(tipobracuna, '') <> 'A'");
    auto vsote = [&](const QString &sql, auto dodaj) {
        for (const auto &r : cn.query(sql, {datumo}).rows) {
            auto it = po.find(r[0].toString());
            if (it != po.end())
                dodaj(it->second, r);
        }
    };
    const QString pogoj = QStringLiteral(" WHERE status = 'O' AND datumo = ?");
    vsote(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometvp") + pogoj + brezA +
              QStringLiteral(" GROUP BY delavec"),
          [](NetoDelavca &d, const QVector<QVariant> &r) { d.bruto = Money::fromVariant(r[1]); });
    vsote(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometd") + pogoj +
              QStringLiteral(" GROUP BY delavec"),
          [](NetoDelavca &d, const QVector<QVariant> &r) { d.dodatki = Money::fromVariant(r[1]); });
    vsote(QStringLiteral("SELECT delavec, SUM(vrednost) FROM prometo") + pogoj +
              QStringLiteral(" GROUP BY delavec"),
          [](NetoDelavca &d, const QVector<QVariant> &r) { d.odtegljaji = Money::fromVariant(r[1]); });
    vsote(QStringLiteral("SELECT delavec, SUM(vrednost), SUM(neplacano) FROM prometp") + pogoj +
              QStringLiteral(" AND tip IN ('1', '3', '5')") + brezA + QStringLiteral(" GROUP BY delavec"),
          [](NetoDelavca &d, const QVector<QVariant> &r) {
              d.prispevki = Money::fromVariant(r[1]);
              d.neplacano = Money::fromVariant(r[2]);
          });
    QList<NetoDelavca> out;
    for (auto &[o, d] : po)
        out.append(d);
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
