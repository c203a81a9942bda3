#include "IzracunPlace.h"

#include "Dohodnina.h"
#include "IzracunPlaceInternal.h"
#include "Prispevki.h"
#include "Stavek.h"
#include "Zneski.h"
#include "db/Connection.h"

namespace payroll::calc
{

using namespace izracun;

IzracunPlace::IzracunPlace(db::Connection &cn, int zaokrZnesek, const QString &uporabnik)
    : m_cn(cn), m_dec(zaokrZnesek), m_uporabnik(uporabnik)
{
}

IzracunPlace::~IzracunPlace() = default;

QDateTime IzracunPlace::cas() const
{
    if (m_cas.isValid())
        return m_cas;
    // The local time is worked out anew only when the second changes: the time zone
    // look-up behind it costs more than some of an employee's statements, and the
    // audit columns keep whole seconds.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms / 1000 != m_sekunda) {
        m_sekunda = ms / 1000;
        m_casSekunde = QDateTime::fromMSecsSinceEpoch(m_sekunda * 1000);
        m_casBesedilo.clear();
    }
    return m_casSekunde;
}

QByteArray IzracunPlace::casZaBazo() const
{
    const QDateTime zdaj = cas();
    if (m_cas.isValid())
        return db::toStorage(zdaj).toString().toUtf8();
    if (m_casBesedilo.isNull())
        m_casBesedilo = db::toStorage(zdaj).toString().toUtf8();
    return m_casBesedilo;
}

void IzracunPlace::sporoci(const QString &besedilo, const QString &naslov)
{
    if (m_klici && m_klici->sporocilo)
        m_klici->sporocilo(besedilo, naslov);
}

void IzracunPlace::pripravi(const QDate &datumo, bool razlikaDoMinimalne)
{
    const auto r = m_cn.query(QStringLiteral("SELECT TIP, tocka, predobracun, mp, pppm, nacindoh, odtegljaji "
                                             "FROM datumobr WHERE datumo = ?"),
                              {datumo});
    if (r.rows.isEmpty())
        throw NapakaIzracuna(QStringLiteral("Na ta datum ni obračuna!"));
    const auto &v = r.rows.first();
    m_obr = PodatkiObracuna();
    m_obr.datumo = datumo;
    m_datumV = db::toStorage(datumo).toString().toUtf8();
    m_obr.tip = besedilo(v[0]).toUpper();
    if (m_obr.tip.isEmpty())
        m_obr.tip = QStringLiteral("P");
    m_obr.tocka = znesek(v[1]);
    m_obr.predobracun = v[2].toDate();
    if (!m_obr.predobracun.isValid())
        m_obr.predobracun = QDate::fromString(besedilo(v[2]).left(10), Qt::ISODate);
    m_obr.mp = znesek(v[3]);
    m_obr.pppm = znesek(v[4]);
    m_obr.nacindoh = besedilo(v[5]).toUpper();
    const QString odt = besedilo(v[6]).toUpper();
    m_obr.odtegljaji = odt.isEmpty() ? m_obr.tip == Znak{u'P'} : odt == Znak{u'D'};
    m_sif.nalozi(m_cn);
    m_tipV = m_obr.tip.toUtf8();
    m_uporabnikV = m_uporabnik.toUtf8();
    preberiPrejsnjiMesec();
    m_razlikaDoMin = razlikaDoMinimalne;
    m_sporoceno.clear();
    m_st = std::make_unique<Stavki>(m_cn);
    // Read when the first employee needs them: a walk reads them under the run's lock anyway.
    m_mnoziceZnane = false;
    // Premiums belong to salary runs; without the payroll-tax scale they cannot be worked out.
    m_premije = m_obr.tip == Znak{u'P'};
}

void IzracunPlace::preberiMnozice()
{
    const QDate &datumo = m_obr.datumo;
    auto mnozica = [&](const QString &sql, const QVariantList &p) {
        QSet<QString> out;
        for (const auto &r : m_cn.query(sql, p).rows)
            out.insert(besedilo(r[0]));
        return out;
    };
    m_zOdtegljaji = mnozica(QStringLiteral("SELECT DISTINCT DELAVEC FROM odtegdel WHERE aktiven = 'D'"), {});
    m_zKnjizbami = mnozica(QStringLiteral("SELECT DISTINCT delavec FROM prometo WHERE datumo = ?"), {datumo});
    m_zPremijami = mnozica(QStringLiteral("SELECT DISTINCT delavec FROM odpp WHERE datum = ?"), {datumo});
    m_zDodatki = mnozica(QStringLiteral("SELECT DISTINCT delavec FROM prometd WHERE datumo = ?"), {datumo});
    m_zRezultati.clear();
    m_rezultatiVsi = false;
    // The rows the delete takes: an advance's copies in a final run stay.
    for (const auto &r : m_cn.query(QStringLiteral("SELECT DISTINCT delavec FROM prometp WHERE datumo = ? "
                                                   "AND (? = 1 OR COALESCE(tipobracuna, '') <> 'A')"),
                                    {datumo, m_obr.tip == Znak{u'A'} ? 1 : 0})
                             .rows)
        if (!r[0].isNull())
            dodajRezultate(r[0].toString());
    m_imaVrsticeA =
        m_cn.scalar(QStringLiteral("SELECT COUNT(*) FROM prometp WHERE datumo = ? AND tipobracuna = 'A'"),
                    {datumo})
            .toLongLong() > 0;
    m_vrsticeA.clear();
    m_vrsticeAPrebrane = m_vrsticeAVse = false;
    m_mnoziceZnane = true;
}

void IzracunPlace::zagotoviMnozice()
{
    if (!m_mnoziceZnane)
        preberiMnozice();
}

bool IzracunPlace::imaRezultate(const QString &oznaka) const
{
    QString k;
    return m_rezultatiVsi || !kljucDelavca(oznaka, &k) || m_zRezultati.contains(k);
}

void IzracunPlace::dodajRezultate(const QString &oznaka)
{
    QString k;
    if (kljucDelavca(oznaka, &k))
        m_zRezultati.insert(k);
    else
        m_rezultatiVsi = true;
}

void IzracunPlace::preberiVrsticeA()
{
    m_vrsticeA.clear();
    bool vse = true;
    m_st->vrsticeAVse.beri(
        [&](const Celice &r) {
            QString k;
            if (!vse || r.jeNull(0))
                return;
            if (!kljucDelavca(r.vrednost(0).toString(), &k)) {
                vse = false; // read per employee by the database, which matches such numbers
                return;
            }
            m_vrsticeA[k].append({r.besedilo(1), r.besedilo(2), r.besedilo(3), r.besedilo(4), r.znesek(5),
                                  r.znesek(6), r.znesek(7), r.znesek(8)});
        },
        m_datumV);
    if (!vse)
        m_vrsticeA.clear();
    m_vrsticeAVse = vse;
    m_vrsticeAPrebrane = true; // not after a failed read: the next employee reads them again
}

// Read once per run, and only when a pay type takes its rate from the previous
// month: the regular work (kinds R and P on hours) and the supplements (kind D)
// of the salary runs of the calendar month before the run, copies of an
// advance left out so that nothing counts twice.
void IzracunPlace::preberiPrejsnjiMesec()
{
    m_prejsnji.clear();
    m_fondEnote.clear();
    bool treba = false;
    for (const auto &[sifra, t] : m_sif.vp)
        treba = treba || jePrejsnjiMesec(t.pretmes);
    if (!treba)
        return;
    const QDate zacetek = QDate(m_obr.datumo.year(), m_obr.datumo.month(), 1);
    const auto r = m_cn.query(
        QStringLiteral("SELECT p.delavec, UPPER(COALESCE(v.tip, '')), UPPER(COALESCE(v.ure_proc, '')), "
                       "SUM(COALESCE(p.vrednost, 0) + COALESCE(p.neizplacano, 0)), SUM(COALESCE(p.ur, 0)) "
                       "FROM prometvp p JOIN vp v ON v.sifra = p.vp JOIN datumobr d ON d.datumo = p.datumo "
                       "WHERE p.datumo >= ? AND p.datumo < ? AND p.status = 'O' "
                       "AND UPPER(COALESCE(d.TIP, 'P')) IN ('P', 'A', 'K') "
                       "AND NOT (COALESCE(p.tipobracuna, '') = 'A' AND UPPER(COALESCE(d.TIP, 'P')) <> 'A') "
                       "GROUP BY p.delavec, UPPER(COALESCE(v.tip, '')), UPPER(COALESCE(v.ure_proc, ''))"),
        {zacetek.addMonths(-1), zacetek});
    for (const auto &v : r.rows) {
        PrejsnjiMesec &m = m_prejsnji[besedilo(v[0])];
        const QString tip = besedilo(v[1]), ure_proc = besedilo(v[2]);
        if ((tip == Znak{u'R'} || tip == Znak{u'P'}) && ure_proc == Znak{u'U'}) {
            m.redno += znesek(v[3]);
            m.ure += znesek(v[4]);
        } else if (tip == Znak{u'D'}) {
            m.dodatki += znesek(v[3]);
        }
    }
    if (m_steviloUr)
        for (const auto &v : m_cn.query(QStringLiteral("SELECT sifra, fond_urpm FROM enote")).rows)
            m_fondEnote.insert(besedilo(v[0]), znesek(v[1]));
}

// The hourly rate of a line whose pay type takes the previous month: its value
// over its hours (or over the unit's hours fund under the company's hours
// setting). An employee without such a month keeps the current rate.
Money IzracunPlace::urnaPrejsnjegaMeseca(const Zaposleni &z, const QString &pretmes, Money tekoca) const
{
    const auto it = m_prejsnji.constFind(z.oznaka);
    if (it == m_prejsnji.constEnd())
        return tekoca;
    Money ure = it->ure;
    if (m_steviloUr) {
        const Money fond = m_fondEnote.value(z.usposobljenost);
        if (fond > Money())
            ure = fond;
    }
    if (ure <= Money())
        return tekoca;
    const Money vrednost = it->redno + (pretmes == Znak{u'R'} ? Money() : it->dodatki);
    return deli(vrednost, ure, 4);
}

QList<Zaposleni> IzracunPlace::zaposleni(const QString &od, const QString &do_)
{
    QString sql =
        QStringLiteral("SELECT oznaka, strm, obcina, solajsava, oolajsava, polajsava, prispevekben, "
                       "mednarodnaodlocba, pokzavarovan, brutoura, stopnjadohodnine, pokznesekp, pokznesekd, "
                       "pokzneseks, pokprocentd, pokprocentp, ben, drugidelodajalec, nerezident, "
                       "usposobljenost FROM sifzaposleni WHERE aktiven <> 0");
    QVariantList p;
    if (!od.isEmpty()) {
        sql += QStringLiteral(" AND oznaka >= ?");
        p << od;
    }
    if (!do_.isEmpty()) {
        sql += QStringLiteral(" AND oznaka <= ?");
        p << do_;
    }
    sql += QStringLiteral(" ORDER BY oznaka");
    QList<Zaposleni> out;
    for (const auto &r : m_cn.query(sql, p).rows) {
        Zaposleni z;
        z.oznaka = besedilo(r[0]);
        z.strm = besedilo(r[1]);
        z.obcina = besedilo(r[2]);
        z.solajsava = besedilo(r[3]);
        z.oolajsava = besedilo(r[4]);
        z.polajsava = besedilo(r[5]);
        z.prispevekben = besedilo(r[6]);
        z.mednarodnaodlocba = besedilo(r[7]);
        z.pokzavarovan = besedilo(r[8]).toUpper();
        z.brutoura = znesek(r[9]);
        z.stopnjadohodnine = znesek(r[10]);
        z.pokznesekp = znesek(r[11]);
        z.pokznesekd = znesek(r[12]);
        z.pokzneseks = znesek(r[13]);
        z.pokprocentd = znesek(r[14]);
        z.pokprocentp = znesek(r[15]);
        z.ben = r[16].toLongLong() != 0;
        z.drugidelodajalec = r[17].toLongLong() != 0;
        z.nerezident = r[18].toLongLong() != 0;
        z.usposobljenost = besedilo(r[19]);
        out.append(z);
    }
    return out;
}

QList<IzracunPlace::Vrstica> IzracunPlace::beriVrstice(const QString &oznaka)
{
    const QString min = m_sif.vrstaMin() ? m_sif.vrstaMin()->sifra : QString();
    const QString premija = m_sif.odpk.value(QStringLiteral("30")).opisnipodatek;
    const bool tekA = m_obr.tip == Znak{u'A'};
    QList<Vrstica> out;
    out.reserve(16);
    m_st->vrstice.beri(
        [&](const Celice &r) {
            Vrstica &v = out.emplaceBack();
            v.kljuc = r.celo(0);
            v.vp = r.besedilo(1);
            v.t = m_sif.vrsta(v.vp);
            v.ur = r.znesek(2);
            v.procentPrazen = r.jeNull(3);
            v.procent = r.znesek(3);
            v.vrednost = r.znesek(4);
            v.osnova = r.znesek(5);
            v.neizplacano = r.znesek(6);
            v.vnesenaurna = r.znesek(7);
            v.nalog = r.besedilo(8);
            v.tipobracuna = r.besedilo(9);
            v.sk_prisp = r.besedilo(10);
            v.sk_za_doh = r.besedilo(11);
            v.kopijaA = !tekA && v.tipobracuna == Znak{u'A'};
            v.lastna = !v.kopijaA && !v.vp.isEmpty() &&
                       (v.vp == min || (premija > QLatin1String("0") && v.vp == premija));
        },
        oznaka, m_datumV);
    return out;
}

// Takes back what an earlier calculation of this run posted for the employee:
// deductions return to their records, result rows and own lines go, and the
// valued amount lines get their typed amounts back.
void IzracunPlace::razveljaviKnjizbe(const QString &oznaka, QList<Vrstica> &vrstice)
{
    const QByteArray &d = m_datumV;
    if (m_zKnjizbami.contains(oznaka)) {
        for (const auto &r : m_st->knjizeniOdtegljaji.beri({oznaka, d}))
            if (!r[0].isNull())
                m_st->vrniOdtegljaj.izvedi({znesek(r[1]).toVariant(), r[0]});
        m_st->brisiPrometo.izvedi({oznaka, d});
    }
    // Nothing to delete for one without result rows in the run.
    if (imaRezultate(oznaka))
        m_st->brisiPrometp.izvedi(oznaka, d, m_obr.tip == Znak{u'A'} ? 1 : 0);
    if (m_zPremijami.contains(oznaka))
        m_st->brisiOdpp.izvedi({oznaka, d});
    for (auto it = vrstice.begin(); it != vrstice.end();) {
        if (it->lastna) {
            m_st->brisiVrstico.izvedi({it->kljuc});
            it = vrstice.erase(it);
            continue;
        }
        if (!it->kopijaA) {
            const VrstaPlacila *t = it->t;
            if (t && t->ure_proc == Znak{u'V'} && !it->osnova.round(2).isZero()) {
                it->vrednost = it->osnova;
                it->osnova = Money();
            }
        }
        ++it;
    }
}

void IzracunPlace::stornirajDelavca(const Zaposleni &z)
{
    zagotoviMnozice();
    // One employee's work in a transaction of its own: all of it is kept, or none.
    db::vTransakciji(m_cn, [&] {
        QList<Vrstica> vrstice = beriVrstice(z.oznaka);
        razveljaviKnjizbe(z.oznaka, vrstice);
        for (const Vrstica &v : vrstice)
            if (!v.kopijaA)
                m_st->pocistiVrstico.izvedi({v.vrednost.toVariant(), v.osnova.toVariant(), v.kljuc});
        if (m_zDodatki.contains(z.oznaka))
            m_st->pocistiDodatke.izvedi({z.oznaka, m_datumV});
    });
}

bool IzracunPlace::izracunajDelavca(const Zaposleni &z)
{
    zagotoviMnozice();
    bool obracunan = false;
    // One employee's work in a transaction of its own: all of it is kept, or none.
    db::vTransakciji(m_cn, [&] { obracunan = izracunajZnotraj(z); });
    return obracunan;
}

// One employee's calculation, in his transaction: his lines read and what an earlier calculation
// posted taken back, then the stages below in their order. Each stage reads what the ones before it
// left and writes only where its name says.
bool IzracunPlace::izracunajZnotraj(const Zaposleni &z)
{
    const QByteArray oznaka = z.oznaka.toUtf8(); // bound to every statement below
    m_st->dodajPrometp.pocisti();                // nothing left over from an employee that failed
    m_st->dodajPrometp.skupne(oznaka, m_datumV, m_tipV, z.obcina);
    QList<Vrstica> vrstice = beriVrstice(z.oznaka);
    razveljaviKnjizbe(z.oznaka, vrstice);
    // Without a pay line in the run nothing is posted for him: his postings are taken back above
    // and his supplements cleared as the reversal clears them, so no order of the run pays them.
    if (vrstice.isEmpty()) {
        if (m_zDodatki.contains(z.oznaka))
            m_st->pocistiDodatke.izvedi({z.oznaka, m_datumV});
        return false;
    }
    preveriSifrante(z, vrstice);
    const Money tock = ovrednotiVrstice(z, vrstice);
    const Premije premije = dodajPremije(z, vrstice, tock);
    dodajRazlikoDoMinimalne(z, vrstice, tock);
    const Osnove osnove = osnovePrispevkov(z, vrstice);
    const VrsticePredujma predujem = vrsticePredujma(z, oznaka);
    const Odtegnjeno prispevki = pisiPrispevke(osnove, predujem);
    const Money akontacija = pisiAkontacijo(z, osnove, predujem, prispevki.prispevkiDelavca, oznaka);
    m_st->dodajPrometp.izvedi();
    dodajRezultate(z.oznaka); // a second calculation by this object deletes them
    // Stored as text once per employee rather than once per line.
    const QByteArray zdaj = casZaBazo();
    const Money placaTeka = pisiVrstice(z, vrstice, oznaka, zdaj);
    pisiPremije(z, premije, oznaka, zdaj);
    knjiziOdtegljaje(z, placaTeka - prispevki.zadrzano - akontacija, placaTeka, oznaka);
    return true;
}

void IzracunPlace::manjka(const Zaposleni &z, const QString &kaj, const QString &sifra)
{
    throw NapakaIzracuna(QStringLiteral("Zaposleni %1: manjka %2 s šifro: %3").arg(z.oznaka, kaj, sifra));
}

// Every line the calculation values needs its pay type and the groups the type names.
void IzracunPlace::preveriSifrante(const Zaposleni &z, const QList<Vrstica> &vrstice) const
{
    for (const Vrstica &v : vrstice) {
        if (v.kopijaA)
            continue;
        const VrstaPlacila *t = v.t;
        if (!t)
            manjka(z, QStringLiteral("vrsta plačila"), v.vp);
        if (!t->sk_prisp.isEmpty() && !m_sif.skPrisp.contains(t->sk_prisp))
            manjka(z, QStringLiteral("skupina prispevkov"), t->sk_prisp);
        if (jeOsnovna(t->ure_proc) && !t->sk_osnove.isEmpty() && !m_sif.skOsnov.contains(t->sk_osnove))
            manjka(z, QStringLiteral("skupina osnov"), t->sk_osnove);
    }
}

} // namespace payroll::calc
