#pragma once
// The month benchmark's bare payslips: the run's employees with their sums (gross, contributions and tax,
// deductions, additions), each one's pay-type lines and deductions by kind read with statements of its own,
// the amounts, dates and texts formatted here, and every payslip placed as the shipped payslip definition
// (POR_izpl.INI) lays it out (its fixed places and fonts written down below) and drawn with QPdfWriter on
// this one thread.

#include "GoleBaze.h"
#include "GoliStolpci.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTextLayout>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace goliplacilne
{

using golebaze::Stavek;

// Twips per millimetre, and a place of the definition in millimetres as whole twips.
constexpr double kTwipovNaMm = 56.7; // the definitions' millimetre, as their engine counts it
inline double twipi(double mm)
{
    return std::nearbyint(mm * kTwipovNaMm);
}

// An amount as "#,##0.00" writes it in Slovenian: thousands by dots, the decimal comma, rounded half away
// from zero.
inline QString znesek(double v)
{
    char out[48];
    return QString::fromLatin1(out, golistolpci::znesek(std::llround(v * 100), out));
}

inline QString besedilo(sqlite3_stmt *st, int c)
{
    const unsigned char *t = sqlite3_column_text(st, c);
    return t ? QString::fromUtf8(reinterpret_cast<const char *>(t), sqlite3_column_bytes(st, c)) : QString();
}

// A font of the definition, sized in twips as the page is drawn in twips, with its measures. A text's glyphs
// and width are shaped once and kept: the labels, pay types, names and many amounts repeat on every page.
struct Pisava {
    struct Oblika {
        QList<QGlyphRun> runi; // placed from the text's top left
        double sirina = 0;
    };
    QFont f;
    QFontMetricsF m;
    double visina;
    Pisava(int tock, bool krepko) : f(tisk(tock, krepko)), m(f), visina(m.height()) {}
    static QFont tisk(int tock, bool krepko)
    {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(tock * 20);
        f.setBold(krepko);
        return f;
    }
    const Oblika &oblika(const QString &s) const
    {
        auto it = m_oblike.find(s);
        if (it != m_oblike.end())
            return it->second;
        Oblika o;
        QTextLayout l(s, f);
        l.beginLayout();
        l.createLine();
        l.endLayout();
        o.runi = l.glyphRuns();
        o.sirina = m.horizontalAdvance(s);
        return m_oblike.emplace(s, std::move(o)).first->second;
    }

private:
    mutable std::unordered_map<QString, Oblika> m_oblike;
};

struct Placilne {
    std::string datum; // the run's day, "yyyy-MM-dd"
    QString izplacilo; // the day of payment as the panel gives it
    QString obracun;   // "JANUAR  2012": the run's month and year
    bool zasebnik = false;

    void izdelaj(golebaze::Baze &b, const QString &pot)
    {
        static const char *const meseci[] = {"JANUAR",    "FEBRUAR", "MAREC",    "APRIL",
                                             "MAJ",       "JUNIJ",   "JULIJ",    "AVGUST",
                                             "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER"};
        const int mesec = std::atoi(datum.substr(5, 2).c_str());
        // "JANUAR  2012": the run's month and year, as the run's panel names it.
        const QString obracun = QString::fromLatin1(meseci[(mesec + 11) % 12]) + QStringLiteral("  ") +
                                QString::fromLatin1(datum.substr(0, 4).c_str());

        // The company's line of the heading.
        QString podjetje;
        {
            Stavek m(b.zub, "SELECT naziv, naslov, posta, kraj FROM maticni");
            if (m.vrstica())
                podjetje = besedilo(m, 0).trimmed() + QStringLiteral(", ") + besedilo(m, 1).trimmed() +
                           QStringLiteral(", ") + besedilo(m, 2).trimmed() + u' ' + besedilo(m, 3).trimmed();
        }
        // An advance's rows count only in an advance run.
        int akontacija = 0;
        {
            Stavek d(b.rv, "SELECT UPPER(tip) = 'A' FROM datumobr WHERE datumo = ?");
            d.tekst(1, datum);
            if (d.vrstica())
                akontacija = sqlite3_column_int(d, 0);
        }
        Stavek delavci(
            b.rv,
            "SELECT z.oznaka, COALESCE(z.priimek, '') || ' ' || COALESCE(z.ime, ''), z.ulica, "
            "COALESCE(z.posta, '') || ' ' || COALESCE(z.kraj, ''), COALESCE(sb.v, 0), COALESCE(sp.v, 0), "
            "COALESCE(so.v, 0), COALESCE(sd.v, 0) FROM sifzaposleni AS z "
            "LEFT JOIN (SELECT delavec, SUM(vrednost) AS v FROM prometvp WHERE status = 'O' AND datumo = ?1 "
            "AND (COALESCE(tipobracuna, '') <> 'A' OR ?2) GROUP BY delavec) AS sb ON sb.delavec = z.oznaka "
            "LEFT JOIN (SELECT delavec, SUM(vrednost + COALESCE(neplacano, 0)) AS v FROM prometp WHERE "
            "status = 'O' AND tip IN ('1', '3', '5') AND datumo = ?1 AND (COALESCE(tipobracuna, '') <> 'A' "
            "OR ?2) GROUP BY delavec) AS sp ON sp.delavec = z.oznaka "
            "LEFT JOIN (SELECT delavec, SUM(vrednost) AS v FROM prometo WHERE status = 'O' AND datumo = ?1 "
            "GROUP BY delavec) AS so ON so.delavec = z.oznaka "
            "LEFT JOIN (SELECT delavec, SUM(vrednost) AS v FROM prometd WHERE status = 'O' AND datumo = ?1 "
            "GROUP BY delavec) AS sd ON sd.delavec = z.oznaka "
            "WHERE (?3 OR z.razmerje <> 'Z') AND EXISTS (SELECT 1 FROM prometvp AS e WHERE e.delavec = "
            "z.oznaka AND e.status = 'O' AND e.datumo = ?1) ORDER BY z.oznaka");
        delavci.tekst(1, datum).celo(2, akontacija).celo(3, zasebnik ? 1 : 0);
        Stavek vrste(b.rv, "SELECT p.vp, v.naziv, p.ur, p.vrednost FROM prometvp AS p LEFT JOIN vp AS v ON "
                           "p.vp = v.sifra WHERE p.delavec = ?1 AND p.status = 'O' AND p.datumo = ?2 AND "
                           "(COALESCE(p.tipobracuna, '') <> 'A' OR ?3) ORDER BY p.vp");
        Stavek odtegljaji(b.rv,
                          "SELECT o.sifra, d.naziv, SUM(o.vrednost) FROM prometo AS o LEFT JOIN odteg AS d "
                          "ON d.sifra = o.sifra WHERE o.delavec = ?1 AND o.status = 'O' AND o.datumo = ?2 "
                          "GROUP BY o.sifra, d.naziv ORDER BY o.sifra");

        // The fonts of the definition.
        const Pisava naslov(14, true), p9(9, false), p10(10, false), p10b(10, true), p11b(11, true);
        // The table of pay types: its headings set the columns' widths, a gap of one and a half "H" between.
        static const char *const glave[] = {"Vrsta    ",
                                            "Naziv                                                  ",
                                            "            Ure", "            Znesek"};
        const golistolpci::Stolpci<4> stolpci(p9.m, glave);
        // The table of deductions by kind, laid out the same way.
        static const char *const glaveOdtegljajev[] = {
            "Odtegljaj  ", "Naziv                                                  ", "            Znesek"};
        const golistolpci::Stolpci<3> stolpciOdtegljajev(p9.m, glaveOdtegljajev);

        QPdfWriter pdf(pot);
        golistolpci::nastaviStran(pdf);
        QPainter p(&pdf);
        const double f = 1200 / 1440.0, rob = twipi(15);
        QTransform t;
        t.scale(f, f);
        t.translate(rob, rob);
        p.setTransform(t);
        p.setPen(QPen(Qt::black, 15));
        auto pisi = [&](const Pisava &pis, double xx, double y, const QString &s) {
            if (s.isEmpty())
                return;
            for (const QGlyphRun &r : pis.oblika(s).runi)
                p.drawGlyphRun(QPointF(xx, y), r);
        };
        // A cell: a text of the right-aligned columns ends at its column's right edge.
        auto celica = [&](const auto &st, int i, double y, const QString &s, bool desno) {
            pisi(p9, desno ? st.x[i] + st.sirine[i] - p9.oblika(s).sirina : st.x[i], y, s);
        };
        // A table's headings and the rule under them; a heading that starts with a space is right-aligned.
        auto glavaTabele = [&](const auto &st, const auto &gl, double &y) {
            for (std::size_t i = 0; i < std::size(gl); ++i) {
                const QString g = QString::fromLatin1(gl[i]);
                const bool desno = g.startsWith(u' ');
                celica(st, int(i), y, desno ? g.trimmed() : g, desno);
            }
            y += p9.visina;
            p.drawLine(QPointF(0, y), QPointF(st.desniRob, y));
            y += 10;
        };
        // The rule under a table's rows and the rules between its columns.
        auto konecTabele = [&](const auto &st, double vrh, double &y) {
            p.drawLine(QPointF(0, y), QPointF(st.desniRob, y));
            y += 10;
            for (const double xs : st.locila)
                p.drawLine(QPointF(xs, vrh), QPointF(xs, y));
        };
        // An amount's cell, empty where the amount is NULL.
        auto stevilo = [&](sqlite3_stmt *st, int c, const auto &stolpci_, int i, double y) {
            if (sqlite3_column_type(st, c) != SQLITE_NULL)
                celica(stolpci_, i, y, znesek(sqlite3_column_double(st, c)), true);
        };

        const QString izplacano = QStringLiteral("Izplačilo dne: ") + izplacilo;
        const QString obr = QStringLiteral("Obračun: ") + obracun;
        const double desnoIzplacilo = twipi(180) - p10.m.horizontalAdvance(izplacano);
        bool prva = true;
        int rc;
        while ((rc = sqlite3_step(delavci)) == SQLITE_ROW) {
            if (!prva)
                pdf.newPage();
            prva = false;
            const QString oznaka = besedilo(delavci, 0);
            // The page's heading.
            pisi(naslov, 0, 0, QStringLiteral("IZPLAČILNA LISTA"));
            pisi(p9, 0, twipi(7), podjetje);
            pisi(p10, 0, twipi(12), obr);
            pisi(p10, desnoIzplacilo, twipi(12), izplacano);
            double y = twipi(17) + p10.visina;
            // The employee.
            pisi(p11b, 0, y, QStringLiteral("Delavec: ") + oznaka);
            y += p11b.visina;
            pisi(p11b, twipi(40), y, besedilo(delavci, 1));
            y += p11b.visina;
            pisi(p10, 0, y, besedilo(delavci, 2));
            y += p10.visina;
            pisi(p10, 0, y, besedilo(delavci, 3));
            y += 2 * p10.visina;
            // The pay types.
            glavaTabele(stolpci, glave, y);
            double vrh = y;
            vrste.ponastavi();
            sqlite3_bind_text(vrste, 1, reinterpret_cast<const char *>(sqlite3_column_text(delavci, 0)),
                              sqlite3_column_bytes(delavci, 0), SQLITE_TRANSIENT);
            vrste.tekst(2, datum).celo(3, akontacija);
            bool imaVrstic = false;
            int rv;
            while ((rv = sqlite3_step(vrste)) == SQLITE_ROW) {
                imaVrstic = true;
                celica(stolpci, 0, y, besedilo(vrste, 0), false);
                celica(stolpci, 1, y, besedilo(vrste, 1), false);
                stevilo(vrste, 2, stolpci, 2, y);
                stevilo(vrste, 3, stolpci, 3, y);
                y += p9.visina;
            }
            if (rv != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(b.rv));
            if (imaVrstic)
                konecTabele(stolpci, vrh, y);
            // The net pay: the gross less contributions and tax, before the deductions.
            const double bruto = sqlite3_column_double(delavci, 4),
                         prispevki = sqlite3_column_double(delavci, 5),
                         vsiOdtegljaji = sqlite3_column_double(delavci, 6),
                         dodatki = sqlite3_column_double(delavci, 7);
            const double neto = bruto - prispevki;
            y += p10.visina;
            pisi(p10, 0, y, QStringLiteral("Bruto: ") + znesek(bruto));
            y += p10.visina;
            pisi(p10, 0, y, QStringLiteral("Prispevki in davek: ") + znesek(prispevki));
            y += p10.visina;
            pisi(p10b, 0, y, QStringLiteral("Neto: ") + znesek(neto));
            y += p10b.visina + p10.visina;
            // The deductions by kind.
            glavaTabele(stolpciOdtegljajev, glaveOdtegljajev, y);
            vrh = y;
            odtegljaji.ponastavi();
            sqlite3_bind_text(odtegljaji, 1, reinterpret_cast<const char *>(sqlite3_column_text(delavci, 0)),
                              sqlite3_column_bytes(delavci, 0), SQLITE_TRANSIENT);
            odtegljaji.tekst(2, datum);
            bool imaOdtegljajev = false;
            int ro;
            while ((ro = sqlite3_step(odtegljaji)) == SQLITE_ROW) {
                imaOdtegljajev = true;
                celica(stolpciOdtegljajev, 0, y, besedilo(odtegljaji, 0), false);
                celica(stolpciOdtegljajev, 1, y, besedilo(odtegljaji, 1), false);
                stevilo(odtegljaji, 2, stolpciOdtegljajev, 2, y);
                y += p9.visina;
            }
            if (ro != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(b.rv));
            if (imaOdtegljajev)
                konecTabele(stolpciOdtegljajev, vrh, y);
            // The amount paid out.
            y += p10.visina;
            pisi(p10, 0, y, QStringLiteral("Odtegljaji: ") + znesek(vsiOdtegljaji));
            y += p10.visina;
            pisi(p10, 0, y, QStringLiteral("Dodatki: ") + znesek(dodatki));
            y += p10.visina;
            pisi(p11b, 0, y, QStringLiteral("Za izplačilo: ") + znesek(neto - vsiOdtegljaji + dodatki));
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(b.rv));
        p.end();
    }
};

} // namespace goliplacilne
