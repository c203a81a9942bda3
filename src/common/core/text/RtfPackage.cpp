// Files embedded in the text as package objects: writing one and reading one back.

#include "text/Rtf.h"

#include "text/RtfInternal.h"
#include "text/codepages.h"

#include <QImage>
#include <algorithm>
#include <cctype>

namespace rtf
{

namespace
{

void putU16(QByteArray &b, quint16 v)
{
    b += char(v & 0xFF);
    b += char(v >> 8);
}

void putU32(QByteArray &b, quint32 v)
{
    putU16(b, quint16(v & 0xFFFF));
    putU16(b, quint16(v >> 16));
}

// Little-endian fields of an object's data, every read checked against its end.
class Fields
{
public:
    explicit Fields(const QByteArray &b) : m_b(b) {}
    bool ok() const { return m_ok; }
    qsizetype left() const { return m_b.size() - m_at; }
    QByteArray bytes(quint32 n)
    {
        if (!m_ok || n > quint64(left())) {
            m_ok = false;
            return {};
        }
        const QByteArray out = m_b.mid(m_at, qsizetype(n));
        m_at += qsizetype(n);
        return out;
    }
    quint32 u16()
    {
        const QByteArray v = bytes(2);
        return m_ok ? quint32(uchar(v[0])) | quint32(uchar(v[1])) << 8 : 0;
    }
    quint32 u32()
    {
        const quint32 lo = u16();
        return lo | u16() << 16;
    }
    // A text ended by a zero byte.
    QByteArray zeroEnded()
    {
        const qsizetype end = m_ok ? m_b.indexOf('\0', m_at) : -1;
        if (end < 0) {
            m_ok = false;
            return {};
        }
        const QByteArray out = m_b.mid(m_at, end - m_at);
        m_at = end + 1;
        return out;
    }
    // A text after its length, the length counting its zero byte.
    QByteArray counted()
    {
        QByteArray t = bytes(u32());
        if (t.endsWith('\0'))
            t.chop(1);
        return t;
    }
    // UTF-16 characters after their count.
    QString wide()
    {
        const quint32 n = u32();
        if (!m_ok || n > quint64(left() / 2)) {
            m_ok = false;
            return {};
        }
        QString out;
        for (quint32 i = 0; i < n; ++i)
            out += QChar(char16_t(u16()));
        return out;
    }

private:
    const QByteArray &m_b;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// The name without a folder: names come from other machines' paths and stored data.
QString plainName(const QString &name)
{
    const qsizetype at = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString out = name.mid(at + 1);
    out.removeIf([](QChar c) { return c.unicode() < 0x20; });
    return out == QLatin1String(".") || out == QLatin1String("..") ? QString() : out;
}

} // namespace

QByteArray packageObject(const EmbeddedFile &file, const QImage &icon)
{
    const QString name = plainName(file.name);
    const QByteArray ansi = zubs::encodeWindows1250(name);
    // The packager's data: label, source path, kind 3 (an embedded file), the path it is
    // unpacked to, the file's bytes, then the three paths again in UTF-16. Only the name is
    // given for each path: no folder of this machine goes along.
    QByteArray native;
    putU16(native, 2);
    native += ansi + '\0';
    native += ansi + '\0';
    putU16(native, 0);
    putU16(native, 3);
    putU32(native, quint32(ansi.size() + 1));
    native += ansi + '\0';
    putU32(native, quint32(file.data.size()));
    native += file.data;
    for (int i = 0; i < 3; ++i) {
        putU32(native, quint32(name.size()));
        for (QChar c : name)
            putU16(native, c.unicode());
    }
    // The OLE1 object around it: version 1.5, embedded, class "Package", no topic or item,
    // and no presentation after the data (the RTF result stands for it).
    QByteArray ole;
    putU32(ole, 0x0501);
    putU32(ole, 2);
    putU32(ole, 8);
    ole += QByteArray("Package", 8);
    putU32(ole, 0);
    putU32(ole, 0);
    putU32(ole, quint32(native.size()));
    ole += native;
    putU32(ole, 0x0501);
    putU32(ole, 0);

    const int w = qRound(icon.width() * 15.0), h = qRound(icon.height() * 15.0);
    QByteArray out = "{\\object\\objemb{\\*\\objclass Package}\\objw" + QByteArray::number(w) + "\\objh" +
                     QByteArray::number(h) + "{\\*\\objdata\r\n";
    detail::appendHex(out, ole);
    // The icon with the name is what readers show in the object's place.
    out += "}{\\result" + detail::pngPicture(icon, icon.width(), icon.height()) + "}}";
    return out;
}

namespace
{

// The hex digits of an object's data from `from` on, at most `most` of them (`cut` when there are
// more); nothing when the data is not of the form written here.
std::optional<QByteArray> objectDigits(const QByteArray &group, qsizetype from, qsizetype most, bool &cut)
{
    QByteArray hex;
    hex.reserve(std::min(most, group.size() - from));
    cut = false;
    qsizetype i = from;
    for (; i < group.size() && group.at(i) != '}'; ++i) {
        const char c = group.at(i);
        if (std::isxdigit(uchar(c))) {
            if (hex.size() == most) {
                cut = true;
                break;
            }
            hex += c;
        } else if (c == '{' || c == '\\') {
            detail::work().objectBytes += i - from;
            return std::nullopt; // binary data or nested groups: not a form written here
        }
    }
    detail::work().objectBytes += i - from;
    return hex;
}

// The package an object's data holds (`cut`: only its head was given). With `headOnly`, the name
// and whether the file is above the cap, its bytes not read.
std::optional<EmbeddedFile> readPackage(const QByteArray &ole, bool cut, bool headOnly)
{
    Fields o(ole);
    o.u32(); // version
    if (o.u32() != 2 || o.counted() != "Package")
        return std::nullopt;
    o.counted(); // topic
    o.counted(); // item
    const quint32 nativeSize = o.u32();
    if (!o.ok() || (nativeSize > quint64(o.left()) && !cut))
        return std::nullopt;
    const QByteArray native = o.bytes(quint32(std::min(quint64(nativeSize), quint64(o.left()))));
    Fields n(native);
    n.u16();
    const QByteArray label = n.zeroEnded();
    n.zeroEnded(); // the source path
    n.u16();
    if (n.u16() != 3)
        return std::nullopt; // a link or a command line, no file inside
    const QByteArray unpacked = n.counted();
    const quint32 size = n.u32();
    if (!n.ok())
        return std::nullopt;
    EmbeddedFile f;
    f.tooLarge = size > MaxEmbeddedFile;
    if (!f.tooLarge && !headOnly) {
        f.data = n.bytes(size);
        if (!n.ok())
            return std::nullopt;
    }
    f.name = plainName(zubs::decodeWindows1250(label));
    if (f.name.isEmpty())
        f.name = plainName(zubs::decodeWindows1250(unpacked));
    // The UTF-16 forms, where the writer gave them, keep letters the code page lacks.
    if (!f.tooLarge && !headOnly && n.left() >= 4) {
        n.wide();
        const QString wideLabel = plainName(n.wide());
        if (n.ok() && !wideLabel.isEmpty())
            f.name = wideLabel;
    }
    return f;
}

} // namespace

std::optional<EmbeddedFile> embeddedFile(const QByteArray &group)
{
    if (!group.startsWith("{\\object"))
        return std::nullopt;
    const qsizetype at = group.indexOf("\\objdata");
    if (at < 0)
        return std::nullopt;
    // The head first: a file above the cap is judged by it alone, its digits never decoded.
    constexpr qsizetype headDigits = 2 * 64 * 1024;
    bool cut = false;
    const auto head = objectDigits(group, at + 8, headDigits, cut);
    const auto h = head ? readPackage(QByteArray::fromHex(*head), cut, true) : std::nullopt;
    if (!h || h->tooLarge)
        return h;
    if (!cut)
        return readPackage(QByteArray::fromHex(*head), false, false);
    // Digits enough for a file up to the cap with the fields around it.
    const auto all = objectDigits(group, at + 8, 2 * (MaxEmbeddedFile + 64 * 1024), cut);
    return all ? readPackage(QByteArray::fromHex(*all), cut, false) : std::nullopt;
}

} // namespace rtf
