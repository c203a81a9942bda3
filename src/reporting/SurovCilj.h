#pragma once
// The drawing target of a report printed as raw text on a line printer: the
// engine's positions in twips become lines and columns of a fixed grid, and
// every finished line goes with CR LF into the printer's raw job. Lines and
// pictures have no place on such a printer and are left out.

#include "Risanje.h"
#include "Surovo.h"

namespace reporting
{

class SurovCilj : public CiljRisanja
{
public:
    // Grid of a line printer: 10 characters an inch, 6 lines an inch.
    static constexpr double SirinaZnaka = 144;
    static constexpr double VisinaVrstice = 240;

    // `vrstic` lines a page; the callers have converted the texts by the definition's CP.
    SurovCilj(SurovoTiskanje &surovo, int vrstic);

    // Positions snap to whole lines: the small steps of drawn rules have no place on a line printer.
    void nastavi(const QString &ime, const QVariant &vrednost) override;
    void klici(const QString &ime, const QVariant &argument) override;
    void novaStran() override;
    double sirinaBesedila(const QString &besedilo) const override;
    double visinaBesedila(const QString &besedilo) const override;
    double visinaStrani() const override { return m_vrstic * VisinaVrstice; }
    double sirinaStrani() const override { return 255 * SirinaZnaka; }
    bool slika(const QString &, double, double, double, double) override { return false; }
    void rtf(const QString &, const QRectF &, int, int) override {}

    // Printer codes go into the job after the lines written so far, and end it.
    void kode(const QString &kode);
    // Text straight into the job after the lines written so far.
    void surovo(const QString &besedilo);
    // Writes the line still being filled.
    void zakljuci();

protected:
    void izpisi(const QString &besedilo) override;
    void crta(QPointF, QPointF, bool) override {}

private:
    void izpisiVrstico();
    SurovoTiskanje &m_surovo;
    int m_vrstic;
    QString m_vrstica;     // the line being filled
    int m_trenutna = 0;    // its line number on the page
    bool m_odprta = false; // something was placed on it
};

} // namespace reporting
