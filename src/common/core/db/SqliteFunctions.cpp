#include "SqliteFunctions.h"

#include "db/DbError.h"
#include "db/SlCollation.h"
#include "db/SqliteArgumenti.h"

#include <QVarLengthArray>
#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace db
{

namespace
{

using U16Buf = QVarLengthArray<char16_t, 256>;

// UTF-8 straight into UTF-16 without a heap allocation for ordinary texts;
// the collation and LIKE run once per compared row. `fold` upper-cases each
// character by the same rule the collation uses.
void decodeUtf8(const unsigned char *p, int n, U16Buf &out, bool fold)
{
    out.clear();
    out.reserve(n);
    const unsigned char *end = p + n;
    while (p < end) {
        uint32_t c = *p++;
        if (c >= 0x80) {
            int extra = 0;
            if ((c & 0xE0) == 0xC0) {
                c &= 0x1F;
                extra = 1;
            } else if ((c & 0xF0) == 0xE0) {
                c &= 0x0F;
                extra = 2;
            } else if ((c & 0xF8) == 0xF0) {
                c &= 0x07;
                extra = 3;
            } else {
                c = 0xFFFD;
            }
            for (; extra > 0 && p < end && (*p & 0xC0) == 0x80; --extra)
                c = (c << 6) | (*p++ & 0x3F);
            if (extra > 0)
                c = 0xFFFD;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out.append(char16_t(0xD800 + (c >> 10)));
            out.append(char16_t(0xDC00 + (c & 0x3FF)));
            continue;
        }
        char16_t u = char16_t(c);
        if (fold) {
            if (u < 128) {
                if (u >= u'a' && u <= u'z')
                    u = char16_t(u - 32);
            } else {
                u = sl::upper(QChar(u)).unicode();
            }
        }
        out.append(u);
    }
}

using sqlfn::anyNull;
using sqlfn::resultText;
using sqlfn::textArg;

// Jet's messages for the two faults its functions raise.
void invalidArgument(sqlite3_context *ctx)
{
    sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
}
void typeMismatch(sqlite3_context *ctx)
{
    sqlite3_result_error(ctx, "Data type mismatch", -1);
}

int collateSl(void *, int n1, const void *p1, int n2, const void *p2)
{
    // Index look-ups compare codes and numbers: while both sides are ASCII the
    // bytes are the characters, and folding a-z to A-Z orders them as below.
    const auto *a1 = static_cast<const unsigned char *>(p1);
    const auto *b1 = static_cast<const unsigned char *>(p2);
    const int n = std::min(n1, n2);
    int i = 0;
    for (; i < n; ++i) {
        unsigned char ca = a1[i], cb = b1[i];
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (ca == cb)
            continue;
        if (ca >= 'a' && ca <= 'z')
            ca = static_cast<unsigned char>(ca - 32);
        if (cb >= 'a' && cb <= 'z')
            cb = static_cast<unsigned char>(cb - 32);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i == n)
        return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    U16Buf a, b;
    decodeUtf8(static_cast<const unsigned char *>(p1), n1, a, false);
    decodeUtf8(static_cast<const unsigned char *>(p2), n2, b, false);
    return sl::compare(QStringView(a.constData(), a.size()), QStringView(b.constData(), b.size()));
}

// A date argument: ISO or d.M.yyyy text, or a Jet day number (days since
// 30.12.1899, the fraction being the time). Empty text counts as no date,
// as the column would have been Null in the original database.
enum class DateArg { Null, Ok, Bad };
DateArg dateArg(sqlite3_value *v, QDate *date, QTime *time)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return DateArg::Null;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        double d = sqlite3_value_double(v);
        // Jet's dates run from 1.1.100 to 31.12.9999; beyond them (or NaN) no date exists.
        if (!(d >= -657434.0 && d < 2958466.0))
            return DateArg::Bad;
        double days = std::floor(d);
        *date = QDate(1899, 12, 30).addDays(qint64(days));
        *time = QTime(0, 0).addMSecs(int(std::llround((d - days) * 86400000.0)) % 86400000);
        return date->isValid() ? DateArg::Ok : DateArg::Bad;
    }
    default: {
        const QString s = textArg(v);
        if (s.trimmed().isEmpty())
            return DateArg::Null;
        *time = QTime();
        return parseDateText(s, date, time) ? DateArg::Ok : DateArg::Bad;
    }
    }
}

// The result of a function of one date: Null for Null, a type mismatch for what is no date,
// else what `result` makes of the date.
template <typename Result> void resultOfDate(sqlite3_context *ctx, sqlite3_value *arg, Result result)
{
    QDate d;
    QTime t;
    switch (dateArg(arg, &d, &t)) {
    case DateArg::Null:
        sqlite3_result_null(ctx);
        return;
    case DateArg::Bad:
        typeMismatch(ctx);
        return;
    case DateArg::Ok:
        result(d);
    }
}

void fnDatevalue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultOfDate(ctx, argv[0], [ctx](const QDate &d) { resultText(ctx, d.toString(Qt::ISODate)); });
}

template <int Part> void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultOfDate(ctx, argv[0], [ctx](const QDate &d) {
        sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
    });
}

void fnToday(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, QDate::currentDate().toString(Qt::ISODate));
}

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Counts the boundaries of the interval crossed between the two moments, as
// the Basic DateDiff does (weeks "ww" begin on Sunday).
void fnDatediff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    QDate d1, d2;
    QTime t1, t2;
    DateArg a1 = dateArg(argv[1], &d1, &t1), a2 = dateArg(argv[2], &d2, &t2);
    if (a1 == DateArg::Null || a2 == DateArg::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    if (a1 == DateArg::Bad || a2 == DateArg::Bad) {
        typeMismatch(ctx);
        return;
    }
    const QString iv = textArg(argv[0]).trimmed().toLower();
    const qint64 j1 = d1.toJulianDay(), j2 = d2.toJulianDay();
    auto secs = [](qint64 jd, const QTime &t) {
        return jd * 86400 + (t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0);
    };
    qint64 r;
    if (iv == u"d" || iv == u"y")
        r = j2 - j1;
    else if (iv == u"m")
        r = (d2.year() * 12 + d2.month()) - (d1.year() * 12 + d1.month());
    else if (iv == u"yyyy")
        r = d2.year() - d1.year();
    else if (iv == u"q")
        r = (d2.year() * 4 + (d2.month() - 1) / 3) - (d1.year() * 4 + (d1.month() - 1) / 3);
    else if (iv == u"w")
        r = (j2 - j1) / 7;
    else if (iv == u"ww") // Julian day 0 is a Monday, so jd + 1 is a multiple of 7 on Sundays
        r = floorDiv(j2 + 1, 7) - floorDiv(j1 + 1, 7);
    else if (iv == u"h")
        r = floorDiv(secs(j2, t2), 3600) - floorDiv(secs(j1, t1), 3600);
    else if (iv == u"n")
        r = floorDiv(secs(j2, t2), 60) - floorDiv(secs(j1, t1), 60);
    else if (iv == u"s")
        r = secs(j2, t2) - secs(j1, t1);
    else {
        invalidArgument(ctx);
        return;
    }
    sqlite3_result_int64(ctx, r);
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textArg(argv[0]);
    const qint64 start = sqlite3_value_int64(argv[1]);
    const qint64 count = argc > 2 ? sqlite3_value_int64(argv[2]) : s.size();
    if (start < 1 || count < 0) {
        invalidArgument(ctx);
        return;
    }
    if (start > s.size()) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    resultText(ctx, s.mid(start - 1, count));
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, textArg(argv[0]).size());
}

template <bool Upper> void fnCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textArg(argv[0]);
    resultText(ctx, Upper ? s.toUpper() : s.toLower());
}

void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default:
        sqlite3_result_double(ctx, basicVal(textArg(argv[0])));
    }
}

void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 decimals = argc > 1 ? sqlite3_value_int64(argv[1]) : 0;
    if (decimals < 0) {
        invalidArgument(ctx);
        return;
    }
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    sqlite3_result_double(ctx,
                          roundHalfEven(sqlite3_value_double(argv[0]), int(std::min<qint64>(decimals, 400))));
}

// ---- amounts and texts as Jet stores them ----------------------------------------

constexpr double MaxCurrency = 922337203685477.5807;

void overflow(sqlite3_context *ctx)
{
    sqlite3_result_error(ctx, "Prekoračitev obsega zneska (Overflow).", -1);
}

// A number as an amount in ten-thousandths; false when it is none or too large.
bool toTenThousandths(sqlite3_value *v, qint64 *raw, bool *isNumber)
{
    *isNumber = true;
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        if (i > qint64(MaxCurrency) || i < -qint64(MaxCurrency))
            return false;
        *raw = i * 10000;
        return true;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        if (!(std::fabs(d) <= MaxCurrency))
            return false;
        // Amounts below 10^8 carry far less binary error than the distance
        // to a half: the nearest ten-thousandth is plain. Only values near a
        // half (or huge ones) need the decimal rounding.
        const double scaled = d * 10000.0;
        const double nearest = std::nearbyint(scaled);
        if (std::fabs(scaled) < 1e12 && std::fabs(scaled - nearest) < 0.49) {
            *raw = qint64(nearest);
            return true;
        }
        *raw = std::llround(roundHalfEven(d, 4) * 10000.0);
        return true;
    }
    default:
        *isNumber = false;
        return false;
    }
}

void resultAmount(sqlite3_context *ctx, qint64 raw)
{
    if (raw % 10000 == 0)
        sqlite3_result_int64(ctx, raw / 10000);
    else
        sqlite3_result_double(ctx, double(raw) / 10000.0);
}

// A value written into (or computed from) a CURRENCY column: four decimals,
// halves to even. Texts that are no number pass unchanged, for the column's
// affinity to handle as before.
void fnCur(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 raw = 0;
    bool isNumber = false;
    if (toTenThousandths(argv[0], &raw, &isNumber)) {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
            sqlite3_result_value(ctx, argv[0]);
        else
            resultAmount(ctx, raw);
    } else if (isNumber) {
        overflow(ctx);
    } else {
        sqlite3_result_value(ctx, argv[0]);
    }
}

// rv_txt(value, size, column): the value unchanged when its text fits the
// column, else Jet's refusal (error 3163) naming the column.
void fnTxt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    const qint64 size = type != SQLITE_NULL ? sqlite3_value_int64(argv[1]) : 0;
    // A text of no more bytes than the size fits: it has no more characters
    // than bytes. Only a longer one is counted in characters, which converts it.
    if (type != SQLITE_NULL && !(type == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) <= size)) {
        const qint64 length = sqlite3_value_bytes16(argv[0]) / 2;
        if (length > size) {
            const QString column = textArg(argv[2]);
            const QByteArray msg =
                QStringLiteral(
                    "Polje \"%1\" je premajhno za količino podatkov, ki ste jih poskušali dodati "
                    "(največ %2 znakov, vnesenih %3). Poskusite vstaviti ali prilepiti manj podatkov.")
                    .arg(column)
                    .arg(size)
                    .arg(length)
                    .toUtf8();
            sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
            sqlite3_result_error_code(ctx, SQLITE_TOOBIG);
            return;
        }
    }
    sqlite3_result_value(ctx, argv[0]);
}

// Jet's "&" of operands none of which is a literal: Null only when all are Null.
void fnCat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QByteArray joined;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        any = true;
        joined.append(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])),
                      sqlite3_value_bytes(argv[i]));
    }
    if (!any)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, joined.constData(), int(joined.size()), SQLITE_TRANSIENT);
}

// SUM and AVG of amounts, added in ten-thousandths as Jet adds CURRENCY.
struct AmountSum {
    qint64 raw;
    qint64 count;
    bool failed;
};

void amountStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *a = static_cast<AmountSum *>(sqlite3_aggregate_context(ctx, sizeof(AmountSum)));
    if (!a || a->failed || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    qint64 raw = 0;
    bool isNumber = false;
    if (!toTenThousandths(argv[0], &raw, &isNumber)) {
        if (!isNumber) { // a text that is no number counts as 0, as SQLite's sum takes it
            ++a->count;
            return;
        }
        a->failed = true;
        return;
    }
    if (__builtin_add_overflow(a->raw, raw, &a->raw))
        a->failed = true;
    ++a->count;
}

template <bool Average> void amountFinal(sqlite3_context *ctx)
{
    auto *a = static_cast<AmountSum *>(sqlite3_aggregate_context(ctx, 0));
    if (!a || a->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    if (a->failed) {
        overflow(ctx);
        return;
    }
    if (!Average) {
        resultAmount(ctx, a->raw);
        return;
    }
    // The mean on four decimals, halves to even.
    qint64 q = a->raw / a->count, r = a->raw % a->count;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    if (twice > a->count || (twice == a->count && (q & 1)))
        q += a->raw < 0 ? -1 : 1;
    resultAmount(ctx, q);
}

bool likeMatch(const char16_t *p, qsizetype pn, const char16_t *s, qsizetype sn, char16_t esc)
{
    qsizetype pi = 0, si = 0, starP = -1, starS = 0;
    while (si < sn) {
        if (pi < pn) {
            char16_t c = p[pi];
            if (esc && c == esc) {
                if (pi + 1 < pn && p[pi + 1] == s[si]) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (c == u'%') {
                starP = ++pi;
                starS = si;
                continue;
            } else if (c == u'_' || c == s[si]) {
                ++pi;
                ++si;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < pn && p[pi] == u'%' && !(esc == u'%'))
        ++pi;
    return pi == pn;
}

void deleteU16(void *p)
{
    delete static_cast<std::u16string *>(p);
}

// LIKE with Unicode case folding ('Š%' finds "šola"); the folded pattern is
// kept with the statement while the pattern stays the same.
void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    char16_t esc = 0;
    if (argc > 2) {
        U16Buf e;
        decodeUtf8(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]), e, true);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e[0];
    }
    auto *pattern = static_cast<std::u16string *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        U16Buf pb;
        decodeUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), pb, true);
        auto *fresh = new std::u16string(pb.constData(), pb.size());
        sqlite3_set_auxdata(ctx, 0, fresh, deleteU16);
        // SQLite may drop the cache at once (non-constant pattern); ask again.
        pattern = static_cast<std::u16string *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            U16Buf text;
            decodeUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), text, true);
            sqlite3_result_int(ctx, likeMatch(pb.constData(), pb.size(), text.constData(), text.size(), esc));
            return;
        }
    }
    U16Buf text;
    decodeUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), text, true);
    sqlite3_result_int(
        ctx, likeMatch(pattern->data(), qsizetype(pattern->size()), text.constData(), text.size(), esc));
}

// Reads up to `maxDigits` decimal digits at `i`; returns how many were read.
int readDigits(QStringView s, qsizetype &i, int maxDigits, int *value)
{
    int n = 0, v = 0;
    while (i < s.size() && n < maxDigits && s[i].unicode() >= u'0' && s[i].unicode() <= u'9') {
        v = v * 10 + (s[i].unicode() - u'0');
        ++i;
        ++n;
    }
    *value = v;
    return n;
}

void skipSpaces(QStringView s, qsizetype &i)
{
    while (i < s.size() && s[i] == u' ')
        ++i;
}

} // namespace

bool parseDateText(QStringView text, QDate *date, QTime *time)
{
    const QStringView s = text.trimmed();
    qsizetype i = 0;
    int a = 0, b = 0, c = 0;
    int na = readDigits(s, i, 4, &a);
    if (na == 4 && i < s.size() && s[i] == u'-') {
        ++i;
        if (readDigits(s, i, 2, &b) == 0 || i >= s.size() || s[i] != u'-')
            return false;
        ++i;
        if (readDigits(s, i, 2, &c) == 0)
            return false;
        *date = QDate(a, b, c);
    } else if ((na == 1 || na == 2) && i < s.size() && s[i] == u'.') {
        ++i;
        skipSpaces(s, i);
        if (readDigits(s, i, 2, &b) == 0 || i >= s.size() || s[i] != u'.')
            return false;
        ++i;
        skipSpaces(s, i);
        int ny = readDigits(s, i, 4, &c);
        if (ny == 2)
            c += c < 30 ? 2000 : 1900;
        else if (ny != 4)
            return false;
        *date = QDate(c, b, a);
    } else {
        return false;
    }
    if (!date->isValid())
        return false;
    if (i < s.size() && (s[i] == u' ' || s[i] == u'T')) {
        ++i;
        skipSpaces(s, i);
        int h = 0, m = 0, sec = 0;
        if (readDigits(s, i, 2, &h) == 0 || i >= s.size() || s[i] != u':')
            return false;
        ++i;
        if (readDigits(s, i, 2, &m) != 2)
            return false;
        if (i < s.size() && s[i] == u':') {
            ++i;
            if (readDigits(s, i, 2, &sec) != 2)
                return false;
            if (i < s.size() && s[i] == u'.') { // fractions of a second are dropped
                ++i;
                int ignored;
                readDigits(s, i, 9, &ignored);
            }
        }
        QTime t(h, m, sec);
        if (!t.isValid())
            return false;
        if (time)
            *time = t;
    }
    return i == s.size();
}

double roundDecimal(double value, int decimals, Polovica polovica)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view s(buf, size_t(res.ptr - buf));
    const bool negative = s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    const size_t ePos = s.find('e');
    std::string digits;
    digits.reserve(20);
    for (size_t k = 0; k < ePos; ++k)
        if (s[k] != '.')
            digits.push_back(s[k]);
    std::string_view expText = s.substr(ePos + 1);
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    // value = 0.<digits> * 10^(exponent + 1); keep that many significant digits.
    const long keep = long(exponent) + 1 + decimals;
    if (keep >= long(digits.size()))
        return value;
    if (keep < 0)
        return 0.0;
    bool up;
    const char next = digits[size_t(keep)];
    if (next != '5') {
        up = next > '5';
    } else if (polovica == Polovica::Stran) {
        up = true;
    } else {
        bool rest = digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
        up = rest || (keep > 0 && ((digits[size_t(keep) - 1] - '0') & 1));
    }
    std::string kept = keep > 0 ? digits.substr(0, size_t(keep)) : std::string("0");
    if (up) {
        long k = long(kept.size()) - 1;
        for (; k >= 0; --k) {
            if (kept[size_t(k)] == '9') {
                kept[size_t(k)] = '0';
            } else {
                ++kept[size_t(k)];
                break;
            }
        }
        if (k < 0)
            kept.insert(kept.begin(), '1');
    }
    kept += 'e';
    kept += std::to_string(-decimals);
    double out = 0.0;
    std::from_chars(kept.data(), kept.data() + kept.size(), out);
    return (negative && out != 0.0) ? -out : out; // no negative zero
}

double roundHalfEven(double value, int decimals)
{
    return roundDecimal(value, decimals, Polovica::Soda);
}

int errorNumberOf(int extendedCode, int otherwise)
{
    switch (extendedCode & 0xff) {
    case SQLITE_TOOBIG:
        return ErrFieldTooSmall;
    case SQLITE_CONSTRAINT:
        return ErrConstraint;
    default:
        return otherwise;
    }
}

double basicVal(QStringView text)
{
    // Blanks, tabs and line feeds are ignored anywhere; reading stops at the
    // first character that cannot continue the number.
    std::string a;
    a.reserve(size_t(text.size()));
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n')
            continue;
        if (u >= 128)
            break;
        a.push_back(char(u));
    }
    size_t i = 0;
    if (i < a.size() && a[i] == '&' && i + 1 < a.size()) {
        const char kind = char(a[i + 1] | 0x20);
        const int base = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
        if (base == 0)
            return 0.0;
        i += 2;
        uint64_t v = 0;
        int n = 0;
        for (; i < a.size(); ++i) {
            int d;
            char c = a[i];
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (base == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
                d = (c | 0x20) - 'a' + 10;
            else
                break;
            if (d >= base)
                break;
            v = v * uint64_t(base) + uint64_t(d);
            ++n;
        }
        // Up to 16 bits the value is an Integer, up to 32 bits a Long (so &HFFFF is -1).
        if (v <= 0xFFFF)
            return double(int16_t(uint16_t(v)));
        if (v <= 0xFFFFFFFFull)
            return double(int32_t(uint32_t(v)));
        return double(v);
    }
    std::string num;
    bool negative = false;
    if (i < a.size() && (a[i] == '-' || a[i] == '+')) {
        negative = a[i] == '-';
        ++i;
    }
    bool any = false;
    while (i < a.size() && a[i] >= '0' && a[i] <= '9') {
        num.push_back(a[i++]);
        any = true;
    }
    if (i < a.size() && a[i] == '.') {
        num.push_back('.');
        ++i;
        while (i < a.size() && a[i] >= '0' && a[i] <= '9') {
            num.push_back(a[i++]);
            any = true;
        }
    }
    if (!any)
        return 0.0;
    if (i < a.size() && (a[i] == 'e' || a[i] == 'E' || a[i] == 'd' || a[i] == 'D')) {
        size_t j = i + 1;
        std::string e = "e";
        if (j < a.size() && (a[j] == '-' || a[j] == '+'))
            e.push_back(a[j++]);
        bool expDigits = false;
        while (j < a.size() && a[j] >= '0' && a[j] <= '9') {
            e.push_back(a[j++]);
            expDigits = true;
        }
        if (expDigits) {
            if (e[1] == '+')
                e.erase(1, 1);
            num += e;
        }
    }
    if (num.front() == '.')
        num.insert(num.begin(), '0');
    double v = 0.0;
    std::from_chars(num.data(), num.data() + num.size(), v);
    return negative ? -v : v;
}

// The server's ISNUMERIC, for the tests' stand-in of a server: 1 for a text that reads whole as a number.
static void fnIsNumeric(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    if (type != SQLITE_TEXT) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const QString t =
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0]))).trimmed();
    bool ok = false;
    t.toDouble(&ok);
    sqlite3_result_int(ctx, ok && !t.isEmpty() ? 1 : 0);
}

bool registerAccessFunctions(sqlite3 *db, QString *error)
{
    using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct Def {
        const char *name;
        int nArg;
        int flags;
        Fn fn;
    };
    static const Def defs[] = {
        {"datevalue", 1, pure, fnDatevalue},
        {"year", 1, pure, fnDatePart<0>},
        {"month", 1, pure, fnDatePart<1>},
        {"day", 1, pure, fnDatePart<2>},
        // Only the zero-argument form: date(x, modifiers...) stays SQLite's own.
        {"date", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, fnToday},
        {"datediff", 3, pure, fnDatediff},
        {"mid", 2, pure, fnMid},
        {"mid", 3, pure, fnMid},
        {"len", 1, pure, fnLen},
        {"val", 1, pure, fnVal},
        {"ucase", 1, pure, fnCase<true>},
        {"upper", 1, pure, fnCase<true>},
        {"lcase", 1, pure, fnCase<false>},
        {"lower", 1, pure, fnCase<false>},
        {"round", 1, pure, fnRound},
        {"round", 2, pure, fnRound},
        {"like", 2, pure, fnLike},
        {"like", 3, pure, fnLike},
        {"rv_cur", 1, pure, fnCur},
        {"rv_txt", 3, pure, fnTxt},
        {"rv_cat", -1, pure, fnCat},
        {"rv_isnumeric", 1, pure, fnIsNumeric},
    };
    auto fail = [&](const char *what) {
        if (error)
            *error =
                QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    };
    if (!db)
        return error ? (*error = QStringLiteral("no database handle"), false) : false;
    if (sqlite3_create_collation_v2(db, "SL", SQLITE_UTF8, nullptr, collateSl, nullptr) != SQLITE_OK)
        return fail("SL");
    for (const Def &d : defs)
        if (sqlite3_create_function_v2(db, d.name, d.nArg, d.flags, nullptr, d.fn, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            return fail(d.name);
    if (sqlite3_create_function_v2(db, "rv_csum", 1, pure, nullptr, nullptr, amountStep, amountFinal<false>,
                                   nullptr) != SQLITE_OK)
        return fail("rv_csum");
    if (sqlite3_create_function_v2(db, "rv_cavg", 1, pure, nullptr, nullptr, amountStep, amountFinal<true>,
                                   nullptr) != SQLITE_OK)
        return fail("rv_cavg");
    return true;
}

} // namespace db
