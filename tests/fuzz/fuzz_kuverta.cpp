// The envelope settings file as it comes from disk: every value is read,
// written and read back as the same settings.
#include "FuzzSupport.h"
#include "KuvertaPostavitev.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::scratch().filePath(QStringLiteral("KUVERTA.INI"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(fuzz::bytes(data, size));
    }
    const partners::PostavitevKuverte prebrano = partners::citajKUV(path);
    if (!partners::shraniKUV(prebrano, path))
        return 0;
    fuzz::expect(partners::citajKUV(path) == prebrano, "KUVERTA.INI read back differs from what was written");
    return 0;
}
