#pragma once
// A value its check refused waits in its cell editor to be typed over: the grids' cell editors share
// the rule, so that a correction typed after a refusal replaces the refused value instead of being
// appended to it.

class QEvent;
class QLineEdit;
class QObject;

namespace rv::ui
{

// The refused value selected whole, and selected whole again by a click into it until the operator
// types into it.
void zadrziZavrnjeno(QLineEdit *urejevalnik);
// For the editor's event filter: a press of the mouse into a refused value selects it whole again;
// true when the event was taken.
bool klikVZavrnjeno(QObject *o, QEvent *e);

} // namespace rv::ui
