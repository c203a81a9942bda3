#include "ZapStru.h"

#include "Money.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"

#include <QHash>
#include <QSet>
#include <array>
#include <optional>

namespace returns::stat
{

namespace
{

constexpr int kPoljZap = 25;

QString poljeZap(int i)
{
    return QStringLiteral("A%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}

// Upper bounds of the pay classes A005 to A023, in ten-thousandths; A024 takes the rest.
constexpr std::array<int64_t, 19> kMejeRazredov = {
    5505000,  6155000,  6805000,  7455000,  8105000,  8755000,  9405000,  10055000, 10705000, 11355000,
    12005000, 13005000, 14005000, 15005000, 17005000, 21005000, 27005000, 34005000, 41005000};

// One row of the form; unset fields stay Null in the recordset.
struct VrsticaZap {
    std::array<std::optional<Money>, kPoljZap> a;
    void pristej(int i) { a[i] = a[i].value_or(Money()) + Money::fromInt(1); }
};

int razredZneska(Money znesek)
{
    for (size_t i = 0; i < kMejeRazredov.size(); ++i)
        if (znesek <= Money::fromRaw(kMejeRazredov[i]))
            return 4 + int(i);
    return 23;
}

class StetjeZap
{
public:
    StetjeZap(db::Connection &cn, bool brezRefundacij) : m_cn(cn), m_brezRefundacij(brezRefundacij)
    {
        for (const auto &r : cn.query(QStringLiteral("SELECT oznaka FROM sifzaposleni")).rows)
            m_zaposleni.insert(zubs::vNiz(r[0]).toCaseFolded());
        for (const auto &r : cn.query(QStringLiteral("SELECT sifra, tip FROM vp")).rows)
            m_tipi.insert(zubs::vNiz(r[0]).toCaseFolded(), zubs::vNiz(r[1]));
    }

    // Counts the lines of the condition into `v`; a row without lines stays unset.
    void prestej(const PogojZap &p, VrsticaZap &v) const
    {
        const auto vrstice =
            m_cn.query(QStringLiteral("SELECT vrednost, vp, delavec, ur FROM prometvp WHERE ") + p.sql +
                           QStringLiteral(" ORDER BY delavec"),
                       p.vrednosti)
                .rows;
        if (vrstice.isEmpty())
            return;
        Money najvisji;
        for (qsizetype i = 0; i < vrstice.size();) {
            const QString delavec = zubs::vNiz(vrstice[i][2]);
            const bool znan = m_zaposleni.contains(delavec.toCaseFolded());
            Money ure, znesek;
            for (; i < vrstice.size() && zubs::vNiz(vrstice[i][2]) == delavec; ++i) {
                if (!znan)
                    continue;
                const auto tip = m_tipi.constFind(zubs::vNiz(vrstice[i][1]).toCaseFolded());
                if (tip == m_tipi.cend() || *tip == QLatin1String("I") ||
                    (m_brezRefundacij && *tip == QLatin1String("F")))
                    continue;
                znesek += zubs::vZnesek(vrstice[i][0]);
                if (*tip != QLatin1String("D"))
                    ure += zubs::vZnesek(vrstice[i][3]);
            }
            if (!znan)
                continue;
            if (znesek > najvisji)
                najvisji = znesek;
            if (ure < Money::fromInt(159)) {
                if (ure > Money())
                    v.pristej(0);
            } else if (ure < Money::fromInt(201)) {
                v.pristej(1);
                v.pristej(razredZneska(znesek));
            } else {
                v.pristej(2);
            }
        }
        v.a[3] = v.a[0].value_or(Money()) + v.a[1].value_or(Money()) + v.a[2].value_or(Money());
        v.a[24] = najvisji;
    }

private:
    db::Connection &m_cn;
    bool m_brezRefundacij;
    QSet<QString> m_zaposleni;
    QHash<QString, QString> m_tipi;
};

void zapisiVrstico(db::Recordset &rs, const VrsticaZap &v)
{
    rs.addNew();
    for (int i = 0; i < kPoljZap; ++i)
        if (v.a[i])
            rs.setValue(poljeZap(i), *v.a[i]);
    rs.update();
}

} // namespace

std::unique_ptr<db::Recordset> sestaviRSzap(db::Connection &cn, const IzborZap &izbor)
{
    auto rs = std::make_unique<db::Recordset>();
    for (int i = 0; i < kPoljZap; ++i)
        rs->appendField(poljeZap(i), ado::adCurrency);
    rs->openFabricated();
    const StetjeZap stetje(cn, izbor.brezRefundacij);
    const PogojZap pogoj = pogojZap(izbor);
    VrsticaZap skupaj;
    stetje.prestej(pogoj, skupaj);
    zapisiVrstico(*rs, skupaj);
    if (izbor.podenote) {
        // A cost centre's row counts only its own lines, whatever the employee's own cost centre.
        const auto mesta = cn.query(QStringLiteral("SELECT DISTINCT strm FROM sifzaposleni")).rows;
        for (const auto &m : mesta) {
            const PogojZap p = pogojNaloga(pogoj, zubs::vNiz(m[0]));
            VrsticaZap vrstica;
            stetje.prestej(p, vrstica);
            zapisiVrstico(*rs, vrstica);
        }
    }
    rs->moveFirst();
    return rs;
}

} // namespace returns::stat
