#pragma once
// "IZPIS PODATKOV O DOSTOPU DO  PODATKOV": asks for a day or a period and hands
// the listing of the usage log's rows entered in it to the report engine as
// the report "POR_log".

#include "zub_datum.h"

#include <QDate>
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reporting
{

class Izpislog : public QDialog
{
    Q_OBJECT
public:
    explicit Izpislog(QWidget *parent = nullptr);

    // The click of "V redu": the report window shown with its parameters.
    void dodaj_Click();

    QGroupBox *Frame7 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Datumod = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Datumdo = nullptr;
    QPushButton *Preklici = nullptr;
    QPushButton *Dodaj = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    bool preveri(QLineEdit *polje);
};

// The text of a date in the form DATEVALUE reads back (dd.mm.yyyy), with the writers in the common core.
using zub::kratkiDatum;

} // namespace reporting
