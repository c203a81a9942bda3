#include "Rek1Izbor.h"

#include "text/zubs_text.h"

namespace returns::rek1
{

namespace
{
QString datumPar(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
bool izpolnjeno(const QString &s)
{
    return s.compare(QStringLiteral(" ")) > 0;
}
} // namespace

QString Izbor::deli(const QString &pp, const QString &stolpecDatuma, QVariantList &param) const
{
    QString s;
    if (kumOd.isValid()) {
        s += QStringLiteral(" and %1%2>=? and %1%2<=?").arg(pp, stolpecDatuma);
        param << kumOd << datum;
    } else {
        s += QStringLiteral(" and %1%2=?").arg(pp, stolpecDatuma);
        param << datum;
    }
    if (izpolnjeno(zapOd)) {
        if (!izpolnjeno(zapDo)) {
            s += QStringLiteral(" and %1delavec=?").arg(pp);
            param << zapOd;
        } else {
            s += QStringLiteral(" and %1delavec>=? and %1delavec<=?").arg(pp);
            param << zapOd << zapDo;
        }
    }
    if (!zasebnik.isEmpty()) {
        s += QStringLiteral(" and %1delavec<>?").arg(pp);
        param << zasebnik;
    }
    if (izpolnjeno(strmOd)) {
        if (!izpolnjeno(strmDo)) {
            s += QStringLiteral(" and %1nalog=?").arg(pp);
            param << strmOd;
        } else {
            s += QStringLiteral(" and %1nalog>=? and %1nalog<=?").arg(pp);
            param << strmOd << strmDo;
        }
    }
    return s;
}

QString Izbor::pogoj(const QString &pp, QVariantList &param) const
{
    QString s;
    if (!sTipom) {
        s = QStringLiteral("1=1");
    } else if (tip == QLatin1String("A") || tip == QLatin1String("P")) {
        s = QStringLiteral("(%1tipobracuna='A' or %1tipobracuna=?)").arg(pp);
        param << tip;
    } else {
        s = QStringLiteral("%1tipobracuna=?").arg(pp);
        param << tip;
    }
    return s + deli(pp, QStringLiteral("datumo"), param);
}

QString Izbor::pogojPremij(const QString &pp, QVariantList &param) const
{
    const QString d = deli(pp, QStringLiteral("datum"), param);
    return (premije ? QStringLiteral("1=1") : QStringLiteral("1=0")) + d;
}

QString Izbor::deliBesedilo(const QString &stolpecDatuma) const
{
    QString s;
    if (kumOd.isValid())
        s += QStringLiteral(" and  %1>= datevalue('%2') and  %1<= datevalue('%3') ")
                 .arg(stolpecDatuma, datumPar(kumOd), datumPar(datum));
    else
        s += QStringLiteral(" and  %1= datevalue('%2') ").arg(stolpecDatuma, datumPar(datum));
    if (izpolnjeno(zapOd)) {
        if (!izpolnjeno(zapDo))
            s += QStringLiteral(" and  delavec='") + zubs::sqlBesedilo(zapOd) + QStringLiteral("'   ");
        else
            s += QStringLiteral(" and  delavec>='") + zubs::sqlBesedilo(zapOd) +
                 QStringLiteral("' and  delavec<='") + zubs::sqlBesedilo(zapDo) + QStringLiteral("' ");
    }
    if (!zasebnik.isEmpty())
        s += QStringLiteral(" and  delavec<>'") + zubs::sqlBesedilo(zasebnik) + QStringLiteral("' ");
    if (izpolnjeno(strmOd)) {
        if (!izpolnjeno(strmDo))
            s += QStringLiteral(" and  nalog='") + zubs::sqlBesedilo(strmOd) + QStringLiteral("'   ");
        else
            s += QStringLiteral(" and  nalog>='") + zubs::sqlBesedilo(strmOd) +
                 QStringLiteral("' and  nalog<='") + zubs::sqlBesedilo(strmDo) + QStringLiteral("' ");
    }
    return s;
}

QString Izbor::par1() const
{
    QString s;
    if (!sTipom)
        s = QStringLiteral("& true ");
    else if (tip == QLatin1String("A") || tip == QLatin1String("P"))
        s = QStringLiteral("& (tipobracuna='A' or tipobracuna='") + zubs::sqlBesedilo(tip) +
            QStringLiteral("')");
    else
        s = QStringLiteral("& tipobracuna='") + zubs::sqlBesedilo(tip) + QStringLiteral("'");
    return s + deliBesedilo(QStringLiteral("datumo"));
}

QString Izbor::par9() const
{
    return (premije ? QStringLiteral("& true ") : QStringLiteral("& false ")) +
           deliBesedilo(QStringLiteral("datum"));
}

QString besediloObdobja(const QDate &datum)
{
    static const char *const meseci[] = {"JANUAR", "FEBRUAR", "MAREC",     "APRIL",   "MAJ",      "JUNIJ",
                                         "JULIJ",  "AVGUST",  "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER"};
    if (!datum.isValid())
        return QString();
    return QString::fromLatin1(meseci[datum.month() - 1]) + QStringLiteral("  ") +
           QString::number(datum.year());
}

} // namespace returns::rek1
