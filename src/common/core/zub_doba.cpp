#include "zub_doba.h"

#include "db/DbError.h"

#include <limits>

namespace zub
{

void izracunajDobo(const QDate &od, const QDate &do_, int &leta, int &meseci, int &dnevi)
{
    if (!od.isValid() || !do_.isValid())
        throw db::DbError(94, QStringLiteral("Invalid use of Null"));

    QDate start = od;
    if (leta != 0)
        start = start.addYears(-leta);
    if (meseci != 0)
        start = start.addMonths(-meseci);
    if (dnevi != 0)
        start = start.addDays(-dnevi);
    if (!start.isValid())
        throw db::DbError(6, QStringLiteral("Overflow"));

    // The day after the last one, so that the last day counts.
    const QDate end = do_.addDays(1);
    qint64 n = (qint64(end.year()) * 12 + end.month()) - (qint64(start.year()) * 12 + start.month());
    if (start.day() > end.day())
        --n; // the last month is incomplete

    // Rounded down, so that years * 12 + months is n for a span ending before it starts too.
    const qint64 years = n >= 0 ? n / 12 : -((-n + 11) / 12);
    const qint64 months = n - years * 12;
    const qint64 days = start.addMonths(int(n)).daysTo(end);

    auto fits = [](qint64 v) {
        return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
    };
    if (!fits(years) || !fits(days))
        throw db::DbError(6, QStringLiteral("Overflow"));
    leta = int(years);
    meseci = int(months);
    dnevi = int(days);
}

} // namespace zub
