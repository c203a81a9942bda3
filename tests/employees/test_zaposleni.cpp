// The employee record's rules without a window.

#include "Zaposleni.h"
#include "ZaposleniFixture.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

using namespace zaposleni;

TEST(ZaposleniPravila, BlankAndActive)
{
    struct Primer {
        QString t;
        bool prazen;
    } primeri[] = {{"", true}, {" ", true}, {"  ", false}, {"0", false}, {"\t", true}};
    for (const auto &p : primeri)
        EXPECT_EQ(prazno(p.t), p.prazen) << p.t.toStdString();
    struct Razmerje {
        QVariant r;
        bool aktiven;
    } razmerja[] = {{"D", true}, {"Z", true}, {"N", false}, {"P", false}, {QVariant(), true}, {"", true}};
    for (const auto &r : razmerja)
        EXPECT_EQ(aktivenIzRazmerja(r.r), r.aktiven) << r.r.toString().toStdString();
}

TEST(ZaposleniPravila, CodedFieldsAndAccount)
{
    struct Primer {
        const char *polje;
        QString t;
        bool sprejet;
    } primeri[] = {
        {"razmerje", "D", true},
        {"razmerje", "Z", true},
        {"razmerje", "X", false},
        {"razmerje", "", false},
        {"razmerje", "d", false},
        {"delovnorazmerje", "3", true},
        {"delovnorazmerje", "4", true},
        {"delovnorazmerje", "5", false},
        {"delovnorazmerje", "", false},
        {"izravnava", "N", true},
        {"izravnava", "X", false},
        {"Pog", "D", true},
        {"Pog", "I", true},
        {"Pog", "", false},
        {"spol", "Ž", true},
        {"spol", "ž", false},
        {"spol", "M", true},
    };
    for (const auto &p : primeri) {
        const KodnoPolje *k = kodnoPolje(QString::fromLatin1(p.polje));
        ASSERT_TRUE(k) << p.polje;
        EXPECT_EQ(k->dovoljeno.contains(p.t), p.sprejet) << p.polje << " " << p.t.toStdString();
        EXPECT_EQ(k->naslov, "Napaka");
    }
    struct Racun {
        QString t;
        bool veljaven;
    } racuni[] = {{"02011-0012345678", true},
                  {"1-0012345678", true},
                  {"", false},
                  {"0012345678", false},
                  {"02011-001234567", false}};
    for (const auto &r : racuni)
        EXPECT_EQ(racunVeljaven(r.t), r.veljaven) << r.t.toStdString();
}

TEST(ZaposleniPravila, InvalidityCode)
{
    struct Primer {
        QString t;
        bool stevilo;
        QVariant v;
    } primeri[] = {{"", true, QVariant()},     {"   ", true, QVariant()}, {"101", true, 101.0},
                   {" 5 ", true, 5.0},         {"12,7", true, 12.0},      {"-3", true, -3.0},
                   {"abc", false, QVariant()}, {"1-2", false, QVariant()}};
    for (const auto &p : primeri) {
        const auto r = invalidIzBesedila(p.t);
        ASSERT_EQ(r.has_value(), p.stevilo) << p.t.toStdString();
        if (r) {
            EXPECT_EQ(*r, p.v) << p.t.toStdString();
        }
    }
}

TEST(ZaposleniPravila, LeaveSums)
{
    auto m = [](int n) { return Money::fromInt(n); };
    // Stored 200 / 0 / 0, 160 typed into this year's leave: remainder 40, total 200.
    Dopust d = poLetnem(m(160), m(200), m(0));
    EXPECT_EQ(d.lanski, m(40));
    EXPECT_EQ(d.skupaj, m(200));
    d = poLetnem(m(160), m(0), m(0));
    EXPECT_EQ(d.skupaj, m(160));
    EXPECT_FALSE(d.lanski.has_value());
    // This year 160, total 200 stored; 30 typed as last year's remainder: total 190.
    d = poLanskem(m(30), m(200), m(160));
    EXPECT_EQ(d.skupaj, m(190));
    EXPECT_FALSE(d.letni.has_value());
    d = poSkupaj(m(150), m(160));
    EXPECT_EQ(d.lanski, m(-10));
}

TEST(ZaposleniPravila, SpecialDataAndDates)
{
    EXPECT_EQ(htIzOkvirjev({false, true, false, true, false}), "3");
    EXPECT_EQ(htIzOkvirjev({false, false, false, false, false}), " ");
    EXPECT_EQ(okvirIzHt("4"), 2);
    EXPECT_EQ(okvirIzHt("7"), -1);
    EXPECT_EQ(okvirIzHt(" "), -1);
    struct Primer {
        QString t;
        QDate d;
    } primeri[] = {{"28.02.2023", QDate(2023, 2, 28)},
                   {"31.02.2023", QDate()},
                   {"12.05.23", QDate()},
                   {"1 .05.2023", QDate()},
                   {"", QDate()}};
    for (const auto &p : primeri)
        EXPECT_EQ(datumIzBesedila(p.t), p.d) << p.t.toStdString();
}

TEST(ZaposleniPravila, WholeRecordCheckStopsAtFirstFailure)
{
    Vnos dobro;
    dobro.oznaka = "1";
    dobro.priimek = "Novak";
    dobro.ime = "Ana";
    dobro.banka = "12";
    dobro.prihod = "15.01.2020";
    dobro.tekRacun = "02011-0012345678";
    const auto samo50 = [](const QString &k) { return k == "50"; };
    struct Primer {
        std::function<void(Vnos &)> spremeni;
        bool kratko;
        const char *sporocilo; // nullptr: accepted
        const char *polje;
    } primeri[] = {
        {[](Vnos &) {}, false, nullptr, nullptr},
        {[](Vnos &v) { v.oznaka = " "; }, false, "Številka zaposlenega mora biti vnešena!", "oznaka"},
        {[](Vnos &v) { v.oznaka = ""; }, true, "Matična številka zaposlenega mora biti vnešena!", "oznaka"},
        {[](Vnos &v) {
             v.priimek = "";
             v.ime = "";
         },
         false, "Priimek zaposlenega mora biti vnešen!", "priimek"},
        {[](Vnos &v) { v.ime = " "; }, false, "Ime zaposlenega mora biti vnešeno!", "ime"},
        {[](Vnos &v) { v.banka = ""; }, false, "Banka mora biti vnešena!", "Banka"},
        {[](Vnos &v) { v.prihod = "  .  .    "; }, false, "Datum vstopa v podjetje mora biti definiran!",
         "prihod"},
        {[](Vnos &v) { v.tekRacun = " "; }, false, "Številka TRK zaposlenega mora biti vnešena!", "tek_rac"},
        {[](Vnos &v) { v.drugiDelodajalec = true; }, false, "Vnesi fiksno stopnjo za obračun dohodnine!",
         "stopnjadohodnine"},
        {[](Vnos &v) {
             v.drugiDelodajalec = true;
             v.stopnjaDohodnine = " ";
         },
         false, nullptr, nullptr},
        {[](Vnos &v) {
             v.ben = true;
             v.prispevekBen = "99";
         },
         false, "Vnesi šifro prispevka za delovno dobo s povečanjem!", "prispevekben"},
        {[](Vnos &v) {
             v.ben = true;
             v.prispevekBen = "50";
         },
         false, nullptr, nullptr},
        {[](Vnos &v) { v.prispevekBen = "99"; }, false, nullptr, nullptr},
    };
    for (const auto &p : primeri) {
        Vnos v = dobro;
        p.spremeni(v);
        const auto n = preveriZapis(v, samo50, p.kratko);
        if (!p.sporocilo) {
            EXPECT_FALSE(n.has_value()) << (n ? n->sporocilo.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(n.has_value()) << p.sporocilo;
        EXPECT_EQ(n->sporocilo, QString::fromUtf8(p.sporocilo));
        EXPECT_EQ(n->polje, QString::fromLatin1(p.polje));
    }
}

class Prestevilcenje : public testsupport::ZaposleniFixture
{
};

// Every dependent table gets rows of employees 15 and 155.
static void napolniOdvisne(db::Connection &cn)
{
    for (const OdvisnaTabela &t : odvisneTabele())
        for (const char *st : {"15", "155"})
            cn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t.tabela, t.stolpec),
                       {QString::fromLatin1(st)});
}

static QMap<QString, QPair<qlonglong, qlonglong>> stanje(db::Connection &cn)
{
    QMap<QString, QPair<qlonglong, qlonglong>> s;
    for (const OdvisnaTabela &t : odvisneTabele()) {
        const auto n = [&](const char *st) {
            return cn
                .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?").arg(t.tabela, t.stolpec),
                        {QString::fromLatin1(st)})
                .toLongLong();
        };
        s.insert(t.tabela, {n("15"), n("150")});
    }
    return s;
}

TEST_F(Prestevilcenje, MovesEveryDependentTableAndOnlyWholeNumbers)
{
    db::Connection &cn = *session.cnRV;
    napolniOdvisne(cn);
    ASSERT_EQ(odvisneTabele().size(), 14);
    EXPECT_TRUE(imaOdvisneVrstice(cn, "15"));
    EXPECT_FALSE(imaOdvisneVrstice(cn, "150"));
    cn.beginTrans();
    zamenjajSifro(cn, "15", "150");
    cn.commitTrans();
    for (const OdvisnaTabela &t : odvisneTabele()) {
        const auto n = [&](const char *st) {
            return cn
                .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?").arg(t.tabela, t.stolpec),
                        {QString::fromLatin1(st)})
                .toLongLong();
        };
        EXPECT_EQ(n("15"), 0) << t.tabela.toStdString();
        EXPECT_EQ(n("150"), 1) << t.tabela.toStdString();
        EXPECT_EQ(n("155"), 1) << t.tabela.toStdString();
    }
}

TEST_F(Prestevilcenje, QuoteInNumberIsAValueNotSql)
{
    db::Connection &cn = *session.cnRV;
    cn.execute("INSERT INTO delproc (delavec, vp) VALUES ('1''2', '01')");
    cn.beginTrans();
    zamenjajSifro(cn, "1'2", "x' OR 1");
    cn.commitTrans();
    EXPECT_EQ(cn.scalar("SELECT delavec FROM delproc").toString(), "x' OR 1");
}

TEST_F(Prestevilcenje, FailureInTenthTableLeavesEveryTableAsItWas)
{
    db::Connection &cn = *session.cnRV;
    napolniOdvisne(cn);
    ASSERT_EQ(odvisneTabele()[9].tabela, "prometvp");
    testsupport::naDatoteki(cn).execute(
        "CREATE TRIGGER zavrni BEFORE UPDATE ON prometvp BEGIN SELECT RAISE(ABORT, 'zavrnjeno'); END");
    const auto prej = stanje(cn);
    cn.beginTrans();
    EXPECT_THROW(zamenjajSifro(cn, "15", "150"), db::DbError);
    cn.rollbackTrans();
    EXPECT_EQ(stanje(cn), prej);
}
