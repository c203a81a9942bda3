#include "Risanje.h"

#include "GlifeBesedila.h"

#include "text/Rtf.h"
#include "text/codepages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

const QFontMetricsF &CiljRisanja::metrika() const
{
    if (!m_metrika || m_metrikaZa != pisava) {
        m_metrika = std::make_unique<QFontMetricsF>(vTwipih(pisava));
        m_metrikaZa = pisava;
    }
    return *m_metrika;
}

double CiljRisanja::sirinaBesedila(const QString &besedilo) const
{
    return metrika().horizontalAdvance(besedilo);
}

double CiljRisanja::visinaBesedila(const QString &besedilo) const
{
    return metrika().height() * qMax<qsizetype>(1, besedilo.count(u'\n') + 1);
}

bool CiljRisanja::slika(const QString &datoteka, double, double, double, double)
{
    return !QImageReader::imageFormat(datoteka).isEmpty();
}

void CiljRisanja::rtf(const QString &, const QRectF &, int, int) {}

void CiljRisanja::nastavi(const QString &ime, const QVariant &v)
{
    // The positions come with every cell: taken before the general match.
    if (ime == u"CurrentX") {
        currentX = v.toDouble();
        return;
    }
    if (ime == u"CurrentY") {
        currentY = v.toDouble();
        return;
    }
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
    else if (i == u"fonttransparent")
        prozorno = v.toBool();
    // ScaleMode, Width, Height, Font.Charset, FontTransparent: twips, the page
    // size and the character set are fixed here.
}

void CiljRisanja::klici(const QString &ime, const QVariant &argument)
{
    if (ime == u"Print;") {
        const QString t = argument.toString();
        izpisi(t);
        currentX += sirinaBesedila(t);
        return;
    }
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

void SnemalniCilj::izpisiCelico(const QString &besedilo)
{
    MojGDIfun(QStringLiteral("Print;"), Metoda, besedilo);
    CiljRisanja::izpisiCelico(besedilo);
}

void SnemalniCilj::novaStran()
{
    shraniStran();
    currentX = currentY = 0;
}

void SnemalniCilj::shraniStran()
{
    const bool nastavitev = pregledStrani.isEmpty();
    pregledStrani.append(tekoci);
    tekoci.clear();
    if (!nastavitev)
        stanjeNaZacetku();
}

void SnemalniCilj::zavrziStran()
{
    tekoci.clear();
    stanjeNaZacetku();
    currentX = currentY = 0;
}

void SnemalniCilj::stanjeNaZacetku()
{
    tekoci.append({QStringLiteral("ScaleTop"), Lastnost, -zgoraj});
    tekoci.append({QStringLiteral("ScaleLeft"), Lastnost, -levo});
    tekoci.append({QStringLiteral("FontName"), Lastnost, pisava.family()});
    tekoci.append({QStringLiteral("FontSize"), Lastnost, pisava.pointSizeF()});
    tekoci.append({QStringLiteral("FontBold"), Lastnost, pisava.bold()});
    tekoci.append({QStringLiteral("FontItalic"), Lastnost, pisava.italic()});
    tekoci.append({QStringLiteral("FontUnderline"), Lastnost, pisava.underline()});
}

bool SnemalniCilj::slika(const QString &datoteka, double x, double y, double sirina, double visina)
{
    const bool ok = CiljRisanja::slika(datoteka, x, y, sirina, visina);
    QVariantList a{datoteka, x, y};
    if (sirina > 0)
        a << sirina << visina;
    MojGDIfun(QStringLiteral("PaintPicture"), Lastnost, a);
    return ok;
}

void SnemalniCilj::rtf(const QString &besedilo, const QRectF &r, int od, int doZnaka)
{
    MojGDIfun(QStringLiteral("RTF"), Metoda,
              QVariantList{besedilo, 0, 0, sirinaStrani(), visinaStrani(), r.left(), r.top(), r.right(),
                           r.bottom(), od, doZnaka});
}

void SnemalniCilj::zakljuci()
{
    if (tekoci.size() > 1)
        pregledStrani.append(tekoci);
    tekoci.clear();
}

// ---- Printer -------------------------------------------------------------------------

TiskalniCilj::TiskalniCilj(QPrinter &tiskalnik) : m_tiskalnik(tiskalnik) {}

TiskalniCilj::~TiskalniCilj()
{
    koncaj();
}

bool TiskalniCilj::zacni()
{
#if defined(__GLIBC__)
    // The PDF engine grows a buffer for every page and frees it when the page ends;
    // glibc would hand each one back to the system and fault it in again (a third of
    // the time of a long list). Large buffers stay with the process instead.
    static const bool pomnilnik = [] {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(pomnilnik);
#endif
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
    QTransform t;
    t.scale(f, f);
    t.translate(levo, zgoraj);
    if (m_p->transform() != t)
        m_p->setTransform(t);
    if (m_zadnjaPisava != pisava) {
        const QFont t = vTwipih(pisava);
        m_p->setFont(t);
        m_zadnjaPisava = pisava;
        std::shared_ptr<GlifeBesedila> &g = m_glife[t.key()];
        if (!g)
            g = std::make_shared<GlifeBesedila>(t);
        m_glifeZdaj = g.get();
    }
    if (m_zadnjaDebelina != debelinaCrte) {
        m_p->setPen(QPen(Qt::black, debelinaCrte * 15));
        m_zadnjaDebelina = debelinaCrte;
    }
    m_p->setBackgroundMode(prozorno ? Qt::TransparentMode : Qt::OpaqueMode);
    m_risano = true;
}

void TiskalniCilj::novaStran()
{
    if (m_p && m_risano)
        m_tiskalnik.newPage();
    m_risano = false;
    currentX = currentY = 0;
}

double TiskalniCilj::visinaStrani() const
{
    return m_tiskalnik.pageLayout().fullRectPoints().height() * 20 - zgoraj;
}

double TiskalniCilj::sirinaStrani() const
{
    return m_tiskalnik.pageLayout().fullRectPoints().width() * 20 - levo;
}

void TiskalniCilj::izpisi(const QString &besedilo)
{
    if (!m_p || tiho || besedilo.isEmpty())
        return;
    uporabi();
    const QPointF tocka(currentX, currentY + metrika().ascent());
    // Repeated shaping of every cell is most of a long list's time; the same glyphs at the same places.
    if (m_glifeZdaj && m_glifeZdaj->sestavi(besedilo, m_run))
        m_p->drawGlyphRun(tocka, m_run);
    else
        m_p->drawText(tocka, besedilo);
}

void TiskalniCilj::crta(QPointF od, QPointF doTocke, bool pravokotnik)
{
    if (!m_p || tiho)
        return;
    uporabi();
    if (pravokotnik)
        m_p->drawRect(QRectF(od, doTocke).normalized());
    else
        m_p->drawLine(od, doTocke);
}

bool TiskalniCilj::slika(const QString &datoteka, double x, double y, double sirina, double visina)
{
    if (!CiljRisanja::slika(datoteka, x, y, sirina, visina))
        return false;
    if (m_p && !tiho) {
        uporabi();
        narisiSliko(*m_p, datoteka, x, y, sirina, visina);
    }
    return true;
}

void TiskalniCilj::rtf(const QString &besedilo, const QRectF &r, int od, int doZnaka)
{
    if (!m_p || tiho)
        return;
    uporabi();
    narisiRtf(*m_p, besedilo, r, od, doZnaka);
}

// ---- Preview surface -----------------------------------------------------------------

SlikarskiCilj::SlikarskiCilj(QPainter &p, double merilo, double visina, double sirina)
    : m_p(p), m_merilo(merilo), m_visina(visina), m_sirina(sirina)
{
}

void SlikarskiCilj::uporabi()
{
    QTransform t;
    t.scale(m_merilo, m_merilo);
    t.translate(levo, zgoraj);
    m_p.setTransform(t);
    m_p.setFont(vTwipih(pisava));
    m_p.setPen(QPen(Qt::black, debelinaCrte * 15));
    m_p.setBackgroundMode(prozorno ? Qt::TransparentMode : Qt::OpaqueMode);
}

void SlikarskiCilj::izpisi(const QString &besedilo)
{
    if (tiho || besedilo.isEmpty())
        return;
    uporabi();
    m_p.drawText(QPointF(currentX, currentY + metrika().ascent()), besedilo);
}

void SlikarskiCilj::crta(QPointF od, QPointF doTocke, bool pravokotnik)
{
    if (tiho)
        return;
    uporabi();
    if (pravokotnik)
        m_p.drawRect(QRectF(od, doTocke).normalized());
    else
        m_p.drawLine(od, doTocke);
}

bool SlikarskiCilj::slika(const QString &datoteka, double x, double y, double sirina, double visina)
{
    if (!CiljRisanja::slika(datoteka, x, y, sirina, visina))
        return false;
    uporabi();
    narisiSliko(m_p, datoteka, x, y, sirina, visina);
    return true;
}

void SlikarskiCilj::rtf(const QString &besedilo, const QRectF &r, int od, int doZnaka)
{
    uporabi();
    narisiRtf(m_p, besedilo, r, od, doZnaka);
}

// ---- Pictures and rich text ----------------------------------------------------------

QSizeF velikostSlike(const QString &datoteka)
{
    QImageReader r(datoteka);
    const QImage img = r.read();
    if (img.isNull())
        return {};
    const double dx = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96;
    const double dy = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96;
    return QSizeF(img.width() / dx * 1440, img.height() / dy * 1440);
}

void narisiSliko(QPainter &p, const QString &datoteka, double x, double y, double sirina, double visina)
{
    const QImage img(datoteka);
    if (img.isNull())
        return;
    QSizeF v(sirina, visina);
    if (sirina <= 0)
        v = velikostSlike(datoteka);
    p.drawImage(QRectF(QPointF(x, y), v), img);
}

namespace
{
// A paint device of 1440 dots per inch: rich text laid out on it measures in twips.
QPaintDevice *twipskaNaprava()
{
    static QImage naprava = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(1440 / 0.0254 + 0.5));
        i.setDotsPerMeterY(int(1440 / 0.0254 + 0.5));
        return i;
    }();
    return &naprava;
}

void naloziRtf(QTextDocument &doc, const QString &besedilo, double sirina)
{
    doc.documentLayout()->setPaintDevice(twipskaNaprava());
    doc.setDocumentMargin(0);
    // Sizes in points, so that they scale to the twips of the device (a pixel size would not).
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    if (!rtf::fromRtf(zubs::encodeWindows1250(besedilo), &doc))
        doc.setPlainText(besedilo);
    doc.setTextWidth(sirina);
    // The layout runs lazily; the lines are read below, so it must be complete.
    doc.size();
}

// The vertical position of a character in the laid-out document.
double yZnaka(const QTextDocument &doc, int znak)
{
    if (znak <= 0)
        return 0;
    const QTextBlock b = doc.findBlock(znak);
    if (!b.isValid())
        return doc.size().height();
    const QTextLayout *l = b.layout();
    const QTextLine vr = l->lineForTextPosition(znak - b.position());
    return l->position().y() + (vr.isValid() ? vr.y() : 0);
}
} // namespace

PostavitevRtf postaviRtf(const QString &besedilo, double sirina, int od, double visina)
{
    QTextDocument doc;
    naloziRtf(doc, besedilo, sirina);
    const double zacetek = yZnaka(doc, od);
    PostavitevRtf r;
    for (QTextBlock b = doc.findBlock(qMax(0, od)); b.isValid(); b = b.next()) {
        const QTextLayout *l = b.layout();
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine vr = l->lineAt(i);
            if (b.position() + vr.textStart() + vr.textLength() <= od)
                continue;
            const double dno = l->position().y() + vr.y() + vr.height() - zacetek;
            if (dno > visina && b.position() + vr.textStart() > od) {
                r.naslednji = b.position() + vr.textStart();
                return r;
            }
            r.visina = dno;
        }
    }
    return r;
}

void narisiRtf(QPainter &p, const QString &besedilo, const QRectF &risanje, int od, int doZnaka)
{
    QTextDocument doc;
    naloziRtf(doc, besedilo, risanje.width());
    const double zacetek = yZnaka(doc, od);
    const double konec = doZnaka < 0 ? doc.size().height() : yZnaka(doc, doZnaka);
    p.save();
    p.translate(risanje.left(), risanje.top() - zacetek);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, zacetek, risanje.width(), konec - zacetek);
    p.setClipRect(ctx.clip, Qt::IntersectClip);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

void predvajaj(const SeznamRisanja &seznam, CiljRisanja &cilj)
{
    for (const ZapisRisanja &z : seznam) {
        try {
            const QString i = z.ime.toLower();
            if (i == u"print" || i == u"print;" || i == u"line") {
                cilj.klici(z.ime, z.argument);
            } else if (i == u"paintpicture") {
                const QVariantList a = z.argument.toList();
                cilj.slika(a.value(0).toString(), a.value(1).toDouble(), a.value(2).toDouble(),
                           a.value(3).toDouble(), a.value(4).toDouble());
            } else if (i == u"rtf") {
                const QVariantList a = z.argument.toList();
                if (a.size() >= 11)
                    cilj.rtf(a.at(0).toString(),
                             QRectF(QPointF(a.at(5).toDouble(), a.at(6).toDouble()),
                                    QPointF(a.at(7).toDouble(), a.at(8).toDouble())),
                             a.at(9).toInt(), a.at(10).toInt());
            } else if (i == u"currentdx" || i == u"currentrx" || z.vrsta == Lastnost)
                cilj.nastavi(z.ime, z.argument);
            else
                cilj.klici(z.ime, z.argument);
        } catch (const std::exception &) {
            // a record the target cannot take is passed over
        }
    }
}

} // namespace reporting
