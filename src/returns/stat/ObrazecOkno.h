#pragma once
// What the two statistical-form windows share: the employee range and the cost
// centre with their pickers and checks, the run date and the payout date, the
// number boxes, the keys, the window memory and the hand-over of the built
// recordset to the report engine or the XML writer.

#include "db/Recordset.h"
#include "ui/ObsegOkvir.h"
#include "ui/PoselOkna.h"

#include <QDialog>
#include <QHash>
#include <QVariantList>
#include <functional>
#include <memory>

class LookupCombo;
class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;
class QGroupBox;

namespace returns::stat
{

class ObrazecOkno : public QDialog
{
    Q_OBJECT
public:
    ~ObrazecOkno() override;

    LookupCombo *Zap[2] = {};
    QLabel *NazivP[2] = {};
    LookupCombo *strm = nullptr; // strm(0)
    QLabel *Nazivstrm = nullptr; // Nazivstrm(0)
    QLineEdit *Datumod = nullptr, *mdatumizpl = nullptr;
    QPushButton *Dodaj = nullptr, *Preklici = nullptr, *CMDxml = nullptr;

    // The form data built last; the engine that received it keeps its own reference.
    std::shared_ptr<db::Recordset> rsObrazec;

protected:
    ObrazecOkno(const QString &ime, const QString &naslov, QWidget *parent);

    // The frames of the common boxes, for the windows' layouts.
    QGroupBox *okvirZaposleni() const { return m_okvirZap; }
    QGroupBox *okvirStrm() const { return m_okvirStrm; }
    QGroupBox *okvirDatuma() const { return m_okvirDatum; }
    QGroupBox *okvirIzplacila() const { return m_okvirIzpl; }
    // "Izvoz v XML formatu" with the XML button; a window may put its own boxes before it.
    QGroupBox *okvirXml() const { return m_okvirXml; }
    // The window's layout: the employees, the cost centre and the two dates in rows 0 to 2 of the
    // returned grid, which the window fills on from row 3, and the buttons below it.
    QGridLayout *postavitev();
    QLineEdit *stevilskoPolje(QWidget *stars, const char *ime, int decimalk);
    QPushButton *gumb(const char *ime, const QString &napis);
    // The focus order and the key handling of every field; called once the controls exist.
    void vrstniRed(const QList<QWidget *> &polja);
    // Opens the pickers' lists; errors leave a picker empty.
    void odpriSezname();

    // The run date of Datumod, invalid when the text is no date.
    QDate datumOd() const;
    // The beep and the focus back in Datumod when it holds no date.
    bool imaDatum();
    // "Izplačilo dne:" from the run of the date in Datumod.
    void preberiObracun();
    // The payout date of the run for the XML PAR(3): the date, empty when the run has none,
    // " " when there is no such run.
    QVariant izplaciloObracuna() const;
    // A box's number as the operator's number format reads it; 0 for anything else.
    static double stevilo(const QLineEdit *e);
    // The hand-over: the report engine with its FAX button hidden, or a new XML writer.
    void natisni(const QString &porocilo, const QVariantList &par);
    void zapisiXml(const QString &definicija, const QVariantList &par);
    // Runs a builder under the hourglass; a database error is named to the operator and gives false.
    bool gradi(const std::function<void()> &sestavi);
    // A database error of a build, named to the operator.
    void napakaGradnje(const std::exception &e);

    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // Busy while its command runs (events go through its progress window).
    rv::ui::PoselOkna *m_posel = nullptr;
    bool zapusti(QWidget *polje);
    bool preveriStrm();
    bool preveriDatum(QLineEdit *e);
    void izberi(LookupCombo *polje, db::Recordset &seznam, const QString &kljuc);

    QGroupBox *m_okvirZap = nullptr, *m_okvirStrm = nullptr, *m_okvirDatum = nullptr, *m_okvirIzpl = nullptr,
              *m_okvirXml = nullptr;
    QHash<QLineEdit *, int> m_stevilska; // box → decimals of its format
    QList<QWidget *> m_polja;
    db::Recordset m_zaposleni, m_nalogi;
    rv::ui::ObsegKod m_obsegZap;
};

} // namespace returns::stat
