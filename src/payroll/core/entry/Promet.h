#pragma once
// The month's input of a payroll run: pay lines (prometvp) and supplement lines
// (prometd). Every window of the data entry adds its lines through one writer,
// so that the fields, the audit columns and the binding of values are the same
// everywhere.

#include "Money.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace payroll
{

// The leading decimal number of a text: blanks are ignored, a point is the
// decimal point, the number ends at the first character that cannot continue
// it; a text without a number gives 0.
double preberiStevilo(const QString &besedilo);

// A text that sorts at or below a single blank counts as empty.
bool jePrazen(const QString &besedilo);

// What the data entry reads of an employee.
struct ZaposleniVnosa {
    QString oznaka, priimek, ime, strm, relacija, izravnava, oznakaaop, razmerje;
    QVariant strmVrednost; // strm as stored (Null stays Null)
    QDate prihod;
    int dobaLet = 0, dobaMes = 0, dobaDni = 0;
    bool aktiven = false;
    Money brutoura;
    static ZaposleniVnosa izVrstice(const db::Recordset &rs);
};

struct PlacilnaVrstica {
    QString delavec;
    QDate datumo;
    QString vp;
    QVariant nalog; // Null stays Null
    Money ur, procent;
    std::optional<Money> vrednost, osnova;
    QVariant dni;
    bool revizija = true; // the creation audit fields
};

struct DodatnaVrstica {
    QString delavec;
    QDate datumo;
    QString sifra;
    QVariant nalog;
    double stdni = 0;
    Money nadan, vrednost;
    bool revizija = true;
};

// Adds lines with statements prepared once; the caller holds the transaction.
class PisecPrometa
{
public:
    PisecPrometa(db::Connection &cn, const QString &uporabnik,
                 const QDateTime &zdaj = QDateTime::currentDateTime());
    ~PisecPrometa();
    PisecPrometa(const PisecPrometa &) = delete;
    PisecPrometa &operator=(const PisecPrometa &) = delete;
    void dodaj(const PlacilnaVrstica &v);
    void dodaj(const DodatnaVrstica &v);

private:
    void izvedi(int kateri, const char *sql, const QVariantList &vrednosti);
    const QString &datum(const QDate &d);
    db::Connection &m_cn;
    QString m_uporabnik;
    QDateTime m_zdaj;
    QString m_zdajBesedilo, m_datumBesedilo;
    QDate m_datum;
    // On SQLite each statement is prepared once for the whole import.
    struct Pripravljen;
    Pripravljen *m_pripravljen[2] = {nullptr, nullptr};
};

} // namespace payroll
