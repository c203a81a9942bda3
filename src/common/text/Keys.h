#pragma once
// Keystroke texts ("{tab}", "+{tab}", "{Home}+{End}", "%E%N", "{RIGHT 2}")
// turned into key presses and releases, and those delivered as key events to
// the widget that has the focus when each one is handled, the way typed keys
// reach it. Windows move on with Enter by sending "{tab}" this way.

#include <QChar>
#include <QList>
#include <QString>
#include <Qt>

namespace keys
{

// Virtual-key codes of the keys the grammar names (the Windows numbering,
// which the keystroke texts and the tables of names are written in).
enum VirtualKey : int {
    VkBackspace = 8,
    VkTab = 9,
    VkEnter = 13,
    VkShift = 16,
    VkControl = 17,
    VkAlt = 18,
};

// One press or release. A named key (and a modifier) has its virtual key and
// no character; a typed character has the character and virtual key 0.
struct KeyStroke {
    bool press = true;
    int vk = 0;
    QChar ch;
    bool operator==(const KeyStroke &o) const = default;
};

// What the keyboard layout needs to type one character: the modifiers held
// around it, or a key of its own for the control characters tab, CR, LF and
// backspace. The layout is the Slovenian one; a character it lacks needs nothing.
struct LayoutKey {
    int vk = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
LayoutKey layoutKey(QChar ch);
// The character Shift makes of the key that types ch unshifted; ch itself
// when the layout has no such key.
QChar shiftedChar(QChar ch);

// The virtual key of a key name ("TAB", "BS", "~", "F12", ...), given upper-cased; 0 when none.
int keyNameCode(const QString &upperName);

// The presses and releases a keystroke text stands for, in order.
QList<KeyStroke> parse(const QString &text);

// One key event as it is delivered.
struct QtKey {
    bool press = true;
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool operator==(const QtKey &o) const = default;
};
// The key events for a stroke list. Modifiers follow the presses and releases
// of Shift, Ctrl and Alt; a character that needs Shift carries it on its own
// key event (so "%E" is the Shift+Alt+E chord, and "A" is Shift+A typing "A"),
// the Ctrl and Alt of an AltGr character are not reported with it, a Shift the
// character does not need changes it as the key would ("+a" types "A"), and a
// character under Ctrl or Alt alone is a chord without text, as it is not typed.
QList<QtKey> toQtKeys(const QList<KeyStroke> &strokes);

// Queues the key events; each goes to the focus widget of the moment it is
// handled, after the calling event handler has returned.
void post(const QList<QtKey> &events);
// Handles every queued key event now.
void flush();

} // namespace keys

// RWINI1's keystrokes, declared with the widgets they reach so that no core can call them.
namespace RWINI1
{

// Sends keystrokes ("{tab}", "+{tab}", "{Home}+{End}", ...) to the widget with
// the focus. Both the own sender and the toolkit road end in the same key
// events here; cakaj handles them before returning (no caller asks for it).
void posljiTipke(const QString &tipke, bool cakaj = false);
// The own sender.
void vtipkaj(const QString &tipke);

} // namespace RWINI1
