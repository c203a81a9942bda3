// The stimulation calculation: percentages from points unit by unit, with the
// raise, the rounding of halves to even and the cap of 40; and the window of
// percentages and points with its checks.

#include "EvidenceAFixture.h"
#include "Stimulacija.h"
#include "sifdelproc.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;
using namespace employees;

namespace
{

class EvAStimulacija : public EvidenceAFixture
{
protected:
    // An active employee in unit `enota` with points for pay type `vp`.
    void delavec(const QString &oznaka, const QString &enota, const QVariant &tock, const QString &vp = "10",
                 bool aktiven = true)
    {
        dodajZaposlenega(oznaka, "Priimek" + oznaka, "D", aktiven);
        session.cnRV->execute("UPDATE sifzaposleni SET usposobljenost = ? WHERE oznaka = ?", {enota, oznaka});
        if (tock.isValid())
            session.cnRV->execute("INSERT INTO delproc (DELAVEC, vp, procent, tock) VALUES (?, ?, 99, ?)",
                                  {oznaka, vp, tock});
    }
    double procent(const QString &oznaka, const QString &vp = "10")
    {
        return vrednost("SELECT procent FROM delproc WHERE DELAVEC = ? AND vp = ?", {oznaka, vp}).toDouble();
    }
};

TEST_F(EvAStimulacija, PercentagesOfTheWorkedExamples)
{
    struct Primer {
        QList<QVariant> tocke;
        double dvig;
        QList<double> procenti;
    };
    const QList<Primer> primeri = {
        {{8, 10, 12}, 10, {16, 20, 24}}, {{30, 10, 20}, 10, {40, 15, 30}}, // 45 is limited to 40
        {{0, 0, 0}, 10, {10, 10, 10}},                                     // average 0: the raise itself
        {{1, 1, 2}, 10, {9, 9, 17}},     // average 1.33: 8.52 -> 9, 17.04 -> 17
        {{5, 15}, 15, {12, 38}},         // 12.5 -> 12, 37.5 -> 38
        {{0, 0}, 55, {40, 40}},          // the raise is limited too
        {{QVariant(), 10}, 10, {0, 30}}, // points left empty count as 0 in the sum and the count
    };
    int n = 0;
    for (const Primer &p : primeri) {
        const QString enota = QStringLiteral("E%1").arg(n);
        QStringList oznake;
        for (int i = 0; i < p.tocke.size(); ++i) {
            const QString o = QStringLiteral("%1%2").arg(n).arg(i, 2, 10, QLatin1Char('0'));
            oznake << o;
            delavec(o, enota, p.tocke[i].isValid() ? p.tocke[i] : QVariant(QMetaType(QMetaType::Double)));
        }
        const int zapisanih = izracunajStimulacijo(*session.cnRV, "10", p.dvig);
        EXPECT_EQ(zapisanih, p.tocke.size());
        for (int i = 0; i < oznake.size(); ++i)
            EXPECT_DOUBLE_EQ(procent(oznake[i]), p.procenti[i]) << "primer " << n << " vrstica " << i;
        // Only this unit's rows take part: the next case starts from its own rows alone.
        session.cnRV->execute("UPDATE sifzaposleni SET aktiven = 0 WHERE usposobljenost = ?", {enota});
        ++n;
    }
}

TEST_F(EvAStimulacija, RoundingAndCapOfOneRow)
{
    struct Primer {
        double tock, povprecje, dvig, procent;
    };
    const QList<Primer> primeri = {
        {20, 10, 10, 40},  {20.2, 10, 10, 40}, {20.5, 10, 10, 40}, {8, 10, 10, 16},    {1, 1.33, 10, 9},
        {2, 1.33, 10, 17}, {5, 10, 15, 12},    {15, 10, 15, 38},   {3, 0, 12.5, 12.5}, {3, 0, 41, 40},
    };
    for (const Primer &p : primeri)
        EXPECT_DOUBLE_EQ(procentStimulacije(p.tock, p.povprecje, p.dvig), p.procent)
            << p.tock << " " << p.povprecje;
}

TEST_F(EvAStimulacija, OnlyActiveEmployeesWithAUnitAndRowsOfThePayTypeChange)
{
    delavec("A1", "PR", 8);
    delavec("A2", "PR", 12);
    delavec("A3", "PR", QVariant());      // no row of the pay type: neither counted nor written
    delavec("A4", "PR", 30, "10", false); // inactive
    delavec("A5", "", 30);                // no unit
    delavec("A6", "PR", 50, "11");        // another pay type
    EXPECT_EQ(izracunajStimulacijo(*session.cnRV, "10", 10), 2);
    EXPECT_DOUBLE_EQ(procent("A1"), 16);
    EXPECT_DOUBLE_EQ(procent("A2"), 24);
    EXPECT_DOUBLE_EQ(procent("A4"), 99);
    EXPECT_DOUBLE_EQ(procent("A5"), 99);
    EXPECT_DOUBLE_EQ(procent("A6", "11"), 99);
    // A second run with the same points gives the same percentages.
    EXPECT_EQ(izracunajStimulacijo(*session.cnRV, "10", 10), 2);
    EXPECT_DOUBLE_EQ(procent("A1"), 16);
    EXPECT_EQ(izracunajStimulacijo(*session.cnRV, "30", 10), 0);
}

TEST_F(EvAStimulacija, AFailureLeavesEveryPercentageAsItWas)
{
    delavec("A1", "PR", 8);
    delavec("A2", "PR", 12);
    testsupport::naDatoteki(*session.cnRV)
        .execute("CREATE TRIGGER ustavi BEFORE UPDATE ON delproc WHEN NEW.DELAVEC = 'A2' "
                 "BEGIN SELECT RAISE(ABORT, 'ustavljeno'); END");
    EXPECT_THROW(izracunajStimulacijo(*session.cnRV, "10", 10), db::DbError);
    EXPECT_DOUBLE_EQ(procent("A1"), 99);
    EXPECT_DOUBLE_EQ(procent("A2"), 99);
}

TEST_F(EvAStimulacija, WindowCalculatesAndReportsTheCount)
{
    delavec("A1", "PR", 8);
    delavec("A2", "PR", 10);
    delavec("A3", "PR", 12);
    auto *w = odpri<sifdelproc>();
    EXPECT_EQ(w->windowTitle(), "PROCENTI ZAPOSLENIH - STIMULACIJE");
    EXPECT_EQ(w->dvig->text(), "10");
    struct Primer {
        QString vp, dvig, sporocilo;
    };
    const QList<Primer> primeri = {
        {"", "10", "Za akcijo je potreben vnos šifre VP! [Napaka]"},
        {"10", "", "Za akcijo je potreben vnos % dviga! [Napaka]"},
        {"10", "x", "% dviga mora biti število! [Napaka]"},
    };
    for (const Primer &p : primeri) {
        sp::pocistiZgodovino();
        w->Skp->setEditText(p.vp);
        w->dvig->setText(p.dvig);
        w->Command1_Click();
        EXPECT_EQ(sporocila(), p.sporocilo);
    }
    EXPECT_DOUBLE_EQ(procent("A1"), 99);
    sp::pocistiZgodovino();
    w->Skp->setEditText("10");
    w->dvig->setText("20");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(sporocila(), "Število izračunanih:3 [Opravilo je končano]");
    EXPECT_DOUBLE_EQ(procent("A1"), 24);
    EXPECT_EQ(w->dvig->text(), "10");
    EXPECT_EQ(w->model()->steviloZapisov(), 3);
    EXPECT_EQ(celica(0, "procent"), "24,00");
    posnetek("sifdelproc");
}

TEST_F(EvAStimulacija, PayBoxFiltersTheRowsWhenLeft)
{
    session.cnRV->execute("INSERT INTO delproc (DELAVEC, vp, procent, tock) VALUES ('0001', '10', 5, 5)");
    session.cnRV->execute("INSERT INTO delproc (DELAVEC, vp, procent, tock) VALUES ('0002', '11', 5, 5)");
    auto *w = odpri<sifdelproc>();
    EXPECT_EQ(w->model()->steviloZapisov(), 2);
    w->Skp->setFocus();
    pump(1);
    QTest::keyClicks(w->Skp, "abc");
    EXPECT_EQ(w->Skp->currentText(), "AB");
    w->Skp->setEditText("");
    QTest::keyClicks(w->Skp, "10");
    QTest::keyClick(w->Skp, Qt::Key_Tab);
    pump();
    EXPECT_EQ(w->model()->steviloZapisov(), 1);
    EXPECT_EQ(celica(0, "DELAVEC"), "0001");
    w->Skp->setFocus();
    pump(1);
    w->Skp->setEditText(" ");
    QTest::keyClick(w->Skp, Qt::Key_Tab);
    pump();
    EXPECT_EQ(w->model()->steviloZapisov(), 2);
}

TEST_F(EvAStimulacija, PrintByUnitsFillsTheReportParameters)
{
    auto *w = odpri<sifdelproc>();
    w->Skp->setEditText("");
    w->izpisIDU->trigger();
    EXPECT_EQ(sporocila(), "Za akcijo je potreben vnos šifre VP! [Napaka]");
    sp::pocistiZgodovino();
    w->Skp->setEditText("10");
    app::Okna::registrirajIzpise(nullptr);
    w->izpisIDU_Click();
    EXPECT_EQ(sporocila(), "Izpis še ni na voljo. [Izpis]"); // without a report engine
    sp::pocistiZgodovino();
    QString ime;
    QVariantList par;
    app::Okna::registrirajIzpise([&](const QString &i, const QVariantList &p) {
        ime = i;
        par = p;
    });
    w->izpisIDU_Click();
    app::Okna::registrirajIzpise(nullptr);
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(ime, "POR_stim");
    ASSERT_EQ(par.size(), 6);
    EXPECT_EQ(par[0].toString(), "Vrsta plačila: 10");
    EXPECT_EQ(par[1].toString(), "&  vp='10'");
    EXPECT_EQ(par[2].toString(), "oznaka");
}

TEST_F(EvAStimulacija, CellChecksOfPercentagesAndPoints)
{
    session.cnRV->execute("INSERT INTO delproc (DELAVEC, vp, procent, tock) VALUES ('0001', '10', 5, 5)");
    auto *w = odpri<sifdelproc>();
    struct Primer {
        int vrstica;
        QString polje, vnos, sporocila;
    };
    const QList<Primer> primeri = {
        {-1, "tock", "3", "Vnesi številko zaposlenega! [Napaka]"},
        {-1, "vp", "77",
         "Vnesi številko zaposlenega! [Napaka] | Vrsta plačila ne obstaja v šifrantu! [Napaka]"},
        {0, "DELAVEC", "9999", "Zaposleni ne obstaja v šifrantu! [Napaka]"},
        {0, "DELAVEC", "",
         "Vnesi številko zaposlenega! [Napaka] | Zaposleni ne obstaja v šifrantu! [Napaka]"},
        {0, "DELAVEC", "0001", ""},
        {0, "vp", "10", ""},
        {0, "vp", "77", "Vrsta plačila ne obstaja v šifrantu! [Napaka]"},
    };
    for (const Primer &p : primeri) {
        sp::pocistiZgodovino();
        vnesi(p.vrstica, p.polje, p.vnos);
        EXPECT_EQ(sporocila(), p.sporocila) << p.polje.toStdString() << " " << p.vnos.toStdString();
    }
    // A second row of the same employee and pay type, typed in either order.
    w->Skp->setEditText("10");
    sp::pocistiZgodovino();
    vnesi(-1, "DELAVEC", "0001");
    EXPECT_EQ(sporocila(), "Za delavca je enak VP že vnešen! [Napaka]");
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM delproc").toInt(), 1);
    // Begun with an empty pay box a row takes an empty pay type; changing it into a repeat is refused.
    w->Skp->setEditText("");
    sp::pocistiZgodovino();
    vnesi(-1, "DELAVEC", "0002");
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(vrednost("SELECT vp FROM delproc WHERE DELAVEC='0002'").toString(), "");
    vnesi(1, "vp", "10");
    EXPECT_EQ(sporocila(), "");
    vnesi(1, "DELAVEC", "0001");
    EXPECT_EQ(sporocila(), "Za delavca je enak VP že vnešen! [Napaka]");
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM delproc WHERE DELAVEC='0001'").toInt(), 1);
    // Its own values again are accepted.
    sp::pocistiZgodovino();
    vnesi(1, "DELAVEC", "0002");
    EXPECT_EQ(sporocila(), "");
    // A new row begun with the pay box holding 11 takes that pay type and percentage 0.
    w->Skp->setEditText("11");
    sp::pocistiZgodovino();
    vnesi(-1, "DELAVEC", "0002");
    EXPECT_EQ(sporocila(), "");
    const auto r =
        session.cnRV->query("SELECT vp, procent, uporabnik FROM delproc WHERE DELAVEC='0002' AND vp='11'");
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].value(0).toString(), "11");
    EXPECT_DOUBLE_EQ(r.rows[0].value(1).toDouble(), 0);
    EXPECT_EQ(r.rows[0].value(2).toString(), "marko");
}

// An emptied pay type follows the keyed look-up: found without a search on a file database with
// indexes, so the cell may be emptied there as a row begun with an empty pay box is saved; refused
// on SQL Server and without indexes. Blanks are no empty code and are refused everywhere; an empty
// pay type the employee already has is a repeat.
TEST_F(EvAStimulacija, APayTypeCellEmptiedFollowsTheKeyedLookUp)
{
    const QString neObstaja = "Vrsta plačila ne obstaja v šifrantu! [Napaka]";
    const QString podvojen = "Za delavca je enak VP že vnešen! [Napaka]";
    const struct {
        bool brezIndeksa;
        const char *delavec, *vnos;
        bool klik;
        QString sporocilaDatoteka, sporocilaStreznik;
    } primeri[] = {
        {false, "0001", "", false, "", neObstaja},
        {true, "0001", "", true, neObstaja, neObstaja},
        {false, "0001", " ", true, neObstaja, neObstaja},
        {false, "0001", "  ", false, neObstaja, neObstaja},
        {false, "0002", "", true, podvojen, neObstaja + " | " + podvojen},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(QStringLiteral("%1 %2 '%3' %4")
                         .arg(p.brezIndeksa)
                         .arg(p.delavec, p.vnos)
                         .arg(p.klik)
                         .toStdString());
        session.cnRV->execute("DELETE FROM delproc");
        session.cnRV->execute("INSERT INTO delproc (DELAVEC, vp, procent, tock) VALUES ('0001', '10', 5, 5), "
                              "('0002', '10', 5, 5), ('0002', '', 0, 1)");
        session.brezIndeksa = p.brezIndeksa;
        odpri<sifdelproc>();
        int vrstica = -1;
        for (int i = 0; i < 3; ++i)
            if (celica(i, "DELAVEC") == p.delavec && celica(i, "vp") == "10")
                vrstica = i;
        ASSERT_GE(vrstica, 0);
        sp::pocistiZgodovino();
        const QString ostal =
            tipkajInZapusti(vrstica, "vp", QString::fromLatin1(p.vnos), p.klik ? (vrstica + 1) % 3 : -1);
        const QString pricakovano = nacinSqlServer() ? p.sporocilaStreznik : p.sporocilaDatoteka;
        EXPECT_EQ(sporocila(), pricakovano);
        // A refused value keeps its text in the cell; a taken one is stored.
        EXPECT_EQ(ostal, pricakovano.isEmpty() ? QStringLiteral("<zaprt>") : QString::fromLatin1(p.vnos));
        sifrant().close();
        pump();
        EXPECT_EQ(
            vrednost("SELECT COUNT(*) FROM delproc WHERE DELAVEC = ? AND vp = '10'", {p.delavec}).toInt(),
            pricakovano.isEmpty() ? 0 : 1);
        delete okno.data();
    }
    session.brezIndeksa = false;
}

// Two rows of one employee without a pay type are refused in either order: a pay type emptied in a
// stored row is the empty text, as a row begun with an empty pay box holds it, so that the look-up for
// a repeat finds the one when the other is typed. On SQL Server the look-up finds no empty code, so
// the cell cannot be emptied there.
TEST_F(EvAStimulacija, TwoRowsWithoutAPayTypeAreRefusedInEitherOrder)
{
    const QString neObstaja = "Vrsta plačila ne obstaja v šifrantu! [Napaka]";
    const QString podvojen = "Za delavca je enak VP že vnešen! [Napaka]";
    struct Vrstice {
        int deset, prazen, nic; // the employee's rows of pay type 10, with the empty text, with Null
    };
    const struct {
        bool najprejIzprazni; // the stored row's pay type emptied first, then a new row begun
        QString prvoDatoteka, drugoDatoteka, prvoStreznik, drugoStreznik;
        Vrstice poDatoteka, poStreznik;
    } primeri[] = {
        {true, "", podvojen, neObstaja, "", {0, 1, 0}, {1, 1, 0}},
        {false, "", podvojen, "", neObstaja + " | " + podvojen, {1, 1, 0}, {1, 1, 0}},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.najprejIzprazni ? "emptied first" : "new row first");
        session.cnRV->execute("DELETE FROM delproc");
        session.cnRV->execute("INSERT INTO delproc (DELAVEC, vp, procent, tock) VALUES ('0001', '10', 5, 5)");
        auto *w = odpri<sifdelproc>();
        ASSERT_EQ(w->Skp->currentText(), "");
        // The row of pay type 10 emptied by keys, or a row of 0001 begun with the empty pay box.
        const auto izprazni = [&] {
            for (int i = 0; i < w->model()->steviloZapisov(); ++i)
                if (celica(i, "vp") == "10")
                    return tipkajInZapusti(i, "vp", "", -1);
            return QStringLiteral("<ni vrstice>");
        };
        const auto novaVrstica = [&] { vnesi(-1, "DELAVEC", "0001"); };
        const bool streznik = nacinSqlServer();
        sp::pocistiZgodovino();
        if (p.najprejIzprazni)
            izprazni();
        else
            novaVrstica();
        EXPECT_EQ(sporocila(), streznik ? p.prvoStreznik : p.prvoDatoteka);
        sp::pocistiZgodovino();
        if (p.najprejIzprazni)
            novaVrstica();
        else
            izprazni();
        EXPECT_EQ(sporocila(), streznik ? p.drugoStreznik : p.drugoDatoteka);
        sifrant().close();
        pump();
        const Vrstice po = streznik ? p.poStreznik : p.poDatoteka;
        const QString delavca = "SELECT COUNT(*) FROM delproc WHERE DELAVEC = '0001' AND ";
        EXPECT_EQ(vrednost(delavca + "vp = '10'").toInt(), po.deset);
        EXPECT_EQ(vrednost(delavca + "vp = ''").toInt(), po.prazen);
        EXPECT_EQ(vrednost(delavca + "vp IS NULL").toInt(), po.nic);
        delete okno.data();
    }
}

} // namespace
