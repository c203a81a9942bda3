// The register of payment orders without its window: new orders, the
// hand-over of prepared orders, the lists and the output marks per user.

#include "PlacilaNa.h"

namespace
{

using payments::PripravljenNalog;
using placilatest::PlacilaJedro;

class Register : public PlacilaJedro
{
};

TEST_F(Register, NewOrdersTakeThePayerFromTheCompanyAndTheLastOrder)
{
    auto &r = reg();
    ASSERT_TRUE(r.novivir(QDate(2024, 3, 1)));
    EXPECT_EQ(r.rs().text("Ime1"), "Šumi & Čož d.o.o.");
    EXPECT_EQ(r.rs().text("Ime3"), "3310 Žalec");
    EXPECT_EQ(r.rs().text("ZR"), "12345-6789012345");
    EXPECT_EQ(r.rs().text("sif1"), "A ");
    EXPECT_EQ(r.rs().text("sif2"), "30");
    EXPECT_EQ(r.rs().text("sif3"), "11");
    r.rs().setValue("sdk", "X1");
    r.rs().setValue("sif1", "B");
    r.rs().setValue("Ime1", "Plačnik iz zadnjega naloga");
    r.rs().update();

    ASSERT_TRUE(r.novivir(QDate(2024, 3, 1)));
    EXPECT_EQ(r.rs().text("sdk"), "X1");
    EXPECT_EQ(r.rs().text("sif1"), "B");
    EXPECT_EQ(r.rs().text("Ime1"), "Plačnik iz zadnjega naloga");
    r.rs().cancelUpdate();

    zub->execute("DELETE FROM maticni");
    auto &brez = reg();
    EXPECT_FALSE(brez.novivir(QDate(2024, 3, 1)));
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani").toInt(), 1);
}

TEST_F(Register, TheHandOverWritesEachPreparedOrder)
{
    auto &r = reg();
    PripravljenNalog a = nalog("Ime plačnika z več kot petindvajset znaki", "12345-6789012345 00 123", 520);
    a.idepa = " 12 ";
    a.modcifra2 = " 12345678-1234 ";
    a.model2 = QString(QLatin1String("")); // empty: the model 99
    PripravljenNalog b = nalog("B", "12345-6789012345", 50);
    b.model2.reset();   // never set: stays empty
    b.sifra = "A4";     // three characters give an empty sif3
    b.kodanamena = " "; // blank: not written
    gk->beginTrans();
    r.prenesi({a, b}, QDate(2024, 3, 15));
    gk->commitTrans();

    const auto v =
        gk->query("SELECT datum, dob1, zrdob, Idepa, modcifra2, model2, sif1, sif2, sif3, Kodanamena, "
                  "saldo, namen2 FROM virmani ORDER BY KLJUC")
            .rows;
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0][0].toString().left(10), "2024-03-15");
    EXPECT_EQ(v[0][1].toString(), "Ime plačnika z več kot pe");
    EXPECT_EQ(v[0][2].toString(), "12345-6789012345");
    EXPECT_EQ(v[0][3].toString(), "12");
    EXPECT_EQ(v[0][4].toString(), "12345678-1234");
    EXPECT_EQ(v[0][5].toString(), "99");
    EXPECT_EQ(v[0][6].toString(), "A");
    EXPECT_EQ(v[0][7].toString(), "40");
    EXPECT_EQ(v[0][8].toString(), "29");
    EXPECT_EQ(v[0][9].toString(), "SALA");
    EXPECT_DOUBLE_EQ(v[0][10].toDouble(), 520);
    EXPECT_EQ(v[0][11].toString(), "");
    EXPECT_TRUE(v[1][3].isNull());
    EXPECT_EQ(v[1][5].toString(), "");
    EXPECT_EQ(v[1][7].toString(), "4");
    EXPECT_EQ(v[1][8].toString(), "");
    EXPECT_TRUE(v[1][9].isNull());
}

TEST_F(Register, MarksToggleAndOnlyTheOpeningUsersMarksAreCleared)
{
    gk->beginTrans();
    reg().prenesi({nalog("A", "12345-6789012345", 1), nalog("B", "12345-6789012345", 2),
                   nalog("C", "12345-6789012345", 3)},
                  QDate(2024, 3, 1));
    gk->commitTrans();

    auto &marko = reg("marko");
    marko.rs().moveFirst();
    EXPECT_TRUE(marko.izberi());
    EXPECT_EQ(marko.rs().text("virman"), "->");
    EXPECT_FALSE(marko.izberi());
    EXPECT_EQ(marko.rs().text("virman"), " "); // twice: one blank, not the empty text
    EXPECT_TRUE(marko.izberi());

    payments::RegisterVirmanov ana(*gk, *zub, "ana");
    ana.odpri();
    EXPECT_EQ(gk->scalar("SELECT dob1 FROM virmani WHERE virman = '->'").toString(), "A"); // marko's stays
    ana.rs().moveFirst();
    ana.rs().moveNext();
    EXPECT_TRUE(ana.izberi());
    // A mark nobody recorded (another program) goes too.
    gk->execute("UPDATE virmani SET virman = '->' WHERE dob1 = 'C'");

    auto &spet = reg("marko");
    const auto oznaceni = gk->query("SELECT dob1 FROM virmani WHERE virman = '->'").rows;
    ASSERT_EQ(oznaceni.size(), 1);
    EXPECT_EQ(oznaceni[0][0].toString(), "B"); // ana's mark survives marko's opening

    spet.seznamIzbrani(QDate(2024, 3, 1), QDate(2024, 3, 1), true);
    EXPECT_EQ(spet.rs().recordCount(), 1);
    spet.seznamIzbrani(QDate(2024, 3, 1), QDate(2024, 3, 1), false);
    EXPECT_EQ(spet.rs().recordCount(), 3);
    spet.seznamIzbrani(QDate(2024, 3, 2), QDate(2024, 3, 31), false);
    EXPECT_EQ(spet.rs().recordCount(), 0);
    EXPECT_EQ(spet.zadnjiDatum(), QDate(2024, 3, 1));
}

TEST_F(Register, FixedWidthFieldsAndAccountDigits)
{
    using R = payments::RegisterVirmanov;
    EXPECT_EQ(R::fs("abc", 5), "abc  ");
    EXPECT_EQ(R::fs("abcdefg", 3), "abc");
    EXPECT_EQ(R::fs("", 2), "  ");
    EXPECT_EQ(R::Trkfun("SI56 0510-0801 2345 678"), "051008012345678");
    EXPECT_EQ(R::Trkfun("12345678901234567"), "345678901234567");
    EXPECT_EQ(R::Trkfun("abc"), "");
}

} // namespace
