#pragma once
// The company's master data: the one row of `maticni` that printouts, returns
// and payment files read, the company name as printed (Firma.txt), the two
// letterheads kept as RTF files in the working folder, and the base currency
// of the payroll data (table `eursit`).

#include "db/Recordset.h"
#include "ui/PredZapiranjem.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>

class LookupCombo;
class PloscaRtf;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolBar;
class QToolButton;

class Vmaticni : public QWidget, public rv::ui::PredZapiranjem
{
    Q_OBJECT
public:
    explicit Vmaticni(QWidget *parent = nullptr);
    ~Vmaticni() override;

    // Writes the pending changes of the company row, then Firma.txt. Throws
    // (db::DbError or std::runtime_error) with the description to show.
    void POSODOBI_ZAPIS();
    // Reloads the selected letterhead file into the editor.
    void Gumb_RTFcitaj();
    // Writes the editor into the selected letterhead file.
    void Gumb_RTFshrani();

    // Company row.
    QLineEdit *Naziv = nullptr;
    QLineEdit *Naslov = nullptr;
    LookupCombo *Postnestevilke = nullptr;
    QToolButton *Poste = nullptr;
    LookupCombo *imekraja = nullptr;
    QLineEdit *direktor = nullptr;
    QLineEdit *odgovorni = nullptr;
    QLineEdit *telefon = nullptr;
    QCheckBox *invalidsko = nullptr;
    QLineEdit *davcna = nullptr;
    QLineEdit *maticna = nullptr;
    QLineEdit *enota_app = nullptr;
    QLineEdit *Dejavnost = nullptr;
    QLineEdit *opisdej = nullptr;
    QLineEdit *ziro = nullptr;
    QLineEdit *organ_priglasitve = nullptr;
    QLineEdit *stev_priglasitve = nullptr;
    QPlainTextEdit *drugi_podatki = nullptr;
    QLineEdit *Stmedija = nullptr;
    QLineEdit *pottkdis = nullptr;
    QPlainTextEdit *logo = nullptr;
    QLineEdit *eurtecaj = nullptr;
    QComboBox *EURSIT = nullptr;
    QLineEdit *kolpogodba = nullptr;

    // Frames, by their captions.
    QGroupBox *okvirPriglasitev = nullptr; // "s.p. - Priglasitev"
    QGroupBox *okvirVirmani = nullptr;     // "Virmani po EP"
    QGroupBox *okvirIzpisi = nullptr;      // "Podatki za izpise:"
    QGroupBox *okvirTecaj = nullptr;       // "Menjalni tečaj "
    QGroupBox *okvirPogodba = nullptr;     // "Naziv kolektivne pogodbe"

    // Letterheads: the rich-text panel and its controls.
    QRadioButton *glava = nullptr;
    QRadioButton *registracija = nullptr;
    PloscaRtf *plosca = nullptr;
    QToolBar *KLavtlb = nullptr;
    QComboBox *cmbFontName = nullptr;
    QComboBox *CmbFontsize = nullptr;
    QComboBox *Barve = nullptr;
    QTextEdit *RACTXT = nullptr;

    QPushButton *Zapri = nullptr;
    QPushButton *Preklici = nullptr;

    // Window state.
    db::Recordset rsMaticni; // the company row
    db::Recordset rseursit;  // the currency row; open only when the table exists
    db::Recordset rsKraji;   // post-office look-up of zub::najdiKraj
    db::Recordset rsPoste;   // the pickers' list of post offices
    bool Posteosvezi = false;

    // Today's date for the currency row a new company gets; tests fix it (invalid: the clock).
    static QDate fixedToday;

    // The font list: N is the printer's count of fonts, or the display's when the
    // printer reports none, at most 60; positions 0 to N of the display's list.
    static QStringList fontListEntries(const QStringList &displayFonts, int printerFontCount);
    // The "##0.000" form of a rate with the decimal comma; "" for none.
    static QString rateText(const QVariant &value);
    // The account check: the 11th character from the end of the text prefixed
    // with 16 x's is a dash.
    static bool accountValid(const QString &text);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // A field of the company row and the column it shows.
    struct Vez {
        const char *stolpec;
        QWidget *polje;
        bool vezano = false; // the column exists: the field shows it and writes it back
    };
    void build();
    QWidget *zgradiPodjetje();
    QGroupBox *zgradiPriglasitev(QWidget *podjetje);
    QGroupBox *zgradiVirmane(QWidget *podjetje);
    void zgradiTecajInPogodbo(QWidget *podjetje);
    void zgradiIzpise();
    void odpri();
    void povezi();
    void odpriValuto();
    void Zapri_Click();
    void Preklici_Click();
    void Poste_Click();
    void izbranaMoznost();
    void odpriPoste(LookupCombo *lista);
    // The focus-leave checks; false keeps the focus in the field.
    bool preveriPosto();
    bool preveriZiro();
    bool preveriPolje(QWidget *polje);
    // A warning when the payment files' folder is not there; the value stays.
    void preveriPotTkdis();
    QString datotekaRtf() const;
    QString vDelovnem(const QString &ime) const;
    // What the operator can change and Cancel would drop: the company fields, the printed name
    // and the currency, as they stand now.
    QStringList stanje() const;
    // Typed values not saved ask whether to drop them, as the window's own close asks.
    bool zapriKljub(rv::ui::Zapiranje zakaj) override;

    QList<Vez> m_vezi;
    bool m_valutaVezana = false; // EURSIT shows the currency row and may change it
    bool m_shranjeno = false;
    QPointer<QWidget> m_cakajocePreverjanje; // the field left for "&Shrani in zapri"
    QString m_preverjenaPot;                 // the payment files' path last checked (or read)
    QStringList m_odprto;                    // stanje() once the window was filled
    bool m_odprt = false;
    // What the operator agreed to drop (stanje() and the letterhead's revision then): the close that
    // follows does not ask about it again.
    std::optional<std::pair<QStringList, int>> m_opusceno;
    bool neshranjeno() const;
    bool opustiSpremembe();
};

// Makes the window known to the main menu.
void registrirajVmaticni();
