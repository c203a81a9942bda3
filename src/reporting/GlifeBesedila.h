#pragma once
// Texts of the printer target as glyph runs, without shaping every string
// anew: the glyph and advance of each character and the kerning of each pair
// come once from the toolkit's own shaping of that character or pair, and a
// string is assembled from them where the shaper would place it. Strings the
// shortcut does not cover (ligatures, characters outside the Latin blocks or
// missing from the font, synthesized styles) are left to the shaper.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <unordered_map>

namespace reporting
{

class GlifeBesedila
{
public:
    explicit GlifeBesedila(const QFont &pisava);
    // The glyph run of the text with its baseline at y 0; false when the text must be shaped.
    bool sestavi(QStringView besedilo, QGlyphRun &run);

private:
    struct Znak {
        quint32 glif = 0;
        qreal sirina = 0;
        bool dober = false;
    };
    const Znak &znak(char16_t c);
    // The advance of a followed by b (its own advance with the pair's kerning); false for a ligature.
    bool napredek(char16_t a, char16_t b, qreal &sirina);
    qreal sirinaBesedila(const QString &t, int *glifov) const;

    QFont m_pisava;
    QRawFont m_surova;
    bool m_uporabna = false;
    QHash<char16_t, Znak> m_znaki;
    QHash<quint32, qreal> m_pari; // NaN: the pair forms a ligature
    QList<quint32> m_glifi;
    QList<QPointF> m_polozaji;

    // Whole texts already assembled: a list's labels, names and many amounts come again on every page, and
    // a kept run is shared, not built again. An empty run marks a text left to the shaper.
    struct HashBesedila {
        using is_transparent = void;
        size_t operator()(QStringView t) const noexcept { return qHash(t); }
    };
    struct EnakoBesedilo {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    std::unordered_map<QString, QGlyphRun, HashBesedila, EnakoBesedilo> m_runi;
    bool sestaviZnake(QStringView besedilo, QGlyphRun &run);
};

} // namespace reporting
