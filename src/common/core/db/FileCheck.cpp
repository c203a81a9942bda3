#include "FileCheck.h"

#include "DbError.h"
#include "SistemskiRazlog.h"

#include <QFile>

namespace db
{

QString poskodbaDatotekeBaze(const QString &path)
{
    // Every database file starts with these 16 bytes, the last one a zero.
    static const QByteArray glava("SQLite format 3\0", 16);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Podatkovne baze \"%1\" ni mogoče prebrati: %2")
            .arg(path, paths::razlogNaprave(f));
    const QByteArray zacetek = f.read(glava.size());
    if (zacetek.isEmpty())
        return QStringLiteral("Podatkovna baza \"%1\" je poškodovana: datoteka je prazna. "
                              "Obnovite jo iz varnostne kopije.")
            .arg(path);
    if (zacetek != glava)
        return QStringLiteral("Podatkovna baza \"%1\" je poškodovana: datoteka ni podatkovna baza. "
                              "Obnovite jo iz varnostne kopije.")
            .arg(path);
    return QString();
}

void preveriDatotekoBaze(const QString &path)
{
    const QString poskodba = poskodbaDatotekeBaze(path);
    if (!poskodba.isEmpty())
        throw DbError(ErrOpenFailed, poskodba);
}

} // namespace db
