#include "VrsticnaTabela.h"

#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/RecordsetModel.h"
#include "entry/Promet.h"
#include "text/zubs_text.h"
#include "ui/Gridt.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"
#include "ui/ZavrnjenaVrednost.h"

#include <QApplication>

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace payroll
{

namespace
{

const char *const kZavrnjeno = "zavrnjeno";

// The editor of a cell; in a column that asks for it a typed point becomes a comma. A cell is
// checked when it is left, by Enter, Tab, an arrow or the mouse alike; a refused value stays in
// the open editor with the focus, so that nothing typed afterwards lands in another cell.
class Urejevalnik : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, o, i);
        const auto *m = qobject_cast<const VrsticniModel *>(i.model());
        // The delegate filters every editor's events; the mark says which editor converts.
        if (m && m->stolpci().at(i.column()).vejica)
            w->setProperty("vejica", true);
        return w;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // A repaint of the grid does not take back what the operator typed.
        if (auto *le = qobject_cast<QLineEdit *>(editor); le && le->isModified())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *le = qobject_cast<QLineEdit *>(editor);
        auto *m = qobject_cast<VrsticniModel *>(model);
        if (!le || !m) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // An editor left as it was opened stores nothing, and a value stored once is not stored again.
        if (!le->isModified()) {
            le->setProperty(kZavrnjeno, false);
            return;
        }
        const QPointer<QLineEdit> p(le);
        m->setData(index, le->text(), Qt::EditRole);
        if (!p)
            return;
        p->setProperty(kZavrnjeno, m->zavrnjeno());
        if (!m->zavrnjeno())
            p->setModified(false);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *urejevalnik = qobject_cast<QWidget *>(o);
        auto *tabela = qobject_cast<VrsticnaTabela *>(parent());
        if (!urejevalnik || !tabela || !tabela->isAncestorOf(urejevalnik))
            return QStyledItemDelegate::eventFilter(o, e);
        // A click into a refused value selects it whole again, as the refusal left it.
        if (rv::ui::klikVZavrnjeno(o, e))
            return true;
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                // Enter ends the cell at once: the value goes into this cell of this line and the cursor
                // moves on, and then the key still reaches the grid. Qt's own Enter would commit later,
                // from the event queue, after the grid had already moved on and after keys typed meanwhile.
                if (!tabela->predajUrejevalnik(urejevalnik))
                    return true;
                emit closeEditor(urejevalnik, QAbstractItemDelegate::SubmitModelCache);
                QKeyEvent naprej(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
                QCoreApplication::sendEvent(tabela, &naprej);
                return true;
            }
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                if (!tabela->predajUrejevalnik(urejevalnik))
                    return true;
                break;
            default:
                if (o->property("vejica").toBool() && k->text() == QLatin1String(".")) {
                    if (auto *le = qobject_cast<QLineEdit *>(o)) {
                        le->insert(QStringLiteral(","));
                        return true;
                    }
                }
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Our own message, a picker or another window keeps the editor as it is.
            const auto razlog = static_cast<QFocusEvent *>(e)->reason();
            if (razlog == Qt::PopupFocusReason || razlog == Qt::ActiveWindowFocusReason || tabela->preverja())
                return false;
            QWidget *nov = QApplication::focusWidget();
            if (nov && urejevalnik->isAncestorOf(nov))
                return false;
            if (!tabela->predajUrejevalnik(urejevalnik))
                return true;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }
};

} // namespace

void pokaziNapakoTabele(int stevilka, const QString &opis, QWidget *parent)
{
    rv::sporocilo::pokazi(QStringLiteral("Napaka pri vnosu!  ") + QString::number(stevilka) +
                              QStringLiteral("\r\n") + opis,
                          rv::sporocilo::OK, QStringLiteral("Tabela"), parent);
}

VrsticniModel::VrsticniModel(QList<StolpecTabele> stolpci, QObject *parent)
    : QAbstractTableModel(parent), m_stolpci(std::move(stolpci))
{
}

void VrsticniModel::nastaviRs(db::Recordset *rs)
{
    beginResetModel();
    if (m_rs)
        disconnect(m_rs, nullptr, this, nullptr);
    m_rs = rs;
    if (rs)
        connect(rs, &db::Recordset::dataChanged, this, &VrsticniModel::osvezi);
    m_vrstic = rowCount();
    endResetModel();
}

void VrsticniModel::osvezi()
{
    // A reset would close an open editor and lose the current cell; only a new count needs one.
    const int n = rowCount();
    if (n != m_vrstic) {
        beginResetModel();
        m_vrstic = n;
        endResetModel();
    } else if (n > 0) {
        emit dataChanged(index(0, 0), index(n - 1, columnCount() - 1));
    }
}

void VrsticniModel::nastaviDodajanje(bool d)
{
    beginResetModel();
    m_dodajanje = d;
    m_vrstic = rowCount();
    endResetModel();
}

bool VrsticniModel::jeNovaVrstica(int vrstica) const
{
    return m_dodajanje && m_rs && m_rs->isOpen() && vrstica == m_rs->recordCount();
}

int VrsticniModel::stolpecPolja(const QString &polje) const
{
    for (int i = 0; i < m_stolpci.size(); ++i)
        if (m_stolpci.at(i).polje.compare(polje, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int VrsticniModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_rs || !m_rs->isOpen())
        return 0;
    return m_rs->recordCount() + (m_dodajanje ? 1 : 0);
}

int VrsticniModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_stolpci.size());
}

QString VrsticniModel::besedilo(int vrstica, int stolpec) const
{
    if (!m_rs || !m_rs->isOpen() || vrstica >= m_rs->recordCount() || stolpec < 0 ||
        stolpec >= m_stolpci.size())
        return QString();
    const int idx = m_rs->viewRows().at(size_t(vrstica));
    const int f = m_rs->fieldIndex(m_stolpci.at(stolpec).polje);
    if (f < 0)
        return QString();
    const QVariant v = m_rs->rowAt(idx).values.value(f);
    if (!v.isValid() || v.isNull())
        return cevovod.opis && !m_stolpci.at(stolpec).urejanje ? cevovod.opis(stolpec, vrstica) : QString();
    if (m_stolpci.at(stolpec).oblika == StolpecTabele::Znesek)
        return zubs::formatAmount(Money::fromVariant(v));
    return db::RecordsetModel::displayText(v, m_rs->field(f).type);
}

void VrsticniModel::opustiIzbrano()
{
    const QModelIndex i = m_izbranaCelica;
    m_izbranaCelica = QPersistentModelIndex();
    m_izbrano.clear();
    if (i.isValid())
        emit dataChanged(i, i);
}

QVariant VrsticniModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && index == m_izbranaCelica)
        return m_izbrano;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return besedilo(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && m_stolpci.at(index.column()).oblika == StolpecTabele::Znesek)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant VrsticniModel::headerData(int section, Qt::Orientation o, int role) const
{
    // The find dialog searches the field of the current column.
    if (role == Qt::UserRole && o == Qt::Horizontal)
        return section < m_stolpci.size() ? m_stolpci.at(section).polje : QString();
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return section < m_stolpci.size() ? m_stolpci.at(section).naslov : QString();
    return jeNovaVrstica(section) ? QStringLiteral("*") : QString();
}

Qt::ItemFlags VrsticniModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_dodajanje && m_stolpci.at(index.column()).urejanje)
        f |= Qt::ItemIsEditable;
    return f;
}

bool VrsticniModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Gridt::BesediloCelice && index.isValid() && m_rs && m_rs->isOpen()) {
        // What a picker writes as the operator moves through its list is the cell's text, as typed
        // text is: the cell's check runs once, when the cell is left, on the code then in it.
        m_izbranaCelica = index;
        m_izbrano = value.toString();
        emit dataChanged(index, index);
        return true;
    }
    if (role != Qt::EditRole || !index.isValid() || !m_rs || !m_rs->isOpen())
        return false;
    if (index == m_izbranaCelica) {
        m_izbranaCelica = QPersistentModelIndex();
        m_izbrano.clear();
    }
    const QString besedilo = value.toString();
    const StolpecTabele &s = m_stolpci.at(index.column());
    m_zavrnjeno = false;
    try {
        if (jeNovaVrstica(index.row())) {
            if (besedilo.isEmpty())
                return false;
            {
                const QSignalBlocker b(m_rs);
                m_rs->addNew();
            }
            // The add-new row became a line; a fresh one follows it.
            beginInsertRows({}, m_vrstic, m_vrstic);
            m_vrstic = rowCount();
            endInsertRows();
            if (cevovod.obNovi)
                cevovod.obNovi();
        } else if (m_rs->absolutePosition() != index.row() + 1) {
            m_rs->setAbsolutePosition(index.row() + 1);
        }
        if (cevovod.preveri && !cevovod.preveri(index.column(), besedilo)) {
            m_zavrnjeno = true;
            osvezi();
            return false;
        }
        QVariant v;
        if (!besedilo.trimmed().isEmpty()) {
            if (s.oblika == StolpecTabele::Znesek) {
                Money m;
                v = Money::parse(besedilo, &m) ? QVariant(m.toDouble()) : QVariant(preberiStevilo(besedilo));
            } else {
                v = besedilo;
            }
        }
        {
            const QSignalBlocker b(m_rs);
            m_rs->setValue(s.polje, v);
        }
        if (cevovod.poPosodobitvi)
            cevovod.poPosodobitvi(index.column());
    } catch (const db::DbError &e) {
        m_zavrnjeno = true;
        emit napaka(e.number(), e.description());
        return false;
    }
    osvezi();
    return true;
}

VrsticnaTabela::VrsticnaTabela(QList<StolpecTabele> stolpci, QWidget *parent)
    : QTableView(parent), m_model(new VrsticniModel(std::move(stolpci), this))
{
    setModel(m_model);
    setItemDelegate(new Urejevalnik(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(18);
    horizontalHeader()->setHighlightSections(false);
    connect(m_model, &VrsticniModel::napaka, this,
            [this](int n, const QString &o) { pokaziNapakoTabele(n, o, this); });
}

void VrsticnaTabela::nastaviRs(db::Recordset *rs)
{
    if (m_sledim)
        disconnect(m_sledim);
    m_model->nastaviRs(rs);
    // A move made outside the grid (the find dialog) shows the row it reached.
    if (rs)
        m_sledim = connect(rs, &db::Recordset::moveComplete, this, [this] { sledi(); });
    if (rs && rs->isOpen() && rs->recordCount() > 0)
        setCurrentIndex(m_model->index(0, 0));
}

bool VrsticnaTabela::shraniVrstico()
{
    db::Recordset *r = rs();
    if (!r || !r->isOpen() || r->editMode() == db::adEditNone)
        return true;
    if (m_model->cevovod.predShranjevanjem && !m_model->cevovod.predShranjevanjem())
        return false;
    try {
        r->update();
    } catch (const db::DbError &e) {
        pokaziNapakoTabele(e.number(), e.description(), this);
        return false;
    }
    return true;
}

void VrsticnaTabela::uredi(int vrstica, int stolpec)
{
    const QModelIndex i = m_model->index(vrstica, stolpec);
    setCurrentIndex(i);
    edit(i);
}

void VrsticnaTabela::premakniDesno()
{
    const QModelIndex c = currentIndex();
    if (!c.isValid())
        return;
    if (c.column() + 1 < m_model->columnCount())
        setCurrentIndex(m_model->index(c.row(), c.column() + 1));
    else if (c.row() + 1 < m_model->rowCount())
        setCurrentIndex(m_model->index(c.row() + 1, 0));
}

QString VrsticnaTabela::besediloZaIzbirnik(int stolpec)
{
    const int vrstica = currentIndex().row();
    auto *urejevalnik = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (urejevalnik && urejevalnik->parentWidget() == viewport() && currentIndex().column() == stolpec) {
        const QString t = urejevalnik->text();
        // Closed here without saving; its later loss of the focus must not save it either.
        urejevalnik->removeEventFilter(itemDelegate());
        closeEditor(urejevalnik, QAbstractItemDelegate::RevertModelCache);
        return t;
    }
    // A code a picker left in the cell, as the cell shows it.
    return m_model->index(vrstica, stolpec).data(Qt::EditRole).toString();
}

bool VrsticnaTabela::predajUrejevalnik(QWidget *urejevalnik)
{
    if (m_preverjam)
        return false;
    const QPointer<QWidget> u(urejevalnik);
    {
        const QScopedValueRollback<bool> preverjam(m_preverjam, true);
        commitData(urejevalnik);
    }
    if (!u || !u->property(kZavrnjeno).toBool()) {
        m_zadrzan = nullptr;
        return true;
    }
    m_zadrzan = u;
    if (QApplication::focusWidget() != u)
        u->setFocus(Qt::OtherFocusReason);
    // The refused value stays selected, so that what the operator types next replaces it.
    rv::ui::zadrziZavrnjeno(qobject_cast<QLineEdit *>(u.data()));
    return false;
}

bool VrsticnaTabela::predajIzbrano()
{
    const QModelIndex celica = m_model->izbranaCelica();
    if (!celica.isValid())
        return true;
    const QString besedilo = m_model->izbrano();
    m_model->opustiIzbrano();
    // The code the cell held before (the list opened and left on it) is no change.
    if (besedilo == m_model->besedilo(celica.row(), celica.column()))
        return true;
    if (m_model->setData(celica, besedilo, Qt::EditRole) || !m_model->zavrnjeno())
        return true;
    // Refused: the code waits in the cell's editor, selected and with the focus, as a typed one does.
    m_vracam = true;
    setCurrentIndex(celica);
    m_vracam = false;
    edit(celica);
    auto *urejevalnik = qobject_cast<QLineEdit *>(indexWidget(celica));
    if (!urejevalnik)
        return false;
    urejevalnik->setText(besedilo);
    urejevalnik->setModified(true);
    urejevalnik->setProperty(kZavrnjeno, true);
    m_zadrzan = urejevalnik;
    urejevalnik->setFocus(Qt::OtherFocusReason);
    rv::ui::zadrziZavrnjeno(urejevalnik);
    return false;
}

bool VrsticnaTabela::novaVrsticaZaceta() const
{
    const QModelIndex c = currentIndex();
    if (!c.isValid() || !m_model->jeNovaVrstica(c.row()))
        return false;
    auto *urejevalnik = qobject_cast<QLineEdit *>(indexWidget(c));
    return urejevalnik && urejevalnik->isModified() && !urejevalnik->text().isEmpty();
}

bool VrsticnaTabela::zadrzanUrejevalnik() const
{
    return m_zadrzan && m_zadrzan->isVisible() && m_zadrzan->property(kZavrnjeno).toBool();
}

void VrsticnaTabela::mousePressEvent(QMouseEvent *e)
{
    // The click that tried to leave a refused cell goes nowhere: the cell keeps its text and the focus.
    if (zadrzanUrejevalnik()) {
        m_pogoltniKlik = true;
        return;
    }
    m_pogoltniKlik = false;
    QTableView::mousePressEvent(e);
}

void VrsticnaTabela::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_pogoltniKlik) {
        m_pogoltniKlik = false;
        return;
    }
    QTableView::mouseReleaseEvent(e);
}

void VrsticnaTabela::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (zadrzanUrejevalnik())
        return;
    QTableView::mouseDoubleClickEvent(e);
}

void VrsticnaTabela::sledi()
{
    db::Recordset *r = rs();
    if (m_vracam || !r || !r->isOpen() || r->editMode() != db::adEditNone || r->bof() || r->eof())
        return;
    const int vrstica = r->absolutePosition() - 1;
    if (vrstica < 0 || vrstica == currentIndex().row() || vrstica >= m_model->rowCount())
        return;
    m_vracam = true;
    setCurrentIndex(m_model->index(vrstica, std::max(0, currentIndex().column())));
    m_vracam = false;
}

void VrsticnaTabela::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_vracam)
        return;
    // A cell a picker wrote into is left: its check runs now, on the code it holds.
    const QModelIndex izbrana = m_model->izbranaCelica();
    if (izbrana.isValid() && izbrana != current && !predajIzbrano())
        return;
    db::Recordset *r = rs();
    if (r && r->isOpen() && previous.isValid() && current.row() != previous.row() &&
        r->editMode() != db::adEditNone) {
        const int vrstica = previous.row();
        if (!shraniVrstico()) {
            // The line stays in editing: back to it.
            m_vracam = true;
            setCurrentIndex(m_model->index(std::min(vrstica, m_model->rowCount() - 1), previous.column()));
            m_vracam = false;
            return;
        }
        m_model->osvezi();
        m_vracam = true;
        setCurrentIndex(m_model->index(std::min(current.row(), m_model->rowCount() - 1), current.column()));
        m_vracam = false;
    }
    if (r && r->isOpen() && current.isValid() && current.row() < r->recordCount() &&
        r->editMode() == db::adEditNone && r->absolutePosition() != current.row() + 1)
        r->setAbsolutePosition(current.row() + 1);
    if (m_model->cevovod.vrsticaStolpec && previous.isValid())
        m_model->cevovod.vrsticaStolpec(previous.row(), previous.column());
}

QModelIndex VrsticnaTabela::moveCursor(CursorAction a, Qt::KeyboardModifiers m)
{
    // Tab and Backtab pass over the cells that take no typing, so that the keys typed next land in a cell.
    const QModelIndex qt = QTableView::moveCursor(a, m);
    if (a != MoveNext && a != MovePrevious)
        return qt;
    return rv::ui::tabZaTipkanje(this, currentIndex(), qt, a == MoveNext);
}

void VrsticnaTabela::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(
        editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
    // Enter moves on to the next column.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        premakniDesno();
}

void VrsticnaTabela::keyPressEvent(QKeyEvent *e)
{
    if (m_model->cevovod.tipka && m_model->cevovod.tipka(e))
        return;
    if (m_model->cevovod.izbirnik && currentIndex().isValid() &&
        (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier))) {
        m_model->cevovod.izbirnik(currentIndex().column());
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Past a cell that takes no typing (the name beside a code) to the next that does, as Tab goes.
        const QModelIndex c = currentIndex();
        const QModelIndex naprej = c.isValid() ? rv::ui::celicaZaTipkanje(this, c, true) : QModelIndex();
        if (c.isValid() && c.column() + 1 < m_model->columnCount() &&
            !(c.siblingAtColumn(c.column() + 1).flags() & Qt::ItemIsEditable) && naprej.isValid())
            setCurrentIndex(naprej);
        else
            premakniDesno();
        return;
    }
    // An arrow that leaves a cell being typed checks it first, as Tab does; the keys above that open a
    // picker take the typed text as it stands.
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp ||
        e->key() == Qt::Key_PageDown) {
        QWidget *u = QApplication::focusWidget();
        if (u && viewport()->isAncestorOf(u) && !predajUrejevalnik(u))
            return;
    }
    QTableView::keyPressEvent(e);
}

void VrsticnaTabela::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    if (m_model->cevovod.fokus)
        m_model->cevovod.fokus(true);
}

void VrsticnaTabela::focusOutEvent(QFocusEvent *e)
{
    QTableView::focusOutEvent(e);
    // An editor of this grid taking the focus is no loss of it.
    QWidget *nov = QApplication::focusWidget();
    const bool odhod = e->reason() != Qt::PopupFocusReason && !isAncestorOf(nov);
    // Another control of the window leaves the cell a picker wrote into; the picker's own list, a
    // message or another window does not.
    if (odhod && nov && nov->window() == window() && !predajIzbrano())
        return;
    if (odhod && m_model->cevovod.fokus)
        m_model->cevovod.fokus(false);
}

} // namespace payroll
