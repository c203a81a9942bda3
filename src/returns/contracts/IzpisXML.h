#pragma once
// "Priprava XML za uvoz v e-davke": the run date and the period of the self-employed
// person's contribution return; prints it ("POR_obracun") or writes it as XML ("XML_OPSVZ").

#include "contracts/ZapisOPSVZ.h"

#include <QDate>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace returns
{

class IzpisXML : public QWidget
{
    Q_OBJECT
public:
    explicit IzpisXML(QWidget *parent = nullptr);

    QLineEdit *datum = nullptr, *Datumod = nullptr, *Datumdo = nullptr, *razlog = nullptr,
              *DatumPrviDan = nullptr, *DatumPolnicasOD = nullptr, *DatumPolnicasDO = nullptr,
              *DatumKrajsicasOD = nullptr, *DatumKrajsicasDO = nullptr, *sifrazadrzanosti = nullptr,
              *sifrainvalidnosti = nullptr, *Datumprijave = nullptr, *vrstadokumenta = nullptr;
    QPushButton *pripraviXML = nullptr, *Izpis = nullptr, *Preklici = nullptr;

    // The proposals of an opening on `danes`: the last day of the previous month and its period.
    void predlagajDatume(const QDate &danes);
    PoljaOPSVZ polja() const;
    // True prints the return, false writes the XML.
    void pripravi(bool naTiskalnik);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QList<QLineEdit *> datumska() const;
    void obdobjeIzDatuma();
};

} // namespace returns
