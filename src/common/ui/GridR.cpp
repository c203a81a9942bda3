#include "ui/GridR.h"
#include "ui/Izbirnik.h"

#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "db/SlCollation.h"
#include "db/zub_najdi.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTime>
#include <optional>

namespace
{

// The list highlights the whole row; a frame marks the cell whose column the
// typed keys search in.
class CurrentCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
        if (view && view->currentIndex() == index) {
            p->save();
            p->setPen(QPen(option.palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
            p->drawRect(option.rect.adjusted(1, 1, -2, -2));
            p->restore();
        }
    }
};

// A column never starts wider than this; the caller may widen it.
constexpr int kMaxStartColumnPx = 320;
// The grid ends 30 twips above the window's bottom edge.
constexpr int kGridGapTwips = 30;

double secondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

} // namespace

// ---- GridPicker ------------------------------------------------------------

GridPicker::GridPicker(int loadedWidthTwips, int loadedHeightTwips, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_loadedWidthTwips(loadedWidthTwips),
      m_loadedHeightTwips(loadedHeightTwips)
{
    Tabela = new QTableView(this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabela->setTabKeyNavigation(false);
    Tabela->setWordWrap(false);
    Tabela->setItemDelegate(new CurrentCellDelegate(Tabela));
    Tabela->verticalHeader()->hide();
    const int row = Tabela->fontMetrics().height() + 6;
    Tabela->verticalHeader()->setMinimumSectionSize(row);
    Tabela->verticalHeader()->setDefaultSectionSize(row);
    Tabela->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height rule counts the header as one more row.
    Tabela->horizontalHeader()->setFixedHeight(row);
    Tabela->horizontalHeader()->setHighlightSections(false);
    Tabela->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Tabela->installEventFilter(this);
    Tabela->viewport()->installEventFilter(this);
    resize(toPixels(loadedWidthTwips), toPixels(loadedHeightTwips));
}

GridPicker::~GridPicker() = default;

QRect GridPicker::screenTwips(const QWidget *w)
{
    if (!w)
        return {};
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    return QRect(toTwips(p.x()), toTwips(p.y()), toTwips(w->width()), toTwips(w->height()));
}

void GridPicker::load()
{
    m_searchText = QStringLiteral(" ");
    m_lastKeyTime = 0;
    m_loaded = true;
}

void GridPicker::bindTabela()
{
    QItemSelectionModel *oldSelection = Tabela->selectionModel();
    db::RecordsetModel *oldModel = m_model;
    m_model = new db::RecordsetModel(rs, this);
    m_model->attachView(Tabela);
    delete oldSelection;
    delete oldModel;
    Tabela->resizeColumnsToContents();
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (Tabela->columnWidth(i) > kMaxStartColumnPx)
            Tabela->setColumnWidth(i, kMaxStartColumnPx);
}

void GridPicker::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        if (!m_loaded)
            load();
        if (!m_model || m_model->recordset() != rs)
            bindTabela();
        computeSize();
        setGeometry(insideScreen(
            QRect(toPixels(Left), toPixels(Top), toPixels(m_widthTwips), toPixels(m_heightTwips))));
        QWidget::setVisible(true);
        if (rs)
            m_moveConnection = connect(rs, &db::Recordset::moveComplete, this, &GridPicker::followMove);
        try {
            writeRow(false);
        } catch (const db::DbError &) {
            // a value that cannot be written leaves the caller's control as it was
        }
        raise();
        activateWindow();
        Tabela->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!visible && isVisible()) {
        m_closing = true;
        QWidget::setVisible(false);
        unload();
        m_closing = false;
        return;
    }
    QWidget::setVisible(visible);
}

QRect GridPicker::insideScreen(QRect r)
{
    // Every list opens wholly inside the screen it drops onto, as every window does: what
    // would pass the right or bottom edge moves left or up, and it is never larger than the screen.
    const QScreen *s = QGuiApplication::screenAt(r.topLeft());
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return r;
    const QRect a = s->availableGeometry();
    r.setWidth(std::min(r.width(), a.width()));
    r.setHeight(std::min(r.height(), a.height()));
    if (r.right() > a.right())
        r.moveRight(a.right());
    if (r.bottom() > a.bottom())
        r.moveBottom(a.bottom());
    if (r.left() < a.left())
        r.moveLeft(a.left());
    if (r.top() < a.top())
        r.moveTop(a.top());
    return r;
}

void GridPicker::unload()
{
    disconnect(m_moveConnection);
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Levo = false;
    maxw = 0;
    maxh = 0;
    rs = nullptr;
    // The recordset is the caller's: the list lets go of it so that its moves no longer reach us.
    QItemSelectionModel *selection = Tabela->selectionModel();
    Tabela->setModel(nullptr);
    delete selection;
    delete m_model;
    m_model = nullptr;
    m_loaded = false;
}

int GridPicker::columnsWidthTwips() const
{
    int w = 0;
    const int n = Tabela->model() ? Tabela->model()->columnCount() : 0;
    for (int i = 0; i < n; ++i)
        if (!Tabela->isColumnHidden(i))
            w += toTwips(Tabela->columnWidth(i));
    return w;
}

int GridPicker::rowHeightTwips() const
{
    return toTwips(Tabela->verticalHeader()->defaultSectionSize());
}

int GridPicker::visibleRows() const
{
    const int rows = Tabela->model() ? Tabela->model()->rowCount() : 0;
    const int rowPx = Tabela->verticalHeader()->defaultSectionSize();
    const int room = toPixels(m_loadedHeightTwips - kGridGapTwips) - 2 * Tabela->frameWidth() -
                     Tabela->horizontalHeader()->height();
    return std::clamp(room / std::max(rowPx, 1), 0, rows);
}

int GridPicker::listHeightTwips() const
{
    return 350 + (visibleRows() + 1) * rowHeightTwips();
}

int GridPicker::limitedSize(int limited, int natural, int minimum)
{
    const int floor = std::min(natural, minimum);
    return limited < floor ? floor : limited;
}

void GridPicker::placeLeftwards(int w, int *width)
{
    int screenLeft = 0;
    if (const QScreen *s = QGuiApplication::screenAt(QPoint(toPixels(Left) - 1, toPixels(Top))))
        screenLeft = toTwips(s->geometry().left());
    const int room = Left - screenLeft;
    *width = room - w > 0 ? w : limitedSize(room, w, 1500);
    Left -= *width;
}

bool GridPicker::onRow() const
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

std::optional<rv::ui::PoselOkna::Delo> GridPicker::zacniIzbiro(QWidget *cilj)
{
    QWidget *okno = cilj ? cilj->window() : this;
    return rv::ui::PoselOkna::za(okno).zacni(okno->windowTitle().trimmed());
}

void GridPicker::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Tabela->setGeometry(0, 0, width(), std::max(0, height() - toPixels(kGridGapTwips)));
}

bool GridPicker::eventFilter(QObject *o, QEvent *e)
{
    if (o == Tabela) {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                confirm();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                close();
                return true;
            }
            const QString t = k->text();
            if (t.isEmpty())
                return false; // arrows, Page Down, Home...: the grid moves and rs follows
            if (t.at(0).unicode() < 32) {
                m_searchText = QStringLiteral(" ");
                return true;
            }
            search(t.at(0));
            return true;
        }
        case QEvent::FocusIn:
            listFocusIn();
            break;
        case QEvent::FocusOut:
            if (isVisible() && !m_closing)
                listFocusOut();
            break;
        default:
            break;
        }
    } else if (o == Tabela->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        confirmDoubleClick();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

double GridPicker::sekunde() const
{
    return uraIskanja ? uraIskanja() : secondsSinceMidnight();
}

void GridPicker::search(QChar c)
{
    // The stored time is rounded, so the window after a key lies between 0.5 and 1.5 seconds.
    if (sekunde() - m_lastKeyTime <= 1.0 && m_searchText != QStringLiteral(" "))
        m_searchText += c;
    else
        m_searchText = QString(c);

    if (rs && rs->isOpen()) {
        const QModelIndex cur = Tabela->currentIndex();
        const int col = cur.isValid() ? cur.column() : 0;
        if (col < rs->fieldCount()) {
            const QString name = rs->field(col).name;
            const QString field = name.contains(u']') ? name : u'[' + name + u']';
            QString text = m_searchText;
            // Typed apostrophes are doubled so that a name such as D'Amico can be found.
            text.replace(u'\'', QStringLiteral("''"));
            std::optional<db::Bookmark> before;
            try {
                before = rs->bookmark();
            } catch (const db::DbError &) {
            }
            try {
                rs->moveFirst();
                rs->find(field + QStringLiteral(" LIKE '") + text + QStringLiteral("*' "), 0,
                         db::adSearchForward);
            } catch (const db::DbError &) {
                // a criterion the data layer rejects leaves the list where it is
            }
            try {
                if (before && (rs->bof() || rs->eof()))
                    rs->setBookmark(*before);
            } catch (const db::DbError &) {
            }
        }
    }
    m_lastKeyTime = qRound(sekunde());
}

void GridPicker::followMove()
{
    try {
        writeRow(true);
    } catch (const db::DbError &) {
    }
}

// ---- GridR -------------------------------------------------------------------

GridR::GridR(QWidget *parent) : GridPicker(5745, 4245, parent)
{
    setObjectName(QStringLiteral("GridR"));
}

GridR &GridR::instance()
{
    static QPointer<GridR> one;
    if (!one)
        one = new GridR;
    if (!one->isLoaded())
        one->load();
    return *one;
}

void GridR::placeUnder(const QWidget *field)
{
    const QRect r = screenTwips(field);
    Top = r.y() + r.height();
    Left = Levo ? r.x() + r.width() : r.x();
}

void GridR::computeSize()
{
    int w = 600 + columnsWidthTwips();
    if (Levo) {
        placeLeftwards(w, &m_widthTwips);
    } else {
        if (maxw > 0 && Left + w > maxw)
            w = limitedSize(maxw - Left, w, 1500);
        m_widthTwips = w;
    }
    int h = listHeightTwips();
    if (maxh > 0 && Top + h > maxh)
        h = limitedSize(maxh - Top, h, 350 + 2 * rowHeightTwips());
    m_heightTwips = h;
}

bool GridR::valueText(const QVariant &v, QString *text)
{
    if (!v.isValid() || v.isNull())
        return false;
    *text = zubs::vNiz(v);
    return true;
}

void GridR::writeToControl(QWidget *control, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // A list without that entry keeps its choice.
            const int i = combo->findText(text);
            if (i >= 0)
                combo->setCurrentIndex(i);
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    } else if (control) {
        const QMetaProperty p = control->metaObject()->userProperty();
        if (p.isValid() && p.isWritable())
            p.write(control, text);
    }
}

void GridR::writeRow(bool)
{
    if (!onRow())
        return;
    QString text;
    if (xcombo && rs->hasField(Xfield) && valueText(rs->value(Xfield), &text))
        writeToControl(xcombo, text);
    if (sl::compare(Tfield, u" ") > 0 && xtext && rs->hasField(Tfield) && valueText(rs->value(Tfield), &text))
        writeToControl(xtext, text);
}

void GridR::returnFocus()
{
    // Closing may release xcombo, so the target is held first.
    QPointer<QComboBox> combo = xcombo;
    if (!combo)
        return;
    QWidget *w = combo->window();
    w->activateWindow();
    // The Tab on its way must find the combo as the focus widget, not wait for the window manager.
    QApplication::setActiveWindow(w);
    if (combo)
        combo->setFocus(Qt::OtherFocusReason);
}

void GridR::confirm()
{
    const auto izbira = zacniIzbiro(xcombo);
    if (!izbira)
        return;
    QCoreApplication::processEvents();
    RWINI1::posljiTipke(QStringLiteral("{tab}"));
    returnFocus();
    close();
}

void GridR::confirmDoubleClick()
{
    RWINI1::posljiTipke(QStringLiteral("{tab}"));
    returnFocus();
    close();
}

void GridR::unload()
{
    GridPicker::unload();
    xcombo = nullptr;
    xtext = nullptr;
}

// ---- LookupCombo -------------------------------------------------------------

LookupCombo::LookupCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
}

void LookupCombo::showPopup()
{
    emit dropDown();
}

void odpriIzbirnik(QComboBox *combo, db::Recordset &lista, const QString &polje, const QString &pisi)
{
    if (!lista.isOpen())
        return;
    try {
        lista.setSort(polje);
        if (lista.recordCount() > 0) {
            lista.moveFirst();
            const QString t = combo->currentText().trimmed();
            // The typed text is a value in the criterion, quoted by the one quoting helper.
            if (!lista.find(polje + QStringLiteral(" >= ") + zubs::sqlVrednost(t)))
                lista.moveFirst();
        }
    } catch (const db::DbError &) {
    }
    GridR &g = GridR::instance();
    g.rs = &lista;
    g.xcombo = combo;
    g.Xfield = pisi.isEmpty() ? polje : pisi;
    g.Levo = false;
    g.bindTabela();
    g.placeUnder(combo);
    g.show();
}

void odpriIzbirnikNaKljucu(LookupCombo *polje, db::Recordset &seznam, const QString &kljuc,
                           const QWidget *okno, QWidget *xtext)
{
    if (!seznam.isOpen())
        return;
    try {
        seznam.setSort(kljuc);
        if (seznam.recordCount() > 0) {
            seznam.moveFirst();
            if (!seznam.find(kljuc + QStringLiteral(" >='") +
                             zubs::sqlBesedilo(polje->currentText().trimmed()) + QStringLiteral("' ")))
                seznam.moveFirst();
        }
    } catch (const db::DbError &) {
        // The picker opens on the list as it stands.
    }
    GridR &g = GridR::instance();
    g.rs = &seznam;
    g.xcombo = polje;
    g.xtext = xtext;
    g.Xfield = kljuc;
    g.Levo = false;
    g.placeUnder(polje);
    g.maxh = GridR::toTwips(okno->geometry().bottom());
    g.show();
}
