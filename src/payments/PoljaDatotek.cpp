#include "PoljaDatotek.h"

#include "Money.h"
#include "text/zubs_text.h"

#include <QRegularExpression>

namespace payments::polja
{

bool jeRacun(const QString &racun)
{
    static const QRegularExpression re(QStringLiteral("^\\d{5}-\\d{10}$"));
    return re.match(racun).hasMatch();
}

bool jeIBAN(const QString &racun)
{
    static const QRegularExpression re(QStringLiteral("^SI56([ -]*\\d){15}$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(racun).hasMatch();
}

bool jeStariRacun(const QString &racun)
{
    static const QRegularExpression re(QStringLiteral("^5\\d{4}-\\d{3}-(\\d{3}-)?\\d{1,7}$"));
    return re.match(racun).hasMatch();
}

bool vPolju(qint64 n, int mest)
{
    if (n < 0)
        return false;
    qint64 meja = 1;
    for (int i = 0; i < mest && meja <= n; ++i)
        meja *= 10;
    return n < meja;
}

QString napacenRacun(const QString &polje, const QString &kdo, bool iban)
{
    return polje + QStringLiteral(" (") + kdo + QStringLiteral(") ni oblike 12345-1234567890") +
           (iban ? QStringLiteral(" ali SI56 in 15 številk.") : QStringLiteral("."));
}

QString prevelikZnesek(const QString &polje, const QString &kdo, qint64 stotin, int mest)
{
    return polje + QLatin1Char(' ') + zubs::formatAmount(Money::fromRaw(stotin * (Money::Scale / 100))) +
           QStringLiteral(" (") + kdo + QStringLiteral(") presega polje datoteke (") + QString::number(mest) +
           QStringLiteral(" mest).");
}

} // namespace payments::polja
