#pragma once
// Byte code pages at the edge of files: Windows-1250 (the system's own text
// in INI files, reports and DOS exports), code page 852 (DOS Latin-2) and the
// UTF-8 form of the XML files. Inside the program every text is a QString;
// bytes exist only where a file is read or written.
//
// Qt 6 has no converter for either single-byte code page, hence the tables.

#include <QByteArray>
#include <QString>

namespace zubs
{

// The five bytes that Windows-1250 leaves undefined (81 83 88 90 98) decode to
// the control character of the same number and encode back to it, so that
// any byte string survives a round trip unchanged.
QString decodeWindows1250(const QByteArray &bytes);
// Characters that Windows-1250 cannot show become "?".
QByteArray encodeWindows1250(QStringView text);

QString decodeCp852(const QByteArray &bytes);
// Characters that code page 852 cannot show become "?".
QByteArray encodeCp852(QStringView text);

// The Windows-1250 code of one character, or -1 when the code page lacks it.
int windows1250Code(char32_t ch);
// The character of one Windows-1250 code (0..255).
QChar windows1250Char(int code);

} // namespace zubs

namespace utf8
{

// The UTF-8 bytes of a text for an XML file.
QByteArray vUTF8(QStringView text);

// The two UTF-8 bytes of one of the 17 letters the XML writers know, looked
// up by its Windows-1250 code written as decimal text ("138" for Š): the first
// byte in the low half, the second in the high half; 0 for any other code.
quint16 utf8Par(const QString &koda);

} // namespace utf8
