#pragma once
// The payment-order editor ("Plačilni nalog"): one order of the register, the
// register's current row. Saving writes the row; cancelling (Esc, the close
// box) discards its changes, so a new order never saved disappears again.

#include "db/Recordset.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace payments
{

class RegisterVirmanov;

class Virman : public QDialog
{
    Q_OBJECT
public:
    Virman(RegisterVirmanov &reg, bool novi, QWidget *parent = nullptr);

    bool Novi = false;
    // Prints the register's current order ("Shrani in &natisni").
    std::function<void()> natisni;

    QLineEdit *Ime1, *Ime2, *Ime3, *model1, *modcifra1, *saldo, *valutacija, *sif1, *sif2, *sif3, *Kodanamena,
        *namen1, *dob1, *dob2, *dob3, *zrdob, *model2, *modcifra2;
    QComboBox *ZR, *Idepa;
    QPushButton *Partnerji, *Zapri, *Command1, *Preklici;

    // Writes the fields into the order and saves it (today's date when it has none).
    bool POSODOBI_ZAPIS();
    // The payee from a partner by number; false when there is none.
    bool prevzemiPartnerja(const QString &idepa);

    void reject() override;
    // The partner list under `Idepa`: numbers from the typed one on, names that
    // contain a typed text longer than three characters, or names from it on.
    void izbirnikPartnerjev();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QGroupBox *okvirPlacnika();
    QGroupBox *okvirPrejemnika();
    QHBoxLayout *vrstaGumbov();
    void napolni();
    void shrani(bool tiskaj);
    RegisterVirmanov &m_reg;
    db::Recordset m_partnerji;
    bool m_kodaNamena = false;
};

} // namespace payments
