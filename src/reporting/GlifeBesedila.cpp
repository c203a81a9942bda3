#include "GlifeBesedila.h"

#include <QFontInfo>
#include <QHash>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace reporting
{

GlifeBesedila::GlifeBesedila(const QFont &pisava)
    : m_pisava(pisava), m_surova(QRawFont::fromFont(pisava)), m_pari(MejaZnakov)
{
    // A bold or italic the font lacks is synthesized by the shaper's engine only.
    const QFontInfo info(pisava);
    m_uporabna = m_surova.isValid() && info.bold() == pisava.bold() && info.italic() == pisava.italic() &&
                 (!pisava.bold() || m_surova.weight() >= QFont::DemiBold) &&
                 (!pisava.italic() || m_surova.style() != QFont::StyleNormal) &&
                 pisava.letterSpacing() == 0 && pisava.wordSpacing() == 0 &&
                 pisava.capitalization() == QFont::MixedCase && pisava.stretch() <= QFont::Unstretched;
}

std::shared_ptr<GlifeBesedila> GlifeBesedila::zaPisavo(const QFont &pisava)
{
    thread_local QHash<QString, std::weak_ptr<GlifeBesedila>> pisave;
    std::weak_ptr<GlifeBesedila> &w = pisave[pisava.key()];
    std::shared_ptr<GlifeBesedila> g = w.lock();
    if (!g) {
        g = std::make_shared<GlifeBesedila>(pisava);
        w = g;
    }
    return g;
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

const GlifeBesedila::Znak &GlifeBesedila::novZnak(char16_t c)
{
    static const Znak zunaj{0, 0, -1};
    if (c >= MejaZnakov)
        return zunaj;
    Znak &z = m_znaki[c];
    if (z.stanje != 0)
        return z;
    z.stanje = -1;
    // A soft hyphen is shown or hidden by where the line ends, and the font's metrics never count it:
    // the shaper's to place.
    if (c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0) && c != 0xad) {
        const QString t(QChar{c});
        int glifov = 0;
        z.sirina = sirinaBesedila(t, &glifov);
        const QList<quint32> g = m_surova.glyphIndexesForString(t);
        if (glifov == 1 && g.size() == 1 && g.at(0) != 0) {
            z.glif = g.at(0);
            z.stanje = 1;
        }
    }
    return z;
}

bool GlifeBesedila::novNapredek(char16_t a, char16_t b, qreal &sirina)
{
    // Both characters are in the tables (znak said so).
    std::unique_ptr<qreal[]> &vrsta = m_pari[a];
    if (!vrsta) {
        vrsta = std::make_unique<qreal[]>(MejaZnakov);
        std::fill_n(vrsta.get(), MejaZnakov, qQNaN());
    }
    qreal &p = vrsta[b];
    if (std::isnan(p)) {
        int glifov = 0;
        const qreal par = sirinaBesedila(QString(QChar{a}) + QChar{b}, &glifov);
        p = glifov == 2 ? par - znak(b).sirina : qInf();
    }
    sirina = p;
    return !std::isinf(sirina);
}

bool GlifeBesedila::sestavi(QStringView besedilo, QGlyphRun &run)
{
    if (!m_uporabna || besedilo.isEmpty())
        return false;
    if (m_ohranjeni.empty()) {
        m_ohranjeni.resize(MestOhranjenih);
        m_videni.assign(MestVidenih, 0);
    }
    const size_t h = qHash(besedilo);
    Ohranjen &o = m_ohranjeni[h % MestOhranjenih];
    if (o.besedilo == besedilo) {
        if (o.run.isEmpty())
            return false;
        run = o.run;
        return true;
    }
    const bool sestavljen = sestaviZnake(besedilo, run);
    // Met before: kept from now on, in the place of whatever text had it.
    size_t &videno = m_videni[h % MestVidenih];
    if (videno == h) {
        o.besedilo = besedilo.toString();
        o.run = sestavljen ? run : QGlyphRun();
    } else {
        videno = h;
    }
    return sestavljen;
}

bool GlifeBesedila::ohranjen(QStringView besedilo) const
{
    return !m_ohranjeni.empty() && m_ohranjeni[qHash(besedilo) % MestOhranjenih].besedilo == besedilo;
}

qsizetype GlifeBesedila::ohranjenih() const
{
    return std::count_if(m_ohranjeni.begin(), m_ohranjeni.end(),
                         [](const Ohranjen &o) { return !o.besedilo.isNull(); });
}

template <class Pri> bool GlifeBesedila::prehodi(QStringView besedilo, qreal &x, Pri &&pri)
{
    const qsizetype n = besedilo.size();
    x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = besedilo.at(i).unicode();
        const Znak &z = znak(c);
        if (z.stanje < 0)
            return false;
        pri(i, z, x);
        qreal w = z.sirina;
        if (i + 1 < n) {
            const char16_t d = besedilo.at(i + 1).unicode();
            if (znak(d).stanje < 0 || !napredek(c, d, w))
                return false;
        }
        x += w;
    }
    return true;
}

bool GlifeBesedila::sirina(QStringView besedilo, qreal &sirina)
{
    qreal x;
    if (!m_uporabna || !prehodi(besedilo, x, [](qsizetype, const Znak &, qreal) {}))
        return false;
    sirina = x;
    return true;
}

bool GlifeBesedila::sestaviZnake(QStringView besedilo, QGlyphRun &run)
{
    m_glifi.resize(besedilo.size());
    m_polozaji.resize(besedilo.size());
    qreal x;
    if (!prehodi(besedilo, x, [this](qsizetype i, const Znak &z, qreal levo) {
            m_glifi[i] = z.glif;
            m_polozaji[i] = QPointF(levo, 0);
        }))
        return false;
    run.setRawFont(m_surova);
    run.setGlyphIndexes(m_glifi);
    run.setPositions(m_polozaji);
    run.setUnderline(m_pisava.underline());
    run.setStrikeOut(m_pisava.strikeOut());
    run.setOverline(m_pisava.overline());
    return true;
}

} // namespace reporting
