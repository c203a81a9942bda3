#include "ui/VnosPolj.h"

#include <QComboBox>
#include <QLabel>

namespace rv::ui
{

bool preveriObsegKod(std::array<QComboBox *, 2> polja, std::array<QLabel *, 2> nazivi, int i,
                     const std::function<std::optional<QString>(const QString &)> &naziv)
{
    const QString t = polja[i]->currentText();
    if (!(t > QLatin1String(" "))) {
        polja[1]->setEditText(QString());
        nazivi[1]->clear();
        if (i == 0) {
            nazivi[0]->clear();
            polja[1]->setEnabled(false);
        }
        return true;
    }
    const std::optional<QString> n = naziv(t);
    if (!n)
        return false;
    nazivi[i]->setText(*n);
    if (i == 0)
        polja[1]->setEnabled(true);
    return i == 0 || t >= polja[0]->currentText();
}

} // namespace rv::ui
