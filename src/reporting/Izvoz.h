#pragma once
// A report exported instead of printed, as a ";"-separated text file or as a
// spreadsheet workbook: the lines of the heading sections, one row of column
// titles per body block and one row per body record, over the same recordsets,
// passes and copies as the print. The file appears only when the export
// completes; a failed or cancelled export leaves an earlier file as it was.

#include "Izid.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace reporting
{

class Izpis;

class Izvoz
{
public:
    explicit Izvoz(Izpis &izpis) : m_i(izpis) {}

    // Done with the file in place; refused with no message when the operator cancelled;
    // failed with the error's description.
    struct Izid : rv::Izid {
        bool zapisano = false; // the file is complete and in place
    };
    // csv_izpis: the export into the file `imedat` (Windows-1250, CR LF).
    Izid csv_izpis(const QString &imedat);
    // The spreadsheet export into the workbook `datoteka`; the sheet that is
    // active at the end takes the name `imeLista` (cut and cleaned as sheet names must be).
    Izid xls_izpis(const QString &datoteka, const QString &imeLista);

    // A cell of the spreadsheet: a text, or a number with its number format.
    struct Celica {
        QVariant vrednost;
        QString oblika; // "@" text, a number format, or empty
        bool krepko = false;
    };
    struct List {
        QMap<int, QMap<int, Celica>> vrstice; // 1-based rows and columns
    };
    const QList<List> &listi() const { return m_listi; }

    // The section routine of the export: heading sections ("GLAVA…") write their lines.
    void XSEKCIJA(const QString &sekcija, bool &zastavica);

private:
    Izid izvozi(const QString &imedat);
    void XDOKtisk(const QString &imedat);
    void celica(int stolpec, const Celica &c);
    bool zapisiDelovnoKnjigo(const QString &datoteka, const QString &imeLista, QString &napaka) const;
    void CSVtelo(const QString &imedat);
    void CSVPostaviSirine(const QString &sekcija);
    void CSVPolja();
    void vrstica(int n);
    void pisi(const QString &vrstica);

    Izpis &m_i;
    QStringList m_naslovi;
    QByteArray m_vsebina;
    bool m_csv = true;
    QList<List> m_listi;
    int m_xVrstica = 0;
};

} // namespace reporting
