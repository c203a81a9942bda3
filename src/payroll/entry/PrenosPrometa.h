#pragma once
// Copies the pay lines of one cost centre and run date from another payroll
// database (the transfer source) into the company's payroll database.

#include <QWidget>

class QLineEdit;
class QPushButton;

class PrenosPrometa : public QWidget
{
    Q_OBJECT
public:
    explicit PrenosPrometa(QWidget *parent = nullptr);
    QLineEdit *mStrm, *Datumobr;
    QPushButton *Potrdi, *Preklici;
    void Potrdi_Click();
};
