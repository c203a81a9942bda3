#pragma once
// The program's application object. Every event a window handles passes through
// it, so it is the one place where an error no handler caught is shown instead of
// ending the program. The program's main() and the tests' main() make one.

#include <QApplication>

namespace rv::ui
{

class Aplikacija : public QApplication
{
    Q_OBJECT
public:
    Aplikacija(int &argc, char **argv);

    // Delivers the event; a database error (db::DbError) or any other exception
    // that leaves the receiver's handler is shown through the message service, and
    // the event counts as not handled.
    bool notify(QObject *prejemnik, QEvent *dogodek) override;
};

} // namespace rv::ui
