#pragma once
// The code lists a REK-1 return reads, once per return: contribution and tax
// codes, pay types, income-tax groups, and the run's contribution rows summed by code.

#include "Money.h"
#include "Prispevki.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <map>

namespace db
{
class Connection;
}

namespace returns::rek1
{

struct Rek1Sifrant {
    struct Prispevek {
        QVariant procent, ziro, naziv;
        QString tip, ben;
        bool benNull = true;
    };
    struct Vrsta {
        QString tip, bon, skPrisp, aoprek;
    };
    struct Vsota {
        Money placani, neplacani;
        bool najdena = false;
    };
    // Ordered by code: every list without an order of its own is read in ascending code.
    std::map<QString, Prispevek> prisp;
    QHash<QString, Vrsta> vp;
    QHash<QString, QString> doh;
    std::map<QString, Vsota> poSifri;

    void beri(db::Connection &cn);
    // The employer list: `tip` 2 or 4 and `ben` set and not "D".
    static bool delodajalcev(const Prispevek &p)
    {
        return (p.tip == payroll::tipPrispevka::NaBruto || p.tip == payroll::tipPrispevka::ObcinskiNaBruto) &&
               !p.benNull && p.ben != payroll::benPodaljsano;
    }
};

} // namespace returns::rek1
