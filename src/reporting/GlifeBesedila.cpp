#include "GlifeBesedila.h"

#include <QFontInfo>
#include <QTextLayout>
#include <cmath>

namespace reporting
{

GlifeBesedila::GlifeBesedila(const QFont &pisava) : m_pisava(pisava), m_surova(QRawFont::fromFont(pisava))
{
    // A bold or italic the font lacks is synthesized by the shaper's engine only.
    const QFontInfo info(pisava);
    m_uporabna = m_surova.isValid() && info.bold() == pisava.bold() && info.italic() == pisava.italic() &&
                 (!pisava.bold() || m_surova.weight() >= QFont::DemiBold) &&
                 (!pisava.italic() || m_surova.style() != QFont::StyleNormal) &&
                 pisava.letterSpacing() == 0 && pisava.wordSpacing() == 0 &&
                 pisava.capitalization() == QFont::MixedCase && pisava.stretch() <= QFont::Unstretched;
}

qreal GlifeBesedila::sirinaBesedila(const QString &t, int *glifov) const
{
    QTextLayout l(t, m_pisava);
    l.beginLayout();
    QTextLine vrstica = l.createLine();
    l.endLayout();
    if (glifov) {
        *glifov = 0;
        for (const QGlyphRun &r : l.glyphRuns()) {
            *glifov += int(r.glyphIndexes().size());
            // A glyph of a fallback font: not this font's glyph.
            if (r.rawFont().familyName() != m_surova.familyName() ||
                r.rawFont().style() != m_surova.style() || r.rawFont().weight() != m_surova.weight())
                *glifov = -1000;
        }
    }
    return vrstica.horizontalAdvance();
}

const GlifeBesedila::Znak &GlifeBesedila::znak(char16_t c)
{
    auto it = m_znaki.find(c);
    if (it != m_znaki.end())
        return *it;
    Znak z;
    if (c >= 0x20 && c < 0x250 && c != 0x7f && !(c >= 0x80 && c < 0xa0)) {
        const QString t(QChar{c});
        int glifov = 0;
        z.sirina = sirinaBesedila(t, &glifov);
        const QList<quint32> g = m_surova.glyphIndexesForString(t);
        z.dober = glifov == 1 && g.size() == 1 && g.at(0) != 0;
        if (z.dober)
            z.glif = g.at(0);
    }
    return *m_znaki.insert(c, z);
}

bool GlifeBesedila::napredek(char16_t a, char16_t b, qreal &sirina)
{
    const quint32 kljuc = (quint32(a) << 16) | b;
    auto it = m_pari.find(kljuc);
    if (it == m_pari.end()) {
        int glifov = 0;
        const qreal par = sirinaBesedila(QString(QChar{a}) + QChar{b}, &glifov);
        it = m_pari.insert(kljuc, glifov == 2 ? par - znak(b).sirina : qQNaN());
    }
    sirina = *it;
    return !std::isnan(sirina);
}

bool GlifeBesedila::sestavi(QStringView besedilo, QGlyphRun &run)
{
    if (!m_uporabna || besedilo.isEmpty())
        return false;
    if (const auto it = m_runi.find(besedilo); it != m_runi.end()) {
        if (it->second.isEmpty())
            return false;
        run = it->second;
        return true;
    }
    // Bounded: a long list of distinct amounts must not keep every one of them.
    if (m_runi.size() >= 20000)
        m_runi.clear();
    QGlyphRun nov;
    const bool sestavljen = sestaviZnake(besedilo, nov);
    m_runi.emplace(besedilo.toString(), nov);
    if (sestavljen)
        run = nov;
    return sestavljen;
}

bool GlifeBesedila::sestaviZnake(QStringView besedilo, QGlyphRun &run)
{
    const qsizetype n = besedilo.size();
    m_glifi.resize(n);
    m_polozaji.resize(n);
    qreal x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = besedilo.at(i).unicode();
        const Znak &z = znak(c);
        if (!z.dober)
            return false;
        m_glifi[i] = z.glif;
        m_polozaji[i] = QPointF(x, 0);
        qreal w = z.sirina;
        if (i + 1 < n) {
            const char16_t d = besedilo.at(i + 1).unicode();
            if (!znak(d).dober || !napredek(c, d, w))
                return false;
        }
        x += w;
    }
    run.setRawFont(m_surova);
    run.setGlyphIndexes(m_glifi);
    run.setPositions(m_polozaji);
    run.setUnderline(m_pisava.underline());
    run.setStrikeOut(m_pisava.strikeOut());
    run.setOverline(m_pisava.overline());
    return true;
}

} // namespace reporting
