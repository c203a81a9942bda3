#pragma once
// The drawing target of the report engine, in twips with the origin at the
// margins, and the preview's recording: every operation performed on the
// screen is also kept as a record (name, call type, argument) in the list of
// its page, so that a page can be replayed on the screen or on a printer.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace reporting
{

class GlifeBesedila;

// Call types of a record: a method call or a property assignment.
enum VrstaKlica : int { Metoda = 1, Lastnost = 4 };

struct ZapisRisanja {
    QString ime;
    int vrsta = Lastnost;
    QVariant argument;
    bool operator==(const ZapisRisanja &) const = default;
};
using SeznamRisanja = QList<ZapisRisanja>;

// What the engine draws on: a printer page or the preview's surface.
class CiljRisanja
{
public:
    virtual ~CiljRisanja() = default;

    // Property assignments by name: CurrentX, CurrentY, FontName, FontSize,
    // FontBold, FontItalic, FontUnderline, DrawWidth, ScaleTop, ScaleLeft,
    // ScaleMode, Width, ScaleWidth, Height, ScaleHeight, Font.Charset, FontTransparent.
    virtual void nastavi(const QString &ime, const QVariant &vrednost);
    // Method calls by name: "Print" (text, then a new line), "Print;" (text,
    // stay on the line), "Line" (list start, end [, empty, "B"]).
    virtual void klici(const QString &ime, const QVariant &argument);
    // "Print;" for a table cell, whose caller sets the next position itself: the
    // text is drawn (and recorded) without measuring where it ends.
    virtual void izpisiCelico(const QString &besedilo) { izpisi(besedilo); }

    virtual void novaStran() = 0;
    virtual double sirinaBesedila(const QString &besedilo) const;
    virtual double visinaBesedila(const QString &besedilo) const;
    // The printable height in twips (the scale height).
    virtual double visinaStrani() const = 0;
    // The printable width in twips from the left margin (the scale width).
    virtual double sirinaStrani() const { return 11906 - levo; }

    // A picture file painted at (x, y) in its own size (sirina 0) or into the
    // rectangle; false when the file is no picture the loader reads.
    virtual bool slika(const QString &datoteka, double x, double y, double sirina, double visina);
    // Characters od … doZnaka - 1 (-1: to the end) of rich text laid out at the
    // width of the rectangle, drawn from its top.
    virtual void rtf(const QString &besedilo, const QRectF &risanje, int od, int doZnaka);

    double currentX = 0, currentY = 0;
    QFont pisava{QStringLiteral("Arial"), 10};
    double debelinaCrte = 1;
    bool prozorno = true;        // the font's background (FontTransparent)
    double zgoraj = 0, levo = 0; // margins in twips (minus ScaleTop, ScaleLeft)
    // While set, nothing is drawn (pages before the first page asked for);
    // positions still move.
    bool tiho = false;

protected:
    virtual void izpisi(const QString &besedilo) = 0; // at the current position
    virtual void crta(QPointF od, QPointF doTocke, bool pravokotnik) = 0;
    // The metrics of the current font in twips, kept until the font changes.
    const QFontMetricsF &metrika() const;
    // The current font's ascent in twips (from the same metrics).
    double nadCrto() const;

private:
    // Per font: its metrics in twips, their height and ascent, the advances of its characters and pairs
    // that most texts are measured by (shaping a list's every amount and name to measure it cost a quarter
    // of its time), and the widths of texts those do not cover, once measured. `m_mera` is the current
    // font's.
    struct MeraPisave {
        std::unique_ptr<QFontMetricsF> metrika;
        double visina = 0, nadCrto = 0;
        std::shared_ptr<GlifeBesedila> znaki;
        QHash<QString, double> sirine;
    };
    mutable std::map<QFont, MeraPisave> m_mere;
    mutable MeraPisave *m_mera = nullptr;
    mutable QFont m_metrikaZa;
};

// A target that only records; its measures come from a font metric in twips.
class SnemalniCilj : public CiljRisanja
{
public:
    explicit SnemalniCilj(double visina = 16838 - 1440) : m_visina(visina) {}

    void nastavi(const QString &ime, const QVariant &vrednost) override;
    void klici(const QString &ime, const QVariant &argument) override;
    void izpisiCelico(const QString &besedilo) override;
    void novaStran() override;
    double visinaStrani() const override { return m_visina - zgoraj; }
    double sirinaStrani() const override { return m_sirina - levo; }
    void nastaviSirino(double sirina) { m_sirina = sirina; }
    bool slika(const QString &datoteka, double x, double y, double sirina, double visina) override;
    void rtf(const QString &besedilo, const QRectF &risanje, int od, int doZnaka) override;

    // MojGDIfun: appends a record to the current list.
    void MojGDIfun(const QString &ime, int vrsta, const QVariant &argument);
    // Element 0: the set-up before the first page; then the pages.
    QList<SeznamRisanja> pregledStrani;
    SeznamRisanja tekoci;
    // Stores the current list as the next page (the first call stores the
    // set-up); the next list begins with the font and margins in force, so that
    // a page replays alone as it was drawn.
    void shraniStran();
    // Drops the current list: a page before the first page asked for.
    void zavrziStran();
    // The last page is kept only when it holds more than one record.
    void zakljuci();

protected:
    void izpisi(const QString &) override {}
    void crta(QPointF, QPointF, bool) override {}

private:
    void stanjeNaZacetku();
    double m_visina;
    double m_sirina = 11906;
};

// QPainter on a QPrinter (a PDF file or a printer). The calls are gathered in
// runs of a few thousand and painted a run at a time, on the engine's thread:
// a second thread for the painting cost more (handing the runs across cores,
// waking it) than the engine's layout it overlapped.
class TiskalniCilj : public CiljRisanja
{
public:
    explicit TiskalniCilj(QPrinter &tiskalnik);
    ~TiskalniCilj() override;
    bool zacni(); // false when the printer cannot be opened
    // Ends the job: everything gathered is painted first.
    void koncaj();
    // Paints everything gathered (before the printer itself is touched).
    void pocakaj();
    void novaStran() override;
    double visinaStrani() const override;
    double sirinaStrani() const override;
    bool slika(const QString &datoteka, double x, double y, double sirina, double visina) override;
    void rtf(const QString &besedilo, const QRectF &risanje, int od, int doZnaka) override;
    // A page that nothing was drawn on is not ended with a new page.
    bool stranPrazna() const { return !m_risano; }

    // The painting side, and a run of calls gathered for it.
    struct Risar;
    struct Paket;

protected:
    void izpisi(const QString &besedilo) override;
    void crta(QPointF od, QPointF doTocke, bool pravokotnik) override;

private:
    struct Ukaz;
    Ukaz &ukaz(int vrsta);
    void predaj();
    QPrinter &m_tiskalnik;
    std::unique_ptr<Risar> m_risar;
    bool m_risano = false;
    QSizeF m_papir; // twips, fixed while the job runs
    QFont m_zadnjaPisava;
    int m_stevilkaPisave = 0;
    QHash<QString, int> m_stevilkePisav; // the fonts handed over, by their key
    // The fonts as set that were handed over, with their numbers: a payslip switches between a few
    // fonts with nearly every cell, and a font's key is a text built anew each time.
    std::vector<std::pair<QFont, int>> m_znanePisave;
    std::unique_ptr<Paket> m_paket;
};

// QPainter on an image or widget whose size is given in twips: the preview's
// drawing surface, scaled by its zoom.
class SlikarskiCilj : public CiljRisanja
{
public:
    // `p` draws in device pixels; `merilo` is pixels per twip.
    SlikarskiCilj(QPainter &p, double merilo, double visina, double sirina);
    void novaStran() override {}
    double visinaStrani() const override { return m_visina - zgoraj; }
    double sirinaStrani() const override { return m_sirina - levo; }
    bool slika(const QString &datoteka, double x, double y, double sirina, double visina) override;
    void rtf(const QString &besedilo, const QRectF &risanje, int od, int doZnaka) override;

protected:
    void izpisi(const QString &besedilo) override;
    void crta(QPointF od, QPointF doTocke, bool pravokotnik) override;

private:
    void uporabi();
    QPainter &m_p;
    double m_merilo, m_visina, m_sirina;
};

// Drawing shared by the painting targets, in twips on a prepared painter.
void narisiSliko(QPainter &p, const QString &datoteka, double x, double y, double sirina, double visina);
// The size of a picture file in twips from its resolution (96 dpi when it has none).
QSizeF velikostSlike(const QString &datoteka);
// Rich text laid out in twips at a width: the first character that does not
// fit into the height from character `od` on (-1 when all fits), and the
// height used.
struct PostavitevRtf {
    int naslednji = -1;
    double visina = 0;
};
PostavitevRtf postaviRtf(const QString &besedilo, double sirina, int od, double visina);
void narisiRtf(QPainter &p, const QString &besedilo, const QRectF &risanje, int od, int doZnaka);

// Replays a recorded list on a target: CurrentDX and CurrentRX by name, the
// others as property or method by their call type; errors are ignored.
void predvajaj(const SeznamRisanja &seznam, CiljRisanja &cilj);

constexpr double TwipovNaMm = 56.7;
inline int vTwipe(double mm)
{
    return int(mm * TwipovNaMm + (mm >= 0 ? 0.5 : -0.5));
}

} // namespace reporting
