#pragma once
// The envelope windows: `kuverta` over the partner list and `kuvertadel` over
// an employee list, the list handed over through the window register.

#include "KuvertaPostavitev.h"
#include "VhodiOken.h"
#include "db/Recordset.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPainter;
class QPushButton;
class QScrollBar;

namespace reporting
{
class CiljRisanja;
}

namespace partners
{

class Kuverta : public QWidget
{
    Q_OBJECT
public:
    explicit Kuverta(VrstaKuverte vrsta, QWidget *parent = nullptr);

    VrstaKuverte vrsta() const { return m_vrsta; }
    db::Recordset *rs() const { return m_rs.get(); }
    // The list, taken before the window first shows it.
    using Vhod = app::VhodSeznama;
    static constexpr bool vhodPredPrikazom = true;
    void sprejmi(const Vhod &vhod);
    // The layout as the controls hold it.
    PostavitevKuverte postavitev() const;
    // The address lines the preview shows and their positions in its pixels.
    const QList<VrsticaKuverte> &predogled() const { return m_predogled; }
    // The file the "PDF" printer writes; empty: the operator chooses it.
    QString pdfDatoteka;
    // Where the envelopes are drawn in place of the printer, one page each
    // (a recording target for measurements); nullptr: the printer.
    reporting::CiljRisanja *cilj = nullptr;

    QGroupBox *Frame4;
    QLineEdit *TextDX, *TextDY, *TextLEFT, *TextTOP;
    QScrollBar *VScrollDX, *VScrollDY, *VScrollleft, *VScrollTOP;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3;
    QComboBox *Comboprt;
    QPushButton *Command1;
    QScrollBar *RECPOZ;
    QWidget *Picture1;
    QPushButton *izpis, *VSE, *konec;

    // Prints the current addressee and moves on below the last row; false
    // when the envelope failed (the message has been shown).
    bool Izpis_Click();
    void VSE_Click();
    void Command1_Click();
    void prikaz();
    void PRIKAZ1();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void nastaviRs(std::shared_ptr<db::Recordset> rs);
    void odpri();
    void postaviPozicijo();
    void stikalo(QCheckBox *spremenjen, QCheckBox *drugi);
    void preveriRob(QLineEdit *polje, QScrollBar *drsnik);
    void narisi(QWidget *platno);
    QList<VrsticaKuverte> risiPredogled(QPainter &p) const;

    VrstaKuverte m_vrsta;
    std::shared_ptr<db::Recordset> m_rs;
    QFont m_pisavaPredogleda;
    double m_sirinaStraniTwip = 11906;
    double m_sirinaSkatle = 0; // preview box width in pixels
    double m_mmSirina = 230, m_mmVisina = 110;
    bool m_odprto = false;
    bool m_vPravilu = false;
    QList<VrsticaKuverte> m_predogled;
};

} // namespace partners
