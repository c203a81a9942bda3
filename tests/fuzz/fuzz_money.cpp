// Amounts from outside text (files, typed fields, stored values): every way
// into the money type holds the value or refuses it, and arithmetic on what it
// holds never wraps (the sanitizer stops on any signed overflow).
#include "FuzzSupport.h"
#include "Money.h"
#include "db/DbError.h"
#include "text/zubs_text.h"

#include <QStringList>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = fuzz::text(data, size).split(QLatin1Char(';'));
    std::vector<Money> held;
    for (const QString &p : parts.mid(0, 4)) {
        Money m;
        if (Money::parse(p, &m))
            held.push_back(m);
        bool ok = false;
        const double d = p.toDouble(&ok);
        if (ok && Money::fromDouble(d, &m))
            held.push_back(m);
        // Whole numbers from the same texts: out of range gives 0, never a throw.
        (void)zubs::vStevilo(QVariant(p));
        if (ok)
            (void)zubs::vStevilo(QVariant(d));
        try {
            held.push_back(Money::fromVariant(QVariant(p)));
            held.push_back(Money::fromVariant(QVariant(d)));
            held.push_back(Money::fromInt(p.toLongLong()));
        } catch (const db::DbError &) {
        }
    }
    for (const Money a : held) {
        (void)zubs::vStevilo(QVariant::fromValue(a));
        for (const Money b : held) {
            const auto refusedOrHeld = [](auto op) {
                try {
                    (void)op();
                } catch (const db::DbError &) {
                }
            };
            refusedOrHeld([&] { return a + b; });
            refusedOrHeld([&] { return a - b; });
            refusedOrHeld([&] { return -a; });
            refusedOrHeld([&] { return a.times(b); });
            refusedOrHeld([&] { return a.times(b.toDouble()); });
            refusedOrHeld([&] { return a.dividedBy(b.toDouble()); });
        }
        for (int k = 0; k <= 4; ++k) {
            try {
                (void)a.round(k);
                (void)a.format(k);
                (void)a.toSqlText(k);
            } catch (const db::DbError &) {
            }
        }
    }
    return 0;
}
