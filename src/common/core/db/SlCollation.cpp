#include "db/SlCollation.h"

#include <QString>

namespace
{
// Weight of an upper-cased character: letters with a Slovenian diacritic sort
// right after their base letter; everything else by code point, spread apart
// so the inserted letters fit between.
inline uint32_t weight(char16_t c)
{
    switch (c) {
    case u'Č':
        return (uint32_t(u'C') << 4) + 1;
    case u'Ć':
        return (uint32_t(u'C') << 4) + 2;
    case u'Đ':
        return (uint32_t(u'D') << 4) + 1;
    case u'Š':
        return (uint32_t(u'S') << 4) + 1;
    case u'Ž':
        return (uint32_t(u'Z') << 4) + 1;
    default:
        return uint32_t(c) << 4;
    }
}

inline char16_t fold(char16_t c)
{
    if (c < 128) {
        if (c >= u'a' && c <= u'z')
            return char16_t(c - 32);
        return c;
    }
    return QChar(c).toUpper().unicode();
}
} // namespace

namespace sl
{

QChar upper(QChar c)
{
    return QChar(fold(c.unicode()));
}

int compare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = a[i].unicode(), cb = b[i].unicode();
        if (ca == cb)
            continue;
        uint32_t wa = weight(fold(ca)), wb = weight(fold(cb));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace sl
