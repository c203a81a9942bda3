#pragma once
// The rewriter behind accessToSqlite, shared by its expression part
// (AccessToSqlite.cpp) and its statement part (AccessToSqliteStatements.cpp);
// not for other callers.

#include "AccessToSqlite.h"
#include "AccessTokens.h"

#include <QVarLengthArray>

#include <vector>

namespace db::lex
{

class Translator
{
public:
    Translator(const QString &sql, SqlCatalog *catalog, const std::function<bool(const QString &)> &isText)
        : s(sql), catalog(catalog), isTextColumn(isText)
    {
    }

    AccessTranslation run();

private:
    struct ParamAt {
        qsizetype pos; // of the "?" in `out`
        int ordinal;   // its place among the statement's parameters as written
    };
    struct Alias {
        QStringView name;
        QString replacement;
        std::vector<ParamAt> params; // positions relative to the replacement
    };
    struct TableRef {
        QString schema;
        QString table;
        QString alias;
        int nameTok = -1; // first token of the name
        int nameEnd = -1; // one past its last token
    };
    // Column types as far as the rewrite needs them.
    enum class Kind { Unknown, Currency, IntLiteral, Other };
    struct ItemWrap {
        QString prefix;
        QString suffix;
        QString decl; // the declared type of the column written
    };

    const QString &s;
    SqlCatalog *catalog;
    const std::function<bool(const QString &)> &isTextColumn;
    std::vector<Tok> t;
    std::vector<int> ordinal; // per token: the parameter's number in its statement, 0 for others
    QString out;
    AccessTranslation result;
    std::vector<ParamAt> params; // of the statement being written
    const std::vector<Alias> *aliases = nullptr;
    int depth = 0;
    int kindDepth = 0;
    int stmtB = 0, stmtE = 0;        // the statement being written
    std::vector<TableRef> tables;    // of the statement being written
    QHash<int, QString> tablePrefix; // first token of a table name -> schema of its IN clause
    QHash<int, int> skipTo;          // an IN 'file' clause: its IN token -> its last token
    // The select list of the statement's first SELECT gives the result column types.
    bool hintsPending = false;
    // Wrappers of the items of a select list whose values an INSERT writes.
    const std::vector<ItemWrap> *itemWraps = nullptr;
    int itemWrapDepth = -1;

    // ---- tokens ----------------------------------------------------------------
    QStringView text(const Tok &k) const { return QStringView(s).mid(k.pos, k.len); }
    QStringView text(int i) const { return text(t[size_t(i)]); }
    const Tok &tok(int i) const { return t[size_t(i)]; }
    bool isOp(int i, char16_t c) const
    {
        const Tok &k = tok(i);
        return k.kind == T::Op && k.len == 1 && s[k.pos].unicode() == c;
    }
    bool isWord(int i, uint8_t kw) const { return tok(i).kind == T::Word && tok(i).kw == kw; }
    int nextNonSpace(int i, int e) const
    {
        while (i < e && tok(i).kind == T::Space)
            ++i;
        return i;
    }
    void trim(int b, int e, int *lb, int *le) const
    {
        *lb = nextNonSpace(b, e);
        *le = e;
        while (*le > *lb && tok(*le - 1).kind == T::Space)
            --*le;
    }
    static QStringView nameOf(QStringView v, T kind)
    {
        return kind == T::Bracket && v.size() >= 2
                   ? v.mid(1, v.size() - (v.back() == u']' || v.back() == u'`' ? 2 : 1))
                   : v;
    }
    bool isName(int i) const
    {
        const Tok &k = tok(i);
        return k.kind == T::Bracket || (k.kind == T::Word && (k.kw == K_None || k.kw > K_LastBoundary) &&
                                        k.kw != K_NULL && k.kw != K_TRUE && k.kw != K_FALSE);
    }
    // The end of a dotted name starting at `i` (name {. name}), or `i` when none starts there.
    int dottedEnd(int i, int e) const;
    template <typename Pred> void topLevel(int b, int e, QVarLengthArray<int, 16> &found, Pred pred) const
    {
        for (int i = b; i < e; ++i) {
            if (tok(i).kind == T::LParen) {
                i = tok(i).match;
                continue;
            }
            if (pred(i))
                found.append(i);
        }
    }
    int findTop(int b, int e, uint8_t kw) const;

    // ---- output ---------------------------------------------------------------
    void emitRaw(int b, int e);
    void emitToken(int i);
    void emitParam(int i);
    void insertOut(qsizetype pos, const QString &text);
    void emitCopy(const QString &text, const std::vector<ParamAt> &ps);
    void finishStatement(qsizetype stmtOut);

    // ---- statements (AccessToSqliteStatements.cpp) ------------------------------
    void statement(int b, int e);
    bool updateStatement(int b, int e);
    bool updateJoin(int b, int setTok, int e);
    bool insertStatement(int b, int e);
    bool insertSelectAll(int b, int selectTok, int e);
    void scanTables(int b, int e);
    void scanExternals(int b, int e);
    QString declTypeOf(int b, int e);
    Kind kindOf(int b, int e);
    Kind kindOfDecl(const QString &decl) const;
    QString columnDecl(int b, int e);
    QString targetDecl(const TableRef &target, QStringView column);
    ItemWrap writeWrap(const TableRef &target, QStringView column);
    bool stolpecIstegaTipa(int itemB, int itemE, const QString &decl);
    void resultHint(int itemB, int itemE, QStringView name);

    // ---- expressions (AccessToSqlite.cpp) ------------------------------------------
    void emitDateLiteral(const Tok &k);
    bool isComparison(int i) const;
    bool isBoundary(int i, int e) const;
    struct Lista;
    void list(int b, int e);
    void flushChunk(Lista &l, int upto);
    void endItem(Lista &l, int endTok);
    void listPunctuation(Lista &l, int i);
    int listKeyword(Lista &l, int i, int e);
    int listTop(Lista &l, int i, int e);
    int listAs(Lista &l, int i, int e);
    int listDelete(int i, int e);
    bool isUnsigned(int i) const;
    int endOfSelect(int i, int e) const;
    void emitLimit(QStringView count, bool wrap, int at, int e);
    void recordAlias(std::vector<Alias> &own, int defB, int defE, int aliasTok, qsizetype defOut,
                     qsizetype defEnd);
    bool aliasReference(int i);
    bool hasTopOperator(int b, int e) const;
    void expr(int b, int e);
    enum class Operand { Unknown, Text, Number };
    Operand operandType(int b, int e) const;
    void sum(int b, int e);
    void simple(int b, int e);
    void emitDoubleQuoted(const Tok &k);
    int call(int i, int j, int e);
};

} // namespace db::lex
