#pragma once
// Deletion of old data up to a cut date, after an archive of the company: on
// database files a compacted copy in the folder "ARH<year>" of the working folder,
// on SQL Server copies of the databases under the prefix "ARH<year>_"; the archive
// is entered in the program INI file as a further company.

#include "kopirajBazo.h"
#include "ui/PoselOkna.h"

#include <QDate>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;

class FrmOTV : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmOTV(QWidget *parent = nullptr);
    ~FrmOTV() override;

    // Makes the archive of the company in use and reopens the company. True when the
    // archive was made; false when it was not (the failure has been shown), and then
    // nothing may be deleted.
    bool ARHIVIRAJ();
    // Writes the INI section of an archive of database files.
    void Vstaviarhiv();
    // Writes the INI section of a SQL Server archive; `deldir` is the prefix "ARH<year>_".
    void VstaviarhivSQL(const QDate &Mdatumotv, const QString &deldir);
    // Points the links of the archived payroll database `pot` + "RV.MDB" at the archive:
    // `pot` is the archive folder, `potnova` "ARH<year>\". Errors are passed over.
    void SetARHlink(const QString &pot, const QString &potnova);

    // The accepted cut date (what `Datumdo` shows).
    QDate datumDo() const { return m_datumDo; }

    // Set by the main window: AKazalo.odpribaze (reopens the company's databases),
    // the end of the program after an archive failure, and the euro conversion window.
    std::function<void()> odpribaze;
    std::function<void()> konec;
    std::function<void()> odpriVEUR;
    // The payroll server connection taken for the archive; the default opens cnRV with iniRV.
    std::function<std::unique_ptr<zubs::StreznikSql>()> odpriStreznik;

    // One deletion step: the status text and the statements it runs (Access dialect).
    struct Brisanje {
        QString status;
        QStringList stavki;
    };
    // The deletion of the ticked groups up to and including `datum`, in order.
    static QList<Brisanje> brisanja(const QDate &datum, bool place, bool pokojninsko, bool pogodbeno);
    // The archive folder name: "ARH<year>\", or "ARH<year>_<n>\" when the working
    // folder already holds an archive under the plain name (an archive is never overwritten).
    static QString arhivskaMapa(const QString &delovniImenik, int leto);

    QLabel *Label2 = nullptr;
    QLineEdit *Mdatumotv = nullptr;
    QGroupBox *Frame1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Datumdo = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QMenu *MNUMENI = nullptr;
    QAction *MNUSITEUR = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Busy while its command runs (events go through its progress window).
    rv::ui::PoselOkna *m_posel = nullptr;
    void OKButton_Click();
    void MNUSITEUR_Click();
    // Completes and checks the typed date; a valid one becomes the cut date.
    bool preveriDatum(bool piskaj);
    void prikaziDatum(const QDate &d);
    void status(const QString &besedilo);
    bool arhivirajStreznik();
    bool arhivirajDatoteke();
    void pisiOdsek(bool streznik, const QString &predpona);
    void napakaArhiva(const QString &opis);

    QDate m_datumDo;
    QString m_potnova;
};
