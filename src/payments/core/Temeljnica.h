#pragma once
// The journal voucher of a run: the lines for the general ledger, built from
// the account settings (`deftem`) and the run's calculated rows. The walks of
// line codes are tables of data; the line writers decide from the settings
// whether an amount is a line of its own or goes into the code's total.

#include "Izid.h"
#include "Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace db
{
class Connection;
}

namespace payments
{

// One voucher line (the ten fields of the voucher-line set).
struct VrsticaTemeljnice {
    QString zap, sifra;
    QDate datum;
    QString opis, konto, strm;
    Money breme, dobro;
    QVariant idepa, stevdok; // only on per-employee lines
};

// The account settings of one line code; an account that is Null is invalid.
struct NastavitevKonta {
    QString sifra, opis;
    QVariant vbreme, vdobro;
    bool vbremepostrm = false, vdobropostrm = false;
    QString oznaka;
};

// A value longer than its field stops the build.
struct PredolgaVrednost {
    QString sporocilo;
};

// The line writers with the running totals of the code being processed.
class PisecTemeljnice
{
public:
    PisecTemeljnice(const QDate &datum, bool poStrm) : m_datum(datum), m_poStrm(poStrm)
    {
        m_letoMesec = datum.toString(QStringLiteral("yyyyMM"));
    }
    NastavitevKonta konto;
    Money skupajBreme, skupajDobro;
    QList<VrsticaTemeljnice> vrstice;

    void pisiStrm(Money znesek, const QVariant &nalog, const QString &sifra, const QString &zap = {});
    void pisiDelavec(Money znesek, const QVariant &oznakaaop, const QString &sifra, const QString &zap = {});
    void pisiDelavecVbreme(Money znesek, const QVariant &oznakaaop, const QString &sifra,
                           const QString &zap = {});
    void pisiSkupaj(const QString &sifra, const QString &zap = {});

private:
    void dodaj(const QString &sifra, const QString &zap, const QString &konto, const QString &strm,
               Money breme, Money dobro, const QVariant &idepa = {}, const QVariant &stevdok = {});
    QDate m_datum;
    bool m_poStrm;
    QString m_letoMesec;
};

struct IzbiraTemeljnice {
    QDate datum;
    bool vpSorazmerno = false, dodatkiSorazmerno = false, prispevkiSorazmerno = false;
    bool poDelavcih = false, poStrm = true;
    bool zasebnik = false; // the self-employed owner's voucher instead of the salary voucher
};

// The voucher built, or refused (a value too long for its field: no lines then).
struct Temeljnica : rv::Izid {
    QList<VrsticaTemeljnice> vrstice; // sorted by `zap`
    QString tip = QStringLiteral("P"), opis = QStringLiteral(" ");
};

// The salary voucher (or the owner's) of the run on `izbira.datum`.
Temeljnica sestaviTemeljnico(db::Connection &cn, const IzbiraTemeljnice &izbira);
// The pension-premium voucher, sorted by cost centre.
Temeljnica sestaviTemeljnicoPok(db::Connection &cn, const QDate &datum);
// The hour-balancing voucher, sorted by cost centre.
Temeljnica sestaviTemeljnico39(db::Connection &cn, const QDate &datum, bool poStrm);

// "Na dan: " + the date box's text + three blanks, CR LF, then "ZA " and the
// month (the run's description for kinds D and R), two blanks, the year, CR LF.
QString naslovTemeljnice(const QString &datumBesedilo, const QDate &datum, const QString &tip,
                         const QString &opis);

} // namespace payments
