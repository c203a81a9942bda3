#include "ui/VnosPolj.h"

#include "text/zubs_text.h"
#include "zub_datum.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace rv::ui
{

QDate datumPolja(const QLineEdit *polje)
{
    QString t = polje->displayText();
    t.remove(u' ');
    return zubs::parseDate(t);
}

QDate zahtevanDatum(QLineEdit *polje)
{
    const QDate d = datumPolja(polje);
    if (!d.isValid()) {
        QApplication::beep();
        polje->setFocus(Qt::OtherFocusReason);
    }
    return d;
}

void oblikujDatumskoPolje(QLineEdit *polje)
{
    polje->setInputMask(QStringLiteral("99.99.9999; "));
    polje->setFixedWidth(polje->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
}

StanjeDatuma dopolniDatumskoPolje(QLineEdit *polje)
{
    const QString dopolnjeno = zub::dopolniDatum(polje->displayText());
    if (dopolnjeno.trimmed().isEmpty()) {
        polje->clear();
        return StanjeDatuma::Prazno;
    }
    QString t = dopolnjeno;
    t.remove(u' ');
    const QDate d = zubs::parseDate(t);
    if (!d.isValid())
        return StanjeDatuma::Napaka;
    polje->setText(zubs::formatDate(d));
    return StanjeDatuma::Datum;
}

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
