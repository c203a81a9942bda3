#pragma once
// Windows-1250 bytes of the payment files' texts.

#include <QByteArray>
#include <QString>

namespace payments
{

// The plain ASCII of most records is copied as it stands, and a character
// above it takes its bytes from the code page.
QByteArray v1250(const QString &t);
// The same bytes appended to `out`.
void dodajV1250(QByteArray &out, const QString &t);
// Appends `t` byte for byte when it is plain ASCII holding none of `izjeme`;
// otherwise appends nothing and returns false.
bool dodajAscii(QByteArray &out, const QString &t, QLatin1StringView izjeme = {});

} // namespace payments
