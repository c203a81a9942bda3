// The parameters of the contribution breakdown, the payments per employee,
// the signature list and the allowance lists: per dialog one table of the
// operator's choices in and every PAR element, the report name, the page-break
// flag, the period and the recordset handed over out.

#include "Izpisdod.h"
#include "Izpispodp.h"
#include "Izpisprisp.h"
#include "Izpisref.h"
#include "ParametriTiska.h"
#include "SeznamiVrsticeFixture.h"

#include "ui/Sporocilo.h"
#include <QDirIterator>
#include <QPointer>

namespace
{
namespace sp = rv::sporocilo;
using Vnos = testsupport::SeznamiFixture::Vnos;
namespace sp = rv::sporocilo;

struct PrimerVrstic {
    const char *opis;
    std::vector<Vnos> vnosi;
    std::vector<const char *> par; // PAR(0) .. PAR(bound), as element() writes them
    const char *imeIzpisa;
    bool stranPrej, stran; // the page-break flag an earlier report left, and afterwards
    const char *od, *doD;  // the dialog's period afterwards
    int vrstic = -1;       // rows of the recordset handed over; -1: none handed over
    int opozoril = 0;      // warnings of a missing minimum wage
};

class SeznamiVrsticeParTest : public testsupport::SeznamiVrsticeFixture
{
protected:
    template <class D> void preveri(const std::vector<PrimerVrstic> &primeri)
    {
        for (const PrimerVrstic &p : primeri) {
            SCOPED_TRACE(p.opis);
            sp::pocistiZgodovino();
            izroci<D>(p.vnosi, p.stranPrej, {p.par, p.imeIzpisa, p.stran, p.od, p.doD});
            reporting::frmOTISK &o = testpomoc::tisk();
            if (p.vrstic < 0) {
                EXPECT_EQ(o.izpis().Rs0, nullptr);
            } else {
                ASSERT_NE(o.izpis().Rs0, nullptr);
                EXPECT_EQ(o.izpis().Rs0->recordCount(), p.vrstic);
            }
            EXPECT_EQ(sp::zgodovina().size(), qsizetype(p.opozoril)) << sporocila().toStdString();
            for (const auto &z : sp::zgodovina())
                EXPECT_EQ(z.naslov, "Opozorilo");
        }
    }
};

// The run of 31.01.2024 (payout 05.02.2024): gross 1234.56 + 2222.22 + 100.00 + 3333.33 + 555.55
// + 80.00 = 7525.66, all on the r side (the refund 41 counts there unless "Refundacije" is
// ticked); contribution 11 from gross 192.84 + 362.73 = 555.57; advances 150.00 + 300.00.
TEST_F(SeznamiVrsticeParTest, Izpisprisp)
{
    // Rows: contributions 11 and 21, the advance, A to F.
    const int vrstic = 2 + 1 + 6;
    preveri<reports::Izpisprisp>({
        {"run date only",
         {{"Datumod", -1, "31.01.2024"}},
         {" ", "& true  and  datumo= datevalue('31.01.2024') ", "& sifra", "D:05.02.2024", "& true ", "& ",
          "JANUAR  2024", "7525.66", "555.57", "450"},
         "POR_obrprisp",
         true,
         true,
         "31.01.2024",
         "30.12.1899",
         vrstic},
        {"one employee; a flag left cleared stays cleared",
         {{"Zap", 0, "0002"}, {"Datumod", -1, "31.01.2024"}},
         {" ", "& true  and  datumo= datevalue('31.01.2024')  and  delavec='0002'   ", "& sifra",
          "D:05.02.2024", "& true ", "& ", "JANUAR  2024", "2402.22", "362.73", "300"},
         "POR_obrprisp",
         false,
         false,
         "31.01.2024",
         "30.12.1899",
         vrstic},
        {"a range of employees",
         {{"Zap", 0, "0001"}, {"Zap", 1, "0002"}, {"Datumod", -1, "31.01.2024"}},
         {" ", "& true  and  datumo= datevalue('31.01.2024')  and  delavec>='0001' and  delavec<='0002' ",
          "& sifra", "D:05.02.2024", "& true ", "& ", "JANUAR  2024", "3636.78", "555.57", "450"},
         "POR_obrprisp",
         true,
         true,
         "31.01.2024",
         "30.12.1899",
         vrstic},
        {"Zap(1) without Zap(0): all employees",
         {{"Zap", 1, "0002"}, {"Datumod", -1, "31.01.2024"}},
         {" ", "& true  and  datumo= datevalue('31.01.2024') ", "& sifra", "D:05.02.2024", "& true ", "& ",
          "JANUAR  2024", "7525.66", "555.57", "450"},
         "POR_obrprisp",
         true,
         true,
         "31.01.2024",
         "30.12.1899",
         vrstic},
        {"a date without a run or lines: no rows, the totals 0",
         {{"Datumod", -1, "29.02.2024"}},
         {" ", "& true  and  datumo= datevalue('29.02.2024') ", "& sifra", " ", "& true ", "& ",
          "FEBRUAR  2024", "0", "0", "0"},
         "POR_obrprisp",
         true,
         true,
         "29.02.2024",
         "30.12.1899",
         0},
        {"a run without a payout date",
         {{"Datumod", -1, "10.03.2010"}},
         {" ", "& true  and  datumo= datevalue('10.03.2010') ", "& sifra", "<Null>", "& true ", "& ",
          "MAREC  2010", "987.65", "0", "0"},
         "POR_obrprisp",
         true,
         true,
         "10.03.2010",
         "30.12.1899",
         vrstic},
        {"the zero date adds no run condition: every run",
         {{"Datumod", -1, "30.12.1899"}},
         {" ", "& true ", "& sifra", " ", "& true ", "& ", "DECEMBER  1899", "8513.31", "555.57", "450"},
         "POR_obrprisp",
         true,
         true,
         "30.12.1899",
         "30.12.1899",
         vrstic},
        {"an apostrophe in a code stays inside its literal",
         {{"Zap", 0, "O'1"}, {"Datumod", -1, "31.01.2024"}},
         {" ", "& true  and  datumo= datevalue('31.01.2024')  and  delavec='O''1'   ", "& sifra",
          "D:05.02.2024", "& true ", "& ", "JANUAR  2024", "0", "0", "0"},
         "POR_obrprisp",
         true,
         true,
         "31.01.2024",
         "30.12.1899",
         0},
    });
}

TEST_F(SeznamiVrsticeParTest, Izpisref)
{
    preveri<reports::Izpisref>({
        {"10.03.2010 alone, all payments",
         {{"Datumod", -1, "10.03.2010"}, {"Option2", -1, "1"}, {"CheckZZZS", -1, "0"}},
         {" ", "& status='O'  and  datumo= datevalue('10.03.2010') ", "delavec", " na dan: 10.03.2010  ",
          "& TRUE  and  datumo= datevalue('10.03.2010') ", "& true ", "MAREC  2010"},
         "POR_ref",
         false,
         false,
         "10.03.2010",
         "30.12.1899",
         1},
        {"the same with only refunds",
         {{"Datumod", -1, "10.03.2010"}, {"CheckZZZS", -1, "0"}},
         {"  Samo refundacije. \r\n", "& status='O'  and  datumo= datevalue('10.03.2010') ", "delavec",
          " na dan: 10.03.2010  ", "& TRUE  and  datumo= datevalue('10.03.2010') ", "& true ", "MAREC  2010"},
         "POR_ref",
         true,
         true,
         "10.03.2010",
         "30.12.1899",
         0},
        {"a span for ZZZS: the run row of the from date has no minimum wage, one warning for 0002's refund",
         {{"Datumod", -1, "01.01.2024"}, {"Datumdo", -1, "31.01.2024"}},
         {"  Samo refundacije. \r\n",
          "& status='O'  and  datumo>=datevalue('01.01.2024') and  datumo<=datevalue('31.01.2024')",
          "delavec", "v obdobju od: 01.01.2024 do: 31.01.2024  ",
          "& TRUE  and  datumo= datevalue('01.01.2024') ", "& true ", "JANUAR  2024"},
         "POR_zbirref",
         false,
         false,
         "01.01.2024",
         "31.01.2024",
         1,
         1},
        {"equal dates take the span",
         {{"Datumod", -1, "31.01.2024"}, {"Datumdo", -1, "31.01.2024"}, {"CheckZZZS", -1, "0"}},
         {"  Samo refundacije. \r\n",
          "& status='O'  and  datumo>=datevalue('31.01.2024') and  datumo<=datevalue('31.01.2024')",
          "delavec", "v obdobju od: 31.01.2024 do: 31.01.2024  ",
          "& TRUE  and  datumo= datevalue('31.01.2024') ", "& true ", "JANUAR  2024"},
         "POR_ref",
         true,
         true,
         "31.01.2024",
         "31.01.2024",
         1},
        {"one employee and one pay type for ZZZS, a page per pay type",
         {{"Zap", 0, "0002"},
          {"vp", 0, "41"},
          {"Datumod", -1, "31.01.2024"},
          {"Option2", -1, "1"},
          {"Check1", -1, "1"}},
         {"  Zaposleni: 0002   Vrsta plačila: 41  \r\n",
          "& status='O'  and  datumo= datevalue('31.01.2024')  and  delavec='0002'    and vp ='41'   ",
          "delavec", " na dan: 31.01.2024  ", "& TRUE  and  datumo= datevalue('31.01.2024') ",
          "& true  and sifra ='41'   ", "JANUAR  2024"},
         "POR_zbirref",
         false,
         true,
         "31.01.2024",
         "30.12.1899",
         1},
        {"ranges of employees and pay types",
         {{"Zap", 0, "0001"},
          {"Zap", 1, "0003"},
          {"vp", 0, "01"},
          {"vp", 1, "41"},
          {"Datumod", -1, "31.01.2024"},
          {"CheckZZZS", -1, "0"}},
         {"  Zaposleni od: 0001 do: 0003    Samo refundacije. \r\n",
          "& status='O'  and  datumo= datevalue('31.01.2024')  and  delavec>='0001' and  delavec<='0003'  "
          "and "
          "vp>='01' and  vp<='41' ",
          "delavec", " na dan: 31.01.2024  ", "& TRUE  and  datumo= datevalue('31.01.2024') ",
          "& true  and sifra>='01' and  sifra<='41' ", "JANUAR  2024"},
         "POR_ref",
         true,
         true,
         "31.01.2024",
         "30.12.1899",
         1},
        {"Zap(1) and vp(1) without their first boxes, all payments",
         {{"Zap", 1, "0003"},
          {"vp", 1, "41"},
          {"Datumod", -1, "31.01.2024"},
          {"Option2", -1, "1"},
          {"CheckZZZS", -1, "0"}},
         {" ", "& status='O'  and  datumo= datevalue('31.01.2024') ", "delavec", " na dan: 31.01.2024  ",
          "& TRUE  and  datumo= datevalue('31.01.2024') ", "& true ", "JANUAR  2024"},
         "POR_ref",
         true,
         true,
         "31.01.2024",
         "30.12.1899",
         6},
        {"the zero date: no date condition, every run",
         {{"Datumod", -1, "30.12.1899"}, {"Option2", -1, "1"}, {"CheckZZZS", -1, "0"}},
         {" ", "& status='O' ", "delavec", " ", "& TRUE ", "& true ", "DECEMBER  1899"},
         "POR_ref",
         true,
         true,
         "30.12.1899",
         "30.12.1899",
         7},
    });
}

TEST_F(SeznamiVrsticeParTest, Izpispodp)
{
    preveri<reports::Izpispodp>({
        {"run date with the payout date proposed",
         {{"Datumod", -1, "31.01.2024"}, {"mdatumizpl", -1, "05.02.2024"}},
         {"  Ureditev po: Priimku\r\n", "& true  and  datumo= datevalue('31.01.2024') ", "& priimek",
          "05.02.2024", "& true ", "& ", "JANUAR  2024"},
         "POR_podpis",
         false,
         true,
         "31.01.2024",
         "30.12.1899"},
        {"no payout date: the empty box as it reads",
         {{"Datumod", -1, "29.02.2024"}},
         {"  Ureditev po: Priimku\r\n", "& true  and  datumo= datevalue('29.02.2024') ", "& priimek",
          "  .  .    ", "& true ", "& ", "FEBRUAR  2024"},
         "POR_podpis",
         false,
         true,
         "29.02.2024",
         "30.12.1899"},
        {"one employee, number order",
         {{"Zap", 0, "0001"}, {"Datumod", -1, "31.01.2024"}, {"Opsort", 1, "1"}},
         {"  Ureditev po: Številki\r\n", "& true  and  datumo= datevalue('31.01.2024') ", "& oznaka",
          "  .  .    ", "& true  and  oznaka='0001'   ", "& ", "JANUAR  2024"},
         "POR_podpis",
         true,
         true,
         "31.01.2024",
         "30.12.1899"},
        {"Zap(1) without Zap(0); a range of cost centres, cost centre and number",
         {{"Zap", 1, "0003"},
          {"strm", 0, "100"},
          {"strm", 1, "200"},
          {"Datumod", -1, "31.01.2024"},
          {"Opsort", 3, "1"}},
         {"  Ureditev po: STRM in Številki\r\n", "& true  and  datumo= datevalue('31.01.2024') ",
          "& STRM,oznaka", "  .  .    ", "& true  and  strm>='100' and  strm<='200' ", "& ", "JANUAR  2024"},
         "POR_podpis",
         false,
         true,
         "31.01.2024",
         "30.12.1899"},
        {"employees and one cost centre, cost centre and surname descending",
         {{"Zap", 0, "0001"},
          {"Zap", 1, "0003"},
          {"strm", 0, "O'1"},
          {"Datumod", -1, "31.01.2024"},
          {"Opsort", 2, "1"},
          {"Check1", -1, "1"}},
         {"  Ureditev po: STRM in Priimku\r\n", "& true  and  datumo= datevalue('31.01.2024') ",
          "& strm DESC,priimek DESC", "  .  .    ",
          "& true  and  oznaka>='0001' and  Oznaka<='0003'  and  strm='O''1'   ", "& ", "JANUAR  2024"},
         "POR_podpis",
         false,
         true,
         "31.01.2024",
         "30.12.1899"},
        {"surname descending keeps the heading",
         {{"Datumod", -1, "31.01.2024"}, {"Check1", -1, "1"}},
         {"  Ureditev po: Priimku\r\n", "& true  and  datumo= datevalue('31.01.2024') ", "& priimek DESC",
          "  .  .    ", "& true ", "& ", "JANUAR  2024"},
         "POR_podpis",
         false,
         true,
         "31.01.2024",
         "30.12.1899"},
        {"the zero date adds no run condition",
         {{"Datumod", -1, "30.12.1899"}, {"Opsort", 1, "1"}, {"Check1", -1, "1"}},
         {"  Ureditev po: Številki\r\n", "& true ", "& oznaka DESC", "  .  .    ", "& true ", "& ",
          "DECEMBER  1899"},
         "POR_podpis",
         false,
         true,
         "30.12.1899",
         "30.12.1899"},
    });
}

TEST_F(SeznamiVrsticeParTest, Izpisdod)
{
    const char *janPogoj = "& status='O'  and  datumo= datevalue('31.01.2024') ";
    preveri<reports::Izpisdod>({
        {"run date: the payout date as a date value",
         {{"Datumod", -1, "31.01.2024"}},
         {" ", janPogoj, "delavec", "D:05.02.2024", janPogoj, "& ", "JANUAR  2024"},
         "POR_dod",
         false,
         true,
         "31.01.2024",
         "30.12.1899"},
        {"one allowance 05",
         {{"Idepa", 0, "05"}, {"Datumod", -1, "31.01.2024"}},
         {" ", janPogoj, "delavec", "D:05.02.2024",
          "& status='O'  and  datumo= datevalue('31.01.2024')  and  sifra='05'   ", "& ", "JANUAR  2024"},
         "POR_dod",
         false,
         true,
         "31.01.2024",
         "30.12.1899"},
        {"a range, not checked against the code list",
         {{"Idepa", 0, "05"}, {"Idepa", 1, "99"}, {"Datumod", -1, "31.01.2024"}},
         {" ", janPogoj, "delavec", "D:05.02.2024",
          "& status='O'  and  datumo= datevalue('31.01.2024')  and  sifra>='05' and  sifra<='99' ", "& ",
          "JANUAR  2024"},
         "POR_dod",
         true,
         true,
         "31.01.2024",
         "30.12.1899"},
        {"Idepa(1) without Idepa(0): no allowance condition",
         {{"Idepa", 1, "07"}, {"Datumod", -1, "31.01.2024"}},
         {" ", janPogoj, "delavec", "D:05.02.2024", janPogoj, "& ", "JANUAR  2024"},
         "POR_dod",
         false,
         true,
         "31.01.2024",
         "30.12.1899"},
        {"a date without a run",
         {{"Datumod", -1, "29.02.2024"}},
         {" ", "& status='O'  and  datumo= datevalue('29.02.2024') ", "delavec", " ",
          "& status='O'  and  datumo= datevalue('29.02.2024') ", "& ", "FEBRUAR  2024"},
         "POR_dod",
         false,
         true,
         "29.02.2024",
         "30.12.1899"},
        {"a run without a payout date",
         {{"Datumod", -1, "10.03.2010"}},
         {" ", "& status='O'  and  datumo= datevalue('10.03.2010') ", "delavec", "<Null>",
          "& status='O'  and  datumo= datevalue('10.03.2010') ", "& ", "MAREC  2010"},
         "POR_dod",
         false,
         true,
         "10.03.2010",
         "30.12.1899"},
        {"the zero date adds no run condition; a typed apostrophe is doubled",
         {{"Idepa", 0, "0'5"}, {"Datumod", -1, "30.12.1899"}},
         {" ", "& status='O' ", "delavec", " ", "& status='O'  and  sifra='0''5'   ", "& ", "DECEMBER  1899"},
         "POR_dod",
         false,
         true,
         "30.12.1899",
         "30.12.1899"},
    });
}

} // namespace
