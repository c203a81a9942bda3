// The individual part of the REK-1 return: one row per recipient (a run of
// employee records with the same tax number and non-resident flag), its sums
// read once per return, grouped by employee and code.

#include "Rek1Gradnik.h"
#include "Rek1Pomoc.h"
#include "Rek1Sifrant.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/Sporocilo.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace returns::rek1
{

using namespace pomoc;

namespace
{
struct VrsticaOsebe {
    QString vp;
    Money vrednost, neizplacano;
};
struct SkupinaOsebe {
    QString sdoh;
    Money svrednost;
};
struct PosebniOsebe {
    QString sifra;
    Money vrednost, osnova;
};
struct DavekOsebe {
    Money procent, vrednost;
};
// The recipients' people by their position in the list of people: each read grouped by person
// finds a person's position once for his consecutive rows, and the walk takes his sums by position.
class PoOsebah
{
public:
    explicit PoOsebah(const std::vector<Celice> &osebe)
    {
        mesta.reserve(qsizetype(osebe.size()));
        prvo.resize(osebe.size());
        for (size_t i = 0; i < osebe.size(); ++i) {
            const auto it = mesta.constFind(osebe[i].niz(0));
            prvo[i] = it == mesta.constEnd() ? int(i) : *it;
            if (it == mesta.constEnd())
                mesta.insert(osebe[i].niz(0), int(i));
        }
    }
    // The position of person `oznaka`'s sums, -1 for a person not in the list.
    int operator()(const QString &oznaka)
    {
        if (!m_znan || oznaka != m_oznaka) {
            m_mesto = mesta.value(oznaka, -1);
            m_oznaka = oznaka;
            m_znan = true;
        }
        return m_mesto;
    }
    // Where the sums of the list's i-th person are (the first of his entries).
    int mesto(size_t i) const { return prvo[i]; }

private:
    QHash<QString, int> mesta;
    std::vector<int> prvo;
    QString m_oznaka;
    bool m_znan = false;
    int m_mesto = -1;
};
} // namespace

void Rek1Gradnik::analitika(db::Recordset &rs)
{
    namespace sp = rv::sporocilo;
    const int z = m_vhod.zaokrObrazec;
    // The paid share: the percentage field over 100, to four decimals.
    const Money f = zmnozi(beriStevilo(m_vhod.procentPrispevkov), Money::fromRaw(100), 4);
    const bool kPA = jePA(m_vhod.vrstaObracuna);

    QVariantList p;
    const QString F = filter(QString(), p);
    const db::CellResult celiceOseb = m_cn.queryCells(
        stavek(
            QStringLiteral(
                "select oznaka, davcna, nerezident, davcna_upravao, ime, priimek, drzava, mednarodnaodlocba, "
                "stopnjadohodnine, detasiran, ht, invalid from sifzaposleni where oznaka in (select delavec "
                "from prometvp where vrednost>0 and ") +
            F + QStringLiteral(") order by davcna, oznaka")),
        p);
    std::vector<Celice> osebe;
    osebe.reserve(size_t(celiceOseb.table.rowCount));
    celiceOseb.table.forEachRow([&osebe](const db::Cell *c) { osebe.push_back({c}); });
    if (osebe.empty())
        return;
    if (!izpolnjen(osebe[0].niz(1))) {
        sporoci(QStringLiteral("Davčna številka delavca ") + osebe[0].niz(0) +
                    QStringLiteral(" ne sme biti prazna! Priprava individualnih podatkov je prekinjena! "),
                sp::OK | sp::Kriticno, QStringLiteral("Priprava je prekinjena"));
        m_izid.ustavljen = true;
        return;
    }

    // Sums of every person, one read each, kept by the person's position.
    const size_t stOseb = osebe.size();
    PoOsebah mesto(osebe);
    std::vector<std::vector<VrsticaOsebe>> vrstice(stOseb);
    zaVsakoVrstico(
        m_cn,
        stavek(QStringLiteral("select delavec, vp, sum(vrednost), sum(neizplacano) from prometvp where ") +
               F + QStringLiteral(" group by delavec, vp")),
        p, [&](const Celice &v) {
            if (const int k = mesto(v.niz(0)); k >= 0)
                vrstice[size_t(k)].push_back({v.niz(1), v.znesek(2), v.znesek(3)});
        });
    // Every pay type of unpaid absence and of the minimum-wage difference stays out of the income groups.
    std::vector<std::vector<SkupinaOsebe>> skupine(stOseb);
    zaVsakoVrstico(
        m_cn,
        stavek(QStringLiteral("select delavec, sk_za_doh, sum(vrednost+neizplacano) from prometvp where ") +
               F +
               QStringLiteral(" and vp not in (select sifra from vp where bon='I' or bon='M') group by "
                              "delavec, sk_za_doh order by delavec, sk_za_doh")),
        p, [&](const Celice &v) {
            if (const int k = mesto(v.niz(0)); k >= 0)
                skupine[size_t(k)].push_back({v.niz(1), v.znesek(2)});
        });
    // Some ten codes per person: a short list, searched in order, costs less than a tree.
    std::vector<std::vector<std::pair<QString, Money>>> prispevki(stOseb);
    zaVsakoVrstico(
        m_cn,
        stavek(QStringLiteral("select delavec, sifra, sum(vrednost), sum(neplacano) from prometp where ") +
               F + QStringLiteral(" group by delavec, sifra")),
        p, [&](const Celice &v) {
            const int k = mesto(v.niz(0));
            if (k < 0)
                return;
            auto &moji = prispevki[size_t(k)];
            const QString sifra = v.niz(1);
            const Money m = v.znesek(2) + v.znesek(3);
            const auto it =
                std::find_if(moji.begin(), moji.end(), [&](const auto &e) { return e.first == sifra; });
            if (it == moji.end())
                moji.emplace_back(sifra, m);
            else
                it->second = m;
        });
    std::vector<DavekOsebe> davki(stOseb);
    zaVsakoVrstico(
        m_cn,
        stavek(QStringLiteral("select delavec, max(procent), sum(vrednost) from prometp where tip='5' and ") +
               F + QStringLiteral(" group by delavec")),
        p, [&](const Celice &v) {
            if (const int k = mesto(v.niz(0)); k >= 0)
                davki[size_t(k)] = {v.znesek(1), v.znesek(2)};
        });
    std::vector<std::vector<PosebniOsebe>> posebni(stOseb);
    zaVsakoVrstico(
        m_cn,
        stavek(QStringLiteral(
                   "select delavec, sifra, sum(vrednost), sum(osnova) from prometp where ben='D' and ") +
               F + QStringLiteral(" group by delavec, sifra order by delavec, sifra")),
        p, [&](const Celice &v) {
            if (const int k = mesto(v.niz(0)); k >= 0)
                posebni[size_t(k)].push_back({v.niz(1), v.znesek(2), v.znesek(3)});
        });

    std::vector<std::pair<QString, Money>> seznamDelojemalcev, seznamDelodajalcev;
    for (const auto &[sifra, pr] : m_sif->prisp) {
        if (pr.tip == QLatin1String("1") || pr.tip == QLatin1String("3"))
            seznamDelojemalcev.emplace_back(sifra, znesek(pr.procent));
        if (Rek1Sifrant::delodajalcev(pr) && sifra != QLatin1String("10") && sifra != QLatin1String("11"))
            seznamDelodajalcev.emplace_back(sifra, znesek(pr.procent));
    }

    const int n = int(osebe.size());
    if (m_klici.zacetek)
        m_klici.zacetek(n);
    QString prejDs = osebe[0].niz(1);
    bool prejNer = logicno(osebe[0].value(2));
    // The header row carries the first recipient; the rows join the record at the end.
    Vrstica vr{rs, QVector<QVariant>(rs.fieldCount())};
    for (int k = 0; k < rs.fieldCount(); ++k)
        vr.v[k] = rs.value(k);
    QList<QVector<QVariant>> vrsticeZapisa;
    auto odstotek = [&](const char *o, const char *pp) {
        pisiZnesek(vr, pp, zmnozi(beriZnesek(vr, o), f, 2));
    };

    for (int i = 0; i < n; ++i) {
        if (m_klici.prekinjeno && m_klici.prekinjeno())
            break;
        const Celice &o = osebe[size_t(i)];
        const QString oznaka = o.niz(0), ds = o.niz(1);
        const bool ner = logicno(o.value(2));
        if (m_klici.napredek)
            m_klici.napredek(oznaka, i, n);
        dogodki();
        if (i == 0) {
            m_izid.prejemnikov = 1;
        } else if (ds != prejDs || ner != prejNer) {
            vrsticeZapisa.append(std::move(vr.koncaj()));
            vr.v = QVector<QVariant>(rs.fieldCount());
            ++m_izid.prejemnikov;
        }

        // Identity.
        pisi(vr, "a010", m_a010);
        pisi(vr, "a011", m_a011);
        pisi(vr, "a012", m_a012);
        pisi(vr, "aa001", ds);
        pisi(vr, "aa003", (o.niz(4) + QLatin1Char(' ') + o.niz(5)).left(30));
        pisiLogicno(vr, "aa005", false);
        const Money stopnja = znesek(o.value(8));
        if (ner) {
            pisi(vr, "aa004", QStringLiteral("N"));
            if (o.niz(3).startsWith(QLatin1Char('D'))) {
                pisi(vr, "aa001", QString());
                pisi(vr, "aa002", ds);
            }
            const QString drz = zubs::trimBlanks(o.niz(6));
            bool stevilka = false;
            drz.toDouble(&stevilka);
            pisi(vr, "aa004a", stevilka ? o.niz(6).left(3) : QString());
            if (izpolnjen(o.niz(7)) && stopnja > Money() && stopnja < Money::fromInt(25))
                pisiLogicno(vr, "aa005", true);
        } else {
            pisi(vr, "aa004", QStringLiteral("R"));
            pisi(vr, "aa004a", QString());
        }
        const QString ht = o.niz(10);
        pisiLogicno(vr, "aa011", logicno(o.value(9)));
        pisiLogicno(vr, "aa012", ht == QLatin1String("2"));
        pisiLogicno(vr, "aa013", ht == QLatin1String("3"));
        pisiLogicno(vr, "aa014", znesek(o.value(11)) == Money::fromInt(101));
        pisiLogicno(vr, "aa015", ht == QLatin1String("5") || ht == QLatin1String("4"));
        pisiLogicno(vr, "aa016", ht == QLatin1String("6"));

        // Bases of the pay lines that bear contributions.
        const size_t kje = size_t(mesto.mesto(size_t(i)));
        for (const VrsticaOsebe &v : vrstice[kje]) {
            const auto it = m_sif->vp.constFind(v.vp);
            if (it == m_sif->vp.constEnd() || !izpolnjen(it->skPrisp))
                continue;
            pristej(vr, kPA ? "aa062P01" : "aa062P04", v.vrednost);
            const QString &bon = it->bon;
            if (bon == QLatin1String("B") || bon == QLatin1String("S"))
                pristej(vr, "aa062P04", v.neizplacano);
            else if (bon == QLatin1String("M"))
                pristej(vr, "aa062P02", v.neizplacano);
            else if (bon == QLatin1String("I"))
                pristej(vr, "aa062P03", v.neizplacano);
        }

        // Income groups into five slots.
        static const char *const kode[] = {"aa051a", "aa051b", "aa051c", "aa051d", "aa051e"};
        static const char *const zneski[] = {"aa052a", "aa052b", "aa052c", "aa052d", "aa052e"};
        int reza = 1;
        for (const SkupinaOsebe &g : skupine[kje]) {
            if (!(g.svrednost > Money()) || g.sdoh.compare(QStringLiteral("0")) <= 0)
                continue;
            const auto d = m_sif->doh.constFind(g.sdoh);
            if (d == m_sif->doh.constEnd())
                continue;
            // Named only in a warning.
            auto imeOsebe = [&o] { return o.niz(5) + QLatin1Char(' ') + o.niz(4); };
            if (!izpolnjen(*d))
                sporoci(QStringLiteral("ŠIFRA DOHODNINE (") + g.sdoh +
                            QStringLiteral(") nima vnešene Šifre za obrazec! V PODATKIH SO NAPAKE : ") +
                            imeOsebe() + QStringLiteral("  - DOHODEK BO MANJKAL !!!"),
                        sp::OK | sp::Kriticno, QStringLiteral("OPOZORILO!"));
            if (reza <= 5) {
                pisi(vr, kode[reza - 1], *d);
                pristej(vr, zneski[reza - 1], g.svrednost);
            } else {
                // The form has five slots; a further group would vanish unseen.
                sporoci(QStringLiteral("ŠIFRA DOHODNINE (") + g.sdoh + QStringLiteral(") delavca ") + oznaka +
                            QLatin1Char(' ') + imeOsebe() +
                            QStringLiteral(" je šesta vrsta dohodka, obrazec jih sprejme pet!  - DOHODEK BO "
                                           "MANJKAL !!!"),
                        sp::OK | sp::Kriticno, QStringLiteral("OPOZORILO!"));
            }
            ++reza;
        }

        // Employee contributions.
        const std::vector<std::pair<QString, Money>> &moji = prispevki[kje];
        auto c = [&](const QString &sifra) {
            const auto it =
                std::find_if(moji.begin(), moji.end(), [&](const auto &e) { return e.first == sifra; });
            return it == moji.end() ? Money() : it->second;
        };
        if (!seznamDelojemalcev.empty()) {
            for (const auto &[sifra, procent] : seznamDelojemalcev) {
                const Money cc = c(sifra);
                pristej(vr, "aa075O", cc);
                const char *s = nullptr, *oo = nullptr;
                if (sifra == QLatin1String("01"))
                    s = "aa072S", oo = "aa072O";
                else if (sifra == QLatin1String("02"))
                    s = "aa071S", oo = "aa071O";
                else if (sifra == QLatin1String("03"))
                    s = "aa074S", oo = "aa074O";
                else if (sifra == QLatin1String("04"))
                    s = "aa073S", oo = "aa073O";
                if (s) {
                    pisiZnesek(vr, s, procent);
                    pristej(vr, oo, cc);
                }
            }
            odstotek("aa071O", "aa071P");
            odstotek("aa072O", "aa072P");
            odstotek("aa073O", "aa073P");
            odstotek("aa074O", "aa074P");
            odstotek("aa075O", "aa075P");
        }
        dogodki();

        // Income tax.
        const DavekOsebe dav = davki[kje];
        pisiZnesek(vr, "aa091S1", zaokrozi(dav.procent, z));
        pisiZnesek(vr, "aa091S2", Money());
        pristej(vr, "aa091O", zaokrozi(dav.vrednost, z));
        odstotek("aa091O", "aa091P");
        pisiZnesek(vr, "aa092O", Money());

        // Employer contributions.
        if (!seznamDelodajalcev.empty()) {
            for (const auto &[sifra, procent] : seznamDelodajalcev) {
                const Money cc = c(sifra);
                pristej(vr, "aa086O", cc);
                if (sifra == QLatin1String("05")) {
                    pisiZnesek(vr, "aa082S1", procent);
                    pristej(vr, "aa082O", cc);
                    pisiZnesek(vr, "aa082SZ", Money());
                    pisiLogicno(vr, "aa082SF", false);
                } else if (sifra == QLatin1String("06") || sifra == QLatin1String("20") ||
                           sifra == QLatin1String("15") || sifra == QLatin1String("16")) {
                    const bool s1 = sifra == QLatin1String("15") || sifra == QLatin1String("16");
                    pisiZnesek(vr, s1 ? "aa081S1" : "aa081S2", procent);
                    pristej(vr, "aa081O", cc);
                    pisiZnesek(vr, "aa081SZ", Money());
                    pisiLogicno(vr, "aa081SF", false);
                } else if (sifra == QLatin1String("07")) {
                    pisiZnesek(vr, "aa084S", procent);
                    pristej(vr, "aa084O", cc);
                } else if (sifra == QLatin1String("08")) {
                    pisiZnesek(vr, "aa083S", procent);
                    pristej(vr, "aa083O", cc);
                } else if (sifra == QLatin1String("09")) {
                    pisiZnesek(vr, "aa085S", procent);
                    pristej(vr, "aa085O", cc);
                }
            }
            odstotek("aa081O", "aa081P");
            odstotek("aa082O", "aa082P");
            odstotek("aa083O", "aa083P");
            odstotek("aa084O", "aa084P");
            odstotek("aa085O", "aa085P");
            odstotek("aa086O", "aa086P");
            if (m_a010XML == QLatin1String("1090")) {
                pisiZnesek(vr, "aa081S1", beriZnesek(vr, "aa081S2"));
                pisiZnesek(vr, "aa081S2", Money());
            }
        }
        dogodki();

        // Special contributions of codes 80 to 84.
        for (const PosebniOsebe &s : posebni[kje]) {
            const auto it = m_sif->prisp.find(s.sifra);
            if (it == m_sif->prisp.end())
                continue;
            if (s.sifra.compare(QStringLiteral("80")) < 0 || s.sifra.compare(QStringLiteral("84")) > 0)
                continue;
            pisiZnesek(vr, "aa101S", znesek(it->second.procent));
            pristej(vr, "aa101OP", s.osnova);
            pristej(vr, "aa101O", s.vrednost);
            pristej(vr, "aa101P", zmnozi(s.vrednost, f, 2));
            static const char *const tp[] = {"80", "81", "82", "83", "84"};
            for (int k = 0; k < 5; ++k)
                if (s.sifra == QLatin1String(tp[k]))
                    pisi(vr, "aa101TP", QString(QChar(u'1' + k)));
        }

        dogodki();
        prejDs = ds;
        prejNer = ner;
    }
    if (m_klici.prekinjeno && m_klici.prekinjeno())
        m_izid.prekinjen = true;
    vrsticeZapisa.append(std::move(vr.koncaj()));
    db::QueryResult zapis;
    for (int k = 0; k < rs.fieldCount(); ++k) {
        db::ColumnInfo c;
        c.name = rs.field(k).name;
        c.type = rs.field(k).type;
        c.definedSize = rs.field(k).definedSize;
        zapis.columns.append(c);
    }
    zapis.rows = std::move(vrsticeZapisa);
    rs.openFromResult(std::move(zapis), nullptr, QString(), db::adLockBatchOptimistic);
    rs.moveLast();
}

} // namespace returns::rek1
