#pragma once
// The telephone dialer and answering machine: the partner's numbers, the
// number to dial, the line device, the message file and the modem's log.
// A call, a playback and a recording run inside the click that started them
// and let the window's events through; buttons and closing only set flags.

#include "GlasovniModem.h"
#include "NastavitveKlica.h"
#include "ui/PoselOkna.h"

#include <QWidget>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace partners
{

// The dial string of a number as the partner data hold it.
QString Pretvori_stevilko(const QString &s, const NastavitveKlica &n);

// The device code of each entry of the device list, and their texts.
inline constexpr int kodeEnot[7] = {0, 1, 2, 3, 4, 6, 9};
QString besediloEnote(int polozaj);

class DIALER : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString INDAT READ beriINDAT WRITE nastaviINDAT)
    Q_PROPERTY(QString OUTDAT READ beriOUTDAT WRITE nastaviOUTDAT)
public:
    explicit DIALER(QWidget *parent = nullptr);
    ~DIALER() override;

    QString INDAT, OUTDAT;
    QString beriINDAT() const { return INDAT; }
    QString beriOUTDAT() const { return OUTDAT; }
    void nastaviINDAT(const QString &v);
    void nastaviOUTDAT(const QString &v);
    qint16 Mzadnjaenota = 0;
    QString Mtrajanje = QStringLiteral(" ");
    QByteArray Msporocilo, Mostanek, Mposnetek;
    qint64 Mpoz = 1;

    // Opened on a partner: the numbers to choose from (the first chosen), the company and the
    // contact persons shown, the message files of the two directions; the outgoing message
    // is chosen and the unit read again.
    struct Vhod {
        QStringList telefoni;
        QString firma, oseba;
        QString indat, outdat;
    };
    void sprejmi(const Vhod &vhod);

    GlasovniModem &modem() { return *m_modem; }
    NastavitveKlica &N() { return m_n; }
    // The selected device's code; -1 when nothing is selected.
    int koda() const;
    // The log as written, line ends included.
    const QString &dnevnik() const { return m_dnevnik; }
    // The outer width in twips as the form would have it.
    int sirinaTwip() const;

    QLabel *Lfirma, *Loseba, *Status, *Label1;
    QListWidget *List1, *File1;
    QLineEdit *STEVILKA, *TextDAT;
    QProgressBar *PBar;
    QToolBar *Toolbar1, *Toolbar2;
    QToolButton *Toolbar1Gumb[3], *Toolbar2Gumb[3];
    QComboBox *listio;
    QRadioButton *Option1[2];
    QGroupBox *Frame1;
    QCheckBox *Check1, *Check2, *Check3, *Dnevnik;
    QPushButton *brisi;
    QPlainTextEdit *monitor;
    QMenuBar *meni;
    QAction *nastavitve, *zapri;

signals:
    // Every text the status line shows, in order.
    void statusSpremenjen(const QString &s);

public slots:
    void TEL_ENOTA();
    void listio_Click();
    void List1_Click();
    void GUMB_KLIC();
    void gumb_play();
    void gumb_STOP();
    void gumb_rec();
    void zapisi_pogovor();

public:
    void KLICI(const QString &stevilka);
    void play();
    void POSNAMI();
    // The message file of the selected option into Msporocilo; false (and the
    // buffer empty) when it cannot be read.
    bool citajSporocilo();
    // The message file of the selected option.
    QString potSporocila() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zgradi();
    // The frames of the form, in its order: the call, the unit and message, the automatic
    // call, the log; then the signals.
    void zgradiKlic(QWidget *v, const QFont &krepko);
    void zgradiEnoto(QWidget *v);
    void zgradiSamodejniKlic(QWidget *v);
    void zgradiDnevnik(QWidget *v);
    void povezi();
    void nalozi();
    void Option1_Click(int i);
    void TextDAT_LostFocus();
    void Dnevnik_Click();
    void pokaziStatus(const QString &s);
    // The modem's initialisation, and the box when its line is not there.
    void zacniModem();
    void vDnevnik(const QString &s);
    void pocistiDnevnik();
    void posiljanje();
    // The characters after each DLE of what arrived go to Mtoni and the log;
    // a DLE at the end waits for its character.
    void zberiTone(QByteArray &sprejem);
    void prikaziPBar(bool da);
    void nastaviMapoDatotek(const QString &mapa);
    // Stops what runs on the modem (a call, a playback, a recording), as closing the window does.
    void ustavi();
    // The stages of a call: the modem readied and the log begun, one attempt dialled
    // (false: no unit to dial on), the call kept while it lasts (true: it was connected),
    // the control of a connected call (true: it is over), one character from the line, the
    // hang-up and its log, the wait before the next attempt (false: cancelled), the end.
    void zacniKlic(const QString &stevilka);
    bool poklici(const QString &stevilka, QString &odgovor);
    bool vodiZvezo(QString &odgovor, bool &ponovno, int &predvajanj, double zacetek);
    bool medZvezo(int &predvajanj, double zacetek);
    void sprejmiZnak(QByteArray &sprejem, QString &odgovor);
    void odlozi(bool zveza, const QString &odgovor, double zacetek);
    bool pocakajPonovniKlic();
    void koncajKlic(const QString &odgovor);

    // A call, a playback or a recording: the window is busy through its helper, so that a close
    // asked meanwhile (the operator's, the program's end) stops it and waits for its return.
    struct Delo {
        explicit Delo(DIALER &w);
        ~Delo();
        Delo(const Delo &) = delete;
        Delo &operator=(const Delo &) = delete;
        DIALER &okno;
        explicit operator bool() const { return delo.has_value(); }
        Delo *zunanje; // the command this one runs inside (a playback during a call)
        // None when the helper refused it: another command of the window runs.
        std::optional<rv::ui::PoselOkna::Delo> delo;
    };
    // Said where a command stops on a stop flag: when the window's cancel (ustavi) raised it, the
    // innermost command is told as cancelled.
    void ustavljeno();
    Delo *m_delo = nullptr;
    bool m_ustavljeno = false; // ustavi() was called during the outermost command

    NastavitveKlica &m_n;
    std::unique_ptr<GlasovniModem> m_modem;
    rv::ui::PoselOkna *m_posel = nullptr;
    QString m_napakaZapisa;
    QString m_dnevnik;
};

} // namespace partners
