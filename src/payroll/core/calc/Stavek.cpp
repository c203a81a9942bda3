#include "Stavek.h"

#include "Sifranti.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Vezava.h"

#include <sqlite3.h>

#include <cstring>

namespace payroll::calc
{

namespace
{
// A cell of the current row. Read through its value, which takes the
// connection's lock once rather than once for its type and again for its
// contents; a connection is used by one thread at a time.
inline sqlite3_value *celica(sqlite3_stmt *st, int i)
{
    return sqlite3_column_value(st, i);
}
} // namespace

QVariant Celice::vrednost(int i) const
{
    if (m_vrstica)
        return m_vrstica->at(i);
    sqlite3_value *c = celica(m_st, i);
    switch (sqlite3_value_type(c)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(c));
    case SQLITE_NULL:
        return QVariant();
    default: {
        const char *t = reinterpret_cast<const char *>(sqlite3_value_text(c));
        return QString::fromUtf8(t, sqlite3_value_bytes(c));
    }
    }
}

bool Celice::jeNull(int i) const
{
    if (m_vrstica)
        return m_vrstica->at(i).isNull();
    return sqlite3_value_type(celica(m_st, i)) == SQLITE_NULL;
}

Money Celice::znesek(int i) const
{
    if (!m_vrstica) {
        // The two kinds an amount is stored as, read as Money::fromVariant reads them.
        sqlite3_value *c = celica(m_st, i);
        switch (sqlite3_value_type(c)) {
        case SQLITE_INTEGER:
            return Money::fromInt(sqlite3_value_int64(c));
        case SQLITE_FLOAT:
            return Money::fromDouble(sqlite3_value_double(c));
        case SQLITE_NULL:
            return Money();
        default:
            break;
        }
    }
    return payroll::calc::znesek(vrednost(i));
}

QString Celice::besedilo(int i) const
{
    if (!m_vrstica) {
        sqlite3_value *c = celica(m_st, i);
        switch (sqlite3_value_type(c)) {
        case SQLITE_NULL:
            return QString();
        case SQLITE_TEXT: {
            const char *t = reinterpret_cast<const char *>(sqlite3_value_text(c));
            return m_stavek->besediloStolpca(i, t, sqlite3_value_bytes(c));
        }
        default:
            break;
        }
    }
    return payroll::calc::besedilo(vrednost(i));
}

Stavek::Stavek(db::Connection &cn, const QString &sql) : m_cn(cn), m_sql(sql) {}

QString Stavek::besediloStolpca(int i, const char *utf8, int n)
{
    constexpr size_t kZnanih = 16;
    if (int(m_znano.size()) <= i)
        m_znano.resize(size_t(i) + 1);
    std::vector<Znano> &znana = m_znano[size_t(i)];
    for (const Znano &z : znana)
        if (z.utf8.size() == size_t(n) && memcmp(z.utf8.data(), utf8, size_t(n)) == 0)
            return z.besedilo;
    QString b = QString::fromUtf8(utf8, n).trimmed();
    if (znana.size() < kZnanih)
        znana.push_back({std::string(utf8, size_t(n)), b});
    return b;
}

Stavek::~Stavek()
{
    if (m_st)
        sqlite3_finalize(m_st);
}

bool Stavek::naSqlite() const
{
    return m_cn.backend() == db::Connection::Backend::Sqlite;
}

void Stavek::pripravi()
{
    if (m_st)
        return;
    const QByteArray utf8 = m_sql.toUtf8();
    if (sqlite3_prepare_v3(m_cn.sqliteHandle(), utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_st, nullptr) != SQLITE_OK)
        throw db::DbError(db::ErrSql, QString::fromUtf8(sqlite3_errmsg(m_cn.sqliteHandle())) +
                                          QStringLiteral("\n") + m_sql);
}

void Stavek::zacni()
{
    pripravi();
    // Every parameter is bound again, so the old bindings need no clearing; the
    // constant ones stay bound from run to run (their texts are not in m_besedila).
    sqlite3_reset(m_st);
    m_besedila.clear();
    m_cakajo.clear();
    if (!m_stalneVezane) {
        for (size_t i = 0; i < m_stalne.size(); ++i)
            vezi(int(i) + 1, m_stalne[i]);
        m_stalneVezane = true;
    }
}

void Stavek::vezi(int k, std::monostate)
{
    sqlite3_bind_null(m_st, k);
}

void Stavek::vezi(int k, qlonglong v)
{
    sqlite3_bind_int64(m_st, k, v);
}

void Stavek::vezi(int k, double v)
{
    sqlite3_bind_double(m_st, k, v);
}

void Stavek::vezi(int k, Money v)
{
    // As Money::toVariant gives it.
    sqlite3_bind_double(m_st, k, v.toDouble());
}

void Stavek::vezi(int k, const QString &v)
{
    // UTF-8 is the databases' own encoding. The short codes of the calculation are
    // plain ASCII and copied as they are; a null QString is the empty text (db/Vezava.h).
    const size_t od = m_besedila.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(v.constData());
    const size_t n = size_t(v.size());
    m_besedila.resize(od + n);
    char *cilj = m_besedila.data() + od;
    char16_t vsi = 0;
    for (size_t i = 0; i < n; ++i) {
        vsi |= p[i];
        cilj[i] = char(p[i]);
    }
    if (vsi >= 0x80) {
        const QByteArray utf8 = v.toUtf8();
        m_besedila.resize(od);
        m_besedila.append(utf8.constData(), size_t(utf8.size()));
    }
    m_cakajo.push_back({k, od, m_besedila.size() - od});
}

void Stavek::vezi(int k, const QByteArray &v)
{
    // The caller's bytes outlive the run.
    sqlite3_bind_text(m_st, k, v.constData(), int(v.size()), SQLITE_STATIC);
}

void Stavek::vezi(int k, const QVariant &v)
{
    // In the stored form the connection gives it (db::veziVrednost); texts wait in the run's buffer.
    struct Cilj {
        Stavek &s;
        int k;
        void nic() { s.vezi(k, std::monostate()); }
        void celo(qlonglong v) { s.vezi(k, v); }
        void realno(double v) { s.vezi(k, v); }
        void besedilo(const QString &t, bool) { s.vezi(k, t); }
        void bajti(const QByteArray &b)
        {
            const size_t od = s.m_besedila.size();
            s.m_besedila.append(b.constData(), size_t(b.size()));
            s.m_cakajo.push_back({k, od, size_t(b.size())});
        }
        void datum(int y, int m, int d)
        {
            char iso[10];
            db::zapisiIsoDatum(iso, y, m, d);
            const size_t od = s.m_besedila.size();
            s.m_besedila.append(iso, sizeof iso);
            s.m_cakajo.push_back({k, od, sizeof iso});
        }
    };
    db::veziVrednost(v, Cilj{*this, k});
}

void Stavek::vezi(int k, const Vrednost &v)
{
    std::visit([&](const auto &x) { vezi(k, x); }, v);
}

void Stavek::vezaneBesede()
{
    // Kept until the next run, so SQLite reads them where they lie.
    for (const Besedilo &b : m_cakajo)
        sqlite3_bind_text(m_st, b.k, m_besedila.data() + b.od, int(b.dolzina), SQLITE_STATIC);
}

QString Stavek::razlog(int rc) const
{
    // The statement's own connection says why it failed: the connection's handle may be another one by
    // now (closed and opened again under the statement), whose last word is "not an error".
    sqlite3 *h = sqlite3_db_handle(m_st);
    if (h && sqlite3_errcode(h) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(h));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

bool Stavek::korak()
{
    if (!sqlite3_stmt_readonly(m_st))
        db::Connection::koncajBranja();
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        const QString opis = razlog(rc);
        sqlite3_reset(m_st);
        throw db::DbError(db::ErrSql, opis);
    }
    sqlite3_reset(m_st);
    return false;
}

int Stavek::koncaj()
{
    vezaneBesede();
    while (korak()) {
    }
    return sqlite3_changes(m_cn.sqliteHandle());
}

QVariant Stavek::varianta(const QVariant &v)
{
    return v.typeId() == QMetaType::QByteArray ? QVariant(QString::fromUtf8(v.toByteArray())) : v;
}

QVariant Stavek::varianta(const Vrednost &v)
{
    return std::visit([](const auto &x) { return varianta(x); }, v);
}

QVariantList Stavek::sStalnimi(const QVariantList &vrednosti) const
{
    if (m_stalne.empty())
        return vrednosti;
    QVariantList l;
    for (const Vrednost &v : m_stalne)
        l.append(varianta(v));
    l.append(vrednosti);
    return l;
}

int Stavek::izvediDrugje(const QVariantList &vrednosti)
{
    return m_cn.execute(m_sql, sStalnimi(vrednosti));
}

QList<QVector<QVariant>> Stavek::beriDrugje(const QVariantList &vrednosti)
{
    return m_cn.query(m_sql, sStalnimi(vrednosti)).rows;
}

int Stavek::izvediVrednosti(const Vrednost *skupne, int skupnih, const Vrednost *vrednosti, int n)
{
    if (!naSqlite()) {
        QVariantList l;
        l.reserve(skupnih + n);
        for (int i = 0; i < skupnih; ++i)
            l.append(varianta(skupne[i]));
        for (int i = 0; i < n; ++i)
            l.append(varianta(vrednosti[i]));
        return izvediDrugje(l);
    }
    zacni();
    const int od = int(m_stalne.size());
    for (int i = 0; i < skupnih; ++i)
        vezi(od + i + 1, skupne[i]);
    for (int i = 0; i < n; ++i)
        vezi(od + skupnih + i + 1, vrednosti[i]);
    return koncaj();
}

int Stavek::izvedi(const QVariantList &vrednosti)
{
    if (!naSqlite()) {
        QVariantList l;
        l.reserve(vrednosti.size());
        for (const QVariant &v : vrednosti)
            l.append(varianta(v));
        return izvediDrugje(l);
    }
    zacni();
    for (int i = 0; i < vrednosti.size(); ++i)
        vezi(int(m_stalne.size()) + i + 1, vrednosti.at(i));
    return koncaj();
}

QList<QVector<QVariant>> Stavek::beri(const QVariantList &vrednosti)
{
    if (!naSqlite()) {
        QVariantList l;
        l.reserve(vrednosti.size());
        for (const QVariant &v : vrednosti)
            l.append(varianta(v));
        return beriDrugje(l);
    }
    zacni();
    for (int i = 0; i < vrednosti.size(); ++i)
        vezi(int(m_stalne.size()) + i + 1, vrednosti.at(i));
    vezaneBesede();
    QList<QVector<QVariant>> vrstice;
    const int n = sqlite3_column_count(m_st);
    Celice c;
    c.m_st = m_st;
    c.m_stavek = this;
    while (korak()) {
        QVector<QVariant> r(n);
        for (int i = 0; i < n; ++i)
            r[i] = c.vrednost(i);
        vrstice.append(std::move(r));
    }
    return vrstice;
}

} // namespace payroll::calc

namespace payroll::calc
{

VnosVrstic::VnosVrstic(db::Connection &cn, const QString &glava, const QString &vrstica, int skupnih,
                       const QString &konec, bool skupneVGlavi)
    : m_cn(cn), m_glava(glava), m_vrstica(vrstica), m_konec(konec), m_skupneVGlavi(skupneVGlavi),
      m_skupnih(skupnih), m_polj(int(vrstica.count(QLatin1Char('?'))) - (skupneVGlavi ? 0 : skupnih))
{
}

VnosVrstic::~VnosVrstic() = default;

void VnosVrstic::pocisti()
{
    m_vrednosti.clear(); // keeps its memory for the next employee
    m_vrstic = 0;
}

Stavek &VnosVrstic::zaVrstic(int n)
{
    std::unique_ptr<Stavek> &st = m_stavki[n];
    if (!st) {
        // On SQLite the shared values are the numbered parameters ?1..?k of every row;
        // a bare ? after them takes the next number. Elsewhere one row is one statement.
        QString vrstica = m_vrstica;
        // Shared values at the head are numbered 1..k by their place already.
        if (m_cn.backend() == db::Connection::Backend::Sqlite && !m_skupneVGlavi) {
            qsizetype od = 0;
            for (int i = 1; i <= m_skupnih; ++i) {
                od = vrstica.indexOf(QLatin1Char('?'), od);
                const QString stevilka = QString::number(i);
                vrstica.insert(od + 1, stevilka);
                od += 1 + stevilka.size();
            }
        }
        QStringList vrstice;
        for (int i = 0; i < n; ++i)
            vrstice << vrstica;
        st = std::make_unique<Stavek>(m_cn, m_glava + vrstice.join(QStringLiteral(", ")) + m_konec);
    }
    return *st;
}

void VnosVrstic::izvedi()
{
    struct Pozabi {
        VnosVrstic &v;
        ~Pozabi() { v.pocisti(); }
    } pozabi{*this};
    Q_ASSERT(int(m_vrednosti.size()) == m_vrstic * m_polj && int(m_skupne.size()) == m_skupnih);
    const int naEnkrat = m_cn.backend() == db::Connection::Backend::Sqlite ? 64 : 1;
    for (int od = 0; od < m_vrstic; od += naEnkrat) {
        const int n = std::min(naEnkrat, m_vrstic - od);
        zaVrstic(n).izvediVrednosti(m_skupne.data(), m_skupnih, m_vrednosti.data() + od * m_polj, n * m_polj);
    }
}

} // namespace payroll::calc
