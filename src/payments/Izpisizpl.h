#pragma once
// "IZPIS IZPLAČILNIH LIST": the run, the payout date, the employees and cost
// centres and the order of the payslips the report "POR_izpl" prints.

#include "IzplacilneListe.h"

#include "db/Recordset.h"
#include "ui/PoselOkna.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace payments
{

class Izpisizpl : public QWidget
{
    Q_OBJECT
public:
    explicit Izpisizpl(QWidget *parent = nullptr);

    QLineEdit *Datumod, *Datumdo, *mdatumizpl;
    QComboBox *Zap[2], *strm[2];
    QLabel *NazivP[2], *Nazivstrm[2];
    QRadioButton *Opsort[4];
    QCheckBox *Check1, *ChkZASEBNIK;
    QPushButton *Dodaj, *sp, *Preklici;

    // Looks the run up: its payout date, kind and description.
    void preberiObracun();
    IzbiraIzplacilnih izbira() const;
    void dodaj_Click();
    // "&Obrazec za s.p.": the self-employed form of the run.
    void sp_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // Busy while its command runs (events go through its progress window).
    rv::ui::PoselOkna *m_posel = nullptr;
    // The run date checked (a beep without one).
    bool obdobje(const IzbiraIzplacilnih &iz);
    QString m_tip, m_opis;
    db::Recordset m_seznamZap, m_seznamStrm;
};

} // namespace payments
