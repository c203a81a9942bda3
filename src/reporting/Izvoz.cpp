#include "Izvoz.h"

#include "Csv.h"
#include "Izpis.h"
#include "Paths.h"
#include "Session.h"
#include "TiskTabele.h"
#include "Vrednost.h"
#include "db/Recordset.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include "CelaDatoteka.h"
#include <QDir>
#include <QFile>
#include <xlsxwriter.h>

namespace reporting
{

void Izvoz::pisi(const QString &vrstica)
{
    m_vsebina += zubs::encodeWindows1250(vrstica);
}

Izvoz::Izid Izvoz::csv_izpis(const QString &imedat)
{
    m_csv = true;
    m_vsebina.clear();
    Izid izid = izvozi(imedat);
    if (!izid.opravljeno())
        return izid;
    if (m_i.preklic.zahtevan()) {
        izid.stanje = Izid::Stanje::Zavrnjeno;
        return izid;
    }
    if (const QString razlog = paths::zapisiCelo(paths::host(imedat), m_vsebina); !razlog.isEmpty()) {
        izid.stanje = Izid::Stanje::Neuspelo;
        izid.dodaj(Izid::Vrsta::Sistem,
                   QStringLiteral("Datoteke %1 ni mogoče zapisati: %2").arg(imedat, razlog));
        return izid;
    }
    izid.zapisano = true;
    return izid;
}

Izvoz::Izid Izvoz::xls_izpis(const QString &datoteka, const QString &imeLista)
{
    m_csv = false;
    m_listi = {List{}};
    m_xVrstica = 0;
    Izid izid = izvozi(QString());
    if (!izid.opravljeno())
        return izid;
    if (m_i.preklic.zahtevan()) {
        izid.stanje = Izid::Stanje::Zavrnjeno;
        return izid;
    }
    const QString pot = paths::host(datoteka);
    const QString zacasna = pot + QStringLiteral(".tmp");
    QString napaka;
    if (!zapisiDelovnoKnjigo(zacasna, imeLista, napaka) || (QFile::exists(pot) && !QFile::remove(pot)) ||
        !QFile::rename(zacasna, pot)) {
        QFile::remove(zacasna);
        izid.stanje = Izid::Stanje::Neuspelo;
        izid.dodaj(Izid::Vrsta::Sistem,
                   QStringLiteral("Datoteke %1 ni mogoče zapisati. %2").arg(datoteka, napaka));
        return izid;
    }
    izid.zapisano = true;
    return izid;
}

Izvoz::Izid Izvoz::izvozi(const QString &imedat)
{
    Izid izid;
    const bool debug = !m_i.kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("DEBUG")).isEmpty();
    try {
        m_i.zacniTek();
        // A key out of its range stops the export before anything is written.
        if (const QString obseg = m_i.preveriKljuce(); !obseg.isEmpty())
            throw NapakaTiska(obseg);
        XDOKtisk(imedat);
    } catch (const std::exception &e) {
        m_i.koncajTek();
        if (m_i.napredekZapri)
            m_i.napredekZapri();
        if (debug)
            throw;
        izid.stanje = Izid::Stanje::Neuspelo;
        izid.dodaj(Izid::Vrsta::Sistem, QString::fromUtf8(e.what()));
        return izid;
    }
    m_i.koncajTek();
    if (m_i.napredekZapri)
        m_i.napredekZapri();
    return izid;
}

namespace
{
// A formatted text that reads as a number in the Slovenian form ("1.234,50").
bool beriKotStevilo(const QString &t, double *out)
{
    QString s = t.trimmed();
    if (s.isEmpty())
        return false;
    s.remove(u'.');
    s.replace(u',', u'.');
    bool ok = false;
    *out = s.toDouble(&ok);
    return ok;
}

QString imeListaZa(const QString &ime)
{
    QString t = ime.left(31);
    for (const QChar c : {u'/', u'.', u'>', u'<', u'\\', u'?', u'*', u'[', u']', u':'})
        t.replace(c, u'_');
    return t.isEmpty() ? QStringLiteral("List") : t;
}
} // namespace

void Izvoz::celica(int stolpec, const Celica &c)
{
    m_listi.last().vrstice[m_xVrstica][stolpec] = c;
}

bool Izvoz::zapisiDelovnoKnjigo(const QString &datoteka, const QString &imeLista, QString &napaka) const
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(datoteka).constData());
    if (!wb) {
        napaka = QStringLiteral("Delovnega zvezka ni mogoče ustvariti.");
        return false;
    }
    QHash<QString, lxw_format *> oblike;
    auto oblika = [&](const Celica &c) -> lxw_format * {
        if (c.oblika.isEmpty() && !c.krepko)
            return nullptr;
        const QString kljuc = c.oblika + (c.krepko ? QStringLiteral("\x01B") : QString());
        if (!oblike.contains(kljuc)) {
            lxw_format *f = workbook_add_format(wb);
            if (!c.oblika.isEmpty())
                format_set_num_format(f, c.oblika.toUtf8().constData());
            if (c.krepko) {
                format_set_bold(f);
                format_set_text_wrap(f);
            }
            oblike.insert(kljuc, f);
        }
        return oblike.value(kljuc);
    };
    lxw_worksheet *zadnji = nullptr;
    for (qsizetype l = 0; l < m_listi.size(); ++l) {
        const QString ime =
            l + 1 == m_listi.size() ? imeListaZa(imeLista) : QStringLiteral("List%1").arg(l + 1);
        lxw_worksheet *ws = workbook_add_worksheet(wb, ime.toUtf8().constData());
        if (!ws)
            ws = workbook_add_worksheet(wb, nullptr);
        zadnji = ws;
        QMap<int, int> sirine;
        for (auto v = m_listi.at(l).vrstice.cbegin(); v != m_listi.at(l).vrstice.cend(); ++v) {
            for (auto c = v.value().cbegin(); c != v.value().cend(); ++c) {
                const Celica &cel = c.value();
                const lxw_row_t vr = lxw_row_t(v.key() - 1);
                const lxw_col_t st = lxw_col_t(c.key() - 1);
                int dolzina = 0;
                if (cel.vrednost.metaType().id() == QMetaType::Double) {
                    worksheet_write_number(ws, vr, st, cel.vrednost.toDouble(), oblika(cel));
                    dolzina = 12;
                } else {
                    const QString t = cel.vrednost.toString();
                    worksheet_write_string(ws, vr, st, t.toUtf8().constData(), oblika(cel));
                    for (const QString &d : t.split(u'\n'))
                        dolzina = qMax(dolzina, int(d.size()));
                }
                // Heading lines of column A are long texts that spill over; they set no width.
                if (c.key() > 1 || cel.krepko || v.value().size() > 1)
                    sirine[c.key()] = qMax(sirine.value(c.key()), dolzina);
            }
        }
        for (auto s = sirine.cbegin(); s != sirine.cend(); ++s)
            worksheet_set_column(ws, lxw_col_t(s.key() - 1), lxw_col_t(s.key() - 1), qMin(80, s.value() + 2),
                                 nullptr);
    }
    if (zadnji)
        worksheet_activate(zadnji);
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        napaka = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

void Izvoz::XSEKCIJA(const QString &sekcija, bool &zastavica)
{
    const bool glava = sekcija.toUpper().startsWith(QStringLiteral("GLAVA"));
    bool novList = false;
    const QString nt = m_i.kljuc(sekcija, QStringLiteral("NT"));
    const int n =
        nt.trimmed().isEmpty() ? -1 : int(qBound(-1.0, vodilnoStevilo(nt), double(Izpis::MejaStevila)));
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
        QString t = m_i.pretvoriZaIzpis(m_i.kljuc(sekcija, QStringLiteral("T%1").arg(i)));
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
        if (!m_csv) {
            // The first line a heading section writes begins a sheet of its own.
            if (!novList) {
                m_listi.append(List{});
                m_xVrstica = 1;
                novList = true;
            }
            ++m_xVrstica;
            celica(1, Celica{t, QStringLiteral("@"), false});
            continue;
        }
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
        m_i.telo().ponovitev = int(qBound(0.0, vodilnoStevilo(nk), double(Izpis::MejaBlokov)));
}

void Izvoz::XDOKtisk(const QString &imedat)
{
    const rv::Preklic &preklic = m_i.preklic;
    preklic.ponastavi();
    m_i.natisnjenaStran = 0;
    bool prviZapis = true;
    const int nvar =
        m_i.celoVObsegu(QStringLiteral("NASTAVITVE"), QStringLiteral("NVAR"), -1, Izpis::MejaStevila);
    m_i.VAR = QVariantList(qMax(0, nvar) + 1);
    const bool zanka = m_i.kljuc(QStringLiteral("RS"), QStringLiteral("RS(0)")).toUpper() == u"LOOP";
    m_i.zanka = zanka;
    const int rsnum = m_i.celoVObsegu(QStringLiteral("RS"), QStringLiteral("RSNUM"), -1, Izpis::StRS - 1);
    QString k = m_i.okno.kopij.trimmed();
    k.replace(u',', u'.');
    const int kopij = int(std::lround(qBound(0.0, vodilnoStevilo(k), 999.0)));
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
        const int nrs = m_i.celoVObsegu(QStringLiteral("TELO"), QStringLiteral("NRS"), -1, Izpis::MejaBlokov);
        for (int b = 1; b <= nrs && !vsebina; ++b) {
            const int s =
                m_i.celoVObsegu(QStringLiteral("TELO%1").arg(b), QStringLiteral("RS"), -1, Izpis::StRS - 1);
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
                if (preklic.zahtevan())
                    return;
            }
        }
        if (!zanka)
            return;
        db::Recordset *r0 = m_i.RS(0);
        r0->moveNext();
        if (r0->eof() || preklic.zahtevan())
            return;
        m_i.PARSET(QStringLiteral("PARSET"));
        if (!m_i.Vsaknasvojostran)
            prviZapis = false;
    }
}

void Izvoz::CSVPostaviSirine(const QString &sekcija)
{
    const int np = qMax(0, m_i.celoVObsegu(sekcija, QStringLiteral("NP"), -1, Izpis::MejaBlokov));
    m_naslovi.clear();
    for (int i = 0; i < np; ++i) {
        QString seznam = u'\'' + m_i.kljuc(sekcija, QStringLiteral("P%1").arg(i + 1)) + u'\'';
        QStringList deli;
        while (!seznam.isEmpty())
            deli << zubs::vzemiDel(seznam);
        m_naslovi << deli.join(m_csv ? QStringLiteral(" ") : QStringLiteral("\n"));
    }
}

void Izvoz::CSVPolja()
{
    if (m_naslovi.isEmpty())
        return;
    if (!m_csv) {
        ++m_xVrstica;
        for (int i = 0; i < m_naslovi.size(); ++i)
            celica(i + 1, Celica{m_naslovi.at(i), QStringLiteral("@"), true});
        return;
    }
    QStringList polja;
    const QString nacin = m_i.kodnaStran.trimmed();
    for (const QString &n : m_naslovi)
        polja << csvPolje(nacin.isEmpty() ? n.trimmed() : zubs::vDOS(n.trimmed(), m_i.kodnaStran));
    pisi(csvVrstica(polja));
}

void Izvoz::vrstica(int n)
{
    if (!m_csv) {
        ++m_xVrstica;
        if (n == 1 && m_i.DOKBREZPOSTAVK)
            return;
        for (int i = 0; i < m_naslovi.size(); ++i) {
            QString seznam = m_i.kljuc(QStringLiteral("POLJA%1").arg(n), QStringLiteral("P%1D").arg(i + 1));
            const QVariant v = m_i.rspolje(zubs::vzemiDel(seznam));
            if (seznam.isEmpty()) {
                celica(i + 1, Celica{vBesedilo(v), QStringLiteral("@"), false});
                continue;
            }
            const QString oblika = zubs::vzemiDel(seznam).trimmed();
            QString t;
            if (oblika.compare(QStringLiteral("BOOL"), Qt::CaseInsensitive) == 0) {
                const QString da = zubs::vzemiDel(seznam), ne = zubs::vzemiDel(seznam);
                const bool res =
                    v.metaType().id() == QMetaType::Bool ? v.toBool() : (jeStevilo(v) && vDouble(v) == -1);
                t = res ? da : ne;
            } else {
                t = oblikuj(v, oblika);
            }
            double d = 0;
            if (beriKotStevilo(t, &d)) {
                try {
                    d = vDouble(v);
                } catch (const std::exception &) {
                }
                celica(i + 1,
                       Celica{d,
                              oblika.compare(QStringLiteral("BOOL"), Qt::CaseInsensitive) == 0 ? t : oblika,
                              false});
            } else {
                celica(i + 1, Celica{t, QString(), false});
            }
        }
        return;
    }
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

void Izvoz::CSVtelo(const QString &imedat)
{
    TiskTabele &t = m_i.telo();
    t.grupaTece = false;
    const int nrs = m_i.celoVObsegu(QStringLiteral("TELO"), QStringLiteral("NRS"), -1, Izpis::MejaBlokov);
    bool z = true;
    XSEKCIJA(QStringLiteral("TELO"), z);
    t.ponovitev = 1;
    for (int n = 1; n <= nrs; ++n) {
        const QString telo = QStringLiteral("TELO%1").arg(n);
        CSVPostaviSirine(QStringLiteral("POLJA%1").arg(n));
        XSEKCIJA(QStringLiteral("ZACETEK%1").arg(n), z);
        CSVPolja();
        auto konecBloka = [&] {
            if (!m_csv) {
                XSEKCIJA(QStringLiteral("KONEC_INIT%1").arg(n), z);
                XSEKCIJA(QStringLiteral("KONEC%1").arg(n), z);
            }
        };
        const int s = int(m_i.stevilo(telo, QStringLiteral("RS")));
        if (s <= 0) {
            konecBloka();
            continue;
        }
        if (s >= Izpis::StRS)
            throw NapakaTiska(QStringLiteral("Indeks zunaj obsega (RS%1).").arg(s));
        XSEKCIJA(QStringLiteral("ZAC_STANJE%1").arg(n), z);
        db::Recordset *rs = m_i.RS(s);
        if (!rs || (rs->bof() && rs->eof())) {
            konecBloka();
            continue;
        }
        rs->moveFirst();
        if (!m_i.faksTece && !m_i.Nedovolistatus && m_i.napredekPokazi)
            m_i.napredekPokazi(rs, QStringLiteral("Ime datoteke: ") + imedat);
        while (!rs->eof() && !m_i.preklic.zahtevan()) {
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
            if (!m_csv)
                XSEKCIJA(QStringLiteral("TELO_KONEC%1").arg(n), z);
            rs->moveNext();
        }
        if (!m_csv)
            XSEKCIJA(QStringLiteral("VSOTA%1").arg(n), z);
        konecBloka();
    }
    if (!m_csv)
        XSEKCIJA(QStringLiteral("KONEC_STRANI"), z);
}

} // namespace reporting
