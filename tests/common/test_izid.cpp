// A command's result shown by a window: every message in its order, with the
// caption and icon the command gave, through the one message box.

#include "Izid.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"

#include <gtest/gtest.h>

namespace
{

namespace sp = rv::sporocilo;
using rv::Izid;

class PrikazIzida : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
        sp::pocistiZgodovino();
    }
    void TearDown() override { sp::ponastaviScenarij(); }
};

TEST_F(PrikazIzida, EveryMessageInItsOrderWithItsCaptionAndIcon)
{
    struct Pokazano {
        QString besedilo;
        int gumbi;
        QString naslov;
    };
    struct Primer {
        const char *opis;
        Izid izid;
        QList<Pokazano> pokazano;
        bool opravljeno;
    };
    Izid dve = Izid::zavrnjen(Izid::Vrsta::Podatki, "Prvo", "NAPAKA", rv::sporocilo::Kriticno);
    dve.dodaj(Izid::Vrsta::Vnos, "Drugo", "Vnos", rv::sporocilo::Opozorilo);
    Izid obvestilo;
    obvestilo.dodaj(Izid::Vrsta::Obvestilo, "Datoteka je pripravljena.", "PRENOS JE KONČAN");
    obvestilo.zapisov = 3;
    obvestilo.datotek = 1;
    const QList<Primer> primeri = {
        {"nothing to tell", Izid(), {}, true},
        {"a notice of work done",
         obvestilo,
         {{"Datoteka je pripravljena.", sp::OK, "PRENOS JE KONČAN"}},
         true},
        {"two refusals",
         dve,
         {{"Prvo", sp::OK | sp::Kriticno, "NAPAKA"}, {"Drugo", sp::Opozorilo, "Vnos"}},
         false},
        {"a failure",
         Izid::neuspel("Disk je poln.", QString(), rv::sporocilo::Kriticno),
         {{"Disk je poln.", sp::OK | sp::Kriticno, QString()}},
         false},
    };
    for (const Primer &p : primeri) {
        sp::pocistiZgodovino();
        sp::pokaziIzid(p.izid);
        ASSERT_EQ(sp::zgodovina().size(), p.pokazano.size()) << p.opis;
        for (qsizetype i = 0; i < p.pokazano.size(); ++i) {
            EXPECT_EQ(sp::zgodovina()[i].besedilo, p.pokazano[i].besedilo) << p.opis;
            EXPECT_EQ(sp::zgodovina()[i].gumbi, p.pokazano[i].gumbi) << p.opis;
            EXPECT_EQ(sp::zgodovina()[i].naslov, p.pokazano[i].naslov) << p.opis;
            // A message taken back from the box keeps all it said.
            EXPECT_EQ(sp::izZahteve(sp::zahteva(p.izid.sporocila[i]), p.izid.sporocila[i].vrsta),
                      p.izid.sporocila[i])
                << p.opis;
        }
        EXPECT_EQ(p.izid.opravljeno(), p.opravljeno) << p.opis;
    }
    EXPECT_TRUE(dve.ima(Izid::Vrsta::Vnos));
    EXPECT_FALSE(dve.ima(Izid::Vrsta::Sistem));
    EXPECT_EQ(dve.besedilo(), "Prvo");
    EXPECT_EQ(dve.naslov(), "NAPAKA");
    EXPECT_EQ(dve.besedila(), "Prvo\nDrugo");
}

} // namespace
