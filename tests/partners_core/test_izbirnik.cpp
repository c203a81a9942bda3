#include "IzbirnikPartnerja.h"
#include "PartnerNa.h"

using namespace partners;

namespace
{

TEST(IzbirnikPartnerja, FiltriTreh)
{
    struct Primer {
        const char *vrsta, *vpis, *filter, *sort;
    } primeri[] = {
        {"placnik", "#7", "Šifra >='7' ", "Šifra"},
        {"placnik", "A 12", "Skupina LIKE '*A*' and Šifra >='12' ", "Šifra"},
        {"placnik", "?12", "Šifra >='12' ", "Šifra"},
        {"placnik", "Mar", " NAZIV LIKE '*Mar*' ", "naziv"},
        {"placnik", "Ma", "NAZIV >='Ma' ", "naziv"},
        {"placnik", "   ", "", ""},
        {"placnik", "#", "", ""},
        {"referent", "?12", "NAZIV >='12' ", "naziv"},
        {"referent", "A 12", "Skupina LIKE '*A*' and NAZIV >='12' ", "naziv"},
        {"referent", "12", "Šifra >='12' ", "Šifra"},
        {"referent", "#Mar", "Šifra >='Mar' ", "Šifra"},
        {"seznam", "12", "Šifra >='12' ", "Šifra"},
        {"seznam", "Banka", "naziv >='Banka' ", "naziv"},
        {"seznam", "?Banka", "naziv >='Banka' ", "naziv"},
        {"seznam", "A 1", "Skupina LIKE '*A*' and Šifra >='1' ", "Šifra"},
        {"seznam", "O'Hara", "naziv >='O''Hara' ", "naziv"},
        {"seznam", "A'B x", "Skupina LIKE '*A''B*' and naziv >='x' ", "naziv"},
        {"placnik", "O'Hara & Šuštar", "Skupina LIKE '*O''Hara*' and  NAZIV LIKE '*& Šuštar*' ", "naziv"},
        // After the group the text begins with the second blank: the name is searched.
        {"placnik", "A  12", "Skupina LIKE '*A*' and NAZIV >='12' ", "naziv"},
        {"placnik", "A  123", "Skupina LIKE '*A*' and  NAZIV LIKE '*123*' ", "naziv"},
        {"placnik", "#A  12", "Skupina LIKE '*A*' and Šifra >='12' ", "Šifra"},
        {"seznam", "A  1", "Skupina LIKE '*A*' and naziv >='1' ", "naziv"},
        {"referent", "1  12", "Skupina LIKE '*1*' and Šifra >='12' ", "Šifra"},
    };
    for (const Primer &p : primeri) {
        const QString v = QString::fromLatin1(p.vrsta);
        const MoznostiIzbire m = v == "placnik"    ? izbiraPlacnika()
                                 : v == "referent" ? izbiraReferenta()
                                                   : izbiraSeznama();
        const FilterIzbire f = filterPartnerja(QString::fromUtf8(p.vpis), m);
        EXPECT_EQ(f.filter, QString::fromUtf8(p.filter)) << p.vrsta << " " << p.vpis;
        EXPECT_EQ(f.sort, QString::fromUtf8(p.sort)) << p.vrsta << " " << p.vpis;
    }
}

// The post-code picker: post codes only for a text that is a number as a whole.
TEST(IzbirnikPartnerja, PostaPoStevilkiAliKraju)
{
    struct Primer {
        const char *vpis, *filter, *sort;
    } primeri[] = {
        {"1000", "Pošta >='1000' ", "Pošta"},
        {" 1000 ", "Pošta >='1000' ", "Pošta"},
        {"10a", "kraj >='10a' ", "Kraj"},
        {"Lj", "kraj >='Lj' ", "Kraj"},
        {"1 000", "kraj >='1 000' ", "Kraj"},
        {"", "", "Pošta"},
        {" ", "", "Pošta"},
        {"O'", "kraj >='O''' ", "Kraj"},
    };
    for (const Primer &p : primeri) {
        const FilterIzbire f = filterPoste(QString::fromUtf8(p.vpis));
        EXPECT_EQ(f.filter, QString::fromUtf8(p.filter)) << p.vpis;
        EXPECT_EQ(f.sort, QString::fromUtf8(p.sort)) << p.vpis;
    }
}

// The filters select on the pickers' partner list what they say.
class IzbirnikNaSeznamu : public testsupport::PartnerJedro
{
};

TEST_F(IzbirnikNaSeznamu, FiltriIzberejoVrstice)
{
    partner("7", "Banka Koper", "BANKE");
    partner("12", "Marjetica d.o.o.", "A'B");
    partner("13", "O'Hara d.o.o.", "A");
    partner("2", "Zavarovalnica", "A");
    db::Recordset rs;
    rs.open("Select idepa AS Šifra ,  Naziv , Kraj , Davst as Davčna, ziro as [Žiro račun], Skupina FROM "
            "PARTNER ",
            &cn());
    struct Primer {
        const char *vrsta, *vpis, *sifre;
    } primeri[] = {{"placnik", "#12", "12,13,2,7"},  {"placnik", "rjet", "12"},
                   {"seznam", "O'Hara", "13,2"},     {"placnik", "A'B 1", "12"},
                   {"referent", "A ?", "7,12,13,2"}, {"seznam", "", "7,12,13,2"}};
    for (const Primer &p : primeri) {
        const QString v = QString::fromLatin1(p.vrsta);
        const FilterIzbire f =
            filterPartnerja(QString::fromUtf8(p.vpis), v == "placnik"    ? izbiraPlacnika()
                                                       : v == "referent" ? izbiraReferenta()
                                                                         : izbiraSeznama());
        rs.setFilter(f.filter);
        rs.setSort(f.sort);
        QStringList sifre;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            sifre << rs.text("Šifra");
        EXPECT_EQ(sifre.join(","), QString::fromLatin1(p.sifre)) << p.vrsta << " " << p.vpis;
    }
}

} // namespace
