#pragma once
// A masked date box of the payment windows, kept by the rules of every date box
// (rv::ui::pravilaDatuma): on entry its whole text is selected, a typed comma is a point,
// Enter moves on, and leaving it with a text that is no date beeps and keeps the focus
// there (an emptied box may be left).

#include <QObject>

class QLineEdit;

namespace payments
{

class DatumskoPolje : public QObject
{
    Q_OBJECT
public:
    // Watches the box for as long as it lives.
    static DatumskoPolje *nadzoruj(QLineEdit *polje);
    // Completes a partly typed date into the box; false when the text is no date.
    static bool dopolni(QLineEdit *polje);
    // Refusals with a beep so far.
    int piski() const { return m_piski; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    explicit DatumskoPolje(QLineEdit *polje);
    QLineEdit *m_polje;
    int m_piski = 0;
};

} // namespace payments
