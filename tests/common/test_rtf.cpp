#include "text/Rtf.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>

namespace
{

struct Oblika {
    Oblika(QString f = "Arial CE", double p = 10, bool b = false, bool u = false, bool i = false,
           QColor c = {})
        : family(std::move(f)), pt(p), bold(b), underline(u), italic(i), colour(c)
    {
    }
    QString family;
    double pt;
    bool bold, underline, italic;
    QColor colour; // invalid: automatic
};

QTextCharFormat format(const Oblika &o)
{
    QTextCharFormat f;
    f.setFontFamilies({o.family});
    f.setFontPointSize(o.pt);
    f.setFontWeight(o.bold ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(o.underline);
    f.setFontItalic(o.italic);
    if (o.colour.isValid())
        f.setForeground(o.colour);
    return f;
}

// Each paragraph as its runs, "text[family size b u i colour]", neighbours with
// the same look joined, so that two documents compare by what they show.
QStringList opis(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line;
        QString last, text;
        auto close = [&] {
            if (!text.isEmpty())
                line += text + last;
            text.clear();
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat f = fr.charFormat();
            const QStringList fam = f.fontFamilies().toStringList();
            QString look =
                QString("[%1 %2%3%4%5 %6]")
                    .arg(fam.value(0), QString::number(f.fontPointSize()),
                         f.fontWeight() >= QFont::DemiBold ? " b" : "", f.fontUnderline() ? " u" : "",
                         f.fontItalic() ? " i" : "",
                         f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                     : "auto");
            if (look != last)
                close();
            last = look;
            text += fr.text();
        }
        close();
        const Qt::Alignment a = b.blockFormat().alignment();
        out << (a & Qt::AlignHCenter ? "center: " : a & Qt::AlignRight ? "right: " : "") + line;
    }
    return out;
}

QTextDocument *letterhead(QObject *parent)
{
    auto *doc = new QTextDocument(parent);
    QTextCursor c(doc);
    QTextBlockFormat center;
    center.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(center);
    c.insertText("Žličarstvo Čebašek d.o.o.", format({"Times New Roman CE", 16, true}));
    c.insertBlock(QTextBlockFormat(), format({}));
    c.insertText("Šmartinska ", format({}));
    c.insertText("cesta", format({"Arial CE", 10, false, true}));
    c.insertText(" 152\t", format({"Arial CE", 10, true, true}));
    c.insertText("ćđ č š ž", format({"Courier New CE", 12, false, false, true}));
    c.insertBlock(QTextBlockFormat(), format({}));
    c.insertText("črno ", format({"Arial CE", 10, false, false, false, QColor(0, 0, 0)}));
    c.insertText("modro ", format({"Arial CE", 10, false, false, false, QColor(0, 0, 255)}));
    c.insertText("rdeče ", format({"Arial CE", 10, false, false, false, QColor(255, 0, 0)}));
    c.insertText("zeleno", format({"Arial CE", 10, false, false, false, QColor(0, 255, 0)}));
    c.insertBlock(QTextBlockFormat(), format({}));
    c.insertBlock(QTextBlockFormat(), format({}));
    c.insertText("Ω → {x} \\ 8 € ", format({"Arial CE", 72}));
    c.insertText(QString("vrstica") + QChar(QChar::LineSeparator) + "naslednja", format({"Arial CE", 8}));
    return doc;
}

} // namespace

TEST(Rtf, RoundTripKeepsTextAndEveryFormat)
{
    QObject owner;
    QTextDocument *doc = letterhead(&owner);
    const QByteArray rtf = rtf::toRtf(*doc);
    QTextDocument back;
    ASSERT_TRUE(rtf::fromRtf(rtf, &back));
    EXPECT_EQ(opis(back), opis(*doc));
    EXPECT_EQ(back.blockCount(), 5);
    // Written a second time, the text is the same byte for byte.
    EXPECT_EQ(rtf::toRtf(back), rtf);
}

TEST(Rtf, WritesTheSubsetInCodePage1250)
{
    QObject owner;
    const QByteArray rtf = rtf::toRtf(*letterhead(&owner));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250\\deff0"));
    EXPECT_TRUE(rtf.trimmed().endsWith("\\par\r\n}"));
    const char *expected[] = {
        "{\\fonttbl{\\f0\\fnil\\fcharset238 Times New Roman CE;}{\\f1\\fnil\\fcharset238 Arial CE;}"
        "{\\f2\\fnil\\fcharset238 Courier New CE;}}",
        "{\\colortbl "
        ";\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}",
        "\\pard\\qc \\f0\\fs32\\b \\'8eli\\'e8arstvo \\'c8eba\\'9aek d.o.o.\\par",
        "\\pard \\f1\\fs20\\b0 \\'8amartinska \\ul cesta\\b  152\\tab \\f2\\fs24\\b0\\i\\ulnone \\'e6\\'f0 "
        "\\'e8 \\'9a \\'9e",
        "\\i0\\cf1 \\'e8rno \\cf2 modro \\cf3 rde\\'e8e \\cf4 zeleno\\par",
        "\\u937?",
        "\\u8594?",
        "\\{x\\} \\\\ 8 \\'80",
        "vrstica\\line naslednja",
    };
    for (const char *e : expected)
        EXPECT_TRUE(rtf.contains(e)) << e << "\n" << rtf.constData();
    // 7-bit text only.
    for (char c : rtf)
        EXPECT_LT(uchar(c), 0x80);
}

TEST(Rtf, ReadsWhatOtherEditorsWrite)
{
    struct Case {
        const char *rtf;
        QStringList expected;
    };
    const Case cases[] = {
        // As the Windows rich text box saves a letterhead: alternative font names, language and view words.
        {"{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1060{\\fonttbl{\\f0\\fswiss\\fcharset238{\\*\\fname "
         "Arial;}Arial CE;}"
         "{\\f1\\fnil\\fcharset238 MS Sans Serif;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
         "\\viewkind4\\uc1\\pard\\lang1060\\b\\f0\\fs20 Podjetje \\cf1\\ul d.o.o.\\cf0\\ulnone\\b0\\par\r\n"
         "\\f1\\fs17 Ko\\'9aice\\par\r\n}\r\n",
         {"Podjetje [Arial CE 10 b auto]d.o.o.[Arial CE 10 b u #0000ff]", "Košice[MS Sans Serif 8.5 auto]"}},
        // No font table entry groups, \plain, a group that keeps its formatting to itself.
        {"{\\rtf1\\ansi{\\fonttbl\\f0 Times;\\f1 Arial;}\\f1\\fs24 a{\\b b}c\\plain d}",
         {"a[Arial 12 auto]b[Arial 12 b auto]c[Arial 12 auto]d[Times 12 auto]"}},
        // Unicode with the fallback bytes skipped, also a \'hh fallback and uc2.
        {"{\\rtf1\\ansi\\uc1 \\u268?\\u269\\'e8\\u-10916?{\\uc2 \\u381\\'8e?}x}",
         {"Čč한Žx[Arial CE 12 auto]"}},
        // Destinations that carry no text are skipped; escapes stay text.
        {"{\\rtf1{\\info{\\title Naslov}}{\\*\\generator Nekaj;}{\\stylesheet{\\s0 Normal;}}\\\\ \\{ \\} "
         "\\~x\\_y}",
         {"\\ { } \u00A0x-y[Arial CE 12 auto]"}},
        // The \par closing the last paragraph adds no line; an empty paragraph stays.
        {"{\\rtf1 a\\par\\par b\\par}", {"a[Arial CE 12 auto]", "", "b[Arial CE 12 auto]"}},
        {"{\\rtf1\\pard\\qr desno\\par\\pard levo}",
         {"right: desno[Arial CE 12 auto]", "levo[Arial CE 12 auto]"}},
        {"{\\rtf1 }", {""}},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        doc.setDefaultFont(QFont("Arial CE", 10));
        ASSERT_TRUE(rtf::fromRtf(c.rtf, &doc)) << c.rtf;
        EXPECT_EQ(opis(doc), c.expected) << c.rtf;
    }
}

TEST(Rtf, TextThatIsNotRtfLeavesTheDocument)
{
    for (const char *text : {"", "Navadno besedilo", "{\\rtx1 a}", "<html>a</html>"}) {
        QTextDocument doc;
        doc.setPlainText("prej");
        EXPECT_FALSE(rtf::fromRtf(text, &doc)) << text;
        EXPECT_EQ(doc.toPlainText(), "prej");
    }
}

TEST(Rtf, EmptyDocumentWritesOneEmptyParagraph)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial CE", 10));
    const QByteArray rtf = rtf::toRtf(doc);
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset238 Arial CE;}}")) << rtf.constData();
    QTextDocument back;
    back.setPlainText("prej");
    ASSERT_TRUE(rtf::fromRtf(rtf, &back));
    EXPECT_TRUE(back.isEmpty());
}

namespace
{

QByteArray slikaPng(QColor barva)
{
    QImage i(4, 3, QImage::Format_RGB32);
    i.fill(barva);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "PNG");
    return png;
}

// The images of a document in order: "WxH" of a shown picture, its pixel colour.
QStringList slike(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                const QImage i = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
                out << QString("%1x%2 %3").arg(f.width()).arg(f.height()).arg(i.pixelColor(1, 1).name());
            }
    return out;
}

} // namespace

TEST(Rtf, PicturesAndUnknownObjectsAreKeptByteForByte)
{
    const QByteArray png =
        "{\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450\r\n" + slikaPng(Qt::red).toHex() + "\r\n}";
    QImage jpg(8, 8, QImage::Format_RGB32);
    jpg.fill(Qt::blue);
    QByteArray jpgBytes;
    QBuffer jb(&jpgBytes);
    jb.open(QIODevice::WriteOnly);
    jpg.save(&jb, "JPEG");
    const QByteArray jpeg = "{\\pict\\jpegblip\\picwgoal120\\pichgoal120 " + jpgBytes.toHex() + "}";
    const QByteArray zvok = "{\\object\\objemb{\\*\\objclass SoundRec}\\objw600\\objh600{\\*\\objdata "
                            "0105000002000000090000005061636b61676500}{\\result{\\pict\\wmetafile8 0100}}}";
    const QByteArray wmf = "{\\pict\\wmetafile8\\picw100\\pich100 010009000003}";
    const QByteArray vhod = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}\r\n"
                            "\\pard\\f0\\fs20 Slika: " +
                            png + " in " + jpeg + "\\par\r\nZvok: " + zvok + wmf +
                            "\\par\r\nNovej\\'9ai: {\\*\\shppict" + png + "}{\\nonshppict" + wmf +
                            "}\\par\r\n}";
    QTextDocument doc;
    ASSERT_TRUE(rtf::fromRtf(vhod, &doc));
    EXPECT_EQ(doc.toPlainText().remove(QChar::ObjectReplacementCharacter), "Slika:  in \nZvok: \nNovejši: ");
    const QStringList s = slike(doc);
    ASSERT_EQ(s.size(), 5);
    // The PNG at its goal size (twips / 15), the JPEG, then two placeholders, then the newer writer's PNG.
    EXPECT_EQ(s[0], "40x30 #ff0000");
    EXPECT_TRUE(s[1].startsWith("8x8 #")) << s[1].toStdString();
    EXPECT_EQ(s[4], "40x30 #ff0000");
    const QByteArray izhod = rtf::toRtf(doc);
    for (const QByteArray &skupina : {png, jpeg, zvok, wmf})
        EXPECT_TRUE(izhod.contains(skupina)) << skupina.left(40).constData();
    // Read back once more: the same groups again.
    QTextDocument znova;
    ASSERT_TRUE(rtf::fromRtf(izhod, &znova));
    EXPECT_EQ(rtf::toRtf(znova), izhod);
}

TEST(Rtf, APictureOfTheEditorIsWrittenAsPng)
{
    QTextDocument doc;
    QImage i(5, 5, QImage::Format_RGB32);
    i.fill(Qt::green);
    doc.addResource(QTextDocument::ImageResource, QUrl("spusceno:1"), i);
    QTextCursor c(&doc);
    c.insertText("Pred ");
    QTextImageFormat f;
    f.setName("spusceno:1");
    f.setWidth(5);
    f.setHeight(5);
    c.insertImage(f);
    c.insertText(" po");
    const QByteArray rtf = rtf::toRtf(doc);
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw5\\pich5\\picwgoal75\\pichgoal75")) << rtf.constData();
    QTextDocument back;
    ASSERT_TRUE(rtf::fromRtf(rtf, &back));
    EXPECT_EQ(slike(back), QStringList{"5x5 #00ff00"});
    EXPECT_EQ(back.toPlainText(), QString("Pred ") + QChar(QChar::ObjectReplacementCharacter) + " po");
}

// A picture word that does not open a group of its own takes nothing along:
// what was read is what comes back after writing and reading again.
TEST(Rtf, APictureWordInsideAnotherGroupDoesNotRepeatTheText)
{
    const struct {
        const char *rtf;
        const char *text;
    } cases[] = {
        {"{\\rtf1\\ansi ab\\pict 00}", "ab"},
        {"{\\rtf1\\ansi ab{\\b cd\\pict 00}ef}", "abcdef"},
        {"{\\rtf1\\ansi ab\\object 00}", "ab"},
        {"{\\rtf1\\ansi ab{\\pict 00}cd}", "ab\xef\xbf\xbc"
                                           "cd"},
        // A blank is text of the group, not the picture's.
        {"{\\rtf1\\ansi a{ \\pict 00}b}", "a b"},
    };
    for (const auto &c : cases) {
        QTextDocument doc;
        ASSERT_TRUE(rtf::fromRtf(c.rtf, &doc)) << c.rtf;
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text)) << c.rtf;
        QTextDocument again;
        ASSERT_TRUE(rtf::fromRtf(rtf::toRtf(doc), &again)) << c.rtf;
        EXPECT_EQ(again.toPlainText(), QString::fromUtf8(c.text)) << c.rtf;
    }
}
