#include "Kodiranje.h"

#include "text/codepages.h"

#include <cstring>

namespace payments
{

namespace
{

// Windows-1250 bytes character by character, whatever their number.
QByteArray v1250Po(const QString &t)
{
    QByteArray out;
    out.reserve(t.size());
    for (const QChar c : t) {
        if (c.unicode() < 0x80)
            out.append(char(c.unicode()));
        else
            out.append(zubs::encodeWindows1250(QStringView(&c, 1)));
    }
    return out;
}

} // namespace

// Windows-1250 bytes; the plain ASCII of most records is copied as it stands,
// and a character above it takes its one byte from the code page.
QByteArray v1250(const QString &t)
{
    QByteArray out = t.toLatin1();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() < 0x80)
            continue;
        const QByteArray b = zubs::encodeWindows1250(QStringView(&c, 1));
        if (b.size() != 1)
            return v1250Po(t);
        out[i] = b[0];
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
