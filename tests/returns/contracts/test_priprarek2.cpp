// Payment orders of the contract payments: the orders of recipients and of contribution
// codes as the register stores them, the question before a second run, the dialog.

#include "KonecMedUkazom.h"
#include "Okna.h"
#include "PogodbeFixture.h"
#include "Prijava.h"
#include "RegisterVirmanov.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaPlacila.h"
#include "TestPomoc.h"
#include "contracts/DialogiObrazcev.h"
#include "contracts/ObracunPogodbe.h"
#include "contracts/PripravaPogodb.h"
#include "contracts/RegistracijaPogodbe.h"
#include "contracts/priprarek2.h"
#include "izpis_virmanov.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace pogodbetest;
using testpomoc::pump;
namespace sp = rv::sporocilo;

namespace
{

class NalogiPogodb : public PogodbeFixture
{
protected:
    void SetUp() override
    {
        PogodbeFixture::SetUp();
        gk = odpriPredlogo("GK.MDB");
        session.cnZub = odpriPredlogo("ZUBSIF.MDB");
        session.cnPartner = odpriPredlogo("PARTNER.MDB");
        ASSERT_TRUE(gk && session.cnZub && session.cnPartner);
        session.iniGK = testpomoc::jet(dir.filePath("GK.MDB"));
        session.imeUporabnika = "marko";
        session.cnZub->execute("INSERT INTO maticni (Naziv, Naslov, posta, kraj, ziro, davcna) VALUES "
                               "('Žiga Čampa & Šef d.o.o.', 'Glavni trg 1', '3000', 'Celje', "
                               "'12345-6789012345', '12345678')");
        session.cnPartner->execute(
            "INSERT INTO partner (idepa, naziv, ziro) VALUES ('12', 'Banka', '12345-12345678901')");
        stopnjePrimera("40");
        stopnja("50", "11", "1", 10);
        const struct {
            const char *sifra, *ziro, *sklic, *model;
        } racuni[] = {{"11", "01100-1111111111", "11-1", "19"},
                      {"21", "01100-2222222222", "21-2", ""},
                      {"01", "01100-3333333333", "01-3", "19"},
                      {"71", "01100-4444444444", "71-4", "19"}};
        for (const auto &r : racuni)
            cn().execute("UPDATE prisprek SET ziro = ?, sklic = ?, model = ? WHERE sd = '40' AND sifra = ?",
                         {r.ziro, r.sklic, r.model, r.sifra});
        vrsta("40", "Avtorski honorar", "1010");
        // The account cases: the model form with bank 12, an account, groups of four digits, no bank.
        const struct {
            const char *oznaka, *priimek, *ime, *banka, *racun;
        } osebe[] = {{"1", "Čampa", "Žiga", "12", "05 1234-5678"},
                     {"2", "Šef", "Ana", "", "12345-1234567890"},
                     {"3", "Kos", "Jan", "007", "1234 5678 9012 3456"},
                     {"4", "Brez", "Plačila", "12", "12345-1234567890"}};
        for (const auto &o : osebe) {
            oseba(o.oznaka, o.priimek, o.ime);
            cn().execute("UPDATE sifzaposleni SET bankanak = ?, tek_racun = ?, Ulica = 'Pot 2', Kraj = "
                         "'Celje' WHERE oznaka = ?",
                         {o.banka, o.racun, o.oznaka});
        }
        // Two payments of one person, one each of two more; another kind and another date left out.
        for (const auto &[delavec, sd, datumo] :
             std::initializer_list<std::tuple<const char *, const char *, const char *>>{
                 {"1", "40", "2008-03-31"},
                 {"1", "40", "2008-03-31"},
                 {"2", "40", "2008-03-31"},
                 {"3", "40", "2008-03-31"},
                 {"4", "50", "2008-03-31"},
                 {"4", "40", "2008-02-29"}})
            returns::izracunajPlacilo(cn(), placilo(delavec, sd, datumo, 1000, 0, 10, 30), "marko");
        cn().execute("UPDATE rek2 SET datumi = '2008-04-05'");
    }
    void TearDown() override
    {
        register_.reset();
        PogodbeFixture::TearDown();
    }
    payments::RegisterVirmanov &reg()
    {
        register_ = std::make_unique<payments::RegisterVirmanov>(*gk, *session.cnZub, "marko");
        register_->odpri();
        return *register_;
    }
    static returns::ParametriPripraveRek2 parametri()
    {
        returns::ParametriPripraveRek2 p;
        p.datumo = QDate(2008, 3, 31);
        p.sd = "40";
        p.vrstaizplacila = "Avtorski honorar";
        return p;
    }
    returns::IzidPripraveRek2 pripravi(const returns::ParametriPripraveRek2 &p, bool odgovor = false)
    {
        returns::PripravaPogodb priprava(cn(), *session.cnPartner, "12345678");
        priprava.vprasaj = [this, odgovor](const QString &besedilo) {
            vprasanja << besedilo;
            return odgovor;
        };
        return priprava.pripravi(p, reg(), QDate(2024, 3, 15));
    }
    int steviloNalogov() { return gk->scalar("SELECT COUNT(*) FROM virmani").toInt(); }
    std::shared_ptr<db::Connection> gk;
    std::unique_ptr<payments::RegisterVirmanov> register_;
    QStringList vprasanja;
};

QString besedilo(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

} // namespace

TEST_F(NalogiPogodb, RecipientsAndContributionCodesAsTheRegisterStoresThem)
{
    const auto izid = pripravi(parametri());
    ASSERT_TRUE(izid.uspeh) << qPrintable(izid.sporocilo);
    EXPECT_EQ(izid.nalogov, 7);
    EXPECT_EQ(izid.datum, QDate(2008, 4, 5));
    EXPECT_TRUE(izid.prikaziRegister);
    struct Pricakovano {
        const char *dob1, *idepa, *zrdob, *model2, *modcifra2, *namen1, *namen2, *sif2, *sif3, *koda;
        double saldo;
    } pricakovano[] = {
        {"Čampa Žiga", "12", "12345-1234567890", "05", "1234-5678", "Avtorski honorar", " ", "33", "29",
         "GDSV", 1240},
        {"Šef Ana", "0", "12345-1234567890", "99", "", "Avtorski honorar", " ", "33", "29", "GDSV", 620},
        {"Kos Jan", "7", "1234", "99", "", "Avtorski honorar", " ", "33", "29", "GDSV", 620},
        {"Dajatev 11", "<null>", "01100-1111111111", "19", "12345678-11-1", "Dajatev 11", "Avtorski honorar",
         "50", "00", "PRCP", 620},
        {"Dajatev 21", "<null>", "01100-2222222222", "99", "12345678-21-2", "Dajatev 21", "Avtorski honorar",
         "50", "00", "PRCP", 354},
        {"Dajatev 01", "<null>", "01100-3333333333", "19", "12345678-01-3", "Dajatev 01", "Avtorski honorar",
         "52", "00", "TAXS", 900},
        {"Dajatev 71", "<null>", "01100-4444444444", "19", "12345678-71-4", "Dajatev 71", "Avtorski honorar",
         "50", "00", "PRCP", 120},
    };
    const auto vrstice =
        gk->query("SELECT dob1, Idepa, zrdob, model2, modcifra2, namen1, namen2, sif1, sif2, "
                  "sif3, Kodanamena, saldo, datum, model1, modcifra1, Ime1, ZR FROM virmani "
                  "ORDER BY KLJUC")
            .rows;
    ASSERT_EQ(vrstice.size(), int(std::size(pricakovano)));
    for (int i = 0; i < vrstice.size(); ++i) {
        const auto &v = vrstice[i];
        const auto &p = pricakovano[i];
        SCOPED_TRACE(p.dob1);
        const char *polja[] = {p.dob1, p.idepa, p.zrdob, p.model2, p.modcifra2, p.namen1, p.namen2};
        for (int j = 0; j < int(std::size(polja)); ++j)
            EXPECT_EQ(besedilo(v[j]), QString::fromUtf8(polja[j])) << j;
        EXPECT_EQ(besedilo(v[7]), "A");
        EXPECT_EQ(besedilo(v[8]), p.sif2);
        EXPECT_EQ(besedilo(v[9]), p.sif3);
        EXPECT_EQ(besedilo(v[10]), p.koda);
        EXPECT_DOUBLE_EQ(v[11].toDouble(), p.saldo);
        EXPECT_EQ(QDate::fromString(v[12].toString().left(10), Qt::ISODate), QDate(2008, 4, 5));
        EXPECT_EQ(besedilo(v[13]), "99");
        EXPECT_EQ(besedilo(v[14]), "");
        EXPECT_EQ(besedilo(v[15]), "Žiga Čampa & Šef d.o.o.");
        EXPECT_EQ(besedilo(v[16]), "12345-6789012345");
    }
    EXPECT_TRUE(vprasanja.isEmpty());
}

TEST_F(NalogiPogodb, ASecondRunAsksAndNoWritesNothing)
{
    ASSERT_TRUE(pripravi(parametri()).uspeh);
    ASSERT_EQ(steviloNalogov(), 7);
    auto izid = pripravi(parametri(), false);
    EXPECT_TRUE(izid.odpovedano);
    EXPECT_FALSE(izid.prikaziRegister);
    EXPECT_EQ(vprasanja, QStringList{"Nalogi za ta izplačila so že v registru. Jih pripravim še enkrat?"});
    EXPECT_EQ(steviloNalogov(), 7);
    izid = pripravi(parametri(), true);
    EXPECT_TRUE(izid.uspeh);
    EXPECT_EQ(steviloNalogov(), 14);
}

TEST_F(NalogiPogodb, SelectionsAndSetsAsTable)
{
    struct Primer {
        const char *od, *do_;
        bool naRacune, prispevki;
        int nalogov;
        bool prikazi;
        const char *par1, *par7;
    } primeri[] = {
        {"1", "", true, false, 1, true, "sd='40' and  datumo= datevalue('31.03.2008')  and  delavec='1'   ",
         "true  and  oznaka='1'   "},
        {"2", "3", true, false, 2, true,
         "sd='40' and  datumo= datevalue('31.03.2008')  and  delavec>='2' and  delavec<='3' ",
         "true  and  oznaka>='2' and  oznaka<='3' "},
        // With the first box empty the second is no condition.
        {"", "3", true, true, 7, true, "sd='40' and  datumo= datevalue('31.03.2008') ", "true "},
        // Orders to the person but none for the contributions: the register stays hidden.
        {"4", "", true, true, 0, false, "sd='40' and  datumo= datevalue('31.03.2008')  and  delavec='4'   ",
         "true  and  oznaka='4'   "},
        // Nothing ticked: the register is shown, as there are employees.
        {"", "", false, false, 0, true, "sd='40' and  datumo= datevalue('31.03.2008') ", "true "},
        // A typed apostrophe stays inside the value.
        {"1' OR '1'='1", "", true, true, 0, false,
         "sd='40' and  datumo= datevalue('31.03.2008')  and  delavec='1'' OR ''1''=''1'   ",
         "true  and  oznaka='1'' OR ''1''=''1'   "},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.od);
        gk->execute("DELETE FROM virmani");
        auto par = parametri();
        par.zapOd = QString::fromUtf8(p.od);
        par.zapDo = QString::fromUtf8(p.do_);
        par.naRacune = p.naRacune;
        par.prispevki = p.prispevki;
        const QVariantList tekst = returns::parPripraveRek2(par);
        EXPECT_EQ(tekst[1].toString(), QString::fromUtf8(p.par1));
        EXPECT_EQ(tekst[7].toString(), QString::fromUtf8(p.par7));
        const auto izid = pripravi(par);
        EXPECT_TRUE(izid.uspeh);
        EXPECT_EQ(izid.nalogov, p.nalogov);
        EXPECT_EQ(steviloNalogov(), p.nalogov);
        EXPECT_EQ(izid.prikaziRegister, p.prikazi);
    }
    // No payment selected: the payment date is today's.
    auto par = parametri();
    par.datumo = QDate(2008, 1, 31);
    EXPECT_EQ(pripravi(par).datum, QDate(2024, 3, 15));
}

TEST_F(NalogiPogodb, AFailingWriteLeavesTheRegisterAsItWas)
{
    testsupport::naDatoteki(*gk).execute(
        "CREATE TRIGGER ustavi BEFORE INSERT ON virmani WHEN (SELECT COUNT(*) FROM virmani) >= 4 "
        "BEGIN SELECT RAISE(ABORT, 'disk poln'); END");
    const auto izid = pripravi(parametri());
    EXPECT_FALSE(izid.uspeh);
    EXPECT_EQ(izid.naslov, "Napaka");
    EXPECT_TRUE(izid.sporocilo.startsWith("Plačilni nalogi niso pripravljeni."))
        << qPrintable(izid.sporocilo);
    EXPECT_EQ(steviloNalogov(), 0);
}

TEST_F(NalogiPogodb, TheDialogPreparesOnePersonAndShowsTheRegister)
{
    app::Okna::pocistiRegister();
    payments::registrirajOkna();
    reporting::registrirajTisk();
    returns::registrirajPogodbe();
    QStringList sporocila;
    int odgovor = sp::Ne;
    sp::nastaviScenarij({[&](const sp::Zahteva &z) {
                             sporocila << z.naslov + " | " + z.besedilo;
                             return odgovor;
                         },
                         {}});
    QPointer<returns::priprarek2> w = qobject_cast<returns::priprarek2 *>(app::Okna::odpri("priprarek2"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(testpomoc::pocakajAktivno(w));
    EXPECT_EQ(w->windowTitle(), "PRIPRAVA PLAČILNIH NALOGOV - POGODBE");
    EXPECT_EQ(QApplication::focusWidget(), w->Datumod);
    EXPECT_EQ(w->vp3->text(), "A3329");
    EXPECT_EQ(w->koda6->text(), "TAXS");
    vpisiPolje(w->Datumod, "31032008");
    EXPECT_EQ(w->Datumod->text(), "31.03.2008");
    // An unknown kind is refused with its message and keeps the focus.
    vpisiPolje(w->sd, "77");
    pump();
    EXPECT_EQ(sporocila.value(0), "Napaka |  Vrsta dajatev ne obstaja v šifrantu !");
    EXPECT_TRUE(w->sd->hasFocus());
    vpisiPolje(w->sd, "40");
    EXPECT_EQ(w->vrstaizplacila->text(), "Avtorski honorar");
    EXPECT_FALSE(w->Zap->box[1]->isEnabled());
    // Down arrow in the person box opens the person list on the first number not below the text.
    w->Zap->box[0]->setFocus();
    w->Zap->box[0]->setEditText("2");
    QTest::keyClick(w->Zap->box[0]->lineEdit(), Qt::Key_Down);
    pump();
    ASSERT_TRUE(GridR::instance().isVisible());
    EXPECT_EQ(GridR::instance().rs->text("Številka"), "2");
    ASSERT_TRUE(testpomoc::pocakajOkno(&GridR::instance()));
    QTest::keyClick(GridR::instance().Tabela, Qt::Key_Return);
    ASSERT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), w.data()));
    EXPECT_EQ(w->Zap->od(), "2");
    vpisiPolje(w->Zap->box[0], "1");
    EXPECT_TRUE(w->Zap->box[1]->isEnabled());
    EXPECT_EQ(w->findChildren<QLabel *>("NazivZ")[0]->text(), "Čampa Žiga");
    // Codes are typed in capitals.
    vpisiPolje(w->koda3, "gdsv");
    EXPECT_EQ(w->koda3->text(), "GDSV");
    w->Check7->setChecked(false);
    testpomoc::preveriNaZaslonu(w);
    EXPECT_TRUE(testpomoc::posnemiNaZaslonu(w, "priprarek2.png"));
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    pump();
    EXPECT_FALSE(w);
    EXPECT_EQ(steviloNalogov(), 1);
    EXPECT_DOUBLE_EQ(gk->scalar("SELECT saldo FROM virmani").toDouble(), 1240);
    auto *r = qobject_cast<payments::izpis_virmanov *>(app::Okna::odprto("izpis_virmanov"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Datpla[0]->text(), "05.04.2008");
    r->close();
    pump();

    // Opened again the same day: the fields come back; a second run answered No adds nothing.
    w = qobject_cast<returns::priprarek2 *>(app::Okna::odpri("priprarek2"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Datumod->text(), "31.03.2008");
    EXPECT_EQ(w->Zap->od(), "1");
    EXPECT_FALSE(w->Check7->isChecked());
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    pump();
    EXPECT_EQ(sporocila.last(),
              "Opozorilo | Nalogi za ta izplačila so že v registru. Jih pripravim še enkrat?");
    EXPECT_EQ(steviloNalogov(), 1);
    EXPECT_EQ(app::Okna::odprto("izpis_virmanov"), nullptr);
    // A remembered employee who is gone is checked again before the run.
    w = qobject_cast<returns::priprarek2 *>(app::Okna::odpri("priprarek2"));
    ASSERT_TRUE(w);
    w->Zap->box[0]->setEditText("999");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    pump();
    ASSERT_TRUE(w);
    EXPECT_EQ(steviloNalogov(), 1);
    // Esc closes the dialog without a run.
    QTest::keyClick(w->vp3, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(w);
    EXPECT_EQ(steviloNalogov(), 1);
}

// The program's end ("Konec") asked while the preparation runs: it has no cancel, so it is waited for and
// ends whole; its window is not deleted under it and goes at its end, the program ends after it, and the
// operator is told the preparation was finished.
TEST_F(NalogiPogodb, TheProgramsEndDuringThePreparationWaitsForItsEnd)
{
    app::Okna::pocistiRegister();
    payments::registrirajOkna();
    reporting::registrirajTisk();
    returns::registrirajPogodbe();
    QStringList sporocila;
    sp::nastaviScenarij({[&](const sp::Zahteva &z) {
                             sporocila << z.naslov + " | " + z.besedilo;
                             return int(sp::Ok);
                         },
                         {}});
    QPointer<returns::priprarek2> w = qobject_cast<returns::priprarek2 *>(app::Okna::odpri("priprarek2"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(testpomoc::pocakajAktivno(w));
    vpisiPolje(w->Datumod, "31032008");
    vpisiPolje(w->sd, "40");
    sporocila.clear();
    QAbstractButton *dodaj = w->Dodaj;
    testpomoc::konecMedUkazom({w, [dodaj] { QTest::mouseClick(dodaj, Qt::LeftButton); }}, ended);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(steviloNalogov(), 0) << "the preparation ran whole";
    ASSERT_FALSE(sporocila.isEmpty());
    EXPECT_EQ(sporocila.last(), "Konec | Program se zapira. Ukazi, ki so še tekli:\r"
                                "PRIPRAVA PLAČILNIH NALOGOV - POGODBE: dokončano")
        << qPrintable(sporocila.join("\n"));
}
