#pragma once
// The drawing target of the report engine, in twips with the origin at the
// margins, and the preview's recording: every operation performed on the
// screen is also kept as a record (name, call type, argument) in the list of
// its page, so that a page can be replayed on the screen or on a printer.

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <memory>

class QPainter;
class QPrinter;

namespace reporting
{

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

    virtual void novaStran() = 0;
    virtual double sirinaBesedila(const QString &besedilo) const = 0;
    virtual double visinaBesedila(const QString &besedilo) const = 0;
    // The printable height in twips (the scale height).
    virtual double visinaStrani() const = 0;

    double currentX = 0, currentY = 0;
    QFont pisava{QStringLiteral("Arial"), 10};
    double debelinaCrte = 1;
    double zgoraj = 0, levo = 0; // margins in twips (minus ScaleTop, ScaleLeft)

protected:
    virtual void izpisi(const QString &besedilo) = 0; // at the current position
    virtual void crta(QPointF od, QPointF doTocke, bool pravokotnik) = 0;
};

// A target that only records; its measures come from a font metric in twips.
class SnemalniCilj : public CiljRisanja
{
public:
    explicit SnemalniCilj(double visina = 16838 - 1440) : m_visina(visina) {}

    void nastavi(const QString &ime, const QVariant &vrednost) override;
    void klici(const QString &ime, const QVariant &argument) override;
    void novaStran() override;
    double sirinaBesedila(const QString &besedilo) const override;
    double visinaBesedila(const QString &besedilo) const override;
    double visinaStrani() const override { return m_visina; }

    // MojGDIfun: appends a record to the current list.
    void MojGDIfun(const QString &ime, int vrsta, const QVariant &argument);
    // Element 0: the set-up before the first page; then the pages.
    QList<SeznamRisanja> pregledStrani;
    SeznamRisanja tekoci;
    // Stores the current list as the next page (the first call stores the set-up).
    void shraniStran();
    // The last page is kept only when it holds more than one record.
    void zakljuci();

protected:
    void izpisi(const QString &) override {}
    void crta(QPointF, QPointF, bool) override {}

private:
    double m_visina;
};

// QPainter on a QPrinter (a PDF file or a printer).
class TiskalniCilj : public CiljRisanja
{
public:
    explicit TiskalniCilj(QPrinter &tiskalnik);
    ~TiskalniCilj() override;
    bool zacni(); // false when the printer cannot be opened
    void koncaj();
    void novaStran() override;
    double sirinaBesedila(const QString &besedilo) const override;
    double visinaBesedila(const QString &besedilo) const override;
    double visinaStrani() const override;

protected:
    void izpisi(const QString &besedilo) override;
    void crta(QPointF od, QPointF doTocke, bool pravokotnik) override;

private:
    void uporabi();
    QPrinter &m_tiskalnik;
    std::unique_ptr<QPainter> m_p;
};

// Replays a recorded list on a target: CurrentDX and CurrentRX by name, the
// others as property or method by their call type; errors are ignored.
void predvajaj(const SeznamRisanja &seznam, CiljRisanja &cilj);

constexpr double TwipovNaMm = 56.7;
inline int vTwipe(double mm)
{
    return int(mm * TwipovNaMm + (mm >= 0 ? 0.5 : -0.5));
}

} // namespace reporting
