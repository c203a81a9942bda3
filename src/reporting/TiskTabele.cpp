#include "TiskTabele.h"

#include "Izpis.h"
#include "Session.h"
#include "Vrednost.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"

#include <QHash>
#include <cmath>
#include <utility>

namespace reporting
{

namespace
{
// A block's section name with its number ("TELO_INIT1"), made once per name and number: a block's
// sections are run for every record.
QString imeBlokaTabele(const char16_t *vzorec, int n)
{
    thread_local QHash<std::pair<const void *, int>, QString> imena;
    const std::pair<const void *, int> kljuc(vzorec, n);
    auto it = imena.constFind(kljuc);
    if (it == imena.constEnd())
        it = imena.insert(kljuc, QString::fromUtf16(vzorec).arg(n));
    return *it;
}
} // namespace

namespace
{

// A count read from a definition, held inside what an int takes.
int omejenoCelo(double d, int najmanj, int najvec)
{
    return int(std::lround(qBound(double(najmanj), d, double(najvec))));
}

bool jeNE(const QString &v)
{
    return v.trimmed().compare(QStringLiteral("NE"), Qt::CaseInsensitive) == 0;
}
} // namespace

void TiskTabele::GENCRTA(const QString &hcrta)
{
    QString seznam = hcrta;
    QString vzorec = zubs::vzemiDel(seznam);
    if (vzorec.trimmed().isEmpty())
        return;
    vzorec.replace(u'-', u'=');
    // The rule's text is repeated across the table.
    QString crta = vzorec;
    const double sirina = desniRob - leviRob;
    while (m_i.cilj->sirinaBesedila(crta + vzorec) <= sirina && crta.size() < 1000)
        crta += vzorec;
    m_i.nastavi(sCurrentX, leviRob);
    m_i.klici(sPrint, crta);
}

void TiskTabele::pozabi()
{
    for (auto &p : m_pisavePolj)
        p.clear();
    m_konciStrani.clear();
    m_naslovi.clear();
    m_stolpciBlokov.clear();
}

void TiskTabele::dokfont(const QString &sekcija)
{
    // A report for a line printer keeps its one fixed font, in a preview too.
    if (m_i.genericAPIdef)
        return;
    QHash<QString, PisavaPolj> &pisave = m_pisavePolj[m_i.okno.lezece ? 1 : 0];
    auto it = pisave.constFind(sekcija);
    if (it == pisave.constEnd()) {
        PisavaPolj p;
        QString spec;
        if (m_i.okno.lezece)
            spec = m_i.kljuc(sekcija, QStringLiteral("PFL"));
        if (spec.trimmed().isEmpty())
            spec = m_i.kljuc(sekcija, QStringLiteral("PF"));
        p.prazna = spec.trimmed().isEmpty();
        if (!p.prazna) {
            p.ime = zubs::vzemiDel(spec).trimmed();
            p.velikost = vodilnoStevilo(zubs::vzemiDel(spec));
        }
        it = pisave.insert(sekcija, p);
    }
    if (it->prazna)
        return;
    const QString &ime = it->ime;
    const double velikost = it->velikost;
    if (!ime.isEmpty() && ime != m_i.cilj->pisava.family())
        m_i.nastavi(QStringLiteral("FontName"), ime);
    if (velikost > 0 && velikost != m_i.cilj->pisava.pointSizeF())
        m_i.nastavi(QStringLiteral("FontSize"), velikost);
    if (m_i.cilj->pisava.bold())
        m_i.nastavi(QStringLiteral("FontBold"), false);
    if (m_i.cilj->pisava.italic())
        m_i.nastavi(QStringLiteral("FontItalic"), false);
    if (m_i.cilj->pisava.underline())
        m_i.nastavi(QStringLiteral("FontUnderline"), false);
}

void TiskTabele::DOKPostaviSirine(const QString &sekcija)
{
    leviRob = std::nearbyint(
        m_i.steviloVObsegu(sekcija, QStringLiteral("PX"), -Izpis::MejaRobaMm, Izpis::MejaRobaMm) *
        TwipovNaMm);
    const double npd = vodilnoStevilo(m_i.pretvori(m_i.kljuc(sekcija, QStringLiteral("NP"))));
    if (npd > Izpis::MejaBlokov)
        m_i.celoVObsegu(sekcija, QStringLiteral("NP"), -1, Izpis::MejaBlokov);
    const int np = omejenoCelo(npd, 0, Izpis::MejaBlokov);
    sirine = QVector<double>(np);
    naslovi = QVector<QString>(np);
    vsote = QVector<QVariant>(np);
    levo = desno = sredina = QVector<double>(np);
    dokfont(sekcija);
    razmik = double(qint16(1.5 * m_i.cilj->sirinaBesedila(QStringLiteral("H"))));
    double x = leviRob;
    // The headings' items as written, split once per definition; only their placeholders are filled per
    // record.
    std::vector<QStringList> &zapisani = m_naslovi[sekcija];
    while (int(zapisani.size()) < np) {
        QString seznam = u'\'' + m_i.kljuc(sekcija, QStringLiteral("P%1").arg(zapisani.size() + 1)) + u'\'';
        QStringList deli;
        while (!seznam.isEmpty())
            deli << zubs::vzemiDel(seznam);
        zapisani.push_back(std::move(deli));
    }
    for (int i = 0; i < np; ++i) {
        QStringList deli = zapisani[size_t(i)];
        for (QString &d : deli)
            d = m_i.pretvoriZaIzpis(d);
        naslovi[i] = deli.join(QStringLiteral("\r\n"));
        double s = 0;
        for (const QString &d : deli)
            s = qMax(s, m_i.cilj->sirinaBesedila(d));
        // Widths are whole twips; a wide table keeps its width instead of wrapping round.
        sirine[i] = std::trunc(s * m_i.skalaX);
        x += sirine[i] + razmik;
    }
    desniRob = np > 0 ? x - razmik : leviRob;
}

double TiskTabele::pt(const QString &besedilo, double X, double s, double sep)
{
    const double zacetekY = m_i.cilj->currentY;
    QString t = besedilo;
    if (!m_i.kodnaStran.trimmed().isEmpty() && m_i.kodnaStran.trimmed() != u"000")
        t = zubs::vDOS(t, m_i.kodnaStran.trimmed());
    const bool desno = t.startsWith(u' ');
    const QString b = desno ? t.trimmed() : t;
    const QStringList vrstice = b.contains(u'\r') ? b.split(QStringLiteral("\r\n")) : QStringList{b};
    double y = zacetekY;
    const double h = m_i.cilj->visinaBesedila(QStringLiteral("X"));
    for (qsizetype k = 0; k < vrstice.size(); ++k) {
        const QString &v = vrstice.at(k);
        if (k > 0 && y + h > m_i.cilj->visinaStrani() * m_i.skalaY) {
            // A cell that runs past the page end continues on the next page.
            double vrhTabele = vrh;
            if (m_i.Nova_stran(rezerviranihVrstic, vrhTabele, trenutniBlok)) {
                vrh = vrhTabele;
                y = m_i.cilj->currentY;
            }
        }
        if (m_i.cilj->currentY != y)
            m_i.nastavi(sCurrentY, y);
        m_i.nastavi(sCurrentX, desno ? X + s - m_i.cilj->sirinaBesedila(v) : X);
        m_i.cilj->izpisiCelico(v);
        dnoVrstice = qMax(dnoVrstice, y);
        y += h;
    }
    if (vrstice.size() > 1)
        m_i.nastavi(sCurrentY, zacetekY);
    return X + s + sep;
}

void TiskTabele::dokPolja(const QString &sekcija)
{
    // Headings repeated after a page break are drawn in the fields' font, as on the
    // first page, not in whatever font the page heading left current.
    dokfont(sekcija);
    const double zacetek = m_i.cilj->currentY;
    double X = leviRob;
    dnoVrstice = zacetek;
    for (int i = 0; i < naslovi.size(); ++i)
        X = pt(naslovi[i], X, sirine[i], razmik);
    if (!naslovi.isEmpty()) {
        m_i.nastavi(sCurrentY, dnoVrstice);
        m_i.klici(sPrint, QString());
    }
    if (!m_i.kljuc(sekcija, QStringLiteral("gltext1")).trimmed().isEmpty()) {
        for (int k = 1;; ++k) {
            QString g = m_i.kljuc(sekcija, QStringLiteral("gltext%1").arg(k));
            if (g.trimmed().isEmpty())
                break;
            const double dy = vodilnoStevilo(zubs::vzemiDel(g));
            const QString st = m_i.pretvoriZaIzpis(zubs::vzemiDel(g));
            const int vr = omejenoCelo(vodilnoStevilo(zubs::vzemiDel(g)), -1, Izpis::MejaBlokov);
            const int c1 = omejenoCelo(vodilnoStevilo(zubs::vzemiDel(g)), -1, Izpis::MejaBlokov);
            const int c2 = omejenoCelo(vodilnoStevilo(zubs::vzemiDel(g)), -1, Izpis::MejaBlokov);
            const QString f = zubs::vzemiDel(g);
            const double fs = f.trimmed().isEmpty() ? 1 : vodilnoStevilo(f);
            const bool crta = zubs::vzemiDel(g).trimmed() == u"-";
            m_i.gltext(std::nearbyint(zacetek + dy), st, vr, c1, c2, fs, crta);
        }
    }
    if (!naslovi.isEmpty()) {
        m_i.nastavi(sCurrentX, leviRob);
        m_i.klici(sLine, QVariantList{QVariantList{}, QVariantList{desniRob, m_i.cilj->currentY}});
        m_i.nastavi(sCurrentY, m_i.cilj->currentY + 10);
    }
}

void TiskTabele::SEPcrte(double dy)
{
    if (sirine.isEmpty())
        return;
    const double dno = m_i.cilj->currentY;
    double x = leviRob;
    for (int i = 0; i + 1 < sirine.size(); ++i) {
        x += sirine[i] + razmik;
        const double xs = std::nearbyint(x - razmik / 2);
        m_i.klici(sLine, QVariantList{QVariantList{xs, dy}, QVariantList{xs, dno}});
    }
    m_i.nastavi(sCurrentY, dno);
}

void TiskTabele::razcleni(int n)
{
    const QString sekcija = imeBlokaTabele(u"POLJA%1", n);
    // Read once per definition and column count: a block is laid out for every record of a loop.
    auto znani = m_stolpciBlokov.constFind(sekcija);
    if (znani != m_stolpciBlokov.constEnd() && znani->size() == sirine.size()) {
        m_stolpci = *znani;
        return;
    }
    m_stolpci = QVector<Stolpec>(sirine.size());
    for (int i = 0; i < sirine.size(); ++i) {
        Stolpec &s = m_stolpci[i];
        QString seznam = m_i.kljuc(sekcija, QStringLiteral("P%1D").arg(i + 1));
        s.izraz = zubs::vzemiDel(seznam);
        if (!seznam.isEmpty()) {
            s.imaObliko = true;
            s.oblika = zubs::vzemiDel(seznam);
            s.oblikaBrezPresledkov = s.oblika.trimmed();
            if (s.oblika.trimmed().compare(QStringLiteral("BOOL"), Qt::CaseInsensitive) == 0) {
                s.bool_ = true;
                s.da = zubs::vzemiDel(seznam);
                // The total marker follows the false text only when the cell shows it;
                // the list is kept whole and split per value below.
                s.vsota = seznam;
            } else {
                s.vsota = seznam;
            }
        }
    }
    m_stolpciBlokov.insert(sekcija, m_stolpci);
}

QString TiskTabele::besediloCelice(const Stolpec &s, const QVariant &v) const
{
    if (!s.imaObliko)
        return vBesedilo(v);
    QString t;
    if (s.bool_) {
        const bool res =
            v.metaType().id() == QMetaType::Bool ? v.toBool() : (jeStevilo(v) && vDouble(v) == -1);
        if (res) {
            t = s.da;
        } else {
            QString ostanek = s.vsota;
            t = zubs::vzemiDel(ostanek);
        }
    } else {
        try {
            t = oblikuj(v, s.oblikaBrezPresledkov);
        } catch (const std::exception &) {
            t = vBesedilo(v);
        }
    }
    if (s.oblika.startsWith(u' '))
        t.prepend(u' ');
    return t;
}

QString TiskTabele::vStolpec(const QString &besedilo, double X, double sirina) const
{
    // Only a left-aligned text that would run past the right margin (as wide as the left
    // one) is wrapped, within its column, so that a long path never leaves the page.
    if (m_i.genericNacin || besedilo.startsWith(u' ') || besedilo.contains(u'\r') || besedilo.contains(u'\n'))
        return besedilo;
    const double meja = m_i.cilj->sirinaStrani() - m_i.leviRob;
    if (X + m_i.cilj->sirinaBesedila(besedilo) <= meja)
        return besedilo;
    const double siroko = qMax(m_i.cilj->sirinaBesedila(QStringLiteral("W")), qMin(sirina, meja - X));
    QStringList vrstice;
    QString ostanek = besedilo;
    while (!ostanek.isEmpty()) {
        qsizetype n = 1;
        while (n < ostanek.size() && m_i.cilj->sirinaBesedila(ostanek.left(n + 1)) <= siroko)
            ++n;
        if (n < ostanek.size()) {
            // A break after a separator of a path or of words, where one stands in the line.
            for (qsizetype k = n; k > n / 2; --k) {
                if (QStringLiteral("\\/ -_.").contains(ostanek.at(k - 1))) {
                    n = k;
                    break;
                }
            }
        }
        vrstice << ostanek.left(n);
        ostanek = ostanek.mid(n);
    }
    return vrstice.join(QStringLiteral("\r\n"));
}

void TiskTabele::vrstica(int n)
{
    double X = std::nearbyint(leviRob);
    dnoVrstice = m_i.cilj->currentY;
    dokfont(imeBlokaTabele(u"POLJA%1", n));
    const bool natisni = n > 1 || !m_i.DOKBREZPOSTAVK;
    for (int i = 0; i < m_stolpci.size(); ++i) {
        const Stolpec &s = m_stolpci[i];
        const QVariant v = m_i.rspolje(s.izraz);
        QString vsota = s.vsota;
        if (natisni) {
            X = pt(vStolpec(besediloCelice(s, v), X, sirine[i]), X, sirine[i], razmik);
            if (s.bool_) {
                const bool res =
                    v.metaType().id() == QMetaType::Bool ? v.toBool() : (jeStevilo(v) && vDouble(v) == -1);
                if (!res)
                    zubs::vzemiDel(vsota);
            }
        } else if (s.bool_) {
            // Only the expression and the format are taken off a cell that is not printed.
            vsota = s.da + u',' + s.vsota;
        }
        if (vsota == u"S2") {
            Money m;
            try {
                m = vZnesek(v).round(2, Money::Rounding::HalfAwayFromZero);
            } catch (const std::exception &) {
            }
            vsote[i] = QVariant::fromValue(vZnesek(vsote[i]) + m);
        } else if (vsota == u"S" && !jePrazna(v)) {
            try {
                vsote[i] = QVariant::fromValue(vZnesek(vsote[i]) + vZnesek(v));
            } catch (const std::exception &) {
            }
        }
    }
    if (!m_stolpci.isEmpty() && natisni) {
        m_i.nastavi(sCurrentY, dnoVrstice);
        m_i.klici(sPrint, QString());
        m_i.SEKCIJA(imeBlokaTabele(u"TELO_ZAPOSTAVKO%1", n));
    }
}

void TiskTabele::DOKtelo(const QString &se)
{
    grupaTece = false;
    const int nrs = m_i.celoVObsegu(se, QStringLiteral("NRS"), -1, Izpis::MejaBlokov);
    int zac = m_i.celoVObsegu(se, QStringLiteral("ZacRS"), -1, Izpis::MejaBlokov);
    if (zac == 0)
        zac = 1;
    m_i.SEKCIJA(se);
    ponovitev = 1;
    for (int n = zac; n <= nrs; ++n) {
        trenutniBlok = n;
        if (!blok(n))
            return;
    }
    m_i.SEKCIJA(QStringLiteral("KONEC_STRANI"));
}

bool TiskTabele::blok(int n)
{
    const QString polja = imeBlokaTabele(u"POLJA%1", n);
    const QString telo = imeBlokaTabele(u"TELO%1", n);
    postaviStolpce(polja);
    razcleni(n);
    m_i.SEKCIJA(imeBlokaTabele(u"ZACETEK%1", n));
    dokPolja(polja);
    vTelesu = true;
    vrh = m_i.cilj->currentY;

    const int k = m_i.celoVObsegu(telo, QStringLiteral("RS"), -1, Izpis::StRS - 1);
    db::Recordset *rs = nullptr;
    if (k > 0) {
        if (k >= Izpis::StRS)
            throw NapakaTiska(QStringLiteral("Indeks zunaj obsega (RS%1).").arg(k));
        m_i.SEKCIJA(imeBlokaTabele(u"ZAC_STANJE%1", n));
        rs = m_i.RS(k);
        if (rs && !(rs->bof() && rs->eof())) {
            rs->moveFirst();
            m_i.SEKCIJA(imeBlokaTabele(u"RS_INIT%1", n));
            pokaziNapredek(*rs);
            while (!rs->eof() && !m_i.preklic.zahtevan()) {
                if (!zapis(n, *rs, polja, telo))
                    return false;
                rs->moveNext();
                m_i.predah();
            }
        } else {
            rs = nullptr;
        }
    }
    vTelesu = false;
    if (rs)
        vsoteBloka(n, polja, telo);
    m_i.SEKCIJA(imeBlokaTabele(u"KONEC_INIT%1", n));
    m_i.SEKCIJA(imeBlokaTabele(u"KONEC%1", n));
    return true;
}

void TiskTabele::postaviStolpce(const QString &polja)
{
    DOKPostaviSirine(polja);
    const double g = razmik;
    double X = std::nearbyint(g / 2);
    for (int i = 0; i < sirine.size(); ++i) {
        levo[i] = X - g / 2;
        X += sirine[i] + g;
        desno[i] = X - g - g / 2;
        sredina[i] = X - g - g / 2 - sirine[i] / 2;
    }
}

void TiskTabele::pokaziNapredek(db::Recordset &rs)
{
    const bool napredek = !m_i.faksTece && !m_i.Nedovolistatus && m_i.napredekPokazi;
    if (napredek)
        m_i.napredekPokazi(&rs, QStringLiteral("Stran: %1").arg(m_i.natisnjenaStran));
    else if (m_i.dogodki)
        m_i.dogodki();
}

const TiskTabele::KonecStrani &TiskTabele::konecStrani(const QString &telo)
{
    auto ks = m_konciStrani.constFind(telo);
    if (ks != m_konciStrani.constEnd())
        return *ks;
    KonecStrani d;
    QString kon = m_i.kljuc(telo, QStringLiteral("KONEC_STRANI"));
    if (!kon.trimmed().isEmpty()) {
        d.vrstic = omejenoCelo(vodilnoStevilo(zubs::vzemiDel(kon)), -1000, 1000);
        d.blizuKonca = !kon.isEmpty();
        if (d.blizuKonca) {
            d.vrsticNaKoncu = omejenoCelo(vodilnoStevilo(zubs::vzemiDel(kon)), -1000, 1000);
            const QString cTxt = zubs::vzemiDel(kon);
            d.zapisovNaKoncu =
                cTxt.trimmed().isEmpty() ? 10 : omejenoCelo(vodilnoStevilo(cTxt), -1000000, 1000000);
        }
    }
    return *m_konciStrani.insert(telo, d);
}

bool TiskTabele::zapis(int n, db::Recordset &rs, const QString &polja, const QString &telo)
{
    m_i.SEKCIJA(imeBlokaTabele(u"TELO_INIT%1", n));
    if (m_i.VAR.size() > 1 && m_i.VAR.at(0).toString() == u"PARNAL" && m_i.parametriNalepke) {
        m_i.parametriNalepke();
        if (m_i.VAR.value(0).toString() == u"CANCEL")
            return false;
    }
    const KonecStrani &ks = konecStrani(telo);
    int vrstic = ks.vrstic;
    if (ks.blizuKonca && ks.zapisovNaKoncu >= rs.recordCount() - rs.absolutePosition())
        vrstic = ks.vrsticNaKoncu;
    rezerviranihVrstic = vrstic;
    if (m_i.Nova_stran(vrstic, vrh, n)) {
        if (m_i.strando() < m_i.stevecStrani) {
            rs.moveLast();
            rs.moveNext();
            m_i.preklic.zahtevaj();
            if (m_i.zanka && m_i.RS(0))
                m_i.RS(0)->moveLast();
            return false;
        }
        m_i.DOKglava();
        dokPolja(polja);
        vrh = m_i.cilj->currentY;
        if (!m_i.faksTece && m_i.napredekBesedilo)
            m_i.napredekBesedilo(QStringLiteral("Stran: %1").arg(m_i.natisnjenaStran));
    }
    bool polja_ = true;
    m_i.SEKCIJA(imeBlokaTabele(u"TELO_VSTOP%1", n));
    for (int r = 0; r < ponovitev; ++r)
        m_i.SEKCIJA(telo, polja_);
    if (polja_)
        vrsticeZapisa(n, rs, telo);
    m_i.SEKCIJA(imeBlokaTabele(u"TELO_KONEC%1", n));
    if (m_i.okno.crte && polja_) {
        m_i.nastavi(sCurrentX, leviRob);
        m_i.klici(sLine, QVariantList{QVariantList{}, QVariantList{desniRob, m_i.cilj->currentY}});
        m_i.nastavi(sCurrentY, m_i.cilj->currentY + 10);
    }
    return true;
}

void TiskTabele::vrsticeZapisa(int n, db::Recordset &rs, const QString &telo)
{
    const QString imeGrupe = m_i.kljuc(telo, QStringLiteral("GRUPA1"));
    grupaTece = false;
    if (!imeGrupe.trimmed().isEmpty()) {
        grupa = rs.chapter(imeGrupe.trimmed());
        grupaTece = grupa != nullptr;
        if (grupaTece && !m_i.kljuc(QStringLiteral("GRUPA1"), QStringLiteral("NT")).isEmpty()) {
            while (!grupa->eof()) {
                m_i.SEKCIJA(QStringLiteral("GRUPA1"));
                grupa->moveNext();
            }
            m_i.SEKCIJA(QStringLiteral("VSOTA_GRUPA1"));
            grupaTece = false;
        }
    }
    for (;;) {
        if (grupaTece && grupa->eof())
            break;
        vrstica(n);
        if (!grupaTece)
            break;
        grupa->moveNext();
    }
    grupaTece = false;
    m_i.SEKCIJA(QStringLiteral("KONEC_GRUPE1"));
}

void TiskTabele::vsoteBloka(int n, const QString &polja, const QString &telo)
{
    m_i.SEKCIJA(imeBlokaTabele(u"KONEC_POSTAVK%1", n));
    if (!sirine.isEmpty()) {
        m_i.nastavi(sCurrentX, leviRob);
        if (m_i.genericNacin) {
            GENCRTA(m_i.kljuc(polja, QStringLiteral("HCRTA")));
        } else if (!jeNE(m_i.kljuc(polja, QStringLiteral("HCRTA")))) {
            m_i.klici(sLine, QVariantList{QVariantList{}, QVariantList{desniRob, m_i.cilj->currentY}});
            m_i.nastavi(sCurrentY, m_i.cilj->currentY + 10);
        }
    }
    const double y = m_i.cilj->currentY;
    m_i.SEKCIJA(imeBlokaTabele(u"VSOTA%1", n));
    m_i.nastavi(sCurrentY, y);
    double Xv = std::nearbyint(leviRob);
    // A line printer's head goes back to the start of the line for the totals.
    if (m_i.genericAPI)
        m_i.pisiSurovo(QStringLiteral("\r"));
    dnoVrstice = m_i.cilj->currentY;
    // A block without totals and without a text of its totals section prints no empty
    // line there, so its column rules end at the rule under the data.
    bool vsebina = m_i.genericNacin;
    for (const char *k : {"T1", "T1V", "I1", "C1"})
        vsebina = vsebina || m_i.jeKljuc(imeBlokaTabele(u"VSOTA%1", n), QString::fromLatin1(k));
    for (int i = 0; i < sirine.size(); ++i) {
        if (!jePrazna(vsote[i]) && vZnesek(vsote[i]) != Money()) {
            vsebina = true;
            const QString oblika = m_stolpci[i].oblika;
            QString t = oblikuj(vsote[i], oblika.trimmed());
            if (oblika.startsWith(u' '))
                t.prepend(u' ');
            Xv = pt(t, Xv, sirine[i], razmik);
        } else if (m_i.genericNacin) {
            Xv = pt(QString(), Xv, sirine[i], razmik);
        } else {
            Xv += sirine[i] + razmik;
        }
    }
    m_i.nastavi(sCurrentY, dnoVrstice);
    if (vsebina)
        m_i.klici(sPrint, QString());
    if (!sirine.isEmpty()) {
        m_i.nastavi(sCurrentX, leviRob);
        if (m_i.genericNacin) {
            if (!jeNE(m_i.kljuc(imeBlokaTabele(u"VSOTA%1", n), QStringLiteral("crta2"))))
                GENCRTA(m_i.kljuc(polja, QStringLiteral("HCRTA")));
        } else if (vsebina && !jeNE(m_i.kljuc(imeBlokaTabele(u"VSOTA%1", n), QStringLiteral("crta2"))) &&
                   !jeNE(m_i.kljuc(polja, QStringLiteral("HCRTA")))) {
            m_i.nastavi(sCurrentY, m_i.cilj->currentY + 10);
            m_i.klici(sLine, QVariantList{QVariantList{}, QVariantList{desniRob, m_i.cilj->currentY}});
        }
        if (!jeNE(m_i.kljuc(telo, QStringLiteral("crte")))) {
            SEPcrte(vrh);
            vrh = 0;
        }
    }
}

} // namespace reporting
