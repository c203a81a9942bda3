#pragma once
// Employees by cost centre: each employee's shares over cost centres (table
// strmdel) in a code-list form, with a cost-centre filter above the grid, the
// choice of how posted payroll is spread, and the period to prepare.

#include "Sifrant.h"

#include <QDate>

class LookupCombo;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace db
{
class Recordset;
}

class sifdelstrm : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifdelstrm(QWidget *parent = nullptr);
    ~sifdelstrm() override;

    // The settings of the list (its query, columns and key rules).
    static codelists::Nastavitve nastavitve();

    // The three preparations "Pripravi" chooses from; each reads the period the button took.
    void sestaviRS();
    void sestaviRSProporcionalno();
    void sestaviRSgledenapromet();
    // The row copy the preparations share.
    static void kopiraj(db::Recordset &vir, db::Recordset &cilj);
    // "Pripravi".
    void Command1_Click();
    // The period of the last "Pripravi" (one day: both the same).
    QDate odDatuma() const { return m_od; }
    QDate doDatuma() const { return m_do; }
    // Leaving the cost-centre filter applies it.
    void Skp_LostFocus();

    LookupCombo *Skp = nullptr;
    QCheckBox *Check1 = nullptr; // "Glede na plačila"
    QCheckBox *Check2 = nullptr; // "Min.delo, stimulacije"
    QLineEdit *Datumod = nullptr;
    QLineEdit *Datumdo = nullptr;
    QPushButton *Command1 = nullptr;
    // The cost-centre and employee lists of the pickers, read once at opening.
    db::Recordset *seznamNalogov() const;
    db::Recordset *seznamZaposlenih() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    class Dodatki;
    Dodatki *dodatki() const;
    template <typename F> void pripravi(F &&delo, bool prebereDeleze);
    // A date box that is left: completes its text; false when it holds no date.
    bool datumZapuscen(QLineEdit *e);
    QDate m_od, m_do;
};
