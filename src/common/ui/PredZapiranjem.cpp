#include "PredZapiranjem.h"

#include "Sporocilo.h"

#include <QWidget>

namespace rv::ui
{

bool zapriKljubNeshranjenemu(QWidget *okno, Zapiranje zakaj, const QString &naslov)
{
    okno->raise();
    okno->activateWindow();
    namespace sp = rv::sporocilo;
    return sp::pokazi(QStringLiteral("Trenuten zapis še ni shranjen!\r") + dejanjeZapiranja(zakaj) +
                          QStringLiteral(" brez shranjevanja?"),
                      sp::DaNe | sp::Nevarno, naslov, okno) == sp::Da;
}

} // namespace rv::ui
