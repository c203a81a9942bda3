#include "SistemskiRazlog.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QHash>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace paths
{

namespace
{

struct Razlog {
    int koda;
    const char *besedilo;
};

// The failures a file call of this program meets, in our own words (the C library of the
// workstations carries no Slovenian texts of its own).
const Razlog kRazlogi[] = {
    {ENOSPC, "Na disku ni več prostora"},
    {EDQUOT, "Dovoljeni prostor na disku je porabljen"},
    {EFBIG, "Datoteka je prevelika"},
    {EACCES, "Ni pravic za dostop do datoteke ali mape"},
    {EPERM, "Dejanje ni dovoljeno"},
    {EROFS, "Disk je samo za branje"},
    {ENOENT, "Datoteka ali mapa ne obstaja"},
    {ENOTDIR, "Del poti ni mapa"},
    {EISDIR, "Na mestu datoteke je mapa"},
    {EEXIST, "Datoteka že obstaja"},
    {ENOTEMPTY, "Mapa ni prazna"},
    {EIO, "Napaka pri branju ali pisanju na disk"},
    {EBUSY, "Datoteka ali naprava je zasedena"},
    {ETXTBSY, "Datoteka je v uporabi"},
    {ENAMETOOLONG, "Ime datoteke je predolgo"},
    {ELOOP, "V poti je preveč simboličnih povezav"},
    {EMFILE, "Odprtih je preveč datotek"},
    {ENFILE, "V sistemu je odprtih preveč datotek"},
    {ENOMEM, "Zmanjkalo je pomnilnika"},
    {EINVAL, "Neveljaven podatek za sistemski klic"},
    {EXDEV, "Datoteke ni mogoče premakniti na drug disk"},
    {EAGAIN, "Vir trenutno ni na voljo"},
    {EINTR, "Sistemski klic je bil prekinjen"},
    {ESTALE, "Datoteka na omrežnem disku ni več dosegljiva"},
    {ENODEV, "Naprava ne obstaja"},
    {ENXIO, "Naprava ali naslov ne obstaja"},
    {EBADF, "Datoteka ni odprta"},
    {ENOLCK, "Zaklepanje datoteke ni mogoče"},
    {EDEADLK, "Zaklep bi povzročil medsebojno čakanje"},
    {EOPNOTSUPP, "Dejanje ni podprto"},
    {EPIPE, "Povezava z drugim programom je prekinjena"},
    {ETIMEDOUT, "Čas za povezavo je potekel"},
    {ECONNREFUSED, "Povezava je bila zavrnjena"},
    {ENETUNREACH, "Omrežje ni dosegljivo"},
    {EHOSTUNREACH, "Računalnik v omrežju ni dosegljiv"},
    {ENOTCONN, "Povezava ni vzpostavljena"},
    {ECANCELED, "Dejanje je bilo preklicano"},
    {EMLINK, "Preveč povezav na datoteko"},
    {ESPIPE, "Po datoteki se ni mogoče premikati"},
};

// The errno described by a system text (as strerror gives it, or Qt in its own translation of
// the common ones); 0 when none.
int kodaBesedila(const QString &besedilo)
{
    static const QHash<QString, int> kode = [] {
        QHash<QString, int> h;
        for (int koda = 1; koda < 256; ++koda) {
            const QByteArray c = std::strerror(koda);
            const QString t = QString::fromLocal8Bit(c);
            if (t.startsWith(QLatin1String("Unknown error")))
                continue;
            if (!h.contains(t))
                h.insert(t, koda);
            const QString prevod = QCoreApplication::translate("QIODevice", c.constData());
            if (!h.contains(prevod))
                h.insert(prevod, koda);
        }
        return h;
    }();
    return kode.value(besedilo.trimmed(), 0);
}

} // namespace

QString sistemskiRazlog(int koda)
{
    if (koda == EWOULDBLOCK)
        koda = EAGAIN;
    if (koda == ENOTSUP)
        koda = EOPNOTSUPP;
    for (const Razlog &r : kRazlogi)
        if (r.koda == koda)
            return QString::fromUtf8(r.besedilo);
    return QStringLiteral("Sistemska napaka št. %1").arg(koda);
}

QString vSlovenscini(const QString &razlog)
{
    const QString t = razlog.trimmed();
    if (t.isEmpty())
        return razlog;
    if (const int koda = kodaBesedila(t))
        return sistemskiRazlog(koda);
    // Qt's own texts of its file classes.
    if (t == QLatin1String("Filename refers to a directory"))
        return sistemskiRazlog(EISDIR);
    if (t == QLatin1String("Unknown error"))
        return QStringLiteral("Neznana napaka pri delu z datoteko");
    if (t == QLatin1String("No file name specified"))
        return QStringLiteral("Ime datoteke ni podano");
    if (t == QLatin1String("Destination file exists"))
        return sistemskiRazlog(EEXIST);
    if (t == QLatin1String("Writing canceled by application"))
        return QStringLiteral("Pisanje je bilo preklicano");
    if (t == QLatin1String("Failure to write block"))
        return QStringLiteral("Napaka pri pisanju datoteke");
    if (t.startsWith(QLatin1String("Existing file ")) && t.endsWith(QLatin1String(" is not writable")))
        return QStringLiteral("Obstoječe datoteke %1 ni mogoče pisati").arg(t.mid(14, t.size() - 14 - 16));
    return razlog;
}

QString razlogBaze(const QString &opis)
{
    // The database's failures that come from the disk or the system, by its primary codes.
    static const struct {
        int koda;
        const char *besedilo;
    } kBaze[] = {
        {SQLITE_FULL, "Na disku ni več prostora za podatkovno bazo"},
        {SQLITE_IOERR, "Napaka pri branju ali pisanju podatkovne baze na disk"},
        {SQLITE_READONLY, "Podatkovne baze ni mogoče pisati (samo za branje)"},
        {SQLITE_CANTOPEN, "Datoteke podatkovne baze ni mogoče odpreti"},
        {SQLITE_BUSY, "Podatkovna baza je zaklenjena (uporablja jo drug program)"},
        {SQLITE_LOCKED, "Tabela v podatkovni bazi je zaklenjena"},
        {SQLITE_CORRUPT, "Podatkovna baza je poškodovana"},
        {SQLITE_NOTADB, "Datoteka ni podatkovna baza"},
        {SQLITE_PERM, "Ni pravic za dostop do podatkovne baze"},
        {SQLITE_NOMEM, "Zmanjkalo je pomnilnika"},
        {SQLITE_NOLFS, "Podatkovna baza je prevelika za ta disk"},
        {SQLITE_PROTOCOL, "Zaklepanje podatkovne baze ni uspelo"},
    };
    const QString t = opis.trimmed();
    for (const auto &b : kBaze)
        if (t.compare(QString::fromUtf8(sqlite3_errstr(b.koda)), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(b.besedilo) + QLatin1Char('\r') + t;
    return opis;
}

QString razlogNaprave(const QFileDevice &naprava)
{
    const QString t = naprava.errorString().trimmed();
    if (!t.isEmpty() && t != QLatin1String("Unknown error"))
        return vSlovenscini(t);
    // No text of its own: the kind of failure it reports.
    switch (naprava.error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("Napaka pri branju datoteke");
    case QFileDevice::WriteError:
        return QStringLiteral("Napaka pri pisanju datoteke");
    case QFileDevice::ResourceError:
        return QStringLiteral("Zmanjkalo je prostora na disku ali drugih sredstev sistema");
    case QFileDevice::OpenError:
        return QStringLiteral("Datoteke ni mogoče odpreti");
    case QFileDevice::PermissionsError:
        return sistemskiRazlog(EACCES);
    case QFileDevice::RenameError:
        return QStringLiteral("Datoteke ni mogoče preimenovati");
    case QFileDevice::RemoveError:
        return QStringLiteral("Datoteke ni mogoče izbrisati");
    case QFileDevice::CopyError:
        return QStringLiteral("Datoteke ni mogoče kopirati");
    default:
        return vSlovenscini(t.isEmpty() ? QStringLiteral("Unknown error") : t);
    }
}

} // namespace paths
