#include "Okna.h"

#include "ui/Namizje.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QHash>
#include <QtGlobal>
#include <algorithm>
#include <utility>

namespace app
{

namespace
{
// A factory with the type of input its window takes (none for most windows).
struct Vpis {
    std::function<Okna::Nosilec()> tovarna;
    const std::type_info *tip = nullptr;
};
QHash<QString, Vpis> &tovarne()
{
    static QHash<QString, Vpis> t;
    return t;
}
// An open instance with the way it takes an input.
struct Odprto {
    QPointer<QWidget> okno;
    std::function<void(const void *)> sprejmi;
    bool predPrikazom = false;
    bool vzeloVhod = false; // handed a record by a caller
};
QHash<QString, Odprto> &odprta()
{
    static QHash<QString, Odprto> o;
    return o;
}
QString kljuc(const QString &ime)
{
    return ime.toLower();
}
// The hidden window the main window's own commands are held on.
QPointer<QWidget> &nosilecUkazov()
{
    static QPointer<QWidget> n;
    return n;
}
} // namespace

bool Okna::zavrnjenoMedUkazom(const QString &nemogoce, const QString &znova, const QString &naslov,
                              QWidget *stars, const rv::ui::PoselOkna *lastni)
{
    if (!rv::ui::PoselOkna::tece(lastni))
        return false;
    rv::sporocilo::pokazi(
        nemogoce + QStringLiteral(", dokler v drugem oknu teče ukaz.\rPočakajte, da se konča, in ") + znova +
            QStringLiteral(" znova."),
        rv::sporocilo::Opozorilo, naslov, stars);
    return true;
}

QHash<QString, Okna::Ukaz> &ukazi();

void Okna::registriraj(const QString &ime, Tovarna tovarna)
{
    tovarne().insert(kljuc(ime), {[t = std::move(tovarna)] { return Nosilec{t(), {}}; }, nullptr});
}

void Okna::registrirajTip(const QString &ime, const std::type_info &tip, std::function<Nosilec()> tovarna)
{
    tovarne().insert(kljuc(ime), {std::move(tovarna), &tip});
}

const std::type_info *Okna::tipVhoda(const QString &ime)
{
    return tovarne().value(kljuc(ime)).tip;
}

bool Okna::jeRegistrirano(const QString &ime)
{
    return tovarne().contains(kljuc(ime));
}

QStringList Okna::imena()
{
    QStringList i = tovarne().keys();
    i.sort();
    return i;
}

QWidget *Okna::odprto(const QString &ime)
{
    return odprta().value(kljuc(ime)).okno.data();
}

QWidget *Okna::odpri(const QString &ime, const std::function<void(QWidget *)> &pripravi)
{
    QWidget *w = odprto(ime);
    if (!w) {
        auto it = tovarne().constFind(kljuc(ime));
        if (it == tovarne().constEnd())
            return nullptr;
        Nosilec novo = it.value().tovarna();
        w = novo.okno;
        if (!w)
            return nullptr;
        if (w->objectName().isEmpty())
            w->setObjectName(ime);
        // Non-modal, no owner; a window deleted when closed starts afresh next time.
        w->setParent(nullptr, w->windowFlags() | Qt::Window);
        odprta().insert(kljuc(ime), {w, std::move(novo.sprejmi), novo.predPrikazom});
        if (pripravi)
            pripravi(w);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QWidget *Okna::odpriZVhodom(const QString &ime, const std::type_info &tip, const void *vhod)
{
    const std::type_info *vzame = tipVhoda(ime);
    if (!vzame || *vzame != tip) {
        // A caller's mistake, not the operator's: said where a developer looks.
        qWarning("Okno %s ne sprejme vhoda %s", qPrintable(ime), tip.name());
        return nullptr;
    }
    bool predano = false;
    auto oznaci = [&] {
        if (auto it = odprta().find(kljuc(ime)); it != odprta().end())
            it->vzeloVhod = true;
    };
    // A window that takes its input before it is shown takes it so when shown again.
    if (QWidget *skrito = odprto(ime); skrito && !skrito->isVisible()) {
        const Odprto o = odprta().value(kljuc(ime));
        if (o.predPrikazom && o.sprejmi) {
            o.sprejmi(vhod);
            predano = true;
            oznaci();
        }
    }
    QWidget *w = odpri(ime, [&](QWidget *) {
        const Odprto o = odprta().value(kljuc(ime));
        if (o.predPrikazom && o.sprejmi) {
            o.sprejmi(vhod);
            predano = true;
            oznaci();
        }
    });
    if (!w)
        return nullptr;
    // An instance opened before its window took an input takes none.
    if (const auto sprejmi = odprta().value(kljuc(ime)).sprejmi; sprejmi && !predano) {
        sprejmi(vhod);
        oznaci();
    }
    return w;
}

bool Okna::smejoZapreti(rv::ui::Zapiranje zakaj)
{
    const QWidgetList okna = QApplication::topLevelWidgets();
    for (const QPointer<QWidget> w : okna) {
        auto *delo = dynamic_cast<rv::ui::PredZapiranjem *>(w.data());
        if (!delo || !w->isVisible())
            continue;
        if (const rv::ui::PoselOkna *p = rv::ui::PoselOkna::od(w); p && p->zaseden())
            continue;
        if (!delo->zapriKljub(zakaj)) {
            if (w) {
                w->raise();
                w->activateWindow();
            }
            return false;
        }
    }
    return true;
}

std::optional<QList<Okna::ZaprtoOkno>> Okna::zapriZaZamenjavo()
{
    // Asked first, all of them, as the program's end asks: a refusal leaves every window as it was.
    if (!smejoZapreti(rv::ui::Zapiranje::ZamenjavaPodjetja))
        return std::nullopt;
    // The windows opened afresh first, those handed a record (which cannot come back) after them, so
    // that a refusal leaves the latter as they were; of each kind the active window last, so that it is
    // on top again when reopened.
    QList<QPair<QString, Odprto>> okna;
    for (auto it = odprta().cbegin(); it != odprta().cend(); ++it) {
        QWidget *w = it->okno.data();
        if (!w || w->property(lastnostBrezPodjetja).toBool())
            continue;
        okna.append({it.key(), it.value()});
    }
    std::stable_sort(okna.begin(), okna.end(), [](const auto &a, const auto &b) {
        const auto red = [](const Odprto &o) {
            return std::pair{o.vzeloVhod, o.okno && o.okno->isActiveWindow()};
        };
        return red(a.second) < red(b.second);
    });
    QList<ZaprtoOkno> zaprta;
    for (const auto &[ime, o] : okna) {
        QPointer<QWidget> w = o.okno;
        if (!w)
            continue;
        const bool viden = w->isVisible();
        const QByteArray mesto = w->saveGeometry();
        // Asked as the operator's own close asks; a window that stays keeps the company open. (A window
        // whose command runs is never deleted under it; the switch is refused before that anyway.)
        const rv::ui::PoselOkna *posel = rv::ui::PoselOkna::od(w);
        if ((posel && posel->zaseden()) || (viden && !w->close() && w)) {
            odpriPoZamenjavi(zaprta);
            w->raise();
            w->activateWindow();
            return std::nullopt;
        }
        odprta().remove(ime);
        delete w.data();
        zaprta.append({ime, mesto, viden && !o.vzeloVhod});
    }
    return zaprta;
}

void Okna::odpriPoZamenjavi(const QList<ZaprtoOkno> &okna)
{
    for (const ZaprtoOkno &z : okna) {
        if (!z.odpri || odprto(z.ime))
            continue;
        if (QWidget *w = odpri(z.ime))
            w->restoreGeometry(z.mesto);
    }
}

void Okna::zapriVse(const rv::ui::PoselOkna::Porocilo &porocilo)
{
    // Taken first: deleting a window may let events through that open another.
    const QHash<QString, Odprto> okna = std::exchange(odprta(), {});
    for (const Odprto &o : okna)
        if (QWidget *w = o.okno.data()) {
            // A window whose command still runs below us on the stack goes when it has returned.
            if (rv::ui::PoselOkna *p = rv::ui::PoselOkna::od(w); p && p->zaseden()) {
                p->izpusti(porocilo);
                continue;
            }
            delete w;
        }
    // The main window's own command still runs below us: it is let go alike, the main window stays.
    if (QWidget *n = nosilecUkazov().data())
        if (rv::ui::PoselOkna *p = rv::ui::PoselOkna::od(n); p && p->zaseden() && !p->izpuscen())
            p->izpusti(porocilo);
}

rv::ui::PoselOkna &Okna::poselUkazov()
{
    QPointer<QWidget> &n = nosilecUkazov();
    // One let go goes at its commands' end; a command nested in them still joins them.
    if (n)
        if (rv::ui::PoselOkna *p = rv::ui::PoselOkna::od(n); p && (!p->izpuscen() || p->zaseden()))
            return *p;
    n = new QWidget(rv::ui::glavnoOkno());
    n->setObjectName(QStringLiteral("ukaziGlavnegaOkna"));
    // Never shown, not even with the main window.
    n->hide();
    return rv::ui::PoselOkna::za(n);
}

QHash<QString, Okna::Ukaz> &ukazi()
{
    static QHash<QString, Okna::Ukaz> u;
    return u;
}

static Okna::PrikazIzpisa &prikazIzpisa()
{
    static Okna::PrikazIzpisa p;
    return p;
}

void Okna::pocistiRegister()
{
    tovarne().clear();
    ukazi().clear();
    prikazIzpisa() = nullptr;
}

void Okna::registrirajIzpise(PrikazIzpisa prikaz)
{
    prikazIzpisa() = std::move(prikaz);
}
bool Okna::pokaziIzpis(const QString &imeIzpisa, const QVariantList &par)
{
    if (!prikazIzpisa())
        return false;
    prikazIzpisa()(imeIzpisa, par);
    return true;
}

void Okna::registrirajUkaz(const QString &ime, Ukaz ukaz)
{
    ukazi().insert(kljuc(ime), std::move(ukaz));
}
bool Okna::jeUkaz(const QString &ime)
{
    return ukazi().contains(kljuc(ime));
}
bool Okna::izvedi(const QString &ime)
{
    auto it = ukazi().constFind(kljuc(ime));
    if (it == ukazi().constEnd())
        return false;
    it.value()();
    return true;
}

} // namespace app
