#pragma once
// The frame of the five group-entry dialogs: an employee range with names
// and a drop-down list, a run-date box, a code box with its name, value
// boxes, the action, the mass delete and cancel. Enter moves on, the field
// values are remembered for the day. Each member names what it shows and
// does its own action.

#include "Money.h"
#include "db/Recordset.h"
#include "entry/SkupinskiVnos.h"
#include "ui/GridR.h"
#include "ui/PoselOkna.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SkupinskiOkvir : public QWidget
{
    Q_OBJECT
public:
    enum class Koda { Brez, VrstaPlacila, Dodatek };
    struct Vrednost {
        const char *ime, *napis;
    };
    struct Nastavitve {
        const char *naslov;
        bool datum = true;
        Koda koda = Koda::VrstaPlacila;
        QList<Vrednost> vrednosti;
        const char *akcija = "&Dodaj";
        bool brisi = true;
        const char *okvirVrednosti = "Vrednosti:";
    };

    // The action of the member (its button's click).
    virtual void dodaj_Click() = 0;

    QGroupBox *Frame3, *Frame7, *Frame4, *Frame1;
    LookupCombo *Zap[2];
    QLabel *NazivP[2];
    QLineEdit *Datumod = nullptr;
    LookupCombo *vp = nullptr;
    QLabel *Nazivvp = nullptr;
    QList<QLineEdit *> vrednosti;
    QPushButton *Dodaj, *Preklici, *brisi = nullptr;

    QLineEdit *polje(const QString &ime) const;
    // The range as the operator left it, and the run date (invalid when none).
    payroll::Obseg obseg() const;
    QDate datum() const;
    // Re-runs every box's check; false when one refuses (the focus goes there).
    bool preveriVse();

protected:
    SkupinskiOkvir(const Nastavitve &n, QWidget *parent);
    // Busy while a group command runs (its progress window lets events through).
    rv::ui::PoselOkna *m_posel = nullptr;
    // Opens the lists and restores today's values; members call it at the end of their constructor.
    void nalozi();
    // Actions: run-date check (beep, focus) and the period start; false when refused.
    bool zacniAkcijo();
    void koncajAkcijo(const QString &besedilo);
    // The mass delete of a member with a code box: question, delete, message.
    void masovnoBrisi(const QString &vprasanje, payroll::Tabela tabela, const QString &konec);
    // The add command of a member that adds lines: the run-date check, value
    // boxes that hold no number set to 0, an empty upper bound taken from the
    // lower one (the box shows it), then `delo` (returns the lines added);
    // an error is reported and the window stays; else `konec` + the count.
    void dodajVrstice(std::initializer_list<const char *> stevilcnaPolja, const std::function<int()> &delo,
                      const QString &konec);
    // A value box as currency (0 when not a number).
    Money vrednost(const QString &ime) const;
    virtual void poKodi() {}
    bool jePrazenZap1() const;

    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

    bool preveriZap(int i);
    bool preveriDatum();
    bool preveriKodo();
    void preveriVrednost(QLineEdit *e);
    void spustniZap(int i);
    void spustniKodo();

    db::Recordset seznamZaposlenih, seznamKod, iskalnikZaposlenih, iskalnikKod;
    Nastavitve m_n;
};
