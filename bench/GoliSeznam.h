#pragma once
// The report benchmark's bare list: the rows read with one statement of its own, every page placed as the
// benchmark's definition lays it out (the heading, the column headings that size the columns, a row per
// record, the column rules at each page's end, the closing rule and the total) and drawn with QPdfWriter on
// this one thread. A text's glyph run is put together from the glyph and the kerned advance of each of its
// characters, asked of the toolkit's shaper once per character and pair.

#include "GoliStolpci.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace goliseznam
{

// A font sized in twips (the page is drawn in twips) with its measures, and the glyph of each Latin-1
// character and the advance of each pair of them as the shaper gives them.
class Pisava
{
public:
    QFont f;
    QFontMetricsF m;
    double visina, nadCrto;

    Pisava(int tock, bool krepko) : f(tisk(tock, krepko)), m(f), visina(m.height()), nadCrto(m.ascent())
    {
        m_surova = QRawFont::fromFont(f);
        m_pari.assign(256 * 256, std::numeric_limits<double>::quiet_NaN());
        m_sirine.assign(256, std::numeric_limits<double>::quiet_NaN());
        m_glifi.assign(256, 0);
    }
    static QFont tisk(int tock, bool krepko)
    {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(tock * 20);
        f.setBold(krepko);
        return f;
    }
    // The run of a text (Latin-1 only) with its baseline at y 0; its width.
    double sestavi(const char *t, int n, QGlyphRun &run)
    {
        m_g.resize(n);
        m_p.resize(n);
        double x = 0;
        for (int i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(t[i]);
            m_g[i] = glif(c);
            m_p[i] = QPointF(x, 0);
            x += i + 1 < n ? par(c, static_cast<unsigned char>(t[i + 1])) : sirina(c);
        }
        run.setRawFont(m_surova);
        run.setGlyphIndexes(m_g);
        run.setPositions(m_p);
        return x;
    }

private:
    static double sirinaOblike(const QString &s, const QFont &f)
    {
        QTextLayout l(s, f);
        l.beginLayout();
        QTextLine v = l.createLine();
        l.endLayout();
        return v.horizontalAdvance();
    }
    quint32 glif(unsigned char c)
    {
        if (m_glifi[c] == 0) {
            const QList<quint32> g = m_surova.glyphIndexesForString(QString(QChar(c)));
            if (g.size() != 1 || g.at(0) == 0)
                throw std::runtime_error("a character without its own glyph");
            m_glifi[c] = g.at(0);
        }
        return m_glifi[c];
    }
    double sirina(unsigned char c)
    {
        double &s = m_sirine[c];
        if (std::isnan(s))
            s = sirinaOblike(QString(QChar(c)), f);
        return s;
    }
    double par(unsigned char a, unsigned char b)
    {
        double &s = m_pari[size_t(a) * 256 + b];
        if (std::isnan(s))
            s = sirinaOblike(QString(QChar(a)) + QChar(b), f) - sirina(b);
        return s;
    }
    QRawFont m_surova;
    std::vector<double> m_pari, m_sirine;
    std::vector<quint32> m_glifi;
    QList<quint32> m_g;
    QList<QPointF> m_p;
};

// The list of table SEZNAM in `baza` to the PDF file `pot`; its pages.
inline int izdelaj(sqlite3 *baza, const QString &pot)
{
    Pisava glava(12, true), vrstice(9, false);
    QPdfWriter pdf(pot);
    golistolpci::nastaviStran(pdf);
    const double visinaStrani = pdf.pageLayout().fullRectPoints().height() * 20;
    QPainter p(&pdf);
    const double f = pdf.resolution() / 1440.0;
    p.setTransform(QTransform::fromScale(f, f));
    p.setPen(QPen(Qt::black, 15));
    QGlyphRun run;
    auto pisi = [&](Pisava &pis, double x, double y, const char *t, int n) {
        pis.sestavi(t, n, run);
        p.drawGlyphRun(QPointF(x, y + pis.nadCrto), run);
    };
    // A right-aligned text ends at x.
    auto desno = [&](Pisava &pis, double x, double y, const char *t, int n) {
        const double w = pis.sestavi(t, n, run);
        p.drawGlyphRun(QPointF(x - w, y + pis.nadCrto), run);
    };

    // The columns: each as wide as its heading (the definition's file keeps no trailing blanks), a gap of one
    // and a half "H" between them.
    static const char *const glave[] = {"Id", "Naziv", "Kraj", "Znesek"};
    const golistolpci::Stolpci<4> stolpci(vrstice.m, glave);
    const auto &sirine = stolpci.sirine;
    const auto &x = stolpci.x;
    const double desniRob = stolpci.desniRob;
    const double h = vrstice.visina;

    int stran = 0;
    double y = 0, vrh = 0;
    auto glavaStrani = [&] {
        ++stran;
        pisi(glava, 0, 0, "SEZNAM", 6);
        char s[32];
        const int n = std::snprintf(s, sizeof(s), "Stran %d", stran);
        desno(glava, 10206, 0, s, n);
        y = glava.visina;
        for (int i = 0; i < 4; ++i)
            pisi(vrstice, x[i], y, glave[i], int(std::strlen(glave[i])));
        y += h;
        p.drawLine(QPointF(0, y), QPointF(desniRob, y));
        y += 10;
        vrh = y;
    };
    auto pravila = [&] {
        for (const double xx : stolpci.locila)
            p.drawLine(QPointF(xx, vrh), QPointF(xx, y));
    };

    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(baza, "SELECT ID, NAZIV, KRAJ, ZNESEK FROM SEZNAM ORDER BY ID", -1, &st,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(baza));
    glavaStrani();
    long long vsota = 0;
    int rc;
    char buf[48];
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (y + 6 * h > visinaStrani) {
            pravila();
            pdf.newPage();
            glavaStrani();
        }
        const int id = std::snprintf(buf, sizeof(buf), "%lld", sqlite3_column_int64(st, 0));
        pisi(vrstice, x[0], y, buf, id);
        pisi(vrstice, x[1], y, reinterpret_cast<const char *>(sqlite3_column_text(st, 1)),
             sqlite3_column_bytes(st, 1));
        pisi(vrstice, x[2], y, reinterpret_cast<const char *>(sqlite3_column_text(st, 2)),
             sqlite3_column_bytes(st, 2));
        const long long c = std::llround(sqlite3_column_double(st, 3) * 100);
        vsota += c;
        desno(vrstice, x[3] + sirine[3], y, buf, golistolpci::znesek(c, buf));
        y += h;
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(baza));
    sqlite3_finalize(st);
    // The closing rule, the total and the rule under it.
    p.drawLine(QPointF(0, y), QPointF(desniRob, y));
    y += 10;
    if (vsota != 0)
        desno(vrstice, x[3] + sirine[3], y, buf, golistolpci::znesek(vsota, buf));
    y += h + 10;
    p.drawLine(QPointF(0, y), QPointF(desniRob, y));
    pravila();
    p.end();
    return stran;
}

} // namespace goliseznam
