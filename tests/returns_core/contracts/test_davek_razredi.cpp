#include "contracts/DavekRazredi.h"
#include "contracts/PogodbeNa.h"

#include <gtest/gtest.h>

using namespace pogodbetest;

namespace
{

class DavekRazredi : public PogodbeJedro
{
protected:
    void SetUp() override
    {
        PogodbeFixture::SetUp();
        // Entered out of order: the listing reads them by upper limit.
        cn().execute("INSERT INTO davekna (zg_meja, procent) VALUES (5000, 20), (1000, 10), (10000, 30)");
    }
    void vrstica(const QString &delavec, double osnova, double vrednost, const QString &status = "O",
                 const QString &tip = "6", const QString &tipobr = "P", const QString &datumo = "2008-12-15",
                 const QString &nalog = "N1")
    {
        cn().execute(
            "INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, vrednost, "
            "nalog) VALUES (?, ?, '60', ?, ?, ?, ?, ?, ?)",
            {delavec, datumo, tip, status, tipobr, osnova, vrednost, nalog});
    }
    QStringList razredi(const QString &pogoj, const QString &tipobr = "P")
    {
        returns::VhodDavka v;
        v.pogoj = pogoj;
        v.tipObracuna = tipobr;
        auto rs = returns::sestaviRS(cn(), v);
        QStringList out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList r;
            for (const char *p :
                 {"opis1", "sp_meja", "opis2", "zg_meja", "opis3", "procent", "stevilo", "znesek", "davek"}) {
                const QVariant x = rs->value(p);
                r << (x.isNull()                         ? "null"
                      : x.typeId() == QMetaType::QString ? x.toString()
                                                         : QString::number(rs->number(p)));
            }
            out << r.join('|');
        }
        return out;
    }
};

} // namespace

TEST_F(DavekRazredi, RowsCountedIntoOrderedBracketsAndTopCountsInLast)
{
    vrstica("1", 1000, 100);    // on the limit: first bracket
    vrstica("2", 1000.01, 200); // a hundredth above: second
    vrstica("3", -50, -5);      // negative: first
    vrstica("4", 12000, 3600);  // above the top limit: last, so the totals hold it
    vrstica("5", 800, 80, "P"); // a recalculation row
    vrstica("6", 800, 80, "O", "5");
    vrstica("7", 800, 80, "O", "6", "A");
    vrstica("8", 0, 0);
    vrstica("9", 800, 80, "O", "6", "P", "2008-11-30");
    const QString datum = " true  and  datumo= datevalue('15.12.2008') ";
    EXPECT_EQ(razredi(datum), (QStringList{" 1  od |0| do |1000|  eur |10|2|950|95",
                                           " 2  od |1000| do |5000|  eur |20|1|1000.01|200",
                                           " 3  od |5000| do |10000|  eur |30|1|12000|3600"}));
    // A run of kind A counts only its own rows.
    EXPECT_EQ(razredi(datum, "A").first(), " 1  od |0| do |1000|  eur |10|1|800|80");
    // Employee range, then one employee with the three trailing blanks.
    EXPECT_EQ(razredi(datum + " and  delavec>='2' and  delavec<='3' ").join(";"),
              " 1  od |0| do |1000|  eur |10|1|-50|-5; 2  od |1000| do |5000|  eur |20|1|1000.01|200; 3  od "
              "|5000| do |10000|  eur |30|null|null|null");
    EXPECT_EQ(razredi(datum + " and  delavec='4'   ").last(),
              " 3  od |5000| do |10000|  eur |30|1|12000|3600");
}

TEST_F(DavekRazredi, CaptionsOfTheTenthBracketAndTolars)
{
    for (int i = 4; i <= 10; ++i)
        cn().execute("INSERT INTO davekna (zg_meja, procent) VALUES (?, 40)", {i * 10000});
    auto rs = returns::sestaviRazrede(cn(), false);
    ASSERT_EQ(rs->recordCount(), 10);
    rs->moveLast();
    EXPECT_EQ(rs->text("opis1"), " 10  od ");
    EXPECT_EQ(rs->text("opis3"), "  tolarjev");
    EXPECT_DOUBLE_EQ(rs->number("sp_meja"), 90000);
}

TEST(ParametriDavka, EntriesToTheBlank)
{
    returns::IzbiraDavka iz;
    iz.datumod = QDate(2008, 12, 15);
    iz.mdatumizpl = "20.12.2008";
    iz.zapOd = "0012";
    iz.ureditev = 0;
    iz.padajoce = true;
    const QVariantList par = returns::parDavka(iz);
    ASSERT_EQ(par.size(), 7);
    EXPECT_EQ(par[0].toString(), "  Ureditev po: Priimku\r\n");
    EXPECT_EQ(par[1].toString(), "& true  and  datumo= datevalue('15.12.2008')  and  delavec='0012'   ");
    EXPECT_EQ(par[2].toString(), "& priimek DESC");
    EXPECT_EQ(par[3].toString(), "20.12.2008");
    EXPECT_EQ(par[4].toString(), "& true ");
    EXPECT_EQ(par[5].toString(), "& ");
    EXPECT_EQ(par[6].toString(), "DECEMBER  2008");

    iz.ureditev = -1;
    iz.zapDo = "0020";
    iz.strmOd = "N'1";
    EXPECT_EQ(returns::parDavka(iz)[0].toString(), "  Ureditev po: \r\n");
    EXPECT_EQ(returns::parDavka(iz)[2].toString(), " DESC");
    EXPECT_EQ(returns::parDavka(iz)[1].toString(),
              "& true  and  datumo= datevalue('15.12.2008')  and  delavec>='0012' and  delavec<='0020'  and  "
              "nalog='N''1'   ");
    // Without a first employee no condition is built, whatever the second holds.
    iz.zapOd = " ";
    EXPECT_FALSE(returns::parDavka(iz)[1].toString().contains("delavec"));
}
