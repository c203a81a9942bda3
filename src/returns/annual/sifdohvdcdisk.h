#pragma once
// The dependants window: the rows of VIRVDC.DAT held only while the window is
// open, built from the employees' dependants or read from an earlier file,
// corrected in the grid and written through the checking writer.

#include "Sifrant.h"
#include "annual/DohodninaVIRVDC.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace returns::annual
{

class VDCRazsiritev;

class sifdohvdcdisk : public codelists::Sifrant
{
    Q_OBJECT
public:
    explicit sifdohvdcdisk(QWidget *parent = nullptr);

    static codelists::Nastavitve nastavitve(db::Connection *vrstice);
    // The year box of a window opened on `danes`: the previous year's two digits.
    static QString privzetoLeto(const QDate &danes);
    // The file-name box from the company's `pottkdis`.
    static QString privzetaDatoteka(const QString &pottkdis, const QString &delovniImenik);

    // Drops every row and shows the empty grid.
    void ODPRIRS();
    // Appends the lines of the import file.
    void citajtxt();
    void Command1_Click(); // "Včitaj podatke"
    void Command2_Click(); // "Pripravi VIRVDC.DAT"
    void Command3_Click(); // "Kreiraj podatke"
    void Command4_Click(); // "Izpis vsebine"
    // The file the import asks for (tests answer it); an empty text is a cancelled dialog.
    static std::function<QString(const QString &zacetnaMapa)> &izbiraUvoza();

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QLineEdit *leto = nullptr, *IME = nullptr;
    QCheckBox *Chkdisk = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QString imeUvoza;

private:
    sifdohvdcdisk(VDCRazsiritev *r, QWidget *parent);
    VDCRazsiritev *m_r = nullptr;
    void dodaj(const QList<VrsticaVDC> &vrstice);
};

} // namespace returns::annual
