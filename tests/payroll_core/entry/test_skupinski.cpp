#include "VnosJedro.h"
#include "db/DbError.h"
#include "entry/SkupinskiVnos.h"

using namespace payroll;
using vnostest::M;

namespace
{

class Skupinski : public vnostest::VnosJedro
{
protected:
    void SetUp() override
    {
        VnosJedro::SetUp();
        zaposleni("0001", "Novak");
        zaposleni("0002", "Kos", true, QVariant());
        zaposleni("0003", "Zupan", false); // inactive
        zaposleni("0004", "Horvat");
        zaposleni("10", "Mlakar");
        sql("update sifzaposleni set relacija='R1' where oznaka in ('0001','0004')");
    }
    QStringList placila(const QDate &d = QDate(2024, 1, 31))
    {
        QStringList out;
        for (const auto &r :
             rv().query("select delavec, vp, ur, vrednost, procent, nalog, vneseluporabnik from prometvp "
                        "where datumo=? order by delavec, vp, kljuc",
                        {d})
                 .rows)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(r[0].toString(), r[1].toString(), Money::fromVariant(r[2]).toSqlText(2),
                            Money::fromVariant(r[3]).toSqlText(2), Money::fromVariant(r[4]).toSqlText(2),
                            r[5].isNull() ? "null" : r[5].toString(), r[6].toString());
        return out;
    }
    QStringList dodatki(const QDate &d = QDate(2024, 1, 31))
    {
        QStringList out;
        for (const auto &r : rv().query("select delavec, sifra, stdni, nadan, vrednost from prometd where "
                                        "datumo=? order by delavec, sifra",
                                        {d})
                                 .rows)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r[0].toString(), r[1].toString(), QString::number(r[2].toDouble()),
                            Money::fromVariant(r[3]).toSqlText(2), Money::fromVariant(r[4]).toSqlText(4));
        return out;
    }
    const QDate jan{2024, 1, 31};
};

} // namespace

TEST_F(Skupinski, groupEntryOfPaymentsOverARange)
{
    const struct {
        Obseg obseg;
        const char *vp, *ur, *znesek;
        int dodanih;
    } cases[] = {
        {{"0001", "0004"}, "01", "8", "0", 3}, // the inactive 0003 is left out
        {{"0001", "0004"}, "01", "8", "0", 0}, // repeated: nothing
        {{"", ""}, "01", "8", "0", 1},         // everyone active: only 10 is new
        {{"0001", ""}, "04", "0", "50", 1},    // one employee, amount only
        {{"", ""}, "02", "0", "0", 0},         // nothing to enter
        {{"", ""}, "77", "8", "0", 0},         // no such pay type
    };
    for (const auto &c : cases)
        EXPECT_EQ(dodajPlacila(rv(), c.obseg, jan, c.vp, M(c.ur), M(c.znesek), "marko"), c.dodanih) << c.vp;
    EXPECT_EQ(placila(),
              (QStringList{"0001 01 8.00 0.00 100.00 100 marko", "0001 04 0.00 50.00 12.50 100 marko",
                           "0002 01 8.00 0.00 100.00 null marko", "0004 01 8.00 0.00 100.00 100 marko",
                           "10 01 8.00 0.00 100.00 100 marko"}));
    // The mass delete honours the range; a range from 0001 to 0002 keeps 0004 and 10.
    EXPECT_EQ(brisiVrstice(rv(), Tabela::Placila, jan, "01", {"0001", "0002"}), 2);
    EXPECT_EQ(brisiVrstice(rv(), Tabela::Placila, jan, "01", {"10", ""}), 1);
    EXPECT_EQ(placila(),
              (QStringList{"0001 04 0.00 50.00 12.50 100 marko", "0004 01 8.00 0.00 100.00 100 marko"}));
    EXPECT_EQ(brisiVrstice(rv(), Tabela::Placila, jan, "01", {"", ""}), 1);
}

TEST_F(Skupinski, typedCodesReachTheDatabaseOnlyAsValues)
{
    dodajPlacila(rv(), {"", ""}, jan, "01", M("8"), Money(), "marko");
    // A range and a code with apostrophes select nothing and delete nothing.
    EXPECT_EQ(brisiVrstice(rv(), Tabela::Placila, jan, "01' OR '1'='1", {"", ""}), 0);
    EXPECT_EQ(brisiVrstice(rv(), Tabela::Placila, jan, "01", {"x' OR 'a'<'b", ""}), 0);
    EXPECT_EQ(placila().size(), 4);
}

TEST_F(Skupinski, groupEntryOfSupplementsValuedPerEmployee)
{
    // 0001: 40.4 meal hours (40 whole hours, 5 days) and 36.4 travel hours (36, 4 days); 0004: 4 hours (0
    // days).
    sql("insert into prometvp (delavec, datumo, vp, ur) values ('0001','2024-01-31','01',16.4), "
        "('0001','2024-01-31','04',4), ('0001','2024-01-31','02',20), ('0004','2024-01-31','01',4)");
    const struct {
        const char *sifra, *znesek, *dni;
        int dodanih;
    } cases[] = {
        {"11", "6.12", "0", 1},   // meal: 0001 5 days; 0004 0 days and no line
        {"11", "6.12", "0", 0},   // repeated
        {"12", "3.50", "0", 1},   // travel: 36 hours are 4.5 days, 4 by halves to even
        {"13", "0", "0", 1},      // route per day: only 0001 has hours and a route
        {"14", "0", "0", 2},      // route per month: 0001 and 0004
        {"15", "2.50", "2.5", 4}, // by hand: 2.5 days round to 2, for every active employee
        {"99", "1", "1", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dodajDodatke(rv(), {"", ""}, jan, c.sifra, M(c.znesek), M(c.dni), "marko"), c.dodanih)
            << c.sifra;
    EXPECT_EQ(dodatki(),
              (QStringList{"0001 11 5 6.12 30.6000", "0001 12 4 3.50 14.0000", "0001 13 4 4.20 16.8000",
                           "0001 14 1 92.40 92.4000", "0001 15 2 2.50 5.0000", "0002 15 2 2.50 5.0000",
                           "0004 14 1 92.40 92.4000", "0004 15 2 2.50 5.0000", "10 15 2 2.50 5.0000"}));
    EXPECT_EQ(brisiVrstice(rv(), Tabela::Dodatki, jan, "15", {"0001", "0004"}), 3);
    EXPECT_EQ(dodatki().size(), 6);
}

TEST_F(Skupinski, raiseOfHourlyRates)
{
    sql("update sifzaposleni set brutoura=10 where oznaka='0001'");
    sql("update sifzaposleni set brutoura=12.3456 where oznaka='0004'");
    sql("update sifzaposleni set brutoura=NULL where oznaka='0002'");
    sql("update sifzaposleni set brutoura=10, razmerje='P' where oznaka='10'");
    sql("update sifzaposleni set brutoura=10 where oznaka='0003'");
    auto postavka = [&](const char *o) {
        return Money::fromVariant(rv().scalar("select brutoura from sifzaposleni where oznaka=?", {o}));
    };
    EXPECT_EQ(dvigniUrnePostavke(rv(), {"0001", "0001"}, M("2.5")), 1);
    EXPECT_EQ(postavka("0001"), M("10.25"));
    EXPECT_EQ(dvigniUrnePostavke(rv(), {"0004", ""}, M("3")), 1);
    EXPECT_EQ(postavka("0004"), M("12.716")); // 12.715968 to four decimals
    EXPECT_EQ(dvigniUrnePostavke(rv(), {"", ""}, Money()), 0);
    EXPECT_EQ(dvigniUrnePostavke(rv(), {"", ""}, M("-2")), 0);
    EXPECT_EQ(dvigniUrnePostavke(rv(), {"", ""}, M("2")), 3); // 0001, 0002 (empty rate), 0004
    EXPECT_EQ(postavka("0001"), M("10.455"));
    EXPECT_EQ(postavka("0002"), Money());
    EXPECT_EQ(postavka("10"), M("10"));
    EXPECT_EQ(postavka("0003"), M("10"));
}

TEST_F(Skupinski, transferOfPostedLinesDeletesAndCopiesInOneTransaction)
{
    QFile::copy(mapa + "/RV.MDB", mapa + "/VIR.MDB");
    db::Connection vir;
    vir.openFile(mapa + "/VIR.MDB");
    vir.execute("insert into prometvp (delavec, datumo, vp, ur, nalog, status, vrednost) values "
                "('0001','2024-01-31','01',160,'100','O',1600), ('0004','2024-01-31','01',80,'100',NULL,0), "
                "('0001','2024-01-31','01',8,'200',NULL,0), ('0001','2023-12-31','01',8,'100',NULL,0)");
    sql("insert into prometvp (delavec, datumo, vp, ur, nalog) values ('0009','2024-01-31','02',1,'100'), "
        "('0009','2024-01-31','02',1,'200')");
    EXPECT_EQ(obstojeceVrstice(rv(), "100", jan), 1);
    const RezultatPrenosa r = prenesiPromet(vir, rv(), "100", jan, true);
    EXPECT_EQ(r.izbrisanih, 1);
    EXPECT_EQ(r.prenesenih, 2);
    EXPECT_EQ(placila(), (QStringList{"0001 01 160.00 1600.00 0.00 100 ", "0004 01 80.00 0.00 0.00 100 ",
                                      "0009 02 1.00 0.00 0.00 200 "}));
    EXPECT_EQ(rv().scalar("select status from prometvp where vrednost=1600").toString(), "O");

    // A failure while copying leaves the deleted lines in place.
    testsupport::naDatoteki(rv()).execute(
        "create trigger nogo before insert on prometvp when new.ur=80 begin select raise(abort,'ne'); end");
    EXPECT_THROW(prenesiPromet(vir, rv(), "100", jan, true), db::DbError);
    EXPECT_EQ(placila().size(), 3);
}

TEST_F(Skupinski, hoursFromWorkOrders)
{
    const QString pot = mapa + "/TELMO.MDB";
    {
        db::Connection c;
        c.openFile(pot, true);
        c.execute("CREATE TABLE TELMOOPERACIJE (DELAVEC TEXT, DATUM DATETIME, NORMAUR DOUBLE, OP TEXT, NALOG "
                  "TEXT)");
        c.execute("INSERT INTO TELMOOPERACIJE VALUES "
                  "('0001','2024-01-03',4,'01','DN1'), ('0001','2024-01-03',3.5,'01','DN1'), "
                  "('0001','2024-01-04',8,'01','DN1'), ('0001','2024-01-05',8,'01','DN1'), "
                  "('0001','2024-02-01',8,'01','DN1'), ('0001','2023-01-05',8,'01','DN1'), "
                  "('0001','2024-01-06',NULL,'01','DN1'), ('0001','2024-01-07',2,'',' DN2 '), "
                  "('0001','2024-01-08',2,'77','DN1'), ('0003','2024-01-03',8,'01','DN1')");
    }
    db::Connection dn;
    dn.openFile(pot);
    EXPECT_EQ(prenesiIzDelovnihNalogov(rv(), dn, {"", ""}, jan, "02", "marko"), 4);
    EXPECT_EQ(placila(),
              (QStringList{"0001 01 7.50 0.00 100.00 DN1 marko", "0001 01 8.00 0.00 100.00 DN1 marko",
                           "0001 01 8.00 0.00 100.00 DN1 marko", "0001 02 2.00 0.00 130.00 DN2 marko"}));
    EXPECT_EQ(prenesiIzDelovnihNalogov(rv(), dn, {"", ""}, jan, "", "marko"), 0);
}
