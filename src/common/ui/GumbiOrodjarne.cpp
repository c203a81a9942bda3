#include "ui/GumbiOrodjarne.h"

#include <QAction>
#include <QHash>
#include <QToolBar>
#include <QToolButton>

namespace rv::ui
{

namespace
{

const char *const kUrejanje = "rvUrejanje";
const char *const kNapis = "napis";

struct Gumb {
    const char *opis;
    const char *namig;
    const char *slika;
};

// The descriptions of the list windows' buttons with their tool tips; the pictures are Adwaita's.
const Gumb kGumbi[] = {
    {"Tiskanje", "Tiskanje", "document-print.png"},
    {"Kuverta", "Kuverta", "mail-unread.png"},
    {"Novi", "Novi", "document-new.png"},
    {"Vnos", "Novi", "document-new.png"},
    {"Postavke", "Postavke", "document-properties.png"},
    {"Iskanje", "Iskanje", "edit-find.png"},
    {"Sortiranje", "Sortiranje", "view-sort-ascending.png"},
    {"Filtriranje", "Filtriranje", "edit-find-replace.png"},
    {"Brisanje", "Brisanje", "edit-delete.png"},
    {"Word", "Prenos v word", "x-office-document.png"},
    {"Excel", "Prenos v excel", "x-office-spreadsheet.png"},
    {"Izpis", "Izpis podatkov", "document-print-preview.png"},
    {"posodobi", "Posodobi", "document-save.png"},
    {"Citapise", "Čitanje-pisanje", "changes-allow.png"},
    {"Gor", "Gor", "go-up.png"},
    {"Dol", "Dol", "go-down.png"},
    {"Up", "Gor", "go-up.png"},
    {"Down", "Dol", "go-down.png"},
};

const Gumb *najdi(const QString &opis)
{
    const QString o = opis.trimmed();
    for (const Gumb &g : kGumbi)
        if (o.compare(QLatin1String(g.opis), Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

QIcon slika(const char *ime)
{
    static QHash<QByteArray, QIcon> ikone;
    auto it = ikone.find(QByteArray(ime));
    if (it == ikone.end())
        it = ikone.insert(QByteArray(ime), QIcon(QStringLiteral(":/ikone/") + QLatin1String(ime)));
    return *it;
}

bool jeCitapise(const QString &opis)
{
    return opis.trimmed().compare(QLatin1String("Citapise"), Qt::CaseInsensitive) == 0;
}

// The button's description: its object name, else the text it was made with.
QString opisGumba(const QAction *a)
{
    if (!a->objectName().isEmpty())
        return a->objectName();
    return a->data().toString();
}

} // namespace

QIcon slikaGumba(const QString &opis, bool urejanje)
{
    if (jeCitapise(opis))
        return slika(urejanje ? "changes-allow.png" : "changes-prevent.png");
    const Gumb *g = najdi(opis);
    return g ? slika(g->slika) : QIcon();
}

QString namigGumba(const QString &opis)
{
    const Gumb *g = najdi(opis);
    return g ? QString::fromUtf8(g->namig) : QString();
}

void opremiOrodjarno(QToolBar *t)
{
    if (!t || t->objectName() != QLatin1String("Gumbi"))
        return;
    for (QAction *a : t->actions()) {
        if (a->isSeparator())
            continue;
        const QString opis = opisGumba(a);
        const Gumb *g = najdi(opis);
        if (!g)
            continue;
        if (a->icon().isNull()) {
            // A checkable switch shows its state by itself; another keeps what its window last said.
            if (jeCitapise(opis) && a->isCheckable()) {
                QIcon i;
                i.addFile(QStringLiteral(":/ikone/changes-allow.png"), {}, QIcon::Normal, QIcon::On);
                i.addFile(QStringLiteral(":/ikone/changes-prevent.png"), {}, QIcon::Normal, QIcon::Off);
                a->setIcon(i);
            } else {
                const QVariant u = a->property(kUrejanje);
                a->setIcon(slikaGumba(opis, !u.isValid() || u.toBool()));
            }
        }
        // Qt's own tool tip is the text; one the window gave stays.
        const QString privzeti = QString(a->text()).remove(QLatin1Char('&'));
        if (a->toolTip().isEmpty() || a->toolTip() == privzeti)
            a->setToolTip(namigGumba(opis));
        auto *b = qobject_cast<QToolButton *>(t->widgetForAction(a));
        if (b && !b->property(kNapis).toBool() && b->toolButtonStyle() != Qt::ToolButtonIconOnly)
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void pokaziUrejanje(QAction *citapise, bool urejanje)
{
    if (!citapise)
        return;
    citapise->setProperty(kUrejanje, urejanje);
    if (!citapise->isCheckable())
        citapise->setIcon(slikaGumba(QStringLiteral("Citapise"), urejanje));
}

} // namespace rv::ui
