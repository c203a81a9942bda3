// Writing an employee's result: what the advance withheld, the contributions, the tax advance, the
// lines and bonuses, and the deductions posted.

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
    if (z.drugidelodajalec || nerezidentPavsal) {
        osnova = brezPrispevkov;
        akontacija = odstotek(osnova, z.stopnjadohodnine, m_dec);
    } else if (poLestvici(m_obr.tip, m_obr.nacindoh)) {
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

} // namespace payroll::calc
