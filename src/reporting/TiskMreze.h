#pragma once
// The grid print without its window: measures every column against its
// caption and all its values, prints a header on every page (logo text, date,
// page number, title, captions between two rules) and one line per record,
// on any drawing target in twips.

#include "Mreza.h"
#include "Risanje.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QVector>

namespace db
{
class Recordset;
}

namespace reporting
{

class TiskMreze
{
public:
    // The page: printable width and height, and the width of the whole sheet.
    struct Stran {
        double sirina = 0, visina = 0, sirinaPapirja = 0;
    };
    TiskMreze(CiljRisanja &cilj, Stran stran, Mreza mreza, db::Recordset &rs);

    QFont pf{QStringLiteral("Arial CE"), 10};
    QString Naslov;
    QString logoTekst;
    QDate danes = QDate::currentDate();

    void SETFONT();
    // Column widths and the table width (a gap after the last column included).
    void PostaviSirine();
    // True when the table, as measured, does not fit the printable width.
    bool preSiroka() const { return m_stran.sirina < skupnaSirina; }
    // The whole document: the first header, the rows with page breaks. The
    // table is limited to the printable width, so nothing passes the page.
    void tiskaj();
    void glava();
    void PisiVrstico();

    QVector<double> sirine;
    double razmik = 0;
    double skupnaSirina = 0;
    int stran = 0;

    // True when column i ends within the printable width; a column that does not
    // is left out whole, caption and values.
    bool stojiNaStrani(int i) const;

private:
    QString celica(int i) const;
    void crta();
    CiljRisanja &m_c;
    Stran m_stran;
    Mreza m_mreza;
    db::Recordset &m_rs;
};

// The cell text as the print measures and prints it.
QString besediloTiska(const StolpecMreze &s, const db::Recordset &rs);

} // namespace reporting
