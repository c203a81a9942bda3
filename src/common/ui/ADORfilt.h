#pragma once
// The filter dialog of the list windows: the operator builds a filter condition
// by condition, may edit the text by hand, keeps favourite filters, and applies
// the text as the Filter (with a Sort) of the list's recordset. What was built is
// kept per calling context (0..30) for the whole run of the program.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db
{
class Recordset;
}

class ADORfilt : public QWidget
{
    Q_OBJECT
public:
    static constexpr int steviloKontekstov = 31;
    static constexpr int mestSklada = 41;       // places 0..40 of the condition stack
    static constexpr int mestShranjenih = 21;   // places 0..20 of the saved filters
    static constexpr int shranjenihNajvec = 20; // how many of them OK stores

    // Per context, for the whole run (never written to a file).
    static inline std::array<QString, steviloKontekstov> filtSQL;
    static inline std::array<qint16, steviloKontekstov> filtStevilo{};
    static inline std::array<std::array<QString, mestSklada>, mestSklada> skladPogojev;
    static inline std::array<std::array<QString, mestShranjenih>, steviloKontekstov> filtPogoji;
    // Forgets every context (a new run).
    static void pocistiStanje();

    // The one filter dialog of the program, loaded on first access.
    static ADORfilt *instance();
    static bool loaded();
    // The list windows' filter command: offers the grid's data fields, the current
    // cell as the condition, hands over grid and recordset, and shows the dialog.
    // Does nothing when the grid has no current column. The caller may decide
    // whether the current cell presets the condition (its lists tell Null from
    // Empty); without a decision a cell that holds a value presets it.
    static void odpri(QAbstractItemView *tabela, db::Recordset *rs, const QString &poizvedba, int kontekst,
                      const QString &sort, std::optional<bool> prednastavi = std::nullopt);
    // The grid and the recordset handed over last (nullptr when they went away).
    QAbstractItemView *tabela() const;
    db::Recordset *rs() const;

    // The context number.
    qint16 ast = 0;

    QComboBox *ImePolja;
    QComboBox *Operacija;
    QComboBox *Isci;
    QComboBox *Logical;
    QComboBox *Sfilterbox;
    QLineEdit *SortFilter;
    QPlainTextEdit *SQLText;
    QLabel *Label1;
    QPushButton *OK;
    QPushButton *Nazaj;
    QPushButton *Posodobi;
    QPushButton *Prekliči;
    QPushButton *ShraniFilter;
    QPushButton *DodajFilter;
    QPushButton *ZamenjajFilter;
    QPushButton *Command1;

    // Applies the condition text and the sort to the recordset; false (and the
    // previous Filter and Sort in force) when the recordset rejects them.
    bool PreveriSQL();
    // Adds the condition in the boxes to the stack and rebuilds the text.
    void SestaviSQLText();
    // Withdraws the last condition.
    void undo_filter();
    // Empties the stack and the text.
    void brisi_filter();

    // While set, the dialog takes the activation back when it loses it.
    bool drziSpredaj() const { return m_drziSpredaj; }

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    explicit ADORfilt(QWidget *parent = nullptr);
    int kontekst() const;
    QString sestavi(int k, int doMesta) const;
    bool skladPoln(int k);
    void aktiviran();
    void deaktiviran();
    void unload();
    int sporoci(const QString &besedilo, int gumbi, const QString &naslov);
    void dodajShranjeni(const QString &filter);

    void OK_Click();
    void Prekliči_Click();
    void Posodobi_Click();
    void ShraniFilter_Click();
    void DodajFilter_Click();
    void ZamenjajFilter_Click();
    void Command1_Click();

    bool m_drziSpredaj = false;
    bool m_unloading = false;
    // Our own message boxes take the activation away and give it back.
    bool m_vSporocilu = false;
    bool m_vrnitevPoSporocilu = false;
    // The caller's grid and recordset: they belong to the calling window, which may close first.
    QPointer<QAbstractItemView> m_tabela;
    QPointer<db::Recordset> m_rs;
    static QPointer<ADORfilt> s_instance;
};
