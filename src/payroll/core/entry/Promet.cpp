#include "Promet.h"

#include "db/DbError.h"
#include "db/Vezava.h"
#include "text/zubs_text.h"

#include <sqlite3.h>

namespace payroll
{

double preberiStevilo(const QString &besedilo)
{
    QString s;
    bool tocka = false, cifre = false;
    for (QChar c : besedilo) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && s.isEmpty()) {
            s += c;
            continue;
        }
        if (c.isDigit() && c.unicode() < 128) {
            s += c;
            cifre = true;
            continue;
        }
        if (c == QLatin1Char('.') && !tocka) {
            s += c;
            tocka = true;
            continue;
        }
        break;
    }
    if (!cifre)
        return 0;
    return s.toDouble();
}

bool jePrazen(const QString &besedilo)
{
    return QString::compare(besedilo, QStringLiteral(" ")) <= 0;
}

ZaposleniVnosa ZaposleniVnosa::izVrstice(const db::Recordset &rs)
{
    ZaposleniVnosa z;
    z.oznaka = rs.text(QStringLiteral("oznaka"));
    z.priimek = rs.text(QStringLiteral("priimek"));
    z.ime = rs.text(QStringLiteral("ime"));
    z.strmVrednost = rs.value(QStringLiteral("strm"));
    z.strm = rs.text(QStringLiteral("strm"));
    z.relacija = rs.text(QStringLiteral("relacija"));
    z.izravnava = rs.text(QStringLiteral("izravnava"));
    z.oznakaaop = rs.text(QStringLiteral("oznakaaop"));
    z.razmerje = rs.text(QStringLiteral("razmerje"));
    z.prihod = rs.date(QStringLiteral("prihod"));
    z.dobaLet = int(rs.integer(QStringLiteral("ddizven_podjetja_let")));
    z.dobaMes = int(rs.integer(QStringLiteral("ddizven_podjetja_mes")));
    z.dobaDni = int(rs.integer(QStringLiteral("ddizven_podjetja_dni")));
    z.aktiven = rs.flag(QStringLiteral("aktiven"));
    z.brutoura = rs.money(QStringLiteral("brutoura"));
    return z;
}

PisecPrometa::PisecPrometa(db::Connection &cn, const QString &uporabnik, const QDateTime &zdaj)
    : m_cn(cn), m_uporabnik(uporabnik), m_zdaj(zdaj)
{
    // Whole seconds, as the audit columns keep them.
    m_zdaj.setTime(QTime(zdaj.time().hour(), zdaj.time().minute(), zdaj.time().second()));
    m_zdajBesedilo = db::toStorage(m_zdaj).toString();
}

// The stored form of a run date, kept while the lines of one run follow each other.
const QString &PisecPrometa::datum(const QDate &d)
{
    if (d != m_datum || m_datumBesedilo.isEmpty()) {
        m_datum = d;
        m_datumBesedilo = db::toStorage(d).toString();
    }
    return m_datumBesedilo;
}

struct PisecPrometa::Pripravljen {
    sqlite3_stmt *st = nullptr;
};

PisecPrometa::~PisecPrometa()
{
    for (Pripravljen *p : m_pripravljen) {
        if (p)
            sqlite3_finalize(p->st);
        delete p;
    }
}

void PisecPrometa::izvedi(int kateri, const char *sql, const QVariantList &vrednosti)
{
    sqlite3 *h = m_cn.backend() == db::Connection::Backend::Sqlite ? m_cn.sqliteHandle() : nullptr;
    if (!h) {
        m_cn.execute(QString::fromLatin1(sql), vrednosti);
        return;
    }
    Pripravljen *&p = m_pripravljen[kateri];
    if (!p) {
        p = new Pripravljen;
        if (sqlite3_prepare_v2(h, sql, -1, &p->st, nullptr) != SQLITE_OK)
            throw db::DbError(db::ErrSql, QString::fromUtf8(sqlite3_errmsg(h)));
    }
    sqlite3_stmt *st = p->st;
    db::Connection::koncajBranja();
    // Each value in the stored form every other write gives it (db::veziVrednost); SQLite keeps its
    // own copy of a text, as the statement outlives this call.
    struct Cilj {
        sqlite3_stmt *st;
        int i;
        void nic() { sqlite3_bind_null(st, i); }
        void celo(qlonglong v) { sqlite3_bind_int64(st, i, v); }
        void realno(double v) { sqlite3_bind_double(st, i, v); }
        void besedilo(const QString &t, bool)
        {
            sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        }
        void bajti(const QByteArray &b)
        {
            sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        void datum(int y, int m, int d)
        {
            char iso[10];
            db::zapisiIsoDatum(iso, y, m, d);
            sqlite3_bind_text(st, i, iso, sizeof iso, SQLITE_TRANSIENT);
        }
    };
    for (int i = 0; i < vrednosti.size(); ++i)
        db::veziVrednost(vrednosti.at(i), Cilj{st, i + 1});
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(st);
        return;
    }
    // The statement's own connection says why, before the reset: the connection's handle may be
    // another one by now (closed and opened again under it), whose last word is "not an error".
    sqlite3 *svoj = sqlite3_db_handle(st);
    const bool imaRazlog = svoj && sqlite3_errcode(svoj) != SQLITE_OK;
    const QString opis = QString::fromUtf8(imaRazlog ? sqlite3_errmsg(svoj) : sqlite3_errstr(rc));
    const bool omejitev = ((imaRazlog ? sqlite3_extended_errcode(svoj) : rc) & 0xff) == SQLITE_CONSTRAINT;
    sqlite3_reset(st);
    throw db::DbError(omejitev ? db::ErrConstraint : db::ErrSql, opis);
}

static QVariant opt(const std::optional<Money> &m)
{
    return m ? QVariant::fromValue(*m) : QVariant();
}

void PisecPrometa::dodaj(const PlacilnaVrstica &v)
{
    izvedi(0,
           "INSERT INTO prometvp (delavec, datumo, vp, ur, procent, vrednost, osnova, nalog, dni, "
           "vneseluporabnik, datum_vnosa) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
           {v.delavec, v.datumo.isValid() ? QVariant(datum(v.datumo)) : QVariant(), v.vp,
            QVariant::fromValue(v.ur), QVariant::fromValue(v.procent), opt(v.vrednost), opt(v.osnova),
            v.nalog, v.dni, v.revizija ? QVariant(m_uporabnik) : QVariant(),
            v.revizija ? QVariant(m_zdajBesedilo) : QVariant()});
}

void PisecPrometa::dodaj(const DodatnaVrstica &v)
{
    izvedi(1,
           "INSERT INTO prometd (delavec, datumo, sifra, stdni, nadan, vrednost, nalog, "
           "vneseluporabnik, datum_vnosa) VALUES (?,?,?,?,?,?,?,?,?)",
           {v.delavec, v.datumo.isValid() ? QVariant(datum(v.datumo)) : QVariant(), v.sifra, v.stdni,
            QVariant::fromValue(v.nadan), QVariant::fromValue(v.vrednost), v.nalog,
            v.revizija ? QVariant(m_uporabnik) : QVariant(),
            v.revizija ? QVariant(m_zdajBesedilo) : QVariant()});
}

} // namespace payroll
