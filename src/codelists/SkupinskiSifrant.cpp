// The group-selector lists: base groups for percentage pay and contribution
// groups. A combo above the grid limits the list to one group; new rows take
// that group ("00" when none is chosen).

#include "Razsiritve.h"
#include "Session.h"
#include "SifrantModel.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SlCollation.h"
#include "db/zub_najdi.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "ui/GridR.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace codelists
{

namespace
{

class Skupine : public Razsiritev, public QObject
{
public:
    explicit Skupine(bool prispevki) : m_prispevki(prispevki) {}
    ~Skupine() override
    {
        // The picker lists our groups: it lets go of them before they go.
        GridR &g = GridR::instance();
        if (g.isVisible() && g.rs == &rsSkupine)
            g.close();
    }

    void namesti(Sifrant &s) override
    {
        m_okno = &s;
        auto *frame = new QGroupBox(m_prispevki ? QStringLiteral("Skupina") : QStringLiteral("Osnova"));
        frame->setObjectName(QStringLiteral("Frame1"));
        auto *lay = new QHBoxLayout(frame);
        lay->setContentsMargins(8, 4, 8, 4);
        Skp = new LookupCombo(frame);
        Skp->setObjectName(QStringLiteral("Skp"));
        Skp->setInsertPolicy(QComboBox::NoInsert);
        Skp->setCompleter(nullptr);
        Skp->setMinimumWidth(80);
        lay->addWidget(Skp);
        lay->addStretch(1);
        s.okvir()->addWidget(frame);
        QWidget::setTabOrder(Skp, s.Tabela);
        // The group list is read once, when the window opens; it serves only the picker.
        try {
            if (db::Connection *cn = rv::Session::current().cnRV.get())
                rsSkupine.open(m_prispevki ? QStringLiteral("Select distinct sifra FROM sk_prisp")
                                           : QStringLiteral("Select distinct sifra FROM sk_osnov"),
                               cn, db::adLockReadOnly, db::adCmdText);
        } catch (const db::DbError &) {
            rsSkupine.close(); // the picker then shows no list
        }
        Skp->setEditText(QString());
        // The combo is the focus widget; its line edit gets the keys through it.
        Skp->installEventFilter(this);
        QObject::connect(Skp, &LookupCombo::dropDown, &s, [this] { odpriIzbor(); });
    }

    // The group restriction: the combo's text as a value, quoted by the one quoting helper.
    void uporabi()
    {
        db::Recordset *rs = m_okno->rs();
        if (!rs || !rs->isOpen())
            return;
        const QString t = Skp->currentText();
        try {
            rs->setFilter(sl::compare(t, u" ") > 0 ? QStringLiteral("sifra=") + zubs::sqlVrednost(t)
                                                   : QString());
        } catch (const db::DbError &e) {
            m_okno->napakaTabele(e.number(), e.description());
        }
        m_okno->model()->osvezi();
        if (m_okno->model()->rowCount() > 0)
            m_okno->Tabela->setCurrentIndex(m_okno->model()->index(0, m_okno->kljucniStolpec()));
        if (!m_prispevki)
            m_okno->Tabela->setFocus(Qt::OtherFocusReason);
    }

    // The picker of the groups, opened at the first group not below the typed text.
    void odpriIzbor()
    {
        if (!rsSkupine.isOpen())
            return;
        try {
            rsSkupine.setSort(QStringLiteral("Sifra"));
            if (!(rsSkupine.bof() && rsSkupine.eof())) {
                rsSkupine.moveFirst();
                rsSkupine.find(QStringLiteral("Sifra >=") + zubs::sqlVrednost(Skp->currentText().trimmed()),
                               0, db::adSearchForward);
                if (rsSkupine.eof())
                    rsSkupine.moveFirst();
            }
        } catch (const db::DbError &) {
            return;
        }
        GridR &g = GridR::instance();
        g.rs = &rsSkupine;
        g.xcombo = Skp;
        g.Xfield = QStringLiteral("Sifra");
        g.bindTabela();
        const Polozaj p = polozajIzbora();
        g.Top = p.top;
        g.Left = p.left;
        g.maxh = p.maxh;
        g.Levo = false;
        izbiraOdprta = true;
        g.show();
    }

    // Under the combo: the window's top and left, the combo's place in the client area below
    // the menu, 600 and 50 twips for what the window's frame and menu take.
    struct Polozaj {
        int top, left, maxh;
    };
    Polozaj polozajIzbora() const
    {
        const QRect okno = m_okno->frameGeometry();
        const int meni = m_okno->menuWidget() ? m_okno->menuWidget()->height() : 0;
        const QPoint spodaj = Skp->mapTo(m_okno, QPoint(0, Skp->height()));
        return {GridPicker::toTwips(okno.y()) + GridPicker::toTwips(spodaj.y() - meni) + 600,
                GridPicker::toTwips(okno.x()) + GridPicker::toTwips(spodaj.x()) + 50,
                GridPicker::toTwips(okno.y() + okno.height()) - 300};
    }

    // Our picker is on the screen.
    bool izborOdprt() const
    {
        const GridR &g = GridR::instance();
        return g.isVisible() && g.xcombo == Skp;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            izbiraOdprta = false;
        } else if (e->type() == QEvent::FocusOut) {
            // Another window taking the activation is not the operator leaving the combo.
            // The flag holds only while the list is open: under a window manager the list may be
            // picked before it ever took the focus, and the combo then never sees the focus come back.
            const auto r = static_cast<QFocusEvent *>(e)->reason();
            if (izbiraOdprta && !izborOdprt())
                izbiraOdprta = false;
            if (!izbiraOdprta && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                uporabi();
        } else if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                RWINI1::posljiTipke(QStringLiteral("{tab}"));
                return true;
            }
            if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) &&
                !(k->modifiers() & Qt::AltModifier)) {
                odpriIzbor();
                return true;
            }
            const QString t = k->text();
            if (t.size() == 1 && t[0].unicode() > 90 && t.toUpper() != t) {
                Skp->lineEdit()->insert(t.toUpper());
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

    bool insert(Sifrant &s) override
    {
        const QModelIndex nova = s.model()->index(s.model()->steviloZapisov(), s.kljucniStolpec());
        s.Tabela->setCurrentIndex(nova);
        s.Tabela->edit(nova);
        return true;
    }

    // A text that does not sort above a single blank counts as no group and no mark.
    static bool nadPresledkom(const QString &t) { return sl::compare(t, u" ") > 0; }

    QList<QPair<QString, QVariant>> obDodajanju(Sifrant &) override
    {
        return {{QStringLiteral("sifra"), Skp->currentText()},
                m_prispevki ? qMakePair(QStringLiteral("placan"), QVariant(QStringLiteral("D")))
                            : qMakePair(QStringLiteral("tip"), QVariant(QStringLiteral("1")))};
    }

    void predShranjevanjem(Sifrant &, db::Recordset &rs, bool, int) override
    {
        if (!nadPresledkom(rs.text(QStringLiteral("sifra")))) {
            const QString t = Skp->currentText();
            rs.setValue(QStringLiteral("sifra"), nadPresledkom(t) ? t : QStringLiteral("00"));
        }
        if (m_prispevki) {
            if (!nadPresledkom(rs.text(QStringLiteral("placan"))))
                rs.setValue(QStringLiteral("placan"), QStringLiteral("D"));
        } else if (rs.text(QStringLiteral("tip")).isEmpty()) {
            rs.setValue(QStringLiteral("tip"), QStringLiteral("1"));
        }
    }

    // The name beside the code comes from the list query: a saved code shows its name at once.
    void poShranjevanju(Sifrant &s, int k) override
    {
        db::Recordset *rs = s.rs();
        const int naz = s.stolpec(QStringLiteral("naz"));
        const int i = rs ? rs->currentRowIndex() : -1;
        if (naz < 0 || i < 0 || (k != s.kljucniStolpec() && k >= 0))
            return;
        QVariant ime;
        try {
            if (db::Connection *cn = rv::Session::current().cnRV.get())
                ime = cn->scalar(m_prispevki ? QStringLiteral("SELECT NAZIV FROM prisp WHERE sifra=?")
                                             : QStringLiteral("SELECT naziv FROM vp WHERE sifra=?"),
                                 {rs->value(s.kljucniStolpec())});
        } catch (const db::DbError &) {
            return;
        }
        db::Recordset::Row &vrstica = rs->rowAt(i);
        vrstica.values.set(naz, ime);
        vrstica.original.set(naz, ime);
        s.model()->osveziVrstico(s.trenutnaVrstica());
    }

    LookupCombo *Skp = nullptr;
    db::Recordset rsSkupine;
    bool izbiraOdprta = false;

private:
    bool m_prispevki;
    Sifrant *m_okno = nullptr;
};

} // namespace

std::unique_ptr<Razsiritev> razsiritevSkupin(bool prispevki)
{
    return std::make_unique<Skupine>(prispevki);
}

} // namespace codelists
