// The pieces the list dialogs put into PAR, one table each.

#include "Fragmenti.h"
#include "Session.h"
#include "SeznamDialog.h"
#include "TestPomoc.h"

#include <gtest/gtest.h>

namespace
{
namespace f = reports::fragment;

TEST(Fragmenti, DateConditions)
{
    const QDate jan(2024, 1, 31), mar(2024, 3, 31);
    struct Primer {
        QString dobljeno;
        const char *pricakovano;
    } primeri[] = {
        {f::datumEn("datumo", jan), " and  datumo= datevalue('31.01.2024') "},
        {f::datumObdobje("prometvp.datumo", jan, mar),
         " and  prometvp.datumo>=datevalue('31.01.2024') and  prometvp.datumo<=datevalue('31.03.2024')"},
        {f::datumPogoj("datum", jan, f::nicelniDatum()), " and  datum= datevalue('31.01.2024') "},
        {f::datumPogoj("datum", jan, QDate()), " and  datum= datevalue('31.01.2024') "},
        {f::datumPogoj("datum", jan, jan),
         " and  datum>=datevalue('31.01.2024') and  datum<=datevalue('31.01.2024')"},
    };
    for (const Primer &p : primeri)
        EXPECT_EQ(p.dobljeno, QString::fromUtf8(p.pricakovano));
    EXPECT_TRUE(f::jeNicelni(QDate(1899, 12, 30)));
    EXPECT_TRUE(f::jeNicelni(QDate()));
    EXPECT_FALSE(f::jeNicelni(jan));
}

TEST(Fragmenti, CodeConditionsAndHeadings)
{
    const f::Obseg enPresledek{true, {}};
    const f::Obseg oznaka{false, "Oznaka"};
    struct Primer {
        QString dobljeno;
        const char *pricakovano;
    } primeri[] = {
        {f::koda("delavec", "10", ""), " and  delavec='10'   "},
        {f::koda("delavec", "10", " "), " and  delavec='10'   "},
        {f::koda("delavec", "10", "20"), " and  delavec>='10' and  delavec<='20' "},
        {f::koda("delavec", "", "20"), ""},
        {f::koda("delavec", " ", "20"), ""},
        {f::koda("nalog", "100", "200", enPresledek), " and nalog>='100' and  nalog<='200' "},
        {f::koda("nalog", "100", "", enPresledek), " and  nalog='100'   "},
        {f::koda("oznaka", "10", "20", oznaka), " and  oznaka>='10' and  Oznaka<='20' "},
        // An apostrophe never ends the literal, whether typed, picked or remembered.
        {f::koda("strm", "O'1", ""), " and  strm='O''1'   "},
        {f::koda("strm", "A'", "B' or 1=1 or '", enPresledek),
         " and strm>='A''' and  strm<='B'' or 1=1 or ''' "},
        {f::naslov(" Zaposleni", "10", ""), " Zaposleni: 10  "},
        {f::naslov(" STRM", "100", "200"), " STRM od: 100 do: 200   "},
        {f::naslov(" STRM", "", "200"), ""},
        {f::naslov(" STRM", "O'1", ""), " STRM: O'1  "},
    };
    for (const Primer &p : primeri)
        EXPECT_EQ(p.dobljeno, QString::fromUtf8(p.pricakovano));
}

TEST(Fragmenti, MonthTitles)
{
    const char *const meseci[] = {"JANUAR", "FEBRUAR", "MAREC",     "APRIL",   "MAJ",      "JUNIJ",
                                  "JULIJ",  "AVGUST",  "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(f::mesec(QDate(2010, m, 10)), QString::fromLatin1(meseci[m - 1]) + "  2010");
    EXPECT_EQ(f::mesec(QDate(2010, 3, 10), true), "ZA MAREC  2010");
    EXPECT_EQ(f::mesec(f::nicelniDatum()), "DECEMBER  1899");
}

TEST(Fragmenti, SortTable)
{
    struct Primer {
        int izbira;
        bool padajoce;
        const char *beseda, *par;
    } primeri[] = {
        {0, false, "Priimku", "& priimek"},
        {0, true, "Priimku", "& priimek DESC"},
        {1, false, "Številki", "& oznaka"},
        {1, true, "Številki", "& oznaka DESC"},
        {2, false, "STRM in Priimku", "& strm,priimek"},
        {2, true, "STRM in Priimku", "& strm DESC,priimek DESC"},
        {3, false, "STRM in Številki", "& STRM,oznaka"},
        {3, true, "STRM in Številki", "& strm DESC,oznaka DESC"},
    };
    for (const Primer &p : primeri) {
        const f::Sort s = f::sort(p.izbira, p.padajoce);
        EXPECT_EQ(s.beseda, QString::fromUtf8(p.beseda));
        EXPECT_EQ(s.par, QString::fromUtf8(p.par));
    }
}

TEST(Fragmenti, CodeOrNameFilter)
{
    struct Primer {
        const char *vpis, *filter, *sort;
    } primeri[] = {
        {"#12", "Šifra >='12' ", "Šifra"},
        {"12", "Šifra >='12' ", "Šifra"},
        {"Sin", "naziv >='Sin' ", "naziv"},
        {"?12", "Šifra >='12' ", "Šifra"},
        {"A 5", "Skupina LIKE '*A*' and Šifra >='5' ", "Šifra"},
        {"A Ban", "Skupina LIKE '*A*' and naziv >='Ban' ", "naziv"},
        // The digit test reads the text after the group as it stands: a second blank means a name.
        {"A  5", "Skupina LIKE '*A*' and naziv >='5' ", "naziv"},
        {"#A Ban", "Skupina LIKE '*A*' and Šifra >='Ban' ", "Šifra"},
        {"O'H", "naziv >='O''H' ", "naziv"},
        {"", "", ""},
        {"   ", "", ""},
        {"#", "", ""},
    };
    for (const Primer &p : primeri) {
        const reports::FilterSeznama f = reports::filterKodeAliNaziva(QString::fromUtf8(p.vpis));
        EXPECT_EQ(f.filter, QString::fromUtf8(p.filter)) << p.vpis;
        EXPECT_EQ(f.sort, QString::fromUtf8(p.sort)) << p.vpis;
    }
}

} // namespace

namespace
{
// The run look-ups keep the Access text of the lists and are rewritten only for SQL Server.
TEST(Fragmenti, RunLookUpStatements)
{
    rv::Session seja;
    rv::Session::Scope obseg{seja};
    struct Primer {
        bool sqlRV;
        const char *od, *doB, *stavek;
    } primeri[] = {
        {false, "31.01.2024", nullptr, "Select Datumi FROM datumobr where datumo=datevalue('31.01.2024')"},
        {false, "01.01.2024", "31.03.2024",
         "Select Datumi FROM datumobr where datumo>=datevalue('01.01.2024') AND DATUMO "
         "<=DATEVALUE('31.03.2024')"},
        {true, "31.01.2024", nullptr, "SELECT DATUMI FROM DATUMOBR WHERE DATUMO='20240131'"},
        {true, "01.01.2024", "31.03.2024",
         "SELECT DATUMI FROM DATUMOBR WHERE DATUMO>='20240101' AND DATUMO <='20240331'"},
    };
    for (const Primer &p : primeri) {
        seja.sqlRV = p.sqlRV;
        const QString doB = p.doB ? QString::fromLatin1(p.doB) : QString();
        EXPECT_EQ(f::izplaciloStavek(QString::fromLatin1(p.od), doB), QString::fromLatin1(p.stavek));
    }
}
} // namespace
