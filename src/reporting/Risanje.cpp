#include "Risanje.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace reporting
{

namespace
{
// The font sized in twips (1 point = 20 twips), so that measures and drawing
// in twips do not depend on the device's resolution.
QFont vTwipih(const QFont &f)
{
    QFont t = f;
    t.setPixelSize(qMax(1, int(f.pointSizeF() * 20 + 0.5)));
    return t;
}

QPointF tocka(const QVariant &v, QPointF privzeto)
{
    const QVariantList l = v.toList();
    if (l.size() < 2)
        return privzeto;
    return QPointF(l.at(0).toDouble(), l.at(1).toDouble());
}
} // namespace

void CiljRisanja::nastavi(const QString &ime, const QVariant &v)
{
    const QString i = ime.toLower();
    if (i == u"currentx")
        currentX = v.toDouble();
    else if (i == u"currenty")
        currentY = v.toDouble();
    else if (i == u"currentdx")
        currentX = v.toList().value(0).toDouble() - sirinaBesedila(v.toList().value(1).toString());
    else if (i == u"currentrx")
        currentX += v.toDouble();
    else if (i == u"fontname")
        pisava.setFamily(v.toString());
    else if (i == u"fontsize")
        pisava.setPointSizeF(qMax(1.0, v.toDouble()));
    else if (i == u"fontbold")
        pisava.setBold(v.toBool());
    else if (i == u"fontitalic")
        pisava.setItalic(v.toBool());
    else if (i == u"fontunderline")
        pisava.setUnderline(v.toBool());
    else if (i == u"drawwidth")
        debelinaCrte = qMax(1.0, v.toDouble());
    else if (i == u"scaletop")
        zgoraj = -v.toDouble();
    else if (i == u"scaleleft")
        levo = -v.toDouble();
    // ScaleMode, Width, Height, Font.Charset, FontTransparent: twips, the page
    // size and the character set are fixed here.
}

void CiljRisanja::klici(const QString &ime, const QVariant &argument)
{
    if (ime == u"Print" || ime.compare(QStringLiteral("print"), Qt::CaseInsensitive) == 0) {
        const QString t = argument.toString();
        izpisi(t);
        currentX = 0;
        currentY += visinaBesedila(t.isEmpty() ? QStringLiteral("X") : t);
    } else if (ime.compare(QStringLiteral("print;"), Qt::CaseInsensitive) == 0) {
        const QString t = argument.toString();
        izpisi(t);
        currentX += sirinaBesedila(t);
    } else if (ime.compare(QStringLiteral("line"), Qt::CaseInsensitive) == 0) {
        const QVariantList l = argument.toList();
        const QPointF od = tocka(l.value(0), QPointF(currentX, currentY));
        const QPointF doT = tocka(l.value(1), od);
        crta(od, doT,
             l.size() >= 4 && l.at(3).toString().compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0);
        currentX = doT.x();
        currentY = doT.y();
    }
}

// ---- Recording ------------------------------------------------------------------------

void SnemalniCilj::MojGDIfun(const QString &ime, int vrsta, const QVariant &argument)
{
    tekoci.append({ime, vrsta, argument});
}

void SnemalniCilj::nastavi(const QString &ime, const QVariant &vrednost)
{
    CiljRisanja::nastavi(ime, vrednost);
    MojGDIfun(ime, Lastnost, vrednost);
}

void SnemalniCilj::klici(const QString &ime, const QVariant &argument)
{
    CiljRisanja::klici(ime, argument);
    MojGDIfun(ime, Metoda, argument);
}

void SnemalniCilj::novaStran()
{
    shraniStran();
    currentX = currentY = 0;
}

void SnemalniCilj::shraniStran()
{
    pregledStrani.append(tekoci);
    tekoci.clear();
}

void SnemalniCilj::zakljuci()
{
    if (tekoci.size() > 1)
        pregledStrani.append(tekoci);
    tekoci.clear();
}

double SnemalniCilj::sirinaBesedila(const QString &besedilo) const
{
    return QFontMetricsF(vTwipih(pisava)).horizontalAdvance(besedilo);
}

double SnemalniCilj::visinaBesedila(const QString &besedilo) const
{
    return QFontMetricsF(vTwipih(pisava)).height() * qMax<qsizetype>(1, besedilo.count(u'\n') + 1);
}

// ---- Printer -------------------------------------------------------------------------

TiskalniCilj::TiskalniCilj(QPrinter &tiskalnik) : m_tiskalnik(tiskalnik) {}

TiskalniCilj::~TiskalniCilj()
{
    koncaj();
}

bool TiskalniCilj::zacni()
{
    m_tiskalnik.setFullPage(true);
    m_p = std::make_unique<QPainter>();
    if (!m_p->begin(&m_tiskalnik)) {
        m_p.reset();
        return false;
    }
    return true;
}

void TiskalniCilj::koncaj()
{
    if (m_p && m_p->isActive())
        m_p->end();
    m_p.reset();
}

void TiskalniCilj::uporabi()
{
    // Twips from the margins: 1440 to the inch.
    const double f = m_tiskalnik.resolution() / 1440.0;
    m_p->resetTransform();
    m_p->scale(f, f);
    m_p->translate(levo, zgoraj);
    m_p->setFont(vTwipih(pisava));
    m_p->setPen(QPen(Qt::black, debelinaCrte * 15));
}

void TiskalniCilj::novaStran()
{
    if (m_p)
        m_tiskalnik.newPage();
    currentX = currentY = 0;
}

double TiskalniCilj::sirinaBesedila(const QString &besedilo) const
{
    return QFontMetricsF(vTwipih(pisava)).horizontalAdvance(besedilo);
}

double TiskalniCilj::visinaBesedila(const QString &besedilo) const
{
    return QFontMetricsF(vTwipih(pisava)).height() * qMax<qsizetype>(1, besedilo.count(u'\n') + 1);
}

double TiskalniCilj::visinaStrani() const
{
    return m_tiskalnik.pageLayout().fullRectPoints().height() * 20 - zgoraj;
}

void TiskalniCilj::izpisi(const QString &besedilo)
{
    if (!m_p)
        return;
    uporabi();
    const QFontMetricsF fm(vTwipih(pisava));
    m_p->drawText(QPointF(currentX, currentY + fm.ascent()), besedilo);
}

void TiskalniCilj::crta(QPointF od, QPointF doTocke, bool pravokotnik)
{
    if (!m_p)
        return;
    uporabi();
    if (pravokotnik)
        m_p->drawRect(QRectF(od, doTocke).normalized());
    else
        m_p->drawLine(od, doTocke);
}

void predvajaj(const SeznamRisanja &seznam, CiljRisanja &cilj)
{
    for (const ZapisRisanja &z : seznam) {
        try {
            const QString i = z.ime.toLower();
            if (i == u"print" || i == u"print;" || i == u"line")
                cilj.klici(z.ime, z.argument);
            else if (i == u"currentdx" || i == u"currentrx" || z.vrsta == Lastnost)
                cilj.nastavi(z.ime, z.argument);
            else
                cilj.klici(z.ime, z.argument);
        } catch (const std::exception &) {
            // a record the target cannot take is passed over
        }
    }
}

} // namespace reporting
