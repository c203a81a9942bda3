// The register window, the order editor and the preparation window driven as
// an operator does: clicks, keys and the answers to their questions.

#include "Okna.h"
#include "OpozorilaQt.h"
#include "ParametriTiska.h"
#include "PlacilaFixture.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaPlacila.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "Virman.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "frmOTISK.h"
#include "frmTISK.h"
#include "izpis_virmanov.h"
#include "pripra.h"
#include "text/zubs_text.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/DatumskoPolje.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace sp = rv::sporocilo;

namespace
{

using payments::izpis_virmanov;
using payments::Virman;
using placilatest::PlacilaFixture;

void posnetek(QWidget *w, const QString &ime)
{
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/" + ime + ".png"));
    EXPECT_LE(w->frameGeometry().width(), 1024) << qPrintable(ime);
    EXPECT_LE(w->frameGeometry().height(), 768) << qPrintable(ime);
}

// The report the register showed, printed from its window to a PDF file as the operator prints it
// (the definition's orientation and fonts); the file's path.
QString natisniOdprtIzpis(const QString &ime)
{
    if (!testpomoc::tiskViden())
        return {};
    reporting::frmOTISK &o = testpomoc::tisk();
    o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
    o.Comboprt_Click();
    o.datotekaPdf = testpomoc::slike() + "/" + ime + ".pdf";
    QFile::remove(o.datotekaPdf);
    QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
    testpomoc::pump();
    return QFileInfo::exists(o.datotekaPdf) ? o.datotekaPdf : QString();
}

// Its pages as text.
QStringList straniPdf(const QString &pdf)
{
    QProcess pt;
    pt.start("pdftotext", {"-layout", pdf, "-"});
    if (!pt.waitForFinished())
        return {};
    QStringList strani = QString::fromUtf8(pt.readAllStandardOutput()).split(u'\f');
    if (!strani.isEmpty() && strani.back().trimmed().isEmpty())
        strani.removeLast();
    return strani;
}

class OknaPlacil : public PlacilaFixture
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        oknaPlacil();
        session.iniGK = testpomoc::jet(dir.filePath("GK.MDB"));
        session.imeUporabnika = "marko";
        session.jeEUR = true;
        sp::nastaviScenarij({[this](const sp::Zahteva &z) {
                                 vprasano << z.naslov + " | " + z.besedilo;
                                 return odgovor;
                             },
                             {}});
    }
    izpis_virmanov *register_okno()
    {
        auto *w = qobject_cast<izpis_virmanov *>(app::Okna::odpri("izpis_virmanov"));
        // Used once the window manager has made it the active window, as an operator waits for it.
        if (w && !testpomoc::aktivirajPriUpravitelju(w))
            ADD_FAILURE() << "the window manager did not activate the register";
        return w;
    }
    // The open editor (a new top-level dialog of the register).
    static Virman *urejevalnik()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<Virman *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    // The March salary run with one employee, 0005, paid 800 into his own account.
    void placaMarca()
    {
        cn().execute("INSERT INTO datumobr (datumo, TIP, tocka, datumi, datump, opis) VALUES "
                     "('2008-03-31', 'P', 1, '2008-04-10', '2008-04-15', 'PLAČA')");
        zaposleni("0005");
        cn().execute("UPDATE sifzaposleni SET razmerje = 'D', tek_racun = '12345-6789012345'");
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES "
                     "('0005', '2008-03-31', '01', 800, 'O', 'P')");
    }
    QStringList vprasano;
    int odgovor = sp::Ok;
};

TEST_F(OknaPlacil, TheRegisterMarksEditsAndDeletesOrders)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10), nalog("Drugi", "12345-6789012345", 20.5)},
              QDate(2024, 3, 1));
    gk->execute("UPDATE virmani SET Kodanamena = NULL WHERE dob1 = 'Drugi'");
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->odprt());
    EXPECT_EQ(w->Datpla[0]->text(), "01.03.2024");
    EXPECT_EQ(w->medij->text(), "5");
    EXPECT_EQ(w->ComboZR->count(), 2);
    EXPECT_EQ(w->tkdis->text(), "TKDIS.TXT");
    EXPECT_EQ(w->Tabela->model()->rowCount(), 2);
    // On the last order; "&Izberi" twice leaves one blank.
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_TRUE(w->Chkizbrani->isChecked());
    EXPECT_EQ(gk->scalar("SELECT virman FROM virmani WHERE dob1 = 'Drugi'").toString(), "->");
    posnetek(w, "izpis_virmanov");
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(gk->scalar("SELECT virman FROM virmani WHERE dob1 = 'Drugi'").toString(), " ");

    // The editor on a Null purpose code shows GDSV; cancelling leaves it Null, saving stores it.
    w->postavke();
    Virman *v = urejevalnik();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Kodanamena->text(), "GDSV");
    EXPECT_EQ(v->dob1->text(), "Drugi");
    posnetek(v, "Virman");
    QTest::keyClick(v, Qt::Key_Escape);
    testpomoc::pump();
    EXPECT_TRUE(gk->scalar("SELECT Kodanamena FROM virmani WHERE dob1 = 'Drugi'").isNull());
    w->postavke();
    v = urejevalnik();
    ASSERT_NE(v, nullptr);
    QTest::mouseClick(v->Zapri, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(gk->scalar("SELECT Kodanamena FROM virmani WHERE dob1 = 'Drugi'").toString(), "GDSV");

    // A new order that is cancelled disappears.
    w->novi();
    v = urejevalnik();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Novi);
    EXPECT_EQ(v->Ime1->text(), "Šumi & Čož d.o.o.");
    QTest::mouseClick(v->Preklici, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani").toInt(), 2);
    EXPECT_EQ(w->Tabela->model()->rowCount(), 2);

    // A new order saved with a payee from a partner gets today's date.
    partner->execute(
        "INSERT INTO partner (idepa, naziv, ulica, kraj, ziro) VALUES "
        "('77', 'Partner z zelo dolgim imenom d.o.o.', 'Cesta 7', 'Ptuj', '12345-7777777777 00 123456')");
    w->novi();
    v = urejevalnik();
    ASSERT_NE(v, nullptr);
    // The partner list finds a longer name anywhere in it.
    v->Idepa->setFocus();
    v->Idepa->setEditText("DOLGIM");
    QTest::keyClick(v->Idepa->lineEdit(), Qt::Key_Down);
    testpomoc::pump();
    ASSERT_TRUE(GridR::instance().rs);
    EXPECT_EQ(GridR::instance().rs->recordCount(), 1);
    EXPECT_EQ(GridR::instance().rs->text("Šifra"), "77");
    EXPECT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), v));
    EXPECT_TRUE(v->prevzemiPartnerja("77"));
    EXPECT_EQ(v->dob1->text(), "Partner z zelo dolgim ime");
    EXPECT_EQ(v->zrdob->text(), "12345-7777777777");
    EXPECT_EQ(v->model2->text(), "00");
    EXPECT_EQ(v->modcifra2->text(), "123456");
    v->saldo->setText("15,00");
    QTest::mouseClick(v->Zapri, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(
        gk->scalar("SELECT substr(datum, 1, 10) FROM virmani WHERE zrdob = '12345-7777777777'").toString(),
        QDate::currentDate().toString("yyyy-MM-dd"));

    // "Sortiranje" sorts the list by the current column.
    w->Tabela->setCurrentIndex(w->Tabela->model()->index(0, w->reg()->rs().fieldIndex("dob1")));
    w->Gumbi->findChild<QAction *>("Sortiranje")->trigger();
    EXPECT_EQ(w->reg()->rs().sort(), "dob1");
    w->reg()->rs().moveFirst();
    EXPECT_EQ(w->reg()->rs().text("dob1"), "Drugi");

    // "Brisanje" asks first; No keeps the order, Yes deletes it.
    const int prej = gk->scalar("SELECT COUNT(*) FROM virmani").toInt();
    QAction *brisi = w->Gumbi->findChild<QAction *>("Brisanje");
    ASSERT_NE(brisi, nullptr);
    odgovor = sp::Ne;
    brisi->trigger();
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani").toInt(), prej);
    EXPECT_TRUE(vprasano.last().startsWith("Brisanje | Ali res želite izbrisati"));
    odgovor = sp::Da;
    brisi->trigger();
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani").toInt(), prej - 1);

    // Another register's connection stays open when this one closes.
    w->close();
    testpomoc::pump();
    EXPECT_TRUE(gk->isOpen());
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani").toInt(), prej - 1);
}

// The register's filter, find and refresh, as the operator reaches them from a cell of the list.
TEST_F(OknaPlacil, TheRegistersFilterFindAndRefresh)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10), nalog("Drugi", "12345-6789012345", 20.5)},
              QDate(2024, 3, 1));
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Tabela->model()->rowCount(), 2);
    const int dob1 = w->reg()->rs().fieldIndex("dob1");
    auto klikniCelico = [&](int vrstica) {
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                          w->Tabela->visualRect(w->Tabela->model()->index(vrstica, dob1)).center());
        testpomoc::pump();
    };
    auto gumb = [&](const char *ime) {
        QAction *a = w->Gumbi->findChild<QAction *>(ime);
        EXPECT_NE(a, nullptr) << ime;
        QTest::mouseClick(w->Gumbi->widgetForAction(a), Qt::LeftButton);
        testpomoc::pump();
    };

    // "Filtriranje": the dialog shows the list's statement with one WHERE and the cell as the condition.
    klikniCelico(1);
    const QString vrednost = w->reg()->rs().text("dob1");
    gumb("Filtriranje");
    ASSERT_TRUE(ADORfilt::loaded());
    ADORfilt *f = ADORfilt::instance();
    // The dialog reads the list when it becomes active: the operator waits for that.
    ASSERT_TRUE(testpomoc::pocakajOkno(f));
    EXPECT_EQ(f->Label1->text(), QString::fromLatin1(payments::RegisterVirmanov::sqlSeznam) + "WHERE ");
    EXPECT_EQ(f->ImePolja->currentText(), "dob1");
    EXPECT_EQ(f->Isci->currentText(), vrednost);
    EXPECT_EQ(f->ast, 14);
    f->close();
    testpomoc::pump();

    // "Iskanje": the find dialog starts from a blank and moves the list to the order found.
    klikniCelico(0);
    gumb("Iskanje");
    ASSERT_TRUE(ADOFind::loaded());
    ADOFind *d = ADOFind::instance();
    ASSERT_TRUE(testpomoc::pocakajOkno(d));
    EXPECT_EQ(d->IsciText->currentText(), " ");
    d->IsciText->setEditText(vrednost);
    d->OK_Click();
    testpomoc::pump();
    EXPECT_EQ(w->reg()->rs().text("dob1"), vrednost);
    EXPECT_EQ(w->reg()->rs().absolutePosition(), 2);
    d->close();
    testpomoc::pump();

    // "Osveži": an order written meanwhile shows, and the list keeps its place.
    gk->execute("INSERT INTO virmani (dob1, zrdob, saldo, datum, virman) "
                "SELECT 'Tretji', zrdob, 5, datum, ' ' FROM virmani WHERE dob1 = 'Prvi'");
    EXPECT_EQ(w->reg()->rs().recordCount(), 2);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(w->reg()->rs().recordCount(), 3);
    EXPECT_EQ(w->reg()->rs().absolutePosition(), 2);
    w->close();
    testpomoc::pump();
}

TEST_F(OknaPlacil, ThePaymentFileButtonWritesTheChosenOrders)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10)}, QDate(2024, 3, 1));
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    w->tkdis->setText(dir.filePath("TKDIS.TXT"));
    w->Datpla[2]->setText("01.03.2024");
    QTest::mouseClick(w->EP, Qt::LeftButton);
    ASSERT_FALSE(vprasano.isEmpty());
    EXPECT_TRUE(vprasano.last().startsWith("PRENOS JE KONČAN | Datoteka:  ")) << qPrintable(vprasano.last());
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(QFileInfo(dir.filePath("TKDIS.TXT")).size(), 3 * 182);
    // An operator clicks the button's circle or caption, not the empty space its layout adds.
    QTest::mouseClick(w->OptionXML, Qt::LeftButton, {}, QPoint(8, w->OptionXML->height() / 2));
    EXPECT_TRUE(w->tkdis->text().endsWith("NalogiDomaci.xml"));
    QTest::mouseClick(w->EP, Qt::LeftButton);
    EXPECT_TRUE(vprasano.last().contains("1 NALOGOV")) << qPrintable(vprasano.last());
    EXPECT_EQ(w->medij->text(), "6");
}

TEST_F(OknaPlacil, ThePreparationWindowFillsTheRegister)
{
    placaMarca();
    auto *w = qobject_cast<payments::pripra *>(app::Okna::odpri("pripra"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    w->Datumod->setFocus();
    QTest::keyClicks(w->Datumod, "31032008");
    posnetek(w, "pripra");
    // A date without a run stays in the window.
    w->Datumod->setText("28.02.2008");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_EQ(vprasano.value(0), "Napaka | Na ta datum ni obračuna!");
    w->Datumod->setText("31.03.2008");
    // The register is shown when the last kind that ran prepared orders.
    w->Check7->click();
    w->Check8->click();
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(gk->scalar("SELECT printf('%.2f', saldo) FROM virmani").toString(), "800.00");
    auto *r = qobject_cast<izpis_virmanov *>(app::Okna::odprto("izpis_virmanov"));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->Tabela->model()->rowCount(), 1);
    EXPECT_EQ(r->Datpla[0]->text(), "10.04.2008");
}

// The material-cost and refund orders of the preparation window: one order each, for the company's own
// account, with the run's month in the purpose.
TEST_F(OknaPlacil, ThePreparationMakesTheMaterialCostAndRefundOrders)
{
    placaMarca();
    cn().execute("INSERT INTO vp (sifra, Naziv, tip) VALUES ('R9', 'Refundacija', 'F')");
    cn().execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES "
                 "('0005', '2008-03-31', 'R9', 30, 'O', 'P')");
    cn().execute("INSERT INTO prometd (delavec, datumo, sifra, vrednost, status) VALUES "
                 "('0005', '2008-03-31', '11', 50, 'O')");
    const struct {
        const char *kljukica, *namen1;
        double saldo;
    } primeri[] = {{"Check9", "MATERIALNI STROŠKI MAR", 50}, {"Check10", "REFUNDACIJE  MAR", 30}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.kljukica);
        gk->execute("DELETE FROM virmani");
        auto *w = qobject_cast<payments::pripra *>(app::Okna::odpri("pripra"));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        testpomoc::pump();
        w->Datumod->setFocus();
        w->Datumod->selectAll();
        QTest::keyClicks(w->Datumod, "31032008");
        // Only the order of this case: the other kinds are unticked, this one ticked.
        for (QCheckBox *c : {w->Check5, w->Check7, w->Check8, w->Check9, w->Check10}) {
            const bool tudi = c->objectName() == QLatin1String(p.kljukica);
            if (c->isChecked() != tudi)
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
            ASSERT_EQ(c->isChecked(), tudi) << c->objectName().toStdString();
        }
        QTest::mouseClick(w->Dodaj, Qt::LeftButton);
        testpomoc::pump();
        const auto r = gk->query("SELECT namen1, saldo FROM virmani").rows;
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][0].toString(), QString::fromUtf8(p.namen1));
        EXPECT_DOUBLE_EQ(r[0][1].toDouble(), p.saldo);
        if (QWidget *reg = app::Okna::odprto("izpis_virmanov"))
            reg->close();
        if (QWidget *x = app::Okna::odprto("pripra"))
            x->close();
        testpomoc::pump();
    }
}

// A register open while orders are prepared elsewhere shows them without being opened again.
TEST_F(OknaPlacil, AnOpenRegisterShowsTheOrdersPreparedMeanwhile)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10)}, QDate(2008, 3, 1));
    placaMarca();
    QPointer<izpis_virmanov> r = register_okno();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Tabela->model()->rowCount(), 1);
    EXPECT_EQ(r->Datpla[0]->text(), "01.03.2008");

    auto *w = qobject_cast<payments::pripra *>(app::Okna::odpri("pripra"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    ASSERT_EQ(QApplication::focusWidget(), w->Datumod);
    QTest::keyClicks(w->Datumod, "31032008");
    if (!w->Check5->isChecked())
        QTest::mouseClick(w->Check5, Qt::LeftButton);
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani").toInt(), 2);
    // The same window, never closed, now lists the new order and stands on it.
    ASSERT_TRUE(r);
    EXPECT_EQ(app::Okna::odprto("izpis_virmanov"), r.data());
    EXPECT_EQ(r->Tabela->model()->rowCount(), 2);
    EXPECT_EQ(r->Datpla[0]->text(), "10.04.2008");
    posnetek(r, "izpis_virmanov_po_pripravi");
}

// Two workstations that write a ZBSxml 2.0 file each take the package number their register showed
// when it opened. One that another workstation used meanwhile writes nothing: the window says so and
// shows the next number, which the operator confirms with the same button. Two at once never both
// write one number.
TEST_F(OknaPlacil, TwoWorkstationsNeverWriteOnePackageNumberTwice)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10)}, QDate(2024, 3, 1));
    const QString gkPot = dir.filePath("GK.MDB"), zubPot = dir.filePath("ZUBSIF.MDB");
    const auto beri = [](const QString &pot) {
        QFile f(pot);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto nastavitve = [&](const QString &ime, const QString &medij) {
        payments::NastavitveDatoteke n;
        n.racun = "12345-6789012345";
        n.ime = dir.filePath(ime);
        n.medij = medij;
        n.datumObdelave = "01.03.2024";
        n.od = QDate(2024, 3, 1);
        n.do_ = QDate(2024, 3, 1);
        return n;
    };
    // Another workstation: its own connections, its register opened now, its file written when told.
    struct Postaja {
        std::atomic<bool> odprta{false}, naprej{false};
        payments::IzidDatoteke izid;
        QString napaka;
        std::thread nit;
    };
    const auto zacni = [&](Postaja &p, const QString &ime) {
        p.nit = std::thread([&p, &nastavitve, ime, gkPot, zubPot] {
            try {
                db::Connection gk2, zub2;
                gk2.openFile(gkPot);
                zub2.openFile(zubPot);
                payments::RegisterVirmanov r(gk2, zub2, "janez");
                r.odpri();
                const QString medij = zubs::vNiz(r.podjetje().stmedija);
                p.odprta = true;
                while (!p.naprej)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                p.izid = r.zapisiXML(nastavitve(ime, medij));
            } catch (const db::DbError &e) {
                p.napaka = e.description();
            }
            p.odprta = true;
        });
        while (!p.odprta)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };

    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->OptionXML, Qt::LeftButton, {}, QPoint(8, w->OptionXML->height() / 2));
    const QString nasa = dir.filePath("NalogiDomaci.xml");
    w->tkdis->setText(nasa);
    w->Datpla[2]->setText("01.03.2024");
    EXPECT_EQ(w->medij->text(), "5");
    {
        Postaja druga;
        zacni(druga, "Druga.xml");
        druga.naprej = true;
        druga.nit.join();
        ASSERT_TRUE(druga.napaka.isEmpty()) << qPrintable(druga.napaka);
        ASSERT_TRUE(druga.izid.datotek > 0) << qPrintable(druga.izid.besedilo());
    }
    EXPECT_TRUE(beri(dir.filePath("Druga.xml")).contains("<StevilkaPaketa>000005</StevilkaPaketa>"));
    vprasano.clear();
    QTest::mouseClick(w->EP, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(vprasano.size(), 1);
    EXPECT_EQ(vprasano[0],
              "ŠTEVILKA PAKETA | Paket številka 000005 je medtem zapisala druga delovna postaja.\r\n"
              "Datoteka ni bila pripravljena. Naslednja številka paketa je 6: preverite jo in "
              "datoteko pripravite znova.");
    EXPECT_FALSE(QFile::exists(nasa));
    EXPECT_EQ(w->medij->text(), "6");
    EXPECT_EQ(zub->scalar("SELECT stmedija FROM maticni").toString(), "6");
    // The operator confirms the shown number.
    vprasano.clear();
    QTest::mouseClick(w->EP, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(vprasano.size(), 1);
    EXPECT_TRUE(vprasano[0].startsWith("PRENOS JE KONČAN | ")) << qPrintable(vprasano[0]);
    EXPECT_TRUE(beri(nasa).contains("<StevilkaPaketa>000006</StevilkaPaketa>"));
    EXPECT_EQ(w->medij->text(), "7");
    EXPECT_EQ(zub->scalar("SELECT stmedija FROM maticni").toString(), "7");
    w->close();
    testpomoc::pump();

    // Two workstations whose registers both show 7 write at the same moment: one file has it.
    Postaja a, b;
    zacni(a, "A.xml");
    zacni(b, "B.xml");
    a.naprej = true;
    b.naprej = true;
    a.nit.join();
    b.nit.join();
    ASSERT_TRUE(a.napaka.isEmpty() && b.napaka.isEmpty()) << qPrintable(a.napaka + b.napaka);
    EXPECT_NE(a.izid.datotek > 0, b.izid.datotek > 0)
        << qPrintable(a.izid.besedilo() + " / " + b.izid.besedilo());
    const payments::IzidDatoteke &zavrnjen = a.izid.datotek > 0 ? b.izid : a.izid;
    EXPECT_TRUE(
        zavrnjen.besedilo().startsWith("Paket številka 000007 je medtem zapisala druga delovna postaja."))
        << qPrintable(zavrnjen.besedilo());
    EXPECT_EQ(zavrnjen.medij, "8");
    EXPECT_NE(QFile::exists(dir.filePath("A.xml")), QFile::exists(dir.filePath("B.xml")));
    EXPECT_EQ(zub->scalar("SELECT stmedija FROM maticni").toString(), "8");
}

// "Priprava virmanov" says what it made whichever kind came last, and shows the register when any
// order was made; "Priprava datoteke" says when there is nothing to write.
TEST_F(OknaPlacil, ThePreparationAndTheFileSayWhatTheyMade)
{
    vprasano.clear();
    auto *r = register_okno();
    ASSERT_NE(r, nullptr);
    QTest::mouseClick(r->EP, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(vprasano,
              QStringList{"Priprava datoteke | V izbranem obdobju ni virmanov za zapis.\r\nDatoteka ni "
                          "bila pripravljena."});
    r->close();
    testpomoc::pump();

    placaMarca();
    const auto pripravi = [this](bool naRacune) {
        auto *w = qobject_cast<payments::pripra *>(app::Okna::odpri("pripra"));
        if (!w)
            return;
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        testpomoc::pump();
        // The run date has the first focus, its text selected.
        if (QApplication::focusWidget() != w->Datumod)
            ADD_FAILURE() << "the first focus is not the run date";
        QTest::keyClicks(w->Datumod, "31032008");
        if (w->Check5->isChecked() != naRacune)
            QTest::mouseClick(w->Check5, Qt::LeftButton);
        vprasano.clear();
        QTest::mouseClick(w->Dodaj, Qt::LeftButton);
        testpomoc::pump();
    };
    // Orders to the accounts, then contributions and deductions that make none.
    pripravi(true);
    EXPECT_EQ(vprasano, QStringList{"Priprava virmanov | Priprava plačilnih nalogov je končana.\r\n"
                                    "Pripravljenih nalogov: 1"});
    EXPECT_EQ(app::Okna::odprto("pripra"), nullptr);
    r = qobject_cast<izpis_virmanov *>(app::Okna::odprto("izpis_virmanov"));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->Tabela->model()->rowCount(), 1);
    r->close();
    testpomoc::pump();
    // Only kinds that make nothing.
    pripravi(false);
    EXPECT_EQ(vprasano,
              QStringList{"Priprava virmanov | Za izbrane vrste nalogov ni podatkov.\r\nNoben plačilni "
                          "nalog ni bil pripravljen."});
    EXPECT_EQ(app::Okna::odprto("izpis_virmanov"), nullptr);
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani").toInt(), 1);
}

TEST_F(OknaPlacil, SaveAndPrintPrintsOnlyASavedOrder)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10)}, QDate(2024, 3, 1));
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    w->postavke();
    Virman *v = urejevalnik();
    ASSERT_NE(v, nullptr);
    int natisnjeno = 0;
    v->natisni = [&] { ++natisnjeno; };
    // A purpose text the ledger's column cannot hold: the save fails and says so.
    v->namen1->setMaxLength(60);
    v->namen1->setText(QString(60, QLatin1Char('x')));
    QTest::mouseClick(v->Command1, Qt::LeftButton);
    EXPECT_EQ(natisnjeno, 0);
    ASSERT_FALSE(vprasano.isEmpty());
    EXPECT_TRUE(vprasano.last().startsWith("NAPAKA ! | ")) << qPrintable(vprasano.last());
    EXPECT_TRUE(v->isVisible());
    v->namen1->setText("Plačilo");
    QTest::mouseClick(v->Command1, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(natisnjeno, 1);
    EXPECT_EQ(gk->scalar("SELECT namen1 FROM virmani").toString(), "Plačilo");
}

TEST_F(OknaPlacil, TheRegisterPrintsAnOrderAndTheList)
{
    vRegister({nalog("Prvi & drugi", "12345-6789012345", 10), nalog("Drugi", "12345-6789012345", 20.5)},
              QDate(2024, 3, 1));
    session.cnGK.reset(); // the register lends its own connection to the reports
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(session.cnGK);
    w->Datpla[2]->setText("01.03.2024");
    // The first print (the last order) waits for the report window: the operator closes it once it is on
    // the screen.
    EXPECT_TRUE(
        testpomoc::obPrikazuTiska([w] { w->Tiskaj_virman(); }, [](reporting::frmOTISK &o) { o.close(); }))
        << "the first print did not wait for its report window";
    ASSERT_EQ(testpomoc::parametriTiska().size(), 3);
    PAR = testpomoc::parametriTiska();
    QStringList strani = vPdf("DOK_VIRMAN");
    ASSERT_EQ(strani.size(), 1) << qPrintable(strani.join("\n---\n"));
    EXPECT_TRUE(strani[0].contains("PLAČILNI NALOG"));
    EXPECT_TRUE(strani[0].contains("Drugi"));
    EXPECT_TRUE(strani[0].contains("20,50"));
    EXPECT_TRUE(strani[0].contains("00 99-01"));

    // The grid print of the list.
    reporting::registrirajOkna();
    w->Gumbi->findChild<QAction *>("mnutisk")->trigger();
    auto *tisk = qobject_cast<reporting::frmTISK *>(app::Okna::odprto("frmTISK"));
    ASSERT_NE(tisk, nullptr);
    EXPECT_EQ(tisk->property("Naslov").toString(), "VIRMANI");
    ASSERT_NE(tisk->zapis(), nullptr);
    EXPECT_EQ(tisk->zapis()->recordCount(), 2);
    tisk->close();

    session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    w->izpisSeznama();
    ASSERT_EQ(testpomoc::parametriTiska().size(), 5);
    EXPECT_EQ(testpomoc::parametriTiska()[0].toString(), "VIRMANI za dan: 01.03.2024");
    // Printed from the report window, lying as the definition asks.
    strani = straniPdf(natisniOdprtIzpis("POR_ZVIRMAN"));
    ASSERT_EQ(strani.size(), 1) << qPrintable(strani.join("\n---\n"));
    EXPECT_TRUE(strani[0].contains("SEZNAM VIRMANOV"));
    EXPECT_TRUE(strani[0].contains("Prvi & drugi"));
    EXPECT_TRUE(strani[0].contains("30,50")) << qPrintable(strani[0]);
    w->close();
    testpomoc::pump();
    // The lent connection stays with the session, open, for the ledger windows that use it.
    ASSERT_TRUE(session.cnGK);
    EXPECT_TRUE(session.cnGK->isOpen());
}

// The register shows which order is current (the grid's row and "Zapis:"), on opening, after a
// new reading and after a choice; "Izpis virmanov" prints a form for every chosen order; Esc and
// "Zapri" close it wherever the focus is.
TEST_F(OknaPlacil, TheRegisterShowsItsCurrentOrderAndPrintsEveryChosenOne)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10), nalog("Drugi", "12345-6789012345", 20.5),
               nalog("Tretji", "12345-6789012345", 30)},
              QDate(2024, 3, 1));
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    const auto naZaslonu = [w] {
        const QModelIndex i = w->Tabela->currentIndex();
        if (!i.isValid())
            return QString();
        const int dob1 = w->reg()->rs().fieldIndex("dob1");
        return w->Tabela->model()->index(i.row(), dob1).data().toString();
    };
    // The last order is current, and the grid says so.
    EXPECT_EQ(w->Tabela->currentIndex().row(), 2);
    EXPECT_FALSE(w->Tabela->isColumnHidden(w->Tabela->currentIndex().column()));
    EXPECT_EQ(w->Adoc1->text(), "Zapis: 3");
    // "Postavke" opens the order the grid shows.
    w->Gumbi->findChild<QAction *>("Postavke")->trigger();
    Virman *v = urejevalnik();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->dob1->text(), naZaslonu());
    QTest::mouseClick(v->Preklici, Qt::LeftButton);
    testpomoc::pump();

    // A click on the first row moves both; a new reading (as after a preparation) shows the last again.
    const QRect prva = w->Tabela->visualRect(w->Tabela->model()->index(0, w->reg()->rs().fieldIndex("dob1")));
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, prva.center());
    testpomoc::pump();
    EXPECT_EQ(w->Adoc1->text(), "Zapis: 1");
    EXPECT_EQ(w->reg()->rs().text("dob1"), naZaslonu());
    w->osvezi();
    testpomoc::pump();
    EXPECT_EQ(w->Tabela->currentIndex().row(), 2);
    EXPECT_EQ(w->Adoc1->text(), "Zapis: 3");
    EXPECT_EQ(w->reg()->rs().text("dob1"), naZaslonu());

    // Every order chosen, then "Izpis virmanov": one form per chosen order, handed to the report window.
    reporting::registrirajOkna();
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani WHERE virman = '->'").toInt(), 3);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(w->Adoc1->text(), "Zapis: " + QString::number(w->reg()->rs().absolutePosition()));
    EXPECT_EQ(w->reg()->rs().text("dob1"), naZaslonu());
    testpomoc::zapriTisk();
    testpomoc::pump();
    PAR = testpomoc::parametriTiska();
    const QStringList strani = vPdf("DOK_VIRMAN");
    ASSERT_EQ(strani.size(), 3) << qPrintable(strani.join("\n---\n"));
    const char *imena[] = {"Prvi", "Drugi", "Tretji"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(strani[i].contains("PLAČILNI NALOG")) << i;
        EXPECT_TRUE(strani[i].contains(QString::fromLatin1(imena[i]))) << qPrintable(strani[i]);
    }

    // Esc closes the register from a date box as from the grid; so does "Zapri". The operator clicks the
    // register again once the report window has gone.
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    QTest::mouseClick(w->Datpla[2], Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(QApplication::focusWidget(), w->Datpla[2]);
    QTest::keyClick(w->Datpla[2], Qt::Key_Escape);
    testpomoc::pump();
    EXPECT_EQ(app::Okna::odprto("izpis_virmanov"), nullptr);
    w = register_okno();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Zapri, nullptr);
    QTest::mouseClick(w->Zapri, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(app::Okna::odprto("izpis_virmanov"), nullptr);
}

// The list of orders keeps every text in its column, with the longest names, accounts, references and
// purposes an order holds: no word of a row reaches into the next one's place, none leaves the page.
TEST_F(OknaPlacil, TheListOfOrdersKeepsEveryTextInItsColumn)
{
    auto dolg =
        nalog("ŠKOFJELOŠKA MEHANSKA DELAVNICA D.O.O.", "SI56 0510 0801 2345 678 9012 345", 1234567.89);
    dolg.namen1 = "PLAČILO PO POGODBI ŠT. 2024-03 ZA MAREC IN APRIL";
    dolg.modcifra2 = "1234567890123-4567890123456789";
    auto kratek = nalog("Ana", "12345-6789012345", 10);
    vRegister({dolg, kratek}, QDate(2024, 3, 1));
    session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    session.delovniImenik = dir.path() + "/";
    reporting::registrirajOkna();
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    w->Gumbi->findChild<QAction *>("mnuseznam")->trigger();
    testpomoc::pump();
    const QString pdf = natisniOdprtIzpis("POR_ZVIRMAN_dolgi");
    ASSERT_FALSE(pdf.isEmpty());
    QProcess pt;
    pt.start("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(pt.waitForFinished());
    const QString html = QString::fromUtf8(pt.readAllStandardOutput());
    static const QRegularExpression strRe(R"x(<page width="([0-9.]+)")x");
    const auto st = strRe.match(html);
    ASSERT_TRUE(st.hasMatch());
    const double sirina = st.captured(1).toDouble();
    struct Beseda {
        double x0, y0, x1;
        QString t;
    };
    QList<Beseda> besede;
    static const QRegularExpression re(
        R"x(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)x");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        besede.append(
            {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    // The rows of the two orders: the words of each line, left to right, never overlap.
    int vrstic = 0;
    for (const char *zacetek : {"ŠKOFJELOŠKA", "Ana"}) {
        const auto prva = std::find_if(besede.begin(), besede.end(),
                                       [&](const Beseda &b) { return b.t == QString::fromUtf8(zacetek); });
        ASSERT_NE(prva, besede.end()) << zacetek << qPrintable(html.left(3000));
        QList<Beseda> vrsta;
        for (const Beseda &b : std::as_const(besede))
            if (std::abs(b.y0 - prva->y0) < 1)
                vrsta.append(b);
        std::sort(vrsta.begin(), vrsta.end(), [](const Beseda &a, const Beseda &b) { return a.x0 < b.x0; });
        for (qsizetype i = 1; i < vrsta.size(); ++i)
            EXPECT_LE(vrsta[i - 1].x1, vrsta[i].x0 + 0.01)
                << qPrintable(vrsta[i - 1].t) << " runs into " << qPrintable(vrsta[i].t);
        ASSERT_FALSE(vrsta.isEmpty());
        EXPECT_LE(vrsta.last().x1, sirina);
        EXPECT_TRUE(vrsta.last().t.endsWith(QString(zacetek) == QLatin1String("Ana") ? "10,00" : "567,89"))
            << qPrintable(vrsta.last().t);
        ++vrstic;
    }
    EXPECT_EQ(vrstic, 2);
    w->close();
}

TEST_F(OknaPlacil, AccountsFileNamesAndTheReversedChoice)
{
    zub->execute("UPDATE maticni SET ziro = '12345-6789012345, 54321-1111111111, 11111-2222222222', "
                 "pottkdis = 'C:\\Banka\\Nalogi.XML'");
    gk->beginTrans();
    reg().prenesi({nalog("Prvi", "12345-6789012345", 10)}, QDate(2024, 3, 1));
    reg().prenesi({nalog("Drugi", "12345-6789012345", 20)}, QDate(2024, 3, 5));
    gk->commitTrans();
    register_.reset();
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    // A configured XML name chooses the XML format with its folder.
    EXPECT_TRUE(w->OptionXML->isChecked());
    EXPECT_EQ(w->tkdis->text(), "C:\\Banka\\NalogiDomaci.xml");
    QTest::mouseClick(w->OptionTKDIS, Qt::LeftButton, {}, QPoint(8, w->OptionTKDIS->height() / 2));
    EXPECT_EQ(w->tkdis->text(), "C:\\Banka\\TKDIS.TXT");
    // Three accounts and one file name: every account takes it.
    ASSERT_EQ(w->ComboZR->count(), 3);
    w->ComboZR->setCurrentIndex(2);
    emit w->ComboZR->activated(2);
    EXPECT_EQ(w->tkdis->text(), "C:\\Banka\\Nalogi.XML");

    // "&Obrni izbor" over the range 01.03.-05.03.: both marked, then both unmarked.
    w->Datpla[0]->setText("01.03.2024");
    w->Datpla[1]->setText("05.03.2024");
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani WHERE virman = '->'").toInt(), 2);
    EXPECT_TRUE(w->Chkizbrani->isChecked());
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani WHERE virman = ' '").toInt(), 2);
    EXPECT_TRUE(w->Option2->isChecked());
}

TEST_F(OknaPlacil, ThePreparationRemembersItsFieldsAfterARun)
{
    cn().execute("INSERT INTO datumobr (datumo, TIP, tocka, datumi, opis) VALUES "
                 "('2008-03-31', 'P', 1, '2008-04-10', 'PLAČA')");
    auto *w = qobject_cast<payments::pripra *>(app::Okna::odpri("pripra"));
    ASSERT_NE(w, nullptr);
    w->Datumod->setText("31.03.2008");
    w->vp3->setText("A4030");
    w->Check8->click();
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(app::Okna::odprto("pripra"), nullptr); // a completed run closes the window
    // Opened again the same day: the fields as they were; the company key moves the material costs.
    session.iniPripravavirmanov = "1";
    w = qobject_cast<payments::pripra *>(app::Okna::odpri("pripra"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->vp3->text(), "A4030");
    EXPECT_FALSE(w->Check8->isChecked());
    EXPECT_FALSE(w->Check6->isChecked());
    EXPECT_TRUE(w->Check9->isChecked());
    w->close();
}

// A run whose orders are in the register and not yet in a file: the window asks
// whether to replace them, as a question whose Yes rewrites data; No keeps them.
TEST_F(OknaPlacil, ThePreparationAsksBeforeReplacingTheEarlierSet)
{
    cn().execute("INSERT INTO datumobr (datumo, TIP, tocka, datumi, opis) VALUES "
                 "('2008-03-31', 'P', 1, '2008-04-10', 'PLAČA')");
    {
        auto &r = reg();
        r.zagotoviPripravo();
        QList<qlonglong> kljuci;
        gk->beginTrans();
        r.prenesi({nalog("Kovač Ana", "12345-6789012345", 800)}, QDate(2008, 4, 10), &kljuci);
        r.zabeleziPripravo(kljuci, QDate(2008, 3, 31), 2); // the orders to the employees' accounts
        gk->commitTrans();
    }
    const QStringList prej = {gk->scalar("SELECT KLJUC || dob1 FROM virmani").toString()};
    odgovor = sp::Ne;
    auto *w = qobject_cast<payments::pripra *>(app::Okna::odpri("pripra"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    QTest::mouseClick(w->Datumod, Qt::LeftButton);
    QTest::keyClick(w->Datumod, Qt::Key_Delete);
    QTest::keyClick(w->Datumod, Qt::Key_Home);
    QTest::keyClicks(w->Datumod, "31.03.2008");
    sp::pocistiZgodovino();
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(sp::zgodovina().size(), 1) << qPrintable(vprasano.join("; "));
    const sp::Zahteva &z = sp::zgodovina().first();
    EXPECT_EQ(z.naslov, "PRIPRAVA PLAČILNIH NALOGOV");
    EXPECT_TRUE(z.besedilo.startsWith("Plačilni nalogi obračuna 31.03.2008 izbranih vrst so že v registru"))
        << qPrintable(z.besedilo);
    EXPECT_EQ(z.gumbi, sp::DaNe | sp::Nevarno);
    {
        const auto okno = sp::zgradi(z, w);
        okno->show();
        testpomoc::pump();
        posnetek(okno.get(), "pripra_vprasanje_zamenjave");
    }
    EXPECT_NE(app::Okna::odprto("pripra"), nullptr) << "the window stays for another choice";
    EXPECT_EQ(QStringList{gk->scalar("SELECT KLJUC || dob1 FROM virmani").toString()}, prej);
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani").toInt(), 1);
    posnetek(w, "pripra_ze_v_registru");
    w->close();
}

TEST_F(OknaPlacil, TheBankPickerSearchesByCodeGroupAndName)
{
    partner->execute(
        "INSERT INTO partner (idepa, naziv, kraj, skupina) VALUES ('00012', 'Banka Ena', 'Maribor', "
        "'BANKE'), ('00020', 'Banka Dva', 'Koper', 'BANKE'), ('00030', 'Upnik', 'Kranj', 'DRUGI')");
    auto *w = qobject_cast<payments::pripra *>(app::Okna::odpri("pripra"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    struct Primer {
        const char *vnos;
        QStringList sifre;
    } primeri[] = {
        {"#00020", {"00020", "00030"}},
        {"BANKE Banka Dva", {"00020", "00012"}}, // the group, by name from "Banka Dva" on
        {"Upnik", {"00030"}},
        {"x' OR 'a'='a", {}}, // a typed apostrophe stays inside the value
    };
    for (const Primer &p : primeri) {
        w->Idepa[0]->setFocus();
        w->Idepa[0]->setEditText(QString::fromUtf8(p.vnos));
        QTest::keyClick(w->Idepa[0]->lineEdit(), Qt::Key_Down);
        testpomoc::pump();
        GridR &g = GridR::instance();
        ASSERT_TRUE(g.rs);
        QStringList sifre;
        for (g.rs->moveFirst(); !g.rs->eof(); g.rs->moveNext())
            sifre << g.rs->text("Šifra");
        EXPECT_EQ(sifre, p.sifre) << p.vnos;
        // A list shown is closed once the window manager has activated it; the operator then clicks the
        // window again.
        ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, w));
    }
    w->close();
}

// Types into the cell of a field in a row of the register's grid as an operator does: a
// click, the keys, Enter. Gives the key of the order typed into.
qlonglong vnesiVCelico(izpis_virmanov *w, int vrstica, const QString &polje, const QString &tipke)
{
    const QModelIndex i = w->Tabela->model()->index(vrstica, w->reg()->rs().fieldIndex(polje));
    w->Tabela->scrollTo(i);
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, w->Tabela->visualRect(i).center());
    const qlonglong kljuc = w->reg()->rs().integer("KLJUC");
    for (const QChar c : tipke)
        QTest::sendKeyEvent(QTest::Click, testpomoc::kamTipke(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
    testpomoc::pump();
    return kljuc;
}

TEST_F(OknaPlacil, TypingIntoTheRegisterGridSavesTheCellInCapitals)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10), nalog("Drugi", "12345-6789012345", 20.5)},
              QDate(2024, 3, 1));
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    const testpomoc::OpozorilaQt opozorila;
    const struct {
        const char *polje, *tipke, *shranjeno, *sporocilo;
    } primeri[] = {
        {"namen1", "plačilo računa", "PLAČILO RAČUNA", ""},
        {"dob1", "šumi & čož", "ŠUMI & ČOŽ", ""},
        {"Idepa", "ab12", "ab12", ""}, // "Dobav." keeps what is typed
        {"namen3", "x1-y", "X1-Y", ""},
        {"saldo", "15,5", "15.50", ""},
        {"datum", "02.03.2024", "2024-03-02", ""},
        // Refused: a text the amount cannot read, one the column cannot hold, a day that is none.
        {"saldo", "abc", "15.50", "Tabela | NAPAKA PRI VNOSU "},
        {"namen1", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "PLAČILO RAČUNA",
         "Tabela | NAPAKA PRI VNOSU "},
        {"datum", "45.13.2024", "2024-03-02", "Tabela | NAPAKA PRI VNOSU "},
        // The mark takes no typing: "&Izberi" sets it and records who did.
        {"virman", "->", "", ""},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(p.polje, QString::fromUtf8(p.tipke)).toStdString());
        vprasano.clear();
        const qlonglong kljuc = vnesiVCelico(w, 0, p.polje, QString::fromUtf8(p.tipke));
        const QString sql = QStringLiteral("SELECT %1 FROM virmani WHERE KLJUC = ?")
                                .arg(p.polje == QLatin1String("saldo")   ? "printf('%.2f', saldo)"
                                     : p.polje == QLatin1String("datum") ? "substr(datum, 1, 10)"
                                                                         : p.polje);
        EXPECT_EQ(gk->query(sql, {kljuc}).rows.value(0).value(0).toString(), QString::fromUtf8(p.shranjeno));
        EXPECT_EQ(vprasano.join("; "), QString::fromUtf8(p.sporocilo));
        // The cell shows what the order holds, and nothing is left in edit.
        EXPECT_EQ(w->reg()->rs().editMode(), 0);
    }
    // Enter moved on to the next column, as a Tab does.
    vnesiVCelico(w, 1, "namen1", "ena");
    EXPECT_EQ(w->Tabela->horizontalHeader()->visualIndex(w->Tabela->currentIndex().column()),
              w->Tabela->horizontalHeader()->visualIndex(w->reg()->rs().fieldIndex("namen1")) + 1);
    EXPECT_EQ(opozorila.s("commitData").join("\n"), QString())
        << "no cell is committed after the grid moved on";
    posnetek(w, "izpis_virmanov_vnos");

    // A row the grid can no longer reach is passed over without a word.
    vprasano.clear();
    auto *model = qobject_cast<db::RecordsetModel *>(w->Tabela->model());
    ASSERT_NE(model, nullptr);
    emit model->editFailed(db::ErrNoCurrentRecord, "Trenutni zapis ne obstaja.");
    EXPECT_TRUE(vprasano.isEmpty());
    emit model->editFailed(db::ErrRowChanged, "Zapis je spremenil drug uporabnik.");
    EXPECT_EQ(vprasano.join("; "), "Tabela | NAPAKA PRI VNOSU ");

    // Esc in the grid closes the window.
    w->Tabela->setFocus();
    QTest::keyClick(w->Tabela, Qt::Key_Escape);
    testpomoc::pump();
    EXPECT_EQ(app::Okna::odprto("izpis_virmanov"), nullptr);
}

// A date box driven as an operator does: a click into it (its whole text selected), the keys,
// Tab. A text that is no date beeps and keeps the box; the operator then empties it.
struct PrimerDatuma {
    const char *tipke;
    QString besedilo;
    int piski;
    bool ostane;
};

void vnesiDatum(QLineEdit *d, QWidget *drugam, const PrimerDatuma &p)
{
    SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(d->objectName(), p.tipke).toStdString());
    const auto *polje = d->findChild<rv::ui::DatumskoPolje *>();
    ASSERT_NE(polje, nullptr);
    drugam->setFocus();
    testpomoc::pump();
    QTest::mouseClick(d, Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(d->selectionStart(), 0);
    EXPECT_EQ(d->selectedText(), d->displayText());
    QTest::keyClick(d, Qt::Key_Delete);
    QTest::keyClick(d, Qt::Key_Home);
    QTest::keyClicks(d, QString::fromLatin1(p.tipke));
    const int piski = polje->piski();
    QTest::keyClick(d, Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(d->text(), p.besedilo);
    EXPECT_EQ(polje->piski() - piski, p.piski);
    EXPECT_EQ(QApplication::focusWidget() == d, p.ostane);
    if (p.ostane)
        d->clear();
}

TEST_F(OknaPlacil, TheRegisterDateBoxesBeepAndKeepTheFocusOnANonDate)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10)}, QDate(2024, 3, 1));
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    const QString leto = QString::number(QDate::currentDate().year());
    const struct {
        int polje;
        PrimerDatuma p;
    } primeri[] = {
        {0, {"05,03,2024", "05.03.2024", 0, false}}, // a comma is a point
        {1, {"0503", "05.03." + leto, 0, false}},    // completed with this year
        {2, {"45132024", "45.13.2024", 1, true}},
        {1, {"31022024", "31.02.2024", 1, true}},
        {0, {"", "..", 0, false}}, // an emptied box may be left
    };
    for (const auto &p : primeri)
        vnesiDatum(w->Datpla[p.polje], w->Tabela, p.p);
    EXPECT_EQ(w->piski(), 2);
    EXPECT_TRUE(vprasano.isEmpty()) << qPrintable(vprasano.join("; "));
    // Enter in a date box moves on as a Tab does.
    w->Datpla[1]->setText("01.03.2024");
    QTest::mouseClick(w->Datpla[1], Qt::LeftButton);
    QTest::keyClick(w->Datpla[1], Qt::Key_Return);
    testpomoc::pump();
    EXPECT_NE(QApplication::focusWidget(), w->Datpla[1]);
    w->close();
}

// Every date box of the payment windows keeps one set of rules: eight digits typed after a click are
// a date, and a click back into a box after another window keeps the date typed so far.
TEST_F(OknaPlacil, EveryDateBoxKeepsOneSetOfRules)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10)}, QDate(2024, 3, 1));
    // Another window, small in the screen's corner, so that it covers no date box when it is in front.
    QWidget drugo;
    drugo.setObjectName("drugo");
    drugo.setFixedSize(30, 10);
    drugo.move(985, 748);
    drugo.show();
    struct Primer {
        QString okno;
        std::function<QLineEdit *(QWidget *)> polje;
    };
    const auto podrejen = [](const char *ime) {
        return [ime](QWidget *w) { return w->findChild<QLineEdit *>(QString::fromLatin1(ime)); };
    };
    const Primer primeri[] = {
        {"izpis_virmanov", podrejen("Datpla_0")}, {"izpis_virmanov", podrejen("Datpla_2")},
        {"pripra", podrejen("Datumod")},          {"Izpisizpl", podrejen("Datumod")},
        {"Izpisizpl", podrejen("mdatumizpl")},    {"Izpisspiska", podrejen("Datumod")},
        {"Izpisspiska", podrejen("Datumdo")},     {"Izpisbankart", podrejen("Datumdo")},
        {"Virman", podrejen("valutacija")},       {"Izpis_tem", podrejen("Datumdo")},
        {"FrmGKPREN", podrejen("Datumdok")},
    };
    // The ledger's open period, for the posting date.
    gk->execute("INSERT INTO obdobje (Datumod, Datumdo) VALUES ('2012-01-01', '2024-12-31')");
    for (const Primer &p : primeri) {
        QWidget *w = nullptr;
        if (p.okno == "Virman") {
            auto *r = register_okno();
            ASSERT_NE(r, nullptr);
            r->novi();
            w = urejevalnik();
        } else {
            w = app::Okna::odpri(p.okno);
        }
        ASSERT_NE(w, nullptr) << qPrintable(p.okno);
        QLineEdit *d = p.polje(w);
        ASSERT_NE(d, nullptr) << qPrintable(p.okno);
        SCOPED_TRACE((p.okno + "." + d->objectName()).toStdString());
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        testpomoc::pump();
        // Coming from another field.
        if (QApplication::focusWidget() == d) {
            QTest::keyClick(d, Qt::Key_Tab);
            testpomoc::pump();
        }
        ASSERT_NE(QApplication::focusWidget(), d);
        QTest::mouseClick(d, Qt::LeftButton);
        testpomoc::pump();
        QTest::keyClicks(d, "10022012");
        QTest::keyClick(d, Qt::Key_Tab);
        testpomoc::pump();
        EXPECT_EQ(d->text(), "10.02.2012");
        EXPECT_NE(QApplication::focusWidget(), d);

        // Half a date, a look at another window, a click back where the typing stopped.
        QTest::mouseClick(d, Qt::LeftButton);
        testpomoc::pump();
        QTest::keyClicks(d, "0503");
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(&drugo));
        testpomoc::pump();
        // Where the typing stopped: after the frame, the box's margin and the text typed so far. On a
        // real window system the click itself makes the window active again.
        const int x = d->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2 + d->textMargins().left() +
                      d->fontMetrics().horizontalAdvance(d->displayText().left(6)) + 1;
        ASSERT_TRUE(testpomoc::klikNaZaslonu(d, QPoint(x, d->height() / 2)));
        if (!testpomoc::sUpraviteljemOken())
            QApplication::setActiveWindow(w);
        ASSERT_TRUE(testpomoc::pocakajFokus(d));
        testpomoc::pump();
        EXPECT_EQ(d->cursorPosition(), 6);
        QTest::keyClicks(d, "2024");
        QTest::keyClick(d, Qt::Key_Tab);
        testpomoc::pump();
        EXPECT_EQ(d->text(), "05.03.2024");
        if (p.okno == "Virman") {
            QTest::mouseClick(static_cast<Virman *>(w)->Preklici, Qt::LeftButton);
            testpomoc::pump();
            w = app::Okna::odprto("izpis_virmanov");
        }
        if (w)
            w->close();
        testpomoc::pump();
    }
    EXPECT_TRUE(vprasano.isEmpty()) << qPrintable(vprasano.join("; "));
}

TEST_F(OknaPlacil, ThePreparationRunDateBeepsAndKeepsTheFocusOnANonDate)
{
    auto *w = qobject_cast<payments::pripra *>(app::Okna::odpri("pripra"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    const PrimerDatuma primeri[] = {
        {"31,03,2008", "31.03.2008", 0, false},
        {"3103", "31.03." + QString::number(QDate::currentDate().year()), 0, false},
        {"31132008", "31.13.2008", 1, true},
        {"", "..", 0, false},
    };
    for (const PrimerDatuma &p : primeri)
        vnesiDatum(w->Datumod, w->vp3, p);
    EXPECT_TRUE(vprasano.isEmpty()) << qPrintable(vprasano.join("; "));
    w->close();
}

TEST_F(OknaPlacil, TheFirstPrintOfAnOrderWaitsForTheReportWindowLaterOnesPrintAtOnce)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10), nalog("Drugi", "12345-6789012345", 20.5)},
              QDate(2024, 3, 1));
    session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    session.delovniImenik = dir.path() + "/";
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    w->Datpla[2]->setText("01.03.2024");
    EXPECT_TRUE(w->prvitisk);
    const qlonglong zadnji = w->reg()->rs().integer("KLJUC");
    // The operator looks at the report window, chooses the PDF printer and closes it.
    bool pokazano = false, caka = false, brezStatusa = false;
    QString ime;
    testpomoc::obPrikazuTiska([w] { w->Tiskaj_virman(); },
                              [&](reporting::frmOTISK &o) {
                                  pokazano = o.isVisible() && o.nalozeno();
                                  caka = w->prvitisk;
                                  ime = o.izpis().ImeIzpisa;
                                  brezStatusa = o.izpis().Nedovolistatus;
                                  o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
                                  o.Comboprt_Click();
                                  posnetek(&o, "frmOTISK_virman");
                                  o.close();
                              });
    EXPECT_TRUE(pokazano);
    EXPECT_TRUE(caka);
    EXPECT_TRUE(brezStatusa);
    EXPECT_EQ(ime, "DOK_VIRMAN");
    EXPECT_FALSE(w->prvitisk);
    ASSERT_EQ(testpomoc::parametriTiska().size(), 3);
    EXPECT_EQ(testpomoc::parametriTiska()[1].toString(), "&  kljuc=" + QString::number(zadnji));

    // The second print goes to the chosen printer at once, without waiting.
    reporting::frmOTISK &o = testpomoc::tisk();
    o.datotekaPdf = testpomoc::slike() + "/DOK_VIRMAN_takoj.pdf";
    QFile::remove(o.datotekaPdf);
    w->reg()->rs().moveFirst();
    w->Tiskaj_virman();
    // The run carries its print: done when the window takes it, with nothing pressed by the caller.
    testpomoc::pump();
    EXPECT_FALSE(o.nalozeno());
    ASSERT_TRUE(QFileInfo::exists(o.datotekaPdf));
    QProcess pt;
    pt.start("pdftotext", {"-layout", o.datotekaPdf, "-"});
    ASSERT_TRUE(pt.waitForFinished());
    const QString besedilo = QString::fromUtf8(pt.readAllStandardOutput());
    EXPECT_TRUE(besedilo.contains("Prvi")) << qPrintable(besedilo);
    EXPECT_FALSE(besedilo.contains("Drugi"));
    w->close();
}

TEST_F(OknaPlacil, ADeleteTheLedgerRefusesIsReportedAndDeletesNothing)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10), nalog("Drugi", "12345-6789012345", 20.5)},
              QDate(2024, 3, 1));
    testsupport::naDatoteki(*gk).execute("CREATE TRIGGER virmani_zaklep BEFORE DELETE ON virmani "
                                         "BEGIN SELECT RAISE(ABORT, 'virman je zaklenjen'); END");
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    const qlonglong kljuc = w->reg()->rs().integer("KLJUC");
    odgovor = sp::Da;
    w->Gumbi->findChild<QAction *>("Brisanje")->trigger();
    testpomoc::pump();
    ASSERT_EQ(vprasano.size(), 2);
    EXPECT_TRUE(vprasano[0].startsWith("Brisanje | Ali res želite izbrisati"));
    EXPECT_TRUE(vprasano[1].startsWith("Brisanje | Virmana ni bilo mogoče izbrisati."))
        << qPrintable(vprasano[1]);
    EXPECT_TRUE(vprasano[1].contains("virman je zaklenjen")) << qPrintable(vprasano[1]);
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani").toInt(), 2);
    EXPECT_EQ(w->Tabela->model()->rowCount(), 2);
    EXPECT_EQ(w->reg()->rs().integer("KLJUC"), kljuc);
    EXPECT_TRUE(w->Tabela->isEnabled());
    w->close();
}

} // namespace

namespace
{

TEST_F(OknaPlacil, RowsSelectedByTheirRecordSelectorsAreMarkedAndTheCaptionShowsThePosition)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10), nalog("Drugi", "12345-6789012345", 20),
               nalog("Tretji", "12345-6789012345", 30)},
              QDate(2024, 3, 1));
    gk->execute("UPDATE virmani SET datum = '2024-03-05' WHERE dob1 = 'Tretji'");
    auto *w = register_okno();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Tabela->model()->rowCount(), 3);
    EXPECT_EQ(w->Adoc1->objectName(), "Adoc1");
    // A click into a cell moves the current order and names its position; it marks nothing.
    const QModelIndex prva = w->Tabela->model()->index(0, w->reg()->rs().fieldIndex("dob1"));
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {}, w->Tabela->visualRect(prva).center());
    testpomoc::pump();
    EXPECT_EQ(w->Adoc1->text(), "Zapis: 1");
    EXPECT_EQ(gk->scalar("SELECT COUNT(*) FROM virmani WHERE virman = '->'").toInt(), 0);
    // The record selectors of the first and the third row, chosen as the header chooses them (the first by a
    // click): both marked, the range widened to the third's date, the second left alone.
    QHeaderView *h = w->Tabela->verticalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->width() / 2, h->sectionViewportPosition(0) + 3));
    testpomoc::pump();
    EXPECT_EQ(gk->scalar("SELECT virman FROM virmani WHERE dob1 = 'Prvi'").toString(), "->");
    EXPECT_TRUE(w->Chkizbrani->isChecked());
    QItemSelectionModel *izbor = w->Tabela->selectionModel();
    izbor->select(w->Tabela->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    emit h->sectionClicked(2);
    testpomoc::pump();
    EXPECT_NE(gk->scalar("SELECT virman FROM virmani WHERE dob1 = 'Drugi'").toString(), "->");
    EXPECT_EQ(gk->scalar("SELECT virman FROM virmani WHERE dob1 = 'Tretji'").toString(), "->");
    EXPECT_EQ(w->Datpla[1]->text(), "05.03.2024");
    // Selecting a marked row again never unmarks it.
    izbor->select(w->Tabela->model()->index(0, 0),
                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit h->sectionClicked(0);
    testpomoc::pump();
    EXPECT_EQ(gk->scalar("SELECT virman FROM virmani WHERE dob1 = 'Prvi'").toString(), "->");
    w->close();
}

} // namespace

// After a file the register decides by what the result is about, never by a message's
// caption: a refused field of the panel leaves the list as it was, any other result
// shows the range's orders and stands on the one that stopped the file.
TEST_F(OknaPlacil, TheRegisterFollowsTheResultOfAFileNotTheWordsOfItsMessage)
{
    vRegister({nalog("Prvi", "12345-6789012345", 10)}, QDate(2024, 3, 1));
    vRegister({nalog("Drugi", "12345-6789012345", 20)}, QDate(2024, 3, 5));
    const qlonglong prvi = gk->scalar("SELECT KLJUC FROM virmani WHERE dob1 = 'Prvi'").toLongLong();
    struct Primer {
        const char *opis;
        rv::Izid::Vrsta vrsta;
        const char *naslov;
        int vSeznamu; // orders the list shows afterwards
    };
    const Primer primeri[] = {
        {"an order's data, captioned as a panel's error", rv::Izid::Vrsta::Podatki, "NAPAKA", 1},
        {"a field of the panel, captioned otherwise", rv::Izid::Vrsta::Vnos, "NEPRAVILNI PODATEK V VIRMANU",
         2},
    };
    for (const Primer &p : primeri) {
        auto *w = register_okno();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->reg()->rs().recordCount(), 2) << p.opis;
        payments::NastavitveDatoteke n;
        n.od = n.do_ = QDate(2024, 3, 1);
        payments::IzidDatoteke izid;
        static_cast<rv::Izid &>(izid) =
            rv::Izid::zavrnjen(p.vrsta, "Besedilo", p.naslov, rv::sporocilo::Kriticno);
        izid.napacniKljuc = p.vrsta == rv::Izid::Vrsta::Podatki ? prvi : 0;
        vprasano.clear();
        w->poDatoteki(izid, n, false);
        EXPECT_EQ(w->reg()->rs().recordCount(), p.vSeznamu) << p.opis;
        if (izid.napacniKljuc) {
            EXPECT_EQ(w->reg()->rs().integer("KLJUC"), prvi) << p.opis;
        }
        EXPECT_EQ(vprasano, QStringList{QString(p.naslov) + " | Besedilo"}) << p.opis;
        EXPECT_TRUE(w->Option2->isChecked()) << p.opis;
        w->close();
        testpomoc::pump();
    }
}
