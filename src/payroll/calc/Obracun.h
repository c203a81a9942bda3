#pragma once
// The list of payroll runs and their calculation: add, delete and move a run,
// calculate or reverse it for a range of employees with the progress window,
// copy the advance run's lines into it and undo the copy.

#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace rv::ui
{
class PoselOkna;
}
class QTableWidget;

class Obracun : public QWidget
{
    Q_OBJECT
public:
    explicit Obracun(QWidget *parent = nullptr);

    QTableWidget *Tabela = nullptr;
    QLineEdit *txtDatumo = nullptr;
    QComboBox *cboTip = nullptr;
    QLineEdit *txtTocka = nullptr;
    QLineEdit *txtOpis = nullptr;
    QLineEdit *txtMp = nullptr;
    QLineEdit *txtPppm = nullptr;
    QLineEdit *txtPredobracun = nullptr;
    // The payout date and the contributions' payment date of a new run, or the new ones of the
    // selected run ("Shrani datuma").
    QLineEdit *txtDatumi = nullptr;
    QLineEdit *txtDatump = nullptr;
    QPushButton *cmdDatumi = nullptr;
    QCheckBox *chkOdtegljaji = nullptr;
    QPushButton *cmdDodaj = nullptr;
    QPushButton *cmdBrisi = nullptr;
    QPushButton *cmdDatum = nullptr;
    QComboBox *cboOd = nullptr;
    QComboBox *cboDo = nullptr;
    QCheckBox *chkMin = nullptr;
    QPushButton *cmdObracun = nullptr;
    QPushButton *cmdStorno = nullptr;
    QPushButton *cmdDodatki = nullptr;
    QPushButton *cmdPripis = nullptr;
    QPushButton *cmdStornoPripisa = nullptr;
    QPushButton *cmdZapri = nullptr;

    // Reads the list of runs again, keeping the selected run.
    void osvezi();
    // The run of the selected row (invalid when none).
    QDate izbraniDatum() const;
    void izberi(const QDate &datumo);
    // The boxes under the list show the selected run, so that what a button writes into the
    // selected run starts from that run's own values.
    void prikaziIzbrani();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Busy while a calculation runs.
    rv::ui::PoselOkna *m_posel = nullptr;
    void dodaj();
    void brisi();
    void spremeniDatum();
    void shraniDatuma();
    enum class Delo { Obracun, Storno, Dodatki };
    void obracunaj(Delo delo);
    void pripis(bool storno);
    void napolniZaposlene();

    // The boxes show the selected run until the operator types a new run's date over it; its box
    // "Knjiži odtegljaje" then starts ticked, as every new run does, unless it was set by hand.
    bool m_prikazanIzbrani = false;
    bool m_odtegljajiRocno = false;
};
