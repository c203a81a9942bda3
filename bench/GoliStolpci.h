#pragma once
// What the bare lists share in laying out a page: the PDF page as the engine sets it, the columns of a
// table sized by their headings, and an amount as the definitions write it.

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace golistolpci
{

// An A4 portrait page without margins at 1200 dots an inch.
inline void nastaviStran(QPdfWriter &pdf)
{
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                  QPageLayout::Point, QMarginsF()));
}

// The columns of a table: each as wide as its heading in the font of `m` (whole twips), a gap of one and a
// half "H" between them, and the rules between two columns in the middle of their gap.
template <std::size_t N> struct Stolpci {
    double razmik, sirine[N], x[N], desniRob, locila[N - 1];

    Stolpci(const QFontMetricsF &m, const char *const (&glave)[N])
        : razmik(double(qint16(1.5 * m.horizontalAdvance(QStringLiteral("H")))))
    {
        double X = 0;
        for (std::size_t i = 0; i < N; ++i) {
            sirine[i] = std::trunc(m.horizontalAdvance(QString::fromLatin1(glave[i])));
            x[i] = X;
            X += sirine[i] + razmik;
        }
        desniRob = X - razmik;
        double s = 0;
        for (std::size_t i = 0; i + 1 < N; ++i) {
            s += sirine[i] + razmik;
            locila[i] = std::nearbyint(s - razmik / 2);
        }
    }
};

// "#,##0.00" of a count of cents in Slovenian: thousands by dots, the decimal comma.
inline int znesek(long long c, char *out)
{
    const unsigned long long a = c < 0 ? 0ULL - (unsigned long long)c : (unsigned long long)c;
    char cela[32];
    const int n = std::snprintf(cela, sizeof(cela), "%llu", a / 100);
    int k = 0;
    if (c < 0)
        out[k++] = '-';
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out[k++] = '.';
        out[k++] = cela[i];
    }
    out[k++] = ',';
    out[k++] = char('0' + (a % 100) / 10);
    out[k++] = char('0' + a % 10);
    return k;
}

} // namespace golistolpci
