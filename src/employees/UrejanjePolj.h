#pragma once
// What the employee windows and the record editors share in handling their
// bound input fields: the date box, setting a field's text, a key typed as
// another character, a refused field taking the focus back, and the picker a
// closing window leaves open.

#include <QString>

class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

// A date box named `ime`, as wide as a date in the font of `okno`.
QLineEdit *datumskoPolje(const QWidget *okno, QWidget *stars, const QString &ime);

// Sets the text of a line edit, the edit text of a combo box or the text of a plain-text box.
void vpisiBesedilo(QWidget *w, const QString &t);

// Sends key `k` to `w` again as the character `nov`.
void posljiZamenjano(QWidget *w, const QKeyEvent *k, const QString &nov);

// Gives `w` the focus back once the focus change in hand is over (while `kontekst` lives).
void fokusKasneje(QObject *kontekst, QWidget *w);

// Closes the shared picker when it is open for a box of `okno`.
void zapriIzbirnikOkna(const QWidget *okno);
