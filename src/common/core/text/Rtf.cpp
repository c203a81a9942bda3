#include "text/Rtf.h"

#include "text/RtfInternal.h"
#include "text/codepages.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <vector>

namespace rtf
{

namespace
{

// ---- Writing ---------------------------------------------------------------

struct Run {
    QByteArray raw; // a picture or a kept group, written as it stands
    QString family;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    QColor colour; // invalid: the reader's automatic colour
};

Run runOf(const QTextCharFormat &f, const QTextDocument &doc)
{
    Run r;
    const QStringList families = f.fontFamilies().toStringList();
    r.family =
        families.isEmpty() || families.first().isEmpty() ? doc.defaultFont().family() : families.first();
    double pt =
        f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    if (pt <= 0)
        pt = 12;
    r.halfPoints = qRound(pt * 2);
    r.bold = f.fontWeight() >= QFont::DemiBold;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.colour = f.foreground().color();
    return r;
}

// Text of the body or of a font name: RTF's own characters escaped, letters of
// code page 1250 as \'hh, everything else as \uN with a "?" for old readers.
void appendText(QByteArray &out, QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u < 0x20) {
            // other control characters have no place in a letterhead
        } else if (u < 0x80) {
            out += char(u);
        } else if (const int code = c.isSurrogate() ? -1 : zubs::windows1250Code(u); code >= 0x80) {
            out += QByteArrayLiteral("\\'") + QByteArray::number(code, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

const char *alignmentWord(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return "\\qc";
    if (a & Qt::AlignRight)
        return "\\qr";
    if (a & Qt::AlignJustify)
        return "\\qj";
    return "";
}

// A picture of the document as RTF: the bytes it was read from, or its image as PNG.
QByteArray pictureBytes(const QTextImageFormat &f, const QTextDocument &doc)
{
    const QByteArray kept = f.property(detail::KeptBytes).toByteArray();
    if (!kept.isEmpty())
        return kept;
    const QVariant res = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage image = res.value<QImage>();
    if (image.isNull())
        image.loadFromData(res.toByteArray());
    if (image.isNull())
        return {};
    return detail::pngPicture(image, f.width() > 0 ? f.width() : image.width(),
                              f.height() > 0 ? f.height() : image.height());
}

} // namespace

namespace detail
{

QByteArray pngPicture(const QImage &image, double w, double h)
{
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
                     QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(qRound(w * 15)) +
                     "\\pichgoal" + QByteArray::number(qRound(h * 15)) + "\r\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + "\r\n";
    out += '}';
    return out;
}

void appendHex(QByteArray &out, const QByteArray &bytes)
{
    const QByteArray hex = bytes.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + "\r\n";
}

} // namespace detail

QByteArray toRtf(const QTextDocument &doc)
{
    // The tables first: every font and colour the text uses, in order of use.
    QStringList fonts;
    QList<QColor> colours;
    std::vector<std::vector<std::pair<QString, Run>>> blocks;
    std::vector<std::pair<Run, Qt::Alignment>> blockInfo;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        std::vector<std::pair<QString, Run>> runs;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid())
                continue;
            if (fr.charFormat().isImageFormat()) {
                // One picture per replacement character of the fragment.
                Run r = runOf(fr.charFormat(), doc);
                r.raw = pictureBytes(fr.charFormat().toImageFormat(), doc);
                for (int n = 0; n < fr.length(); ++n)
                    runs.emplace_back(QString(), r);
                continue;
            }
            runs.emplace_back(fr.text(), runOf(fr.charFormat(), doc));
        }
        const Run empty = runOf(b.charFormat(), doc);
        blockInfo.emplace_back(empty, b.blockFormat().alignment());
        auto note = [&](const Run &r) {
            if (!fonts.contains(r.family))
                fonts << r.family;
            if (r.colour.isValid() && !colours.contains(r.colour))
                colours << r.colour;
        };
        if (runs.empty())
            note(empty);
        for (const auto &r : runs)
            note(r.second);
        blocks.push_back(std::move(runs));
    }
    if (fonts.isEmpty())
        fonts << doc.defaultFont().family();

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1060{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset238 ";
        appendText(out, fonts.at(i));
        out += ";}";
    }
    out += "}\r\n";
    if (!colours.isEmpty()) {
        out += "{\\colortbl ;";
        for (const QColor &c : colours)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                   "\\blue" + QByteArray::number(c.blue()) + ';';
        out += "}\r\n";
    }
    out += "\\viewkind4\\uc1";

    // What the reader holds at each point, so that only changes are written.
    int font = -1, halfPoints = -1, colour = 0;
    bool bold = false, italic = false, underline = false;
    Qt::Alignment align = Qt::AlignAbsolute; // none yet: the first paragraph starts with \pard
    auto switchTo = [&](const Run &r) {
        QByteArray w;
        const int f = int(fonts.indexOf(r.family));
        if (f != font)
            w += "\\f" + QByteArray::number(font = f);
        if (r.halfPoints != halfPoints)
            w += "\\fs" + QByteArray::number(halfPoints = r.halfPoints);
        if (r.bold != bold)
            w += (bold = r.bold) ? "\\b" : "\\b0";
        if (r.italic != italic)
            w += (italic = r.italic) ? "\\i" : "\\i0";
        if (r.underline != underline)
            w += (underline = r.underline) ? "\\ul" : "\\ulnone";
        const int cf = r.colour.isValid() ? int(colours.indexOf(r.colour)) + 1 : 0;
        if (cf != colour)
            w += "\\cf" + QByteArray::number(colour = cf);
        if (!w.isEmpty())
            out += w + ' ';
    };
    for (size_t bi = 0; bi < blocks.size(); ++bi) {
        const Qt::Alignment a = blockInfo[bi].second & Qt::AlignHorizontal_Mask;
        const Qt::Alignment want =
            (a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)) ? a : Qt::AlignLeft;
        if (want != align) {
            out += QByteArray("\\pard") + alignmentWord(want) + ' ';
            align = want;
        }
        if (blocks[bi].empty())
            switchTo(blockInfo[bi].first);
        for (const auto &r : blocks[bi]) {
            switchTo(r.second);
            if (!r.second.raw.isEmpty())
                out += r.second.raw;
            else
                appendText(out, r.first);
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace rtf
