#pragma once
// The register of payment orders ("IZBIRA IN IZPIS VIRMANOV"): the orders of
// the ledger in a grid, marks for output, prints and the payment files. The
// window holds its own ledger connection, so closing it never closes another
// window's.

#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QLabel;
class QTableView;
class QToolBar;

namespace db
{
class Connection;
class RecordsetModel;
} // namespace db

namespace payments
{

class RegisterVirmanov;
struct IzidDatoteke;
struct NastavitveDatoteke;

class izpis_virmanov : public QWidget
{
    Q_OBJECT
public:
    explicit izpis_virmanov(QWidget *parent = nullptr);
    ~izpis_virmanov() override;

    RegisterVirmanov *reg() const { return m_reg.get(); }
    bool odprt() const { return bool(m_reg); }

    QTableView *Tabela = nullptr;
    QLabel *Adoc1 = nullptr; // "Zapis: " and the position of the current order
    QToolBar *Gumbi = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *OptionTKDIS = nullptr, *OptionXML = nullptr;
    QPushButton *Command3 = nullptr, *Command4 = nullptr, *Command2 = nullptr, *Command1 = nullptr,
                *EP = nullptr, *Zapri = nullptr;
    QLineEdit *Datpla[3] = {};
    QLineEdit *medij = nullptr, *tkdis = nullptr;
    QComboBox *ComboZR = nullptr, *RefPredpona = nullptr;
    QCheckBox *Check2 = nullptr, *Chkizbrani = nullptr;
    // Until the first print of a single order has finished, a print waits for the report window.
    bool prvitisk = true;
    // Beeps so far (a date box left with no date); tests read it.
    int piski() const;

    // Reads the orders again (after a preparation appended some), by date, on the last.
    void osvezi();
    void postavke();
    // Each order of the list from the current one in its dialog; false when the walk did not run to
    // its end (another command of the window runs, or the program ends).
    bool prikaz();
    void Tiskaj_virman();
    // A press of a print (the tool bar's, an order's own window's): a command of its own, refused
    // while one of the window runs. An order shown by the walk prints inside the walk.
    void natisniVirman();
    void novi();
    void brisanje();
    void izberi();
    void obrniIzbor();
    void pripravaDatoteke();
    // What the window does with a file's result: the list of the range (unless the panel's
    // fields were refused), the order that stopped the file, the next package number, the messages.
    void poDatoteki(const IzidDatoteke &izid, const NastavitveDatoteke &n, bool xml);
    void izpisVirmanov();
    // "Izpis seznama": the list of the orders of the range.
    void izpisSeznama();
    // "Tiskanje (izpis tabele)": the grid as the grid print shows it.
    void tiskTabele();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zgradi();
    void zgradiGumbe();
    void zgradiTabelo();
    QHBoxLayout *zgradiPrikaz();
    QGroupBox *zgradiIzpis();
    QGroupBox *zgradiFormat(QWidget *izpis);
    void napolniPanel();
    void vezi();
    void izbrani();
    void razsiriObseg();
    void oznaciIzbraneVrstice();
    void osveziZapis();
    // The grid shows the order that is current in the list, and "Zapis:" its position.
    void pokaziTekoci();
    void izberiFormat(bool xml);
    void napakaTabele(int stevilka);

    std::shared_ptr<db::Connection> m_gk;
    std::unique_ptr<RegisterVirmanov> m_reg;
    db::RecordsetModel *m_model = nullptr;
    QStringList m_datotekeZR;
    QString m_sort = QStringLiteral("datum");
};

} // namespace payments
