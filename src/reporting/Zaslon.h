#pragma once
// The preview window: shows one recorded page of a report at a time, zoomed
// as the report window asked, and prints a page or the whole document by
// replaying the recorded drawing on the chosen printer.

#include "Preklic.h"
#include "Risanje.h"

#include <QImage>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace reporting
{

class Zaslon : public QWidget
{
    Q_OBJECT
public:
    explicit Zaslon(QWidget *parent = nullptr);

    bool Lezece = false;
    // The recorded pages: element 0 the set-up, then page 1, 2, ...
    QList<SeznamRisanja> pregledStrani;
    // The paper in twips and the zoom the preview was prepared with.
    QSizeF papir{11906, 16838};
    double povecava = 1;
    // The file a print on the "PDF" printer writes; empty: the operator is asked.
    QString datotekaPdf;
    // The cancel of the run that prepares the pages: closing the preview stops that run, no other.
    rv::Preklic preklic;

    // Shows page p (1 … number of pages) and writes its number into Label1.
    void prikaziStran(int p);
    // Page p drawn as an image at the preview's zoom (96 dots per inch at 100 %).
    QImage slikaStrani(int p) const;
    // Prints pages od … do onto the printer chosen in Comboprt; false with the
    // error shown when the printer cannot be opened.
    bool natisni(int od, int doStrani);

    QScrollArea *okvir = nullptr;
    QLabel *Picture1 = nullptr;
    QComboBox *Comboprt = nullptr;
    QScrollBar *Strani = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Natisni = nullptr;
    QPushButton *NatisniVse = nullptr;
    QPushButton *Zapri = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
};

} // namespace reporting
