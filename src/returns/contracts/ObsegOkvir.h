#pragma once
// What the payroll-tax dialogs share: a frame with a from and a to box and the names of what
// they hold (employees, cost centres), and their masked date boxes.

#include "db/Recordset.h"
#include "zub_datum.h"

#include <QDate>
#include <QGroupBox>
#include <QVariantList>
#include <functional>
#include <memory>

class QComboBox;
class QKeyEvent;
namespace db
{
class Recordset;
}
class QLabel;
class QLineEdit;

namespace returns
{

class ObsegOkvir : public QGroupBox
{
public:
    // `naziv` gives the name of a code, or a null text when the code is unknown.
    ObsegOkvir(const QString &naslov, const char *imeBox, const char *imeNaziv, const QStringList &seznam,
               std::function<QString(const QString &)> naziv, QWidget *parent);

    QComboBox *box[2] = {};
    QLabel *naziv[2] = {};
    // True while leaving a box must not validate it (the dialog's cancel button has the focus).
    std::function<bool()> brezPreverjanja;

    QString od() const;
    QString do_() const;
    // Validation on leaving box i: false keeps the focus there.
    bool preveri(int i);
    // Both boxes checked again before an action (window memory fills them without leaving them);
    // false puts the focus into the first that fails.
    bool preveriOba();
    // After window memory filled the boxes: the second box follows the first.
    void osvezi();
    // The pick list the boxes' drop-down (its button, Down arrow or Page Down) opens, `polje`
    // written into the box; without one the combo's own list opens.
    void nastaviSeznam(const QString &sql, const QString &polje);
    // Opens the pick list under box i.
    void izbirnik(int i);
    // Whether `o` is one of the two boxes (or their text fields).
    bool jeBox(const QObject *o) const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::function<QString(const QString &)> m_naziv;
    db::Recordset m_seznam;
    QString m_polje;
};

// The frame "Zaposleni:" over every employee, with the name of the one in each box
// (labels named `imeNaziv`).
ObsegOkvir *okvirZaposlenih(QWidget *parent, const char *imeNaziv = "NazivP");

QLineEdit *datumskoPoljeDavka(QWidget *lastnik, const char *ime);
// A text box named `ime` taking at most `dolzina` characters (0: no limit).
QLineEdit *besedilnoPolje(QWidget *lastnik, const char *ime, int dolzina);
// A box's text completed as a date; invalid when it is none (with the writers, in the common core).
using zub::datumPolja;
// Completes a date box on leaving it: an empty box passes, a date is written back, anything else beeps.
bool preveriDatumDavka(QLineEdit *box);

// The keys a report dialog sees before its boxes: Esc closes it, Up and Down move to the
// previous and next box, Enter (when `enter`) to the next. True when the key was taken.
bool tipkeDialoga(QWidget *dialog, const QKeyEvent *k, bool enter = true);
// The same for a dialog that filters every control of its own: Down and Page Down in a range
// box open its list instead, Enter on a button presses it.
bool tipkeDialogaZObsegi(QWidget *dialog, const QObject *o, const QKeyEvent *k,
                         std::initializer_list<const ObsegOkvir *> obsegi);
// Lets `dialog` see the keys of every control that takes the focus.
void filtrirajVse(QWidget *dialog);
// Builds a record under the wait pointer; a database error is shown and gives nullptr.
std::unique_ptr<db::Recordset> zgradiZUro(QWidget *okno,
                                          const std::function<std::unique_ptr<db::Recordset>()> &gradi);
// Hands a built record to the report engine under the definition `ime` with `par`; the engine keeps it.
void predajIzpisu(const QString &ime, std::unique_ptr<db::Recordset> zapis, const QVariantList &par);
// Hands a built record to the XML writer under the definition `ime`; the writer keeps it.
void predajXML(const QString &ime, std::unique_ptr<db::Recordset> zapis);

} // namespace returns
