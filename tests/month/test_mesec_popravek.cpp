// A filed month corrected and an earlier month's back pay, walked through the windows as the README's
// "Popravki in poračuni" says: January's salary run recalculated after an hour count typed wrong (the run
// paid again whole, not by the difference) and its REK-1 filed as a correction; then back pay for January
// in a run of its own, kind D, with a value pay type of its own and a REK-1 of kind of income 1098.

#include "MesecSkoziOkna.h"

namespace mesecokna
{

namespace
{

class MesecSPopravkom : public MesecSkoziOkna
{
protected:
    Money netoRun(const char *oznaka, const QDate &datum)
    {
        for (const payroll::calc::NetoDelavca &d : payroll::calc::netoTeka(rv(), datum))
            if (d.oznaka == QLatin1String(oznaka))
                return d.neto() + d.dodatki;
        return Money();
    }

    // A click on an employee of the list of "Vnos obračunskih podatkov" (leaving the pay lines saves them).
    void klikNaDelavca(FRMVNOSUR &w, int vrstica)
    {
        QTest::mouseClick(w.Tabela->viewport(), Qt::LeftButton, {},
                          w.Tabela->visualRect(w.Tabela->model()->index(vrstica, 1)).center());
        pump();
    }

    // Step 1 of the correction: the hours typed over in "Vnos obračunskih podatkov" on the run's date.
    void uriPopravi(const char *datum, const char *ur)
    {
        auto *w = meni<FRMVNOSUR>("vnosplacil", "FRMVNOSUR");
        ASSERT_NE(w, nullptr);
        vpisi(w->datum, QString::fromLatin1(datum));
        klikNaDelavca(*w, 0);
        payroll::VrsticnaTabela &t = *w->Tabelavp;
        ASSERT_GE(t.model_()->rowCount(), 2);
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualRect(t.model_()->index(0, 2)).center());
        pump();
        tipkeVFokus(QString::fromLatin1(ur));
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        pump();
        // Leaving the grid for the employee list saves the line.
        klikNaDelavca(*w, 1);
        zapri(w);
    }

    // "Obračuni": the run selected by its row, "Obračunaj".
    void obracunaj(int vrsta)
    {
        auto *w = meni<Obracun>("obracuni", "Obracun");
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                          w->Tabela->visualRect(w->Tabela->model()->index(vrsta, 0)).center());
        pump();
        vprasanja.clear();
        QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
        pump();
        ASSERT_EQ(vprasanja.size(), 1);
        EXPECT_TRUE(vprasanja[0].startsWith("Obračuni | Obračunanih zaposlenih: "))
            << vprasanja[0].toStdString();
        zapri(w);
    }

    // REK-1's XML of a run: "Tip dokumenta", "Vezni dokument" and "Vrsta dohodka" as given (empty: as the
    // window proposes), "Pripravi XML", "Zapiši"; the file's text.
    QString rek1Xml(const char *datum, const char *tip, const char *vezni, const char *vrsta)
    {
        auto *w = meni<returns::rek1::Izpisrek1>("rek1", "Izpisrek1");
        if (!w) {
            ADD_FAILURE() << "no REK-1 window";
            return {};
        }
        const QPointer<QWidget> okno = w;
        vpisi(w->Datumod, QString::fromLatin1(datum));
        if (*vrsta)
            vpisi(w->VD, QString::fromUtf8(vrsta));
        if (*tip)
            vpisi(w->xmltip, QString::fromLatin1(tip));
        if (*vezni) {
            // A correction's kind takes the focus on to the linked document.
            EXPECT_TRUE(w->xmlVdok->hasFocus());
            vpisi(w->xmlVdok, QString::fromLatin1(vezni));
        }
        vprasanja.clear();
        QTest::mouseClick(w->CMDxml, Qt::LeftButton);
        pump();
        auto *x = qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        if (!x) {
            ADD_FAILURE() << "no XML window: " << vprasanja.join("\n").toStdString();
            zapri(okno);
            return {};
        }
        const QString pot = izmenjava() + x->XMLime->text();
        QFile::remove(pot);
        QTest::mouseClick(x->Commandtisk, Qt::LeftButton);
        pump();
        QFile f(pot);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pot.toStdString() << vprasanja.join("\n").toStdString();
        zapri(okno);
        return QString::fromUtf8(f.readAll());
    }

    static QString polje(const QString &xml, const char *ime)
    {
        const QString z = QStringLiteral("<%1>").arg(QLatin1String(ime));
        const int i = xml.indexOf(z);
        if (i < 0)
            return QStringLiteral("<ni>");
        const int k = xml.indexOf(QStringLiteral("</%1>").arg(QLatin1String(ime)), i);
        return xml.mid(i + z.size(), k - i - z.size());
    }
};

} // namespace

TEST_F(MesecSPopravkom, AFiledMonthCorrectedAndItsBackPayInARunOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(podjetje());
    ASSERT_NO_FATAL_FAILURE(sifranti());
    ASSERT_NO_FATAL_FAILURE(partnerji());
    ASSERT_NO_FATAL_FAILURE(zaposleni());
    ASSERT_NO_FATAL_FAILURE(obracun());
    ASSERT_NO_FATAL_FAILURE(vnos());
    ASSERT_NO_FATAL_FAILURE(izracun());
    const QDate januar(2012, 1, 31);
    const Money prej = netoRun("1", januar);
    ASSERT_GT(prej, Money());
    EXPECT_EQ(polje(rek1Xml("31012012", "", "", ""), "XMLTIP"), "O");

    {
        SCOPED_TRACE("the correction: 80 hours, not 88, in the salary run");
        ASSERT_NO_FATAL_FAILURE(uriPopravi("31012012", "80"));
        // The salary run's own line beside the advance's copy.
        const char *ure =
            "SELECT group_concat(ur || ':' || status) FROM (SELECT ur, status FROM prometvp WHERE "
            "delavec = '1' AND datumo = '2012-01-31' AND vp = '01' ORDER BY ur)";
        EXPECT_EQ(beri(rv(), ure), "80:O,80:O");
        ASSERT_NO_FATAL_FAILURE(obracunaj(1));
        EXPECT_EQ(beri(rv(), ure), "80:O,80:O");
        // The run is paid again whole: its net is the month's net for 80 hours, not the 8 hours' difference.
        const Money po = netoRun("1", januar);
        EXPECT_LT(po, prej);
        EXPECT_GT(po + po, prej);
        const QString xml = rek1Xml("31012012", "D", "1234567", "");
        EXPECT_EQ(polje(xml, "XMLTIP"), "D");
        EXPECT_EQ(polje(xml, "XMLVDOK"), "1234567");
        EXPECT_EQ(polje(xml, "a010XML"), "1001");
        EXPECT_TRUE(vprasanja.contains("Opozorilo | Izbrali ste popravek dokumenta."))
            << vprasanja.join("\n").toStdString();
    }

    SCOPED_TRACE("back pay for January: a pay type and a run of its own");
    {
        Sifrant *w = seznam("vrsteprometov", "sifvp");
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"sifra", "30"},
                                             {"Naziv", "Poračun plače"},
                                             {"ure_proc", "V"},
                                             {"sk_za_doh", "10"},
                                             {"sk_prisp", "01"},
                                             {"tip", "R"}}));
        zapri(w);
    }
    {
        auto *w = meni<Obracun>("obracuni", "Obracun");
        ASSERT_NE(w, nullptr);
        vpisi(w->txtDatumo, "29022012");
        ASSERT_TRUE(w->cboTip->hasFocus());
        // End chooses the last kind, D.
        QTest::keyClick(w->cboTip, Qt::Key_End);
        pump();
        EXPECT_EQ(w->cboTip->currentText(), "D");
        vpisi(w->txtOpis, "PORAČUN JANUAR");
        vpisi(w->txtDatumi, "10032012");
        vpisi(w->txtDatump, "15032012");
        // Back pay takes no deductions: the month's were taken by its salary run.
        ASSERT_TRUE(w->chkOdtegljaji->isChecked());
        QTest::mouseClick(w->chkOdtegljaji, Qt::LeftButton, {}, QPoint(8, w->chkOdtegljaji->height() / 2));
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        pump();
        EXPECT_EQ(beri(rv(), "SELECT TIP || '|' || odtegljaji FROM datumobr WHERE datumo = '2012-02-29'"),
                  "D|N");
        zapri(w);
    }
    {
        auto *w = meni<FRMVNOSUR>("vnosplacil", "FRMVNOSUR");
        ASSERT_NE(w, nullptr);
        vpisi(w->datum, "29022012");
        klikNaDelavca(*w, 0);
        payroll::VrsticnaTabela &t = *w->Tabelavp;
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualRect(t.model_()->index(0, 0)).center());
        pump();
        tipkeVFokus("30");
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        pump();
        // Past "Ur", "Procent" and "S.mesto" into "Znesek".
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
            pump();
        }
        EXPECT_EQ(t.model_()->headerData(t.currentIndex().column(), Qt::Horizontal).toString(), "Znesek");
        tipkeVFokus("100");
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        pump();
        klikNaDelavca(*w, 1);
        zapri(w);
    }
    ASSERT_NO_FATAL_FAILURE(obracunaj(2));
    EXPECT_EQ(beri(rv(), "SELECT group_concat(status || ':' || printf('%.2f', vrednost)) FROM prometvp WHERE "
                         "datumo = '2012-02-29'"),
              "O:100.00");
    // Taxed and charged as pay: the tax advance and the contributions from gross on the 100,00.
    EXPECT_GT(rv().scalar("SELECT vrednost FROM prometp WHERE datumo = '2012-02-29' AND delavec = '1' AND "
                          "sifra = '99'")
                  .toDouble(),
              0.0);
    EXPECT_EQ(beri(rv(), "SELECT printf('%.2f', osnova) FROM prometp WHERE datumo = '2012-02-29' AND "
                         "delavec = '1' AND sifra = '01'"),
              "100.00");
    // The January return stands as corrected; the back pay goes on a REK-1 of its own run, kind 1098.
    const QString xml = rek1Xml("29022012", "O", "", "1098 Poračun...");
    EXPECT_EQ(polje(xml, "a010XML"), "1098");
    EXPECT_EQ(polje(xml, "XMLTIP"), "O");
    EXPECT_EQ(napake, QStringList()) << "no window reported an error on the way";
}

} // namespace mesecokna
