#include "Fragmenti.h"

#include "Session.h"
#include "db/Recordset.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"
#include "zub_datum.h"

namespace reports::fragment
{

QDate nicelniDatum()
{
    return QDate(1899, 12, 30);
}

bool jeNicelni(const QDate &d)
{
    return !d.isValid() || d == nicelniDatum();
}

QString datum(const QDate &d)
{
    return zub::kratkiDatum(d);
}

QString datumEn(const QString &stolpec, const QDate &d)
{
    return QStringLiteral(" and  ") + stolpec + QStringLiteral("= datevalue('") + datum(d) +
           QStringLiteral("') ");
}

QString datumObdobje(const QString &stolpec, const QDate &od, const QDate &doD)
{
    return QStringLiteral(" and  ") + stolpec + QStringLiteral(">=datevalue('") + datum(od) +
           QStringLiteral("') and  ") + stolpec + QStringLiteral("<=datevalue('") + datum(doD) +
           QStringLiteral("')");
}

QString datumPogoj(const QString &stolpec, const QDate &od, const QDate &doD)
{
    return jeNicelni(doD) ? datumEn(stolpec, od) : datumObdobje(stolpec, od, doD);
}

QString kodaEna(const QString &stolpec, const QString &a)
{
    return QStringLiteral(" and  ") + stolpec + QStringLiteral("='") + zubs::sqlBesedilo(a) +
           QStringLiteral("'   ");
}

QString kodaObseg(const QString &stolpec, const QString &a, const QString &b, const Obseg &o)
{
    const QString drugi = o.drugiStolpec.isEmpty() ? stolpec : o.drugiStolpec;
    return (o.enPresledek ? QStringLiteral(" and ") : QStringLiteral(" and  ")) + stolpec +
           QStringLiteral(">='") + zubs::sqlBesedilo(a) + QStringLiteral("' and  ") + drugi +
           QStringLiteral("<='") + zubs::sqlBesedilo(b) + QStringLiteral("' ");
}

QString koda(const QString &stolpec, const QString &a, const QString &b, const Obseg &o)
{
    if (prazno(a))
        return QString();
    return prazno(b) ? kodaEna(stolpec, a) : kodaObseg(stolpec, a, b, o);
}

QString naslov(const QString &beseda, const QString &a, const QString &b)
{
    if (prazno(a))
        return QString();
    if (prazno(b))
        return beseda + QStringLiteral(": ") + a + QStringLiteral("  ");
    return beseda + QStringLiteral(" od: ") + a + QStringLiteral(" do: ") + b + QStringLiteral("   ");
}

QString mesec(const QDate &d, bool za)
{
    static const char *const imena[] = {"JANUAR", "FEBRUAR", "MAREC",     "APRIL",   "MAJ",      "JUNIJ",
                                        "JULIJ",  "AVGUST",  "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER"};
    const QDate m = d.isValid() ? d : nicelniDatum();
    // The year keeps the blank of its sign, so two blanks stand before it.
    return (za ? QStringLiteral("ZA ") : QString()) + QString::fromLatin1(imena[m.month() - 1]) +
           QStringLiteral("  ") + QString::number(m.year());
}

Sort sort(int izbira, bool padajoce)
{
    struct Vrstica {
        const char *beseda, *narascajoce, *padajoce;
    };
    static const Vrstica tabela[] = {
        {"Priimku", "& priimek", "& priimek"},
        {"Številki", "& oznaka", "& oznaka"},
        {"STRM in Priimku", "& strm,priimek", "& strm DESC,priimek"},
        {"STRM in Številki", "& STRM,oznaka", "& strm DESC,oznaka"},
    };
    const Vrstica &v = tabela[qBound(0, izbira, 3)];
    Sort s{QString::fromUtf8(v.beseda), QString::fromLatin1(padajoce ? v.padajoce : v.narascajoce)};
    if (padajoce)
        s.par += QStringLiteral(" DESC");
    return s;
}

QString izplaciloStavek(const QString &od, const QString &doBesedilo)
{
    const rv::Session &s = rv::Session::current();
    QString sql;
    if (doBesedilo.isNull())
        sql = QStringLiteral("Select Datumi FROM datumobr where datumo=datevalue('") + zubs::sqlBesedilo(od) +
              QStringLiteral("')");
    else
        sql = QStringLiteral("Select Datumi FROM datumobr where datumo>=datevalue('") +
              zubs::sqlBesedilo(od) + QStringLiteral("') AND DATUMO <=DATEVALUE('") +
              zubs::sqlBesedilo(doBesedilo) + QStringLiteral("')");
    if (s.sqlRV)
        zubs::vSQLServer(sql, s.iniGK);
    return sql;
}

QVariant izplacilo(const QString &od, const QString &doBesedilo)
{
    db::Recordset rs;
    rs.open(izplaciloStavek(od, doBesedilo), rv::Session::current().cnRV.get(), db::adLockReadOnly);
    if (rs.eof())
        return QStringLiteral(" ");
    const QVariant v = rs.value("Datumi");
    if (!v.isValid() || v.isNull())
        return QVariant(QMetaType(QMetaType::QDate));
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate();
    return zubs::parseDate(v.toString().left(10));
}

} // namespace reports::fragment
