#pragma once
// The grid both line grids of the data-entry window are built on: fixed
// columns bound to fields of a recordset, an empty last row to start a new
// line, and the order of events every check relies on. A cell that is left
// after an edit is checked (preveri) before its value reaches the recordset,
// then completed (poPosodobitvi); a changed line that is left is checked
// (predShranjevanjem) before it is saved; the first keystroke in the last row
// starts a new recordset row (obNovi).

#include "db/Recordset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <functional>

class QKeyEvent;

namespace payroll
{

struct StolpecTabele {
    QString naslov;
    QString polje;
    enum Oblika { Besedilo, Znesek } oblika = Besedilo;
    bool urejanje = true;
    bool vejica = false; // a typed point becomes the decimal comma
};

// What a grid does at each step; every step is optional.
struct CevovodTabele {
    // The cell's new text; false refuses it (the cell keeps its value).
    std::function<bool(int stolpec, const QString &besedilo)> preveri;
    std::function<void(int stolpec)> poPosodobitvi;
    std::function<void()> obNovi;
    // False refuses the save; the line stays in editing.
    std::function<bool()> predShranjevanjem;
    std::function<void(int zadnjaVrstica, int zadnjiStolpec)> vrsticaStolpec;
    // A key the grid does not handle itself; true when it was consumed.
    std::function<bool(QKeyEvent *)> tipka;
    // The drop-down button of a cell (F4 or Alt+Down stand for its click).
    std::function<void(int stolpec)> izbirnik;
    std::function<void(bool)> fokus; // true: got it, false: lost it
    // The text of a read-only cell whose field is still empty (a name beside a code just typed).
    std::function<QString(int stolpec, int vrstica)> opis;
};

class VrsticniModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    VrsticniModel(QList<StolpecTabele> stolpci, QObject *parent = nullptr);
    void nastaviRs(db::Recordset *rs);
    db::Recordset *rs() const { return m_rs; }
    void nastaviDodajanje(bool d);
    bool dodajanje() const { return m_dodajanje; }
    bool jeNovaVrstica(int vrstica) const;
    CevovodTabele cevovod;
    const QList<StolpecTabele> &stolpci() const { return m_stolpci; }
    int stolpecPolja(const QString &polje) const;
    // The text a cell shows (the grid's formats).
    QString besedilo(int vrstica, int stolpec) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void osvezi();
    // The last cell stored was refused by its check or failed.
    bool zavrnjeno() const { return m_zavrnjeno; }
    // The cell a picker wrote its code into, and the code: shown in the cell, checked and stored
    // when the cell is left (no cell: none written since, or given up).
    QModelIndex izbranaCelica() const { return m_izbranaCelica; }
    QString izbrano() const { return m_izbrano; }
    void opustiIzbrano();

signals:
    void napaka(int stevilka, const QString &opis);

private:
    QList<StolpecTabele> m_stolpci;
    QPointer<db::Recordset> m_rs;
    bool m_dodajanje = true;
    bool m_zavrnjeno = false;
    int m_vrstic = 0;
    QPersistentModelIndex m_izbranaCelica;
    QString m_izbrano;
};

class VrsticnaTabela : public QTableView
{
    Q_OBJECT
public:
    VrsticnaTabela(QList<StolpecTabele> stolpci, QWidget *parent = nullptr);
    VrsticniModel *model_() const { return m_model; }
    void nastaviRs(db::Recordset *rs);
    db::Recordset *rs() const { return m_model->rs(); }
    // Saves the current line when it is being edited; false when refused or failed.
    bool shraniVrstico();
    // Starts editing the cell (what a keystroke does in the add-new row).
    void uredi(int vrstica, int stolpec);
    void premakniDesno();
    // The text of the current row's cell as the operator sees it: the text of
    // an open editor of that cell (which closes without saving, a picker takes
    // over), else the stored value.
    QString besediloZaIzbirnik(int stolpec);
    // Stores what an open cell editor holds, as leaving the cell does; false when the value is
    // refused: the editor stays open with its text and the focus.
    bool predajUrejevalnik(QWidget *urejevalnik);
    // Checks and stores the code a picker wrote into a cell, as leaving the cell does; false when it is
    // refused: the code stays in the cell's open editor, which has the focus.
    bool predajIzbrano();
    // The operator has typed into a cell of the empty last row: the line is begun, as its first
    // keystroke begins it, though nothing is stored before the cell is left.
    bool novaVrsticaZaceta() const;
    bool preverja() const { return m_preverjam; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction a, Qt::KeyboardModifiers m) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void sledi();
    bool zadrzanUrejevalnik() const;
    VrsticniModel *m_model;
    bool m_vracam = false;
    bool m_preverjam = false;
    bool m_pogoltniKlik = false;
    QPointer<QWidget> m_zadrzan;
    QMetaObject::Connection m_sledim;
};

// "Napaka pri vnosu!  " + number + CR LF + text, titled "Tabela".
void pokaziNapakoTabele(int stevilka, const QString &opis, QWidget *parent);

} // namespace payroll
