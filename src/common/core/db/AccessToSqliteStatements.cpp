#include "AccessToSqliteTranslator.h"

#include "DbError.h"

#include <algorithm>

// Whole statements: the tables they name, Access's joined UPDATE and
// external-database clause, the columns an INSERT or UPDATE writes and the
// types of a query's result columns.
//
// Amounts: Jet keeps CURRENCY as a 64-bit count of ten-thousandths, so its
// sums are exact and every stored amount has four decimals. SQLite keeps them
// as REAL. Rather than change how amounts are stored, the rewrite lets SQLite
// compute with Jet's rules where the catalogue shows an amount: values written
// into a CURRENCY column pass rv_cur (rounded to four decimals, so what is
// compared later is exact), SUM and AVG of amounts become rv_csum and rv_cavg
// (added in ten-thousandths), MIN, MAX and sums or differences of amounts are
// rounded by rv_cur. The same place refuses texts longer than a TEXT(n)
// column (rv_txt), so statements and recordset writes share both rules.

namespace db
{

namespace lex
{

namespace
{

// One name of a dotted identifier, without its brackets.
QString part(QStringView v, T kind)
{
    if (kind == T::Bracket && v.size() >= 2)
        return v.mid(1, v.size() - (v.back() == u']' || v.back() == u'`' ? 2 : 1)).toString();
    return v.toString();
}

bool same(const QString &a, QStringView b)
{
    return QStringView(a).compare(b, Qt::CaseInsensitive) == 0;
}

QString externalSchemaNameImpl(const QString &file)
{
    return QStringLiteral("rvx_%1").arg(qHash(file.trimmed().toUpper(), 0) & 0xffffffffu, 8, 16,
                                        QLatin1Char('0'));
}

} // namespace

AccessTranslation Translator::run()
{
    t = tokenize(s);
    ordinal.assign(t.size(), 0);
    out.reserve(s.size() + s.size() / 8 + 16);
    const int n = int(t.size());
    // Statements at the top level, split by ";"; parameters are numbered per statement.
    int b = 0, number = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && tok(i).kind == T::LParen) {
            for (int k = i + 1; k < std::min(tok(i).match, n); ++k)
                if (tok(k).kind == T::Param)
                    ordinal[size_t(k)] = ++number;
            i = std::min(tok(i).match, n);
            if (i == n)
                --i; // an unclosed "(" runs to the end
            continue;
        }
        if (i < n && tok(i).kind == T::Param)
            ordinal[size_t(i)] = ++number;
        if (i == n || tok(i).kind == T::Semi) {
            statement(b, i);
            if (i < n)
                out += text(i);
            b = i + 1;
            number = 0;
        }
    }
    result.sql = std::move(out);
    return std::move(result);
}

void Translator::statement(int b, int e)
{
    stmtB = b;
    stmtE = e;
    tables.clear();
    tablePrefix.clear();
    skipTo.clear();
    const qsizetype stmtOut = out.size();
    scanTables(b, e);
    scanExternals(b, e);
    const int f = nextNonSpace(b, e);
    bool done = false;
    if (f < e && isWord(f, K_UPDATE))
        done = updateStatement(b, e);
    else if (f < e && isWord(f, K_INSERT))
        done = insertStatement(b, e);
    else if (f < e && isWord(f, K_SELECT) && catalog && stmtOut == 0)
        hintsPending = true;
    if (!done)
        list(b, e);
    hintsPending = false;
    finishStatement(stmtOut);
}

int Translator::dottedEnd(int i, int e) const
{
    if (i >= e || !(tok(i).kind == T::Word || tok(i).kind == T::Bracket))
        return i;
    int j = i + 1;
    while (j + 1 < e && tok(j).kind == T::Dot &&
           (tok(j + 1).kind == T::Word || tok(j + 1).kind == T::Bracket))
        j += 2;
    return j;
}

int Translator::findTop(int b, int e, uint8_t kw) const
{
    for (int i = b; i < e; ++i) {
        if (tok(i).kind == T::LParen) {
            i = std::min(tok(i).match, e);
            continue;
        }
        if (isWord(i, kw))
            return i;
    }
    return -1;
}

// The tables a statement names after FROM, JOIN, UPDATE and INTO, with their aliases.
void Translator::scanTables(int b, int e)
{
    auto readRef = [&](int j) {
        j = nextNonSpace(j, e);
        while (j < e && tok(j).kind == T::LParen)
            j = nextNonSpace(j + 1, e);
        if (j >= e || !isName(j))
            return -1;
        const int ne = dottedEnd(j, e);
        const int parts = (ne - j + 1) / 2;
        if (parts > 2)
            return -1;
        TableRef r;
        r.nameTok = j;
        r.nameEnd = ne;
        if (parts == 2) {
            r.schema = part(text(j), tok(j).kind);
            r.table = part(text(j + 2), tok(j + 2).kind);
        } else {
            r.table = part(text(j), tok(j).kind);
        }
        int a = nextNonSpace(ne, e);
        if (a < e && isWord(a, K_AS)) {
            a = nextNonSpace(a + 1, e);
            if (a < e && (tok(a).kind == T::Word || tok(a).kind == T::Bracket)) {
                r.alias = part(text(a), tok(a).kind);
                ++a;
            }
        } else if (a < e && isName(a) && tok(a).kind == T::Word) {
            const int after = nextNonSpace(a + 1, e);
            if (!(after < e && (tok(after).kind == T::LParen || tok(after).kind == T::Dot))) {
                r.alias = part(text(a), T::Word);
                ++a;
            }
        }
        tables.push_back(r);
        return a;
    };
    for (int i = b; i < e; ++i) {
        const Tok &k = tok(i);
        if (k.kind != T::Word)
            continue;
        if (k.kw == K_FROM) {
            int j = readRef(i + 1);
            while (j >= 0) {
                const int c = nextNonSpace(j, e);
                if (c >= e || tok(c).kind != T::Comma)
                    break;
                j = readRef(c + 1);
            }
        } else if (k.kw == K_JOIN || k.kw == K_UPDATE || k.kw == K_INTO) {
            readRef(i + 1);
        }
    }
}

// Access's "IN 'file'" after a table of FROM or INTO: the file is attached
// for the statement and its tables are named through the attached schema.
void Translator::scanExternals(int b, int e)
{
    for (int i = b; i < e; ++i) {
        if (!isWord(i, K_IN))
            continue;
        const int j = nextNonSpace(i + 1, e);
        if (j >= e || !(tok(j).kind == T::Str || tok(j).kind == T::DStr) || tok(j).len < 2)
            continue;
        const QChar q = s[tok(j).pos];
        const QString file = text(j).mid(1, tok(j).len - 2).toString().replace(QString(2, q), QString(q));
        // The clause belongs to the nearest FROM or INTO before it at the same depth.
        int clause = -1;
        for (int k = i - 1; k >= b; --k) {
            if (tok(k).kind == T::RParen && tok(k).match >= 0) {
                k = tok(k).match;
                continue;
            }
            if (tok(k).kind == T::LParen)
                break;
            if (isWord(k, K_FROM) || isWord(k, K_INTO)) {
                clause = k;
                break;
            }
        }
        if (clause < 0 || file.trimmed().isEmpty())
            continue;
        const QString schema = externalSchemaNameImpl(file);
        bool taken = false;
        for (TableRef &r : tables) {
            if (r.nameTok > clause && r.nameTok < i && r.schema.isEmpty()) {
                tablePrefix.insert(r.nameTok, schema);
                r.schema = schema;
                taken = true;
            }
        }
        // A clause no table of its FROM took (a quoted text where the table belongs) stays, and the
        // statement is refused as Access refuses it, rather than read from the local table.
        if (!taken)
            continue;
        skipTo.insert(i, j);
        const bool known =
            std::any_of(result.externals.begin(), result.externals.end(),
                        [&](const AccessTranslation::External &x) { return x.schema == schema; });
        if (!known)
            result.externals.append(AccessTranslation::External{schema, file});
    }
}

Translator::Kind Translator::kindOfDecl(const QString &decl) const
{
    QString d = decl.trimmed().toUpper();
    const qsizetype paren = d.indexOf(u'(');
    if (paren >= 0)
        d.truncate(paren);
    d = d.trimmed();
    if (d == u"CURRENCY" || d == u"MONEY")
        return Kind::Currency;
    return d.isEmpty() ? Kind::Unknown : Kind::Other;
}

// The declared type of the column a dotted name [b, e) refers to, when the
// statement's tables agree on it.
QString Translator::columnDecl(int b, int e)
{
    if (!catalog)
        return QString();
    QStringList parts;
    for (int i = b; i < e; i += 2)
        parts << part(text(i), tok(i).kind);
    const QString column = parts.takeLast();
    QList<QPair<QString, QString>> candidates;
    if (parts.size() == 2) {
        candidates.append({parts[0], parts[1]});
    } else if (parts.size() == 1) {
        for (const TableRef &r : tables)
            if (same(r.alias, parts[0]) || (r.alias.isEmpty() && same(r.table, parts[0])))
                candidates.append({r.schema, r.table});
        if (candidates.isEmpty())
            for (const TableRef &r : tables)
                if (same(r.table, parts[0]))
                    candidates.append({r.schema, r.table});
        if (candidates.isEmpty())
            candidates.append({QString(), parts[0]});
    } else {
        for (const TableRef &r : tables)
            candidates.append({r.schema, r.table});
    }
    QString found;
    bool any = false;
    for (const auto &c : candidates) {
        if (c.first.startsWith(QLatin1String("rvx_")))
            continue; // an external file is attached only when the statement runs
        for (const CatalogColumn &col : catalog->columns(c.first, c.second)) {
            if (!same(col.name, column))
                continue;
            if (any && col.declType.compare(found, Qt::CaseInsensitive) != 0)
                return QString();
            found = col.declType;
            any = true;
        }
    }
    return found;
}

// What an expression holds as far as amounts go: an amount column, integer
// literals and Nulls, joined by +, -, Iif, IsNull/Nz and aggregates, stay amounts.
Translator::Kind Translator::kindOf(int b, int e)
{
    struct Level {
        int &n;
        explicit Level(int &d) : n(++d) {}
        ~Level() { --n; }
    } level(kindDepth);
    int lb, le;
    trim(b, e, &lb, &le);
    if (lb >= le || kindDepth > MaxNesting)
        return Kind::Unknown;
    while (tok(lb).kind == T::LParen && tok(lb).match == le - 1) {
        trim(lb + 1, le - 1, &lb, &le);
        if (lb >= le)
            return Kind::Unknown;
    }
    if (le - lb == 1) {
        if (tok(lb).kind == T::Number)
            return isUnsigned(lb) ? Kind::IntLiteral : Kind::Other;
        if (isWord(lb, K_NULL))
            return Kind::IntLiteral;
    }
    if (isOp(lb, u'-') || isOp(lb, u'+'))
        return kindOf(lb + 1, le);
    // Binary + and - at the top.
    QVarLengthArray<int, 16> ops;
    bool prevOperand = false;
    for (int i = lb; i < le; ++i) {
        const Tok &k = tok(i);
        if (k.kind == T::Space)
            continue;
        if (k.kind == T::LParen) {
            i = std::min(k.match, le);
            prevOperand = true;
            continue;
        }
        if (k.kind == T::Op) {
            const bool additive = k.len == 1 && (s[k.pos] == u'+' || s[k.pos] == u'-');
            if (!additive)
                return Kind::Other; // products and quotients of amounts are doubles in Jet
            if (prevOperand)
                ops.append(i);
            prevOperand = false;
            continue;
        }
        prevOperand = true;
    }
    auto combine = [](Kind a, Kind b) {
        if (a == Kind::Unknown || b == Kind::Unknown || a == Kind::Other || b == Kind::Other)
            return a == Kind::Unknown || b == Kind::Unknown ? Kind::Unknown : Kind::Other;
        return (a == Kind::Currency || b == Kind::Currency) ? Kind::Currency : Kind::IntLiteral;
    };
    if (!ops.isEmpty()) {
        Kind k = kindOf(lb, ops[0]);
        for (qsizetype j = 0; j < ops.size(); ++j)
            k = combine(k, kindOf(ops[j] + 1, j + 1 < ops.size() ? ops[j + 1] : le));
        return k;
    }
    if (dottedEnd(lb, le) == le && isName(lb))
        return kindOfDecl(columnDecl(lb, le));
    if (tok(lb).kind == T::Word) {
        const int j = nextNonSpace(lb + 1, le);
        if (j < le && tok(j).kind == T::LParen && tok(j).match == le - 1) {
            QVarLengthArray<int, 16> commas;
            topLevel(j + 1, le - 1, commas, [this](int x) { return tok(x).kind == T::Comma; });
            auto arg = [&](qsizetype n, int *ab, int *ae) {
                *ab = n == 0 ? j + 1 : commas[n - 1] + 1;
                *ae = n < commas.size() ? commas[n] : le - 1;
            };
            const QStringView name = text(lb);
            int ab, ae, bb, be;
            if (name.compare(u"iif", Qt::CaseInsensitive) == 0 && commas.size() == 2) {
                arg(1, &ab, &ae);
                arg(2, &bb, &be);
                return combine(kindOf(ab, ae), kindOf(bb, be));
            }
            if ((isWord(lb, K_ISNULL) || name.compare(u"nz", Qt::CaseInsensitive) == 0 ||
                 name.compare(u"ifnull", Qt::CaseInsensitive) == 0) &&
                commas.size() == 1) {
                arg(0, &ab, &ae);
                arg(1, &bb, &be);
                return combine(kindOf(ab, ae), kindOf(bb, be));
            }
            for (const char16_t *f : {u"sum", u"min", u"max", u"avg", u"first", u"last", u"abs", u"round"}) {
                if (name.compare(QStringView(f), Qt::CaseInsensitive) == 0 &&
                    (commas.isEmpty() || (commas.size() == 1 && f[0] == u'r'))) {
                    arg(0, &ab, &ae);
                    return kindOf(ab, ae);
                }
            }
        }
    }
    return Kind::Other;
}

// The declared type a result column of the expression [b, e) has in Jet.
QString Translator::declTypeOf(int b, int e)
{
    int lb, le;
    trim(b, e, &lb, &le);
    if (lb >= le)
        return QString();
    if (dottedEnd(lb, le) == le && isName(lb))
        return columnDecl(lb, le);
    if (tok(lb).kind == T::Word) {
        const int j = nextNonSpace(lb + 1, le);
        if (j < le && tok(j).kind == T::LParen && tok(j).match == le - 1) {
            const QStringView name = text(lb);
            for (const char16_t *f : {u"min", u"max", u"first", u"last"})
                if (name.compare(QStringView(f), Qt::CaseInsensitive) == 0)
                    return declTypeOf(j + 1, le - 1);
            if (name.compare(u"avg", Qt::CaseInsensitive) == 0)
                return kindOf(j + 1, le - 1) == Kind::Currency ? QStringLiteral("CURRENCY")
                                                               : QStringLiteral("DOUBLE");
        }
    }
    return kindOf(lb, le) == Kind::Currency ? QStringLiteral("CURRENCY") : QString();
}

void Translator::resultHint(int itemB, int itemE, QStringView exprName)
{
    const int as = findTop(itemB, itemE, K_AS);
    QString name = exprName.toString();
    int exprE = itemE;
    if (as >= 0) {
        const int a = nextNonSpace(as + 1, itemE);
        if (a >= itemE)
            return;
        name = part(text(a), tok(a).kind);
        exprE = as;
    }
    const QString decl = declTypeOf(itemB, exprE);
    if (!decl.isEmpty() && !name.isEmpty())
        result.columnTypes.insert(name.toLower(), decl);
}

QString Translator::targetDecl(const TableRef &target, QStringView column)
{
    if (!catalog || target.schema.startsWith(QLatin1String("rvx_")))
        return QString();
    for (const CatalogColumn &c : catalog->columns(target.schema, target.table))
        if (same(c.name, column))
            return c.declType;
    return QString();
}

// What a value written into a column passes: amounts keep four decimals,
// texts must fit the declared size.
Translator::ItemWrap Translator::writeWrap(const TableRef &target, QStringView column)
{
    const QString decl = targetDecl(target, column);
    if (decl.isEmpty())
        return {};
    if (kindOfDecl(decl) == Kind::Currency)
        return {QStringLiteral("rv_cur("), QStringLiteral(")"), decl};
    const QString d = decl.trimmed().toUpper();
    const qsizetype open = d.indexOf(u'(');
    if (open > 0 && (d.startsWith(u"TEXT") || d.contains(u"CHAR"))) {
        bool ok = false;
        const int size =
            d.mid(open + 1, d.indexOf(u')', open) - open - 1).section(u',', 0, 0).trimmed().toInt(&ok);
        if (ok && size > 0) {
            QString name = column.toString();
            name.replace(u'\'', QStringLiteral("''"));
            return {QStringLiteral("rv_txt("), QStringLiteral(",%1,'%2')").arg(size).arg(name), decl};
        }
    }
    return {};
}

// Whether a select list's item is a bare column declared as `decl`: its values passed the same write
// rule when they were stored, so a copy into a column of that type takes them as they are.
bool Translator::stolpecIstegaTipa(int itemB, int itemE, const QString &decl)
{
    if (decl.isEmpty())
        return false;
    const int as = findTop(itemB, itemE, K_AS);
    int lb, le;
    trim(itemB, as >= 0 ? as : itemE, &lb, &le);
    if (lb >= le || !isName(lb) || dottedEnd(lb, le) != le)
        return false;
    return columnDecl(lb, le).compare(decl, Qt::CaseInsensitive) == 0;
}

// UPDATE t SET c = v, ... [WHERE ...]: qualified target columns lose their
// qualifier (SQLite takes none) and values pass the column's write rule.
bool Translator::updateStatement(int b, int e)
{
    const int u = nextNonSpace(b, e);
    const int setTok = findTop(u + 1, e, K_SET);
    if (setTok < 0)
        return false;
    for (int i = u + 1; i < setTok; ++i)
        if (isWord(i, K_JOIN))
            return updateJoin(b, setTok, e);
    const TableRef *target = nullptr;
    for (const TableRef &r : tables)
        if (r.nameTok > u && r.nameTok < setTok) {
            target = &r;
            break;
        }
    if (!target)
        return false;
    const int whereTok = findTop(setTok + 1, e, K_WHERE);
    const int assignEnd = whereTok < 0 ? e : whereTok;
    QVarLengthArray<int, 16> commas;
    topLevel(setTok + 1, assignEnd, commas, [this](int x) { return tok(x).kind == T::Comma; });
    list(b, setTok + 1);
    for (qsizetype k = 0; k <= commas.size(); ++k) {
        const int ab = k == 0 ? setTok + 1 : commas[k - 1] + 1;
        const int ae = k < commas.size() ? commas[k] : assignEnd;
        const int cb = nextNonSpace(ab, ae);
        const int ce = dottedEnd(cb, ae);
        const int eq = nextNonSpace(ce, ae);
        if (ce == cb || eq >= ae || !isOp(eq, u'=')) {
            list(ab, ae);
        } else {
            emitRaw(ab, cb);
            const int last = ce - 1;
            out += text(last);
            emitRaw(ce, eq + 1);
            const ItemWrap w = writeWrap(*target, part(text(last), tok(last).kind));
            out += w.prefix;
            list(eq + 1, ae);
            out += w.suffix;
        }
        if (k < commas.size())
            out += text(commas[k]);
    }
    if (assignEnd < e)
        list(assignEnd, e);
    return true;
}

// Jet's UPDATE over a join. SQLite updates one table from a FROM clause, so
// the join (any kind, as written) becomes a sub-select that yields the target
// row's rowid and the new values; a LEFT JOIN thereby still updates the rows
// without a partner, as Jet does.
bool Translator::updateJoin(int b, int setTok, int e)
{
    const int u = nextNonSpace(b, e);
    const int whereTok = findTop(setTok + 1, e, K_WHERE);
    const int assignEnd = whereTok < 0 ? e : whereTok;
    QVarLengthArray<int, 16> commas;
    topLevel(setTok + 1, assignEnd, commas, [this](int x) { return tok(x).kind == T::Comma; });
    std::vector<const TableRef *> joined;
    for (const TableRef &r : tables)
        if (r.nameTok > u && r.nameTok < setTok)
            joined.push_back(&r);
    if (joined.empty())
        return false;
    struct Assign {
        int colTok, exprB, exprE;
    };
    std::vector<Assign> assigns;
    const TableRef *target = nullptr;
    for (qsizetype k = 0; k <= commas.size(); ++k) {
        const int ab = k == 0 ? setTok + 1 : commas[k - 1] + 1;
        const int ae = k < commas.size() ? commas[k] : assignEnd;
        const int cb = nextNonSpace(ab, ae);
        const int ce = dottedEnd(cb, ae);
        const int eq = nextNonSpace(ce, ae);
        if (ce == cb || eq >= ae || !isOp(eq, u'='))
            return false;
        const QString column = part(text(ce - 1), tok(ce - 1).kind);
        const TableRef *owner = nullptr;
        if (ce - cb >= 3) {
            const QString q = part(text(ce - 3), tok(ce - 3).kind);
            for (const TableRef *r : joined)
                if (same(r->alias, q) || (r->alias.isEmpty() && same(r->table, q)))
                    owner = r;
        } else {
            for (const TableRef *r : joined)
                if (!targetDecl(*r, column).isEmpty()) {
                    if (owner)
                        return false; // ambiguous
                    owner = r;
                }
            if (!owner)
                owner = joined.front();
        }
        if (!owner || (target && owner != target))
            return false; // columns of several tables: SQLite writes one table per statement
        target = owner;
        assigns.push_back(Assign{ce - 1, eq + 1, ae});
    }
    out += text(u);
    out += u' ';
    emitRaw(target->nameTok, target->nameEnd);
    out += u" AS rv_t SET ";
    for (size_t k = 0; k < assigns.size(); ++k) {
        if (k > 0)
            out += u", ";
        const int c = assigns[k].colTok;
        out += text(c);
        out += u" = ";
        const ItemWrap w = writeWrap(*target, part(text(c), tok(c).kind));
        out += w.prefix;
        out += QStringLiteral("rv_u.rv_v%1").arg(k + 1);
        out += w.suffix;
    }
    out += u" FROM (SELECT ";
    if (target->alias.isEmpty())
        emitRaw(target->nameTok, target->nameEnd);
    else
        out += target->alias;
    out += u".rowid AS rv_rid";
    for (size_t k = 0; k < assigns.size(); ++k) {
        out += u", (";
        list(assigns[k].exprB, assigns[k].exprE);
        out += QStringLiteral(") AS rv_v%1").arg(k + 1);
    }
    out += u" FROM ";
    list(u + 1, setTok);
    if (whereTok >= 0)
        list(whereTok, e);
    out += u") AS rv_u WHERE rv_t.rowid = rv_u.rv_rid";
    return true;
}

// INSERT INTO t [IN 'file'] [(c, ...)] VALUES (...) | SELECT ...: each value
// passes the write rule of the column it goes to.
bool Translator::insertStatement(int b, int e)
{
    if (!catalog)
        return false;
    const int ins = nextNonSpace(b, e);
    const int into = nextNonSpace(ins + 1, e);
    if (into >= e || !isWord(into, K_INTO))
        return false;
    const TableRef *target = nullptr;
    for (const TableRef &r : tables)
        if (r.nameTok > into) {
            target = &r;
            break;
        }
    if (!target || nextNonSpace(into + 1, e) != target->nameTok)
        return false;
    int j = nextNonSpace(target->nameEnd, e);
    const auto skip = skipTo.constFind(j);
    if (skip != skipTo.constEnd())
        j = nextNonSpace(skip.value() + 1, e);
    if (j < e && isWord(j, K_SELECT) && insertSelectAll(b, j, e))
        return true;
    QStringList columns;
    if (j < e && tok(j).kind == T::LParen && tok(j).match < e) {
        const int m = tok(j).match;
        for (int k = j + 1; k < m; ++k) {
            if (tok(k).kind == T::Space || tok(k).kind == T::Comma)
                continue;
            if (!isName(k))
                return false; // INSERT INTO t (SELECT ...) and other forms stay as written
            const int ne = dottedEnd(k, m);
            columns << part(text(ne - 1), tok(ne - 1).kind);
            k = ne - 1;
        }
        j = nextNonSpace(m + 1, e);
    } else {
        if (target->schema.startsWith(QLatin1String("rvx_")))
            return false;
        for (const CatalogColumn &c : catalog->columns(target->schema, target->table))
            columns << c.name;
    }
    std::vector<ItemWrap> wraps;
    bool any = false;
    for (const QString &c : columns) {
        wraps.push_back(writeWrap(*target, c));
        any = any || !wraps.back().prefix.isEmpty();
    }
    if (!any || j >= e)
        return false;
    if (isWord(j, K_SELECT)) {
        // A "*" item would put the values out of step with the columns.
        const int from = findTop(j + 1, e, K_FROM);
        for (int k = j + 1; k < (from < 0 ? e : from); ++k) {
            if (tok(k).kind == T::LParen) {
                k = std::min(tok(k).match, e);
                continue;
            }
            if (isOp(k, u'*')) {
                int p = k - 1;
                while (p > j && tok(p).kind == T::Space)
                    --p;
                if (p == j || tok(p).kind == T::Comma || tok(p).kind == T::Dot || isWord(p, K_DISTINCT) ||
                    isWord(p, K_ALL))
                    return false;
            }
        }
        itemWraps = &wraps;
        itemWrapDepth = depth + 1;
        list(b, e);
        itemWraps = nullptr;
        itemWrapDepth = -1;
        return true;
    }
    if (!isWord(j, K_VALUES))
        return false;
    list(b, j + 1);
    for (int k = j + 1; k < e; ++k) {
        const Tok &row = tok(k);
        if (row.kind != T::LParen || row.match >= e) {
            list(k, k + 1);
            continue;
        }
        const int m = row.match;
        QVarLengthArray<int, 16> commas;
        topLevel(k + 1, m, commas, [this](int x) { return tok(x).kind == T::Comma; });
        out += u'(';
        for (qsizetype n = 0; n <= commas.size(); ++n) {
            const int vb = n == 0 ? k + 1 : commas[n - 1] + 1;
            const int ve = n < commas.size() ? commas[n] : m;
            const ItemWrap w = size_t(n) < wraps.size() ? wraps[size_t(n)] : ItemWrap{};
            out += w.prefix;
            list(vb, ve);
            out += w.suffix;
            if (n < commas.size())
                out += u',';
        }
        out += u')';
        k = m;
    }
    return true;
}

// INSERT INTO t SELECT * FROM u: Jet puts each column of u into the column of
// t with the same name, SQLite by position; naming the columns keeps Jet's
// meaning when the two tables list them in another order.
bool Translator::insertSelectAll(int b, int selectTok, int e)
{
    const int star = nextNonSpace(selectTok + 1, e);
    if (star >= e || !isOp(star, u'*'))
        return false;
    const int from = nextNonSpace(star + 1, e);
    if (from >= e || !isWord(from, K_FROM) || tables.size() != 2 || tables[1].nameTok < from)
        return false;
    for (int i = from; i < e; ++i)
        if (isWord(i, K_JOIN) || (tok(i).kind == T::Comma))
            return false;
    const TableRef &source = tables[1];
    if (source.schema.startsWith(QLatin1String("rvx_")))
        return false;
    const QList<CatalogColumn> cols = catalog->columns(source.schema, source.table);
    if (cols.isEmpty())
        return false;
    QString names;
    for (const CatalogColumn &c : cols) {
        if (!names.isEmpty())
            names += u", ";
        names += u'[';
        names += c.name;
        names += u']';
    }
    list(b, selectTok);
    if (!out.isEmpty() && !isBlank(out.back().unicode()))
        out += u' ';
    out += u'(';
    out += names;
    out += u") ";
    out += text(selectTok);
    out += u' ';
    out += names;
    out += u' ';
    list(from, e);
    return true;
}

} // namespace lex

QString externalSchemaName(const QString &file)
{
    return lex::externalSchemaNameImpl(file);
}

} // namespace db
