// The walk over the employees of a run: the calculation, the reversal and the
// supplements alone, each under the run's lock, and the run's mark.

#include "IzracunPlace.h"
#include "IzracunPlaceInternal.h"
#include "Stavek.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <QThread>

namespace payroll::calc
{

bool IzracunPlace::zakleni(ZaklepObracuna &zaklep, const PovratniKlici &k, IzidTeka &izid)
{
    bool vprasan = false;
    for (;;) {
        if (zaklep.zakleni(m_uporabnik, cas())) {
            // Read under the lock: what another workstation posted since pripravi() is undone too.
            preberiMnozice();
            return true;
        }
        if (!zaklep.napaka().isEmpty())
            throw db::DbError(db::ErrLocked, zaklep.napaka());
        izid.imetnik = zaklep.imetnik();
        izid.zaseden = true;
        if (!vprasan) {
            vprasan = true;
            if (!k.zaseden || !k.zaseden(izid.imetnik))
                return false;
        }
        if (k.prekinjeno && k.prekinjeno()) {
            izid.prekinjen = true;
            return false;
        }
        if (k.cakam)
            k.cakam();
        QThread::msleep(100);
    }
}

IzidTeka IzracunPlace::teci(const QString &od, const QString &do_, const PovratniKlici &k,
                            const std::function<bool(const Zaposleni &)> &delo,
                            const std::function<void()> &pred, const std::function<void(IzidTeka &)> &po)
{
    IzidTeka izid;
    ZaklepObracuna zaklep(m_cn, m_obr.datumo);
    if (!zakleni(zaklep, k, izid))
        return izid;
    izid.zaseden = false; // it may have waited, but the run is now this workstation's
    if (pred)
        pred();
    m_klici = &k;
    const QList<Zaposleni> seznam = zaposleni(od, do_);
    izid.izbranih = int(seznam.size());
    db::Connection::RunLog dnevnik(m_cn); // a commit per employee
    QString prejsnjaNapakaBaze;
    for (int i = 0; i < seznam.size(); ++i) {
        if (k.prekinjeno && k.prekinjeno()) {
            izid.prekinjen = true;
            if (izid.vzrok.isEmpty())
                izid.vzrok = QStringLiteral("obračun je bil prekinjen");
            break;
        }
        const Zaposleni &z = seznam[i];
        if (k.napredek)
            k.napredek(z.oznaka, i, int(seznam.size()));
        QString opis, vzrok;
        bool ponavlja = false;
        try {
            if (delo(z))
                ++izid.obracunanih;
            ++izid.obdelanih;
            prejsnjaNapakaBaze.clear();
            continue;
        } catch (const NapakaIzracuna &e) {
            opis = vzrok = e.opis();
            prejsnjaNapakaBaze.clear();
        } catch (const db::DbError &e) {
            opis = QStringLiteral("Zaposleni %1: %2").arg(z.oznaka, e.description());
            vzrok = e.description();
            ponavlja = vzrok == prejsnjaNapakaBaze;
            prejsnjaNapakaBaze = vzrok;
        }
        ++izid.napak;
        if (izid.vzrok.isEmpty())
            izid.vzrok = vzrok;
        // A fault of the database (a full disk) that meets the next employee too is not his:
        // it would meet every one after him, so the run stops without asking again.
        if (ponavlja || !k.napaka || !k.napaka(z.oznaka, opis)) {
            izid.prekinjen = true;
            break;
        }
    }
    m_klici = nullptr;
    try {
        dnevnik.finish();
    } catch (const db::DbError &e) {
        // Every commit so far stands; the disk that could not take them into the file leaves
        // the run unmarked and says why (once, where the run met the same disk before).
        if (izid.napak == 0)
            izid.napak = 1;
        if (izid.vzrok.isEmpty())
            izid.vzrok = e.description();
    }
    if (po)
        po(izid);
    return izid;
}

QStringList IzracunPlace::neobracunaniIzvenRazpona(const QString &od, const QString &do_)
{
    // The walk's own choice of employees (zaposleni()), negated: whoever it would not take.
    QString izbran = QStringLiteral("z.aktiven <> 0");
    QVariantList p{m_obr.datumo};
    if (!od.isEmpty()) {
        izbran += QStringLiteral(" AND z.oznaka >= ?");
        p << od;
    }
    if (!do_.isEmpty()) {
        izbran += QStringLiteral(" AND z.oznaka <= ?");
        p << do_;
    }
    QStringList out;
    try {
        const auto r =
            m_cn.query(QStringLiteral("SELECT p.delavec, MAX(z.priimek), MAX(z.ime) FROM prometvp p "
                                      "LEFT JOIN sifzaposleni z ON z.oznaka = p.delavec "
                                      "WHERE p.datumo = ? AND COALESCE(p.status, '') <> 'O' AND NOT EXISTS "
                                      "(SELECT 1 FROM sifzaposleni z WHERE z.oznaka = p.delavec AND ") +
                           izbran + QStringLiteral(") GROUP BY p.delavec ORDER BY p.delavec"),
                       p);
        for (const auto &v : r.rows)
            out << QStringList{besedilo(v[0]), besedilo(v[1]), besedilo(v[2])}
                       .join(QLatin1Char(' '))
                       .trimmed();
    } catch (const db::DbError &) {
        // Only a word to the operator is lost: the run's rows stand as calculated.
    }
    return out;
}

IzidTeka IzracunPlace::izracunaj(const QString &od, const QString &do_, const PovratniKlici &k)
{
    auto pred = [&] {
        if (m_obr.tip == QLatin1String("P") && !m_sif.odpk.contains(QStringLiteral("61")) &&
            m_sif.davekna.isEmpty()) {
            bool zavarovan =
                !m_cn.query(QStringLiteral(
                                "SELECT oznaka FROM sifzaposleni WHERE aktiven <> 0 AND pokzavarovan = 'D'"))
                     .rows.isEmpty();
            if (zavarovan && k.sporocilo)
                k.sporocilo(QStringLiteral("Manjka lestvica davka na izplačane plače!"),
                            QStringLiteral("Napaka"));
            m_premije = false;
        }
        // From the first employee on the run is no longer calculated: the mark goes in a step of
        // its own, so that a run stopped half-way by whatever means is never marked. The row names
        // who works on it, and since when.
        m_cn.execute(QStringLiteral("UPDATE datumobr SET status = NULL, uporabnik = ?, datum_spremembe = ? "
                                    "WHERE datumo = ?"),
                     {m_uporabnik, cas(), m_obr.datumo});
    };
    // Marked only when every employee of the range has been calculated.
    auto po = [this, &od, &do_](IzidTeka &izid) {
        izid.izvenRazpona = neobracunaniIzvenRazpona(od, do_);
        if (izid.prekinjen || izid.napak || izid.izbranih == 0 || izid.obdelanih != izid.izbranih)
            return;
        try {
            m_cn.execute(
                QStringLiteral(
                    "UPDATE datumobr SET status = 'O', uporabnik = ?, datum_spremembe = ? WHERE datumo = ?"),
                {m_uporabnik, cas(), m_obr.datumo});
            izid.oznacen = true;
        } catch (const db::DbError &e) {
            // Every employee stands whole; only the mark did not go in, and the result says why.
            izid.napak = 1;
            izid.vzrok = e.description();
        }
    };
    return teci(
        od, do_, k, [this](const Zaposleni &z) { return izracunajDelavca(z); }, pred, po);
}

IzidTeka IzracunPlace::storniraj(const QString &od, const QString &do_, const PovratniKlici &k)
{
    // The run stays marked only while a calculated line is left in it.
    auto po = [this](IzidTeka &) {
        const bool ostalo =
            m_cn.scalar(QStringLiteral("SELECT COUNT(*) FROM prometvp WHERE datumo = ? AND status = 'O' "
                                       "AND (? = 1 OR COALESCE(tipobracuna, '') <> 'A')"),
                        {m_obr.datumo, m_obr.tip == QLatin1String("A") ? 1 : 0})
                .toLongLong() > 0;
        if (!ostalo)
            m_cn.execute(QStringLiteral("UPDATE datumobr SET status = NULL WHERE datumo = ?"),
                         {m_obr.datumo});
    };
    return teci(
        od, do_, k,
        [this](const Zaposleni &z) {
            stornirajDelavca(z);
            return true;
        },
        {}, po);
}

IzidTeka IzracunPlace::obracunajDodatke(const QString &od, const QString &do_, const PovratniKlici &k)
{
    return teci(od, do_, k, [this](const Zaposleni &z) {
        if (!m_zDodatki.contains(z.oznaka))
            return false;
        m_st->dodatki.izvedi({m_obr.tip, m_uporabnik, cas(), z.oznaka, m_obr.datumo});
        return true;
    });
}

} // namespace payroll::calc
