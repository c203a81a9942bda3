#include "ShapeEngine.h"

#include "AccessToSqlite.h"
#include "AdoTypes.h"
#include "DbError.h"
#include "Money.h"
#include "Recordset.h"

#include <QHash>
#include <cmath>

namespace db
{

namespace
{

[[noreturn]] void fail(const QString &what)
{
    throw DbError(ErrSql, QStringLiteral("Napaka v ukazu SHAPE: %1").arg(what));
}

// Counts one level of nesting for as long as it lives; too deep a command is an error, not a crash.
struct Nesting {
    int &depth;
    explicit Nesting(int &d) : depth(d)
    {
        if (++depth > MaxNesting) {
            --depth;
            fail(QStringLiteral("ukaz je pregloboko gnezden (več kot %1 ravni)").arg(MaxNesting));
        }
    }
    ~Nesting() { --depth; }
    Nesting(const Nesting &) = delete;
    Nesting &operator=(const Nesting &) = delete;
};

// ---- lexer ----------------------------------------------------------------

struct Lexer {
    const QString &s;
    int i = 0;
    int depth = 0;
    explicit Lexer(const QString &text) : s(text) {}

    void skipWs()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
    }
    bool atEnd()
    {
        skipWs();
        return i >= s.size();
    }
    QChar peek()
    {
        skipWs();
        return i < s.size() ? s[i] : QChar();
    }
    bool eat(QChar c)
    {
        if (peek() == c) {
            ++i;
            return true;
        }
        return false;
    }
    void expect(QChar c)
    {
        if (!eat(c))
            fail(QStringLiteral("pričakovan znak '%1' na mestu %2").arg(c).arg(i + 1));
    }
    // A word (letters, digits, _, . ) as written.
    QString word()
    {
        skipWs();
        int st = i;
        while (i < s.size() &&
               (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('.') ||
                s[i] == QLatin1Char('[') || s[i] == QLatin1Char(']')))
            ++i;
        return s.mid(st, i - st);
    }
    bool peekWord(const char *w)
    {
        skipWs();
        int save = i;
        QString got = word();
        i = save;
        return got.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool eatWord(const char *w)
    {
        skipWs();
        int save = i;
        if (word().compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
        i = save;
        return false;
    }
    // Text up to the bracket that closes `open` (nested pairs counted), quotes
    // may hold brackets; the outer brackets are not part of it.
    QString enclosed(QChar open, QChar close)
    {
        expect(open);
        int depth = 1, st = i;
        QChar quote;
        while (i < s.size()) {
            QChar c = s[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == open) {
                ++depth;
            } else if (c == close && --depth == 0) {
                QString out = s.mid(st, i - st);
                ++i;
                return out;
            }
            ++i;
        }
        fail(QStringLiteral("manjka zaključni '%1'").arg(close));
    }
    QString braced() { return enclosed(QLatin1Char('{'), QLatin1Char('}')); }
    QString parenthesised() { return enclosed(QLatin1Char('('), QLatin1Char(')')); }
};

// ---- a small evaluator for CALC ---------------------------------------------

struct CalcEval {
    const QString &s;
    int i = 0;
    int depth = 0;
    const std::function<QVariant(const QString &)> &field;
    CalcEval(const QString &text, const std::function<QVariant(const QString &)> &f) : s(text), field(f) {}

    void ws()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
    }
    static bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }
    static double num(const QVariant &v)
    {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? -1 : 0;
        return v.toDouble();
    }
    QVariant expr()
    {
        Nesting level(depth);
        return orExpr();
    }
    QVariant orExpr()
    {
        QVariant a = andExpr();
        for (;;) {
            ws();
            if (matchWord("OR")) {
                QVariant b = andExpr();
                a = QVariant(num(a) != 0 || num(b) != 0);
            } else
                return a;
        }
    }
    QVariant andExpr()
    {
        QVariant a = cmpExpr();
        for (;;) {
            ws();
            if (matchWord("AND")) {
                QVariant b = cmpExpr();
                a = QVariant(num(a) != 0 && num(b) != 0);
            } else
                return a;
        }
    }
    bool matchWord(const char *w)
    {
        int n = int(strlen(w));
        if (s.mid(i, n).compare(QLatin1String(w), Qt::CaseInsensitive) == 0 &&
            (i + n >= s.size() || !s[i + n].isLetterOrNumber())) {
            i += n;
            return true;
        }
        return false;
    }
    QVariant cmpExpr()
    {
        QVariant a = addExpr();
        ws();
        static const char *ops[] = {"<=", ">=", "<>", "=", "<", ">"};
        for (const char *op : ops) {
            int n = int(strlen(op));
            if (s.mid(i, n) == QLatin1String(op)) {
                i += n;
                QVariant b = addExpr();
                if (isNull(a) || isNull(b))
                    return QVariant();
                int c;
                if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
                    c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
                else
                    c = num(a) < num(b) ? -1 : (num(a) > num(b) ? 1 : 0);
                QString o = QLatin1String(op);
                bool r = o == QLatin1String("=")    ? c == 0
                         : o == QLatin1String("<>") ? c != 0
                         : o == QLatin1String("<")  ? c < 0
                         : o == QLatin1String(">")  ? c > 0
                         : o == QLatin1String("<=") ? c <= 0
                                                    : c >= 0;
                return QVariant(r);
            }
        }
        return a;
    }
    QVariant addExpr()
    {
        QVariant a = mulExpr();
        for (;;) {
            ws();
            if (i < s.size() &&
                (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-') || s[i] == QLatin1Char('&'))) {
                QChar op = s[i++];
                QVariant b = mulExpr();
                if (op == QLatin1Char('&')) {
                    a = QVariant((isNull(a) ? QString() : a.toString()) +
                                 (isNull(b) ? QString() : b.toString()));
                } else if (isNull(a) || isNull(b)) {
                    a = QVariant();
                } else if (op == QLatin1Char('+') && a.typeId() == QMetaType::QString &&
                           b.typeId() == QMetaType::QString) {
                    a = QVariant(a.toString() + b.toString());
                } else {
                    a = QVariant(op == QLatin1Char('+') ? num(a) + num(b) : num(a) - num(b));
                }
            } else
                return a;
        }
    }
    QVariant mulExpr()
    {
        QVariant a = unary();
        for (;;) {
            ws();
            if (i < s.size() && (s[i] == QLatin1Char('*') || s[i] == QLatin1Char('/'))) {
                QChar op = s[i++];
                QVariant b = unary();
                if (isNull(a) || isNull(b))
                    a = QVariant();
                else if (op == QLatin1Char('*'))
                    a = QVariant(num(a) * num(b));
                else if (num(b) == 0)
                    fail(QStringLiteral("deljenje z nič v CALC"));
                else
                    a = QVariant(num(a) / num(b));
            } else
                return a;
        }
    }
    QVariant unary()
    {
        Nesting level(depth);
        ws();
        if (i < s.size() && s[i] == QLatin1Char('-')) {
            ++i;
            QVariant v = unary();
            return isNull(v) ? v : QVariant(-num(v));
        }
        if (matchWord("NOT")) {
            QVariant v = unary();
            return isNull(v) ? v : QVariant(num(v) == 0);
        }
        return primary();
    }
    QVariant primary()
    {
        ws();
        if (i >= s.size())
            fail(QStringLiteral("nepopoln izraz CALC"));
        QChar c = s[i];
        if (c == QLatin1Char('(')) {
            ++i;
            QVariant v = expr();
            ws();
            if (i >= s.size() || s[i] != QLatin1Char(')'))
                fail(QStringLiteral("manjka ')' v CALC"));
            ++i;
            return v;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QChar q = c;
            ++i;
            QString out;
            while (i < s.size()) {
                if (s[i] == q) {
                    if (i + 1 < s.size() && s[i + 1] == q) {
                        out += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    return QVariant(out);
                }
                out += s[i++];
            }
            fail(QStringLiteral("nezaključen niz v CALC"));
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            int st = i;
            while (i < s.size() && (s[i].isDigit() || s[i] == QLatin1Char('.')))
                ++i;
            return QVariant(s.mid(st, i - st).toDouble());
        }
        int st = i;
        while (i < s.size() &&
               (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('.')))
            ++i;
        QString name = s.mid(st, i - st);
        if (name.isEmpty())
            fail(QStringLiteral("nepričakovan znak '%1' v CALC").arg(c));
        ws();
        if (i < s.size() && s[i] == QLatin1Char('(')) {
            ++i;
            QList<QVariant> args;
            ws();
            if (i < s.size() && s[i] == QLatin1Char(')')) {
                ++i;
            } else {
                for (;;) {
                    args << expr();
                    ws();
                    if (i < s.size() && s[i] == QLatin1Char(',')) {
                        ++i;
                        continue;
                    }
                    if (i < s.size() && s[i] == QLatin1Char(')')) {
                        ++i;
                        break;
                    }
                    fail(QStringLiteral("manjka ')' v CALC"));
                }
            }
            const QString f = name.toUpper();
            if (f == QLatin1String("IIF") && args.size() == 3)
                return (!isNull(args[0]) && num(args[0]) != 0) ? args[1] : args[2];
            if (f == QLatin1String("ISNULL") && args.size() == 1)
                return QVariant(isNull(args[0]));
            if (f == QLatin1String("ABS") && args.size() == 1)
                return isNull(args[0]) ? QVariant() : QVariant(std::fabs(num(args[0])));
            fail(QStringLiteral("neznana funkcija %1 v CALC").arg(name));
        }
        if (name.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (name.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        if (name.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            return QVariant();
        return field(name);
    }
};

// ---- the command tree ---------------------------------------------------------

struct ShapeNode;

struct Relation {
    std::shared_ptr<ShapeNode> child;
    QString name;
    QList<QPair<QString, QString>> keys; // parent column, child column
};

struct Aggregate {
    QString function; // ANY, SUM, MAX, MIN, COUNT, AVG, CALC
    QString chapter;  // for chapter aggregates
    QString column;
    QString expression; // CALC
    QString name;
};

struct ShapeNode {
    QString sql;                      // a plain command
    std::shared_ptr<ShapeNode> inner; // SHAPE ( SHAPE ... )
    QString alias;
    QList<Relation> relations;
    QList<Aggregate> aggregates; // APPEND aggregates and CALC in order with relations
    QList<int> order;            // >=0 relation index, <0 -(aggregate index+1): field order
    bool compute = false;
    QStringList byColumns;
};

std::shared_ptr<ShapeNode> parseShape(Lexer &lx);

// A child command: {sql} or a nested shape in parentheses or bare.
std::shared_ptr<ShapeNode> parseCommand(Lexer &lx)
{
    Nesting level(lx.depth);
    if (lx.peek() == QLatin1Char('{')) {
        auto n = std::make_shared<ShapeNode>();
        n->sql = lx.braced();
        return n;
    }
    if (lx.peekWord("SHAPE"))
        return parseShape(lx);
    if (lx.peek() == QLatin1Char('(')) {
        lx.expect(QLatin1Char('('));
        auto n = parseCommand(lx);
        lx.expect(QLatin1Char(')'));
        return n;
    }
    fail(QStringLiteral("pričakovan ukaz v zavitih oklepajih na mestu %1").arg(lx.i + 1));
}

Aggregate parseAggregate(Lexer &lx, const QString &fn)
{
    Aggregate a;
    a.function = fn.toUpper();
    QString inside = lx.parenthesised().trimmed();
    if (a.function == QLatin1String("CALC")) {
        a.expression = inside;
    } else {
        int dot = inside.indexOf(QLatin1Char('.'));
        if (dot < 0)
            fail(QStringLiteral("agregat %1 mora navesti poglavje in polje").arg(fn));
        a.chapter = inside.left(dot).trimmed();
        a.column = inside.mid(dot + 1).trimmed();
    }
    if (lx.eatWord("AS"))
        a.name = lx.word();
    if (a.name.isEmpty())
        a.name = a.function == QLatin1String("CALC") ? QStringLiteral("CALC") : a.column;
    return a;
}

void parseAppendList(Lexer &lx, ShapeNode &n, bool computeList)
{
    for (;;) {
        if (lx.peek() == QLatin1Char('(')) {
            // A relation: ( command [AS alias] RELATE p TO c, ... ) [AS name]
            lx.expect(QLatin1Char('('));
            Relation r;
            r.child = parseCommand(lx);
            if (lx.eatWord("AS"))
                r.name = lx.word();
            if (!lx.eatWord("RELATE"))
                fail(QStringLiteral("pričakovan RELATE"));
            for (;;) {
                QString p = lx.word();
                if (!lx.eatWord("TO"))
                    fail(QStringLiteral("pričakovan TO"));
                QString c = lx.word();
                if (p.isEmpty() || c.isEmpty())
                    fail(QStringLiteral("nepopolna povezava RELATE"));
                r.keys.append({p, c});
                if (!lx.eat(QLatin1Char(',')))
                    break;
            }
            lx.expect(QLatin1Char(')'));
            if (lx.eatWord("AS"))
                r.name = lx.word();
            if (r.name.isEmpty())
                r.name = QStringLiteral("Chapter%1").arg(n.relations.size() + 1);
            n.order.append(int(n.relations.size()));
            n.relations.append(r);
        } else {
            int save = lx.i;
            QString w = lx.word();
            if (w.isEmpty()) {
                lx.i = save;
                fail(QStringLiteral("nepričakovan znak na mestu %1").arg(lx.i + 1));
            }
            if (lx.peek() == QLatin1Char('(')) {
                Aggregate a = parseAggregate(lx, w);
                n.order.append(-int(n.aggregates.size()) - 1);
                n.aggregates.append(a);
            } else if (computeList) {
                // The chapter of the inner shape, named in the COMPUTE list.
                Aggregate a;
                a.function = QStringLiteral("CHAPTER");
                a.name = w;
                if (lx.eatWord("AS"))
                    a.name = lx.word();
                n.order.append(-int(n.aggregates.size()) - 1);
                n.aggregates.append(a);
            } else {
                fail(QStringLiteral("nepričakovana beseda \"%1\"").arg(w));
            }
        }
        if (!lx.eat(QLatin1Char(',')))
            break;
    }
}

std::shared_ptr<ShapeNode> parseShape(Lexer &lx)
{
    if (!lx.eatWord("SHAPE"))
        fail(QStringLiteral("pričakovan SHAPE"));
    auto n = std::make_shared<ShapeNode>();
    if (lx.peek() == QLatin1Char('{')) {
        n->sql = lx.braced();
    } else if (lx.peek() == QLatin1Char('(')) {
        lx.expect(QLatin1Char('('));
        n->inner = parseCommand(lx);
        lx.expect(QLatin1Char(')'));
    } else {
        fail(QStringLiteral("pričakovan '{' ali '(' za SHAPE"));
    }
    if (lx.eatWord("AS"))
        n->alias = lx.word();
    if (lx.eatWord("APPEND")) {
        parseAppendList(lx, *n, false);
    } else if (lx.eatWord("COMPUTE")) {
        n->compute = true;
        parseAppendList(lx, *n, true);
        if (lx.eatWord("BY")) {
            for (;;) {
                QString c = lx.word();
                if (c.isEmpty())
                    fail(QStringLiteral("pričakovano polje za BY"));
                n->byColumns << c;
                if (!lx.eat(QLatin1Char(',')))
                    break;
            }
        }
    }
    return n;
}

// ---- execution ------------------------------------------------------------

struct Built {
    std::shared_ptr<Recordset::Store> store;
    std::shared_ptr<std::vector<Field>> fields;
};

int fieldPos(const std::vector<Field> &fields, QString name)
{
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    for (int i = 0; i < int(fields.size()); ++i)
        if (fields[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        return fieldPos(fields, name.mid(dot + 1));
    return -1;
}

Built fromResult(QueryResult &&r)
{
    Built b;
    b.store = std::make_shared<Recordset::Store>();
    b.fields = std::make_shared<std::vector<Field>>();
    for (const ColumnInfo &c : r.columns)
        b.fields->push_back(fieldOf(c));
    b.store->rows.resize(size_t(r.rows.size()));
    for (qsizetype i = 0; i < r.rows.size(); ++i) {
        b.store->rows[size_t(i)].values = std::move(r.rows[i]);
        b.store->rows[size_t(i)].original.share(b.store->rows[size_t(i)].values);
    }
    return b;
}

int addField(Built &b, const QString &name, int type)
{
    Field f;
    f.name = name;
    f.type = type;
    f.definedSize = type == ado::adChapter ? 4 : 8;
    b.fields->push_back(f);
    for (auto &row : b.store->rows) {
        row.values.append(QVariant());
        row.original.append(QVariant());
    }
    return int(b.fields->size()) - 1;
}

void computeAggregate(Built &parent, int target, const Aggregate &a, const Recordset::Store::Chapter &ch)
{
    int col = fieldPos(*ch.childFields, a.column);
    if (col < 0)
        fail(QStringLiteral("polje \"%1\" ne obstaja v poglavju \"%2\"").arg(a.column, a.chapter));
    int ctype = (*ch.childFields)[size_t(col)].type;
    int outType = ctype;
    if (a.function == QLatin1String("SUM") || a.function == QLatin1String("AVG"))
        outType = ctype == ado::adCurrency ? ado::adCurrency : ado::adDouble;
    else if (a.function == QLatin1String("COUNT"))
        outType = ado::adInteger;
    (*parent.fields)[size_t(target)].type = outType;
    for (auto &row : parent.store->rows) {
        const auto it = ch.groups.constFind(relationKey(row.values, ch.parentKeyFields));
        const std::vector<int> empty;
        const std::vector<int> &members = it == ch.groups.constEnd() ? empty : it.value();
        QVariant out;
        if (a.function == QLatin1String("ANY")) {
            if (!members.empty())
                out = ch.child->rows[size_t(members.front())].values[col];
        } else if (a.function == QLatin1String("COUNT")) {
            out = QVariant(qlonglong(members.size()));
        } else {
            bool any = false;
            double sum = 0;
            Money amount; // currency adds exactly, in ten-thousandths, and refuses a total it cannot hold
            QVariant bestV;
            int n = 0;
            for (int m : members) {
                const QVariant &v = ch.child->rows[size_t(m)].values[col];
                if (!v.isValid() || v.isNull())
                    continue;
                double d = v.toDouble();
                if (a.function == QLatin1String("MAX") || a.function == QLatin1String("MIN")) {
                    if (!any ||
                        (a.function == QLatin1String("MAX") ? ado::compareValues(v, bestV, ctype) > 0
                                                            : ado::compareValues(v, bestV, ctype) < 0))
                        bestV = v;
                } else if (ctype == ado::adCurrency) {
                    amount += Money::fromDouble(d);
                } else {
                    sum += d;
                }
                any = true;
                ++n;
            }
            if (ctype == ado::adCurrency)
                sum = amount.toDouble();
            if (a.function == QLatin1String("SUM"))
                out = any ? QVariant(sum) : QVariant();
            else if (a.function == QLatin1String("AVG"))
                out = any ? QVariant(ctype == ado::adCurrency ? amount.dividedBy(n).toDouble() : sum / n)
                          : QVariant();
            else
                out = bestV;
        }
        row.values.ref(target) = out;
        row.original.ref(target) = out;
    }
}

Built build(const ShapeNode &node, Connection *cn, int lockType);

Recordset::Store::Chapter makeChapter(Built &parent, const Built &child, int field,
                                      const QList<QPair<QString, QString>> &keys, Connection *cn,
                                      const QString &source, int lockType)
{
    Recordset::Store::Chapter ch;
    ch.field = field;
    ch.child = child.store;
    ch.childFields = child.fields;
    ch.cn = cn;
    ch.source = source;
    ch.lockType = lockType;
    for (const auto &k : keys) {
        int p = fieldPos(*parent.fields, k.first);
        int c = fieldPos(*child.fields, k.second);
        if (p < 0)
            fail(QStringLiteral("polje \"%1\" ne obstaja v nadrejenem ukazu").arg(k.first));
        if (c < 0)
            fail(QStringLiteral("polje \"%1\" ne obstaja v podrejenem ukazu").arg(k.second));
        ch.parentKeyFields << p;
        ch.childKeyFields << c;
    }
    for (int i = 0; i < int(child.store->rows.size()); ++i)
        ch.groups[relationKey(child.store->rows[size_t(i)].values, ch.childKeyFields)].push_back(i);
    return ch;
}

Built build(const ShapeNode &node, Connection *cn, int lockType)
{
    Built b;
    if (!node.sql.isNull() && !node.inner)
        b = fromResult(cn->query(node.sql));
    else if (node.inner)
        b = build(*node.inner, cn, lockType);
    else
        fail(QStringLiteral("prazen ukaz"));

    if (node.compute) {
        // Parent rows are the distinct BY values of the inner rows, which become the chapter.
        Built inner = b;
        Built parent;
        parent.store = std::make_shared<Recordset::Store>();
        parent.fields = std::make_shared<std::vector<Field>>();
        QList<int> innerBy;
        for (const QString &c : node.byColumns) {
            int p = fieldPos(*inner.fields, c);
            if (p < 0)
                fail(QStringLiteral("polje \"%1\" za BY ne obstaja").arg(c));
            innerBy << p;
        }
        QHash<QString, int> seen;
        std::vector<QVector<QVariant>> byRows;
        for (const auto &row : inner.store->rows) {
            QString k = relationKey(row.values, innerBy);
            if (seen.contains(k))
                continue;
            seen.insert(k, int(byRows.size()));
            QVector<QVariant> v;
            for (int p : innerBy)
                v << row.values[p];
            byRows.push_back(v);
        }
        parent.store->rows.resize(byRows.size());
        // Fields in the listed order, then the BY columns.
        for (int o : node.order) {
            const Aggregate &a = node.aggregates[-o - 1];
            Field f;
            f.name = a.name;
            f.type = a.function == QLatin1String("CHAPTER") ? int(ado::adChapter) : int(ado::adDouble);
            parent.fields->push_back(f);
        }
        const int byStart = int(parent.fields->size());
        for (int k = 0; k < innerBy.size(); ++k) {
            Field f = (*inner.fields)[size_t(innerBy[k])];
            f.schema.clear();
            f.baseTable.clear();
            f.baseColumn.clear();
            parent.fields->push_back(f);
        }
        for (size_t r = 0; r < byRows.size(); ++r) {
            auto &row = parent.store->rows[r];
            row.values.resize(int(parent.fields->size()));
            for (int k = 0; k < innerBy.size(); ++k)
                row.values.ref(byStart + k) = byRows[r][k];
            row.original.share(row.values);
        }
        QList<QPair<QString, QString>> keys;
        for (int k = 0; k < innerBy.size(); ++k)
            keys.append(
                {(*parent.fields)[size_t(byStart + k)].name, (*inner.fields)[size_t(innerBy[k])].name});
        QString chapterName = node.alias;
        int chapterField = -1;
        for (int i = 0; i < int(node.order.size()); ++i) {
            const Aggregate &a = node.aggregates[-node.order[i] - 1];
            if (a.function == QLatin1String("CHAPTER")) {
                chapterField = i;
                chapterName = a.name;
            }
        }
        if (chapterField < 0) {
            Field f;
            f.name = chapterName.isEmpty() ? QStringLiteral("Chapter1") : chapterName;
            f.type = ado::adChapter;
            parent.fields->push_back(f);
            for (auto &row : parent.store->rows) {
                row.values.append(QVariant());
                row.original.append(QVariant());
            }
            chapterField = int(parent.fields->size()) - 1;
        }
        parent.store->chapters.push_back(
            makeChapter(parent, inner, chapterField, keys, cn, node.inner ? QString() : node.sql, lockType));
        const auto &ch = parent.store->chapters.back();
        for (int i = 0; i < int(node.order.size()); ++i) {
            const Aggregate &a = node.aggregates[-node.order[i] - 1];
            if (a.function == QLatin1String("CHAPTER") || a.function == QLatin1String("CALC"))
                continue;
            if (!a.chapter.isEmpty() && a.chapter.compare(chapterName, Qt::CaseInsensitive) != 0 &&
                a.chapter.compare(node.alias, Qt::CaseInsensitive) != 0)
                fail(QStringLiteral("poglavje \"%1\" ne obstaja").arg(a.chapter));
            computeAggregate(parent, i, a, ch);
        }
        return parent;
    }

    // APPEND: relations become chapter fields; aggregates read the chapters.
    QHash<QString, int> chapterByName;
    for (int o : node.order) {
        if (o >= 0) {
            const Relation &r = node.relations[o];
            Built child = build(*r.child, cn, lockType);
            int f = addField(b, r.name, ado::adChapter);
            b.store->chapters.push_back(makeChapter(b, child, f, r.keys, cn, r.child->sql, lockType));
            chapterByName.insert(r.name.toLower(), int(b.store->chapters.size()) - 1);
        } else {
            const Aggregate &a = node.aggregates[-o - 1];
            int f = addField(b, a.name, ado::adDouble);
            if (a.function == QLatin1String("CALC")) {
                std::function<QVariant(const QString &)> lookup;
                const std::vector<Field> &fields = *b.fields;
                for (auto &row : b.store->rows) {
                    lookup = [&](const QString &name) {
                        int p = fieldPos(fields, name);
                        if (p < 0)
                            fail(QStringLiteral("polje \"%1\" v CALC ne obstaja").arg(name));
                        return row.values[p];
                    };
                    CalcEval ev(a.expression, lookup);
                    QVariant v = ev.expr();
                    ev.ws();
                    if (ev.i < a.expression.size())
                        fail(QStringLiteral("odvečno besedilo v CALC"));
                    row.values.ref(f) = v;
                    row.original.ref(f) = v;
                }
                // The type follows the first value.
                for (const auto &row : b.store->rows) {
                    const QVariant &v = row.values[f];
                    if (v.isValid() && !v.isNull()) {
                        (*b.fields)[size_t(f)].type = v.typeId() == QMetaType::QString ? int(ado::adVarWChar)
                                                      : v.typeId() == QMetaType::Bool  ? int(ado::adBoolean)
                                                                                       : int(ado::adDouble);
                        break;
                    }
                }
                continue;
            }
            auto it = chapterByName.constFind(a.chapter.toLower());
            if (it == chapterByName.constEnd())
                fail(QStringLiteral("poglavje \"%1\" ne obstaja").arg(a.chapter));
            computeAggregate(b, f, a, b.store->chapters[size_t(it.value())]);
        }
    }
    return b;
}

} // namespace

void ShapeEngine::open(Recordset &rs, const QString &command, Connection *cn, int lockType)
{
    Lexer lx(command);
    auto node = parseShape(lx);
    if (!lx.atEnd())
        fail(QStringLiteral("odvečno besedilo za ukazom na mestu %1").arg(lx.i + 1));
    Built b = build(*node, cn, lockType);
    rs.m_tableDirect = false;
    rs.m_index.clear();
    rs.m_indexColumns.clear();
    rs.m_indexFieldPos.clear();
    rs.openOver(b.store, b.fields, nullptr, cn, command, lockType);
}

} // namespace db
