#pragma once
// "PODATKI ZA DOHODNINO - DODATNO POKOJNINSKO ZAVAROVANJE": the premium rows of the
// insured persons, held only while the window is open, gathered for a period or read
// from an earlier file, corrected in the grid and written as virpn2.dat.

#include "Sifrant.h"
#include "pension/Virpn2.h"
#include "ui/PoselOkna.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace returns::pension
{

class PremijeRazsiritev;

class sifdohpokdisk : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifdohpokdisk(QWidget *parent = nullptr);

    static codelists::Nastavitve nastavitve(db::Connection *vrstice);

    // Opened from the preparation: the file's name and the rows of the period of the
    // payers asked for added.
    struct Vhod {
        QString datoteka;
        QDate od, doDatuma;
        bool zaposleni = false, podjetje = false;
    };
    void sprejmi(const Vhod &vhod);

    // Adds the period's rows of the payers asked for; a payer whose premiums of an
    // overlapping period the rows already hold is skipped, and the operator told.
    void citajRS(const QDate &M_datumod, const QDate &M_datumdo, int Chkz, int Chkp);
    // One row, or its amounts added to the row of the same tax number.
    void pisiVR(const QString &Zdavcna, const QString &FDAVCNA, const QString &Mnaziv, const QString &MDZ,
                const QString &MLL, const QString &Mime, Money MZNESEK, Money MPRISP,
                const QString &mdatumkon, const QString &mdatumizstop);

    void Command1_Click(); // "Včitaj podatke"
    void Command2_Click(); // "Pripravi VIRPN2"
    void Command3_Click(); // "Izpiši vsebino"
    // The rows as the grid shows them (its order and filter).
    QList<VrsticaVirpn2> vrstice();
    // The file the import asks for (tests answer it); an empty text is a cancelled dialog.
    static std::function<QString(const QString &zacetnaMapa)> &izbiraUvoza();

    QGroupBox *Frame1 = nullptr;
    QLineEdit *ime = nullptr;
    QCheckBox *Chkdisk = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QLabel *LS = nullptr;

private:
    sifdohpokdisk(PremijeRazsiritev *r, QWidget *parent);
    PremijeRazsiritev *m_r = nullptr;
    // Busy while a build or an import lets events through; a preparation handed meanwhile waits.
    rv::ui::PoselZVhodi<Vhod> *m_posel = nullptr;
    void vzemi(const Vhod &vhod);
    // The payers ('D', 'P') of the periods already added.
    struct Dodano {
        QChar placnik;
        QDate od, doDatuma;
    };
    QList<Dodano> m_dodano;
    // Each person's contributions of a period count once, whichever payers a run adds.
    PrispevkiDodani m_prispevki;
    void izprazni();
};

} // namespace returns::pension
