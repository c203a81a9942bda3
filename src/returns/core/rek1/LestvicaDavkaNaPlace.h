#pragma once
// The payroll-tax scale and the sorting of payroll-tax rows into its brackets:
// each row goes to the first bracket whose upper limit is not below its base,
// the brackets taken in ascending limit; a base above every limit belongs to the
// last bracket, so no row's tax is lost from the totals.

#include "Money.h"

#include <vector>

namespace db
{
class Connection;
}

namespace returns
{

struct RazredDavka {
    Money zgMeja;
    Money procent;
    int stevilo = 0;
    Money osnova;
    Money davek;
    Money neplacano; // the tax still to pay of a recalculation
};

class LestvicaDavkaNaPlace
{
public:
    LestvicaDavkaNaPlace() = default;
    explicit LestvicaDavkaNaPlace(std::vector<RazredDavka> razredi);
    // The brackets of `davekna` in ascending `zg_meja`.
    static LestvicaDavkaNaPlace beri(db::Connection &cn);

    // Counts a row into its bracket; returns the bracket's index, -1 without brackets.
    int razvrsti(Money osnova, Money davek, Money neplacano = Money());
    int najdiRazred(Money osnova) const;
    const std::vector<RazredDavka> &razredi() const { return m_razredi; }
    bool prazna() const { return m_razredi.empty(); }

private:
    std::vector<RazredDavka> m_razredi;
};

} // namespace returns
