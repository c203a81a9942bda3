#include "Parametri.h"

#include "Paths.h"
#include "Vrednost.h"
#include "db/DbError.h"
#include "text/zubs_text.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <vector>

namespace reporting
{

namespace
{
// A number with a point and no grouping, as few decimals as it needs.
QString sqlStevilo(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Money>()) {
        QString s = v.value<Money>().toSqlText(4);
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
        return s;
    }
    const int id = v.metaType().id();
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}
} // namespace

QString parameterVSql(const QVariant &v, bool surovoBesedilo)
{
    if (jePrazna(v))
        return QString();
    if (jeStevilo(v))
        return sqlStevilo(v);
    const int id = v.metaType().id();
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return QStringLiteral("DATEVALUE('") + v.toDate().toString(QStringLiteral("dd.MM.yyyy")) +
               QStringLiteral("') ");
    const QString t = vBesedilo(v);
    zavrniNul(t);
    if (t.startsWith(u'&'))
        return t.mid(1);
    if (surovoBesedilo)
        return t;
    return u'\'' + zubs::sqlBesedilo(t) + QStringLiteral("' ");
}

void zavrniNul(const QString &vrednost)
{
    // The database reads a statement up to its first NUL: the rest would be lost
    // without a word, and a search would fail where "not found" is the answer.
    if (vrednost.contains(QChar(0)))
        throw db::DbError(5, QStringLiteral("Parameter izpisa vsebuje znak NUL (\"%1\"), ki ga stavek SQL ne "
                                            "more vsebovati. Izpis ni bil pripravljen.")
                                 .arg(QString(vrednost).replace(QChar(0), QStringLiteral("\\0"))));
}

namespace
{
// The numbers of the placeholders "#P<n>#" a text holds, below `meja`: a report's statement is filled
// for every record, and most of the parameters have no place in it.
std::vector<bool> nadomestkiParametrov(const QString &t, qsizetype meja)
{
    std::vector<bool> je(size_t(std::max<qsizetype>(meja, 0)), false);
    const QChar *c = t.constData();
    const qsizetype n = t.size();
    for (qsizetype a = t.indexOf(u'#'); a >= 0 && a + 3 < n; a = t.indexOf(u'#', a + 1)) {
        if (c[a + 1] != u'P' || c[a + 2] < u'1' || c[a + 2] > u'9')
            continue;
        qsizetype b = a + 2, st = 0;
        while (b < n && c[b] >= u'0' && c[b] <= u'9' && b - a < 12) {
            st = st * 10 + (c[b].unicode() - u'0');
            ++b;
        }
        if (b < n && c[b] == u'#' && st < meja)
            je[size_t(st)] = true;
    }
    return je;
}
} // namespace

QString PARAMETRIVSQL(const QString &besedilo, const QVariantList &par)
{
    QString t = besedilo;
    std::vector<bool> je = nadomestkiParametrov(t, par.size());
    for (qsizetype i = 1; i < par.size(); ++i) {
        if (!je[size_t(i)])
            continue;
        const QString ph = QStringLiteral("#P%1#").arg(i);
        if (!t.contains(ph))
            continue;
        const QString v = parameterVSql(par.at(i), t.startsWith(u'#'));
        if (v.isNull())
            continue;
        t.replace(ph, v);
        // A value may bring placeholders of its own, or join the text around it into one.
        je = nadomestkiParametrov(t, par.size());
    }
    return t;
}

QString PARAMETRIVSQL(const QString &besedilo, const QVariantList &par, QVariantList &vezani)
{
    vezani.clear();
    // A statement that has marks of its own, or the characters that stand for the bound values here,
    // takes every value as text.
    constexpr char16_t Znak = 0xE000;
    const bool mozno = !besedilo.startsWith(u'#') && !besedilo.contains(u'?') && par.size() < 0x100 &&
                       std::none_of(besedilo.cbegin(), besedilo.cend(), [](QChar c) {
                           return c.unicode() >= Znak && c.unicode() < Znak + 0x100;
                       });
    if (!mozno)
        return PARAMETRIVSQL(besedilo, par);
    QString t = besedilo;
    bool vezano = false;
    std::vector<bool> je = nadomestkiParametrov(t, par.size());
    for (qsizetype i = 1; i < par.size(); ++i) {
        if (!je[size_t(i)])
            continue;
        const QString ph = QStringLiteral("#P%1#").arg(i);
        if (!t.contains(ph))
            continue;
        const QString v = parameterVSql(par.at(i), false);
        if (v.isNull())
            continue;
        // Only a quoted text is bound; one that holds a placeholder of a later position is filled in as
        // before.
        const bool besedilo =
            v.startsWith(u'\'') && !jeStevilo(par.at(i)) && !v.contains(QStringLiteral("#P"));
        if (besedilo) {
            t.replace(ph, QChar(char16_t(Znak + i)));
            vezano = true;
        } else {
            t.replace(ph, v);
        }
        je = nadomestkiParametrov(t, par.size());
    }
    if (!vezano)
        return t;
    // A value is bound only where it stands alone as a comparison's operand (after "=", "<" or ">", not
    // inside a literal, not joined to more by an operator): elsewhere the translation of the statement
    // reads a quoted literal differently from a parameter (joined texts, DATEVALUE).
    auto jeZnak = [](QChar c) { return c.unicode() >= Znak && c.unicode() < Znak + 0x100; };
    QString out;
    out.reserve(t.size());
    bool vNarekovajih = false;
    for (qsizetype k = 0; k < t.size(); ++k) {
        // The text up to the next bound value, copied at once.
        qsizetype j = k;
        for (; j < t.size() && !jeZnak(t.at(j)); ++j)
            if (t.at(j) == u'\'')
                vNarekovajih = !vNarekovajih;
        out += QStringView(t).mid(k, j - k);
        if (j >= t.size())
            break;
        k = j;
        const QChar c = t.at(k);
        qsizetype a = k - 1, b = k + 1;
        while (a >= 0 && t.at(a).isSpace())
            --a;
        while (b < t.size() && t.at(b).isSpace())
            ++b;
        const bool operand = !vNarekovajih && a >= 0 && QStringView(u"=<>").contains(t.at(a)) &&
                             (b >= t.size() || !QStringView(u"&+-*/\\^").contains(t.at(b))) &&
                             (b >= t.size() || !jeZnak(t.at(b)));
        const QVariant &v = par.at(c.unicode() - Znak);
        if (operand) {
            out += QStringLiteral("? ");
            vezani.append(vBesedilo(v));
        } else {
            out += parameterVSql(v, false);
        }
    }
    return out;
}

QStringList variantePorocila(const QString &potIzpisi, const QString &imeIzpisa, int najvec)
{
    QDir dir(paths::host(potIzpisi.isEmpty() ? QStringLiteral(".") : potIzpisi));
    QStringList imena;
    const QStringList vse = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &f : vse) {
        if (!f.startsWith(imeIzpisa, Qt::CaseInsensitive) ||
            !f.endsWith(QStringLiteral(".INI"), Qt::CaseInsensitive))
            continue;
        imena.append(f);
    }
    std::sort(imena.begin(), imena.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    if (imena.size() > najvec)
        imena = imena.mid(0, najvec);
    return imena;
}

QString Trkfuniban(const QString &ZR, bool JESI56)
{
    QString st;
    for (qsizetype i = ZR.size() - 1; i >= 0 && st.size() < 15; --i) {
        const QChar c = ZR.at(i);
        if (c >= u'0' && c <= u'9')
            st.prepend(c);
    }
    QString r = JESI56 ? QStringLiteral("SI56 ") : QString();
    r += st.mid(0, 4) + u' ' + st.mid(4, 4) + u' ' + st.mid(8, 4) + u' ' + st.mid(12, 3);
    return r;
}

QString crkeStolpca(int n)
{
    QString crke;
    while (n > 0) {
        const int ostanek = (n - 1) % 26;
        crke.prepend(QChar(u'A' + ostanek));
        n = (n - 1) / 26;
    }
    return crke;
}

} // namespace reporting
