#pragma once
// "Izpis na tiskalnik": the one entry to the report engine for printed
// output. A caller opens it through the window registry with one record: the
// report's name, the run's parameters PAR, the record it prints and the flags
// the definition needs; the FAX button shows only where the report may be faxed.
// The operator picks a variant, the printer (a CUPS printer or "PDF", a file)
// and the settings, and prints or previews.

#include "Izpis.h"
#include "Zaslon.h"
#include "ui/PoselOkna.h"

#include <QDesktopServices>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

class Frmstatus;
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
    // What the caller wants done with its run once the window takes it: shown for the operator,
    // printed on the printer chosen, or shown in the preview (the window itself then goes).
    enum class Dejanje { Pokazi, Tiskaj, Predogled };
    // What a caller hands a run. The window shares the record as long as it prints it, so
    // the caller may go. An idle window takes a new run whole: handed another report, it
    // lists that report's variants. A run handed while a print, preview, export or fax is
    // under way, or while runs handed earlier wait, waits behind them; the window then takes
    // it and does what it asks.
    struct Vhod {
        QString izpis;
        // The run's parameters PAR(0)…, numbered as the definition reads them.
        QVariantList par;
        // The record the report prints; none: the definition reads its own.
        std::shared_ptr<db::Recordset> zapis = nullptr;
        // Every record on a page of its own; none: as the last report left it.
        std::optional<bool> vsakaNaSvojoStran = std::nullopt;
        // A document printed without item lines.
        bool brezPostavk = false;
        // No progress window (one short document).
        bool brezNapredka = false;
        // The report may be faxed: the FAX button shows, the number offered as typed here.
        bool faks = false;
        QString stevilkaFaksa = {};
        Dejanje dejanje = Dejanje::Pokazi;
    };
    void sprejmi(const Vhod &vhod);
    // A print, preview, export or fax is under way (events go through it meanwhile).
    bool zaseden() const { return m_posel->zaseden(); }
    // The report's variants are read when the window is shown, so a new one takes its run first.
    static constexpr bool vhodPredPrikazom = true;

    explicit frmOTISK(QWidget *parent = nullptr);
    ~frmOTISK() override;

    // The fax number typed for this run (asked at FAX when empty).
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
    Izpis &izpis() { return *m_izpis; }
    const Izpis &izpis() const { return *m_izpis; }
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
    // Held by every job for its whole length: the references the run reads, and the end of
    // the job (a close asked meanwhile, then the run that waited).
    class Posel;
    void vzemi(const Vhod &vhod);
    void izvedi(const Vhod &vhod);
    // A job closes the window at its end.
    void zapri();
    void nalozi();
    void razlozi();
    void prenesiNastavitve();
    void nastaviTiskalnik(QPrinter &p) const;
    QSizeF velikostStrani() const; // twips
    void povezi(Izpis &i);
    // The progress window of this window's runs, bound to the engine's cancel: a run of another
    // window shows one of its own, so neither takes the other's over.
    Frmstatus &napredek(Izpis &i);
    std::unique_ptr<Frmstatus> m_napredek;

    // Made anew when the window takes a run in another session than its own (tests).
    std::unique_ptr<Izpis> m_izpis;
    bool m_nalozeno = false;
    // The report whose variants are listed.
    QString m_nalozenIzpis;
    QStringList m_imena;
    // The jobs running and the runs handed meanwhile.
    rv::ui::PoselZVhodi<Vhod> *m_posel = nullptr;
    QPointer<Zaslon> m_zaslon;
    // A fax run: the window in front when it began, the job handed over, a
    // drive of the fax program under way, and how the drive ended.
    quint64 m_oknoIzpisa = 0;
    bool m_faksOddan = false;
    // The number and the commands were typed into the fax program: the fax went.
    bool m_faksVtipkan = false;
    bool m_krmiliTece = false;
    QString m_faksNapaka;
};

// The printer chosen last since the program started (else the system's default).
QString &trenutniTiskalnik();

} // namespace reporting
