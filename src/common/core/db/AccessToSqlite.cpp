#include "AccessToSqlite.h"

#include "AccessToSqliteTranslator.h"
#include "DbError.h"
#include "SqliteFunctions.h"

#include <algorithm>
#include <cstdint>

// The expressions of a statement: functions, operators, literals and aliases.

namespace db
{

namespace lex
{

namespace
{

bool isTextFunction(uint8_t kw)
{
    return kw == K_LEFT || kw == K_RIGHT || (kw >= K_UCASE && kw <= K_FORMAT);
}

} // namespace

// ---- output -------------------------------------------------------------------

void Translator::emitRaw(int b, int e)
{
    for (int i = b; i < e; ++i)
        emitToken(i);
}

void Translator::emitToken(int i)
{
    const Tok &k = tok(i);
    if (k.kind == T::Param) {
        emitParam(i);
        return;
    }
    if (!tablePrefix.isEmpty()) {
        const auto it = tablePrefix.constFind(i);
        if (it != tablePrefix.constEnd()) {
            out += it.value();
            out += u'.';
        }
    }
    out += text(k);
}

void Translator::emitParam(int i)
{
    params.push_back(ParamAt{out.size(), ordinal[size_t(i)]});
    out += u'?';
}

void Translator::insertOut(qsizetype pos, const QString &text)
{
    out.insert(pos, text);
    for (ParamAt &p : params)
        if (p.pos >= pos)
            p.pos += text.size();
}

void Translator::emitCopy(const QString &text, const std::vector<ParamAt> &ps)
{
    const qsizetype base = out.size();
    out += text;
    for (const ParamAt &p : ps)
        params.push_back(ParamAt{base + p.pos, p.ordinal});
}

// A `?` the rewrite copied (Right(s, ?), a reused alias) or moved (a joined
// UPDATE) would take the next value; numbered, every copy takes its own.
void Translator::finishStatement(qsizetype stmtOut)
{
    bool inOrder = true;
    for (size_t k = 0; k < params.size(); ++k)
        if (params[k].ordinal != int(k) + 1)
            inOrder = false;
    // A marker typed straight before digits ("= ?1") would take them as its number: a blank parts them.
    bool digitAfter = false;
    for (const ParamAt &p : params)
        if (p.pos >= stmtOut && p.pos + 1 < out.size() && isDigit(out.at(p.pos + 1).unicode()))
            digitAfter = true;
    if (!inOrder || digitAfter) {
        std::vector<ParamAt> sorted = params;
        std::sort(sorted.begin(), sorted.end(),
                  [](const ParamAt &a, const ParamAt &b) { return a.pos > b.pos; });
        for (const ParamAt &p : sorted) {
            if (p.pos < stmtOut)
                continue;
            if (p.pos + 1 < out.size() && isDigit(out.at(p.pos + 1).unicode()))
                out.insert(p.pos + 1, u' ');
            if (!inOrder)
                out.insert(p.pos + 1, QString::number(p.ordinal));
        }
    }
    params.clear();
}

// ---- expressions --------------------------------------------------------------

// Jet reads "#m/d/yyyy#" (and ISO); the company's files keep ISO text.
void Translator::emitDateLiteral(const Tok &k)
{
    const QStringView v = text(k).mid(1, k.len - 2).trimmed();
    QDate date;
    QTime time;
    bool ok = false;
    const qsizetype slash = v.indexOf(u'/');
    if (slash > 0) {
        const qsizetype slash2 = v.indexOf(u'/', slash + 1);
        const qsizetype end = v.indexOf(u' ', slash2 + 1);
        if (slash2 > slash) {
            bool okM, okD, okY;
            const int m = v.left(slash).toInt(&okM);
            const int d = v.mid(slash + 1, slash2 - slash - 1).toInt(&okD);
            const int y = v.mid(slash2 + 1, end < 0 ? -1 : end - slash2 - 1).toInt(&okY);
            date = QDate(y, m, d);
            ok = okM && okD && okY && date.isValid();
            if (ok && end > 0) {
                QDate ignored;
                ok = parseDateText(QStringLiteral("2000-01-01 ") + v.mid(end + 1).trimmed().toString(),
                                   &ignored, &time);
            }
        }
    } else {
        ok = parseDateText(v, &date, &time);
    }
    if (!ok) {
        out += text(k);
        return;
    }
    out += u'\'';
    out += date.toString(Qt::ISODate);
    if (time.isValid()) {
        out += u' ';
        out += time.toString(Qt::ISODate);
    }
    out += u'\'';
}

bool Translator::isComparison(int i) const
{
    const Tok &k = tok(i);
    if (k.kind != T::Op)
        return false;
    const char16_t c = s[k.pos].unicode();
    return c == u'=' || c == u'<' || c == u'>' || (c == u'!' && k.len == 2);
}

// Tokens an expression (a run that `&` and `+` split) never crosses.
bool Translator::isBoundary(int i, int e) const
{
    const Tok &k = tok(i);
    switch (k.kind) {
    case T::Comma:
    case T::Semi:
        return true;
    case T::Op:
        return isComparison(i);
    case T::Word:
        if (k.kw == K_None || k.kw > K_LastBoundary)
            return false;
        if (k.kw == K_LEFT || k.kw == K_RIGHT) { // the functions, not the joins
            const int j = nextNonSpace(i + 1, e);
            return !(j < e && tok(j).kind == T::LParen);
        }
        return true;
    default:
        return false;
    }
}

// Where a list being written stands: its select list, the item in it, a
// pending LIMIT and the run of tokens not yet written as an expression.
struct Translator::Lista {
    std::vector<Alias> own;
    bool inSelectList = false, topAllowed = false;
    qsizetype selectOut = 0, itemOut = 0, itemAsOut = -1;
    int itemTok = 0, itemIndex = 0;
    int limitAt = -1;
    bool limitWrap = false;
    bool hints = false; // this select list gives the result column types
    bool wraps = false;
    QStringView limitCount;
    int chunk = -1;
};

// A list at one depth of parentheses: a whole statement, a sub-select or
// the arguments of a call.
void Translator::list(int b, int e)
{
    if (++depth > MaxNesting)
        throw DbError(
            ErrSql,
            QStringLiteral("Stavek SQL je pregloboko gnezden (več kot %1 ravni oklepajev).").arg(MaxNesting));
    const std::vector<Alias> *outerAliases = aliases;
    Lista l;
    l.itemTok = b;
    l.wraps = itemWraps && itemWrapDepth == depth;
    for (int i = b; i < e; ++i) {
        if (i == l.limitAt) {
            flushChunk(l, i);
            emitLimit(l.limitCount, l.limitWrap, i, e);
            l.limitAt = -1;
        }
        const Tok &k = tok(i);
        if (!isBoundary(i, e)) {
            if (k.kind != T::Space)
                l.topAllowed = false;
            if (l.chunk < 0)
                l.chunk = i;
            if (k.kind == T::LParen)
                i = std::min(k.match, e);
            continue;
        }
        flushChunk(l, i);
        if (k.kind != T::Word)
            listPunctuation(l, i);
        else
            i = listKeyword(l, i, e);
    }
    flushChunk(l, e);
    if (l.inSelectList)
        endItem(l, e);
    if (l.limitAt == e)
        emitLimit(l.limitCount, l.limitWrap, e, e);
    aliases = outerAliases;
    --depth;
}

void Translator::flushChunk(Lista &l, int upto)
{
    if (l.chunk >= 0) {
        expr(l.chunk, upto);
        l.chunk = -1;
    }
}

// The end of a select list item: its type for the result, its wrapper for an INSERT.
void Translator::endItem(Lista &l, int endTok)
{
    if (l.hints) {
        const qsizetype exprEnd = l.itemAsOut >= 0 ? l.itemAsOut : out.size();
        resultHint(l.itemTok, endTok, QStringView(out).mid(l.itemOut, exprEnd - l.itemOut).trimmed());
    }
    if (l.wraps && size_t(l.itemIndex) < itemWraps->size()) {
        const ItemWrap &w = (*itemWraps)[size_t(l.itemIndex)];
        if (!w.prefix.isEmpty() && !stolpecIstegaTipa(l.itemTok, endTok, w.decl)) {
            qsizetype from = l.itemOut, to = l.itemAsOut >= 0 ? l.itemAsOut : out.size();
            while (from < to && isBlank(out[from].unicode()))
                ++from;
            while (to > from && isBlank(out[to - 1].unicode()))
                --to;
            insertOut(to, w.suffix);
            insertOut(from, w.prefix);
        }
    }
    ++l.itemIndex;
    l.itemAsOut = -1;
}

// A comma (which ends a select list item), a ";" or a comparison.
void Translator::listPunctuation(Lista &l, int i)
{
    const Tok &k = tok(i);
    if (k.kind == T::Comma && l.inSelectList) {
        endItem(l, i);
        out += text(k);
        l.itemOut = out.size();
        l.itemTok = i + 1;
    } else {
        out += text(k);
        if (k.kind == T::Semi) {
            l.inSelectList = false;
            aliases = nullptr;
        }
    }
    l.topAllowed = false;
}

// A key word that parts the list's expressions; the last token it wrote.
int Translator::listKeyword(Lista &l, int i, int e)
{
    const Tok &k = tok(i);
    switch (k.kw) {
    case K_SELECT:
        l.selectOut = out.size();
        out += text(k);
        l.inSelectList = l.topAllowed = true;
        l.own.clear();
        aliases = &l.own;
        l.itemOut = out.size();
        l.itemTok = i + 1;
        l.itemIndex = 0;
        l.itemAsOut = -1;
        l.hints = hintsPending;
        hintsPending = false;
        return i;
    case K_DISTINCT:
    case K_DISTINCTROW:
    case K_ALL:
        out += text(k);
        if (l.inSelectList && l.topAllowed) {
            l.itemOut = out.size();
            l.itemTok = i + 1;
        }
        return i;
    case K_TOP:
        i = listTop(l, i, e);
        break;
    case K_FROM:
        if (l.inSelectList) {
            endItem(l, i);
            l.inSelectList = false;
            aliases = nullptr;
            l.hints = false;
        }
        out += text(k);
        break;
    case K_UNION:
    case K_EXCEPT:
    case K_INTERSECT:
        l.inSelectList = false;
        aliases = nullptr;
        out += text(k);
        break;
    case K_IN: {
        const auto skip = skipTo.constFind(i);
        if (skip != skipTo.constEnd()) // the file of an IN clause is attached instead
            return skip.value();
        out += text(k);
        break;
    }
    case K_AS:
        i = listAs(l, i, e);
        break;
    case K_DELETE:
        i = listDelete(i, e);
        break;
    default:
        out += text(k);
    }
    l.topAllowed = false;
    return i;
}

int Translator::listTop(Lista &l, int i, int e)
{
    const int j = nextNonSpace(i + 1, e);
    const int after = j < e ? nextNonSpace(j + 1, e) : e;
    const bool percent = after < e && tok(after).kind == T::Word && tok(after).kw == K_PERCENT;
    if (!(l.topAllowed && j < e && tok(j).kind == T::Number && isUnsigned(j) && !percent)) {
        out += text(i); // TOP n PERCENT and other forms stay and fail visibly
        return i;
    }
    // SQLite knows only LIMIT, written at the end of the same SELECT.
    l.limitCount = text(j);
    l.limitAt = endOfSelect(i, e);
    l.limitWrap = l.limitAt < e && tok(l.limitAt).kind == T::Word; // before UNION: own sub-select
    if (l.limitWrap)
        insertOut(l.selectOut, QStringLiteral("SELECT * FROM ("));
    i = j;
    if (i + 1 < e && tok(i + 1).kind == T::Space)
        ++i;
    l.itemOut = out.size();
    l.itemTok = i + 1;
    return i;
}

int Translator::listAs(Lista &l, int i, int e)
{
    const qsizetype asOut = out.size();
    out += text(i);
    int j = i + 1;
    while (j < e && tok(j).kind == T::Space)
        out += text(j++);
    if (!(j < e && (tok(j).kind == T::Word || tok(j).kind == T::Bracket)))
        return j - 1;
    if (l.inSelectList) {
        recordAlias(l.own, l.itemTok, i, j, l.itemOut, asOut);
        l.itemAsOut = asOut;
    }
    out += text(j); // the alias itself is never replaced
    return j;
}

// Access writes "DELETE * FROM t" or "DELETE t.* FROM t"; SQLite only "DELETE FROM t".
int Translator::listDelete(int i, int e)
{
    out += text(i);
    const int j = nextNonSpace(i + 1, e);
    int f = j;
    while (f < e && !(tok(f).kind == T::Word && tok(f).kw == K_FROM)) {
        const Tok &x = tok(f);
        if (!(x.kind == T::Space || x.kind == T::Dot || x.kind == T::Bracket || isOp(f, u'*') ||
              (x.kind == T::Word && x.kw == K_None)))
            break;
        ++f;
    }
    if (f > j && f < e && tok(f).kind == T::Word && tok(f).kw == K_FROM) {
        out += u' ';
        return f - 1;
    }
    return i;
}

bool Translator::isUnsigned(int i) const
{
    for (QChar c : text(i))
        if (!isDigit(c.unicode()))
            return false;
    return true;
}

// The token that ends the SELECT whose TOP stands at `i`: a ";" or a set
// operator at the same depth, or the end of the list.
int Translator::endOfSelect(int i, int e) const
{
    for (; i < e; ++i) {
        const Tok &k = tok(i);
        if (k.kind == T::LParen) {
            i = std::min(k.match, e);
            continue;
        }
        if (k.kind == T::Semi ||
            (k.kind == T::Word && (k.kw == K_UNION || k.kw == K_EXCEPT || k.kw == K_INTERSECT)))
            return i;
    }
    return e;
}

void Translator::emitLimit(QStringView count, bool wrap, int at, int e)
{
    if (!out.isEmpty() && !isBlank(out.back().unicode()))
        out += u' ';
    out += u"LIMIT ";
    out += count;
    if (wrap)
        out += u')';
    if (at < e && tok(at).kind == T::Word)
        out += u' ';
}

// Access lets later items of a select list name an alias defined earlier;
// SQLite does not, so they get the definition instead. A definition that
// names its own alias means the column of that name, and is not recorded.
void Translator::recordAlias(std::vector<Alias> &own, int defB, int defE, int aliasTok, qsizetype defOut,
                             qsizetype defEnd)
{
    const QStringView name = nameOf(text(aliasTok), tok(aliasTok).kind);
    if (name.isEmpty())
        return;
    for (int i = defB; i < defE; ++i) {
        const Tok &k = tok(i);
        if ((k.kind == T::Word || k.kind == T::Bracket) &&
            nameOf(text(k), k.kind).compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    // The definition as written out, trimmed, with the places of its parameters.
    qsizetype lb = defOut, le = defEnd;
    while (lb < le && isBlank(out[lb].unicode()))
        ++lb;
    while (le > lb && isBlank(out[le - 1].unicode()))
        --le;
    Alias a{name, QString(), {}};
    a.replacement.reserve(le - lb + 2);
    a.replacement += u'(';
    a.replacement += QStringView(out).mid(lb, le - lb);
    a.replacement += u')';
    for (const ParamAt &p : params)
        if (p.pos >= lb && p.pos < le)
            a.params.push_back(ParamAt{p.pos - lb + 1, p.ordinal});
    own.push_back(std::move(a));
}

bool Translator::aliasReference(int i)
{
    if (!aliases || aliases->empty())
        return false;
    if ((i > 0 && tok(i - 1).kind == T::Dot) || (i + 1 < int(t.size()) && tok(i + 1).kind == T::Dot))
        return false;
    const QStringView name = nameOf(text(i), tok(i).kind);
    for (const Alias &a : *aliases) {
        if (a.name.compare(name, Qt::CaseInsensitive) == 0) {
            emitCopy(a.replacement, a.params);
            return true;
        }
    }
    return false;
}

bool Translator::hasTopOperator(int b, int e) const
{
    for (int i = b; i < e; ++i) {
        if (tok(i).kind == T::LParen)
            i = tok(i).match;
        else if (tok(i).kind == T::Op)
            return true;
    }
    return false;
}

// One expression between boundaries. Access's `&` binds looser than
// arithmetic and takes Null as an empty text; SQLite's `||` binds tighter
// and yields Null, so every operand that is not a literal is wrapped. When
// no operand is a literal, Null & Null stays Null as in Jet: rv_cat joins.
void Translator::expr(int b, int e)
{
    QVarLengthArray<int, 16> amps;
    topLevel(b, e, amps, [this](int i) { return isOp(i, u'&'); });
    if (amps.isEmpty()) {
        sum(b, e);
        return;
    }
    bool anyLiteral = false;
    for (qsizetype k = 0; k <= amps.size(); ++k) {
        int lb, le;
        trim(k == 0 ? b : amps[k - 1] + 1, k < amps.size() ? amps[k] : e, &lb, &le);
        if (le - lb == 1 && (tok(lb).kind == T::Str || tok(lb).kind == T::DStr))
            anyLiteral = true;
    }
    if (!anyLiteral) {
        int lb, le;
        trim(b, e, &lb, &le);
        emitRaw(b, lb);
        out += u"rv_cat(";
        int segB = lb;
        for (qsizetype k = 0; k <= amps.size(); ++k) {
            const int segE = k < amps.size() ? amps[k] : le;
            int ob, oe;
            trim(segB, segE, &ob, &oe);
            sum(ob, oe);
            if (k < amps.size())
                out += u',';
            segB = segE + 1;
        }
        out += u')';
        emitRaw(le, e);
        return;
    }
    int segB = b;
    for (qsizetype k = 0; k <= amps.size(); ++k) {
        const int segE = k < amps.size() ? amps[k] : e;
        int lb, le;
        trim(segB, segE, &lb, &le);
        emitRaw(segB, lb);
        if (le - lb == 1 && (tok(lb).kind == T::Str || tok(lb).kind == T::DStr)) {
            simple(lb, le);
        } else if (lb < le) {
            out += u"ifnull(";
            sum(lb, le);
            out += u",'')";
        }
        emitRaw(le, segE);
        if (k < amps.size())
            out += u"||";
        segB = segE + 1;
    }
}

// The type of one operand of `+` as far as the text shows it: a literal,
// a text function or a column the caller knows as text is text; a number
// or an arithmetic expression is a number.
Translator::Operand Translator::operandType(int b, int e) const
{
    int lb, le;
    trim(b, e, &lb, &le);
    if (lb >= le)
        return Operand::Unknown;
    const Tok &first = tok(lb);
    if (le - lb == 1 && (first.kind == T::Str || first.kind == T::DStr))
        return Operand::Text;
    if (le - lb == 1 && first.kind == T::Number)
        return Operand::Number;
    if (hasTopOperator(lb, le))
        return Operand::Number;
    if (first.kind == T::Word && isTextFunction(first.kw)) {
        const int j = nextNonSpace(lb + 1, le);
        if (j < le && tok(j).kind == T::LParen && tok(j).match == le - 1)
            return Operand::Text;
    }
    if (!isTextColumn)
        return Operand::Unknown;
    for (int i = lb; i < le; ++i) {
        const Tok &k = tok(i);
        const bool name = (k.kind == T::Word && k.kw != K_NULL && k.kw != K_TRUE && k.kw != K_FALSE) ||
                          k.kind == T::Bracket;
        if (((i - lb) % 2 == 0) ? !name : k.kind != T::Dot)
            return Operand::Unknown;
    }
    if ((le - lb) % 2 == 0)
        return Operand::Unknown;
    const Tok &last = tok(le - 1);
    return isTextColumn(s.mid(first.pos, last.pos + last.len - first.pos)) ? Operand::Text : Operand::Unknown;
}

// A run of additive operators. Jet's `+` joins two texts and adds when a
// number takes part; since the other operand's type is often unknown
// here, a `+` becomes `||` when one side is text and the other is not a
// number. Operands with operators count as numbers, so no `||` ever meets
// an arithmetic operand and SQLite's tighter `||` keeps Access's grouping.
// Sums and differences of amounts are exact in Jet: rv_cur keeps them on
// four decimals, so 0.1 + 0.2 compares equal to 0.3.
void Translator::sum(int b, int e)
{
    QVarLengthArray<int, 16> ops;
    bool anyPlus = false, prevOperand = false;
    for (int i = b; i < e; ++i) {
        const Tok &k = tok(i);
        if (k.kind == T::Space)
            continue;
        if (k.kind == T::Op && k.len == 1 && (s[k.pos] == u'+' || s[k.pos] == u'-')) {
            if (prevOperand) {
                ops.append(i);
                anyPlus = anyPlus || s[k.pos] == u'+';
            }
            prevOperand = false;
            continue;
        }
        if (k.kind == T::LParen) {
            i = k.match;
            prevOperand = true;
            continue;
        }
        prevOperand = k.kind != T::Op && k.kind != T::Other;
    }
    if (!ops.isEmpty() && catalog && kindOf(b, e) == Kind::Currency) {
        int lb, le;
        trim(b, e, &lb, &le);
        emitRaw(b, lb);
        out += u"rv_cur(";
        simple(lb, le);
        out += u')';
        emitRaw(le, e);
        return;
    }
    if (!anyPlus) {
        simple(b, e);
        return;
    }
    auto termB = [&](qsizetype j) { return j == 0 ? b : ops[j - 1] + 1; };
    auto termE = [&](qsizetype j) { return j < ops.size() ? ops[j] : e; };
    QVarLengthArray<bool, 16> concat(ops.size());
    Operand acc = operandType(termB(0), termE(0));
    bool any = false;
    for (qsizetype j = 0; j < ops.size(); ++j) {
        bool c = false;
        if (s[tok(ops[j]).pos] == u'+' && acc != Operand::Number) {
            const Operand right = operandType(termB(j + 1), termE(j + 1));
            c = right != Operand::Number && (acc == Operand::Text || right == Operand::Text);
        }
        concat[j] = c;
        acc = c ? Operand::Text : Operand::Number;
        any = any || c;
    }
    if (!any) {
        simple(b, e);
        return;
    }
    simple(termB(0), termE(0));
    for (qsizetype j = 0; j < ops.size(); ++j) {
        if (concat[j])
            out += u"||";
        else
            out += text(ops[j]);
        simple(termB(j + 1), termE(j + 1));
    }
}

void Translator::simple(int b, int e)
{
    for (int i = b; i < e; ++i) {
        const Tok &k = tok(i);
        switch (k.kind) {
        case T::DStr:
            emitDoubleQuoted(k);
            break;
        case T::Date:
            emitDateLiteral(k);
            break;
        case T::LParen: {
            out += u'(';
            const int m = std::min(k.match, e);
            list(i + 1, m);
            if (m < e)
                out += u')';
            i = m;
            break;
        }
        case T::Word: {
            const int j = nextNonSpace(i + 1, e);
            if (j < e && tok(j).kind == T::LParen) {
                i = call(i, j, e);
                break;
            }
            if (!aliasReference(i))
                emitToken(i);
            break;
        }
        case T::Bracket:
            if (!aliasReference(i))
                emitToken(i);
            break;
        case T::Op:
            // Jet divides in floating point; SQLite truncates integer by integer.
            if (k.len == 1 && s[k.pos] == u'/')
                out += u"*1.0/";
            else
                out += text(k);
            break;
        default:
            emitToken(i);
        }
    }
}

// "..." is a text in Access and a name first in SQLite.
void Translator::emitDoubleQuoted(const Tok &k)
{
    const QStringView v = text(k);
    if (v.size() < 2 || v.back() != u'"') {
        out += v;
        return;
    }
    out += u'\'';
    for (qsizetype i = 1; i + 1 < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u'"') {
            ++i; // a doubled quote stands for one
            out += c;
        } else if (c == u'\'') {
            out += u"''";
        } else {
            out += c;
        }
    }
    out += u'\'';
}

// Writes the call whose name is at `i` and "(" at `j`; returns the last token used.
int Translator::call(int i, int j, int e)
{
    const int m = tok(j).match;
    const bool closed = m < e;
    const int innerE = std::min(m, e);
    if (closed) {
        QVarLengthArray<int, 16> commas;
        topLevel(j + 1, m, commas, [this](int x) { return tok(x).kind == T::Comma; });
        switch (tok(i).kw) {
        case K_DATEVALUE: {
            int lb, le;
            trim(j + 1, m, &lb, &le);
            if (le - lb == 1 && (tok(lb).kind == T::Str || tok(lb).kind == T::DStr) && tok(lb).len >= 2) {
                QDate d;
                if (parseDateText(text(lb).mid(1, tok(lb).len - 2), &d)) {
                    out += u'\'';
                    out += d.toString(Qt::ISODate);
                    out += u'\'';
                    return m;
                }
            }
            break; // anything else goes to the registered function
        }
        case K_ISNULL: {
            // A keyword in SQLite, so no function can stand in for it.
            int lb, le;
            trim(j + 1, m, &lb, &le);
            if (commas.isEmpty() && lb < le) {
                out += u"((";
                list(j + 1, m);
                out += u") IS NULL)";
                return m;
            }
            if (commas.size() == 1) {
                out += u"ifnull(";
                list(j + 1, m);
                out += u')';
                return m;
            }
            break;
        }
        case K_LEFT:
            if (commas.size() == 1) {
                out += u"substr(";
                list(j + 1, commas[0]);
                out += u",1,";
                list(commas[0] + 1, m);
                out += u')';
                return m;
            }
            break;
        case K_RIGHT:
            if (commas.size() == 1) {
                out += u"substr(";
                list(j + 1, commas[0]);
                int lb, le;
                trim(commas[0] + 1, m, &lb, &le);
                if (le - lb == 1 && tok(lb).kind == T::Number && isUnsigned(lb)) {
                    const QStringView n = text(lb);
                    if (n.count(u'0') == n.size()) { // Right(s, 0) is empty, substr(s, 0) is not
                        out += u",1,0)";
                    } else {
                        out += u",-";
                        out += n;
                        out += u')';
                    }
                } else {
                    // A start before the first character shortens the count, so n > length gives all.
                    out += u",-(";
                    list(commas[0] + 1, m);
                    out += u"),";
                    list(commas[0] + 1, m);
                    out += u')';
                }
                return m;
            }
            break;
        case K_None:
            if (catalog && commas.isEmpty()) {
                // Aggregates of amounts: exact in ten-thousandths (SqliteFunctions.cpp).
                const QStringView name = text(i);
                const bool isSum = name.compare(u"sum", Qt::CaseInsensitive) == 0;
                const bool isAvg = name.compare(u"avg", Qt::CaseInsensitive) == 0;
                const bool isMinMax = name.compare(u"min", Qt::CaseInsensitive) == 0 ||
                                      name.compare(u"max", Qt::CaseInsensitive) == 0;
                if ((isSum || isAvg || isMinMax) && kindOf(j + 1, m) == Kind::Currency) {
                    out += isSum   ? QStringView(u"rv_csum(")
                           : isAvg ? QStringView(u"rv_cavg(")
                                   : QStringView(u"rv_cur(");
                    if (isMinMax) {
                        out += name;
                        out += u'(';
                    }
                    list(j + 1, m);
                    out += isMinMax ? QStringView(u"))") : QStringView(u")");
                    return m;
                }
            }
            break;
        default:
            break;
        }
    }
    emitToken(i);
    emitRaw(i + 1, j);
    out += u'(';
    list(j + 1, innerE);
    if (closed)
        out += u')';
    return closed ? m : e - 1;
}

} // namespace lex

AccessTranslation translateAccess(const QString &sql, SqlCatalog *catalog,
                                  const std::function<bool(const QString &identifier)> &isTextColumn)
{
    return lex::Translator(sql, catalog, isTextColumn).run();
}

QString accessToSqlite(const QString &sql, const std::function<bool(const QString &identifier)> &isTextColumn)
{
    return lex::Translator(sql, nullptr, isTextColumn).run().sql;
}

} // namespace db
