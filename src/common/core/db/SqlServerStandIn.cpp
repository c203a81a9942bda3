#include "SqlServerStandIn.h"

#include "Connection.h"
#include "DbError.h"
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
            if (two == u"||" || two == u"<>" || two == u"<=" || two == u">=" || two == u"!=" || two == u"==")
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

// A statement's tokens with the pairs of its parentheses, and what the stand-in knows of the
// tables beneath it.
using Column = SqlServerStandIn::Column;

struct Stmt : QList<Tok> {
    std::vector<int> match;  // the other parenthesis of a pair, or -1
    std::vector<int> parent; // the opening parenthesis a token stands in, or -1
    const std::function<bool(const QString &)> *isColumn = nullptr;
    const std::function<QList<Column>(const QString &)> *columns = nullptr;
    // The tables the statement names, by their name and by their aliases (upper case).
    QHash<QString, QString> tables;
    mutable QHash<QString, QList<Column>> known; // the columns of each table asked for
};

QHash<QString, QString> tableNames(const Stmt &t);

Stmt statement(const QString &sql, const SqlServerStandIn::Schema *schema)
{
    Stmt s;
    static_cast<QList<Tok> &>(s) = tokens(sql);
    s.match.assign(s.size(), -1);
    s.parent.assign(s.size(), -1);
    std::vector<int> open;
    for (int i = 0; i < s.size(); ++i) {
        s.parent[i] = open.empty() ? -1 : open.back();
        if (s[i].kind != Tok::Punct)
            continue;
        if (s[i].text == u"(") {
            open.push_back(i);
        } else if (s[i].text == u")" && !open.empty()) {
            s.match[i] = open.back();
            s.match[open.back()] = i;
            open.pop_back();
            s.parent[i] = open.empty() ? -1 : open.back();
        }
    }
    if (schema) {
        s.isColumn = schema->isColumn ? &schema->isColumn : nullptr;
        s.columns = schema->columns ? &schema->columns : nullptr;
    }
    if (s.columns)
        s.tables = tableNames(s);
    return s;
}

// The next token that is not a blank, or -1.
int next(const QList<Tok> &t, int i)
{
    for (++i; i < t.size(); ++i)
        if (t[i].kind != Tok::Space)
            return i;
    return -1;
}
int prev(const QList<Tok> &t, int i)
{
    for (--i; i >= 0; --i)
        if (t[i].kind != Tok::Space)
            return i;
    return -1;
}
int first(const QList<Tok> &t)
{
    return t.isEmpty() ? -1 : (t[0].kind == Tok::Space ? next(t, 0) : 0);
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
    return anyWord(t, first(t), {u"CREATE", u"ALTER", u"DROP"});
}

// The commas directly inside the parentheses that open at `open` (-1 when they are not closed).
int commasIn(const Stmt &t, int open)
{
    if (open < 0 || t.match[open] < 0)
        return -1;
    int n = 0;
    for (int k = open + 1; k < t.match[open]; ++k) {
        if (isPunct(t, k, u"(") && t.match[k] > 0)
            k = t.match[k];
        else if (isPunct(t, k, u","))
            ++n;
    }
    return n;
}
// The commas of a call's argument list: the name at i.
int argumentCommas(const Stmt &t, int i)
{
    return commasIn(t, next(t, i));
}

// Words of the language itself, which name no column.
bool keyword(const Tok &k)
{
    static const QSet<QString> kWords = [] {
        QSet<QString> s;
        for (const char16_t *w :
             {u"SELECT", u"FROM",    u"WHERE",     u"AND",   u"OR",     u"NOT",     u"IN",     u"IS",
              u"LIKE",   u"BETWEEN", u"EXISTS",    u"CASE",  u"WHEN",   u"THEN",    u"ELSE",   u"END",
              u"AS",     u"ON",      u"JOIN",      u"INNER", u"LEFT",   u"RIGHT",   u"OUTER",  u"FULL",
              u"CROSS",  u"GROUP",   u"ORDER",     u"BY",    u"HAVING", u"UNION",   u"ALL",    u"DISTINCT",
              u"TOP",    u"INTO",    u"VALUES",    u"SET",   u"UPDATE", u"DELETE",  u"INSERT", u"CREATE",
              u"ALTER",  u"DROP",    u"TABLE",     u"INDEX", u"ASC",    u"DESC",    u"NULL",   u"ESCAPE",
              u"WITH",   u"EXCEPT",  u"INTERSECT", u"FOR",   u"OVER",   u"PERCENT", u"COLLATE"})
            s.insert(QString::fromUtf16(w));
        return s;
    }();
    return k.kind == Tok::Word && kWords.contains(k.upper);
}

bool comparison(const QList<Tok> &t, int i)
{
    if (i < 0 || i >= t.size())
        return false;
    const Tok &k = t[i];
    if (k.kind == Tok::Word)
        return k.upper == u"IS";
    return k.kind == Tok::Punct && (k.text == u"=" || k.text == u"==" || k.text == u"<>" || k.text == u"!=" ||
                                    k.text == u"<" || k.text == u">" || k.text == u"<=" || k.text == u">=");
}

// A token that may stand inside an operand: a name, a value, an operator of arithmetic.
bool operandPart(const QList<Tok> &t, int i)
{
    const Tok &k = t[i];
    switch (k.kind) {
    case Tok::Word:
        return !keyword(k) || k.upper == u"NULL";
    case Tok::Number:
    case Tok::Text:
    case Tok::Bracket:
    case Tok::Hash:
        return true;
    case Tok::Punct:
        return k.text == u"." || k.text == u"+" || k.text == u"-" || k.text == u"*" || k.text == u"/" ||
               k.text == u"%" || k.text == u"?";
    default:
        return false;
    }
}

// Ends the condition that runs before it.
bool conditionEnd(const Stmt &t, int i)
{
    if (i < 0)
        return true;
    const Tok &k = t[i];
    if (k.kind == Tok::Punct)
        return k.text == u")" || k.text == u"," || k.text == u"}" || k.text == u"{" || k.text == u";";
    if (anyWord(t, i, {u"LEFT", u"RIGHT"}) && isPunct(t, next(t, i), u"("))
        return false; // the functions, not the joins
    return anyWord(t, i,
                   {u"AND",   u"OR",     u"THEN",  u"WHEN",   u"ELSE",      u"END",   u"WHERE", u"GROUP",
                    u"ORDER", u"HAVING", u"UNION", u"EXCEPT", u"INTERSECT", u"INNER", u"LEFT",  u"RIGHT",
                    u"FULL",  u"CROSS",  u"JOIN",  u"ON",     u"RELATE",    u"SET",   u"FROM"});
}

// The END of the CASE at i, or -1.
int caseEnd(const Stmt &t, int i)
{
    int level = 0;
    for (int k = next(t, i); k >= 0; k = next(t, k)) {
        if (isPunct(t, k, u"(") && t.match[k] > 0)
            k = t.match[k];
        else if (isPunct(t, k, u")"))
            return -1;
        else if (isWord(t, k, u"CASE"))
            ++level;
        else if (isWord(t, k, u"END") && level-- == 0)
            return k;
    }
    return -1;
}

// Whether the condition starting at i (after WHERE, AND, WHEN, ...) is a test the server takes:
// a comparison, IS, IN, LIKE, BETWEEN or EXISTS, or such tests in parentheses.
bool conditionOk(const Stmt &t, int i)
{
    while (isWord(t, i, u"NOT"))
        i = next(t, i);
    if (conditionEnd(t, i))
        return false; // nothing to test
    if (isPunct(t, i, u"(") && t.match[i] > 0 && !isWord(t, next(t, i), u"SELECT") &&
        conditionEnd(t, next(t, t.match[i])))
        return conditionOk(t, next(t, i)); // a group of conditions; its ANDs and ORs are tried on their own
    for (int k = i; !conditionEnd(t, k); k = next(t, k)) {
        if (comparison(t, k) || anyWord(t, k, {u"IN", u"LIKE", u"BETWEEN", u"EXISTS"}))
            return true;
        if (isPunct(t, k, u"(") && t.match[k] > 0)
            k = t.match[k];
        else if (isWord(t, k, u"CASE") && caseEnd(t, k) > 0)
            k = caseEnd(t, k); // a value, whatever its own conditions
    }
    return false;
}

// ON of a join (not of an index, a trigger or SET NOCOUNT ON).
bool joinOn(const Stmt &t, int i)
{
    if (!isWord(t, i, u"ON") || isDdl(t))
        return false;
    for (int k = prev(t, i); k >= 0 && !isPunct(t, k, u";"); k = prev(t, k))
        if (isWord(t, k, u"JOIN"))
            return true;
    return false;
}

// AND between BETWEEN's two values.
bool betweensAnd(const Stmt &t, int i)
{
    for (int k = prev(t, i); k >= 0; k = prev(t, k)) {
        if (isPunct(t, k, u")") && t.match[k] >= 0) {
            k = t.match[k];
            continue;
        }
        if (isWord(t, k, u"BETWEEN"))
            return true;
        if (isPunct(t, k, u"(") || conditionEnd(t, k))
            return false;
    }
    return false;
}

// The CASE a WHEN belongs to, or -1.
int caseOf(const Stmt &t, int i)
{
    int level = 0;
    for (int k = prev(t, i); k >= 0; k = prev(t, k)) {
        if (isPunct(t, k, u")") && t.match[k] >= 0) {
            k = t.match[k];
            continue;
        }
        if (isPunct(t, k, u"("))
            return -1;
        if (isWord(t, k, u"END"))
            ++level;
        else if (isWord(t, k, u"CASE") && level-- == 0)
            return k;
    }
    return -1;
}

// The token of a select list's items and their ends: from after SELECT [DISTINCT] [TOP n] to its
// FROM (or the end of its level). *from gets FROM's position, or -1.
struct Item {
    int b, e;     // tokens [b, e), aliases included
    int alias;    // the alias's token, or -1
    QString expr; // the expression's text without blanks, upper case
};

QString joined(const Stmt &t, int b, int e)
{
    QString s;
    for (int k = b; k < e; ++k)
        if (t[k].kind != Tok::Space)
            s += t[k].kind == Tok::Word ? t[k].upper : t[k].text.toUpper();
    return s;
}

// The tokens [b, e) as written, without blanks.
QString joinedText(const Stmt &t, int b, int e)
{
    QString s;
    for (int k = b; k < e; ++k)
        if (t[k].kind != Tok::Space)
            s += t[k].text;
    return s;
}

QList<Item> selectList(const Stmt &t, int select, int *from)
{
    QList<Item> items;
    *from = -1;
    int i = next(t, select);
    if (anyWord(t, i, {u"DISTINCT", u"ALL"}))
        i = next(t, i);
    if (isWord(t, i, u"TOP")) {
        i = next(t, i);
        if (isPunct(t, i, u"(") && t.match[i] > 0)
            i = t.match[i];
        i = next(t, i);
        if (isWord(t, i, u"PERCENT"))
            i = next(t, i);
    }
    const int level = select >= 0 ? t.parent[select] : -1;
    int b = i;
    auto close = [&](int e) {
        if (b < 0 || b >= e)
            return;
        Item it{b, e, -1, {}};
        int last = prev(t, e);
        int before = prev(t, last);
        if (last > b && (t[last].kind == Tok::Word || t[last].kind == Tok::Bracket) && !keyword(t[last]) &&
            (isWord(t, before, u"AS") ||
             (before >= b &&
              (t[before].kind == Tok::Word || t[before].kind == Tok::Bracket || isPunct(t, before, u")") ||
               t[before].kind == Tok::Number || t[before].kind == Tok::Text) &&
              !isPunct(t, prev(t, last), u".")))) {
            it.alias = last;
            it.expr = joined(t, b, isWord(t, before, u"AS") ? before : last);
        } else {
            it.expr = joined(t, b, e);
        }
        items << it;
    };
    for (int k = i; k >= 0 && k < t.size(); ++k) {
        if (t[k].kind == Tok::Space)
            continue;
        if (t.parent[k] != level)
            return items; // the list's level closed without FROM
        if (isPunct(t, k, u"(") && t.match[k] > 0) {
            k = t.match[k];
            continue;
        }
        if (isPunct(t, k, u",")) {
            close(k);
            b = next(t, k);
            continue;
        }
        if (anyWord(t, k, {u"FROM", u"INTO"}) || isPunct(t, k, u"}") || isPunct(t, k, u";") ||
            anyWord(t, k, {u"UNION", u"WHERE", u"GROUP", u"ORDER", u"HAVING"})) {
            close(k);
            *from = isWord(t, k, u"FROM") ? k : -1;
            return items;
        }
    }
    close(int(t.size()));
    return items;
}

// The clause keyword `word` of the select at `select` (same level, before the level or the
// statement ends), or -1; `word2` must follow it when given.
int clauseOf(const Stmt &t, int select, QStringView word, QStringView word2 = {})
{
    const int level = t.parent[select];
    for (int k = next(t, select); k >= 0; k = next(t, k)) {
        if (t.parent[k] != level || isPunct(t, k, u"}") || isPunct(t, k, u";"))
            return -1;
        if (isPunct(t, k, u"(") && t.match[k] > 0) {
            k = t.match[k];
            continue;
        }
        if (anyWord(t, k, {u"UNION", u"EXCEPT", u"INTERSECT"}) || (k != select && isWord(t, k, u"SELECT")))
            return -1;
        if (isWord(t, k, word) && (word2.isEmpty() || isWord(t, next(t, k), word2)))
            return k;
    }
    return -1;
}

// Items of a GROUP BY or ORDER BY list starting after BY at `by`, each as [b, e).
QList<QPair<int, int>> byList(const Stmt &t, int by)
{
    QList<QPair<int, int>> out;
    const int level = t.parent[by];
    int b = next(t, by);
    int k = b;
    for (; k >= 0; k = next(t, k)) {
        if (t.parent[k] != level || isPunct(t, k, u"}") || isPunct(t, k, u";") ||
            anyWord(t, k, {u"HAVING", u"ORDER", u"UNION", u"EXCEPT", u"INTERSECT", u"FOR", u"OFFSET"}))
            break;
        if (isPunct(t, k, u"(") && t.match[k] > 0) {
            k = t.match[k];
            continue;
        }
        if (isPunct(t, k, u",")) {
            out << qMakePair(b, k);
            b = next(t, k);
        }
    }
    out << qMakePair(b, k < 0 ? int(t.size()) : k);
    return out;
}

bool aggregateCall(const Stmt &t, int i)
{
    return call(t, i, {u"SUM", u"COUNT", u"MIN", u"MAX", u"AVG", u"STDEV", u"STDEVP", u"VAR", u"VARP"});
}

// A select item that names a column outside every aggregate.
bool bareColumn(const Stmt &t, const Item &it)
{
    if (it.expr == u"*" || it.expr.endsWith(u".*"))
        return true;
    int e = it.e;
    if (it.alias >= 0)
        e = isWord(t, prev(t, it.alias), u"AS") ? prev(t, it.alias) : it.alias;
    for (int k = it.b; k >= 0 && k < e; k = next(t, k)) {
        if (aggregateCall(t, k)) {
            k = t.match[next(t, k)];
            if (k < 0)
                return false;
            continue;
        }
        if (isPunct(t, k, u"(") && t.match[k] > 0 && isWord(t, next(t, k), u"SELECT")) {
            k = t.match[k];
            continue;
        }
        // The interval of a date function and the type of a conversion name no column.
        if (call(t, k, {u"DATEDIFF", u"DATEADD", u"DATEPART", u"DATENAME", u"CONVERT"})) {
            k = next(t, next(t, k));
            continue;
        }
        const Tok &x = t[k];
        if (x.kind == Tok::Bracket)
            return true;
        if (x.kind == Tok::Word && !keyword(x) && !isPunct(t, next(t, k), u"(") &&
            !isPunct(t, next(t, k), u".") && !isWord(t, prev(t, k), u"AS"))
            return true;
    }
    return false;
}

// Whether [b, e) calls an aggregate outside its subqueries.
bool hasAggregate(const Stmt &t, int b, int e)
{
    for (int k = b; k >= 0 && k < e; k = next(t, k)) {
        if (isPunct(t, k, u"(") && t.match[k] > 0 && isWord(t, next(t, k), u"SELECT"))
            k = t.match[k];
        else if (aggregateCall(t, k))
            return true;
    }
    return false;
}

bool plainOperand(const Stmt &t, int b, int e);
int operandEnd(const Stmt &t, int i);
int operandStart(const Stmt &t, int i);

// A name as the server compares it: upper case, without its brackets.
QString bareName(const Tok &k)
{
    return k.kind == Tok::Bracket ? k.text.mid(1, k.text.size() - 2).toUpper() : k.text.toUpper();
}

// The name of a table as a chain catalog.dbo.name (or name) starting at i, and the token after it.
QString tableAt(const Stmt &t, int i, int *after)
{
    *after = -1;
    if (i < 0 || (t[i].kind != Tok::Word && t[i].kind != Tok::Bracket) || keyword(t[i]))
        return {};
    int k = i;
    while (isPunct(t, next(t, k), u".") && next(t, next(t, k)) >= 0 &&
           (t[next(t, next(t, k))].kind == Tok::Word || t[next(t, next(t, k))].kind == Tok::Bracket))
        k = next(t, next(t, k));
    *after = next(t, k);
    return bareName(t[k]);
}

QHash<QString, QString> tableNames(const Stmt &t)
{
    QHash<QString, QString> out;
    for (int i = 0; i < t.size(); ++i) {
        if (!anyWord(t, i, {u"FROM", u"JOIN", u"UPDATE", u"INTO"}))
            continue;
        int k = next(t, i);
        while (k >= 0) {
            int after = -1;
            const QString table = tableAt(t, k, &after);
            if (table.isEmpty())
                break;
            out.insert(table, table);
            int alias = isWord(t, after, u"AS") ? next(t, after) : after;
            if (alias >= 0 && (t[alias].kind == Tok::Word || t[alias].kind == Tok::Bracket) &&
                !keyword(t[alias]) && !anyWord(t, alias, {u"SET", u"DEFAULT"})) {
                out.insert(bareName(t[alias]), table);
                after = next(t, alias);
            }
            if (!isPunct(t, after, u",") || !isWord(t, i, u"FROM"))
                break;
            k = next(t, after);
        }
    }
    return out;
}

const QList<Column> &columnsOf(const Stmt &t, const QString &table)
{
    auto it = t.known.find(table);
    if (it == t.known.end())
        it = t.known.insert(table, t.columns ? (*t.columns)(table) : QList<Column>{});
    return it.value();
}

// The declared type of the column a name at i stands for (with its table, or the one type the tables
// of the statement give that name), or "" where the name is no column the stand-in knows.
QString columnType(const Stmt &t, int i)
{
    if (!t.columns || i < 0 || (t[i].kind != Tok::Word && t[i].kind != Tok::Bracket) || keyword(t[i]) ||
        isPunct(t, next(t, i), u"(") || isPunct(t, next(t, i), u".") || t[i].text.startsWith(u'@'))
        return {};
    const QString name = bareName(t[i]);
    auto typeIn = [&](const QString &table) {
        for (const Column &c : columnsOf(t, table))
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c.type;
        return QString();
    };
    if (isPunct(t, prev(t, i), u".")) {
        const int q = prev(t, prev(t, i));
        if (q < 0)
            return {};
        const QString qualifier = bareName(t[q]);
        return typeIn(t.tables.value(qualifier, qualifier));
    }
    QSet<QString> types, seen;
    for (const QString &table : t.tables) {
        if (seen.contains(table))
            continue;
        seen.insert(table);
        const QString type = typeIn(table);
        if (!type.isEmpty())
            types.insert(type);
    }
    return types.size() == 1 ? *types.begin() : QString();
}

bool dateType(const QString &type)
{
    return type == u"DATETIME" || type == u"DATE" || type == u"SMALLDATETIME" || type == u"DATETIME2";
}

// Whether [b, e) is a date on the server: a date column, GETDATE(), DATEADD(...), or a conversion to a
// date type.
bool dateOperand(const Stmt &t, int b, int e)
{
    if (b < 0 || e <= b)
        return false;
    if (plainOperand(t, b, e)) {
        int last = b;
        for (int k = b; k >= 0 && k < e; k = next(t, k))
            last = k;
        return dateType(columnType(t, last));
    }
    if (!(t[b].kind == Tok::Word && isPunct(t, next(t, b), u"(") && t.match[next(t, b)] + 1 == e))
        return false;
    if (anyWord(t, b, {u"GETDATE", u"DATEADD", u"CURRENT_TIMESTAMP"}))
        return true;
    const int open = next(t, b);
    if (isWord(t, b, u"CONVERT"))
        return anyWord(t, next(t, open), {u"DATETIME", u"DATE", u"SMALLDATETIME", u"DATETIME2"});
    if (isWord(t, b, u"CAST"))
        for (int k = next(t, open); k >= 0 && k < t.match[open]; k = next(t, k)) {
            if (isPunct(t, k, u"(") && t.match[k] > 0)
                k = t.match[k];
            else if (isWord(t, k, u"AS"))
                return anyWord(t, next(t, k), {u"DATETIME", u"DATE", u"SMALLDATETIME", u"DATETIME2"});
        }
    return false;
}

// The table an INSERT or UPDATE writes (its alias resolved), and the token after its name.
QString writtenTable(const Stmt &t, int *after)
{
    const int f = first(t);
    int k = next(t, f);
    if (isWord(t, f, u"INSERT") && isWord(t, k, u"INTO"))
        k = next(t, k);
    else if (!anyWord(t, f, {u"INSERT", u"UPDATE"}))
        return {};
    const QString name = tableAt(t, k, after);
    return t.tables.value(name, name);
}

// The targets of an UPDATE's SET, each with its value [b, e).
struct Assignment {
    QString column;
    int b, e;
};
QList<Assignment> setItems(const Stmt &t)
{
    QList<Assignment> out;
    int set = -1;
    for (int k = first(t); k >= 0; k = next(t, k))
        if (isWord(t, k, u"SET") && t.parent[k] == -1) {
            set = k;
            break;
        }
    if (set < 0 || !isWord(t, first(t), u"UPDATE"))
        return out;
    int target = -1, b = -1;
    auto close = [&](int e) {
        if (target >= 0 && b >= 0 && e > b)
            out << Assignment{bareName(t[target]), b, e};
        target = b = -1;
    };
    for (int k = next(t, set); k >= 0; k = next(t, k)) {
        if (t.parent[k] != -1 || anyWord(t, k, {u"WHERE", u"FROM", u"OUTPUT"}) || isPunct(t, k, u";")) {
            close(k);
            return out;
        }
        if (isPunct(t, k, u"(") && t.match[k] > 0) {
            k = t.match[k];
            continue;
        }
        if (isPunct(t, k, u"=") && b < 0) {
            b = next(t, k);
        } else if (isPunct(t, k, u",")) {
            close(k);
        } else if (b < 0 && (t[k].kind == Tok::Word || t[k].kind == Tok::Bracket)) {
            target = k;
        }
    }
    close(int(t.size()));
    return out;
}

// The identity column of the table an INSERT or UPDATE writes, and whether the statement gives it a
// value: named in INSERT's list or SET, or every column filled by an INSERT without a list.
bool identityWritten(const Stmt &t, int i)
{
    // The program never lets the server take its own values: the switch is refused, not modelled.
    if (isWord(t, i, u"SET") && isWord(t, next(t, i), u"IDENTITY_INSERT"))
        return true;
    if (i != first(t) || !t.columns || !anyWord(t, i, {u"INSERT", u"UPDATE"}))
        return false;
    int after = -1;
    const QString table = writtenTable(t, &after);
    if (table.isEmpty())
        return false;
    QString identity;
    for (const Column &c : columnsOf(t, table))
        if (c.identity)
            identity = c.name;
    if (identity.isEmpty())
        return false;
    if (isWord(t, i, u"UPDATE")) {
        for (const Assignment &a : setItems(t))
            if (a.column.compare(identity, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    if (isPunct(t, after, u"(") && t.match[after] > 0 && !isWord(t, next(t, after), u"SELECT")) {
        for (int c = next(t, after); c >= 0 && c < t.match[after]; c = next(t, c))
            if ((t[c].kind == Tok::Word || t[c].kind == Tok::Bracket) &&
                bareName(t[c]).compare(identity, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // Without a list the values fill the columns in order, the identity column among them when
    // there are as many as the table has columns.
    const int columns = int(columnsOf(t, table).size());
    if (isWord(t, after, u"VALUES"))
        return commasIn(t, next(t, after)) + 1 == columns;
    if (isWord(t, after, u"SELECT")) {
        int from = -1;
        const QList<Item> items = selectList(t, after, &from);
        return items.size() == columns || std::any_of(items.begin(), items.end(), [](const Item &it) {
                   return it.expr == u"*" || it.expr.endsWith(u".*");
               });
    }
    return false;
}

// What a select is grouped by: each GROUP BY item's tokens, and the items that are a column (named
// with its table and without).
struct Grouping {
    QList<QStringList> exprs;
    QSet<QString> columns;
};

QStringList tokenTexts(const Stmt &t, int b, int e)
{
    QStringList out;
    for (int k = b; k >= 0 && k < e; k = next(t, k))
        out << bareName(t[k]);
    return out;
}

Grouping grouping(const Stmt &t, int group)
{
    Grouping g;
    if (group < 0)
        return g;
    for (const auto &[b, e] : byList(t, next(t, group))) {
        if (b < 0)
            continue;
        g.exprs << tokenTexts(t, b, e);
        if (plainOperand(t, b, e) && t[b].kind != Tok::Number) {
            const QStringList x = g.exprs.back();
            g.columns << x.join(QString()) << x.back();
        }
    }
    return g;
}

// The first column in [b, e) that stands outside every aggregate and every grouped expression, or -1.
int ungroupedColumn(const Stmt &t, int b, int e, const Grouping &g)
{
    for (int k = b; k >= 0 && k < e; k = next(t, k)) {
        int grouped = -1; // the last token of a grouped expression starting here
        for (const QStringList &x : g.exprs) {
            int m = k, last = -1;
            qsizetype n = 0;
            for (; n < x.size() && m >= 0 && m < e && bareName(t[m]) == x[n]; ++n, m = next(t, m))
                last = m;
            if (n == x.size())
                grouped = std::max(grouped, last);
        }
        if (grouped >= 0) {
            k = grouped;
            continue;
        }
        if (aggregateCall(t, k)) {
            k = t.match[next(t, k)];
            if (k < 0)
                return -1;
            if (isWord(t, next(t, k), u"OVER") && isPunct(t, next(t, next(t, k)), u"("))
                k = t.match[next(t, next(t, k))];
            if (k < 0)
                return -1;
            continue;
        }
        if (isPunct(t, k, u"(") && t.match[k] > 0 && isWord(t, next(t, k), u"SELECT")) {
            k = t.match[k];
            continue;
        }
        // The interval of a date function and the type of a conversion name no column.
        if (call(t, k, {u"DATEDIFF", u"DATEADD", u"DATEPART", u"DATENAME", u"CONVERT"})) {
            k = next(t, next(t, k));
            continue;
        }
        const Tok &x = t[k];
        if (x.kind != Tok::Word && x.kind != Tok::Bracket)
            continue;
        if (x.kind == Tok::Word && (keyword(x) || x.text.startsWith(u'@')))
            continue;
        if (isPunct(t, next(t, k), u"(") || isPunct(t, next(t, k), u".") ||
            anyWord(t, prev(t, k), {u"AS", u"COLLATE", u"DOUBLE"}))
            continue;
        const QString name = bareName(x);
        const int p = prev(t, k);
        const QString full =
            isPunct(t, p, u".") && prev(t, p) >= 0 ? bareName(t[prev(t, p)]) + u'.' + name : name;
        if (!g.columns.contains(full) && !g.columns.contains(name))
            return k;
    }
    return -1;
}

// Whether the select at `select` is grouped (GROUP BY, or an aggregate or HAVING without it) and
// names a column outside its groups and aggregates in its list, HAVING or ORDER BY.
bool ungroupedSelect(const Stmt &t, int select)
{
    const int group = clauseOf(t, select, u"GROUP", u"BY");
    const int having = clauseOf(t, select, u"HAVING");
    int from = -1;
    const QList<Item> items = selectList(t, select, &from);
    if (group < 0 && having < 0 &&
        std::none_of(items.begin(), items.end(), [&](const Item &it) { return hasAggregate(t, it.b, it.e); }))
        return false;
    if (group >= 0)
        for (const auto &[b, e] : byList(t, next(t, group)))
            if (b >= 0 && t[b].kind == Tok::Number && (next(t, b) < 0 || next(t, b) >= e))
                return false; // its own rule
    const Grouping g = grouping(t, group);
    auto exprEnd = [&](const Item &it) {
        return it.alias < 0 ? it.e : isWord(t, prev(t, it.alias), u"AS") ? prev(t, it.alias) : it.alias;
    };
    for (const Item &it : items) {
        if (it.expr == u"*" || it.expr.endsWith(u".*"))
            return true;
        if (ungroupedColumn(t, it.b, exprEnd(it), g) >= 0)
            return true;
    }
    if (having >= 0) {
        const int level = t.parent[having];
        int e = next(t, having);
        for (; e >= 0; e = next(t, e)) {
            if (t.parent[e] != level || isPunct(t, e, u"}") || isPunct(t, e, u";") ||
                anyWord(t, e, {u"ORDER", u"UNION", u"EXCEPT", u"INTERSECT"}))
                break;
            if (isPunct(t, e, u"(") && t.match[e] > 0)
                e = t.match[e];
        }
        if (ungroupedColumn(t, next(t, having), e < 0 ? int(t.size()) : e, g) >= 0)
            return true;
    }
    const int order = clauseOf(t, select, u"ORDER", u"BY");
    if (order < 0)
        return false;
    for (auto [b, e] : byList(t, next(t, order))) {
        if (b < 0)
            continue;
        if (anyWord(t, prev(t, e), {u"ASC", u"DESC"}))
            e = prev(t, e);
        if (t[b].kind == Tok::Number && (next(t, b) < 0 || next(t, b) >= e))
            continue; // a position in the list
        const QString x = joined(t, b, e);
        const bool listed = std::any_of(items.begin(), items.end(), [&](const Item &it) {
            return (it.alias >= 0 && bareName(t[it.alias]) == bareName(t[b]) &&
                    (next(t, b) < 0 || next(t, b) >= e)) ||
                   joined(t, it.b, exprEnd(it)) == x;
        });
        if (!listed && ungroupedColumn(t, b, e, g) >= 0)
            return true;
    }
    return false;
}

// Whether the comparison at i stands where T-SQL takes a condition (after WHERE, HAVING, ON, AND, OR,
// NOT, WHEN, as IIF's first argument, in parentheses there) or assigns in SET; elsewhere (a select
// item, SET's value, VALUES, an argument, THEN, ORDER BY ...) it is a value, which the server has not.
bool comparisonAsValue(const Stmt &t, int i)
{
    if (!comparison(t, i) || isWord(t, i, u"IS") || isDdl(t))
        return false;
    const int before = prev(t, i);
    if (before < 0 || t[before].text.startsWith(u'@'))
        return false;
    int boundary = -1; // the nearest comma of the comparison's level
    for (int k = prev(t, i); k >= 0; k = prev(t, k)) {
        if (isPunct(t, k, u")")) {
            if (t.match[k] < 0)
                return false;
            k = t.match[k];
            continue;
        }
        if (isWord(t, k, u"END")) {
            const int c = operandStart(t, k);
            if (c < 0)
                return false;
            k = c;
            continue;
        }
        if (isPunct(t, k, u";") || isPunct(t, k, u"{") || isPunct(t, k, u"}"))
            return false;
        if (comparison(t, k))
            return false; // chained: its own rule
        if (isPunct(t, k, u",")) {
            if (boundary < 0)
                boundary = k;
            continue;
        }
        if (anyWord(t, k, {u"WHERE", u"HAVING", u"AND", u"OR", u"NOT", u"WHEN", u"IF", u"WHILE"}) ||
            joinOn(t, k))
            return false;
        if (isWord(t, k, u"SET") && isWord(t, first(t), u"UPDATE"))
            return !(isPunct(t, i, u"=") && plainOperand(t, next(t, boundary < 0 ? k : boundary), i));
        if (isPunct(t, k, u"(")) {
            if (boundary >= 0)
                return true; // an argument after the first, or an item of a list
            const int p = prev(t, k);
            if (isWord(t, p, u"IIF") ||
                anyWord(t, p, {u"WHERE", u"HAVING", u"AND", u"OR", u"NOT", u"WHEN"}) || joinOn(t, p))
                return false;
            if (isPunct(t, p, u"(")) {
                k = p + 1; // the enclosing parentheses are tried the same way
                continue;
            }
            return true;
        }
        if (anyWord(t, k, {u"SELECT", u"THEN", u"ELSE", u"BY", u"VALUES", u"DISTINCT", u"SET", u"RETURN"}))
            return true;
    }
    return false;
}

// An aggregate of a subquery or of another aggregate.
bool aggregateOfSubquery(const Stmt &t, int i)
{
    if (!aggregateCall(t, i))
        return false;
    const int open = next(t, i);
    for (int k = next(t, open); k >= 0 && k < t.match[open]; k = next(t, k))
        if ((isPunct(t, k, u"(") && isWord(t, next(t, k), u"SELECT")) || aggregateCall(t, k))
            return true;
    return false;
}

using Check = bool (*)(const Stmt &, int);

struct RuleDef {
    const char *name;
    const char *reason;
    Check hits;
};

// The statements SQL Server refuses (or runs with another meaning), each tried at every token.
const RuleDef kRules[] = {
    {"LIMIT", "T-SQL has no LIMIT: read the first row through the recordset, or TOP n",
     [](const Stmt &t, int i) { return isWord(t, i, u"LIMIT"); }},
    {"rowid", "SQL Server tables have no rowid: name the row by the table's key",
     [](const Stmt &t, int i) {
         return anyWord(t, i, {u"ROWID", u"_ROWID_", u"OID"});
     }},
    {"true/false", "T-SQL has no Boolean literals: a bound value, or 1 and 0",
     [](const Stmt &t, int i) {
         return anyWord(t, i, {u"TRUE", u"FALSE"});
     }},
    {"TEXT(n)", "SQL Server's TEXT takes no length (and is a large object): NVARCHAR(n)",
     [](const Stmt &t, int i) { return call(t, i, {u"TEXT"}); }},
    {"DATEVALUE", "T-SQL has no DATEVALUE: a bound date, or a literal the rewrite makes 'yyyymmdd'",
     [](const Stmt &t, int i) { return isWord(t, i, u"DATEVALUE"); }},
    {"&", "& is T-SQL's bitwise AND, not the joining of texts: +",
     [](const Stmt &t, int i) { return isPunct(t, i, u"&"); }},
    {"#date#", "T-SQL has no #date# literals: a bound date or 'yyyymmdd'",
     [](const Stmt &t, int i) { return t[i].kind == Tok::Hash; }},
    {"||", "|| joins no texts in T-SQL: +", [](const Stmt &t, int i) { return isPunct(t, i, u"||"); }},
    {"\"text\"", "with QUOTED_IDENTIFIER on, a text in double quotes names a column: apostrophes",
     [](const Stmt &t, int i) { return t[i].kind == Tok::Quoted; }},
    {"Access or SQLite function", "a function SQL Server does not have",
     [](const Stmt &t, int i) {
         return call(t, i, {u"NZ",       u"IFNULL",       u"MID",      u"UCASE",  u"LCASE",
                            u"INSTR",    u"VAL",          u"CDBL",     u"CINT",   u"CLNG",
                            u"CSTR",     u"CDATE",        u"CCUR",     u"CBOOL",  u"SUBSTR",
                            u"STRFTIME", u"JULIANDAY",    u"NOW",      u"DATE",   u"DATESERIAL",
                            u"SWITCH",   u"GROUP_CONCAT", u"PRINTF",   u"TYPEOF", u"INT",
                            u"FIX",      u"SGN",          u"CHR",      u"LENGTH", u"TOTAL",
                            u"RANDOM",   u"HEX",          u"DATETIME", u"TIME",   u"LAST_INSERT_ROWID",
                            u"CHANGES",  u"TRIM",         u"FORMAT"});
     }},
    {"DATEDIFF/DATEADD interval", "T-SQL names the interval with a keyword (D, M, YYYY), not a text",
     [](const Stmt &t, int i) {
         if (!call(t, i, {u"DATEDIFF", u"DATEADD", u"DATEPART"}))
             return false;
         const int a = next(t, next(t, i));
         return a >= 0 && t[a].kind == Tok::Text;
     }},
    {"GK.<table>",
     "the ledger is named GK only after FROM, where the rewrite puts its catalog; elsewhere "
     "the server finds no schema GK",
     [](const Stmt &t, int i) {
         if (!isWord(t, i, u"GK") || !isPunct(t, i + 1, u"."))
             return false;
         return !isWord(t, i + 2, u"DBO") && !isPunct(t, i - 1, u".");
     }},
    {"SQLite's own", "a statement or clause only SQLite knows",
     [](const Stmt &t, int i) {
         return anyWord(t, i, {u"PRAGMA", u"SQLITE_MASTER", u"GLOB", u"AUTOINCREMENT", u"NOCASE"}) ||
                (isWord(t, i, u"INSERT") && isWord(t, next(t, i), u"OR")) ||
                (isWord(t, i, u"ON") && isWord(t, next(t, i), u"CONFLICT")) ||
                (isWord(t, i, u"COLLATE") && isWord(t, next(t, i), u"SL"));
     }},
    {"Access type", "an Access column type: MONEY, BIT, NVARCHAR(MAX), INT IDENTITY, INT or FLOAT there",
     [](const Stmt &t, int i) {
         return isDdl(t) && (anyWord(t, i, {u"CURRENCY", u"YESNO", u"MEMO", u"COUNTER", u"LONG", u"BYTE"}) ||
                             (isWord(t, i, u"DOUBLE") && !isWord(t, next(t, i), u"PRECISION")));
     }},
    {"DISTINCTROW", "Access's own word", [](const Stmt &t, int i) { return isWord(t, i, u"DISTINCTROW"); }},
    {"DELETE *", "T-SQL deletes FROM a table without *",
     [](const Stmt &t, int i) { return isWord(t, i, u"DELETE") && isPunct(t, next(t, i), u"*"); }},
    {"UPDATE ... JOIN", "T-SQL's UPDATE takes its joins after FROM, not before SET",
     [](const Stmt &t, int i) {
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
     [](const Stmt &t, int i) {
         const int a = next(t, i);
         return isWord(t, i, u"LIKE") && a >= 0 && t[a].kind == Tok::Text &&
                (t[a].text.contains(u'*') || t[a].text.contains(u'?'));
     }},
    {"IN 'file'", "an Access database file named in the statement reaches no server",
     [](const Stmt &t, int i) {
         const int a = next(t, i);
         return isWord(t, i, u"IN") && a >= 0 && t[a].kind == Tok::Text;
     }},

    // Conditions.
    {"comparison dangling or chained",
     "a comparison needs a value on each side and one comparison at a time (x = 1 AND y = 2)",
     [](const Stmt &t, int i) {
         // @variable = value assigns (EXEC @r = procedure @parameter = value).
         const int before = prev(t, i);
         if (!comparison(t, i) || isDdl(t) || (before >= 0 && t[before].text.startsWith(u'@')))
             return false;
         const int j = next(t, i);
         if (isWord(t, i, u"IS"))
             return false; // its own rule
         if (before < 0)
             return true; // nothing before it to compare
         if (j < 0 || conditionEnd(t, j) || comparison(t, j))
             return true;
         for (int k = j; k >= 0; k = next(t, k)) {
             if (comparison(t, k))
                 return true;
             if (isPunct(t, k, u"(") && t.match[k] > 0) {
                 k = t.match[k];
                 continue;
             }
             if (!operandPart(t, k))
                 return false;
         }
         return false;
     }},
    {"IS between two values", "T-SQL's IS tests only for NULL (IS NULL, IS NOT NULL): =",
     [](const Stmt &t, int i) {
         if (!isWord(t, i, u"IS"))
             return false;
         int j = next(t, i);
         if (isWord(t, j, u"NOT"))
             j = next(t, j);
         return !isWord(t, j, u"NULL") || comparison(t, next(t, j));
     }},
    {"value as a condition", "T-SQL tests no bare value or column: compare it (x <> 0)",
     [](const Stmt &t, int i) {
         if (anyWord(t, i, {u"WHERE", u"HAVING"}) || joinOn(t, i))
             return !conditionOk(t, next(t, i));
         if (isWord(t, i, u"WHEN")) {
             const int c = caseOf(t, i);
             return c >= 0 && isWord(t, next(t, c), u"WHEN") && !conditionOk(t, next(t, i));
         }
         if (anyWord(t, i, {u"AND", u"OR"}) && !isDdl(t) && !betweensAnd(t, i))
             return !conditionOk(t, next(t, i));
         return false;
     }},

    // Statements and syntax of SQLite alone.
    {"REPLACE INTO", "T-SQL has no REPLACE statement: UPDATE, or DELETE and INSERT",
     [](const Stmt &t, int i) { return isWord(t, i, u"REPLACE") && isWord(t, next(t, i), u"INTO"); }},
    {"RETURNING", "T-SQL returns written rows with OUTPUT, not RETURNING",
     [](const Stmt &t, int i) { return isWord(t, i, u"RETURNING"); }},
    {"ATTACH", "a server attaches no database files from a statement",
     [](const Stmt &t, int i) {
         return i == first(t) && anyWord(t, i, {u"ATTACH", u"DETACH"});
     }},
    {"CREATE TEMP TABLE", "T-SQL's temporary tables are named #name",
     [](const Stmt &t, int i) {
         return isWord(t, i, u"CREATE") && anyWord(t, next(t, i), {u"TEMP", u"TEMPORARY"});
     }},
    {"SQLite trigger", "T-SQL triggers fire AFTER or INSTEAD OF a statement and raise errors with THROW",
     [](const Stmt &t, int i) {
         return call(t, i, {u"RAISE"}) || (isWord(t, i, u"FOR") && isWord(t, next(t, i), u"EACH")) ||
                (isWord(t, i, u"TRIGGER") && isWord(t, prev(t, i), u"CREATE") && [&] {
                    for (int k = next(t, i); k >= 0; k = next(t, k))
                        if (anyWord(t, k, {u"BEFORE", u"BEGIN"}))
                            return true;
                    return false;
                }());
     }},
    {"IF NOT EXISTS", "SQL Server 2008 to 2014 know no IF [NOT] EXISTS in CREATE and DROP",
     [](const Stmt &t, int i) {
         return isWord(t, i, u"IF") && anyWord(t, prev(t, i), {u"TABLE", u"INDEX", u"VIEW", u"TRIGGER"});
     }},
    {"SAVEPOINT", "T-SQL saves a point of a transaction with SAVE TRANSACTION",
     [](const Stmt &t, int i) {
         return isWord(t, i, u"SAVEPOINT") || (i == first(t) && isWord(t, i, u"RELEASE")) ||
                (isWord(t, i, u"ROLLBACK") && isWord(t, next(t, i), u"TO"));
     }},
    {"INDEXED BY", "T-SQL names an index as a table hint: WITH (INDEX(...))",
     [](const Stmt &t, int i) { return isWord(t, i, u"INDEXED"); }},
    {"pragma function", "SQL Server's catalog is read through INFORMATION_SCHEMA or sys.columns",
     [](const Stmt &t, int i) { return t[i].kind == Tok::Word && t[i].upper.startsWith(u"PRAGMA_"); }},
    {"x'..'", "T-SQL writes binary values as 0x41",
     [](const Stmt &t, int i) {
         return isWord(t, i, u"X") && i + 1 < t.size() && t[i + 1].kind == Tok::Text;
     }},
    {"`name`", "T-SQL names in brackets, not back-quotes",
     [](const Stmt &t, int i) { return isPunct(t, i, u"`"); }},
    {"==", "T-SQL compares with one =", [](const Stmt &t, int i) { return isPunct(t, i, u"=="); }},
    {"NULLS LAST", "T-SQL sorts Null first and has no NULLS FIRST or LAST",
     [](const Stmt &t, int i) {
         return isWord(t, i, u"NULLS") && anyWord(t, next(t, i), {u"FIRST", u"LAST"});
     }},
    {"WITH RECURSIVE", "T-SQL's common table expressions are recursive without the word",
     [](const Stmt &t, int i) { return isWord(t, i, u"WITH") && isWord(t, next(t, i), u"RECURSIVE"); }},
    {"CURRENT_DATE", "T-SQL has CURRENT_TIMESTAMP and GETDATE(), no CURRENT_DATE or CURRENT_TIME",
     [](const Stmt &t, int i) {
         return anyWord(t, i, {u"CURRENT_DATE", u"CURRENT_TIME"});
     }},

    // Functions the server reads otherwise.
    {"CAST AS TEXT/BLOB", "T-SQL casts to NVARCHAR(n) or VARBINARY(n)",
     [](const Stmt &t, int i) {
         if (!call(t, i, {u"CAST", u"CONVERT"}))
             return false;
         const int open = next(t, i);
         for (int k = next(t, open); k >= 0 && k < t.match[open]; k = next(t, k)) {
             if (isPunct(t, k, u"(") && t.match[k] > 0)
                 k = t.match[k];
             else if ((isWord(t, k, u"AS") || (isWord(t, i, u"CONVERT") && k == next(t, open))) &&
                      anyWord(t, isWord(t, k, u"AS") ? next(t, k) : k, {u"TEXT", u"BLOB", u"NTEXT"}))
                 return true;
         }
         return false;
     }},
    {"ROUND with one argument", "T-SQL's ROUND needs the number of decimals",
     [](const Stmt &t, int i) { return call(t, i, {u"ROUND"}) && argumentCommas(t, i) == 0; }},
    {"MAX/MIN of two values", "T-SQL's MAX and MIN are aggregates of one argument: CASE WHEN",
     [](const Stmt &t, int i) {
         return call(t, i, {u"MAX", u"MIN"}) && argumentCommas(t, i) > 0;
     }},
    {"LTRIM/RTRIM of characters", "SQL Server before 2022 trims only blanks",
     [](const Stmt &t, int i) {
         return call(t, i, {u"LTRIM", u"RTRIM"}) && argumentCommas(t, i) > 0;
     }},
    {"SUBSTRING with two arguments", "T-SQL's SUBSTRING needs its length",
     [](const Stmt &t, int i) { return call(t, i, {u"SUBSTRING"}) && argumentCommas(t, i) == 1; }},
    {"GETDATE with arguments", "T-SQL's GETDATE() takes none: DATEADD for days after a date",
     [](const Stmt &t, int i) { return call(t, i, {u"GETDATE"}) && !isPunct(t, next(t, next(t, i)), u")"); }},

    // The structure of a statement.
    {"derived table without alias", "T-SQL names every derived table: (SELECT ...) AS x",
     [](const Stmt &t, int i) {
         if (!isPunct(t, i, u"(") || t.match[i] < 0 || !isWord(t, next(t, i), u"SELECT") ||
             !anyWord(t, prev(t, i), {u"FROM", u"JOIN"}))
             return false;
         const int n = next(t, t.match[i]);
         if (n < 0 || t[n].kind == Tok::Punct)
             return true;
         return t[n].kind == Tok::Word && keyword(t[n]) && t[n].upper != u"AS";
     }},
    {"IN ()", "T-SQL's IN needs at least one value",
     [](const Stmt &t, int i) {
         const int a = next(t, i);
         return isWord(t, i, u"IN") && isPunct(t, a, u"(") && t.match[a] == next(t, a);
     }},
    {"ORDER BY in a subquery", "T-SQL orders a subquery only with TOP",
     [](const Stmt &t, int i) {
         if (!isWord(t, i, u"ORDER") || !isWord(t, next(t, i), u"BY"))
             return false;
         // The select this ORDER BY closes opens its parentheses.
         const int p = t.parent[i];
         const int s = next(t, p);
         if (p < 0 || !isWord(t, s, u"SELECT"))
             return false;
         int a = next(t, s);
         if (anyWord(t, a, {u"DISTINCT", u"ALL"}))
             a = next(t, a);
         return !isWord(t, a, u"TOP");
     }},
    {"DISTINCT ... ORDER BY", "with SELECT DISTINCT, T-SQL orders only by the items of the list",
     [](const Stmt &t, int i) {
         if (!isWord(t, i, u"SELECT") || !isWord(t, next(t, i), u"DISTINCT"))
             return false;
         int from = -1;
         const QList<Item> items = selectList(t, i, &from);
         const int order = clauseOf(t, i, u"ORDER", u"BY");
         if (order < 0)
             return false;
         for (const Item &it : items)
             if (it.expr == u"*" || it.expr.endsWith(u".*"))
                 return false;
         // (x) is x; a column is named with or without its table.
         auto tail = [](QString e) {
             while (e.startsWith(u'(') && e.endsWith(u')')) {
                 int depth = 0;
                 bool outer = true;
                 for (qsizetype k = 0; k + 1 < e.size() && outer; ++k) {
                     depth += e[k] == u'(' ? 1 : e[k] == u')' ? -1 : 0;
                     outer = depth > 0;
                 }
                 if (!outer)
                     break;
                 e = e.mid(1, e.size() - 2);
             }
             return e.mid(e.lastIndexOf(u'.') + 1);
         };
         for (const auto &[b, e] : byList(t, next(t, order))) {
             int end = e;
             const int last = prev(t, end);
             if (anyWord(t, last, {u"ASC", u"DESC"}))
                 end = last;
             if (b < 0)
                 continue;
             const QString x = joined(t, b, end);
             if (x.isEmpty() || (t[b].kind == Tok::Number && (next(t, b) < 0 || next(t, b) >= end)))
                 continue;
             const bool listed = std::any_of(items.begin(), items.end(), [&](const Item &it) {
                 return it.expr == x || tail(it.expr) == tail(x) ||
                        (it.alias >= 0 && joined(t, it.alias, it.alias + 1) == x);
             });
             if (!listed)
                 return true;
         }
         return false;
     }},
    {"GROUP BY position", "T-SQL groups by expressions, not by the position of an item",
     [](const Stmt &t, int i) {
         if (!isWord(t, i, u"GROUP") || !isWord(t, next(t, i), u"BY"))
             return false;
         for (const auto &[b, e] : byList(t, next(t, i)))
             if (b >= 0 && t[b].kind == Tok::Number && (next(t, b) < 0 || next(t, b) >= e))
                 return true;
         return false;
     }},
    {"select alias in WHERE", "T-SQL's WHERE sees the columns of FROM, not the aliases of the list",
     [](const Stmt &t, int i) {
         if (!isWord(t, i, u"SELECT"))
             return false;
         int from = -1;
         const QList<Item> items = selectList(t, i, &from);
         const int where = clauseOf(t, i, u"WHERE");
         if (where < 0)
             return false;
         QSet<QString> aliases;
         for (const Item &it : items) {
             if (it.alias < 0)
                 continue;
             QString a = t[it.alias].kind == Tok::Bracket
                             ? t[it.alias].text.mid(1, t[it.alias].text.size() - 2).toUpper()
                             : t[it.alias].upper;
             const QString own = it.expr.mid(it.expr.lastIndexOf(u'.') + 1).remove(u'[').remove(u']');
             if (a != own)
                 aliases.insert(a);
         }
         if (aliases.isEmpty())
             return false;
         const int level = t.parent[where];
         for (int k = next(t, where); k >= 0; k = next(t, k)) {
             if (t.parent[k] != level && !(t.parent[k] > where))
                 break;
             if (isPunct(t, k, u"(") && t.match[k] > 0 && isWord(t, next(t, k), u"SELECT")) {
                 k = t.match[k];
                 continue;
             }
             if (t.parent[k] == level &&
                 (isPunct(t, k, u"}") || anyWord(t, k, {u"GROUP", u"ORDER", u"HAVING", u"UNION"})))
                 break;
             QString name;
             if (t[k].kind == Tok::Word && !keyword(t[k]))
                 name = t[k].upper;
             else if (t[k].kind == Tok::Bracket)
                 name = t[k].text.mid(1, t[k].text.size() - 2).toUpper();
             if (name.isEmpty() || !aliases.contains(name) || isPunct(t, prev(t, k), u".") ||
                 isPunct(t, next(t, k), u".") || isPunct(t, next(t, k), u"("))
                 continue;
             if (!t.isColumn || !(*t.isColumn)(name))
                 return true;
         }
         return false;
     }},
    {"column beside an aggregate", "T-SQL takes a column beside an aggregate only with GROUP BY",
     [](const Stmt &t, int i) {
         if (!isWord(t, i, u"SELECT") || clauseOf(t, i, u"GROUP", u"BY") >= 0)
             return false;
         int from = -1;
         const QList<Item> items = selectList(t, i, &from);
         if (std::none_of(items.begin(), items.end(),
                          [&](const Item &it) { return hasAggregate(t, it.b, it.e); }))
             return false;
         return std::any_of(items.begin(), items.end(), [&](const Item &it) { return bareColumn(t, it); });
     }},

    {"column not grouped",
     "T-SQL takes in the list, HAVING and ORDER BY of a grouped select only the grouped expressions and "
     "aggregates",
     [](const Stmt &t, int i) { return isWord(t, i, u"SELECT") && ungroupedSelect(t, i); }},
    {"comparison as a value",
     "T-SQL has no Boolean values: a comparison stands only as a condition (CASE WHEN x = 1 THEN 1 ELSE 0 "
     "END; SELECT x = 1 names a column x there)",
     [](const Stmt &t, int i) { return comparisonAsValue(t, i); }},
    {"aggregate of a subquery", "T-SQL aggregates no subquery and no other aggregate",
     [](const Stmt &t, int i) { return aggregateOfSubquery(t, i); }},

    // Limits.
    {"1000 rows of VALUES", "T-SQL takes at most 1,000 rows in one VALUES",
     [](const Stmt &t, int i) {
         if (!isWord(t, i, u"VALUES"))
             return false;
         int rows = 0;
         for (int k = next(t, i); isPunct(t, k, u"(") && t.match[k] > 0;) {
             ++rows;
             k = next(t, t.match[k]);
             if (!isPunct(t, k, u","))
                 break;
             k = next(t, k);
         }
         return rows > 1000;
     }},
    // The grammar of the server's statements, where SQLite's is wider.
    {"CAST to a type the server lacks", "T-SQL converts to FLOAT, INT, BIT, MONEY, NVARCHAR(n), DATETIME ...",
     [](const Stmt &t, int i) {
         if (!call(t, i, {u"CAST"}))
             return false;
         const int open = next(t, i);
         for (int k = next(t, open); k >= 0 && k < t.match[open]; k = next(t, k)) {
             if (isPunct(t, k, u"(") && t.match[k] > 0)
                 k = t.match[k];
             else if (isWord(t, k, u"AS"))
                 return anyWord(t, next(t, k),
                                {u"BOOLEAN", u"BOOL", u"CURRENCY", u"LONG", u"STRING", u"YESNO", u"MEMO",
                                 u"BYTE", u"SINGLE", u"CLOB", u"VARCHAR2", u"NUMBER", u"DOUBLE"}) &&
                        !isWord(t, next(t, next(t, k)), u"PRECISION");
         }
         return false;
     }},
    {"NATURAL JOIN or USING", "T-SQL joins only with ON",
     [](const Stmt &t, int i) {
         return (isWord(t, i, u"NATURAL") &&
                 anyWord(t, next(t, i), {u"JOIN", u"INNER", u"LEFT", u"RIGHT"})) ||
                (isWord(t, i, u"USING") && isPunct(t, next(t, i), u"(") && !isDdl(t));
     }},
    {"JOIN without ON", "T-SQL's INNER and OUTER JOIN need ON (CROSS JOIN takes none)",
     [](const Stmt &t, int i) {
         if (!isWord(t, i, u"JOIN") || isDdl(t) || isWord(t, prev(t, i), u"CROSS"))
             return false;
         const int level = t.parent[i];
         for (int k = next(t, i); k >= 0; k = next(t, k)) {
             if (t.parent[k] != level)
                 return true; // the level closed
             if (isPunct(t, k, u"(") && t.match[k] > 0) {
                 k = t.match[k];
                 continue;
             }
             if (isWord(t, k, u"ON"))
                 return false;
             if (isWord(t, k, u"USING"))
                 return false; // its own rule
             if (anyWord(t, k,
                         {u"JOIN", u"WHERE", u"GROUP", u"ORDER", u"HAVING", u"UNION", u"EXCEPT", u"INTERSECT",
                          u"SET"}) ||
                 isPunct(t, k, u";") || isPunct(t, k, u"}"))
                 return true;
         }
         return true;
     }},
    {"column twice", "T-SQL names a column once in SET, in INSERT's list and in ORDER BY",
     [](const Stmt &t, int i) {
         auto name = [&](int k) {
             const QString x = t[k].kind == Tok::Bracket ? t[k].text.mid(1, t[k].text.size() - 2).toUpper()
                                                         : t[k].text.toUpper();
             return x;
         };
         QSet<QString> seen;
         if (isWord(t, i, u"SET") && isWord(t, first(t), u"UPDATE")) {
             // Each item's target: the name before its "=".
             const int level = t.parent[i];
             int target = -1;
             for (int k = next(t, i); k >= 0; k = next(t, k)) {
                 if (t.parent[k] != level || anyWord(t, k, {u"WHERE", u"FROM", u"OUTPUT"}) ||
                     isPunct(t, k, u";"))
                     break;
                 if (isPunct(t, k, u"(") && t.match[k] > 0) {
                     k = t.match[k];
                     continue;
                 }
                 if (isPunct(t, k, u"=") && target >= 0) {
                     if (seen.contains(name(target)))
                         return true;
                     seen.insert(name(target));
                     target = -2; // the value follows
                 } else if (isPunct(t, k, u",")) {
                     target = -1;
                 } else if (target != -2 && (t[k].kind == Tok::Word || t[k].kind == Tok::Bracket)) {
                     target = k;
                 }
             }
             return false;
         }
         if (isWord(t, i, u"INSERT")) {
             int k = next(t, i);
             if (isWord(t, k, u"INTO"))
                 k = next(t, k);
             k = next(t, k); // the table
             while (isPunct(t, k, u".") || (k >= 0 && isPunct(t, prev(t, k), u".")))
                 k = next(t, k);
             if (!isPunct(t, k, u"(") || t.match[k] < 0)
                 return false;
             for (int c = next(t, k); c >= 0 && c < t.match[k]; c = next(t, c))
                 if (t[c].kind == Tok::Word || t[c].kind == Tok::Bracket) {
                     if (seen.contains(name(c)))
                         return true;
                     seen.insert(name(c));
                 }
             return false;
         }
         if (isWord(t, i, u"ORDER") && isWord(t, next(t, i), u"BY")) {
             for (const auto &[b, e] : byList(t, next(t, i))) {
                 int end = e;
                 if (anyWord(t, prev(t, end), {u"ASC", u"DESC"}))
                     end = prev(t, end);
                 if (b < 0)
                     continue;
                 const QString x = joined(t, b, end);
                 if (seen.contains(x))
                     return true;
                 seen.insert(x);
             }
         }
         return false;
     }},
    {"DDL of another dialect",
     "T-SQL writes ALTER TABLE t ADD c type, sp_rename, SELECT ... INTO, DROP INDEX t.i, typed columns and "
     "indexes on columns",
     [](const Stmt &t, int i) {
         if (!isDdl(t))
             return false;
         if (isWord(t, i, u"ADD") && isWord(t, next(t, i), u"COLUMN"))
             return true;
         if (isWord(t, i, u"RENAME"))
             return true;
         const int f = first(t);
         if (i == f && isWord(t, i, u"CREATE") && isWord(t, next(t, i), u"TABLE")) {
             // CREATE TABLE x AS SELECT; a column without its type.
             const int name = next(t, next(t, i));
             int k = next(t, name);
             while (isPunct(t, k, u".") ||
                    (k >= 0 && isPunct(t, prev(t, k), u".") && t[k].kind != Tok::Punct))
                 k = next(t, k);
             if (isWord(t, k, u"AS"))
                 return true;
             if (!isPunct(t, k, u"(") || t.match[k] < 0)
                 return false;
             int start = next(t, k);
             for (int c = start; c >= 0 && c <= t.match[k]; c = next(t, c)) {
                 if (isPunct(t, c, u"(") && t.match[c] > 0 && c != k) {
                     c = t.match[c] - 1;
                     continue;
                 }
                 if (isPunct(t, c, u",") || c == t.match[k]) {
                     if (start >= 0 && start < c && next(t, start) == c &&
                         !anyWord(t, start, {u"PRIMARY", u"CONSTRAINT", u"UNIQUE", u"FOREIGN", u"CHECK"}))
                         return true; // a name alone
                     start = next(t, c);
                 }
             }
             return false;
         }
         if (i == f && isWord(t, i, u"DROP") && isWord(t, next(t, i), u"INDEX")) {
             const int name = next(t, next(t, i));
             return !isPunct(t, next(t, name), u".") && !isWord(t, next(t, name), u"ON");
         }
         if (isWord(t, i, u"INDEX") &&
             anyWord(t, prev(t, i), {u"CREATE", u"UNIQUE", u"CLUSTERED", u"NONCLUSTERED"})) {
             int on = next(t, i);
             while (on >= 0 && !isWord(t, on, u"ON"))
                 on = next(t, on);
             int open = on;
             while (open >= 0 && !isPunct(t, open, u"("))
                 open = next(t, open);
             if (open < 0 || t.match[open] < 0)
                 return false;
             for (int c = next(t, open); c >= 0 && c < t.match[open]; c = next(t, c))
                 if (t[c].kind == Tok::Punct && !isPunct(t, c, u","))
                     return true; // an expression, not a column
             return false;
         }
         return false;
     }},
    {"derived table column unnamed or twice", "T-SQL names each column of a derived table or CTE once",
     [](const Stmt &t, int i) {
         if (!isPunct(t, i, u"(") || t.match[i] < 0 || !isWord(t, next(t, i), u"SELECT"))
             return false;
         const int before = prev(t, i);
         const bool derived = anyWord(t, before, {u"FROM", u"JOIN"}) ||
                              (isWord(t, before, u"AS") && !isPunct(t, prev(t, before), u")") &&
                               [&] {
                                   // WITH name AS (SELECT ...), name AS (SELECT ...)
                                   const int n = prev(t, before);
                                   const int w = prev(t, n);
                                   return isWord(t, w, u"WITH") || isPunct(t, w, u",");
                               }() &&
                               isWord(t, first(t), u"WITH"));
         if (!derived)
             return false;
         // A CTE with its own list of names names its columns there.
         if (isWord(t, before, u"AS") && isPunct(t, prev(t, before), u")"))
             return false;
         int from = -1;
         QSet<QString> names;
         for (const Item &it : selectList(t, next(t, i), &from)) {
             if (it.expr == u"*" || it.expr.endsWith(u".*"))
                 continue;
             QString n;
             if (it.alias >= 0)
                 n = t[it.alias].kind == Tok::Bracket
                         ? t[it.alias].text.mid(1, t[it.alias].text.size() - 2).toUpper()
                         : t[it.alias].text.toUpper();
             else if (plainOperand(t, it.b, it.e) && t[it.b].kind != Tok::Number && !isPunct(t, it.b, u"?"))
                 n = it.expr.mid(it.expr.lastIndexOf(u'.') + 1).remove(u'[').remove(u']');
             if (n.isEmpty() || names.contains(n))
                 return true;
             names.insert(n);
         }
         return false;
     }},

    {"identity value",
     "the server gives an IDENTITY column its values itself: no INSERT names it or fills every column "
     "without a list, no UPDATE changes it (the program sends no SET IDENTITY_INSERT)",
     [](const Stmt &t, int i) { return identityWritten(t, i); }},

    {"server's own statement",
     "BACKUP, RESTORE, USE, DBCC and the system procedures run on a real server only",
     [](const Stmt &t, int i) {
         if (i != first(t))
             return false;
         const int p = anyWord(t, i, {u"EXEC", u"EXECUTE"}) ? next(t, i) : -1;
         return anyWord(t, i, {u"BACKUP", u"RESTORE", u"USE", u"DBCC"}) ||
                (t[i].kind == Tok::Word && t[i].upper.startsWith(u"SP_") &&
                 !anyWord(t, i, {u"SP_GETAPPLOCK", u"SP_RELEASEAPPLOCK"})) ||
                (p >= 0 && t[p].kind == Tok::Word && t[p].upper.startsWith(u"SP_") &&
                 !anyWord(t, p, {u"SP_GETAPPLOCK", u"SP_RELEASEAPPLOCK"})) ||
                (p >= 0 && t[p].text.startsWith(u'@') && [&] {
                    for (int k = next(t, p); k >= 0; k = next(t, k))
                        if (t[k].kind == Tok::Word && t[k].upper.startsWith(u"SP_"))
                            return !anyWord(t, k, {u"SP_GETAPPLOCK", u"SP_RELEASEAPPLOCK"});
                    return false;
                }());
     }},
    {"statement kind",
     "a statement the program does not send to the server (SELECT, INSERT, UPDATE, DELETE, "
     "WITH, the templates' DDL, EXEC)",
     [](const Stmt &t, int i) {
         return i == first(t) && !isPunct(t, i, u"(") &&
                !anyWord(t, i,
                         {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"WITH", u"CREATE", u"ALTER", u"DROP",
                          u"EXEC", u"EXECUTE", u"BEGIN", u"COMMIT", u"ROLLBACK", u"SET", u"DECLARE", u"SHAPE",
                          u"TRUNCATE"});
     }},
    {"2100 parameters", "SQL Server takes at most 2,100 parameters in one request",
     [](const Stmt &t, int i) {
         if (i != first(t))
             return false;
         int n = 0;
         for (const Tok &k : t)
             n += k.kind == Tok::Punct && k.text == u"?" ? 1 : 0;
         return n > 2100;
     }},
};

// Whether [b, e) is a column alone (name, table.name or [name]), a number or a parameter.
bool plainOperand(const Stmt &t, int b, int e)
{
    QList<int> k;
    for (int x = b; x >= 0 && x < e; x = next(t, x))
        k << x;
    if (k.size() == 1)
        return t[k[0]].kind == Tok::Word || t[k[0]].kind == Tok::Bracket || t[k[0]].kind == Tok::Number ||
               isPunct(t, k[0], u"?");
    return k.size() == 3 && isPunct(t, k[1], u".") && t[k[2]].kind != Tok::Punct;
}

// The server compares, sorts and groups a text expression in the collation of its column (the
// database's Slovenian, case-insensitive one), where SQLite takes an expression as binary: an
// aliased expression of a select list and an expression of ORDER BY or GROUP BY get it written out.
// The texts to put before each token (and after the last).
std::vector<QString> collations(const Stmt &t)
{
    std::vector<QString> at(size_t(t.size()) + 1);
    auto collate = [&](int b, int e) {
        if (b < 0 || e <= b || plainOperand(t, b, e))
            return;
        at[size_t(b)] += u'(';
        at[size_t(e)].prepend(QStringLiteral(") COLLATE SL "));
    };
    for (int i = 0; i < t.size(); ++i) {
        if (isWord(t, i, u"SELECT")) {
            int from = -1;
            for (const Item &it : selectList(t, i, &from)) {
                if (it.alias < 0 || it.expr == u"*" || it.expr.endsWith(u".*"))
                    continue;
                collate(it.b, isWord(t, prev(t, it.alias), u"AS") ? prev(t, it.alias) : it.alias);
            }
        } else if (comparison(t, i) && !isWord(t, i, u"IS") && !isDdl(t) &&
                   !(prev(t, i) >= 0 && t[prev(t, i)].text.startsWith(u'@'))) {
            // A text compared with an expression: the value on the right carries the collation,
            // which SQLite then takes for the comparison. Values, parameters and columns compare in
            // their column's collation already.
            const int b = next(t, i), e = operandEnd(t, i);
            if (b >= 0 && e > b && !(isPunct(t, b, u"(") && isWord(t, next(t, b), u"SELECT")) &&
                (t[b].kind == Tok::Text || !plainOperand(t, b, e)))
                collate(b, e);
        } else if (anyWord(t, i, {u"ORDER", u"GROUP"}) && isWord(t, next(t, i), u"BY") &&
                   !isWord(t, prev(t, t.parent[i]), u"OVER")) {
            for (const auto &[b, e] : byList(t, next(t, i))) {
                int end = e;
                if (anyWord(t, prev(t, end), {u"ASC", u"DESC"}))
                    end = prev(t, end);
                // The blank before the end belongs outside the parentheses.
                while (end > b && t[end - 1].kind == Tok::Space)
                    --end;
                collate(b, end);
            }
        }
    }
    return at;
}

// The end (exclusive) of the operand that starts after token `i`: a sign, then a parenthesis, a call,
// a CASE, a name (with its table) or a value.
int operandEnd(const Stmt &t, int i)
{
    int k = next(t, i);
    while (isPunct(t, k, u"-") || isPunct(t, k, u"+"))
        k = next(t, k);
    if (k < 0)
        return -1;
    if (isPunct(t, k, u"("))
        return t.match[k] < 0 ? -1 : t.match[k] + 1;
    if (isWord(t, k, u"CASE"))
        return caseEnd(t, k) < 0 ? -1 : caseEnd(t, k) + 1;
    if (t[k].kind == Tok::Word && isPunct(t, next(t, k), u"(")) {
        const int open = next(t, k);
        return t.match[open] < 0 ? -1 : t.match[open] + 1;
    }
    if (t[k].kind == Tok::Punct && !isPunct(t, k, u"?"))
        return -1;
    while (isPunct(t, next(t, k), u".") && next(t, next(t, k)) >= 0)
        k = next(t, next(t, k));
    return k + 1;
}

// The start of the operand that ends at token `i` (a value, a name, a call, parentheses, a CASE, with
// its sign), or -1.
int operandStart(const Stmt &t, int i)
{
    int k = i;
    if (k < 0)
        return -1;
    if (isPunct(t, k, u")")) {
        k = t.match[k];
        if (k < 0)
            return -1;
        if (prev(t, k) >= 0 && t[prev(t, k)].kind == Tok::Word && !keyword(t[prev(t, k)]))
            k = prev(t, k); // a call
    } else if (isWord(t, k, u"END")) {
        int level = 0;
        for (k = prev(t, k); k >= 0; k = prev(t, k)) {
            if (isPunct(t, k, u")") && t.match[k] >= 0)
                k = t.match[k];
            else if (isWord(t, k, u"END"))
                ++level;
            else if (isWord(t, k, u"CASE") && level-- == 0)
                break;
        }
        if (k < 0)
            return -1;
    } else if (t[k].kind == Tok::Word || t[k].kind == Tok::Bracket) {
        if (keyword(t[k]) && !isWord(t, k, u"NULL"))
            return -1;
        while (isPunct(t, prev(t, k), u".") && prev(t, prev(t, k)) >= 0)
            k = prev(t, prev(t, k));
    } else if (t[k].kind != Tok::Number && t[k].kind != Tok::Text && !isPunct(t, k, u"?")) {
        return -1;
    }
    // A sign of its own, not a subtraction.
    const int p = prev(t, k);
    if (isPunct(t, p, u"-") || isPunct(t, p, u"+")) {
        const int q = prev(t, p);
        const bool sign = q < 0 ||
                          (t[q].kind == Tok::Punct && !isPunct(t, q, u")") && !isPunct(t, q, u"?")) ||
                          (t[q].kind == Tok::Word && keyword(t[q]) && !isWord(t, q, u"NULL"));
        if (sign)
            k = p;
    }
    return k;
}

// Division on the server: integers give an integer, and a divisor of zero stops the statement,
// where SQLite's rewrite divides in floating point and gives Null. The left operand runs back over
// the multiplications and divisions before it, as they bind. Gives the divisions rewritten.
QSet<int> divisions(const Stmt &t, std::vector<QString> &at)
{
    QSet<int> out;
    for (int i = 0; i < t.size(); ++i) {
        if (!isPunct(t, i, u"/"))
            continue;
        const int b = next(t, i), e = operandEnd(t, i);
        if (b < 0 || e <= b)
            continue;
        int start = operandStart(t, prev(t, i));
        while (start >= 0 && (isPunct(t, prev(t, start), u"*") || isPunct(t, prev(t, start), u"/") ||
                              isPunct(t, prev(t, start), u"%")))
            start = operandStart(t, prev(t, prev(t, start)));
        if (start < 0) {
            at[size_t(b)] += QStringLiteral("rv_sdivisor(");
            at[size_t(e)].prepend(u')');
            continue;
        }
        at[size_t(start)] += QStringLiteral("rv_sdiv(");
        at[size_t(e)].prepend(u')');
        out.insert(i);
    }
    return out;
}

// A subquery used as a value stops the statement on the server when it gives two rows, where SQLite
// takes the first: each such subquery (one that may give more rows than one, with no subquery of its
// own) is asked for a second row as well. `pos` holds where each token starts in `out`.
void singleRows(const Stmt &t, const std::vector<qsizetype> &pos, QString &out)
{
    std::vector<std::pair<qsizetype, QString>> edits;
    for (int open = 0; open < t.size(); ++open) {
        if (!isPunct(t, open, u"(") || t.match[open] < 0 || !isWord(t, next(t, open), u"SELECT"))
            continue;
        const int before = prev(t, open), close = t.match[open], select = next(t, open);
        const bool value =
            before >= 0 &&
            (comparison(t, before) ||
             (t[before].kind == Tok::Punct &&
              (isPunct(t, before, u"+") || isPunct(t, before, u"-") || isPunct(t, before, u"*") ||
               isPunct(t, before, u"/") || isPunct(t, before, u",") || isPunct(t, before, u"("))) ||
             anyWord(t, before, {u"SELECT", u"THEN", u"ELSE", u"WHEN"})) &&
            !isWord(t, before, u"IS") &&
            !(isPunct(t, before, u"(") && anyWord(t, prev(t, before), {u"IN", u"EXISTS"}));
        if (!value)
            continue;
        bool simple = true;
        for (int k = next(t, select); k >= 0 && k < close && simple; k = next(t, k))
            simple = !(isPunct(t, k, u"(") && isWord(t, next(t, k), u"SELECT")) &&
                     !anyWord(t, k, {u"UNION", u"EXCEPT", u"INTERSECT", u"TOP", u"LIMIT"});
        int from = -1;
        const QList<Item> items = selectList(t, select, &from);
        if (!simple || from < 0 || items.size() != 1 ||
            (hasAggregate(t, items[0].b, items[0].e) && clauseOf(t, select, u"GROUP", u"BY") < 0))
            continue;
        const QString rest = out.mid(pos[size_t(from)], pos[size_t(close)] - pos[size_t(from)]);
        edits.push_back({pos[size_t(open)], QStringLiteral("rv_sone(")});
        edits.push_back({pos[size_t(close)] + 1,
                         QStringLiteral(", (SELECT 1 ") + rest + QStringLiteral(" LIMIT 1 OFFSET 1))")});
    }
    std::stable_sort(edits.begin(), edits.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[at, text] : edits)
        out.insert(at, text);
}

// A text literal at i where the server converts it to a number: beside - * / %, beside + with a number,
// or compared with a column (converted when the column's value is a number). Texts that start with a
// digit (dates, codes) stay as they are.
QString textBesideNumber(const Stmt &t, int i, const QString &literal, bool compared = true)
{
    const int p = prev(t, i), n = next(t, i);
    auto arithmetic = [&](int k) {
        return isPunct(t, k, u"-") || isPunct(t, k, u"*") || isPunct(t, k, u"/") || isPunct(t, k, u"%");
    };
    const bool numberBeside =
        (n >= 0 && isPunct(t, n, u"+") && next(t, n) >= 0 && t[next(t, n)].kind == Tok::Number) ||
        (isPunct(t, p, u"+") && prev(t, p) >= 0 && t[prev(t, p)].kind == Tok::Number);
    if (arithmetic(n) || (arithmetic(p) && operandStart(t, prev(t, p)) >= 0) || numberBeside)
        return QStringLiteral("rv_snum(") + literal + u')';
    if (!compared)
        return literal;
    if (comparison(t, p) && !isWord(t, p, u"IS")) {
        const int e = prev(t, p), b = operandStart(t, e);
        if (b >= 0 && plainOperand(t, b, e + 1) && t[b].kind != Tok::Number && !isPunct(t, b, u"?") &&
            !t[b].text.startsWith(u'@'))
            return QStringLiteral("rv_sconv(") + joinedText(t, b, e + 1) + QStringLiteral(", ") + literal +
                   u')';
    }
    if (comparison(t, n) && !isWord(t, n, u"IS")) {
        const int b = next(t, n), e = operandEnd(t, n);
        if (b >= 0 && e > b && plainOperand(t, b, e) && t[b].kind != Tok::Number && !isPunct(t, b, u"?"))
            return QStringLiteral("rv_sconv(") + joinedText(t, b, e) + QStringLiteral(", ") + literal + u')';
    }
    return literal;
}

// The server converts a value written into a column to the column's type: a money column keeps four
// decimals and a DECIMAL(p,s) column s (rounded as the server rounds), an integer column the whole part, a
// yes/no column 1 or 0, a date column a date (a text that is none stops the statement). SQLite keeps what it
// is given.
std::pair<QString, QString> conversionInto(const QString &declared)
{
    const QString type = declared.section(u'(', 0, 0).trimmed();
    if (type == u"CURRENCY" || type == u"MONEY")
        return {QStringLiteral("rv_scast("), QStringLiteral(", 'money')")};
    if (type == u"DECIMAL" || type == u"NUMERIC")
        return {QStringLiteral("rv_scast("),
                QStringLiteral(", '%1')").arg(QString(declared).remove(u' ').toLower())};
    if (type == u"INTEGER" || type == u"INT" || type == u"LONG")
        return {QStringLiteral("rv_scast("), QStringLiteral(", 'int')")};
    if (type == u"SMALLINT" || type == u"SHORT")
        return {QStringLiteral("rv_scast("), QStringLiteral(", 'smallint')")};
    if (type == u"BYTE" || type == u"TINYINT")
        return {QStringLiteral("rv_scast("), QStringLiteral(", 'tinyint')")};
    if (type == u"YESNO" || type == u"BIT")
        return {QStringLiteral("rv_scast("), QStringLiteral(", 'bit')")};
    if (dateType(type))
        return {QStringLiteral("rv_sdatetime("), QStringLiteral(")")};
    return {};
}

void assignments(const Stmt &t, std::vector<QString> &at)
{
    if (!t.columns)
        return;
    int after = -1;
    const QString table = writtenTable(t, &after);
    if (table.isEmpty())
        return;
    const QList<Column> &columns = columnsOf(t, table);
    auto wrap = [&](const QString &column, int b, int e) {
        if (b < 0 || e <= b || (next(t, b) >= e && anyWord(t, b, {u"NULL", u"DEFAULT"})))
            return;
        for (const Column &c : columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                const auto [before, behind] = conversionInto(c.type);
                if (before.isEmpty())
                    return;
                // Around everything else the value holds (a collation of its first operand too).
                at[size_t(b)].prepend(before);
                at[size_t(e)] += behind;
                return;
            }
    };
    if (isWord(t, first(t), u"UPDATE")) {
        for (const Assignment &a : setItems(t))
            wrap(a.column, a.b, a.e);
        return;
    }
    if (!isPunct(t, after, u"(") || t.match[after] < 0 || isWord(t, next(t, after), u"SELECT"))
        return;
    QStringList names;
    for (int c = next(t, after); c >= 0 && c < t.match[after]; c = next(t, c))
        if (t[c].kind == Tok::Word || t[c].kind == Tok::Bracket)
            names << bareName(t[c]);
    int k = next(t, t.match[after]);
    if (isWord(t, k, u"SELECT")) {
        int from = -1;
        const QList<Item> items = selectList(t, k, &from);
        for (int n = 0; n < items.size() && n < names.size(); ++n) {
            const Item &it = items[n];
            wrap(names[n], it.b,
                 it.alias < 0                          ? it.e
                 : isWord(t, prev(t, it.alias), u"AS") ? prev(t, it.alias)
                                                       : it.alias);
        }
        return;
    }
    if (!isWord(t, k, u"VALUES"))
        return;
    for (int row = next(t, k); isPunct(t, row, u"(") && t.match[row] > 0;) {
        int n = 0, b = next(t, row);
        for (int c = b; c >= 0 && c <= t.match[row]; c = next(t, c)) {
            if (isPunct(t, c, u"(") && t.match[c] > 0 && c != row) {
                c = t.match[c];
                continue;
            }
            if (isPunct(t, c, u",") || c == t.match[row]) {
                if (n < names.size())
                    wrap(names[n], b, c);
                ++n;
                b = next(t, c);
            }
        }
        row = next(t, t.match[row]);
        if (!isPunct(t, row, u","))
            break;
        row = next(t, row);
    }
}

// Whether the value at i is compared with a date on the server (=, <, BETWEEN ...), which converts
// it to a date.
bool dateCompared(const Stmt &t, int i)
{
    if (!t.columns)
        return false;
    const int p = prev(t, i), n = next(t, i);
    if (comparison(t, p) && !isWord(t, p, u"IS")) {
        const int e = prev(t, p), b = operandStart(t, e);
        if (b >= 0 && dateOperand(t, b, e + 1))
            return true;
    }
    if (comparison(t, n) && !isWord(t, n, u"IS")) {
        const int b = next(t, n), e = operandEnd(t, n);
        if (b >= 0 && e > b && dateOperand(t, b, e))
            return true;
    }
    int between = isWord(t, p, u"BETWEEN") ? p : -1;
    if (isWord(t, p, u"AND") && betweensAnd(t, p))
        for (int k = prev(t, p); k >= 0 && between < 0; k = prev(t, k)) {
            if (isPunct(t, k, u")") && t.match[k] >= 0)
                k = t.match[k];
            else if (isWord(t, k, u"BETWEEN"))
                between = k;
        }
    if (between >= 0) {
        const int e = prev(t, between), b = operandStart(t, e);
        return b >= 0 && dateOperand(t, b, e + 1);
    }
    // An item of IN's list.
    const int open = t.parent[i];
    if (open >= 0 && isWord(t, prev(t, open), u"IN") && (isPunct(t, p, u"(") || isPunct(t, p, u","))) {
        int in = prev(t, open);
        if (isWord(t, prev(t, in), u"NOT"))
            in = prev(t, in);
        const int e = prev(t, in), b = operandStart(t, e);
        return b >= 0 && dateOperand(t, b, e + 1);
    }
    return false;
}

// Whether the column a name at i stands for holds text.
bool textColumn(const Stmt &t, int i)
{
    const QString type = columnType(t, i).section(u'(', 0, 0).trimmed();
    return type == u"TEXT" || type == u"MEMO" || type == u"NVARCHAR" || type == u"VARCHAR" ||
           type == u"NCHAR" || type == u"CHAR";
}

// Parameters and text columns compared with a date: the server converts the bound value, or the
// column's every value, to a date. (A value SET writes is converted as written.)
void dateParameters(const Stmt &t, std::vector<QString> &at)
{
    QSet<int> written;
    for (const Assignment &a : setItems(t))
        written.insert(a.b);
    for (int i = 0; i < t.size(); ++i) {
        if (written.contains(i))
            continue;
        int b = i;
        if (!isPunct(t, i, u"?")) {
            if (!textColumn(t, i))
                continue;
            b = operandStart(t, i); // with its table
        }
        if (b >= 0 && (dateCompared(t, b) || (b != i && dateCompared(t, i)))) {
            at[size_t(b)] += QStringLiteral("rv_sdatetime(");
            at[size_t(i) + 1].prepend(u')');
        }
    }
}

// + and - with a date on the server add and take days (a date less a date is the date that far after
// 1 January 1900), where SQLite reads the date's text as a number. Gives the operators rewritten.
QSet<int> dateArithmetic(const Stmt &t, std::vector<QString> &at)
{
    QSet<int> out;
    QHash<int, int> startOf; // an operator rewritten -> where its left operand starts
    for (int i = 0; i < t.size(); ++i) {
        if (!isPunct(t, i, u"+") && !isPunct(t, i, u"-"))
            continue;
        const int le = prev(t, i);
        int lb = operandStart(t, le);
        if (lb < 0 || lb == i)
            continue; // a sign
        bool leftDate = false;
        const int before = prev(t, lb);
        if ((isPunct(t, before, u"+") || isPunct(t, before, u"-")) && startOf.contains(before)) {
            lb = startOf[before]; // a date already: date + 1 + 2
            leftDate = true;
        } else {
            while (lb >= 0 && (isPunct(t, prev(t, lb), u"*") || isPunct(t, prev(t, lb), u"/") ||
                               isPunct(t, prev(t, lb), u"%")))
                lb = operandStart(t, prev(t, prev(t, lb)));
            if (lb < 0)
                continue;
            leftDate = dateOperand(t, lb, le + 1);
        }
        const int rb = next(t, i);
        int re = operandEnd(t, i);
        if (rb < 0 || re <= rb)
            continue;
        bool extended = false;
        for (int op = next(t, re - 1); isPunct(t, op, u"*") || isPunct(t, op, u"/") || isPunct(t, op, u"%");
             op = next(t, re - 1)) {
            const int e = operandEnd(t, op);
            if (e <= op)
                break;
            re = e;
            extended = true;
        }
        if (!leftDate && (extended || !dateOperand(t, rb, re)))
            continue;
        at[size_t(lb)] += isPunct(t, i, u"+") ? QStringLiteral("rv_sdtadd(") : QStringLiteral("rv_sdtsub(");
        at[size_t(re)].prepend(u')');
        startOf.insert(i, lb);
        out.insert(i);
    }
    return out;
}

// CONVERT(type, value[, style]): the type becomes a text, and whether the value is a date (which the
// file database keeps as text) its last argument. The first argument's tokens, by the CONVERT.
QHash<int, QPair<QString, int>> conversions(const Stmt &t, std::vector<QString> &at)
{
    QHash<int, QPair<QString, int>> out;
    for (int i = 0; i < t.size(); ++i) {
        if (!call(t, i, {u"CONVERT"}))
            continue;
        const int open = next(t, i), close = t.match[open];
        if (close < 0)
            continue;
        int commas[2] = {-1, -1}, n = 0;
        for (int k = next(t, open); k >= 0 && k < close; k = next(t, k)) {
            if (isPunct(t, k, u"(") && t.match[k] > 0)
                k = t.match[k];
            else if (isPunct(t, k, u",") && n < 2)
                commas[n++] = k;
        }
        if (commas[0] < 0)
            continue;
        const int valueEnd = commas[1] >= 0 ? commas[1] : close;
        int e = valueEnd;
        while (e > commas[0] && t[e - 1].kind == Tok::Space)
            --e;
        const bool date = dateOperand(t, next(t, commas[0]), e);
        out.insert(i, {joined(t, next(t, open), commas[0]).toLower(), commas[0]});
        at[size_t(close)] += commas[1] >= 0 ? QStringLiteral(", %1").arg(date ? 1 : 0)
                                            : QStringLiteral(", NULL, %1").arg(date ? 1 : 0);
    }
    return out;
}

// The server's names of a date's parts as the file database's DATEDIFF takes them.
QString accessInterval(const QString &part)
{
    static const QHash<QString, QString> kParts = {
        {"YEAR", "yyyy"}, {"YY", "yyyy"}, {"YYYY", "yyyy"}, {"QUARTER", "q"},   {"QQ", "q"}, {"Q", "q"},
        {"MONTH", "m"},   {"MM", "m"},    {"M", "m"},       {"DAYOFYEAR", "d"}, {"DY", "d"}, {"Y", "d"},
        {"DAY", "d"},     {"DD", "d"},    {"D", "d"},       {"WEEKDAY", "d"},   {"DW", "d"}, {"W", "d"},
        {"WEEK", "ww"},   {"WK", "ww"},   {"WW", "ww"},     {"HOUR", "h"},      {"HH", "h"}, {"MINUTE", "n"},
        {"MI", "n"},      {"N", "n"},     {"SECOND", "s"},  {"SS", "s"},        {"S", "s"},
    };
    return kParts.value(part, part.toLower());
}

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
                                    const QString &original,
                                    const std::function<bool(const QString &)> &isColumn)
{
    return forSqlite(serverSql, connectionString, original, Schema{isColumn, {}});
}

QString SqlServerStandIn::forSqlite(const QString &serverSql, const QString &connectionString,
                                    const QString &original, const Schema &schema)
{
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
        for (const RuleDef &r : kRules) {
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
