#include "FormVizitka.h"
#include "Okna.h"
#include "Prijava.h"
#include "Session.h"

#include <QApplication>
#include <QTimer>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rv"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    rv::Session session;
    rv::Session::Scope scope(session);

    // The program receives one command line; its first item names the program INI.
    QStringList args = QCoreApplication::arguments().mid(1);
    FormVizitka vizitka;
    vizitka.ukaznaVrstica = args.join(QLatin1Char(' '));
    QObject::connect(&vizitka, &FormVizitka::nalozeno, [](bool ok) {
        if (!ok)
            QCoreApplication::exit(0);
    });
    app::nastaviKonecPrograma([] { QCoreApplication::exit(0); });
    vizitka.show();
    vizitka.Timer1->start();
    const int rc = app.exec();
    app::Okna::zapriVse();
    return rc;
}
