// The parameters each payroll list hands over: per dialog one table of the
// operator's choices in and every PAR element out as exact text.

#include "Izpisevidencezap.h"
#include "Izpiskum.h"
#include "Izpisobrpl.h"
#include "Izpisodt.h"
#include "Izpisrekap.h"
#include "Izpissez.h"
#include "Izpisstroskovdela.h"
#include "ParametriTiska.h"
#include "SeznamiFixture.h"

#include <QDirIterator>
#include <QPointer>

namespace
{
using Vnos = testsupport::SeznamiFixture::Vnos;

struct Primer {
    const char *opis;
    std::vector<Vnos> vnosi;
    std::vector<const char *> par; // PAR(0) .. PAR(bound), as element() writes them
    bool stran;                    // the engine's page-break flag afterwards
    const char *od, *doD;          // the dialog's period afterwards
};

class SeznamiParTest : public testsupport::SeznamiFixture
{
protected:
    template <class D> void preveri(const std::vector<Primer> &primeri, const QString &imeIzpisa)
    {
        for (const Primer &p : primeri) {
            SCOPED_TRACE(p.opis);
            izroci<D>(p.vnosi, true, {p.par, qPrintable(imeIzpisa), p.stran, p.od, p.doD});
        }
        EXPECT_EQ(sporocila(), "");
    }
};

TEST_F(SeznamiParTest, Izpissez)
{
    preveri<reports::Izpissez>(
        {
            {"worked example: employees 10 to 20, only active, number order",
             {{"Zap", 0, "10"}, {"Zap", 1, "20"}, {"Datumod", -1, "31.01.2024"}, {"Opsort", 1, "1"}},
             {" Na dan: 31.01.2024   Zaposleni od: 10 do: 20    Samo aktivni zaposleni\r\n Ureditev po: "
              "Številki\r\n",
              "& true  and  datumo= datevalue('31.01.2024') ", "& oznaka", "D:05.02.2024",
              "& true  and  oznaka>='10' and  Oznaka<='20'  and  aktiven=true ", "& ", "JANUAR  2024"},
             false,
             "31.01.2024",
             "31.01.2024"},
            {"a period, one cost centre, cost centre and surname descending, a page per pay type",
             {{"strm", 0, "100"},
              {"Datumod", -1, "01.01.2024"},
              {"Datumdo", -1, "31.01.2024"},
              {"Opsort", 2, "1"},
              {"Check1", -1, "1"},
              {"Check2", -1, "0"},
              {"Check3", -1, "1"}},
             {" V obdobju od: 01.01.2024 do: 31.01.2024   STRM: 100  \r\n Ureditev po: STRM in Priimku\r\n",
              "& true  and  datumo>=datevalue('01.01.2024') and  datumo<=datevalue('31.01.2024')",
              "& strm DESC,priimek DESC", " ", "& true  and  strm='100'   ", "& ", "JANUAR  2024"},
             true,
             "01.01.2024",
             "31.01.2024"},
            {"a cost-centre range, Zap(1) without Zap(0), a run without a payout date",
             {{"Zap", 1, "20"},
              {"strm", 0, "100"},
              {"strm", 1, "200"},
              {"Datumod", -1, "10.03.2010"},
              {"Opsort", 3, "1"},
              {"Check2", -1, "0"}},
             {" Na dan: 10.03.2010   STRM od: 100 do: 200   \r\n Ureditev po: STRM in Številki\r\n",
              "& true  and  datumo= datevalue('10.03.2010') ", "& STRM,oznaka", "<Null>",
              "& true  and  strm>='100' and  strm<='200' ", "& ", "MAREC  2010"},
             false,
             "10.03.2010",
             "10.03.2010"},
            {"cost centre and number descending",
             {{"Datumod", -1, "31.01.2024"}, {"Opsort", 3, "1"}, {"Check1", -1, "1"}},
             {" Na dan: 31.01.2024   Samo aktivni zaposleni\r\n Ureditev po: STRM in Številki\r\n",
              "& true  and  datumo= datevalue('31.01.2024') ", "& strm DESC,oznaka DESC", "D:05.02.2024",
              "& true  and  aktiven=true ", "& ", "JANUAR  2024"},
             false,
             "31.01.2024",
             "31.01.2024"},
            {"apostrophes in codes are doubled in the conditions, kept in the heading; surname descending",
             {{"Zap", 0, "O'1"}, {"strm", 0, "O'1"}, {"Datumod", -1, "31.01.2024"}, {"Check1", -1, "1"}},
             {" Na dan: 31.01.2024   Zaposleni: O'1   STRM: O'1   Samo aktivni zaposleni\r\n Ureditev po: "
              "Priimku\r\n",
              "& true  and  datumo= datevalue('31.01.2024') ", "& priimek DESC", "D:05.02.2024",
              "& true  and  oznaka='O''1'    and  strm='O''1'    and  aktiven=true ", "& ", "JANUAR  2024"},
             false,
             "31.01.2024",
             "31.01.2024"},
        },
        "POR_seznam");
}

TEST_F(SeznamiParTest, Izpisobrpl)
{
    preveri<reports::Izpisobrpl>(
        {
            {"employee 10 alone, the initial sort; the page-break flag stays as left",
             {{"Zap", 0, "10"}, {"Datumod", -1, "31.01.2024"}},
             {"  Ureditev po: Priimku\r\n",
              "& true  and  datumo= datevalue('31.01.2024')  and  delavec='10'   ", "& priimek",
              "D:05.02.2024", "& true ", "& ", "JANUAR  2024"},
             true,
             "31.01.2024",
             "30.12.1899"},
            {"a range, number order descending as the window memory may bring back",
             {{"Zap", 0, "0001"},
              {"Zap", 1, "0005"},
              {"Datumod", -1, "10.03.2010"},
              {"Opsort", 1, "1"},
              {"Check1", -1, "1"}},
             {"  Ureditev po: Številki\r\n",
              "& true  and  datumo= datevalue('10.03.2010')  and  delavec>='0001' and  delavec<='0005' ",
              "& oznaka DESC", "<Null>", "& true ", "& ", "MAREC  2010"},
             true,
             "10.03.2010",
             "30.12.1899"},
            {"no employees: every employee of the run",
             {{"Zap", 1, "0005"}, {"Datumod", -1, "01.02.2024"}},
             {"  Ureditev po: Priimku\r\n", "& true  and  datumo= datevalue('01.02.2024') ", "& priimek", " ",
              "& true ", "& ", "FEBRUAR  2024"},
             true,
             "01.02.2024",
             "30.12.1899"},
        },
        "POR_obrpl");
}

TEST_F(SeznamiParTest, Izpisrekap)
{
    const char *d = " and  datumo>=datevalue('31.01.2024') and  datumo<=datevalue('31.01.2024')";
    const std::string e = " and  delavec>='0001' and  delavec<='0005'  and  nalog='100'   ";
    const std::string p1 = std::string("& status='O' ") + d + e;
    const std::string p7 =
        "& true  and  datum>=datevalue('31.01.2024') and  datum<=datevalue('31.01.2024')" + e;
    const std::string p8 = std::string("& prometvp.status='O' ") + d + e;
    const std::string p9 = std::string("& TRUE ") + d;
    const std::string p11 = std::string("& true ") + d + e;
    preveri<reports::Izpisrekap>(
        {
            {"only the first date, no run on it",
             {{"Datumod", -1, "31.01.2008"}},
             {" ", "& status='O'  and  datumo= datevalue('31.01.2008') ", "strm", " ", "& true ", "& ",
              " na dan: 31.01.2008  ", "& true  and  datum= datevalue('31.01.2008') ",
              "& prometvp.status='O'  and  datumo= datevalue('31.01.2008') ",
              "& TRUE  and  datumo= datevalue('31.01.2008') ", "<Empty>",
              "& true  and  datumo= datevalue('31.01.2008') "},
             true,
             "31.01.2008",
             "30.12.1899"},
            {"employees 0001 to 0005 and cost centre 100, equal dates make a span",
             {{"Zap", 0, "0001"},
              {"Zap", 1, "0005"},
              {"strm", 0, "100"},
              {"Datumod", -1, "31.01.2024"},
              {"Datumdo", -1, "31.01.2024"}},
             {"  Zaposleni od: 0001 do: 0005    STRM: 100  \r\n", p1.c_str(), "strm", "D:05.02.2024",
              "& true  and  oznaka>='0001' and  oznaka<='0005'  and  strm='100'   ", "& ",
              "v obdobju od: 31.01.2024 do: 31.01.2024  ", p7.c_str(), p8.c_str(), p9.c_str(), "<Empty>",
              p11.c_str()},
             true,
             "31.01.2024",
             "31.01.2024"},
            {"a cost-centre range: one blank after its first and; Zap(1) without Zap(0)",
             {{"Zap", 1, "0005"}, {"strm", 0, "100"}, {"strm", 1, "200"}, {"Datumod", -1, "10.03.2010"}},
             {"  STRM od: 100 do: 200   \r\n",
              "& status='O'  and  datumo= datevalue('10.03.2010')  and nalog>='100' and  nalog<='200' ",
              "strm", "<Null>", "& true  and strm>='100' and  strm<='200' ", "& ", " na dan: 10.03.2010  ",
              "& true  and  datum= datevalue('10.03.2010')  and nalog>='100' and  nalog<='200' ",
              "& prometvp.status='O'  and  datumo= datevalue('10.03.2010')  and nalog>='100' and  "
              "nalog<='200' ",
              "& TRUE  and  datumo= datevalue('10.03.2010') ", "<Empty>",
              "& true  and  datumo= datevalue('10.03.2010')  and nalog>='100' and  nalog<='200' "},
             true,
             "10.03.2010",
             "30.12.1899"},
        },
        "POR_rekap");
}

TEST_F(SeznamiParTest, Izpisstroskovdela)
{
    preveri<reports::Izpisstroskovdela>(
        {
            {"one run date: the month title with ZA",
             {{"Datumod", -1, "10.03.2010"}},
             {" ", "& true  and  prometvp.datumo= datevalue('10.03.2010') ", "delavec",
              "& true  and  datumobr.datumo= datevalue('10.03.2010') ", "& true ", "& ", "ZA MAREC  2010",
              "& true  and  datumo= datevalue('10.03.2010') "},
             true,
             "10.03.2010",
             "30.12.1899"},
            {"a span, one employee and a cost-centre range",
             {{"Zap", 0, "0001"},
              {"strm", 0, "100"},
              {"strm", 1, "200"},
              {"Datumod", -1, "01.01.2024"},
              {"Datumdo", -1, "31.03.2024"}},
             {"  Zaposleni: 0001   STRM od: 100 do: 200   \r\n",
              "& true  and  prometvp.datumo>=datevalue('01.01.2024') and  "
              "prometvp.datumo<=datevalue('31.03.2024') "
              "and  delavec='0001'    and nalog>='100' and  nalog<='200' ",
              "delavec",
              "& true  and  datumobr.datumo>=datevalue('01.01.2024') and  "
              "datumobr.datumo<=datevalue('31.03.2024')",
              "& true ", "& ", " Od: 01.01.2024 do: 31.03.2024  ",
              "& true  and  datumo>=datevalue('01.01.2024') and  datumo<=datevalue('31.03.2024')"},
             true,
             "01.01.2024",
             "31.03.2024"},
            {"Zap(1) without Zap(0): no employee condition",
             {{"Zap", 1, "0005"}, {"Datumod", -1, "31.01.2024"}},
             {" ", "& true  and  prometvp.datumo= datevalue('31.01.2024') ", "delavec",
              "& true  and  datumobr.datumo= datevalue('31.01.2024') ", "& true ", "& ", "ZA JANUAR  2024",
              "& true  and  datumo= datevalue('31.01.2024') "},
             true,
             "31.01.2024",
             "30.12.1899"},
        },
        "POR_stroskidela");
}

TEST_F(SeznamiParTest, Izpisevidencezap)
{
    preveri<reports::Izpisevidencezap>(
        {
            {"nothing selected; a list without a period",
             {},
             {" ", "& status='O' ", "oznaka", "<Empty>", "& true ", "& "},
             true,
             "",
             ""},
            {"one employee",
             {{"Zap", 0, "0002"}},
             {"  Zaposleni: 0002  \r\n", "& status='O' ", "oznaka", "<Empty>",
              "& true  and  oznaka='0002'   ", "& "},
             true,
             "",
             ""},
            {"a cost-centre range ending in a code with an apostrophe; Zap(1) without Zap(0)",
             {{"Zap", 1, "0005"}, {"strm", 0, "100"}, {"strm", 1, "O'1"}},
             {"  STRM od: 100 do: O'1   \r\n", "& status='O' ", "oznaka", "<Empty>",
              "& true  and strm>='100' and  strm<='O''1' ", "& "},
             true,
             "",
             ""},
            {"both ranges: employees first",
             {{"Zap", 0, "0001"}, {"Zap", 1, "0003"}, {"strm", 0, "200"}},
             {"  Zaposleni od: 0001 do: 0003    STRM: 200  \r\n", "& status='O' ", "oznaka", "<Empty>",
              "& true  and  oznaka>='0001' and  oznaka<='0003'  and  strm='200'   ", "& "},
             true,
             "",
             ""},
        },
        "POR_evidencazap");
}

TEST_F(SeznamiParTest, Izpiskum)
{
    preveri<reports::Izpiskum>(
        {
            {"only the first date",
             {{"Datumod", -1, "15.03.2024"}},
             {" ", "& status='O'  and  datumo= datevalue('15.03.2024') ", "oznaka", " ", "& true ", "& ",
              " na dan: 15.03.2024  ", "<Empty>"},
             true,
             "15.03.2024",
             "30.12.1899"},
            {"a year, one employee and a cost-centre range",
             {{"Zap", 0, "5"},
              {"strm", 0, "100"},
              {"strm", 1, "200"},
              {"Datumod", -1, "01.01.2024"},
              {"Datumdo", -1, "31.12.2024"}},
             {"  Zaposleni: 5   STRM od: 100 do: 200   \r\n",
              "& status='O'  and  datumo>=datevalue('01.01.2024') and  datumo<=datevalue('31.12.2024')",
              "oznaka", " ", "& true  and  oznaka='5'    and strm>='100' and  strm<='200' ", "& ",
              "v obdobju od: 01.01.2024 do: 31.12.2024  ", "<Empty>"},
             true,
             "01.01.2024",
             "31.12.2024"},
            {"the zero date: no date condition, the month title of 1899",
             {{"Datumod", -1, "30.12.1899"}},
             {" ", "& status='O' ", "oznaka", " ", "& true ", "& ", "DECEMBER  1899", "<Empty>"},
             true,
             "30.12.1899",
             "30.12.1899"},
            {"the payout date of the run on the first date",
             {{"Datumod", -1, "31.01.2024"}},
             {" ", "& status='O'  and  datumo= datevalue('31.01.2024') ", "oznaka", "D:05.02.2024", "& true ",
              "& ", " na dan: 31.01.2024  ", "<Empty>"},
             true,
             "31.01.2024",
             "30.12.1899"},
        },
        "POR_kum");
}

TEST_F(SeznamiParTest, Izpisodt)
{
    const char *jan = " and  datumo>= datevalue('31.01.2024')  and  datumo<=datevalue('31.01.2024') ";
    const std::string p1 = std::string("& status='O' ") + jan;
    const char *cetrt = " and  datumo>= datevalue('01.01.2024')  and  datumo<=datevalue('31.03.2024') ";
    preveri<reports::Izpisodt>(
        {
            {"only 31.01.2024: a period from that date to the same date",
             {{"Datumod", -1, "31.01.2024"}},
             {" Obdobje od: 31.01.2024   do: 31.01.2024   ", p1.c_str(), "delavec", "D:05.02.2024",
              p1.c_str(), "& ", "JANUAR  2024"},
             true,
             "31.01.2024",
             "31.01.2024"},
            {"payee 25 over a quarter: the first run in it",
             {{"Idepa", 0, "25"}, {"Datumod", -1, "01.01.2024"}, {"Datumdo", -1, "31.03.2024"}},
             {" Obdobje od: 01.01.2024   do: 31.03.2024   ", (std::string("& status='O' ") + cetrt).c_str(),
              "delavec", "D:05.02.2024",
              (std::string("& status='O' ") + cetrt + " and  prejemnik='25'   ").c_str(), "& ",
              "JANUAR  2024"},
             true,
             "01.01.2024",
             "31.03.2024"},
            {"payees 10 to 20",
             {{"Idepa", 0, "10"}, {"Idepa", 1, "20"}, {"Datumod", -1, "31.01.2024"}},
             {" Obdobje od: 31.01.2024   do: 31.01.2024   ", p1.c_str(), "delavec", "D:05.02.2024",
              (p1 + " and  prejemnik>='10' and  prejemnik<='20' ").c_str(), "& ", "JANUAR  2024"},
             true,
             "31.01.2024",
             "31.01.2024"},
            {"the zero date and Idepa(1) without Idepa(0)",
             {{"Idepa", 1, "20"}, {"Datumod", -1, "30.12.1899"}},
             {" ", "& status='O' ", "delavec", " ", "& status='O' ", "& ", "DECEMBER  1899"},
             true,
             "30.12.1899",
             "30.12.1899"},
            {"a payee code is never looked up: its apostrophe is doubled",
             {{"Idepa", 0, "O'X"}, {"Datumod", -1, "31.01.2024"}},
             {" Obdobje od: 31.01.2024   do: 31.01.2024   ", p1.c_str(), "delavec", "D:05.02.2024",
              (p1 + " and  prejemnik='O''X'   ").c_str(), "& ", "JANUAR  2024"},
             true,
             "31.01.2024",
             "31.01.2024"},
        },
        "POR_ODT");
}

// A code put back by the window memory enters the conditions as a typed one does.
TEST_F(SeznamiParTest, RememberedCodeKeepsItsApostropheInsideTheLiteral)
{
    auto *d = new reports::Izpisevidencezap;
    d->show();
    nastavi(d, {"strm", 0, "O'1"});
    d->dodaj_Click();
    testpomoc::pump();
    testpomoc::zapriTisk();
    testpomoc::parametriTiska().clear();
    auto *e = new reports::Izpisevidencezap;
    e->show();
    EXPECT_EQ(e->par("strm")->polje[0]->currentText(), "O'1");
    e->dodaj_Click();
    testpomoc::pump();
    EXPECT_EQ(testpomoc::parametriTiska().value(4).toString(), "& true  and  strm='O''1'   ");
    EXPECT_EQ(testpomoc::parametriTiska().value(0).toString(), "  STRM: O'1  \r\n");
}

} // namespace
