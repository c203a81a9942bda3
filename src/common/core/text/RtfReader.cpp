// Reading RTF into a document: groups, control words, the font and colour tables, pictures and
// objects kept as they were read.

#include "text/Rtf.h"

#include "text/RtfInternal.h"
#include "text/codepages.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <vector>

namespace rtf
{

namespace
{

// ---- Reading ---------------------------------------------------------------

enum class Dest { Text, FontTable, ColourTable, Skip, Capture };

struct State {
    Dest dest = Dest::Text;
    int font = -1; // -1: the default font of the table
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int colour = 0; // 0: automatic
    Qt::Alignment align = Qt::AlignLeft;
    int uc = 1;               // characters a reader skips after \uN
    int start = 0;            // where the group's brace stands
    bool captureFrom = false; // the group whose bytes are being kept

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

struct Picture {
    QByteArray format; // "PNG", "JPEG" or empty for kinds not shown here
    QByteArray data;
    double wGoal = 0, hGoal = 0; // twips
};

// The words and hexadecimal data of a {\pict ...} group (nested groups skipped).
Picture readPicture(const QByteArray &raw)
{
    Picture p;
    QByteArray hex;
    int depth = 0;
    for (int i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\' && depth == 1) {
            int j = i + 1;
            while (j < raw.size() && std::isalpha(uchar(raw.at(j))))
                ++j;
            const QByteArray w = raw.mid(i + 1, j - i - 1);
            int k = j;
            while (k < raw.size() && (std::isdigit(uchar(raw.at(k))) || raw.at(k) == '-'))
                ++k;
            const int param = raw.mid(j, k - j).toInt();
            if (w == "pngblip")
                p.format = "PNG";
            else if (w == "jpegblip")
                p.format = "JPEG";
            else if (w == "picwgoal")
                p.wGoal = param;
            else if (w == "pichgoal")
                p.hGoal = param;
            else if (w == "bin")
                return {}; // binary data is not read here: kept as it stands
            i = k - 1;
        } else if (depth == 1 && std::isxdigit(uchar(c))) {
            hex += c;
        }
    }
    p.data = QByteArray::fromHex(hex);
    return p;
}

QImage placeholder()
{
    QImage i(96, 32, QImage::Format_RGB32);
    i.fill(QColor(230, 230, 230));
    QPainter p(&i);
    p.setPen(QColor(110, 110, 110));
    p.drawRect(0, 0, 95, 31);
    p.drawText(i.rect(), Qt::AlignCenter, QStringLiteral("[predmet]"));
    return i;
}

// The group that opens at `from`, through its closing brace; empty when it does not close.
QByteArray groupAt(const QByteArray &raw, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '\\') {
            ++i; // an escaped brace is text
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return raw.mid(from, i - from + 1);
        }
    }
    return {};
}

// The picture an object group offers readers that cannot run the object ({\result ...}).
QByteArray resultPicture(const QByteArray &raw)
{
    const qsizetype r = raw.indexOf("\\result");
    const qsizetype p = r < 0 ? -1 : raw.indexOf("{\\pict", r);
    return p < 0 ? QByteArray() : groupAt(raw, p);
}

// A picture or object group at the cursor: its picture shown (a placeholder when there is
// none to show), its bytes kept for writing.
void insertGroup(QTextCursor &cursor, const QByteArray &raw, const QTextCharFormat &base,
                 const QString &resource)
{
    QImage image;
    double wTwips = 0, hTwips = 0;
    const QByteArray pict = raw.startsWith("{\\pict") ? raw : resultPicture(raw);
    if (!pict.isEmpty()) {
        const Picture pic = readPicture(pict);
        if (!pic.format.isEmpty())
            image.loadFromData(pic.data, pic.format.constData());
        wTwips = pic.wGoal;
        hTwips = pic.hGoal;
    }
    if (image.isNull())
        image = placeholder();
    const QUrl name(resource);
    cursor.document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat f;
    f.merge(base);
    f.setName(name.toString());
    f.setWidth(wTwips > 0 ? wTwips / 15.0 : image.width());
    f.setHeight(hTwips > 0 ? hTwips / 15.0 : image.height());
    f.setProperty(detail::KeptBytes, raw);
    cursor.insertImage(f);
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
        qint64 steps = 0;
        while (i < n) {
            ++steps;
            const char c = m_in.at(i);
            if (c == '{') {
                m_stack.push_back(m_stack.back());
                m_stack.back().start = i;
                m_stack.back().captureFrom = false;
                ++i;
            } else if (c == '}') {
                closeGroup(i);
                ++i;
            } else if (c == '\\') {
                i = control(i + 1);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else if (st().dest == Dest::Skip || st().dest == Dest::Capture) {
                // The data of a skipped or kept group (a picture's or an object's digits) is no
                // text: past it at once, to the next brace or control.
                while (i < n && m_in.at(i) != '{' && m_in.at(i) != '}' && m_in.at(i) != '\\')
                    ++i;
            } else {
                character(zubs::windows1250Char(uchar(c)), true);
                ++i;
            }
        }
        flush();
        detail::work().readerSteps += steps;
    }

private:
    State &st() { return m_stack.back(); }

    // The current control word is the first thing of its group.
    bool opensItsGroup() const
    {
        if (m_stack.size() <= 1)
            return false;
        int j = m_stack.back().start + 1;
        // Line ends are no text; a blank is, and would stand before the picture twice.
        while (j < m_wordAt && (m_in.at(j) == '\r' || m_in.at(j) == '\n'))
            ++j;
        return j == m_wordAt;
    }

    void closeGroup(int end)
    {
        m_skip = 0;
        if (m_stack.size() <= 1)
            return; // a stray brace ends nothing
        const Dest was = st().dest;
        if (st().captureFrom) {
            const QByteArray raw = m_in.mid(st().start, end - st().start + 1);
            m_stack.pop_back();
            kept(raw);
            return;
        }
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
                if (st().dest == Dest::Text)
                    m_starred = true;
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
        m_wordAt = i - 1;
        word(name, hasParam, param);
        return k;
    }

    void word(const QByteArray &w, bool hasParam, int p)
    {
        State &s = st();
        const bool starred = m_starred;
        m_starred = false;
        // Pictures of newer writers stand in an ignorable group of their own.
        if (starred && w == "shppict") {
            s.dest = Dest::Text;
            return;
        }
        if (s.dest == Dest::Skip || s.dest == Dest::Capture)
            return;
        if ((w == "pict" || w == "object") && s.dest == Dest::Text) {
            // Only a group of its own is kept as the picture; a word in the
            // middle of a group would take the text before it along, which
            // then comes back twice. The rest of such a group is its data.
            if (opensItsGroup()) {
                s.dest = Dest::Capture;
                s.captureFrom = true;
            } else {
                s.dest = Dest::Skip;
            }
            return;
        }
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
        case Dest::Capture:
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

    // A picture or an object group read whole: a PNG or JPEG picture is shown,
    // anything else stands as a placeholder; both keep their bytes for writing.
    void kept(const QByteArray &raw)
    {
        startBlockIfDue();
        flush();
        insertGroup(m_cursor, raw, format(st()), QStringLiteral("rtf:%1").arg(++m_pictures));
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
    bool m_starred = false;
    int m_pictures = 0;
    int m_wordAt = 0; // where the backslash of the current control word stands
};

} // namespace

detail::Work &detail::work()
{
    thread_local Work w;
    return w;
}

QByteArray keptBytes(const QTextFormat &format)
{
    return format.property(detail::KeptBytes).toByteArray();
}

void insertKept(QTextCursor &cursor, const QByteArray &group)
{
    static int inserted = 0;
    insertGroup(cursor, group, cursor.charFormat(), QStringLiteral("rtf-vstavljeno:%1").arg(++inserted));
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
