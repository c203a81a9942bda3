#include "LestvicaDavkaNaPlace.h"

#include "db/Connection.h"
#include "text/zubs_text.h"

#include <algorithm>

namespace returns
{

LestvicaDavkaNaPlace::LestvicaDavkaNaPlace(std::vector<RazredDavka> razredi) : m_razredi(std::move(razredi))
{
    std::stable_sort(m_razredi.begin(), m_razredi.end(),
                     [](const RazredDavka &a, const RazredDavka &b) { return a.zgMeja < b.zgMeja; });
}

LestvicaDavkaNaPlace LestvicaDavkaNaPlace::beri(db::Connection &cn)
{
    std::vector<RazredDavka> r;
    const db::QueryResult q =
        cn.query(QStringLiteral("select zg_meja, procent from davekna order by zg_meja"));
    r.reserve(size_t(q.rows.size()));
    for (const QVector<QVariant> &v : q.rows) {
        RazredDavka d;
        d.zgMeja = zubs::vZnesek(v.value(0));
        d.procent = zubs::vZnesek(v.value(1));
        r.push_back(d);
    }
    return LestvicaDavkaNaPlace(std::move(r));
}

int LestvicaDavkaNaPlace::najdiRazred(Money osnova) const
{
    if (m_razredi.empty())
        return -1;
    for (size_t i = 0; i < m_razredi.size(); ++i)
        if (osnova <= m_razredi[i].zgMeja)
            return int(i);
    return int(m_razredi.size()) - 1;
}

int LestvicaDavkaNaPlace::razvrsti(Money osnova, Money davek, Money neplacano)
{
    const int i = najdiRazred(osnova);
    if (i < 0)
        return i;
    RazredDavka &r = m_razredi[size_t(i)];
    ++r.stevilo;
    r.osnova += osnova;
    r.davek += davek;
    r.neplacano += neplacano;
    return i;
}

} // namespace returns
