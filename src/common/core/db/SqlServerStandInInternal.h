#pragma once
// What the files of the SQL Server stand-in share: a statement read into tokens, and the readers of its
// grammar that the rules and the rewrite both use. Not for other callers.

#include "SqlServerStandIn.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace db::standin
{

struct Tok {
    enum Kind { Word, Number, Text, Bracket, Quoted, Hash, Punct, Space } kind;
    QString text;
    QString upper; // words only
};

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

// An item of a select list: see selectList.
struct Item {
    int b, e;     // tokens [b, e), aliases included
    int alias;    // the alias's token, or -1
    QString expr; // the expression's text without blanks, upper case
};

// A target of an UPDATE's SET: see setItems.
struct Assignment {
    QString column;
    int b, e;
};

// The statement as read, and the readers of its grammar.
Stmt statement(const QString &sql, const SqlServerStandIn::Schema *schema);
int next(const QList<Tok> &t, int i);
int prev(const QList<Tok> &t, int i);
int first(const QList<Tok> &t);
bool isWord(const QList<Tok> &t, int i, QStringView w);
bool isPunct(const QList<Tok> &t, int i, QStringView p);
bool anyWord(const QList<Tok> &t, int i, std::initializer_list<const char16_t *> words);
bool call(const QList<Tok> &t, int i, std::initializer_list<const char16_t *> names);
bool isDdl(const QList<Tok> &t);
int commasIn(const Stmt &t, int open);
int argumentCommas(const Stmt &t, int i);
bool keyword(const Tok &k);
bool comparison(const QList<Tok> &t, int i);
bool operandPart(const QList<Tok> &t, int i);
bool conditionEnd(const Stmt &t, int i);
int caseEnd(const Stmt &t, int i);
bool conditionOk(const Stmt &t, int i);
bool joinOn(const Stmt &t, int i);
bool betweensAnd(const Stmt &t, int i);
int caseOf(const Stmt &t, int i);
QString joined(const Stmt &t, int b, int e);
QString joinedText(const Stmt &t, int b, int e);
QList<Item> selectList(const Stmt &t, int select, int *from);
int clauseOf(const Stmt &t, int select, QStringView word, QStringView word2 = {});
QList<QPair<int, int>> byList(const Stmt &t, int by);
bool aggregateCall(const Stmt &t, int i);
bool bareColumn(const Stmt &t, const Item &it);
bool hasAggregate(const Stmt &t, int b, int e);
QString bareName(const Tok &k);
QString tableAt(const Stmt &t, int i, int *after);
QHash<QString, QString> tableNames(const Stmt &t);
const QList<Column> &columnsOf(const Stmt &t, const QString &table);
QString columnType(const Stmt &t, int i);
bool dateType(const QString &type);
bool dateOperand(const Stmt &t, int b, int e);
QString writtenTable(const Stmt &t, int *after);
QList<Assignment> setItems(const Stmt &t);
bool identityWritten(const Stmt &t, int i);
bool plainOperand(const Stmt &t, int b, int e);
int operandEnd(const Stmt &t, int i);
int operandStart(const Stmt &t, int i);

// The rules, in the order they are tried.
using Check = bool (*)(const Stmt &, int);

struct RuleDef {
    const char *name;
    const char *reason;
    Check hits;
};
std::span<const RuleDef> ruleDefs();

// The passes of the rewrite into SQLite's form (each wraps what the one before it wrapped), and the
// pieces the rewrite of single tokens takes.
std::vector<QString> collations(const Stmt &t);
QSet<int> divisions(const Stmt &t, std::vector<QString> &at);
void singleRows(const Stmt &t, const std::vector<qsizetype> &pos, QString &out);
QString textBesideNumber(const Stmt &t, int i, const QString &literal, bool compared = true);
void assignments(const Stmt &t, std::vector<QString> &at);
bool dateCompared(const Stmt &t, int i);
void dateParameters(const Stmt &t, std::vector<QString> &at);
QSet<int> dateArithmetic(const Stmt &t, std::vector<QString> &at);
QHash<int, QPair<QString, int>> conversions(const Stmt &t, std::vector<QString> &at);
QString accessInterval(const QString &part);
bool eightDigitDate(const QString &literal, QDate *d);

} // namespace db::standin
