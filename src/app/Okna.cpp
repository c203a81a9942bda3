#include "Okna.h"

#include <QHash>

namespace app
{

namespace
{
QHash<QString, Okna::Tovarna> &tovarne()
{
    static QHash<QString, Okna::Tovarna> t;
    return t;
}
QHash<QString, QPointer<QWidget>> &odprta()
{
    static QHash<QString, QPointer<QWidget>> o;
    return o;
}
QString kljuc(const QString &ime)
{
    return ime.toLower();
}
} // namespace

QHash<QString, Okna::Ukaz> &ukazi();

void Okna::registriraj(const QString &ime, Tovarna tovarna)
{
    tovarne().insert(kljuc(ime), std::move(tovarna));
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
    QPointer<QWidget> w = odprta().value(kljuc(ime));
    return w.data();
}

QWidget *Okna::odpri(const QString &ime, const std::function<void(QWidget *)> &pripravi)
{
    QWidget *w = odprto(ime);
    if (!w) {
        auto it = tovarne().constFind(kljuc(ime));
        if (it == tovarne().constEnd())
            return nullptr;
        w = it.value()();
        if (!w)
            return nullptr;
        if (w->objectName().isEmpty())
            w->setObjectName(ime);
        // Non-modal, no owner; a window deleted when closed starts afresh next time.
        w->setParent(nullptr, w->windowFlags() | Qt::Window);
        odprta().insert(kljuc(ime), w);
        if (pripravi)
            pripravi(w);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void Okna::zapriVse()
{
    for (auto &p : odprta())
        if (p) {
            // A window whose operation still runs below us on the stack goes
            // when that operation has returned.
            if (p->property("zaseden").toBool() &&
                QMetaObject::invokeMethod(p.data(), "zapriPoKoncu", Qt::DirectConnection))
                continue;
            delete p.data();
        }
    odprta().clear();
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
bool Okna::pokaziIzpis(const QString &imeIzpisa)
{
    if (!prikazIzpisa())
        return false;
    prikazIzpisa()(imeIzpisa);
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
