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
// The income-tax advance.
inline constexpr QLatin1String Akontacija("99");
} // namespace sifraPrispevka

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
