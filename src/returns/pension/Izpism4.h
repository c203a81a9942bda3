#pragma once
// "IZPIS PODATKOV ZA M4": the period, the selection and the employer's data of the
// yearly M-4; builds table m4, opens its review, or prints the older paper form.

#include "db/Recordset.h"
#include "pension/M4Podatki.h"
#include "ui/ObsegOkvir.h"
#include "ui/PoselOkna.h"

#include <QDialog>

class LookupCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace returns::pension
{

class Izpism4 : public QDialog
{
    Q_OBJECT
public:
    explicit Izpism4(QWidget *parent = nullptr);
    ~Izpism4() override;

    // "&Pripravi podatke ": the year's rows of m4, then the review.
    void kreiraj_Click();
    // "&Pregled podatkov in priprava XML".
    void PregledM4_Click();
    // "Stari Izpis": the paper M-4 through the report engine.
    void Izpis_Click();

    LookupCombo *Zap[2] = {};
    QLabel *NazivP[2] = {};
    LookupCombo *strm[2] = {};
    QLabel *Nazivstrm[2] = {};
    LookupCombo *ENOTA = nullptr;
    QLabel *NazivENOTE = nullptr;
    QLineEdit *Regstev = nullptr, *URteden = nullptr, *Urleto = nullptr;
    QCheckBox *poenotah = nullptr;
    QLineEdit *stranod = nullptr, *strando = nullptr, *stevilozav = nullptr;
    QLineEdit *Datumod = nullptr, *Datumdo = nullptr;
    QPushButton *izpis = nullptr, *Preklici = nullptr, *kreiraj = nullptr, *PregledM4 = nullptr;

    // The selection as the window holds it now (values are bound, never pasted into SQL).
    IzborM4 izbor() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // Busy while its command runs (events go through its progress window).
    rv::ui::PoselOkna *m_posel = nullptr;
    bool obdobje(); // period from the date boxes; false when the start is no date
    void izberi(LookupCombo *polje, db::Recordset &seznam, const QString &kljuc);
    bool zapusti(QWidget *polje); // the check on leaving a box; false keeps the focus
    bool preveriEnoto();
    bool preveriDatum(QLineEdit *e);
    // The boxes checked again before an action (a double-click restores values without leaving them);
    // false, with a beep and the focus in the first that fails.
    bool preveriZapomnjene();

    db::Recordset zaposleni, nalogi, enote;
    rv::ui::ObsegKod m_obsegZap, m_obsegStrm;
    QDate m_od, m_do; // the period the last command took
};

} // namespace returns::pension
