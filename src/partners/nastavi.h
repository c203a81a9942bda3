#pragma once
// The dialer's settings dialog: shows the settings, stores the edited values
// and writes KLIC.INI anew.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace partners
{

class nastavi : public QDialog
{
    Q_OBJECT
public:
    explicit nastavi(QWidget *parent = nullptr);

    // Writes the settings file from the dialer's members; false when it could not be written.
    bool shrani_ini();

    QComboBox *Combo1, *listio1, *listio2;
    QLineEdit *Omrezna, *Mednarodna, *Lokalno, *Koncnica, *INdir, *OUTdir, *maxcas, *Autoponovi, *Ponovitev,
        *Cakaj, *Vcakaj, *Prekinitev;
    QRadioButton *Option1, *Option2;
    QCheckBox *Pokazi, *Zvok;
    QPushButton *ok, *cancel;

    void ok_Click();

private:
    void nalozi();
};

} // namespace partners
