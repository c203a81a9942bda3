#include "text/Keys.h"

#include "text/RWINI1.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace
{

const QHash<QString, int> &keyNames()
{
    static const QHash<QString, int> names = [] {
        QHash<QString, int> n{
            {QStringLiteral("LBUTTON"), 1},     {QStringLiteral("RBUTTON"), 2},
            {QStringLiteral("BREAK"), 3},       {QStringLiteral("CANCEL"), 3},
            {QStringLiteral("MBUTTON"), 4},     {QStringLiteral("BACKSPACE"), 8},
            {QStringLiteral("BS"), 8},          {QStringLiteral("BKSP"), 8},
            {QStringLiteral("TAB"), 9},         {QStringLiteral("CLEAR"), 12},
            {QStringLiteral("ENTER"), 13},      {QStringLiteral("~"), 13},
            {QStringLiteral("SHIFT"), 16},      {QStringLiteral("CONTROL"), 17},
            {QStringLiteral("MENU"), 18},       {QStringLiteral("ALT"), 18},
            {QStringLiteral("PAUSE"), 19},      {QStringLiteral("CAPSLOCK"), 20},
            {QStringLiteral("ESCAPE"), 27},     {QStringLiteral("ESC"), 27},
            {QStringLiteral("SPACE"), 32},      {QStringLiteral("PGUP"), 33},
            {QStringLiteral("PGDN"), 34},       {QStringLiteral("END"), 35},
            {QStringLiteral("HOME"), 36},       {QStringLiteral("LEFT"), 37},
            {QStringLiteral("UP"), 38},         {QStringLiteral("RIGHT"), 39},
            {QStringLiteral("DOWN"), 40},       {QStringLiteral("SELECT"), 41},
            {QStringLiteral("PRTSC"), 42},      {QStringLiteral("EXECUTE"), 43},
            {QStringLiteral("SNAPSHOT"), 44},   {QStringLiteral("INSERT"), 45},
            {QStringLiteral("INS"), 45},        {QStringLiteral("DELETE"), 46},
            {QStringLiteral("DEL"), 46},        {QStringLiteral("HELP"), 47},
            {QStringLiteral("MULTIPLY"), 106},  {QStringLiteral("ADD"), 107},
            {QStringLiteral("SEPARATOR"), 108}, {QStringLiteral("SUBTRACT"), 109},
            {QStringLiteral("DECIMAL"), 110},   {QStringLiteral("DIVIDE"), 111},
            {QStringLiteral("NUMLOCK"), 144},   {QStringLiteral("SCROLLLOCK"), 145},
        };
        for (int i = 0; i <= 9; ++i)
            n.insert(QStringLiteral("NUMPAD%1").arg(i), 96 + i);
        for (int i = 1; i <= 16; ++i)
            n.insert(QStringLiteral("F%1").arg(i), 111 + i);
        return n;
    }();
    return names;
}

// The Slovenian layout: the first two rows are aligned key by key (a
// character and the one Shift makes of it), the third holds AltGr characters.
const QString kPlainRow = QStringLiteral("¸1234567890'+qwertzuiopšđasdfghjklčćž<yxcvbnm,.- ");
const QString kShiftRow = QStringLiteral("¨!\"#$%&/()=?*QWERTZUIOPŠĐASDFGHJKLČĆŽ>YXCVBNM;:_ ");
const QString kAltGrRow = QStringLiteral("~ˇ^˘°˛`˙´˝\\|€[]łŁß¤@{}§÷×");

// A character found in more than one row takes the first, as a layout
// look-up answers the first key it finds.
const QHash<char16_t, keys::LayoutKey> &layout()
{
    static const QHash<char16_t, keys::LayoutKey> table = [] {
        QHash<char16_t, keys::LayoutKey> t;
        const auto add = [&t](const QString &chars, bool shift, bool altGr) {
            for (QChar c : chars) {
                if (!t.contains(c.unicode()))
                    t.insert(c.unicode(), keys::LayoutKey{0, shift, altGr, altGr});
            }
        };
        add(kPlainRow, false, false);
        add(kShiftRow, true, false);
        // AltGr, which the layout reports as Ctrl with Alt.
        add(kAltGrRow, false, true);
        t.insert(u'\t', keys::LayoutKey{keys::VkTab, false, false, false});
        t.insert(u'\r', keys::LayoutKey{keys::VkEnter, false, false, false});
        t.insert(u'\n', keys::LayoutKey{keys::VkEnter, false, true, false});
        t.insert(u'\b', keys::LayoutKey{keys::VkBackspace, false, false, false});
        return t;
    }();
    return table;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

struct Emitter {
    QList<keys::KeyStroke> &out;
    void press(int vk) { out.append({true, vk, QChar()}); }
    void release(int vk) { out.append({false, vk, QChar()}); }
    void type(QChar c)
    {
        out.append({true, 0, c});
        out.append({false, 0, c});
    }
};

// A typed count beyond a 16-bit whole number does not convert and counts once.
int repeatCount(const QString &digits)
{
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok && n <= 32767 ? n : 1;
}

struct NamedQtKey {
    int key = 0;
    QString text;
    bool keypad = false;
};

// The key event of a named key; key 0 for the mouse buttons, which are no keys.
NamedQtKey namedQtKey(int vk)
{
    if (vk >= 96 && vk <= 105)
        return {Qt::Key_0 + (vk - 96), QString(QChar('0' + (vk - 96))), true};
    if (vk >= 112 && vk <= 127)
        return {Qt::Key_F1 + (vk - 112), QString(), false};
    switch (vk) {
    case 3:
        return {Qt::Key_Cancel, {}, false};
    case 8:
        return {Qt::Key_Backspace, QStringLiteral("\b"), false};
    case 9:
        return {Qt::Key_Tab, QStringLiteral("\t"), false};
    case 12:
        return {Qt::Key_Clear, {}, false};
    case 13:
        return {Qt::Key_Return, QStringLiteral("\r"), false};
    case 16:
        return {Qt::Key_Shift, {}, false};
    case 17:
        return {Qt::Key_Control, {}, false};
    case 18:
        return {Qt::Key_Alt, {}, false};
    case 19:
        return {Qt::Key_Pause, {}, false};
    case 20:
        return {Qt::Key_CapsLock, {}, false};
    case 27:
        return {Qt::Key_Escape, QStringLiteral("\x1b"), false};
    case 32:
        return {Qt::Key_Space, QStringLiteral(" "), false};
    case 33:
        return {Qt::Key_PageUp, {}, false};
    case 34:
        return {Qt::Key_PageDown, {}, false};
    case 35:
        return {Qt::Key_End, {}, false};
    case 36:
        return {Qt::Key_Home, {}, false};
    case 37:
        return {Qt::Key_Left, {}, false};
    case 38:
        return {Qt::Key_Up, {}, false};
    case 39:
        return {Qt::Key_Right, {}, false};
    case 40:
        return {Qt::Key_Down, {}, false};
    case 41:
        return {Qt::Key_Select, {}, false};
    case 42:
        return {Qt::Key_Printer, {}, false};
    case 43:
        return {Qt::Key_Execute, {}, false};
    case 44:
        return {Qt::Key_Print, {}, false};
    case 45:
        return {Qt::Key_Insert, {}, false};
    case 46:
        return {Qt::Key_Delete, {}, false};
    case 47:
        return {Qt::Key_Help, {}, false};
    case 106:
        return {Qt::Key_Asterisk, QStringLiteral("*"), true};
    case 107:
        return {Qt::Key_Plus, QStringLiteral("+"), true};
    // The Slovenian layout's keypad separator and decimal key both write a comma.
    case 108:
        return {Qt::Key_Comma, QStringLiteral(","), true};
    case 109:
        return {Qt::Key_Minus, QStringLiteral("-"), true};
    case 110:
        return {Qt::Key_Comma, QStringLiteral(","), true};
    case 111:
        return {Qt::Key_Slash, QStringLiteral("/"), true};
    case 144:
        return {Qt::Key_NumLock, {}, false};
    case 145:
        return {Qt::Key_ScrollLock, {}, false};
    default:
        return {};
    }
}

Qt::KeyboardModifier modifierOf(int vk)
{
    switch (vk) {
    case keys::VkShift:
        return Qt::ShiftModifier;
    case keys::VkControl:
        return Qt::ControlModifier;
    case keys::VkAlt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

class PostedKey : public QEvent
{
public:
    static QEvent::Type eventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit PostedKey(const keys::QtKey &k) : QEvent(eventType()), key(k) {}
    keys::QtKey key;
};

// Receives the queued keys in order and hands each to the focus widget of
// that moment, so that after a Tab the next key reaches the next field.
class Dispatcher : public QObject
{
public:
    using QObject::QObject;

    bool event(QEvent *e) override
    {
        if (e->type() != PostedKey::eventType())
            return QObject::event(e);
        const keys::QtKey &k = static_cast<PostedKey *>(e)->key;
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (target) {
            QKeyEvent keyEvent(k.press ? QEvent::KeyPress : QEvent::KeyRelease, k.key, k.modifiers, k.text);
            QCoreApplication::sendEvent(target, &keyEvent);
        }
        return true;
    }
};

Dispatcher *dispatcher()
{
    static QPointer<Dispatcher> instance;
    if (!instance && QCoreApplication::instance())
        instance = new Dispatcher(QCoreApplication::instance());
    return instance;
}

} // namespace

namespace keys
{

LayoutKey layoutKey(QChar ch)
{
    return layout().value(ch.unicode());
}

QChar shiftedChar(QChar ch)
{
    const qsizetype at = kPlainRow.indexOf(ch);
    return at >= 0 ? kShiftRow.at(at) : ch;
}

int keyNameCode(const QString &upperName)
{
    return keyNames().value(upperName, 0);
}

QList<KeyStroke> parse(const QString &text)
{
    QList<KeyStroke> out;
    Emitter em{out};
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        int count = 1;
        bool shift = false, ctrl = false, alt = false;
        QString token;
        bool braced = false;
        bool empty = false;

        QChar c = text.at(pos++);
        for (;;) {
            if (c == QLatin1Char('+'))
                shift = true;
            else if (c == QLatin1Char('^'))
                ctrl = true;
            else if (c == QLatin1Char('%'))
                alt = true;
            else
                break;
            if (pos >= n) {
                empty = true;
                break;
            }
            c = text.at(pos++);
        }
        if (!empty) {
            if (c == QLatin1Char('{')) {
                const qsizetype close = text.indexOf(QLatin1Char('}'), pos);
                if (close >= 0) {
                    token = text.mid(pos, close - pos);
                    pos = close + 1;
                    braced = true;
                } else {
                    token = QString(c);
                }
            } else {
                token = QString(c);
            }
        }

        if (braced) {
            // p is the 1-based position of the last character not in the trailing digits.
            const qsizetype len = token.size();
            qsizetype p = len;
            while (p >= 3 && isAsciiDigit(token.at(p - 1)))
                --p;
            if (p < len && p >= 2 && token.at(p - 1) == QLatin1Char(' ')) {
                count = repeatCount(token.mid(p));
                token = token.left(p - 1);
            }
        }

        const int vk = token.isEmpty() ? 0 : keyNameCode(token.toUpper());

        if (shift)
            em.press(VkShift);
        if (ctrl)
            em.press(VkControl);
        if (alt)
            em.press(VkAlt);
        for (int r = 0; r < count; ++r) {
            if (vk) {
                em.press(vk);
                em.release(vk);
                continue;
            }
            for (QChar ch : std::as_const(token)) {
                const LayoutKey need = layoutKey(ch);
                const bool addShift = need.shift && !shift;
                const bool addCtrl = need.ctrl && !ctrl;
                const bool addAlt = need.alt && !alt;
                if (addShift)
                    em.press(VkShift);
                if (addCtrl)
                    em.press(VkControl);
                if (addAlt)
                    em.press(VkAlt);
                if (need.vk) {
                    em.press(need.vk);
                    em.release(need.vk);
                } else {
                    em.type(ch);
                }
                if (addShift)
                    em.release(VkShift);
                if (addCtrl)
                    em.release(VkControl);
                if (addAlt)
                    em.release(VkAlt);
            }
        }
        if (shift)
            em.release(VkShift);
        if (ctrl)
            em.release(VkControl);
        if (alt)
            em.release(VkAlt);
    }
    return out;
}

QList<QtKey> toQtKeys(const QList<KeyStroke> &strokes)
{
    QList<QtKey> out;
    Qt::KeyboardModifiers state;
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier;
    for (const KeyStroke &s : strokes) {
        if (const Qt::KeyboardModifier m = modifierOf(s.vk); m != Qt::NoModifier) {
            state.setFlag(m, s.press);
            out.append({s.press, namedQtKey(s.vk).key, state, QString()});
        } else if (s.vk) {
            const NamedQtKey named = namedQtKey(s.vk);
            if (!named.key)
                continue;
            int key = named.key;
            if (key == Qt::Key_Tab && state.testFlag(Qt::ShiftModifier))
                key = Qt::Key_Backtab;
            Qt::KeyboardModifiers mods = state;
            if (named.keypad)
                mods |= Qt::KeypadModifier;
            out.append({s.press, key, mods, (state & chord) ? QString() : named.text});
        } else {
            const LayoutKey need = layoutKey(s.ch);
            // A Shift held that the character does not need is the caller's:
            // it types what Shift makes of that key ("+a" is "A", "+2" a quote).
            const QChar typed = state.testFlag(Qt::ShiftModifier) && !need.shift ? shiftedChar(s.ch) : s.ch;
            // The Shift a capital needs is held while its key goes down, so the key
            // event carries it ("%E" is Shift+Alt+E, as a typed capital is);
            // AltGr's Ctrl and Alt only select the character and are not reported.
            Qt::KeyboardModifiers mods = state;
            if (need.shift)
                mods.setFlag(Qt::ShiftModifier, true);
            if (need.ctrl)
                mods.setFlag(Qt::ControlModifier, false);
            if (need.alt)
                mods.setFlag(Qt::AltModifier, false);
            const int key = typed.toUpper().unicode();
            out.append({s.press, key, mods, (mods & chord) ? QString() : QString(typed)});
        }
    }
    return out;
}

void post(const QList<QtKey> &events)
{
    Dispatcher *d = dispatcher();
    if (!d)
        return;
    for (const QtKey &k : events)
        QCoreApplication::postEvent(d, new PostedKey(k));
}

void flush()
{
    if (Dispatcher *d = dispatcher())
        QCoreApplication::sendPostedEvents(d, PostedKey::eventType());
}

} // namespace keys

// RWINI1's typing into the focus widget lives here, with the widgets it reaches.
namespace RWINI1
{

void posljiTipke(const QString &tipke, bool cakaj)
{
    vtipkaj(tipke);
    if (cakaj)
        keys::flush();
}

void vtipkaj(const QString &tipke)
{
    keys::post(keys::toQtKeys(keys::parse(tipke)));
}

} // namespace RWINI1
