// The journal voucher. The source queries are plain grouped SQL with the run
// date and the owner's number bound; the walk over line codes is data.

#include "Temeljnica.h"

#include "IzplacilneListe.h"
#include "db/Connection.h"
#include "text/zubs_text.h"

#include <algorithm>
#include <functional>

namespace payments
{

namespace
{

const QString kBrezStrm = QString(15, QLatin1Char(' '));

void preveriDolzino(const QString &polje, const QString &vrednost, int najvec)
{
    if (vrednost.size() > najvec)
        throw PredolgaVrednost{QStringLiteral("Vrednost polja ") + polje + QStringLiteral(" (") + vrednost +
                               QStringLiteral(") je daljša od ") + QString::number(najvec) +
                               QStringLiteral(" znakov.")};
}

enum class Vir { Vp, Prisp, Odt, Dod, Neto, Bruto };
enum class Bruto { Ne, Dodaj, DodajC, Ponastavi };

// One step of a walk: a line code (or a range of codes) with its source and
// condition, its sort position and what it does to the flags and totals.
struct Korak {
    const char *od, *do_;
    Vir vir;
    const char *pogoj;    // the rows' condition (`t` is the source table)
    const char *pogojOzn; // with a given `oznaka`: this condition and "sifra = ?"
    char zastavica;       // when set, `pogojZ` replaces `pogoj`
    const char *pogojZ;
    const char *zap; // nullptr: the code itself
    char postavi, postaviBrez;
    Bruto bruto;
    bool prispevekBruto; // the contributions from gross that the net pay subtracts
};

// Salary run (kind P).
const Korak kPlaca[] = {
    {"00", "00", Vir::Vp, "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND vp.tip='N' AND vp.m4='B'",
     nullptr, 0, nullptr, "03", 'A', 0, Bruto::Ne, false},
    {"03", "03", Vir::Vp, "t.status='O' AND vp.tip='N'", nullptr, 'A',
     "t.status='O' AND vp.tip='N' AND COALESCE(vp.m4,'')<>'B'", "02", 'B', 0, Bruto::Ne, false},
    {"01", "01", Vir::Vp,
     "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND COALESCE(vp.tip,'')<>'F' AND "
     "COALESCE(vp.tip,'')<>'I'",
     nullptr, 'B',
     "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND COALESCE(vp.tip,'') NOT IN ('F','I','N')", "01", 0,
     'C', Bruto::Ne, false},
    {"07", "07", Vir::Vp, "t.status='O' AND vp.tip='F' AND vp.m4='B'", nullptr, 0, nullptr, "04", 'D', 0,
     Bruto::DodajC, false},
    {"02", "02", Vir::Vp, "t.status='O' AND vp.tip IN ('F','I')", nullptr, 'D',
     "t.status='O' AND ((vp.tip='F' AND COALESCE(vp.m4,'')<>'B') OR vp.tip='I')", "05", 0, 0, Bruto::DodajC,
     false},
    {"09", "09", Vir::Vp, "t.status='O' AND vp.tip IN ('F','I')", nullptr, 0, nullptr, "19", 'C', 0,
     Bruto::Ponastavi, false},
    {"04", "04", Vir::Vp, "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A'", nullptr, 'C',
     "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A' AND COALESCE(vp.tip,'') NOT IN ('F','I')", "20", 0, 0,
     Bruto::Dodaj, false},
    {"06", "06", Vir::Odt, "t.status='O'", nullptr, 0, nullptr, "29", 0, 0, Bruto::Ne, false},
    {"20", "29", Vir::Prisp, "t.tip IN ('1','3') AND t.status='O' AND COALESCE(t.tipobracuna,'')<>'A'",
     "t.status='O' AND COALESCE(t.tipobracuna,'')<>'A'", 0, nullptr, "22", 0, 0, Bruto::Ne, true},
    {"05", "05", Vir::Neto, nullptr, nullptr, 0, nullptr, "21", 0, 0, Bruto::Ne, false},
    {"30", "39", Vir::Prisp,
     "t.tip IN ('2','4') AND RIGHT(COALESCE(t.sk_prisp,''),1)<>'2' AND t.status='O' AND "
     "COALESCE(t.tipobracuna,'')<>'A'",
     "t.status='O' AND RIGHT(COALESCE(t.sk_prisp,''),1)<>'2' AND COALESCE(t.tipobracuna,'')<>'A'", 0, nullptr,
     nullptr, 0, 0, Bruto::Ne, false},
    {"40", "45", Vir::Prisp, "t.tip IN ('2','4') AND RIGHT(COALESCE(t.sk_prisp,''),1)='2' AND t.status='O'",
     "t.tip IN ('2','4') AND t.status='O' AND RIGHT(COALESCE(t.sk_prisp,''),1)='2'", 0, nullptr, nullptr, 0,
     0, Bruto::Ne, false},
};

// Holiday allowance (kind R); other runs walk the same with other codes.
const Korak kRegres[] = {
    {"81", "81", Vir::Vp, "t.status='O'", nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Dodaj, false},
    {"82", "82", Vir::Bruto, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
    {"84", "90", Vir::Prisp, "t.tip IN ('1','3') AND t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0,
     Bruto::Ne, true},
    {"83", "83", Vir::Neto, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
    {"91", "99", Vir::Prisp, "t.tip IN ('2','4') AND t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0,
     Bruto::Ne, false},
};
const Korak kDrugo[] = {
    {"11", "11", Vir::Vp, "t.status='O'", nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Dodaj, false},
    {"12", "12", Vir::Bruto, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
    {"14", "20", Vir::Prisp, "t.tip IN ('1','3') AND t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0,
     Bruto::Ne, true},
    {"13", "13", Vir::Neto, nullptr, nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
    {"91", "99", Vir::Prisp, "t.tip IN ('2','4') AND t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0,
     Bruto::Ne, false},
};
const Korak kDodatki[] = {
    {"50", "59", Vir::Dod, "t.status='O'", "t.status='O'", 0, nullptr, nullptr, 0, 0, Bruto::Ne, false},
};

class Graditelj
{
public:
    Graditelj(db::Connection &cn, const IzbiraTemeljnice &iz) : m_cn(cn), m_iz(iz), m_p(iz.datum, iz.poStrm)
    {
        m_vp = iz.vpSorazmerno ? QStringLiteral("strmprometvp") : QStringLiteral("prometvp");
        m_prisp = iz.prispevkiSorazmerno ? QStringLiteral("strmprometp") : QStringLiteral("prometp");
        m_dod = iz.dodatkiSorazmerno ? QStringLiteral("strmprometd") : QStringLiteral("prometd");
        const QVariant z =
            cn.scalar(QStringLiteral("SELECT MIN(oznaka) FROM sifzaposleni WHERE razmerje = 'Z'"));
        m_zasebnik = zubs::jePrazno(z) ? QStringLiteral("******") : z.toString();
    }

    bool najdi(const QString &sifra)
    {
        const auto r = m_cn.queryCells(QStringLiteral("SELECT sifra, opis, vbreme, vbremepostrm, vdobro, "
                                                      "vdobropostrm, oznaka FROM deftem WHERE sifra = ?"),
                                       {sifra});
        bool najden = false;
        r.table.forEachRow([&](const db::Cell *v) {
            NastavitevKonta k;
            k.sifra = sifra;
            k.opis = zubs::vNiz(v[1].toVariant());
            k.vbreme = v[2].toVariant();
            k.vbremepostrm = zubs::vLogicno(v[3].toVariant());
            k.vdobro = v[4].toVariant();
            k.vdobropostrm = zubs::vLogicno(v[5].toVariant());
            k.oznaka = zubs::vNiz(v[6].toVariant()).trimmed();
            m_p.konto = k;
            najden = true;
        });
        return najden;
    }

    // The run date and the owner's split, bound.
    QString rep(QVariantList &p, const QString &stolpec = QStringLiteral("t.datumo")) const
    {
        p << m_iz.datum << m_zasebnik;
        return QStringLiteral(" AND ") + stolpec +
               (m_iz.zasebnik ? QStringLiteral(" = ? AND t.delavec = ?")
                              : QStringLiteral(" = ? AND t.delavec <> ?"));
    }

    // Rows of (sum, cost centre), one per cost centre.
    void vsote(const QString &izraz, const QString &izTabele, const QString &pogoj, QVariantList p,
               const std::function<void(Money, const QVariant &)> &f)
    {
        const QString sql = QStringLiteral("SELECT SUM(") + izraz + QStringLiteral("), MAX(t.nalog) FROM ") +
                            izTabele + QStringLiteral(" WHERE ") + pogoj + rep(p) +
                            QStringLiteral(" GROUP BY t.nalog ORDER BY t.nalog");
        m_p.skupajBreme = m_p.skupajDobro = Money();
        m_cn.queryCells(sql, p).table.forEachRow(
            [&](const db::Cell *v) { f(zubs::vZnesek(v[0].toVariant()), v[1].toVariant()); });
    }

    void poDelavcih(const QString &sql, QVariantList p, const std::function<void(Money, const QVariant &)> &f)
    {
        m_cn.queryCells(sql, p).table.forEachRow(
            [&](const db::Cell *v) { f(zubs::vZnesek(v[0].toVariant()), v[1].toVariant()); });
    }

    void neto(const QString &sifra, const QString &zap)
    {
        if (m_iz.poDelavcih) {
            QVariantList p;
            const QString r1 = rep(p);
            const QString r2 = rep(p);
            // A salary run leaves out the advance's rows copied into it, which the advance's own voucher
            // posts; every other run posts its own rows, an advance's included.
            const QString brezPripisa =
                m_placa ? QStringLiteral(" AND COALESCE(t.tipobracuna,'')<>'A'") : QString();
            const QString sql =
                QStringLiteral("SELECT COALESCE((SELECT SUM(t.vrednost) FROM ") + m_vp +
                QStringLiteral(" t WHERE t.delavec = z.oznaka AND t.status = 'O'") + brezPripisa + r1 +
                QStringLiteral("), 0) - COALESCE((SELECT SUM(t.vrednost + COALESCE(t.neplacano, 0)) "
                               "FROM prometp t WHERE t.delavec = z.oznaka AND t.tip IN "
                               "('1','3','5') AND t.status = 'O'") +
                brezPripisa + r2 +
                QStringLiteral("), 0), z.oznakaaop FROM sifzaposleni z WHERE COALESCE(z.aktiven, 0) "
                               "<> 0 ORDER BY z.oznaka");
            poDelavcih(sql, p, [&](Money m, const QVariant &aop) { m_p.pisiDelavec(m, aop, sifra, zap); });
            return;
        }
        m_p.skupajBreme = Money();
        m_p.skupajDobro = m_bruto - m_prispevki;
        m_p.pisiSkupaj(sifra, zap);
    }

    void korak(const Korak &k, const QString &sifra)
    {
        const QString zap = k.zap ? QString::fromLatin1(k.zap) : sifra;
        if (k.vir == Vir::Neto) {
            if (najdi(sifra))
                neto(sifra, zap);
            return;
        }
        if (!najdi(sifra)) {
            if (k.postaviBrez)
                m_zastavice[k.postaviBrez - 'A'] = true;
            return;
        }
        if (k.postavi)
            m_zastavice[k.postavi - 'A'] = true;
        if (k.vir == Vir::Bruto) {
            m_p.skupajBreme = m_bruto;
            m_p.skupajDobro = Money();
            m_p.pisiSkupaj(sifra, zap);
            return;
        }
        const bool zZ = k.zastavica && m_zastavice[k.zastavica - 'A'];
        QString pogoj = QString::fromLatin1(zZ ? k.pogojZ : k.pogoj);
        QVariantList p;
        const QString &oznaka = m_p.konto.oznaka;
        if (k.pogojOzn && !oznaka.isEmpty()) {
            pogoj = QString::fromLatin1(k.pogojOzn) + QStringLiteral(" AND t.sifra = ?");
            p << oznaka;
        }
        if (k.bruto == Bruto::Ponastavi)
            m_bruto = Money();
        const auto vrstica = [&](Money m, const QVariant &nalog) {
            if (k.bruto == Bruto::Dodaj || k.bruto == Bruto::Ponastavi ||
                (k.bruto == Bruto::DodajC && m_zastavice[2]))
                m_bruto += m;
            if (k.prispevekBruto)
                m_prispevki += m;
            m_p.pisiStrm(m, nalog, sifra, zap);
        };
        switch (k.vir) {
        case Vir::Vp:
            vsote(QStringLiteral("t.vrednost"), m_vp + QStringLiteral(" t INNER JOIN vp ON t.vp = vp.sifra"),
                  pogoj, p, vrstica);
            break;
        case Vir::Prisp:
            vsote(QStringLiteral("t.vrednost + COALESCE(t.neplacano, 0)"), m_prisp + QStringLiteral(" t"),
                  pogoj, p, vrstica);
            break;
        case Vir::Odt:
            vsote(QStringLiteral("t.vrednost"), QStringLiteral("prometo t"), pogoj, p, vrstica);
            if (m_iz.poDelavcih) {
                m_p.skupajBreme = Money();
                QVariantList q;
                const QString sql = QStringLiteral("SELECT t.vrednost, z.oznakaaop FROM prometo t INNER JOIN "
                                                   "sifzaposleni z ON t.delavec = z.oznaka WHERE 1 = 1") +
                                    rep(q) + QStringLiteral(" ORDER BY t.delavec");
                poDelavcih(sql, q, [&](Money m, const QVariant &aop) {
                    m_p.pisiDelavecVbreme(m, aop, QStringLiteral("29"));
                });
            }
            break;
        case Vir::Dod:
            vsote(QStringLiteral("t.vrednost"), m_dod + QStringLiteral(" t"), pogoj, p, vrstica);
            if (m_iz.poDelavcih) {
                m_p.skupajDobro = Money();
                QVariantList q = p;
                const QString sql =
                    QStringLiteral("SELECT t.vrednost, z.oznakaaop FROM ") + m_dod +
                    QStringLiteral(" t INNER JOIN sifzaposleni z ON t.delavec = z.oznaka WHERE ") + pogoj +
                    rep(q) + QStringLiteral(" ORDER BY t.delavec");
                poDelavcih(sql, q,
                           [&](Money m, const QVariant &aop) { m_p.pisiDelavec(m, aop, sifra, zap); });
            }
            break;
        default:
            break;
        }
        m_p.pisiSkupaj(sifra, zap);
    }

    void hodi(const Korak *b, const Korak *e)
    {
        for (const Korak *k = b; k != e; ++k) {
            const int od = QByteArray(k->od).toInt(), do_ = QByteArray(k->do_).toInt();
            if (k->prispevekBruto)
                m_prispevki = Money();
            for (int s = od; s <= do_; ++s)
                korak(*k, QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')));
        }
    }

    db::Connection &m_cn;
    IzbiraTemeljnice m_iz;
    PisecTemeljnice m_p;
    QString m_vp, m_prisp, m_dod, m_zasebnik;
    Money m_bruto, m_prispevki;
    bool m_zastavice[4] = {false, false, false, false};
    bool m_placa = true; // a salary run (kind P), or a voucher not of one run
};

void uredi(QList<VrsticaTemeljnice> &v, bool poStrm)
{
    std::stable_sort(v.begin(), v.end(), [poStrm](const VrsticaTemeljnice &a, const VrsticaTemeljnice &b) {
        return poStrm ? a.strm < b.strm : a.zap < b.zap;
    });
}

} // namespace

void PisecTemeljnice::dodaj(const QString &sifra, const QString &zap, const QString &konto,
                            const QString &strm, Money breme, Money dobro, const QVariant &idepa,
                            const QVariant &stevdok)
{
    VrsticaTemeljnice v;
    v.sifra = sifra;
    v.zap = zap.isEmpty() ? sifra : zap;
    v.datum = m_datum;
    v.opis = this->konto.opis;
    v.konto = konto;
    v.strm = strm;
    v.breme = breme;
    v.dobro = dobro;
    v.idepa = idepa;
    v.stevdok = stevdok;
    preveriDolzino(QStringLiteral("opis"), v.opis, 30);
    preveriDolzino(QStringLiteral("Konto"), v.konto, 8);
    preveriDolzino(QStringLiteral("STRM"), v.strm, 15);
    if (idepa.isValid()) {
        preveriDolzino(QStringLiteral("Idepa"), idepa.toString(), 8);
        preveriDolzino(QStringLiteral("Stevdok"), stevdok.toString(), 14);
    }
    vrstice.append(v);
}

void PisecTemeljnice::pisiStrm(Money znesek, const QVariant &nalog, const QString &sifra, const QString &zap)
{
    const bool breme = !zubs::jePrazno(konto.vbreme), dobro = !zubs::jePrazno(konto.vdobro);
    if (konto.vbremepostrm && m_poStrm && breme && !znesek.isZero())
        dodaj(sifra, zap, konto.vbreme.toString(), zubs::vNiz(nalog), znesek, Money());
    else if (breme)
        skupajBreme += znesek;
    if (konto.vdobropostrm && m_poStrm && dobro && !znesek.isZero())
        dodaj(sifra, zap, konto.vdobro.toString(), zubs::vNiz(nalog), Money(), znesek);
    else if (dobro)
        skupajDobro += znesek;
}

void PisecTemeljnice::pisiDelavec(Money znesek, const QVariant &oznakaaop, const QString &sifra,
                                  const QString &zap)
{
    if (znesek.isZero() || zubs::jePrazno(konto.vdobro))
        return;
    const QString aop = zubs::vNiz(oznakaaop);
    dodaj(sifra, zap, konto.vdobro.toString(), QString(), Money(), znesek, aop, aop + m_letoMesec);
}

void PisecTemeljnice::pisiDelavecVbreme(Money znesek, const QVariant &oznakaaop, const QString &sifra,
                                        const QString &zap)
{
    if (znesek.isZero() || zubs::jePrazno(konto.vbreme))
        return;
    const QString aop = zubs::vNiz(oznakaaop);
    dodaj(sifra, zap, konto.vbreme.toString(), QString(), znesek, Money(), aop, aop + m_letoMesec);
}

void PisecTemeljnice::pisiSkupaj(const QString &sifra, const QString &zap)
{
    if (!skupajBreme.isZero())
        dodaj(sifra, zap, zubs::vNiz(konto.vbreme), kBrezStrm, skupajBreme, Money());
    if (!skupajDobro.isZero())
        dodaj(sifra, zap, zubs::vNiz(konto.vdobro), kBrezStrm, Money(), skupajDobro);
}

namespace
{

// A value too long for its field: the voucher is refused with no line.
Temeljnica zavrnjena(Temeljnica t, const PredolgaVrednost &e)
{
    t.vrstice.clear();
    static_cast<rv::Izid &>(t) = rv::Izid::zavrnjen(rv::Izid::Vrsta::Podatki, e.sporocilo,
                                                    QStringLiteral("Napaka"), rv::sporocilo::Kriticno);
    return t;
}

} // namespace

Temeljnica sestaviTemeljnico(db::Connection &cn, const IzbiraTemeljnice &izbira)
{
    Temeljnica t;
    try {
        Graditelj g(cn, izbira);
        if (izbira.zasebnik) {
            // The owner: deductions (46), then contributions and taxes twice (48, 49).
            static const Korak kZasebnik[] = {
                {"46", "46", Vir::Odt, "t.status='O'", nullptr, 0, nullptr, "50", 0, 0, Bruto::Ne, false},
                {"48", "48", Vir::Prisp, "t.status='O'", nullptr, 0, nullptr, nullptr, 0, 0, Bruto::Ne,
                 false},
            };
            IzbiraTemeljnice brez = izbira;
            brez.poDelavcih = false;
            Graditelj z(cn, brez);
            z.hodi(kZasebnik, kZasebnik + 1);
            if (z.najdi(QStringLiteral("48"))) {
                z.hodi(kZasebnik + 1, kZasebnik + 2);
                static const Korak k49 = {"49",    "49", Vir::Prisp, "t.status='O'", nullptr, 0, nullptr,
                                          nullptr, 0,    0,          Bruto::Ne,      false};
                z.korak(k49, QStringLiteral("49"));
            }
            t.vrstice = z.m_p.vrstice;
        } else {
            const auto r = cn.queryCells(
                QStringLiteral("SELECT UPPER(COALESCE(TIP, '')), opis FROM datumobr WHERE datumo = ?"),
                {izbira.datum});
            bool najden = false;
            r.table.forEachRow([&](const db::Cell *v) {
                najden = true;
                t.tip = zubs::vNiz(v[0].toVariant());
                t.opis = zubs::vNiz(v[1].toVariant());
            });
            if (najden) {
                g.m_placa = t.tip == QLatin1String("P");
                if (g.m_placa)
                    g.hodi(std::begin(kPlaca), std::end(kPlaca));
                else if (t.tip == QLatin1String("R"))
                    g.hodi(std::begin(kRegres), std::end(kRegres));
                else
                    g.hodi(std::begin(kDrugo), std::end(kDrugo));
            }
            g.hodi(std::begin(kDodatki), std::end(kDodatki));
            t.vrstice = g.m_p.vrstice;
        }
    } catch (const PredolgaVrednost &e) {
        return zavrnjena(t, e);
    }
    uredi(t.vrstice, false);
    return t;
}

Temeljnica sestaviTemeljnicoPok(db::Connection &cn, const QDate &datum)
{
    Temeljnica t;
    QString konta[3];
    for (int i = 0; i < 3; ++i) {
        const QVariant v = cn.scalar(QStringLiteral("SELECT opisnipodatek FROM odpk WHERE sifra = ?"),
                                     {QString::number(50 + i)});
        // A missing code and an empty one alike give " ".
        konta[i] = zubs::vNiz(v).isEmpty() ? QStringLiteral(" ") : zubs::vNiz(v);
    }
    const auto vrstica = [&](Money breme, Money dobro, const QString &opis, const QString &konto,
                             const QString &strm) {
        VrsticaTemeljnice v;
        v.sifra = QStringLiteral("00");
        v.datum = datum;
        v.opis = opis;
        v.konto = konto;
        v.strm = strm;
        v.breme = breme;
        v.dobro = dobro;
        t.vrstice.append(v);
    };
    cn.queryCells(
          QStringLiteral("SELECT SUM(znesek), MAX(placnik) FROM odpp WHERE datum = ? GROUP BY placnik"),
          {datum})
        .table.forEachRow([&](const db::Cell *v) {
            const Money m = zubs::vZnesek(v[0].toVariant());
            if (m > Money())
                vrstica(Money(), m,
                        QStringLiteral("Dod.pok. zavarovanje ") +
                            (zubs::vNiz(v[1].toVariant()) == QLatin1String("P") ? QStringLiteral("podjetje")
                                                                                : QStringLiteral("delavci")),
                        konta[0], kBrezStrm);
        });
    cn.queryCells(QStringLiteral("SELECT SUM(znesek), MAX(nalog), MAX(placnik) FROM odpp WHERE datum = ? "
                                 "GROUP BY nalog, placnik"),
                  {datum})
        .table.forEachRow([&](const db::Cell *v) {
            const Money m = zubs::vZnesek(v[0].toVariant());
            if (m > Money())
                vrstica(m, Money(), QStringLiteral("Dod.pok. zavarovanje "),
                        zubs::vNiz(v[2].toVariant()) == QLatin1String("P") ? konta[1] : konta[2],
                        zubs::vNiz(v[1].toVariant()));
        });
    uredi(t.vrstice, true);
    return t;
}

Temeljnica sestaviTemeljnico39(db::Connection &cn, const QDate &datum, bool poStrm)
{
    Temeljnica t;
    IzbiraTemeljnice iz;
    iz.datum = datum;
    iz.poStrm = poStrm;
    try {
        Graditelj g(cn, iz);
        for (const char *s : {"70", "71"}) {
            const QString sifra = QString::fromLatin1(s);
            if (!g.najdi(sifra))
                continue;
            const QString izraz =
                sifra == QLatin1String("70") ? QStringLiteral("-t.vrednost") : QStringLiteral("t.vrednost");
            QVariantList p{datum};
            g.m_p.skupajBreme = g.m_p.skupajDobro = Money();
            cn.queryCells(
                  QStringLiteral("SELECT SUM(") + izraz +
                      QStringLiteral("), MAX(t.nalog) FROM prometvp t WHERE t.status = 'O' AND t.vp IN "
                                     "('38','39') AND t.datumo = ? GROUP BY t.nalog ORDER BY t.nalog"),
                  p)
                .table.forEachRow([&](const db::Cell *v) {
                    g.m_p.pisiStrm(zubs::vZnesek(v[0].toVariant()), v[1].toVariant(), sifra);
                });
            g.m_p.pisiSkupaj(sifra);
        }
        t.vrstice = g.m_p.vrstice;
    } catch (const PredolgaVrednost &e) {
        return zavrnjena(t, e);
    }
    uredi(t.vrstice, true);
    return t;
}

QString naslovTemeljnice(const QString &datumBesedilo, const QDate &datum, const QString &tip,
                         const QString &opis)
{
    QString n = QStringLiteral("Na dan: ") + datumBesedilo + QStringLiteral("   ") + QStringLiteral("\r\n");
    const QString t = tip.trimmed().toUpper();
    n += (t == QLatin1String("D") || t == QLatin1String("R"))
             ? opis
             : QStringLiteral("ZA ") + imeMeseca(datum.month());
    n += QStringLiteral("  ") + QString::number(datum.year()) + QStringLiteral("\r\n");
    return n;
}

} // namespace payments
