// The transaction accounts of the contribution lists take a pasted IBAN in
// their own form, or refuse it with a message.

#include "SifrantFixture.h"
#include "ui/RacunskoPolje.h"

using testsupport::SifrantFixture;
namespace sp = rv::sporocilo;

namespace
{

class RacuniSifrantov : public SifrantFixture
{
};

TEST_F(RacuniSifrantov, APastedIbanBecomesTheAccountOrIsRefused)
{
    const struct {
        const char *seznam, *vrstice;
        int stolpec;
        const char *vnos, *preveri, *pricakovano;
        bool sporocilo;
    } primeri[] = {
        {"sifprisp", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ')", 2, "SI56 0123 4567 8901 234",
         "SELECT ziro FROM prisp", "01234-5678901234", false},
        {"sifprisp", "INSERT INTO prisp (sifra, Naziv, ziro) VALUES ('01','PIZ','01100-1000000000')", 2,
         "AT61 1904 3002 3457 3201", "SELECT ziro FROM prisp", "01100-1000000000", true},
        // A column of 20 characters takes the 23 of the IBAN as its own 16.
        {"sifprisprek", "INSERT INTO prisprek (sd, sifra, Naziv) VALUES ('10','01','PIZ')", 5,
         "SI56 0123 4567 8901 234", "SELECT ziro FROM prisprek", "01234-5678901234", false},
        {"sifprisprek", "INSERT INTO prisprek (sd, sifra, Naziv) VALUES ('10','01','PIZ')", 10,
         "SI56 0510 0801 2345 678", "SELECT zirosp FROM prisprek", "05100-8012345678", false},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.seznam) + " " + p.vnos);
        cn("RV").execute("DELETE FROM prisp");
        cn("RV").execute("DELETE FROM prisprek");
        izvedi("RV", QString::fromUtf8(p.vrstice));
        odpri(QString::fromLatin1(p.seznam));
        sp::pocistiZgodovino();
        vnesi(0, p.stolpec, QString::fromUtf8(p.vnos));
        EXPECT_EQ(cn("RV").scalar(QString::fromUtf8(p.preveri)).toString(), QString::fromUtf8(p.pricakovano));
        const QString sporocilo =
            p.sporocilo ? rv::ui::sporociloIban(QString::fromUtf8(p.vnos)) + " [Napačen vnos]" : QString();
        EXPECT_EQ(sporocila(), sporocilo);
        okno.reset();
    }
}

} // namespace
