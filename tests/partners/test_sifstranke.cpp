#include "BranjeZip.h"
#include "DIALER.h"
#include "Kuverta.h"
#include "OknoFixture.h"
#include "PrenosTabele.h"
#include "Prenosioffice.h"
#include "RegistracijaIzpisi.h"
#include "db/DbError.h"
#include "frmVStranke.h"
#include "sifStranke.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

using codelists::Sifrant;
namespace sp = rv::sporocilo;

class SifStranke : public testsupport::OknoFixture
{
protected:
    void TearDown() override
    {
        partners::uraIskanja() = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
        OknoFixture::TearDown();
    }
    int k(Sifrant &w, const char *polje) { return w.stolpec(QString::fromLatin1(polje)); }
    QString trenutna(Sifrant &w) { return w.rs()->text("idepa"); }
};

TEST_F(SifStranke, PraznaTabelaInPonovnoBranje)
{
    Sifrant &w = odpri("sifStranke");
    EXPECT_EQ(w.windowTitle(), "Poslovni partnerji");
    EXPECT_FALSE(w.vnos()) << "opens in browse mode";
    EXPECT_EQ(w.model()->rowCount(), 0);
    w.gumb("Tiskanje");
    w.gumb("Postavke");
    w.gumb("Brisanje");
    w.Filtrira();
    EXPECT_EQ(app::Okna::odprto("frmTISK"), nullptr);
    EXPECT_EQ(sporocila(), "");
    // Partners added elsewhere show on the next activation of the empty list.
    partner("0001", "Banka d.d.");
    w.obAktivirano();
    EXPECT_EQ(w.model()->rowCount(), 1);
}

TEST_F(SifStranke, StolpciInPosnetek)
{
    partner("0001", "Nova Ljubljanska banka d.d.", "BANKE");
    partner("0002", "Sodišče v Mariboru", "UPNIKI");
    cn().execute("UPDATE partner SET Zavezanec = 1, davst = 'SI12345678', ulica = 'Trg republike 2', posta = "
                 "'1000', kraj = 'Ljubljana' WHERE idepa = '0001'");
    Sifrant &w = odpri("sifStranke");
    QStringList glave;
    for (int v = 0; v < 18; ++v) {
        const int l = w.Tabela->horizontalHeader()->logicalIndex(v);
        glave << w.model()->headerData(l, Qt::Horizontal).toString();
    }
    EXPECT_EQ(glave.join("|"),
              "Šifra|Naziv|Kontaktna oseba|Ulica|Pošta|Kraj|Žiro račun|Davčna številka|Zavezanec|"
              "Telefon1|Telefon2|Telefon3|Fax|Email|Valuta|Skupina|Oznaka|Dekada");
    EXPECT_EQ(w.model()->index(0, k(w, "Zavezanec")).data().toString(), "DA");
    QStringList gumbi;
    for (QAction *a : w.Gumbi->actions())
        if (!a->isSeparator())
            gumbi << a->objectName();
    EXPECT_EQ(gumbi.join(","), "Tiskanje,Kuverta,Dopis,Vnos,Postavke,Iskanje,Sortiranje,Filtriranje,Brisanje,"
                               "posodobi,Word,Excel,Klici,Dogovori,Citapise");
    EXPECT_NE(w.findChild<QAction *>("mnupretvori"), nullptr);
    EXPECT_EQ(w.findChild<QAction *>("mnupostavke")->shortcut(), QKeySequence(Qt::Key_F5));
    prilega(w);
    posnetek(w, "sifStranke");
}

TEST_F(SifStranke, GlavaSifreUrediStevilcno)
{
    for (const char *s : {"100", "2", "10"})
        partner(s, QString("P") + s);
    Sifrant &w = odpri("sifStranke");
    const int sifra = k(w, "idepa");
    klikGlave(w, sifra);
    EXPECT_EQ(stolpecVrednosti(w, sifra).join(","), "2,10,100");
    EXPECT_EQ(w.sqlSifranta, "Select *  from partner ORDER BY VAL(IDEPA) ");
    EXPECT_EQ(w.sortPolje, "");
    // "Naziv" by its header, then the sort button on "Šifra": text order.
    klikGlave(w, k(w, "naziv"));
    EXPECT_EQ(w.Tabela->currentIndex().column(), k(w, "naziv"));
    klikCelice(w, 0, sifra);
    w.gumb("Sortiranje");
    EXPECT_EQ(stolpecVrednosti(w, sifra).join(","), "10,100,2");
}

// Codes that are no numbers, also those the server's ISNUMERIC takes and its CAST refuses, sort as 0:
// the list in the codes' order opens on both back ends.
TEST_F(SifStranke, GlavaSifreUrediStevilcnoTudiKodeBrezStevil)
{
    for (const char *s : {"100", "-", "2", "$", "A1", ".", "10"})
        partner(s, QString("P") + s);
    Sifrant &w = odpri("sifStranke");
    const int sifra = k(w, "idepa");
    klikGlave(w, sifra);
    EXPECT_EQ(sporocila(), "");
    const QStringList vrstni = stolpecVrednosti(w, sifra);
    ASSERT_EQ(vrstni.size(), 7);
    EXPECT_EQ(vrstni.mid(4).join(","), "2,10,100");
}

TEST_F(SifStranke, IskanjeMedTipkanjem)
{
    for (const char *s : {"0001", "1200", "1250", "1300", "2100"})
        partner(s);
    double ura = 1000.0;
    partners::uraIskanja() = [&ura] { return ura; };
    Sifrant &w = odpri("sifStranke");
    klikCelice(w, 0, k(w, "idepa"));
    QTest::keyClick(w.Tabela, Qt::Key_1);
    EXPECT_EQ(trenutna(w), "1200");
    ura += 0.5;
    QTest::keyClick(w.Tabela, Qt::Key_3);
    EXPECT_EQ(trenutna(w), "1300") << "1 and 3 within a second find 13";
    ura += 1.5;
    QTest::keyClick(w.Tabela, Qt::Key_2);
    EXPECT_EQ(trenutna(w), "2100") << "after a pause the search starts again";
    ura += 0.2;
    QTest::keyClick(w.Tabela, Qt::Key_9);
    EXPECT_EQ(trenutna(w), "2100") << "nothing found keeps the row";
    QTest::keyClick(w.Tabela, Qt::Key_Backspace);
    ura += 0.2;
    QTest::keyClick(w.Tabela, Qt::Key_1);
    QTest::keyClick(w.Tabela, Qt::Key_2);
    ura += 0.2;
    QTest::keyClick(w.Tabela, Qt::Key_5);
    EXPECT_EQ(trenutna(w), "1250") << "Backspace empties the buffer";
    // An apostrophe is a typed letter like any other.
    QTest::keyClicks(w.Tabela, "'");
    EXPECT_EQ(trenutna(w), "1250");
    EXPECT_EQ(w.Tabela->currentIndex().row(), w.rs()->absolutePosition() - 1);
}

TEST_F(SifStranke, PretvorbaDavcnih)
{
    struct Primer {
        const char *pred;
        const char *po;
    } primeri[] = {{"12345678", "SI12345678"}, {"SI12345678", "SI12345678"}, {"1234567", "1234567"},
                   {"AB 12345", "SIAB 12345"}, {"87654321 ", "SI87654321"},  {"", ""}};
    int i = 0;
    for (const Primer &p : primeri) {
        const QString s = QString::number(++i);
        partner(s);
        cn().execute("UPDATE partner SET davst = ? WHERE idepa = ?", {QString::fromLatin1(p.pred), s});
    }
    Sifrant &w = odpri("sifStranke");
    odgovor(sp::Ne);
    w.findChild<QAction *>("mnupretvori")->trigger();
    EXPECT_EQ(cn().scalar("SELECT davst FROM partner WHERE idepa='1'").toString(), "12345678");
    odgovor(sp::Da);
    for (int krog = 0; krog < 2; ++krog) {
        w.findChild<QAction *>("mnupretvori")->trigger();
        i = 0;
        for (const Primer &p : primeri)
            EXPECT_EQ(
                cn().scalar("SELECT davst FROM partner WHERE idepa=?", {QString::number(++i)}).toString(),
                QString::fromLatin1(p.po))
                << p.pred << " round " << krog;
    }
    EXPECT_EQ(w.model()->index(0, k(w, "davst")).data().toString(), "SI12345678");
    for (const auto &z : sp::zgodovina())
        EXPECT_EQ(z.naslov, "Opozorilo") << z.besedilo.toStdString(); // the question only, no error
    EXPECT_TRUE(sp::zgodovina().front().besedilo.endsWith("\rSte prepričani, da želite nadaljavati?"));
    EXPECT_EQ(sp::zgodovina().front().naslov, "Opozorilo");
}

// The grid in edit mode: a stored partner's number stays as it is, a new one
// needs a number no other partner has, and every other cell waits for it.
TEST_F(SifStranke, SifraShranjenegaSeNeSpremeni)
{
    partner("0001", "Prva");
    partner("0002", "Druga");
    Sifrant &w = odpri("sifStranke");
    w.gumb("Citapise");
    ASSERT_TRUE(w.vnos());
    const int sifra = k(w, "idepa");
    EXPECT_FALSE(w.model()->flags(w.model()->index(0, sifra)) & Qt::ItemIsEditable);
    EXPECT_FALSE(w.preveriCelico(sifra, QString("0009")));
    vnesi(w, 0, sifra, "0009");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner WHERE idepa='0001'").toInt(), 1);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner WHERE idepa='0009'").toInt(), 0);
    // Other cells of a stored row change.
    vnesi(w, 1, k(w, "naziv"), "Druga d.o.o.");
    EXPECT_EQ(cn().scalar("SELECT naziv FROM partner WHERE idepa='0002'").toString(), "Druga d.o.o.");
    // The new-row line: the name first is refused, an existing number too, a new one is taken.
    vnesi(w, -1, k(w, "naziv"), "Tretja");
    vnesi(w, -1, sifra, "0002");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 2);
    vnesi(w, -1, sifra, "0003");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner WHERE idepa='0003'").toInt(), 1);
    EXPECT_EQ(cn().scalar("SELECT naziv FROM partner WHERE idepa='0003'").toString(), "");
    EXPECT_EQ(sporocila(), "") << "refusals are silent";
}

TEST_F(SifStranke, ZavezanecPreklopiVUrejanju)
{
    partner("0001");
    Sifrant &w = odpri("sifStranke");
    const int z = k(w, "Zavezanec");
    w.Tabela->setCurrentIndex(w.model()->index(0, z));
    w.razsiritev()->gumbCelice(w, z);
    EXPECT_TRUE(cn().scalar("SELECT Zavezanec FROM partner").isNull()) << "browse mode";
    w.gumb("Citapise");
    w.Tabela->setCurrentIndex(w.model()->index(0, z));
    w.razsiritev()->gumbCelice(w, z);
    EXPECT_EQ(cn().scalar("SELECT Zavezanec FROM partner").toInt(), 1);
    EXPECT_EQ(w.model()->index(0, z).data().toString(), "DA");
    w.razsiritev()->gumbCelice(w, z);
    EXPECT_EQ(w.model()->index(0, z).data().toString(), "NE");
}

TEST_F(SifStranke, NovVnosOpuscenObPremiku)
{
    partner("0001", "Prva");
    partner("0002", "Druga");
    Sifrant &w = odpri("sifStranke");
    w.gumb("Vnos");
    auto *ed = qobject_cast<partners::frmVStranke *>(app::Okna::odprto("frmVStranke"));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->windowTitle(), "VNOS PODATKOV ");
    EXPECT_TRUE(ed->Novi);
    EXPECT_FALSE(ed->zaklenjenIdepa);
    EXPECT_EQ(ed->RsPart.get(), w.rs());
    EXPECT_EQ(w.rs()->editMode(), db::adEditAdd);
    EXPECT_EQ(w.rs()->text("idepa"), "<auto>");
    EXPECT_FALSE(w.Gumbi->isEnabled());
    EXPECT_TRUE(partners::novVnos(w));
    klikCelice(w, 1, 1);
    testpomoc::pump();
    EXPECT_FALSE(partners::novVnos(w));
    EXPECT_EQ(app::Okna::odprto("frmVStranke"), nullptr);
    EXPECT_EQ(w.rs()->editMode(), db::adEditNone);
    EXPECT_EQ(w.model()->steviloZapisov(), 2);
    EXPECT_EQ(trenutna(w), "0002");
    EXPECT_TRUE(w.Gumbi->isEnabled());
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 2);
    // Editing hands the current row with the number locked.
    w.gumb("Postavke");
    ed = qobject_cast<partners::frmVStranke *>(app::Okna::odprto("frmVStranke"));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->windowTitle(), "AŽURIRANJE PODATKOV ");
    EXPECT_TRUE(ed->zaklenjenIdepa);
    EXPECT_FALSE(ed->Novi);
    EXPECT_EQ(ed->oldrec.toInt(), w.rs()->bookmark());
}

// "Klici" opens the dialer on the list's partner, without a message and with the list as it was.
TEST_F(SifStranke, KliciOdpreKlicalnik)
{
    partner("0001");
    Sifrant &w = odpri("sifStranke");
    w.gumb("Klici");
    EXPECT_NE(app::Okna::odprto("DIALER"), nullptr);
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(w.rs()->editMode(), db::adEditNone);
    EXPECT_TRUE(w.Gumbi->isEnabled());
}

TEST_F(SifStranke, KuvertaDelaNaSeznamuPartnerjev)
{
    paths::setProgramFolder(dir.path());
    partner("0001", "Banka d.d.");
    partner("0002", "Druga d.o.o.");
    Sifrant &w = odpri("sifStranke");
    w.rs()->moveLast();
    w.gumb("Kuverta");
    auto *k = qobject_cast<partners::Kuverta *>(app::Okna::odprto("kuverta"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(k->rs(), w.rs());
    EXPECT_EQ(k->RECPOZ->maximum(), 2);
    EXPECT_EQ(k->predogled().value(0).besedilo, "Druga d.o.o.");
    k->close();
    paths::setProgramFolder(QString());
}

TEST_F(SifStranke, ZapiranjeZavrnjenoMedUrejanjem)
{
    Sifrant &w = odpri("sifStranke");
    w.setProperty("Vazur", true);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    w.setProperty("Vazur", false);
    EXPECT_TRUE(w.close());
}

TEST_F(SifStranke, KliciNapolniKlicalnik)
{
    partner("0001", "Banka d.d.");
    cn().execute("UPDATE partner SET telefon1 = '01 234 56 78', telefon2 = ' ', telefon3 = '041 123 456', "
                 "konos1 = ' Ana ', konos2 = NULL, konos3 = 'Bor'");
    Sifrant &w = odpri("sifStranke");
    w.gumb("Klici");
    auto *d = qobject_cast<partners::DIALER *>(app::Okna::odprto("DIALER"));
    ASSERT_NE(d, nullptr);
    auto *list = d->findChild<QListWidget *>("List1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "01 234 56 78");
    EXPECT_EQ(list->item(1)->text(), "041 123 456");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(d->findChild<QLabel *>("Lfirma")->text(), "Banka d.d.");
    EXPECT_EQ(d->findChild<QLabel *>("Loseba")->text(), "Ana, , Bor");
    EXPECT_EQ(d->property("INDAT").toString(), "IN.GSM");
    EXPECT_EQ(d->property("OUTDAT").toString(), "OUT.GSM");
    for (QRadioButton *b : d->findChildren<QRadioButton *>("Option1"))
        EXPECT_EQ(b->isChecked(), b->property("index").toInt() == 0);
    // No numbers: the list stays empty and nothing is selected; the incoming message the
    // operator chose gives way to the outgoing one again.
    QTest::mouseClick(d->Option1[1], Qt::LeftButton);
    ASSERT_TRUE(d->Option1[1]->isChecked());
    cn().execute("UPDATE partner SET telefon1 = NULL, telefon2 = '', telefon3 = ' '");
    w.ponovnoBeri();
    w.gumb("Klici");
    EXPECT_EQ(app::Okna::odprto("DIALER"), d);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(d->Option1[0]->isChecked());
}

TEST_F(SifStranke, BrisanjeBrezPotrditve)
{
    partner("0001");
    partner("0002");
    partner("0003");
    Sifrant &w = odpri("sifStranke");
    klikCelice(w, 1, 1);
    w.gumb("Brisanje");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 2);
    EXPECT_EQ(trenutna(w), "0003");
    EXPECT_EQ(sporocila(), "");
}

// A deletion the database refuses leaves the partner and says why; before, it went by without a word.
TEST_F(SifStranke, BrisanjeKiGaBazaZavrne)
{
    partner("0001");
    partner("0002");
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER ne_brisi BEFORE DELETE ON partner WHEN old.idepa = '0002' "
        "BEGIN SELECT RAISE(ABORT, 'Partner ima odprte postavke'); END");
    Sifrant &w = odpri("sifStranke");
    klikCelice(w, 1, 1);
    w.gumb("Brisanje");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 2);
    EXPECT_TRUE(sporocila().contains("Partner ima odprte postavke")) << sporocila().toStdString();
    EXPECT_EQ(trenutna(w), "0002");
}

// The employee windows' bank button: `rs` is open once the window shows and
// a Find on `idepa` moves it.
TEST_F(SifStranke, GumbBankeZaposlenih)
{
    partner("0001");
    partner("0777");
    QWidget *o = app::Okna::odpri("sifStranke");
    auto *s = qobject_cast<codelists::Sifrant *>(o);
    ASSERT_NE(s, nullptr);
    db::Recordset *rs = s->rs();
    ASSERT_NE(rs, nullptr);
    ASSERT_TRUE(rs->isOpen());
    EXPECT_TRUE(rs->find("idepa='0777'", 0, db::adSearchForward));
    EXPECT_EQ(rs->text("idepa"), "0777");
}

class IzvozStrank : public SifStranke
{
protected:
    void SetUp() override
    {
        SifStranke::SetUp();
        reporting::registrirajOkna();
        reporting::odpiralnikDokumentov() = [this](const QString &pot) {
            odprte << pot;
            return true;
        };
    }
    void TearDown() override
    {
        codelists::nastaviTiskanje({});
        codelists::nastaviPrenosWord({});
        codelists::nastaviPrenosExcel({});
        reporting::odpiralnikDokumentov() = nullptr;
        SifStranke::TearDown();
    }
    QStringList odprte;
};

TEST_F(IzvozStrank, NaslovTiskaSFiltromInPrenosi)
{
    partner("0001", "Šuštar & Žnidaršič d.o.o.", "A");
    partner("0002", "Druga", "B");
    Sifrant &w = odpri("sifStranke");
    w.rs()->setFilter("Skupina like '*A*'");
    EXPECT_EQ(w.naslovTiska(), "Poslovni partnerji   Skupina like '*A*'");
    w.gumb("Excel");
    ASSERT_FALSE(odprte.isEmpty());
    ASSERT_TRUE(odprte.back().endsWith(".xlsx"));
    const QString list = QString::fromUtf8(testrep::izZipa(odprte.back(), "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(list.contains("Šuštar &amp; Žnidaršič d.o.o.")) << list.toStdString();
    EXPECT_FALSE(list.contains("Druga"));
    EXPECT_TRUE(
        QString::fromUtf8(testrep::izZipa(odprte.back(), "xl/workbook.xml")).contains("name=\"Partnerji\""));
    w.gumb("Word");
    ASSERT_TRUE(odprte.back().endsWith(".odt"));
    const QString doc = QString::fromUtf8(testrep::izZipa(odprte.back(), "content.xml"));
    EXPECT_TRUE(doc.contains("Partnerji"));
    EXPECT_TRUE(doc.contains("Šuštar &amp; Žnidaršič d.o.o."));
    w.gumb("Tiskanje");
    EXPECT_NE(app::Okna::odprto("frmTISK"), nullptr);
}

} // namespace
