#include "PoselOkna.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QShortcut>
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

PoselOkna::PoselOkna(QWidget *okno) : QObject(okno), m_okno(okno)
{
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
    QWidget *okno = w ? w->window() : nullptr;
    if (PoselOkna *p = od(okno))
        return *p;
    return *new PoselOkna(okno);
}

std::optional<PoselOkna::Delo> PoselOkna::zacni(QString opis, std::function<void()> preklic)
{
    if (zaseden())
        return std::nullopt;
    return std::optional<Delo>(std::in_place, Kljuc(), *this, std::move(opis), std::move(preklic), false);
}

PoselOkna::Delo PoselOkna::pridruzi(QString opis, std::function<void()> preklic)
{
    return Delo(Kljuc(), *this, std::move(opis), std::move(preklic), zaseden());
}

PoselOkna::Delo PoselOkna::vgnezdi(QString opis, std::function<void()> preklic)
{
    return Delo(Kljuc(), *this, std::move(opis), std::move(preklic), false);
}

PoselOkna::Delo::Delo(Kljuc, PoselOkna &posel, QString opis, std::function<void()> preklic, bool pridruzen)
    : m_posel(posel), m_opis(std::move(opis)), m_pridruzen(pridruzen)
{
    if (!m_pridruzen)
        m_posel.zacetek(std::move(preklic));
}

PoselOkna::Delo::Delo(Delo &&d) noexcept
    : m_posel(d.m_posel), m_opis(std::move(d.m_opis)), m_pridruzen(std::exchange(d.m_pridruzen, true))
{
}

PoselOkna::Delo::~Delo()
{
    if (!m_pridruzen)
        m_posel.koncaj(m_opis);
}

bool PoselOkna::Delo::preklicZahtevan() const
{
    return m_posel.m_preklican;
}

void PoselOkna::Delo::prekinjeno()
{
    // The innermost running command is this one, or the one this scope joined.
    if (!m_posel.m_dela.isEmpty())
        m_posel.m_dela.last().prekinjeno = true;
}

void PoselOkna::Delo::zakleniOkno() const
{
    if (m_posel.m_dela.isEmpty() || !m_posel.m_okno || !m_posel.m_okno->isEnabled())
        return;
    m_posel.m_okno->setEnabled(false);
    m_posel.m_zaklenjeno = true;
}

void PoselOkna::zacetek(std::function<void()> preklic)
{
    if (m_dela.isEmpty()) {
        // A close asked before this command went through already; this one starts clean.
        m_zapri = false;
        m_preklican = false;
        zasedeni().append(this);
        if (onemogociUkaze)
            onemogoci();
    }
    m_dela.append({std::move(preklic)});
    // A command started while its window is being let go is cancelled at once.
    if (m_izpuscen && m_dela.constLast().preklic)
        m_dela.constLast().preklic();
}

void PoselOkna::onemogoci()
{
    if (!m_okno)
        return;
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

void PoselOkna::koncaj(const QString &opis)
{
    if (m_dela.isEmpty())
        return;
    const Stanje stanje{opis, m_dela.takeLast().prekinjeno};
    // Told as it ended, not as it stood when the window was let go.
    if (m_izpuscen && m_porocilo)
        m_porocilo(stanje);
    if (!m_dela.isEmpty())
        return;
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
    if (m_izpuscen) {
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
        QTimer::singleShot(0, this, [this] { vzemiNaslednjega(); });
    } else if (m_zapri) {
        m_zapri = false;
        if (m_okno)
            m_okno->close();
    }
    emit koncano();
    sprostiCakajoce();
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

bool PoselOkna::tece(const PoselOkna *razen)
{
    for (const PoselOkna *p : std::as_const(zasedeni()))
        if (p != razen)
            return true;
    return false;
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

bool PoselOkna::eventFilter(QObject *o, QEvent *e)
{
    // Never closed under its own command: the close waits for the command's end.
    if (o == m_okno && e->type() == QEvent::Close && zaseden()) {
        m_zapri = true;
        if (zapiranjePrekine)
            preklici();
        e->ignore();
        return true;
    }
    return QObject::eventFilter(o, e);
}

} // namespace rv::ui
