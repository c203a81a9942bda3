#pragma once
// The stages the register's two payment files are made of, each on its own: the
// orders as the files read them, the record and element writers, the changes an
// order takes as it goes into a file, and the notice of a written file. The
// register's file buttons (RegisterVirmanov::pisiTKDIS, zapisiXML) run them in order.

#include "Money.h"
#include "RegisterVirmanov.h"

#include <QDate>
#include <QString>

class QTextStream;

namespace db
{
class Connection;
}

namespace payments::virmani
{

// A text column of an order as the files read it: the stored text, and whether it was Null.
struct PoljeNaloga {
    QString s;
    bool nul = true;
    PoljeNaloga &operator=(const QString &t)
    {
        s = t;
        nul = false;
        return *this;
    }
};

struct NalogDatoteke {
    qlonglong kljuc = 0;
    PoljeNaloga zr, zrdob, dob1, dob2, dob3, ime1, ime2, ime3, model1, modcifra1, model2, modcifra2, namen1,
        sif2, sif3, kodanamena, valutacija;
    Money saldo;
};

// The number a package counter or the panel's text stands for: its leading digits.
qint64 stevilkaPaketa(const QString &besedilo);

// The fixed-width TKDIS file: the header and the total's records (CR LF after each)...
QString tkdisZacetek(const Podjetje &podjetje, const NastavitveDatoteke &n, qint64 skupajCentov,
                     qsizetype stevilo);
// ...the order's own changes as it goes in (the payer's account, model "99" for an empty reference)...
void popraviNalogTKDIS(db::Connection &cn, NalogDatoteke &v, const QString &racun);
// ...and its record, with its amount in cents and the processing date as ddmmyy.
QString tkdisNalog(const NalogDatoteke &v, qint64 centov, const QString &datum);
// "dd.mm.yyyy" as the TKDIS records date it: ddmmyy.
QString tkdisDatum(const QString &datumObdelave);

// The ZBSxml 2.0 file: the package number the panel shows ("000" or none: the first
// package) and the number the counter keeps after it...
struct PaketXML {
    QString stevilka; // six digits
    qint64 nosi = 1;
};
PaketXML paketXML(const QString &medij);
// ...the document up to the first order...
void xmlZacetek(QTextStream &tok, const QString &racunPlacnika, const QString &paket,
                const QString &datumPaketa);
// ...the order's own changes as it goes in (the payer's account, model "99", purpose "GDSV")...
void popraviNalogXML(db::Connection &cn, NalogDatoteke &v, const QString &racun, bool kodaNamena);
// ...its element; returns the amount it carries...
struct OkvirXML {
    QString refPredpona, racunPlacnika, datumObdelave; // the processing date as yyyy-MM-dd, or empty
    QDate danes;
    bool kodaNamena = false;
};
Money xmlNalog(QTextStream &tok, const NalogDatoteke &v, const OkvirXML &o);
// ...and the closing elements.
void xmlKonec(QTextStream &tok);

// The notice of a file written: its name, how many `kaj` ("VIRMANOV", "NALOGOV") and their total.
IzidDatoteke zapisanaDatoteka(const QString &ime, int stevilo, Money skupaj, const QString &kaj,
                              const QString &valuta);

} // namespace payments::virmani
