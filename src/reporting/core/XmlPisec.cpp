#include "XmlPisec.h"

#include "Parametri.h"
#include "Paths.h"
#include "Session.h"
#include "Vrednost.h"
#include "XmlIzraz.h"
#include "XmlPisecInternal.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include <cmath>
#include <optional>

namespace reporting
{

namespace
{
QString podatek(const QString &v)
{
    return QChar(xmlpisec::ZacetekPodatka) + v + QChar(xmlpisec::KonecPodatka);
}

QString brezOznak(QString s)
{
    s.remove(QChar(xmlpisec::ZacetekPodatka));
    s.remove(QChar(xmlpisec::KonecPodatka));
    return s;
}

qint16 kratko(const QString &besedilo)
{
    const double d = vodilnoStevilo(besedilo);
    if (d > 32767.5 || d < -32768.5)
        throw db::DbError(6, QStringLiteral("Prekoračitev obsega (%1).").arg(besedilo));
    return qint16(std::lround(d));
}
} // namespace

XmlPisec::XmlPisec(rv::Session &seja) : m_seja(seja), m_okolje(std::make_unique<OkoljeIzraza>())
{
    m_okolje->rs = [this](int n) { return rs(n); };
    m_okolje->par = &PAR;
    m_okolje->var = &VAR;
}

XmlPisec::~XmlPisec() = default;

void XmlPisec::nastaviDefinicijo(const QString &potDefinicije)
{
    m_def.CloseINIFile();
    m_def.OpenINIFile(paths::host(potDefinicije));
}

QString XmlPisec::kljuc(const QString &sekcija, const QString &k) const
{
    QString v;
    if (m_def.GetINIValue(sekcija, k, v) != Cini::Done)
        return QString();
    return v.left(254);
}

db::Recordset *XmlPisec::rs(int n) const
{
    return n >= 0 && n < StRS ? m_rs[size_t(n)] : nullptr;
}

QVariant XmlPisec::rspolje(const QString &izraz) const
{
    return xmlIzraz(izraz, *m_okolje);
}

QString XmlPisec::PARAMETRIVSQL(const QString &besedilo) const
{
    return reporting::PARAMETRIVSQL(besedilo, PAR);
}

QString XmlPisec::pretvori(const QString &besedilo) const
{
    return zamenjaj(besedilo, Cilj::Xml);
}

QString XmlPisec::pretvoriSQL(const QString &besedilo) const
{
    return zamenjaj(besedilo, Cilj::Sql);
}

QString XmlPisec::zamenjaj(const QString &besedilo, Cilj cilj) const
{
    QString t = besedilo;
    const bool xml = cilj == Cilj::Xml;
    // Every placeholder starts with "#": a line without one only needs its characters
    // mended, which keeps the long templates' plain lines cheap.
    if (t.contains(u'#')) {
        // The fixed placeholders and those of parameters and variables start "#S", "#D",
        // "#U", "#K", "#P" or "#V"; the values' "#RS" alone skips their searches.
        bool stalni = false;
        for (qsizetype k = t.indexOf(u'#'); k >= 0 && k + 1 < t.size() && !stalni; k = t.indexOf(u'#', k + 1))
            stalni = QStringView(u"SDUKPV").contains(t.at(k + 1));
        // The clock is read once per text, and only when the text shows it.
        std::optional<QDateTime> zdaj;
        auto ura_ = [&]() -> const QDateTime & {
            if (!zdaj)
                zdaj = ura();
            return *zdaj;
        };
        auto zamenjajCe = [&t](QLatin1StringView ph, auto vrednost) {
            if (t.contains(ph))
                t.replace(ph, vrednost());
        };
        if (stalni) {
            zamenjajCe(QLatin1StringView("#STRAN#"), [] { return QStringLiteral("0"); });
            zamenjajCe(QLatin1StringView("#DATUMUS#"),
                       [&] { return ura_().date().toString(QStringLiteral("yyyy-MM-dd")); });
            zamenjajCe(QLatin1StringView("#DATUM#"),
                       [&] { return ura_().date().toString(QStringLiteral("dd.MM.yyyy")); });
            zamenjajCe(QLatin1StringView("#URA#"),
                       [&] { return ura_().time().toString(QStringLiteral("hh:mm:ss")); });
            // A company without a place writes the empty text; no placeholder reaches the file.
            zamenjajCe(QLatin1StringView("#KRAJ#"), [&] { return podatek(kraj.trimmed()); });
            // Parameters and variables: a Null value is the empty text in the file; in SQL it
            // cannot become a text and leaves the placeholder. Values spliced into SQL are
            // quoted by the one helper, so their apostrophes never end the statement's literal.
            auto seznam = [&](const QVariantList &s, QLatin1StringView predpona, const QString &vzorec) {
                if (!t.contains(predpona))
                    return;
                for (qsizetype i = 0; i < s.size(); ++i) {
                    const QString ph = vzorec.arg(i);
                    if (!t.contains(ph))
                        continue;
                    const bool jeNull = s.at(i).isValid() && s.at(i).isNull();
                    if (jeNull && !xml)
                        continue;
                    const QString v = jeNull ? QString() : vBesedilo(s.at(i));
                    if (!xml)
                        zavrniNul(v);
                    t.replace(ph, xml ? podatek(v) : zubs::sqlBesedilo(v));
                }
            };
            seznam(PAR, QLatin1StringView("#P"), QStringLiteral("#P%1#"));
            seznam(VAR, QLatin1StringView("#VAR("), QStringLiteral("#VAR(%1)#"));
        }

        qsizetype od = 0;
        while ((od = t.indexOf(QLatin1StringView("#RS"), od)) >= 0) {
            qsizetype konec = t.indexOf(u'#', od + 3);
            if (konec < 0)
                konec = t.size();
            const qsizetype vejica = t.indexOf(u',', od + 3);
            QString izraz, oblika;
            if (vejica >= 0 && vejica < konec) {
                izraz = t.mid(od + 1, vejica - od - 1);
                const qsizetype narekovaj = t.indexOf(QLatin1StringView("\"#"), vejica + 1);
                if (narekovaj < 0) {
                    ++od; // no closing of the format: left as it stands
                    continue;
                }
                konec = narekovaj + 1;
                QString f = t.mid(vejica + 1, narekovaj - vejica);
                oblika = zubs::vzemiDel(f);
            } else {
                izraz = t.mid(od + 1, konec - od - 1);
            }
            QString v;
            try {
                v = vrednostPolja(brezOznak(izraz), oblika);
            } catch (const std::exception &) {
                ++od;
                continue;
            }
            if (cilj == Cilj::Sql)
                v = zubs::sqlBesedilo(v);
            const QString vstavek = podatek(v);
            t.replace(od, qMin(konec + 1, t.size()) - od, vstavek);
            od += vstavek.size();
        }
    }

    QString out;
    out.reserve(t.size() + 16);
    int globina = 0;
    // Data characters are escaped a run at a time (the escape goes character by character).
    QString podatki;
    auto izlij = [&] {
        if (!podatki.isEmpty()) {
            dodajXmlZnake(out, podatki);
            podatki.resize(0);
        }
    };
    for (const QChar c : std::as_const(t)) {
        if (c == QChar(xmlpisec::ZacetekPodatka)) {
            ++globina;
        } else if (c == QChar(xmlpisec::KonecPodatka)) {
            globina = qMax(0, globina - 1);
        } else if (!xml) {
            out += c;
        } else if (globina > 0) {
            podatki += c;
        } else {
            izlij();
            out += c == u'&' ? QChar(u' ') : c;
        }
    }
    izlij();
    return out;
}

QString XmlPisec::vrednostPolja(const QString &izraz, const QString &oblika) const
{
    return oblikujVrednost(rspolje(izraz), oblika);
}

QString XmlPisec::oblikujVrednost(const QVariant &x, const QString &oblika) const
{
    if (oblika.trimmed().isEmpty()) {
        if (x.metaType().id() == QMetaType::Bool)
            return x.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return vBesedilo(x);
    }
    if (oblika == QLatin1StringView("0.00")) {
        QString out;
        dodajZnesek(out, x);
        return out;
    }
    if (oblika.contains(QLatin1StringView("0.00")))
        return oblikuj(QVariant::fromValue(vZnesek(x)), oblika).replace(u',', u'.');
    return oblikuj(x, oblika).replace(u',', u'.');
}

namespace xmlpisec
{
// The amounts' own format, as oblikuj() writes it: two decimals (halves away from
// zero), no groups, a point, no negative zero; written straight from the hundredths
// into the end of `buf`.
QLatin1StringView znakiZneska(const QVariant &x, char (&buf)[32])
{
    // A record's amounts are doubles: read where the value keeps it, as vZnesek() reads it.
    Money m;
    const double *d =
        x.typeId() == QMetaType::Double && !x.isNull() ? static_cast<const double *>(x.constData()) : nullptr;
    if (d && std::isfinite(*d) && std::fabs(*d) <= 922337203685477.0)
        m = Money::fromDouble(*d);
    else
        m = vZnesek(x);
    const int64_t r = m.round(2, Money::Rounding::HalfAwayFromZero).raw() / (Money::Scale / 100);
    const uint64_t a = r < 0 ? uint64_t(-r) : uint64_t(r);
    int p = int(sizeof buf);
    buf[--p] = char('0' + a % 10);
    buf[--p] = char('0' + a / 10 % 10);
    buf[--p] = '.';
    uint64_t cela = a / 100;
    do {
        buf[--p] = char('0' + cela % 10);
        cela /= 10;
    } while (cela);
    if (r < 0)
        buf[--p] = '-';
    return QLatin1StringView(buf + p, qsizetype(sizeof buf) - p);
}
} // namespace xmlpisec

void XmlPisec::dodajZnesek(QString &out, const QVariant &x)
{
    char buf[32];
    out.append(xmlpisec::znakiZneska(x, buf));
}

// ---- Recordsets ---------------------------------------------------------------------

db::Connection *XmlPisec::povezava(const QString &cntip)
{
    if (cntip.toUpper().startsWith(QStringLiteral("PROVIDER"))) {
        auto cn = std::make_unique<db::Connection>();
        cn->open(PARAMETRIVSQL(cntip));
        m_povezave.push_back(std::move(cn));
        return m_povezave.back().get();
    }
    std::shared_ptr<db::Connection> cn;
    if (cntip == u"CNRV")
        cn = m_seja.cnRV;
    else if (cntip == u"CNRVSHAPE")
        cn = m_seja.cnRVshape;
    else if (cntip == u"CNZUB")
        cn = m_seja.cnZub;
    else if (cntip == u"CNPART")
        cn = m_seja.cnPartner;
    else if (cntip == u"CNGK")
        cn = m_seja.cnGK;
    else if (cntip == u"CNGKSHAPE")
        cn = m_seja.cnGKshape;
    if (!cn || !cn->isOpen())
        throw db::DbError(db::ErrClosed, QStringLiteral("Povezava \"%1\" ni odprta.").arg(cntip));
    return cn.get();
}

void XmlPisec::ODPRI_SQL(const QString &sql, const QString &cntip, int n)
{
    db::Connection *cn = povezava(cntip);
    m_rs[size_t(n)]->open(sql, cn, db::adLockReadOnly, db::adCmdText);
}

QString XmlPisec::sqlSlota(int n) const
{
    QString sql;
    for (int m = 1;; ++m) {
        const QString vrstica = kljuc(QStringLiteral("RS"), QStringLiteral("SQL%1%2").arg(n).arg(m));
        if (vrstica.isEmpty())
            break;
        sql += vrstica + u' ';
    }
    return sql;
}

void XmlPisec::odpriSlot(int n)
{
    if (n < 0 || n >= StRS)
        throw db::DbError(9, QStringLiteral("Številka nabora %1 je zunaj obsega.").arg(n));
    if (kljuc(QStringLiteral("RS"), QStringLiteral("RS%1").arg(n)).toUpper() == u"RS0") {
        if (!Rs0)
            xmlpisec::niObjekta();
        if (Rs0->recordCount() > 0)
            Rs0->moveFirst();
        m_rs[size_t(n)] = Rs0;
        return;
    }
    const QString sql = sqlSlota(n);
    if (!sql.isEmpty()) {
        const QString koncni = pretvoriSQL(PARAMETRIVSQL(sql));
        m_lastni[size_t(n)] = std::make_unique<db::Recordset>();
        m_rs[size_t(n)] = m_lastni[size_t(n)].get();
        ODPRI_SQL(koncni, kljuc(QStringLiteral("RS"), QStringLiteral("CN%1").arg(n)), n);
    }
    const QString sort = kljuc(QStringLiteral("RS"), QStringLiteral("RSSORT%1").arg(n));
    if (!sort.isEmpty() && m_rs[size_t(n)]) {
        try {
            m_rs[size_t(n)]->setSort(PARAMETRIVSQL(sort));
        } catch (const std::exception &) {
            // a sort the recordset cannot take leaves the query order
        }
    }
}

void XmlPisec::ODPRIRS(int n)
{
    db::Recordset *r = rs(n);
    if (!r || !r->isOpen())
        xmlpisec::niObjekta();
    r->close();
    const QString sql = sqlSlota(n);
    if (sql.isEmpty())
        return;
    ODPRI_SQL(pretvoriSQL(PARAMETRIVSQL(sql)), kljuc(QStringLiteral("RS"), QStringLiteral("CN%1").arg(n)), n);
}

void XmlPisec::PARSET(const QString &sekcija)
{
    const int npar = kratko(kljuc(sekcija, QStringLiteral("NPAR")));
    for (int i = 0; i <= npar; ++i) {
        const QString izraz = kljuc(sekcija, QStringLiteral("PAR(%1)").arg(i));
        if (izraz.isEmpty())
            continue;
        if (i >= PAR.size())
            throw db::DbError(9, QStringLiteral("Parameter %1 ne obstaja.").arg(i));
        PAR[i] = rspolje(izraz);
    }
    for (int i = 0; i <= npar; ++i) {
        const QString izraz = kljuc(sekcija, QStringLiteral("FILTER(%1)").arg(i));
        if (izraz.isEmpty())
            continue;
        db::Recordset *r = rs(i);
        if (!r)
            xmlpisec::niObjekta();
        r->setFilter(vBesedilo(rspolje(izraz)));
    }
}

bool XmlPisec::pripravi()
{
    const int nvar = kratko(kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("NVAR")));
    VAR = QVariantList(qMax(0, nvar) + 1);
    m_rs.fill(nullptr);
    for (auto &r : m_lastni)
        r.reset();
    const bool loop = kljuc(QStringLiteral("RS"), QStringLiteral("RS(0)")).toUpper() == u"LOOP";
    const int rsnum = kratko(kljuc(QStringLiteral("RS"), QStringLiteral("RSNUM")));
    for (int i = loop ? 0 : 1; i <= rsnum || (loop && i == 0); ++i) {
        odpriSlot(i);
        if (loop && i == 0) {
            db::Recordset *r0 = rs(0);
            if (!r0)
                xmlpisec::niObjekta();
            if (r0->eof())
                return false;
            r0->moveFirst();
            PARSET(QStringLiteral("PARSET"));
        }
    }
    return true;
}

// ---- Folder and name ----------------------------------------------------------------

QString xmlPredlaganaMapa(const QString &pottkdis, const QString &zapomnjena, const QString &delovniImenik)
{
    QString mapa = pottkdis;
    const qsizetype loc = std::max(mapa.lastIndexOf(u'\\'), mapa.lastIndexOf(u'/'));
    // A folder part is used as it stands, dots and all; only a bare name with "." or "," is
    // taken for a file name typed without its folder.
    const bool mapaDel = !mapa.trimmed().isEmpty() && loc >= 0;
    if (mapaDel)
        mapa = mapa.left(loc + 1);
    else if (mapa.isEmpty() || mapa.contains(u'.') || mapa.contains(u',')) {
        QString seznam = zapomnjena;
        mapa = zubs::vzemiDel(seznam);
    }
    if (mapa.trimmed().isEmpty())
        mapa = delovniImenik;
    return mapa;
}

QString xmlPredlaganoIme(const QString &imeDefinicije, const QString &imexml)
{
    if (!imexml.trimmed().isEmpty())
        return imexml;
    QString ime = imeDefinicije;
    if (ime.endsWith(QStringLiteral(".INI"), Qt::CaseInsensitive))
        ime.chop(4);
    return ime + QStringLiteral(".XML");
}

QString xmlPotDatoteke(const QString &mapa, const QString &ime)
{
    if (mapa.trimmed().isEmpty() || mapa.endsWith(u'\\') || mapa.endsWith(u'/'))
        return mapa + ime;
    return mapa + u'\\' + ime;
}

} // namespace reporting
