#include "PoselOkna.h"

#include "ui/Sporocilo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QShortcut>
#include <algorithm>
#include <utility>
#include <vector>

namespace rv::ui
{

namespace
{
// The windows whose command runs, and what waits until none does.
QList<PoselOkna *> &zasedeni()
{
    static QList<PoselOkna *> z;
    return z;
}
quint64 &zadnjiId()
{
    static quint64 id = 0;
    return id;
}
std::vector<std::function<void()>> &poKoncu()
{
    static std::vector<std::function<void()>> p;
    return p;
}
void sprostiCakajoce()
{
    if (!zasedeni().isEmpty() || poKoncu().empty())
        return;
    // From the event loop, once the last command's stack has unwound.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (!zasedeni().isEmpty())
            return;
        std::vector<std::function<void()>> f;
        f.swap(poKoncu());
        for (const auto &k : f)
            k();
    });
}
} // namespace

// Sees every event before any object's own filter and handler: a dialog's done() closes it through a
// filter of its own, installed last and so asked first, that hides the close from the window's filters.
class PoselOkna::Straza : public QObject
{
public:
    static void namesti()
    {
        static QPointer<Straza> s;
        if (s || !QCoreApplication::instance())
            return;
        s = new Straza;
        s->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(s);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if ((t != QEvent::Close && t != QEvent::DeferredDelete && t != QEvent::KeyPress) ||
            !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        // A dialog's Esc rejects it; a window's other keys are its own.
        if (t == QEvent::KeyPress &&
            (!qobject_cast<QDialog *>(w) || !static_cast<QKeyEvent *>(e)->matches(QKeySequence::Cancel)))
            return false;
        PoselOkna *p = od(w);
        return p && p->m_okno == w && p->zaseden() && p->zadrzi(e);
    }
};

PoselOkna::PoselOkna(QWidget *okno) : QObject(okno), m_okno(okno)
{
    Straza::namesti();
    if (okno)
        okno->installEventFilter(this);
}

PoselOkna::~PoselOkna()
{
    if (zasedeni().removeAll(this) > 0)
        sprostiCakajoce();
}

PoselOkna *PoselOkna::od(const QWidget *okno)
{
    return okno ? okno->findChild<PoselOkna *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

PoselOkna &PoselOkna::zaOkno(QWidget *w)
{
    return za(w ? w->window() : nullptr);
}

PoselOkna &PoselOkna::za(QWidget *okno)
{
    if (PoselOkna *p = od(okno))
        return *p;
    return *new PoselOkna(okno);
}

std::optional<PoselOkna::Delo> PoselOkna::zacni(QString opis, std::function<void()> preklic)
{
    // Refused with a word while the connections are closed; a second press of the window's own
    // command needs none.
    if (zavrnjenoBrezPovezav(QStringLiteral("Ukaza ni mogoče začeti"), QStringLiteral("ga izberite"), opis,
                             m_okno))
        return std::nullopt;
    if (ukazTece())
        return std::nullopt;
    return std::optional<Delo>(std::in_place, Kljuc(), *this, std::move(opis), std::move(preklic), false);
}

PoselOkna::Delo PoselOkna::pridruzi(QString opis, std::function<void()> preklic)
{
    return Delo(Kljuc(), *this, std::move(opis), std::move(preklic), ukazTece());
}

PoselOkna::Delo PoselOkna::vgnezdi(QString opis, std::function<void()> preklic)
{
    return Delo(Kljuc(), *this, std::move(opis), std::move(preklic), false);
}

PoselOkna::Delo::Delo(Kljuc, PoselOkna &posel, QString opis, std::function<void()> preklic, bool pridruzen)
    : m_posel(posel), m_opis(std::move(opis)), m_pridruzen(pridruzen)
{
    if (!m_pridruzen)
        m_id = m_posel.zacetek(std::move(preklic), m_opis);
}

PoselOkna::Delo::Delo(Delo &&d) noexcept
    : m_posel(d.m_posel), m_opis(std::move(d.m_opis)), m_pridruzen(std::exchange(d.m_pridruzen, true)),
      m_id(d.m_id)
{
}

PoselOkna::Delo::~Delo()
{
    if (!m_pridruzen)
        m_posel.koncaj(m_opis, false, false, m_id);
}

bool PoselOkna::Delo::preklicZahtevan() const
{
    return m_posel.m_preklican;
}

void PoselOkna::Delo::prekinjeno()
{
    // Its own entry; a joined scope's is the innermost running command, the one it joined.
    for (qsizetype i = m_posel.m_dela.size() - 1; i >= 0; --i)
        if (m_pridruzen ? !m_posel.m_dela.at(i).dejanje : m_posel.m_dela.at(i).id == m_id) {
            m_posel.m_dela[i].prekinjeno = true;
            return;
        }
}

void PoselOkna::Delo::ostalo(QString kako)
{
    for (qsizetype i = m_posel.m_dela.size() - 1; i >= 0; --i)
        if (!m_posel.m_dela.at(i).dejanje) {
            m_posel.m_dela[i].ostalo = std::move(kako);
            return;
        }
}

void PoselOkna::Delo::zakleniOkno() const
{
    if (m_posel.m_dela.isEmpty() || !m_posel.m_okno || !m_posel.m_okno->isEnabled())
        return;
    m_posel.m_okno->setEnabled(false);
    m_posel.m_zaklenjeno = true;
}

void PoselOkna::Delo::zapiraPovezave() const
{
    for (Tece &t : m_posel.m_dela)
        if (!m_pridruzen && t.id == m_id)
            t.zapiraPovezave = true;
}

void PoselOkna::Delo::povezaveOdprte() const
{
    for (Tece &t : m_posel.m_dela)
        if (!m_pridruzen && t.id == m_id)
            t.zapiraPovezave = false;
}

quint64 PoselOkna::zacetek(std::function<void()> preklic, QString opis)
{
    if (m_dela.isEmpty()) {
        // A close asked before this command went through already; this one starts clean (unless the
        // close was asked while its run's action waited: then it is this command's).
        if (!std::exchange(m_ohraniZapri, false))
            m_zapri = false;
        m_preklican = false;
        zasedeni().append(this);
        if (onemogociUkaze)
            onemogoci();
    }
    const quint64 id = ++zadnjiId();
    m_dela.append({std::move(preklic), false, false, id, std::move(opis), false, {}});
    // A command started while its window is being let go is cancelled at once.
    if (m_izpuscen && m_dela.constLast().preklic)
        m_dela.constLast().preklic();
    return id;
}

void PoselOkna::onemogoci()
{
    if (!m_okno)
        return;
    // The focus leaves the pressed button for no field: a field it passed through would be checked
    // (a date re-read, a list emptied) as if the operator had left it. It comes back at the end.
    if (auto *f = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        f && m_okno->isAncestorOf(f) && f->isEnabled()) {
        m_fokus = f;
        f->clearFocus();
    }
    // Only what is on now is turned off, and turned on again at the end.
    const auto izklopi = [this](auto *o) {
        if (o->isEnabled()) {
            o->setEnabled(false);
            m_onemogoceni.append(o);
        }
    };
    for (QAbstractButton *g : m_okno->findChildren<QAbstractButton *>())
        izklopi(g);
    // A menu's item and its shortcut act without the button.
    QList<QAction *> akcije = m_okno->actions();
    akcije += m_okno->findChildren<QAction *>();
    for (QAction *a : std::as_const(akcije))
        if (!m_onemogoceni.contains(a))
            izklopi(a);
    for (QShortcut *k : m_okno->findChildren<QShortcut *>())
        izklopi(k);
}

void PoselOkna::sprosti()
{
    zasedeni().removeAll(this);
    for (const QPointer<QObject> &o : std::exchange(m_onemogoceni, {})) {
        if (auto *g = qobject_cast<QWidget *>(o.data()))
            g->setEnabled(true);
        else if (auto *a = qobject_cast<QAction *>(o.data()))
            a->setEnabled(true);
        else if (auto *k = qobject_cast<QShortcut *>(o.data()))
            k->setEnabled(true);
    }
    if (std::exchange(m_zaklenjeno, false) && m_okno)
        m_okno->setEnabled(true);
    // Unless the operator put the focus elsewhere in the window meanwhile.
    if (QPointer<QWidget> f = std::exchange(m_fokus, nullptr);
        f && m_okno && !m_okno->focusWidget() && f->isEnabled() && f->isVisible())
        f->setFocus(Qt::OtherFocusReason);
}

void PoselOkna::koncaj(const QString &opis, bool dejanje, bool prekinjen, quint64 id)
{
    // A scope ends its own entry, whichever ended before it; the hold of a run's action is the newest
    // hold (it does not end with the commands started above it).
    qsizetype i = m_dela.size() - 1;
    while (i >= 0 && (id ? m_dela.at(i).id != id : m_dela.at(i).dejanje != dejanje))
        --i;
    if (i < 0)
        return;
    const Stanje stanje{opis, prekinjen || m_dela.at(i).prekinjeno, m_dela.at(i).ostalo};
    m_dela.removeAt(i);
    // Told as it ended, not as it stood when the window was let go.
    if (m_izpuscen && m_porocilo)
        m_porocilo(stanje);
    if (!m_dela.isEmpty()) {
        // Only a run's action waits: it may go now.
        if (!ukazTece())
            emit koncano();
        return;
    }
    ++m_koncev;
    sprosti();
    if (m_izpuscen || std::exchange(m_zbrisi, false)) {
        // Let go, or deleted meanwhile: it goes now.
        pozabiCakajoce();
        if (m_okno) {
            m_okno->hide();
            // A window deleted when closed goes by its own close (it keeps what it keeps then).
            if (m_okno->testAttribute(Qt::WA_DeleteOnClose))
                m_okno->close();
            else
                m_okno->deleteLater();
        }
    } else if (cakajo()) {
        // The run that waited follows; a close asked meanwhile gives way to it.
        m_zapri = false;
        naslednji();
    } else if (m_zapri) {
        m_zapri = false;
        if (m_okno)
            m_okno->close();
    }
    emit koncano();
    sprostiCakajoce();
}

void PoselOkna::prepustiDogodke(const QString &opis)
{
    // The program's end asked in these events lets the window go at the command's end instead of
    // deleting it here, under the code that let them through.
    const auto delo = ukazTece() ? std::nullopt : zacni(opis);
    // Refused (another window has the connections closed): no events outside a command.
    if (delo || ukazTece())
        QCoreApplication::processEvents();
}

void PoselOkna::zapriPoCakajocih(const QString &opis)
{
    if (ukazTece()) {
        m_zapri = true;
        return;
    }
    const auto delo = zacni(opis);
    if (!delo)
        return; // refused with a word while another window has the connections closed
    m_zapri = true;
    QCoreApplication::processEvents();
}

void PoselOkna::naslednji()
{
    if (m_vzemanje || !cakajo())
        return;
    m_vzemanje = true;
    QTimer::singleShot(0, this, [this] {
        m_vzemanje = false;
        // A command started meanwhile takes it at its own end.
        vzemiNaslednjega();
    });
}

void PoselOkna::zadrziZaDejanje()
{
    zacetek({});
    m_dela.last().dejanje = true;
}

bool PoselOkna::ukazTece() const
{
    return std::any_of(m_dela.cbegin(), m_dela.cend(), [](const Tece &t) { return !t.dejanje; });
}

bool PoselOkna::sprostiZaDejanje(const QString &opis)
{
    if (m_izpuscen || m_zbrisi) {
        // Never begun: the caller's print did not happen, and the operator is told so (the window goes).
        koncaj(opis, true, true);
        return false;
    }
    for (qsizetype i = m_dela.size() - 1; i >= 0; --i)
        if (m_dela.at(i).dejanje) {
            m_dela.removeAt(i);
            break;
        }
    if (m_dela.isEmpty()) {
        m_ohraniZapri = m_zapri;
        sprosti();
        // Nothing may run now (an action that starts no command): what waits for the end goes on.
        sprostiCakajoce();
    }
    return true;
}

void PoselOkna::poDejanju(quint64 koncevPred)
{
    const bool zapri = std::exchange(m_ohraniZapri, false) || m_zapri;
    if (zaseden() || m_koncev != koncevPred)
        return;
    // The action ran no command of its own: this is its end.
    m_zapri = false;
    if (cakajo())
        naslednji();
    else if (zapri && m_okno)
        m_okno->close();
}

void PoselOkna::preklici()
{
    m_preklican = true;
    // Copied: a cancel may let events through and end a command meanwhile.
    const QList<Tece> dela = m_dela;
    for (const Tece &t : dela)
        if (t.preklic)
            t.preklic();
}

void PoselOkna::izpusti(Porocilo porocilo)
{
    m_izpuscen = true;
    m_porocilo = std::move(porocilo);
    pozabiCakajoce();
    if (!zaseden()) {
        if (m_okno)
            m_okno->deleteLater();
        return;
    }
    if (m_okno)
        m_okno->hide();
    preklici();
}

bool PoselOkna::zavrnjenoBrezPovezav(const QString &nemogoce, const QString &znova, const QString &naslov,
                                     QWidget *stars)
{
    for (const PoselOkna *p : std::as_const(zasedeni()))
        for (const Tece &t : p->m_dela)
            if (t.zapiraPovezave) {
                rv::sporocilo::pokazi(nemogoce + QStringLiteral(", dokler teče »") + t.opis +
                                          QStringLiteral("«.\rPočakajte, da se konča, in ") + znova +
                                          QStringLiteral(" znova."),
                                      rv::sporocilo::Opozorilo, naslov, stars);
                return true;
            }
    return false;
}

bool PoselOkna::tece(const PoselOkna *razen)
{
    for (const PoselOkna *p : std::as_const(zasedeni()))
        if (p != razen)
            return true;
    return false;
}

bool PoselOkna::ukazTeceKjerkoli()
{
    return std::any_of(zasedeni().cbegin(), zasedeni().cend(),
                       [](const PoselOkna *p) { return p->ukazTece(); });
}

void PoselOkna::poKoncuVseh(std::function<void()> f)
{
    if (!f)
        return;
    if (!tece()) {
        f();
        return;
    }
    poKoncu().push_back(std::move(f));
}

bool PoselOkna::zadrzi(QEvent *e)
{
    // Never deleted under its own command: it goes at the command's end.
    if (e->type() == QEvent::DeferredDelete) {
        m_zbrisi = true;
        return true;
    }
    // Never closed under its own command (Esc, reject, done, close): the close waits for its end.
    m_zapri = true;
    if (zapiranjePrekine)
        preklici();
    // The close is refused; the key was taken.
    e->setAccepted(e->type() != QEvent::Close);
    return true;
}

bool PoselOkna::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_okno && e->type() == QEvent::Close && !m_izpuscen && cakajo()) {
        e->ignore();
        naslednji();
        return true;
    }
    return QObject::eventFilter(o, e);
}

} // namespace rv::ui
