// Gathering of the annual income data from the calculated payroll and the
// contract payments of a year, in one transaction.

#include "annual/DohodninaNa.h"
#include "annual/ZbiranjeDohodnine.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

using namespace returns::annual;

namespace
{

class DohodninaZbiranje : public dohtest::DohodninaJedro
{
protected:
    void SetUp() override
    {
        DohodninaFixture::SetUp();
        cn().execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES ('01', 'Plače', '1101'), "
                     "('03', 'Avtorski honorarji', '2101'), ('04', 'Brez obrazca', NULL), "
                     "('10', 'Brez skupine', '1101')");
        cn().execute("INSERT INTO datumobr (datumo, datump, status) VALUES (?, ?, 'O'), (?, ?, 'O')",
                     {QDate(2008, 1, 31), QDate(2008, 2, 10), QDate(2008, 2, 29), QDate(2008, 3, 10)});
        cn().execute("INSERT INTO vp (sifra, Naziv, sk_prisp, bon) VALUES ('01', 'Plača', '01', NULL), "
                     "('09', 'Bonitete', 'X1', 'I'), ('08', 'Druge bonitete', 'X2', 'I')");
        zaposleni("0001", "Novak", "Ana", "10", 0, "87654321");
        zaposleni("0002", "Abcdefghijklmnopqrstuvwxy", "Bor", "10", QVariant(), QVariant());
        zaposleni("0003", "Cerar", "Cene", "10", 1, "33333333");
        zaposleni("0004", "Dolenc", "Dana", "20", 0, "44444444");
        zaposleni("0005", "Erjavec", "Eva", "10", 0, "55555555");
        const QDate jan(2008, 1, 31), feb(2008, 2, 29);
        vp("0001", jan, "01", "01", 1000, 0);
        vp("0001", jan, "01", "01", 50, QVariant()); // no neizplacano: its term is empty
        vp("0001", jan, "09", "01", 70, 0);          // the first pay type of kind "I" is left out
        vp("0001", jan, "08", "01", 7, 0);           // the second one stays
        vp("0001", jan, "01", QVariant(), 40, 0);    // no group
        vp("0001", jan, "01", "0", 40, 0);           // group "0"
        vp("0001", jan, "01", "01", 33, 0, "P");     // not calculated
        vp("0001", feb, "01", "01", 500, 0);
        vp("0001", QDate(2007, 12, 31), "01", "01", 900, 0);
        p("0001", jan, "1", "01", "01", "01", 221, QVariant());
        p("0001", jan, "1", "02", QVariant(), "01", 5, 0); // no group: counted under "10"
        p("0001", jan, "1", "15", "01", "01", 999, 0);     // codes 15 and 16 never count
        p("0001", jan, "3", "16", "01", "01", 999, 0);
        p("0001", jan, "5", "50", "01", "01", 100, 0);
        p("0001", jan, "1", "03", "01", "X1", 12, 0); // a group of kind "I": out with ChkIM
        pogodba("0001", jan, "01", 100, 10, QDate(2008, 2, 5), 20, 8);
        pogodba("0001", jan, "03", 200, 50, QDate(2008, 2, 6), 0, 0);
        pogodba("0001", jan, "04", 30, QVariant(), QDate(2008, 2, 7), 0, 0);
        pogodba("0001", jan, "77", 30, 0, QDate(2008, 2, 7), 0, 0); // unknown group: passed over
        vp("0002", jan, "01", "01", 10.125, 0);
        vp("0003", jan, "01", "01", 10.135, 0);
        vp("0003", jan, "01", "77", 5, 0);                // message A
        vp("0003", QDate(2008, 3, 31), "01", "01", 5, 0); // message B
        p("0003", jan, "5", "50", "04", "01", 2, 0);      // message C
        vp("0004", jan, "01", "01", 300, 0);
        vp("0005", jan, "01", "01", 400, 0);
        // Rows of the period before the run, and one of the next year.
        dohodek("0004", "1101", "2008-01-31", "44444444", "R", "Dana", "Dolenc", 1);
        dohodek("9999", "1101", "2008-06-30", "99999999", "R", "Uvo", "Zen", 2);
        dohodek("0001", "1101", "2009-01-31", "87654321", "R", "Ana", "Novak", 3);
    }
    void zaposleni(const QString &oznaka, const QString &priimek, const QString &ime, const QString &strm,
                   const QVariant &nerezident, const QVariant &davcna)
    {
        cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, strm, nerezident, davcna, aktiven) "
                     "VALUES (?, ?, ?, ?, ?, ?, 1)",
                     {oznaka, priimek, ime, strm, nerezident, davcna});
    }
    void vp(const QString &delavec, const QDate &d, const QString &vp, const QVariant &sk, double vrednost,
            const QVariant &neizplacano, const QString &status = "O")
    {
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, sk_za_doh, vrednost, neizplacano, status) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {delavec, d, vp, sk, vrednost, neizplacano, status});
    }
    void p(const QString &delavec, const QDate &d, const QString &tip, const QString &sifra,
           const QVariant &sk, const QVariant &skPrisp, double vrednost, const QVariant &neplacano)
    {
        cn().execute(
            "INSERT INTO prometp (delavec, datumo, tip, sifra, sk_za_doh, sk_prisp, vrednost, neplacano, "
            "status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'O')",
            {delavec, d, tip, sifra, sk, skPrisp, vrednost, neplacano});
    }
    void pogodba(const QString &delavec, const QDate &d, const QString &sd, double znesek,
                 const QVariant &normirani, const QDate &datumi, double prisp, double doh)
    {
        cn().execute(
            "INSERT INTO rek2 (delavec, sd, datumo, datumi, znesek, normirani) VALUES (?, ?, ?, ?, ?, ?)",
            {delavec, sd, d, datumi, znesek, normirani});
        cn().execute("INSERT INTO rek2promet (delavec, sd, datumo, tip, sifra, znesek) VALUES (?, ?, ?, '1', "
                     "'01', ?), "
                     "(?, ?, ?, '5', '50', ?)",
                     {delavec, sd, d, prisp, delavec, sd, d, doh});
    }
    NastavitveZbiranja leto() const
    {
        NastavitveZbiranja n;
        n.od = QDate(2008, 1, 1);
        n.doDatuma = QDate(2008, 12, 31);
        n.uporabnik = "marko";
        return n;
    }
    // The table as "DELAVEC VD datumo znesek norm prisp doh rezident davcna ime priimek datump datumoddo".
    QStringList vrstice()
    {
        QStringList out;
        for (const auto &r :
             cn().query(
                     "SELECT DELAVEC, VD, datumo, znesek, norm, prisp, doh, rezident, davcna, ime, priimek, "
                     "datump, datumoddo FROM dohodnina ORDER BY DELAVEC, VD, datumo")
                 .rows) {
            QStringList c;
            for (int i = 0; i < r.size(); ++i)
                c << (r[i].isNull()         ? QStringLiteral("NULL")
                      : (i == 2 || i == 11) ? r[i].toDate().toString(Qt::ISODate)
                      : (i >= 3 && i <= 6)  ? Money::fromVariant(r[i]).toSqlText(2)
                                            : r[i].toString());
            out << c.join('|');
        }
        return out;
    }
};

} // namespace

TEST_F(DohodninaZbiranje, AYearAsTheRowsOfTheTable)
{
    const IzidZbiranja izid = sestaviRS(cn(), leto());
    ASSERT_EQ(izid.stanje, IzidZbiranja::Stanje::Koncano) << izid.napaka.toStdString();
    const QString p = "|0101200831122008";
    const QStringList pricakovano = {
        "0001|04|2008-01-31|30.00|0.00|0.00|0.00|R|87654321|Ana|Novak|2008-02-07" + p,
        "0001|1101|2008-01-31|1107.00|10.00|258.00|108.00|R|87654321|Ana|Novak|2008-02-10" + p,
        "0001|1101|2008-02-29|500.00|0.00|0.00|0.00|R|87654321|Ana|Novak|2008-03-10" + p,
        "0001|1101|2009-01-31|3.00|0.00|0.00|0.00|R|87654321|Ana|Novak|NULL|NULL",
        "0001|2101|2008-01-31|200.00|0.00|0.00|0.00|R|87654321|Ana|Novak|2008-02-06" + p,
        "0002|1101|2008-01-31|10.12|0.00|0.00|0.00|R||Bor|Abcdefghijklmnopqrst|2008-02-10" + p,
        "0003|1101|2008-01-31|10.14|0.00|0.00|0.00|N|33333333|Cene|Cerar|2008-02-10" + p,
        "0004|1101|2008-01-31|300.00|0.00|0.00|0.00|R|44444444|Dana|Dolenc|2008-02-10" + p,
        "0005|1101|2008-01-31|400.00|0.00|0.00|0.00|R|55555555|Eva|Erjavec|2008-02-10" + p,
    };
    EXPECT_EQ(vrstice().join('\n').toStdString(), pricakovano.join('\n').toStdString());
    EXPECT_EQ(
        izid.sporocila,
        QStringList({"OBRAČUN NA DAN (31.03.08) ne obstaja v tabeli obračunov! V PODATKIH SO NAPAKE - datum: "
                     "31.03.08",
                     "ŠIFRA DOHODNINE (77) ne obstaja v šifrantu! V PODATKIH SO NAPAKE - za zaposlenega: "
                     "Cerar Cene  - DOHODEK BO MANJKAL !!!",
                     "ŠIFRA DOHODNINE (04) nima podatka o šifri za obrazec! V PODATKIH SO NAPAKE - za "
                     "zaposlenega: Cerar Cene  - DOHODEK BO MANJKAL !!!"}));
    const auto a = cn().query("SELECT DISTINCT uporabnik FROM dohodnina WHERE datumoddo IS NOT NULL");
    ASSERT_EQ(a.rows.size(), 1);
    EXPECT_EQ(a.rows[0][0].toString(), "marko");
}

TEST_F(DohodninaZbiranje, ChkIMLeavesOutTheGroupsOfKindsIAndM)
{
    NastavitveZbiranja n = leto();
    n.ChkIM = true;
    // A row without a group of its own is left out too; one with an empty text stays.
    p("0005", QDate(2008, 1, 31), "1", "01", "01", QVariant(), 11, 0);
    p("0005", QDate(2008, 1, 31), "1", "02", "01", "", 13, 0);
    ASSERT_EQ(sestaviRS(cn(), n).stanje, IzidZbiranja::Stanje::Koncano);
    EXPECT_EQ(
        Money::fromVariant(cn().scalar("SELECT prisp FROM dohodnina WHERE DELAVEC='0001' AND VD='1101' AND "
                                       "datumo=?",
                                       {QDate(2008, 1, 31)}))
            .toSqlText(2),
        "246.00"); // 221 + 5 + 20: the 12 of group X1 is out
    EXPECT_EQ(
        Money::fromVariant(cn().scalar("SELECT prisp FROM dohodnina WHERE DELAVEC='0005'")).toSqlText(2),
        "13.00");
}

TEST_F(DohodninaZbiranje, RangesRebuildOnlyTheGatheredEmployees)
{
    struct Primer {
        const char *zapOd, *zapDo, *strmOd, *strmDo;
        QStringList delavci;
    };
    const QList<Primer> primeri = {
        {"0001", "", "", "", {"0001", "0004", "9999"}},
        {"0002", "0003", "", "", {"0001", "0002", "0003", "0004", "9999"}},
        {"", "", "10", "", {"0001", "0002", "0003", "0004", "0005", "9999"}},
        {"0004", "0005", "10", "10", {"0001", "0004", "0005", "9999"}},
    };
    for (const Primer &pr : primeri) {
        SCOPED_TRACE(pr.zapOd);
        cn().execute("DELETE FROM dohodnina WHERE datumoddo IS NOT NULL");
        NastavitveZbiranja n = leto();
        n.zapOd = pr.zapOd;
        n.zapDo = pr.zapDo;
        n.strmOd = pr.strmOd;
        n.strmDo = pr.strmDo;
        ASSERT_EQ(sestaviRS(cn(), n).stanje, IzidZbiranja::Stanje::Koncano);
        QStringList delavci;
        for (const auto &r : cn().query("SELECT DISTINCT DELAVEC FROM dohodnina ORDER BY DELAVEC").rows)
            delavci << r[0].toString();
        EXPECT_EQ(delavci, pr.delavci);
    }
    // The employee left out keeps his row of the period untouched.
    EXPECT_EQ(
        cn().scalar("SELECT count(*) FROM dohodnina WHERE DELAVEC='0004' AND datumoddo IS NULL").toInt(), 1);
    // Compared as text: 0005 to 0010 takes in 00051.
    NastavitveZbiranja n;
    n.zapOd = "0005";
    n.zapDo = "0010";
    EXPECT_TRUE(OKPAR(n, "00051", ""));
    EXPECT_FALSE(OKPAR(n, "006", ""));
    n.zapDo = "";
    EXPECT_TRUE(OKPAR(n, "0005", ""));
    EXPECT_FALSE(OKPAR(n, "00051", ""));
}

TEST_F(DohodninaZbiranje, AFailureOrACancelLeavesThePeriodAsItWas)
{
    const QStringList prej = vrstice();
    struct Primer {
        const char *ime;
        std::function<bool(const QString &)> napredek;
        IzidZbiranja::Stanje stanje;
    };
    int st = 0;
    const QList<Primer> primeri = {
        {"failure at the fifth employee",
         [&st](const QString &) {
             if (++st == 5)
                 throw db::DbError(3021, "Napaka baze pri petem zaposlenem");
             return true;
         },
         IzidZbiranja::Stanje::Napaka},
        {"cancel", [](const QString &oznaka) { return oznaka != "0003"; }, IzidZbiranja::Stanje::Preklicano},
    };
    for (const Primer &pr : primeri) {
        SCOPED_TRACE(pr.ime);
        const IzidZbiranja izid = sestaviRS(cn(), leto(), pr.napredek);
        EXPECT_EQ(izid.stanje, pr.stanje);
        EXPECT_EQ(vrstice(), prej);
        EXPECT_FALSE(cn().inTransaction());
    }
    EXPECT_EQ(sestaviRS(cn(), leto()).napaka, QString());
}
