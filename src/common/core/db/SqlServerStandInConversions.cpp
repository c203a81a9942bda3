// Where the server converts, compares, divides or counts otherwise than SQLite, the rewrite into
// SQLite's form writes out what the server does: each pass gives the texts to put before each token.

#include "SqlServerStandInInternal.h"

#include <QDate>

namespace db::standin
{

namespace
{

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

// Whether the column a name at i stands for holds text.
bool textColumn(const Stmt &t, int i)
{
    const QString type = columnType(t, i).section(u'(', 0, 0).trimmed();
    return type == u"TEXT" || type == u"MEMO" || type == u"NVARCHAR" || type == u"VARCHAR" ||
           type == u"NCHAR" || type == u"CHAR";
}

} // namespace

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
QString textBesideNumber(const Stmt &t, int i, const QString &literal, bool compared)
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

} // namespace db::standin
