// The older paper M-4 built in memory: sheets of 20, the period's length, what it sums.

#include "IzracunNa.h"
#include "db/Recordset.h"
#include "pension/M4Podatki.h"

namespace
{

using namespace returns::pension;

TEST(M4Doba, LengthOfThePeriodInMonthsAndDays)
{
    struct Primer {
        QDate od, doD;
        const char *doba;
    } primeri[] = {
        {QDate(2024, 1, 1), QDate(2024, 12, 31), "12 00"},  {QDate(2024, 1, 1), QDate(2024, 6, 15), "05 15"},
        {QDate(2024, 3, 15), QDate(2024, 12, 31), "09 16"}, {QDate(2024, 3, 1), QDate(2024, 6, 30), "04 00"},
        {QDate(2024, 2, 10), QDate(2024, 2, 20), "00 11"},
    };
    for (const Primer &p : primeri)
        EXPECT_EQ(dobaM4(p.od, p.doD).toStdString(), p.doba) << p.od.toString().toStdString();
}

class M4Izpis : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        vp("01", "U", "", "");
        vp("05", "V", "", "", QVariant(), {}, "D");
        vp("09", "U", "", "");
        cn().execute("UPDATE vp SET m4 = CASE sifra WHEN '09' THEN 'N' WHEN '05' THEN ' ' ELSE 'R' END");
    }
    void zaposleniZVrstico(int i, double ur, double vrednost)
    {
        const QString oznaka = QString("%1").arg(i, 4, 10, QChar('0'));
        cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, emso) VALUES (?, ?, 'Ime', ?)",
                     {oznaka, "Priimek" + oznaka, "01019805000" + oznaka.right(2)});
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, neizplacano, status) "
                     "VALUES (?, '2024-06-30', '01', ?, ?, 7, 'O')",
                     {oznaka, ur, vrednost});
    }
    IzpisM4 sestavi(db::Recordset &rs, const QDate &od = QDate(2024, 1, 1),
                    const QDate &doD = QDate(2024, 12, 31))
    {
        IzborM4 izbor;
        izbor.odDatuma = od;
        izbor.doDatuma = doD;
        return sestaviRS(rs, cn(), izbor, {});
    }
};

TEST_F(M4Izpis, FortyFivePersonsFillThreeSheets)
{
    for (int i = 1; i <= 45; ++i)
        zaposleniZVrstico(i, 160, 1000);
    db::Recordset rs;
    const IzpisM4 izid = sestavi(rs);
    EXPECT_EQ(izid.oseb, 45);
    EXPECT_EQ(izid.zadnjiList, 3);
    ASSERT_EQ(rs.recordCount(), 45);
    struct Mesto {
        int zap, zapList, list;
    } mesta[] = {{1, 1, 1}, {20, 20, 1}, {21, 1, 2}, {40, 20, 2}, {41, 1, 3}, {45, 5, 3}};
    for (const Mesto &m : mesta) {
        rs.setAbsolutePosition(m.zap);
        EXPECT_EQ(rs.value("Zap").toInt(), m.zap);
        EXPECT_EQ(rs.value("ZapList").toInt(), m.zapList);
        EXPECT_EQ(rs.value("List").toInt(), m.list);
    }
}

TEST_F(M4Izpis, ARecordCarriesThePeriodTheSumsAndTheBaseYear)
{
    zaposleniZVrstico(1, 160, 1000);
    zaposleniZVrstico(2, 80, 500);
    cn().execute("UPDATE sifzaposleni SET prihod = '2024-03-15', letoosnove = '2007', usposobljenost = '03' "
                 "WHERE oznaka = '0002'");
    // A blank class counts as regular work; a supplement brings no hours; class "N" nothing.
    cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, status) VALUES "
                 "('0002', '2024-06-30', '05', 3, 40, 'O'), ('0002', '2024-06-30', '09', 8, 90, 'O')");
    // The paper counts code 80 and no unpaid part.
    cn().execute("INSERT INTO prometp (delavec, datumo, sifra, vrednost, neplacano, status) VALUES "
                 "('0002', '2024-06-30', '02', 84, 5, 'O'), ('0002', '2024-06-30', '80', 10, 5, 'O'), "
                 "('0002', '2024-06-30', '03', 1, 0, 'O')");
    db::Recordset rs;
    sestavi(rs);
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.value("DOBA").toString(), "12 00");
    for (const char *p : {"ODDAN", "ODMESEC", "DODAN", "DOMESEC", "LETOOSNOVELL"})
        EXPECT_EQ(rs.value(p).toString(), "--") << p;
    rs.moveNext();
    const struct {
        const char *polje;
        QVariant vrednost;
    } pricakovano[] = {{"PRIIMEKIME", "Priimek0002 Ime"},
                       {"USP", "03"},
                       {"OD", "15.03.2024"},
                       {"DO", "31.12.2024"},
                       {"ODDAN", "15"},
                       {"ODMESEC", "3"},
                       {"DODAN", "31"},
                       {"DOMESEC", "12"},
                       {"DOBA", "09 16"},
                       {"LETOOSNOVE", "2007"},
                       {"LETOOSNOVELL", "07"},
                       {"UR", 80.0},
                       {"NADUR", 0.0},
                       {"SIT", 540.0},
                       {"NADOM", 0.0},
                       {"PRISP", 94.0}};
    for (const auto &p : pricakovano) {
        if (p.vrednost.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(rs.value(p.polje).toDouble(), p.vrednost.toDouble()) << p.polje;
        else
            EXPECT_EQ(rs.value(p.polje).toString(), p.vrednost.toString()) << p.polje;
    }
}

} // namespace

namespace
{

TEST(M4Par, SelectionTextsDoubleTheApostrophesOfTypedValues)
{
    returns::pension::IzborM4 i;
    i.odDatuma = QDate(2024, 1, 1);
    i.doDatuma = QDate(2024, 12, 31);
    EXPECT_EQ(returns::pension::parObdobja(i),
              "& status='O'  and  datumo>=DATEVALUE('01.01.2024') and  datumo<=DATEVALUE('31.12.2024')");
    struct Primer {
        const char *zap0, *zap1, *enota, *strm0, *strm1, *pogoj;
    } primeri[] = {
        {"", "", "", "", "", "& true "},
        {"0001", "", "", "", "", "& true  and  oznaka='0001'   "},
        {"0001", "0009", "0'", "", "",
         "& true  and  oznaka>='0001' and  oznaka<='0009'  and  usposobljenost='0''' "},
        {"", "", "", "1'00", "", "& true  and  strm='1''00'   "},
        {"", "", "", "100", "200", "& true  and strm>='100' and  strm<='200' "},
    };
    for (const Primer &p : primeri) {
        i.zap0 = p.zap0;
        i.zap1 = p.zap1;
        i.enota = p.enota;
        i.strm0 = p.strm0;
        i.strm1 = p.strm1;
        EXPECT_EQ(returns::pension::parIzbora(i).toStdString(), p.pogoj);
    }
}

} // namespace
