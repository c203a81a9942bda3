#include "IzracunPlace.h"

#include "Dohodnina.h"
#include "Prispevki.h"
#include "Stavek.h"
#include "Zneski.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <map>
#include <tuple>

namespace payroll::calc
{

namespace
{
// A one-letter code compared inline: the calculation tests such codes some
// hundred times per employee, and the library's general comparison costs more.
struct Znak {
    char16_t c;
};
inline bool operator==(const QString &s, Znak z)
{
    return s.size() == 1 && s.front().unicode() == z.c;
}
inline bool operator!=(const QString &s, Znak z)
{
    return !(s == z);
}
const Money sto = Money::fromInt(100);
bool jeOsnovna(const QString &ure_proc)
{
    return ure_proc == Znak{u'P'} || ure_proc == Znak{u'M'} || ure_proc == Znak{u'S'} ||
           ure_proc == Znak{u'L'};
}
bool jeNeizplacan(const QString &bon)
{
    return bon == Znak{u'B'} || bon == Znak{u'S'} || bon == Znak{u'M'} || bon == Znak{u'I'};
}
} // namespace

struct IzracunPlace::VrsticaA {
    QString sifra, sk_prisp, sk_za_doh, nalog;
    Money osnova, vrednost, neplacano, olajsava;
};

namespace
{
// An employee's number as the SL collation matches it: ASCII letters without
// regard to case. False for a number beyond ASCII, which only the database matches.
bool kljucDelavca(const QString &oznaka, QString *kljuc)
{
    for (QChar c : oznaka)
        if (c.unicode() >= 0x80)
            return false;
    *kljuc = oznaka.toUpper();
    return true;
}
} // namespace

struct IzracunPlace::Stavki {
    explicit Stavki(db::Connection &cn)
        : vrstice(cn, QStringLiteral(
                          "SELECT kljuc, vp, ur, procent, vrednost, osnova, neizplacano, vnesenaurna, nalog, "
                          "tipobracuna, sk_prisp, sk_za_doh FROM prometvp WHERE delavec = ? AND datumo = ? "
                          "ORDER BY vp, kljuc")),
          knjizeniOdtegljaji(
              cn,
              QStringLiteral("SELECT kljucodteg, vrednost FROM prometo WHERE delavec = ? AND datumo = ?")),
          vrniOdtegljaj(
              cn, QStringLiteral("UPDATE odtegdel SET placano = COALESCE(placano, 0) - ?, "
                                 "pobrokov = COALESCE(pobrokov, 0) - 1, aktiven = 'D' WHERE KLJUC = ?")),
          brisiPrometo(cn, QStringLiteral("DELETE FROM prometo WHERE delavec = ? AND datumo = ?")),
          brisiPrometp(cn, QStringLiteral("DELETE FROM prometp WHERE delavec = ? AND datumo = ? "
                                          "AND (? = 1 OR COALESCE(tipobracuna, '') <> 'A')")),
          brisiOdpp(cn, QStringLiteral("DELETE FROM odpp WHERE delavec = ? AND datum = ?")),
          brisiVrstico(cn, QStringLiteral("DELETE FROM prometvp WHERE kljuc = ?")),
          pisiVrstico(
              cn,
              QStringLiteral(
                  "UPDATE prometvp SET vredtock = ?, tipobracuna = ?, uporabnik = ?, datum_spremembe = ?, "
                  "vrednost = ?, osnova = ?, neizplacano = ?, urna = ?, tock = ?, nalog = ?, status = 'O', "
                  "sk_prisp = ?, sk_za_doh = ? WHERE kljuc = ?")),
          // The same for all the employee's lines in one statement (SQLite only).
          pisiVrstice(
              cn,
              QStringLiteral(
                  "UPDATE prometvp SET vredtock = ?, tipobracuna = ?, uporabnik = ?, datum_spremembe = ?, "
                  "vrednost = v.column1, osnova = v.column2, neizplacano = v.column3, urna = v.column4, "
                  "tock = v.column5, nalog = v.column6, status = 'O', sk_prisp = v.column7, "
                  "sk_za_doh = v.column8 FROM (VALUES "),
              QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)"), 4,
              QStringLiteral(") AS v WHERE prometvp.kljuc = v.column9"), true),
          pocistiVrstico(
              cn,
              QStringLiteral("UPDATE prometvp SET vrednost = ?, osnova = ?, status = ' ' WHERE kljuc = ?")),
          dodajVrstico(
              cn, QStringLiteral("INSERT INTO prometvp (delavec, datumo, vp, ur, procent, vrednost, osnova, "
                                 "neizplacano, urna, tock, vredtock, nalog, status, tipobracuna, sk_prisp, "
                                 "sk_za_doh, vneseluporabnik, datum_vnosa, uporabnik, datum_spremembe) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'O', ?, ?, ?, ?, ?, ?, ?)")),
          vrsticeAVse(
              cn, QStringLiteral("SELECT delavec, sifra, sk_prisp, sk_za_doh, nalog, osnova, vrednost, "
                                 "neplacano, olajsava FROM prometp WHERE datumo = ? AND tipobracuna = 'A'")),
          vrsticeA(cn, QStringLiteral(
                           "SELECT sifra, sk_prisp, sk_za_doh, nalog, osnova, vrednost, neplacano, olajsava "
                           "FROM prometp WHERE delavec = ? AND datumo = ? AND tipobracuna = 'A'")),
          dodajPrometp(cn,
                       QStringLiteral(
                           "INSERT INTO prometp (delavec, datumo, tipobracuna, obcina, sifra, tip, status, "
                           "osnova, vrednost, neplacano, procent, olajsava, ben, sk_za_doh, sk_prisp, nalog) "
                           "VALUES "),
                       QStringLiteral("(?, ?, ?, ?, ?, ?, 'O', ?, ?, ?, ?, ?, ?, ?, ?, ?)"), 4),
          dodatki(cn,
                  QStringLiteral(
                      "UPDATE prometd SET status = 'O', tipobracuna = ?, uporabnik = ?, datum_spremembe = ? "
                      "WHERE delavec = ? AND datumo = ?")),
          pocistiDodatke(cn,
                         QStringLiteral("UPDATE prometd SET status = ' ' WHERE delavec = ? AND datumo = ?")),
          odtegljaji(
              cn, QStringLiteral(
                      "SELECT KLJUC, sifra, prejemnik, STEVILKA, znesek, procent, osnova, placano, "
                      "obrokov, pobrokov FROM odtegdel WHERE DELAVEC = ? AND aktiven = 'D' ORDER BY KLJUC")),
          pisiOdtegljaj(
              cn,
              QStringLiteral("UPDATE odtegdel SET placano = ?, pobrokov = ?, aktiven = ? WHERE KLJUC = ?")),
          dodajPrometo(
              cn, QStringLiteral(
                      "INSERT INTO prometo (delavec, datumo, status, tipobracuna, vrednost, sifra, "
                      "prejemnik, STEVILKA, nalog, kljucodteg) VALUES (?, ?, 'O', ?, ?, ?, ?, ?, ?, ?)")),
          dodajOdpp(
              cn, QStringLiteral(
                      "INSERT INTO odpp (delavec, datum, znesek, placnik, nalog, b1, b2, r1, r2, uporabnik, "
                      "datum_spremembe) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)")),
          // An advance run's own rows count; their copies in the final run of the month do not.
          povprecje(
              cn, QStringLiteral(
                      "SELECT SUM(p.vrednost), SUM(p.osnova) FROM prometp p "
                      "LEFT JOIN datumobr d ON d.datumo = p.datumo WHERE p.delavec = ? AND p.sifra = '99' "
                      "AND p.datumo >= ? AND p.datumo < ? AND COALESCE(p.tipobracuna, '') <> 'R' "
                      "AND NOT (COALESCE(p.tipobracuna, '') = 'A' AND UPPER(COALESCE(d.TIP, 'P')) <> 'A')")),
          predhodni(cn, QStringLiteral(
                            "SELECT procent FROM prometp WHERE delavec = ? AND datumo = ? AND sifra = '99'"))
    {
    }
    Stavek vrstice, knjizeniOdtegljaji, vrniOdtegljaj, brisiPrometo, brisiPrometp, brisiOdpp, brisiVrstico,
        pisiVrstico;
    VnosVrstic pisiVrstice;
    Stavek pocistiVrstico, dodajVrstico, vrsticeAVse, vrsticeA;
    VnosVrstic dodajPrometp;
    Stavek dodatki, pocistiDodatke, odtegljaji, pisiOdtegljaj, dodajPrometo, dodajOdpp, povprecje, predhodni;
};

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

namespace
{
// "+" has no wording of its own: it counts as regular work with supplements.
bool jePrejsnjiMesec(const QString &pretmes)
{
    return pretmes == Znak{u'R'} || pretmes == Znak{u'D'} || pretmes == Znak{u'+'};
}
} // namespace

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

void IzracunPlace::izracunajDelavca(const Zaposleni &z)
{
    zagotoviMnozice();
    // One employee's work in a transaction of its own: all of it is kept, or none.
    db::vTransakciji(m_cn, [&] { izracunajZnotraj(z); });
}

// One employee's calculation, in his transaction: his lines read and what an earlier calculation
// posted taken back, then the stages below in their order. Each stage reads what the ones before it
// left and writes only where its name says.
void IzracunPlace::izracunajZnotraj(const Zaposleni &z)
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
        return;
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

namespace
{
Money odstotekVrstice(bool procentPrazen, Money procent, const VrstaPlacila &t)
{
    return !procentPrazen ? procent : (!t.procentPrazen ? t.procent : sto);
}
} // namespace

// A valued line's amount as paid or as not paid out, its groups, its cost centre and points.
void IzracunPlace::dokoncaj(const Zaposleni &z, Vrstica &v, const VrstaPlacila &t, Money vrednost, Money tock)
{
    if (jeNeizplacan(t.bon)) {
        v.neizplacano = vrednost;
        v.vrednost = Money();
    } else {
        v.vrednost = vrednost;
        v.neizplacano = Money();
    }
    v.sk_prisp = t.sk_prisp;
    v.sk_za_doh = t.sk_za_doh;
    if (v.nalog.isEmpty())
        v.nalog = z.strm;
    v.tock = tock;
}

// A line of the calculation's own (a premium, the minimum-wage difference), added after the others.
void IzracunPlace::novaVrstica(const Zaposleni &z, QList<Vrstica> &vrstice, const VrstaPlacila &t,
                               Money vrednost, Money tock)
{
    Vrstica v;
    v.vp = t.sifra;
    v.t = &t;
    v.ur = Money();
    v.procent = sto;
    v.procentPrazen = false;
    v.osnova = vrednost;
    v.lastna = true;
    v.nova = true;
    dokoncaj(z, v, t, vrednost, tock);
    vrstice.append(v);
}

// First every line valued on its own, then the lines valued on a base in the order of their pay
// types. Returns the employee's points: the hourly rate raised by the seniority lines.
Money IzracunPlace::ovrednotiVrstice(const Zaposleni &z, QList<Vrstica> &vrstice) const
{
    const Money urnaZap = zmnozi(m_obr.tocka, z.brutoura, 4);
    Money dodatniOdstotki;
    for (const Vrstica &v : vrstice) {
        const VrstaPlacila *t = v.t;
        if (t && (t->ure_proc == Znak{u'M'} || t->ure_proc == Znak{u'S'} || t->ure_proc == Znak{u'L'}))
            dodatniOdstotki += v.procentPrazen ? t->procent : v.procent;
    }
    const Money tock = odstotek(urnaZap, sto + dodatniOdstotki, 4);

    QVector<bool> ovrednotena(vrstice.size(), false);
    for (int i = 0; i < vrstice.size(); ++i) {
        Vrstica &v = vrstice[i];
        if (v.kopijaA) {
            ovrednotena[i] = true;
            continue;
        }
        const VrstaPlacila &t = *v.t;
        if (jeOsnovna(t.ure_proc))
            continue;
        const Money pct = odstotekVrstice(v.procentPrazen, v.procent, t);
        Money vrednost;
        v.urna = Money();
        if (t.ure_proc == Znak{u'U'} || t.ure_proc == Znak{u'N'} || t.ure_proc == Znak{u'T'}) {
            if (t.ure_proc == Znak{u'T'})
                v.urna = zmnozi(t.tock, m_obr.tocka, 4);
            else if (!v.vnesenaurna.isZero())
                v.urna = v.vnesenaurna;
            else if (t.pretmes == Znak{u'T'})
                v.urna = tock; // the current month's rate raised by the seniority lines
            else if (jePrejsnjiMesec(t.pretmes))
                v.urna = urnaPrejsnjegaMeseca(z, t.pretmes, urnaZap);
            else
                v.urna = urnaZap;
            v.osnova = zmnozi(v.ur, v.urna, 4);
            vrednost = urnaVrednost(v.ur, v.urna, pct, m_dec);
        } else if (t.ure_proc == Znak{u'D'}) {
            vrednost = zmnozi(m_sif.delproc.value(z.oznaka + QLatin1Char('\t') + v.vp), m_obr.tocka, m_dec);
            v.osnova = vrednost;
        } else {
            // An amount: the typed value is kept in osnova, so that a recalculation starts from it again.
            const Money typed = v.osnova.isZero() ? v.vrednost : v.osnova;
            v.osnova = typed;
            vrednost = odstotek(typed, pct, m_dec);
        }
        dokoncaj(z, v, t, vrednost, tock);
        ovrednotena[i] = true;
    }
    for (int i = 0; i < vrstice.size(); ++i) {
        Vrstica &v = vrstice[i];
        if (ovrednotena[i])
            continue;
        const VrstaPlacila &t = *v.t;
        Money osnova;
        for (int j = 0; j < vrstice.size(); ++j) {
            if (j == i || !ovrednotena[j])
                continue;
            const Vrstica &c = vrstice[j];
            bool clan = false;
            if (!t.sk_osnove.isEmpty()) {
                clan = m_sif.skOsnov.value(t.sk_osnove).contains(c.vp);
            } else if (t.ure_proc != Znak{u'P'}) {
                const VrstaPlacila *ct = c.t;
                clan = ct && ct->ure_proc == Znak{u'U'} && ct->tip == Znak{u'R'};
            }
            if (clan)
                osnova += c.vrednost + c.neizplacano;
        }
        v.urna = Money();
        v.osnova = osnova;
        dokoncaj(z, v, t, odstotek(osnova, odstotekVrstice(v.procentPrazen, v.procent, t), m_dec), tock);
        ovrednotena[i] = true;
    }
    return tock;
}

// The supplementary pension premiums of a salary run: the employer's and the employee's, capped,
// and the line that withholds the employee's premium.
IzracunPlace::Premije IzracunPlace::dodajPremije(const Zaposleni &z, QList<Vrstica> &vrstice, Money tock)
{
    Premije out;
    if (!m_premije || z.pokzavarovan != Znak{u'D'})
        return out;
    auto kod = [&](const char *s) { return m_sif.odpk.value(QLatin1String(s)).vrednost; };
    Money b;
    for (const Vrstica &v : vrstice)
        b += v.vrednost + v.neizplacano;
    const Money k13 = kod("13");
    Money p = z.pokznesekp > Money() ? z.pokznesekp : kod("01");
    if (p.isZero() && kod("02") > Money())
        p = odstotek(b, kod("02"), m_dec);
    const Money faktor = sto + kod("20") +
                         (m_sif.odpk.contains(QStringLiteral("61")) ? Money() : m_sif.stopnjaDavkaNaPlace(b));
    Money d, zmanjsanje;
    if (z.pokznesekd > Money()) {
        d = z.pokznesekd;
    } else if (z.pokzneseks > Money()) {
        d = std::max(Money(), z.pokzneseks - p);
    } else if (z.pokprocentd > Money()) {
        const Money pct = (k13 > Money() && z.pokprocentd > k13) ? k13 : z.pokprocentd;
        d = odstotek(b, pct, m_dec);
    } else if (z.pokprocentp > Money()) {
        zmanjsanje = odstotek(b, z.pokprocentp, m_dec);
        p += odstotek(zmanjsanje, faktor, m_dec);
    }
    if (m_sif.odpk.contains(QStringLiteral("60")) && d > Money() && z.pokprocentp.isZero() &&
        (z.pokznesekd > Money() || z.pokzneseks > Money()))
        d = odstotekDeleza(d, sto, sto, faktor, m_dec);
    if (k13 > Money()) {
        const Money meja = odstotek(b, k13, m_dec);
        if (p + d > meja)
            d = std::max(Money(), meja - p);
        if (p > meja)
            p = meja;
    }
    const Money k11 = kod("11");
    if (k11 > Money() && p + d > k11)
        d = std::max(Money(), k11 - p);
    const Money k10 = kod("10");
    if (k10 > Money() && p + d < k10)
        sporoci(QStringLiteral("Zaposleni %1 ne doseže minimuma!").arg(z.oznaka), QStringLiteral("NAPAKA!"));
    if (p > Money())
        out.premije.append({QStringLiteral("P"), p});
    if (d > Money())
        out.premije.append({QStringLiteral("D"), d});
    out.b1 = b;
    out.b2 = b - zmanjsanje;
    const QString vrstaPremije = m_sif.odpk.value(QStringLiteral("30")).opisnipodatek;
    if (vrstaPremije > QLatin1String("0") && (d + zmanjsanje) > Money()) {
        const VrstaPlacila *t = m_sif.vrsta(vrstaPremije);
        if (!t)
            manjka(z, QStringLiteral("vrsta plačila"), vrstaPremije);
        novaVrstica(z, vrstice, *t, -(d + zmanjsanje), tock);
    }
    return out;
}

// The difference up to the minimum wage, in proportion to the hours worked.
void IzracunPlace::dodajRazlikoDoMinimalne(const Zaposleni &z, QList<Vrstica> &vrstice, Money tock) const
{
    if (!m_razlikaDoMin || m_obr.tip != Znak{u'P'} || m_obr.mp <= Money() || !m_sif.vrstaMin())
        return;
    Money ure, placa;
    for (const Vrstica &v : vrstice) {
        const VrstaPlacila *t = v.t;
        if (!t)
            continue;
        if (t->ure_proc == Znak{u'U'})
            ure += v.ur;
        if (!t->sk_prisp.isEmpty() && t->bon != Znak{u'M'} && t->bon != Znak{u'I'})
            placa += v.vrednost + v.neizplacano;
    }
    Money minimum = m_obr.mp;
    if (m_obr.pppm > Money())
        minimum = std::min(m_obr.mp, odstotekDeleza(m_obr.mp, sto, ure, m_obr.pppm, m_dec));
    const Money razlika = minimum.round(m_dec) - placa;
    // The hours are those of his hour lines already: the line carries none of its own.
    if (razlika > Money())
        novaVrstica(z, vrstice, *m_sif.vrstaMin(), razlika, tock);
}

// The bases of the contributions: one per code and the line's contribution group, income-tax group
// and cost centre; the lines first summed by their groups and cost centre, then each sum spread over
// the codes of its group. Beside them what the income-tax advance needs.
IzracunPlace::Osnove IzracunPlace::osnovePrispevkov(const Zaposleni &z, const QList<Vrstica> &vrstice)
{
    Osnove out;
    struct SkupinaVrstic {
        Money osnova;
        int vrstic = 0;
    };
    std::map<std::tuple<QString, QString, QString>, SkupinaVrstic> poSkupinah;
    for (const Vrstica &v : vrstice) {
        const VrstaPlacila *t = v.t;
        const QString skp = v.kopijaA ? v.sk_prisp : (t ? t->sk_prisp : QString());
        const QString skd = v.kopijaA ? v.sk_za_doh : (t ? t->sk_za_doh : QString());
        const Money znesekV = v.vrednost + v.neizplacano;
        if (!skd.isEmpty()) {
            out.imaObdavcljivo = true;
            out.obdavcljivo += znesekV;
            out.poSkupinahDoh[skd] += znesekV;
        }
        if (!t || (t->bon != Znak{u'M'} && t->bon != Znak{u'I'}))
            out.bruto09 += znesekV;
        if (t && t->tip == Znak{u'I'})
            out.invalidnina += znesekV;
        if (skp.isEmpty())
            continue;
        SkupinaVrstic &g = poSkupinah[{skp, skd, v.nalog}];
        g.osnova += znesekV;
        ++g.vrstic;
    }
    for (const auto &[k, g] : poSkupinah) {
        const auto &[skp, skd, nalog] = k;
        for (const ClanSkupine &c : m_sif.skPrisp.value(skp)) {
            auto pit = m_sif.prisp.constFind(c.sifra_p);
            if (pit == m_sif.prisp.constEnd()) {
                // Said once for every line that needed it.
                for (int i = 0; i < g.vrstic; ++i)
                    sporoci(QStringLiteral("Manjka prispevek s šifro: ") + c.sifra_p,
                            QStringLiteral("Napaka"));
                continue;
            }
            if (pit->tip == Znak{u'5'})
                continue;
            if (pit->ben == Znak{u'D'} && !(z.ben && z.prispevekben == pit->sifra))
                continue;
            Osnova &s = out.vsote[KljucPrometp(pit->sifra, skp, skd, nalog)];
            s.osnova += g.osnova;
            s.placan = c.placan;
            s.p = &*pit;
            if (pit->tip == Znak{u'6'})
                out.osnovaTip6[pit->sifra] += g.osnova;
        }
    }
    return out;
}

// What the advance of the month withheld, by the keys of the result rows: its copies in this run.
// None in an advance run.
IzracunPlace::VrsticePredujma IzracunPlace::vrsticePredujma(const Zaposleni &z, const QByteArray &oznaka)
{
    VrsticePredujma out;
    if (m_obr.tip == Znak{u'A'} || !m_imaVrsticeA)
        return out;
    auto pristej = [&](const VrsticaA &r) {
        VsotaA &a = out[KljucPrometp(r.sifra, r.sk_prisp, r.sk_za_doh, r.nalog)];
        a.osnova += r.osnova;
        a.vrednost += r.vrednost;
        a.neplacano += r.neplacano;
        a.olajsava += r.olajsava;
    };
    if (!m_vrsticeAPrebrane)
        preberiVrsticeA();
    QString kljucA;
    if (m_vrsticeAVse && kljucDelavca(z.oznaka, &kljucA)) {
        const auto it = m_vrsticeA.constFind(kljucA);
        if (it != m_vrsticeA.constEnd())
            for (const VrsticaA &r : *it)
                pristej(r);
    } else {
        for (const auto &r : m_st->vrsticeA.beri({oznaka, m_datumV}))
            pristej({besedilo(r[0]), besedilo(r[1]), besedilo(r[2]), besedilo(r[3]), znesek(r[4]),
                     znesek(r[5]), znesek(r[6]), znesek(r[7])});
    }
    return out;
}

// The contribution rows, less what the advance withheld of each; returns the employee's own
// contributions of the whole month and what this run withholds of them.
IzracunPlace::Odtegnjeno IzracunPlace::pisiPrispevke(const Osnove &o, const VrsticePredujma &predujem)
{
    Odtegnjeno out;
    for (const auto &[k, s] : o.vsote) {
        Money stopnja =
            s.p->tip == Znak{u'6'} ? m_sif.stopnjaDavkaNaPlace(o.osnovaTip6.value(s.p->sifra)) : s.p->procent;
        const Money mesec = odstotek(s.osnova, stopnja, m_dec);
        Money vrednost = s.placan ? mesec : Money();
        Money neplacano = s.placan ? Money() : mesec;
        if (s.p->tip == Znak{u'1'} || s.p->tip == Znak{u'3'})
            out.prispevkiDelavca += mesec;
        Money osnova = s.osnova;
        auto a = predujem.find(k);
        if (a != predujem.end()) {
            osnova -= a->second.osnova;
            vrednost -= a->second.vrednost;
            neplacano -= a->second.neplacano;
        }
        if (s.p->tip == Znak{u'1'} || s.p->tip == Znak{u'3'})
            out.zadrzano += vrednost + neplacano;
        const double procent = s.p->tip == Znak{u'6'} ? stopnja.toDouble() : s.p->procentShranjen;
        m_st->dodajPrometp.dodaj(s.p->sifra, s.p->tip, osnova, vrednost, neplacano, procent, QVariant(),
                                 s.p->ben, std::get<2>(k), std::get<1>(k), std::get<3>(k));
    }
    return out;
}

// The income-tax advance's row, less what the advance run withheld; returns what this run withholds.
Money IzracunPlace::pisiAkontacijo(const Zaposleni &z, const Osnove &o, const VrsticePredujma &predujem,
                                   Money prispevkiDelavca, const QByteArray &oznaka)
{
    if (!o.imaObdavcljivo)
        return Money();
    QString skd;
    Money najvec;
    for (const auto &[sk, zn] : o.poSkupinahDoh)
        if (skd.isEmpty() || zn > najvec) {
            skd = sk;
            najvec = zn;
        }
    const Money brezPrispevkov = std::max(Money(), o.obdavcljivo - prispevkiDelavca);
    Money osnova, olajsava, akontacija;
    const bool nerezidentPavsal = z.nerezident && !z.mednarodnaodlocba.isEmpty() &&
                                  z.stopnjadohodnine > Money() && z.stopnjadohodnine < Money::fromInt(25);
    const QString nacin = !m_obr.nacindoh.isEmpty()                              ? m_obr.nacindoh
                          : (m_obr.tip == Znak{u'R'} || m_obr.tip == Znak{u'D'}) ? QStringLiteral("-")
                                                                                 : QStringLiteral("L");
    if (z.drugidelodajalec || nerezidentPavsal) {
        osnova = brezPrispevkov;
        akontacija = odstotek(osnova, z.stopnjadohodnine, m_dec);
    } else if (nacin == Znak{u'L'}) {
        if (m_sif.davek.isEmpty())
            manjka(z, QStringLiteral("lestvica dohodnine"), QStringLiteral("davek"));
        olajsava =
            mesecnaOlajsava(m_sif, {z.solajsava, z.oolajsava, z.polajsava}, o.bruto09, o.invalidnina, m_dec);
        osnova = std::max(Money(), brezPrispevkov - olajsava);
        akontacija = akontacijaPoLestvici(m_sif.davek, osnova, m_dec);
    } else {
        osnova = brezPrispevkov;
        const auto r = m_st->povprecje.beri({oznaka, QDate(m_obr.datumo.year(), 1, 1), m_datumV});
        const Money sv = r.isEmpty() ? Money() : znesek(r[0][0]);
        const Money so = r.isEmpty() ? Money() : znesek(r[0][1]);
        if (!so.isZero()) {
            akontacija = odstotekDeleza(osnova, sto, sv, so, m_dec);
        } else {
            const auto p = m_obr.predobracun.isValid() ? m_st->predhodni.beri({oznaka, m_obr.predobracun})
                                                       : QList<QVector<QVariant>>();
            const Money stopnja = !p.isEmpty()            ? znesek(p[0][0])
                                  : m_sif.davek.isEmpty() ? Money()
                                                          : m_sif.davek.first().procent;
            akontacija = odstotek(osnova, stopnja, m_dec);
        }
    }
    // After an advance run the row holds what is left of the month.
    for (const auto &[k, a] : predujem)
        if (std::get<0>(k) == sifraPrispevka::Akontacija) {
            osnova -= a.osnova;
            olajsava -= a.olajsava;
            akontacija -= a.vrednost;
        }
    const double procent = osnova.isZero() ? 0.0 : akontacija.toDouble() / osnova.toDouble() * 100.0;
    m_st->dodajPrometp.dodaj(QString(sifraPrispevka::Akontacija), QString(tipPrispevka::Dohodnina), osnova,
                             akontacija, 0.0, procent, olajsava, QVariant(), skd, QStringLiteral("01"),
                             z.strm);
    return akontacija;
}

// The pay lines valued (the advance's copies left as they are) and the supplements marked; returns
// the run's pay: the lines' amounts paid out.
Money IzracunPlace::pisiVrstice(const Zaposleni &z, const QList<Vrstica> &vrstice, const QByteArray &oznaka,
                                const QByteArray &zdaj)
{
    // The run's point value, kind, user and time are the same on all his lines; on SQLite
    // his lines are written by one statement.
    const bool skupaj = m_cn.backend() == db::Connection::Backend::Sqlite;
    if (skupaj) {
        m_st->pisiVrstice.pocisti();
        m_st->pisiVrstice.skupne(m_obr.tocka, m_tipV, m_uporabnikV, zdaj);
    } else {
        m_st->pisiVrstico.stalne(m_obr.tocka, m_tipV, m_uporabnikV, zdaj);
    }
    Money placaTeka;
    for (const Vrstica &v : vrstice) {
        if (v.kopijaA)
            continue;
        placaTeka += v.vrednost;
        if (v.nova)
            m_st->dodajVrstico.izvedi(oznaka, m_datumV, v.vp, v.ur, v.procent, v.vrednost, v.osnova,
                                      v.neizplacano, v.urna, v.tock, m_obr.tocka, v.nalog, m_tipV, v.sk_prisp,
                                      v.sk_za_doh, m_uporabnikV, zdaj, m_uporabnikV, zdaj);
        else if (skupaj)
            m_st->pisiVrstice.dodaj(v.vrednost, v.osnova, v.neizplacano, v.urna, v.tock, v.nalog, v.sk_prisp,
                                    v.sk_za_doh, v.kljuc);
        else
            m_st->pisiVrstico.izvedi(v.vrednost, v.osnova, v.neizplacano, v.urna, v.tock, v.nalog, v.sk_prisp,
                                     v.sk_za_doh, v.kljuc);
    }
    if (skupaj)
        m_st->pisiVrstice.izvedi();
    if (m_zDodatki.contains(z.oznaka))
        m_st->dodatki.izvedi(m_tipV, m_uporabnikV, zdaj, z.oznaka, m_datumV);
    return placaTeka;
}

void IzracunPlace::pisiPremije(const Zaposleni &z, const Premije &p, const QByteArray &oznaka,
                               const QByteArray &zdaj)
{
    if (p.premije.isEmpty())
        return;
    for (const Premija &x : p.premije)
        m_st->dodajOdpp.izvedi(oznaka, m_datumV, x.znesek, x.placnik, z.strm, p.b1, p.b2, m_uporabnikV, zdaj);
    m_zPremijami.insert(z.oznaka); // a second calculation by this object undoes them too
}

// The deductions from the net pay, each to its creditor, their records brought forward.
void IzracunPlace::knjiziOdtegljaje(const Zaposleni &z, Money neto, Money placaTeka, const QByteArray &oznaka)
{
    if (!m_obr.odtegljaji || !(m_zOdtegljaji.contains(z.oznaka) || m_zKnjizbami.contains(z.oznaka)))
        return;
    for (const auto &r : m_st->odtegljaji.beri({z.oznaka})) {
        const QString sifra = besedilo(r[1]);
        auto vrsta = m_sif.odteg.constFind(sifra);
        if (vrsta == m_sif.odteg.constEnd())
            continue;
        const Money zn = znesek(r[4]), pct = znesek(r[5]), osn = znesek(r[6]);
        Money placano = znesek(r[7]);
        const qlonglong obrokov = r[8].toLongLong();
        qlonglong pobrokov = r[9].toLongLong();
        QString aktiven = QStringLiteral("D");
        Money odteg;
        const QString tip = vrsta.value();
        if (tip == Znak{u'1'}) {
            odteg = odstotek(neto, pct, m_dec);
        } else if (tip == Znak{u'2'}) {
            if (obrokov > pobrokov) {
                odteg = zn;
                if (pobrokov + 1 == obrokov)
                    aktiven = QStringLiteral("N");
            }
        } else if (tip == Znak{u'3'}) {
            if (osn > Money() && placano < osn) {
                odteg = zn;
                if (placano + zn >= osn) {
                    odteg = osn - placano;
                    aktiven = QStringLiteral("N");
                }
            }
        } else if (tip == Znak{u'4'}) {
            odteg = zn;
        } else if (tip == Znak{u'5'}) {
            odteg = odstotek(placaTeka, pct, m_dec);
        } else if (tip == Znak{u'6'}) {
            odteg = odstotek(osn, pct, m_dec);
        }
        if (odteg <= Money())
            continue;
        placano += odteg;
        ++pobrokov;
        m_st->pisiOdtegljaj.izvedi({placano.toVariant(), pobrokov, aktiven, r[0]});
        m_st->dodajPrometo.izvedi({oznaka, m_datumV, m_tipV, odteg.toVariant(), sifra, besedilo(r[2]),
                                   besedilo(r[3]), z.strm, r[0]});
        m_zKnjizbami.insert(z.oznaka);
    }
}

// Here rather than beside the other walks: it runs one of the prepared statements, whose
// set is known only in this file.
IzidTeka IzracunPlace::obracunajDodatke(const QString &od, const QString &do_, const PovratniKlici &k)
{
    return teci(od, do_, k, [this](const Zaposleni &z) {
        if (m_zDodatki.contains(z.oznaka))
            m_st->dodatki.izvedi({m_obr.tip, m_uporabnik, cas(), z.oznaka, m_obr.datumo});
    });
}

} // namespace payroll::calc
