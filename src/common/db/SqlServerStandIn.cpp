#include "SqlServerStandIn.h"

#include "Connection.h"
#include "DbError.h"
#include "zubs_sqlserver.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

namespace db
{

namespace
{

struct Tok {
    enum Kind { Word, Number, Text, Bracket, Quoted, Hash, Punct, Space } kind;
    QString text;
    QString upper; // words only
};

bool wordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'@';
}
bool wordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'$';
}

// The end of a "#...#" date literal at i, or -1.
qsizetype hashDateEnd(const QString &s, qsizetype i)
{
    for (qsizetype j = i + 1; j < s.size() && j < i + 32; ++j) {
        const QChar c = s[j];
        if (c == u'#')
            return j > i + 1 ? j + 1 : -1;
        if (!(c.isDigit() || c == u'/' || c == u'-' || c == u':' || c == u' ' || c == u'.'))
            return -1;
    }
    return -1;
}

QList<Tok> tokens(const QString &s)
{
    QList<Tok> out;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        Tok::Kind kind = Tok::Punct;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            kind = Tok::Space;
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'')) {
            j = c == u'\'' ? i + 1 : i + 2;
            while (j < n) {
                if (s[j] == u'\'') {
                    if (j + 1 < n && s[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            kind = Tok::Text;
        } else if (c == u'[') {
            const qsizetype e = s.indexOf(u']', i + 1);
            j = e < 0 ? n : e + 1;
            kind = Tok::Bracket;
        } else if (c == u'"') {
            const qsizetype e = s.indexOf(u'"', i + 1);
            j = e < 0 ? n : e + 1;
            kind = Tok::Quoted;
        } else if (c == u'#' && hashDateEnd(s, i) > 0) {
            j = hashDateEnd(s, i);
            kind = Tok::Hash;
        } else if (wordStart(c)) {
            while (j < n && wordPart(s[j]))
                ++j;
            kind = Tok::Word;
        } else if (c.isDigit()) {
            while (j < n && (s[j].isDigit() || s[j] == u'.'))
                ++j;
            kind = Tok::Number;
        } else if (j < n) {
            const QString two = s.mid(i, 2);
            if (two == u"||" || two == u"<>" || two == u"<=" || two == u">=" || two == u"!=")
                j = i + 2;
        }
        Tok t{kind, s.mid(i, j - i), {}};
        if (kind == Tok::Word)
            t.upper = t.text.toUpper();
        out.push_back(std::move(t));
        i = j;
    }
    return out;
}

// The next token that is not a blank, or -1.
int next(const QList<Tok> &t, int i)
{
    for (++i; i < t.size(); ++i)
        if (t[i].kind != Tok::Space)
            return i;
    return -1;
}

bool isWord(const QList<Tok> &t, int i, QStringView w)
{
    return i >= 0 && i < t.size() && t[i].kind == Tok::Word && t[i].upper == w;
}
bool isPunct(const QList<Tok> &t, int i, QStringView p)
{
    return i >= 0 && i < t.size() && t[i].kind == Tok::Punct && t[i].text == p;
}
bool anyWord(const QList<Tok> &t, int i, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *w : words)
        if (isWord(t, i, QStringView(w)))
            return true;
    return false;
}
bool call(const QList<Tok> &t, int i, std::initializer_list<const char16_t *> names)
{
    return anyWord(t, i, names) && isPunct(t, next(t, i), u"(");
}
bool isDdl(const QList<Tok> &t)
{
    const int first = t.isEmpty() ? -1 : (t[0].kind == Tok::Space ? next(t, 0) : 0);
    return anyWord(t, first, {u"CREATE", u"ALTER"});
}

using Check = bool (*)(const QList<Tok> &, int);

struct RuleDef {
    const char *name;
    const char *reason;
    Check hits;
};

// The statements SQL Server refuses (or runs with another meaning), each tried at every token.
const RuleDef kRules[] = {
    {"LIMIT", "T-SQL has no LIMIT: read the first row through the recordset, or TOP n",
     [](const QList<Tok> &t, int i) { return isWord(t, i, u"LIMIT"); }},
    {"rowid", "SQL Server tables have no rowid: name the row by the table's key",
     [](const QList<Tok> &t, int i) {
         return anyWord(t, i, {u"ROWID", u"_ROWID_", u"OID"});
     }},
    {"true/false", "T-SQL has no Boolean literals: a bound value, or 1 and 0",
     [](const QList<Tok> &t, int i) {
         return anyWord(t, i, {u"TRUE", u"FALSE"});
     }},
    {"TEXT(n)", "SQL Server's TEXT takes no length (and is a large object): NVARCHAR(n)",
     [](const QList<Tok> &t, int i) { return call(t, i, {u"TEXT"}); }},
    {"DATEVALUE", "T-SQL has no DATEVALUE: a bound date, or a literal the rewrite makes 'yyyymmdd'",
     [](const QList<Tok> &t, int i) { return isWord(t, i, u"DATEVALUE"); }},
    {"&", "& is T-SQL's bitwise AND, not the joining of texts: +",
     [](const QList<Tok> &t, int i) { return isPunct(t, i, u"&"); }},
    {"#date#", "T-SQL has no #date# literals: a bound date or 'yyyymmdd'",
     [](const QList<Tok> &t, int i) { return t[i].kind == Tok::Hash; }},
    {"||", "|| joins no texts in T-SQL: +", [](const QList<Tok> &t, int i) { return isPunct(t, i, u"||"); }},
    {"\"text\"", "with QUOTED_IDENTIFIER on, a text in double quotes names a column: apostrophes",
     [](const QList<Tok> &t, int i) { return t[i].kind == Tok::Quoted; }},
    {"Access or SQLite function", "a function SQL Server does not have",
     [](const QList<Tok> &t, int i) {
         return call(t, i, {u"NZ",   u"IFNULL",     u"MID",    u"UCASE",        u"LCASE",     u"INSTR",
                            u"VAL",  u"CDBL",       u"CINT",   u"CLNG",         u"CSTR",      u"CDATE",
                            u"CCUR", u"CBOOL",      u"SUBSTR", u"STRFTIME",     u"JULIANDAY", u"NOW",
                            u"DATE", u"DATESERIAL", u"SWITCH", u"GROUP_CONCAT", u"PRINTF",    u"TYPEOF",
                            u"INT",  u"FIX",        u"SGN",    u"CHR"});
     }},
    {"DATEDIFF/DATEADD interval", "T-SQL names the interval with a keyword (D, M, YYYY), not a text",
     [](const QList<Tok> &t, int i) {
         if (!call(t, i, {u"DATEDIFF", u"DATEADD", u"DATEPART"}))
             return false;
         const int a = next(t, next(t, i));
         return a >= 0 && t[a].kind == Tok::Text;
     }},
    {"GK.<table>",
     "the ledger is named GK only after FROM, where the rewrite puts its catalog; elsewhere "
     "the server finds no schema GK",
     [](const QList<Tok> &t, int i) {
         if (!isWord(t, i, u"GK") || !isPunct(t, i + 1, u"."))
             return false;
         return !isWord(t, i + 2, u"DBO") && !isPunct(t, i - 1, u".");
     }},
    {"SQLite's own", "a statement or clause only SQLite knows",
     [](const QList<Tok> &t, int i) {
         return anyWord(t, i, {u"PRAGMA", u"SQLITE_MASTER", u"GLOB", u"AUTOINCREMENT", u"NOCASE"}) ||
                (isWord(t, i, u"INSERT") && isWord(t, next(t, i), u"OR")) ||
                (isWord(t, i, u"ON") && isWord(t, next(t, i), u"CONFLICT")) ||
                (isWord(t, i, u"COLLATE") && isWord(t, next(t, i), u"SL"));
     }},
    {"Access type", "an Access column type: MONEY, BIT, NVARCHAR(MAX), INT IDENTITY, INT or FLOAT there",
     [](const QList<Tok> &t, int i) {
         return isDdl(t) && (anyWord(t, i, {u"CURRENCY", u"YESNO", u"MEMO", u"COUNTER", u"LONG", u"BYTE"}) ||
                             (isWord(t, i, u"DOUBLE") && !isWord(t, next(t, i), u"PRECISION")));
     }},
    {"DISTINCTROW", "Access's own word",
     [](const QList<Tok> &t, int i) { return isWord(t, i, u"DISTINCTROW"); }},
    {"DELETE *", "T-SQL deletes FROM a table without *",
     [](const QList<Tok> &t, int i) { return isWord(t, i, u"DELETE") && isPunct(t, next(t, i), u"*"); }},
    {"UPDATE ... JOIN", "T-SQL's UPDATE takes its joins after FROM, not before SET",
     [](const QList<Tok> &t, int i) {
         if (!isWord(t, i, u"UPDATE"))
             return false;
         for (int k = next(t, i); k >= 0; k = next(t, k)) {
             if (isWord(t, k, u"SET"))
                 return false;
             if (isWord(t, k, u"JOIN"))
                 return true;
         }
         return false;
     }},
    {"LIKE with *", "* and ? are no wildcards in T-SQL: % and _",
     [](const QList<Tok> &t, int i) {
         const int a = next(t, i);
         return isWord(t, i, u"LIKE") && a >= 0 && t[a].kind == Tok::Text &&
                (t[a].text.contains(u'*') || t[a].text.contains(u'?'));
     }},
    {"IN 'file'", "an Access database file named in the statement reaches no server",
     [](const QList<Tok> &t, int i) {
         const int a = next(t, i);
         return isWord(t, i, u"IN") && a >= 0 && t[a].kind == Tok::Text;
     }},
};

// 'yyyymmdd' of the rewrite as the date it stands for.
bool eightDigitDate(const QString &literal, QDate *d)
{
    if (literal.size() != 10 || !literal.startsWith(u'\'') || !literal.endsWith(u'\''))
        return false;
    for (int k = 1; k <= 8; ++k)
        if (!literal[k].isDigit())
            return false;
    const int y = literal.mid(1, 4).toInt(), m = literal.mid(5, 2).toInt(), day = literal.mid(7, 2).toInt();
    if (y < 1900 || y > 2199)
        return false;
    *d = QDate(y, m, day);
    return d->isValid();
}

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
    for (const RuleDef &d : kRules)
        r.push_back({d.name, d.reason});
    return r;
}

QString SqlServerStandIn::forSqlite(const QString &serverSql, const QString &connectionString,
                                    const QString &original)
{
    const QString own = catalogOf(connectionString);
    const QString key = own + u'\n' + serverSql;
    if (auto it = m_forms.constFind(key); it != m_forms.constEnd())
        return it.value();
    if (!m_seen.contains(serverSql)) {
        m_seen.insert(serverSql);
        m_order << serverSql;
    }
    const QList<Tok> t = tokens(serverSql);
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind == Tok::Space)
            continue;
        for (const RuleDef &r : kRules) {
            if (r.hits(t, i)) {
                const QString why =
                    QStringLiteral("SQL Server would refuse the statement (rule \"%1\": %2): %3")
                        .arg(QString::fromLatin1(r.name), QString::fromLatin1(r.reason), serverSql);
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

    QString out;
    out.reserve(serverSql.size() + 16);
    for (int i = 0; i < t.size(); ++i) {
        const Tok &k = t[i];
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
            if (eightDigitDate(k.text, &d))
                out += u'\'' + d.toString(Qt::ISODate) + u'\'';
            else if (k.text.startsWith(u'N') || k.text.startsWith(u'n'))
                out += k.text.mid(1);
            else
                out += k.text;
            continue;
        }
        if (k.kind == Tok::Word && k.upper == u"GETDATE") {
            out += QStringLiteral("DATE");
            continue;
        }
        if (k.kind == Tok::Word && k.upper == u"SUBSTRING" && isPunct(t, next(t, i), u"(")) {
            out += QStringLiteral("MID");
            continue;
        }
        if (k.kind == Tok::Word && k.upper == u"DATEDIFF" && isPunct(t, next(t, i), u"(")) {
            const int a = next(t, next(t, i));
            if (a >= 0 && t[a].kind == Tok::Word) {
                // The interval's keyword becomes the text the SQLite function takes.
                out += QStringLiteral("DATEDIFF('") + t[a].upper.toLower() + u'\'';
                i = a;
                continue;
            }
        }
        out += k.text;
    }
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
