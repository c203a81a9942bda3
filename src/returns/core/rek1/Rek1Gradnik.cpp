#include "Rek1Gradnik.h"

#include "Prispevki.h"
#include "Rek1Pomoc.h"
#include "Rek1Sifrant.h"
#include "Zahteva.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/zubs_sqlserver.h"
#include "rek1/LestvicaDavkaNaPlace.h"
#include "rek1/Rek1Zapis.h"
#include "text/zubs_text.h"

#include <QHash>
#include <map>

namespace returns::rek1
{

namespace sp = rv::sporocilo;

QString zaBazo(QString sql, bool sqlRV, const QString &iniGK)
{
    if (sqlRV)
        zubs::vSQLServer(sql, iniGK);
    return sql;
}

Money zaokrozi(Money m, int decimale)
{
    return m.round(decimale, Money::Rounding::HalfEven);
}

Money zmnozi(Money a, Money f, int decimale)
{
    // a.raw * f.raw is in units of 1e-8; bring it to `decimale` places exactly.
    const __int128 p = __int128(a.raw()) * __int128(f.raw());
    __int128 d = 1;
    for (int i = decimale; i < 8; ++i)
        d *= 10;
    __int128 q = p / d, r = p % d;
    if (r < 0)
        r = -r;
    const __int128 dvojni = 2 * r;
    if (dvojni > d || (dvojni == d && (q % 2 != 0)))
        q += p < 0 ? -1 : 1;
    int64_t raw = int64_t(q);
    for (int i = decimale; i < 4; ++i)
        raw *= 10;
    return Money::fromRaw(raw);
}

Money beriStevilo(const QString &besedilo)
{
    int i = 0;
    while (i < besedilo.size() && besedilo.at(i) == QLatin1Char(' '))
        ++i;
    QString s;
    if (i < besedilo.size() && (besedilo.at(i) == QLatin1Char('-') || besedilo.at(i) == QLatin1Char('+')))
        s += besedilo.at(i++);
    bool tocka = false;
    int decimalk = 0;
    for (; i < besedilo.size(); ++i) {
        const QChar c = besedilo.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            if (tocka && ++decimalk > 4)
                continue;
            s += c;
        } else if (c == QLatin1Char('.') && !tocka) {
            tocka = true;
            s += c;
        } else {
            break;
        }
    }
    Money m;
    if (!Money::parse(s, &m))
        return Money();
    return m;
}

using namespace pomoc;

struct Rek1Gradnik::Vsote {
    Money PA, R, D, Dtot, QI, B, S, M, BI, CV, C20, CB, I, F;
    Money LR[11]; // 109 .. 119
    Money LR110119, LR304, LR305, LR306, LR307;
};

Rek1Gradnik::Rek1Gradnik(db::Connection &cn, Rek1Vhod vhod, Rek1Klici klici)
    : m_cn(cn), m_vhod(std::move(vhod)), m_klici(std::move(klici))
{
}

Rek1Gradnik::~Rek1Gradnik() = default;

void Rek1Gradnik::dogodki()
{
    if (m_klici.dogodki)
        m_klici.dogodki();
}

void Rek1Gradnik::sporoci(const QString &besedilo, int gumbi, const QString &naslov)
{
    if (m_klici.sporocilo)
        m_klici.sporocilo(besedilo, gumbi, naslov);
}

QString odreziBesedilo(const db::Recordset &rs, const char *polje, const QString &besedilo,
                       const std::function<void(const QString &, int, const QString &)> &sporocilo)
{
    const int n = rs.field(pomoc::indeks(rs, polje)).definedSize;
    if (n <= 0 || besedilo.size() <= n)
        return besedilo;
    if (sporocilo)
        sporocilo(QStringLiteral("Besedilo v polju %1 je daljše od %2 znakov in je skrajšano: \"%3\"")
                      .arg(QString::fromLatin1(polje))
                      .arg(n)
                      .arg(besedilo),
                  sp::OK | sp::Opozorilo, QStringLiteral("Opozorilo"));
    return besedilo.left(n);
}

QString Rek1Gradnik::odrezi(const db::Recordset &rs, const char *polje, const QString &besedilo)
{
    return odreziBesedilo(rs, polje, besedilo, m_klici.sporocilo);
}

void Rek1Gradnik::pisi(db::Recordset &rs, const char *polje, const QString &besedilo)
{
    rs.setValue(indeks(rs, polje), odrezi(rs, polje, besedilo));
}

QString Rek1Gradnik::filter(const QString &predpona, QVariantList &param) const
{
    return m_vhod.izbor.pogoj(predpona, param);
}

QString Rek1Gradnik::stavek(const QString &sql) const
{
    QString s = zaBazo(sql, m_vhod.sqlRV, m_vhod.iniGK);
    if (m_klici.poslano)
        m_klici.poslano(s);
    return s;
}

void Rek1Gradnik::beriSifrant()
{
    if (m_sif)
        return;
    m_sif = std::make_unique<Rek1Sifrant>();
    m_sif->beri(m_cn);
}

void Rek1Sifrant::beri(db::Connection &cn)
{
    for (const payroll::Prispevek &v : payroll::beriPrispevke(cn)) {
        Prispevek p;
        p.procent = v.procent;
        p.ziro = v.ziro;
        p.naziv = v.naziv;
        p.tip = niz(v.tip);
        p.ben = niz(v.ben);
        p.benNull = zubs::isNullValue(v.ben);
        prisp.emplace(niz(v.sifra), p);
    }
    for (const QVector<QVariant> &v :
         cn.query(QStringLiteral("select sifra, tip, bon, sk_prisp, aoprek from vp")).rows)
        vp.insert(niz(v.value(0)), {niz(v.value(1)), niz(v.value(2)), niz(v.value(3)), niz(v.value(4))});
    for (const QVector<QVariant> &v : cn.query(QStringLiteral("select sifra, sifraobr from doh")).rows)
        doh.insert(niz(v.value(0)), niz(v.value(1)));
}

void Rek1Gradnik::beriVsotePoSifri()
{
    QVariantList p;
    const QString sql = QStringLiteral("select sifra, sum(vrednost), sum(neplacano) from prometp where ") +
                        filter(QString(), p) + QStringLiteral(" group by sifra");
    for (const QVector<QVariant> &v : m_cn.query(stavek(sql), p).rows)
        m_sif->poSifri[niz(v.value(0))] = {znesek(v.value(1)), znesek(v.value(2)), true};
}

// ---- The pass over the pay lines -------------------------------------------------

void Rek1Gradnik::prehodVrstic(Vsote &s, bool z2008)
{
    QVariantList p;
    const QString sql =
        QStringLiteral(
            "select p.vrednost, p.neizplacano, p.sk_za_doh, p.vp, z.oznaka, z.detasiran, z.invalid, "
            "z.ht from prometvp p left outer join sifzaposleni z on p.delavec=z.oznaka where ") +
        filter(QStringLiteral("p."), p);
    const QString &K = m_vhod.vrstaObracuna;
    const bool kPA = jePA(K), kR = K == QLatin1String("R"), kD = K == QLatin1String("D");
    int n = 0;
    zaVsakoVrstico(m_cn, stavek(sql), p, [&](const Celice &v) {
        if ((++n & 63) == 0)
            dogodki();
        const Money V = znesek(v.value(0)), U = znesek(v.value(1)), LA = V + U;
        const bool imaZap = !zubs::isNullValue(v.value(4));
        // 1. run-kind sums
        if (!z2008) {
            if (!zubs::isNullValue(v.value(5)) && !zubs::vLogicno(v.value(5))) {
                if (kPA)
                    s.PA += LA;
                else if (kR)
                    s.R += LA;
                else if (kD)
                    s.D += LA;
            }
        } else {
            if (kPA) {
                s.PA += LA;
            } else if (kR) {
                s.R += V;
            } else if (kD) {
                if (v.niz(2).compare(QStringLiteral("0")) > 0)
                    s.D += V;
                s.Dtot += V;
            }
        }
        // 2. the pay type
        const auto it = m_sif->vp.constFind(v.niz(3));
        if (it == m_sif->vp.constEnd())
            return;
        const Rek1Sifrant::Vrsta &vp = *it;
        const bool kvota = imaZap && znesek(v.value(6)) == Money::fromInt(101);
        const bool sPrisp = izpolnjen(vp.skPrisp);
        const bool niFI = !vp.tip.isEmpty() && vp.tip != QLatin1String("F") && vp.tip != QLatin1String("I");
        // 3. quota invalid
        if (!z2008) {
            if (kvota && niFI && kPA)
                s.QI += LA;
        } else if (sPrisp && kvota && niFI) {
            s.QI += LA;
        }
        // 4. benefits
        if (vp.bon == QLatin1String("B"))
            s.B += U;
        else if (vp.bon == QLatin1String("S"))
            s.S += U;
        else if (vp.bon == QLatin1String("M"))
            s.M += U;
        else if (vp.bon == QLatin1String("I"))
            s.BI += U;
        // 5. contributions
        if (sPrisp) {
            if (!z2008)
                s.CV += V;
            else if (vp.skPrisp.compare(QStringLiteral("20")) < 0)
                s.C20 += LA;
            s.CB += LA;
        }
        // 6. kinds
        if (vp.tip == QLatin1String("I"))
            s.I += V;
        else if (vp.tip == QLatin1String("F"))
            s.F += V;
        // 7., 8. line codes
        const Money rLA = zaokrozi(LA, m_vhod.zaokrObrazec);
        const QString ao = vp.aoprek, aoT = zubs::trimBlanks(ao);
        if (!z2008) {
            if (ao.compare(QStringLiteral("108")) > 0 && ao.compare(QStringLiteral("120")) < 0) {
                bool ok = false;
                const int koda = aoT.toInt(&ok);
                if (ok && aoT.size() == 3 && koda >= 109 && koda <= 119)
                    s.LR[koda - 109] += rLA;
            }
            if (aoT == QLatin1String("304"))
                s.LR304 += rLA;
            else if (aoT == QLatin1String("305"))
                s.LR305 += rLA;
            else if (aoT == QLatin1String("306"))
                s.LR306 += rLA;
            else if (aoT == QLatin1String("307"))
                s.LR307 += rLA;
        } else {
            if (ao == QLatin1String("110") || ao == QLatin1String("119"))
                s.LR110119 += rLA;
            const QString ht = imaZap ? v.niz(7) : QString();
            if (aoT == QLatin1String("304"))
                s.LR304 += rLA;
            if (aoT == QLatin1String("305"))
                s.LR305 += rLA;
            if (aoT == QLatin1String("306") || ht == QLatin1String("4"))
                s.LR306 += rLA;
            if (aoT == QLatin1String("307") || ht == QLatin1String("5"))
                s.LR307 += rLA;
        }
    });
    if (z2008)
        dogodki();
}

// ---- Identification and period ----------------------------------------------------------

void Rek1Gradnik::identifikacija(db::Recordset &rs, bool z2008)
{
    const QString mmYyyy = QStringLiteral("MM.yyyy");
    const QDate D = m_vhod.izbor.datum;
    if (!z2008) {
        const QString &K = m_vhod.vrstaObracuna;
        const QString opis = niz(m_vhod.opis);
        if (K == QLatin1String("R"))
            pisi(rs, "a010", QStringLiteral("1090 ") + opis);
        else if (K == QLatin1String("P"))
            pisi(rs, "a010", QStringLiteral("1001 ") + opis);
        else if (!zubs::isNullValue(m_vhod.opis))
            pisi(rs, "a010", opis);
        pisi(rs, "a010XML", K == QLatin1String("R") ? QStringLiteral("1090") : QStringLiteral("1001"));
        pisi(rs, "a011", m_vhod.par6);
        pisi(rs, "a011XML", D.toString(mmYyyy));
        if (m_vhod.datumi.isValid())
            pisi(rs, "a012", m_vhod.datumi.toString(QStringLiteral("dd.MM.yyyy")));
        return;
    }
    pisi(rs, "XMLTIP", m_vhod.xmltip);
    pisi(rs, "XMLVDOK", m_vhod.xmlVdok);
    const QString vd = zubs::trimBlanks(m_vhod.VD);
    pisi(rs, "a010XML", vd.left(4));
    pisi(rs, "a010", vd);
    pisi(rs, "a011", m_vhod.par6);
    QString od = D.toString(mmYyyy);
    if (m_vhod.datumod1.isValid())
        od = m_vhod.datumod1.toString(mmYyyy);
    pisi(rs, "a011XML", od);
    if (m_vhod.datumdo1.isValid()) {
        const QString do_ = m_vhod.datumdo1.toString(mmYyyy);
        pisi(rs, "a011aXML", do_);
        pisi(rs, "a011", od + QLatin1Char('-') + do_);
    }
    if (m_vhod.datumi.isValid())
        pisi(rs, "a012", m_vhod.datumi.toString(QStringLiteral("dd.MM.yyyy")));
    if (m_vhod.datump.isValid())
        pisi(rs, "a012a", m_vhod.datump.toString(QStringLiteral("dd.MM.yyyy")));
    pisi(rs, "a012b", zubs::trimBlanks(m_vhod.placilo));
}

// ---- Income boxes ----------------------------------------------------------------

void Rek1Gradnik::dohodki(db::Recordset &rs, const Vsote &s, bool z2008)
{
    const int z = m_vhod.zaokrObrazec;
    auto R = [z](Money m) { return zaokrozi(m, z); };
    const QString &K = m_vhod.vrstaObracuna;
    const bool kD = K == QLatin1String("D"), kR = K == QLatin1String("R");
    const Money nic;
    if (!z2008) {
        pisiZnesek(rs, "a101", R(s.PA));
        pisiZnesek(rs, "a102", nic);
        pisiZnesek(rs, "a103", nic);
        pisiZnesek(rs, "a102D", R(s.PA));
        pisiZnesek(rs, "a103D", R(s.PA));
    } else {
        const bool j1091 = rs.text("a010XML") == QLatin1String("1091");
        pisiZnesek(rs, "a101", j1091 ? nic : R(s.PA));
        pisiZnesek(rs, "a102", j1091 ? R(s.PA) : nic);
        pisiZnesek(rs, "a103", j1091 ? R(s.PA) : nic);
        pisiZnesek(rs, "a102D", nic);
        pisiZnesek(rs, "a103D", nic);
    }
    pisiZnesek(rs, "a104", R(s.M));
    pisiZnesek(rs, "a105", R(s.F) + R(s.I));
    pisiZnesek(rs, "a106", R(s.I));
    pisiZnesek(rs, "a107", R(s.BI));
    pisiZnesek(rs, "a108", s.B);
    if (!z2008) {
        static const char *const kode[] = {"a109", "a110", "a111", "a112", "a113", "a114",
                                           "a115", "a116", "a117", "a118", "a119"};
        for (int i = 0; i < 11; ++i)
            pisiZnesek(rs, kode[i], s.LR[i]);
        pisiZnesek(rs, "a120", R(s.D));
        pisiZnesek(rs, "a121", kD ? R(s.CV) : nic);
        pisiZnesek(rs, "a122", R(s.R));
        pisiZnesek(rs, "a123", kR ? R(s.CV) : nic);
    } else {
        const Money c112 = kD ? R(s.C20) : nic, c114 = kR ? R(s.C20) : nic;
        pisiZnesek(rs, "a109", s.S);
        pisiZnesek(rs, "a110", s.LR110119);
        pisiZnesek(rs, "a111", R(s.D));
        pisiZnesek(rs, "a112", c112);
        pisiZnesek(rs, "a113", R(s.R));
        pisiZnesek(rs, "a114", c114);
        pisiZnesek(rs, "a115", R(s.QI));
        pisiZnesek(rs, "a118", s.S);
        pisiZnesek(rs, "a119", s.LR110119);
        pisiZnesek(rs, "a120", R(s.D));
        pisiZnesek(rs, "a121", c112);
        pisiZnesek(rs, "a122", R(s.R));
        pisiZnesek(rs, "a123", c114);
    }
    pisiZnesek(rs, "a124", R(s.QI));
}

// ---- Tax, counts, net, and the boxes a301 .. a308 -----------------------------------------

void Rek1Gradnik::davkiInStevila(db::Recordset &rs, const Vsote &s, bool z2008)
{
    const int z = m_vhod.zaokrObrazec;
    auto R = [z](Money m) { return zaokrozi(m, z); };
    // T: the employees' contributions and the tax advances, paid and unpaid.
    QVariantList p;
    db::QueryResult q = m_cn.query(
        stavek(
            QStringLiteral("select sum(vrednost), sum(neplacano) from prometp where (tip='1' or tip='3' or "
                           "tip='5') and ") +
            filter(QString(), p)),
        p);
    const Money T = q.rows.isEmpty() ? Money() : znesek(q.rows[0].value(0)) + znesek(q.rows[0].value(1));
    if (z2008)
        dogodki();

    // The income-tax rows, by the employee's kind of employer and flat rate.
    Money osn1, dav1, osn2, dav2, pav1, pav2, nerezOsn;
    p.clear();
    const QString sqlDavkov =
        QStringLiteral("select p.osnova, p.vrednost, z.drugidelodajalec, z.stopnjadohodnine, "
                       "z.nerezident, z.mednarodnaodlocba from prometp p inner join sifzaposleni z "
                       "on p.delavec=z.oznaka where p.tip='5' and ") +
        filter(QStringLiteral("p."), p);
    const Money petindvajset = Money::fromInt(25);
    zaVsakoVrstico(m_cn, stavek(sqlDavkov), p, [&](const Celice &v) {
        const Money osn = znesek(v.value(0)), dav = znesek(v.value(1));
        const bool drugi = logicno(v.value(2));
        (drugi ? osn2 : osn1) += osn;
        (drugi ? dav2 : dav1) += dav;
        const Money st = znesek(v.value(3));
        const bool nerez = logicno(v.value(4));
        bool pavsal = st > Money() && st < petindvajset;
        if (z2008)
            pavsal = pavsal && nerez && izpolnjen(niz(v.value(5)));
        if (pavsal)
            (drugi ? pav2 : pav1) += dav;
        if (pavsal && nerez)
            nerezOsn += osn;
    });
    if (z2008)
        dogodki();

    // Recipients: employee records (R1), distinct tax numbers with a positive line (2008).
    static const char *const polja[] = {"a013", "a013a", "a014"};
    auto stej = [&](const QString &predpona, const QString &zapri) {
        QVariantList pp;
        const QString sql = predpona + filter(QString(), pp) + zapri;
        return znesek(m_cn.scalar(stavek(sql), pp));
    };
    if (!z2008) {
        // SQL Server keeps yes/no as bit: the server forms compare with 1.
        static const char *const pogoji[2][3] = {{"nerezident=0", "invalid=101", "nerezident<>0"},
                                                 {"NOT nerezident=1", "invalid=101", "nerezident=1"}};
        for (int k = 0; k < 3; ++k)
            pisiZnesek(rs, polja[k],
                       stej(QStringLiteral("select count(*) as stev from sifzaposleni where ") +
                                QLatin1String(pogoji[m_vhod.sqlRV ? 1 : 0][k]) +
                                QStringLiteral(" and oznaka in (select delavec from prometvp where "),
                            QStringLiteral(")")));
    } else if (m_vhod.sqlRV) {
        // The server counts distinct tax numbers itself, one count per box.
        static const char *const pogoji[] = {"NOT nerezident=1", "invalid=101", "nerezident=1"};
        for (int k = 0; k < 3; ++k) {
            pisiZnesek(
                rs, polja[k],
                stej(QStringLiteral("select count(distinct davcna) as stev from sifzaposleni where ") +
                         QLatin1String(pogoji[k]) +
                         QStringLiteral(" and oznaka in (select delavec from prometvp where vrednost>0 "
                                        "and "),
                     QStringLiteral(")")));
            dogodki();
        }
    } else {
        // The three counts of distinct tax numbers in one read: a tax number counts for a
        // box when one of its records meets the box's condition, as with a distinct
        // list per condition, whose three passes over the run cost as much again.
        QVariantList pp;
        const QString sql =
            QStringLiteral("select max(iif(nerezident=0,1,0)), max(iif(invalid=101,1,0)), "
                           "max(iif(nerezident<>0,1,0)) from sifzaposleni where oznaka in (select delavec "
                           "from prometvp where vrednost>0 and ") +
            filter(QString(), pp) + QStringLiteral(") group by davcna");
        qint64 stevila[3] = {0, 0, 0};
        zaVsakoVrstico(m_cn, stavek(sql), pp, [&](const Celice &v) {
            for (int k = 0; k < 3; ++k)
                if (znesek(v.value(k)) > Money())
                    ++stevila[k];
        });
        for (int k = 0; k < 3; ++k) {
            pisiZnesek(rs, polja[k], Money::fromInt(stevila[k]));
            dogodki();
        }
    }

    // Net amount.
    Money neto;
    if (!z2008)
        neto = s.PA + s.D + s.R - T - s.B - s.S - s.M - s.BI;
    else if (jePA(m_vhod.vrstaObracuna))
        neto = s.PA - T - s.B - s.S - s.M - s.BI;
    else
        neto = s.Dtot + s.R - T;
    pisiZnesek(rs, "a015", R(neto));

    pisiZnesek(rs, "a201", R(osn1));
    pisiZnesek(rs, "a202", R(osn2));
    pisiZnesek(rs, "a203", R(nerezOsn));
    pisiZnesek(rs, "a401", R(dav1));
    pisiZnesek(rs, "a402", R(pav1));
    pisiZnesek(rs, "a403", R(dav2));
    pisiZnesek(rs, "a404", R(pav2));
    pisiZnesek(rs, "a405", R(dav1) + R(dav2));
    const auto p99 = m_sif->prisp.find(payroll::sifraPrispevka::Akontacija);
    if (p99 != m_sif->prisp.end()) {
        if (z2008 || !zubs::isNullValue(p99->second.ziro))
            pisi(rs, "a405a", niz(p99->second.ziro));
    }

    // a301 .. a308 from the pass.
    const bool j1091 = z2008 && rs.text("a010XML") == QLatin1String("1091");
    const Money b6 = R(s.CB) - R(s.I);
    pisiZnesek(rs, "a301", j1091 ? Money() : b6);
    pisiZnesek(rs, "a302", j1091 ? b6 : Money());
    pisiZnesek(rs, "a303", R(s.BI));
    pisiZnesek(rs, "a304", s.LR304);
    pisiZnesek(rs, "a305", s.LR305);
    pisiZnesek(rs, "a306", s.LR306);
    pisiZnesek(rs, "a307", s.LR307);
    pisiZnesek(rs, "a308", R(s.QI));
}

// ---- Contributions ---------------------------------------------------------------

void Rek1Gradnik::prispevkiDelojemalcev(db::Recordset &rs, bool z2008)
{
    const int z = m_vhod.zaokrObrazec;
    using namespace payroll::sifraPrispevka;
    namespace tip = payroll::tipPrispevka;
    // The boxes of each of the employee's contributions by its code.
    static const struct {
        QLatin1String sifra;
        const char *a, *b, *c, *d;
    } vrste[] = {{Delavca1, "a501a", "a501b", "a501c", "a501d"},
                 {Delavca2, "a502a", "a502b", "a502c", "a502d"},
                 {Delavca3, "a503a", "a503b", "a503c", "a503d"},
                 {Delavca4, "a504a", "a504b", "a504c", "a504d"},
                 {DelavcaNaBruto15, "a505a", "a505b", "a505c", "a505d"},
                 {DelavcaNaBruto16, "a506a", "a506b", "a506c", "a506d"}};
    bool seznam = false;
    Money nepl, pl;
    for (const auto &[sifra, pr] : m_sif->prisp) {
        if (!(pr.tip == tip::IzBruta || pr.tip == tip::ObcinskiIzBruta || sifra == DelavcaNaBruto15 ||
              sifra == DelavcaNaBruto16))
            continue;
        seznam = true;
        for (const auto &v : vrste) {
            if (sifra != v.sifra)
                continue;
            const auto it = m_sif->poSifri.find(sifra);
            const Money c = it == m_sif->poSifri.end() ? Money() : zaokrozi(it->second.neplacani, z);
            const Money d = it == m_sif->poSifri.end() ? Money() : zaokrozi(it->second.placani, z);
            if (z2008) {
                pisiZnesek(rs, v.a, znesek(pr.procent));
                pisi(rs, v.b, niz(pr.ziro));
            } else {
                rs.setValue(indeks(rs, v.a), pr.procent);
                if (!zubs::isNullValue(pr.ziro))
                    pisi(rs, v.b, niz(pr.ziro));
            }
            pisiZnesek(rs, v.c, c);
            pisiZnesek(rs, v.d, d);
            nepl += c;
            pl += d;
        }
    }
    if (seznam) {
        pisiZnesek(rs, "a507c", nepl);
        pisiZnesek(rs, "a507d", pl);
    }
    if (z2008)
        dogodki();
}

void Rek1Gradnik::prispevkiDelodajalcev(db::Recordset &rs, bool z2008)
{
    const int z = m_vhod.zaokrObrazec;
    using namespace payroll::sifraPrispevka;
    // The employer's contributions with boxes of their own, a601 to a605; any other goes to a607.
    static const QLatin1String kode[] = {Delodajalca5, Delodajalca6, Delodajalca7, Delodajalca8,
                                         Delodajalca9};
    bool seznam = false;
    Money nepl, pl;
    for (const auto &[sifra, pr] : m_sif->prisp) {
        if (!Rek1Sifrant::delodajalcev(pr) || sifra == DelavcaNaBruto15 || sifra == DelavcaNaBruto16)
            continue;
        if (z2008 && (sifra == Delodajalca10 || sifra == Delodajalca11))
            continue;
        seznam = true;
        const auto it = m_sif->poSifri.find(sifra);
        const Money c = it == m_sif->poSifri.end() ? Money() : zaokrozi(it->second.neplacani, z);
        const Money d = it == m_sif->poSifri.end() ? Money() : zaokrozi(it->second.placani, z);
        nepl += c;
        pl += d;
        int x = -1;
        for (int i = 0; i < 5; ++i)
            if (sifra == kode[i])
                x = i;
        if (x >= 0) {
            static const char *const polja[5][4] = {{"a601a", "a601b", "a601c", "a601d"},
                                                    {"a602a", "a602b", "a602c", "a602d"},
                                                    {"a603a", "a603b", "a603c", "a603d"},
                                                    {"a604a", "a604b", "a604c", "a604d"},
                                                    {"a605a", "a605b", "a605c", "a605d"}};
            const char *const *a = polja[x];
            if (z2008) {
                pisiZnesek(rs, a[0], znesek(pr.procent));
                pisi(rs, a[1], niz(pr.ziro));
            } else {
                rs.setValue(indeks(rs, a[0]), pr.procent);
                if (!zubs::isNullValue(pr.ziro))
                    pisi(rs, a[1], niz(pr.ziro));
            }
            pisiZnesek(rs, a[2], c);
            pisiZnesek(rs, a[3], d);
        } else if (z2008) {
            pisiZnesek(rs, "a607a", znesek(pr.procent));
            pisi(rs, "a607b", niz(pr.ziro));
            pisiZnesek(rs, "a607c", c);
            pisiZnesek(rs, "a607d", d);
            pisi(rs, "a607e", niz(pr.naziv));
        }
    }
    if (seznam) {
        pisiZnesek(rs, "a606c", nepl);
        pisiZnesek(rs, "a606d", pl);
    }
    if (z2008)
        dogodki();
}

std::span<const PoljaPosebnega> poljaPosebnih()
{
    namespace s = payroll::sifraPrispevka;
    static const PoljaPosebnega polja[] = {
        {s::Podaljsano80, {"a701a", "a701b", "a701c", "a701d"}},
        {s::Podaljsano81, {"a702a", "a702b", "a702c", "a702d"}},
        {s::Podaljsano82, {"a703a", "a703b", "a703c", "a703d"}},
        {s::Podaljsano83, {"a704a", "a704b", "a704c", "a704d"}},
        {s::Podaljsano84, {"a705a", "a705b", "a705c", "a705d"}},
    };
    return polja;
}

void Rek1Gradnik::posebniPrispevki(db::Recordset &rs, bool z2008)
{
    const int z = m_vhod.zaokrObrazec;
    QVariantList p;
    const db::QueryResult q = m_cn.query(
        stavek(
            QStringLiteral(
                "select sifra, sum(vrednost), sum(osnova), count(delavec) from prometp where ben='D' and ") +
            filter(QString(), p) + QStringLiteral(" group by sifra order by sifra")),
        p);
    Money s80, s85, n85;
    if (z2008) {
        pisiZnesek(rs, "a801a", Money());
        pisiZnesek(rs, "a801b", Money());
    }
    if (q.rows.isEmpty()) {
        if (z2008)
            dogodki();
        return;
    }
    for (const QVector<QVariant> &v : q.rows) {
        const QString sifra = niz(v.value(0));
        const auto it = m_sif->prisp.find(sifra);
        if (it == m_sif->prisp.end())
            continue;
        const Money vr = zaokrozi(znesek(v.value(1)), z);
        const auto posebni = poljaPosebnih();
        if (sifra.compare(posebni.front().sifra) >= 0 && sifra.compare(posebni.back().sifra) <= 0) {
            s80 += vr;
            for (const PoljaPosebnega &b : posebni) {
                if (sifra != b.sifra)
                    continue;
                const char *const *a = b.polja;
                pisiZnesek(rs, a[0], znesek(it->second.procent));
                if (z2008 || !zubs::isNullValue(it->second.ziro))
                    pisi(rs, a[1], niz(it->second.ziro));
                pisiZnesek(rs, a[2], zaokrozi(znesek(v.value(2)), z));
                pisiZnesek(rs, a[3], vr);
            }
        }
        if (sifra.compare(payroll::sifraPrispevka::PodaljsanoOd85) >= 0) {
            s85 += vr;
            n85 += znesek(v.value(3));
        }
    }
    pisiZnesek(rs, "a706d", s80);
    pisiZnesek(rs, "a801a", n85);
    pisiZnesek(rs, "a801b", s85);
    if (z2008)
        dogodki();
}

void Rek1Gradnik::premije(db::Recordset &rs)
{
    QVariantList p;
    const QString pogoj = m_vhod.izbor.pogojPremij(QString(), p);
    const db::QueryResult q =
        m_cn.query(stavek(QStringLiteral("select delavec, placnik, znesek from odpp where ") + pogoj +
                          QStringLiteral(" order by delavec")),
                   p);
    int oseb = 0;
    QString zadnji = QStringLiteral(" ");
    Money zap, pod;
    for (const QVector<QVariant> &v : q.rows) {
        const QString del = niz(v.value(0));
        if (del != zadnji) {
            ++oseb;
            zadnji = del;
        }
        const QString placnik = niz(v.value(1));
        if (placnik == QLatin1String("D"))
            zap += znesek(v.value(2));
        else if (placnik == QLatin1String("P"))
            pod += znesek(v.value(2));
    }
    Money porocaj;
    if (m_vhod.check1)
        porocaj += zap;
    if (m_vhod.check2)
        porocaj += pod;
    pisiZnesek(rs, "a802a", Money::fromInt(oseb));
    pisiZnesek(rs, "a802b", zaokrozi(porocaj, m_vhod.zaokrObrazec));
}

// ---- The builders ------------------------------------------------------------------

std::unique_ptr<db::Recordset> Rek1Gradnik::sestaviRSREK1()
{
    m_izid = {};
    beriSifrant();
    beriVsotePoSifri();
    auto rs = novZapisRek1(false);
    Vsote s;
    prehodVrstic(s, false);
    rs->addNew();
    identifikacija(*rs, false);
    dohodki(*rs, s, false);
    davkiInStevila(*rs, s, false);
    prispevkiDelojemalcev(*rs, false);
    prispevkiDelodajalcev(*rs, false);
    posebniPrispevki(*rs, false);
    premije(*rs);
    rs->update();
    return rs;
}

std::unique_ptr<db::Recordset> Rek1Gradnik::sestaviRSREK1_2008(bool zAnalitiko)
{
    m_izid = {};
    beriSifrant();
    beriVsotePoSifri();
    auto rs = novZapisRek1(true);
    Vsote s;
    prehodVrstic(s, true);
    dogodki();
    rs->addNew();
    identifikacija(*rs, true);
    m_a010XML = rs->text("a010XML");
    m_a010 = rs->text("a010");
    m_a011 = rs->text("a011");
    m_a012 = rs->text("a012");
    dohodki(*rs, s, true);
    davkiInStevila(*rs, s, true);
    dogodki();
    prispevkiDelojemalcev(*rs, true);
    prispevkiDelodajalcev(*rs, true);
    posebniPrispevki(*rs, true);
    premije(*rs);
    rs->update();
    dogodki();
    if (zAnalitiko)
        analitika(*rs);
    return rs;
}

// ---- Payroll-tax brackets ----------------------------------------------------------

void Rek1Gradnik::SESTAVIrsODIP(db::Recordset &rs)
{
    static const char *const N[] = {"ODIP1_N", "ODIP2_N", "ODIP3_N", "ODIP4_N"};
    static const char *const P[] = {"ODIP1_P", "ODIP2_P", "ODIP3_P", "ODIP4_P"};
    static const char *const S[] = {"ODIP1_S", "ODIP2_S", "ODIP3_S", "ODIP4_S"};
    static const char *const D[] = {"ODIP1_D", "ODIP2_D", "ODIP3_D", "ODIP4_D"};
    for (int i = 0; i < 4; ++i) {
        pisiZnesek(rs, N[i], Money());
        pisiZnesek(rs, P[i], Money());
        pisiZnesek(rs, D[i], Money());
    }
    pisi(rs, "ODIPYEAR", QString::number(m_vhod.izbor.datum.year()));
    pisi(rs, "ODIPMONTH", QString::number(m_vhod.izbor.datum.month()));

    LestvicaDavkaNaPlace lestvica = LestvicaDavkaNaPlace::beri(m_cn);
    dogodki();
    QVariantList p{m_vhod.vrstaObracuna};
    const QString sql =
        QStringLiteral("select osnova, vrednost from prometp where status='O' and tip='6' and "
                       "tipobracuna=? and osnova<>0 and ") +
        filter(QString(), p);
    int n = 0;
    zaVsakoVrstico(m_cn, stavek(sql), p, [&](const Celice &v) {
        if ((++n & 63) == 0)
            dogodki();
        lestvica.razvrsti(znesek(v.value(0)), znesek(v.value(1)));
    });
    const std::vector<RazredDavka> &r = lestvica.razredi();
    Money sN, sP, sD;
    for (size_t i = 0; i < r.size() && i < 4; ++i) {
        Money osn = r[i].osnova;
        if (i == 0 && osn < Money()) {
            sporoci(
                QStringLiteral(
                    "Osnova davka na izlačane plače (razred 0) je bila negativna! Narejen je bil poravek."),
                sp::OK | sp::Informacija, QStringLiteral("Opozorilo"));
            osn = Money();
        }
        pisiZnesek(rs, N[i], Money::fromInt(r[i].stevilo));
        pisiZnesek(rs, P[i], osn);
        pisiZnesek(rs, D[i], r[i].davek);
        pisiZnesek(rs, S[i], r[i].procent);
        sN += Money::fromInt(r[i].stevilo);
        sP += osn;
        sD += r[i].davek;
    }
    pisiZnesek(rs, "ODIPS_N", sN);
    pisiZnesek(rs, "ODIPS_P", sP);
    pisiZnesek(rs, "ODIPS_D", sD);
    rs.update();
}

} // namespace returns::rek1
