#pragma once
// "Parametri nalepke": before each label of a label report the operator checks
// and changes the label's data, chooses how many labels to print, skips the
// label, prints all the rest without asking, or stops printing. The dialog
// and the report talk only through the report variables VAR(0) … VAR(6).

#include <QDialog>
#include <QVariantList>

class QLineEdit;
class QPushButton;

namespace reporting
{

class frmPARnal : public QDialog
{
    Q_OBJECT
public:
    // `VAR` needs the elements 0 … 6; with fewer the dialog cannot load (std::out_of_range).
    explicit frmPARnal(QVariantList &VAR, QWidget *parent = nullptr);

    void OKButton_Click();
    void Command1_Click();
    void Preskoci_Click();
    void CancelButton_Click();

    QLineEdit *Ident = nullptr;
    QLineEdit *Koda = nullptr;
    QLineEdit *Naziv = nullptr;
    QLineEdit *Vpcena = nullptr;
    QLineEdit *Mpcena = nullptr;
    QLineEdit *kolicina = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Preskoci = nullptr;
    QPushButton *CancelButton = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QVariantList &m_var;
};

// The price as the dialog stores it: a number formatted "##,##0.00", any other text as typed.
QString cenaNalepke(const QString &besedilo);

} // namespace reporting
