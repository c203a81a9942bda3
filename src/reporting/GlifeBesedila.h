#pragma once
// Texts of the printer target as glyph runs, without shaping every string
// anew: the glyph and advance of each character and the kerning of each pair
// come once from the toolkit's own shaping of that character or pair, and a
// string is assembled from them where the shaper would place it. Strings the
// shortcut does not cover (ligatures, characters outside the Latin blocks or
// missing from the font, synthesized styles) are left to the shaper.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace reporting
{

class GlifeBesedila
{
public:
    explicit GlifeBesedila(const QFont &pisava);
    // The tables of a font on this thread, shared by whoever asks while one holds them: the engine measures
    // by them and the printer draws by them, each character and pair asked of the shaper once.
    static std::shared_ptr<GlifeBesedila> zaPisavo(const QFont &pisava);
    // The glyph run of the text with its baseline at y 0; false when the text must be shaped.
    bool sestavi(QStringView besedilo, QGlyphRun &run);
    // The advance of the whole text, as the font's metrics measure it; false when the text must be shaped.
    bool sirina(QStringView besedilo, qreal &sirina);

    // Whether the text's run is kept, and how many are (for the tests).
    bool ohranjen(QStringView besedilo) const;
    qsizetype ohranjenih() const;

    // Characters the tables cover: the Latin blocks up to U+024F.
    static constexpr char16_t MejaZnakov = 0x250;

private:
    struct Znak {
        quint32 glif = 0;
        qreal sirina = 0;
        qint8 stanje = 0; // 0 not asked yet, 1 drawn from the tables, -1 left to the shaper
    };
    // Known characters and pairs are read inline; the first time each is asked of the shaper.
    const Znak &znak(char16_t c)
    {
        if (c < MejaZnakov && m_znaki[c].stanje != 0)
            return m_znaki[c];
        return novZnak(c);
    }
    const Znak &novZnak(char16_t c);
    // The advance of a followed by b (its own advance with the pair's kerning); false for a ligature.
    bool napredek(char16_t a, char16_t b, qreal &sirina)
    {
        if (const qreal *vrsta = m_pari[a].get(); vrsta && !std::isnan(vrsta[b])) {
            sirina = vrsta[b];
            return !std::isinf(sirina);
        }
        return novNapredek(a, b, sirina);
    }
    bool novNapredek(char16_t a, char16_t b, qreal &sirina);
    qreal sirinaBesedila(const QString &t, int *glifov) const;
    bool sestaviZnake(QStringView besedilo, QGlyphRun &run);
    // Walks the characters of `besedilo` with their kerned advances, calling `pri(i, znak, x)` at each with
    // x its left edge; false at a character the font cannot set alone. `x` ends at the text's width.
    template <class Pri> bool prehodi(QStringView besedilo, qreal &x, Pri &&pri);

    QFont m_pisava;
    QRawFont m_surova;
    bool m_uporabna = false;
    // Read for every character of every text: flat tables, not hashes. A pair's row is made when its first
    // character is first met (NaN: not asked yet, infinity: the pair forms a ligature).
    std::array<Znak, MejaZnakov> m_znaki{};
    std::vector<std::unique_ptr<qreal[]>> m_pari;
    QList<quint32> m_glifi;
    QList<QPointF> m_polozaji;

    // Whole runs are kept only for texts that come again (a list's labels, headings and names, page after
    // page): a text is kept when it is met a second time, so that a long list of distinct amounts and
    // numbers neither fills the table nor pushes the repeated texts out. Direct-mapped by the text's hash.
    struct Ohranjen {
        QString besedilo;
        QGlyphRun run; // empty: the text is left to the shaper
    };
    static constexpr size_t MestOhranjenih = 1024, MestVidenih = 8192;
    std::vector<Ohranjen> m_ohranjeni;
    std::vector<size_t> m_videni; // the hashes of texts met once
};

} // namespace reporting
