// Every contribution code a form's table names is a code of the contribution list a company keeps,
// read through the one reader, of the kind the form's box is for; and the boxes the table fills are
// fields of the form's record. A code mistyped in a table, or a box it names that the record lacks,
// would leave an amount out of the form without a word.

#include "ObrazecSP.h"
#include "Podjetje.h"
#include "Prispevki.h"
#include "RazclenitevPrispevkov.h"
#include "contracts/Rek2Zapis.h"
#include "contracts/ZapisOPSVZ.h"
#include "db/Recordset.h"
#include "rek1/Rek1Gradnik.h"
#include "rek1/Rek1Zapis.h"

#include <QHash>
#include <functional>

namespace
{

using payroll::Prispevek;
using Vrsta = std::function<bool(const Prispevek &)>;

bool podaljsano(const Prispevek &p)
{
    return p.ben.toString() == payroll::benPodaljsano;
}

class SifreObrazcev : public testsupport::PodjetjeIzPredloge
{
protected:
    void SetUp() override
    {
        PodjetjeIzPredloge::SetUp();
        if (HasFatalFailure())
            return;
        // The templates hold no list (the operator enters it): the codes a bureau keeps over the
        // years the forms cover, with their kinds and the mark of extended insurance service.
        const struct {
            const char *sifra, *tip, *ben;
        } seznam[] = {
            {"01", "1", "N"}, {"02", "1", "N"}, {"03", "1", "N"}, {"04", "1", "N"}, {"05", "2", "N"},
            {"06", "2", "N"}, {"07", "2", "N"}, {"08", "2", "N"}, {"09", "2", "N"}, {"10", "2", "N"},
            {"11", "2", "N"}, {"15", "2", "N"}, {"16", "2", "N"}, {"20", "2", "N"}, {"80", "2", "D"},
            {"81", "2", "D"}, {"82", "2", "D"}, {"83", "2", "D"}, {"84", "2", "D"}, {"85", "2", "D"},
            {"90", "6", "N"}, {"99", "5", "N"},
        };
        for (const auto &s : seznam)
            datoteka("RV.MDB").execute(
                "INSERT INTO prisp (sifra, Naziv, tip, ben, procent) VALUES (?, ?, ?, ?, 1)",
                {s.sifra, QStringLiteral("Prispevek ") + s.sifra, s.tip, s.ben});
        // The contract payments' list of one income kind: the advance, pension and health insurance.
        const char *const pogodbeno[][2] = {{"01", "5"}, {"02", "1"}, {"03", "1"}};
        for (const auto &s : pogodbeno)
            datoteka("RV.MDB").execute(
                "INSERT INTO prisprek (sd, sifra, tip, procent) VALUES ('40', ?, ?, 1)", {s[0], s[1]});
        for (const Prispevek &p : payroll::beriPrispevke(*session.cnRV))
            prispevki.insert(p.sifra.toString(), p);
        for (const auto &r : session.cnRV->query("SELECT sifra, tip FROM prisprek").rows)
            pogodbe.insert(r[0].toString(), r[1].toString());
    }

    // The code is in the list and of the kind the box is for.
    void preveri(const char *obrazec, QLatin1String sifra, const Vrsta &vrsta = {})
    {
        const auto p = prispevki.constFind(QString(sifra));
        ASSERT_NE(p, prispevki.cend()) << obrazec << " names " << sifra.data() << ", not in the list";
        if (vrsta) {
            EXPECT_TRUE(vrsta(*p)) << obrazec << ": " << sifra.data() << " is of another kind ("
                                   << p->tip.toString().toStdString() << ")";
        }
    }
    static void jePolje(const db::Recordset &zapis, const char *obrazec, const char *polje)
    {
        if (polje) {
            EXPECT_TRUE(zapis.hasField(QString::fromLatin1(polje))) << obrazec << ": no box " << polje;
        }
    }

    QHash<QString, Prispevek> prispevki;
    QHash<QString, QString> pogodbe;
};

TEST_F(SifreObrazcev, Rek1TablesNameCodesOfTheListOfTheirBoxesKind)
{
    const auto z = returns::rek1::novZapisRek1(true);
    namespace ind = returns::rek1::individualni;
    for (const auto &p : ind::poljaDelojemalca()) {
        preveri("iREK, employee", p.sifra, &Prispevek::izBruta);
        for (const char *b : {p.stopnja, p.obracunano, p.pavsal, p.brezStopnje})
            jePolje(*z, "iREK", b);
    }
    for (const auto &p : ind::poljaDelodajalca()) {
        preveri("iREK, employer", p.sifra, &Prispevek::naBruto);
        for (const char *b : {p.stopnja, p.obracunano, p.pavsal, p.brezStopnje})
            jePolje(*z, "iREK", b);
    }
    for (const auto &p : ind::vrstePosebnih())
        preveri("iREK, special", p.sifra, podaljsano);
    const auto brez = returns::rek1::novZapisRek1(false);
    for (const auto &p : returns::rek1::poljaPosebnih()) {
        preveri("REK-1, extended service", p.sifra, podaljsano);
        for (const char *b : p.polja) {
            jePolje(*brez, "REK-1", b);
            jePolje(*z, "REK-1 of 2008", b);
        }
    }
}

TEST_F(SifreObrazcev, TheOtherFormsTablesNameCodesOfTheList)
{
    const struct {
        int oddelek;
        Vrsta vrsta;
    } oddelki[] = {{2, &Prispevek::delavca}, {4, &Prispevek::delodajalca}, {5, podaljsano}};
    for (const auto &o : oddelki) {
        const auto vrstice = payments::vrsticePrispevkovSP(o.oddelek);
        EXPECT_FALSE(vrstice.empty()) << o.oddelek;
        for (const auto &v : vrstice) {
            preveri("self-employed form", v.sifra, o.vrsta);
            EXPECT_TRUE(payments::poljaObrazcaSP().contains(QStringLiteral("a%1a").arg(v.vrstica)))
                << v.vrstica;
        }
    }
    for (const auto &p : returns::poljaPrispevkovOPSVZ())
        preveri("OPSVZ", p.sifra);
    for (const auto &k : reports::kontiPrispevkov())
        preveri("breakdown", k.sifra);
    // REK-2 names codes of the contract payments' list, the advance among them.
    for (const auto &p : returns::poljaPrispevkovREK2()) {
        ASSERT_TRUE(pogodbe.contains(QString(p.sifra))) << "REK-2 names " << p.sifra.data();
        EXPECT_EQ(pogodbe.value(QString(p.sifra)) == payroll::tipPrispevkaPogodbe::Dohodnina, !p.brezStopnje)
            << p.sifra.data();
    }
}

} // namespace
