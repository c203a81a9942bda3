#pragma once
// "IZPIS PODATKOV ZA DOHODNINO": the desk of the yearly income data. It holds the
// period, the employee and cost-centre ranges, the option ChkIM and the names of
// the two files for the tax authority; its buttons gather the data, write
// VIR.DAT (with the e-Davki package) and VIRODIV.DAT, print, and open the
// review and dependants windows.

#include "db/Recordset.h"
#include "ui/ObsegOkvir.h"
#include "ui/PoselOkna.h"

#include <QDate>
#include <QDialog>
#include <QVariant>

class LookupCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace returns::annual
{

struct NastavitveZbiranja;

class Izpisdoh : public QDialog
{
    Q_OBJECT
public:
    explicit Izpisdoh(QWidget *parent = nullptr);
    ~Izpisdoh() override;

    void Command1_Click(); // "Pripravi podatke"
    void disketa_Click();  // "Pripravi VIR.DAT"
    void Command5_Click(); // "Pripravi VIRODIV.DAT"
    void Dodaj_Click();    // "Izpis" of the annual income data
    void pregled();        // "Pregled": the review of the period's rows
    void izpisVsebine(bool vir);

    // The values of the print's PAR from the window's fields (the print's period must be read first).
    QVariantList parametri(const QDate &od, const QDate &doDatuma) const;
    // The range of the rebuild and the option, as the fields hold them.
    NastavitveZbiranja nastavitveZbiranja(const QDate &od, const QDate &doDatuma) const;
    QString izmenjalna() const { return m_mapa; }

    QGroupBox *Frame7 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame1 = nullptr, *Frame2 = nullptr,
              *Frame5 = nullptr, *Frame6 = nullptr;
    QLineEdit *Datumod = nullptr, *Datumdo = nullptr, *ime = nullptr, *imevirodiv = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *disketa = nullptr, *Command2 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command4 = nullptr, *Dodaj = nullptr,
                *Preklici = nullptr;
    LookupCombo *Zap[2] = {nullptr, nullptr};
    LookupCombo *strm[2] = {nullptr, nullptr};
    QLabel *NazivP[2] = {nullptr, nullptr};
    QLabel *Nazivstrm[2] = {nullptr, nullptr};
    QCheckBox *ChkIM = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Busy while its command runs (events go through its progress window).
    rv::ui::PoselOkna *m_posel = nullptr;
    // The window's frames in the order of the tab keys, their layout and buttons, then the company's data.
    void zgradiObdobje();
    void zgradiObsege();
    void zgradiDatoteke();
    void postavi();
    void povezi();
    void beriPodjetje();

    bool preveriDatum(QLineEdit *polje);
    // Every filled range box found in its list again; false (with a beep, focus in the box) otherwise.
    bool preveriObsege();
    void izbor(LookupCombo *box, bool zaposleni);
    // The period of a run: false (with a beep) when Datumod holds no date.
    bool obdobje(QDate *od, QDate *doDatuma);
    void nastaviPaket();
    // The period, the window memory and one of the two files.
    void pripraviDatoteko(bool vir);

    QVariant m_maticni; // the company's tax number
    QString m_mapa;
    db::Recordset m_zaposleni, m_nalogi, m_iskZaposleni, m_iskNalogi;
    rv::ui::ObsegKod m_obsegZap, m_obsegStrm;
};

// The report of a file's contents ("POR_diskdoh") for the file `pot`.
void izpisDatoteke(const QString &pot);

} // namespace returns::annual
