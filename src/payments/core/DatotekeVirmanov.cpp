// The records of the register's two payment files: the fixed-width TKDIS file and
// the ZBSxml 2.0 domestic-payment file. The register (RegisterVirmanov.cpp) checks
// the orders and writes the files with these.

#include "DatotekeVirmanov.h"
#include "PoljaDatotek.h"
#include "RegisterVirmanov.h"
#include "ZbsImenskiProstori.h"
#include "db/Connection.h"
#include "text/zubs_text.h"
#include "zub_edavki.h"

#include <QTextStream>

namespace payments
{

namespace
{

// ZBSxml 2.0: the default namespace, the document namespace and the schema instance.
const QString &kZbsNs = zbs::kNs20;
const QString &kZbsDocNs = zbs::kDocNs20;
const QString &kXsiNs = zbs::kXsiNs;

using virmani::NalogDatoteke;
using virmani::PoljeNaloga;
using Vrsta = rv::Izid::Vrsta;

const QString &niz(const PoljeNaloga &v)
{
    return v.s;
}

// The stored empty text (a Null is not empty here, as the fixed-width file has it).
bool prazenBesedilo(const PoljeNaloga &v)
{
    return !v.nul && v.s.isEmpty();
}

// A model that already holds "99" needs no update to it.
bool je99(const PoljeNaloga &v)
{
    return !v.nul && v.s == QLatin1String("99");
}

QString ddmmll(const QString &datum)
{
    const QString t = datum.trimmed();
    return datum.mid(0, 2) + datum.mid(3, 2) + t.right(2);
}

// 18 characters of an account in the file's own form.
QString racunTKDIS(const QString &zr, bool placnik)
{
    if (zr.startsWith(QLatin1String("SI"), Qt::CaseInsensitive)) {
        // IBAN form: its 15 digits, never cut.
        const QString d = zub::cistiTRR(zr);
        return RegisterVirmanov::fs(d, 18);
    }
    if (zr.startsWith(QLatin1Char('5'))) {
        QString ostanek = zr.mid(10);
        QString del = QStringLiteral("000");
        if (placnik) {
            const QString t = (QStringLiteral("000") + ostanek.trimmed()).right(7);
            return zr.mid(0, 5) + zr.mid(5 + 1, 3) + del + t.rightJustified(7, QLatin1Char('0'));
        }
        if (ostanek.contains(QLatin1Char('-'))) {
            del = ostanek.left(3);
            ostanek = ostanek.mid(4);
        }
        return zr.mid(0, 5) + zr.mid(6, 3) + del + (QStringLiteral("0000000") + ostanek).right(7);
    }
    return zr.mid(0, 5) + (zr + QString(13, QLatin1Char(' '))).mid(6, 13);
}

} // namespace

namespace virmani
{

qint64 stevilkaPaketa(const QString &besedilo)
{
    qint64 stevilka = 0;
    for (const QChar c : besedilo.trimmed()) {
        if (!c.isDigit())
            break;
        stevilka = stevilka * 10 + c.digitValue();
        if (stevilka > 99999999)
            break;
    }
    return stevilka;
}

QString tkdisDatum(const QString &datumObdelave)
{
    return ddmmll(datumObdelave);
}

QString tkdisZacetek(const Podjetje &podjetje, const NastavitveDatoteke &n, qint64 skupajCentov,
                     qsizetype stevilo)
{
    const QString racunPlacnika = racunTKDIS(n.racun, true);
    // The payer's fields the header and the total's record begin with.
    const auto placnik = [&](const polja::Postavitev &postavitev) {
        zubs::zapis::Zapis z(postavitev);
        z.nastavi("RACUN", racunPlacnika);
        z.nastavi("NAZIV", podjetje.naziv);
        z.nastavi("KRAJ", podjetje.kraj);
        return z;
    };
    const QString crlf = QStringLiteral("\r\n");
    QString t;
    zubs::zapis::Zapis glava = placnik(polja::tkdisGlava());
    glava.nastavi("DATUM", tkdisDatum(n.datumObdelave));
    glava.nastavi("MEDIJ", n.medij);
    t += glava.vrstica() + crlf;
    zubs::zapis::Zapis vsota = placnik(polja::tkdisVsota());
    vsota.nastavi("SKUPAJ", skupajCentov);
    vsota.nastavi("STEVILO", qint64(stevilo));
    t += vsota.vrstica() + crlf;
    return t;
}

void popraviNalogTKDIS(db::Connection &cn, NalogDatoteke &v, const QString &racun)
{
    if (niz(v.zr) != racun)
        cn.execute(QStringLiteral("UPDATE virmani SET ZR = ? WHERE KLJUC = ?"), {racun, v.kljuc});
    if (prazenBesedilo(v.model1) || prazenBesedilo(v.modcifra1)) {
        if (!je99(v.model1))
            cn.execute(QStringLiteral("UPDATE virmani SET model1 = '99' WHERE KLJUC = ?"), {v.kljuc});
        v.model1 = QStringLiteral("99");
    } else if (prazenBesedilo(v.model2) || prazenBesedilo(v.modcifra2)) {
        if (!je99(v.model2))
            cn.execute(QStringLiteral("UPDATE virmani SET model2 = '99' WHERE KLJUC = ?"), {v.kljuc});
        v.model2 = QStringLiteral("99");
    }
}

QString tkdisNalog(const NalogDatoteke &v, qint64 centov, const QString &datum)
{
    zubs::zapis::Zapis z(polja::tkdisNalog());
    z.nastavi("RACUN", racunTKDIS(niz(v.zrdob).trimmed(), false));
    z.nastavi("NAZIV", niz(v.dob1));
    z.nastavi("KRAJ", niz(v.dob3));
    z.nastavi("MODEL1", niz(v.model1));
    z.nastavi("SKLIC1", niz(v.modcifra1));
    z.nastavi("NAMEN", QStringView(niz(v.namen1)).trimmed());
    z.nastavi("SIF2", niz(v.sif2));
    z.nastavi("SIF3", niz(v.sif3));
    z.nastavi("ZNESEK", centov);
    z.nastavi("MODEL2", niz(v.model2));
    z.nastavi("SKLIC2", niz(v.modcifra2));
    z.nastavi("DATUM", datum);
    return z.vrstica() + QStringLiteral("\r\n");
}

PaketXML paketXML(const QString &medij)
{
    const QString m = medij.trimmed();
    const qint64 stevilka = stevilkaPaketa(m);
    PaketXML p;
    p.stevilka = stevilka > 0 ? zubs::poravnajDesno(m, 6, QStringLiteral("0")) : QStringLiteral("000001");
    p.nosi = stevilka > 0 ? stevilka : 1;
    return p;
}

void xmlZacetek(QTextStream &tok, const QString &racunPlacnika, const QString &paket,
                const QString &datumPaketa)
{
    const QString crlf = QStringLiteral("\r\n");
    tok << "<?xml version=\"1.0\" encoding=\"utf-8\"?>" << crlf;
    tok << "<cd:Document xmlns=\"" << kZbsNs << "\" xmlns:cd=\"" << kZbsDocNs << "\" xmlns:xsi=\"" << kXsiNs
        << "\" xsi:schemaLocation=\"" << kZbsDocNs << " ..\\ZbsCreaDoc.xsd\">" << crlf;
    zub::XMLodpri(tok, QStringLiteral("cd:Data"), {});
    zub::XMLodpri(tok, QStringLiteral("cd:DataFormat"), {});
    zub::XMLpolje(tok, QStringLiteral("cd:MimeType"), QStringLiteral("text/xml"));
    zub::XMLzapri(tok, QStringLiteral("cd:DataFormat"));
    zub::XMLodpri(tok, QStringLiteral("cd:Content"), {});
    zub::XMLodpri(tok, QStringLiteral("cd:EmbeddedData"), {});
    zub::XMLodpri(tok, QStringLiteral("Paket"), {});
    zub::XMLodpri(tok, QStringLiteral("VodilniZapis"), {});
    zub::XMLpolje(tok, QStringLiteral("StevilkaRacunaNalogodajalca"), racunPlacnika);
    zub::XMLpolje(tok, QStringLiteral("StevilkaPaketa"), paket);
    zub::XMLpolje(tok, QStringLiteral("DatumPaketa"), datumPaketa);
    zub::XMLpolje(tok, QStringLiteral("NacinObdelave"), QStringLiteral("SNGL"));
    zub::XMLzapri(tok, QStringLiteral("VodilniZapis"));
    zub::XMLodpri(tok, QStringLiteral("StandardniNalogiVEvrih"), {});
}

void popraviNalogXML(db::Connection &cn, NalogDatoteke &v, const QString &racun, bool kodaNamena)
{
    if (niz(v.zr) != racun)
        cn.execute(QStringLiteral("UPDATE virmani SET ZR = ? WHERE KLJUC = ?"), {racun, v.kljuc});
    if (niz(v.model1).isEmpty() || niz(v.modcifra1).isEmpty()) {
        v.model1 = QStringLiteral("99");
        cn.execute(QStringLiteral("UPDATE virmani SET model1 = '99' WHERE KLJUC = ?"), {v.kljuc});
    } else if (niz(v.model2).isEmpty() || niz(v.modcifra2).isEmpty()) {
        v.model2 = QStringLiteral("99");
        cn.execute(QStringLiteral("UPDATE virmani SET model2 = '99' WHERE KLJUC = ?"), {v.kljuc});
    }
    if (kodaNamena && niz(v.kodanamena) <= QLatin1String(" ")) {
        v.kodanamena = QStringLiteral("GDSV");
        cn.execute(QStringLiteral("UPDATE virmani SET Kodanamena = 'GDSV' WHERE KLJUC = ?"), {v.kljuc});
    }
}

Money xmlNalog(QTextStream &tok, const NalogDatoteke &v, const OkvirXML &o)
{
    QString namen = niz(v.namen1).trimmed().left(34);
    if (namen.isEmpty())
        namen = QStringLiteral("Plačilo");
    const Money znesek = v.saldo.round(2, Money::Rounding::HalfEven);
    // A value date still to come is the order's own; else the package's date, else today.
    QString datum = o.datumObdelave;
    const QDate valuta = zubs::parseDate(niz(v.valutacija).left(10));
    if (valuta.isValid() && valuta > o.danes)
        datum = valuta.toString(QStringLiteral("yyyy-MM-dd"));
    if (datum.isEmpty())
        datum = o.danes.toString(QStringLiteral("yyyy-MM-dd"));

    zub::XMLodpri(tok, QStringLiteral("StandardniNalogVEvrih"), {});
    zub::XMLpolje(tok, QStringLiteral("ReferencnaOznakaNalogaNalogodajalca"),
                  o.refPredpona.trimmed() + niz(v.model1) + niz(v.modcifra1));
    zub::XMLpolje(tok, QStringLiteral("Prioriteta"), QStringLiteral("51"));
    zub::XMLpolje(tok, QStringLiteral("StevilkaRacunaNalogodajalca"), o.racunPlacnika);
    zub::XMLodpri(tok, QStringLiteral("Nalogodajalec"), {});
    zub::XMLpolje(tok, QStringLiteral("Naziv"), niz(v.ime1));
    zub::XMLpolje(tok, QStringLiteral("Naslov"), niz(v.ime2));
    zub::XMLpolje(tok, QStringLiteral("Naslov1"), niz(v.ime3));
    zub::XMLpolje(tok, QStringLiteral("Drzava"), QStringLiteral("SI"));
    zub::XMLzapri(tok, QStringLiteral("Nalogodajalec"));
    zub::XMLpolje(tok, QStringLiteral("StevilkaRacunaPrejemnika"),
                  QStringLiteral("SI56") + zub::cistiTRR(niz(v.zrdob).trimmed()));
    zub::XMLodpri(tok, QStringLiteral("Prejemnik"), {});
    zub::XMLpolje(tok, QStringLiteral("Naziv"), niz(v.dob1));
    zub::XMLpolje(tok, QStringLiteral("Naslov"), niz(v.dob2));
    zub::XMLpolje(tok, QStringLiteral("Naslov1"), niz(v.dob3));
    zub::XMLpolje(tok, QStringLiteral("Drzava"), QStringLiteral("SI"));
    zub::XMLzapri(tok, QStringLiteral("Prejemnik"));
    zub::XMLodpri(tok, QStringLiteral("PodatkiONakazilu"), {});
    zub::XMLodpri(tok, QStringLiteral("StrukturiranaReferenca"), {});
    zub::XMLpolje(tok, QStringLiteral("Referenca"), niz(v.model2) + niz(v.modcifra2));
    zub::XMLpolje(tok, QStringLiteral("DodatenOpisNamena"), namen);
    zub::XMLzapri(tok, QStringLiteral("StrukturiranaReferenca"));
    zub::XMLzapri(tok, QStringLiteral("PodatkiONakazilu"));
    zub::XMLodpri(tok, QStringLiteral("ZnesekPlacila"), {});
    zub::XMLpolje(tok, QStringLiteral("Znesek"), znesek.toSqlText(2));
    zub::XMLpolje(tok, QStringLiteral("OznakaValute"), QStringLiteral("EUR"));
    zub::XMLzapri(tok, QStringLiteral("ZnesekPlacila"));
    zub::XMLodpri(tok, QStringLiteral("StatisticnoPorocanje"), {});
    zub::XMLpolje(tok, QStringLiteral("VrstaPosla"),
                  QStringLiteral("A") + RegisterVirmanov::fs(niz(v.sif2), 2) +
                      RegisterVirmanov::fs(niz(v.sif3), 2));
    zub::XMLzapri(tok, QStringLiteral("StatisticnoPorocanje"));
    zub::XMLpolje(tok, QStringLiteral("DatumObdelave"), datum);
    if (o.kodaNamena)
        zub::XMLpolje(tok, QStringLiteral("KodaEksterna"), niz(v.kodanamena).trimmed());
    zub::XMLpolje(tok, QStringLiteral("VrstaSporocila"), QStringLiteral("0"));
    zub::XMLzapri(tok, QStringLiteral("StandardniNalogVEvrih"));
    return znesek;
}

void xmlKonec(QTextStream &tok)
{
    for (const char *z :
         {"StandardniNalogiVEvrih", "Paket", "cd:EmbeddedData", "cd:Content", "cd:Data", "cd:Document"})
        zub::XMLzapri(tok, QString::fromLatin1(z));
}

IzidDatoteke zapisanaDatoteka(const QString &ime, int stevilo, Money skupaj, const QString &kaj,
                              const QString &valuta)
{
    IzidDatoteke izid;
    izid.zapisov = stevilo;
    izid.datotek = 1;
    izid.skupaj = skupaj;
    izid.dodaj(Vrsta::Obvestilo,
               QStringLiteral("Datoteka:  ") + ime + QStringLiteral(" je pripravljena.\r\n") +
                   QString::number(stevilo) + QLatin1Char(' ') + kaj + QStringLiteral(",   Skupaj: ") +
                   zubs::formatAmount(skupaj) + QLatin1Char(' ') + valuta,
               QStringLiteral("PRENOS JE KONČAN"));
    return izid;
}

} // namespace virmani

} // namespace payments
