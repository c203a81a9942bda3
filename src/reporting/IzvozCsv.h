#pragma once
// A report written as a ";"-separated text file instead of printed: the lines
// of the heading sections, one line of column titles per body block and one
// line per body record, over the same recordsets, passes and copies as the
// print. The file appears only when the export completes; a failed or
// cancelled export leaves an earlier file of that name as it was.

#include <QString>
#include <QStringList>

namespace reporting
{

class Izpis;

class IzvozCsv
{
public:
    explicit IzvozCsv(Izpis &izpis) : m_i(izpis) {}

    struct Izid {
        bool zapisano = false; // the file is complete and in place
        bool napaka = false;
        QString opis;
    };
    // csv_izpis: the export into the file `imedat` (Windows-1250, CR LF).
    Izid csv_izpis(const QString &imedat);

    // The section routine of the export: heading sections ("GLAVA…") write their lines.
    void XSEKCIJA(const QString &sekcija, bool &zastavica);

private:
    void XDOKtisk(const QString &imedat);
    void CSVtelo(const QString &imedat);
    void CSVPostaviSirine(const QString &sekcija);
    void CSVPolja();
    void vrstica(int n);
    void pisi(const QString &vrstica);

    Izpis &m_i;
    QStringList m_naslovi;
    QByteArray m_vsebina;
};

} // namespace reporting
