#include "DosPartner.h"

#include "Paths.h"
#include "SistemskiRazlog.h"
#include "db/Recordset.h"
#include "text/RWINI1.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace partners
{

namespace
{

const QString napakaDos = QStringLiteral("Pri zapisu podatkov za DOS aplikacije je prišlo do napake!\r\n");

// Which column each line carries and whether it passes the YUSCII letters.
struct Vrstica {
    const char *polje;
    bool yuscii;
};
const Vrstica vrstice[] = {
    {"idepa", false},   {"naziv", true},     {"naziv1", true},    {"konos1", true},    {"konos2", true},
    {"konos3", true},   {"funkcija1", true}, {"funkcija2", true}, {"funkcija3", true}, {"ulica", true},
    {"posta", true},    {"kraj", true},      {"ziro", false},     {"davst", false},    {"telefon1", true},
    {"telefon2", true}, {"telefon3", true},  {"fax", true},       {"Valuta", true},
};

QVariant vrednost(const db::Recordset &rs, const char *polje)
{
    return rs.hasField(QString::fromLatin1(polje)) ? rs.value(polje) : QVariant();
}

} // namespace

QByteArray vsebinaDos(const db::Recordset &rs)
{
    QString t;
    const QString crlf = QStringLiteral("\r\n");
    for (const Vrstica &v : vrstice) {
        const QVariant x = vrednost(rs, v.polje);
        t += (v.yuscii ? zubs::vYUSCII(x) : zubs::vNiz(x)) + crlf;
    }
    t += zubs::vYUSCII(zubs::vNiz(vrednost(rs, "skupina")).left(1)) + crlf;
    const QVariant z = vrednost(rs, "Zavezanec");
    t += (zubs::isNullValue(z) || !z.toBool() ? QStringLiteral("N") : QStringLiteral("D")) + crlf;
    t += zubs::vYUSCII(vrednost(rs, "opis")) + crlf;
    return zubs::encodeWindows1250(t);
}

namespace
{

// The result as it stands, failed with the message to tell.
IzidDos neuspeh(IzidDos izid, const QString &besedilo)
{
    izid.stanje = rv::Izid::Stanje::Neuspelo;
    izid.sporocila.clear();
    izid.dodaj(rv::Izid::Vrsta::Sistem, besedilo, naslovNapakeDos, rv::sporocilo::Kriticno);
    return izid;
}

} // namespace

IzidDos ustvariDosDatoteko(const QString &mapa, const QByteArray &vsebina)
{
    IzidDos izid;
    if (!QDir(mapa).exists()) {
        return neuspeh(izid, QStringLiteral("Mapa %1 ne obstaja.").arg(QDir::toNativeSeparators(mapa)));
    }
    for (int n = 1; n <= 32767; ++n) {
        const QString pot = QDir(mapa).filePath(QStringLiteral("DOSPA_%1.TXT").arg(n));
        if (QFile::exists(pot))
            continue;
        QFile f(pot);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Taken between the look and the creation: the next number.
            if (QFile::exists(pot))
                continue;
            return neuspeh(izid, paths::razlogNaprave(f));
        }
        if (f.write(vsebina) != vsebina.size() || !f.flush()) {
            const QString razlog = paths::razlogNaprave(f);
            f.close();
            return neuspeh(izid, razlog);
        }
        f.close();
        izid.datotek = 1;
        izid.datoteka = pot;
        return izid;
    }
    return neuspeh(izid, QStringLiteral("V mapi ni več prostega imena datoteke."));
}

ZaganjalnikDos &zaganjalnikDos()
{
    static ZaganjalnikDos z = [](const QString &program, const QStringList &argumenti) {
        return QProcess::startDetached(program, argumenti);
    };
    return z;
}

IzidDos zapisdos(const db::Recordset &rs, const QString &potIni, const QString &sekcijaFirme)
{
    IzidDos izid;
    if (potIni.isEmpty() || !QFile::exists(paths::host(potIni)))
        return izid;
    const QString program = RWINI1::citajIni(sekcijaFirme, QStringLiteral("dospazur"), potIni).trimmed();
    if (QString::compare(program, QStringLiteral(" ")) <= 0)
        return izid;
    // The value is the folder followed by a program name of nine characters.
    if (program.size() < 9) {
        return neuspeh(izid, napakaDos + QStringLiteral("Pot do programa (dospazur) \"%1\" ne vsebuje imena "
                                                        "programa.")
                                             .arg(program));
    }
    const IzidDos datoteka =
        ustvariDosDatoteko(paths::host(program.left(program.size() - 9)), vsebinaDos(rs));
    if (datoteka.datotek == 0)
        return neuspeh(izid, napakaDos + datoteka.besedilo());
    izid.datotek = 1;
    izid.datoteka = datoteka.datoteka;
    QCoreApplication::processEvents();
    const QString izvedljiv = paths::host(program);
    if (!zaganjalnikDos()(izvedljiv, {izid.datoteka}))
        izid = neuspeh(izid, napakaDos + QStringLiteral("Programa %1 ni mogoče zagnati.").arg(program));
    QCoreApplication::processEvents();
    return izid;
}

} // namespace partners
