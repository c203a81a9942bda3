// The self-employed payslip form: its fields and the rules of its boxes.

#include "Izpisizpl.h"
#include "IzplacilneListe.h"
#include "ObrazecSP.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "PlacilaFixture.h"
#include "RegistracijaPlacila.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "frmOTISK.h"

#include "text/zubs_text.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace
{

using payments::IzbiraIzplacilnih;

class ObrazecSP : public placilatest::PlacilaFixture
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        cn().execute("INSERT INTO datumobr (datumo, TIP, tocka, datumi, opis) VALUES ('2024-03-31', 'P', 1, "
                     "'2024-04-10', NULL)");
        zaposleni("0005");
        cn().execute("UPDATE sifzaposleni SET razmerje = 'D', solajsava = '09', oolajsava = '21'");
        // Graded general relief: 500.00 and 800.00 a month; its levels 100, 200, 300; personal 50.
        cn().execute("INSERT INTO olajsave (sifra, tip, znesek, procent) VALUES ('09', 'S', 6000, 9600), "
                     "('01', 'S', 1200, NULL), ('02', 'S', 2400, NULL), ('03', 'S', 3600, NULL), "
                     "('21', 'P', 600, NULL)");
        cn().execute(
            "INSERT INTO vp (sifra, Naziv, ure_proc, sk_prisp, tip, aopsp) VALUES "
            "('01', 'Redno', 'U', '01', 'R', NULL), ('08', 'Vrstica 108', 'V', '', 'R', '108'), "
            "('09', 'Vrstica 109', 'V', '', 'R', '109 '), ('20', 'Vrstica 120', 'V', '', 'R', '120')");
        cn().execute(
            "INSERT INTO prisp (sifra, Naziv, tip, procent, ben) VALUES ('01', 'PIZ', '1', 15.5, NULL), "
            "('02', 'ZZ', '1', NULL, NULL), ('15', 'Z', '1', 0.14, NULL), ('06', 'ZZ del', '2', 6.56, 'N'), "
            "('07', 'Brez ben', '2', 1, NULL), ('81', 'Beneficija', '2', 2.5, 'D')");
    }
    // The form of employee 0005 for a run: each case writes its own lines.
    QHash<QString, QString> obrazec(const QString &tip = "P")
    {
        cn().execute("UPDATE datumobr SET TIP = ?", {tip});
        IzbiraIzplacilnih iz;
        iz.datumo = QDate(2024, 3, 31);
        iz.tip = tip;
        const QVariantList par = payments::parametriObrazcaSP(iz, QVariant(), QVariant(QDate(2024, 4, 10)));
        auto rs = payments::sestaviRSsp(cn(), par, tip, 2);
        QHash<QString, QString> out;
        if (rs->recordCount() != 1)
            return out;
        rs->moveFirst();
        for (const QString &p : payments::poljaObrazcaSP()) {
            const QVariant v = rs->value(p);
            out[p] = zubs::isNullValue(v) ? QStringLiteral("-") : zubs::vZnesek(v).toSqlText(2);
        }
        out["delavec"] = rs->text("delavec");
        return out;
    }
    void vrstica(const QString &vp, double vrednost, double ur = 0)
    {
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, neizplacano, status) VALUES "
                     "('0005', '2024-03-31', ?, ?, ?, 0, 'O')",
                     {vp, ur, vrednost});
    }
    void prispevek(const QString &sifra, const QString &tip, double vrednost, double osnova = 0,
                   const QString &ben = {})
    {
        cn().execute(
            "INSERT INTO prometp (delavec, datumo, sifra, tip, vrednost, neplacano, osnova, ben, status) "
            "VALUES ('0005', '2024-03-31', ?, ?, ?, 0, ?, ?, 'O')",
            {sifra, tip, vrednost, osnova, ben});
    }
};

TEST_F(ObrazecSP, FieldsOfTheForm)
{
    const QStringList &p = payments::poljaObrazcaSP();
    ASSERT_EQ(p.size(), 139);
    EXPECT_EQ(p[0], "delavec");
    EXPECT_EQ(p[1], "a101a");
    EXPECT_EQ(p[43], "a201a");
    EXPECT_EQ(p[57], "a301a");
    EXPECT_EQ(p[71], "a401a");
    EXPECT_EQ(p[79], "a401b");
    EXPECT_EQ(p[103], "a501a");
    EXPECT_EQ(p[118], "a601");
    EXPECT_EQ(p[121], "ae101a");
    EXPECT_EQ(p[138], "ae113b");
}

TEST_F(ObrazecSP, GeneralReliefByLevelAndTheLinesOfTheForm)
{
    struct Primer {
        double bruto;
        QString splosna;
    } primeri[] = {
        {400, "200.00"}, // up to M1: level 02
        {500, "200.00"}, // exactly M1: still 02
        {800, "300.00"}, // exactly M2: 03
        {900, "100.00"}, // above M2: 01
    };
    for (const Primer &c : primeri) {
        cn().execute("DELETE FROM prometvp");
        vrstica("01", c.bruto, 160);
        const auto f = obrazec();
        ASSERT_FALSE(f.isEmpty());
        EXPECT_EQ(f["a301a"], QString::number(c.bruto, 'f', 2));
        EXPECT_EQ(f["a303a"], c.splosna) << c.bruto;
        EXPECT_EQ(f["a304a"], "50.00");
        EXPECT_EQ(f["a101a"], "160.00");
        EXPECT_EQ(f["a104a"], "-"); // never filled
    }
    // Lines by aopsp: "108" and "120" in no line, "109 " in 109 and in the sum of 108.
    cn().execute("DELETE FROM prometvp");
    vrstica("08", 10);
    vrstica("09", 20);
    vrstica("20", 40);
    const auto f = obrazec();
    EXPECT_EQ(f["a109b"], "20.00");
    EXPECT_EQ(f["a108b"], "20.00");
    EXPECT_EQ(f["a119b"], "0.00");
    EXPECT_EQ(f["a101b"], "70.00");
    EXPECT_EQ(f["delavec"], "0005");
}

TEST_F(ObrazecSP, ContributionsTaxAndAnotherMainEmployer)
{
    vrstica("01", 1000, 160);
    prispevek("01", "1", 155);
    prispevek("02", "1", 63.6);
    prispevek("15", "1", 1.4);
    prispevek("99", "5", 80, 700);
    prispevek("06", "2", 65.6, 1000);
    prispevek("07", "2", 10, 1000);
    prispevek("81", "2", 25, 1000, "D");
    auto f = obrazec();
    EXPECT_EQ(f["a201a"], "15.50");
    EXPECT_EQ(f["a201b"], "155.00");
    EXPECT_EQ(f["a202a"], "-"); // a Null rate stays empty and counts 0 in the total
    EXPECT_EQ(f["a202b"], "63.60");
    EXPECT_EQ(f["a205a"], "0.14");
    EXPECT_EQ(f["a207a"], "15.50");
    EXPECT_EQ(f["a207b"], "220.00");
    EXPECT_EQ(f["a302a"], "220.00");
    EXPECT_EQ(f["a306a"], "80.00");
    EXPECT_EQ(f["a402a"], "1000.00");
    EXPECT_EQ(f["a402b"], "6.56");
    EXPECT_EQ(f["a402d"], "65.60");
    EXPECT_EQ(f["a406d"], "65.60"); // the code with a Null ben is left out
    EXPECT_EQ(f["a502a"], "2.50");
    EXPECT_EQ(f["a502c"], "25.00");
    EXPECT_EQ(f["a601"], "0.00");

    cn().execute("UPDATE sifzaposleni SET drugidelodajalec = 1");
    f = obrazec();
    EXPECT_EQ(f["a301a"], "0.00");
    EXPECT_EQ(f["a301b"], "1000.00");
    EXPECT_EQ(f["a302b"], "220.00");
    EXPECT_EQ(f["a306b"], "80.00");
    EXPECT_EQ(f["a303a"], "0.00");

    // A holiday allowance: the tax goes to 307 without reliefs.
    cn().execute("UPDATE sifzaposleni SET drugidelodajalec = 0");
    f = obrazec("R");
    EXPECT_EQ(f["a122b"], "1000.00");
    EXPECT_EQ(f["ae112b"], "1000.00");
    EXPECT_EQ(f["a123b"], "1000.00");
    EXPECT_EQ(f["a101b"], "0.00");
    EXPECT_EQ(f["a307a"], "80.00");
    EXPECT_EQ(f["a303a"], "0.00");
}

TEST_F(ObrazecSP, ParametersOfTheForm)
{
    IzbiraIzplacilnih iz;
    iz.datumo = QDate(2007, 3, 31);
    iz.tip = "R";
    iz.zapOd = "00'1";
    const QVariantList par = payments::parametriObrazcaSP(iz, QVariant(), QVariant());
    ASSERT_EQ(par.size(), 9);
    EXPECT_EQ(par[6].toString(), "MAREC  2007");
    EXPECT_EQ(par[7].toString(), "REGRES");
    EXPECT_EQ(par[3].toString(), " ");
    EXPECT_EQ(par[4].toString(), "& true  and  oznaka='00''1'   ");
    EXPECT_EQ(payments::parametriObrazcaSP(iz, QString(""), QVariant())[7].toString(), "");
}

TEST_F(ObrazecSP, TheButtonHandsTheFormToTheReport)
{
    vrstica("01", 1000, 160);
    prispevek("01", "1", 155);
    auto *w = izplacilne("31032024");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->sp, Qt::LeftButton);
    testpomoc::pump();
    reporting::frmOTISK &o = testpomoc::tisk();
    EXPECT_EQ(o.izpis().ImeIzpisa, "POR_spizpl");
    ASSERT_NE(o.izpis().Rs0, nullptr);
    EXPECT_EQ(o.izpis().Rs0->recordCount(), 1);
    ASSERT_EQ(testpomoc::parametriTiska().size(), 9);
    EXPECT_EQ(testpomoc::parametriTiska()[7].toString(), "REDNO DELO IN NADOMESTILA");
    PAR = testpomoc::parametriTiska();
    const QStringList strani = vPdf("POR_spizpl", o.izpis().Rs0.get());
    ASSERT_EQ(strani.size(), 1);
    EXPECT_TRUE(strani[0].contains("Delavec: 0005")) << qPrintable(strani[0]);
    // Each box with its label, the amounts of a column ending at one right edge.
    EXPECT_FALSE(QRegularExpression("(^|\\s)\\d{3}: ").match(strani[0]).hasMatch()) << qPrintable(strani[0]);
    EXPECT_FALSE(strani[0].contains(u'#')) << qPrintable(strani[0]);
    const QString pdf = testpomoc::slike() + "/POR_spizpl.pdf";
    EXPECT_TRUE(testpomoc::prvaStranVSliko(pdf, testpomoc::slike() + "/POR_spizpl.png"));
    const auto vrstice = testpomoc::vrsticePdf(pdf);
    const struct {
        const char *sifra, *oznaka, *znesek;
    } polja[] = {
        {"101", "Plača za delo", "1.000,00"},
        {"104", "Razlika do minimalne plače", "0,00"},
        {"122", "Regres za letni dopust", "0,00"},
        {"201", "Pokojninsko in invalidsko zavarovanje", "155,00"},
        {"207", "Prispevki delavca skupaj", "155,00"},
        {"406", "Prispevki delodajalca skupaj", "0,00"},
        {"602", "Premije dodatnega pokojninskega zavarovanja", "0,00"},
    };
    QList<double> desno;
    for (const auto &p : polja) {
        const testpomoc::VrsticaPdf *v = nullptr;
        for (const auto &k : vrstice)
            if (!k.besede.isEmpty() && k.besede.first().besedilo == p.sifra)
                v = &k;
        ASSERT_TRUE(v) << p.sifra;
        EXPECT_TRUE(v->besedilo().startsWith(QString(p.sifra) + " " + QString::fromUtf8(p.oznaka)))
            << v->besedilo().toStdString();
        EXPECT_EQ(v->besede.last().besedilo, p.znesek) << v->besedilo().toStdString();
        desno << v->besede.last().desno;
    }
    for (qsizetype i = 1; i < desno.size(); ++i)
        EXPECT_NEAR(desno[i], desno[0], 0.5) << polja[i].sifra;
    o.close();
}

} // namespace
