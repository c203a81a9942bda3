#include "M4Pregled.h"

#include "Money.h"
#include "db/Recordset.h"
#include "pension/M4Podatki.h"
#include "text/zubs_text.h"

namespace returns::pension
{

namespace
{

bool odpiraOsebo(const QString &tip)
{
    return tip == QLatin1String("O") || tip == QLatin1String("A");
}

} // namespace

QStringList napakeVrsticeM4(const db::Recordset &rs)
{
    const auto besedilo = [&](const char *polje) { return rs.value(polje).toString(); };
    const auto znesek = [&](const char *polje) { return Money::fromVariant(rs.value(polje)); };
    const QString oseba = besedilo("priimek").trimmed() + QLatin1Char(' ') + besedilo("ime").trimmed();
    QStringList napake;
    if (besedilo("regstev").trimmed().isEmpty())
        napake << QStringLiteral("Manjka registerska številka zavezanca! Zaposleni: ");
    if (besedilo("emso").trimmed().isEmpty())
        napake << QStringLiteral("Manjka EMŠO zavarovanca! Zaposleni: ");
    const Money teden = znesek("tedenskiskladur");
    if (!(teden == Money::fromInt(30) || (teden >= Money::fromInt(36) && teden <= Money::fromInt(40))))
        napake << QStringLiteral(
            "Dovoljene vrednosti za tedenski sklad ur so 30 in od 36 do 40! Zaposleni: ");
    if (znesek("letniskladur").isZero())
        napake << QStringLiteral("Manjka višina letnega sklada ur! Zaposleni: ");
    if (znesek("sturnadomestilo1") > Money() && znesek("letonadomestilo1").isZero())
        napake << QStringLiteral("Manjka leto osnove nadomestila 1 ! Zaposleni: ");
    if (znesek("sturnadomestilo2") > Money() && znesek("letonadomestilo2").isZero())
        napake << QStringLiteral("Manjka leto osnove nadomestila 2 ! Zaposleni: ");
    if (znesek("sturrednodelo") > Money() &&
        (znesek("znesekplacaosnova").isZero() || znesek("znesekprispevek").isZero()))
        napake << QStringLiteral(
            "Vnešene so redne ure - plača ali prispevki pa nimajo vrednosti ! Zaposleni: ");
    const QDate od = datumM4(rs.value("obdobjeod")), doD = datumM4(rs.value("obdobjedo"));
    if (!od.isValid() || !doD.isValid())
        napake << QStringLiteral("Manjka Obdobje OD ali Obdobje DO ! Zaposleni: ");
    else if (od > doD)
        napake << QStringLiteral("Napaka v obdobju OD-DO! Zaposleni: ");
    for (QString &n : napake)
        n += oseba;
    return napake;
}

IzidPripraveM4 ostevilciM4(db::Recordset &rs, const std::function<bool(const QString &)> &opozori)
{
    IzidPripraveM4 izid;
    if (rs.eof() && rs.bof())
        return izid;
    rs.setSort(QStringLiteral("emso,obdobjeod"));
    QString emso = QStringLiteral("???");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QString tip = rs.value("tipvrstice").toString();
        const bool nadaljuje = tip == QLatin1String("B") && rs.value("emso").toString() == emso;
        if (!odpiraOsebo(tip) && !nadaljuje) {
            tip = QStringLiteral("O");
            rs.setValue(QStringLiteral("tipvrstice"), tip);
            rs.update();
        }
        if (odpiraOsebo(tip)) {
            emso = rs.value("emso").toString();
            ++izid.oseb;
        }
        if (rs.value("Zap").toLongLong() != izid.oseb) {
            rs.setValue(QStringLiteral("Zap"), izid.oseb);
            rs.update();
        }
        if (!odpiraOsebo(tip))
            continue;
        for (const QString &n : napakeVrsticeM4(rs)) {
            if (!opozori(n)) {
                izid.prekinjeno = true;
                return izid;
            }
        }
    }
    rs.moveFirst();
    return izid;
}

QString paketM4(const QString &regstev, const QDate &dan, const QString &paket)
{
    return regstev + dan.toString(QStringLiteral("yyyyMMdd")) +
           zubs::poravnajDesno(paket.trimmed(), 2, QStringLiteral("0"));
}

} // namespace returns::pension
