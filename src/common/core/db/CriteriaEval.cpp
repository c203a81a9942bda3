#include "Criteria.h"
#include "CriteriaInternal.h"
#include "text/zubs_text.h"

#include "AdoTypes.h"
#include "Money.h"
#include "db/SlCollation.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

// Evaluating bound criteria and ordering values; reading the texts is in Criteria.cpp.

namespace ado
{

using zubs::isNullValue;

namespace
{
using namespace crit;

int moneyTypeId()
{
    static const int id = qMetaTypeId<Money>();
    return id;
}

template <class T> inline int cmp3(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
inline int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool isIntegralType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// ---- reading values --------------------------------------------------------

inline const QString *stringIn(const QVariant &v)
{
    return v.typeId() == QMetaType::QString ? static_cast<const QString *>(v.constData()) : nullptr;
}

QString dateText(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("d.M.yyyy"));
    return dt.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
}

// The text a non-text value is compared as when it sits in a text comparison.
QString textOf(const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("d.M.yyyy"));
    if (id == QMetaType::QDateTime)
        return dateText(v.toDateTime());
    if (id == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (id == QMetaType::Double || id == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    if (id == moneyTypeId())
        return QString::number(v.value<Money>().toDouble(), 'g', 15);
    return v.toString();
}

// A view of the value's text; `tmp` holds it when the value is not a QString.
inline QStringView textView(const QVariant &v, QString &tmp)
{
    if (const QString *s = stringIn(v))
        return *s;
    tmp = textOf(v);
    return tmp;
}

bool toNumber(const QVariant &v, double *out)
{
    const int id = v.typeId();
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float:
        *out = v.toDouble();
        return std::isfinite(*out);
    case QMetaType::Bool:
        *out = v.toBool() ? -1.0 : 0.0; // true is -1, as the yes/no type counts
        return true;
    case QMetaType::QString:
        return parseNumber(*static_cast<const QString *>(v.constData()), out);
    default:
        if (isIntegralType(id)) {
            *out = double(v.toLongLong());
            return true;
        }
        if (id == moneyTypeId()) {
            *out = v.value<Money>().toDouble();
            return true;
        }
        return false;
    }
}

// Ten-thousandths: currency compares on its four decimals, so 0.1 + 0.2 equals 0.3.
bool toMoneyRaw(const QVariant &v, qint64 *raw)
{
    if (v.typeId() == moneyTypeId()) {
        *raw = v.value<Money>().raw();
        return true;
    }
    if (isIntegralType(v.typeId())) {
        *raw = v.toLongLong() * Money::Scale;
        return true;
    }
    double d;
    if (!toNumber(v, &d) || std::fabs(d) > 9e14)
        return false;
    *raw = std::llround(d * Money::Scale);
    return true;
}

bool toDateKey(const QVariant &v, qint64 *key)
{
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return false;
        *key = d.toJulianDay() * MsPerDay;
        return true;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return false;
        *key = dt.date().toJulianDay() * MsPerDay + dt.time().msecsSinceStartOfDay();
        return true;
    }
    case QMetaType::QString:
        return parseDateText(*static_cast<const QString *>(v.constData()), key);
    default:
        return false;
    }
}

bool toTruth(const QVariant &v, bool *truth)
{
    const int id = v.typeId();
    if (id == QMetaType::Bool) {
        *truth = v.toBool();
        return true;
    }
    if (id == QMetaType::QString)
        return parseTruthText(*static_cast<const QString *>(v.constData()), truth);
    double d;
    if (!toNumber(v, &d))
        return false;
    *truth = d != 0;
    return true;
}

} // namespace

namespace crit
{

// ---- LIKE ------------------------------------------------------------------

bool LikePattern::equalAt(QStringView s, qsizetype at, const QString &part)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(part.constData());
    for (qsizetype j = 0; j < part.size(); ++j)
        if (fold(s[at + j].unicode()) != p[j])
            return false;
    return true;
}

bool LikePattern::matches(QStringView s) const
{
    if (!hasWildcard)
        return s.size() == parts[0].size() && equalAt(s, 0, parts[0]);
    size_t first = 0, last = parts.size();
    qsizetype pos = 0, end = s.size();
    if (!wildStart) {
        const QString &head = parts[0];
        if (head.size() > end || !equalAt(s, 0, head))
            return false;
        pos = head.size();
        first = 1;
    }
    if (!wildEnd) {
        const QString &tail = parts[last - 1];
        if (end - pos < tail.size() || !equalAt(s, end - tail.size(), tail))
            return false;
        end -= tail.size();
        --last;
    }
    for (size_t k = first; k < last; ++k) {
        const QString &part = parts[k];
        qsizetype at = pos;
        while (at + part.size() <= end && !equalAt(s, at, part))
            ++at;
        if (at + part.size() > end)
            return false;
        pos = at + part.size();
    }
    return true;
}

} // namespace crit

namespace
{

inline bool test(Op op, int c)
{
    switch (op) {
    case Op::Eq:
        return c == 0;
    case Op::Ne:
        return c != 0;
    case Op::Lt:
        return c < 0;
    case Op::Gt:
        return c > 0;
    case Op::Le:
        return c <= 0;
    case Op::Ge:
        return c >= 0;
    default:
        return false;
    }
}

bool evalAs(Domain domain, const Leaf &l, const QVariant &v);

// Fields of no declared type (expression columns, variants) compare by what the row holds.
bool evalDynamic(const Leaf &l, const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::QString) {
        switch (l.kind) {
        case LitKind::Number:
            return evalAs(Domain::Number, l, v);
        case LitKind::Date:
            return evalAs(Domain::Date, l, v);
        case LitKind::Bool:
            return evalAs(Domain::Bool, l, v);
        default:
            return evalAs(Domain::Text, l, v);
        }
    }
    if (id == QMetaType::Bool)
        return l.hasTruth && evalAs(Domain::Bool, l, v);
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return l.hasDate && evalAs(Domain::Date, l, v);
    if (id == QMetaType::Double || id == QMetaType::Float || isIntegralType(id) || id == moneyTypeId())
        return l.hasNum && evalAs(Domain::Number, l, v);
    return evalAs(Domain::Text, l, v);
}

bool evalAs(Domain domain, const Leaf &l, const QVariant &v)
{
    if (domain == Domain::NullTest)
        return isNullValue(v) == (l.op == Op::IsNull);
    if (isNullValue(v))
        return false;
    switch (domain) {
    case Domain::Text: {
        QString tmp;
        return test(l.op, sl::compare(textView(v, tmp), l.litText));
    }
    case Domain::Like: {
        QString tmp;
        return l.like.matches(textView(v, tmp));
    }
    case Domain::Number: {
        double x;
        return toNumber(v, &x) && test(l.op, cmp3(x, l.num));
    }
    case Domain::Currency: {
        qint64 raw;
        return toMoneyRaw(v, &raw) && test(l.op, cmp3(raw, l.money));
    }
    case Domain::Single: {
        double x;
        return toNumber(v, &x) && test(l.op, cmp3(float(x), l.single));
    }
    case Domain::Date: {
        qint64 key;
        return toDateKey(v, &key) && test(l.op, cmp3(key, l.date));
    }
    case Domain::Bool: {
        bool t;
        if (!toTruth(v, &t))
            return false;
        // Equality goes by truth (any non-zero is yes); order by the value -1 / 0.
        if (l.op == Op::Eq || l.op == Op::Ne)
            return test(l.op, t == l.truth ? 0 : 1);
        return test(l.op, cmp3(t ? -1.0 : 0.0, l.num));
    }
    case Domain::Dynamic:
        return evalDynamic(l, v);
    case Domain::NullTest:
        break;
    }
    return false;
}

bool evalNode(const Criteria::Impl &d, int n, const RowSource &row)
{
    const Node &node = d.nodes[size_t(n)];
    switch (node.kind) {
    case Node::Cond: {
        const Leaf &l = d.leaves[size_t(node.leaf)];
        return evalAs(l.domain, l, row.fieldValue(l.index));
    }
    case Node::And:
        for (int c : node.children)
            if (!evalNode(d, c, row))
                return false;
        return true;
    case Node::Or:
        for (int c : node.children)
            if (evalNode(d, c, row))
                return true;
        return false;
    }
    return false;
}

QString quoted(const Leaf &l)
{
    return l.kind == LitKind::Text   ? u'\'' + l.litText + u'\''
           : l.kind == LitKind::Hash ? u'#' + l.litText + u'#'
                                     : l.litText;
}

// Picks how the leaf compares, from the field's type and the literal's kind.
bool chooseDomain(Leaf &l, int type, QString *error)
{
    auto reject = [&](const QString &what) {
        if (error)
            *error = QStringLiteral("Vrednost %1 ni %2 (polje »%3«).").arg(quoted(l), what, l.field);
        return false;
    };
    if (l.op == Op::IsNull || l.op == Op::IsNotNull) {
        l.domain = Domain::NullTest;
        return true;
    }
    if (l.op == Op::Like) {
        l.domain = Domain::Like;
        return true;
    }
    if (isTextType(type)) {
        switch (l.kind) {
        case LitKind::Number:
            l.domain = Domain::Number;
            break;
        case LitKind::Date:
            l.domain = Domain::Date;
            break;
        case LitKind::Bool:
            l.domain = Domain::Bool;
            break;
        default:
            l.domain = Domain::Text;
        }
        return true;
    }
    if (isNumericType(type)) {
        if (!l.hasNum)
            return reject(QStringLiteral("število"));
        if (type == adCurrency) {
            if (std::fabs(l.num) > 9e14)
                return reject(QStringLiteral("znesek"));
            l.domain = Domain::Currency;
            l.money = std::llround(l.num * Money::Scale);
        } else if (type == adSingle) {
            l.domain = Domain::Single;
            l.single = float(l.num);
        } else {
            l.domain = Domain::Number;
        }
        return true;
    }
    if (isDateType(type)) {
        if (!l.hasDate)
            return reject(QStringLiteral("datum"));
        l.domain = Domain::Date;
        return true;
    }
    if (type == adBoolean) {
        if (!l.hasTruth)
            return reject(QStringLiteral("logična vrednost"));
        l.domain = Domain::Bool;
        return true;
    }
    l.domain = Domain::Dynamic;
    return true;
}

} // namespace

// ---- Criteria --------------------------------------------------------------

bool Criteria::bind(const RowSource &fields, QString *error)
{
    std::vector<Leaf> leaves = d->leaves;
    bool ok = true;
    for (Leaf &l : leaves) {
        l.index = fields.fieldIndex(l.field);
        if (l.index < 0) {
            if (error)
                *error = QStringLiteral("Polje »%1« ne obstaja.").arg(l.field);
            ok = false;
            break;
        }
        if (!chooseDomain(l, fields.fieldType(l.index), error)) {
            ok = false;
            break;
        }
    }
    if (d.use_count() > 1)
        d = std::make_shared<Impl>(*d);
    if (ok)
        d->leaves = std::move(leaves);
    d->bound = ok || d->root < 0;
    return ok;
}

bool Criteria::isBound() const
{
    return d->bound;
}

bool Criteria::matches(const RowSource &row) const
{
    if (d->root < 0)
        return true;
    if (!d->bound) {
        Criteria bound(*this);
        return bound.bind(row) && bound.matches(row);
    }
    return evalNode(*d, d->root, row);
}

// ---- ordering --------------------------------------------------------------

namespace
{

struct NumberValue {
    bool ok = false;
    bool integral = false;
    qint64 i = 0;
    double d = 0;
};

NumberValue readNumber(const QVariant &v)
{
    NumberValue r;
    if (isIntegralType(v.typeId())) {
        r.ok = r.integral = true;
        r.i = v.toLongLong();
        r.d = double(r.i);
        return r;
    }
    r.ok = toNumber(v, &r.d);
    return r;
}

int compareNumbers(const NumberValue &a, const NumberValue &b)
{
    // Exact for integers beyond the 53 bits a double carries.
    return a.integral && b.integral ? cmp3(a.i, b.i) : cmp3(a.d, b.d);
}

int compareTexts(const QVariant &a, const QVariant &b)
{
    QString ta, tb;
    return sign(sl::compare(textView(a, ta), textView(b, tb)));
}

// Readable values first, in their own order; unreadable ones after, as texts.
// This keeps the order total, which sorting relies on.
template <class Read, class Cmp> int compareReadable(const QVariant &a, const QVariant &b, Read read, Cmp cmp)
{
    const auto ra = read(a), rb = read(b);
    if (ra.first && rb.first)
        return cmp(ra.second, rb.second);
    if (ra.first != rb.first)
        return ra.first ? -1 : 1;
    return compareTexts(a, b);
}

// Rank of a value's own kind, for columns without a declared type.
int kindRank(const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::Bool)
        return 1;
    if (id == QMetaType::Double || id == QMetaType::Float || isIntegralType(id) || id == moneyTypeId())
        return 2;
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return 3;
    return 4;
}

} // namespace

int compareValues(const QVariant &a, const QVariant &b, int adoType)
{
    const bool na = isNullValue(a), nb = isNullValue(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);

    auto readMoney = [](const QVariant &v) {
        qint64 raw = 0;
        const bool ok = toMoneyRaw(v, &raw);
        return std::pair{ok, raw};
    };
    auto readNum = [](const QVariant &v) {
        const NumberValue n = readNumber(v);
        return std::pair{n.ok, n};
    };
    auto readDate = [](const QVariant &v) {
        qint64 key = 0;
        const bool ok = toDateKey(v, &key);
        return std::pair{ok, key};
    };
    auto readTruth = [](const QVariant &v) {
        bool t = false;
        const bool ok = toTruth(v, &t);
        return std::pair{ok, t};
    };
    auto byKey = [](auto x, auto y) { return cmp3(x, y); };
    auto yesFirst = [](bool x, bool y) { return cmp3(x ? -1 : 0, y ? -1 : 0); };

    if (isTextType(adoType))
        return compareTexts(a, b);
    if (adoType == adCurrency)
        return compareReadable(a, b, readMoney, byKey);
    if (isNumericType(adoType))
        return compareReadable(a, b, readNum, compareNumbers);
    if (isDateType(adoType))
        return compareReadable(a, b, readDate, byKey);
    if (adoType == adBoolean)
        return compareReadable(a, b, readTruth, yesFirst);

    const int ra = kindRank(a), rb = kindRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 1:
        return yesFirst(a.toBool(), b.toBool());
    case 2:
        return compareNumbers(readNumber(a), readNumber(b));
    case 3:
        return compareReadable(a, b, readDate, byKey);
    default:
        return compareTexts(a, b);
    }
}

} // namespace ado
