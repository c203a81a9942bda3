#include "ui/Sporocilo.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <optional>

namespace rv::sporocilo
{

namespace
{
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

namespace
{
// The icon the kind of a box asks for when its caller named none: a question mark on
// questions, the error mark on errors, the warning sign on warnings, else information.
QMessageBox::Icon ikona(const Zahteva &z)
{
    if (z.gumbi & Nevarno)
        return QMessageBox::Warning;
    switch (z.gumbi & 0x70) {
    case Kriticno:
        return QMessageBox::Critical;
    case Vprasanje:
        return QMessageBox::Question;
    case Opozorilo:
        return QMessageBox::Warning;
    case Informacija:
        return QMessageBox::Information;
    default:
        break;
    }
    if ((z.gumbi & 7) != OK)
        return QMessageBox::Question;
    const QString n = z.naslov.trimmed();
    if (n.startsWith(QStringLiteral("Napaka"), Qt::CaseInsensitive))
        return QMessageBox::Critical;
    if (n.startsWith(QStringLiteral("Opozorilo"), Qt::CaseInsensitive) ||
        n.startsWith(QStringLiteral("Pozor"), Qt::CaseInsensitive))
        return QMessageBox::Warning;
    return QMessageBox::Information;
}
} // namespace

std::unique_ptr<QMessageBox> zgradi(const Zahteva &z, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent ? parent : QApplication::activeWindow());
    box->setObjectName(QStringLiteral("sporocilo"));
    const QString naslov = z.naslov.isEmpty() ? QStringLiteral("Plače") : z.naslov;
    box->setWindowTitle(naslov);
    // The windows separate lines with a carriage return.
    QString text = z.besedilo;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setIcon(ikona(z));
    struct B {
        QString text;
        QMessageBox::ButtonRole role;
        int answer;
    };
    QList<B> buttons;
    switch (z.gumbi & 7) {
    case OKPreklici:
        buttons = {{"V redu", QMessageBox::AcceptRole, Ok}, {"Prekliči", QMessageBox::RejectRole, Preklici}};
        break;
    case PrekiniPonoviPrezri:
        buttons = {{"Prekini", QMessageBox::RejectRole, Prekini},
                   {"Ponovi", QMessageBox::AcceptRole, Ponovi},
                   {"Prezri", QMessageBox::DestructiveRole, Prezri}};
        break;
    case DaNePreklici:
        buttons = {{"Da", QMessageBox::YesRole, Da},
                   {"Ne", QMessageBox::NoRole, Ne},
                   {"Prekliči", QMessageBox::RejectRole, Preklici}};
        break;
    case DaNe:
        buttons = {{"Da", QMessageBox::YesRole, Da}, {"Ne", QMessageBox::NoRole, Ne}};
        break;
    case PonoviPreklici:
        buttons = {{"Ponovi", QMessageBox::AcceptRole, Ponovi},
                   {"Prekliči", QMessageBox::RejectRole, Preklici}};
        break;
    default:
        buttons = {{"V redu", QMessageBox::AcceptRole, Ok}};
    }
    QList<QPushButton *> made;
    for (const B &b : buttons) {
        QPushButton *g = box->addButton(b.text, b.role);
        g->setProperty("odgovor", b.answer);
        made << g;
    }
    // The second button (No, Cancel) takes a bare Enter when the caller asks for it,
    // and always on a destructive question.
    const int def = (z.gumbi & (DrugiPrivzet | Nevarno)) && made.size() > 1 ? 1 : 0;
    box->setDefaultButton(made[def]);

    // The box grows to show its whole title: the decoration adds its icon and buttons.
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    const int zaNaslov = fm.horizontalAdvance(naslov) * 6 / 5 + 160;
    if (auto *mreza = qobject_cast<QGridLayout *>(box->layout()))
        mreza->addItem(new QSpacerItem(zaNaslov, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                       mreza->rowCount(), 0, 1, mreza->columnCount());
    return box;
}

int pokazi(const QString &besedilo, int gumbi, const QString &naslov, QWidget *parent)
{
    Zahteva z{besedilo, gumbi, naslov, false, QString()};
    g_zgodovina.append(z);
    if (g_scenarij)
        return g_scenarij->odgovor ? g_scenarij->odgovor(z) : defaultAnswer(gumbi);

    std::unique_ptr<QMessageBox> box = zgradi(z, parent);
    box->exec();
    if (QAbstractButton *b = box->clickedButton(); b && b->property("odgovor").isValid())
        return b->property("odgovor").toInt();
    return (gumbi & 7) == OK ? Ok : Preklici;
}

QString vnos(const QString &poziv, const QString &naslov, const QString &privzeto, QWidget *parent)
{
    Zahteva z{poziv, OKPreklici, naslov, true, privzeto};
    g_zgodovina.append(z);
    if (g_scenarij)
        return g_scenarij->odgovorVnosa ? g_scenarij->odgovorVnosa(z) : privzeto;
    bool ok = false;
    QString t = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), naslov, poziv,
                                      QLineEdit::Normal, privzeto, &ok);
    return ok ? t : QString();
}

void napaka(int stevilka, const QString &vir, const QString &opis, QWidget *parent)
{
    pokazi(QStringLiteral("Številka napake: ") + QString::number(stevilka) + QLatin1Char('\r') + vir +
               QLatin1Char('\r') + opisNapake(opis),
           OK, QStringLiteral("Napaka"), parent);
}

QString opisNapake(const QString &opis)
{
    // Our layer writes "what failed: the engine's text"; a colon inside quotes is part of a name.
    bool vNavednicah = false;
    for (qsizetype i = 0; i + 1 < opis.size(); ++i) {
        const QChar c = opis.at(i);
        if (c == QLatin1Char('"'))
            vNavednicah = !vNavednicah;
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return opis;
        else if (!vNavednicah && c == QLatin1Char(':') && opis.at(i + 1) == QLatin1Char(' ')) {
            const QString ostanek = opis.mid(i + 2).trimmed();
            if (ostanek.isEmpty())
                return opis;
            return opis.left(i + 1) + QLatin1Char('\r') + ostanek;
        }
    }
    return opis;
}

QString napakaPri(int stevilka, const QString &pri, const QString &opis)
{
    return QStringLiteral("Napaka ") + QString::number(stevilka) + QLatin1Char(' ') + pri +
           QLatin1Char('\r') + opisNapake(opis);
}

void nastaviScenarij(Scenarij s)
{
    g_scenarij = std::move(s);
}
void ponastaviScenarij()
{
    g_scenarij.reset();
}
const QList<Zahteva> &zgodovina()
{
    return g_zgodovina;
}
void pocistiZgodovino()
{
    g_zgodovina.clear();
}

} // namespace rv::sporocilo
