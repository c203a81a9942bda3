// The bank salary files. Every value of fixed width is checked before a byte
// is written, every count and total is taken from the records as written, and
// the files reach the disk whole or not at all.

#include "BankeDatoteke.h"

#include "CelaDatoteka.h"
#include "Kodiranje.h"
#include "Paths.h"
#include "PoljaDatotek.h"
#include "SistemskiRazlog.h"
#include "ZbsImenskiProstori.h"
#include "calc/NetoIzplacilo.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "text/codepages.h"
#include "text/zubs_text.h"
#include "zub_edavki.h"

#include <QHash>
#include <QRegularExpression>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string>

namespace payments
{

namespace
{

const QString kCRLF = QStringLiteral("\r\n");
const QString kNapakaDiskete = QStringLiteral("Pri zapisu na disketo je prišlo do napake!");
const QString kNapakaPodatkov = QStringLiteral("Pri zapisu podatkov je prišlo do napake!");
const int kNajvecZapisov = 32767;

// The data do not allow the file: nothing was written.
IzidBanke napakaBanke(const QString &uvod, const QString &opis)
{
    IzidBanke i;
    static_cast<rv::Izid &>(i) =
        rv::Izid::zavrnjen(rv::Izid::Vrsta::Podatki, uvod + kCRLF + opis, QStringLiteral("Napaka"));
    return i;
}

// The disk failed on the way: no file was put in place.
IzidBanke napakaNaprave(const QString &uvod, const QString &opis)
{
    IzidBanke i;
    static_cast<rv::Izid &>(i) = rv::Izid::neuspel(uvod + kCRLF + opis, QStringLiteral("Napaka"));
    return i;
}

// A file that could not be written, as the window is told (with the plain OK box).
IzidBanke napakaBanke(const polja::IzidPisanja &z)
{
    IzidBanke i;
    static_cast<rv::Izid &>(i) = rv::Izid::neuspel(z.besedilo(), z.naslov());
    return i;
}

// 15 digits of an account of five digits, a dash and ten digits.
QString racun15(const QString &r)
{
    return r.left(5) + r.right(10);
}

QString cifre(qint64 n, int sirina)
{
    return zubs::poravnajDesno(QString::number(n), sirina, QStringLiteral("0"));
}

// Hundredths of an amount rounded half to even; a negative amount pays 0.
qint64 stotinke(Money m)
{
    const Money r = m.round(2, Money::Rounding::HalfEven);
    return r.raw() > 0 ? r.raw() / (Money::Scale / 100) : 0;
}

QString imeDelavca(const DelavecBanke &d)
{
    return d.priimek + QLatin1Char(' ') + d.ime;
}

QString opisDelavca(const DelavecBanke &d)
{
    return d.oznaka.trimmed() + QLatin1Char(' ') + imeDelavca(d).trimmed();
}

QString opisPrejemnika(const OdtegljajBanke &o)
{
    return o.prejemnik.trimmed() + QLatin1Char(' ') + o.naziv.trimmed();
}

QString napacenRacun(const QString &kdo)
{
    return polja::napacenRacun(QStringLiteral("Račun"), kdo, false);
}

using polja::jeRacun;

// Bytes on the disk, still under the temporary name (the file is opened by the first
// piece): the pair of files is put in place only when both were written whole. A refusal
// begins with `uvod`.
polja::IzidPisanja shraniBanke(paths::CelaDatoteka &f, const QByteArray &bajti, const QString &uvod)
{
    polja::IzidPisanja z;
    // The whole-file writer keeps the system's reason of whatever failed.
    if ((!f.isOpen() && !f.open(QIODevice::WriteOnly)) || f.write(bajti) != bajti.size() || !f.flush())
        static_cast<rv::Izid &>(z) = rv::Izid::neuspel(uvod + kCRLF + paths::razlogNaprave(f),
                                                       QStringLiteral("Napaka"), rv::sporocilo::Kriticno);
    return z;
}

// The XML writers' start tag, end tag and element, written as UTF-8 bytes
// (the tags are plain ASCII); values escaped as those writers escape them. The
// file is made in a plain byte string: a set of 10,000 payments is some 600,000
// pieces, and each is appended without more than a bounds check.
template <std::size_t N> void xOdpri(std::string &t, const char (&tag)[N])
{
    t += '<';
    t.append(tag, N - 1);
    t += ">\r\n";
}

void xZapri(std::string &t, const char *tag)
{
    t += "</";
    t += tag;
    t += ">\r\n";
}

// Whether every character of `v` takes one or two bytes of UTF-8 (ASCII and the
// Latin, Greek and Cyrillic letters): such a value is encoded here as it goes.
bool dvobajtno(QStringView v)
{
    for (const QChar c : v)
        if (c.unicode() >= 0x800)
            return false;
    return true;
}

// A value escaped as UTF-8. Nearly every name, account and amount is ASCII or a
// letter of two bytes and is written as it goes; a value with anything wider is
// escaped and encoded as a whole (a pair of surrogates stays one character).
void xVrednost(std::string &t, QStringView vrednost)
{
    if (!dvobajtno(vrednost)) {
        const QByteArray b = zub::xmlEscapeText(vrednost.toString()).toUtf8();
        t.append(b.constData(), std::size_t(b.size()));
        return;
    }
    for (const QChar z : vrednost) {
        const char16_t c = z.unicode();
        if (c < 0x80) {
            if (c == '&')
                t += "&amp;";
            else if (c == '<')
                t += "&lt;";
            else if (c == '>')
                t += "&gt;";
            else
                t += char(c);
        } else {
            t += char(0xC0 | (c >> 6));
            t += char(0x80 | (c & 0x3F));
        }
    }
}

template <std::size_t N> void xPolje(std::string &t, const char (&tag)[N], QStringView vrednost)
{
    t += '<';
    t.append(tag, N - 1);
    t += '>';
    xVrednost(t, vrednost);
    t += "</";
    t.append(tag, N - 1);
    t += ">\r\n";
}

} // namespace

QString beriPodatkeBanke(db::Connection &cn, db::Connection &cnPartner, const IzbiraBanke &izbira,
                         PodatkiBanke *out)
{
    *out = PodatkiBanke();
    const QDate do_ = izbira.do_.isValid() ? izbira.do_ : izbira.od;
    const auto runs = cn.queryCells(
        QStringLiteral(
            "SELECT datumo, datumi FROM datumobr WHERE datumo >= ? AND datumo <= ? ORDER BY datumo"),
        {izbira.od, do_});
    if (runs.table.rowCount == 0)
        return QStringLiteral("V izbranem obdobju ni obračuna.");
    QVariant prviO, prviI;
    bool prvi = true;
    runs.table.forEachRow([&](const db::Cell *v) {
        if (prvi) {
            prviO = v[0].toVariant();
            prviI = v[1].toVariant();
            prvi = false;
        }
    });
    out->datumo = prviO.toDate();
    out->datumi = prviI.toDate();
    if (!out->datumi.isValid())
        return QStringLiteral("Prvi obračun obdobja nima datuma izplačila.");

    payroll::calc::IzborNeta iz;
    iz.od = izbira.od;
    iz.do_ = do_;
    iz.neto = izbira.neto;
    iz.dodatki = izbira.dodatki;
    const QString banka = izbira.banka.trimmed();
    if (!banka.isEmpty()) {
        if (izbira.poNakazilu)
            iz.bankanak = payroll::calc::Obseg::izPolj(banka, {});
        else
            iz.banka = banka;
    }
    iz.podatki = true;
    const auto neto = payroll::calc::netoTeka(cn, iz);
    out->delavci.reserve(neto.size());
    for (const auto &n : neto) {
        DelavecBanke d;
        d.oznaka = n.oznaka;
        d.banka = n.banka;
        d.priimek = n.priimek;
        d.ime = n.ime;
        d.tekRacun = n.tekRacun;
        d.nerezident = n.nerezident;
        d.ulica = n.ulica;
        d.posta = n.posta;
        d.kraj = n.kraj;
        d.znesek = n.neto() + n.dodatki;
        out->delavci.append(std::move(d));
    }

    if (izbira.odtegljaji && izbira.neto) {
        QString sql = QStringLiteral("SELECT delavec, prejemnik, STEVILKA, vrednost FROM prometo WHERE "
                                     "status = 'O' AND datumo >= ? AND datumo <= ?");
        QVariantList p{izbira.od, do_};
        if (!banka.isEmpty()) {
            sql += QStringLiteral(" AND prejemnik = ?");
            p << banka;
        }
        sql += QStringLiteral(" ORDER BY delavec, STEVILKA");
        const auto od = cn.queryCells(sql, p);
        QHash<QString, QStringList> prejemniki;
        const auto par = cnPartner.queryCells(
            QStringLiteral("SELECT idepa, naziv, ziro, ulica, posta, kraj FROM partner"));
        par.table.forEachRow([&](const db::Cell *v) {
            QStringList s;
            for (int i = 1; i < 6; ++i)
                s << zubs::vNiz(v[i].toVariant());
            prejemniki.insert(zubs::vNiz(v[0].toVariant()), s);
        });
        od.table.forEachRow([&](const db::Cell *v) {
            OdtegljajBanke o;
            o.delavec = zubs::vNiz(v[0].toVariant());
            o.prejemnik = zubs::vNiz(v[1].toVariant());
            o.stevilka = zubs::vNiz(v[2].toVariant());
            o.vrednost = zubs::vZnesek(v[3].toVariant());
            const QStringList s = prejemniki.value(o.prejemnik, QStringList(5));
            o.naziv = s[0];
            o.ziro = s[1];
            o.ulica = s[2];
            o.posta = s[3];
            o.kraj = s[4];
            out->odtegljaji.append(o);
        });
    }
    return {};
}

namespace
{

// Every value of the NKBM file against its field, before a byte of it is made.
IzidBanke preveriNKBM(const PodjetjeBanke &p, const PodatkiBanke &d, const QString &mopr)
{
    if (d.delavci.isEmpty())
        return napakaBanke(kNapakaDiskete, QString());
    if (mopr.size() != 2)
        return napakaBanke(kNapakaDiskete, QStringLiteral("Oznaka prometa mora imeti 2 znaka."));
    if (!jeRacun(p.ziro.trimmed().left(16)))
        return napakaBanke(kNapakaDiskete, napacenRacun(QStringLiteral("podjetje")));
    if (!d.datumi.isValid())
        return napakaBanke(kNapakaDiskete, QStringLiteral("Prvi obračun obdobja nima datuma izplačila."));
    qint64 skupaj = 0;
    int stevilo = 0;
    for (const DelavecBanke &e : d.delavci) {
        const qint64 c = stotinke(e.znesek);
        if (c <= 0)
            continue;
        if (!jeRacun(e.tekRacun))
            return napakaBanke(kNapakaDiskete, napacenRacun(opisDelavca(e)));
        if (!polja::nkbmPostavka().ustreza("ZNESEK", c))
            return napakaBanke(kNapakaDiskete,
                               polja::prevelikZnesek(QStringLiteral("Znesek"), opisDelavca(e), c,
                                                     polja::nkbmPostavka().sirina("ZNESEK")));
        if (!polja::nkbmPostavka().ustreza("ZAPOREDNA", ++stevilo))
            return napakaBanke(kNapakaDiskete, QStringLiteral("Preveč zapisov za eno datoteko."));
        skupaj += c;
    }
    if (!polja::nkbmGlava().ustreza("SKUPAJ", skupaj))
        return napakaBanke(kNapakaDiskete, polja::prevelikZnesek(QStringLiteral("Skupni znesek"),
                                                                 QStringLiteral("glava datoteke"), skupaj,
                                                                 polja::nkbmGlava().sirina("SKUPAJ")));
    return {};
}

} // namespace

IzidBanke nkbmBajti(const PodjetjeBanke &p, const PodatkiBanke &d, const QString &mopr, QByteArray *out)
{
    if (IzidBanke i = preveriNKBM(p, d, mopr); !i.opravljeno())
        return i;
    const QString ziro = p.ziro.trimmed().left(16);
    QString detajli;
    qint64 skupaj = 0;
    int stevilo = 0;
    const QString valuta = p.eur ? QStringLiteral("EUR") : QStringLiteral("SIT");
    for (const DelavecBanke &e : d.delavci) {
        const qint64 c = stotinke(e.znesek);
        if (c <= 0)
            continue;
        ++stevilo;
        skupaj += c;
        zubs::zapis::Zapis z(polja::nkbmPostavka());
        z.nastavi("IME", imeDelavca(e));
        z.nastavi("VALUTA", valuta);
        // The account's bank digits after its first two, and its ten digits after the dash.
        z.nastavi("BANKA", QStringView(e.tekRacun).mid(2, 3));
        z.nastavi("RACUN", QStringView(e.tekRacun).mid(6, 10));
        z.nastavi("ZNESEK", c);
        z.nastavi("ZAPOREDNA", stevilo);
        z.nastavi("PROMET", mopr);
        detajli += z.vrstica() + kCRLF;
    }
    zubs::zapis::Zapis glava(polja::nkbmGlava());
    glava.nastavi("RACUN", ziro);
    glava.nastavi("SKUPAJ", skupaj);
    glava.nastavi("DATUM", d.datumi.toString(QStringLiteral("ddMMyy")));
    glava.nastavi("STEVILO", stevilo);
    glava.nastavi("NAZIV", p.naziv);
    *out = v1250(glava.vrstica() + kCRLF + detajli);
    IzidBanke i;
    i.stevilo = stevilo;
    i.stotini = skupaj;
    return i;
}

IzidBanke zapisiNKBM(const PodjetjeBanke &p, const PodatkiBanke &d, const QString &mopr, const QString &pot)
{
    QByteArray b;
    IzidBanke i = nkbmBajti(p, d, mopr, &b);
    if (!i.opravljeno())
        return i;
    paths::CelaDatoteka f(paths::host(pot.trimmed()));
    if (const polja::IzidPisanja z = shraniBanke(f, b, kNapakaDiskete); !z.opravljeno())
        return napakaBanke(z);
    if (!f.commit())
        return napakaNaprave(kNapakaDiskete, f.errorString());
    i.datotek = 1;
    i.dodaj(rv::Izid::Vrsta::Obvestilo, QStringLiteral("Zapis na disketo je uspešno končan"),
            QStringLiteral("Zapis na disketo"), rv::sporocilo::Informacija);
    return i;
}

namespace
{

// Every value of the BANKART file against its field, before a byte of it is made.
IzidBanke preveriBankart(const PodjetjeBanke &p, const PodatkiBanke &d, const NastavitveBankart &n)
{
    if (d.delavci.isEmpty())
        return napakaBanke(QStringLiteral("Pri zapisu podatkov je prišlo do napake - Ni podatkov!"),
                           QString());
    if (n.mopr.size() != 3)
        return napakaBanke(kNapakaPodatkov, QStringLiteral("Oznaka prometa mora imeti 3 znake."));
    static const QRegularExpression osem(QStringLiteral("^\\d{8}$"));
    if (!osem.match(p.davcna.trimmed().right(8)).hasMatch())
        return napakaBanke(kNapakaPodatkov, QStringLiteral("Davčna številka podjetja nima 8 številk."));
    if (!jeRacun(p.ziro.trimmed().left(16)))
        return napakaBanke(kNapakaPodatkov, napacenRacun(QStringLiteral("podjetje")));
    if (!d.datumi.isValid())
        return napakaBanke(kNapakaPodatkov, QStringLiteral("Prvi obračun obdobja nima datuma izplačila."));
    int stevilo = 0;
    qint64 skupaj = 0;
    // Who a refusal names is made only for a refusal.
    const auto znesek = [&](qint64 c, const auto &kdo) {
        if (!polja::bankartPlacilo().ustreza("ZNESEK", c))
            return napakaBanke(kNapakaPodatkov,
                               polja::prevelikZnesek(QStringLiteral("Znesek"), kdo(), c,
                                                     polja::bankartPlacilo().sirina("ZNESEK")));
        if (++stevilo > kNajvecZapisov)
            return napakaBanke(kNapakaPodatkov, QStringLiteral("Preveč zapisov za eno datoteko."));
        skupaj += c;
        return IzidBanke();
    };
    for (const DelavecBanke &e : d.delavci) {
        const qint64 c = stotinke(e.znesek);
        if (c <= 0)
            continue;
        if (!jeRacun(e.tekRacun))
            return napakaBanke(kNapakaPodatkov, napacenRacun(opisDelavca(e)));
        if (IzidBanke i = znesek(c, [&] { return opisDelavca(e); }); !i.opravljeno())
            return i;
    }
    for (const OdtegljajBanke &o : d.odtegljaji) {
        const qint64 c = stotinke(o.vrednost);
        if (c <= 0)
            continue;
        // Each deduction is paid to its own payee.
        if (!jeRacun(o.ziro.trimmed().left(16)))
            return napakaBanke(kNapakaPodatkov, napacenRacun(opisPrejemnika(o)));
        if (o.naziv.trimmed().isEmpty())
            return napakaBanke(kNapakaPodatkov, QStringLiteral("Prejemnik ") + o.prejemnik.trimmed() +
                                                    QStringLiteral(" nima naziva."));
        if (IzidBanke i = znesek(c, [&] { return opisPrejemnika(o); }); !i.opravljeno())
            return i;
    }
    if (!polja::bankartKonec().ustreza("SKUPAJ", skupaj))
        return napakaBanke(kNapakaPodatkov, polja::prevelikZnesek(QStringLiteral("Skupni znesek"),
                                                                  QStringLiteral("zadnji zapis"), skupaj,
                                                                  polja::bankartKonec().sirina("SKUPAJ")));
    return {};
}

IzidBanke bankartSestavi(const PodjetjeBanke &p, const PodatkiBanke &d, const NastavitveBankart &n,
                         QByteArray *out)
{
    if (IzidBanke i = preveriBankart(p, d, n); !i.opravljeno())
        return i;
    const QString davcna = p.davcna.trimmed().right(8);
    const QString ziro = p.ziro.trimmed().left(16);

    const QString paket = zubs::poravnajDesno(n.paket.trimmed(), 2, QStringLiteral("0"));
    const QString valuta = p.eur ? QStringLiteral("978") : QStringLiteral("705");
    const QString komitent = racun15(ziro);
    // The parts every record repeats, made once.
    const QString yyMMdd = d.datumi.toString(QStringLiteral("yyMMdd"));
    const QString yyyyMMdd = d.datumi.toString(QStringLiteral("yyyyMMdd"));
    const QString idZapisa = davcna + yyMMdd + QStringLiteral("03") + paket;
    // A record of the set: its kind and the set's fields filled.
    const auto zacetek = [&](const polja::Postavitev &postavitev, const char *vrsta) {
        zubs::zapis::Zapis z(postavitev);
        z.nastavi("VRSTA", QLatin1StringView(vrsta));
        z.nastavi("DAVCNA", davcna);
        z.nastavi("DATUM", yyMMdd);
        z.nastavi("PAKET", paket);
        return z;
    };
    IzidBanke i;
    // Windows-1250 bytes record by record: the header needs nothing of the records.
    QByteArray &zapisi = *out;
    zapisi.clear();
    zapisi.reserve((d.delavci.size() + d.odtegljaji.size() + 2) * 197);
    zubs::zapis::Zapis glava = zacetek(polja::bankartGlava(), "90");
    glava.nastavi("CAS", n.cas.toString(QStringLiteral("yyyyMMddHHmmss")));
    dodajV1250(zapisi, glava.vrstica() + kCRLF);
    i.placila.reserve(d.delavci.size() + d.odtegljaji.size());
    int stevilo = 0;
    qint64 skupaj = 0;
    // The fields every payment of the set shares, copied (not made again) into each.
    Placilo vzorec;
    vzorec.datumo = d.datumo;
    vzorec.paket = n.paket;
    vzorec.vrstazapisa = QStringLiteral("03");
    vzorec.idzapisa1 = idZapisa;
    vzorec.oznakaknjizenja = QStringLiteral("0");
    vzorec.datum = d.datumi;
    vzorec.oznakavalute = valuta;
    vzorec.racunkomitenta = komitent;
    vzorec.enota = QStringLiteral("000");
    vzorec.vrstainformacije = QStringLiteral("01");
    vzorec.status = QStringLiteral("01");
    const auto placilo = [&](qint64 c) {
        Placilo pl = vzorec;
        pl.idzapisa2 = cifre(stevilo, 6);
        pl.znesek = Money::fromRaw(c * (Money::Scale / 100));
        return pl;
    };
    // The fields every payment record repeats, written once into the record each one starts from.
    zubs::zapis::Zapis vzorecZapisa = zacetek(polja::bankartPlacilo(), "03");
    vzorecZapisa.nastavi("DATUM_PLACILA", yyyyMMdd);
    vzorecZapisa.nastavi("VALUTA", valuta);
    vzorecZapisa.nastavi("KOMITENT", komitent);
    const auto zapis = [&](const Placilo &pl, qint64 c) {
        zubs::zapis::Zapis z = vzorecZapisa;
        z.nastavi("ZAPOREDNA", pl.idzapisa2);
        z.nastavi("ZNESEK", c);
        z.nastavi("REFERENCA", pl.referencnastevilka);
        z.nastavi("SIFRA", pl.sifranakazila);
        z.nastavi("PORAVNALNI", pl.poravnalniracun);
        z.nastavi("ENOTA", pl.enota);
        z.nastavi("VRSTA_POSLA", pl.vrstaposla);
        z.nastavi("PARTIJA", pl.partija);
        dodajV1250(zapisi, z.vrstica());
        zapisi += "\r\n";
    };
    // What every salary record repeats.
    const QString namenPlace = zubs::poravnajLevo(n.mopr == QLatin1String("017") ? QStringLiteral("REGRES")
                                                                                 : QStringLiteral("PLAČA"),
                                                  35, QStringLiteral(" "));
    const QString partijaPlace = QStringLiteral("0000000000"), rezident = QStringLiteral("00"),
                  nerezident = QStringLiteral("10"), sala = QStringLiteral("SALA");
    for (const DelavecBanke &e : d.delavci) {
        const qint64 c = stotinke(e.znesek);
        if (c <= 0)
            continue;
        ++stevilo;
        skupaj += c;
        Placilo pl = placilo(c);
        pl.oznaka = e.oznaka;
        pl.banka = e.banka;
        const QString ime = imeDelavca(e);
        pl.referencnastevilka = zubs::poravnajLevo(ime, 20, QStringLiteral(" "));
        pl.namen = namenPlace;
        pl.sifranakazila = n.mopr;
        pl.poravnalniracun = racun15(e.tekRacun);
        pl.vrstaposla = e.nerezident ? nerezident : rezident;
        pl.partija = partijaPlace;
        pl.kodanamena = sala;
        pl.pnaziv = ime.left(25);
        pl.pulica = e.ulica.left(30);
        pl.pkraj = (e.posta + QLatin1Char(' ') + e.kraj).left(30);
        zapis(pl, c);
        i.placila.append(std::move(pl));
    }
    for (const OdtegljajBanke &o : d.odtegljaji) {
        const qint64 c = stotinke(o.vrednost);
        if (c <= 0)
            continue;
        const QString pziro = o.ziro.trimmed().left(16);
        ++stevilo;
        skupaj += c;
        Placilo pl = placilo(c);
        pl.oznaka = o.delavec;
        pl.banka = o.prejemnik;
        pl.referencnastevilka = zubs::poravnajLevo(o.naziv.trimmed(), 20, QStringLiteral(" "));
        pl.namen = zubs::poravnajLevo(QStringLiteral("Plačilo anuitete"), 35, QStringLiteral(" "));
        pl.sifranakazila = QStringLiteral("066");
        pl.poravnalniracun = racun15(pziro);
        pl.enota = QStringLiteral("172");
        pl.vrstaposla = QStringLiteral("88");
        const QString st = o.stevilka.trimmed();
        pl.partija = zubs::poravnajDesno(st, 10, QStringLiteral("0"));
        pl.kodanamena = QStringLiteral("ANNY");
        if (st.indexOf(QLatin1Char(' ')) == 2) {
            pl.model2 = st.left(2);
            pl.modcifra2 = st.mid(3, 24);
        } else {
            pl.model2 = QStringLiteral("00");
            pl.modcifra2 = st.left(24);
        }
        pl.pnaziv = o.naziv.left(25);
        pl.pulica = o.ulica.left(30);
        pl.pkraj = (o.posta + QLatin1Char(' ') + o.kraj).left(30);
        zapis(pl, c);
        i.placila.append(std::move(pl));
    }
    zubs::zapis::Zapis konec = zacetek(polja::bankartKonec(), "99");
    konec.nastavi("ZAPOREDNA", stevilo);
    konec.nastavi("DATUM_ZAPISA", n.cas.date().toString(QStringLiteral("yyyyMMdd")));
    konec.nastavi("SKUPAJ", skupaj);
    konec.nastavi("VALUTA", valuta);
    dodajV1250(zapisi, konec.vrstica() + kCRLF);
    i.stevilo = stevilo;
    i.stotini = skupaj;
    return i;
}

} // namespace

IzidBanke bankartBajti(const PodjetjeBanke &p, const PodatkiBanke &d, const NastavitveBankart &n,
                       QByteArray *out)
{
    IzidBanke i = bankartSestavi(p, d, n, out);
    if (!i.opravljeno())
        out->clear(); // no half of a file
    return i;
}

QString potZbs22(const PodjetjeBanke &p, const QString &delovniImenik)
{
    return paths::mapaIzmenjave(p.pottkdis, delovniImenik) + QStringLiteral("ZbsMnozicnaPlacila_") +
           p.davcna.right(8) + QStringLiteral(".xml");
}

namespace
{

// The file's head up to its list of orders.
std::string zbs22Glava(const QString &placnik, const QString &paket, const QDate &datum)
{
    std::string tok = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    tok += (QLatin1String("<Document xmlns:xsi=\"") + zbs::kXsiNs + QLatin1String("\" xmlns:xsd=\"") +
            zbs::kXsdNs + QLatin1String("\" xmlns=\"") + zbs::kDocNs20 + QLatin1String("\">") + kCRLF)
               .toUtf8()
               .toStdString();
    xOdpri(tok, "Data");
    xOdpri(tok, "DataFormat");
    xPolje(tok, "MimeType", u"text/xml");
    xZapri(tok, "DataFormat");
    xOdpri(tok, "Content");
    xOdpri(tok, "EmbeddedData");
    tok += (QLatin1String("<Paket xmlns=\"") + zub::xmlEscapeAttribute(zbs::kNs22) + QLatin1String("\">") +
            kCRLF)
               .toUtf8()
               .toStdString();
    xOdpri(tok, "VodilniZapis");
    xPolje(tok, "StevilkaRacunaNalogodajalca", placnik);
    xPolje(tok, "StevilkaPaketa", zubs::poravnajDesno(paket, 6, QStringLiteral("0")));
    xPolje(tok, "DatumPaketa", datum.toString(QStringLiteral("yyyy-MM-dd")));
    xPolje(tok, "NacinObdelave", u"GRPD");
    xZapri(tok, "VodilniZapis");
    xOdpri(tok, "StandardniNalogiVEvrih");
    return tok;
}

// The bytes that are the same in every order of a file, made once.
struct Zbs22Stalno {
    std::string nalogodajalec; // the payer's part
    // The elements between a payee's address and the reference, and between the amount and the date.
    std::string predBikom, poBiku, poZnesku;
};

Zbs22Stalno zbs22Stalno(const PodjetjeBanke &p, const QString &placnik, const QString &valuta)
{
    Zbs22Stalno st;
    std::string &nalogodajalec = st.nalogodajalec;
    xOdpri(nalogodajalec, "StandardniNalogVEvrih");
    xPolje(nalogodajalec, "ReferencnaOznakaNalogaNalogodajalca", u"SI0099-03");
    xPolje(nalogodajalec, "Prioriteta", u"51");
    xPolje(nalogodajalec, "StevilkaRacunaNalogodajalca", placnik);
    xOdpri(nalogodajalec, "Nalogodajalec");
    xPolje(nalogodajalec, "Naziv", p.naziv);
    xPolje(nalogodajalec, "Naslov", p.naslov);
    xPolje(nalogodajalec, "Naslov1", QString(p.posta + QLatin1Char(' ') + p.kraj));
    xPolje(nalogodajalec, "Drzava", u"SI");
    xZapri(nalogodajalec, "Nalogodajalec");
    xOdpri(nalogodajalec, "IdentifikacijaNalogodajalca");
    xOdpri(nalogodajalec, "PravnaOseba");
    xOdpri(nalogodajalec, "DrugaIdentifikacija");
    xPolje(nalogodajalec, "Identifikacija", p.davcna.right(8));
    xOdpri(nalogodajalec, "Shema");
    xPolje(nalogodajalec, "Koda", u"TXID");
    for (const char *z : {"Shema", "DrugaIdentifikacija", "PravnaOseba", "IdentifikacijaNalogodajalca"})
        xZapri(nalogodajalec, z);
    st.predBikom = "<Drzava>SI</Drzava>\r\n<KodaSWIFT>";
    st.poBiku = "</KodaSWIFT>\r\n</Prejemnik>\r\n";
    xPolje(st.poBiku, "VrstaPlacilnegaInstrumenta", u"SEPA");
    xOdpri(st.poBiku, "PodatkiONakazilu");
    xOdpri(st.poBiku, "StrukturiranaReferenca");
    st.poBiku += "<Referenca>";
    st.poZnesku = "</Znesek>\r\n";
    xPolje(st.poZnesku, "OznakaValute", valuta);
    xZapri(st.poZnesku, "ZnesekPlacila");
    st.poZnesku += "<DatumObdelave>";
    return st;
}

// Every payment of a set shares its date and mostly its purpose; their bytes are made again only
// when they change. The bank's code is the same for each bank's accounts.
struct Zbs22Ponovljeno {
    QDate zadnjiDatum;
    std::string datumObdelave, opisNamena;
    QString zadnjiNamen;
    bool imaNamen = false;
    std::string biki[100];
    bool imaBik[100] = {};
};

// The payee's bank code: the same for every account of one bank (its first two digits), but for the
// central bank's accounts.
void zbs22Bik(std::string &tok, QStringView racun, Zbs22Ponovljeno &pon)
{
    const int kljuc = racun.size() >= 2 && !racun.startsWith(u"01000000")
                          ? (racun[0].unicode() - u'0') * 10 + racun[1].unicode() - u'0'
                          : -1;
    if (kljuc < 0) {
        xVrednost(tok, zub::BICizTRR(racun.toString()));
        return;
    }
    if (!pon.imaBik[kljuc]) {
        xVrednost(pon.biki[kljuc], zub::BICizTRR(racun.toString()));
        pon.imaBik[kljuc] = true;
    }
    tok += pon.biki[kljuc];
}

// Whole hundredths (as every payment of the set holds) written as they stand.
void zbs22Znesek(std::string &tok, Money znesek)
{
    const qint64 stotinka = Money::Scale / 100;
    if (znesek.raw() >= 0 && znesek.raw() % stotinka == 0) {
        const qint64 c = znesek.raw() / stotinka;
        char cifre[24];
        tok.append(cifre, std::size_t(std::to_chars(cifre, cifre + sizeof cifre, c / 100).ptr - cifre));
        tok += c % 100 < 10 ? ".0" : ".";
        tok.append(cifre, std::size_t(std::to_chars(cifre, cifre + sizeof cifre, c % 100).ptr - cifre));
    } else
        xVrednost(tok, znesek.toSqlText(2));
}

// One order of the file, appended to `tok`.
void zbs22Nalog(std::string &tok, const Placilo &pl, const Zbs22Stalno &st, Zbs22Ponovljeno &pon)
{
    // The account's last 15 digits, as the clean form of an IBAN takes them.
    char16_t prejemnik[15];
    int stevk = 0;
    for (qsizetype k = pl.poravnalniracun.size() - 1; k >= 0 && stevk < 15; --k) {
        const char16_t c = pl.poravnalniracun.at(k).unicode();
        if (c >= u'0' && c <= u'9')
            prejemnik[14 - stevk++] = c;
    }
    const QStringView racun(prejemnik + 15 - stevk, stevk);
    tok += st.nalogodajalec;
    tok += "<StevilkaRacunaPrejemnika>SI56";
    xVrednost(tok, racun);
    tok += "</StevilkaRacunaPrejemnika>\r\n<Prejemnik>\r\n";
    xPolje(tok, "Naziv", pl.pnaziv);
    xPolje(tok, "Naslov", pl.pulica);
    xPolje(tok, "Naslov1", pl.pkraj);
    tok += st.predBikom;
    zbs22Bik(tok, racun, pon);
    tok += st.poBiku;
    if (pl.model2 > QLatin1String(" ")) {
        if (dvobajtno(pl.model2) && dvobajtno(pl.modcifra2)) {
            tok += "SI";
            xVrednost(tok, pl.model2);
            xVrednost(tok, pl.modcifra2);
        } else
            xVrednost(tok, QString(QStringLiteral("SI") + pl.model2 + pl.modcifra2));
    } else
        tok += "SI99";
    tok += "</Referenca>\r\n";
    if (pl.namen != pon.zadnjiNamen || !pon.imaNamen) {
        pon.zadnjiNamen = pl.namen;
        pon.imaNamen = true;
        pon.opisNamena.clear();
        xPolje(pon.opisNamena, "DodatenOpisNamena", pl.namen.trimmed().left(34));
        xZapri(pon.opisNamena, "StrukturiranaReferenca");
        xZapri(pon.opisNamena, "PodatkiONakazilu");
        xOdpri(pon.opisNamena, "ZnesekPlacila");
    }
    tok += pon.opisNamena;
    tok += "<Znesek>";
    zbs22Znesek(tok, pl.znesek);
    tok += st.poZnesku;
    if (pl.datum != pon.zadnjiDatum || pon.datumObdelave.empty()) {
        pon.zadnjiDatum = pl.datum;
        pon.datumObdelave.clear();
        xVrednost(pon.datumObdelave, pl.datum.toString(QStringLiteral("yyyy-MM-dd")));
        pon.datumObdelave += "</DatumObdelave>\r\n";
    }
    tok += pon.datumObdelave;
    xPolje(tok, "KodaEksterna", QStringView(pl.kodanamena).trimmed());
    xPolje(tok, "VrstaSporocila", u"0");
    xZapri(tok, "StandardniNalogVEvrih");
}

// The ZBSxml 2.2 file as UTF-8 with its byte-order mark, handed to `izprazni` in
// pieces of about `kos` bytes (a set of 10,000 payments is some 24 MB, which
// need not sit in memory at once). False when `izprazni` failed.
template <class Izprazni>
bool zbs22Pisi(const PodjetjeBanke &p, const QList<Placilo> &placila, const QString &paket, qsizetype kos,
               Izprazni izprazni)
{
    std::string tok("\xEF\xBB\xBF");
    tok.reserve(std::size_t(kos) + 4096);
    // A piece handed on without a copy: the one who takes it writes it before the next is made.
    const auto predaj = [&] { return izprazni(QByteArray::fromRawData(tok.data(), qsizetype(tok.size()))); };
    QString seznam = p.ziro.trimmed();
    const QString placnik = QStringLiteral("SI56") + zub::cistiTRR(zubs::vzemiDel(seznam));
    const QString valuta = p.eur ? QStringLiteral("EUR") : QStringLiteral("SIT");
    tok += zbs22Glava(placnik, paket, placila.last().datum);
    const Zbs22Stalno stalno = zbs22Stalno(p, placnik, valuta);
    Zbs22Ponovljeno ponovljeno;
    for (const Placilo &pl : placila) {
        zbs22Nalog(tok, pl, stalno, ponovljeno);
        if (qsizetype(tok.size()) >= kos) {
            if (!predaj())
                return false;
            tok.clear(); // keeps the buffer for the next piece
        }
    }
    for (const char *z : {"StandardniNalogiVEvrih", "Paket", "EmbeddedData", "Content", "Data", "Document"})
        xZapri(tok, z);
    return predaj();
}

} // namespace

QByteArray zbs22Bajti(const PodjetjeBanke &p, const QList<Placilo> &placila, const QString &paket)
{
    QByteArray out;
    out.reserve(2000 + placila.size() * 2200);
    zbs22Pisi(p, placila, paket, 1 << 16, [&](const QByteArray &kos) {
        out += kos;
        return true;
    });
    return out;
}

namespace
{

// Every value of the ZBSxml 2.2 file against its element: the payer's IBAN, each
// payee's, and each amount within what one payment carries (999.999.999,99).
IzidBanke preveriZbs22(const PodjetjeBanke &p, const QList<Placilo> &placila)
{
    QString seznam = p.ziro.trimmed();
    const QString placnik = zubs::vzemiDel(seznam).trimmed();
    if (!jeRacun(placnik) && !polja::jeIBAN(placnik))
        return napakaBanke(kNapakaPodatkov, polja::napacenRacun(QStringLiteral("Račun plačnika"),
                                                                QStringLiteral("podjetje"), true));
    for (const Placilo &pl : placila) {
        const QString kdo = pl.oznaka.trimmed() + QLatin1Char(' ') + pl.pnaziv.trimmed();
        if (zub::cistiTRR(pl.poravnalniracun.trimmed()).size() != 15)
            return napakaBanke(kNapakaPodatkov, napacenRacun(kdo));
        const qint64 c = pl.znesek.round(2, Money::Rounding::HalfEven).raw() / (Money::Scale / 100);
        if (!polja::vPolju(c, polja::kMestZbs))
            return napakaBanke(kNapakaPodatkov,
                               polja::prevelikZnesek(QStringLiteral("Znesek"), kdo, c, polja::kMestZbs));
    }
    return {};
}

} // namespace

static IzidBanke zapisiPar(const PodjetjeBanke &p, const PodatkiBanke &d, const NastavitveBankart &n)
{
    QByteArray b;
    IzidBanke i = bankartBajti(p, d, n, &b);
    if (!i.opravljeno())
        return i;
    if (n.xml && !i.placila.isEmpty())
        if (IzidBanke z = preveriZbs22(p, i.placila); !z.opravljeno())
            return z;
    paths::CelaDatoteka f(paths::host(n.pot.trimmed()));
    // Both files synced under their temporary names, then put in place together: a new
    // XML never stands beside the old BANKART, nor the other way round.
    QList<paths::CelaDatoteka *> skupaj;
    std::optional<paths::CelaDatoteka> x;
    if (const polja::IzidPisanja z = shraniBanke(f, b, kNapakaPodatkov); !z.opravljeno())
        return napakaBanke(z);
    if (!f.pripravi())
        return napakaNaprave(kNapakaPodatkov, f.errorString());
    skupaj.append(&f);
    if (n.xml && !i.placila.isEmpty()) {
        i.potXML = potZbs22(p, n.delovniImenik);
        x.emplace(paths::host(i.potXML));
        polja::IzidPisanja z = shraniBanke(*x, QByteArray(), kNapakaPodatkov);
        if (z.opravljeno()) {
            const bool celo = zbs22Pisi(p, i.placila, n.paket, 1 << 18, [&](const QByteArray &kos) {
                z = shraniBanke(*x, kos, kNapakaPodatkov);
                return z.opravljeno();
            });
            if (!celo && z.opravljeno())
                return napakaNaprave(kNapakaPodatkov, x->errorString());
        }
        if (!z.opravljeno())
            return napakaBanke(z);
        if (!x->pripravi())
            return napakaNaprave(kNapakaPodatkov, x->errorString());
        skupaj.append(&*x);
    }
    if (const rv::Izid postavljene = paths::postaviSkupaj(skupaj); !postavljene.opravljeno())
        return napakaNaprave(kNapakaPodatkov, postavljene.besedilo());
    i.datotek = int(skupaj.size());
    if (!n.xml)
        i.dodaj(rv::Izid::Vrsta::Obvestilo, QStringLiteral("Zapis podatkov je uspešno končan"),
                QStringLiteral("Zapis na disketo"), rv::sporocilo::Informacija);
    else if (!i.potXML.isEmpty())
        // The BANKART file was written with it: both are named.
        i.dodaj(rv::Izid::Vrsta::Obvestilo,
                QStringLiteral("Datoteka z množičnimi plačili:") + i.potXML +
                    QStringLiteral(" je uspešno kreirana.") + kCRLF + QStringLiteral("Datoteka BANKART:") +
                    paths::host(n.pot.trimmed()) + QStringLiteral(" je uspešno kreirana."),
                QStringLiteral("BANKART"), rv::sporocilo::Informacija);
    return i;
}

IzidBanke zapisiBankart(const PodjetjeBanke &p, const PodatkiBanke &d, const NastavitveBankart &n)
{
    IzidBanke i = zapisiPar(p, d, n);
    // A pair an earlier kill left half in place was put back before these were written.
    // They lead the one message the window shows.
    if (const QStringList obnovljene = paths::vzemiObnovljene(); !obnovljene.isEmpty()) {
        if (i.sporocila.isEmpty())
            i.dodaj(rv::Izid::Vrsta::Obvestilo, obnovljene.join(kCRLF), QStringLiteral("BANKART"),
                    rv::sporocilo::Informacija);
        else
            i.sporocila.first().besedilo = obnovljene.join(kCRLF) + kCRLF + i.sporocila.first().besedilo;
    }
    return i;
}

} // namespace payments
