// The yearly resets of the tax scales and the reliefs write exactly the
// statutory rows, whatever the table held and however often they run; a reset
// that fails, or is cancelled, leaves the old rows.

#include "Razsiritve.h"
#include "SifrantFixture.h"
#include "db/DbError.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

using testsupport::SifrantFixture;
namespace sp = rv::sporocilo;

namespace
{

// The statutory rows, written out here once more.
struct Razred {
    double meja, procent;
};
const QList<Razred> kDavek2011 = {{7634.4, 16}, {15268.77, 27}, {99999999, 41}};
const QList<Razred> kDavek2012 = {{7840.53, 16}, {15681.03, 27}, {99999999, 41}};
const QList<Razred> kNa2007Eur = {{688.53, 0}, {1669.17, 2.3}, {3129.69, 4.7}, {99999999, 8.9}};
const QList<Razred> kNa2007Sit = {{165000, 0}, {400000, 2.3}, {750000, 4.7}, {99999999, 8.9}};
const QList<Razred> kNa2008 = {{688.53, 0}, {1669.17, 1.1}, {3129.69, 2.3}, {99999999, 4.4}};
const QList<Razred> kNa2009 = {{688.53, 0}, {1669.17, 0}, {3129.69, 0}, {99999999, 0}};

const QStringList kOlajsave2011 = {
    "01|Splošna olajšava|S|3143.57|-",
    "02|Splošna olajšava|S|6205.68|-",
    "03|Splošna olajšava|S|4205.74|-",
    "09|Variabilna olajšava (meje)|S|10342.8|11965.2",
    "11|Osebna olajšava za 100% invalidnost|O|16808.0|-",
    "12|Osebna olajšava starost nad 65 let|O|1352.86|-",
    "13|Osebna olajšava od invalidnine|O|-|13.5",
    "21|Olajšava za 1 vzdrževanega člana/otroka|P|2319.5|-",
    "22|Olajšava za 2 vzdrževana otroka|P|4841.09|-",
    "23|Olajšava za 3 vzdrževane otroke|P|9046.73|-",
    "24|Olajšava za 4 vzdrževane otroke|P|14936.43|-",
    "25|Olajšava za 5 vzdrževanih otrok|P|22510.18|-",
    "30|Olajšava za 1 otroka s posebno nego|P|8404.56|-",
    "31|Olajšava za 1 s posebno nego, 1 zdrav|P|10926.15|-",
    "32|Olajšava za 2 otroka s posebno nego|P|17011.21|-",
    "41|Olajšava za 1 otroka in 1 dr. člana|P|4639.0|-",
    "42|Olajšava za 2 otroka in 1 dr. člana|P|7160.59|-",
    "99|Olajšava zasebnik (s.p.)|S|99999999.0|-",
};
const QStringList kOlajsave2012 = {
    "01|Splošna olajšava|S|3228.45|-",
    "02|Splošna olajšava|S|6373.24|-",
    "03|Splošna olajšava|S|4319.3|-",
    "09|Variabilna olajšava (meje)|S|10622.06|12288.26",
    "11|Osebna olajšava za 100% invalidnost|O|17261.82|-",
    "12|Osebna olajšava starost nad 65 let|O|1389.39|-",
    "13|Osebna olajšava od invalidnine|O|-|13.5",
    "21|Olajšava za 1 vzdrževanega člana/otroka|P|2382.13|-",
    "22|Olajšava za 2 vzdrževana otroka|P|4971.81|-",
    "23|Olajšava za 3 vzdrževane otroke|P|9291.01|-",
    "24|Olajšava za 4 vzdrževane otroke|P|15339.74|-",
    "25|Olajšava za 5 vzdrževanih otrok|P|23117.98|-",
    "30|Olajšava za 1 otroka s posebno nego|P|8631.48|-",
    "31|Olajšava za 1 s posebno nego, 1 zdrav|P|11221.16|-",
    "32|Olajšava za 2 otroka s posebno nego|P|17470.51|-",
    "41|Olajšava za 1 otroka in 1 dr. člana|P|4764.26|-",
    "42|Olajšava za 2 otroka in 1 dr. člana|P|7353.94|-",
    "99|Olajšava zasebnik (s.p.)|S|99999999.0|-",
};

const QString kVprasanje = QStringLiteral("Spremenil se bo celoten šifrant olajšav. Potrebno bo preveriti, "
                                          "ali uporabljate take šifre olajšav v podatkih "
                                          "zaposlenih!!! Morda bi bilo smiselno predhodno izpisati obstoječi "
                                          "šifrant. Res želite izvesti spremembo?");

} // namespace

class Ponastavitve : public SifrantFixture
{
protected:
    void SetUp() override
    {
        SifrantFixture::SetUp();
        izvedi("RV", "INSERT INTO davek VALUES (1000, 10), (2000, 20);"
                     "INSERT INTO davekna VALUES (5, 5);"
                     "INSERT INTO olajsave (sifra, opis, tip, znesek) VALUES ('77','Stara','P',50);"
                     "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ'),('90','Davek na plače');"
                     "INSERT INTO sk_prisp VALUES ('01','01','D'),('01','90','D'),('02','90','N')");
    }
    QList<Razred> lestvica(const QString &t)
    {
        QList<Razred> out;
        for (const auto &r : testsupport::naDatoteki(cn())
                                 .query("SELECT zg_meja, procent FROM " + t + " ORDER BY rowid")
                                 .rows)
            out << Razred{r[0].toDouble(), r[1].toDouble()};
        return out;
    }
    QStringList olajsave()
    {
        QStringList out;
        for (const auto &r :
             testsupport::naDatoteki(cn())
                 .query("SELECT sifra, opis, tip, znesek, procent FROM olajsave ORDER BY rowid")
                 .rows)
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(),
                            r[3].isNull()
                                ? "-"
                                : QString::number(r[3].toDouble(), 'f', 2).remove(QRegularExpression("0$")),
                            r[4].isNull()
                                ? "-"
                                : QString::number(r[4].toDouble(), 'f', 2).remove(QRegularExpression("0$")));
        return out;
    }
    void ukaz(const QString &seznam, const char *ime)
    {
        codelists::Sifrant &w = odpri(seznam);
        QAction *a = w.findChild<QAction *>(QString::fromLatin1(ime));
        ASSERT_NE(a, nullptr) << ime;
        a->trigger();
    }
};

static void enako(const QList<Razred> &a, const QList<Razred> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_EQ(qRound64(a[i].meja * 100), qRound64(b[i].meja * 100)) << i;
        EXPECT_EQ(qRound64(a[i].procent * 100), qRound64(b[i].procent * 100)) << i;
    }
}

TEST_F(Ponastavitve, ScaleResetsFromTheMenuWriteTheStatutoryRowsTwiceTheSame)
{
    struct P {
        const char *seznam, *ukaz, *tabela;
        bool jeEUR;
        QList<Razred> vrstice;
    };
    const P primeri[] = {
        {"sifdavek", "mnuponastavi11", "davek", true, kDavek2011},
        {"sifdavek", "mnuponastavi12", "davek", false, kDavek2012},
        {"sifdavekna", "mnuponastavi", "davekna", true, kNa2007Eur},
        {"sifdavekna", "mnuponastavi", "davekna", false, kNa2007Sit},
        {"sifdavekna", "mnuponastavi08", "davekna", false, kNa2008},
        {"sifdavekna", "mnuponastavi09", "davekna", true, kNa2009},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(std::string(p.ukaz) + (p.jeEUR ? " EUR" : " SIT"));
        session.jeEUR = p.jeEUR;
        for (int krat = 0; krat < 2; ++krat) {
            sp::pocistiZgodovino();
            ukaz(QString::fromLatin1(p.seznam), p.ukaz);
            enako(lestvica(QString::fromLatin1(p.tabela)), p.vrstice);
            EXPECT_TRUE(sp::zgodovina().isEmpty());
            // The window shows the new rows.
            EXPECT_EQ(okno->model()->steviloZapisov(), p.vrstice.size());
        }
    }
    // The 2009 reset removed contribution 90 from the list and from every group.
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM prisp WHERE sifra='90'").toInt(), 0);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM sk_prisp WHERE sifra_p='90'").toInt(), 0);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM sk_prisp").toInt(), 1);
}

TEST_F(Ponastavitve, ReliefResetsAskFirstAndWriteTheEighteenRows)
{
    struct P {
        const char *ukaz;
        int odgovor;
        QStringList vrstice;
    };
    const QStringList prej = olajsave();
    const P primeri[] = {
        {"mnuponastavi12", sp::Preklici, prej},          {"mnuponastavi11", sp::Ok, kOlajsave2011},
        {"mnuponastavi12", sp::Ok, kOlajsave2012},       {"mnuponastavi12", sp::Ok, kOlajsave2012},
        {"mnuponastavi11", sp::Preklici, kOlajsave2012},
    };
    session.jeEUR = false;
    for (const P &p : primeri) {
        SCOPED_TRACE(std::string(p.ukaz) + " " + std::to_string(p.odgovor));
        odgovor(p.odgovor);
        sp::pocistiZgodovino();
        ukaz("sifolajsave", p.ukaz);
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(sp::zgodovina()[0].besedilo, kVprasanje);
        EXPECT_EQ(sp::zgodovina()[0].naslov, "Pozor!");
        EXPECT_EQ(olajsave(), p.vrstice);
    }
}

TEST_F(Ponastavitve, AFailingResetLeavesTheOldRows)
{
    // A trigger refuses the last statutory row, as a full disk or a lock would.
    struct P {
        const char *tabela, *pogoj;
        std::function<void(db::Connection &)> ponastavi;
    };
    const P primeri[] = {
        {"davek", "NEW.zg_meja > 99999998", [](db::Connection &c) { codelists::ponastaviDavek(c, 2012); }},
        {"davekna", "NEW.zg_meja > 99999998",
         [](db::Connection &c) { codelists::ponastaviDavekNa(c, 2009, true); }},
        {"olajsave", "NEW.sifra = '99'", [](db::Connection &c) { codelists::ponastaviOlajsave(c, 2011); }},
    };
    for (const P &p : primeri) {
        SCOPED_TRACE(p.tabela);
        testsupport::naDatoteki(cn()).execute(
            QStringLiteral("CREATE TRIGGER zavrni_%1 BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, "
                           "'zavrnjeno'); END")
                .arg(p.tabela, p.pogoj));
        const auto prej = testsupport::naDatoteki(cn())
                              .query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(p.tabela))
                              .rows;
        const int prispevki = cn().scalar("SELECT COUNT(*) FROM sk_prisp").toInt();
        EXPECT_THROW(p.ponastavi(cn()), db::DbError);
        EXPECT_EQ(testsupport::naDatoteki(cn())
                      .query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(p.tabela))
                      .rows,
                  prej);
        EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM sk_prisp").toInt(), prispevki);
    }
    // From the window the failure is told and the list keeps its rows.
    ukaz("sifdavek", "mnuponastavi11");
    EXPECT_TRUE(sporocila().startsWith("Ponastavitev ni uspela; šifrant je ostal nespremenjen."));
    EXPECT_EQ(okno->model()->steviloZapisov(), 2);
}
