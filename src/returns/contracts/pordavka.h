#pragma once
// "PORAČUN DAVKA NA IZPLAČANE PLAČE": the payroll tax of wages paid in two parts.

#include <QDate>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace rv::ui
{
class ObsegOkvir;
}

namespace returns
{

using rv::ui::ObsegOkvir;

class pordavka : public QWidget
{
    Q_OBJECT
public:
    explicit pordavka(QWidget *parent = nullptr);

    void poracun_Click();
    void storno_Click();
    // "&Izpis": the recalculation rows of the I. date by the brackets of the scale.
    void dodaj_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // The I. date and the employee range checked again before an action.
    bool preveriDatumInObseg(QDate *i);
    QLineEdit *Datumod = nullptr;
    QLineEdit *Datumdo = nullptr;
    QLineEdit *delez = nullptr;
    ObsegOkvir *Zap = nullptr;
    QPushButton *poracun = nullptr;
    QPushButton *storno = nullptr;
    QPushButton *Dodaj = nullptr;
    QPushButton *Preklici = nullptr;
};

} // namespace returns
