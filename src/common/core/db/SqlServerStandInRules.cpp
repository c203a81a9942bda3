// The statements SQL Server refuses (or runs with another meaning) that SQLite would take.

#include "SqlServerStandInInternal.h"

#include <algorithm>

namespace db::standin
{

namespace
{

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
    // Plain variables, not a structured binding: the lambda below takes them, which clang 14 refuses.
    for (const QPair<int, int> &item : byList(t, next(t, order))) {
        const int b = item.first;
        int e = item.second;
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

} // namespace

std::span<const RuleDef> ruleDefs()
{
    return kRules;
}

} // namespace db::standin
