#include "IzpisFixture.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "PrikazIzpisa.h"
#include "RegistracijaIzpisi.h"
#include "Zaslon.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"

#include <QRegularExpression>
#include <QTest>

namespace
{

using testrep::u8;

// The stimulation percentages by unit, printed from the percentages window
// through the engine's registration, over employees of two units.
class PorStimTest : public testrep::IzpisFixture
{
protected:
    void SetUp() override
    {
        testrep::IzpisFixture::SetUp();
        // The company's data as it stands in the database, also beneath a server's connection.
        db::Connection &rv = testsupport::naDatoteki(*seja.cnRV);
        rv.execute("ALTER TABLE sifzaposleni ADD COLUMN usposobljenost TEXT(2) COLLATE SL");
        rv.execute("CREATE TABLE delproc (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, DELAVEC TEXT(8) "
                   "COLLATE SL, vp TEXT(2) COLLATE SL, procent DOUBLE, tock DOUBLE)");
        struct Z {
            const char *oznaka, *priimek, *enota;
            bool aktiven;
            double tock, procent;
        };
        const Z zap[] = {{"0001", "Novak", "A1", true, 12, 24},
                         {"0002", "Žagar", "A1", true, 8, 16},
                         {"0003", "Kranjc", "B2", true, 10, 30},
                         {"0004", "Mlakar", "B2", false, 10, 30}};
        for (const Z &z : zap) {
            rv.execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, usposobljenost) "
                       "VALUES (?, ?, 'Ana', ?, ?)",
                       {z.oznaka, QString::fromUtf8(z.priimek), z.aktiven, z.enota});
            rv.execute("INSERT INTO delproc (DELAVEC, vp, procent, tock) VALUES (?, '07', ?, ?)",
                       {z.oznaka, z.procent, z.tock});
            // Another pay type never shows.
            rv.execute("INSERT INTO delproc (DELAVEC, vp, procent, tock) VALUES (?, '08', 99, 99)",
                       {z.oznaka});
        }
    }
};

// The parameters as the percentages window fills them for pay type 07.
QVariantList parametriVrste07()
{
    return {u8("Vrsta plačila: 07"),
            QVariant(QStringLiteral("&  vp=") + zubs::sqlVrednost(QStringLiteral("07"))),
            QStringLiteral("oznaka"),
            QVariant(),
            QVariant(),
            QVariant()};
}

TEST_F(PorStimTest, UnitsWithTheirActiveEmployeesPointsAndPercentages)
{
    app::Okna::pocistiRegister();
    EXPECT_FALSE(
        employees::pokaziIzpis("POR_stim", {}, nullptr)); // no engine registered: told, nothing shown
    reporting::registrirajOkna();

    const QVariantList par = parametriVrste07();
    ASSERT_TRUE(employees::pokaziIzpis("POR_stim", par, nullptr));
    reporting::frmOTISK &o = testpomoc::tisk();
    ASSERT_TRUE(o.isVisible());
    EXPECT_EQ(o.izpis().ImeIzpisa, "POR_stim");

    o.Command2_Click();
    ASSERT_NE(o.zaslon(), nullptr);
    const auto &strani = o.zaslon()->pregledStrani;
    ASSERT_GE(strani.size(), 2);
    const QStringList t = besedila(strani.at(1));
    EXPECT_TRUE(t.contains("PROCENTI STIMULACIJE PO ENOTAH"));
    EXPECT_TRUE(t.contains(u8("Vrsta plačila: 07")));
    EXPECT_TRUE(t.contains("Enota: A1"));
    EXPECT_TRUE(t.contains("Enota: B2"));
    EXPECT_TRUE(t.contains("Novak Ana"));
    EXPECT_TRUE(t.contains(u8("Žagar Ana")));
    EXPECT_TRUE(t.contains("Kranjc Ana"));
    EXPECT_FALSE(t.contains("Mlakar Ana")); // inactive
    EXPECT_TRUE(t.contains("12,00"));
    EXPECT_TRUE(t.contains("24,00"));
    EXPECT_FALSE(t.contains("99,00")); // another pay type
    o.close();
    app::Okna::pocistiRegister();
}

// The units come in the database's order, letter case ignored, as on a server: one unit for "UP" and
// "up" with both employees, "ČI" and "ŠI" before it, employees without a unit under an empty one.
TEST_F(PorStimTest, UnitsInTheDatabasesOrderWithLetterCaseIgnored)
{
    db::Connection &rv = testsupport::naDatoteki(*seja.cnRV);
    const struct {
        const char *oznaka, *priimek, *enota;
    } zap[] = {{"0001", "Novak", "UP"}, {"0002", "Žagar", "up"},  {"0003", "Kranjc", "ČI"},
               {"0005", "Zupan", "ŠI"}, {"0006", "Kos", nullptr}, {"0007", "Bizjak", "ZU"}};
    for (const auto &z : zap) {
        const QVariant enota = z.enota ? QVariant(QString::fromUtf8(z.enota)) : QVariant();
        if (rv.execute("UPDATE sifzaposleni SET usposobljenost = ? WHERE oznaka = ?", {enota, z.oznaka}) ==
            0) {
            rv.execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, usposobljenost) "
                       "VALUES (?, ?, 'Ana', 1, ?)",
                       {z.oznaka, QString::fromUtf8(z.priimek), enota});
            rv.execute("INSERT INTO delproc (DELAVEC, vp, procent, tock) VALUES (?, '07', 5, 5)", {z.oznaka});
        }
    }
    reporting::registrirajOkna();
    const QVariantList par = parametriVrste07();
    ASSERT_TRUE(employees::pokaziIzpis("POR_stim", par, nullptr));
    reporting::frmOTISK &o = testpomoc::tisk();
    o.Command2_Click();
    ASSERT_NE(o.zaslon(), nullptr);
    QStringList t;
    for (const auto &stran : o.zaslon()->pregledStrani)
        t << besedila(stran);
    QStringList enote;
    for (const QString &b : t)
        if (b.startsWith(u"Enota:"))
            enote << b.trimmed();
    EXPECT_EQ(enote.join(" | ").toStdString(), "Enota: | Enota: ČI | Enota: ŠI | Enota: UP | Enota: ZU");
    const qsizetype up = t.indexOf(QRegularExpression("^Enota: (UP|up)$"));
    EXPECT_LT(up, t.indexOf("Novak Ana"));
    EXPECT_LT(up, t.indexOf(u8("Žagar Ana")));
    EXPECT_LT(t.indexOf("Novak Ana"), t.indexOf("Enota: ZU"));
    EXPECT_LT(t.indexOf(u8("Žagar Ana")), t.indexOf("Enota: ZU"));
    EXPECT_LT(t.indexOf("Kos Ana"), t.indexOf(u8("Enota: ČI")));
    EXPECT_FALSE(t.contains("Mlakar Ana")); // inactive
    o.close();
    app::Okna::pocistiRegister();
}

} // namespace
