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
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind == Tok::Space)
            continue;
        for (const RuleDef &r : ruleDefs()) {
            if (r.hits(t, i)) {
                // The construct is named by where it stands: the token and a few after it.
                QString at;
                for (int k = i; k >= 0 && k < t.size() && at.size() < 24; ++k)
                    at += t[k].text;
                const QString why =
                    QStringLiteral("SQL Server would refuse the statement (rule \"%1\": %2; at \"%3\"): %4")
                        .arg(QString::fromLatin1(r.name), QString::fromLatin1(r.reason), at.simplified(),
                             serverSql);
                m_refused << why;
                m_refusedOriginals << (original.isEmpty() ? serverSql : original);
                throw DbError(ErrSql, why);
            }
        }
    }

    // The server's procedures the program calls: the run lock of a session is granted at once.
    for (const Tok &k : t)
        if (k.kind == Tok::Word && (k.upper == u"SP_GETAPPLOCK" || k.upper == u"SP_RELEASEAPPLOCK"))
            return m_forms[key] = QStringLiteral("SELECT 0");

    // Each pass wraps what the one before it wrapped from inside.
    std::vector<QString> collated = collations(t);
    const QHash<int, QPair<QString, int>> converted = conversions(t, collated);
    assignments(t, collated);
    const QSet<int> dated = dateArithmetic(t, collated);
    QSet<int> divided = dated + divisions(t, collated);
    dateParameters(t, collated);

    QString out;
    out.reserve(serverSql.size() + 16);
    // CAST to a number: the AS of each, with the type's text and the closing parenthesis.
    QHash<int, QPair<QString, int>> castTypes;
    std::vector<qsizetype> pos(size_t(t.size()) + 1, 0); // where each token's text starts in out
    for (int i = 0; i < t.size(); ++i) {
        const Tok &k = t[i];
        out += collated[i];
        pos[size_t(i)] = out.size();
        if (castTypes.contains(i)) {
            out += QStringLiteral(", '") + castTypes[i].first + u'\'';
            i = castTypes[i].second - 1;
            continue;
        }
        if (k.kind == Tok::Word && k.upper == u"CAST" && isPunct(t, next(t, i), u"(") &&
            t.match[next(t, i)] > 0) {
            const int open = next(t, i), close = t.match[open];
            int as = -1;
            for (int a = next(t, open); a >= 0 && a < close; a = next(t, a)) {
                if (isPunct(t, a, u"(") && t.match[a] > 0)
                    a = t.match[a];
                else if (isWord(t, a, u"AS"))
                    as = a;
            }
            const int type = as < 0 ? -1 : next(t, as);
            if (type >= 0 && type < close &&
                anyWord(t, type,
                        {u"FLOAT", u"REAL", u"INT", u"INTEGER", u"BIGINT", u"SMALLINT", u"TINYINT", u"BIT",
                         u"MONEY", u"SMALLMONEY", u"DECIMAL", u"NUMERIC", u"DATETIME", u"DATE",
                         u"SMALLDATETIME", u"DATETIME2"})) {
                castTypes.insert(as, {joined(t, type, close), close});
                out += QStringLiteral("rv_scast");
                continue;
            }
        }
        if (k.kind == Tok::Word && isPunct(t, next(t, i), u"(") &&
            (k.upper == u"ROUND" || k.upper == u"LEN")) {
            out += k.upper == u"ROUND" ? QStringLiteral("rv_sround") : QStringLiteral("rv_slen");
            continue;
        }
        if (k.kind == Tok::Word && isPunct(t, i + 1, u".") && isWord(t, i + 2, u"DBO") &&
            isPunct(t, i + 3, u".")) {
            // catalog.dbo.table: the ledger is attached as GK, the other catalogs are this file
            // or the files it links.
            if (k.upper == m_ledger && m_ledger.compare(own, Qt::CaseInsensitive) != 0)
                out += QStringLiteral("GK.");
            i += 3;
            continue;
        }
        if (k.kind == Tok::Text) {
            QDate d;
            QString literal;
            if (eightDigitDate(k.text, &d))
                literal = u'\'' + d.toString(Qt::ISODate) + u'\'';
            else if (k.text.startsWith(u'N') || k.text.startsWith(u'n'))
                literal = k.text.mid(1);
            else
                literal = k.text;
            if (dateCompared(t, i) || dated.contains(prev(t, i)) || dated.contains(next(t, i))) {
                out += QStringLiteral("rv_sdatetime(") + literal + u')';
            } else if (literal.size() >= 2 && !literal.at(1).isDigit()) {
                out += textBesideNumber(t, i, literal);
            } else {
                // A text of digits (a code, a date) in arithmetic converts as written: '20120115' + 1
                // is a number, '2012-01-15' + 1 no conversion at all.
                const QString written = k.text.startsWith(u'\'') ? k.text : k.text.mid(1);
                const QString number = textBesideNumber(t, i, written, false);
                out += number == written ? literal : number;
            }
            continue;
        }
        if (divided.contains(i)) {
            out += QStringLiteral(", ");
            continue;
        }
        if (k.kind == Tok::Word && k.upper == u"GETDATE") {
            out += QStringLiteral("DATE");
            continue;
        }
        if (k.kind == Tok::Word && k.upper == u"ISNUMERIC" && isPunct(t, next(t, i), u"(")) {
            out += QStringLiteral("rv_isnumeric");
            continue;
        }
        if (k.kind == Tok::Word && k.upper == u"SUBSTRING" && isPunct(t, next(t, i), u"(")) {
            out += QStringLiteral("MID");
            continue;
        }
        if (k.kind == Tok::Word && isPunct(t, next(t, i), u"(") &&
            (k.upper == u"DATEDIFF" || k.upper == u"DATEADD" || k.upper == u"DATEPART")) {
            const int a = next(t, next(t, i));
            if (a >= 0 && t[a].kind == Tok::Word) {
                // The part's keyword becomes a text: the file database's DATEDIFF takes its own
                // names, the mode's DATEADD and DATEPART the server's.
                out += k.upper == u"DATEDIFF"  ? QStringLiteral("DATEDIFF('") + accessInterval(t[a].upper)
                       : k.upper == u"DATEADD" ? QStringLiteral("rv_sdateadd('") + t[a].upper.toLower()
                                               : QStringLiteral("rv_sdatepart('") + t[a].upper.toLower();
                out += u'\'';
                i = a;
                continue;
            }
        }
        if (converted.contains(i)) {
            out += QStringLiteral("rv_sconvert('") + converted[i].first + u'\'';
            i = converted[i].second - 1;
            continue;
        }
        out += k.text;
    }
    pos.back() = out.size();
    out += collated.back();
    singleRows(t, pos, out);
    // The first row of a table without a key, as the server writes it, is named by its rowid here.
    static const QRegularExpression kTop(
        QStringLiteral("^\\s*(UPDATE|DELETE)\\s+TOP\\s*\\(\\s*1\\s*\\)\\s+(FROM\\s+)?(\\S+)\\s+(SET\\s+.*?"
                       "\\s+)?WHERE\\s+(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch m = kTop.match(out); m.hasMatch()) {
        const QString table = m.captured(3);
        out = m.captured(1).toUpper() == u"UPDATE" ? QStringLiteral("UPDATE ") + table + u' ' + m.captured(4)
                                                   : QStringLiteral("DELETE FROM ") + table + u' ';
        out += QStringLiteral("WHERE rowid = (SELECT rowid FROM ") + table + QStringLiteral(" WHERE ") +
               m.captured(5) + QStringLiteral(" LIMIT 1)");
    }
    m_forms.insert(key, out);
    return out;
}

} // namespace db
