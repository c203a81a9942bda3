// Valuing an employee's lines: each line's amount, the bonuses, the difference up to the minimum
// wage, and the bases of the contributions.

#include "IzracunPlace.h"

#include "IzracunPlaceInternal.h"
#include "Prispevki.h"
#include "Stavek.h"
#include "Zneski.h"

#include <map>
#include <tuple>

namespace payroll::calc
{

using namespace izracun;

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

} // namespace payroll::calc
