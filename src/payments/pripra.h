#pragma once
// "PRIPRAVA PLAČILNIH NALOGOV": the run date, the kinds of orders and their
// codes; "&V redu " prepares the orders of one run into the register.

#include "PripravaNalogov.h"

#include "db/Recordset.h"
#include "ui/PoselOkna.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace payments
{

class pripra : public QWidget
{
    Q_OBJECT
public:
    explicit pripra(QWidget *parent = nullptr);

    QLineEdit *Datumod = nullptr, *Datumdo = nullptr;
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8, *Check9, *Check10;
    QComboBox *Idepa[2] = {}, *Zap[2] = {};
    QLabel *NazivP[2] = {}, *NazivZ[2] = {};
    QLineEdit *vp1, *koda1, *vp2, *koda2, *vp3, *koda3, *vp4, *koda4, *vp5, *koda5, *vp6, *koda6, *vp7,
        *koda7, *vpref, *kodaref;
    QPushButton *Dodaj = nullptr, *Preklici = nullptr;

    // The parameters of the builders as the fields hold them.
    ParametriPriprave parametri() const;
    void dodaj_Click();
    // The drop-down lists of the bank and employee fields.
    void izbirnikBanke(int i);
    void izbirnikZaposlenih(int i);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // Busy while its command runs (events go through its progress window).
    rv::ui::PoselOkna *m_posel = nullptr;
    QGroupBox *okvirDatuma();
    QGroupBox *okvirIzplacila();
    QGroupBox *okvirBank();
    QGroupBox *okvirRacunov();
    QGroupBox *okvirPrispevkov();
    QGroupBox *okvirOdtegljajev();
    QGroupBox *okvirDrugo();
    QHBoxLayout *vrstaGumbov();
    QComboBox *kombo(QWidget *oce, const QString &ime);

    db::Recordset m_partnerji, m_zaposleni;
};

} // namespace payments
