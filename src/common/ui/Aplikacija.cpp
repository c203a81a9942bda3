#include "Aplikacija.h"

#include "db/DbError.h"
#include "ui/Sporocilo.h"

#include <QCursor>
#include <QWidget>
#include <exception>

namespace rv::ui
{

namespace
{

namespace sp = rv::sporocilo;

// The window the message stands over: the receiver's own when it is shown.
QWidget *lastnikSporocila(QObject *prejemnik)
{
    auto *w = qobject_cast<QWidget *>(prejemnik);
    if (!w)
        return nullptr;
    QWidget *okno = w->window();
    return okno && okno->isVisible() ? okno : nullptr;
}

// An operation that failed half-way leaves no hourglass behind; one box at a time,
// so a handler that fails on every repaint does not stack boxes without end.
void pokaziNeulovljeno(QObject *prejemnik, const QString &opis)
{
    static bool kaze = false;
    while (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
        QApplication::restoreOverrideCursor();
    if (kaze)
        return;
    kaze = true;
    sp::pokazi(sp::opisNapake(opis), sp::OK | sp::Kriticno, QStringLiteral("Napaka"),
               lastnikSporocila(prejemnik));
    kaze = false;
}

} // namespace

Aplikacija::Aplikacija(int &argc, char **argv) : QApplication(argc, argv) {}

bool Aplikacija::notify(QObject *prejemnik, QEvent *dogodek)
{
    try {
        return QApplication::notify(prejemnik, dogodek);
    } catch (const db::DbError &e) {
        pokaziNeulovljeno(prejemnik, e.description());
    } catch (const std::exception &e) {
        pokaziNeulovljeno(prejemnik, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace rv::ui
