#pragma once
// What the full and the short employee window share: the list of employees
// with its grid and record-move control, the look-up recordsets and picker
// lists, the fields bound to the current row, the key and focus rules, the
// checks on leaving a field, beginning, checking, saving and cancelling a
// record, renumbering, deletion and the toolbar. The two windows only lay
// their fields out; every field is handled here by its objectName.

#include "db/Recordset.h"
#include "ui/PoselOkna.h"
#include "ui/PredZapiranjem.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class LookupCombo;
class QAbstractProxyModel;
class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace db
{
class RecordsetModel;
}

// The data control under the list: record-move buttons and the position caption.
// A label set to the right, as beside every field of both layouts.
QLabel *napis(const QString &t, QWidget *stars, const QString &ime = QString());
// A label and its field (and the field's button, and a third widget beside
// them) in one cell of a frame's grid.
void celica(QGridLayout *g, int vrsta, int stolpec, QLabel *l, QWidget *w, QWidget *gumb = nullptr,
            QWidget *tretji = nullptr);
void celica(QGridLayout *g, int vrsta, int stolpec, const QString &t, QWidget *w, QWidget *gumb = nullptr,
            QWidget *tretji = nullptr);

class PodatkovniNadzor : public QWidget
{
    Q_OBJECT
public:
    explicit PodatkovniNadzor(db::Recordset *rs, QWidget *parent);
    QString caption() const;
    void setCaption(const QString &t);
    db::Recordset *recordset() const { return m_rs; }

private:
    db::Recordset *m_rs;
    QLabel *m_napis;
};

class OknoZaposlenih : public QWidget, public rv::ui::PredZapiranjem
{
    Q_OBJECT
public:
    ~OknoZaposlenih() override;

    // Key rules of a field: next field (E), upper case (U), number (N), number
    // keeping the point (Nt), check box (C), none.
    enum Tipke { Brez, E, U, N, Nt, C };

    // Public procedures of both windows.
    void Novaknjizba();
    bool kontrola();
    void zamenjaj_sifro(const QString &stara, const QString &nova);
    void Najdi();
    void Sortiraj();
    void Filtrira();
    void Izpis_podatkov();
    void rs_MoveComplete();
    // The toolbar's dispatch by a button's Description.
    void Gumbi_ButtonClick(const QString &opis);

    db::Recordset rs;
    QString sortPolje = QStringLiteral("oznaka");
    bool vrniFokus = false;

    // Look-up recordsets and picker lists (the short window lacks the municipality and country ones).
    db::Recordset iskZaposleni, iskKraji, iskRelacije, iskPrisp, iskOlajsave, iskPartner, iskNalogi,
        iskRazredi, iskDavcne, iskObcine, iskDrzave;
    db::Recordset izborPoste, izborOlajsave, izborPartner, izborNalogi, izborDavcne, izborObcine, izborDrzave,
        izborRazredi, izborRelacije;
    bool osveziPoste = false, osveziOlajsave = false, osveziPartnerje = false, osveziRelacije = false,
         osveziDavcne = false, osveziRazrede = false, osveziDrzave = false, osveziObcine = false;

    QToolBar *Gumbi = nullptr;
    QPushButton *zapri = nullptr;
    QPushButton *opusti = nullptr;
    QPushButton *shrani = nullptr;
    QTableView *Tabela = nullptr;
    PodatkovniNadzor *Adoc1 = nullptr;
    QRadioButton *Option1[3] = {nullptr, nullptr, nullptr};

    // A field of the window by its objectName (members of control arrays as "name(i)").
    QWidget *polje(const QString &ime) const;
    // The grid's editing permission, switched by "Citapise".
    bool dovoliPopravke() const { return m_dovoliPopravke; }
    // Whether the current row has unsaved changes (or a field a typed change not yet written).
    bool urejanje() const;
    // Whether the current row holds what the operator typed and did not save: a field typed into since
    // the row was shown or begun, or a stored employee changed (in the fields or the grid).
    bool imaNeshranjenZapis() const;
    // The program's end and a company switch ask before they drop such a record; "Ne" keeps it and the
    // window as they were. The window's own close box drops it at once, as it always has.
    bool zapriKljub(rv::ui::Zapiranje zakaj) override;

protected:
    OknoZaposlenih(bool kratko, QWidget *parent);

    // A titled frame with the tight grid both layouts use.
    static QGroupBox *okvir(const QString &ime, const QString &naslov, QWidget *stars, QGridLayout **g);

    // Built by the window: its fields through the helpers below, then odpri().
    QLineEdit *besedilo(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t, int maks = 0);
    QLineEdit *stevilo(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t, int decimalk,
                       int izberi = 20);
    QComboBox *seznam(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t,
                      const QStringList &postavke);
    LookupCombo *koda(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t, int maks = 0);
    QCheckBox *potrditev(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t,
                         const QString &napis);
    QLineEdit *datum(QWidget *stars, const QString &ime);
    QPlainTextEdit *vecvrsticno(QWidget *stars, const QString &ime, const QString &stolpec, int maks);
    QLineEdit *naziv(QWidget *stars, const QString &ime);
    QToolButton *gumbSifranta(QWidget *stars, const QString &ime, const QString &okno, bool *zastavica);
    // Toolbar, grid, record-move control and buttons; `vrh` holds the option frame.
    void zgradiSkupno(QWidget *vrh, QWidget *dno);
    // Names the window and begins its column: the shared top (`vrh`) and bottom (`dno`) are built for
    // the layout to place around the window's own frames.
    QVBoxLayout *zacniPostavitev(const QString &ime, const QString &naslov, QWidget **vrh, QWidget **dno);
    // The top row of fields under their captions; the surname and first name take the spare width.
    static void vrsticaPodNapisi(QGridLayout *g, QWidget *stars, const QStringList &napisi,
                                 const QList<QWidget *> &polja);
    // Hands the save over to `shrani` when this field is left.
    void predajShrani(QWidget *w);
    // Opens the list, look-ups and pickers and binds the fields.
    void odpri();

    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    const bool m_kratko;
    QLabel *m_dopustNapis = nullptr; // relabelled "Dni dopusta" when leave is kept in days

private:
    struct Polje {
        QPointer<QWidget> w;
        QString stolpec;
        Tipke tipke = Brez;
        int izberi = 0;    // select so many characters on entry
        int decimalk = -1; // shown number format
        int maks = 0;      // typing limit of a code field
        bool vezano = false;
        bool spremenjeno = false; // the DataChanged mark
        bool zavrnjeno = false;   // its check refused the value it holds
        bool datum = false;
    };
    Polje *najdi(QObject *o);
    Polje &dodaj(QWidget *w, const QString &stolpec, Tipke t);

    // Binding.
    void naloziPolja();
    void naloziPolje(Polje &p);
    void zapisiPolje(Polje &p);
    void zapisiSpremenjena();
    QString besediloPolja(const QWidget *w) const;
    void nastaviBesedilo(QWidget *w, const QString &t);
    // What the fields show, so that "Opusti" knows whether anything was typed since the row was shown.
    QStringList stanje() const;

    // Focus events of fields.
    bool preveri(QWidget *w);
    bool preveriPolje(QWidget *w);
    void novaKnjizba();
    void pridobljenFokus(QWidget *w, Qt::FocusReason r);
    // Shows the tab page that holds `w`.
    void pokaziStran(QWidget *w);
    void izgubljenFokus(QWidget *w, Qt::FocusReason r);
    // A field left by a click (or an access letter): its check and its write, as Tab gives them.
    // False when the check refused and the focus goes back to it.
    bool zapusti(QWidget *w);
    // What leaving a field does once its check passed: the value written, a field whose check
    // asked for it takes the focus back (false), the bank copied into the transfer bank.
    bool poOdhodu(QWidget *w, Polje &p);
    // Before a save, the fields whose typed change is not written yet because their check refused
    // it, or because they are being left, are checked again: false puts the focus into the first
    // the check refuses.
    bool preveriSpremenjena();
    bool tipka(QWidget *w, Polje &p, QKeyEvent *k);

    // Checks on leaving (false: the field keeps the focus).
    bool preveriOznako();
    bool preveriKodnoPolje(QWidget *w);
    bool preveriRacun();
    bool preveriInvalid();
    bool preveriStevilo(QWidget *w);
    bool preveriDatum(QLineEdit *d);
    bool preveriDrzavoObcino(QComboBox *c);
    // Whether the trimmed code of `c` stands in `isk` (looked up by `fn`); a code not found opens the
    // field's picker once the focus has settled.
    bool najdenoAliIzbor(QComboBox *c, bool (*fn)(db::Recordset &, const QVariant &), db::Recordset &isk,
                         bool sql);
    bool preveriPosto(QComboBox *c);
    bool preveriBanko(QComboBox *c);
    bool preveriNalog();
    bool preveriRelacijo();
    bool preveriIzpostavoRazred(QComboBox *c);
    bool preveriOlajsavo(QComboBox *c);
    bool preveriEnoto();
    void dopustZapusceno(QWidget *w);
    void okvirjiZapusceni();
    void idTujcaZapuscen();

    // Pickers.
    void odpriIzbor(QWidget *w);
    void izborKode(QComboBox *c, db::Recordset &lista, bool &zastavica, const QString &stolpec,
                   const QString &tstolpec, QWidget *xtext, int maxhPopravek);
    void izborPoste_(QComboBox *c);
    void izborBanke(QComboBox *c);
    void izborNaloga();
    void izborOlajsav(QComboBox *c);
    void pokaziIzbor(QComboBox *c, db::Recordset &lista, const QString &x, QWidget *xtext, const QString &t,
                     int maxh, int maxw);
    // Where a field's picker opens, in screen twips (x Left, y Top), and the window's lower
    // and right edges the pickers' limits count from.
    QPoint polozajIzbora(const QWidget *polje) const;
    int dnoOkna() const;
    int desnoOkna() const;
    // A keyed look-up that sees codes added since the window opened.
    bool poisci(bool (*fn)(db::Recordset &, const QVariant &), db::Recordset &rs, const QVariant &kljuc,
                bool sql);

    // Record commands.
    void shrani_Click();
    // The save itself, inside a command already started ("Shrani", "Novi").
    void shraniZapis();
    void opusti_Click();
    // The Cancel action itself, without the question: typed values and an unsaved row go.
    void opustiSpremembe();
    void zapri_Click();
    // An open edit ends with Save or Cancel: says so and answers true while one is open.
    bool opozoriNaUrejanje();
    // A value typed into the grid's new-row line: begins a new employee with it.
    bool novaIzMreze(const QString &polje, const QVariant &v);
    // Before the find dialog moves the list: an open edit is checked and saved first.
    bool predPremikom();
    void brisiZaposlenega();
    void prikazani(int izbira);
    void Citapise();
    void tiskanje();
    void prenos(const QString &kam);
    void Iscistranko_Click();
    void Command5_Click();
    void nedostopno(const QString &okno);
    bool zapisiVrstico(const QString &stara, const QString &nova);
    void sporoci(const QString &besedilo, const QString &naslov);
    void povezi();
    void osveziMreze();
    void nazivKode(const QString &stolpec, const QString &naziv, bool obcina);

    QList<Polje> m_polja;
    QHash<QObject *, int> m_indeks;
    db::RecordsetModel *m_model = nullptr;
    QAbstractProxyModel *m_stolpci = nullptr;
    bool m_dovoliPopravke = false;
    bool m_nalaganje = false;
    bool m_vPreverjanju = false;
    bool m_zapiranje = false;
    // Busy while a command lets events through: the program's end waits for it instead of deleting
    // the window under it.
    rv::ui::PoselOkna *m_posel = nullptr;
    QPointer<QWidget> m_predajShrani[2];
    // A field the focus left by a click: Qt moves the focus before the click reaches the window,
    // so the field is checked when the click arrives (or once the focus has settled).
    QPointer<QWidget> m_zapusceno;
    db::Recordset m_maticni;
    // The fields as the current row was shown or begun, and the field the focus was in last.
    QStringList m_prikazano;
    QPointer<QWidget> m_zadnjePolje;
};
