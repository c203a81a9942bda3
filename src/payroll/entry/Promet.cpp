#include "Promet.h"

#include "text/zubs_text.h"

namespace payroll
{

double preberiStevilo(const QString &besedilo)
{
    QString s;
    bool tocka = false, cifre = false;
    for (QChar c : besedilo) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && s.isEmpty()) {
            s += c;
            continue;
        }
        if (c.isDigit() && c.unicode() < 128) {
            s += c;
            cifre = true;
            continue;
        }
        if (c == QLatin1Char('.') && !tocka) {
            s += c;
            tocka = true;
            continue;
        }
        break;
    }
    if (!cifre)
        return 0;
    return s.toDouble();
}

bool jePrazen(const QString &besedilo)
{
    return QString::compare(besedilo, QStringLiteral(" ")) <= 0;
}

Zaposleni Zaposleni::izVrstice(const db::Recordset &rs)
{
    Zaposleni z;
    z.oznaka = rs.text(QStringLiteral("oznaka"));
    z.priimek = rs.text(QStringLiteral("priimek"));
    z.ime = rs.text(QStringLiteral("ime"));
    z.strmVrednost = rs.value(QStringLiteral("strm"));
    z.strm = rs.text(QStringLiteral("strm"));
    z.relacija = rs.text(QStringLiteral("relacija"));
    z.izravnava = rs.text(QStringLiteral("izravnava"));
    z.oznakaaop = rs.text(QStringLiteral("oznakaaop"));
    z.razmerje = rs.text(QStringLiteral("razmerje"));
    z.prihod = rs.date(QStringLiteral("prihod"));
    z.dobaLet = int(rs.integer(QStringLiteral("ddizven_podjetja_let")));
    z.dobaMes = int(rs.integer(QStringLiteral("ddizven_podjetja_mes")));
    z.dobaDni = int(rs.integer(QStringLiteral("ddizven_podjetja_dni")));
    z.aktiven = rs.flag(QStringLiteral("aktiven"));
    z.brutoura = rs.money(QStringLiteral("brutoura"));
    return z;
}

PisecPrometa::PisecPrometa(db::Connection &cn, const QString &uporabnik, const QDateTime &zdaj)
    : m_cn(cn), m_uporabnik(uporabnik), m_zdaj(zdaj)
{
    // Whole seconds, as the audit columns keep them.
    m_zdaj.setTime(QTime(zdaj.time().hour(), zdaj.time().minute(), zdaj.time().second()));
}

static QVariant opt(const std::optional<Money> &m)
{
    return m ? QVariant::fromValue(*m) : QVariant();
}

void PisecPrometa::dodaj(const PlacilnaVrstica &v)
{
    m_cn.execute(QStringLiteral(
                     "INSERT INTO prometvp (delavec, datumo, vp, ur, procent, vrednost, osnova, nalog, dni, "
                     "vneseluporabnik, datum_vnosa) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                 {v.delavec, v.datumo, v.vp, QVariant::fromValue(v.ur), QVariant::fromValue(v.procent),
                  opt(v.vrednost), opt(v.osnova), v.nalog, v.dni,
                  v.revizija ? QVariant(m_uporabnik) : QVariant(),
                  v.revizija ? QVariant(m_zdaj) : QVariant()});
}

void PisecPrometa::dodaj(const DodatnaVrstica &v)
{
    m_cn.execute(QStringLiteral("INSERT INTO prometd (delavec, datumo, sifra, stdni, nadan, vrednost, nalog, "
                                "vneseluporabnik, datum_vnosa) VALUES (?,?,?,?,?,?,?,?,?)"),
                 {v.delavec, v.datumo, v.sifra, v.stdni, QVariant::fromValue(v.nadan),
                  QVariant::fromValue(v.vrednost), v.nalog, v.revizija ? QVariant(m_uporabnik) : QVariant(),
                  v.revizija ? QVariant(m_zdaj) : QVariant()});
}

} // namespace payroll
