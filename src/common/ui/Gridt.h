#pragma once
// The drop-down list for a cell of a data grid: as GridR, but it writes the
// current row into up to four columns of the calling grid's current row and
// hands the focus back to that grid with a configurable keystroke sequence.
// Here maxw 0 stands for the calling grid's right edge on the screen, and the
// list may turn leftwards by itself when there is more room on the left.

#include "ui/GridR.h"

#include <QPointer>
#include <QString>

class QTableView;

class Gridt : public GridPicker
{
    Q_OBJECT
public:
    explicit Gridt(QWidget *parent = nullptr);

    // The one cell picker of the program, loaded on the first access after a close.
    static Gridt &instance();

    // The role the list writes a cell under: a grid that checks a cell when it is left takes the
    // text as the cell's own, as if typed, and checks it once, on the code then in it, when the cell
    // is left. A grid that does not know the role takes each write as a stored value.
    static constexpr int BesediloCelice = Qt::UserRole + 40;

    QPointer<QTableView> tgrid; // the grid whose current row receives the values
    int tgridcol = 0;           // column of tgrid (model column) for Xfield
    int Tgridcol1 = 0;          // further columns; 0 = not used
    int Tgridcol2 = 0;
    int Tgridcol3 = 0;
    QString TField2;                            // written into Tgridcol2
    QString TField3;                            // written into Tgridcol3
    QString Ventipke = QStringLiteral("{tab}"); // keys sent to tgrid after a pick

    // Top and Left under the current cell of tgrid (the cell's bottom-left corner).
    void placeUnderCell();
    // Shows `seznam` under the current cell of column `stolpec` of `tabela`; the picked `polje`
    // goes into that cell.
    void pokaziPodCelico(db::Recordset *seznam, const QString &polje, QTableView *tabela, int stolpec);

protected:
    void load() override;
    void computeSize() override;
    void writeRow(bool onMove) override;
    void confirm() override;
    void confirmDoubleClick() override;
    void listFocusIn() override;
    void listFocusOut() override;
    void unload() override;

private:
    void writeCell(int column, const QString &field, bool trim);
    void returnFocus(const QPointer<QTableView> &grid);

    // tgrid's current cell when the list took the focus.
    int m_gridRow = -1;
    int m_gridCol = -1;
};
