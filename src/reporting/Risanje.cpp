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
#include <algorithm>
#include <map>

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
    // A report switches between a few fonts line by line: each keeps its metrics.
    if (!m_mera || m_metrikaZa != pisava) {
        MeraPisave &m = m_mere[pisava];
        if (!m.metrika) {
            m.metrika = std::make_unique<QFontMetricsF>(vTwipih(pisava));
            m.visina = m.metrika->height();
            m.nadCrto = m.metrika->ascent();
            m.znaki = GlifeBesedila::zaPisavo(vTwipih(pisava));
        }
        m_mera = &m;
        m_metrikaZa = pisava;
    }
    return *m_mera->metrika;
}

double CiljRisanja::nadCrto() const
{
    metrika();
    return m_mera->nadCrto;
}

double CiljRisanja::sirinaBesedila(const QString &besedilo) const
{
    const QFontMetricsF &m = metrika();
    if (qreal w = 0; m_mera->znaki->sirina(besedilo, w))
        return w;
    QHash<QString, double> &sirine = m_mera->sirine;
    const auto it = sirine.constFind(besedilo);
    if (it != sirine.constEnd())
        return *it;
    const double w = m.horizontalAdvance(besedilo);
    // Amounts and other one-off texts would only fill the memory: a font keeps its first few thousand.
    if (sirine.size() < 4096)
        sirine.insert(besedilo, w);
    return w;
}

double CiljRisanja::visinaBesedila(const QString &besedilo) const
{
    metrika();
    return m_mera->visina * qMax<qsizetype>(1, besedilo.count(u'\n') + 1);
}

bool CiljRisanja::slika(const QString &datoteka, double, double, double, double)
{
    return !QImageReader::imageFormat(datoteka).isEmpty();
}

void CiljRisanja::rtf(const QString &, const QRectF &, int, int) {}

namespace
{
// The names matched, as views of known length (a view of a bare literal measures it on every call).
constexpr QStringView v_CurrentX(u"CurrentX");
constexpr QStringView v_CurrentY(u"CurrentY");
constexpr QStringView v_Print(u"Print");
constexpr QStringView v_PrintP(u"Print;");
constexpr QStringView v_currentdx(u"currentdx");
constexpr QStringView v_currentrx(u"currentrx");
constexpr QStringView v_currentx(u"currentx");
constexpr QStringView v_currenty(u"currenty");
constexpr QStringView v_drawwidth(u"drawwidth");
constexpr QStringView v_fontbold(u"fontbold");
constexpr QStringView v_fontitalic(u"fontitalic");
constexpr QStringView v_fontname(u"fontname");
constexpr QStringView v_fontsize(u"fontsize");
constexpr QStringView v_fonttransparent(u"fonttransparent");
constexpr QStringView v_fontunderline(u"fontunderline");
constexpr QStringView v_scaleleft(u"scaleleft");
constexpr QStringView v_scaletop(u"scaletop");
} // namespace

void CiljRisanja::nastavi(const QString &ime, const QVariant &v)
{
    // The positions come with every cell: taken before the general match.
    if (QStringView(ime) == v_CurrentX) {
        currentX = v.toDouble();
        return;
    }
    if (QStringView(ime) == v_CurrentY) {
        currentY = v.toDouble();
        return;
    }
    // The name in lower case, as the general match reads it. A name of plain ASCII (all of the
    // definitions' names) is folded into a buffer on the stack and matched by its length first:
    // the engine sets a property with nearly every cell.
    constexpr qsizetype najdaljse = 15; // "fonttransparent"
    char16_t buf[najdaljse];
    QString mala;
    QStringView m;
    bool ascii = true;
    for (const QChar c : ime)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        if (ime.size() > najdaljse)
            return;
        for (qsizetype k = 0; k < ime.size(); ++k) {
            char16_t c = ime.at(k).unicode();
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + (u'a' - u'A'));
            buf[k] = c;
        }
        m = QStringView(buf, ime.size());
    } else {
        mala = ime.toLower();
        m = mala;
    }
    switch (m.size()) {
    case 8:
        if (m == v_currentx)
            currentX = v.toDouble();
        else if (m == v_currenty)
            currentY = v.toDouble();
        else if (m == v_fontname)
            pisava.setFamily(v.toString());
        else if (m == v_fontsize)
            pisava.setPointSizeF(qMax(1.0, v.toDouble()));
        else if (m == v_fontbold)
            pisava.setBold(v.toBool());
        else if (m == v_scaletop)
            zgoraj = -v.toDouble();
        break;
    case 9:
        if (m == v_currentdx)
            currentX = v.toList().value(0).toDouble() - sirinaBesedila(v.toList().value(1).toString());
        else if (m == v_currentrx)
            currentX += v.toDouble();
        else if (m == v_drawwidth)
            debelinaCrte = qMax(1.0, v.toDouble());
        else if (m == v_scaleleft)
            levo = -v.toDouble();
        break;
    case 10:
        if (m == v_fontitalic)
            pisava.setItalic(v.toBool());
        break;
    case 13:
        if (m == v_fontunderline)
            pisava.setUnderline(v.toBool());
        break;
    case 15:
        if (m == v_fonttransparent)
            prozorno = v.toBool();
        break;
    default:
        break;
    }
    // ScaleMode, Width, Height, Font.Charset, FontTransparent: twips, the page
    // size and the character set are fixed here.
}

void CiljRisanja::klici(const QString &ime, const QVariant &argument)
{
    if (QStringView(ime) == v_PrintP) {
        const QString t = argument.toString();
        izpisi(t);
        currentX += sirinaBesedila(t);
        return;
    }
    if (QStringView(ime) == v_Print || ime.compare(QStringLiteral("print"), Qt::CaseInsensitive) == 0) {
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

// One call: what it draws and what with (margins, font number, line width, background).
struct TiskalniCilj::Ukaz {
    enum Vrsta : int { Besedilo, Crta, Pravokotnik, Slika, Rtf, Stran };
    int vrsta = Besedilo;
    double levo = 0, zgoraj = 0, debelina = 1;
    int pisava = 0;
    bool prozorno = true;
    QPointF a, b;                 // the text's point, a line's ends, a picture's place and size
    int zacetek = 0, dolzina = 0; // the text in the run's texts; a name or rich text by its index
    int od = 0, doZnaka = 0;
    QRectF okvir;
};

struct TiskalniCilj::Paket {
    std::vector<Ukaz> ukazi;
    QString besedila;
    QStringList nizi;
    std::vector<std::pair<int, QFont>> pisave; // fonts first used in this run, by number, sized in twips
    void pocisti()
    {
        ukazi.clear();
        besedila.clear();
        nizi.clear();
        pisave.clear();
    }
};

struct TiskalniCilj::Risar {
    QPainter p;
    QPrinter *tiskalnik = nullptr;
    double f = 1; // device units per twip
    bool imaStanje = false;
    double levo = 0, zgoraj = 0, debelina = -1;
    int pisava = -1;
    bool prozorno = true;
    std::map<int, QFont> pisave;
    // Glyph runs of the fonts used so far (the tables the engine measured the texts by).
    std::map<int, std::shared_ptr<GlifeBesedila>> glife;
    GlifeBesedila *glifeZdaj = nullptr;
    QGlyphRun run;

    void uporabi(const Ukaz &u)
    {
        if (!imaStanje || u.levo != levo || u.zgoraj != zgoraj) {
            QTransform t;
            t.scale(f, f);
            t.translate(u.levo, u.zgoraj);
            p.setTransform(t);
            levo = u.levo;
            zgoraj = u.zgoraj;
        }
        if (u.pisava != pisava) {
            const QFont &pf = pisave[u.pisava];
            p.setFont(pf);
            pisava = u.pisava;
            std::shared_ptr<GlifeBesedila> &g = glife[u.pisava];
            if (!g)
                g = GlifeBesedila::zaPisavo(pf);
            glifeZdaj = g.get();
        }
        if (u.debelina != debelina) {
            p.setPen(QPen(Qt::black, u.debelina * 15));
            debelina = u.debelina;
        }
        if (!imaStanje || u.prozorno != prozorno) {
            p.setBackgroundMode(u.prozorno ? Qt::TransparentMode : Qt::OpaqueMode);
            prozorno = u.prozorno;
        }
        imaStanje = true;
    }

    void narisi(Paket &k)
    {
        for (auto &[n, pf] : k.pisave)
            pisave[n] = pf;
        for (const Ukaz &u : k.ukazi) {
            if (u.vrsta == Ukaz::Stran) {
                tiskalnik->newPage();
                continue;
            }
            uporabi(u);
            switch (u.vrsta) {
            case Ukaz::Besedilo: {
                const QStringView t = QStringView(k.besedila).mid(u.zacetek, u.dolzina);
                // Shaping every cell anew is most of a long list's time; the same glyphs at the same places.
                if (glifeZdaj && glifeZdaj->sestavi(t, run))
                    p.drawGlyphRun(u.a, run);
                else
                    p.drawText(u.a, t.toString());
                break;
            }
            case Ukaz::Crta:
                p.drawLine(u.a, u.b);
                break;
            case Ukaz::Pravokotnik:
                p.drawRect(QRectF(u.a, u.b).normalized());
                break;
            case Ukaz::Slika:
                narisiSliko(p, k.nizi.at(u.zacetek), u.a.x(), u.a.y(), u.b.x(), u.b.y());
                break;
            case Ukaz::Rtf:
                narisiRtf(p, k.nizi.at(u.zacetek), u.okvir, u.od, u.doZnaka);
                break;
            default:
                break;
            }
        }
    }

    // The job ends: the page in hand is written and the font engines go with it.
    void koncajPosel()
    {
        if (p.isActive())
            p.end();
        run = QGlyphRun();
        glifeZdaj = nullptr;
        glife.clear();
        pisave.clear();
    }
};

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
    auto r = std::make_unique<Risar>();
    if (!r->p.begin(&m_tiskalnik))
        return false;
    r->tiskalnik = &m_tiskalnik;
    // Twips from the margins: 1440 to the inch.
    r->f = m_tiskalnik.resolution() / 1440.0;
    const QRectF papir = m_tiskalnik.pageLayout().fullRectPoints();
    m_papir = QSizeF(papir.width() * 20, papir.height() * 20);
    m_stevilkaPisave = 0;
    m_stevilkePisav.clear();
    m_znanePisave.clear();
    m_risar = std::move(r);
    m_paket = std::make_unique<Paket>();
    return true;
}

void TiskalniCilj::predaj()
{
    if (!m_risar || !m_paket || m_paket->ukazi.empty())
        return;
    m_risar->narisi(*m_paket);
    m_paket->pocisti();
}

TiskalniCilj::Ukaz &TiskalniCilj::ukaz(int vrsta)
{
    // Long runs: every switch between laying out and painting costs the painting time (caches and
    // predictions to warm again) that its instructions do not show; 8,192 calls painted a long list about a
    // tenth faster than 2,048.
    if (m_paket->ukazi.size() >= 8192)
        predaj();
    if (m_stevilkaPisave == 0 || m_zadnjaPisava != pisava) {
        m_zadnjaPisava = pisava;
        const auto znana = std::find_if(m_znanePisave.begin(), m_znanePisave.end(),
                                        [this](const auto &z) { return z.first == pisava; });
        if (znana != m_znanePisave.end()) {
            m_stevilkaPisave = znana->second;
        } else {
            const QFont t = vTwipih(pisava);
            int &n = m_stevilkePisav[t.key()];
            if (n == 0) {
                n = int(m_stevilkePisav.size());
                m_paket->pisave.emplace_back(n, t);
            }
            m_stevilkaPisave = n;
            if (m_znanePisave.size() < 64)
                m_znanePisave.emplace_back(pisava, n);
        }
    }
    Ukaz &u = m_paket->ukazi.emplace_back();
    u.vrsta = vrsta;
    u.levo = levo;
    u.zgoraj = zgoraj;
    u.debelina = debelinaCrte;
    u.pisava = m_stevilkaPisave;
    u.prozorno = prozorno;
    m_risano = true;
    return u;
}

void TiskalniCilj::pocakaj()
{
    predaj();
}

void TiskalniCilj::koncaj()
{
    if (!m_risar)
        return;
    predaj();
    m_risar->koncajPosel();
    m_risar.reset();
    m_paket.reset();
}

void TiskalniCilj::novaStran()
{
    if (m_risar && m_risano)
        ukaz(Ukaz::Stran);
    m_risano = false;
    currentX = currentY = 0;
}

double TiskalniCilj::visinaStrani() const
{
    const double v = m_risar ? m_papir.height() : m_tiskalnik.pageLayout().fullRectPoints().height() * 20;
    return v - zgoraj;
}

double TiskalniCilj::sirinaStrani() const
{
    const double s = m_risar ? m_papir.width() : m_tiskalnik.pageLayout().fullRectPoints().width() * 20;
    return s - levo;
}

void TiskalniCilj::izpisi(const QString &besedilo)
{
    if (!m_risar || tiho || besedilo.isEmpty())
        return;
    Ukaz &u = ukaz(Ukaz::Besedilo);
    u.a = QPointF(currentX, currentY + nadCrto());
    u.zacetek = int(m_paket->besedila.size());
    u.dolzina = int(besedilo.size());
    m_paket->besedila += besedilo;
}

void TiskalniCilj::crta(QPointF od, QPointF doTocke, bool pravokotnik)
{
    if (!m_risar || tiho)
        return;
    Ukaz &u = ukaz(pravokotnik ? Ukaz::Pravokotnik : Ukaz::Crta);
    u.a = od;
    u.b = doTocke;
}

bool TiskalniCilj::slika(const QString &datoteka, double x, double y, double sirina, double visina)
{
    if (!CiljRisanja::slika(datoteka, x, y, sirina, visina))
        return false;
    if (m_risar && !tiho) {
        Ukaz &u = ukaz(Ukaz::Slika);
        u.a = QPointF(x, y);
        u.b = QPointF(sirina, visina);
        u.zacetek = int(m_paket->nizi.size());
        m_paket->nizi.append(datoteka);
    }
    return true;
}

void TiskalniCilj::rtf(const QString &besedilo, const QRectF &okvir, int od, int doZnaka)
{
    if (!m_risar || tiho)
        return;
    Ukaz &u = ukaz(Ukaz::Rtf);
    u.okvir = okvir;
    u.od = od;
    u.doZnaka = doZnaka;
    u.zacetek = int(m_paket->nizi.size());
    m_paket->nizi.append(besedilo);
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
    m_p.drawText(QPointF(currentX, currentY + nadCrto()), besedilo);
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
