// Reading a statement as the server receives it: its tokens, the pairs of its parentheses, the
// tables and columns it names, and the parts of its grammar the rules and the rewrite look at.

#include "SqlServerStandInInternal.h"

#include <algorithm>

namespace db::standin
{

namespace
{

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

} // namespace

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
int clauseOf(const Stmt &t, int select, QStringView word, QStringView word2)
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

} // namespace db::standin
