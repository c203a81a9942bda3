#include "ui/Sporocilo.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <optional>

namespace rv::sporocilo {

namespace {
std::optional<Scenarij> g_scenarij;
QList<Zahteva> g_zgodovina;

int defaultAnswer(int gumbi)
{
    switch (gumbi & 7) {
    case OKPreklici:
        return Ok;
    case PrekiniPonoviPrezri:
        return Prekini;
    case DaNePreklici:
    case DaNe:
        return Da;
    case PonoviPreklici:
        return Ponovi;
    default:
        return Ok;
    }
}
} // namespace

int pokazi(const QString &besedilo, int gumbi, const QString &naslov, QWidget *parent)
{
    Zahteva z{besedilo, gumbi, naslov, false, QString()};
    g_zgodovina.append(z);
    if (g_scenarij)
        return g_scenarij->odgovor ? g_scenarij->odgovor(z) : defaultAnswer(gumbi);

    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(naslov.isEmpty() ? QStringLiteral("Plače") : naslov);
    // The windows separate lines with a carriage return.
    QString text = besedilo;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);
    switch (gumbi & 0x70) {
    case Kriticno:
        box.setIcon(QMessageBox::Critical);
        break;
    case Vprasanje:
        box.setIcon(QMessageBox::Question);
        break;
    case Opozorilo:
        box.setIcon(QMessageBox::Warning);
        break;
    case Informacija:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct B {
        QString text;
        QMessageBox::ButtonRole role;
        int answer;
    };
    QList<B> buttons;
    switch (gumbi & 7) {
    case OKPreklici:
        buttons = {{"V redu", QMessageBox::AcceptRole, Ok}, {"Prekliči", QMessageBox::RejectRole, Preklici}};
        break;
    case PrekiniPonoviPrezri:
        buttons = {{"Prekini", QMessageBox::RejectRole, Prekini},
                   {"Ponovi", QMessageBox::AcceptRole, Ponovi},
                   {"Prezri", QMessageBox::DestructiveRole, Prezri}};
        break;
    case DaNePreklici:
        buttons = {{"Da", QMessageBox::YesRole, Da}, {"Ne", QMessageBox::NoRole, Ne}, {"Prekliči", QMessageBox::RejectRole, Preklici}};
        break;
    case DaNe:
        buttons = {{"Da", QMessageBox::YesRole, Da}, {"Ne", QMessageBox::NoRole, Ne}};
        break;
    case PonoviPreklici:
        buttons = {{"Ponovi", QMessageBox::AcceptRole, Ponovi}, {"Prekliči", QMessageBox::RejectRole, Preklici}};
        break;
    default:
        buttons = {{"V redu", QMessageBox::AcceptRole, Ok}};
    }
    QList<QAbstractButton *> made;
    for (const B &b : buttons)
        made << box.addButton(b.text, b.role);
    const int def = (gumbi & DrugiPrivzet) && made.size() > 1 ? 1 : 0;
    box.setDefaultButton(qobject_cast<QPushButton *>(made[def]));
    box.exec();
    for (int i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return buttons[i].answer;
    return (gumbi & 7) == OK ? Ok : Preklici;
}

QString vnos(const QString &poziv, const QString &naslov, const QString &privzeto, QWidget *parent)
{
    Zahteva z{poziv, OKPreklici, naslov, true, privzeto};
    g_zgodovina.append(z);
    if (g_scenarij)
        return g_scenarij->odgovorVnosa ? g_scenarij->odgovorVnosa(z) : privzeto;
    bool ok = false;
    QString t = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), naslov, poziv, QLineEdit::Normal,
                                      privzeto, &ok);
    return ok ? t : QString();
}

void napaka(int stevilka, const QString &vir, const QString &opis, QWidget *parent)
{
    pokazi(QStringLiteral("Številka napake: ") + QString::number(stevilka) + QLatin1Char('\r') + vir + QLatin1Char('\r') + opis,
           OK, QStringLiteral("Napaka"), parent);
}

void nastaviScenarij(Scenarij s) { g_scenarij = std::move(s); }
void ponastaviScenarij() { g_scenarij.reset(); }
const QList<Zahteva> &zgodovina() { return g_zgodovina; }
void pocistiZgodovino() { g_zgodovina.clear(); }

} // namespace rv::sporocilo
