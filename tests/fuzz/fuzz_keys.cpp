// Keystroke texts ("{tab}", "+{tab}", "%E%N", "{RIGHT 2}") the windows send.
#include "FuzzSupport.h"
#include "text/Keys.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString in = fuzz::text(data, size);
    // A braced group repeats up to 32,767 times, as the grammar allows; a long
    // group with a large count is millions of key events by design, not a fault.
    static const QRegularExpression count(QStringLiteral(" (\\d+)\\}"));
    qint64 most = 1;
    for (auto it = count.globalMatch(in); it.hasNext();)
        most = std::max<qint64>(most, std::min<qint64>(it.next().captured(1).left(6).toLongLong(), 32767));
    if (most * qint64(in.size()) > 200000)
        return 0;
    (void)keys::toQtKeys(keys::parse(in));
    return 0;
}
