#include "DavekRazredi.h"

#include "Money.h"
#include "Rek2Izhod.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "text/zubs_text.h"

namespace returns
{

namespace
{

// A box counts as filled when its text sorts above a single blank.
bool izpolnjeno(const QString &s)
{
    return s > QStringLiteral(" ");
}

} // namespace

std::unique_ptr<db::Recordset> sestaviRazrede(db::Connection &cn, bool jeEUR,
                                              const std::function<void()> &naVrstico)
{
    auto rs = std::make_unique<db::Recordset>();
    const struct {
        const char *ime;
        int dolzina;
    } polja[] = {{"opis1", 10},  {"opis2", 10}, {"opis3", 10},  {"stevilo", 0}, {"znesek", 0},
                 {"procent", 0}, {"davek", 0},  {"zg_meja", 0}, {"sp_meja", 0}};
    for (const auto &p : polja)
        rs->appendField(QString::fromLatin1(p.ime), p.dolzina ? ado::adVarWChar : ado::adCurrency, p.dolzina);
    rs->openFabricated();
    // Ordered by the upper limit, so that the first bracket not below a base is its own.
    const auto lestvica =
        cn.query(QStringLiteral("select zg_meja, procent from davekna order by zg_meja")).rows;
    Money prejsnja;
    int n = 1;
    for (const auto &r : lestvica) {
        if (naVrstico)
            naVrstico();
        rs->addNew();
        const Money zg = zubs::vZnesek(r[0]);
        rs->setValue(QStringLiteral("zg_meja"), zg);
        rs->setValue(QStringLiteral("procent"), zubs::vZnesek(r[1]));
        rs->setValue(QStringLiteral("opis1"),
                     QLatin1Char(' ') + QString::number(n) + QStringLiteral("  od "));
        rs->setValue(QStringLiteral("sp_meja"), prejsnja);
        rs->setValue(QStringLiteral("opis2"), QStringLiteral(" do "));
        rs->setValue(QStringLiteral("opis3"),
                     jeEUR ? QStringLiteral("  eur ") : QStringLiteral("  tolarjev"));
        rs->update();
        prejsnja = zg;
        ++n;
    }
    return rs;
}

StetjeRazredov::StetjeRazredov(db::Recordset &razredi) : m_rs(razredi)
{
    for (m_rs.moveFirst(); !m_rs.eof(); m_rs.moveNext())
        m_meje.push_back(m_rs.money("zg_meja"));
    m_vsote.resize(m_meje.size());
}

void StetjeRazredov::pristej(const QVariant &osnova, const QVariant &vrednost)
{
    if (m_meje.empty())
        return;
    const Money o = zubs::vZnesek(osnova);
    size_t i = 0;
    while (i + 1 < m_meje.size() && m_meje[i] < o)
        ++i;
    Vsota &v = m_vsote[i];
    ++v.stevilo;
    v.znesek += o;
    v.davek += zubs::vZnesek(vrednost);
}

void StetjeRazredov::zapisi()
{
    size_t i = 0;
    for (m_rs.moveFirst(); !m_rs.eof() && i < m_vsote.size(); m_rs.moveNext(), ++i) {
        const Vsota &v = m_vsote[i];
        if (v.stevilo == 0)
            continue;
        m_rs.setValue(QStringLiteral("stevilo"), Money::fromInt(v.stevilo));
        m_rs.setValue(QStringLiteral("znesek"), v.znesek);
        m_rs.setValue(QStringLiteral("davek"), v.davek);
        m_rs.update();
    }
}

std::unique_ptr<db::Recordset> sestaviRS(db::Connection &cn, const VhodDavka &v)
{
    auto rs = sestaviRazrede(cn, v.jeEUR, v.naVrstico);
    const auto vrstice =
        cn.query(QStringLiteral("select osnova, vrednost from prometp  where status= 'O' and "
                                "tip='6' and tipobracuna=? and osnova<>0 and ") +
                     v.pogoj,
                 {v.tipObracuna})
            .rows;
    StetjeRazredov stetje(*rs);
    for (const auto &r : vrstice)
        stetje.pristej(r[0], r[1]);
    stetje.zapisi();
    return rs;
}

QString pogojObsega(const QString &stolpec, const QString &od, const QString &do_)
{
    if (!izpolnjeno(od))
        return {};
    if (!izpolnjeno(do_))
        return QStringLiteral(" and  ") + stolpec + QStringLiteral("='") + zubs::sqlBesedilo(od) +
               QStringLiteral("'   ");
    return QStringLiteral(" and  ") + stolpec + QStringLiteral(">='") + zubs::sqlBesedilo(od) +
           QStringLiteral("' and  ") + stolpec + QStringLiteral("<='") + zubs::sqlBesedilo(do_) +
           QStringLiteral("' ");
}

QVariantList parDavka(const IzbiraDavka &iz)
{
    QVariantList par(7, QString());
    QString p1 = QStringLiteral("& true ");
    QString p0 = QStringLiteral(" ");
    par[3] = iz.mdatumizpl;
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[6] = obdobjeREK2(iz.datumod);
    p1 += QStringLiteral(" and  datumo= datevalue('") + zubs::formatDate(iz.datumod) + QStringLiteral("') ");
    p1 += pogojObsega(QStringLiteral("delavec"), iz.zapOd, iz.zapDo);
    p1 += pogojObsega(QStringLiteral("nalog"), iz.strmOd, iz.strmDo);
    p0 += QStringLiteral(" Ureditev po: ");
    QString p2;
    if (iz.ureditev == 0) {
        p0 += QStringLiteral("Priimku");
        p2 = QStringLiteral("& priimek");
    } else if (iz.ureditev == 1) {
        p0 += QStringLiteral("Številki");
        p2 = QStringLiteral("& oznaka");
    }
    p0 += QStringLiteral("\r\n");
    if (iz.padajoce)
        p2 += QStringLiteral(" DESC");
    par[0] = p0;
    par[1] = p1;
    par[2] = p2;
    return par;
}

} // namespace returns
