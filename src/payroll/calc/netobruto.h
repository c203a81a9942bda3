#pragma once
// The net-to-gross calculator: the gross pay, contributions and advance that
// leave a typed net pay, for a contribution group and up to three reliefs.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class netobruto : public QWidget
{
    Q_OBJECT
public:
    explicit netobruto(QWidget *parent = nullptr);

    QLineEdit *txtNeto = nullptr;
    QLineEdit *txtSplosna = nullptr;
    QLineEdit *txtOsebna = nullptr;
    QLineEdit *txtPosebna = nullptr;
    QLineEdit *txtSkupina = nullptr;
    QPushButton *cmdIzracun = nullptr;
    QPushButton *cmdZapri = nullptr;
    QLabel *lblBruto = nullptr;
    QLabel *lblPrispevki = nullptr;
    QLabel *lblOlajsava = nullptr;
    QLabel *lblOsnova = nullptr;
    QLabel *lblAkontacija = nullptr;
    QLabel *lblNeto = nullptr;
    QLabel *lblDelodajalec = nullptr;
    QLabel *lblStrosek = nullptr;

    void izracunaj();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
