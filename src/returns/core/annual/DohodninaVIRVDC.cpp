#include "annual/DohodninaVIRVDC.h"

#include "Zahteva.h"
#include "text/zubs_text.h"

#include <QStringList>

namespace returns::annual
{

namespace
{

// Refuses the file with the message the window shows for the row.
IzidVDC &napakaVDC(IzidVDC &izid, const QString &besedilo, int gumbi, const QString &naslov)
{
    izid.stanje = rv::Izid::Stanje::Zavrnjeno;
    izid.dodaj(rv::Izid::Vrsta::Podatki, besedilo, naslov, gumbi);
    return izid;
}

bool prazenVDC(const QString &t)
{
    return t.trimmed().isEmpty();
}

} // namespace

const zubs::zapis::Postavitev &zapisVIRVDC()
{
    constexpr auto D = zubs::zapis::Poravnava::Desno;
    static const zubs::zapis::Postavitev p{
        {"LL", 0, 2, D, '0'}, {"FDAVCNA", 2, 8},           {"ZAP", 10, 7, D, '0'},      {"ZDAVCNA", 17, 8},
        {"ZIME", 25, 20},     {"ZPRIIMEK", 45, 20},        {"DAVCNA", 65, 8},           {"IME", 73, 20},
        {"PRIIMEK", 93, 20},  {"ODMESCA", 113, 2, D, '0'}, {"DOMESCA", 115, 2, D, '0'}, {"OZNAKA", 117, 2}};
    return p;
}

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
            napakaVDC(izid, sporocilo, rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
            return izid;
        };
        // Tax numbers and names hold a value in every row the window saved; one that
        // holds none cannot be written at all.
        for (const QVariant *p :
             {&v.FDAVCNA, &v.ZDAVCNA, &v.ZIME, &v.ZPRIIMEK, &v.DAVCNA, &v.IME, &v.PRIIMEK})
            if (zubs::isNullValue(*p)) {
                izid.napacnaVrstica = i;
                napakaVDC(izid,
                          QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\n") +
                              QStringLiteral("V vrstici ") + QString::number(i + 1) +
                              QStringLiteral(" davčna številka ali ime nima vrednosti."),
                          rv::sporocilo::OK, QStringLiteral("Napaka"));
                return izid;
            }
        if (i + 1 > 9999999) {
            izid.napacnaVrstica = i;
            napakaVDC(
                izid,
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
            napakaVDC(izid,
                      QStringLiteral(
                          "Napačna oznaka! Dovoljene vrednosti so: A1,A2,A3,A4,A5,B,C,D,E. (Glej navodila za "
                          "izpolnjevanje dohodninskega obrazca.)"),
                      rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("opozorila"));
            return izid;
        }
        zubs::zapis::Zapis z(zapisVIRVDC());
        z.nastavi("LL", leto);
        z.nastavi("FDAVCNA", fdavcna);
        z.nastavi("ZAP", i + 1);
        z.nastavi("ZDAVCNA", zdavcna);
        z.nastavi("ZIME", zime);
        z.nastavi("ZPRIIMEK", zpriimek);
        z.nastavi("DAVCNA", davcna);
        z.nastavi("IME", ime);
        z.nastavi("PRIIMEK", priimek);
        z.nastavi("ODMESCA", od);
        z.nastavi("DOMESCA", doM);
        z.nastavi("OZNAKA", oznaka);
        besedilo += z.vrstica() + QStringLiteral("\r\n");
    }
    izid.zapisov = int(vrstice.size());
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
        const zubs::zapis::Postavitev &p = zapisVIRVDC();
        v.LL = p.beri(l, "LL");
        v.FDAVCNA = p.beri(l, "FDAVCNA");
        v.ZAP = ++zadnjiZap;
        v.ZDAVCNA = p.beri(l, "ZDAVCNA");
        v.ZIME = p.beri(l, "ZIME");
        v.ZPRIIMEK = p.beri(l, "ZPRIIMEK");
        v.DAVCNA = p.beri(l, "DAVCNA");
        v.IME = p.beri(l, "IME");
        v.PRIIMEK = p.beri(l, "PRIIMEK");
        v.ODMESCA = p.beri(l, "ODMESCA");
        v.DOMESCA = p.beri(l, "DOMESCA");
        v.OZNAKA = p.beri(l, "OZNAKA");
        vrstice << v;
    }
    return vrstice;
}

} // namespace returns::annual
