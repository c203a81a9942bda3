#include "SifrantDelegat.h"

#include "Sifrant.h"
#include "SifrantModel.h"
#include "db/Recordset.h"
#include "ui/RacunskoPolje.h"
#include "ui/ZavrnjenaVrednost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace codelists
{

namespace
{
const char *kStolpec = "sifrantStolpec";
const char *kVrstica = "sifrantVrstica";
const char *kSpremenjeno = "sifrantSpremenjeno";
const char *kPreverjeno = "sifrantPreverjeno";
const char *kNastavljeno = "sifrantNastavljeno";
} // namespace

SifrantDelegat::SifrantDelegat(Sifrant *okno) : QStyledItemDelegate(okno), m_okno(okno) {}

QWidget *SifrantDelegat::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &index) const
{
    auto *e = new QLineEdit(parent);
    e->setFrame(false);
    // The grid's clicks pass here first, so that one that would leave a refused cell goes nowhere.
    parent->installEventFilter(const_cast<SifrantDelegat *>(this));
    e->setProperty(kStolpec, index.column());
    e->setProperty(kVrstica, index.row());
    connect(e, &QLineEdit::textEdited, e, [this, e] { spremenjeno(e); });
    const Stolpec *s = m_okno->opis(index.column());
    // The transaction accounts of the contribution and tax lists.
    if (s && (s->polje.compare(QLatin1String("ziro"), Qt::CaseInsensitive) == 0 ||
              s->polje.compare(QLatin1String("zirosp"), Qt::CaseInsensitive) == 0))
        rv::ui::racunskoPolje(e);
    if (s && s->gumb) {
        // The cell's picker button sits at the editor's right edge.
        auto *b = new QToolButton(e);
        b->setObjectName(QStringLiteral("gumbCelice"));
        b->setText(QStringLiteral("…"));
        b->setCursor(Qt::ArrowCursor);
        b->setFixedWidth(18);
        e->setTextMargins(0, 0, 18, 0);
        const int k = index.column();
        connect(b, &QToolButton::clicked, e, [this, k] {
            // The picker reads its list, or the button writes the cell itself: a command of the list.
            if (!m_okno->razsiritev())
                return;
            if (const Sifrant::Ukaz ukaz = m_okno->zacniUkaz())
                m_okno->razsiritev()->gumbCelice(*m_okno, k);
        });
        b->move(0, 0);
        e->installEventFilter(const_cast<SifrantDelegat *>(this));
    }
    return e;
}

void SifrantDelegat::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e || e->property(kNastavljeno).toBool())
        return;
    e->setProperty(kNastavljeno, true);
    e->setText(index.data(Qt::EditRole).toString());
    e->selectAll();
}

void SifrantDelegat::spremenjeno(QLineEdit *e) const
{
    // The first change in the new-row line starts the row (the grid's OnAddNew).
    if (!e->property(kSpremenjeno).toBool() && m_okno->model() &&
        m_okno->model()->jeNova(e->property(kVrstica).toInt()))
        m_okno->model()->zacniNovo();
    e->setProperty(kSpremenjeno, true);
    e->setProperty(kPreverjeno, false);
}

bool SifrantDelegat::preveri(QWidget *editor) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e)
        return true;
    if (!e->property(kSpremenjeno).toBool() || e->property(kPreverjeno).toBool())
        return true;
    const bool ok = m_okno->preveriCelico(e->property(kStolpec).toInt(), e->text());
    e->setProperty(kPreverjeno, ok);
    if (!ok && m_okno->zadnjaPovrnitev) {
        const QModelIndex i =
            m_okno->model()->index(e->property(kVrstica).toInt(), e->property(kStolpec).toInt());
        e->setText(i.data(Qt::EditRole).toString());
        e->setProperty(kSpremenjeno, false);
    }
    // The refused value stays selected, so that what the operator types next replaces it.
    if (!ok)
        rv::ui::zadrziZavrnjeno(e);
    return ok;
}

void SifrantDelegat::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e || !e->property(kSpremenjeno).toBool())
        return;
    // A change stored from no key of the editor's (the grid's own move) is a command of the list too.
    const Sifrant::Ukaz ukaz = m_okno->zacniUkaz();
    if (!ukaz)
        return;
    if (!preveri(editor))
        return;
    auto *m = qobject_cast<SifrantModel *>(model);
    if (!m)
        return;
    bool ok = true;
    const Stolpec *s = m_okno->opis(index.column());
    const int tip = m->recordset()->field(index.column()).type;
    const QVariant v = vrednostIzBesedila(e->text(), s ? s->oblika : QString(), tip, &ok);
    if (!ok)
        return;
    if (m->zapisi(index.row(), index.column(), v))
        e->setProperty(kSpremenjeno, false);
}

bool SifrantDelegat::eventFilter(QObject *o, QEvent *ev)
{
    auto *e = qobject_cast<QLineEdit *>(o);
    if (!e) {
        // A click into the grid while a refused value waits in its cell: the cell keeps its text and
        // the focus, and the click moves nothing.
        const auto t = ev->type();
        if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
             t == QEvent::MouseButtonDblClick) &&
            m_zadrzan && m_zadrzan->isVisible() && m_zadrzan->parent() == o &&
            m_zadrzan->property(kSpremenjeno).toBool() && !m_zadrzan->property(kPreverjeno).toBool()) {
            m_zadrzan->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }
    // A click into a refused value selects it whole again, as the refusal left it.
    if (rv::ui::klikVZavrnjeno(e, ev))
        return true;
    if (ev->type() == QEvent::Resize) {
        if (auto *b = e->findChild<QToolButton *>(QStringLiteral("gumbCelice")))
            b->setGeometry(e->width() - 18, 0, 18, e->height());
    }
    if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        const Nastavitve &n = m_okno->nastavitve();
        const int stolpec = e->property(kStolpec).toInt();
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The cell stored, and the line it ends, are one command of the list; refused, the editor
            // keeps the typed text and the focus.
            const Sifrant::Ukaz ukaz = m_okno->zacniUkaz(e->property(kSpremenjeno).toBool());
            if (!ukaz)
                return true;
            // Enter moves on as Tab does, after the checks.
            if (!preveri(e))
                return true;
            emit commitData(e);
            // Past the last cell of the new-row line Enter ends the row, as leaving it does.
            if (m_okno->zadnjaNaNovi(m_okno->model()->index(e->property(kVrstica).toInt(), stolpec))) {
                emit closeEditor(e, QAbstractItemDelegate::NoHint);
                m_okno->koncajNovo();
            } else {
                emit closeEditor(e, QAbstractItemDelegate::EditNextItem);
            }
            m_okno->enterVMrezo();
            return true;
        }
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const Sifrant::Ukaz ukaz = m_okno->zacniUkaz(e->property(kSpremenjeno).toBool());
            if (!ukaz || !preveri(e))
                return true;
            return QStyledItemDelegate::eventFilter(o, ev);
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The grid's move stores the change: refused, the key moves nothing.
            if (e->property(kSpremenjeno).toBool() && !m_okno->zacniUkaz())
                return true;
            break;
        case Qt::Key_Insert:
            return false;
        default: {
            const QString t = k->text();
            if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127 &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                db::Recordset *rs = m_okno->rs();
                const int velikost =
                    rs ? definiranaVelikost(rs->field(stolpec).type, rs->field(stolpec).definedSize) : 0;
                // A typed key replaces the selection: the guard counts what stays of the text.
                const int ostane = int(e->text().size() - e->selectedText().size());
                const QChar c = tipka(n, stolpec, t[0], e->property(kSpremenjeno).toBool(), ostane, velikost);
                if (c.isNull())
                    return true;
                e->insert(QString(c));
                spremenjeno(e);
                return true;
            }
        }
        }
    }
    if (ev->type() == QEvent::FocusOut) {
        // Focus that goes to our own message box or the picker keeps the editor.
        auto *f = static_cast<QFocusEvent *>(ev);
        if (f->reason() == Qt::PopupFocusReason || f->reason() == Qt::ActiveWindowFocusReason)
            return false;
        QWidget *nov = QApplication::focusWidget();
        if (!e->isVisible() || (nov && e->isAncestorOf(nov)))
            return false;
        // Leaving by the mouse stores the change as Tab and Enter do: a refused command keeps the
        // typed text and the focus.
        const Sifrant::Ukaz ukaz = m_okno->zacniUkaz(e->property(kSpremenjeno).toBool());
        if (!ukaz) {
            m_zadrzan = e;
            e->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // It is checked as they are: a refused value keeps its text and the focus (one its check put
        // back as it was may go).
        if (!preveri(e) && e->property(kSpremenjeno).toBool()) {
            m_zadrzan = e;
            e->setFocus(Qt::OtherFocusReason);
            e->selectAll();
            return true;
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }
    return QStyledItemDelegate::eventFilter(o, ev);
}

} // namespace codelists
