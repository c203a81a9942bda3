#include "Podjetje.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace
{

class ShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath("RV.MDB");
        testsupport::createDatabase(
            path,
            {
                "CREATE TABLE vp (sifra TEXT(2) COLLATE SL, naziv TEXT(40) COLLATE SL)",
                "CREATE TABLE sk_osnov (sifra TEXT(2) COLLATE SL, vp TEXT(2) COLLATE SL, procent DOUBLE)",
                "CREATE TABLE sifzaposleni (oznaka TEXT(5) COLLATE SL, bankanak TEXT(5) COLLATE SL, priimek "
                "TEXT(20) COLLATE SL)",
                "CREATE TABLE prometvp (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, delavec TEXT(5) COLLATE SL, "
                "vrednost CURRENCY)",
                "INSERT INTO vp VALUES ('01','Redno delo'),('02','Nadure')",
                "INSERT INTO sk_osnov VALUES ('A','01',100),('A','02',50),('B','09',10)",
                "INSERT INTO sifzaposleni VALUES ('1','NLB','Novak'),('2','NLB','Kos'),('3','SKB','Žagar')",
                "INSERT INTO prometvp (delavec, vrednost) VALUES ('1',100),('1',50.5),('2',200),('3',70)",
            });
        cn.openFile(path);
    }
    QTemporaryDir dir;
    QString path;
    Connection cn;
};

TEST_F(ShapeTest, AnyGivesTheRelatedNamePerRow)
{
    Recordset rs;
    rs.open(
        "SHAPE {Select * from sk_osnov}  append ( {select sifra,naziv from vp} as rsp relate vp to sifra), "
        "ANY(RSP.NAZIV) AS NAZ",
        &cn, adLockOptimistic);
    ASSERT_EQ(rs.recordCount(), 3);
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text("NAZ");
    EXPECT_EQ(names, (QStringList{"Redno delo", "Nadure", ""}));
    rs.moveFirst();
    Recordset *ch = rs.chapter("rsp");
    ASSERT_EQ(ch->recordCount(), 1);
    EXPECT_EQ(ch->text("sifra"), "01");
    EXPECT_EQ(rs.field(rs.fieldIndex("rsp")).type, ado::adChapter);
    // The shaped parent stays updatable.
    rs.setValue("procent", 120.0);
    rs.update();
    EXPECT_DOUBLE_EQ(cn.scalar("SELECT procent FROM sk_osnov WHERE vp='01'").toDouble(), 120.0);
}

TEST_F(ShapeTest, SumOverChaptersAndChildRows)
{
    Recordset rs;
    rs.open("SHAPE {select oznaka,bankanak from sifzaposleni order by oznaka} APPEND ({SELECT "
            "vrednost,delavec  from "
            "prometvp} relate oznaka to delavec) as rsvp, sum(rsvp.vrednost) as bruto",
            &cn);
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_DOUBLE_EQ(rs.number("bruto"), 150.5);
    EXPECT_EQ(rs.chapter("rsvp")->recordCount(), 2);
    rs.moveNext();
    EXPECT_DOUBLE_EQ(rs.number("bruto"), 200);
    EXPECT_EQ(rs.chapter("rsvp")->recordCount(), 1);
}

// A currency total beyond the amounts' range is an error, never a wrapped sum.
TEST_F(ShapeTest, ACurrencySumItCannotHoldIsAnError)
{
    cn.execute(
        "INSERT INTO prometvp (delavec, vrednost) VALUES ('2', 900000000000000), ('2', 900000000000000)");
    Recordset rs;
    try {
        rs.open(
            "SHAPE {select oznaka from sifzaposleni order by oznaka} APPEND ({SELECT vrednost,delavec from "
            "prometvp} relate oznaka to delavec) as rsvp, sum(rsvp.vrednost) as bruto",
            &cn);
        ADD_FAILURE() << "opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), ErrOverflow);
    }
}

TEST_F(ShapeTest, ComputeByGroupsANestedShape)
{
    Recordset rs;
    rs.open("SHAPE(SHAPE {select oznaka,bankanak from sifzaposleni } APPEND ({SELECT vrednost,delavec  from "
            "prometvp } "
            "relate oznaka to delavec) as rsvp, sum(rsvp.vrednost) as bruto) as rsdel "
            "COMPUTE  rsdel,sum(rsdel.bruto) as sbruto by bankanak",
            &cn);
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("bankanak"), "NLB");
    EXPECT_DOUBLE_EQ(rs.number("sbruto"), 350.5);
    Recordset *del = rs.chapter("rsdel");
    EXPECT_EQ(del->recordCount(), 2);
    Recordset *vp = del->chapter("rsvp");
    EXPECT_EQ(vp->recordCount(), 2);
    rs.moveNext();
    EXPECT_EQ(rs.text("bankanak"), "SKB");
    EXPECT_DOUBLE_EQ(rs.number("sbruto"), 70);
}

TEST_F(ShapeTest, CalcAndBareShape)
{
    Recordset rs;
    rs.open("SHAPE {SELECT * FROM prometvp ORDER BY KLJUC} APPEND CALC(iif(vrednost>100,1,0)) AS K", &cn);
    QList<int> ks;
    for (; !rs.eof(); rs.moveNext())
        ks << rs.integer("K");
    EXPECT_EQ(ks, (QList<int>{0, 0, 1, 0}));
    Recordset bare;
    bare.open("Shape{select prometvp.*, (sifzaposleni.priimek & sifzaposleni.oznaka) as naziv from prometvp "
              "left join "
              "sifzaposleni on prometvp.delavec=sifzaposleni.oznaka   }",
              &cn);
    EXPECT_EQ(bare.recordCount(), 4);
    EXPECT_EQ(bare.text("naziv"), "Novak1");
}

TEST_F(ShapeTest, MalformedCommandsFailWithAMessage)
{
    const char *bad[] = {
        "SHAPE {select * from vp",
        "SHAPE {select * from vp} APPEND ({select * from sk_osnov} relate sifra) as x",
        "SHAPE {select * from vp} APPEND ({select * from sk_osnov} relate nima to vp) as x",
        "SHAPE {select * from vp} APPEND ANY(x.naziv) AS n",
    };
    for (const char *c : bad) {
        Recordset rs;
        EXPECT_THROW(rs.open(c, &cn), DbError) << c;
    }
}

} // namespace

namespace
{

// Commands nested deeper than the engine takes end in an error, never in a crash.
TEST_F(ShapeTest, DeepNestingIsAnError)
{
    const QString opens(5000, QLatin1Char('(')), closes(5000, QLatin1Char(')'));
    const QString commands[] = {
        "SHAPE " + opens + "{select * from vp}" + closes,
        "SHAPE {select * from vp} APPEND CALC(" + opens + "1" + closes + ") AS x",
        "SHAPE {select * from vp} APPEND CALC(" + QString(5000, QLatin1Char('-')) + "1) AS x",
        "SHAPE {select * from vp} APPEND CALC(" + QString("abs(").repeated(5000) + "1" + closes + ") AS x",
    };
    for (const QString &command : commands) {
        Recordset rs;
        try {
            rs.open(command, &cn);
            ADD_FAILURE() << "opened: " << command.left(60).toStdString();
        } catch (const DbError &e) {
            EXPECT_TRUE(e.description().contains("gnezden")) << e.description().toStdString();
        }
    }
    // Moderate nesting still works.
    Recordset rs;
    rs.open("SHAPE {select * from vp} APPEND CALC(" + QString(20, QLatin1Char('(')) + "1+1" +
                QString(20, QLatin1Char(')')) + ") AS x",
            &cn);
    EXPECT_DOUBLE_EQ(rs.number("x"), 2.0);
}

} // namespace
