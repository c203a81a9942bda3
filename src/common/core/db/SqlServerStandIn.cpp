#include "SqlServerStandIn.h"

#include "Connection.h"
#include "DbError.h"
#include "SqlServerStandInInternal.h"
#include "zubs_sqlserver.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace db
{

namespace
{

QString catalogOf(const QString &connectionString)
{
    QString cs = connectionString;
    return zubs::katalogBaze(cs);
}

} // namespace

SqlServerStandIn::SqlServerStandIn(QList<Database> databases, QString ledgerCatalog)
    : m_databases(std::move(databases)), m_ledger(ledgerCatalog.toUpper())
{
}

QString SqlServerStandIn::connectionString(const QString &catalog, bool shaping)
{
    const QString provider = QStringLiteral("SQLOLEDB.1;Data Source=PREIZKUS;Initial Catalog=") + catalog +
                             QStringLiteral(";User ID=rv;Password=rv");
    return shaping ? QStringLiteral("Provider=MSDataShape;Data Provider=") + provider
                   : QStringLiteral("Provider=") + provider;
}

QString SqlServerStandIn::file(const QString &connectionString) const
{
    const QString catalog = catalogOf(connectionString);
    for (const Database &d : m_databases)
        if (d.catalog.compare(catalog, Qt::CaseInsensitive) == 0)
            return d.file;
    throw DbError(ErrOpenFailed, QStringLiteral("Povezave \"%1\" ni mogoče odpreti: no database %2.")
                                     .arg(Connection::redacted(connectionString), catalog));
}

void SqlServerStandIn::opened(Connection &cn)
{
    if (catalogOf(cn.connectionString()).compare(m_ledger, Qt::CaseInsensitive) == 0)
        return;
    for (const Database &d : m_databases)
        if (d.catalog.compare(m_ledger, Qt::CaseInsensitive) == 0 && QFileInfo::exists(d.file))
            cn.attach(QFileInfo(d.file).absoluteFilePath(), QStringLiteral("GK"));
}

std::vector<SqlServerStandIn::Rule> SqlServerStandIn::rules()
{
    std::vector<Rule> r;
    for (const standin::RuleDef &d : standin::ruleDefs())
        r.push_back({d.name, d.reason});
    return r;
}

QString SqlServerStandIn::forSqlite(const QString &serverSql, const QString &connectionString,
                                    const QString &original,
                                    const std::function<bool(const QString &)> &isColumn)
{
    return forSqlite(serverSql, connectionString, original, Schema{isColumn, {}});
}

namespace
{
using namespace standin;

// The first rule of the server's a statement breaks, said as the refusal says it; empty when none.
QString refusal(const Stmt &t, const QString &serverSql)
{
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind == Tok::Space)
            continue;
        for (const RuleDef &r : ruleDefs()) {
            if (!r.hits(t, i))
                continue;
            // The construct is named by where it stands: the token and a few after it.
            QString at;
            for (int k = i; k >= 0 && k < t.size() && at.size() < 24; ++k)
                at += t[k].text;
            return QStringLiteral("SQL Server would refuse the statement (rule \"%1\": %2; at \"%3\"): %4")
                .arg(QString::fromLatin1(r.name), QString::fromLatin1(r.reason), at.simplified(), serverSql);
        }
    }
    return {};
}

// What the passes over a statement found, for writing it in SQLite's form.
struct Passes {
    const Stmt &t;
    std::vector<QString> collated;
    QHash<int, QPair<QString, int>> converted;
    QSet<int> dated, divided;
    // CAST to a number: the AS of each, with the type's text and the closing parenthesis.
    QHash<int, QPair<QString, int>> castTypes;
    // The ledger's catalog where it is not this connection's own (attached as GK), else empty.
    QString ledger;
};

// CAST to a type the mode converts itself becomes rv_scast(value, 'type'); true when written.
bool castConverted(Passes &p, int i, QString &out)
{
    const Stmt &t = p.t;
    if (!(t[i].kind == Tok::Word && t[i].upper == u"CAST" && isPunct(t, next(t, i), u"(") &&
          t.match[next(t, i)] > 0))
        return false;
    const int open = next(t, i), close = t.match[open];
    int as = -1;
    for (int a = next(t, open); a >= 0 && a < close; a = next(t, a)) {
        if (isPunct(t, a, u"(") && t.match[a] > 0)
            a = t.match[a];
        else if (isWord(t, a, u"AS"))
            as = a;
    }
    const int type = as < 0 ? -1 : next(t, as);
    if (type < 0 || type >= close ||
        !anyWord(t, type,
                 {u"FLOAT", u"REAL", u"INT", u"INTEGER", u"BIGINT", u"SMALLINT", u"TINYINT", u"BIT", u"MONEY",
                  u"SMALLMONEY", u"DECIMAL", u"NUMERIC", u"DATETIME", u"DATE", u"SMALLDATETIME",
                  u"DATETIME2"}))
        return false;
    p.castTypes.insert(as, {joined(t, type, close), close});
    out += QStringLiteral("rv_scast");
    return true;
}

// A text literal as the server reads it beside dates and numbers.
QString textLiteral(const Passes &p, int i)
{
    const Stmt &t = p.t;
    const Tok &k = t[i];
    QDate d;
    QString literal;
    if (eightDigitDate(k.text, &d))
        literal = u'\'' + d.toString(Qt::ISODate) + u'\'';
    else if (k.text.startsWith(u'N') || k.text.startsWith(u'n'))
        literal = k.text.mid(1);
    else
        literal = k.text;
    if (dateCompared(t, i) || p.dated.contains(prev(t, i)) || p.dated.contains(next(t, i)))
        return QStringLiteral("rv_sdatetime(") + literal + u')';
    if (literal.size() >= 2 && !literal.at(1).isDigit())
        return textBesideNumber(t, i, literal);
    // A text of digits (a code, a date) in arithmetic converts as written: '20120115' + 1
    // is a number, '2012-01-15' + 1 no conversion at all.
    const QString written = k.text.startsWith(u'\'') ? k.text : k.text.mid(1);
    const QString number = textBesideNumber(t, i, written, false);
    return number == written ? literal : number;
}

// DATEDIFF, DATEADD and DATEPART with their part's keyword as a text: the file database's
// DATEDIFF takes its own names, the mode's DATEADD and DATEPART the server's. The index of
// the part's keyword when written, else -1.
int datePart(const Stmt &t, int i, QString &out)
{
    const Tok &k = t[i];
    if (!(k.kind == Tok::Word && isPunct(t, next(t, i), u"(") &&
          (k.upper == u"DATEDIFF" || k.upper == u"DATEADD" || k.upper == u"DATEPART")))
        return -1;
    const int a = next(t, next(t, i));
    if (a < 0 || t[a].kind != Tok::Word)
        return -1;
    out += k.upper == u"DATEDIFF"  ? QStringLiteral("DATEDIFF('") + accessInterval(t[a].upper)
           : k.upper == u"DATEADD" ? QStringLiteral("rv_sdateadd('") + t[a].upper.toLower()
                                   : QStringLiteral("rv_sdatepart('") + t[a].upper.toLower();
    out += u'\'';
    return a;
}

// The name SQLite's side gives one of the server's functions, or empty.
QString functionName(const Stmt &t, int i)
{
    const Tok &k = t[i];
    if (k.kind != Tok::Word)
        return {};
    if (k.upper == u"GETDATE")
        return QStringLiteral("DATE");
    if (!isPunct(t, next(t, i), u"("))
        return {};
    if (k.upper == u"ROUND")
        return QStringLiteral("rv_sround");
    if (k.upper == u"LEN")
        return QStringLiteral("rv_slen");
    if (k.upper == u"ISNUMERIC")
        return QStringLiteral("rv_isnumeric");
    if (k.upper == u"SUBSTRING")
        return QStringLiteral("MID");
    return {};
}

// The statement token by token in SQLite's form, with what the passes wrapped around them.
QString written(Passes &p, qsizetype size)
{
    const Stmt &t = p.t;
    QString out;
    out.reserve(size);
    std::vector<qsizetype> pos(size_t(t.size()) + 1, 0); // where each token's text starts in out
    for (int i = 0; i < t.size(); ++i) {
        const Tok &k = t[i];
        out += p.collated[size_t(i)];
        pos[size_t(i)] = out.size();
        if (p.castTypes.contains(i)) {
            out += QStringLiteral(", '") + p.castTypes[i].first + u'\'';
            i = p.castTypes[i].second - 1;
        } else if (castConverted(p, i, out)) {
        } else if (k.kind == Tok::Word && isPunct(t, i + 1, u".") && isWord(t, i + 2, u"DBO") &&
                   isPunct(t, i + 3, u".")) {
            // catalog.dbo.table: the ledger is attached as GK, the other catalogs are this file
            // or the files it links.
            if (!p.ledger.isEmpty() && k.upper == p.ledger)
                out += QStringLiteral("GK.");
            i += 3;
        } else if (k.kind == Tok::Text) {
            out += textLiteral(p, i);
        } else if (p.divided.contains(i)) {
            out += QStringLiteral(", ");
        } else if (const QString f = functionName(t, i); !f.isEmpty()) {
            out += f;
        } else if (const int a = datePart(t, i, out); a >= 0) {
            i = a;
        } else if (p.converted.contains(i)) {
            out += QStringLiteral("rv_sconvert('") + p.converted[i].first + u'\'';
            i = p.converted[i].second - 1;
        } else {
            out += k.text;
        }
    }
    pos.back() = out.size();
    out += p.collated.back();
    singleRows(t, pos, out);
    return out;
}

// The first row of a table without a key, as the server writes it (UPDATE or DELETE TOP (1)),
// is named by its rowid here.
void firstRowByRowid(QString &out)
{
    static const QRegularExpression kTop(
        QStringLiteral("^\\s*(UPDATE|DELETE)\\s+TOP\\s*\\(\\s*1\\s*\\)\\s+(FROM\\s+)?(\\S+)\\s+(SET\\s+.*?"
                       "\\s+)?WHERE\\s+(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = kTop.match(out);
    if (!m.hasMatch())
        return;
    const QString table = m.captured(3);
    out = m.captured(1).toUpper() == u"UPDATE" ? QStringLiteral("UPDATE ") + table + u' ' + m.captured(4)
                                               : QStringLiteral("DELETE FROM ") + table + u' ';
    out += QStringLiteral("WHERE rowid = (SELECT rowid FROM ") + table + QStringLiteral(" WHERE ") +
           m.captured(5) + QStringLiteral(" LIMIT 1)");
}

} // namespace

QString SqlServerStandIn::forSqlite(const QString &serverSql, const QString &connectionString,
                                    const QString &original, const Schema &schema)
{
    using namespace standin;
    const QString own = catalogOf(connectionString);
    const QString key = own + u'\n' + serverSql;
    if (auto it = m_forms.constFind(key); it != m_forms.constEnd())
        return it.value();
    if (!m_seen.contains(serverSql)) {
        m_seen.insert(serverSql);
        m_order << serverSql;
    }
    const Stmt t = statement(serverSql, &schema);
    if (const QString why = refusal(t, serverSql); !why.isEmpty()) {
        m_refused << why;
        m_refusedOriginals << (original.isEmpty() ? serverSql : original);
        throw DbError(ErrSql, why);
    }

    // The server's procedures the program calls: the run lock of a session is granted at once.
    for (const Tok &k : t)
        if (k.kind == Tok::Word && (k.upper == u"SP_GETAPPLOCK" || k.upper == u"SP_RELEASEAPPLOCK"))
            return m_forms[key] = QStringLiteral("SELECT 0");

    // Each pass wraps what the one before it wrapped from inside.
    Passes p{t, collations(t), {}, {}, {}, {}, {}};
    p.converted = conversions(t, p.collated);
    assignments(t, p.collated);
    p.dated = dateArithmetic(t, p.collated);
    p.divided = p.dated + divisions(t, p.collated);
    dateParameters(t, p.collated);
    p.ledger = m_ledger.compare(own, Qt::CaseInsensitive) != 0 ? m_ledger : QString();

    QString out = written(p, serverSql.size() + 16);
    firstRowByRowid(out);
    m_forms.insert(key, out);
    return out;
}

} // namespace db
