#pragma once
// The data-entry window: the active employees on the left, and for the one
// selected, his pay lines and supplement lines of one run date in two grids
// in which they are typed; the frame "Samodejni vnos" adds seniority,
// stimulation and balancing lines.

#include "Money.h"
#include "VrsticnaTabela.h"
#include "db/Recordset.h"
#include "entry/Promet.h"
#include "ui/PoselOkna.h"
#include "ui/PredZapiranjem.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

class FRMVNOSUR : public QWidget, public rv::ui::PredZapiranjem
{
    Q_OBJECT
public:
    explicit FRMVNOSUR(QWidget *parent = nullptr);
    ~FRMVNOSUR() override;

    // Tests fix "today" (the default run date); invalid: the real date.
    static inline QDate fixedToday;

    void Novi();
    void Filtrira();
    void Najdi();
    void Sortiraj();
    void povezitabele();
    void osveziure();
    void minulodelo();
    void stimulacije();
    void izravnaj();
    void izravnajleto();
    // Values the current supplement line by the kind the look-up stands on.
    void dodatki_izracun(db::Recordset &rstdod);

    // Members of the window.
    std::unique_ptr<db::Recordset> rs, rsprometvp, rsprometd;
    db::Recordset rsvp, rsnalogi, rsdodatki, rslestvica, rsdelproc, rsvpseznam, rsdodseznam, rsnalseznam;
    QString sortzap = QStringLiteral("oznaka"), sortvp, sortdod;
    int aktivnatabela = 0;
    Money skupajur;

    // Controls, named as the window names them.
    QToolBar *Gumbi;
    QAction *mnuVnos;
    QPushButton *Command1, *Posodobi;
    QGroupBox *Frame1;
    QPushButton *CMDminulo, *Command3, *izravnava;
    QCheckBox *letnaizravnava;
    QLineEdit *urizravnave;
    QRadioButton *Opavtovnos[2];
    QLineEdit *datum;
    payroll::VrsticnaTabela *Tabela, *Tabelavp, *Tabeladod;
    QLabel *sure;
    QLabel *Adoc1;

    // The run date of the box, invalid when it holds none.
    QDate datumObracuna() const;
    // The employee of the list's current row (empty when there is none).
    bool imaZaposlenega() const;
    payroll::ZaposleniVnosa zaposleni() const;

    void posodobiVrstico();
    // A line typed and not yet saved (a cell typed into and not left, a line changed or begun with its
    // code): the program's end and a company switch ask before they drop it; "Ne" keeps it. The
    // window's own close drops it at once, as its menu's "Zapri" does.
    bool zapriKljub(rv::ui::Zapiranje zakaj) override;
    bool imaNeshranjenoVrstico() const;
    void brisiVrstico();
    void preklopiVnos();
    void prenosWord();
    void prenosExcel();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void zgradi();
    QMenuBar *zgradiMeni();
    void zgradiGumbe();
    void zgradiSamodejniVnos();
    void zgradiTabelo();
    QHBoxLayout *zgradiPremike();
    void odpri();
    void nastaviTabeloVP();
    void nastaviTabeloDod();
    void rs_MoveComplete();
    bool preveriDatum();
    void obIzhoduIzDatuma(Qt::FocusReason razlog);
    // False when the walk did not start (refused while a command runs).
    bool zaVse(const std::function<void()> &opravilo);
    void skupnoVrsticam(payroll::VrsticnaTabela *t, std::unique_ptr<db::Recordset> &rsVrstic,
                        const QString &kljuc, std::function<void()> obFokusu);
    void izberiSifro(payroll::VrsticnaTabela *t, db::Recordset &seznam, int stolpec);
    void izberiNalog(payroll::VrsticnaTabela *t, int stolpec);
    bool preveriNalog(const QString &besedilo);
    void privzetoVrstice(db::Recordset &r);
    void procentVrste(const QString &vp);
    void opozoriloNadur();
    void tiskanje();
    void prenos(bool word);
    payroll::VrsticnaTabela *aktivna() const;
    // The run date last accepted from the box; leaving the box with it unchanged binds nothing again.
    QString m_sprejetDatum;
    bool m_zapiram = false;
    // Busy while a command lets events through: the program's end waits for it instead of deleting
    // the window under it.
    rv::ui::PoselOkna *m_posel = nullptr;
};
