// The pension parameters' list: two-digit codes, the length and duplicate checks, capitals.

#include "SifrantFixture.h"
#include "pension/sifpokskupni.h"

#include <QScreen>

namespace
{

class Sifpokskupni : public testsupport::SifrantFixture
{
protected:
    codelists::Sifrant &odpriPok()
    {
        okno.reset(returns::pension::ustvariSifpokskupni());
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        okno->show();
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(okno.get()))
            << "the window manager did not activate the window";
        return *okno;
    }
    int stolpecPolja(const char *polje) { return okno->stolpec(polje); }
};

TEST_F(Sifpokskupni, CodesAreTwoCharactersAndUnique)
{
    izvedi("RV", "INSERT INTO odpk (sifra, opis, opisnipodatek) VALUES ('40', 'Načrt', 'PN-01')");
    codelists::Sifrant &w = odpriPok();
    EXPECT_EQ(w.windowTitle(), "SKUPNI PODATKI POKOJNINSKEGA ZAVAROVANJA");
    const int sifra = stolpecPolja("sifra");
    struct Primer {
        const char *vnos, *sporocilo;
    } primeri[] = {
        {"123", "Dolžina polja presega maksimalno dolžino! (2)  [Napaka]"},
        {"40", "Šifra že obstaja v šifrantu! [Napaka]"},
    };
    for (const Primer &p : primeri) {
        rv::sporocilo::pocistiZgodovino();
        vnesi(-1, sifra, p.vnos);
        EXPECT_EQ(sporocila().toStdString(), p.sporocilo) << p.vnos;
    }
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM odpk").toInt(), 1);

    // "1" is kept as typed: it is not the row readers look up as "01".
    rv::sporocilo::pocistiZgodovino();
    vnesi(-1, sifra, "1");
    vnesi(w.model()->steviloZapisov() - 1, stolpecPolja("opis"), "Premija");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM odpk WHERE sifra = '1'").toInt(), 1);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM odpk WHERE sifra = '01'").toInt(), 0);
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(QRect(QPoint(0, 0), w.frameGeometry().size())));
    posnetek("sifpokskupni");
}

TEST_F(Sifpokskupni, LettersBecomeCapitalsExceptInTheDescription)
{
    izvedi("RV", "INSERT INTO odpk (sifra) VALUES ('41')");
    odpriPok();
    EXPECT_EQ(tipkaj(0, stolpecPolja("opisnipodatek"), "kp-7"), "KP-7");
    EXPECT_EQ(tipkaj(0, stolpecPolja("opis"), "pogodba"), "pogodba");
    EXPECT_EQ(tipkaj(0, stolpecPolja("vrednost"), "5.5"), "5,5");
}

} // namespace
