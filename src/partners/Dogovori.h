#pragma once
// "Dogovori": the dated notes of the arrangements made with the partner that
// was current in the partner list when the window opened. The grid lists them
// oldest first; the current note's body is edited in the rich-text panel.
// Changes are held until another note becomes current, "&Posodobi", a new
// note, a save of the text to a file or the closing; "P&rekliči" drops them.

#include "VhodiOken.h"
#include "db/Recordset.h"
#include "ui/PredZapiranjem.h"

#include <QMainWindow>
#include <QPointer>

class PloscaRtf;
class QGroupBox;
class QPushButton;
class QTableView;

namespace db
{
class RecordsetModel;
}

namespace partners
{

class Dogovori : public QMainWindow, public rv::ui::PredZapiranjem
{
    Q_OBJECT
public:
    explicit Dogovori(QWidget *parent = nullptr);

    // The partner the notes belong to, read once when the window opens.
    const QString &partner() const { return m_partner; }
    // The partner list, taken before the window first shows it.
    using Vhod = app::VhodSeznama;
    static constexpr bool vhodPredPrikazom = true;
    void sprejmi(const Vhod &vhod) { m_seznam = vhod.seznam; }
    db::Recordset rs; // the partner's notes

    QTableView *Tabela;
    QGroupBox *okvirTabele; // its caption: the partner's number and name
    QPushButton *Novi, *OK, *Preklici;
    QGroupBox *Klavzula;
    PloscaRtf *plosca;

    void NoviDogovor();
    // Writes every pending change of the notes; false when the database refused them.
    bool OK_Click();
    // The program's end and a company switch keep the notes as the window's own close does.
    bool zapriKljub(rv::ui::Zapiranje) override { return OK_Click(); }
    void Preklici_Click();
    // The current note through the report window ("DOK_DOG").
    void mnutisk_Click();
    // The partner's notes through the partner list report.
    void Natisni_Click();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void odpri();
    bool naVrstici() const;
    // The box's text into the current note, when it was changed.
    void prenesiBesedilo();
    void prikaziBesedilo();
    void koncajUrejanjeCelice();
    QString faks() const;

    std::shared_ptr<db::Recordset> m_seznam; // the partner list's recordset
    db::RecordsetModel *m_model = nullptr;
    QString m_partner;
    bool m_odprto = false;
    bool m_nalagam = false;
};

} // namespace partners
