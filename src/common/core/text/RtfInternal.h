#pragma once
// What the reader, the writer and the package objects of RTF share. Not for other callers.

#include <QByteArray>
#include <QTextFormat>

class QImage;

namespace rtf::detail
{

// The bytes a picture or object was read from, written back unchanged.
constexpr int KeptBytes = QTextFormat::UserProperty + 1;

// An image as a PNG picture group, shown w x h points.
QByteArray pngPicture(const QImage &image, double w, double h);
// Bytes as lines of hexadecimal digits, as RTF writers break them.
void appendHex(QByteArray &out, const QByteArray &bytes);

} // namespace rtf::detail
