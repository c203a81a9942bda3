#include "RegisterVirmanov.h"

#include "CelaDatoteka.h"
#include "DatotekeVirmanov.h"
#include "Kodiranje.h"
#include "Paths.h"
#include "PoljaDatotek.h"
#include "SistemskiRazlog.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"
#include "zub_edavki.h"

#include <QTextStream>
#include <algorithm>
#include <functional>
#include <optional>

namespace payments
{

namespace
{

bool registerIzpolnjeno(const QString &s)
{
    return s > QLatin1String(" ");
}

} // namespace

const char *const RegisterVirmanov::sqlSeznam =
    "SELECT VIRMANI.*, MODCIFRA1 + ' ' + NAMEN1 AS SNAMEN  FROM VIRMANI ";

Podjetje Podjetje::beri(db::Connection &cnZub)
{
    Podjetje p;
    const auto r = cnZub.query(
        QStringLiteral("SELECT Naziv, Naslov, posta, kraj, ziro, pottkdis, davcna, stmedija FROM maticni"));
    if (r.rows.isEmpty())
        return p;
    const auto &v = r.rows.first();
    p.obstaja = true;
    p.naziv = zubs::vNiz(v[0]);
    p.naslov = zubs::vNiz(v[1]);
    p.posta = zubs::vNiz(v[2]);
    p.kraj = zubs::vNiz(v[3]);
    p.ziro = zubs::vNiz(v[4]);
    p.pottkdis = zubs::vNiz(v[5]);
    p.davcna = zubs::vNiz(v[6]);
    p.stmedija = v[7];
    return p;
}

RegisterVirmanov::RegisterVirmanov(db::Connection &cnGK, db::Connection &cnZub, const QString &uporabnik)
    : m_cnGK(cnGK), m_cnZub(cnZub), m_uporabnik(uporabnik), m_rs(std::make_unique<db::Recordset>())
{
}

RegisterVirmanov::~RegisterVirmanov() = default;

void RegisterVirmanov::odpri()
{
    // Who marked what: the marks stay in `virman`, which the definitions read.
    bool imaIzbiro = false;
    for (const QString &t : m_cnGK.tableNames())
        if (t.compare(QLatin1String("virmani_izbira"), Qt::CaseInsensitive) == 0)
            imaIzbiro = true;
    if (!imaIzbiro)
        m_cnGK.execute(QStringLiteral("CREATE TABLE virmani_izbira (KLJUC INTEGER, uporabnik VARCHAR(50))"));
    m_kodaNamena = false;
    for (const QString &c : m_cnGK.columnNames(QStringLiteral("virmani")))
        if (c.compare(QLatin1String("kodanamena"), Qt::CaseInsensitive) == 0)
            m_kodaNamena = true;
    // This user's marks go, and those nobody recorded; another user's stay.
    db::vTransakciji(m_cnGK, [&] {
        m_cnGK.execute(
            QStringLiteral("UPDATE virmani SET virman = '' WHERE virman = '->' AND (KLJUC IN "
                           "(SELECT KLJUC FROM virmani_izbira WHERE uporabnik = ?) OR KLJUC NOT IN "
                           "(SELECT KLJUC FROM virmani_izbira))"),
            {m_uporabnik});
        m_cnGK.execute(QStringLiteral("DELETE FROM virmani_izbira WHERE uporabnik = ?"), {m_uporabnik});
    });
    m_podjetje = Podjetje::beri(m_cnZub);
    seznamVsi();
    if (m_rs->recordCount() > 0) {
        m_rs->setSort(QStringLiteral("datum"));
        m_rs->moveLast();
    }
}

QDate RegisterVirmanov::zadnjiDatum() const
{
    return zubs::parseDate(
        zubs::vNiz(m_cnGK.scalar(QStringLiteral("SELECT MAX(datum) FROM virmani WHERE datum IS NOT NULL")))
            .left(10));
}

void RegisterVirmanov::odpriSeznam(const QString &sql, const QVariantList &p)
{
    auto rs = std::make_unique<db::Recordset>();
    rs->open(sql, &m_cnGK, db::adLockOptimistic, db::adCmdText, p);
    m_rs = std::move(rs);
}

void RegisterVirmanov::seznamVsi()
{
    odpriSeznam(QString::fromLatin1(sqlSeznam), {});
}

void RegisterVirmanov::seznamIzbrani(const QDate &od, const QDate &do_, bool samoIzbrani)
{
    // The upper bound is the next day, so that a stored time never drops an order.
    QString sql = QString::fromLatin1(sqlSeznam) + QStringLiteral("WHERE datum >= ? AND datum < ?");
    if (samoIzbrani)
        sql += QStringLiteral(" AND virman = '->'");
    odpriSeznam(sql, {od, do_.addDays(1)});
    if (m_rs->recordCount() > 0)
        m_rs->moveFirst();
}

bool RegisterVirmanov::novivir(const QDate &)
{
    if (!m_podjetje.obstaja)
        return false;
    QString ime = m_podjetje.naziv.left(30);
    QString racuni = m_podjetje.ziro;
    const QString racun = zubs::vzemiDel(racuni);
    QVariant sdk;
    QString sif1 = QStringLiteral("A ");
    bool prejsnji = false;
    if (m_rs->recordCount() > 0) {
        m_rs->moveLast();
        prejsnji = true;
        sdk = m_rs->value("sdk");
        sif1 = zubs::vNiz(m_rs->value("sif1"));
        const QString zadnje = zubs::vNiz(m_rs->value("Ime1"));
        if (registerIzpolnjeno(zadnje))
            ime = zadnje;
    }
    m_rs->addNew();
    if (prejsnji)
        m_rs->setValue(QStringLiteral("sdk"), sdk);
    m_rs->setValue(QStringLiteral("Ime1"), ime);
    m_rs->setValue(QStringLiteral("Ime2"), m_podjetje.naslov.left(30));
    m_rs->setValue(QStringLiteral("Ime3"), (m_podjetje.posta + QLatin1Char(' ') + m_podjetje.kraj).left(30));
    m_rs->setValue(QStringLiteral("ZR"), racun);
    m_rs->setValue(QStringLiteral("sif1"), sif1);
    m_rs->setValue(QStringLiteral("sif2"), QStringLiteral("30"));
    m_rs->setValue(QStringLiteral("sif3"), QStringLiteral("11"));
    return true;
}

void RegisterVirmanov::prenesi(const QList<PripravljenNalog> &nalogi, const QDate &datum,
                               QList<qlonglong> *kljuci)
{
    if (nalogi.isEmpty())
        return;
    if (!m_podjetje.obstaja)
        throw db::DbError(0, QStringLiteral("V podatkih o podjetju ni zapisa podjetja."));
    // What novivir gives every new order: the company as payer, with the name and
    // sdk of the last order. The hand-over's own orders carry them on unchanged.
    QString ime = m_podjetje.naziv.left(30);
    QString racuni = m_podjetje.ziro;
    const QString racun = zubs::vzemiDel(racuni);
    QVariant sdk;
    const auto zadnji =
        m_cnGK.query(QStringLiteral("SELECT TOP 1 sdk, Ime1 FROM virmani ORDER BY datum DESC, KLJUC DESC"));
    if (!zadnji.rows.isEmpty()) {
        sdk = zadnji.rows.first()[0];
        const QString i = zubs::vNiz(zadnji.rows.first()[1]);
        if (registerIzpolnjeno(i))
            ime = i;
    }
    const QString ulica = m_podjetje.naslov.left(30);
    const QString kraj = (m_podjetje.posta + QLatin1Char(' ') + m_podjetje.kraj).left(30);
    const QString sql =
        QStringLiteral(
            "INSERT INTO virmani (sdk, Ime1, Ime2, Ime3, ZR, datum, namen1, namen2, dob1, dob2, dob3, "
            "zrdob, Idepa, modcifra1, model1, modcifra2, model2, sif1, sif2, sif3, saldo") +
        (m_kodaNamena ? QStringLiteral(", Kodanamena) VALUES (") : QStringLiteral(") VALUES (")) +
        QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?") +
        (m_kodaNamena ? QStringLiteral(", ?)") : QStringLiteral(")"));
    // One kept statement for every order, its values bound where they lie.
    db::Connection::Kept vstavi(sql);
    QVariant p[21];
    db::Connection::BindRef vezi[21];
    for (int i = 0; i < 21; ++i)
        vezi[i].variant = &p[i];
    p[0] = sdk;
    p[1] = ime;
    p[2] = ulica;
    p[3] = kraj;
    p[4] = racun;
    p[5] = datum;
    const int stevilo = m_kodaNamena ? 21 : 20;
    for (const PripravljenNalog &n : nalogi) {
        const QString zrdob = racunPrejemnika(n.zrdob);
        p[6] = n.namen1;
        p[7] = n.namen2.isNull() ? QString(QLatin1String("")) : n.namen2;
        p[8] = n.dob1.left(25);
        p[9] = n.dob2.left(30);
        p[10] = n.dob3.left(30);
        p[11] = zrdob.left(30);
        p[12] = registerIzpolnjeno(n.idepa) ? QVariant(n.idepa.trimmed()) : QVariant();
        p[13] = n.modcifra1;
        p[14] = n.model1;
        p[15] = n.modcifra2.trimmed();
        p[16] =
            !n.model2 ? QString(QLatin1String("")) : (n.model2->isEmpty() ? QStringLiteral("99") : *n.model2);
        p[17] = n.sifra.mid(1, 2);
        p[18] = n.sifra.mid(3, 2);
        p[19] = n.saldo.toVariant();
        if (m_kodaNamena)
            p[20] = registerIzpolnjeno(n.kodanamena) ? QVariant(n.kodanamena) : QVariant();
        m_cnGK.execute(vstavi, vezi, stevilo);
        if (kljuci)
            kljuci->append(m_cnGK.lastInsertId());
    }
}

bool RegisterVirmanov::imaPripravo()
{
    if (m_priprava < 0) {
        m_priprava = 0;
        for (const QString &t : m_cnGK.tableNames())
            if (t.compare(QLatin1String("virmani_priprava"), Qt::CaseInsensitive) == 0)
                m_priprava = 1;
    }
    return m_priprava == 1;
}

void RegisterVirmanov::zagotoviPripravo()
{
    if (imaPripravo())
        return;
    try {
        m_cnGK.execute(QStringLiteral("CREATE TABLE virmani_priprava (KLJUC INTEGER, datumo DATETIME, vrsta "
                                      "INTEGER, datoteka INTEGER)"));
        // Each order is marked by its key: without the index every mark reads the whole table.
        m_cnGK.execute(QStringLiteral("CREATE INDEX virmani_priprava__kljuc ON virmani_priprava (KLJUC)"));
    } catch (const db::DbError &) {
        // Another workstation made it meanwhile.
        m_priprava = -1;
        if (!imaPripravo())
            throw;
    }
    m_priprava = 1;
}

namespace
{

// "?, ?, ?" for the kinds, and the values bound after the run's two dates.
QString mestaVrst(const QList<int> &vrste, QVariantList &p)
{
    QStringList m;
    for (const int v : vrste) {
        m << QStringLiteral("?");
        p << v;
    }
    return m.join(QStringLiteral(", "));
}

} // namespace

PrejsnjaPriprava RegisterVirmanov::prejsnjaPriprava(const QDate &datumo, const QList<int> &vrste)
{
    PrejsnjaPriprava out;
    if (vrste.isEmpty() || !imaPripravo())
        return out;
    QVariantList p{datumo, datumo.addDays(1)};
    const QString sql =
        QStringLiteral("SELECT virmani.KLJUC, virmani_priprava.datoteka FROM virmani_priprava "
                       "INNER JOIN virmani ON virmani.KLJUC = virmani_priprava.KLJUC WHERE "
                       "virmani_priprava.datumo >= ? AND virmani_priprava.datumo < ? AND "
                       "virmani_priprava.vrsta IN (") +
        mestaVrst(vrste, p) + QStringLiteral(") ORDER BY virmani.KLJUC");
    for (const auto &v : m_cnGK.query(sql, p).rows) {
        if (v[1].toInt() != 0)
            ++out.vDatoteki;
        else
            out.kljuci << v[0].toLongLong();
    }
    return out;
}

void RegisterVirmanov::odstraniPripravo(const QDate &datumo, const QList<int> &vrste,
                                        const QList<qlonglong> &kljuci)
{
    for (const qlonglong k : kljuci) {
        m_cnGK.execute(QStringLiteral("DELETE FROM virmani_izbira WHERE KLJUC = ?"), {k});
        m_cnGK.execute(QStringLiteral("DELETE FROM virmani WHERE KLJUC = ?"), {k});
    }
    if (vrste.isEmpty() || !imaPripravo())
        return;
    QVariantList p{datumo, datumo.addDays(1)};
    m_cnGK.execute(
        QStringLiteral("DELETE FROM virmani_priprava WHERE datumo >= ? AND datumo < ? AND vrsta IN (") +
            mestaVrst(vrste, p) + QStringLiteral(") AND datoteka = 0"),
        p);
}

void RegisterVirmanov::zabeleziPripravo(const QList<qlonglong> &kljuci, const QDate &datumo, int vrsta)
{
    for (const qlonglong k : kljuci)
        m_cnGK.execute(
            QStringLiteral(
                "INSERT INTO virmani_priprava (KLJUC, datumo, vrsta, datoteka) VALUES (?, ?, ?, 0)"),
            {k, datumo, vrsta});
}

void RegisterVirmanov::oznaciVDatoteki(const QList<qlonglong> &kljuci)
{
    if (!imaPripravo())
        return;
    for (const qlonglong k : kljuci)
        m_cnGK.execute(QStringLiteral("UPDATE virmani_priprava SET datoteka = 1 WHERE KLJUC = ?"), {k});
}

QString RegisterVirmanov::racunPrejemnika(const QString &zrdob)
{
    QString r = zrdob.trimmed();
    if (const auto presledek = r.indexOf(QLatin1Char(' ')); presledek >= 0)
        r = r.left(presledek);
    return r.left(30);
}

bool RegisterVirmanov::zeVsebuje(const QList<PripravljenNalog> &nalogi, const QDate &datum) const
{
    const auto r = m_cnGK.query(
        QStringLiteral("SELECT zrdob, modcifra2, saldo FROM virmani WHERE datum >= ? AND datum < ?"),
        {datum, datum.addDays(1)});
    for (const auto &v : r.rows)
        for (const PripravljenNalog &n : nalogi)
            if (zubs::vNiz(v[0]) == racunPrejemnika(n.zrdob) && zubs::vNiz(v[1]) == n.modcifra2.trimmed() &&
                zubs::vZnesek(v[2]) == n.saldo)
                return true;
    return false;
}

bool RegisterVirmanov::izberi()
{
    db::Recordset &r = *m_rs;
    if (r.bof() || r.eof())
        return false;
    const bool oznaci = zubs::vNiz(r.value("virman")) != QLatin1String("->");
    const qlonglong kljuc = r.integer("KLJUC");
    db::vTransakciji(m_cnGK, [&] {
        r.setValue(QStringLiteral("virman"), oznaci ? QStringLiteral("->") : QStringLiteral(" "));
        r.update();
        m_cnGK.execute(QStringLiteral("DELETE FROM virmani_izbira WHERE KLJUC = ?"), {kljuc});
        if (oznaci)
            m_cnGK.execute(QStringLiteral("INSERT INTO virmani_izbira (KLJUC, uporabnik) VALUES (?, ?)"),
                           {kljuc, m_uporabnik});
    });
    return oznaci;
}

QString RegisterVirmanov::fs(const QString &besedilo, int dolzina)
{
    return besedilo.left(dolzina).leftJustified(dolzina, QLatin1Char(' '));
}

QString RegisterVirmanov::Trkfun(const QString &racun)
{
    return zub::cistiTRR(racun);
}

// ---- the payment files -------------------------------------------------------------------------
// Every order is checked before a byte is written; the file goes to a temporary name and replaces
// the old one only when complete, and the changes to the orders are committed with it.

namespace
{

const QString kNapakaPriprave = QStringLiteral("MED PRIPRAVO PODATKOV JE PRIŠLO DO NAPAKE!");

using virmani::NalogDatoteke;
using virmani::PoljeNaloga;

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
    return kaj + QLatin1Char(' ') + v.dob1.s.trimmed() + QStringLiteral(", ") + zubs::formatAmount(v.saldo);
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
        const QString zrdob = v.zrdob.s.trimmed();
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
        const QString zrdob = v.zrdob.s.trimmed();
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
    if (virmani::stevilkaPaketa(stevec) != virmani::stevilkaPaketa(zubs::vNiz(prebrano)) &&
        virmani::stevilkaPaketa(stevec) > nosi)
        throw PaketUporabljen{stevec};
    return std::max(virmani::stevilkaPaketa(stevec), nosi) + 1;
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
