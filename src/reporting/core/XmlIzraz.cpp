#include "XmlIzraz.h"

#include "Vrednost.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/codepages.h"

#include "text/zubs_text.h"
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace reporting
{

namespace
{

const QString Operatorji = QStringLiteral("=><*&%$+-!/");

bool uravnotezeni(QStringView s)
{
    int globina = 0;
    for (const QChar c : s) {
        if (c == u'(')
            ++globina;
        else if (c == u')' && --globina < 0)
            return false;
    }
    return globina == 0;
}

QVariant mala(int x)
{
    return QVariant(x);
}

// VB's Or and And: logical for truth values, bitwise otherwise.
QVariant logicno(const QVariant &a, const QVariant &b, bool ali)
{
    if (a.metaType().id() == QMetaType::Bool && b.metaType().id() == QMetaType::Bool)
        return ali ? (a.toBool() || b.toBool()) : (a.toBool() && b.toBool());
    const qint64 x = std::llround(vDouble(a)), y = std::llround(vDouble(b));
    return QVariant(qlonglong(ali ? (x | y) : (x & y)));
}

class Racun
{
public:
    explicit Racun(const OkoljeIzraza &o) : m_o(o) {}

    // A step that fails gives Empty for its own part only; the parts around it keep their values.
    QVariant vrednost(QString izraz) const
    {
        try {
            return izracunaj(std::move(izraz));
        } catch (const NapakaVrednosti &) {
        } catch (const db::DbError &) {
        }
        return QVariant();
    }

    // A field "RSn.name" read on its own, its failure Empty as in vrednost().
    QVariant polje(const QString &e, qsizetype pika) const
    {
        try {
            return beriPolje(e, pika);
        } catch (const NapakaVrednosti &) {
        } catch (const db::DbError &) {
        }
        return QVariant();
    }

private:
    QVariant izracunaj(QString e) const
    {
        if (e.toUpper().contains(QStringLiteral("& DATEVALUE")))
            e = e.toUpper().replace(QStringLiteral("& DATEVALUE"), QStringLiteral("DAT"));
        e = e.trimmed();
        if (e.size() > 2) {
            if (e.startsWith(u'(') && e.endsWith(u')') && uravnotezeni(QStringView(e).mid(1, e.size() - 2)))
                e = e.mid(1, e.size() - 2).trimmed();
            if (e.size() >= 2 && (e.at(0) == u'\'' || e.at(0) == u'"') && e.back() == e.at(0))
                return e.mid(1, e.size() - 2);
            if (e.size() >= 2 && e.startsWith(u'#') && e.endsWith(u'#'))
                e = e.mid(1, e.size() - 2);
        }
        if (e == QStringLiteral("+") || e == QStringLiteral("-"))
            return e;
        if (auto f = funkcija(e); f.has_value())
            return *f;
        int globina = 0;
        for (qsizetype i = 0; i < e.size(); ++i) {
            const QChar c = e.at(i);
            if (c == u'(')
                ++globina;
            else if (c == u')')
                --globina;
            else if (globina == 0 && Operatorji.contains(c))
                return operator_(c, e.left(i), e.mid(i + 1), i == 0);
        }
        return clen(e);
    }

    std::optional<QVariant> funkcija(const QString &e) const
    {
        static const QStringList imena = {
            QStringLiteral("ABS("), QStringLiteral("FN("),  QStringLiteral("LEN("),  QStringLiteral("DAT("),
            QStringLiteral("CHR("), QStringLiteral("STR("), QStringLiteral("TRIM("), QStringLiteral("DAA(")};
        for (const QString &ime : imena) {
            if (!e.startsWith(ime, Qt::CaseInsensitive))
                continue;
            const QString arg = e.mid(ime.size(), e.size() - ime.size() - 1);
            const QString kaj = ime.chopped(1).toUpper();
            if (kaj == u"STR")
                return QVariant(arg);
            if (kaj == u"TRIM")
                return QVariant(arg.trimmed());
            const QVariant v = vrednost(arg);
            if (kaj == u"ABS") {
                if (v.metaType() == QMetaType::fromType<Money>()) {
                    const Money m = v.value<Money>();
                    return QVariant::fromValue(m < Money() ? -m : m);
                }
                if (jePrazna(v))
                    return QVariant(0);
                return QVariant(std::fabs(vDouble(v)));
            }
            if (kaj == u"FN")
                return QVariant::fromValue(vZnesek(v));
            if (kaj == u"LEN")
                return QVariant(int(vBesedilo(v).size()));
            if (kaj == u"DAT") {
                const QDate d = zubs::parseDate(vBesedilo(v).trimmed());
                if (!d.isValid())
                    throw NapakaVrednosti("Type mismatch");
                return QVariant(d);
            }
            if (kaj == u"CHR") {
                const double k = vDouble(v);
                if (k < 0 || k > 255)
                    throw NapakaVrednosti("Invalid procedure call or argument");
                return QVariant(QString(zubs::windows1250Char(int(std::lround(k)))));
            }
            if (kaj == u"DAA") {
                if (v.metaType().id() != QMetaType::QDate && v.metaType().id() != QMetaType::QDateTime)
                    throw NapakaVrednosti("Type mismatch");
                return QVariant(v.toDate().addDays(1));
            }
        }
        return std::nullopt;
    }

    QVariant operator_(QChar op, const QString &levo, const QString &desno, bool naZacetku) const
    {
        if (op == u'!') {
            const Money x = vZnesek(vrednost(levo));
            // The count of decimals held within a whole number's reach before it is
            // converted: more than the amount holds rounds to what it holds, fewer
            // than none stays an error.
            const double d = vodilnoStevilo(desno.trimmed());
            const int decimale = std::isnan(d) ? 0 : int(std::clamp(d, -1e9, 1e9));
            return QVariant::fromValue(ozaokrozi(x, decimale));
        }
        if (naZacetku && (op == u'+' || op == u'-')) {
            const Money x = vZnesek(vrednost(desno));
            return QVariant::fromValue(op == u'-' ? -x : x);
        }
        const QVariant a = vrednost(levo), b = vrednost(desno);
        switch (op.unicode()) {
        case u'=':
            return mala(primerjaj(a, b) == 0 ? 1 : 0);
        case u'>':
            return mala(primerjaj(a, b) > 0 ? 1 : 0);
        case u'<':
            return mala(primerjaj(a, b) < 0 ? 1 : 0);
        case u'*':
            return QVariant(vDouble(a) * vDouble(b));
        case u'&':
            return QVariant(vBesedilo(a) + vBesedilo(b));
        case u'%':
            return logicno(a, b, true);
        case u'$':
            return logicno(a, b, false);
        case u'+':
            return QVariant::fromValue(vZnesek(a) + vZnesek(b));
        case u'-':
            return QVariant::fromValue(vZnesek(a) - vZnesek(b));
        case u'/': {
            const double d = vDouble(b);
            if (d == 0)
                throw NapakaVrednosti("Division by zero");
            return QVariant(vDouble(a) / d);
        }
        default:
            return QVariant();
        }
    }

    static std::optional<int> indeks(const QString &e, const QString &ime)
    {
        if (!e.startsWith(ime, Qt::CaseInsensitive) || !e.endsWith(u')'))
            return std::nullopt;
        return int(vodilnoStevilo(e.mid(ime.size(), e.size() - ime.size() - 1).trimmed()));
    }

    QVariant clen(const QString &e) const
    {
        int stevk = 0, pik = 0;
        bool samoStevke = !e.isEmpty();
        for (const QChar c : e) {
            if (c >= u'0' && c <= u'9')
                ++stevk;
            else if (c == u'.')
                ++pik;
            else
                samoStevke = false;
        }
        if (samoStevke && stevk > 0 && pik <= 1)
            return QVariant(e.toDouble());
        for (auto [ime, seznam] :
             {std::pair{QStringLiteral("VAR("), m_o.var}, std::pair{QStringLiteral("PAR("), m_o.par}}) {
            if (auto i = indeks(e, ime); i.has_value()) {
                if (!seznam || *i < 0 || *i >= seznam->size())
                    return QVariant();
                return seznam->at(*i);
            }
        }
        if (m_o.vsota) {
            if (auto i = indeks(e, QStringLiteral("VSOTA(")); i.has_value())
                return m_o.vsota(*i);
        }
        if (e.compare(QStringLiteral("POZ(X)"), Qt::CaseInsensitive) == 0 ||
            e.compare(QStringLiteral("POZ(Y)"), Qt::CaseInsensitive) == 0)
            return QVariant();
        const qsizetype pika = e.indexOf(u'.');
        if (e.startsWith(QStringLiteral("RS"), Qt::CaseInsensitive) && pika >= 3)
            return beriPolje(e, pika);
        return QVariant(e);
    }

    QVariant beriPolje(const QString &e, qsizetype pika) const
    {
        int stevilka = 0;
        // A number beyond the last slot names no recordset, however many digits it has.
        for (qsizetype i = 2; i < pika && e.at(i).isDigit(); ++i) {
            stevilka = stevilka * 10 + e.at(i).digitValue();
            if (stevilka > m_o.najvecRS)
                return QVariant();
        }
        if (!m_o.rs)
            return QVariant();
        db::Recordset *rs = m_o.rs(stevilka);
        if (!rs || !rs->isOpen())
            return QVariant();
        if (e.indexOf(u'.', pika + 1) < 0) { // no chapters: the common case, without a list
            if (rs->eof() || rs->bof())
                return QVariant();
            const QVariant v = rs->value(e.mid(pika + 1).trimmed());
            return jePrazna(v) ? QVariant() : v;
        }
        const QStringList imena = e.mid(pika + 1).split(u'.');
        for (qsizetype i = 0; i + 1 < imena.size(); ++i) {
            if (rs->eof() || rs->bof())
                return QVariant();
            rs = rs->chapter(imena.at(i).trimmed());
            if (!rs)
                return QVariant();
        }
        if (rs->eof() || rs->bof())
            return QVariant();
        const QVariant v = rs->value(imena.back().trimmed());
        return jePrazna(v) ? QVariant() : v;
    }

    const OkoljeIzraza &m_o;
};

} // namespace

namespace
{
// "RSn.field": the slot's digits, one point, then letters, digits and "_" only. Such
// a text holds no blank, bracket, quote or operator and names no function, so
// the full evaluation would come to the same field read; the templates write
// one per value, row after row.
qsizetype preprostoPolje(const QString &e)
{
    const qsizetype n = e.size();
    if (n < 4 || (e.at(0) != u'R' && e.at(0) != u'r') || (e.at(1) != u'S' && e.at(1) != u's'))
        return -1;
    qsizetype i = 2;
    while (i < n && e.at(i) >= u'0' && e.at(i) <= u'9')
        ++i;
    if (i == 2 || i >= n || e.at(i) != u'.' || i + 1 >= n)
        return -1;
    const qsizetype pika = i;
    for (++i; i < n; ++i) {
        const char16_t c = e.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return -1;
    }
    return pika;
}
} // namespace

bool xmlPreprostoPolje(const QString &izraz, int najvecRS, int &rs, QString &ime)
{
    const qsizetype pika = preprostoPolje(izraz);
    if (pika < 0)
        return false;
    int n = 0;
    for (qsizetype i = 2; i < pika; ++i) {
        n = n * 10 + izraz.at(i).digitValue();
        if (n > najvecRS)
            return false;
    }
    rs = n;
    ime = izraz.mid(pika + 1);
    return true;
}

QVariant xmlIzraz(const QString &izraz, const OkoljeIzraza &okolje)
{
    if (const qsizetype pika = preprostoPolje(izraz); pika >= 0)
        return Racun(okolje).polje(izraz, pika);
    return Racun(okolje).vrednost(izraz);
}

} // namespace reporting
