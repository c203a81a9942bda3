// The M-4 review's numbering walk, its checks per person and the package name.

#include "IzracunNa.h"
#include "db/AdoTypes.h"
#include "db/Recordset.h"
#include "pension/M4Pregled.h"

namespace
{

using namespace returns::pension;

class M4Pregled : public calctest::IzracunJedro
{
protected:
    void vrsta(const QString &emso, const QVariant &tip, const QString &od, const QVariant &zap = {},
               double teden = 40)
    {
        cn().execute(
            "INSERT INTO m4 (LETO, emso, tipvrstice, obdobjeod, obdobjedo, Zap, regstev, priimek, ime, "
            "tedenskiskladur, letniskladur, sturrednodelo, znesekplacaosnova, znesekprispevek) "
            "VALUES (2024, ?, ?, ?, '2024-12-31', ?, '5012345678', ' Novak ', 'Janez ', ?, 2088, 100, "
            "1000, 221)",
            {emso, tip, od, zap, teden});
    }
    void odpri(db::Recordset &rs)
    {
        rs.open("SELECT * FROM m4 WHERE leto = 2024", &cn(), db::adLockOptimistic);
    }
    QList<QVector<QVariant>> vrstice()
    {
        return cn().query("SELECT tipvrstice, Zap FROM m4 ORDER BY emso, obdobjeod").rows;
    }
};

TEST_F(M4Pregled, TheWalkNumbersPersonsAndSetsTheirKinds)
{
    vrsta("E1", "O", "2024-01-01", 7);
    vrsta("E1", "B", "2024-02-01");
    vrsta("E2", "B", "2024-01-01");
    vrsta("E2", "B", "2024-02-01", 2);
    vrsta("E3", "A", "2024-01-01");
    vrsta("E4", "b", "2024-01-01");
    vrsta("E5", "X", "2024-01-01");
    vrsta("E6", QVariant(), "2024-01-01");
    db::Recordset rs;
    odpri(rs);
    QStringList opozorila;
    const IzidPripraveM4 izid = ostevilciM4(rs, [&](const QString &n) {
        opozorila << n;
        return true;
    });
    EXPECT_FALSE(izid.prekinjeno);
    EXPECT_EQ(izid.oseb, 6);
    EXPECT_TRUE(opozorila.isEmpty()) << opozorila.join("\n").toStdString();
    const struct {
        const char *tip;
        int zap;
    } pricakovano[] = {{"O", 1}, {"B", 1}, {"O", 2}, {"B", 2}, {"A", 3}, {"O", 4}, {"O", 5}, {"O", 6}};
    const auto r = vrstice();
    ASSERT_EQ(r.size(), int(std::size(pricakovano)));
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i][0].toString().toStdString(), pricakovano[i].tip) << i;
        EXPECT_EQ(r[i][1].toInt(), pricakovano[i].zap) << i;
    }
}

TEST_F(M4Pregled, ChecksOfAPersonsFirstRow)
{
    const QString konec = QStringLiteral("Novak Janez");
    struct Primer {
        const char *sprememba; // applied to the one row
        const char *napaka;    // empty: passes
    } primeri[] = {
        {"tedenskiskladur = 30", ""},
        {"tedenskiskladur = 36", ""},
        {"tedenskiskladur = 40", ""},
        {"tedenskiskladur = 35",
         "Dovoljene vrednosti za tedenski sklad ur so 30 in od 36 do 40! Zaposleni: "},
        {"tedenskiskladur = 41",
         "Dovoljene vrednosti za tedenski sklad ur so 30 in od 36 do 40! Zaposleni: "},
        {"tedenskiskladur = 0", "Dovoljene vrednosti za tedenski sklad ur so 30 in od 36 do 40! Zaposleni: "},
        {"regstev = '  '", "Manjka registerska številka zavezanca! Zaposleni: "},
        {"emso = NULL", "Manjka EMŠO zavarovanca! Zaposleni: "},
        {"letniskladur = NULL", "Manjka višina letnega sklada ur! Zaposleni: "},
        {"sturnadomestilo1 = 8, letonadomestilo1 = 0", "Manjka leto osnove nadomestila 1 ! Zaposleni: "},
        {"sturnadomestilo1 = 0, letonadomestilo1 = 0", ""},
        {"sturnadomestilo2 = 8", "Manjka leto osnove nadomestila 2 ! Zaposleni: "},
        {"znesekprispevek = 0",
         "Vnešene so redne ure - plača ali prispevki pa nimajo vrednosti ! Zaposleni: "},
        {"obdobjedo = NULL", "Manjka Obdobje OD ali Obdobje DO ! Zaposleni: "},
        {"obdobjedo = obdobjeod", ""},
        {"obdobjeod = '2025-01-01'", "Napaka v obdobju OD-DO! Zaposleni: "},
    };
    for (const Primer &p : primeri) {
        cn().execute("DELETE FROM m4");
        vrsta("E1", "O", "2024-01-01");
        cn().execute(QString("UPDATE m4 SET ") + p.sprememba);
        db::Recordset rs;
        odpri(rs);
        QStringList opozorila;
        ostevilciM4(rs, [&](const QString &n) {
            opozorila << n;
            return true;
        });
        const QStringList pricakovano = *p.napaka ? QStringList{QString(p.napaka) + konec} : QStringList{};
        EXPECT_EQ(opozorila, pricakovano) << p.sprememba;
    }
}

TEST_F(M4Pregled, AbortEndsTheWalkWithTheRowsWalkedRenumbered)
{
    vrsta("E1", "X", "2024-01-01", QVariant(), 35);
    vrsta("E2", "O", "2024-01-01", QVariant(), 35);
    db::Recordset rs;
    odpri(rs);
    int opozoril = 0;
    const IzidPripraveM4 izid = ostevilciM4(rs, [&](const QString &) {
        ++opozoril;
        return false;
    });
    EXPECT_TRUE(izid.prekinjeno);
    EXPECT_EQ(opozoril, 1);
    const auto r = vrstice();
    EXPECT_EQ(r[0][0].toString(), "O");
    EXPECT_EQ(r[0][1].toInt(), 1);
    EXPECT_TRUE(r[1][1].isNull());
}

TEST(M4Paket, RegistrationNumberDayAndPackageInTwoDigits)
{
    const QDate dan(2025, 2, 7);
    EXPECT_EQ(paketM4("5012345678", dan, " 1"), "50123456782025020701");
    EXPECT_EQ(paketM4("5012345678", dan, "123"), "50123456782025020723");
    EXPECT_EQ(paketM4("5012345678", dan, "10"), "50123456782025020710");
}

} // namespace
