#pragma once
// "IZPIS OBRAČUNA DAVKA NA IZPLAČANE PLAČE": the payroll tax of one run by the brackets
// of its scale, handed to the report engine as "POR_obrdavka".

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rv::ui
{
class ObsegOkvir;
}

namespace returns
{

using rv::ui::ObsegOkvir;

class Izpisdavka : public QWidget
{
    Q_OBJECT
public:
    explicit Izpisdavka(QWidget *parent = nullptr);

    void dodaj_Click();
    // The run kind read from the run header ("P" when there is no run).
    const QString &tipObracuna() const { return m_tip; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void preberiObracun();

    QString m_tip = QStringLiteral("P");
    QLineEdit *Datumod = nullptr;
    QLineEdit *Datumdo = nullptr;
    QLineEdit *mdatumizpl = nullptr;
    ObsegOkvir *Zap = nullptr;
    ObsegOkvir *strm = nullptr;
    QRadioButton *Opsort[2] = {};
    QCheckBox *Check1 = nullptr;
    QPushButton *Dodaj = nullptr;
    QPushButton *Preklici = nullptr;
};

} // namespace returns
