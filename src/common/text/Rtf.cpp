#include "text/Rtf.h"

#include "text/codepages.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <cctype>
#include <vector>

namespace rtf
{

namespace
{

// ---- Writing ---------------------------------------------------------------

struct Run {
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

// ---- Reading ---------------------------------------------------------------

enum class Dest { Text, FontTable, ColourTable, Skip };

struct State {
    Dest dest = Dest::Text;
    int font = -1; // -1: the default font of the table
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int colour = 0; // 0: automatic
    Qt::Alignment align = Qt::AlignLeft;
    int uc = 1; // characters a reader skips after \uN

    bool sameCharacters(const State &o) const
    {
        return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic &&
               underline == o.underline && colour == o.colour;
    }
    void plain()
    {
        font = -1;
        halfPoints = 24;
        bold = italic = underline = false;
        colour = 0;
    }
};

bool isSkippedDestination(const QByteArray &w)
{
    static const QList<QByteArray> words = {"stylesheet",
                                            "info",
                                            "pict",
                                            "object",
                                            "header",
                                            "headerl",
                                            "headerr",
                                            "headerf",
                                            "footer",
                                            "footerl",
                                            "footerr",
                                            "footerf",
                                            "footnote",
                                            "annotation",
                                            "fldinst",
                                            "bkmkstart",
                                            "bkmkend",
                                            "listtable",
                                            "listoverridetable",
                                            "revtbl",
                                            "rsidtbl",
                                            "generator",
                                            "xmlnstbl",
                                            "themedata",
                                            "colorschememapping",
                                            "latentstyles",
                                            "datastore",
                                            "filetbl",
                                            "pntext",
                                            "pntxta",
                                            "pntxtb",
                                            "shp",
                                            "nonshppict",
                                            "template",
                                            "operator",
                                            "author",
                                            "title",
                                            "subject",
                                            "keywords",
                                            "comment",
                                            "doccomm"};
    return words.contains(w);
}

class Reader
{
public:
    Reader(const QByteArray &in, QTextDocument *doc) : m_in(in), m_doc(doc), m_cursor(doc) {}

    void run()
    {
        m_stack.push_back(State());
        int i = 0;
        const int n = int(m_in.size());
        while (i < n) {
            const char c = m_in.at(i);
            if (c == '{') {
                m_stack.push_back(m_stack.back());
                ++i;
            } else if (c == '}') {
                closeGroup();
                ++i;
            } else if (c == '\\') {
                i = control(i + 1);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                character(zubs::windows1250Char(uchar(c)), true);
                ++i;
            }
        }
        flush();
    }

private:
    State &st() { return m_stack.back(); }

    void closeGroup()
    {
        m_skip = 0;
        if (m_stack.size() <= 1)
            return; // a stray brace ends nothing
        const Dest was = st().dest;
        m_stack.pop_back();
        if (was == Dest::FontTable && st().dest != Dest::FontTable)
            endFontName();
    }

    // A control word or symbol starting after the backslash; returns the next position.
    int control(int i)
    {
        const int n = int(m_in.size());
        if (i >= n)
            return i;
        const char c = m_in.at(i);
        if (!std::isalpha(uchar(c))) {
            switch (c) {
            case '\'': {
                bool ok = false;
                const int code = m_in.mid(i + 1, 2).toInt(&ok, 16);
                if (ok)
                    character(zubs::windows1250Char(code), true);
                return i + 3;
            }
            case '*':
                st().dest = Dest::Skip;
                break;
            case '~':
                character(QChar(0xA0));
                break;
            case '_':
                character(QChar(u'-'));
                break;
            case '\r':
            case '\n':
                word("par", false, 0);
                break;
            case '-':
                break; // optional hyphen
            default:
                character(QChar::fromLatin1(c), true);
                break;
            }
            return i + 1;
        }
        int j = i;
        while (j < n && std::isalpha(uchar(m_in.at(j))))
            ++j;
        const QByteArray name = m_in.mid(i, j - i);
        bool hasParam = false;
        int param = 0;
        int k = j;
        if (k < n && (m_in.at(k) == '-' || std::isdigit(uchar(m_in.at(k))))) {
            const int start = k;
            ++k;
            while (k < n && std::isdigit(uchar(m_in.at(k))))
                ++k;
            bool ok = false;
            param = m_in.mid(start, k - start).toInt(&ok);
            hasParam = ok;
        }
        if (k < n && m_in.at(k) == ' ')
            ++k; // the delimiting blank belongs to the word
        word(name, hasParam, param);
        return k;
    }

    void word(const QByteArray &w, bool hasParam, int p)
    {
        State &s = st();
        if (s.dest == Dest::Skip)
            return;
        if (w == "fonttbl") {
            s.dest = Dest::FontTable;
            m_fontName.clear();
            m_fontNumber = -1;
            return;
        }
        if (w == "colortbl") {
            s.dest = Dest::ColourTable;
            m_red = m_green = m_blue = -1;
            return;
        }
        if (isSkippedDestination(w)) {
            s.dest = Dest::Skip;
            return;
        }
        if (s.dest == Dest::FontTable) {
            if (w == "f") {
                endFontName();
                m_fontNumber = p;
            }
            return;
        }
        if (s.dest == Dest::ColourTable) {
            if (w == "red")
                m_red = p;
            else if (w == "green")
                m_green = p;
            else if (w == "blue")
                m_blue = p;
            return;
        }
        const bool on = !hasParam || p != 0;
        if (w == "par") {
            paragraph();
        } else if (w == "line") {
            character(QChar(QChar::LineSeparator));
        } else if (w == "tab") {
            character(QChar(u'\t'));
        } else if (w == "b") {
            s.bold = on;
        } else if (w == "i") {
            s.italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth" ||
                   w == "ulwave") {
            s.underline = on;
        } else if (w == "ulnone") {
            s.underline = false;
        } else if (w == "fs") {
            if (hasParam && p > 0)
                s.halfPoints = p;
        } else if (w == "f") {
            s.font = p;
        } else if (w == "cf") {
            s.colour = p;
        } else if (w == "plain") {
            s.plain();
        } else if (w == "pard") {
            s.align = Qt::AlignLeft;
        } else if (w == "ql") {
            s.align = Qt::AlignLeft;
        } else if (w == "qc") {
            s.align = Qt::AlignHCenter;
        } else if (w == "qr") {
            s.align = Qt::AlignRight;
        } else if (w == "qj") {
            s.align = Qt::AlignJustify;
        } else if (w == "deff") {
            m_defaultFont = p;
        } else if (w == "uc") {
            s.uc = std::max(p, 0);
        } else if (w == "u") {
            character(QChar(char16_t(p < 0 ? p + 65536 : p)));
            m_skip = s.uc;
        } else if (w == "lquote") {
            character(QChar(0x2018));
        } else if (w == "rquote") {
            character(QChar(0x2019));
        } else if (w == "ldblquote") {
            character(QChar(0x201C));
        } else if (w == "rdblquote") {
            character(QChar(0x201D));
        } else if (w == "bullet") {
            character(QChar(0x2022));
        } else if (w == "endash") {
            character(QChar(0x2013));
        } else if (w == "emdash") {
            character(QChar(0x2014));
        }
    }

    // One character of text; `skippable` marks the bytes a preceding \uN may
    // be followed by for readers without Unicode (literal text and \'hh).
    void character(QChar c, bool skippable = false)
    {
        State &s = st();
        switch (s.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (c == u';')
                endFontName();
            else
                m_fontName += c;
            return;
        case Dest::ColourTable:
            if (c == u';') {
                m_colours.append(m_red < 0 && m_green < 0 && m_blue < 0
                                     ? QColor()
                                     : QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
                m_red = m_green = m_blue = -1;
            }
            return;
        case Dest::Text:
            break;
        }
        if (m_skip > 0 && skippable) {
            --m_skip;
            return;
        }
        m_skip = 0;
        startBlockIfDue();
        if (!m_text.isEmpty() && !m_textState.sameCharacters(s))
            flush();
        if (m_text.isEmpty())
            m_textState = s;
        m_text += c;
    }

    void endFontName()
    {
        QString name = m_fontName.trimmed();
        if (m_fontNumber >= 0 && !name.isEmpty())
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
    }

    QTextCharFormat format(const State &s) const
    {
        QTextCharFormat f;
        QString family = m_fonts.value(s.font < 0 ? m_defaultFont : s.font);
        if (family.isEmpty())
            family = m_fonts.value(m_defaultFont, m_doc->defaultFont().family());
        f.setFontFamilies({family});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        if (s.colour > 0 && s.colour < m_colours.size() && m_colours.at(s.colour).isValid())
            f.setForeground(m_colours.at(s.colour));
        return f;
    }

    void flush()
    {
        if (m_text.isEmpty())
            return;
        m_cursor.insertText(m_text, format(m_textState));
        m_text.clear();
    }

    void startBlockIfDue()
    {
        if (m_breakDue) {
            flush();
            QTextBlockFormat bf;
            bf.setAlignment(st().align);
            m_cursor.insertBlock(bf, format(st()));
            m_breakDue = false;
        } else if (!m_started) {
            QTextBlockFormat bf;
            bf.setAlignment(st().align);
            m_cursor.setBlockFormat(bf);
            m_cursor.setBlockCharFormat(format(st()));
        }
        m_started = true;
    }

    // A paragraph ends; the next one starts with the next text, so that the
    // \par closing the last paragraph adds no empty line.
    void paragraph()
    {
        startBlockIfDue();
        flush();
        QTextBlockFormat bf = m_cursor.blockFormat();
        bf.setAlignment(st().align);
        m_cursor.setBlockFormat(bf);
        if (m_cursor.block().length() <= 1)
            m_cursor.setBlockCharFormat(format(st()));
        m_breakDue = true;
    }

    const QByteArray &m_in;
    QTextDocument *m_doc;
    QTextCursor m_cursor;
    std::vector<State> m_stack;
    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    QString m_fontName;
    int m_fontNumber = -1;
    QList<QColor> m_colours;
    int m_red = -1, m_green = -1, m_blue = -1;
    QString m_text;
    State m_textState;
    int m_skip = 0;
    bool m_breakDue = false;
    bool m_started = false;
};

} // namespace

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
            if (fr.isValid())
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
            appendText(out, r.first);
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

bool fromRtf(const QByteArray &rtf, QTextDocument *doc)
{
    if (!doc || !rtf.trimmed().startsWith("{\\rtf"))
        return false;
    doc->clear();
    Reader(rtf, doc).run();
    return true;
}

} // namespace rtf
