#include "TestPomoc.h"
#include "text/Keys.h"
#include "text/RWINI1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

// "d16" / "u16" for a virtual key, "d'a'" / "u'a'" for a typed character.
std::string render(const QList<keys::KeyStroke> &strokes)
{
    QStringList parts;
    for (const keys::KeyStroke &s : strokes) {
        const QString what = s.vk ? QString::number(s.vk) : QStringLiteral("'%1'").arg(s.ch);
        parts << (s.press ? QStringLiteral("d") : QStringLiteral("u")) + what;
    }
    return parts.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(KeysParse, StrokesOfEachForm)
{
    const struct {
        const char *keys;
        const char *strokes;
    } cases[] = {
        {"{tab}", "d9 u9"},
        {"{TAB}", "d9 u9"},
        {"{tAb}", "d9 u9"},
        {"\t", "d9 u9"},
        {"+{tab}", "d16 d9 u9 u16"},
        {"{Home}+{End}", "d36 u36 d16 d35 u35 u16"},
        // An uppercase letter presses Shift itself when the flag is off.
        {"%E%N", "d18 d16 d'E' u'E' u16 u18 d18 d16 d'N' u'N' u16 u18"},
        {"+A", "d16 d'A' u'A' u16"},
        {"+ab", "d16 d'a' u'a' u16 d'b' u'b'"},
        {"^c", "d17 d'c' u'c' u17"},
        {"{RIGHT}{RIGHT}", "d39 u39 d39 u39"},
        {"{RIGHT 2}", "d39 u39 d39 u39"},
        {"{RIGHT 0}", ""},
        {"+{RIGHT 0}", "d16 u16"},
        {"{TAB 99999}", "d9 u9"},
        {"+{aBc}", "d16 d'a' u'a' d'B' u'B' d'c' u'c' u16"},
        {"{ab 2}", "d'a' u'a' d'b' u'b' d'a' u'a' d'b' u'b'"},
        {"{ 3}", "d' ' u' ' d'3' u'3'"},
        {"{ab x3}", "d'a' u'a' d'b' u'b' d' ' u' ' d'x' u'x' d'3' u'3'"},
        {"~", "d13 u13"},
        {"{~}", "d13 u13"},
        {"{enter}", "d13 u13"},
        // On the Slovenian layout "+" needs no Shift, "(" and "%" need it, "^", "{" and "}" need AltGr.
        {"{+}", "d'+' u'+'"},
        {"{(}", "d16 d'(' u'(' u16"},
        {"{%}", "d16 d'%' u'%' u16"},
        {"{^}", "d17 d18 d'^' u'^' u17 u18"},
        {"{{}", "d17 d18 d'{' u'{' u17 u18"},
        {"}", "d17 d18 d'}' u'}' u17 u18"},
        {"()", "d16 d'(' u'(' u16 d16 d')' u')' u16"},
        // No closing brace: "{" is typed and the rest goes on as usual.
        {"{a+b", "d17 d18 d'{' u'{' u17 u18 d'a' u'a' d16 d'b' u'b' u16"},
        // A trailing modifier is pressed and released alone, flags in the order Shift, Ctrl, Alt.
        {"a+", "d'a' u'a' d16 u16"},
        {"%^+", "d16 d17 d18 u16 u17 u18"},
        {"{}", ""},
        {"^{}", "d17 u17"},
        {"{}}", "d17 d18 d'}' u'}' u17 u18"},
        {"{F12}{numpad5}{PRTSC}{SNAPSHOT}", "d123 u123 d101 u101 d42 u42 d44 u44"},
        {"{BS}{bksp}{Backspace}", "d8 u8 d8 u8 d8 u8"},
        {"{ESC}{TAB}{Insert}{DOWN}", "d27 u27 d9 u9 d45 u45 d40 u40"},
        {"{Shift}", "d16 u16"},
        {"a\nb", "d'a' u'a' d17 d13 u13 u17 d'b' u'b'"},
        {"čŠ", "d'č' u'č' d16 d'Š' u'Š' u16"},
        // A character the layout lacks needs no modifier.
        {"á", "d'á' u'á'"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(render(keys::parse(QString::fromUtf8(c.keys))), c.strokes) << c.keys;
}

TEST(KeysQt, EventsCarryTheFlaggedModifiers)
{
    using K = keys::QtKey;
    const Qt::KeyboardModifiers none;
    const struct {
        const char *keys;
        QList<K> events;
    } cases[] = {
        {"{Home}+{End}",
         {K{true, Qt::Key_Home, none, ""}, K{false, Qt::Key_Home, none, ""},
          K{true, Qt::Key_Shift, Qt::ShiftModifier, ""}, K{true, Qt::Key_End, Qt::ShiftModifier, ""},
          K{false, Qt::Key_End, Qt::ShiftModifier, ""}, K{false, Qt::Key_Shift, none, ""}}},
        // The capital's Shift is held on its own key: the chord is Shift+Alt+E, without text.
        {"%E",
         {K{true, Qt::Key_Alt, Qt::AltModifier, ""},
          K{true, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier, ""},
          K{true, Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier, ""},
          K{false, Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier, ""},
          K{false, Qt::Key_Shift, Qt::AltModifier, ""}, K{false, Qt::Key_Alt, none, ""}}},
        {"E",
         {K{true, Qt::Key_Shift, Qt::ShiftModifier, ""}, K{true, Qt::Key_E, Qt::ShiftModifier, "E"},
          K{false, Qt::Key_E, Qt::ShiftModifier, "E"}, K{false, Qt::Key_Shift, none, ""}}},
        {"%e",
         {K{true, Qt::Key_Alt, Qt::AltModifier, ""}, K{true, Qt::Key_E, Qt::AltModifier, ""},
          K{false, Qt::Key_E, Qt::AltModifier, ""}, K{false, Qt::Key_Alt, none, ""}}},
        {"+{tab}",
         {K{true, Qt::Key_Shift, Qt::ShiftModifier, ""}, K{true, Qt::Key_Backtab, Qt::ShiftModifier, "\t"},
          K{false, Qt::Key_Backtab, Qt::ShiftModifier, "\t"}, K{false, Qt::Key_Shift, none, ""}}},
        {"^c",
         {K{true, Qt::Key_Control, Qt::ControlModifier, ""}, K{true, Qt::Key_C, Qt::ControlModifier, ""},
          K{false, Qt::Key_C, Qt::ControlModifier, ""}, K{false, Qt::Key_Control, none, ""}}},
        // AltGr characters are typed: their Ctrl and Alt are not reported with them.
        {"{@}",
         {K{true, Qt::Key_Control, Qt::ControlModifier, ""},
          K{true, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier, ""}, K{true, Qt::Key_At, none, "@"},
          K{false, Qt::Key_At, none, "@"}, K{false, Qt::Key_Control, Qt::AltModifier, ""},
          K{false, Qt::Key_Alt, none, ""}}},
        // A flagged Shift types what Shift makes of the key.
        {"+a+2",
         {K{true, Qt::Key_Shift, Qt::ShiftModifier, ""}, K{true, Qt::Key_A, Qt::ShiftModifier, "A"},
          K{false, Qt::Key_A, Qt::ShiftModifier, "A"}, K{false, Qt::Key_Shift, none, ""},
          K{true, Qt::Key_Shift, Qt::ShiftModifier, ""}, K{true, Qt::Key_QuoteDbl, Qt::ShiftModifier, "\""},
          K{false, Qt::Key_QuoteDbl, Qt::ShiftModifier, "\""}, K{false, Qt::Key_Shift, none, ""}}},
        {"ž", {K{true, 0x17D, none, QStringLiteral("ž")}, K{false, 0x17D, none, QStringLiteral("ž")}}},
        {"{NUMPAD5}{DECIMAL}",
         {K{true, Qt::Key_5, Qt::KeypadModifier, "5"}, K{false, Qt::Key_5, Qt::KeypadModifier, "5"},
          K{true, Qt::Key_Comma, Qt::KeypadModifier, ","}, K{false, Qt::Key_Comma, Qt::KeypadModifier, ","}}},
        // Mouse buttons are no keys.
        {"{LBUTTON}{MBUTTON}", {}},
    };
    for (const auto &c : cases) {
        const QList<K> got = keys::toQtKeys(keys::parse(QString::fromUtf8(c.keys)));
        ASSERT_EQ(got.size(), c.events.size()) << c.keys;
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].press, c.events[i].press) << c.keys << " #" << i;
            EXPECT_EQ(got[i].key, c.events[i].key) << c.keys << " #" << i;
            EXPECT_EQ(got[i].modifiers, c.events[i].modifiers) << c.keys << " #" << i;
            EXPECT_EQ(got[i].text, c.events[i].text) << c.keys << " #" << i;
        }
    }
}

class KeysSend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        for (QLineEdit *&e : edits) {
            e = new QLineEdit(&window);
            layout->addWidget(e);
        }
        // The keys go where the window manager has put them.
        ASSERT_TRUE(testpomoc::pokaziAktivno(&window));
        edits[0]->setFocus();
        ASSERT_TRUE(edits[0]->hasFocus());
    }
    void send(const char *keys)
    {
        RWINI1::posljiTipke(QString::fromUtf8(keys), false);
        QCoreApplication::processEvents();
    }
    QWidget window;
    QLineEdit *edits[3] = {};
};

TEST_F(KeysSend, TabMovesTheFocusAfterTheHandlerReturns)
{
    RWINI1::posljiTipke("{tab}", false);
    EXPECT_TRUE(edits[0]->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_TRUE(edits[1]->hasFocus());
    send("+{tab}");
    EXPECT_TRUE(edits[0]->hasFocus());
}

TEST_F(KeysSend, EachKeyGoesToTheFocusOfItsMoment)
{
    // Tab into a filled field selects its text, so the last two letters replace it.
    send("ab{TAB}cd{TAB}{TAB}ef");
    EXPECT_EQ(edits[0]->text(), "ef");
    EXPECT_EQ(edits[1]->text(), "cd");
    EXPECT_TRUE(edits[0]->hasFocus());
}

TEST_F(KeysSend, TypesTextAndEditingKeys)
{
    send("Šola (1{+}2) +a+2");
    EXPECT_EQ(edits[0]->text(), QStringLiteral("Šola (1+2) A\""));
    send("{Home}+{End}");
    EXPECT_EQ(edits[0]->selectedText(), QStringLiteral("Šola (1+2) A\""));
    send("{BS}x{LEFT}{DEL}y");
    EXPECT_EQ(edits[0]->text(), "y");
    // A chord with Alt types nothing into a field.
    send("%E");
    EXPECT_EQ(edits[0]->text(), "y");
}

// Records the key presses a widget receives.
class KeyRecorder : public QObject
{
public:
    QList<QPair<int, Qt::KeyboardModifiers>> presses;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() != Qt::Key_Shift && k->key() != Qt::Key_Alt && k->key() != Qt::Key_Control)
                presses.append({k->key(), k->modifiers()});
        }
        return QObject::eventFilter(o, e);
    }
};

TEST_F(KeysSend, ACapitalArrivesWithShiftOnItsOwnKeyOnBothRoads)
{
    const bool prej = RWINI1::jeVistaKbd;
    const struct {
        const char *keys;
        int key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"%E", Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier},
        {"%N", Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier},
        {"%e", Qt::Key_E, Qt::AltModifier},
        {"E", Qt::Key_E, Qt::ShiftModifier},
        {"+e", Qt::Key_E, Qt::ShiftModifier},
        {"^C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (bool vista : {true, false}) {
        RWINI1::jeVistaKbd = vista;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.keys) + (vista ? " own sender" : ""));
            KeyRecorder rec;
            edits[0]->installEventFilter(&rec);
            send(c.keys);
            edits[0]->removeEventFilter(&rec);
            ASSERT_EQ(rec.presses.size(), 1);
            EXPECT_EQ(rec.presses[0].first, c.key);
            EXPECT_EQ(rec.presses[0].second, c.modifiers);
        }
    }
    RWINI1::jeVistaKbd = prej;
}

TEST_F(KeysSend, WaitHandlesTheKeysBeforeReturning)
{
    RWINI1::posljiTipke("{tab}z", true);
    EXPECT_TRUE(edits[1]->hasFocus());
    EXPECT_EQ(edits[1]->text(), "z");
}
