#pragma once
// "Izpis na tiskalnik": the one entry to the report engine for printed
// output. A caller hands the run its parameters PAR, sets ImeIzpisa (and Rs0 and the flags where the
// definition needs them), shows the window and hides the FAX button unless
// the report may be faxed; the operator picks a variant, the printer (a CUPS
// printer or "PDF", a file) and the settings, and prints or previews.

#include "Izpis.h"
#include "Zaslon.h"

#include <QDesktopServices>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;

namespace reporting
{

class frmOTISK : public QWidget
{
    Q_OBJECT
public:
    // The single default instance; setting its members does not load it.
    static frmOTISK &okno();
    // The caller protocol in one call: PAR handed and ImeIzpisa set, the window shown
    // (loading it), the FAX button hidden unless the report may be faxed.
    static frmOTISK &izpisi(const QString &imeIzpisa, const QVariantList &par, bool faks = false);

    explicit frmOTISK(QWidget *parent = nullptr);
    ~frmOTISK() override;

    // Public members of the caller protocol (held by the engine).
    QString &ImeIzpisa;
    std::shared_ptr<db::Recordset> &Rs0;
    bool &Vsaknasvojostran;
    bool &DOKBREZPOSTAVK;
    bool &Nedovolistatus;
    QString Mfax;
    // The file a print on the "PDF" printer writes; empty: the operator is asked.
    QString datotekaPdf;

    // The file the CSV button writes; empty: the operator chooses it.
    QString datotekaCsv;

    // The workbook the spreadsheet button writes; empty: the variant's name in the working folder.
    QString datotekaXlsx;
    // Opens a written workbook with the desktop's program, or says where it went
    // when no program opens it (tests look instead).
    std::function<void(const QString &)> odpriDatoteko;

    // The name under which the PDF file writer stands in the printer list.
    static const QString TiskalnikPdf;

    bool nalozeno() const { return m_nalozeno; }
    Izpis &izpis() { return m_izpis; }
    const QStringList &imenaDefinicij() const { return m_imena; }
    Zaslon *zaslon() const { return m_zaslon; }

    void Commandtisk_Click();
    void Command2_Click();
    void Command1_Click();
    void Command5_Click();
    void Command3_Click();
    void Timer1_Timer();
    void XGumb_Click();
    void Combotip_Click();
    void Comboprt_Click();

    QGroupBox *Frame3 = nullptr;
    QLineEdit *Stranod = nullptr;
    QLineEdit *Strando = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *TLrob = nullptr;
    QGroupBox *Frame2 = nullptr;
    QComboBox *Combotip = nullptr;
    QCheckBox *Chkcrta = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *Kopij = nullptr;
    QCheckBox *Chkcop = nullptr;
    QRadioButton *Lezece = nullptr;
    QRadioButton *Pokoncno = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *XGumb = nullptr;
    QComboBox *Comboprt = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Commandtisk = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *CommandCancel = nullptr;
    QTextEdit *RTF = nullptr;
    QTimer *Timer1 = nullptr;

    // Rich text of the fax program drawn run by run (SOFTRTF of its FAX.INI section).
    bool mehkiRTF = false;
    // The PDF a fax run hands to the fax printer's queue; empty: a temporary file.
    QString datotekaFaksa;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void nalozi();
    void razlozi();
    void prenesiNastavitve();
    void nastaviTiskalnik(QPrinter &p) const;
    QSizeF velikostStrani() const; // twips
    void povezi(Izpis &i);

    Izpis m_izpis;
    bool m_nalozeno = false;
    QStringList m_imena;
    QPointer<Zaslon> m_zaslon;
    // A fax run: the window in front when it began, the job handed over, a
    // drive of the fax program under way, and how the drive ended.
    quint64 m_oknoIzpisa = 0;
    bool m_faksOddan = false;
    bool m_krmiliTece = false;
    QString m_faksNapaka;
};

// The printer chosen last since the program started (else the system's default).
QString &trenutniTiskalnik();

} // namespace reporting
