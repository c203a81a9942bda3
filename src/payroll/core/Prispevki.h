#pragma once
// The list of contribution and tax codes (table prisp) as every reader takes it: one record, one
// statement, and the kinds and codes the calculation and the forms single out, named once.

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QVariant>

namespace db
{
class Connection;
}

namespace payroll
{

// The kind of a code (prisp.tip, copied to every contribution row as prometp.tip), as the code
// list's entry prompt names them.
namespace tipPrispevka
{
inline constexpr QLatin1String IzBruta("1");         // a contribution withheld from gross pay
inline constexpr QLatin1String NaBruto("2");         // a contribution paid on top of gross pay
inline constexpr QLatin1String ObcinskiIzBruta("3"); // a municipal one from gross pay
inline constexpr QLatin1String ObcinskiNaBruto("4"); // a municipal one on top of gross pay
inline constexpr QLatin1String Dohodnina("5");       // income tax (the advance)
inline constexpr QLatin1String DavekNaPlace("6");    // payroll tax
} // namespace tipPrispevka

// The codes the forms single out by number.
namespace sifraPrispevka
{
// The employee's contributions of the self-employed form's lines, 01 to 04.
inline constexpr QLatin1String Delavca1("01"), Delavca2("02"), Delavca3("03"), Delavca4("04");
// The employer's contributions of their own boxes on REK-1 and the self-employed form, 05 to 09.
inline constexpr QLatin1String Delodajalca5("05"), Delodajalca6("06"), Delodajalca7("07"), Delodajalca8("08"),
    Delodajalca9("09");
// The employer's codes 10 and 11, which the REK-1 of 2008 leaves out of its employer's list.
inline constexpr QLatin1String Delodajalca10("10"), Delodajalca11("11");
// Paid on top of gross pay but counted with the employee's contributions.
inline constexpr QLatin1String DelavcaNaBruto15("15"), DelavcaNaBruto16("16");
// Counted with 06 in the same employer's boxes of REK-1's individual part.
inline constexpr QLatin1String Delodajalca20("20");
// Contributions for extended insurance service: 80 to 84 each have boxes of their own, those from
// 85 up are counted together.
inline constexpr QLatin1String Podaljsano80("80"), Podaljsano81("81"), Podaljsano82("82"), Podaljsano83("83"),
    Podaljsano84("84"), PodaljsanoOd85("85");
// The payroll tax of the years before 2009 (the reset for 2009 takes it out of the list).
inline constexpr QLatin1String DavekNaPlace90("90");
// The income-tax advance.
inline constexpr QLatin1String Akontacija("99");
} // namespace sifraPrispevka

// The kind of a code of the contract payments' list (prisprek.tip, copied to rek2promet.tip).
namespace tipPrispevkaPogodbe
{
inline constexpr QLatin1String NeObracuna("0"); // not calculated
inline constexpr QLatin1String IzBruta("1");    // withheld from the gross amount
inline constexpr QLatin1String NaBruto("2");    // paid on top of the gross amount
inline constexpr QLatin1String Dohodnina("5");  // the income-tax advance
inline constexpr QLatin1String Pavsal("7");     // a flat amount: the payment's base itself
} // namespace tipPrispevkaPogodbe

// The codes of the contract payments' list that REK-2 and the orders single out: a numbering of
// its own, apart from that of prisp.
namespace sifraPrispevkaPogodbe
{
inline constexpr QLatin1String Akontacija("01");  // the income-tax advance
inline constexpr QLatin1String Pokojninsko("02"); // pension and disability insurance
inline constexpr QLatin1String Zdravstveno("03"); // health insurance
} // namespace sifraPrispevkaPogodbe

// prisp.ben of a contribution for extended insurance service.
inline constexpr QLatin1String benPodaljsano("D");

// One row of the list with its values as stored (Null stays Null): each reader converts them as
// its own form does.
struct Prispevek {
    QVariant sifra, naziv, tip, ben, procent, ziro, sklic, model;

    // A contribution withheld from gross pay (kind 1 or 3).
    bool izBruta() const;
    // A contribution paid on top of gross pay (kind 2 or 4).
    bool naBruto() const;
    // Counted with the employee's contributions: withheld from gross pay, or code 15 or 16.
    bool delavca() const;
    // The employer's list: on top of gross pay, not 15 or 16, and a `ben` that is set and not "D".
    bool delodajalca() const;
};

// Every row of the list in the order the database gives it (no order is asked for). Database
// errors pass through.
QList<Prispevek> beriPrispevke(db::Connection &cn);

} // namespace payroll
