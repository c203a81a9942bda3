// The annual income data dialog driven as an operator does: the period, the
// ranges, the print's parameters and the file buttons.

#include "DohodninaFixture.h"
#include "Izpis.h"
#include "ParametriTiska.h"
#include "RegistracijaObrazci.h"
#include "Slike.h"
#include "TiskPomoc.h"
#include "Tiskalniki.h"
#include "annual/Izpisdoh.h"
#include "ui/GridR.h"
#include "ui/PoselOkna.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using returns::annual::Izpisdoh;

namespace
{

void posnemi(QWidget *w, const QString &ime)
{
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/" + ime + ".png"));
}

class IzpisdohOkno : public dohtest::DohodninaFixture
{
protected:
    void SetUp() override
    {
        DohodninaFixture::SetUp();
        ASSERT_TRUE(testsupport::kopirajPredloge(dir.path(), {"ZUBSIF.MDB"}));
        session.cnZub = testsupport::odpriBazo(dir.filePath("ZUBSIF.MDB"));
        session.cnZub->execute("INSERT INTO maticni (Naziv, davcna, pottkdis) VALUES ('Podjetje d.o.o.', "
                               "'SI12345678', ?)",
                               {dir.path() + "/izmenjava/TKDIS.TXT"});
        QDir().mkpath(dir.filePath("izmenjava"));
        session.cnZub->execute(
            "INSERT INTO nalogi (nalog, opis) VALUES ('10', 'Uprava'), ('20', 'Proizvodnja')");
        session.delovniImenik = dir.path() + "/";
        session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
        for (int i = 1; i <= 60; ++i)
            cn().execute(
                "INSERT INTO sifzaposleni (oznaka, priimek, ime, strm, aktiven) VALUES (?, ?, 'Ana', ?, 1)",
                {QString("%1").arg(i, 4, 10, QChar('0')), QString("Novak%1").arg(i), i % 2 ? "10" : "20"});
        dohodek("0001", "1101", "2008-01-31", "87654321", "R", "Ana", "Novak1", 1234.50, 0, 271.59, 123.45);
        dohodek("0003", "1101", "2008-01-31", "87654323", "R", "Ana", "Novak3", 500, 0, 110, 50);
        dohodek("0002", "1101", "2008-01-31", "87654322", "R", "Ana", "Novak2", 700, 0, 150, 70);
        dohodek("0003", "5001", "2008-03-31", "87654323", "R", "Ana", "Novak3", 12.34, 0, 0, 3.08);
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
        app::Okna::pocistiRegister();
        returns::registrirajOkna();
        reporting::registrirajTisk();
    }
    Izpisdoh *odpri()
    {
        auto *w = qobject_cast<Izpisdoh *>(app::Okna::odpri("Izpisdoh"));
        EXPECT_NE(w, nullptr);
        w->show();
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
            << "the window manager did not activate the window";
        return w;
    }
    // A click into a field, its text typed key by key, then Tab.
    void vpisi(QWidget *polje, const QString &t)
    {
        QWidget *cilj = polje;
        if (auto *c = qobject_cast<QComboBox *>(polje))
            cilj = c->lineEdit();
        QTest::mouseClick(cilj, Qt::LeftButton, {}, QPoint(4, cilj->height() / 2));
        QTest::keyClicks(cilj, t);
        QTest::keyClick(cilj, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(IzpisdohOkno, OpensWithItsDefaultsAndFitsTheScreen)
{
    Izpisdoh *w = odpri();
    EXPECT_EQ(w->windowTitle(), "IZPIS PODATKOV ZA DOHODNINO");
    EXPECT_LE(w->frameGeometry().width(), 1024);
    EXPECT_LE(w->frameGeometry().height(), 768);
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_EQ(w->ime->text(), dir.path() + "/izmenjava/VIR.DAT");
    EXPECT_EQ(w->imevirodiv->text(), dir.path() + "/izmenjava/VIRODIV.DAT");
    EXPECT_EQ(session.zipEDavki, dir.path() + "/izmenjava/VIR08.ZIP");
    for (const char *ime : {"Datumod", "Datumdo", "ime", "imevirodiv"})
        EXPECT_NE(w->findChild<QLineEdit *>(ime), nullptr) << ime;
    for (const char *ime : {"Command1", "Command3", "disketa", "Command2", "Command5", "Command6", "Command4",
                            "Dodaj", "Preklici"})
        EXPECT_NE(w->findChild<QPushButton *>(ime), nullptr) << ime;
    EXPECT_EQ(w->ChkIM->text(), "Izključi prispevke od neizplačanih plačil");
}

TEST_F(IzpisdohOkno, DatesRangesAndThePrintParameters)
{
    Izpisdoh *w = odpri();
    vpisi(w->Datumod, "31.02.2009");
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->Datumod);
    w->Datumod->selectAll();
    vpisi(w->Datumod, "01,01,2008");
    EXPECT_EQ(w->Datumod->text(), "01.01.2008");
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());
    vpisi(w->Datumdo, "31.12.2008");
    vpisi(w->Zap[0], "0001");
    EXPECT_EQ(w->NazivP[0]->text(), "Novak1 Ana");
    vpisi(w->Zap[1], "0050");
    EXPECT_EQ(w->NazivP[1]->text(), "Novak50 Ana");
    vpisi(w->strm[0], "10");
    EXPECT_EQ(w->Nazivstrm[0]->text(), "Uprava");
    // 9 after 10 is refused: the focus stays.
    w->strm[1]->setFocus();
    vpisi(w->strm[1], "9");
    EXPECT_EQ(QApplication::focusWidget(), w->strm[1]);
    w->strm[1]->setEditText(QString());
    vpisi(w->strm[1], "");
    posnemi(w, "Izpisdoh");

    const QVariantList par = w->parametri(QDate(2008, 1, 1), QDate(2008, 12, 31));
    EXPECT_EQ(par[0].toString(), "  Zaposleni od: 0001 do: 0050    STRM: 10  \r\n");
    EXPECT_EQ(par[1].toString(),
              "& true  and  datumo>=datevalue('01.01.2008') and  datumo<=datevalue('31.12.2008')");
    EXPECT_EQ(par[2].toString(), "priimek");
    EXPECT_EQ(par[3].toInt(), 2008);
    EXPECT_EQ(par[4].toString(), "& true  and  oznaka>='0001' and  oznaka<='0050'  and  strm='10'   ");

    // A box text with an apostrophe cannot end the condition's literal.
    w->Zap[0]->setEditText("0'1");
    w->Zap[1]->setEditText("");
    w->strm[0]->setEditText("");
    EXPECT_EQ(w->parametri(QDate(2008, 1, 1), QDate(2008, 12, 31))[4].toString(),
              "& true  and  oznaka='0''1'   ");
    w->Zap[0]->setEditText("");
    EXPECT_EQ(w->parametri(QDate(2008, 1, 1), QDate(2008, 12, 31))[0].toString(), " ");
    EXPECT_EQ(w->parametri(QDate(2008, 1, 1), QDate(2008, 12, 31))[4].toString(), "& true ");
}

TEST_F(IzpisdohOkno, ThePrintOfTheRangeToPdf)
{
    Izpisdoh *w = odpri();
    w->Zap[0]->setEditText("0001");
    w->Zap[1]->setEditText("0002");
    reporting::Izpis i(session);
    i.PAR = w->parametri(QDate(2008, 1, 1), QDate(2008, 12, 31));
    i.ImeIzpisa = "POR_doh";
    i.nastaviDefinicijo(session.potIzpisi + "POR_doh.INI");
    i.naloziMaticni();
    i.okno.tiskalnik = "PDF";
    QPrinter p(QPrinter::HighResolution);
    QString pdf = dir.filePath("doh.pdf");
    ASSERT_TRUE(reporting::pripraviTiskalnik(p, "PDF", i.okno.lezece, 0, pdf, QString(), nullptr));
    reporting::TiskalniCilj cilj(p);
    ASSERT_TRUE(cilj.zacni());
    i.cilj = &cilj;
    i.vrstaIzhoda = "PRINTER";
    i.skalaX = i.skalaY = 1;
    i.tiskobr();
    cilj.koncaj();
    QProcess pt;
    pt.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pt.waitForFinished(60000));
    const QString besedilo = QString::fromUtf8(pt.readAllStandardOutput());
    EXPECT_TRUE(besedilo.contains("PODATKI ZA DOHODNINO ZA LETO 2008")) << besedilo.toStdString();
    EXPECT_TRUE(besedilo.contains("Zaposleni od: 0001 do: 0002")) << besedilo.toStdString();
    EXPECT_TRUE(besedilo.contains("Novak1 Ana")) << besedilo.toStdString();
    EXPECT_TRUE(besedilo.contains("1.234,50")) << besedilo.toStdString();
    EXPECT_TRUE(besedilo.contains("Novak2 Ana")) << besedilo.toStdString();
    EXPECT_FALSE(besedilo.contains("Novak3")) << besedilo.toStdString();
}

TEST_F(IzpisdohOkno, TheFileButtonsWriteAndPack)
{
    Izpisdoh *w = odpri();
    vpisi(w->Datumod, "01.01.2008");
    vpisi(w->Datumdo, "31.12.2008");
    QTest::mouseClick(w->disketa, Qt::LeftButton);
    EXPECT_TRUE(beri(w->ime->text()).startsWith("0812345678000000187654321Ana"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/izmenjava/VIR08.ZIP"));
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    EXPECT_TRUE(beri(w->imevirodiv->text()).startsWith("0812345678000000187654323Ana"));
    // The rebuild with the range of one employee keeps the others' rows.
    w->Zap[0]->setEditText("0002");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM dohodnina WHERE DELAVEC='0002'").toInt(), 0);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM dohodnina").toInt(), 3);
}

// "Pripravi podatke" says what it made, also when the period holds nothing to gather.
TEST_F(IzpisdohOkno, GatheringSaysWhatItMade)
{
    Izpisdoh *w = odpri();
    vpisi(w->Datumod, "01.01.2009");
    vpisi(w->Datumdo, "31.12.2009");
    rv::sporocilo::pocistiZgodovino();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    const QList<rv::sporocilo::Zahteva> &z = rv::sporocilo::zgodovina();
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0].naslov, "Priprava podatkov");
    EXPECT_EQ(z[0].besedilo,
              "Za izbrano obdobje ni podatkov o dohodkih.\r\nNobena vrstica ni bila pripravljena.");
}

TEST_F(IzpisdohOkno, TheContentsOfTheWrittenFilesPrintToPdf)
{
    Izpisdoh *w = odpri();
    vpisi(w->Datumod, "01.01.2008");
    vpisi(w->Datumdo, "31.12.2008");
    QTest::mouseClick(w->disketa, Qt::LeftButton);
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    struct Primer {
        QPushButton *gumb;
        QString datoteka, vrstica;
    } primeri[] = {{w->Command2, w->ime->text(), "0812345678000000187654321Ana"},
                   {w->Command6, w->imevirodiv->text(), "0812345678000000187654323Ana"}};
    for (const auto &p : primeri) {
        QTest::mouseClick(p.gumb, Qt::LeftButton);
        EXPECT_EQ(testpomoc::imeTiska(), "POR_diskdoh");
        const QString besedilo = tiskpomoc::natisniOdprtoVPdf("POR_diskdoh");
        EXPECT_TRUE(besedilo.contains("VSEBINA DATOTEKE")) << besedilo.toStdString();
        EXPECT_TRUE(besedilo.contains(p.vrstica)) << p.datoteka.toStdString() << "\n"
                                                  << besedilo.toStdString();
    }
}

TEST_F(IzpisdohOkno, RememberedRangesAreCheckedAgainBeforeGatheringOrPrinting)
{
    Izpisdoh *w = odpri();
    vpisi(w->Datumod, "01.01.2008");
    vpisi(w->Datumdo, "31.12.2008");
    vpisi(w->Zap[0], "0001");
    vpisi(w->Zap[1], "0003");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    QApplication::processEvents();
    testpomoc::zapriTisk();
    // The remembered first employee is gone; reopened the same day the range comes back unchecked.
    cn().execute("DELETE FROM sifzaposleni WHERE oznaka = '0001'");
    w = odpri();
    ASSERT_EQ(w->Zap[0]->currentText(), "0001");
    // The date is confirmed as an operator does, which enables the gathering.
    w->Datumod->selectAll();
    vpisi(w->Datumod, "01.01.2008");
    ASSERT_TRUE(w->Command1->isEnabled());
    const int vrstic = cn().scalar("SELECT count(*) FROM dohodnina").toInt();
    for (QPushButton *gumb : {w->Command1, w->Dodaj}) {
        QTest::mouseClick(gumb, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(w->Zap[0]->hasFocus()) << gumb->objectName().toStdString();
        EXPECT_FALSE(testpomoc::tiskViden());
    }
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM dohodnina").toInt(), vrstic);
    // A range upside down is refused in its second box.
    w->Zap[0]->setEditText("0003");
    w->Zap[1]->setEditText("0002");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(w->Zap[1]->hasFocus());
    EXPECT_FALSE(testpomoc::tiskViden());
    w->close();
}

// A lower bound typed above the upper one and unknown: the lower box refuses and takes the focus
// back from the upper box, which had it only in passing and is not checked on giving it back, so
// the focus rests in the lower box instead of bouncing between the two.
TEST_F(IzpisdohOkno, ARefusedBoundDoesNotBounceTheFocusWithTheOtherBox)
{
    Izpisdoh *w = odpri();
    vpisi(w->Zap[0], "0001");
    vpisi(w->Zap[1], "0002");
    ASSERT_EQ(w->NazivP[1]->text(), "Novak2 Ana");
    const auto vBoxu = [](QComboBox *c, QWidget *f) { return f && (f == c || f == c->lineEdit()); };
    int vSpodnjega = 0, vZgornjega = 0;
    const auto povezava = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *nov) {
        vSpodnjega += vBoxu(w->Zap[0], nov);
        vZgornjega += vBoxu(w->Zap[1], nov);
    });
    QLineEdit *e = w->Zap[0]->lineEdit();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, "0099");
    QTest::keyClick(e, Qt::Key_Tab);
    for (int i = 0; i < 40; ++i)
        QApplication::processEvents();
    QObject::disconnect(povezava);
    EXPECT_TRUE(vBoxu(w->Zap[0], QApplication::focusWidget()));
    // Clicked in, Tab into the upper box and straight back: no more moves.
    EXPECT_EQ(vSpodnjega, 2);
    EXPECT_EQ(vZgornjega, 1);
    EXPECT_EQ(w->Zap[0]->currentText(), "0099");
    EXPECT_EQ(w->Zap[1]->currentText(), "0002");
    w->close();
}

// "Pripravi podatke" disables the dialog whole for the gathering: a date typed meanwhile does not
// land, the period gathered is the one shown, and at the end the dialog and its two period buttons
// are on again.
TEST_F(IzpisdohOkno, TheDialogIsLockedWholeWhileItGathers)
{
    Izpisdoh *w = odpri();
    vpisi(w->Datumod, "01012008");
    vpisi(w->Datumdo, "31122008");
    ASSERT_EQ(w->Datumdo->text(), "31.12.2008");
    rv::ui::PoselOkna *posel = rv::ui::PoselOkna::od(w);
    ASSERT_TRUE(posel);
    bool zaklenjeno = false;
    QString datumMed;
    const bool med = testpomoc::enkratMed(
        [w] { QTest::mouseClick(w->Command1, Qt::LeftButton); }, [posel] { return posel->zaseden(); },
        [&] {
            zaklenjeno = !w->isEnabled() && !w->Datumdo->isEnabled() && !w->Zap[0]->isEnabled();
            // The operator types another end date while the gathering runs.
            QTest::keyClick(w->Datumdo, Qt::Key_Home);
            QTest::keyClicks(w->Datumdo, "31032008");
            QTest::keyClick(w->Datumdo, Qt::Key_Tab);
            datumMed = w->Datumdo->text();
        });
    ASSERT_TRUE(med) << "the gathering let events through";
    EXPECT_TRUE(zaklenjeno);
    EXPECT_EQ(datumMed, "31.12.2008");
    EXPECT_EQ(w->Datumdo->text(), "31.12.2008");
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());
}
