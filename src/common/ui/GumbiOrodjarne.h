#pragma once
// The toolbar buttons of the list windows ("Tiskanje", "Iskanje", "Word", "Citapise", ...) are known
// by the description a window gives each as its object name. Every toolbar gets, once it is shown,
// the picture and the tool tip of each such button it carries: the button shows the picture, not the
// description, which is a name for the code and not a caption. A window sets nothing of this itself;
// a caption or a tool tip it gives a button of its own stays.

#include <QIcon>
#include <QString>

class QAction;
class QToolBar;

namespace rv::ui
{

// The picture of a button by its description (letter case ignored); empty for one not known.
// "Citapise" has two: editing switched on and off.
QIcon slikaGumba(const QString &opis, bool urejanje = true);

// The tool tip of a button by its description; empty for one not known.
QString namigGumba(const QString &opis);

// Gives the known buttons of the toolbar their pictures and tool tips; the shared desktop filter
// calls it when a toolbar is shown or its buttons change.
void opremiOrodjarno(QToolBar *t);

// The edit switch "Citapise" shows whether the grid may be edited.
void pokaziUrejanje(QAction *citapise, bool urejanje);

} // namespace rv::ui
