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

// The work the reads of this thread have done, added up (the tests check that an object's data costs
// the reader a step per line, not per byte, and that an object above the cap is judged by its head):
// the reader's steps over its texts, and the bytes of object data the package reader went over.
struct Work {
    qint64 readerSteps = 0;
    qint64 objectBytes = 0;
};
Work &work();

} // namespace rtf::detail
