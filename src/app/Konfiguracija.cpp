#include "Konfiguracija.h"

#include "Paths.h"
#include "db/Connection.h"
#include "db/SqliteFunctions.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"

#include <QDir>
#include <QFileInfo>

namespace app
{

namespace
{
QString ini(const QString &sekcija, const QString &kljuc, const QString &pot)
{
    return RWINI1::citajIni(sekcija, kljuc, pot);
}

// "Blank": empty or sorting at or before a single blank.
bool prazno(const QString &s)
{
    return QString::compare(s, QStringLiteral(" ")) <= 0;
}

// File names are joined to a configured folder directly: one given without its closing separator is
// the same folder, so it gets the separator it is written with.
QString sKoncnico(const QString &mapa)
{
    if (prazno(mapa) || mapa.endsWith(QLatin1Char('/')) || mapa.endsWith(QLatin1Char('\\')))
        return mapa;
    return mapa + (mapa.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\'));
}

QString stikaj(const QString &mapa, const QString &ime)
{
    if (mapa.endsWith(QLatin1Char('/')) || mapa.endsWith(QLatin1Char('\\')))
        return mapa + ime;
    return mapa + QLatin1Char('/') + ime;
}
} // namespace

QString imeProgramskegaIni(const QString &ukaznaVrstica)
{
    QString lista = ukaznaVrstica;
    QString ime = zubs::vzemiDel(lista).trimmed();
    return ime.isEmpty() ? QStringLiteral("rv.ini") : ime;
}

QList<VnosPodjetja> meniPodjetij(const QString &potIni)
{
    QList<VnosPodjetja> out;
    for (int n = 1; n <= 50; ++n) {
        const QString f = ini(QStringLiteral("FIRMA%1").arg(n), QStringLiteral("firma"), potIni);
        if (!f.isEmpty())
            out.append({n, f});
    }
    if (!out.isEmpty())
        out.prepend({0, ini(QStringLiteral("PROGRAM"), QStringLiteral("firma"), potIni)});
    return out;
}

QString absolutnaMapa(const QString &vrednost, const QString &programskaMapa)
{
    QString v = vrednost;
    const int prvi = v.indexOf(QLatin1Char('\\'));
    if (prvi >= 3) // the fourth character or later (0-based 3)
        v = programskaMapa + QLatin1Char('\\') + v;
    if (v.startsWith(QLatin1String("..")))
        v = programskaMapa + v.mid(2);
    return v;
}

QString napisOkna(const QString &imePodjetja)
{
    return imePodjetja + QString(23, QLatin1Char(' ')) + QStringLiteral("KOLMAR 2000 SALARION");
}

PrikazPodjetja beriKonfiguracijo(rv::Session &s, const QString &programskaMapa,
                                 const std::function<void(int)> &oznaciPodjetje,
                                 const std::function<void(const QString &)> &napakaImenika)
{
    PrikazPodjetja p;
    QString imePodjetja;
    const QString pot = s.potIni;
    auto vstopi = [&](const QString &mapa) {
        const QString host = paths::host(mapa);
        if (host.isEmpty() || !QDir::setCurrent(host)) {
            if (napakaImenika)
                napakaImenika(mapa);
        }
    };

    if (!QFileInfo::exists(paths::host(pot))) {
        // Without the file the connection strings are only folders, and the opening fails.
        const QString mapa = programskaMapa + QLatin1Char('/');
        s.iniPartner = s.iniZubsif = s.iniRV = s.iniRVshape = mapa;
        s.iniDospart.clear();
    } else {
        s.jePrenosVP = false;
        const QString izbrano = ini(QStringLiteral("PROGRAM"), QStringLiteral("IZBRANO"), pot);
        s.iniTisk = ini(QStringLiteral("PROGRAM"), QStringLiteral("TISK"), pot).toUpper();
        s.osXPSP2 =
            ini(QStringLiteral("PROGRAM"), QStringLiteral("OS"), pot).toUpper() == QLatin1String("XPSP2");
        // The ODBC driver for SQL Server connection strings of this installation.
        const QString gonilnik = ini(QStringLiteral("PROGRAM"), QStringLiteral("ODBCDRIVER"), pot);
        if (!gonilnik.trimmed().isEmpty())
            db::Connection::defaultOdbcDriver() = gonilnik.trimmed();
        const int n = int(db::basicVal(izbrano));
        p.izbrano = n;
        if (oznaciPodjetje)
            oznaciPodjetje(n);
        s.sekcijaFirme = n != 0 ? QStringLiteral("FIRMA") + izbrano.trimmed() : QStringLiteral("POTI");
        const QString sek = s.sekcijaFirme;
        s.iniPartner = ini(sek, QStringLiteral("partner"), pot);
        s.iniGK = ini(sek, QStringLiteral("gk"), pot);
        s.iniGKshape = ini(sek, QStringLiteral("gkshape"), pot);
        s.iniZubsif = ini(sek, QStringLiteral("zubsif"), pot);
        s.iniRV = ini(sek, QStringLiteral("rv"), pot);
        s.iniRVshape = ini(sek, QStringLiteral("rvshape"), pot);
        s.iniDospart = ini(sek, QStringLiteral("dospart"), pot);
        s.iniPottelmo = ini(sek, QStringLiteral("POTTELMO"), pot);
        p.telmoOmogoceno = !prazno(s.iniPottelmo);
        imePodjetja = ini(sek, QStringLiteral("firma"), pot);
        QString delovni = ini(sek, QStringLiteral("delovni imenik"), pot);
        s.iniM4VP = ini(sek, QStringLiteral("M4VP"), pot);
        s.iniStevilour = ini(sek, QStringLiteral("stevilour"), pot);
        s.iniPripravavirmanov = ini(sek, QStringLiteral("Pripravavirmanov"), pot);
        s.jeDopustVDnevih = ini(sek, QStringLiteral("dopustvdnevih"), pot).toUpper() == QLatin1String("DA");
        s.jeEUR = ini(sek, QStringLiteral("EURSIT"), pot).toUpper() == QLatin1String("EUR");
        s.evdHOV = ini(sek, QStringLiteral("EVD"), pot).toUpper() == QLatin1String("HOV");
        s.iniPrisotnost = ini(sek, QStringLiteral("prisotnost"), pot);
        p.prisotnostOmogoceno = !prazno(s.iniPrisotnost) || s.evdHOV;
        p.evdVidno = s.evdHOV;
        s.brezIndeksa =
            ini(QStringLiteral("PROGRAM"), QStringLiteral("MDBINDEX"), pot).toUpper() == QLatin1String("NE");
        if (imePodjetja.contains(QLatin1String("Arhiv"))) {
            p.labelarhVidna = true;
            p.labelarhBesedilo = QStringLiteral("ARHIV");
            p.labelarhVelikost = 17;
        }
        const QString kolmar = ini(sek, QStringLiteral("kolmar"), pot);
        if (!prazno(kolmar)) {
            p.labelarhVidna = true;
            p.labelarhBesedilo = kolmar;
            p.labelarhVelikost = kolmar.size() <= 12 ? 17.0 : 12.0 / kolmar.size() * 20.0;
        }
        const QString izpisi = ini(sek, QStringLiteral("Izpisi"), pot);
        s.potIzpisi = izpisi.isEmpty() ? programskaMapa + QLatin1Char('/') : izpisi;
        if (imePodjetja.isEmpty())
            imePodjetja = ini(QStringLiteral("PROGRAM"), QStringLiteral("firma"), pot);
        if (delovni.isEmpty())
            delovni = ini(QStringLiteral("PROGRAM"), QStringLiteral("delovni imenik"), pot);
        s.delovniImenik = delovni;
    }

    // Working folder: relative paths of the company resolve in it from here on.
    if (prazno(s.delovniImenik) || !QFileInfo::exists(paths::host(pot))) {
        vstopi(programskaMapa);
        s.delovniImenik = programskaMapa + QLatin1Char('/');
    } else {
        s.delovniImenik = sKoncnico(absolutnaMapa(s.delovniImenik, programskaMapa));
        vstopi(s.delovniImenik);
    }
    s.potIzpisi = sKoncnico(absolutnaMapa(s.potIzpisi, programskaMapa));
    s.jePrenosVP = QFileInfo::exists(paths::host(stikaj(s.delovniImenik, QStringLiteral("prenosvp.ini"))));
    if (s.jePrenosVP)
        s.iniPrenosvp = ini(s.sekcijaFirme, QStringLiteral("prenosvp"), pot);
    p.prenosVP = s.jePrenosVP;
    p.napis = napisOkna(imePodjetja);
    p.dbPartVidno = !prazno(s.iniDospart);
    return p;
}

} // namespace app
