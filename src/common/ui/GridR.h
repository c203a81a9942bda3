#pragma once
// The drop-down list of every look-up field: a borderless window with one
// read-only grid that opens under a combo box, lists a recordset the calling
// window prepared, writes the current row back into the combo (and a second
// control) while the operator moves, searches as keys are typed, and on Enter
// or a double click hands the focus back to the combo with a Tab keystroke.
//
// Positions and sizes the callers give are screen twips (15 per pixel), as
// every caller computes them; toTwips/toPixels convert.

#include "ui/PoselOkna.h"

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QTableView;

namespace db
{
class Recordset;
class RecordsetModel;
} // namespace db

// What the two drop-down pickers (GridR under a combo, Gridt under a grid cell)
// share: the list grid, the sizing rules, the keys and the incremental search.
class GridPicker : public QWidget
{
    Q_OBJECT
public:
    ~GridPicker() override;

    // The list grid; the caller may set single column widths after bindTabela().
    QTableView *Tabela = nullptr;

    // Set by the caller before showing.
    QPointer<db::Recordset> rs; // listed as it is: filtered, sorted and positioned by the caller
    QString Xfield;             // field of rs for the main target
    QString Tfield;             // field of rs for the second target
    int maxw = 0;               // right-most screen position in twips; 0 = no limit
    int maxh = 0;               // lowest screen position in twips; 0 = no limit
    bool Levo = false;          // open leftwards: Left is the window's right edge
    int Top = 0;                // screen twips, applied when the window is shown
    int Left = 0;
    // Seconds since midnight by which the incremental search tells a pause between keys;
    // the wall clock unless a test hands its own.
    std::function<double()> uraIskanja;

    // Shows every field of rs as a column, with a fresh column layout.
    void bindTabela();

    static int toTwips(int pixels) { return pixels * 15; }
    static int toPixels(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / 15; }
    // A widget's rectangle on the screen, in twips.
    static QRect screenTwips(const QWidget *w);
    // A list's rectangle (pixels) moved, and cut where it must be, to lie inside its screen.
    static QRect insideScreen(QRect r);

    // Sizing, placing, first write and focus happen when the window is shown;
    // hiding it (Enter, double click, Esc, loss of focus) unloads it.
    void setVisible(bool visible) override;

protected:
    GridPicker(int loadedWidthTwips, int loadedHeightTwips, QWidget *parent);

    // The state a fresh load starts from; instance() calls it on the first access after a close.
    virtual void load();
    bool isLoaded() const { return m_loaded; }
    // Window size and position from the list (Top, Left, width, height in twips).
    virtual void computeSize() = 0;
    // Writes the current row into the caller's controls; onMove is true for a move of rs.
    virtual void writeRow(bool onMove) = 0;
    // Enter and double click.
    virtual void confirm() = 0;
    virtual void confirmDoubleClick() = 0;
    // The list grid took or lost the focus.
    virtual void listFocusIn() {}
    virtual void listFocusOut() { close(); }
    // After hiding: release what the caller lent.
    virtual void unload();

    // Rules both windows share.
    int columnsWidthTwips() const; // sum of the list's column widths
    int visibleRows() const;       // rows the list shows at its loaded size
    int rowHeightTwips() const;
    int listHeightTwips() const; // 350 + (visible rows + 1) x row height
    // Width and Left of a leftward list: never across the screen's left edge.
    void placeLeftwards(int w, int *width);
    // Keeps a size limited by maxw or maxh usable.
    static int limitedSize(int limited, int natural, int minimum);
    bool onRow() const; // rs stands on a row

    // A pick lets events through only as a command of the window whose field it fills (`cilj`'s; the
    // list's own without one): the program's end or a close asked in them waits for the pick's end
    // instead of deleting that window under it. None while that window's own command runs.
    std::optional<rv::ui::PoselOkna::Delo> zacniIzbiro(QWidget *cilj);

    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

    int m_widthTwips = 0; // the size the sizing rules chose
    int m_heightTwips = 0;

private:
    void search(QChar c);
    double sekunde() const;
    void followMove();

    const int m_loadedWidthTwips;
    const int m_loadedHeightTwips;
    bool m_loaded = false;
    bool m_closing = false;
    QString m_searchText = QStringLiteral(" "); // a single blank: no search under way
    int m_lastKeyTime = 0;                      // seconds since midnight of the last search key, rounded
    db::RecordsetModel *m_model = nullptr;
    QMetaObject::Connection m_moveConnection;
};

class GridR : public GridPicker
{
    Q_OBJECT
public:
    explicit GridR(QWidget *parent = nullptr);

    // The one picker of the program, loaded on the first access after a close.
    static GridR &instance();

    QPointer<QComboBox> xcombo; // receives Xfield as its text
    QPointer<QWidget> xtext;    // optional: receives Tfield (text box, label or combo)

    // Top and Left under a field (its bottom-left corner; its bottom-right when Levo is set).
    void placeUnder(const QWidget *field);

    // The text of a value as a field shows it; false for a value that cannot be
    // written (Null, no value).
    static bool valueText(const QVariant &v, QString *text);
    // Writes a text into a control's default property (text box, label, combo, ...).
    static void writeToControl(QWidget *control, const QString &text);

protected:
    void computeSize() override;
    void writeRow(bool onMove) override;
    void confirm() override;
    void confirmDoubleClick() override;
    void unload() override;

private:
    void returnFocus();
};

// A look-up combo box: its drop-down (the arrow, F4, Alt+Down) never shows its
// own list but asks the window to open the grid picker.
class LookupCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);
    void showPopup() override;
    void hidePopup() override {}

signals:
    void dropDown();
};

// Opens the picker under a box over a list sorted by its key, standing on the first row whose key is not
// below the typed text (compared as text), or on the first row; the picker may reach down to the bottom of
// `okno`, and `xtext` takes the chosen row's text when given.
void odpriIzbirnikNaKljucu(LookupCombo *polje, db::Recordset &seznam, const QString &kljuc,
                           const QWidget *okno, QWidget *xtext = nullptr);
