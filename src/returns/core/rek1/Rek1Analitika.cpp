// The individual part of the REK-1 return: one row per recipient (a run of
// employee records with the same tax number and non-resident flag), its sums
// read once per return, grouped by employee and code. In stages: the people of
// the run, each person's sums, the walk that fills the rows a part of the form
// at a time (individualni::Prejemnik), and the rows joined to the record.

#include "Prispevki.h"
#include "Rek1Gradnik.h"
#include "Rek1Pomoc.h"
#include "Rek1Sifrant.h"
#include "Zahteva.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace returns::rek1
{

using namespace pomoc;
using namespace individualni;

namespace
{
// The position of a person in the list of people: each read grouped by person finds
// a person's position once for his consecutive rows.
class PoOsebah
{
public:
    explicit PoOsebah(const std::vector<Oseba> &osebe)
    {
        mesta.reserve(qsizetype(osebe.size()));
        for (size_t i = 0; i < osebe.size(); ++i)
            if (!mesta.contains(osebe[i].oznaka))
                mesta.insert(osebe[i].oznaka, int(i));
    }
    // The position of person `oznaka`, -1 for a person not in the list.
    int operator()(const QString &oznaka)
    {
        if (!m_znan || oznaka != m_oznaka) {
            m_mesto = mesta.value(oznaka, -1);
            m_oznaka = oznaka;
            m_znan = true;
        }
        return m_mesto;
    }

private:
    QHash<QString, int> mesta;
    QString m_oznaka;
    bool m_znan = false;
    int m_mesto = -1;
};

// A contribution of the person's list, none when he has no such code.
Money prispevek(const std::vector<std::pair<QString, Money>> &moji, const QString &sifra)
{
    const auto it = std::find_if(moji.begin(), moji.end(), [&](const auto &e) { return e.first == sifra; });
    return it == moji.end() ? Money() : it->second;
}
} // namespace

// ---- The people and their sums ----------------------------------------------------------

std::vector<Oseba> Rek1Gradnik::osebeAnalitike()
{
    QVariantList p;
    const QString F = filter(QString(), p);
    std::vector<Oseba> osebe;
    zaVsakoVrstico(
        m_cn,
        stavek(
            QStringLiteral(
                "select oznaka, davcna, nerezident, davcna_upravao, ime, priimek, drzava, mednarodnaodlocba, "
                "stopnjadohodnine, detasiran, ht, invalid from sifzaposleni where oznaka in (select delavec "
                "from prometvp where vrednost>0 and ") +
            F + QStringLiteral(") order by davcna, oznaka")),
        p, [&osebe](const Celice &o) {
            Oseba x;
            x.oznaka = o.niz(0);
            x.davcna = o.niz(1);
            x.nerezident = logicno(o.value(2));
            x.davcnaUprava = o.niz(3);
            x.ime = o.niz(4);
            x.priimek = o.niz(5);
            x.drzava = o.niz(6);
            x.odlocba = o.niz(7);
            x.stopnja = znesek(o.value(8));
            x.detasiran = logicno(o.value(9));
            x.ht = o.niz(10);
            x.invalid = znesek(o.value(11));
            osebe.push_back(std::move(x));
        });
    return osebe;
}

std::vector<VsoteOsebe> Rek1Gradnik::vsoteOseb(const std::vector<Oseba> &osebe)
{
    QVariantList p;
    const QString F = filter(QString(), p);
    std::vector<VsoteOsebe> vsote(osebe.size());
    PoOsebah mesto(osebe);
    // Each read hands its rows to the person they belong to; rows of a person not in the list are left.
    auto beri = [&](const QString &sql, auto &&vOsebo) {
        zaVsakoVrstico(m_cn, stavek(sql), p, [&](const Celice &v) {
            if (const int k = mesto(v.niz(0)); k >= 0)
                vOsebo(vsote[size_t(k)], v);
        });
    };
    beri(QStringLiteral("select delavec, vp, sum(vrednost), sum(neizplacano) from prometvp where ") + F +
             QStringLiteral(" group by delavec, vp"),
         [](VsoteOsebe &o, const Celice &v) {
             o.vrstice.push_back({v.niz(1), v.znesek(2), v.znesek(3)});
         });
    // Every pay type of unpaid absence and of the minimum-wage difference stays out of the income groups.
    beri(QStringLiteral("select delavec, sk_za_doh, sum(vrednost+neizplacano) from prometvp where ") + F +
             QStringLiteral(" and vp not in (select sifra from vp where bon='I' or bon='M') group by "
                            "delavec, sk_za_doh order by delavec, sk_za_doh"),
         [](VsoteOsebe &o, const Celice &v) {
             o.skupine.push_back({v.niz(1), v.znesek(2)});
         });
    // Some ten codes per person: a short list, searched in order, costs less than a tree.
    beri(QStringLiteral("select delavec, sifra, sum(vrednost), sum(neplacano) from prometp where ") + F +
             QStringLiteral(" group by delavec, sifra"),
         [](VsoteOsebe &o, const Celice &v) {
             const QString sifra = v.niz(1);
             const Money m = v.znesek(2) + v.znesek(3);
             auto &moji = o.prispevki;
             const auto it =
                 std::find_if(moji.begin(), moji.end(), [&](const auto &e) { return e.first == sifra; });
             if (it == moji.end())
                 moji.emplace_back(sifra, m);
             else
                 it->second = m;
         });
    beri(QStringLiteral("select delavec, max(procent), sum(vrednost) from prometp where tip='5' and ") + F +
             QStringLiteral(" group by delavec"),
         [](VsoteOsebe &o, const Celice &v) {
             o.davek = {v.znesek(1), v.znesek(2)};
         });
    beri(QStringLiteral("select delavec, sifra, sum(vrednost), sum(osnova) from prometp where ben='D' and ") +
             F + QStringLiteral(" group by delavec, sifra order by delavec, sifra"),
         [](VsoteOsebe &o, const Celice &v) {
             o.posebni.push_back({v.niz(1), v.znesek(2), v.znesek(3)});
         });
    // A person listed twice has the same sums in both places.
    for (size_t i = 0; i < osebe.size(); ++i) {
        const int k = mesto(osebe[i].oznaka);
        if (k >= 0 && size_t(k) != i)
            vsote[i] = vsote[size_t(k)];
    }
    return vsote;
}

SeznamiPrispevkov individualni::seznamiPrispevkov(const Rek1Sifrant &sif)
{
    SeznamiPrispevkov s;
    for (const auto &[sifra, pr] : sif.prisp) {
        if (pr.tip == payroll::tipPrispevka::IzBruta || pr.tip == payroll::tipPrispevka::ObcinskiIzBruta)
            s.delojemalcev.emplace_back(sifra, znesek(pr.procent));
        if (Rek1Sifrant::delodajalcev(pr) && sifra != payroll::sifraPrispevka::Delodajalca10 &&
            sifra != payroll::sifraPrispevka::Delodajalca11)
            s.delodajalcev.emplace_back(sifra, znesek(pr.procent));
    }
    return s;
}

// ---- One recipient's row, a part of the form at a time ----------------------------------

Prejemnik::Prejemnik(Vrstica &vrstica, const Rek1Sifrant &sif, Money delez, int zaokrozitev,
                     Sporocilo sporocilo)
    : m_vr(vrstica), m_sif(sif), m_delez(delez), m_zaokrozitev(zaokrozitev), m_sporocilo(std::move(sporocilo))
{
}

void Prejemnik::pisi(const char *polje, const QString &besedilo)
{
    m_vr.polje(indeks(m_vr.rs, polje)) = odreziBesedilo(m_vr.rs, polje, besedilo, m_sporocilo);
}

void Prejemnik::odstotek(const char *o, const char *p)
{
    pisiZnesek(m_vr, p, zmnozi(beriZnesek(m_vr, o), m_delez, 2));
}

void Prejemnik::identiteta(const Oseba &o, const QString &a010, const QString &a011, const QString &a012)
{
    Vrstica &vr = m_vr;
    const QString &ds = o.davcna;
    pisi("a010", a010);
    pisi("a011", a011);
    pisi("a012", a012);
    pisi("aa001", ds);
    pisi("aa003", (o.ime + QLatin1Char(' ') + o.priimek).left(30));
    pisiLogicno(vr, "aa005", false);
    if (o.nerezident) {
        pisi("aa004", QStringLiteral("N"));
        if (o.davcnaUprava.startsWith(QLatin1Char('D'))) {
            pisi("aa001", QString());
            pisi("aa002", ds);
        }
        const QString drz = zubs::trimBlanks(o.drzava);
        bool stevilka = false;
        drz.toDouble(&stevilka);
        pisi("aa004a", stevilka ? o.drzava.left(3) : QString());
        if (izpolnjen(o.odlocba) && o.stopnja > Money() && o.stopnja < Money::fromInt(25))
            pisiLogicno(vr, "aa005", true);
    } else {
        pisi("aa004", QStringLiteral("R"));
        pisi("aa004a", QString());
    }
    const QString &ht = o.ht;
    pisiLogicno(vr, "aa011", o.detasiran);
    pisiLogicno(vr, "aa012", ht == QLatin1String("2"));
    pisiLogicno(vr, "aa013", ht == QLatin1String("3"));
    pisiLogicno(vr, "aa014", o.invalid == Money::fromInt(101));
    pisiLogicno(vr, "aa015", ht == QLatin1String("5") || ht == QLatin1String("4"));
    pisiLogicno(vr, "aa016", ht == QLatin1String("6"));
}

void Prejemnik::osnovePrispevkov(const std::vector<VrsticaOsebe> &vrstice, bool kPA)
{
    for (const VrsticaOsebe &v : vrstice) {
        const auto it = m_sif.vp.constFind(v.vp);
        if (it == m_sif.vp.constEnd() || !izpolnjen(it->skPrisp))
            continue;
        pristej(m_vr, kPA ? "aa062P01" : "aa062P04", v.vrednost);
        const QString &bon = it->bon;
        if (bon == QLatin1String("B") || bon == QLatin1String("S"))
            pristej(m_vr, "aa062P04", v.neizplacano);
        else if (bon == QLatin1String("M"))
            pristej(m_vr, "aa062P02", v.neizplacano);
        else if (bon == QLatin1String("I"))
            pristej(m_vr, "aa062P03", v.neizplacano);
    }
}

void Prejemnik::skupineDohodka(const std::vector<SkupinaOsebe> &skupine, const Oseba &o)
{
    namespace sp = rv::sporocilo;
    static const char *const kode[] = {"aa051a", "aa051b", "aa051c", "aa051d", "aa051e"};
    static const char *const zneski[] = {"aa052a", "aa052b", "aa052c", "aa052d", "aa052e"};
    auto sporoci = [&](const QString &besedilo) {
        if (m_sporocilo)
            m_sporocilo(besedilo, sp::OK | sp::Kriticno, QStringLiteral("OPOZORILO!"));
    };
    int reza = 1;
    for (const SkupinaOsebe &g : skupine) {
        if (!(g.svrednost > Money()) || g.sdoh.compare(QStringLiteral("0")) <= 0)
            continue;
        const auto d = m_sif.doh.constFind(g.sdoh);
        if (d == m_sif.doh.constEnd())
            continue;
        // Named only in a warning.
        auto imeOsebe = [&o] { return o.priimek + QLatin1Char(' ') + o.ime; };
        if (!izpolnjen(*d))
            sporoci(QStringLiteral("ŠIFRA DOHODNINE (") + g.sdoh +
                    QStringLiteral(") nima vnešene Šifre za obrazec! V PODATKIH SO NAPAKE : ") + imeOsebe() +
                    QStringLiteral("  - DOHODEK BO MANJKAL !!!"));
        if (reza <= 5) {
            pisi(kode[reza - 1], *d);
            pristej(m_vr, zneski[reza - 1], g.svrednost);
        } else {
            // The form has five slots; a further group would vanish unseen.
            sporoci(QStringLiteral("ŠIFRA DOHODNINE (") + g.sdoh + QStringLiteral(") delavca ") + o.oznaka +
                    QLatin1Char(' ') + imeOsebe() +
                    QStringLiteral(" je šesta vrsta dohodka, obrazec jih sprejme pet!  - DOHODEK BO "
                                   "MANJKAL !!!"));
        }
        ++reza;
    }
}

std::span<const PoljaPrispevka> individualni::poljaDelojemalca()
{
    namespace s = payroll::sifraPrispevka;
    static const PoljaPrispevka polja[] = {
        {s::Delavca1, "aa072S", "aa072O"},
        {s::Delavca2, "aa071S", "aa071O"},
        {s::Delavca3, "aa074S", "aa074O"},
        {s::Delavca4, "aa073S", "aa073O"},
    };
    return polja;
}

std::span<const PoljaPrispevka> individualni::poljaDelodajalca()
{
    namespace s = payroll::sifraPrispevka;
    static const PoljaPrispevka polja[] = {
        {s::Delodajalca5, "aa082S1", "aa082O", "aa082SZ", "aa082SF"},
        {s::Delodajalca6, "aa081S2", "aa081O", "aa081SZ", "aa081SF"},
        {s::Delodajalca20, "aa081S2", "aa081O", "aa081SZ", "aa081SF"},
        {s::DelavcaNaBruto15, "aa081S1", "aa081O", "aa081SZ", "aa081SF"},
        {s::DelavcaNaBruto16, "aa081S1", "aa081O", "aa081SZ", "aa081SF"},
        {s::Delodajalca7, "aa084S", "aa084O"},
        {s::Delodajalca8, "aa083S", "aa083O"},
        {s::Delodajalca9, "aa085S", "aa085O"},
    };
    return polja;
}

std::span<const VrstaPosebnega> individualni::vrstePosebnih()
{
    namespace s = payroll::sifraPrispevka;
    static const VrstaPosebnega vrste[] = {
        {s::Podaljsano80, "1"}, {s::Podaljsano81, "2"}, {s::Podaljsano82, "3"},
        {s::Podaljsano83, "4"}, {s::Podaljsano84, "5"},
    };
    return vrste;
}

namespace
{

// The boxes of a code in `polja`, or none.
const PoljaPrispevka *poljaSifre(std::span<const PoljaPrispevka> polja, const QString &sifra)
{
    for (const PoljaPrispevka &p : polja)
        if (sifra == p.sifra)
            return &p;
    return nullptr;
}

} // namespace

void Prejemnik::prispevkiDelojemalca(const std::vector<std::pair<QString, Money>> &moji,
                                     const std::vector<std::pair<QString, Money>> &seznam)
{
    if (seznam.empty())
        return;
    for (const auto &[sifra, procent] : seznam) {
        const Money cc = prispevek(moji, sifra);
        pristej(m_vr, "aa075O", cc);
        if (const PoljaPrispevka *p = poljaSifre(poljaDelojemalca(), sifra)) {
            pisiZnesek(m_vr, p->stopnja, procent);
            pristej(m_vr, p->obracunano, cc);
        }
    }
    odstotek("aa071O", "aa071P");
    odstotek("aa072O", "aa072P");
    odstotek("aa073O", "aa073P");
    odstotek("aa074O", "aa074P");
    odstotek("aa075O", "aa075P");
}

void Prejemnik::davek(const DavekOsebe &d)
{
    pisiZnesek(m_vr, "aa091S1", zaokrozi(d.procent, m_zaokrozitev));
    pisiZnesek(m_vr, "aa091S2", Money());
    pristej(m_vr, "aa091O", zaokrozi(d.vrednost, m_zaokrozitev));
    odstotek("aa091O", "aa091P");
    pisiZnesek(m_vr, "aa092O", Money());
}

void Prejemnik::prispevkiDelodajalca(const std::vector<std::pair<QString, Money>> &moji,
                                     const std::vector<std::pair<QString, Money>> &seznam, bool regres)
{
    if (seznam.empty())
        return;
    Vrstica &vr = m_vr;
    for (const auto &[sifra, procent] : seznam) {
        const Money cc = prispevek(moji, sifra);
        pristej(vr, "aa086O", cc);
        if (const PoljaPrispevka *p = poljaSifre(poljaDelodajalca(), sifra)) {
            pisiZnesek(vr, p->stopnja, procent);
            pristej(vr, p->obracunano, cc);
            if (p->pavsal) {
                pisiZnesek(vr, p->pavsal, Money());
                pisiLogicno(vr, p->brezStopnje, false);
            }
        }
    }
    odstotek("aa081O", "aa081P");
    odstotek("aa082O", "aa082P");
    odstotek("aa083O", "aa083P");
    odstotek("aa084O", "aa084P");
    odstotek("aa085O", "aa085P");
    odstotek("aa086O", "aa086P");
    if (regres) {
        pisiZnesek(vr, "aa081S1", beriZnesek(vr, "aa081S2"));
        pisiZnesek(vr, "aa081S2", Money());
    }
}

void Prejemnik::posebniPrispevki(const std::vector<PosebniOsebe> &posebni)
{
    for (const PosebniOsebe &s : posebni) {
        const auto it = m_sif.prisp.find(s.sifra);
        if (it == m_sif.prisp.end())
            continue;
        const auto posebni = vrstePosebnih();
        if (s.sifra.compare(posebni.front().sifra) < 0 || s.sifra.compare(posebni.back().sifra) > 0)
            continue;
        pisiZnesek(m_vr, "aa101S", znesek(it->second.procent));
        pristej(m_vr, "aa101OP", s.osnova);
        pristej(m_vr, "aa101O", s.vrednost);
        pristej(m_vr, "aa101P", zmnozi(s.vrednost, m_delez, 2));
        for (const VrstaPosebnega &v : posebni)
            if (s.sifra == v.sifra)
                pisi("aa101TP", QString::fromLatin1(v.vrsta));
    }
}

// ---- The walk and the record ------------------------------------------------------------

QList<QVector<QVariant>> Rek1Gradnik::vrsticePrejemnikov(const db::Recordset &rs,
                                                         const std::vector<Oseba> &osebe,
                                                         const std::vector<VsoteOsebe> &vsote)
{
    // The paid share: the percentage field over 100, to four decimals.
    const Money f = zmnozi(beriStevilo(m_vhod.procentPrispevkov), Money::fromRaw(100), 4);
    const bool kPA = jePA(m_vhod.vrstaObracuna);
    const bool regres = m_a010XML == QLatin1String("1090");
    const SeznamiPrispevkov seznami = seznamiPrispevkov(*m_sif);

    const int n = int(osebe.size());
    if (m_klici.zacetek)
        m_klici.zacetek(n);
    // The header row carries the first recipient.
    Vrstica vr{rs, QVector<QVariant>(rs.fieldCount())};
    for (int k = 0; k < rs.fieldCount(); ++k)
        vr.v[k] = rs.value(k);
    Prejemnik prejemnik(vr, *m_sif, f, m_vhod.zaokrObrazec,
                        [this](const QString &b, int g, const QString &n) { sporoci(b, g, n); });
    QList<QVector<QVariant>> vrstice;
    for (int i = 0; i < n; ++i) {
        if (m_klici.prekinjeno && m_klici.prekinjeno())
            break;
        const Oseba &o = osebe[size_t(i)];
        const VsoteOsebe &v = vsote[size_t(i)];
        if (m_klici.napredek)
            m_klici.napredek(o.oznaka, i, n);
        dogodki();
        // A recipient is a run of records with one tax number and one non-resident flag.
        if (i == 0) {
            m_izid.prejemnikov = 1;
        } else if (o.davcna != osebe[size_t(i - 1)].davcna ||
                   o.nerezident != osebe[size_t(i - 1)].nerezident) {
            vrstice.append(std::move(vr.koncaj()));
            vr.v = QVector<QVariant>(rs.fieldCount());
            ++m_izid.prejemnikov;
        }
        prejemnik.identiteta(o, m_a010, m_a011, m_a012);
        prejemnik.osnovePrispevkov(v.vrstice, kPA);
        prejemnik.skupineDohodka(v.skupine, o);
        prejemnik.prispevkiDelojemalca(v.prispevki, seznami.delojemalcev);
        dogodki();
        prejemnik.davek(v.davek);
        prejemnik.prispevkiDelodajalca(v.prispevki, seznami.delodajalcev, regres);
        dogodki();
        prejemnik.posebniPrispevki(v.posebni);
        dogodki();
    }
    if (m_klici.prekinjeno && m_klici.prekinjeno())
        m_izid.prekinjen = true;
    vrstice.append(std::move(vr.koncaj()));
    return vrstice;
}

void Rek1Gradnik::analitika(db::Recordset &rs)
{
    namespace sp = rv::sporocilo;
    const std::vector<Oseba> osebe = osebeAnalitike();
    if (osebe.empty())
        return;
    if (!izpolnjen(osebe[0].davcna)) {
        sporoci(QStringLiteral("Davčna številka delavca ") + osebe[0].oznaka +
                    QStringLiteral(" ne sme biti prazna! Priprava individualnih podatkov je prekinjena! "),
                sp::OK | sp::Kriticno, QStringLiteral("Priprava je prekinjena"));
        m_izid.ustavljen = true;
        return;
    }
    const std::vector<VsoteOsebe> vsote = vsoteOseb(osebe);
    QList<QVector<QVariant>> vrstice = vrsticePrejemnikov(rs, osebe, vsote);

    // The rows become the record, its current row the last.
    db::QueryResult zapis;
    for (int k = 0; k < rs.fieldCount(); ++k) {
        db::ColumnInfo c;
        c.name = rs.field(k).name;
        c.type = rs.field(k).type;
        c.definedSize = rs.field(k).definedSize;
        zapis.columns.append(c);
    }
    zapis.rows = std::move(vrstice);
    rs.openFromResult(std::move(zapis), nullptr, QString(), db::adLockBatchOptimistic);
    rs.moveLast();
}

} // namespace returns::rek1
