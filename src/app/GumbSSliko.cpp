#include "GumbSSliko.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace app
{

namespace
{

const int kRazmik = 4; // between the picture and the caption

int sirina(const QFontMetrics &fm, const QString &t)
{
    return fm.horizontalAdvance(QString(t).remove(QLatin1Char('&')));
}

} // namespace

GumbSSliko::GumbSSliko(const QString &napis, const QIcon &slika, QWidget *parent) : QPushButton(napis, parent)
{
    setIcon(slika);
    setIconSize(QSize(32, 32));
}

QRect GumbSSliko::prostor() const
{
    QStyleOptionButton o;
    initStyleOption(&o);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
}

QFont GumbSSliko::pisava() const
{
    QFont f = font();
    const int prosto = prostor().height() - iconSize().height() - kRazmik;
    while (f.pointSizeF() > 6) {
        const QFontMetrics fm(f);
        if (int(vrstice(fm).size()) * fm.height() <= prosto)
            break;
        f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    return f;
}

QStringList GumbSSliko::vrstice() const
{
    return vrstice(QFontMetrics(pisava()));
}

int GumbSSliko::visina() const
{
    return iconSize().height() + kRazmik + int(vrstice().size()) * QFontMetrics(pisava()).height();
}

QStringList GumbSSliko::vrstice(const QFontMetrics &fm) const
{
    const int siroko = prostor().width();
    QStringList out;
    QString vrsta;
    for (const QString &beseda : text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString daljsa = vrsta.isEmpty() ? beseda : vrsta + QLatin1Char(' ') + beseda;
        if (vrsta.isEmpty() || sirina(fm, daljsa) <= siroko) {
            vrsta = daljsa;
            continue;
        }
        out << vrsta;
        vrsta = beseda;
    }
    if (!vrsta.isEmpty())
        out << vrsta;
    // A word longer than the button itself is shortened visibly, never cut at both ends.
    for (QString &v : out)
        if (sirina(fm, v) > siroko)
            v = fm.elidedText(QString(v).remove(QLatin1Char('&')), Qt::ElideRight, siroko);
    return out;
}

void GumbSSliko::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    style()->drawControl(QStyle::CE_PushButtonBevel, &o, &p, this);
    const QRect r = prostor();
    const QFont f = pisava();
    const QFontMetrics fm(f);
    const QStringList v = vrstice(fm);
    const int visinaVrste = fm.height();
    const int vrh = r.top() + qMax(0, (r.height() - visina()) / 2);
    const QIcon::Mode nacin = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&p, QRect(r.left(), vrh, r.width(), iconSize().height()), Qt::AlignCenter, nacin);
    QStyleOptionButton b = o;
    b.icon = QIcon();
    b.fontMetrics = fm;
    p.setFont(f);
    int y = vrh + iconSize().height() + kRazmik;
    for (const QString &t : v) {
        b.text = t;
        b.rect = QRect(r.left(), y, r.width(), visinaVrste);
        style()->drawControl(QStyle::CE_PushButtonLabel, &b, &p, this);
        y += visinaVrste;
    }
}

} // namespace app
