#pragma once
// Entry of payments under contracts: a grid of every rek2 entry above a form of
// the current one; "&Obračunaj in Shrani " checks, saves and calculates it.

#include "db/Recordset.h"
#include "ui/PoselOkna.h"
#include "ui/PredZapiranjem.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolBar;
class QVBoxLayout;

namespace db
{
class RecordsetModel;
}

namespace returns
{

class vrek2 : public QWidget, public rv::ui::PredZapiranjem
{
    Q_OBJECT
public:
    explicit vrek2(QWidget *parent = nullptr);
    ~vrek2() override;

    void Novaknjizba();
    bool kontrola();
    db::Recordset *recordset() const { return rs.get(); }
    // Toolbar and menu: find, sort by the current column, filter, grid print, read-write switch.
    void Najdi();
    void Sortiraj();
    void Filtrira();
    void tiskTabele();
    void citajPisi();
    bool pisanjeVTabeli() const;
    // Whether the entry holds what the operator typed and did not save: a field typed into since the
    // entry was shown or begun, or a stored entry changed (in the fields or the grid).
    bool imaNeshranjenZapis() const;
    // The program's end and a company switch ask before they drop such an entry; "Ne" keeps it and the
    // window as they were. The window's own close box drops it at once, as it always has.
    bool zapriKljub(rv::ui::Zapiranje zakaj) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // Busy while its command runs (events go through its progress window).
    rv::ui::PoselOkna *m_posel = nullptr;
    QMenuBar *zgradiMeni();
    void zgradiGumbe();
    void zgradiPolja();
    QFormLayout *zgradiObrazec();
    QFormLayout *zgradiZneske();
    QVBoxLayout *zgradiGumbeDesno();
    void prikazi(int reason);
    void prikaziPolja();
    void obracunajInShrani();
    void opusti();
    void brisiZapis();
    bool zapri();
    void vpisi(const QString &polje, const QVariant &vrednost);
    bool preveriDatum(QLineEdit *box);
    void predizpolni();
    bool preveriZap();
    void preveriSd();
    void napolniNaziv();
    bool urejanje() const;
    // What the fields show, and what they showed when the entry was shown or begun.
    QStringList stanje() const;
    QStringList m_prikazano;
    void izhod(int kateri);
    // The pick list under the person or the group combo.
    void izbirnik(QComboBox *kombo);

    std::unique_ptr<db::Recordset> rs;
    db::Recordset rsSeznamZap, rsSkupine;
    db::RecordsetModel *model = nullptr;
    bool napacenDatum = false;
    bool brisemZapis = false;
    bool imaOpis = false;
    bool prikazujem = false;
    QString sortPolje;

    QTableView *Tabela = nullptr;
    QToolBar *Gumbi = nullptr;
    QComboBox *Zap = nullptr;
    QLabel *NazivP = nullptr;
    QComboBox *sd = nullptr;
    QLineEdit *vrstaizplacila = nullptr;
    QLineEdit *datumo = nullptr;
    QLineEdit *datumi = nullptr;
    QLineEdit *bruto = nullptr;
    QLineEdit *olajsava = nullptr;
    QLineEdit *osnova = nullptr;
    QLineEdit *prejemek2 = nullptr;
    QLineEdit *neto = nullptr;
    QLineEdit *opis = nullptr;
    QGroupBox *Frame2 = nullptr;
    QPushButton *shrani = nullptr;
    QPushButton *opustiGumb = nullptr;
    QPushButton *zapriGumb = nullptr;
    QPushButton *CMDxml = nullptr;
    QCheckBox *Chkirek = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *dodaj = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace returns
