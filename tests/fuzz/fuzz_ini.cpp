// INI files as they come from disk (program INI, window memory, report
// definitions): the in-memory file and the key-by-key reader.
#include "FuzzSupport.h"
#include "text/Cini.h"
#include "text/RWINI1.h"

#include <QFile>
#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::scratch().filePath(QStringLiteral("FUZZ.INI"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(fuzz::bytes(data, size));
    }
    // Names taken from the input itself reach the sections and keys it holds.
    const QStringList words =
        QString::fromLatin1(fuzz::bytes(data, std::min<size_t>(size, 64)))
            .split(QRegularExpression(QStringLiteral("[\\[\\]=\\r\\n]")), Qt::SkipEmptyParts);
    const QString sekcija = words.value(0, QStringLiteral("PROGRAM"));
    const QString kljuc = words.value(1, QStringLiteral("firma"));

    (void)RWINI1::citajIni(sekcija, kljuc, path);
    (void)RWINI1::jeKljuc(sekcija, kljuc, path);

    Cini ini;
    if (ini.OpenINIFile(path)) {
        QString v;
        QStringList values;
        for (const QString &s : ini.GetSectionNames()) {
            ini.GetSectionValues(s, values);
            ini.GetINIValue(s, kljuc, v);
        }
        ini.GetINIValue(sekcija, kljuc, v);
        ini.WriteINIValue(sekcija, kljuc, QStringLiteral("vrednost"));
        ini.DeleteINIValue(sekcija, kljuc);
        ini.WriteINISection(kljuc);
        ini.DeleteINISection(sekcija);
        ini.CloseINIFile();
    }
    RWINI1::pisiIniNiz(sekcija, kljuc, path, QStringLiteral("x"));
    (void)RWINI1::citajIni(sekcija, kljuc, path);
    return 0;
}
