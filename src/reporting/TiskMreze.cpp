#include "TiskMreze.h"

#include "db/AdoTypes.h"
#include "db/Recordset.h"

#include <cmath>

namespace reporting
{

namespace
{
// Lengths taken as whole twips round halves to the even neighbour.
double cel(double x)
{
    return std::nearbyint(x);
}
} // namespace

QString besediloTiska(const StolpecMreze &s, const db::Recordset &rs)
{
    return besediloCelice(s, rs);
}

TiskMreze::TiskMreze(CiljRisanja &cilj, Stran stran, Mreza mreza, db::Recordset &rs)
    : m_c(cilj), m_stran(stran), m_mreza(std::move(mreza)), m_rs(rs)
{
}

void TiskMreze::SETFONT()
{
    m_c.nastavi(QStringLiteral("FontName"), pf.family());
    m_c.nastavi(QStringLiteral("FontSize"), pf.pointSizeF());
    m_c.nastavi(QStringLiteral("FontBold"), pf.bold());
    m_c.nastavi(QStringLiteral("FontItalic"), pf.italic());
    m_c.nastavi(QStringLiteral("FontUnderline"), pf.underline());
    m_c.nastavi(QStringLiteral("Font.Charset"), 238);
}

QString TiskMreze::celica(int i) const
{
    return besediloTiska(m_mreza.at(i), m_rs);
}

void TiskMreze::PostaviSirine()
{
    const int n = int(m_mreza.size());
    sirine = QVector<double>(n + 1, 0);
    skupnaSirina = 0;
    const bool krepko = m_c.pisava.bold();
    razmik = cel(m_c.sirinaBesedila(QStringLiteral("H")) * 1.5);
    m_c.nastavi(QStringLiteral("FontBold"), true);
    for (int i = 0; i < n; ++i)
        sirine[i] = cel(m_c.sirinaBesedila(m_mreza.at(i).naslov));
    m_c.nastavi(QStringLiteral("FontBold"), krepko);
    if (m_rs.isOpen() && m_rs.recordCount() > 0)
        for (m_rs.moveFirst(); !m_rs.eof(); m_rs.moveNext())
            for (int i = 0; i < n; ++i)
                sirine[i] = qMax(sirine[i], cel(m_c.sirinaBesedila(celica(i))));
    for (int i = 0; i < n; ++i)
        skupnaSirina += sirine[i] + razmik;
}

void TiskMreze::crta()
{
    const double y = m_c.currentY;
    m_c.klici(QStringLiteral("Line"),
              QVariantList{QVariantList{m_c.currentX, y}, QVariantList{skupnaSirina, y}});
    m_c.nastavi(QStringLiteral("CurrentX"), 0);
    m_c.nastavi(QStringLiteral("CurrentY"), y + 10);
}

void TiskMreze::glava()
{
    ++stran;
    const bool krepko = m_c.pisava.bold();
    const double velikost = m_c.pisava.pointSizeF();
    m_c.nastavi(QStringLiteral("CurrentX"), 0);
    m_c.nastavi(QStringLiteral("CurrentY"), 0);
    // The logo's lines one below the other (a drawn text carries no line breaks).
    for (const QString &v : logoTekst.split(u'\n'))
        m_c.klici(QStringLiteral("Print"), v);
    const double dnoLoga = cel(m_c.currentY);

    const QString D = QStringLiteral("Datum: ") + danes.toString(QStringLiteral("dd.MM.yyyy"));
    const double xd = skupnaSirina - m_c.sirinaBesedila(D);
    m_c.nastavi(QStringLiteral("CurrentY"), 0);
    m_c.nastavi(QStringLiteral("CurrentX"), xd);
    m_c.klici(QStringLiteral("Print"), D);
    m_c.nastavi(QStringLiteral("CurrentX"), xd);
    m_c.klici(QStringLiteral("Print"), QStringLiteral("Stran: ") + QString::number(stran));
    if (m_c.currentY < dnoLoga)
        m_c.nastavi(QStringLiteral("CurrentY"), dnoLoga);

    m_c.nastavi(QStringLiteral("FontBold"), true);
    m_c.nastavi(QStringLiteral("FontSize"), velikost + 2);
    m_c.klici(QStringLiteral("Print"), Naslov);
    m_c.nastavi(QStringLiteral("FontSize"), velikost);
    crta();

    double x = 0;
    for (int i = 0; i < m_mreza.size(); ++i) {
        if (stojiNaStrani(i)) {
            m_c.nastavi(QStringLiteral("CurrentX"), x);
            m_c.klici(QStringLiteral("Print;"), m_mreza.at(i).naslov);
        }
        x += sirine[i] + razmik;
    }
    m_c.klici(QStringLiteral("Print"), QString());
    crta();
    m_c.nastavi(QStringLiteral("FontBold"), krepko);
}

bool TiskMreze::stojiNaStrani(int i) const
{
    // A cut table keeps only the columns that end within the printable width, each
    // with its caption and all its values; a column is never printed in part.
    double x = 0;
    for (int k = 0; k < i; ++k)
        x += sirine[k] + razmik;
    return x + sirine[i] <= m_stran.sirina;
}

void TiskMreze::PisiVrstico()
{
    m_c.nastavi(QStringLiteral("CurrentX"), 0);
    double x = 0;
    for (int i = 0; i < m_mreza.size(); ++i) {
        const QString t = celica(i);
        const double w = m_c.sirinaBesedila(t);
        const int tip = tipCelice(m_mreza.at(i), m_rs);
        const bool desno = tip <= ado::adDate && !m_mreza.at(i).polje.isEmpty();
        const double zacetek = desno ? x + sirine[i] - w : x;
        if (!t.isEmpty() && stojiNaStrani(i)) {
            m_c.nastavi(QStringLiteral("CurrentX"), zacetek);
            m_c.klici(QStringLiteral("Print;"), t);
        }
        x += sirine[i] + razmik;
    }
    m_c.klici(QStringLiteral("Print"), QStringLiteral(" "));
}

void TiskMreze::tiskaj()
{
    if (preSiroka())
        skupnaSirina = cel(m_stran.sirina);
    m_c.klici(QStringLiteral("Print"), QString());
    SETFONT();
    m_c.nastavi(QStringLiteral("CurrentX"), 0);
    m_c.nastavi(QStringLiteral("CurrentY"), 0);
    stran = 0;
    glava();
    if (!m_rs.isOpen() || m_rs.recordCount() == 0)
        return;
    for (m_rs.moveFirst(); !m_rs.eof(); m_rs.moveNext()) {
        if (m_stran.visina < m_c.currentY + 2 * m_c.sirinaBesedila(QStringLiteral("H"))) {
            m_c.novaStran();
            m_c.klici(QStringLiteral("Print"), QStringLiteral(" "));
            SETFONT();
            glava();
        }
        PisiVrstico();
    }
}

} // namespace reporting
