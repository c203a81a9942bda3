#include "SqlServerFunctions.h"

#include "SlCollation.h"
#include "SqliteArgumenti.h"
#include "SqliteFunctions.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <string>

namespace db
{

// Named, not anonymous: the unity build puts this file beside the SQLite functions.
namespace serverfn
{

using sqlfn::anyNull;
using sqlfn::resultText;
using sqlfn::textArg;

QChar folded(QChar c)
{
    return c.unicode() < 128 ? QChar(c.toUpper()) : sl::upper(c);
}

// The server's LIKE from pattern position pi and text position si.
bool likeFrom(QStringView p, qsizetype pi, QStringView s, qsizetype si, QChar esc)
{
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (!esc.isNull() && c == esc && pi + 1 < p.size()) {
            if (si >= s.size() || folded(p[pi + 1]) != folded(s[si]))
                return false;
            pi += 2;
            ++si;
            continue;
        }
        if (c == u'%') {
            while (pi < p.size() && p[pi] == u'%')
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = si; k <= s.size(); ++k)
                if (likeFrom(p, pi, s, k, esc))
                    return true;
            return false;
        }
        if (si >= s.size())
            return false;
        if (c == u'[') {
            const qsizetype close = p.indexOf(u']', pi + 1);
            if (close > pi + 1) {
                qsizetype k = pi + 1;
                const bool negated = p[k] == u'^';
                if (negated)
                    ++k;
                const QChar x = folded(s[si]);
                bool in = false;
                for (; k < close; ++k) {
                    if (k + 2 < close && p[k + 1] == u'-') {
                        const QChar a = folded(p[k]), b = folded(p[k + 2]);
                        in = in || (sl::compare(QStringView(&a, 1), QStringView(&x, 1)) <= 0 &&
                                    sl::compare(QStringView(&x, 1), QStringView(&b, 1)) <= 0);
                        k += 2;
                    } else {
                        in = in || folded(p[k]) == x;
                    }
                }
                if (in == negated)
                    return false;
                pi = close + 1;
                ++si;
                continue;
            }
        }
        if (c != u'_' && folded(c) != folded(s[si]))
            return false;
        ++pi;
        ++si;
    }
    return si == s.size();
}

void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar esc;
    if (argc > 2) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "The invalid escape character was specified in a LIKE predicate.", -1);
            return;
        }
        esc = e[0];
    }
    sqlite3_result_int(ctx, serverLike(textArg(argv[0]), textArg(argv[1]), esc) ? 1 : 0);
}

void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int decimals = int(std::clamp<sqlite3_int64>(sqlite3_value_int64(argv[1]), -38, 38));
    const bool truncate = argc > 2 && sqlite3_value_int64(argv[2]) != 0;
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
        sqlite3_result_error(ctx, "Error converting data type nvarchar to float.", -1);
        return;
    }
    const double v = sqlite3_value_double(argv[0]);
    double r;
    if (truncate) {
        const double f = std::pow(10.0, decimals);
        r = std::trunc(v * f) / f;
    } else {
        r = roundHalfAway(v, decimals);
    }
    if (type == SQLITE_INTEGER) {
        if (std::fabs(r) > 9.2e18) {
            sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type int.",
                                 -1);
            return;
        }
        sqlite3_result_int64(ctx, sqlite3_int64(r));
    } else {
        sqlite3_result_double(ctx, r);
    }
}

// LEN leaves out trailing blanks.
void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textArg(argv[0]);
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    sqlite3_result_int64(ctx, n);
}

void fnIsNumeric(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        sqlite3_result_int(ctx, 1);
    else if (type == SQLITE_TEXT)
        sqlite3_result_int(ctx, serverIsNumeric(textArg(argv[0])) ? 1 : 0);
    else
        sqlite3_result_int(ctx, 0);
}

const QRegularExpression &floatForm()
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return re;
}

// CAST(x AS type) of a numeric type: text that does not convert stops the statement, as a value
// outside the type's range does.
void fnCast(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString type = textArg(argv[1]).toLower();
    const QString base = type.section(u'(', 0, 0).trimmed();
    const bool integral = base == u"int" || base == u"integer" || base == u"bigint" || base == u"smallint" ||
                          base == u"tinyint" || base == u"bit";
    double v = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const QString t = textArg(argv[0]).trimmed();
        static const QRegularExpression kInt(QStringLiteral("^[+-]?\\d+$"));
        static const QRegularExpression kDecimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
        static const QRegularExpression kMoney(QStringLiteral("^[+-]?[$€£]?[+-]?[\\d,]*(\\.\\d*)?$"));
        bool ok;
        if (integral)
            ok = t.isEmpty() || kInt.match(t).hasMatch();
        else if (base == u"float" || base == u"real")
            ok = t.isEmpty() || floatForm().match(t).hasMatch();
        else if (base == u"money" || base == u"smallmoney")
            ok = kMoney.match(t).hasMatch();
        else
            ok = kDecimal.match(t).hasMatch();
        if (!ok) {
            const QString why = QStringLiteral("Conversion failed when converting the nvarchar value '%1' to "
                                               "data type %2.")
                                    .arg(textArg(argv[0]), base);
            sqlite3_result_error(ctx, why.toUtf8().constData(), -1);
            return;
        }
        QString digits = t;
        digits.remove(u',').remove(u'$').remove(u'€').remove(u'£');
        if (digits.isEmpty() || digits == u"+" || digits == u"-" || digits == u".")
            digits = QStringLiteral("0");
        v = digits.toDouble();
    } else {
        v = sqlite3_value_double(argv[0]);
    }
    if (integral) {
        const double limit = base == u"bigint"     ? 9223372036854775807.0
                             : base == u"smallint" ? 32767.0
                             : base == u"tinyint"  ? 255.0
                             : base == u"bit"      ? std::numeric_limits<double>::max()
                                                   : 2147483647.0;
        const double low = base == u"tinyint" ? 0.0 : -limit - 1;
        const double whole = std::trunc(v);
        if (whole > limit || whole < low) {
            const QString why =
                QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(base);
            sqlite3_result_error(ctx, why.toUtf8().constData(), -1);
            return;
        }
        sqlite3_result_int64(ctx, base == u"bit" ? (whole != 0 ? 1 : 0) : sqlite3_int64(whole));
        return;
    }
    sqlite3_result_double(ctx, v);
}

// A text beside a number, in a comparison or arithmetic: the server converts the text to the number's
// type, and text that is no number stops the statement (an empty text is 0). rv_sconv(other, text)
// converts when the other operand is a number; rv_snum(text) always, as - * / and % take numbers.
bool convertText(sqlite3_context *ctx, sqlite3_value *text, const char *type)
{
    const QString t = textArg(text).trimmed();
    if (!t.isEmpty() && !floatForm().match(t).hasMatch()) {
        const QString why = QStringLiteral("Conversion failed when converting the varchar value '%1' to data "
                                           "type %2.")
                                .arg(textArg(text), QString::fromLatin1(type));
        sqlite3_result_error(ctx, why.toUtf8().constData(), -1);
        return false;
    }
    static const QRegularExpression kInt(QStringLiteral("^[+-]?\\d+$"));
    if (t.isEmpty() || kInt.match(t).hasMatch())
        sqlite3_result_int64(ctx, t.toLongLong());
    else
        sqlite3_result_double(ctx, t.toDouble());
    return true;
}

void fnConvert(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int other = sqlite3_value_type(argv[0]);
    if (sqlite3_value_type(argv[1]) != SQLITE_TEXT || (other != SQLITE_INTEGER && other != SQLITE_FLOAT)) {
        sqlite3_result_value(ctx, argv[1]);
        return;
    }
    convertText(ctx, argv[1], other == SQLITE_INTEGER ? "int" : "float");
}

void fnNumber(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    convertText(ctx, argv[0], "int");
}

// A divisor of zero stops the statement.
void fnDivisor(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_numeric_type(argv[0]);
    if ((type == SQLITE_INTEGER || type == SQLITE_FLOAT) && sqlite3_value_double(argv[0]) == 0.0) {
        sqlite3_result_error(ctx, "Divide by zero error encountered.", -1);
        return;
    }
    sqlite3_result_value(ctx, argv[0]);
}

// Division: integers give an integer (toward zero), a divisor of zero stops the statement.
void fnDivide(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int ta = sqlite3_value_numeric_type(argv[0]), tb = sqlite3_value_numeric_type(argv[1]);
    if (sqlite3_value_double(argv[1]) == 0.0 && (tb == SQLITE_INTEGER || tb == SQLITE_FLOAT)) {
        sqlite3_result_error(ctx, "Divide by zero error encountered.", -1);
        return;
    }
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        const sqlite3_int64 a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
        if (b == -1)
            sqlite3_result_int64(ctx, sqlite3_int64(0) - a);
        else
            sqlite3_result_int64(ctx, a / b);
        return;
    }
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) / sqlite3_value_double(argv[1]));
}

// A subquery's value, and whether it had a second row.
void fnSingle(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL) {
        sqlite3_result_error(ctx,
                             "Subquery returned more than 1 value. This is not permitted when the subquery "
                             "follows =, !=, <, <= , >, >= or when the subquery is used as an expression.",
                             -1);
        return;
    }
    sqlite3_result_value(ctx, argv[0]);
}

// The company's collation as the server applies it: trailing blanks do not count.
int collateServer(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const char *>(p1);
    const auto *b = static_cast<const char *>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    return sl::compare(QString::fromUtf8(a, n1), QString::fromUtf8(b, n2));
}

} // namespace serverfn

double roundHalfAway(double value, int decimals)
{
    return roundDecimal(value, decimals, Polovica::Stran);
}

bool serverIsNumeric(QStringView text)
{
    const QString t = text.trimmed().toString();
    if (t.isEmpty())
        return false;
    // A float, also with D for its exponent.
    static const QRegularExpression kFloat(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    // Money: a sign and a currency symbol in either order, digits with thousands' commas, a point;
    // no digit at all is money 0.
    static const QRegularExpression kMoney(QStringLiteral("^([+-]?[$€£¥]?|[$€£¥]?[+-]?)[\\d,]*(\\.\\d*)?$"));
    return kFloat.match(t).hasMatch() || kMoney.match(t).hasMatch();
}

bool serverLike(QStringView pattern, QStringView text, QChar escape)
{
    return serverfn::likeFrom(pattern, 0, text, 0, escape);
}

bool registerServerFunctions(sqlite3 *db, QString *error)
{
    using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    const struct {
        const char *name;
        int nArg;
        Fn fn;
    } defs[] = {
        {"like", 2, serverfn::fnLike},
        {"like", 3, serverfn::fnLike},
        {"rv_sround", 2, serverfn::fnRound},
        {"rv_sround", 3, serverfn::fnRound},
        {"rv_slen", 1, serverfn::fnLen},
        {"rv_scast", 2, serverfn::fnCast},
        {"rv_isnumeric", 1, serverfn::fnIsNumeric},
        {"rv_sdivisor", 1, serverfn::fnDivisor},
        {"rv_sone", 2, serverfn::fnSingle},
        {"rv_sdiv", 2, serverfn::fnDivide},
        {"rv_sconv", 2, serverfn::fnConvert},
        {"rv_snum", 1, serverfn::fnNumber},
    };
    if (sqlite3_create_collation_v2(db, "SL", SQLITE_UTF8, nullptr, serverfn::collateServer, nullptr) !=
        SQLITE_OK) {
        if (error)
            *error = QStringLiteral("SL: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    for (const auto &d : defs)
        if (sqlite3_create_function_v2(db, d.name, d.nArg, pure, nullptr, d.fn, nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(QString::fromUtf8(d.name),
                                                      QString::fromUtf8(sqlite3_errmsg(db)));
            return false;
        }
    return true;
}

} // namespace db
