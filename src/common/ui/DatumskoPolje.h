#pragma once
// A masked date box kept by the rules of every date box (rv::ui::pravilaDatuma): on entry its
// whole text is selected, a typed comma is a point, Enter moves on, and leaving it with a text
// that is no date beeps and keeps the focus there (an emptied box may be left).

#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

namespace rv::ui
{

class DatumskoPolje : public QObject
{
    Q_OBJECT
public:
    // Watches the box for as long as it lives (the mask set as well when it has none); leaving it
    // for `preklic` checks nothing.
    static DatumskoPolje *nadzoruj(QLineEdit *polje, const QWidget *preklic = nullptr);
    // Refusals with a beep so far.
    int piski() const { return m_piski; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    DatumskoPolje(QLineEdit *polje, const QWidget *preklic);
    QLineEdit *m_polje;
    QPointer<const QWidget> m_preklic;
    int m_piski = 0;
};

} // namespace rv::ui
