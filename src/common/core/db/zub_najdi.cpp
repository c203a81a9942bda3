#include "db/zub_najdi.h"

#include "Session.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/Criteria.h"
#include "db/DbError.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <optional>

namespace
{

using db::Recordset;

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}
bool isArray(const QVariant &v)
{
    return v.typeId() == QMetaType::QVariantList;
}

bool isEmptyTextKey(const QVariant &key)
{
    return isText(key) && key.toString().isEmpty();
}

QVariantList partsOf(const QVariant &key)
{
    if (isArray(key))
        return key.toList();
    return QVariantList{key};
}

// "A text that sorts after a single blank" is the program's test for a filled text.
bool filled(const QString &s)
{
    return QString::compare(s, QStringLiteral(" ")) > 0 && !s.trimmed().isEmpty();
}

bool valuesEqual(const QVariant &field, const QVariant &part, int type, bool loose)
{
    const bool fn = !field.isValid() || field.isNull();
    const bool pn = !part.isValid() || part.isNull();
    if (fn || pn)
        return false;
    if (ado::compareValues(field, part, type) == 0)
        return true;
    if (ado::isTextType(type) || isText(part)) {
        if (field.toString() == part.toString())
            return true;
        if (loose)
            return field.toString().trimmed().toUpper() == part.toString().trimmed().toUpper();
    }
    return false;
}

// The start every search path shares: an empty text key is found where the
// recordset stands; an empty recordset is read again. Answers when the search
// is already decided, else moves to the first row.
std::optional<bool> zacniIskanje(Recordset &rs, const QVariant &key)
{
    if (isEmptyTextKey(key))
        return true;
    if (rs.bof() && rs.eof()) {
        rs.requery();
        if (rs.bof() && rs.eof())
            return false;
    }
    rs.moveFirst();
    return std::nullopt;
}

// One column of a given type, to learn whether a literal can be read as that type.
class OneColumn : public ado::RowSource
{
public:
    explicit OneColumn(int type) : m_type(type) {}
    int fieldIndex(const QString &) const override { return 0; }
    QVariant fieldValue(int) const override { return QVariant(); }
    int fieldType(int) const override { return m_type; }

private:
    int m_type;
};

// A key part the column's type cannot read (a text that is no number, for a
// numeric code) matches no row; only a column the recordset lacks stays an error.
bool readableByColumn(const Recordset &rs, const QString &col, const QString &literal)
{
    const int fi = rs.fieldIndex(col.trimmed());
    if (fi < 0)
        return true;
    auto c = ado::Criteria::parse(QStringLiteral("k = ") + literal);
    return !c || c->bind(OneColumn(rs.field(fi).type));
}

bool notFound(Recordset &rs)
{
    if (!rs.eof()) {
        rs.moveLast();
        rs.moveNext();
    }
    return false;
}

// Steps shared by the two Find emulations.
bool findByColumns(Recordset &rs, const QVariant &key, QString lista, bool loose)
{
    if (auto decided = zacniIskanje(rs, key))
        return *decided;
    if (!isArray(key)) {
        const QString col = zubs::vzemiDel(lista);
        const QString lit = zubs::sqlVrednost(key, -1);
        if (!readableByColumn(rs, col, lit))
            return notFound(rs);
        const QString crit = col + QStringLiteral(" = ") + lit;
        rs.find(crit, 0, db::adSearchForward);
        return !rs.eof();
    }
    const QVariantList parts = key.toList();
    if (parts.size() > 11)
        throw db::DbError(9, QStringLiteral("Indeks je izven obsega."));
    QStringList cols;
    QVariantList values;
    for (int i = 0; i < parts.size(); ++i) {
        values << parts[i];
        const QString col = zubs::vzemiDel(lista);
        cols << col;
        const QString lit = zubs::sqlVrednost(key, i);
        if (filled(lit)) {
            if (!readableByColumn(rs, col, lit))
                return notFound(rs);
            const QString crit = col + QStringLiteral(" = ") + lit;
            if (filled(col) && filled(crit)) {
                rs.find(crit, 0, db::adSearchForward);
                if (rs.eof())
                    break;
            }
        }
    }
    if (rs.eof())
        return false;
    if (parts.size() < 2)
        return true;
    for (int i = 0; i < cols.size(); ++i) {
        const int fi = rs.fieldIndex(cols[i]);
        if (fi < 0)
            return false;
        if (!valuesEqual(rs.value(fi), values[i], rs.field(fi).type, loose))
            return false;
    }
    return true;
}

std::shared_ptr<db::Connection> connectionOf(const zub::Iskanje &d, bool *sql)
{
    rv::Session &s = rv::Session::current();
    switch (d.baza) {
    case zub::Iskanje::Zub:
        *sql = s.sqlZub;
        return s.cnZub;
    case zub::Iskanje::Partner:
        *sql = s.sqlPartner;
        return s.cnPartner;
    case zub::Iskanje::GK:
        *sql = s.sqlGK;
        return s.cnGK;
    default:
        *sql = s.sqlRV;
        return s.cnRV;
    }
}

QVariant keyValue(const QVariant &part, zub::Iskanje::Vrsta vrsta)
{
    switch (vrsta) {
    case zub::Iskanje::Stevilo:
        if (!part.isValid() || part.isNull())
            return QVariant(0.0);
        if (isText(part)) {
            bool ok = false;
            double d = part.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            return ok ? QVariant(d) : part;
        }
        return QVariant(part.toDouble());
    case zub::Iskanje::Datum:
        if (part.typeId() == QMetaType::QDate || part.typeId() == QMetaType::QDateTime)
            return QVariant(part.toDate());
        if (isText(part)) {
            QDate d = zubs::parseDate(part.toString());
            return d.isValid() ? QVariant(d) : part;
        }
        return part;
    default:
        // The key's text form; Null and Empty compare with an empty text.
        if (!part.isValid() || part.isNull())
            return QVariant(QString());
        if (part.typeId() == QMetaType::Double) {
            double d = part.toDouble();
            if (d == qlonglong(d))
                return QVariant(QString::number(qlonglong(d)));
        }
        return QVariant(part.toString());
    }
}

// The statement of a look-up on its first n key columns, made once per look-up and width.
QString poizvedbaIskanja(const zub::Iskanje &d, int n)
{
    QStringList conds;
    for (int i = 0; i < std::max(n, 1); ++i)
        conds << QString::fromLatin1(d.stolpci[i]) + QStringLiteral("=?");
    const QString joiner = d.stolpci.size() == 4 ? QStringLiteral(" AND ") : QStringLiteral(" and ");
    return QStringLiteral("SELECT %1 FROM %2 %3 %4 ")
        .arg(QString::fromLatin1(d.izbor), QString::fromLatin1(d.tabela),
             d.vrsta == zub::Iskanje::Datum ? QStringLiteral("WHERE") : QStringLiteral("where"),
             conds.join(joiner));
}

const QString &poizvedbaIskanjaShranjena(const zub::Iskanje &d, int n)
{
    thread_local QHash<QPair<const void *, int>, QString> made;
    auto it = made.find(qMakePair(static_cast<const void *>(&d), n));
    if (it == made.end())
        it = made.insert(qMakePair(static_cast<const void *>(&d), n), poizvedbaIskanja(d, n));
    return it.value();
}

bool najdi(const zub::Iskanje &def, Recordset &rs, const QVariant &key)
{
    const zub::Iskanje *d = &def;
    rv::Session &s = rv::Session::current();
    bool sql = false;
    std::shared_ptr<db::Connection> cn = connectionOf(*d, &sql);
    if (!(s.brezIndeksa || sql))
        return zubs::isciKljuc(rs, key);

    // One-row query on the key; the key is bound, never pasted into the text.
    QVariantList params;
    const QVariantList parts = partsOf(key);
    const int n = d->stolpci.size() == 4 ? 4 : std::min<int>(d->stolpci.size(), int(parts.size()));
    params.reserve(std::max(n, 1));
    for (int i = 0; i < std::max(n, 1); ++i)
        params << keyValue(i < parts.size() ? parts[i] : QVariant(QString()), d->vrsta);
    rs.close();
    if (d->vSQLServer && s.sqlRV) {
        QString stmt = poizvedbaIskanja(*d, n);
        zubs::vSQLServer(stmt, s.iniGK);
        rs.open(stmt, cn.get(), d->zaklep, db::adCmdText, params);
    } else {
        rs.open(poizvedbaIskanjaShranjena(*d, n), cn.get(), d->zaklep, db::adCmdText, params);
    }
    return !rs.eof();
}

bool najdi(const QString &ime, Recordset &rs, const QVariant &key)
{
    return najdi(*zub::iskanje(ime), rs, key);
}

} // namespace

namespace zubs
{

QString sqlVrednost(const QVariant &value, int index)
{
    QVariant v = value;
    if (isArray(value)) {
        const QVariantList l = value.toList();
        if (index < 0 || index >= l.size())
            return QString();
        v = l[index];
    }
    if (isText(v)) {
        // Doubled apostrophes keep a typed text inside its literal.
        QString t = v.toString();
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return QLatin1Char('#') + v.toDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('#');
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

bool isciOrderBy(Recordset &rs, const QVariant &key)
{
    try {
        const QString src = rs.source();
        int at = src.indexOf(QLatin1String("ORDER BY")); // written in capitals, as the windows write it
        QString lista;
        if (at >= 0) {
            lista = src.mid(at + 9);
            lista.remove(QLatin1Char(')'));
            lista.remove(QLatin1Char('\''));
        }
        return findByColumns(rs, key, lista, false);
    } catch (const std::exception &) {
        return false;
    }
}

bool isciStolpce(Recordset &rs, const QVariant &key, const QString &stolpci)
{
    return findByColumns(rs, key, stolpci, true);
}

bool isciKljuc(Recordset &rs, const QVariant &key)
{
    rv::Session &s = rv::Session::current();
    if (!rs.supports(db::adSeek) || s.brezIndeksa)
        return isciOrderBy(rs, key);
    if (s.osXPSP2) {
        const QString cacheKey =
            (rs.activeConnection() ? rs.activeConnection()->dataSourceName() : QString()) + rs.source() +
            rs.index();
        auto it = s.indeksStolpci.constFind(cacheKey);
        QString cols;
        if (it != s.indeksStolpci.constEnd()) {
            cols = it.value();
        } else {
            cols = rs.activeConnection()->indexColumns(rs.source(), rs.index()).join(QLatin1Char(','));
            s.indeksStolpci.insert(cacheKey, cols);
        }
        return isciStolpce(rs, key, cols);
    }
    if (auto decided = zacniIskanje(rs, key))
        return *decided;
    rs.seek(partsOf(key));
    return !rs.eof();
}

bool najdiPartnerja(Recordset &rs, const QVariant &idepa)
{
    return najdi(QStringLiteral("najdiPartnerja"), rs, idepa);
}

bool jeTabela(db::Connection &cn, const QString &ime)
{
    if (!cn.isOpen())
        throw db::DbError(db::ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
    const QString u = ime.toUpper();
    for (const QString &t : cn.tableNames())
        if (t.toUpper() == u)
            return true;
    return false;
}

bool jePolje(const Recordset &rs, const QString &ime)
{
    if (!rs.isOpen())
        throw db::DbError(db::ErrClosed, QStringLiteral("Nabor zapisov ni odprt."));
    const QString u = ime.toUpper();
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.field(i).name.toUpper() == u)
            return true;
    return false;
}

} // namespace zubs

namespace zub
{

const QList<Iskanje> &vsaIskanja()
{
    using I = Iskanje;
    static const QList<Iskanje> all = {
        {"najdiKraj", "KRAJI", "*", {"POSTA"}, I::Partner, db::adLockOptimistic, I::Besedilo, "POSTA", false},
        {"najdiKonto",
         "konti",
         "konti.*",
         {"konto"},
         I::Zub,
         db::adLockOptimistic,
         I::Besedilo,
         "Konti",
         false},
        {"najdiNalog", "nalogi", "*", {"nalog"}, I::Zub, db::adLockOptimistic, I::Besedilo, "nalogi", false},
        {"najdiSkupino",
         "partSKUP",
         "*",
         {"SKUP"},
         I::Partner,
         db::adLockOptimistic,
         I::Besedilo,
         "skup",
         false},
        {"najdiRelacijo",
         "RELACIJE",
         "*",
         {"RELACIJA"},
         I::RV,
         db::adLockReadOnly,
         I::Besedilo,
         "relacije",
         false},
        {"najdiIzpostavo", "DAVCNE", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Besedilo, "davcne", false},
        {"najdiObcino", "OBCINE", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Besedilo, "obcine", false},
        {"najdiDrzavo", "DRZAVE", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Besedilo, "drzave", false},
        {"najdiEnoto", "ENOTE", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Besedilo, "enote", false},
        {"najdiVP", "VP", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Besedilo, "vp", false},
        {"najdiZaposlenega",
         "sifzaposleni",
         "*",
         {"oznaka"},
         I::RV,
         db::adLockReadOnly,
         I::Besedilo,
         "oznaka",
         false},
        {"najdiUporabnika",
         "UPORABNIKI",
         "*",
         {"UPORABNIK", "TIP"},
         I::Zub,
         db::adLockOptimistic,
         I::Besedilo,
         "uporabnik",
         false},
        {"najdiDELPROC",
         "DELPROC",
         "*",
         {"DELAVEC", "VP"},
         I::RV,
         db::adLockOptimistic,
         I::Besedilo,
         "delproc",
         false},
        {"najdiRazred", "RAZREDI", "*", {"RAZRED"}, I::RV, db::adLockReadOnly, I::Besedilo, "razredi", false},
        {"najdiOdtegljaj",
         "odtegdel",
         "*",
         {"KLJUC"},
         I::RV,
         db::adLockOptimistic,
         I::Besedilo,
         "kljuc",
         true},
        {"najdiEnakOdtegljaj",
         "odtegdel",
         "*",
         {"DELAVEC", "SIFRA", "PREJEMNIK", "STEVILKA"},
         I::RV,
         db::adLockOptimistic,
         I::Besedilo,
         "odtegdel",
         false},
        {"najdiODPK", "ODPK", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Stevilo, "odpk", false},
        {"najdiDEFTEM", "DEFTEM", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Stevilo, "deftem", false},
        {"najdiDavek", "DAVEK", "*", {"ZG_MEJA"}, I::RV, db::adLockReadOnly, I::Stevilo, "davek", false},
        {"najdiDAVEKNA",
         "DAVEKNA",
         "*",
         {"ZG_MEJA"},
         I::RV,
         db::adLockReadOnly,
         I::Stevilo,
         "davekna",
         false},
        {"najdiBanko", "BANKE", "*", {"TRR"}, I::GK, db::adLockReadOnly, I::Besedilo, "TrK", false},
        {"najdiOdteg", "odteg", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Besedilo, "odteg", true},
        {"najdiObracun", "DATUMOBR", "*", {"DATUMO"}, I::RV, db::adLockReadOnly, I::Datum, "datumobr", true},
        {"najdiPrispevek", "PRISP", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Besedilo, "prisp", false},
        {"najdiOlajsavo",
         "OLAJSAVE",
         "*",
         {"SIFRA"},
         I::RV,
         db::adLockReadOnly,
         I::Besedilo,
         "olajsave",
         false},
        {"najdiPRISPREK",
         "PRISPREK",
         "*",
         {"SD", "SIFRA"},
         I::RV,
         db::adLockOptimistic,
         I::Besedilo,
         "prisprek",
         false},
        {"najdiSK_OSNOV",
         "SK_OSNOV",
         "*",
         {"SIFRA", "VP"},
         I::RV,
         db::adLockOptimistic,
         I::Besedilo,
         "sk_osnov",
         false},
        {"najdiSK_PRISP",
         "SK_PRISP",
         "*",
         {"SIFRA", "SIFRA_P"},
         I::RV,
         db::adLockOptimistic,
         I::Besedilo,
         "sk_prisp",
         false},
        {"najdiDodatek", "DODATKI", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Besedilo, "dodatki", false},
        {"najdiLestvico",
         "LESTVICA",
         "*",
         {"LET"},
         I::RV,
         db::adLockReadOnly,
         I::Besedilo,
         "lestvica",
         false},
        {"najdiDOH", "DOH", "*", {"SIFRA"}, I::RV, db::adLockReadOnly, I::Besedilo, "doh", false},
        {"najdiPartnerja",
         "partner",
         "*",
         {"idepa"},
         I::Partner,
         db::adLockOptimistic,
         I::Besedilo,
         "idepa",
         false},
    };
    return all;
}

Funkcija funkcija(const QString &ime)
{
    static const QHash<QString, Funkcija> funkcije = {
        {QStringLiteral("najdiKraj"), najdiKraj},
        {QStringLiteral("najdiKonto"), najdiKonto},
        {QStringLiteral("najdiNalog"), najdiNalog},
        {QStringLiteral("najdiSkupino"), najdiSkupino},
        {QStringLiteral("najdiRelacijo"), najdiRelacijo},
        {QStringLiteral("najdiIzpostavo"), najdiIzpostavo},
        {QStringLiteral("najdiObcino"), najdiObcino},
        {QStringLiteral("najdiDrzavo"), najdiDrzavo},
        {QStringLiteral("najdiEnoto"), najdiEnoto},
        {QStringLiteral("najdiVP"), najdiVP},
        {QStringLiteral("najdiZaposlenega"), najdiZaposlenega},
        {QStringLiteral("najdiUporabnika"), najdiUporabnika},
        {QStringLiteral("najdiDELPROC"), najdiDELPROC},
        {QStringLiteral("najdiRazred"), najdiRazred},
        {QStringLiteral("najdiOdtegljaj"), najdiOdtegljaj},
        {QStringLiteral("najdiEnakOdtegljaj"), najdiEnakOdtegljaj},
        {QStringLiteral("najdiODPK"), najdiODPK},
        {QStringLiteral("najdiDEFTEM"), najdiDEFTEM},
        {QStringLiteral("najdiDavek"), najdiDavek},
        {QStringLiteral("najdiDAVEKNA"), najdiDAVEKNA},
        {QStringLiteral("najdiBanko"), najdiBanko},
        {QStringLiteral("najdiOdteg"), najdiOdteg},
        {QStringLiteral("najdiObracun"), najdiObracun},
        {QStringLiteral("najdiPrispevek"), najdiPrispevek},
        {QStringLiteral("najdiOlajsavo"), najdiOlajsavo},
        {QStringLiteral("najdiPRISPREK"), najdiPRISPREK},
        {QStringLiteral("najdiSK_OSNOV"), najdiSK_OSNOV},
        {QStringLiteral("najdiSK_PRISP"), najdiSK_PRISP},
        {QStringLiteral("najdiDodatek"), najdiDodatek},
        {QStringLiteral("najdiLestvico"), najdiLestvico},
        {QStringLiteral("najdiDOH"), najdiDOH},
        {QStringLiteral("najdiPartnerja"), zubs::najdiPartnerja},
    };
    return funkcije.value(ime, nullptr);
}

const Iskanje *iskanje(const QString &ime)
{
    for (const Iskanje &i : vsaIskanja())
        if (ime.compare(QLatin1String(i.ime), Qt::CaseInsensitive) == 0)
            return &i;
    throw db::DbError(db::ErrUnknownField, QStringLiteral("Neznano iskanje \"%1\".").arg(ime));
}

void odpriIskalni(Recordset &rs, const Iskanje &def)
{
    rv::Session &s = rv::Session::current();
    bool sql = false;
    std::shared_ptr<db::Connection> cn = connectionOf(def, &sql);
    rs.close();
    if (s.brezIndeksa || sql) {
        rs.open(QStringLiteral("SELECT TOP 1 * FROM ") + QString::fromLatin1(def.tabela), cn.get(),
                def.zaklep, db::adCmdText);
        return;
    }
    rs.setIndex(QString::fromLatin1(def.indeks));
    rs.open(QString::fromLatin1(def.tabela), cn.get(), def.zaklep, db::adCmdTableDirect);
}

// Each look-up finds its definition once; the table of them never changes.
#define RV_NAJDI(fn)                                                                                         \
    bool fn(db::Recordset &rs, const QVariant &key)                                                          \
    {                                                                                                        \
        static const Iskanje *const def = iskanje(QStringLiteral(#fn));                                      \
        return najdi(*def, rs, key);                                                                         \
    }

RV_NAJDI(najdiKraj)
RV_NAJDI(najdiKonto)
RV_NAJDI(najdiNalog)
RV_NAJDI(najdiSkupino)
RV_NAJDI(najdiRelacijo)
RV_NAJDI(najdiIzpostavo)
RV_NAJDI(najdiObcino)
RV_NAJDI(najdiDrzavo)
RV_NAJDI(najdiEnoto)
RV_NAJDI(najdiVP)
RV_NAJDI(najdiUporabnika)
RV_NAJDI(najdiDELPROC)
RV_NAJDI(najdiRazred)
RV_NAJDI(najdiOdtegljaj)
RV_NAJDI(najdiEnakOdtegljaj)
RV_NAJDI(najdiODPK)
RV_NAJDI(najdiDEFTEM)
RV_NAJDI(najdiDavek)
RV_NAJDI(najdiDAVEKNA)
RV_NAJDI(najdiBanko)
RV_NAJDI(najdiOdteg)
RV_NAJDI(najdiObracun)
RV_NAJDI(najdiPrispevek)
RV_NAJDI(najdiOlajsavo)
RV_NAJDI(najdiPRISPREK)
RV_NAJDI(najdiSK_OSNOV)
RV_NAJDI(najdiSK_PRISP)
RV_NAJDI(najdiDodatek)
RV_NAJDI(najdiLestvico)
RV_NAJDI(najdiDOH)

bool najdiZaposlenega(db::Recordset &rs, const QVariant &key)
{
    // No employee number at all: nothing to look for, and the recordset stays as it is.
    if (!key.isValid() || key.isNull())
        return false;
    return najdi(QStringLiteral("najdiZaposlenega"), rs, key);
}

#undef RV_NAJDI

QString seznamZaposlenihSql()
{
    return QStringLiteral("Select oznaka AS Številka , Priimek , Ime FROM sifzaposleni ");
}

QString seznamNalogovSql()
{
    return QStringLiteral("Select Nalog,Opis FROM nalogi ");
}

QString seznamPartnerjevSql()
{
    return QStringLiteral("Select idepa AS Šifra ,  Naziv , Kraj , Davst as Davčna, ziro as [Žiro račun], "
                          "Skupina FROM PARTNER ");
}

std::optional<QString> imeZaposlenega(db::Connection &cn, const QVariant &oznaka)
{
    const auto r =
        cn.query(QStringLiteral("SELECT priimek, ime FROM sifzaposleni WHERE oznaka = ?"), {oznaka}).rows;
    if (r.isEmpty())
        return std::nullopt;
    return zubs::vNiz(r.first().value(0)) + QLatin1Char(' ') + zubs::vNiz(r.first().value(1));
}

std::optional<QString> opisNaloga(db::Connection &cn, const QVariant &nalog)
{
    const auto r = cn.query(QStringLiteral("SELECT opis FROM nalogi WHERE nalog = ?"), {nalog}).rows;
    if (r.isEmpty())
        return std::nullopt;
    return zubs::vNiz(r.first().value(0));
}

} // namespace zub
