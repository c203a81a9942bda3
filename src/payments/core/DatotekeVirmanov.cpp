// The register's two payment files: the fixed-width TKDIS file and the
// ZBSxml 2.0 domestic-payment file. Every order is checked before a byte is
// written; the file goes to a temporary name and replaces the old one only
// when complete, and the changes to the orders are committed with it.

#include "DatotekeVirmanov.h"
#include "Kodiranje.h"
#include "Paths.h"
#include "PoljaDatotek.h"
#include "RegisterVirmanov.h"
#include "SistemskiRazlog.h"
#include "ZbsImenskiProstori.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/codepages.h"
#include "text/zubs_text.h"
#include "zub_edavki.h"

#include "CelaDatoteka.h"
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <optional>

namespace payments
{

namespace
{

// ZBSxml 2.0: the default namespace, the document namespace and the schema instance.
const QString &kZbsNs = zbs::kNs20;
const QString &kZbsDocNs = zbs::kDocNs20;
const QString &kXsiNs = zbs::kXsiNs;

const QString kNapakaPriprave = QStringLiteral("MED PRIPRAVO PODATKOV JE PRIŠLO DO NAPAKE!");

using virmani::NalogDatoteke;
using virmani::PoljeNaloga;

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

QList<NalogDatoteke> beriNaloge(db::Connection &cn, const QString &pogoj, const QVariantList &p,
                                bool kodaNamena, bool xml)
{
    QList<NalogDatoteke> out;
    const QString koda = kodaNamena && xml ? QStringLiteral("Kodanamena") : QStringLiteral("NULL");
    // The fixed-width file reads no payer's address, no payee's street, no purpose code and no value date.
    const QString samoXML = xml ? QStringLiteral("dob2, dob3, Ime1, Ime2, Ime3, ")
                                : QStringLiteral("NULL, dob3, NULL, NULL, NULL, ");
    const auto r = cn.queryCells(
        QStringLiteral("SELECT KLJUC, ZR, zrdob, dob1, ") + samoXML +
            QStringLiteral("model1, modcifra1, model2, modcifra2, namen1, sif2, sif3, ") + koda +
            (xml ? QStringLiteral(", valutacija") : QStringLiteral(", NULL")) +
            QStringLiteral(", saldo FROM virmani WHERE ") + pogoj + QStringLiteral(" ORDER BY datum, KLJUC"),
        p);
    out.reserve(r.table.rowCount);
    r.table.forEachRow([&](const db::Cell *v) {
        NalogDatoteke n;
        n.kljuc = v[0].kind == db::Cell::Int ? v[0].i : v[0].toVariant().toLongLong();
        PoljeNaloga *polja[] = {&n.zr,     &n.zrdob, &n.dob1,   &n.dob2,       &n.dob3,      &n.ime1,
                                &n.ime2,   &n.ime3,  &n.model1, &n.modcifra1,  &n.model2,    &n.modcifra2,
                                &n.namen1, &n.sif2,  &n.sif3,   &n.kodanamena, &n.valutacija};
        // Stored texts are taken as they lie; only other kinds go through a variant.
        for (int i = 0; i < 17; ++i) {
            const db::Cell &c = v[i + 1];
            polja[i]->nul = c.kind == db::Cell::Null;
            if (c.kind == db::Cell::Text)
                polja[i]->s = *c.s;
            else if (c.kind != db::Cell::Null)
                polja[i]->s = zubs::vNiz(c.toVariant());
        }
        n.saldo =
            v[18].kind == db::Cell::Real ? Money::fromDouble(v[18].d) : zubs::vZnesek(v[18].toVariant());
        out.append(std::move(n));
    });
    return out;
}

using Vrsta = rv::Izid::Vrsta;

// A refusal as the window is told: with the error mark, and the order that stopped the file.
IzidDatoteke zavrnitev(Vrsta vrsta, const QString &besedilo, const QString &naslov, qlonglong kljuc = 0)
{
    IzidDatoteke i;
    static_cast<rv::Izid &>(i) = rv::Izid::zavrnjen(vrsta, besedilo, naslov, rv::sporocilo::Kriticno);
    i.napacniKljuc = kljuc;
    return i;
}

// A file or a database that failed on the way: nothing of the file stays.
IzidDatoteke neuspeh(const QString &opis)
{
    IzidDatoteke i;
    static_cast<rv::Izid &>(i) =
        rv::Izid::neuspel(kNapakaPriprave + QLatin1Char('\r') + opis, QString(), rv::sporocilo::Kriticno);
    return i;
}

// Writes and syncs the bytes under the file's temporary name; the caller commits its
// changes and only then puts the file in place, so that a file never stands beside a
// register or a package number that does not know it.
// The description of the failure, empty when the bytes are ready.
QString pripravi(paths::CelaDatoteka &f, const QByteArray &vsebina)
{
    if (!f.open(QIODevice::WriteOnly) || f.write(vsebina) != vsebina.size() || !f.pripravi()) {
        const QString opis = f.errorString();
        f.opusti();
        return opis;
    }
    return QString();
}

// A file that could not be prepared, thrown inside the transaction so that the orders' changes roll back.
struct NiPripravljena {
    QString opis;
};

// The package number another workstation used since this register read the counter.
struct PaketUporabljen {
    QString stevec;
};

// The number a package counter or the panel's text stands for: its leading digits.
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

// The orders the file button writes, by date and key; a result when there is
// nothing to write (a panel check failed, no order, too many for one file).
std::optional<IzidDatoteke> naloziZaDatoteko(db::Connection &cn, bool kodaNamena, const NastavitveDatoteke &n,
                                             const QString &kaj, QList<NalogDatoteke> &nalogi, bool xml)
{
    if (n.racun.trimmed().size() < 10)
        return zavrnitev(Vrsta::Vnos,
                         QStringLiteral("ŽIRO RAČUN PODJETJA V PODATKIH O PODJETJU NI PRAVILNO VNEŠEN"),
                         QStringLiteral("NAPAKA"));
    if (n.ime.trimmed().isEmpty())
        return zavrnitev(Vrsta::Vnos, QStringLiteral("IME DATOTEKE ZA ZAPIS PODATKOV NI PRAVILNO VNEŠENO"),
                         QStringLiteral("NAPAKA"));
    const QString pogoj = QStringLiteral("datum >= ? AND datum < ?") +
                          (n.samoIzbrani ? QStringLiteral(" AND virman = '->'") : QString());
    nalogi = beriNaloge(cn, pogoj, {n.od, n.do_.addDays(1)}, kodaNamena, xml);
    if (nalogi.isEmpty())
        return IzidDatoteke();
    if (nalogi.size() > 32767)
        return zavrnitev(Vrsta::Podatki,
                         kNapakaPriprave + QStringLiteral("\rPreveč %1 za eno datoteko.").arg(kaj),
                         QString());
    return std::nullopt;
}

QList<qlonglong> kljuciNalogov(const QList<NalogDatoteke> &nalogi)
{
    QList<qlonglong> k;
    k.reserve(nalogi.size());
    for (const NalogDatoteke &v : nalogi)
        k << v.kljuc;
    return k;
}

// The order as the operator knows it: its payee and its amount.
QString opisNaloga(const QString &kaj, const NalogDatoteke &v)
{
    return kaj + QLatin1Char(' ') + niz(v.dob1).trimmed() + QStringLiteral(", ") +
           zubs::formatAmount(v.saldo);
}

// The payer's account of the panel in the form the file's field takes; the
// message names the field when it is not.
std::optional<IzidDatoteke> preveriPlacnika(const QString &racun, bool xml)
{
    const QString r = racun.trimmed();
    if (polja::jeRacun(r) || polja::jeIBAN(r) || (!xml && polja::jeStariRacun(r)))
        return std::nullopt;
    return zavrnitev(
        Vrsta::Vnos,
        QStringLiteral("ŽIRO RAČUN PODJETJA V PODATKIH O PODJETJU NI PRAVILNO VNEŠEN\r\n") +
            polja::napacenRacun(QStringLiteral("Račun plačnika"), QStringLiteral("ŽR/TRK"), true),
        QStringLiteral("NAPAKA"));
}

// Every value of the TKDIS file against its field, before a byte is written or an
// order changed: the accounts, each amount above zero and within its 13 digits, the
// total within its 15. The amounts in cents and their total come back for the file.
std::optional<IzidDatoteke> preveriTKDIS(const NastavitveDatoteke &n, const QList<NalogDatoteke> &nalogi,
                                         QList<qint64> &centi, qint64 &skupaj)
{
    if (auto i = preveriPlacnika(n.racun, false))
        return i;
    const QString naslov = QStringLiteral("NEPRAVILNI PODATEK V VIRMANU");
    centi.clear();
    centi.reserve(nalogi.size());
    skupaj = 0;
    for (const NalogDatoteke &v : nalogi) {
        const QString zrdob = niz(v.zrdob).trimmed();
        if (zrdob.size() < 11 ||
            !(polja::jeRacun(zrdob) || polja::jeIBAN(zrdob) || polja::jeStariRacun(zrdob)))
            return zavrnitev(Vrsta::Podatki,
                             QStringLiteral("Napaka v žiro računu!\r\n") +
                                 polja::napacenRacun(QStringLiteral("Račun prejemnika"),
                                                     opisNaloga(QStringLiteral("virman"), v), true),
                             naslov, v.kljuc);
        const qint64 c = v.saldo.round(2, Money::Rounding::HalfEven).raw() / 100;
        if (c <= 0)
            return zavrnitev(Vrsta::Podatki,
                             QStringLiteral("Znesek virmana mora biti večji od 0!\r\n") +
                                 QStringLiteral("Znesek (") + opisNaloga(QStringLiteral("virman"), v) +
                                 QStringLiteral(")."),
                             naslov, v.kljuc);
        if (!polja::tkdisNalog().ustreza("ZNESEK", c))
            return zavrnitev(Vrsta::Podatki,
                             QStringLiteral("Znesek virmana je prevelik za datoteko!\r\n") +
                                 polja::prevelikZnesek(QStringLiteral("Znesek"),
                                                       opisNaloga(QStringLiteral("virman"), v), c,
                                                       polja::tkdisNalog().sirina("ZNESEK")),
                             naslov, v.kljuc);
        centi.append(c);
        skupaj += c;
        if (!polja::tkdisVsota().ustreza("SKUPAJ", skupaj))
            return zavrnitev(Vrsta::Podatki,
                             QStringLiteral("Skupni znesek virmanov je prevelik za datoteko!\r\n") +
                                 polja::prevelikZnesek(QStringLiteral("Skupni znesek"),
                                                       QStringLiteral("zapis vsote"), skupaj,
                                                       polja::tkdisVsota().sirina("SKUPAJ")),
                             naslov, v.kljuc);
    }
    return std::nullopt;
}

// Every value of the ZBSxml 2.0 file against its element, before a byte is written
// or an order changed: the payer's and each payee's IBAN, each amount above zero and
// within what one payment carries.
std::optional<IzidDatoteke> preveriXML(const NastavitveDatoteke &n, const QList<NalogDatoteke> &nalogi)
{
    if (auto i = preveriPlacnika(n.racun, true))
        return i;
    const QString naslov = QStringLiteral("NEPRAVILNI PODATEK V NALOGU");
    for (const NalogDatoteke &v : nalogi) {
        const QString zrdob = niz(v.zrdob).trimmed();
        if (!polja::jeRacun(zrdob) && !polja::jeIBAN(zrdob))
            return zavrnitev(Vrsta::Podatki,
                             QStringLiteral("Napaka v transakcijskem računu!\r\n") +
                                 polja::napacenRacun(QStringLiteral("Račun prejemnika"),
                                                     opisNaloga(QStringLiteral("nalog"), v), true),
                             naslov, v.kljuc);
        const qint64 c = v.saldo.round(2, Money::Rounding::HalfEven).raw() / 100;
        if (c <= 0)
            return zavrnitev(Vrsta::Podatki,
                             QStringLiteral("Znesek naloga mora biti večji od 0!\r\n") +
                                 QStringLiteral("Znesek (") + opisNaloga(QStringLiteral("nalog"), v) +
                                 QStringLiteral(")."),
                             naslov, v.kljuc);
        if (!polja::vPolju(c, polja::kMestZbs))
            return zavrnitev(Vrsta::Podatki,
                             QStringLiteral("Znesek naloga je prevelik za datoteko!\r\n") +
                                 polja::prevelikZnesek(QStringLiteral("Znesek"),
                                                       opisNaloga(QStringLiteral("nalog"), v), c,
                                                       polja::kMestZbs),
                             naslov, v.kljuc);
    }
    return std::nullopt;
}

// Runs the file's transaction (its changes to the orders and the bytes synced under the
// temporary name), then puts the file in place; the result when it failed.
std::optional<IzidDatoteke> zapisiInPostavi(paths::CelaDatoteka &f, const std::function<void()> &transakcija)
{
    try {
        transakcija();
        if (!f.postavi())
            return neuspeh(f.errorString());
    } catch (const NiPripravljena &e) {
        return neuspeh(e.opis);
    } catch (const db::DbError &e) {
        return neuspeh(paths::razlogBaze(e.description()));
    }
    return std::nullopt;
}

// The bytes under the file's temporary name, inside the transaction: a failure rolls the orders' changes
// back.
void pripraviVPoslu(paths::CelaDatoteka &f, const QByteArray &bajti)
{
    if (const QString opis = pripravi(f, bajti); !opis.isEmpty())
        throw NiPripravljena{opis};
}

// The package counter as it stands, under the lock the raise takes: a workstation that wrote a
// package since this register read it has used the number, and a second file with it would be
// refused by the bank as a repeated package.
// The counter to store after the package `nosi`: the greater of the stored value and the
// number written, plus one, so that a number typed lower than the panel's (a package sent
// again) never sets it back to numbers the bank already has.
qint64 preveriStevecPaketov(db::Connection &cnZub, const QVariant &prebrano, qint64 nosi)
{
    cnZub.execute(QStringLiteral("UPDATE maticni SET stmedija = stmedija"));
    const QString stevec = zubs::vNiz(cnZub.scalar(QStringLiteral("SELECT stmedija FROM maticni"))).trimmed();
    if (stevilkaPaketa(stevec) != stevilkaPaketa(zubs::vNiz(prebrano)) && stevilkaPaketa(stevec) > nosi)
        throw PaketUporabljen{stevec};
    return std::max(stevilkaPaketa(stevec), nosi) + 1;
}

// The package another workstation wrote meanwhile: the panel shows the next number, and the
// operator confirms it with the same button.
IzidDatoteke paketZaseden(const QString &paket, const QString &stevec)
{
    IzidDatoteke i = zavrnitev(
        Vrsta::Socasno,
        QStringLiteral("Paket številka %1 je medtem zapisala druga delovna postaja.\r\nDatoteka ni bila "
                       "pripravljena. Naslednja številka paketa je %2: preverite jo in datoteko "
                       "pripravite znova.")
            .arg(paket, stevec),
        QStringLiteral("ŠTEVILKA PAKETA"));
    i.medij = stevec;
    return i;
}

} // namespace

namespace virmani
{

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

IzidDatoteke RegisterVirmanov::pisiTKDIS(const NastavitveDatoteke &n)
{
    QList<NalogDatoteke> nalogi;
    if (auto i = naloziZaDatoteko(m_cnGK, m_kodaNamena, n, QStringLiteral("virmanov"), nalogi, false))
        return *i;
    QList<qint64> centi;
    qint64 skupaj = 0;
    if (auto i = preveriTKDIS(n, nalogi, centi, skupaj))
        return *i;

    QString t = virmani::tkdisZacetek(m_podjetje, n, skupaj, nalogi.size());
    t.reserve(t.size() + nalogi.size() * 182);
    const QString racun = n.racun.trimmed();
    const QString datum = virmani::tkdisDatum(n.datumObdelave);
    paths::CelaDatoteka f(paths::host(n.ime.trimmed()));
    // Written and synced inside the transaction, put in place after its commit.
    if (auto i = zapisiInPostavi(f, [&] {
            db::vTransakciji(m_cnGK, [&] {
                for (qsizetype i = 0; i < nalogi.size(); ++i) {
                    virmani::popraviNalogTKDIS(m_cnGK, nalogi[i], racun);
                    t += virmani::tkdisNalog(nalogi[i], centi[i], datum);
                }
                oznaciVDatoteki(kljuciNalogov(nalogi));
                pripraviVPoslu(f, v1250(t));
            });
        }))
        return *i;
    IzidDatoteke izid = virmani::zapisanaDatoteka(n.ime.trimmed(), int(nalogi.size()),
                                                  Money::fromRaw(skupaj * 100), QStringLiteral("VIRMANOV"),
                                                  n.eur ? QStringLiteral("EUR") : QStringLiteral("SIT"));
    izid.medij = n.medij;
    return izid;
}

IzidDatoteke RegisterVirmanov::zapisiXML(const NastavitveDatoteke &n)
{
    QList<NalogDatoteke> nalogi;
    if (auto i = naloziZaDatoteko(m_cnGK, m_kodaNamena, n, QStringLiteral("nalogov"), nalogi, true))
        return *i;
    if (auto i = preveriXML(n, nalogi))
        return *i;

    const virmani::PaketXML paket = virmani::paketXML(n.medij);
    const QString racun = n.racun.trimmed();
    virmani::OkvirXML okvir;
    okvir.refPredpona = n.refPredpona;
    okvir.racunPlacnika = QStringLiteral("SI56") + zub::cistiTRR(n.racun);
    const QDate obdelava = zubs::parseDate(n.datumObdelave.trimmed());
    okvir.datumObdelave = obdelava.isValid() ? obdelava.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    okvir.danes = QDate::currentDate();
    okvir.kodaNamena = m_kodaNamena;

    QByteArray bajti;
    QTextStream tok(&bajti, QIODevice::WriteOnly);
    tok.setEncoding(QStringConverter::Utf8);
    virmani::xmlZacetek(tok, okvir.racunPlacnika, paket.stevilka, okvir.datumObdelave);
    Money skupaj;
    paths::CelaDatoteka f(paths::host(n.ime.trimmed()));
    qint64 naslednji = paket.nosi + 1;
    const auto zapisi = [&] {
        naslednji = preveriStevecPaketov(m_cnZub, m_podjetje.stmedija, paket.nosi);
        for (NalogDatoteke &v : nalogi) {
            virmani::popraviNalogXML(m_cnGK, v, racun, m_kodaNamena);
            skupaj += virmani::xmlNalog(tok, v, okvir);
        }
        oznaciVDatoteki(kljuciNalogov(nalogi));
        virmani::xmlKonec(tok);
        tok.flush();
        // The next file must never repeat this package's number.
        m_cnZub.execute(QStringLiteral("UPDATE maticni SET stmedija = ?"), {QString::number(naslednji)});
        pripraviVPoslu(f, bajti);
    };
    try {
        if (auto i = zapisiInPostavi(f, [&] {
                db::vTransakciji(m_cnGK, [&] {
                    // The raised number first: a failure after it skips a number, never repeats one.
                    db::vTransakciji(m_cnZub, zapisi);
                    m_podjetje.stmedija = QString::number(naslednji);
                });
            }))
            return *i;
    } catch (const PaketUporabljen &e) {
        m_podjetje.stmedija = e.stevec;
        return paketZaseden(paket.stevilka, e.stevec);
    }
    IzidDatoteke izid = virmani::zapisanaDatoteka(n.ime.trimmed(), int(nalogi.size()), skupaj,
                                                  QStringLiteral("NALOGOV"), QStringLiteral("EUR"));
    izid.medij = QString::number(naslednji);
    return izid;
}

} // namespace payments
