#include "annual/DohodninaVIRVDC.h"

#include "text/zubs_text.h"

#include <QStringList>

namespace returns::annual
{

namespace
{

using rv::sporocilo::Zahteva;

Zahteva napakaVDC(const QString &besedilo, int gumbi, const QString &naslov)
{
    Zahteva z;
    z.besedilo = besedilo;
    z.gumbi = gumbi;
    z.naslov = naslov;
    return z;
}

bool prazenVDC(const QString &t)
{
    return t.trimmed().isEmpty();
}

} // namespace

QString uspehVIRVDC()
{
    return QStringLiteral("Zapis datoteke je uspešno končan.");
}

IzidVDC sestaviVIRVDC(const QList<VrsticaVDC> &vrstice)
{
    IzidVDC izid;
    QString besedilo;
    const QString nic = QStringLiteral("0"), presledek = QStringLiteral(" ");
    static const QStringList oznake = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                       QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("B "),
                                       QStringLiteral("C "), QStringLiteral("D "), QStringLiteral("E ")};
    for (int i = 0; i < vrstice.size(); ++i) {
        const VrsticaVDC &v = vrstice[i];
        auto preveri = [&](const QString &sporocilo) {
            izid.napacnaVrstica = i;
            izid.sporocila << napakaVDC(sporocilo, rv::sporocilo::OK | rv::sporocilo::Kriticno,
                                        QStringLiteral("Napaka"));
            return izid;
        };
        // Tax numbers and names hold a value in every row the window saved; one that
        // holds none cannot be written at all.
        for (const QVariant *p :
             {&v.FDAVCNA, &v.ZDAVCNA, &v.ZIME, &v.ZPRIIMEK, &v.DAVCNA, &v.IME, &v.PRIIMEK})
            if (zubs::isNullValue(*p)) {
                izid.napacnaVrstica = i;
                izid.sporocila << napakaVDC(QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\n") +
                                                QStringLiteral("V vrstici ") + QString::number(i + 1) +
                                                QStringLiteral(" davčna številka ali ime nima vrednosti."),
                                            rv::sporocilo::OK, QStringLiteral("Napaka"));
                return izid;
            }
        if (i + 1 > 9999999) {
            izid.napacnaVrstica = i;
            izid.sporocila << napakaVDC(
                QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\nDatoteka ne sprejme več vrstic."),
                rv::sporocilo::OK, QStringLiteral("Napaka"));
            return izid;
        }
        const QString leto = zubs::poravnajDesno(zubs::vNiz(v.LL), 2, nic);
        const QString fdavcna = v.FDAVCNA.toString();
        if (fdavcna.size() != 8)
            return preveri(QStringLiteral("Napaka v davčni številki podjetja!"));
        const QString zdavcna = v.ZDAVCNA.toString();
        if (zdavcna.size() != 8)
            return preveri(QStringLiteral("Napaka v davčni številki zaposlenega (") + zdavcna +
                           QStringLiteral(")!"));
        const QString zime = zubs::poravnajLevo(v.ZIME.toString(), 20, presledek);
        if (prazenVDC(zime))
            return preveri(QStringLiteral("Ime zaposlenega ni definirano!"));
        const QString zpriimek = zubs::poravnajLevo(v.ZPRIIMEK.toString(), 20, presledek);
        if (prazenVDC(zpriimek))
            return preveri(QStringLiteral("Priimek zaposlenega ni definiran!"));
        const QString davcna = v.DAVCNA.toString();
        if (davcna.size() != 8)
            return preveri(QStringLiteral("Napaka v davčni številki vzdrževanega člana!"));
        const QString ime = zubs::poravnajLevo(v.IME.toString(), 20, presledek);
        if (prazenVDC(ime))
            return preveri(QStringLiteral("Ime vzdrževanega člana ni definirano!"));
        const QString priimek = zubs::poravnajLevo(v.PRIIMEK.toString(), 20, presledek);
        if (prazenVDC(priimek))
            return preveri(QStringLiteral("Priimek vzdrževanega člana ni definiran!"));
        const QString od = zubs::poravnajDesno(zubs::vNiz(v.ODMESCA), 2, nic);
        if (od < QLatin1String("01") || od > QLatin1String("12"))
            return preveri(QStringLiteral("Napaka v začetnem mesecu!"));
        const QString doM = zubs::poravnajDesno(zubs::vNiz(v.DOMESCA), 2, nic);
        if (doM < od || doM > QLatin1String("12"))
            return preveri(QStringLiteral("Napaka v končnem mesecu!"));
        const QString oznaka = zubs::poravnajLevo(zubs::vNiz(v.OZNAKA), 2, presledek);
        if (!oznake.contains(oznaka)) {
            izid.napacnaVrstica = i;
            izid.sporocila << napakaVDC(
                QStringLiteral(
                    "Napačna oznaka! Dovoljene vrednosti so: A1,A2,A3,A4,A5,B,C,D,E. (Glej navodila za "
                    "izpolnjevanje dohodninskega obrazca.)"),
                rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("opozorila"));
            return izid;
        }
        besedilo += leto + fdavcna + zubs::poravnajDesno(QString::number(i + 1), 7, nic) + zdavcna + zime +
                    zpriimek + davcna + ime + priimek + od + doM + oznaka + QStringLiteral("\r\n");
    }
    izid.uspeh = true;
    izid.bajti = zubs::encodeWindows1250(besedilo);
    return izid;
}

QList<VrsticaVDC> citajVIRVDC(const QByteArray &bajti, qint64 zadnjiZap)
{
    QList<VrsticaVDC> vrstice;
    QString ostanek = zubs::decodeWindows1250(bajti);
    while (!ostanek.isEmpty()) {
        const QString l = zubs::vzemiVrstico(ostanek);
        VrsticaVDC v;
        v.LL = l.mid(0, 2);
        v.FDAVCNA = l.mid(2, 8);
        v.ZAP = ++zadnjiZap;
        v.ZDAVCNA = l.mid(17, 8);
        v.ZIME = l.mid(25, 20);
        v.ZPRIIMEK = l.mid(45, 20);
        v.DAVCNA = l.mid(65, 8);
        v.IME = l.mid(73, 20);
        v.PRIIMEK = l.mid(93, 20);
        v.ODMESCA = l.mid(113, 2);
        v.DOMESCA = l.mid(115, 2);
        v.OZNAKA = l.mid(117, 2);
        vrstice << v;
    }
    return vrstice;
}

} // namespace returns::annual
