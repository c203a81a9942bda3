#pragma once
// "PRIPRAVA PLAČILNIH NALOGOV - POGODBE": the run date, the income kind and the two sets
// of orders; "&V redu " prepares the orders of the contract payments into the register.

#include "contracts/PripravaPogodb.h"

#include "db/Recordset.h"
#include "ui/PoselOkna.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace rv::ui
{
class ObsegOkvir;
}

namespace returns
{

using rv::ui::ObsegOkvir;

class priprarek2 : public QWidget
{
    Q_OBJECT
public:
    explicit priprarek2(QWidget *parent = nullptr);

    QLineEdit *Datumod = nullptr;
    QComboBox *sd = nullptr;
    QLineEdit *vrstaizplacila = nullptr;
    QCheckBox *Check5 = nullptr, *Check7 = nullptr;
    QLineEdit *vp3 = nullptr, *koda3 = nullptr, *vp5 = nullptr, *koda5 = nullptr, *vp6 = nullptr,
              *koda6 = nullptr;
    ObsegOkvir *Zap = nullptr;
    QPushButton *Dodaj = nullptr, *Preklici = nullptr;

    ParametriPripraveRek2 parametri() const;
    void dodaj_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // Busy while its command runs (events go through its progress window).
    rv::ui::PoselOkna *m_posel = nullptr;
    void izbirnikSd();
    db::Recordset m_skupine;
    // The income kind's check: false when the contribution list has no such group.
    bool preveriSd(bool sporoci);
};

} // namespace returns
