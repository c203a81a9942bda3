#include "SifrantJedro.h"

#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "zub_datum.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace codelists
{

namespace
{

bool jePrazno(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString besedilo(const QVariant &v)
{
    return jePrazno(v) ? QString() : v.toString();
}

QString sStevilom(double d, int decimalk, bool skupine)
{
    QLocale sl(QLocale::Slovenian);
    if (!skupine)
        sl.setNumberOptions(QLocale::OmitGroupSeparator);
    return sl.toString(d, 'f', decimalk);
}

} // namespace

QChar tipka(const Nastavitve &n, int stolpec, QChar c, bool spremenjeno, int dolzina, int velikost)
{
    if (c.unicode() < 32)
        return c;
    if (!n.starejsa && n.velike.contains(stolpec) && c.unicode() > 90)
        c = c.toUpper();
    if (n.vejica.contains(stolpec) && c == QLatin1Char('.'))
        c = QLatin1Char(',');
    else if (n.pika.contains(stolpec) && c == QLatin1Char(','))
        c = QLatin1Char('.');
    if (n.dolzina.contains(stolpec) && spremenjeno && velikost > 0 && dolzina >= velikost)
        return QChar();
    return c;
}

int definiranaVelikost(int adoType, int definedSize)
{
    return ado::isTextType(adoType) ? definedSize : 0;
}

namespace
{
// A stored date (a date value or its ISO text) as the operator types it.
QString kotDatum(const QVariant &v)
{
    QDate d = v.toDate();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
}
} // namespace

QString prikaz(const QVariant &v, const QString &oblika, int adoType)
{
    if (oblika.startsWith(QLatin1String("DA/NE:"))) {
        if (!v.isValid() || v.isNull())
            return oblika.mid(6);
        return v.toBool() ? QStringLiteral("DA") : QStringLiteral("NE");
    }
    if (!v.isValid() || v.isNull())
        return QString();
    if (oblika == oblika::DN)
        return v.toBool() ? QStringLiteral("D") : QStringLiteral("N");
    if (oblika == oblika::Geslo)
        return v.toString().isEmpty() ? QString() : QStringLiteral("********");
    if (oblika == oblika::Velike)
        return v.toString().toUpper();
    if (oblika == oblika::Datum)
        return kotDatum(v);
    const bool stevilo = ado::isNumericType(adoType) || v.typeId() == QMetaType::Double ||
                         v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
    if (stevilo) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok) {
            if (oblika == oblika::Zneski)
                return sStevilom(d, 2, true);
            if (oblika == oblika::Odstotek)
                return sStevilom(d, 2, false);
            if (oblika == oblika::Celo)
                return sStevilom(std::round(d), 0, false);
            if (oblika == oblika::Faktor) {
                QString s = sStevilom(d, 8, false);
                if (s.contains(QLatin1Char(','))) {
                    while (s.endsWith(QLatin1Char('0')))
                        s.chop(1);
                    if (s.endsWith(QLatin1Char(',')))
                        s.chop(1);
                }
                return s;
            }
            QString s = QString::number(d, 'g', 15);
            return s.replace(QLatin1Char('.'), QLatin1Char(','));
        }
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("D") : QStringLiteral("N");
    return v.toString();
}

QString zaUrejanje(const QVariant &v, const QString &oblika, int adoType)
{
    // A password is typed anew, never shown.
    if (!v.isValid() || v.isNull() || oblika == oblika::Geslo)
        return QString();
    if (oblika.startsWith(QLatin1String("DA/NE:")))
        return v.toBool() ? QStringLiteral("DA") : QStringLiteral("NE");
    if (oblika == oblika::Datum)
        return kotDatum(v);
    if (oblika == oblika::DN || v.typeId() == QMetaType::Bool || adoType == ado::adBoolean)
        return v.toBool() ? QStringLiteral("D") : QStringLiteral("N");
    if (ado::isNumericType(adoType)) {
        QString s = QString::number(v.toDouble(), 'g', 15);
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return v.toString();
}

bool beriStevilo(const QString &vnos, double *out)
{
    QString t = vnos.trimmed();
    if (t.isEmpty())
        return false;
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression oblika(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!oblika.match(t).hasMatch())
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok && out)
        *out = d;
    return ok;
}

QVariant vrednostIzBesedila(const QString &vnos, const QString &oblika, int adoType, bool *ok)
{
    *ok = true;
    if (vnos.isEmpty())
        return QVariant();
    if (adoType == ado::adBoolean || oblika == oblika::DN || oblika.startsWith(QLatin1String("DA/NE:"))) {
        const QString t = vnos.trimmed().toUpper();
        if (t.isEmpty())
            return QVariant();
        return QVariant(t.startsWith(QLatin1Char('D')) || t.startsWith(QLatin1Char('T')) ||
                        t == QLatin1String("-1"));
    }
    if (oblika == oblika::Datum) {
        // Typed as in every date box: "01052008" as well as "01.05.2008".
        const QDate d = QDate::fromString(zub::oblikujDatum(vnos), QStringLiteral("d.M.yyyy"));
        *ok = d.isValid();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (ado::isNumericType(adoType)) {
        double d = 0;
        if (!beriStevilo(vnos, &d)) {
            *ok = false;
            return QVariant();
        }
        return QVariant(d);
    }
    return QVariant(vnos);
}

QString dolzinaSporocilo(int n, const QString &besedilo)
{
    const QString osnova =
        besedilo.isEmpty() ? QStringLiteral("Dolžina polja presega maksimalno dolžino! ") : besedilo;
    return osnova + QStringLiteral("(%1) ").arg(n);
}

KljucIskalnik::KljucIskalnik() = default;
KljucIskalnik::~KljucIskalnik() = default;

void KljucIskalnik::pozabi()
{
    m_rs.clear();
}

db::Recordset *KljucIskalnik::recordset(const QString &iskanje)
{
    auto it = m_rs.find(iskanje);
    if (it != m_rs.end())
        return it->get();
    return odpri(iskanje);
}

db::Recordset *KljucIskalnik::odpri(const QString &iskanje)
{
    const zub::Iskanje *def = zub::iskanje(iskanje);
    if (!def)
        return nullptr;
    auto rs = std::make_shared<db::Recordset>();
    zub::odpriIskalni(*rs, *def);
    m_rs.insert(iskanje, rs);
    return rs.get();
}

KljucIskalnik::Izid KljucIskalnik::obstaja(const QString &iskanje, const QVariant &kljuc,
                                           bool prazenPoIskanju)
{
    m_napaka.clear();
    const bool tabelaStolpec = iskanje.contains(QLatin1Char('.'));
    QVariant k = kljuc;
    if (kljuc.typeId() == QMetaType::QVariantList) {
        for (const QVariant &del : kljuc.toList())
            if (jePrazno(del))
                return Ni;
    } else if (jePrazno(kljuc)) {
        // Otherwise an empty key names no row, whatever path the look-up takes.
        if (!prazenPoIskanju || tabelaStolpec)
            return Ni;
        k = QString(QLatin1String(""));
    }
    const zub::Funkcija f = zub::funkcija(iskanje);
    if (tabelaStolpec) {
        const QString tabela = iskanje.section(QLatin1Char('.'), 0, 0);
        const QString polje = iskanje.section(QLatin1Char('.'), 1, 1);
        try {
            if (!m_cn)
                throw db::DbError(db::ErrClosed, QStringLiteral("Povezava z bazo ni odprta."));
            auto rs = std::make_shared<db::Recordset>();
            rs->open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, polje), m_cn,
                     db::adLockReadOnly, db::adCmdText, {kljuc});
            m_rs.insert(iskanje, rs);
            return rs->eof() ? Ni : Najden;
        } catch (const db::DbError &e) {
            m_napaka = e.description();
            return Napaka;
        }
    }
    try {
        // A fresh look-up each time: rows written meanwhile, here or elsewhere, count.
        m_rs.remove(iskanje);
        db::Recordset *rs = odpri(iskanje);
        if (!f || !rs) {
            m_napaka = QStringLiteral("Iskanje %1 ne obstaja.").arg(iskanje);
            return Napaka;
        }
        return f(*rs, k) ? Najden : Ni;
    } catch (const db::DbError &e) {
        m_napaka = e.description();
        return Napaka;
    }
}

Izid preveriPravila(const Stolpec &stolpec, const Nastavitve &n, const QVariant &v,
                    const std::function<QVariant(int)> &vrednost, KljucIskalnik &iskalnik)
{
    Izid izid;
    const QString t = besedilo(v);
    // A look-up that fails refuses the change with the database's words rather than stopping.
    auto najdi = [&](const QString &iskanje, const QVariant &kljuc, bool *napaka,
                     bool prazenPoIskanju = false) {
        const auto r = iskalnik.obstaja(iskanje, kljuc, prazenPoIskanju);
        *napaka = r == KljucIskalnik::Napaka;
        if (*napaka)
            izid.zavrni(QStringLiteral("Napaka pri iskanju v šifrantu:\r\n") + iskalnik.napaka());
        return r == KljucIskalnik::Najden;
    };
    for (const Pravilo &p : stolpec.pravila) {
        const bool prej = izid.sprejeto;
        bool napaka = false;
        izid.sprejeto = true;
        switch (p.vrsta) {
        case Pravilo::KljucEnolicen:
            if (najdi(n.iskanje, v, &napaka))
                izid.zavrni(p.sporocilo.isEmpty() ? n.podvojen : p.sporocilo);
            else if (!napaka && p.najvec > 0 && t.size() > p.najvec)
                izid.zavrni(dolzinaSporocilo(p.najvec, p.dolzinaBesedilo));
            break;
        case Pravilo::KljucTihoEnolicen:
            if (najdi(n.iskanje, v, &napaka))
                izid.zavrni(QString());
            break;
        // A code that must exist: an empty one passes as the look-up answers for it.
        case Pravilo::KljucObstaja:
            if (!najdi(p.iskanje.isEmpty() ? n.iskanje : p.iskanje, v, &napaka, true) && !napaka)
                izid.zavrni(p.sporocilo.isEmpty() ? neObstaja : p.sporocilo);
            break;
        case Pravilo::StevilcniKljuc: {
            double d = 0;
            if (p.pisk && !beriStevilo(t, &d)) {
                izid.zavrni(QString());
                izid.pisk = true;
            } else if (!t.isEmpty() && !beriStevilo(t, &d))
                izid.zavrni(niStevilo);
            else if (!t.isEmpty() && najdi(n.iskanje, QVariant(d), &napaka))
                izid.zavrni(p.sporocilo.isEmpty() ? n.podvojen : p.sporocilo);
            break;
        }
        case Pravilo::KompozitnoEnolicen:
            if (najdi(n.iskanje, QVariantList{vrednost(p.drugiStolpec), v}, &napaka))
                izid.zavrni(p.sporocilo.isEmpty() ? n.podvojen : p.sporocilo);
            else if (!napaka && p.najvec > 0 && t.size() > p.najvec)
                izid.zavrni(dolzinaSporocilo(p.najvec, p.dolzinaBesedilo));
            break;
        case Pravilo::NajvecDolzina:
            if (t.size() > p.najvec)
                izid.zavrni(dolzinaSporocilo(p.najvec, p.dolzinaBesedilo));
            break;
        case Pravilo::VSeznamu:
            if (!p.znaki.contains(t))
                izid.zavrni(p.sporocilo);
            break;
        // An emptied cell passes where the look-up finds the empty key (a file database with
        // indexes); blanks are sought as typed.
        case Pravilo::Obstaja:
            if (!najdi(p.iskanje, v, &napaka, true) && !napaka)
                izid.zavrni(p.sporocilo.isEmpty() ? neObstaja : p.sporocilo);
            break;
        case Pravilo::Nadrejeni:
            if (t.size() > 3) {
                if (!najdi(n.iskanje, t.left(3), &napaka) && !napaka)
                    izid.zavrni(QStringLiteral("Ne obstaja tromestni sintetični konto!"));
            } else if (t.size() >= 2) {
                if (!najdi(n.iskanje, t.left(t.size() - 1), &napaka) && !napaka)
                    izid.zavrni(QStringLiteral("Ne obstaja ustrezen sintetični konto!"));
            }
            break;
        case Pravilo::SamoStevilke: {
            static const QRegularExpression stevke(QStringLiteral("^\\d+$"));
            if (!t.isEmpty() && !stevke.match(t.trimmed()).hasMatch())
                izid.zavrni(p.sporocilo.isEmpty() ? QStringLiteral("Šifra mora biti število!") : p.sporocilo);
            break;
        }
        case Pravilo::DveStevki: {
            static const QRegularExpression dve(QStringLiteral("^\\d\\d$"));
            if (!dve.match(t).hasMatch())
                izid.zavrni(p.sporocilo);
            break;
        }
        }
        const bool zavrnjeno = !izid.sprejeto;
        izid.sprejeto = prej && !zavrnjeno;
        if (zavrnjeno && !p.naprej)
            break;
    }
    return izid;
}

} // namespace codelists
