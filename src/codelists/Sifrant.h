#pragma once
// The code-list form: one window design for every small reference table. A
// list configures it with a Nastavitve record and, where it adds behaviour,
// with a Razsiritev. Other libraries build their list windows on it too
// (period views, read-only lists) through this header.

#include "PrenosTabele.h"
#include "SifrantJedro.h"
#include "SifrantNastavitve.h"
#include "ui/PoselOkna.h"
#include "ui/PredZapiranjem.h"

#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QAction;
class QTableView;
class QToolBar;
class QVBoxLayout;
class QToolButton;

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace codelists
{

class Sifrant;
class SifrantModel;

// What a list adds to the form. Every hook has a neutral default.
class Razsiritev
{
public:
    virtual ~Razsiritev() = default;
    // Adds the list's own controls (frames above the grid, menu items).
    virtual void namesti(Sifrant &) {}
    // After the list is opened.
    virtual void poOdprtju(Sifrant &) {}
    // Replaces the template's cell check of column k when it returns a value.
    virtual std::optional<Izid> preveriCelico(Sifrant &, int /*k*/, const QVariant & /*v*/)
    {
        return std::nullopt;
    }
    // Extra checks after the template's (only when those passed).
    virtual Izid dodatnoPreveri(Sifrant &, int, const QVariant &) { return {}; }
    // Before a row is written: fill fields of the current row of `rs` (a new row when `nova`).
    virtual void predShranjevanjem(Sifrant &, db::Recordset &, bool /*nova*/, int /*k*/) {}
    // After a cell was written.
    virtual void poShranjevanju(Sifrant &, int /*k*/) {}
    // Replaces the template's delete; return true when handled.
    virtual bool brisi(Sifrant &) { return false; }
    // The grid starts a new row (OnAddNew): fields set when the row holds none.
    virtual QList<QPair<QString, QVariant>> obDodajanju(Sifrant &) { return {}; }
    // Replaces `Novi` (Insert) when it returns true.
    virtual bool insert(Sifrant &) { return false; }
    virtual void obAktivaciji(Sifrant &) {}
    virtual void obPremiku(Sifrant &) {}
    // Before the recordset follows the grid to another row.
    virtual void predPremikom(Sifrant &) {}
    // Fields never written to a print or a transfer.
    virtual QStringList skritaPolja() const { return {}; }
    // A picker for the button of column k.
    virtual void gumbCelice(Sifrant &, int /*k*/) {}
    // A toolbar button of the list's own, or one it handles itself; true when handled.
    virtual bool ukaz(Sifrant &, const QString & /*opis*/) { return false; }
    // Whether cell k of a stored row may be changed in the grid.
    virtual bool urejljivo(const Sifrant &, int /*vrstica*/, int /*k*/) const { return true; }
    // Whether the window may close now.
    virtual bool zapiranje(Sifrant &) { return true; }
};

class Sifrant : public QMainWindow, public rv::ui::PredZapiranjem
{
    Q_OBJECT
public:
    Sifrant(Nastavitve nastavitve, std::unique_ptr<Razsiritev> razsiritev = {}, QWidget *parent = nullptr);
    ~Sifrant() override;

    // The length of a command of the list that writes or re-reads its rows. False when the command was
    // refused: the operator's typing and the cursor stay as they were.
    class Ukaz
    {
    public:
        Ukaz(Ukaz &&u) noexcept;
        Ukaz(const Ukaz &) = delete;
        Ukaz &operator=(const Ukaz &) = delete;
        Ukaz &operator=(Ukaz &&) = delete;
        ~Ukaz();
        explicit operator bool() const { return !m_zavrnjen; }

    private:
        friend class Sifrant;
        Ukaz(Sifrant *okno, std::optional<rv::ui::PoselOkna::Delo> delo, bool zavrnjen);
        Sifrant *m_okno;
        std::optional<rv::ui::PoselOkna::Delo> m_delo;
        bool m_zavrnjen;
    };
    // The operator's command (a stored cell, a row left, a delete, a new row): started through the
    // window's helper, so it is refused while another command of the window runs, and with a word while
    // another window's command has the connections closed. Inside a command of the list's own it is part
    // of that one. `potreben` false: nothing is written, nothing is started.
    [[nodiscard]] Ukaz zacniUkaz(bool potreben = true);

    // The public procedures of every list.
    void Novi();
    void Filtrira();
    void Najdi();
    void Sortiraj();
    // Whether `Filtrira` presets the condition from the current cell.
    bool prednastaviFilter() const;
    // Toolbar commands.
    void Brisi();
    void tiskaj();
    void prenosWord();
    void prenosExcel();
    void preklopiVnos();
    // Runs a toolbar button by its description (what the toolbar dispatch compares).
    void gumb(const QString &opis);

    const Nastavitve &nastavitve() const { return m_n; }
    Razsiritev *razsiritev() const { return m_razsiritev.get(); }
    db::Connection *povezava() const;
    db::Recordset *rs() const { return m_rs.get(); }
    // The same record for a window that shows it: shared, so that it outlives this form.
    std::shared_ptr<db::Recordset> deljenRs() const { return m_rs; }
    KljucIskalnik &iskalnik() { return m_iskalnik; }
    SifrantModel *model() const { return m_model; }
    QTableView *Tabela = nullptr;
    QToolBar *Gumbi = nullptr;
    QMenu *mnu = nullptr;
    QWidget *Adoc1 = nullptr;
    // Where a list puts its frames: between the toolbar and the grid.
    QVBoxLayout *okvir() const { return m_okvir; }
    QString sqlSifranta;
    QString sortPolje;
    bool vnos() const { return m_vnos; }
    // The field of the grid's first column (the key).
    int kljucniStolpec() const { return m_kljuc; }

    // Column index of a data field, -1 when the list has none.
    int stolpec(const QString &polje) const;
    // The settings of the column that shows field k, or nullptr (a hidden field).
    const Stolpec *opis(int k) const;
    // How the grid shows a field's values (its column's format), for a print or a transfer.
    PrikazPolja prikazPolj() const;
    // Adds a command of the list to the "Šifrant" menu, before its separator.
    QAction *dodajUkaz(const QString &ime, const QString &napis);
    // The title of a print: the caption, with three blanks and the filter when one is set.
    QString naslovTiska() const;
    // The grid row being edited or current (the new-row line counts).
    int trenutnaVrstica() const;
    // Reads the list again (after a reset or a recalculation); keeps editing as it was.
    void ponovnoBeri();
    // The row written from the new-row line while the cursor has not left it since, -1 when none.
    int dodanaVrstica() const { return m_dodana; }
    // The record counter's text.
    QString zapis() const;
    // Whether the grid's own row deletion is allowed now (lists that offer it): on when the
    // window opens with editing on and whenever the edit switch turns editing on; turning
    // editing off leaves it as it is.
    bool brisanjeVTabeli() const { return m_brisanje; }
    void nastaviBrisanjeVTabeli(bool dovoljeno) { m_brisanje = dovoljeno; }

    // Checks of a cell's new value in the current row (shows the messages).
    bool preveriCelico(int k, const QVariant &v);
    // Set by the last refused check when the cell is to show its stored value again.
    bool zadnjaPovrnitev = false;
    // The window became the active one (also called by tests, where activation is not delivered).
    void obAktivirano();
    // Shows a message through the message service with this window as parent.
    int sporoci(const QString &besedilo, int gumbi, const QString &naslov);
    // A refusal that only beeps; counted, so that it can be told from silence.
    void pisk();
    int piski() const { return m_piski; }
    // The grid-error message of a database error; while the data control's buttons move, the
    // data control's message instead.
    void napakaTabele(int stevilka, const QString &opis);
    // The data control's message: "ADO napaka:" and the error's description.
    void napakaPodatkov(const QString &opis);
    // Hands an Enter that moved the cursor on to the grid (activated), unless the list swallows it.
    void enterVMrezo();
    // Whether cell `i` is the last visible cell of the new-row line.
    bool zadnjaNaNovi(const QModelIndex &i) const;
    // Enter past the new-row line's last cell, and closing the window, end the line as leaving it
    // does: stored, or its message shown and the cursor put into the cell it lacks (false).
    bool koncajNovo();
    // The program's end and a company switch end the new-row line as the window's own close does
    // (koncajNovo).
    bool zapriKljub(rv::ui::Zapiranje zakaj) override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zgradi();
    void zgradiGumbe();
    void zgradiMeni();
    void zgradiTabelo(QWidget *central);
    void zgradiPremike(QWidget *central);
    void odpri();
    void nastaviStolpce();
    void osveziStevec();
    // The grid's current row goes where the recordset was moved (lists whose recordset is shared).
    void slediZapisu();
    void razsiriStolpce();
    // Deletes the grid's current row, past the list's own delete.
    void izbrisiTrenutno();
    // What the window's code calls inside a command of its own (a re-read after a preparation) is part
    // of that command; called from none, it starts one as the operator's would.
    [[nodiscard]] Ukaz pridruziUkaz();
    // The cursor goes back where a refused or failed leave found it, leaving nothing itself.
    void vrniNa(const QModelIndex &i);
    // A row marked at its selector; Delete removes it.
    void oznaciVrstico(int vrstica);
    Nastavitve m_n;
    std::unique_ptr<Razsiritev> m_razsiritev;
    std::shared_ptr<db::Recordset> m_rs;
    KljucIskalnik m_iskalnik;
    SifrantModel *m_model = nullptr;
    QVBoxLayout *m_okvir = nullptr;
    QAction *m_mnuvnos = nullptr;
    QAction *m_crta = nullptr;
    QLabel *m_stevec = nullptr;
    std::vector<const Stolpec *> m_opisi;
    QAction *m_citapise = nullptr;
    bool m_vnos = true;
    int m_kljuc = 0;
    bool m_prikazan = false;
    bool m_vracam = false;
    int m_dodana = -1;
    int m_piski = 0;
    bool m_adoc = false; // the data control's own buttons are moving
    bool m_brisanje = true;
    int m_ukazov = 0; // the list's own commands whose code runs now
};

} // namespace codelists
