#pragma once
// "Preračun v EUR": the one-off conversion of a company's stored amounts from
// tolars to euro at a confirmed rate, with the partners' currency codes, the
// euro tax scale and reliefs, and the company's currency marks.

#include "Ponastavi2012.h"
#include "ui/PoselOkna.h"

#include <QMainWindow>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class FrmVEUR : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmVEUR(QWidget *parent = nullptr);

    // One statement of the conversion list: the listed columns of the table
    // that exist are divided by the rate and rounded to `decimalke`.
    struct Pretvorba {
        const char *tabela;
        const char *stolpci;
        int decimalke;
        const char *pogoj; // appended to the statement; empty for every row
    };
    static const std::vector<Pretvorba> &seznam();
    static const std::vector<app::RazredDavka> &lestvicaEUR();
    static const std::vector<app::Olajsava> &olajsaveEUR();

    // The rate the statements use (0 until "Potrditev" has read the field).
    double tecaj() const { return m_tecaj; }

    QLabel *l1 = nullptr;
    QLineEdit *Seurtecaj = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Command1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    void Command1_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    enum class Valuta { Tolar, Pretvorjeno, Evro };
    struct Oznaka {
        bool tabela = false; // the payroll database has `eursit`
        Valuta valuta = Valuta::Tolar;
        QVariant tecaj, datum; // of a row that records a conversion
    };
    // The company's currency marks, as the company's opening reads them.
    Oznaka preberiOznako();
    // Steps 7 to 13: every database in one transaction, the INI keys restored
    // when anything fails. Throws db::DbError.
    void pretvori(bool tabelaEursit);

    double m_tecaj = 0;
    // Busy while the conversion runs (events go through between its statements).
    rv::ui::PoselOkna *m_posel = nullptr;
};
