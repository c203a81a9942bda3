#pragma once
// "IZPIS REK1": the parameter window of the monthly return. The operator types
// the run date, narrows the return to employees and cost centres, checks the
// payout data and the income type, and prints the return, the listing per
// employee, the old return, or prepares the XML file for e-Davki.

#include "Preklic.h"
#include "rek1/Rek1Gradnik.h"
#include "ui/ObsegOkvir.h"
#include "ui/PoselOkna.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class Frmstatus;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace db
{
class Recordset;
}

namespace returns::rek1
{

class Izpisrek1 : public QWidget
{
    Q_OBJECT
public:
    explicit Izpisrek1(QWidget *parent = nullptr);
    ~Izpisrek1() override;

    // The record the last command built; handed to the engines, which read it after this window closed.
    static std::shared_ptr<db::Recordset> &rsREK();

    QLineEdit *Datumod = nullptr, *Datumkum = nullptr;
    QComboBox *Zap[2] = {};
    QLabel *NazivP[2] = {};
    QComboBox *strm[2] = {};
    QLabel *Nazivstrm[2] = {};
    QLineEdit *mdatumizpl = nullptr, *Mdatumpri = nullptr, *izplacilo = nullptr, *datumod1 = nullptr,
              *Datumdo1 = nullptr, *placilo = nullptr, *Procentprispevkov = nullptr, *xmlVdok = nullptr;
    QComboBox *VD = nullptr, *xmltip = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Chkirek = nullptr, *Chkner = nullptr;
    QPushButton *CMDxml = nullptr, *Dodaj = nullptr, *Command1 = nullptr, *stari = nullptr;

    // Members of the run of the date in Datumod.
    QString vrstaObracuna = QStringLiteral("P");
    QString opisObracuna = QStringLiteral(" ");
    QVariant opisRaw;
    QDate datumiObracuna, datumpObracuna;
    bool obracunNajden = false;
    bool zAnalitiko = false;

    void preberiObracun();
    void dodaj_Click();
    void Command1_Click();
    void CMDxml_Click();
    void stari_Click();

    // The report parameters the last command filled.
    const QVariantList &par() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // Busy while its command runs (events go through its progress window).
    rv::ui::PoselOkna *m_posel = nullptr;
    QVariantList m_par;
    // The window's frames, top to bottom, in the order of the tab keys.
    void zgradiDatume(QVBoxLayout *glavni);
    void zgradiObsege(QVBoxLayout *glavni);
    void zgradiKumulativo(QVBoxLayout *glavni);
    void zgradiVrsto(QVBoxLayout *glavni);
    void zgradiXml(QVBoxLayout *glavni);
    void zgradiGumbe(QVBoxLayout *glavni);

    void izpis(bool analitika);
    struct Ukaz;
    // Each of the window's commands starts here: its scope (cancelled by `preklic`, the build's
    // "Prekini"), none when a command of the window runs or the run date is no date.
    std::unique_ptr<Ukaz> zacni(const rv::Preklic &preklic);
    // False (a beep, the focus in Datumod) when the run date is no date.
    bool imaDatum(const QDate &d);
    void niObracuna();
    // PAR of the printed return and listing (`tisk`) or of the XML file, kept as the last run's.
    QVariantList parametri(const Rek1Vhod &v, bool tisk);
    Rek1Vhod vhod(bool zaXml) const;
    Izbor izbor() const;
    QDate datum(QLineEdit *e) const;
    bool preveriDatum(QLineEdit *e);
    void odpriSeznam(QComboBox *polje, bool zaposleni, int i);
    // Runs a builder under the hourglass; false when a query failed (the message shown) or the build
    // stopped on its cancel (told to `posel`).
    // The build's own progress window `st` and its cancel, for the build's whole length.
    bool gradi(const std::function<std::shared_ptr<db::Recordset>(Rek1Gradnik &)> &delo, Rek1Gradnik &g,
               Frmstatus &st, rv::ui::PoselOkna::Delo &posel);
    Rek1Klici klici(Frmstatus &st);
    QString zasebnik() const;

    std::unique_ptr<db::Recordset> m_seznamZaposlenih, m_seznamNalogov;
    rv::ui::ObsegKod m_obsegZap, m_obsegStrm;
    // The field that refused its value and is taking the focus back.
    QPointer<QWidget> m_zadrzano;
    // The run date whose run was read last: leaving the date re-reads only a new one.
    QString m_prebranDatum;
    // The run date the document type and linked document were set for: a date of another month
    // starts a first filing.
    QDate m_datumDokumenta;
    void datumDokumenta(const QDate &d);
};

} // namespace returns::rek1
