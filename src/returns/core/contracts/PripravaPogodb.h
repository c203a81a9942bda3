#pragma once
// The payment orders of the contract payments of one income kind and run date, without
// their dialog: one order per recipient for his net pay and one per contribution or tax
// code for its sum, handed to the register of payment orders in one transaction.

#include "RegisterVirmanov.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace db
{
class Connection;
}

namespace returns
{

// The dialog's fields, with its defaults.
struct ParametriPripraveRek2 {
    QDate datumo;           // `Datumod`, the run date
    QString sd;             // income kind
    QString vrstaizplacila; // its name, the purpose of the orders
    bool naRacune = true;   // "Na račune zaposlenih"
    QString vp3 = QStringLiteral("A3329"), koda3 = QStringLiteral("GDSV");
    QString zapOd, zapDo;  // `Zap(0)`, `Zap(1)`
    bool prispevki = true; // "Za prispevke in davke"
    QString vp5 = QStringLiteral("A5000"), koda5 = QStringLiteral("PRCP");
    QString vp6 = QStringLiteral("A5200"), koda6 = QStringLiteral("TAXS");
};

// PAR(0..7) of the preparation: PAR(1) the payment condition, PAR(7) the employee
// condition, PAR(3) left for the payment date. Box texts reach the SQL quoted.
QVariantList parPripraveRek2(const ParametriPripraveRek2 &p);

struct IzidPripraveRek2 {
    bool uspeh = false;
    bool odpovedano = false;   // the operator did not want the orders a second time
    QString sporocilo, naslov; // a failure to show
    int nalogov = 0;
    QDate datum; // the date of the orders
    // The register is shown when the last set built holds orders (or, with no set
    // ticked, when there are employees).
    bool prikaziRegister = false;
};

class PripravaPogodb
{
public:
    PripravaPogodb(db::Connection &cnRV, db::Connection &cnPartner, const QString &davcnaPodjetja);

    // Lets window messages run once per row of a builder's query.
    std::function<void()> naVrstico;
    // Asked before writing when the register holds one of the orders already; true writes them again.
    std::function<bool(const QString &besedilo)> vprasaj;

    // The payment date: `datumi` of the first selected payment that has one, today otherwise.
    QDate datumPlacila(const QString &par1, const QDate &danes) const;
    QList<payments::PripravljenNalog> sestavi_RS2(const ParametriPripraveRek2 &p, const QVariantList &par);
    QList<payments::PripravljenNalog> sestavi_RS3(const ParametriPripraveRek2 &p, const QVariantList &par);

    // The Click of "&V redu ": the ticked sets into the register's ledger, all or none.
    IzidPripraveRek2 pripravi(const ParametriPripraveRek2 &p, payments::RegisterVirmanov &reg,
                              const QDate &danes = QDate::currentDate());

private:
    QString racunBanke(const QString &bankanak);

    db::Connection &m_cnRV;
    db::Connection &m_cnPartner;
    QString m_davcna;
};

} // namespace returns
