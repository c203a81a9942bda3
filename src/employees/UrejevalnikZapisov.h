#pragma once
// The record editor: a grid over one recordset and, below it, input fields for
// the grid's current row. A change reaches the database only through "Shrani"
// after the window's own checks (also when the operator moves to another row
// or starts a new one); "Opusti" throws it away; "Zapri" refuses to close
// while a row is being changed. The pension fields and the other labour costs
// are such windows.

#include "db/Recordset.h"
#include "ui/PoselOkna.h"
#include "ui/PredZapiranjem.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

namespace db
{
class RecordsetModel;
}

// Title of a record editor's refusal to store a row.
inline const QString naslovNapakeZapisa = QStringLiteral("NAPAKA PRI DODAJANJU ZAPISA");
// Blank: the text does not sort after a single blank.
inline bool praznoBesedilo(const QString &t)
{
    return t.isEmpty() || t == QLatin1String(" ");
}

class UrejevalnikZapisov : public QWidget, public rv::ui::PredZapiranjem
{
    Q_OBJECT
public:
    ~UrejevalnikZapisov() override;

    // Public procedures of every record editor.
    virtual void Novaknjizba() = 0;
    // The window's checks before a save; stores the row (with the audit fields) when they pass.
    virtual bool kontrola() = 0;
    void Filtrira();
    void Najdi();
    void Sortiraj();
    void rs_MoveComplete();
    // The toolbar's dispatch by a button's Description.
    void Gumbi_ButtonClick(const QString &opis);
    void shrani_Click();
    void opusti_Click();
    void zapri_Click();
    void Citapise();

    db::Recordset rs;
    QString sortPolje;
    bool napakaDatuma = false;

    QToolBar *Gumbi = nullptr;
    QTableView *Tabela = nullptr;
    QWidget *Adoc1 = nullptr;
    QPushButton *shrani = nullptr;
    QPushButton *opusti = nullptr;
    QAction *zapri = nullptr;

    // A field of the window by its objectName.
    QWidget *polje(const QString &ime) const { return findChild<QWidget *>(ime); }
    // Whether the current row has unsaved changes (or a field a typed change not yet written).
    bool urejanje() const;
    // Whether the current row holds what the operator typed and did not save: a field typed into since
    // the row was shown or begun, or a stored row changed (in the fields or the grid).
    bool imaNeshranjenZapis() const;
    // The program's end and a company switch ask before they drop such a row; "Ne" keeps it and the
    // window as they were. The window's own close box drops it at once, as it always has.
    bool zapriKljub(rv::ui::Zapiranje zakaj) override;
    // Whether the grid lets cells be changed (the edit toggle).
    bool dovoliPopravke() const { return m_popravki; }

protected:
    explicit UrejevalnikZapisov(QWidget *parent = nullptr);

    // A grid column: the field, its caption, width in twips and number format.
    struct Stolpec {
        QString polje;
        QString naslov;
        int sirina = 1000;
        int decimalk = -1; // amounts: at least so many decimals
        int najvec = -1;   // and at most so many
    };
    // Builds toolbar, grid, record control and the two buttons around the window's `polja`.
    void zgradi(const QList<Stolpec> &stolpci, QWidget *polja, QWidget *vrh = nullptr);
    // Shows the list after the recordset was opened (grid bound, fields loaded).
    void povezi();

    // Input fields bound to a column of the current row.
    QLineEdit *besedilo(QWidget *stars, const QString &ime, const QString &stolpec, int maks, bool velike);
    QLineEdit *znesek(QWidget *stars, const QString &ime, const QString &stolpec, int decimalk, int najvec,
                      bool pika = false);
    QLineEdit *datum(QWidget *stars, const QString &ime, const QString &stolpec);
    // A combo box made by the window, bound to a column.
    void izbor(QComboBox *c, const QString &stolpec, bool velike);

    // The window's check when a field is left; false keeps the focus in it.
    virtual bool preveriPolje(QWidget *) { return true; }
    // After the list moved to another row (fields already loaded).
    virtual void poPremiku() {}
    // Before the grid moves to another row while the current one is being
    // changed: true lets the move go on (the row was stored or dropped).
    virtual bool zapustiVrstico() { return shraniVrstico(); }
    // The title and details of a print.
    virtual bool tiskSFiltrom() const { return true; }
    virtual bool tiskLezece() const { return false; }
    virtual void brisi() {}

    // Writes every typed change into the row; false when a field holds no value it can take.
    bool zapisiPolja();
    // The text shown by a field (masked boxes by their displayed text).
    static QString besediloPolja(const QWidget *w);
    // Stores the current row with the audit fields; a refusal of the database is shown and the row stays
    // unsaved.
    bool zapisiVrstico();
    // The save of the row being changed: kontrola, then the fields shown again.
    bool shraniVrstico();
    // Shows a message in a box titled as given; the focus goes to `fokus`.
    void sporoci(const QString &besedilo, const QString &naslov, QWidget *fokus = nullptr);
    // Loads the fields from the current row.
    void naloziPolja();
    // A move of the grid to `vrstica` (0-based); refused while a row cannot be left.
    bool premakni(int vrstica);

    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    // Busy while a command lets events through: the program's end waits for it instead of deleting
    // the window under it.
    rv::ui::PoselOkna *m_posel = nullptr;

private:
    struct Polje {
        QPointer<QWidget> w;
        QString stolpec;
        enum Vrsta { Besedilo, Znesek, Datum, Izbor } vrsta = Besedilo;
        int decimalk = 2;
        int najvec = 2;
        bool velike = false;
        bool pika = false;
        bool spremenjeno = false;
    };
    Polje *najdi(QObject *o);
    Polje &dodaj(QWidget *w, const QString &stolpec, Polje::Vrsta v);
    void naloziPolje(Polje &p);
    bool zapisiPolje(Polje &p);
    void nastaviBesedilo(QWidget *w, const QString &t);
    bool tipka(QWidget *w, Polje &p, QKeyEvent *k);
    // A field is left: writes it and runs its checks; false when it keeps the focus.
    bool zapusti(QWidget *w);
    void tiskanje();
    void osveziStevec();
    // What the fields show, so that a row begun and not typed into is told from one typed into.
    QStringList stanje() const;

    QList<Polje> m_polja;
    QList<Stolpec> m_stolpci;
    db::RecordsetModel *m_model = nullptr;
    QLabel *m_stevec = nullptr;
    bool m_nalaganje = false;
    bool m_popravki = false;
    bool m_zapiranje = false;
    bool m_vPreverjanju = false;
    bool m_sinhroniziram = false;
    // A field refused to be left: the click that took the focus does not save or move.
    bool m_zavrnjeno = false;
    // The fields as the current row was shown or begun.
    QStringList m_prikazano;
};
