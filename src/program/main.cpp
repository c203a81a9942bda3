#include "FormVizitka.h"
#include "Okna.h"
#include "Prijava.h"
#include "Session.h"
#include "VsaOknaPrograma.h"
#include "ui/Aplikacija.h"
#include "ui/Namizje.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTimer>

int main(int argc, char **argv)
{
    // Its event delivery shows an error no window caught instead of ending the program.
    rv::ui::Aplikacija app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rv"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Numbers typed and shown with the decimal comma, as the operators write them.
    QLocale::setDefault(QLocale(QLocale::Slovenian, QLocale::Slovenia));
    rv::ui::nastaviNamizje();
    rv::Session session;
    rv::Session::Scope scope(session);
    program::registrirajVsaOkna();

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
