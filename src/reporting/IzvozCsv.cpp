#include "IzvozCsv.h"

#include "Csv.h"
#include "Izpis.h"
#include "Paths.h"
#include "Session.h"
#include "TiskTabele.h"
#include "Vrednost.h"
#include "db/Recordset.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include <QSaveFile>

namespace reporting
{

void IzvozCsv::pisi(const QString &vrstica)
{
    m_vsebina += zubs::encodeWindows1250(vrstica);
}

IzvozCsv::Izid IzvozCsv::csv_izpis(const QString &imedat)
{
    Izid izid;
    m_vsebina.clear();
    const bool debug = !m_i.kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("DEBUG")).isEmpty();
    try {
        m_i.zacniTek();
        XDOKtisk(imedat);
    } catch (const std::exception &e) {
        m_i.koncajTek();
        if (m_i.napredekZapri)
            m_i.napredekZapri();
        if (debug)
            throw;
        izid.napaka = true;
        izid.opis = QString::fromUtf8(e.what());
        return izid;
    }
    m_i.koncajTek();
    if (m_i.napredekZapri)
        m_i.napredekZapri();
    if (m_i.seja().prekinjeno)
        return izid;
    QSaveFile f(paths::host(imedat));
    if (!f.open(QIODevice::WriteOnly) || f.write(m_vsebina) != m_vsebina.size() || !f.commit()) {
        izid.napaka = true;
        izid.opis = QStringLiteral("Datoteke %1 ni mogoče zapisati: %2").arg(imedat, f.errorString());
        return izid;
    }
    izid.zapisano = true;
    return izid;
}

void IzvozCsv::XSEKCIJA(const QString &sekcija, bool &zastavica)
{
    const bool glava = sekcija.toUpper().startsWith(QStringLiteral("GLAVA"));
    const QString nt = m_i.kljuc(sekcija, QStringLiteral("NT"));
    const int n = nt.trimmed().isEmpty() ? -1 : int(vodilnoStevilo(nt));
    for (int i = 1; n < 0 || i <= n; ++i) {
        const bool obstaja = m_i.jeKljuc(sekcija, QStringLiteral("T%1").arg(i)) ||
                             m_i.jeKljuc(sekcija, QStringLiteral("T%1P").arg(i)) ||
                             m_i.jeKljuc(sekcija, QStringLiteral("T%1V").arg(i));
        const QString pogojTxt = m_i.kljuc(sekcija, QStringLiteral("POGOJ%1").arg(i));
        if (n < 0 && !obstaja && pogojTxt.isEmpty() && !m_i.jeKljuc(sekcija, QStringLiteral("I%1").arg(i)) &&
            !m_i.jeKljuc(sekcija, QStringLiteral("C%1").arg(i)))
            break;
        if (!pogojTxt.trimmed().isEmpty()) {
            bool nep = false;
            QString sek;
            const bool drzi = m_i.pogoj(pogojTxt, nep, sek);
            zastavica = !(drzi && nep);
            if (!drzi)
                continue;
            if (!sek.isEmpty()) {
                bool z = true;
                XSEKCIJA(sek, z);
            }
        }
        if (!obstaja)
            continue;
        QString t = m_i.pretvori(m_i.kljuc(sekcija, QStringLiteral("T%1").arg(i)));
        QString v = m_i.kljuc(sekcija, QStringLiteral("T%1V").arg(i));
        if (!v.trimmed().isEmpty()) {
            const QVariant vrednost = m_i.rspolje(zubs::vzemiDel(v));
            const QString oblika = zubs::vzemiDel(v).trimmed();
            const QString ob = oblika.toUpper();
            if (ob.isEmpty()) {
                t += vBesedilo(vrednost);
            } else if (ob == u"BOOL") {
                const QString da = zubs::vzemiDel(v), ne = zubs::vzemiDel(v);
                const bool res = vrednost.metaType().id() == QMetaType::Bool
                                     ? vrednost.toBool()
                                     : (jeStevilo(vrednost) && vDouble(vrednost) == -1);
                t += res ? da : ne;
            } else if (ob == u"STRING") {
                t += u'"' + vBesedilo(vrednost) + u'"';
            } else if (ob != u"RTF") {
                t += oblikuj(vrednost, oblika);
            }
        }
        t.remove(u'\r');
        t.remove(u'\n');
        if (t.trimmed().isEmpty() || !glava)
            continue;
        const QString nacin = m_i.kodnaStran.trimmed();
        pisi((nacin.isEmpty() ? t : zubs::vDOS(t, m_i.kodnaStran)) + QStringLiteral("\r\n"));
    }
    for (int j = 0; j < m_i.VAR.size(); ++j) {
        const QString izraz = m_i.kljuc(sekcija, QStringLiteral("VAR(%1)").arg(j));
        if (!izraz.isEmpty())
            m_i.VAR[j] = m_i.rspolje(izraz);
    }
    const QString nk = m_i.kljuc(sekcija, QStringLiteral("Nkoptelo"));
    if (!nk.isEmpty())
        m_i.telo().ponovitev = int(vodilnoStevilo(nk));
}

void IzvozCsv::XDOKtisk(const QString &imedat)
{
    rv::Session &seja = m_i.seja();
    seja.prekinjeno = false;
    m_i.natisnjenaStran = 0;
    bool prviZapis = true;
    const int nvar = int(m_i.stevilo(QStringLiteral("NASTAVITVE"), QStringLiteral("NVAR")));
    m_i.VAR = QVariantList(qMax(0, nvar) + 1);
    const bool zanka = m_i.kljuc(QStringLiteral("RS"), QStringLiteral("RS(0)")).toUpper() == u"LOOP";
    m_i.zanka = zanka;
    const int rsnum = int(m_i.stevilo(QStringLiteral("RS"), QStringLiteral("RSNUM")));
    if (rsnum >= Izpis::StRS)
        throw NapakaTiska(QStringLiteral("Indeks zunaj obsega (RSNUM=%1).").arg(rsnum));
    QString k = m_i.okno.kopij.trimmed();
    k.replace(u',', u'.');
    const int kopij = int(std::lround(vodilnoStevilo(k)));
    int prvi = zanka ? 0 : 1;
    for (;;) {
        for (int i = prvi; i <= rsnum || (zanka && i == 0); ++i) {
            m_i.odpriNabor(i);
            if (zanka && i == 0) {
                db::Recordset *r0 = m_i.RS(0);
                if (!r0 || r0->eof())
                    return;
                r0->moveFirst();
                m_i.PARSET(QStringLiteral("PARSET"));
            }
        }
        prvi = 1;
        bool vsebina = false;
        const int nrs = int(m_i.stevilo(QStringLiteral("TELO"), QStringLiteral("NRS")));
        for (int b = 1; b <= nrs && !vsebina; ++b) {
            const int s = int(m_i.stevilo(QStringLiteral("TELO%1").arg(b), QStringLiteral("RS")));
            db::Recordset *r = s > 0 ? m_i.RS(s) : nullptr;
            vsebina = r && !(r->bof() && r->eof());
        }
        if (vsebina) {
            for (int c = 0; c < kopij; ++c) {
                bool z = true;
                if (zanka && prviZapis)
                    XSEKCIJA(QStringLiteral("GLAVA0"), z);
                XSEKCIJA(QStringLiteral("GLAVA"), z);
                CSVtelo(imedat);
                if (seja.prekinjeno)
                    return;
            }
        }
        if (!zanka)
            return;
        db::Recordset *r0 = m_i.RS(0);
        r0->moveNext();
        if (r0->eof() || seja.prekinjeno)
            return;
        m_i.PARSET(QStringLiteral("PARSET"));
        if (!m_i.Vsaknasvojostran)
            prviZapis = false;
    }
}

void IzvozCsv::CSVPostaviSirine(const QString &sekcija)
{
    const int np = qMax(0, int(vodilnoStevilo(m_i.kljuc(sekcija, QStringLiteral("NP")))));
    m_naslovi.clear();
    for (int i = 0; i < np; ++i) {
        QString seznam = u'\'' + m_i.kljuc(sekcija, QStringLiteral("P%1").arg(i + 1)) + u'\'';
        QStringList deli;
        while (!seznam.isEmpty())
            deli << zubs::vzemiDel(seznam);
        m_naslovi << deli.join(u' ');
    }
}

void IzvozCsv::CSVPolja()
{
    if (m_naslovi.isEmpty())
        return;
    QStringList polja;
    const QString nacin = m_i.kodnaStran.trimmed();
    for (const QString &n : m_naslovi)
        polja << csvPolje(nacin.isEmpty() ? n.trimmed() : zubs::vDOS(n.trimmed(), m_i.kodnaStran));
    pisi(csvVrstica(polja));
}

void IzvozCsv::vrstica(int n)
{
    if (n == 1 && m_i.DOKBREZPOSTAVK) {
        pisi(QString(qMax(0, int(m_naslovi.size()) - 1), u';') + QStringLiteral("\r\n"));
        return;
    }
    QStringList polja;
    for (int i = 0; i < m_naslovi.size(); ++i) {
        QString seznam = m_i.kljuc(QStringLiteral("POLJA%1").arg(n), QStringLiteral("P%1D").arg(i + 1));
        const QVariant v = m_i.rspolje(zubs::vzemiDel(seznam));
        if (seznam.isEmpty()) {
            polja << csvNeoblikovano(vBesedilo(v), m_i.kodnaStran);
            continue;
        }
        const QString oblika = zubs::vzemiDel(seznam).trimmed();
        if (oblika.compare(QStringLiteral("BOOL"), Qt::CaseInsensitive) == 0) {
            const QString da = zubs::vzemiDel(seznam), ne = zubs::vzemiDel(seznam);
            const bool res =
                v.metaType().id() == QMetaType::Bool ? v.toBool() : (jeStevilo(v) && vDouble(v) == -1);
            polja << csvPolje(res ? da : ne);
        } else {
            polja << csvPolje(oblikuj(v, oblika));
        }
    }
    pisi(csvVrstica(polja));
}

void IzvozCsv::CSVtelo(const QString &imedat)
{
    TiskTabele &t = m_i.telo();
    t.grupaTece = false;
    const int nrs = int(m_i.stevilo(QStringLiteral("TELO"), QStringLiteral("NRS")));
    bool z = true;
    XSEKCIJA(QStringLiteral("TELO"), z);
    t.ponovitev = 1;
    for (int n = 1; n <= nrs; ++n) {
        const QString telo = QStringLiteral("TELO%1").arg(n);
        CSVPostaviSirine(QStringLiteral("POLJA%1").arg(n));
        XSEKCIJA(QStringLiteral("ZACETEK%1").arg(n), z);
        CSVPolja();
        const int s = int(m_i.stevilo(telo, QStringLiteral("RS")));
        if (s <= 0)
            continue;
        if (s >= Izpis::StRS)
            throw NapakaTiska(QStringLiteral("Indeks zunaj obsega (RS%1).").arg(s));
        XSEKCIJA(QStringLiteral("ZAC_STANJE%1").arg(n), z);
        db::Recordset *rs = m_i.RS(s);
        if (!rs || (rs->bof() && rs->eof()))
            continue;
        rs->moveFirst();
        if (!m_i.faksTece && !m_i.Nedovolistatus && m_i.napredekPokazi) {
            // Showing the progress window again must not forget a cancel given before.
            const bool prekinjeno = m_i.seja().prekinjeno;
            m_i.napredekPokazi(rs, QStringLiteral("Ime datoteke: ") + imedat);
            if (prekinjeno)
                m_i.seja().prekinjeno = true;
        }
        while (!rs->eof() && !m_i.seja().prekinjeno) {
            XSEKCIJA(QStringLiteral("TELO_INIT%1").arg(n), z);
            if (m_i.VAR.size() > 1 && m_i.VAR.at(0).toString() == u"PARNAL" && m_i.parametriNalepke) {
                m_i.parametriNalepke();
                if (m_i.VAR.value(0).toString() == u"CANCEL")
                    return;
            }
            bool zastavica = true;
            XSEKCIJA(QStringLiteral("TELO_VSTOP%1").arg(n), z);
            for (int r = 0; r < t.ponovitev; ++r)
                XSEKCIJA(telo, zastavica);
            if (zastavica && !m_naslovi.isEmpty()) {
                const QString imeGrupe = m_i.kljuc(telo, QStringLiteral("GRUPA1")).trimmed();
                t.grupaTece = false;
                if (!imeGrupe.isEmpty()) {
                    t.grupa = rs->chapter(imeGrupe);
                    t.grupaTece = t.grupa != nullptr;
                }
                if (t.grupaTece && !m_i.kljuc(QStringLiteral("GRUPA1"), QStringLiteral("NT")).isEmpty()) {
                    while (!t.grupa->eof()) {
                        XSEKCIJA(QStringLiteral("GRUPA1"), z);
                        t.grupa->moveNext();
                    }
                    t.grupaTece = false;
                    vrstica(n);
                } else if (t.grupaTece) {
                    while (!t.grupa->eof()) {
                        vrstica(n);
                        t.grupa->moveNext();
                    }
                } else {
                    vrstica(n);
                }
                t.grupaTece = false;
                XSEKCIJA(QStringLiteral("KONEC_GRUPE1"), z);
            }
            rs->moveNext();
        }
    }
}

} // namespace reporting
