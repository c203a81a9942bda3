// The voucher window and the posting window driven as the operator does.

#include "ParametriTiska.h"
#include "PlacilaFixture.h"
#include "RegistracijaIzpisi.h"
#include "Slike.h"
#include "TemeljnicaOkna.h"
#include "TiskPomoc.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "text/RWINI1.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace
{

namespace tsp = rv::sporocilo;

class TemeljnicaOknaTest : public placilatest::PlacilaFixture
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        oknaPlacil();
        session.iniGK = testpomoc::jet(dir.filePath("GK.MDB"));
        session.jeEUR = true;
        tsp::nastaviScenarij({[this](const tsp::Zahteva &z) {
                                  sporocila << z.naslov + " | " + z.besedilo;
                                  return int(tsp::Ok);
                              },
                              {}});
        for (const char *t :
             {"deftem", "datumobr", "prometvp", "prometp", "prometd", "prometo", "sifzaposleni", "vp"})
            cn().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        cn().execute("INSERT INTO vp (sifra, tip, m4) VALUES ('01', ' ', ' ')");
        cn().execute("INSERT INTO datumobr (datumo, TIP) VALUES (?, 'P')", {QDate(2012, 1, 31)});
        cn().execute(
            "INSERT INTO prometvp (delavec, datumo, vp, vrednost, nalog, status, tipobracuna) VALUES "
            "('0001', ?, '01', 1000, 'K1', 'O', 'P')",
            {QDate(2012, 1, 31)});
        cn().execute("INSERT INTO deftem (sifra, opis, vbreme, vbremepostrm, vdobro, vdobropostrm) VALUES "
                     "('04', 'Bruto plače', '4700', 0, '2800', 0)");
        gk->execute("DELETE FROM obdobje");
    }
    // The window as the operator opens it from the menu, the run's end date typed into its first field.
    payments::Izpis_tem *odpriZDatumom()
    {
        auto *w = qobject_cast<payments::Izpis_tem *>(app::Okna::odpri("Izpis_tem"));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        // Typed into once the window manager has made it the active window.
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        testpomoc::pump();
        QTest::mouseClick(w->Datumdo, Qt::LeftButton);
        w->Datumdo->setCursorPosition(0);
        QTest::keyClicks(w->Datumdo, "31.01.2012");
        return w;
    }
    QStringList sporocila;
};

TEST_F(TemeljnicaOknaTest, IzdelavaInPrenos)
{
    auto *w = odpriZDatumom();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "PRIPRAVA TEMELJNICE ");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/Izpis_tem.png"));
    EXPECT_LE(w->frameGeometry().width(), 1024);
    QTest::mouseClick(w->prenesi, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(w->zadnja.vrstice.size(), 2);
    auto *p = qobject_cast<payments::FrmGKPREN *>(app::Okna::odpri("FrmGKPREN"));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->RSg.size(), 2);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(p));
    testpomoc::pump();
    p->Temelj->setFocus();
    QTest::keyClicks(p->Temelj->lineEdit(), "pl1");
    EXPECT_EQ(p->Temelj->currentText(), "PL1");
    EXPECT_TRUE(p->grab().save(testpomoc::slike() + "/FrmGKPREN.png"));
    EXPECT_LE(p->frameGeometry().width(), 1024);
    QTest::mouseClick(p->OKButton, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_FALSE(sporocila.isEmpty());
    EXPECT_EQ(sporocila.last(), "PRENOS V GLAVNO KNJIGO | PRENOS JE KONČAN");
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM promet WHERE temeljnica = 'PL1'").toInt(), 2);
    // The register's ledger connection was never replaced.
    EXPECT_EQ(session.cnGK, gk);
    w->close();
}

// "Zasebnik" builds the self-employed owner's voucher from his deductions alone; "Plače" leaves him out.
TEST_F(TemeljnicaOknaTest, TheOwnersVoucherAndTheSalaryVoucherWithoutHim)
{
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, razmerje, aktiven) VALUES "
                 "('0001', 'Novak', 'Ana', 'D', 1), ('0009', 'Kos', 'Bor', 'Z', 1)");
    cn().execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, nalog, status, tipobracuna) VALUES "
                 "('0009', ?, '01', 500, 'K1', 'O', 'P')",
                 {QDate(2012, 1, 31)});
    cn().execute("INSERT INTO prometo (delavec, datumo, status, vrednost, sifra, nalog) VALUES "
                 "('0009', ?, 'O', 40, '01', 'K1'), ('0001', ?, 'O', 15, '01', 'K1')",
                 {QDate(2012, 1, 31), QDate(2012, 1, 31)});
    cn().execute("INSERT INTO deftem (sifra, opis, vbreme, vbremepostrm, vdobro, vdobropostrm) VALUES "
                 "('46', 'Odtegljaji zasebnika', '9100', 0, '2900', 0)");
    const struct {
        const char *izbira;
        QStringList sifre; // the line codes of the voucher
        Money bremeSkupaj;
    } primeri[] = {{"Option2", {"46", "46"}, Money::fromDouble(40)},
                   {"Option4", {"04", "04"}, Money::fromDouble(1000)}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.izbira);
        auto *w = odpriZDatumom();
        ASSERT_TRUE(w);
        auto *izbira = w->findChild<QRadioButton *>(QString::fromLatin1(p.izbira));
        ASSERT_TRUE(izbira);
        QTest::mouseClick(izbira, Qt::LeftButton, {}, QPoint(6, izbira->height() / 2));
        ASSERT_TRUE(izbira->isChecked());
        QTest::mouseClick(w->prenesi, Qt::LeftButton);
        testpomoc::pump();
        QStringList sifre;
        Money breme;
        for (const auto &v : w->zadnja.vrstice) {
            sifre << v.sifra;
            breme += v.breme;
        }
        EXPECT_EQ(sifre, p.sifre);
        EXPECT_EQ(breme, p.bremeSkupaj);
        if (QWidget *x = app::Okna::odprto("FrmGKPREN"))
            x->close();
        w->close();
        testpomoc::pump();
    }
}

TEST_F(TemeljnicaOknaTest, DatumPrenosaInIzbirnikTemeljnic)
{
    gk->execute("INSERT INTO obdobje (Datumod, Datumdo) VALUES (?, ?)",
                {QDate(2012, 1, 1), QDate(2012, 12, 31)});
    gk->execute("INSERT INTO temelj (temeljnica, OPIS, datum) VALUES ('A1', 'Prva', ?), ('B2', 'Druga', ?), "
                "('C3', 'Tretja', ?)",
                {QDate(2012, 1, 5), QDate(2012, 2, 5), QDate(2012, 3, 5)});
    auto *p = qobject_cast<payments::FrmGKPREN *>(app::Okna::odpri("FrmGKPREN"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(p));
    testpomoc::pump();
    // The picker stands on the first voucher from the typed number on and writes the number.
    p->Temelj->setFocus();
    QTest::keyClicks(p->Temelj->lineEdit(), "b");
    p->odpriTemeljnice();
    testpomoc::pump();
    GridR &g = GridR::instance();
    ASSERT_TRUE(g.isVisible());
    ASSERT_TRUE(g.rs);
    EXPECT_EQ(g.rs->recordCount(), 3);
    EXPECT_EQ(g.rs->value("temeljnica").toString(), "B2");
    // Closed once the window manager has shown and activated it, then the operator clicks the window again.
    ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, p));

    // Leaving the date box: (typed text, message, focus kept).
    const struct {
        QString datum;
        QString sporocilo;
        bool ostane;
    } primeri[] = {
        {"", "", true},
        {"45132012", "", true},
        {"01012030", "Napačen datum | Datum ni znotraj knjžnega obdobja!", true},
        {"15032012", "", false},
    };
    for (const auto &c : primeri) {
        sporocila.clear();
        p->Datumdok->setFocus();
        testpomoc::pump();
        p->Datumdok->clear();
        p->Datumdok->setCursorPosition(0);
        QTest::keyClicks(p->Datumdok, c.datum);
        QTest::keyClick(p->Datumdok, Qt::Key_Return); // Enter moves on
        testpomoc::pump();
        EXPECT_EQ(QApplication::focusWidget() == p->Datumdok, c.ostane) << qPrintable(c.datum);
        EXPECT_EQ(sporocila.join("; "), c.sporocilo) << qPrintable(c.datum);
    }
    EXPECT_EQ(p->Datumdok->text(), "15.03.2012");
    p->close();
}

TEST_F(TemeljnicaOknaTest, ADoubleClickBringsBackTheValuesOfAnEarlierDay)
{
    auto *w = odpriZDatumom();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->postrm, Qt::LeftButton);
    ASSERT_FALSE(w->postrm->isChecked());
    QTest::mouseClick(w->prenesi, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(w->zadnja.vrstice.size(), 2);
    if (QWidget *p = app::Okna::odprto("FrmGKPREN"))
        p->close();
    w->close();
    testpomoc::pump();

    // The next day the window opens with its own values; a double-click brings the remembered ones.
    RWINI1::pisiIni("Izpis_tem", "FRMDatum", zub::datotekaForm(), QDate::currentDate().addDays(-1));
    w = qobject_cast<payments::Izpis_tem *>(app::Okna::odpri("Izpis_tem"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    EXPECT_NE(w->Datumdo->text(), "31.01.2012");
    EXPECT_TRUE(w->postrm->isChecked());
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(3, 3));
    testpomoc::pump();
    EXPECT_EQ(w->Datumdo->text(), "31.01.2012");
    EXPECT_FALSE(w->postrm->isChecked());
    w->close();
}

} // namespace

// "&Izpis" builds the chosen voucher and hands it to the report window, which prints it; the voucher
// window closes. "Zasebnik": the owner's contributions and taxes twice (48, 49), then his deductions
// (46); "Pokojn.": the premiums of the run by payer and cost centre, on the accounts of `odpk`.
TEST_F(TemeljnicaOknaTest, IzpisPrintsTheChosenVoucher)
{
    const QDate dan(2012, 1, 31);
    session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, razmerje, aktiven) VALUES "
                 "('0001', 'Novak', 'Ana', 'D', 1), ('0009', 'Kos', 'Bor', 'Z', 1)");
    cn().execute("INSERT INTO prometo (delavec, datumo, status, vrednost, sifra, nalog) VALUES "
                 "('0009', ?, 'O', 40, '01', 'K1')",
                 {dan});
    cn().execute(
        "INSERT INTO prometp (delavec, datumo, sifra, tip, vrednost, neplacano, nalog, status) VALUES "
        "('0009', ?, '11', '1', 200, 10, 'K1', 'O'), ('0009', ?, '12', '2', 90, NULL, 'K2', 'O'), "
        "('0001', ?, '11', '1', 300, 0, 'K1', 'O')",
        {dan, dan, dan});
    cn().execute("INSERT INTO deftem (sifra, opis, vbreme, vbremepostrm, vdobro, vdobropostrm) VALUES "
                 "('46', 'Odtegljaji zasebnika', '9100', 0, '2900', 0), "
                 "('48', 'Prispevki zasebnika', '9200', 1, '2910', 0), "
                 "('49', 'Prispevki zasebnika', '2910', 0, '9300', 0)");
    cn().execute(
        "INSERT INTO odpk (sifra, opisnipodatek) VALUES ('50', '2700'), ('51', '4800'), ('52', '4810')");
    cn().execute(
        "INSERT INTO odpp (delavec, datum, znesek, placnik, nalog) VALUES ('0001', ?, 100, 'P', '10'), "
        "('0001', ?, 30, 'D', '10')",
        {dan, dan});
    const struct {
        const char *izbira, *porocilo;
        QString naslov;
        QStringList vrstice; // sifra konto strm breme dobro, in the order handed to the report
        const char *natisnjeno;
    } primeri[] = {
        {"Option4",
         "POR_temeljnica",
         "Na dan: 31.01.2012   \r\nZA JANUAR  2012\r\n",
         {"04|4700|               |1000.00|0.00", "04|2800|               |0.00|1000.00"},
         "4700"},
        {"Option2",
         "POR_temeljnica",
         "Na dan: 31.01.2012   \r\nZA JANUAR  2012\r\n",
         {"48|9200|K1|210.00|0.00", "48|9200|K2|90.00|0.00", "48|2910|               |0.00|300.00",
          "49|2910|               |300.00|0.00", "49|9300|               |0.00|300.00",
          "46|9100|               |40.00|0.00", "46|2900|               |0.00|40.00"},
         "9200"},
        {"Option3",
         "POR_tempok",
         "Na dan: 31.01.2012   \r\nUreditev po:  kontu\r\n",
         {"00|2700|               |0.00|30.00", "00|2700|               |0.00|100.00",
          "00|4810|10|30.00|0.00", "00|4800|10|100.00|0.00"},
         "4810"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.izbira);
        QPointer<payments::Izpis_tem> w = odpriZDatumom();
        ASSERT_TRUE(w);
        auto *izbira = w->findChild<QRadioButton *>(QString::fromLatin1(p.izbira));
        ASSERT_TRUE(izbira);
        QTest::mouseClick(izbira, Qt::LeftButton, {}, QPoint(6, izbira->height() / 2));
        ASSERT_EQ(w->Dodaj->text(), "&Izpis");
        QTest::mouseClick(w->Dodaj, Qt::LeftButton);
        testpomoc::pump();
        EXPECT_TRUE(w.isNull()) << "the voucher window closes once the report window shows";
        reporting::frmOTISK &o = testpomoc::tisk();
        ASSERT_TRUE(o.isVisible());
        EXPECT_EQ(o.izpis().ImeIzpisa, p.porocilo);
        EXPECT_FALSE(o.Command3->isVisible());
        const QVariantList &par = testpomoc::parametriTiska();
        EXPECT_EQ(par.value(0).toString(), p.naslov);
        if (QByteArray(p.izbira) == "Option3") {
            EXPECT_EQ(par.value(2).toString(), "konto, strm");
        }
        ASSERT_TRUE(o.izpis().Rs0);
        db::Recordset &rs = *o.izpis().Rs0;
        QStringList vrstice;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            vrstice << QStringList{rs.text("Sifra"), rs.text("Konto"), rs.text("STRM"),
                                   Money::fromVariant(rs.value("Breme")).toSqlText(2),
                                   Money::fromVariant(rs.value("Dobro")).toSqlText(2)}
                           .join('|');
        EXPECT_EQ(vrstice, p.vrstice);
        // Printed: the report's lines reach the page.
        const QString besedilo = tiskpomoc::natisniOdprtoVPdf(QStringLiteral("Izpis_tem_") + p.izbira);
        EXPECT_TRUE(besedilo.contains(QString::fromLatin1(p.natisnjeno))) << besedilo.toStdString();
        testpomoc::pump();
    }
}
