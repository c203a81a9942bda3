#pragma once
// The preparation of payment orders from one calculated run, without its
// window: each builder returns the orders it prepared, and `pripravi` runs
// the ticked builders in their fixed order and hands their orders to the
// register in one transaction, so a failing builder leaves the register as
// it was.

#include "Izid.h"
#include "RegisterVirmanov.h"
#include "Zahteva.h"
#include "calc/NetoIzplacilo.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace db
{
class Connection;
}

namespace payroll
{
struct Prispevek;
}

namespace payments
{

// The window's fields, with the window's defaults.
struct ParametriPriprave {
    QDate datumo;
    bool neto = true, materialni = true; // "Neto", "Mat.stroški"
    bool poBankah = false;               // "Priprava nalogov po seznamih za banke"
    payroll::calc::Obseg banke;
    QString vp1 = QStringLiteral("A4029"), koda1 = QStringLiteral("SALA");
    bool matPosebejBanke = true;
    QString vp2 = QStringLiteral("A3229"), koda2 = QStringLiteral("SALA");
    bool naRacune = true; // "Priprava nalogov na račune zaposlenih"
    payroll::calc::Obseg zaposleni;
    QString vp3 = QStringLiteral("A4029"), koda3 = QStringLiteral("SALA");
    bool matPosebej = true;
    QString vp4 = QStringLiteral("A3229"), koda4 = QStringLiteral("SALA");
    bool prispevki = true;
    QString vp5 = QStringLiteral("A5000"), koda5 = QStringLiteral("PRCP");
    QString vp6 = QStringLiteral("A5200"), koda6 = QStringLiteral("TAXS");
    bool odtegljaji = true;
    QString vp7 = QStringLiteral("A4011"), koda7 = QStringLiteral("ANNY");
    bool matGorDol = false, refundacije = false;
    QString vpref = QStringLiteral("A4329"), kodaref = QStringLiteral("REFU");
};

// What the preparation came to: the orders handed over (`zapisov`), or why it did not
// run: the run's date has none (a refusal of the date field: the window takes the
// operator back to it), its data refuse it, the ledger failed, or the operator chose
// to keep the earlier set (refused with nothing to tell).
struct IzidPriprave : rv::Izid {
    // The window shows the register when the last builder prepared orders (or none ran).
    bool prikaziRegister = false;
};

class PripravaNalogov
{
public:
    PripravaNalogov(db::Connection &cnRV, db::Connection &cnPartner, const Podjetje &podjetje,
                    int zaokrZnesek);

    // The run header and the texts the builders share; false when there is no run.
    bool beriObracun(const QDate &datumo);
    const QDate &datumi() const { return m_datumi; }
    const QDate &datump() const { return m_datump; }
    // "MAREC  2008": the month in capitals, two blanks, the year.
    static QString obdobje(const QDate &datum);

    QList<PripravljenNalog> sestavi_RS1(const ParametriPriprave &p);
    QList<PripravljenNalog> sestavi_RS2(const ParametriPriprave &p);
    QList<PripravljenNalog> sestavi_RS3(const ParametriPriprave &p);
    QList<PripravljenNalog> sestavi_RS3sp(const ParametriPriprave &p, const QString &oznakaZasebnika);
    QList<PripravljenNalog> sestavi_RS4(const ParametriPriprave &p);
    QList<PripravljenNalog> sestavi_RSMAT(const ParametriPriprave &p);
    QList<PripravljenNalog> sestavi_RSREF(const ParametriPriprave &p);

    // The Click of "&V redu ": the ticked builders into the register's ledger. When
    // orders of the same run and kinds are there and not yet in a file for the bank,
    // `vprasaj` decides whether the new set replaces them (without it: stop). It stays a
    // question asked in the middle: its answer decides how the run goes on.
    IzidPriprave pripravi(const ParametriPriprave &p, RegisterVirmanov &reg);
    std::function<bool(const QString &besedilo, const QString &naslov)> vprasaj;

private:
    struct Partner {
        bool najden = false;
        QString naziv, ulica, kraj, ziro;
    };
    Partner partner(const QString &idepa);
    QString davcneStevke() const;
    // The order of a contribution code of the list.
    PripravljenNalog nalogPrispevka(const payroll::Prispevek &pr, const QString &model1,
                                    const QString &modcifra1, Money m, const ParametriPriprave &p) const;
    // The run's contribution and tax rows summed per code.
    QHash<QString, Money> vsotePoSifrah();
    QString brezA() const;

    db::Connection &m_cnRV;
    db::Connection &m_cnPartner;
    Podjetje m_podjetje;
    int m_zaokr;
    QDate m_datumo, m_datumi, m_datump;
    QString m_opis, m_tip, m_obdobje, m_letoMesec;
    QHash<QString, Partner> m_partnerji;
    // The window's events run between rows, at most every few hundredths of a second.
    void odziv();
    QElapsedTimer m_odziv;
};

} // namespace payments
