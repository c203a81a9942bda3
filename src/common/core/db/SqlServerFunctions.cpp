#include "SqlServerFunctions.h"

#include "SlCollation.h"
#include "SqliteArgumenti.h"
#include "SqliteFunctions.h"

#include <QDateTime>
#include <QHash>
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

void fnCast(sqlite3_context *ctx, int, sqlite3_value **argv);

// A date as the server reads it from a value: a text in one of the forms it takes in every language
// ('yyyymmdd' and 'yyyy-mm-dd', each with a time after a blank or T) or, in the language of its
// logins (us_english: month, day, year), 'm/d/yyyy', 'm.d.yyyy' and 'm-d-yyyy'; the empty text
// is 1 January 1900; a number counts days from that date.
enum class DateRead { Null, Ok, Bad };
DateRead serverDate(sqlite3_value *v, QDateTime *out)
{
    static const QDateTime kBase(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return DateRead::Null;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(v);
        if (std::fabs(days) > 3e6)
            return DateRead::Bad;
        *out = kBase.addMSecs(qint64(std::llround(days * 86400000.0)));
        return DateRead::Ok;
    }
    default:
        break;
    }
    const QString t = textArg(v).trimmed();
    if (t.isEmpty()) {
        *out = kBase;
        return DateRead::Ok;
    }
    static const QString kTime =
        QStringLiteral("(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3})\\d*)?)?)?$");
    static const QRegularExpression kCompact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})") + kTime);
    static const QRegularExpression kDashed(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})") + kTime);
    static const QRegularExpression kMdy(QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{4})") + kTime);
    int y, m, d, first = 4;
    QRegularExpressionMatch x = kCompact.match(t);
    if (!x.hasMatch())
        x = kDashed.match(t);
    if (x.hasMatch()) {
        y = x.captured(1).toInt(), m = x.captured(2).toInt(), d = x.captured(3).toInt();
    } else if ((x = kMdy.match(t)).hasMatch()) {
        m = x.captured(1).toInt(), d = x.captured(3).toInt(), y = x.captured(4).toInt();
        first = 5;
    } else {
        return DateRead::Bad;
    }
    const QDate date(y, m, d);
    if (!date.isValid() || y < 1753)
        return DateRead::Bad;
    QTime time(0, 0);
    if (!x.captured(first).isEmpty()) {
        time = QTime(x.captured(first).toInt(), x.captured(first + 1).toInt(), x.captured(first + 2).toInt(),
                     x.captured(first + 3).leftJustified(3, u'0').toInt());
        if (!time.isValid())
            return DateRead::Bad;
    }
    *out = QDateTime(date, time, Qt::UTC);
    return DateRead::Ok;
}

// A date as the file database keeps it: ISO text, with the time where there is one.
QString isoText(const QDateTime &dt)
{
    return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                    : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void dateFailed(sqlite3_context *ctx)
{
    sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.",
                         -1);
}

// The value as a date of the server: a date already in the file's own form stays as it is written.
void resultDate(sqlite3_context *ctx, sqlite3_value *v, bool dateOnly)
{
    QDateTime dt;
    switch (serverDate(v, &dt)) {
    case DateRead::Null:
        sqlite3_result_null(ctx);
        return;
    case DateRead::Bad:
        dateFailed(ctx);
        return;
    case DateRead::Ok:
        break;
    }
    static const QRegularExpression kOwn(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    if (!dateOnly && sqlite3_value_type(v) == SQLITE_TEXT && kOwn.match(textArg(v)).hasMatch()) {
        sqlite3_result_value(ctx, v);
        return;
    }
    resultText(ctx, dateOnly ? dt.date().toString(Qt::ISODate) : isoText(dt));
}

// A value given to a date: in a comparison with a date column, written into one, or CAST.
void fnDateTime(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultDate(ctx, argv[0], false);
}

// date + n and date - n add days (a fraction adds its hours); date - date is the date that far after
// 1 January 1900, as the server's datetime arithmetic gives it.
void dateSum(sqlite3_context *ctx, sqlite3_value **argv, int sign)
{
    QDateTime a, b;
    const DateRead ra = serverDate(argv[0], &a), rb = serverDate(argv[1], &b);
    if (ra == DateRead::Null || rb == DateRead::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    if (ra == DateRead::Bad || rb == DateRead::Bad) {
        dateFailed(ctx);
        return;
    }
    static const QDateTime kBase(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime r = a.addMSecs(sign * kBase.msecsTo(b));
    if (r.date().year() < 1753 || r.date().year() > 9999) {
        sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type datetime.",
                             -1);
        return;
    }
    resultText(ctx, isoText(r));
}
void fnDateAddDays(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    dateSum(ctx, argv, 1);
}
void fnDateSubDays(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    dateSum(ctx, argv, -1);
}

// The server's names of a date's parts, each as one letter: y year, q quarter, m month, j day of the
// year, d day, w week, k weekday, h hour, n minute, s second; 0 for a name the server does not know.
char datePart(QString name)
{
    name = name.trimmed().toLower();
    static const QHash<QString, char> kParts = {
        {QStringLiteral("year"), 'y'},      {QStringLiteral("yy"), 'y'}, {QStringLiteral("yyyy"), 'y'},
        {QStringLiteral("quarter"), 'q'},   {QStringLiteral("qq"), 'q'}, {QStringLiteral("q"), 'q'},
        {QStringLiteral("month"), 'm'},     {QStringLiteral("mm"), 'm'}, {QStringLiteral("m"), 'm'},
        {QStringLiteral("dayofyear"), 'j'}, {QStringLiteral("dy"), 'j'}, {QStringLiteral("y"), 'j'},
        {QStringLiteral("day"), 'd'},       {QStringLiteral("dd"), 'd'}, {QStringLiteral("d"), 'd'},
        {QStringLiteral("week"), 'w'},      {QStringLiteral("wk"), 'w'}, {QStringLiteral("ww"), 'w'},
        {QStringLiteral("weekday"), 'k'},   {QStringLiteral("dw"), 'k'}, {QStringLiteral("w"), 'k'},
        {QStringLiteral("hour"), 'h'},      {QStringLiteral("hh"), 'h'}, {QStringLiteral("minute"), 'n'},
        {QStringLiteral("mi"), 'n'},        {QStringLiteral("n"), 'n'},  {QStringLiteral("second"), 's'},
        {QStringLiteral("ss"), 's'},        {QStringLiteral("s"), 's'},
    };
    return kParts.value(name, 0);
}

// DATEADD(part, n, date): n whole parts (its fraction dropped) added; a month past the last day of a
// shorter month ends on that last day.
void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDateTime d;
    const DateRead r = serverDate(argv[2], &d);
    if (r == DateRead::Null || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (r == DateRead::Bad) {
        dateFailed(ctx);
        return;
    }
    const double count = sqlite3_value_double(argv[1]);
    if (!std::isfinite(count) || std::fabs(count) > 2147483647.0) {
        sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type int.", -1);
        return;
    }
    const qint64 n = qint64(std::trunc(count));
    switch (datePart(textArg(argv[0]))) {
    case 'y':
        d = d.addYears(int(n));
        break;
    case 'q':
        d = d.addMonths(int(n * 3));
        break;
    case 'm':
        d = d.addMonths(int(n));
        break;
    case 'j':
    case 'd':
    case 'k':
        d = d.addDays(n);
        break;
    case 'w':
        d = d.addDays(n * 7);
        break;
    case 'h':
        d = d.addSecs(n * 3600);
        break;
    case 'n':
        d = d.addSecs(n * 60);
        break;
    case 's':
        d = d.addSecs(n);
        break;
    default:
        sqlite3_result_error(ctx, "Invalid parameter 1 specified for dateadd.", -1);
        return;
    }
    if (d.date().year() < 1753 || d.date().year() > 9999) {
        sqlite3_result_error(ctx, "Adding a value to a 'datetime' column caused an overflow.", -1);
        return;
    }
    resultText(ctx, isoText(d));
}

// DATEPART(part, date), the weeks and weekdays counted from Sunday (us_english's DATEFIRST 7).
void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDateTime d;
    const DateRead r = serverDate(argv[1], &d);
    if (r == DateRead::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    if (r == DateRead::Bad) {
        dateFailed(ctx);
        return;
    }
    const QDate day = d.date();
    const int weekday = day.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    qint64 v;
    switch (datePart(textArg(argv[0]))) {
    case 'y':
        v = day.year();
        break;
    case 'q':
        v = (day.month() - 1) / 3 + 1;
        break;
    case 'm':
        v = day.month();
        break;
    case 'j':
        v = day.dayOfYear();
        break;
    case 'd':
        v = day.day();
        break;
    case 'w': {
        const int firstWeekday = QDate(day.year(), 1, 1).dayOfWeek() % 7 + 1;
        v = (day.dayOfYear() - 1 + firstWeekday - 1) / 7 + 1;
        break;
    }
    case 'k':
        v = weekday;
        break;
    case 'h':
        v = d.time().hour();
        break;
    case 'n':
        v = d.time().minute();
        break;
    case 's':
        v = d.time().second();
        break;
    default:
        sqlite3_result_error(ctx, "Invalid parameter 1 specified for datepart.", -1);
        return;
    }
    sqlite3_result_int64(ctx, v);
}

// A date written as text in one of the server's styles (0 and 100 its default).
QString dateInStyle(const QDateTime &d, int style)
{
    const bool century = style >= 100 || style == 0 || style == 20 || style == 21 || style == 23;
    const QString y = century ? QStringLiteral("yyyy") : QStringLiteral("yy");
    switch (style % 100) {
    case 1:
        return d.toString(QStringLiteral("MM/dd/") + y);
    case 2:
        return d.toString(y + QStringLiteral(".MM.dd"));
    case 3:
        return d.toString(QStringLiteral("dd/MM/") + y);
    case 4:
        return d.toString(QStringLiteral("dd.MM.") + y);
    case 5:
        return d.toString(QStringLiteral("dd-MM-") + y);
    case 8:
        return d.toString(QStringLiteral("hh:mm:ss"));
    case 10:
        return d.toString(QStringLiteral("MM-dd-") + y);
    case 11:
        return d.toString(y + QStringLiteral("/MM/dd"));
    case 12:
        return d.toString(y + QStringLiteral("MMdd"));
    case 20:
        return d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case 21:
        return d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    case 23:
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    default: {
        // mon dd yyyy hh:miAM, in English whatever the system's language
        static const char *kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const int h = d.time().hour() % 12 == 0 ? 12 : d.time().hour() % 12;
        return QStringLiteral("%1 %2 %3 %4:%5%6")
            .arg(QString::fromLatin1(kMonths[d.date().month() - 1]))
            .arg(d.date().day(), 2)
            .arg(d.date().year())
            .arg(h, 2)
            .arg(d.time().minute(), 2, 10, QLatin1Char('0'))
            .arg(d.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    }
}

// A text written in a style, read back as a date.
bool dateFromStyle(const QString &text, int style, QDateTime *out)
{
    const QString t = text.trimmed();
    const bool century = style >= 100;
    QString form;
    switch (style % 100) {
    case 1:
        form = QStringLiteral("M/d/");
        break;
    case 2:
        form = QStringLiteral("yyyy.M.d");
        break;
    case 3:
        form = QStringLiteral("d/M/");
        break;
    case 4:
        form = QStringLiteral("d.M.");
        break;
    case 5:
        form = QStringLiteral("d-M-");
        break;
    case 10:
        form = QStringLiteral("M-d-");
        break;
    case 11:
        form = QStringLiteral("yyyy/M/d");
        break;
    case 12:
        form = QStringLiteral("yyyyMMdd");
        break;
    default:
        return false;
    }
    if (form.endsWith(u'/') || form.endsWith(u'.') || form.endsWith(u'-'))
        form += century ? QStringLiteral("yyyy") : QStringLiteral("yy");
    QDate d = QDate::fromString(t, form);
    if (!century && d.isValid() && d.year() < 1950)
        d = d.addYears(100); // two digits: 50 to 99 are the 1900s, the rest the 2000s
    if (!d.isValid() || d.year() < 1753)
        return false;
    *out = QDateTime(d, QTime(0, 0), Qt::UTC);
    return true;
}

// CONVERT(type, value[, style]) as the server converts: to a date (a text read in its style), to
// text (a date written in its style, cut to the type's length), to a number as CAST. `fromDate`
// (the fourth argument) says the value is a date; the file database keeps dates as text.
void fnConvertStyle(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QString type = textArg(argv[0]).toLower();
    const QString base = type.section(u'(', 0, 0).trimmed();
    sqlite3_value *v = argv[1];
    const bool hasStyle = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL;
    const int style = hasStyle ? int(sqlite3_value_int64(argv[2])) : 0;
    const bool fromDate = argc > 3 && sqlite3_value_int64(argv[3]) != 0;
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (base == u"datetime" || base == u"date" || base == u"smalldatetime" || base == u"datetime2") {
        QDateTime d;
        if (hasStyle && sqlite3_value_type(v) == SQLITE_TEXT && !fromDate &&
            dateFromStyle(textArg(v), style, &d)) {
            resultText(ctx, base == u"date" ? d.date().toString(Qt::ISODate) : isoText(d));
            return;
        }
        resultDate(ctx, v, base == u"date");
        return;
    }
    if (base == u"varchar" || base == u"nvarchar" || base == u"char" || base == u"nchar") {
        const qsizetype length =
            type.contains(u'(') ? type.section(u'(', 1).remove(u')').trimmed().toInt() : qsizetype(30);
        QString text;
        if (fromDate) {
            QDateTime d;
            if (serverDate(v, &d) != DateRead::Ok) {
                dateFailed(ctx);
                return;
            }
            text = dateInStyle(d, style);
        } else {
            text = textArg(v);
        }
        if (length > 0 && text.size() > length)
            text.truncate(length);
        if ((base == u"char" || base == u"nchar") && length > 0)
            text = text.leftJustified(length, u' ');
        resultText(ctx, text);
        return;
    }
    sqlite3_value *castArgs[2] = {v, argv[0]};
    fnCast(ctx, 2, castArgs);
}

// The decimals a value of a numeric type keeps: MONEY four, DECIMAL(p,s) and NUMERIC(p,s) s (none
// without it); -1 for the floating types, which keep what they get.
int scaleOf(const QString &type)
{
    const QString base = type.section(u'(', 0, 0).trimmed();
    if (base == u"money" || base == u"smallmoney")
        return 4;
    if (base == u"decimal" || base == u"numeric" || base == u"dec")
        return type.contains(u',') ? type.section(u',', 1).remove(u')').trimmed().toInt() : 0;
    return -1;
}

// CAST(x AS type) of a numeric or a date type: text that does not convert stops the statement, as a
// value outside the type's range does; a number keeps the decimals of its type, rounded as the server
// rounds (halves away from zero).
void fnCast(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString type = textArg(argv[1]).toLower();
    const QString base = type.section(u'(', 0, 0).trimmed();
    if (base == u"datetime" || base == u"date" || base == u"smalldatetime" || base == u"datetime2") {
        resultDate(ctx, argv[0], base == u"date");
        return;
    }
    const bool integral = base == u"int" || base == u"integer" || base == u"bigint" || base == u"smallint" ||
                          base == u"tinyint" || base == u"bit";
    double v = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const QString t = textArg(argv[0]).trimmed();
        static const QRegularExpression kInt(QStringLiteral("^[+-]?\\d+$"));
        static const QRegularExpression kDecimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
        static const QRegularExpression kMoney(QStringLiteral("^[+-]?[$€£]?[+-]?[\\d,]*(\\.\\d*)?$"));
        bool ok;
        if (base == u"bit" &&
            (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"false", Qt::CaseInsensitive) == 0)) {
            sqlite3_result_int(ctx, t.size() == 4 ? 1 : 0);
            return;
        }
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
    const int scale = scaleOf(type);
    if (scale >= 0)
        v = roundHalfAway(v, scale);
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
        {"rv_sdatetime", 1, serverfn::fnDateTime},
        {"rv_sdtadd", 2, serverfn::fnDateAddDays},
        {"rv_sdtsub", 2, serverfn::fnDateSubDays},
        {"rv_sdateadd", 3, serverfn::fnDateAdd},
        {"rv_sdatepart", 2, serverfn::fnDatePart},
        {"rv_sconvert", 2, serverfn::fnConvertStyle},
        {"rv_sconvert", 3, serverfn::fnConvertStyle},
        {"rv_sconvert", 4, serverfn::fnConvertStyle},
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
