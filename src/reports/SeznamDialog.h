#pragma once
// The common frame of the list dialogs: centred, key preview with Up/Down as
// Shift+Tab/Tab, date boxes completed and checked when left, range pairs of a
// kind (employees, cost centres, pay types, allowances, payees, groups) with
// their drop-down list and look-up, a sort choice, the window memory and the
// hand-over to the report window. Each dialog gives a layout and fills PAR.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "Fragmenti.h"
#include "frmOTISK.h"
#include "ui/ObsegOkvir.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class LookupCombo;

namespace db
{
class DbError;
class Recordset;
} // namespace db

namespace reports
{

// The filter and the sort a code-or-name list gets for a typed text.
struct FilterSeznama {
    QString filter;
    QString sort;
};

// What distinguishes the kinds of a range pair.
struct VrstaObsega {
    enum Baza { RV, Zub, Partner };
    QString polje;      // box name ("Zap", "strm", "vp", "Idepa", "skupina")
    QString oznaka;     // label name ("NazivP", "Nazivstrm", ...)
    QString okvir;      // frame caption
    QString imeOkvirja; // the frame's control name ("Frame3")
    QString seznam;     // statement of the drop-down list
    Baza bazaSeznama = RV;
    QString koda; // code column of the list
    // Name of the keyed look-up (zub::iskanje); empty: a typed code is not checked.
    QString iskanje;
    std::function<bool(db::Recordset &, const QVariant &)> najdi;
    // The label text of a found row of the look-up recordset.
    std::function<QString(const db::Recordset &)> naziv;
    // Code-or-name lists: the filter and sort of a typed text; empty: a code list.
    std::function<FilterSeznama(const QString &)> filtriraj;
    QString nazivStolpec;     // list column the pick writes into the label (code-or-name lists)
    bool enojno = false;      // a single box without an index (a group)
    int dodatnaVisina = 0;    // twips below the dialog the list may reach
    bool omejiSirino = false; // the list may not pass the dialog's right edge less 350 twips
    // A range: a blank box 0 clears and disables box 1, box 1 may not stand
    // below box 0. Without it a blank box is accepted unchanged.
    bool obseg = true;
};

const VrstaObsega &zaposleni();
const VrstaObsega &stroskovnaMesta(VrstaObsega::Baza seznamNa = VrstaObsega::Zub);
const VrstaObsega &vrstePlacila();
const VrstaObsega &dodatki();
// Payees and partners: the filter is given by the partner library.
VrstaObsega partnerji(std::function<FilterSeznama(const QString &)> filtriraj);
// The payees of the deduction lists, filtered by filterKodeAliNaziva.
const VrstaObsega &prejemniki();
// The code-or-name list: "#12" from code 12 in code order, a name from that name in
// name order, "A 5" within the groups holding A, a blank text every row.
FilterSeznama filterKodeAliNaziva(const QString &vpis);

// A dialog's layout: one line of the dialogs' table.
struct Razporeditev {
    QString ime;    // objectName and window-memory section
    QString naslov; // caption
    bool datumOd = false;
    bool datumDo = false;
    QList<VrstaObsega> pari;
    QStringList sort; // captions of Opsort(0..n-1); empty: no sort frame
    bool padajoce = true;
    QString imeIzpisa;
    int mejaPAR = 0;
    QString vRedu = QStringLiteral("&V redu");
    bool vsakNaSvojoStran = false;
    // The engine's page-break flag is left as the last report left it.
    bool pustiStran = false;
    // Datumdo is shown without the date-box handlers, reached after "Prekliči".
    bool datumDoProst = false;
};

class SeznamDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SeznamDialog(const Razporeditev &r, QWidget *parent = nullptr);
    ~SeznamDialog() override;

    // "V redu": date check, period, PAR filled by the dialog, report window shown, memory saved.
    void dodaj_Click();
    // The period "V redu" took from the date boxes (the zero date, 30.12.1899, where a bound is
    // missing); kept from the last run when the boxes hold no start date.
    QDate odDatuma() const { return m_odDatuma; }
    QDate doDatuma() const { return m_doDatuma; }

    struct Par {
        const VrstaObsega *vrsta = nullptr;
        QGroupBox *okvir = nullptr;
        LookupCombo *polje[2] = {nullptr, nullptr};
        QLabel *naziv[2] = {nullptr, nullptr};
        std::unique_ptr<db::Recordset> seznam;
        std::unique_ptr<db::Recordset> iskalni;
        // The from-to rule of a range pair, the one every range of the program keeps.
        rv::ui::ObsegKod obseg;
    };

    QLineEdit *Datumod = nullptr;
    QLineEdit *Datumdo = nullptr;
    QGroupBox *okvirDatum = nullptr;
    QGroupBox *okvirSort = nullptr;
    QList<QRadioButton *> Opsort;
    QCheckBox *Check1 = nullptr;
    QPushButton *Dodaj = nullptr;
    QPushButton *Preklici = nullptr;

    const Razporeditev &razporeditev() const { return m_r; }
    Par &par(int i) { return *m_pari[i]; }
    int steviloParov() const { return int(m_pari.size()); }
    // The pair of a box name; nullptr when the dialog has none.
    Par *par(const QString &polje);

    // The checks run when a box is left; false keeps the focus there.
    bool preveriDatum(QLineEdit *polje);
    bool preveriObseg(Par &p, int i);
    // The name the pair's look-up gives a code; nullopt for an unknown code.
    static std::optional<QString> nazivKode(const Par &p, const QString &t);
    // The drop-down list of box i of a pair.
    void odpriSeznam(Par &p, int i);

    // A box counts as blank when its text is not greater than a single blank.
    static bool prazno(const QString &t) { return t <= QStringLiteral(" "); }
    // The date a date box holds; invalid when none.
    static QDate datum(const QLineEdit *polje);
    // The text of box i of the pair of a box name ("" when the dialog has none).
    QString besedilo(const QString &polje, int i);
    // Whether option i of the sort choice is selected, and "Padajoče".
    int izbranSort() const;
    bool padajoce() const;

    // The employee pair "Zap" and the cost-centre pair "strm": their headings
    // (" Zaposleni…", " STRM…") and their conditions on the columns given.
    struct Obsegi {
        QString naslov, zaposleni, mesta;
        // The heading line of PAR(0): a blank, the headings and a line break; a lone blank without headings.
        QString glava() const;
    };
    Obsegi obsegi(const QString &stolpecZap, const QString &stolpecStrm, const fragment::Obseg &obsegZap = {},
                  const fragment::Obseg &obsegStrm = {});

    // The run-date condition on a column for the period "V redu" set: the span when it
    // has an end, its one date when it has only a start, nothing without dates.
    QString pogojObdobja(const QString &stolpec) const;
    // The period's heading: "v obdobju od: … do: …  " for a span, " na dan: …  " for
    // one date, `brez` without dates.
    QString naslovObdobja(const QString &brez) const;

    // A database error: its number and source, and the database's own text on a line of its own.
    void napakaBaze(const db::DbError &e);

protected:
    // Fills PAR (already sized 0..mejaPAR); false stops without a report.
    virtual bool napolniPAR(QVariantList &par) = 0;
    // doDatuma when Datumdo holds no date: the zero date (30.12.1899) by default.
    virtual QDate doBrezDatuma(const QDate &od) const;
    // Where a dialog puts its own fields, above the sort frame.
    QVBoxLayout *lastnaPolja() const { return m_lastna; }
    // One of the dialog's own fields in that place: Enter moves on from it as from
    // the sort choice, and it follows the sort choice in the tab order. A field inside
    // a frame is not placed: the dialog puts its frame into lastnaPolja().
    // Without `enterNaprej` Enter is left to the field itself.
    void dodajLastno(QWidget *w, bool enterNaprej = true);
    // A further date box of the dialog's own (completed and checked when left).
    QLineEdit *dodajDatum(const QString &ime, QWidget *stars);
    // Last step of loading, after the dialog's own fields exist.
    void naloziSpomin();
    // The run the report window is handed, before it goes (the record, a page-break flag).
    virtual void predPrikazom(reporting::frmOTISK::Vhod &v) { Q_UNUSED(v); }

    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void zgradi();
    void odpriSezname();
    bool jeDatumsko(const QObject *o) const;

    QList<QLineEdit *> m_datumi;
    QDate m_odDatuma, m_doDatuma;
    QList<QWidget *> m_lastnaPolja;
    QList<const QObject *> m_brezEnter;
    Razporeditev m_r;
    QList<std::shared_ptr<Par>> m_pari;
    QVBoxLayout *m_lastna = nullptr;
};

} // namespace reports
