#include "db/DbError.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include "OkvirNaStrezniku.h"
#include "TestPomoc.h"
#include "TestText.h"
#include "ui/PoselOkna.h"
#include "ui/zub_forme.h"
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{

using testtext::q;

QVariant nullText()
{
    return QVariant(QMetaType(QMetaType::QString));
}
QVariant money(double v)
{
    return QVariant::fromValue(Money::fromDouble(v));
}
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// ---- Lists -------------------------------------------------------------------------

struct TextStep {
    const char *item;
    const char *rest;
};

TEST(TextLists, VzemiDelTakesItemsInTurn)
{
    struct Case {
        QString list;
        std::vector<TextStep> steps;
    };
    const Case cases[] = {
        {q("a, b;c"), {{"a", "b;c"}, {"b", ""}}}, // the semicolon ends the whole list
        {q("'x,y',z"), {{"x,y", "z"}, {"z", ""}}},
        {q("a ,b"), {{"a ", "b"}, {"b", ""}}}, // the blank before the comma stays
        {q("a,"), {{"a", ""}}},                // comma in the last position
        {q(""), {{"", ""}}},
        {q("a,   b"), {{"a", "b"}}}, // leading blanks of the rest go
        {q("a,,b"), {{"a", ",b"}, {"", "b"}, {"b", ""}}},
        {q("\"a;b\";c"), {{"a;b", ""}}}, // a quoted semicolon is data
        {q("'a\",b"), {{"a", "b"}}},     // either quote closes the other
        {q("'a,b"), {{"a,b", ""}}},      // an open quote runs to the end
        {QString(QChar(1)) + q("q") + QChar(1) + q(",r"), {{"\"q\"", "r"}}},
        {q("a,\tb"), {{"a", "\tb"}}}, // only blanks are removed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        QString list = c.list;
        for (const TextStep &s : c.steps) {
            EXPECT_EQ(zubs::vzemiDel(list), q(s.item));
            EXPECT_EQ(list, q(s.rest));
        }
    }
}

TEST(TextLists, VzemiDoFixedSeparator)
{
    struct Case {
        bool semicolon;
        const char *list;
        const char *item;
        const char *rest;
    };
    const Case cases[] = {
        {true, "12;  34", "12", "34"}, {true, "12;", "12", ""},
        {true, "12", "12", ""},        {true, "", "", ""},
        {true, "'a;b'", "'a", "b'"}, // no quoting
        {true, "a:b;c", "a:b", "c"},   {false, "a:b", "a", "b"},
        {false, "a;b: c", "a;b", "c"}, {false, "a:", "a", ""},
        {false, "ab", "ab", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        QString list = q(c.list);
        const QString item = c.semicolon ? zubs::vzemiDoPodpicja(list) : zubs::vzemiDoDvopicja(list);
        EXPECT_EQ(item, q(c.item));
        EXPECT_EQ(list, q(c.rest));
    }
}

TEST(TextLists, VzemiVrstico)
{
    struct Case {
        const char *text;
        const char *line;
        const char *rest;
    };
    const Case cases[] = {
        {"ab\r\ncd", "ab", "cd"},
        {"ab\r", "ab", ""},
        {"ab\ncd", "ab\ncd", ""}, // a line feed alone is an ordinary character
        {"ab\r\n", "ab", ""},
        {"ab\rcd", "ab", "cd"},
        {"ab\r\n  cd\r\n", "ab", "  cd\r\n"}, // the rest is not trimmed
        {"\r\nx", "", "x"},
        {"ab\r\r\ncd", "ab", "\r\ncd"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString text = q(c.text);
        EXPECT_EQ(zubs::vzemiVrstico(text), q(c.line));
        EXPECT_EQ(text, q(c.rest));
    }
}

// ---- Slovenian letters -------------------------------------------------------------

TEST(TextDos, IzDOS)
{
    struct Case {
        QVariant value;
        QString expected;
    };
    const Case cases[] = {
        {QVariant(), q(" ")},
        {nullText(), q(" ")},
        {QVariant(q("")), q(" ")},
        {QVariant(q("{[`@~^")), q("šŠžŽčČ")},
        {QVariant(zubs::decodeCp852(bytes({0xE7, 0xE6, 0xA7, 0xA6, 0x9F, 0xAC}))), q("šŠžŽčČ")},
        {QVariant(zubs::decodeWindows1250(bytes({0xE7, 0xE6, 0xA7, 0xA6, 0x9F, 0xAC}))), q("šŠžŽčČ")},
        {QVariant(q("|\\ĐŃ")), q("|\\ĐŃ")}, // đ and Đ are not read back
        {QVariant(q("Kr{ko")), q("Krško")},
        {QVariant(42), q("42")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(zubs::izDOS(c.value), c.expected);
    }
}

TEST(TextDos, VDOS)
{
    struct Case {
        QVariant value;
        const char *mode;
        QString expected;
    };
    const QString name = q("Đurđa; Žiga");
    const QString letters = q("šŠžŽčČđĐ");
    const Case cases[] = {
        {name, "SCZ", q("Durda, Ziga")}, {name, "437", q("\\ur|a; @iga")}, {name, "000", name},
        {name, "852", q("ŃurĐa; ¦iga")}, {letters, "437", q("{[`@~^|\\")}, {letters, "SCZ", q("sSzZcCdD")},
        {letters, "", q("çć§¦ź¬ĐŃ")},    {q("ćĆ;"), "852", q("ćĆ;")}, // outside the table
        {QVariant(), "000", q("")},      {nullText(), "000", q("")},       {QVariant(), "437", q(" ")},
        {nullText(), "SCZ", q(" ")},     {q(""), "SCZ", q(" ")},           {q(""), "000", q("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " / " + c.mode);
        EXPECT_EQ(zubs::vDOS(c.value, q(c.mode)), c.expected);
    }
}

TEST(TextDos, VDOS852ReachesTheFileAsCodePage852)
{
    // Written out as Windows-1250, the code page 852 result must read back as
    // the same letters in a DOS program.
    const QString texts[] = {q("šŠžŽčČđĐ"), q("Čebelarska 12; Žalec"), q("ĐURĐA")};
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(zubs::decodeCp852(zubs::encodeWindows1250(zubs::vDOS(t, q("852")))), t);
    }
}

TEST(TextDos, VYUSCII)
{
    struct Case {
        QVariant value;
        QString expected;
    };
    const Case cases[] = {
        {q("šŠžŽčČ"), q("{[`@~^")}, {q("đĐćĆ"), q("đĐćĆ")}, {q("a;b"), q("a;b")},
        {QVariant(), q(" ")},       {nullText(), q(" ")},   {q(""), q(" ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(zubs::vYUSCII(c.value), c.expected);
    }
}

// ---- Code pages --------------------------------------------------------------------

TEST(TextCodePages, DecodeSingleBytes)
{
    struct Case {
        bool cp852;
        int byte;
        char16_t expected;
    };
    const Case cases[] = {
        {false, 0x41, u'A'}, {false, 0x80, u'€'}, {false, 0x81, 0x0081}, {false, 0x8A, u'Š'},
        {false, 0x8E, u'Ž'}, {false, 0x9A, u'š'}, {false, 0x9E, u'ž'},   {false, 0xC8, u'Č'},
        {false, 0xE8, u'č'}, {false, 0xD0, u'Đ'}, {false, 0xF0, u'đ'},   {false, 0xC6, u'Ć'},
        {false, 0xE6, u'ć'}, {false, 0xFF, u'˙'}, {true, 0x41, u'A'},    {true, 0xE7, u'š'},
        {true, 0xE6, u'Š'},  {true, 0xA7, u'ž'},  {true, 0xA6, u'Ž'},    {true, 0x9F, u'č'},
        {true, 0xAC, u'Č'},  {true, 0xD0, u'đ'},  {true, 0xD1, u'Đ'},    {true, 0x86, u'ć'},
        {true, 0x8F, u'Ć'},  {true, 0xB0, u'░'},  {true, 0xFF, 0x00A0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.byte);
        const QByteArray b(1, char(c.byte));
        const QString s = c.cp852 ? zubs::decodeCp852(b) : zubs::decodeWindows1250(b);
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s.at(0).unicode(), c.expected);
        EXPECT_EQ(c.cp852 ? zubs::encodeCp852(s) : zubs::encodeWindows1250(s), b);
    }
}

TEST(TextCodePages, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(zubs::encodeWindows1250(zubs::decodeWindows1250(all)), all);
    EXPECT_EQ(zubs::encodeCp852(zubs::decodeCp852(all)), all);
}

TEST(TextCodePages, EncodeUnknownCharacters)
{
    struct Case {
        bool cp852;
        QString text;
        QByteArray expected;
    };
    const Case cases[] = {
        {false, q("a☺b"), "a?b"},
        {false, q("😀"), "?"}, // one code point, one mark
        {true, q("€"), "?"},
        {false, q("Žiga"), bytes({0x8E, 'i', 'g', 'a'})},
        {true, q("Žiga"), bytes({0xA6, 'i', 'g', 'a'})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.cp852 ? zubs::encodeCp852(c.text) : zubs::encodeWindows1250(c.text), c.expected);
    }
}

TEST(TextUtf8, VUTF8)
{
    struct Case {
        QString text;
        QByteArray expected;
    };
    const Case cases[] = {
        {q("Šola"), bytes({0xC5, 0xA0, 0x6F, 0x6C, 0x61})},
        {q("ŠĐČĆŽšđčćž"), q("ŠĐČĆŽšđčćž").toUtf8()},
        {q("ÄÖÜßäöü"), q("ÄÖÜßäöü").toUtf8()},
        {q("a~<&>"), "a~<&>"},
        // Beyond the table the characters keep their UTF-8 form.
        {q("€ „x“ – é"), q("€ „x“ – é").toUtf8()},
        {QString(QChar(127)), QByteArray(1, char(127))},
        {q(""), QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(utf8::vUTF8(c.text), c.expected);
    }
}

TEST(TextUtf8, Utf8Par)
{
    struct Case {
        const char *code;
        quint16 expected;
    };
    const Case cases[] = {
        {"138", 0xA0C5}, {"208", 0x90C4}, {"200", 0x8CC4}, {"198", 0x86C4}, {"142", 0xBDC5}, {"154", 0xA1C5},
        {"240", 0x91C4}, {"232", 0x8DC4}, {"230", 0x87C4}, {"158", 0xBEC5}, {"196", 0x84C3}, {"214", 0x96C3},
        {"220", 0x9CC3}, {"223", 0x9FC3}, {"228", 0xA4C3}, {"246", 0xB6C3}, {"252", 0xBCC3}, {"65", 0},
        {"253", 0},      {"128", 0},      {"x", 0},        {"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const quint16 pair = utf8::utf8Par(q(c.code));
        EXPECT_EQ(pair, c.expected);
        if (pair != 0) {
            // The pair is the letter's real UTF-8 form, low half first.
            const QByteArray real = QString(zubs::windows1250Char(q(c.code).toInt())).toUtf8();
            EXPECT_EQ(real, bytes({pair & 0xFF, pair >> 8}));
        }
    }
}

// ---- Null-safe readers -------------------------------------------------------------

TEST(TextReaders, VZnesek)
{
    struct Case {
        QVariant value;
        qint64 raw;
    };
    const Case cases[] = {
        {QVariant(), 0},
        {QVariant(QMetaType(QMetaType::Double)), 0},
        {q("abc"), 0},
        {q(""), 0},
        {q("12,50"), 125000},
        {q("1.234,56"), 12345600},
        {q("-0,5"), -5000},
        {12.5, 125000},
        {0.1234, 1234},
        {1e20, 0}, // beyond the currency range
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {7, 70000},
        {QVariant(qlonglong(1000000000000000LL)), 0},
        {money(1234.5678), 12345678},
        {true, -10000},
        {QVariant(QDate(2000, 1, 1)), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(zubs::vZnesek(c.value).raw(), c.raw);
    }
}

TEST(TextReaders, VStevilo)
{
    struct Case {
        QVariant value;
        qint32 expected;
    };
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {2.4999, 2},
        {2.6, 3},
        {q("2,5"), 2},
        {q("3,5"), 4},
        {q(" 42 "), 42},
        {q("abc"), 0},
        {QVariant(), 0},
        {nullText(), 0},
        {3e9, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {QVariant(qlonglong(2147483648LL)), 0},
        {QVariant(qlonglong(-2147483648LL)), std::numeric_limits<qint32>::min()},
        {true, -1},
        {money(7.5), 8},
        {money(6.5), 6},
        // Within half a unit of the money range's ends: out of range like the rest.
        {QVariant::fromValue(Money::fromRaw(Money::MaxRaw)), 0},
        {QVariant::fromValue(Money::fromRaw(-Money::MaxRaw)), 0},
        {QVariant::fromValue(Money::fromRaw(Money::MaxRaw - 4000)), 0},
        {q("922337203685477,5807"), 0},
        {q("-922337203685477,5807"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_NO_THROW(zubs::vStevilo(c.value));
        EXPECT_EQ(zubs::vStevilo(c.value), c.expected);
    }
}

TEST(TextReaders, VNiz)
{
    struct Case {
        QVariant value;
        const char *expected;
    };
    const Case cases[] = {
        {QVariant(), ""},
        {nullText(), ""},
        {q(""), ""},
        {q("abc"), "abc"},
        {12.5, "12,5"},
        {-0.5, "-0,5"},
        {0.1 + 0.2, "0,3"},
        {42, "42"},
        {money(12.5), "12,5"},
        {money(3), "3"},
        {money(-1234.0001), "-1234,0001"},
        {QVariant(QDate(2000, 3, 15)), "15.03.2000"},
        {QVariant(QDateTime(QDate(2000, 3, 15), QTime(0, 0))), "15.03.2000"},
        {QVariant(QDateTime(QDate(2000, 3, 15), QTime(10, 20))), "15.03.2000 10:20:00"},
        {true, "True"},
        {false, "False"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(zubs::vNiz(c.value), q(c.expected));
    }
}

TEST(TextReaders, VLogicno)
{
    struct Case {
        QVariant value;
        std::optional<bool> expected; // none: a conversion error
    };
    const Case cases[] = {
        {QVariant(), false},
        {QVariant(QMetaType(QMetaType::Bool)), false},
        {0, false},
        {-1, true},
        {2, true},
        {0.0, false},
        {true, true},
        {false, false},
        {q("True"), true},
        {q("false"), false},
        {q("0"), false},
        {q("1"), true},
        {q("abc"), std::nullopt},
        {q(""), std::nullopt},
        {QVariant(QDate(2000, 1, 1)), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        if (c.expected) {
            EXPECT_EQ(zubs::vLogicno(c.value), *c.expected);
        } else {
            try {
                zubs::vLogicno(c.value);
                ADD_FAILURE() << "no conversion error";
            } catch (const db::DbError &e) {
                EXPECT_EQ(e.number(), 13);
            }
        }
    }
}

TEST(TextReaders, JePrazno)
{
    struct Case {
        QVariant value;
        bool expected;
    };
    const Case cases[] = {
        {QVariant(), true},
        {nullText(), true},
        {QVariant(QMetaType(QMetaType::Int)), true},
        {QVariant(QString()), false}, // an empty text is set
        {q(""), false},
        {0, false},
        {false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.typeName() ? c.value.typeName() : "invalid");
        EXPECT_EQ(zubs::jePrazno(c.value), c.expected);
    }
}

// ---- Fixed-width fields ------------------------------------------------------------

TEST(TextFields, Poravnaj)
{
    struct Case {
        bool right;
        const char *text;
        int width;
        const char *fill;
        const char *expected;
    };
    const Case cases[] =
        {
            {true, "42", 6, "0", "000042"},   {true, "1234567", 5, "0", "34567"},
            {true, "abc", 3, " ", "abc"},     {true, "ab", 5, "xy", "yxyab"},
            {true, "7", 3, "", "  7"}, // an empty fill would never reach the width
            {true, "7", 0, "0", ""},          {true, "7", -1, "0", ""},
            {true, "", 3, "0", "000"},        {false, "ab", 4, " ", "ab  "},
            {false, "abcdef", 3, " ", "abc"}, {false, "ab", 5, "xy", "abxyx"},
            {false, "Čš", 4, " ", "Čš  "}, // width counts letters
            {false, "7", 3, "", "7  "},       {false, "7", -1, " ", ""},
        };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + std::to_string(c.width));
        const QString r = c.right ? zubs::poravnajDesno(q(c.text), c.width, q(c.fill))
                                  : zubs::poravnajLevo(q(c.text), c.width, q(c.fill));
        EXPECT_EQ(r, q(c.expected));
    }
}

// ---- Path parts ----------------------------------------------------------------------

TEST(TextPaths, ImenikInImeDatoteke)
{
    struct Case {
        const char *path;
        const char *folder;
        const char *file;
    };
    const Case cases[] = {
        {"C:\\PARTNER.dbf", "C:\\", "PARTNER.dbf"},
        {"PARTNER.dbf", "", "PARTNER.dbf"},
        {"C:\\RV\\PARTNER.dbf", "C:\\RV", "PARTNER.dbf"},
        {"\\\\srv\\share\\rv.ini", "\\\\srv\\share", "rv.ini"},
        {"C:\\RV\\", "C:\\RV", ""},
        {"/home/rv/PARTNER.dbf", "/home/rv", "PARTNER.dbf"},
        {"/PARTNER.dbf", "/", "PARTNER.dbf"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(zubs::imenik(q(c.path)), q(c.folder));
        EXPECT_EQ(zubs::imeDatoteke(q(c.path)), q(c.file));
    }
}

// ---- User interface ------------------------------------------------------------------

TEST(TextUi, UraVklopIzklop)
{
    struct Case {
        const char *calls; // v = uraVklop, i = uraIzklop
        bool hourglass;
    };
    const Case cases[] = {
        {"v", true},  {"vi", false}, {"vvi", false}, // one setting, not a stack
        {"i", false}, {"ivv", true},
    };
    QWidget okno;
    for (const bool vUkazu : {true, false})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.calls) + (vUkazu ? " inside a command" : " outside any command"));
            const auto delo =
                vUkazu ? rv::ui::PoselOkna::za(&okno).zacni(QStringLiteral("Ura")) : std::nullopt;
            ASSERT_EQ(delo.has_value(), vUkazu);
            for (const char *op = c.calls; *op; ++op) {
                // Inside a command a pending event runs before the pointer changes; outside one it waits
                // for the caller's return (it could delete the caller's window under it).
                bool ran = false;
                QTimer::singleShot(0, [&ran] { ran = true; });
                if (*op == 'v')
                    zubs::uraVklop();
                else
                    zubs::uraIzklop();
                EXPECT_EQ(ran, vUkazu);
                QCoreApplication::processEvents();
                EXPECT_TRUE(ran);
            }
            const QCursor *cursor = QApplication::overrideCursor();
            EXPECT_EQ(cursor && cursor->shape() == Qt::WaitCursor, c.hourglass);
            zubs::uraIzklop();
        }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// On a real X server the hourglass set outside a command, which lets no events through, is shown at
// once (the window system is told of the pointer as it is set), and the pointer comes back after it.
TEST(TextUi, TheHourglassIsShownWithoutLettingEventsThrough)
{
    if (!testpomoc::sUpraviteljemOken())
        GTEST_SKIP() << "no pointer is shown offscreen";
    QWidget okno;
    okno.resize(300, 200);
    okno.show();
    ASSERT_TRUE(testpomoc::pocakajOkno(&okno, testpomoc::Odziv::Okvirjeno));
    const std::optional<quint32> prej = testpomoc::kazalecNaStrezniku(&okno);
    ASSERT_TRUE(prej);
    // Asked of the server until it shows what it was told, no event going through meanwhile.
    const auto pocakaj = [](const std::function<bool(quint32)> &je) {
        QElapsedTimer ura;
        ura.start();
        std::optional<quint32> k;
        while ((k = testpomoc::kazalecNaStrezniku()) && !je(*k) && ura.elapsed() < 10000)
            QThread::msleep(5);
        return k && je(*k);
    };
    bool dogodki = false;
    QTimer::singleShot(0, [&dogodki] { dogodki = true; });
    zubs::uraVklop();
    EXPECT_TRUE(pocakaj([&](quint32 k) { return k != *prej; })) << "the hourglass shown";
    zubs::uraIzklop();
    EXPECT_TRUE(pocakaj([&](quint32 k) { return k == *prej; })) << "the pointer back";
    EXPECT_FALSE(dogodki);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dogodki);
}

TEST(TextUi, UraIzklopLeavesOtherPointers)
{
    QApplication::setOverrideCursor(Qt::CrossCursor);
    zubs::uraVklop();
    zubs::uraIzklop();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
}

TEST(TextUi, JeNalozena)
{
    auto *main = new QMainWindow;
    main->setObjectName(QStringLiteral("Vmaticni"));
    auto *dialog = new QDialog(main); // a window with an owner, never shown
    dialog->setObjectName(QStringLiteral("frmLogin"));

    struct Case {
        const char *name;
        bool expected;
    };
    const Case cases[] = {
        {"Vmaticni", true},  {"VMATICNI", true}, {"vmaticni", true},
        {"FRMLOGIN", true},  {"qdialog", true}, // the class name counts too
        {"Izpisdoh", false}, {"Vmatic", false},  {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zubs::jeNalozena(q(c.name)), c.expected);
    }
    delete main;
    EXPECT_FALSE(zubs::jeNalozena(QStringLiteral("Vmaticni")));
    EXPECT_FALSE(zubs::jeNalozena(QStringLiteral("frmLogin")));
}

// ---- Display and SQL forms -----------------------------------------------------------

TEST(TextFormats, Numbers)
{
    enum Form { Amount, Number, Sql };
    struct Case {
        Form form;
        double value;
        int decimals;
        const char *expected;
    };
    const Case cases[] = {
        {Amount, 1234567.891, 2, "1.234.567,89"},
        {Amount, 0, 2, "0,00"},
        {Amount, -1234.5, 2, "-1.234,50"},
        {Amount, 0.125, 2, "0,13"}, // halves away from zero
        {Amount, -0.125, 2, "-0,13"},
        {Amount, 999.995, 2, "1.000,00"},
        {Amount, 1234.5, 0, "1.235"},
        {Amount, 123, 2, "123,00"},
        {Number, 1234567.891, 2, "1234567,89"},
        {Number, -0.5, 2, "-0,50"},
        {Number, 2.5, 0, "3"},
        {Sql, 1234.5, 2, "1234.50"},
        {Sql, -1234567.125, 2, "-1234567.13"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        const QString r = c.form == Amount   ? zubs::formatAmount(c.value, c.decimals)
                          : c.form == Number ? zubs::formatNumber(c.value, c.decimals)
                                             : zubs::sqlNumber(c.value, c.decimals);
        EXPECT_EQ(r, q(c.expected));
        const Money m = Money::fromDouble(c.value);
        const QString rm = c.form == Amount   ? zubs::formatAmount(m, c.decimals)
                           : c.form == Number ? zubs::formatNumber(m, c.decimals)
                                              : zubs::sqlNumber(m, c.decimals);
        EXPECT_EQ(rm, q(c.expected));
    }
}

// A double beyond the amounts' range is shown as the number it is: never a wrapped
// figure, never an error where only a text is asked for.
TEST(TextFormats, NumbersBeyondTheAmountsRange)
{
    EXPECT_EQ(zubs::formatAmount(1e20, 2), q("100000000000000000000,00"));
    EXPECT_EQ(zubs::formatNumber(-1e20, 0), q("-100000000000000000000"));
    EXPECT_EQ(zubs::sqlNumber(1e20, 2), q("100000000000000000000.00"));
    EXPECT_EQ(zubs::sqlNumber(922337203685477.0, 2), q("922337203685477.00"));
}

// An amount at the very top of the range whose rounding leaves it is still written, as the
// figure it rounds to.
TEST(TextFormats, AmountsAtTheTopOfTheRange)
{
    enum Form { Amount, Number, Sql };
    struct Case {
        Form form;
        Money value;
        int decimals;
        const char *expected;
    };
    const Money vrh = Money::fromRaw(Money::MaxRaw), dno = Money::fromRaw(-Money::MaxRaw);
    const Case cases[] = {
        {Number, vrh, 0, "922337203685478"},
        {Number, vrh, 1, "922337203685477,6"},
        {Number, vrh, 2, "922337203685477,58"},
        {Number, vrh, 3, "922337203685477,581"},
        {Number, vrh, 4, "922337203685477,5807"},
        {Number, dno, 0, "-922337203685478"},
        {Number, dno, 3, "-922337203685477,581"},
        {Sql, vrh, 0, "922337203685478"},
        {Sql, vrh, 1, "922337203685477.6"},
        {Sql, dno, 3, "-922337203685477.581"},
        {Amount, vrh, 0, "922.337.203.685.478"},
        {Amount, dno, 1, "-922.337.203.685.477,6"},
        // What rounds to zero carries no sign.
        {Number, Money::fromRaw(-49), 2, "0,00"},
        {Number, Money::fromRaw(-50), 2, "-0,01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        QString r;
        EXPECT_NO_THROW(r = c.form == Amount   ? zubs::formatAmount(c.value, c.decimals)
                            : c.form == Number ? zubs::formatNumber(c.value, c.decimals)
                                               : zubs::sqlNumber(c.value, c.decimals));
        EXPECT_EQ(r, q(c.expected));
    }
    // The double form of the same figure, as far as a double holds it.
    EXPECT_EQ(zubs::formatNumber(vrh.toDouble(), 0), zubs::formatNumber(vrh, 0));
    EXPECT_EQ(zubs::formatNumber(vrh.toDouble(), 1), zubs::formatNumber(vrh, 1));
}

TEST(TextFormats, Dates)
{
    struct Case {
        QDate date;
        const char *text;
        const char *literal;
    };
    const Case cases[] = {
        {QDate(2000, 3, 5), "05.03.2000", "DATEVALUE('05.03.2000')"},
        {QDate(2024, 12, 31), "31.12.2024", "DATEVALUE('31.12.2024')"},
        {QDate(), "", "DATEVALUE('')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zubs::formatDate(c.date), q(c.text));
        EXPECT_EQ(zubs::sqlDateLiteral(c.date), q(c.literal));
    }
}

// A text spliced into a literal of a statement stays one literal.
TEST(TextFormats, SqlTextKeepsItsLiteral)
{
    const QString vpisano = QStringLiteral("O'Hara' OR '1'='1");
    const QString sql = QStringLiteral("SELECT '") + zubs::sqlBesedilo(vpisano) + QStringLiteral("'");
    EXPECT_EQ(sql, QStringLiteral("SELECT 'O''Hara'' OR ''1''=''1'"));
    EXPECT_EQ(zubs::sqlBesedilo(QString()), QString());
    EXPECT_EQ(zubs::sqlBesedilo(QStringLiteral("Šuštar")), QStringLiteral("Šuštar"));
}

TEST(TextFormats, ParseDate)
{
    struct Case {
        const char *text;
        QDate expected;
    };
    const Case cases[] = {
        {"5.3.2000", QDate(2000, 3, 5)},
        {"05.03.2000", QDate(2000, 3, 5)},
        {" 05.03.2000 ", QDate(2000, 3, 5)},
        {"15.03.24", QDate(2024, 3, 15)},
        {"15.03.29", QDate(2029, 3, 15)},
        {"15.03.30", QDate(1930, 3, 15)},
        {"2000-03-05", QDate(2000, 3, 5)},
        {"2000-03-05 10:00:00", QDate(2000, 3, 5)},
        {"31.02.2000", QDate()},
        {"15.  .2000", QDate()},
        {"15.03.", QDate()},
        {"15.03.200", QDate()},
        {"", QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zubs::parseDate(q(c.text)), c.expected);
    }
}

} // namespace
