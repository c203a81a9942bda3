#include "text/codepages.h"

#include <QHash>

namespace
{

// Upper halves (bytes 80..FF); the lower halves are ASCII in both code pages.
constexpr char16_t kWindows1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

constexpr char16_t kCp852High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, // 80
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106, // 88
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, // 90
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E, // A0
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A, // B0
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, // D0
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580, // D8
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161, // E0
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, // E8
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8, // F0
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0, // F8
};

class SingleByteCodePage
{
public:
    explicit SingleByteCodePage(const char16_t (&high)[128]) : m_high(high)
    {
        for (int i = 0; i < 128; ++i)
            m_reverse.insert(high[i], char(0x80 + i));
    }

    QString decode(const QByteArray &bytes) const
    {
        QString out;
        out.reserve(bytes.size());
        for (char b : bytes) {
            auto u = static_cast<unsigned char>(b);
            out.append(u < 0x80 ? QChar(u) : QChar(m_high[u - 0x80]));
        }
        return out;
    }

    // -1 when the code page has no byte for the character.
    int code(char32_t ch) const
    {
        if (ch < 0x80)
            return int(ch);
        if (ch > 0xFFFF)
            return -1;
        auto it = m_reverse.constFind(char16_t(ch));
        return it == m_reverse.cend() ? -1 : int(static_cast<unsigned char>(*it));
    }

    QByteArray encode(QStringView text) const
    {
        QByteArray out;
        out.reserve(text.size());
        // Code points, so that a character outside the BMP becomes one "?", not two.
        for (char32_t ch : text.toUcs4()) {
            int c = code(ch);
            out.append(c < 0 ? '?' : char(c));
        }
        return out;
    }

    QChar character(int code) const
    {
        if (code < 0 || code > 0xFF)
            return QChar();
        return code < 0x80 ? QChar(code) : QChar(m_high[code - 0x80]);
    }

private:
    const char16_t (&m_high)[128];
    QHash<char16_t, char> m_reverse;
};

const SingleByteCodePage &windows1250()
{
    static const SingleByteCodePage page(kWindows1250High);
    return page;
}

const SingleByteCodePage &cp852()
{
    static const SingleByteCodePage page(kCp852High);
    return page;
}

} // namespace

namespace zubs
{

QString decodeWindows1250(const QByteArray &bytes)
{
    return windows1250().decode(bytes);
}
QByteArray encodeWindows1250(QStringView text)
{
    return windows1250().encode(text);
}
QString decodeCp852(const QByteArray &bytes)
{
    return cp852().decode(bytes);
}
QByteArray encodeCp852(QStringView text)
{
    return cp852().encode(text);
}
int windows1250Code(char32_t ch)
{
    return windows1250().code(ch);
}
QChar windows1250Char(int code)
{
    return windows1250().character(code);
}

} // namespace zubs

namespace utf8
{

quint16 utf8Par(const QString &koda)
{
    bool ok = false;
    const int code = koda.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    // First byte in the low half, as the writers put the low half out first.
    auto pair = [](unsigned first, unsigned second) { return quint16(first | (second << 8)); };
    switch (code) {
    case 138:
        return pair(0xC5, 0xA0); // Š
    case 208:
        return pair(0xC4, 0x90); // Đ
    case 200:
        return pair(0xC4, 0x8C); // Č
    case 198:
        return pair(0xC4, 0x86); // Ć
    case 142:
        return pair(0xC5, 0xBD); // Ž
    case 154:
        return pair(0xC5, 0xA1); // š
    case 240:
        return pair(0xC4, 0x91); // đ
    case 232:
        return pair(0xC4, 0x8D); // č
    case 230:
        return pair(0xC4, 0x87); // ć
    case 158:
        return pair(0xC5, 0xBE); // ž
    case 196:
        return pair(0xC3, 0x84); // Ä
    case 214:
        return pair(0xC3, 0x96); // Ö
    case 220:
        return pair(0xC3, 0x9C); // Ü
    case 223:
        return pair(0xC3, 0x9F); // ß
    case 228:
        return pair(0xC3, 0xA4); // ä
    case 246:
        return pair(0xC3, 0xB6); // ö
    case 252:
        return pair(0xC3, 0xBC); // ü
    default:
        return 0;
    }
}

QByteArray vUTF8(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (char32_t ch : text.toUcs4()) {
        if (ch < 127) {
            out.append(char(ch));
            continue;
        }
        const int code = zubs::windows1250Code(ch);
        const quint16 pair = code >= 0 ? utf8Par(QString::number(code)) : 0;
        if (pair != 0) {
            out.append(char(pair & 0xFF));
            out.append(char(pair >> 8));
        } else {
            // Letters the table does not know (euro sign, typographic quotes,
            // other accents) still belong in the XML file: their UTF-8 form.
            out.append(QString::fromUcs4(&ch, 1).toUtf8());
        }
    }
    return out;
}

} // namespace utf8
