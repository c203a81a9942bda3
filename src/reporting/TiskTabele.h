#pragma once
// The table of a body block: column layout from the heading texts, headings,
// one row per record, running totals of the "S"/"S2" columns, the page-end
// test with the headings repeated after a break, and the totals line.
// Section lines and page headers come in through hooks.

#include "Risanje.h"
#include "XmlIzraz.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>

namespace reporting
{

class TiskTabele
{
public:
    using Kljuc = std::function<QString(const QString &sekcija, const QString &kljuc)>;
    TiskTabele(Kljuc kljuc, CiljRisanja &cilj, OkoljeIzraza okolje);

    // Runs after a page break began the next page (GLAVA0, then GLAVA).
    std::function<void()> poNoviStrani;

    void DOKPostaviSirine(const QString &sekcija);
    void dokPolja();
    double pt(const QString &besedilo, double X, double s, double sep);
    // The page-end test for `vrstic` lines; true when a new page was begun.
    bool Nova_stran(int vrstic, double &vrh);
    // Block n: headings, rows over the block's recordset, totals.
    void blok(int n);

    int stevecStrani = 1;
    QVector<double> sirine;
    QVector<QString> naslovi;
    QVector<QVariant> vsote;
    double razmik = 0, leviRob = 0, desniRob = 0;

private:
    void vrstica(int n);
    void pisava(const QString &sekcija);
    QString kljuc(const QString &s, const QString &k) const { return m_kljuc(s, k); }

    Kljuc m_kljuc;
    CiljRisanja &m_cilj;
    OkoljeIzraza m_okolje;
    QString m_polja;
    double m_dnoVrstice = 0;
};

} // namespace reporting
