#pragma once
// "Dopisi": a letter to the current partner of the partner list, or to it and
// every partner after it. The letter is an RTF file edited in the window's
// panel; the report window prints it through a "POR_DOPIS" definition, given
// the partner's number, the letter's file name and the partner's fax number.
// The partner list hands over its recordset as the property "rs".

#include "VhodiOken.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "ui/PoselOkna.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class PloscaRtf;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace partners
{

class DOPISI : public QWidget
{
    Q_OBJECT
public:
    explicit DOPISI(QWidget *parent = nullptr);

    db::Recordset *rs() const { return m_rs.get(); }
    // The partner list, taken before the window first shows it.
    using Vhod = app::VhodSeznama;
    static constexpr bool vhodPredPrikazom = true;
    void sprejmi(const Vhod &vhod);
    // The letter definitions listed, in the order of Combotip's item data.
    const QStringList &definicije() const { return m_definicije; }

    QGroupBox *Partner;
    QLabel *Label1[4];
    QWidget *Adodc1;
    QLabel *napisAdodc1;
    QToolButton *prvi, *prejsnji, *naslednji, *zadnji;
    QGroupBox *Klavzula;
    PloscaRtf *plosca;
    QPushButton *OKRTF;
    QLabel *Label2;
    QComboBox *Comboprt;
    QComboBox *Combotip;
    QPushButton *izpis;
    QToolButton *Image2, *Image3;
    QPushButton *VSE, *konec;

    // Hands the current partner's letter to the report window, to be shown, printed or previewed
    // when the window takes it; false when there is no partner or no definition to hand over.
    bool Izpis_Click(reporting::frmOTISK::Dejanje dejanje = reporting::frmOTISK::Dejanje::Pokazi);
    void Image2_Click();
    void Image3_Click();
    void VSE_Click();

protected:
    bool event(QEvent *e) override;

private:
    // Busy while letters are handed to the print window (events go through meanwhile).
    rv::ui::PoselOkna *m_posel = nullptr;
    void nastaviRs(std::shared_ptr<db::Recordset> rs);
    void odpri();
    void prikazi();
    void premakni(int kam);
    bool natisni(bool predogled);

    std::shared_ptr<db::Recordset> m_rs;
    QStringList m_definicije;
    bool m_odprto = false;
};

} // namespace partners
