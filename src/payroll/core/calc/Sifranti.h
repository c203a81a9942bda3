#pragma once
// The code lists a run's calculation reads, loaded once per run into memory.

#include "Money.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <map>

namespace db
{
class Connection;
}

namespace payroll::calc
{

// A text field as the calculation compares it (Null gives an empty text).
inline QString besedilo(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}
inline Money znesek(const QVariant &v)
{
    return Money::fromVariant(v);
}

struct VrstaPlacila {
    QString sifra, ure_proc, sk_za_doh, sk_osnove, sk_prisp, tip, bon, pretmes, aoprek;
    Money procent, tock;
    bool procentPrazen = true;
};

struct ClanSkupine {
    QString sifra_p;
    bool placan = true;
};

struct Prispevek {
    QString sifra, tip, ben;
    Money procent;
    double procentShranjen = 0;
};

struct Razred {
    Money zg_meja;
    Money procent;
};

struct Olajsava {
    QString tip;
    Money znesek, procent;
};

struct PodatekPokojnine {
    Money vrednost;
    QString opisnipodatek;
};

class Sifranti
{
public:
    void nalozi(db::Connection &cn);

    std::map<QString, VrstaPlacila> vp;         // by code, in code order
    QHash<QString, QSet<QString>> skOsnov;      // base group -> member pay types
    QHash<QString, QList<ClanSkupine>> skPrisp; // contribution group -> codes in order of sifra_p
    QHash<QString, Prispevek> prisp;
    QList<Razred> davek;   // by procent ascending
    QList<Razred> davekna; // by zg_meja ascending
    QHash<QString, Olajsava> olajsave;
    QHash<QString, QString> odteg; // kind code -> tip
    QHash<QString, PodatekPokojnine> odpk;
    QHash<QString, Money> delproc; // employee + '\t' + pay type -> points

    const VrstaPlacila *vrsta(const QString &sifra) const;
    // The pay type marked for the minimum-wage difference (first by code), or null.
    const VrstaPlacila *vrstaMin() const;
    // Rate of the payroll-tax bracket a base falls into (0 when the scale is empty).
    Money stopnjaDavkaNaPlace(Money osnova) const;
};

} // namespace payroll::calc
