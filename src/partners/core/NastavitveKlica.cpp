#include "NastavitveKlica.h"

#include "Paths.h"
#include "text/RWINI1.h"
#include "text/codepages.h"

#include "CelaDatoteka.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <cmath>

namespace partners
{

namespace
{

QString &mapaKtesvelNastavljena()
{
    static QString m;
    return m;
}

QStringList nkVrstice(const QString &besedilo)
{
    QString t = besedilo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList v = t.split(u'\n');
    if (!v.isEmpty() && v.last().isEmpty())
        v.removeLast();
    return v;
}

QString nkDesno(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString nkLevo(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

QString nkObrez(const QString &s)
{
    return nkLevo(nkDesno(s));
}

// A folder of the settings is made when it is missing; false when it cannot be.
bool nkMapa(const QString &mapa)
{
    const QString h = paths::host(mapa);
    return QFileInfo(h).isDir() || QDir().mkpath(h);
}

// The print form of a whole number: a blank for the sign, the digits, a blank.
QString nkIzpis(qint16 v)
{
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(int(v))) +
           QStringLiteral(" ");
}

QString nkBesediloStevila(const QString &v)
{
    return RWINI1::valueText(QVariant(vrednostStevila(v)));
}

} // namespace

int NastavitveKlica::INDUKAZ(const QString &TUKAZ)
{
    for (int i = 0; i < UKAZI.size(); ++i)
        if (UKAZI.at(i).ime == TUKAZ)
            return i + 1;
    if (UKAZI.size() >= najvecUkazov)
        return najvecUkazov;
    UKAZI.append(UkazModema{});
    return int(UKAZI.size());
}

const UkazModema *NastavitveKlica::ukaz(const QString &ime) const
{
    for (const UkazModema &u : UKAZI)
        if (u.ime == ime)
            return &u;
    return nullptr;
}

NastavitveKlica &nastavitveKlica()
{
    static NastavitveKlica n;
    return n;
}

QString mapaKtesvel()
{
    const QString &m = mapaKtesvelNastavljena();
    return m.isEmpty() ? paths::host(QStringLiteral("C:\\ktesvel\\")) : m;
}

void nastaviMapoKtesvel(const QString &mapa)
{
    mapaKtesvelNastavljena() = mapa;
}

namespace
{
QString nkVMapi(const QString &mapa, const QString &ime)
{
    return mapa.endsWith(u'/') ? mapa + ime : mapa + u'/' + ime;
}
QString nkObstojeca(const QString &mapa, const QString &ime)
{
    const QString p = paths::resolve(nkVMapi(mapa, ime));
    return QFileInfo(p).isFile() ? p : QString();
}
} // namespace

QString datotekaKlic()
{
    const QString k = nkObstojeca(mapaKtesvel(), QStringLiteral("klic.ini"));
    return k.isEmpty() ? nkVMapi(paths::programFolder(), QStringLiteral("KLIC.INI")) : k;
}

QString datotekaModem()
{
    const QString k = nkObstojeca(mapaKtesvel(), QStringLiteral("MODEM.DEF"));
    return k.isEmpty() ? paths::resolve(nkVMapi(paths::programFolder(), QStringLiteral("MODEM.DEF"))) : k;
}

QString brezKomentarja(const QString &vrstica)
{
    const QString s = nkObrez(vrstica);
    if (s.startsWith(u';'))
        return QString();
    qsizetype k = s.indexOf(u';');
    while (k >= 0) {
        const qsizetype q = s.indexOf(u'"', k + 1);
        if (q < 0)
            return nkDesno(s.left(k));
        k = s.indexOf(u';', q + 1);
    }
    return s;
}

QString vzemiKljuc(QString &vrstica)
{
    vrstica = nkObrez(vrstica);
    qsizetype p = vrstica.indexOf(u'=');
    if (p < 0)
        p = vrstica.indexOf(u' ');
    if (p <= 0) {
        const QString kljuc = vrstica.toUpper();
        vrstica.clear();
        return kljuc;
    }
    const QString kljuc = nkDesno(vrstica.left(p)).toUpper();
    vrstica = nkLevo(vrstica.mid(p + 1));
    return kljuc;
}

QString vzemiPolje(QString &vrednost)
{
    QString polje;
    bool narekovaj = false;
    for (qsizetype i = 0; i < vrednost.size(); ++i) {
        const QChar c = vrednost.at(i);
        if (c == u'"') {
            narekovaj = !narekovaj;
            continue;
        }
        if (!narekovaj && (c == u',' || c == u';')) {
            vrednost = (c == u',' && i + 1 < vrednost.size()) ? nkLevo(vrednost.mid(i + 1)) : QString();
            return polje;
        }
        polje += c;
    }
    vrednost.clear();
    return polje;
}

double vrednostStevila(const QString &besedilo)
{
    QString t;
    for (QChar c : besedilo)
        if (c != u' ' && c != u'\t' && c != u'\n')
            t += c;
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        ++i;
    bool tocka = false, stevka = false;
    while (i < t.size() && (t.at(i).isDigit() || (t.at(i) == u'.' && !tocka))) {
        tocka = tocka || t.at(i) == u'.';
        stevka = stevka || t.at(i).isDigit();
        ++i;
    }
    if (!stevka)
        return 0;
    qsizetype konec = i;
    if (i < t.size() && (t.at(i) == u'E' || t.at(i) == u'e')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t.at(j) == u'-' || t.at(j) == u'+'))
            ++j;
        if (j < t.size() && t.at(j).isDigit()) {
            while (j < t.size() && t.at(j).isDigit())
                ++j;
            konec = j;
        }
    }
    return t.left(konec).toDouble();
}

std::optional<qint16> celo16(const QString &besedilo)
{
    const double v = std::nearbyint(vrednostStevila(besedilo)); // halves to even
    if (!(v >= -32768.0 && v <= 32767.0))
        return std::nullopt;
    return qint16(v);
}

NapakaBranja vpisiNastavitev(NastavitveKlica &n, const QString &kljuc, const QString &vrednost)
{
    const auto celo = [&](qint16 &cilj) -> bool {
        const auto v = celo16(vrednost);
        if (!v)
            return false;
        cilj = *v;
        return true;
    };
    bool ok = true;
    if (kljuc == u"PORT") {
        ok = celo(n.MPORT);
        if (ok && (n.MPORT < 1 || n.MPORT > 4))
            n.MPORT = 1;
    } else if (kljuc == u"TIP_DATOTEKE") {
        n.MFTIP = vrednost;
    } else if (kljuc == u"INDIR") {
        n.Klic_indir = vrednost;
        ok = nkMapa(vrednost);
    } else if (kljuc == u"OUTDIR") {
        n.Klic_outdir = vrednost;
        ok = nkMapa(vrednost);
    } else if (kljuc == u"LOKALNO") {
        n.Klic_lokalno = vrednost;
    } else if (kljuc == u"OMREZNA_SKUPINA") {
        n.Klic_omrezna = vrednost;
    } else if (kljuc == u"MEDNARODNA") {
        n.Klic_mednarodna = vrednost;
    } else if (kljuc == u"PONOVITEV") {
        ok = celo(n.Klic_ponovitev);
    } else if (kljuc == u"PREKINITEV") {
        ok = celo(n.Klic_prekinitev);
    } else if (kljuc == u"PONOVNI_KLIC") {
        ok = celo(n.Klic_ponovni);
    } else if (kljuc == u"NACIN") {
        n.Klic_nacin = vrednost;
    } else if (kljuc == u"MAXCAS") {
        n.Klic_maxcas = nkBesediloStevila(vrednost);
    } else if (kljuc == u"AUTOPLAY") {
        n.Klic_autoplay = nkBesediloStevila(vrednost);
    } else if (kljuc == u"VMES") {
        ok = celo(n.Klic_vcakaj);
        if (ok && n.Klic_vcakaj > 60)
            n.Klic_vcakaj = 60;
    } else if (kljuc == u"IOTEL") {
        ok = celo(n.Klic_iotel);
        if (ok && n.Klic_iotel != 0 && n.Klic_iotel != 6 && n.Klic_iotel != 9)
            n.Klic_iotel = 6;
    } else if (kljuc == u"IOREC") {
        ok = celo(n.Klic_iorec);
    } else if (kljuc == u"ODPRI_OKNO") {
        ok = celo(n.Klic_pokazi);
    } else if (kljuc == u"ZVOK") {
        ok = celo(n.Klic_zvok);
    } else if (kljuc == u"DEF_MODEM") {
        n.Klic_defmodem = vrednost;
    } else if (kljuc == u"MODEM") {
        n.Mime = vrednost;
    }
    return ok ? NapakaBranja{} : NapakaBranja{vrednost};
}

NapakaBranja citajNastavitve(NastavitveKlica &n)
{
    n.Klic_indir.clear();
    n.Klic_outdir.clear();
    n.Klic_lokalno.clear();
    n.Klic_omrezna.clear();
    n.Klic_mednarodna.clear();
    n.Klic_nacin = QStringLiteral("P");
    n.Klic_ponovitev = 0;
    n.Klic_ponovni = 30;
    n.Klic_prekinitev = 0;
    n.Klic_maxcas = QStringLiteral("60");
    n.Klic_autoplay = QStringLiteral("1");
    QFile f(datotekaKlic());
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        return f.fileName();
    for (const QString &l : nkVrstice(zubs::decodeWindows1250(f.readAll()))) {
        QString vrstica = brezKomentarja(l);
        if (vrstica.isEmpty())
            continue;
        const QString kljuc = vzemiKljuc(vrstica);
        if (vrstica.isEmpty() || vrstica.startsWith(u';'))
            continue;
        if (NapakaBranja e = vpisiNastavitev(n, kljuc, vrstica))
            return e;
    }
    return {};
}

NapakaBranja odpriModem(NastavitveKlica &n, const QString &ime)
{
    const QString k = nkObstojeca(mapaKtesvel(), ime);
    const QString pot = k.isEmpty() ? paths::resolve(nkVMapi(paths::programFolder(), ime)) : k;
    QFile f(pot);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        return pot;
    return citajModem(n, f.readAll(), pot);
}

NapakaBranja citajModem(NastavitveKlica &n, const QByteArray &vsebina, const QString &pot)
{
    n.UKAZI.clear();
    n.M_DEBUG = false;
    n.Dial_suffix.clear();
    // One character per byte: the commands and stop codes go to the modem as they stand.
    for (const QString &l : nkVrstice(QString::fromLatin1(vsebina))) {
        QString vrednost = brezKomentarja(l);
        if (vrednost.isEmpty())
            continue;
        const QString kljuc = vzemiKljuc(vrednost);
        if (vrednost.isEmpty() || vrednost.startsWith(u';'))
            continue;
        if (kljuc == u"PORT") {
            const auto v = celo16(vrednost);
            if (!v)
                return pot;
            n.MPORT = (*v < 1 || *v > 4) ? qint16(1) : *v;
        } else if (kljuc == u"MODEM") {
            n.Mime = vrednost;
        } else if (kljuc == u"TIP_DATOTEKE") {
            n.MFTIP = vrednost;
        } else if (kljuc == u"DEBUG") {
            n.M_DEBUG = vrednost == u"1";
        } else if (kljuc == u"DIAL_SUFFIX") {
            n.Dial_suffix = vzemiPolje(vrednost);
        } else if (kljuc == u"PLAYSTOP" || kljuc == u"RECSTOP") {
            QByteArray &cilj = kljuc == u"PLAYSTOP" ? n.Mplaystop : n.Mrecstop;
            cilj.clear();
            while (!vrednost.isEmpty()) {
                const auto koda = celo16(vzemiPolje(vrednost));
                if (!koda || *koda < 0 || *koda > 255)
                    return pot;
                cilj.append(char(*koda));
            }
        } else {
            UkazModema u;
            u.ime = kljuc;
            u.ukaz = vzemiPolje(vrednost);
            u.odziv = vzemiPolje(vrednost);
            const auto cakanje = celo16(vzemiPolje(vrednost));
            if (!cakanje)
                return pot;
            u.cakanje = *cakanje;
            n.UKAZI[n.INDUKAZ(kljuc) - 1] = u;
        }
    }
    return {};
}

QByteArray vsebinaKlicIni(const NastavitveKlica &n)
{
    const QList<std::pair<const char *, QString>> vrstice = {
        {"PORT=", nkIzpis(n.MPORT)},
        {"TIP_DATOTEKE=", n.MFTIP},
        {"INDIR=", n.Klic_indir},
        {"OUTDIR=", n.Klic_outdir},
        {"LOKALNO=", n.Klic_lokalno},
        {"OMREZNA_SKUPINA=", n.Klic_omrezna},
        {"MEDNARODNA=", n.Klic_mednarodna},
        {"PONOVITEV=", nkIzpis(n.Klic_ponovitev)},
        {"PREKINITEV=", nkIzpis(n.Klic_prekinitev)},
        {"PONOVNI_KLIC=", nkIzpis(n.Klic_ponovni)},
        {"NACIN=", n.Klic_nacin},
        {"MAXCAS=", n.Klic_maxcas},
        {"AUTOPLAY=", n.Klic_autoplay},
        {"VMES=", nkIzpis(n.Klic_vcakaj)},
        {"IOTEL=", nkIzpis(n.Klic_iotel)},
        {"IOREC=", nkIzpis(n.Klic_iorec)},
        {"ODPRI_OKNO=", nkIzpis(n.Klic_pokazi)},
        {"ZVOK=", nkIzpis(n.Klic_zvok)},
    };
    QString t = QStringLiteral("[KLIC]\r\n");
    for (const auto &[kljuc, vrednost] : vrstice)
        t += QString::fromLatin1(kljuc) + vrednost + QStringLiteral("\r\n");
    return zubs::encodeWindows1250(t);
}

bool shrani_ini(const NastavitveKlica &n, const QString &datoteka)
{
    return paths::zapisiCelo(datoteka, vsebinaKlicIni(n)).isEmpty();
}

} // namespace partners
