#pragma once
// What the fuzz targets share: the input as text, an application object for
// the parts that need one, and a scratch folder for the parsers that read files.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz
{

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Bytes that are no UTF-8 become replacement characters, as a text read from anywhere would.
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// One application object for the whole run (fonts, plugins), offscreen.
inline void application()
{
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// A folder that lives for the whole run; in memory where the system has such
// a folder, because the INI writes sync every file they save.
inline const QTemporaryDir &scratch()
{
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/rvfuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/rvfuzz-XXXXXX"));
    return dir;
}

// A property the input must keep; a broken one stops the run as a crash
// would, so that the engine keeps the input.
inline void expect(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
