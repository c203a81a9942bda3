#include "RegisterVirmanov.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"
#include "zub_edavki.h"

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

} // namespace payments
