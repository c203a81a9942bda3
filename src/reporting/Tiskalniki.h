#pragma once
// The printers a report can go to: the installed CUPS printers by device
// name, and "PDF", which writes the pages into a file.

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace reporting
{

// Installed printers in the system's order, then "PDF".
QStringList tiskalniki();
// The system's default printer, "PDF" when none is installed.
QString privzetiTiskalnik();

// Prepares the printer by device name: orientation, and a page length in
// inches when `palcev` is above 0. For "PDF" the file is `datoteka`; when that
// is empty the operator chooses it (proposed: `predlog`), and a cancelled
// choice answers false.
bool pripraviTiskalnik(QPrinter &p, const QString &ime, bool lezece, double palcev, QString &datoteka,
                       const QString &predlog, QWidget *parent);

} // namespace reporting
