#include "Kodiranje.h"

#include "text/codepages.h"

#include <cstring>

namespace payments
{

// Windows-1250 bytes; the plain ASCII of most records is copied as it stands,
// and a character above it takes its one byte from the code page.
QByteArray v1250(const QString &t)
{
    QByteArray out = t.toLatin1();
    char *b = out.data();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < 0x80)
            continue;
        // A letter of the code page is its one byte; anything else, a half of a pair among them, is
        // the "?" the code page gives a character it lacks.
        const int k = zubs::windows1250Code(c);
        b[i] = k >= 0 ? char(k) : '?';
    }
    return out;
}

bool dodajAscii(QByteArray &out, const QString &t, QLatin1StringView izjeme)
{
    const auto *z = reinterpret_cast<const char16_t *>(t.constData());
    const qsizetype n = t.size();
    const char *izj = izjeme.data();
    const size_t m = size_t(izjeme.size());
    for (qsizetype i = 0; i < n; ++i)
        if (z[i] >= 0x80 || (m && std::memchr(izj, int(z[i]), m)))
            return false;
    const qsizetype zacetek = out.size();
    out.resize(zacetek + n);
    char *c = out.data() + zacetek;
    for (qsizetype i = 0; i < n; ++i)
        c[i] = char(z[i]);
    return true;
}

void dodajV1250(QByteArray &out, const QString &t)
{
    if (!dodajAscii(out, t))
        out += v1250(t);
}

} // namespace payments
