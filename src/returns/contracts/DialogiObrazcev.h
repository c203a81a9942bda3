#pragma once
// What the payroll-tax dialogs share: the range frame, their boxes, their keys and the hand-over
// of a built record to the report engine or the XML writer.

#include "db/Recordset.h"
#include "ui/ObsegOkvir.h"
#include "zub_datum.h"

#include <QDate>
#include <QVariantList>
#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;

namespace returns
{

// The range frame and its employee and cost-centre frames are the shared ones.
using rv::ui::ObsegOkvir;
using rv::ui::okvirNalogov;
using rv::ui::okvirZaposlenih;

// A text box named `ime` taking at most `dolzina` characters (0: no limit).
QLineEdit *besedilnoPolje(QWidget *lastnik, const char *ime, int dolzina);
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
// Hands a built record to the XML writer under the definition `ime` with `par`; the writer keeps it.
void predajXML(const QString &ime, std::unique_ptr<db::Recordset> zapis, const QVariantList &par);

} // namespace returns
