#include "KuvertaPostavitev.h"

#include "Paths.h"
#include "db/Recordset.h"
#include "text/RWINI1.h"
#include "text/codepages.h"

#include "Risanje.h"

#include "CelaDatoteka.h"
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace partners
{

namespace
{

// A measure as the reader takes it back: fifteen significant digits, written
// out in full (no exponent, which the reader would stop at).
QString besediloStevila(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0");
    const double zaokrozeno = QString::number(v, 'g', 15).toDouble();
    return QString::number(zaokrozeno, 'f', QLocale::FloatingPointShortest);
}

// A switch held within a whole number's range before it is converted.
int celoStikalo(double v)
{
    if (std::isnan(v))
        return 0;
    return int(
        std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// A switch as the file holds it: a blank, the digit, a blank.
QString stikaloVDatoteko(int v)
{
    return QStringLiteral(" %1 ").arg(v);
}

QString poljeKuverte(const db::Recordset &rs, const char *ime)
{
    return rs.hasField(QString::fromLatin1(ime)) ? rs.value(ime).toString() : QString();
}

} // namespace

QString datotekaKuverte()
{
    return paths::programFolder() + QStringLiteral("/KUVERTA.INI");
}

double vrednostPolja(const QString &besedilo)
{
    int i = 0;
    const int n = int(besedilo.size());
    while (i < n && (besedilo.at(i) == u' ' || besedilo.at(i) == u'\t'))
        ++i;
    const int zacetek = i;
    if (i < n && (besedilo.at(i) == u'-' || besedilo.at(i) == u'+'))
        ++i;
    bool tocka = false;
    while (i < n && (besedilo.at(i).isDigit() || (besedilo.at(i) == u'.' && !tocka))) {
        if (besedilo.at(i) == u'.')
            tocka = true;
        ++i;
    }
    bool ok = false;
    const double v = besedilo.mid(zacetek, i - zacetek).toDouble(&ok);
    return ok ? v : 0.0;
}

PostavitevKuverte citajKUV(const QString &datoteka)
{
    PostavitevKuverte p;
    const auto beri = [&](const char *kljuc) {
        return RWINI1::citajIni(QStringLiteral("KUVERTA"), QString::fromLatin1(kljuc), datoteka);
    };
    const auto mera = [&](const char *kljuc, QString &v) {
        const QString t = beri(kljuc);
        if (!t.isEmpty())
            v = besediloStevila(vrednostPolja(t));
    };
    const auto stikalo = [&](const char *kljuc, int &v) {
        const QString t = beri(kljuc);
        if (!t.isEmpty())
            v = celoStikalo(vrednostPolja(t));
    };
    mera("SIRINA", p.sirina);
    mera("VISINA", p.visina);
    mera("LEVI_ROB", p.levo);
    mera("ZGORNJI_ROB", p.zgoraj);
    stikalo("FIRMA", p.firma);
    stikalo("KONTAKTNA", p.kontaktna);
    stikalo("BIN", p.bin);
    return p;
}

bool shraniKUV(const PostavitevKuverte &p, const QString &datoteka)
{
    const QStringList vrstice{QStringLiteral("[KUVERTA]"),
                              QStringLiteral("SIRINA=") + p.sirina,
                              QStringLiteral("VISINA=") + p.visina,
                              QStringLiteral("LEVI_ROB=") + p.levo,
                              QStringLiteral("ZGORNJI_ROB=") + p.zgoraj,
                              QStringLiteral("FIRMA=") + stikaloVDatoteko(p.firma),
                              QStringLiteral("KONTAKTNA=") + stikaloVDatoteko(p.kontaktna),
                              QStringLiteral("BIN=") + stikaloVDatoteko(p.bin)};
    // Written aside and renamed, so that a failed write never leaves half a file.
    paths::CelaDatoteka f(paths::host(datoteka));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write fails the commit below.
    f.write(zubs::encodeWindows1250(vrstice.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return f.commit();
}

QStringList naslovKuverte(const db::Recordset &rs, VrstaKuverte vrsta, int firma, int kontaktna, bool zaTisk)
{
    const auto polje = [&](const char *ime) { return poljeKuverte(rs, ime).trimmed(); };
    QStringList v;
    if (vrsta == VrstaKuverte::Partner) {
        if (firma > 0)
            v << polje("Naziv");
        const QString kontakt = polje("Konos1");
        if (kontaktna > 0 && !kontakt.isEmpty())
            v << kontakt;
    } else {
        const QString ime = zaTisk ? poljeKuverte(rs, "ime") : polje("ime");
        v << polje("priimek") + u' ' + ime;
    }
    v << polje("Ulica") << QString() << polje("posta") + QStringLiteral("   ") + polje("Kraj");
    return v;
}

QList<VrsticaKuverte> narisiNaslov(reporting::CiljRisanja &cilj, const QStringList &vrstice, double levoMm,
                                   double zgorajMm)
{
    QList<VrsticaKuverte> izid;
    cilj.nastavi(QStringLiteral("CurrentY"), zgorajMm * reporting::TwipovNaMm);
    for (const QString &t : vrstice) {
        cilj.nastavi(QStringLiteral("CurrentX"), levoMm * reporting::TwipovNaMm);
        izid.append({t, cilj.currentX / reporting::TwipovNaMm, cilj.currentY / reporting::TwipovNaMm});
        cilj.klici(QStringLiteral("Print"), t);
    }
    return izid;
}

QList<VrsticaKuverte> narisiKuverto(reporting::CiljRisanja &cilj, const QStringList &vrstice, double levoMm,
                                    double zgorajMm, const QFont &pisava)
{
    cilj.nastavi(QStringLiteral("CurrentX"), 0);
    cilj.nastavi(QStringLiteral("CurrentY"), 0);
    cilj.klici(QStringLiteral("Print"), QStringLiteral(" "));
    cilj.nastavi(QStringLiteral("FontName"), pisava.family());
    cilj.nastavi(QStringLiteral("FontSize"), pisava.pointSizeF());
    cilj.nastavi(QStringLiteral("FontBold"), pisava.bold());
    cilj.nastavi(QStringLiteral("FontItalic"), pisava.italic());
    cilj.nastavi(QStringLiteral("FontUnderline"), pisava.underline());
    return narisiNaslov(cilj, vrstice, levoMm, zgorajMm);
}

bool natisniKuverto(QPrinter &tiskalnik, const QStringList &vrstice, double levoMm, double zgorajMm,
                    const QFont &pisava, bool podajalec)
{
    const QPageSize prejVelikost = tiskalnik.pageLayout().pageSize();
    const QPrinter::PaperSource prejVir = tiskalnik.paperSource();
    if (podajalec) {
        tiskalnik.setPageSize(QPageSize(QPageSize::Envelope10));
        tiskalnik.setPaperSource(QPrinter::Envelope);
    }
    bool ok = false;
    {
        reporting::TiskalniCilj cilj(tiskalnik);
        if (cilj.zacni()) {
            narisiKuverto(cilj, vrstice, levoMm, zgorajMm, pisava);
            cilj.koncaj();
            ok = tiskalnik.printerState() != QPrinter::Error;
        }
    }
    if (podajalec) {
        tiskalnik.setPageSize(prejVelikost);
        tiskalnik.setPaperSource(prejVir);
    }
    return ok;
}

} // namespace partners
