#include "ui/Gridt.h"

#include "db/Recordset.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>

namespace
{

// Trim removes blanks only, as the list's values were padded with blanks.
using zubs::trimBlanks;

} // namespace

Gridt::Gridt(QWidget *parent) : GridPicker(4860, 4035, parent)
{
    setObjectName(QStringLiteral("Gridt"));
    setWindowTitle(QStringLiteral("katalog"));
}

Gridt &Gridt::instance()
{
    static QPointer<Gridt> one;
    if (!one)
        one = new Gridt;
    if (!one->isLoaded())
        one->load();
    return *one;
}

void Gridt::load()
{
    GridPicker::load();
    Ventipke = QStringLiteral("{tab}");
}

void Gridt::pokaziPodCelico(db::Recordset *seznam, const QString &polje, QTableView *tabela, int stolpec)
{
    rs = seznam;
    Xfield = polje;
    tgrid = tabela;
    tgridcol = stolpec;
    placeUnderCell();
    show();
}

void Gridt::placeUnderCell()
{
    if (!tgrid)
        return;
    const QModelIndex cur = tgrid->currentIndex();
    if (!cur.isValid())
        return;
    const QRect cell = tgrid->visualRect(cur);
    const QPoint bottomLeft = tgrid->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1));
    Top = toTwips(bottomLeft.y());
    Left = toTwips(bottomLeft.x());
}

void Gridt::computeSize()
{
    // Columns too narrow for the current row's text are widened to it.
    int w = 600;
    const int columns = Tabela->model() ? Tabela->model()->columnCount() : 0;
    const int row = onRow() ? rs->absolutePosition() - 1 : -1;
    for (int i = 0; i < columns; ++i) {
        if (Tabela->isColumnHidden(i))
            continue;
        int c = toTwips(Tabela->columnWidth(i));
        if (row >= 0) {
            const int t = toTwips(Tabela->sizeHintForIndex(Tabela->model()->index(row, i)).width()) + 10;
            if (c < t) {
                Tabela->setColumnWidth(i, (t + 14) / 15);
                c = t;
            }
        }
        w += c;
    }

    // Without a limit the list may reach the calling grid's right edge.
    if (maxw == 0 && tgrid) {
        const QRect g = screenTwips(tgrid);
        maxw = g.x() + g.width();
    }
    if (!Levo && tgrid && Left + w > maxw) {
        int screenLeft = 0;
        if (const QScreen *s = QGuiApplication::screenAt(QPoint(toPixels(Left), toPixels(Top))))
            screenLeft = toTwips(s->geometry().left());
        if (maxw - Left > Left - screenLeft) {
            w = maxw - Left;
        } else {
            // More room on the left: the list ends at the right edge of the cell's column.
            Left += toTwips(tgrid->columnWidth(tgridcol));
            Levo = true;
        }
    }
    if (Levo) {
        placeLeftwards(w, &m_widthTwips);
    } else {
        if (maxw >= 1 && Left + w > maxw)
            w = limitedSize(maxw - Left, w, 1500);
        m_widthTwips = w;
    }
    int h = listHeightTwips();
    if (maxh >= 1 && Top + h > maxh)
        h = limitedSize(maxh - Top, h, 350 + 2 * rowHeightTwips());
    m_heightTwips = h;
}

void Gridt::writeCell(int column, const QString &field, bool trim)
{
    if (!tgrid || !tgrid->model() || !rs->hasField(field))
        return;
    const QModelIndex cur = tgrid->currentIndex();
    if (!cur.isValid())
        return;
    QAbstractItemModel *m = tgrid->model();
    const QModelIndex target = m->index(cur.row(), column, cur.parent());
    if (!target.isValid())
        return;
    // vNiz gives Null as an empty text.
    QString text = zubs::vNiz(rs->value(field));
    if (trim)
        text = trimBlanks(text);
    if (!m->setData(target, text, BesediloCelice))
        m->setData(target, text, Qt::EditRole);
}

void Gridt::writeRow(bool onMove)
{
    if (!onRow())
        return;
    writeCell(tgridcol, Xfield, false);
    if (Tgridcol1 > 0)
        writeCell(Tgridcol1, Tfield, onMove);
    if (Tgridcol2 > 0)
        writeCell(Tgridcol2, TField2, false);
    if (Tgridcol3 > 0)
        writeCell(Tgridcol3, TField3, false);
}

void Gridt::returnFocus(const QPointer<QTableView> &grid)
{
    if (!grid)
        return;
    grid->setEnabled(true);
    QWidget *w = grid->window();
    w->activateWindow();
    // The keys on their way must find the grid as the focus widget, not wait for the window manager.
    QApplication::setActiveWindow(w);
    if (grid)
        grid->setFocus(Qt::OtherFocusReason);
}

void Gridt::confirm()
{
    const QPointer<QTableView> grid = tgrid;
    const QString keys = Ventipke;
    const auto izbira = zacniIzbiro(grid);
    if (!izbira)
        return;
    QCoreApplication::processEvents();
    RWINI1::posljiTipke(keys);
    returnFocus(grid);
    close();
}

void Gridt::confirmDoubleClick()
{
    const QPointer<QTableView> grid = tgrid;
    const QString keys = Ventipke;
    const int row = m_gridRow;
    const int col = m_gridCol;
    const auto izbira = zacniIzbiro(grid);
    if (!izbira)
        return;
    // The list settles the click before the focus leaves it; a release of the button that comes after the
    // list has gone reaches no widget, so the grid under the list is not clicked.
    Tabela->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    returnFocus(grid);
    close();
    if (grid && grid->model() && row >= 0 && col >= 0) {
        const QModelIndex back = grid->model()->index(row, col);
        if (back.isValid())
            grid->setCurrentIndex(back);
    }
    RWINI1::posljiTipke(keys);
}

void Gridt::listFocusIn()
{
    const QModelIndex cur = tgrid ? tgrid->currentIndex() : QModelIndex();
    m_gridRow = cur.isValid() ? cur.row() : -1;
    m_gridCol = cur.isValid() ? cur.column() : -1;
}

void Gridt::listFocusOut()
{
    if (tgrid)
        tgrid->setEnabled(true);
    close();
}

void Gridt::unload()
{
    GridPicker::unload();
    tgridcol = 0;
    Tgridcol1 = 0;
    Tgridcol2 = 0;
    Tgridcol3 = 0;
}
