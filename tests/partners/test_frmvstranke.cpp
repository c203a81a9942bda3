#include "DosPartner.h"
#include "IzbirnikPartnerja.h"
#include "OknoFixture.h"
#include "Prenosioffice.h"
#include "frmVStranke.h"
#include "sifStranke.h"
#include "text/Rtf.h"
#include "ui/GridR.h"
#include "ui/PloscaRtf.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace
{

using codelists::Sifrant;
using partners::frmVStranke;
namespace sp = rv::sporocilo;

class Urejevalnik : public testsupport::OknoFixture
{
protected:
    void SetUp() override
    {
        OknoFixture::SetUp();
        skupina("A", QVariant(), QString("0007"), "Banke");
        cn().execute("INSERT INTO kraji (Posta, Kraj) VALUES ('1000', 'Ljubljana'), ('2000', 'Maribor')");
    }
    frmVStranke *urejevalnik()
    {
        auto *ed = qobject_cast<frmVStranke *>(app::Okna::odprto("frmVStranke"));
        if (ed) {
            EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(ed));
            testpomoc::pump();
        }
        return ed;
    }
    // The list open and its row in the editor, as "Postavke" hands it over.
    frmVStranke *uredi(int vrstica)
    {
        Sifrant &w = odpri("sifStranke");
        w.Tabela->setCurrentIndex(w.model()->index(vrstica, 0));
        w.gumb("Postavke");
        return urejevalnik();
    }
    frmVStranke *nov(Sifrant &w)
    {
        w.gumb("Vnos");
        return urejevalnik();
    }
    // Clicks into a field as an operator does (the field it leaves runs its rules).
    static void vstopi(frmVStranke *ed, const char *ime)
    {
        // The operator works in the editor's window.
        if (!testpomoc::jeAktivno(ed)) {
            ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(ed));
        }
        QWidget *p = ed->polje(ime);
        if (auto *c = qobject_cast<QComboBox *>(p))
            p = c->lineEdit();
        QTest::mouseClick(p, Qt::LeftButton);
        if (!ed->polje(ime)->hasFocus() && !p->hasFocus())
            p->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    static void vpisi(frmVStranke *ed, const char *ime, const QString &t)
    {
        vstopi(ed, ime);
        QWidget *p = ed->polje(ime);
        if (auto *c = qobject_cast<QComboBox *>(p))
            p = c->lineEdit();
        if (auto *e = qobject_cast<QLineEdit *>(p))
            e->selectAll();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(p))
            m->selectAll();
        // Letters beyond ASCII are typed as the keyboard sends them: a key with its text.
        for (QChar c : t)
            QTest::sendKeyEvent(QTest::Click, p, c.isLetter() ? Qt::Key_A : Qt::Key_Space, QString(c),
                                Qt::NoModifier);
    }
    static QString besedilo(frmVStranke *ed, const char *ime)
    {
        QWidget *p = ed->polje(ime);
        if (auto *c = qobject_cast<QComboBox *>(p))
            return c->currentText();
        return static_cast<QLineEdit *>(p)->text();
    }
    static void klikni(frmVStranke *ed, const char *gumb)
    {
        QTest::mouseClick(ed->findChild<QPushButton *>(gumb), Qt::LeftButton);
        testpomoc::pump();
    }
    QString vDb(const QString &stolpec, const QString &idepa)
    {
        const QVariant v = cn().scalar("SELECT " + stolpec + " FROM partner WHERE idepa = ?", {idepa});
        return v.isNull() ? QStringLiteral("<Null>") : v.toString();
    }
};

// A change typed in the editor is saved when the list's arrows leave the row. When the database
// refuses it, the arrows say so as the data control's error ("ADO napaka:" and the database's
// text on a line of its own), the list stays on the row and the change waits for the next try.
TEST_F(Urejevalnik, PuscicePodSeznamomPovejoZavrnjenoShranjevanje)
{
    partner("0001", "Prva");
    partner("0002", "Druga");
    frmVStranke *ed = uredi(0);
    ASSERT_NE(ed, nullptr);
    vpisi(ed, "Naziv", "Popravljena");
    vstopi(ed, "Naziv1");
    testsupport::naDatoteki(cn()).execute("CREATE TRIGGER zaklenjen BEFORE UPDATE ON partner BEGIN SELECT "
                                          "RAISE(ABORT, 'partner zaklenjen'); END");
    auto *w = qobject_cast<Sifrant *>(app::Okna::odprto("sifStranke"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    testpomoc::pump();
    sp::pocistiZgodovino();
    QTest::mouseClick(w->Adoc1->findChild<QToolButton *>("naslednji"), Qt::LeftButton);
    testpomoc::pump();
    // The partner list lets the data control's own report follow its "ADO napaka:" box.
    ASSERT_EQ(sp::zgodovina().size(), 2) << sporocila().toStdString();
    const QStringList vrstice = sp::zgodovina().first().besedilo.split('\r');
    EXPECT_EQ(vrstice.first(), "ADO napaka:");
    EXPECT_TRUE(vrstice.size() >= 2 && vrstice.last().contains("partner zaklenjen"))
        << sp::zgodovina().first().besedilo.toStdString();
    EXPECT_FALSE(sp::zgodovina().last().besedilo.contains("ADO napaka:"));
    EXPECT_TRUE(sp::zgodovina().last().besedilo.contains("partner zaklenjen"));
    EXPECT_EQ(w->rs()->text("idepa"), "0001");
    EXPECT_EQ(w->zapis(), "Zapis: 1");
    EXPECT_EQ(besedilo(ed, "Naziv"), "Popravljena");
    EXPECT_EQ(vDb("naziv", "0001"), "Prva");
    // A click on another row of the grid is the grid's own move: its message, and the cursor stays.
    sp::pocistiZgodovino();
    klikCelice(*w, 1, 1);
    ASSERT_EQ(sp::zgodovina().size(), 1) << sporocila().toStdString();
    EXPECT_TRUE(sp::zgodovina().first().besedilo.startsWith("Napaka pri vnosu!  "));
    EXPECT_TRUE(sp::zgodovina().first().besedilo.contains("partner zaklenjen"));
    EXPECT_EQ(sp::zgodovina().first().naslov, "Tabela");
    EXPECT_EQ(w->Tabela->currentIndex().row(), 0);
    EXPECT_EQ(w->rs()->text("idepa"), "0001");
    EXPECT_EQ(besedilo(ed, "Naziv"), "Popravljena");
    // Once the database takes it, the same arrow saves the change and moves on without a word.
    testsupport::naDatoteki(cn()).execute("DROP TRIGGER zaklenjen");
    sp::pocistiZgodovino();
    QTest::mouseClick(w->Adoc1->findChild<QToolButton *>("naslednji"), Qt::LeftButton);
    testpomoc::pump();
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(vDb("naziv", "0001"), "Popravljena");
    EXPECT_EQ(w->rs()->text("idepa"), "0002");
    EXPECT_EQ(besedilo(ed, "Naziv"), "Druga");
}

// A new partner keeps "<auto>" and group A (counter "0007"): saved as "0008".
TEST_F(Urejevalnik, NovPartnerDobiStevilko)
{
    Sifrant &w = odpri("sifStranke");
    frmVStranke *ed = nov(w);
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(besedilo(ed, "Idepa"), "<auto>");
    EXPECT_EQ(ed->windowTitle(), "VNOS PODATKOV ");
    EXPECT_TRUE(w.property("Vazur").toBool());
    vpisi(ed, "Naziv", "  nova banka d.d.");
    vpisi(ed, "skupina", "a");
    vstopi(ed, "Naziv1");
    EXPECT_EQ(besedilo(ed, "Naziv"), "Nova banka d.d.");
    EXPECT_EQ(besedilo(ed, "skupina"), "A");
    EXPECT_EQ(ed->windowTitle(), "VNOS PODATKOV  - Skupina: A Banke");
    vpisi(ed, "Email", "   ");
    vstopi(ed, "Oznaka");
    prilega(*ed);
    posnetek(*ed, "frmVStranke_Osnovni");
    klikni(ed, "Dodaj");
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(vDb("naziv", "0008"), "Nova banka d.d.");
    EXPECT_TRUE(cn().scalar("SELECT Zavezanec FROM partner WHERE idepa = '0008'").toBool())
        << "a Null payer becomes true";
    EXPECT_EQ(vDb("email", "0008"), " ");
    EXPECT_EQ(zadnji("A"), "0008");
    EXPECT_EQ(stevilo("<auto>"), 0);
    EXPECT_EQ(ed->windowTitle(), "AŽURIRANJE PODATKOV");
    EXPECT_TRUE(static_cast<QLineEdit *>(ed->polje("Idepa"))->isReadOnly());
    EXPECT_EQ(besedilo(ed, "Idepa"), "0008");
    EXPECT_FALSE(ed->Novi);
    EXPECT_FALSE(partners::novVnos(w));
    EXPECT_TRUE(w.Gumbi->isEnabled());
    ed->SSTab1->setCurrentIndex(2);
    posnetek(*ed, "frmVStranke_Dodatno");
    klikni(ed, "Zapri");
    EXPECT_EQ(app::Okna::odprto("frmVStranke"), nullptr);
    EXPECT_FALSE(w.property("Vazur").toBool());
    EXPECT_EQ(w.model()->steviloZapisov(), 1);
}

TEST_F(Urejevalnik, PotEnterInVelikaZacetnica)
{
    partner("0001", "Prva", "A");
    frmVStranke *ed = uredi(0);
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->windowTitle(), "AŽURIRANJE PODATKOV ");
    vstopi(ed, "Naziv");
    QStringList pot{"Naziv"};
    for (int i = 0; i < 28; ++i) {
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        QWidget *f = QApplication::focusWidget();
        while (f && !ed->polje(f->objectName()) && f->parentWidget())
            f = f->parentWidget();
        pot << (f ? f->objectName() : QString("?"));
    }
    EXPECT_EQ(pot.join(","),
              "Naziv,skupina,Naziv1,Konos1,Funkcija1,Konos2,Funkcija2,Konos3,Funkcija3,Ulica,DRZ,"
              "Drzava,PostneStevilke,ImeKraja,Valuta,Ziro,Davst,Zavezanec,iracdavcna,TRK,Telefon1,"
              "Telefon2,Telefon3,Sektor,Fax,Email,Oznaka,Opismemo,Opismemo");
    struct Primer {
        const char *vhod, *izhod;
    } primeri[] = {{"  nova ", "Nova"}, {" ", " "}, {"", ""}, {"čebela", "Čebela"}, {"a", "A"}, {"Že", "Že"}};
    for (const Primer &p : primeri) {
        QString t = QString::fromUtf8(p.vhod);
        EXPECT_EQ(frmVStranke::velika_zacetnica(t), QString::fromUtf8(p.izhod)) << p.vhod;
    }
    // Codes are typed in capitals.
    vpisi(ed, "Davst", "si12š");
    EXPECT_EQ(besedilo(ed, "Davst"), "SI12Š");
}

TEST_F(Urejevalnik, PostnaStevilka)
{
    partner("0001", "Prva", "A");
    frmVStranke *ed = uredi(0);
    ASSERT_NE(ed, nullptr);
    vpisi(ed, "PostneStevilke", "1000 ");
    vstopi(ed, "Valuta");
    EXPECT_EQ(besedilo(ed, "ImeKraja"), "Ljubljana");
    // A post office added in the window opened by the button is found the next time.
    QTest::mouseClick(ed->findChild<QToolButton *>("Poste"), Qt::LeftButton);
    EXPECT_EQ(sporocila(), "Funkcija še ni na voljo. [Obvestilo]");
    cn().execute("INSERT INTO kraji (Posta, Kraj) VALUES ('3000', 'Celje')");
    vpisi(ed, "PostneStevilke", "3000");
    vstopi(ed, "Valuta");
    EXPECT_EQ(besedilo(ed, "ImeKraja"), "Celje");
    vpisi(ed, "PostneStevilke", "9999");
    vstopi(ed, "Valuta");
    QWidget *f = QApplication::focusWidget();
    EXPECT_TRUE(f == ed->polje("PostneStevilke") || (f && f->parentWidget() == ed->polje("PostneStevilke")) ||
                GridR::instance().isVisible())
        << "an unknown post code keeps the field and opens its list";
    GridR::instance().close();
}

// Both warnings once per save, with quotes in the typed values.
TEST_F(Urejevalnik, OpozoriliNaDvojnike)
{
    partner("0001", "O'Hara & Šuštar d.o.o.", "A");
    cn().execute("UPDATE partner SET ulica = 'O''Hara & Šuštar 1', kraj = 'Ljubljana', davst = 'SI1''2'");
    Sifrant &w = odpri("sifStranke");
    frmVStranke *ed = nov(w);
    ASSERT_NE(ed, nullptr);
    vpisi(ed, "skupina", "A");
    vpisi(ed, "ImeKraja", "Ljubljana");
    vpisi(ed, "Ulica", "O'Hara & Šuštar 1");
    vstopi(ed, "DRZ");
    vpisi(ed, "Ulica", "O'Hara & Šuštar 1 ");
    vstopi(ed, "DRZ");
    vpisi(ed, "Davst", "SI1'2");
    vstopi(ed, "Zavezanec");
    ASSERT_EQ(sp::zgodovina().size(), 2u) << sporocila().toStdString();
    EXPECT_EQ(sp::zgodovina()[0].besedilo,
              "NA ENAKEM NASLOVU ŽE OBSTAJAJO PARTNERJI: \r\n0001 O'Hara & Šuštar d.o.o.\r\n");
    EXPECT_EQ(sp::zgodovina()[0].naslov, "Opozorilo");
    EXPECT_EQ(sp::zgodovina()[1].besedilo,
              "Z ENAKO DAVČNO ŠTEVILKO ŽE OBSTAJAJO PARTNERJI: \r\n0001 O'Hara & Šuštar d.o.o.\r\n");
    klikni(ed, "Dodaj");
    EXPECT_EQ(vDb("ulica", "0008"), "O'Hara & Šuštar 1");
    vpisi(ed, "Ulica", "O'Hara & Šuštar 1");
    vstopi(ed, "DRZ");
    EXPECT_EQ(sp::zgodovina().size(), 3u) << "after Dodaj the warning comes again";
}

TEST_F(Urejevalnik, LimitIni)
{
    struct Primer {
        bool delovna, programska;
        const char *f2, *f3;
    } primeri[] = {{true, false, "Zapadlo STOP", "Limit STOP"}, {false, true, "Funkcija:", "Funkcija:"}};
    for (const Primer &p : primeri) {
        QDir().mkpath(dir.filePath("prog"));
        QFile::remove(dir.filePath("LIMIT.INI"));
        QFile::remove(dir.filePath("prog/LIMIT.INI"));
        QFile f(dir.filePath(p.delovna ? "LIMIT.INI" : "prog/LIMIT.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        frmVStranke ed;
        auto oznaka = [&ed](const char *polje) {
            for (QLabel *l : ed.findChildren<QLabel *>())
                if (l->buddy() == ed.polje(polje))
                    return l->text();
            return QString();
        };
        EXPECT_EQ(oznaka("Funkcija2"), p.f2);
        EXPECT_EQ(oznaka("Funkcija3"), p.f3);
    }
}

// An older partner file: the fields of missing columns stay unbound.
TEST_F(Urejevalnik, DatotekaBrezStolpcev)
{
    izvedi(
        "DROP INDEX partner__idepa; ALTER TABLE partner RENAME TO star; "
        "CREATE TABLE partner (idepa TEXT(8) COLLATE SL NOT NULL, naziv TEXT(60), naziv1 TEXT(60), "
        "konos1 TEXT(20), konos2 TEXT(20), konos3 TEXT(20), funkcija1 TEXT(20), funkcija2 TEXT(20), "
        "funkcija3 TEXT(20), ulica TEXT(30), posta TEXT(10), kraj TEXT(30), ziro TEXT(60), davst TEXT(25), "
        "telefon1 TEXT(20), telefon2 TEXT(20), telefon3 TEXT(20), fax TEXT(20), email TEXT(40), "
        "Oznaka TEXT(10), opis MEMO, Valuta TEXT(3), skupina TEXT(10), Drzava TEXT(30), Zavezanec YESNO); "
        "CREATE UNIQUE INDEX partner__idepa ON partner (idepa)");
    partner("0001", "Prva", "A");
    frmVStranke *ed = uredi(0);
    ASSERT_NE(ed, nullptr);
    EXPECT_FALSE(ed->findChild<QWidget *>("FrameOddelki")->isEnabled());
    vpisi(ed, "www", "www.primer.si");
    vpisi(ed, "DRZ", "SI");
    vpisi(ed, "Naziv", "Prva banka");
    klikni(ed, "Dodaj");
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(vDb("naziv", "0001"), "Prva banka");
    // Without the column the tab's "Posodobi" says so and writes nothing.
    ed->SSTab1->setCurrentIndex(3);
    klikni(ed, "Command3");
    EXPECT_EQ(sporocila(), "Zapisa ni mogoče shraniti.\r\nTabela partnerjev nima stolpca OBJEKTI. [Napaka]");
}

// Command2 and leaving "oddelki" write nothing for a partner not yet numbered.
TEST_F(Urejevalnik, Command2NaNovemPartnerju)
{
    Sifrant &w = odpri("sifStranke");
    frmVStranke *ed = nov(w);
    ASSERT_NE(ed, nullptr);
    vpisi(ed, "Naziv", "Nova");
    ed->SSTab1->setCurrentIndex(2);
    vpisi(ed, "oddelki", "Prodaja");
    vstopi(ed, "www");
    klikni(ed, "Command2");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 0);
    EXPECT_EQ(sporocila(), "");
    ed->SSTab1->setCurrentIndex(0);
    vpisi(ed, "skupina", "A");
    klikni(ed, "Dodaj");
    EXPECT_EQ(vDb("oddelki", "0008"), "Prodaja");
    EXPECT_EQ(stevilo("<auto>"), 0);
    // On a stored partner Command2 saves at once.
    ed->SSTab1->setCurrentIndex(2);
    vpisi(ed, "oddelki", "Nabava");
    klikni(ed, "Command2");
    EXPECT_EQ(vDb("oddelki", "0008"), "Nabava");
}

TEST_F(Urejevalnik, PreklicVrneVrstico)
{
    partner("0001", "Prva", "A");
    partner("0002", "Druga", "A");
    Sifrant &w = odpri("sifStranke");
    klikCelice(w, 1, 1);
    frmVStranke *ed = nov(w);
    ASSERT_NE(ed, nullptr);
    vpisi(ed, "Naziv", "Opuščena");
    klikni(ed, "Preklici");
    EXPECT_EQ(app::Okna::odprto("frmVStranke"), nullptr);
    EXPECT_EQ(w.rs()->text("idepa"), "0002");
    EXPECT_EQ(w.model()->steviloZapisov(), 2);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 2);
    EXPECT_TRUE(w.Gumbi->isEnabled());
    EXPECT_FALSE(w.property("Vazur").toBool());
    // On an empty list nothing is restored and nothing is said.
    izvedi("DELETE FROM partner");
    w.ponovnoBeri();
    ed = nov(w);
    ASSERT_NE(ed, nullptr);
    ed->close();
    testpomoc::pump();
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 0);
}

TEST_F(Urejevalnik, NapakaKontroleOstane)
{
    Sifrant &w = odpri("sifStranke");
    frmVStranke *ed = nov(w);
    ASSERT_NE(ed, nullptr);
    vpisi(ed, "Naziv", "Brez skupine");
    klikni(ed, "Zapri");
    EXPECT_EQ(sporocila(), "SKUPINA PARTNERJEV MORA BITI DEFINIRANA! [NAPAKA PRI DODAJANJU ZAPISA]");
    EXPECT_NE(app::Okna::odprto("frmVStranke"), nullptr);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 0);
}

} // namespace

namespace
{

// Every save writes the partner file with the number the save issued; a
// failing start is reported and the partner stays saved.
TEST_F(Urejevalnik, ShranjevanjePiseDosDatoteko)
{
    const QString mapa = dir.filePath("dos");
    QDir().mkpath(mapa);
    session.potIni = dir.filePath("rv.ini");
    session.sekcijaFirme = "POTI";
    QFile ini(session.potIni);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[POTI]\r\ndospazur=" + mapa.toUtf8() + "/DOSPR.EXE\r\n");
    ini.close();
    QStringList zagoni;
    bool uspe = true;
    partners::zaganjalnikDos() = [&](const QString &program, const QStringList &arg) {
        zagoni << program + " " + arg.join(" ");
        return uspe;
    };
    Sifrant &w = odpri("sifStranke");
    frmVStranke *ed = nov(w);
    ASSERT_NE(ed, nullptr);
    vpisi(ed, "Naziv", "Šuštar d.o.o.");
    vpisi(ed, "skupina", "A");
    klikni(ed, "Dodaj");
    EXPECT_EQ(sporocila(), "");
    const QByteArray vsebina = testpomoc::bytesOf(mapa + "/DOSPA_1.TXT");
    EXPECT_TRUE(vsebina.startsWith("0008\r\n[u{tar d.o.o.\r\n")) << vsebina.constData();
    EXPECT_EQ(zagoni, QStringList{mapa + "/DOSPR.EXE " + mapa + "/DOSPA_1.TXT"});
    uspe = false;
    vpisi(ed, "Naziv1", "Podružnica");
    klikni(ed, "Zapri");
    EXPECT_TRUE(sporocila().startsWith("Pri zapisu podatkov za DOS aplikacije je prišlo do napake!\r\n"));
    EXPECT_EQ(vDb("naziv1", "0008"), "Podružnica");
    EXPECT_TRUE(QFile::exists(mapa + "/DOSPA_2.TXT"));
    partners::zaganjalnikDos() = [](const QString &p, const QStringList &a) {
        return QProcess::startDetached(p, a);
    };
}

} // namespace

namespace
{

// The tab "Slike,...": the stored pictures and objects shown and kept, dropped files taken in,
// the folder MM\<number> made for the other programs.
TEST_F(Urejevalnik, SlikeInPredmeti)
{
    paths::setProgramFolder(dir.path());
    QDir().mkpath(dir.filePath("MM"));
    partner("0001", "Prva", "A");
    QImage rdeca(4, 3, QImage::Format_RGB32);
    rdeca.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    rdeca.save(&b, "PNG");
    const QByteArray predmet = "{\\object\\objemb{\\*\\objclass SoundRec}{\\*\\objdata 0105000002000000}}";
    const QByteArray shranjeno =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial CE;}}\r\n"
        "\\pard\\f0\\fs20 Logotip {\\pict\\pngblip\\picwgoal600\\pichgoal450 " +
        png.toHex() + "} in zvok " + predmet + "\\par\r\n}\r\n";
    cn().execute("UPDATE partner SET OBJEKTI = ? WHERE idepa = '0001'", {QString::fromLatin1(shranjeno)});
    frmVStranke *ed = uredi(0);
    ASSERT_NE(ed, nullptr);
    ASSERT_EQ(ed->SSTab1->count(), 4);
    EXPECT_EQ(ed->SSTab1->tabText(3), "Slike,...");
    ed->SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(QFileInfo(dir.filePath("MM/0001")).isDir());
    EXPECT_EQ(ed->ORTF->RACTXT->toPlainText().count(QChar(QChar::ObjectReplacementCharacter)), 2);
    auto *namig = ed->findChild<QLabel *>("Label5");
    ASSERT_NE(namig, nullptr);
    EXPECT_EQ(namig->text(), "Uvozi slike, zvočne izseke, besedila,... z metodo povleči in spusti.");
    prilega(*ed);
    posnetek(*ed, "frmVStranke_Slike");
    // Saved unchanged: the column keeps its bytes.
    klikni(ed, "Dodaj");
    EXPECT_EQ(vDb("OBJEKTI", "0001").toLatin1(), shranjeno);
    // A dropped text and picture; "Posodobi" stores them beside the kept object.
    QFile t(dir.filePath("opomba.txt"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("Opomba");
    t.close();
    ed->ORTF->RACTXT->moveCursor(QTextCursor::End);
    EXPECT_TRUE(ed->ORTF->vstaviDatoteko(t.fileName()));
    klikni(ed, "Command3");
    EXPECT_EQ(sporocila(), "");
    const QString zapisano = vDb("OBJEKTI", "0001");
    EXPECT_TRUE(zapisano.contains("Opomba"));
    EXPECT_TRUE(zapisano.contains(QString::fromLatin1(predmet)));
    EXPECT_TRUE(zapisano.contains("\\pngblip"));
    paths::setProgramFolder(QString());
}

// A sound clip dropped on the tab "Slike,..." as the desktop drops a file is stored with the partner as
// an embedded object, byte for byte; a double-click on it in the reopened editor hands a private copy
// to the desktop's player.
TEST_F(Urejevalnik, ZvocniIzsekShranjenInPredvajan)
{
    partner("0001", "Prva", "A");
    // A short WAV: 8-bit mono PCM at 8000 Hz, every byte value among its samples.
    QByteArray vzorci;
    for (int i = 0; i < 512; ++i)
        vzorci += char(i * 7);
    auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (8 * i)) & 0xFF);
        return b;
    };
    QByteArray wav = "RIFF" + le32(quint32(36 + vzorci.size())) + "WAVEfmt " + le32(16);
    wav += QByteArray("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) + QByteArray("\x01\x00\x08\x00", 4);
    wav += "data" + le32(quint32(vzorci.size())) + vzorci;
    QFile zvok(dir.filePath("pozdrav.wav"));
    ASSERT_TRUE(zvok.open(QIODevice::WriteOnly));
    zvok.write(wav);
    zvok.close();
    QStringList odprte;
    reporting::odpiralnikDokumentov() = [&odprte](const QString &pot) {
        odprte << pot;
        return true;
    };

    frmVStranke *ed = uredi(0);
    ASSERT_NE(ed, nullptr);
    auto naZavihek = [](frmVStranke *e) {
        QTabBar *t = e->SSTab1->tabBar();
        QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(3).center());
        testpomoc::pump();
        EXPECT_EQ(e->SSTab1->currentIndex(), 3);
    };
    naZavihek(ed);
    QTextEdit *besedilo = ed->ORTF->RACTXT;
    QTest::mouseClick(besedilo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(besedilo, "Pozdrav ");
    QMimeData spusceno;
    spusceno.setUrls({QUrl::fromLocalFile(zvok.fileName())});
    const QPoint konec(besedilo->viewport()->width() - 5, besedilo->viewport()->height() - 5);
    QDragEnterEvent vstop(konec, Qt::CopyAction, &spusceno, Qt::LeftButton, {});
    QApplication::sendEvent(besedilo->viewport(), &vstop);
    QDragMoveEvent premik(konec, Qt::CopyAction, &spusceno, Qt::LeftButton, {});
    QApplication::sendEvent(besedilo->viewport(), &premik);
    QDropEvent spust(QPointF(konec), Qt::CopyAction, &spusceno, Qt::LeftButton, {});
    QApplication::sendEvent(besedilo->viewport(), &spust);
    testpomoc::pump();
    EXPECT_EQ(sporocila(), "");
    EXPECT_EQ(besedilo->toPlainText(), QString("Pozdrav ") + QChar(QChar::ObjectReplacementCharacter));
    posnetek(*ed, "frmVStranke_Zvok");
    klikni(ed, "Dodaj");
    EXPECT_EQ(sporocila(), "");
    const QString shranjeno = vDb("OBJEKTI", "0001");
    EXPECT_TRUE(shranjeno.contains("{\\object\\objemb{\\*\\objclass Package}"))
        << shranjeno.left(300).toStdString();
    EXPECT_TRUE(shranjeno.contains("{\\result{\\pict\\pngblip"));
    klikni(ed, "Zapri");
    testpomoc::pump();
    ASSERT_EQ(app::Okna::odprto("frmVStranke"), nullptr);

    // Reopened: the object is there with the file's bytes, and saving again changes nothing.
    ed = uredi(0);
    ASSERT_NE(ed, nullptr);
    naZavihek(ed);
    besedilo = ed->ORTF->RACTXT;
    const int polozaj = besedilo->toPlainText().indexOf(QChar(QChar::ObjectReplacementCharacter));
    ASSERT_GE(polozaj, 0);
    QTextCursor c(besedilo->document());
    c.setPosition(polozaj + 1);
    const auto datoteka = rtf::embeddedFile(rtf::keptBytes(c.charFormat()));
    ASSERT_TRUE(datoteka.has_value());
    EXPECT_EQ(datoteka->name, "pozdrav.wav");
    EXPECT_EQ(datoteka->data, wav);
    klikni(ed, "Dodaj");
    EXPECT_EQ(vDb("OBJEKTI", "0001"), shranjeno);

    // The double-click: a copy only this user can read, with the clip's name and bytes.
    c.setPosition(polozaj);
    QTest::mouseDClick(besedilo->viewport(), Qt::LeftButton, {},
                       besedilo->cursorRect(c).center() + QPoint(8, 0));
    testpomoc::pump();
    EXPECT_EQ(sporocila(), "");
    ASSERT_EQ(odprte.size(), 1);
    const QFileInfo kopija(odprte.first());
    EXPECT_EQ(kopija.fileName(), "pozdrav.wav");
    QFile k(kopija.filePath());
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.readAll(), wav);
    const QFile::Permissions drugi =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(kopija.permissions() & drugi, QFile::Permissions()) << int(kopija.permissions());
    EXPECT_EQ(QFileInfo(kopija.path()).permissions() & drugi, QFile::Permissions());
    EXPECT_FALSE(kopija.filePath().startsWith(dir.path())) << "not beside the company's files";
    reporting::odpiralnikDokumentov() = nullptr;
}

TEST(UrejevalnikMapa, OnlyAPlainNumberNamesAFolderAndOnlyUnderAnExistingMm)
{
    QTemporaryDir d;
    paths::setProgramFolder(d.path());
    EXPECT_EQ(frmVStranke::mapaSlik("0001"), "") << "without MM nothing is made";
    QDir().mkpath(d.filePath("MM"));
    const struct {
        const char *idepa;
        bool mapa;
    } primeri[] = {{"0001", true}, {"123", true},  {"<auto>", false}, {"..", false},
                   {"1/2", false}, {"A12", false}, {"", false},       {"12 ", false}};
    for (const auto &p : primeri)
        EXPECT_EQ(frmVStranke::mapaSlik(p.idepa), p.mapa ? d.filePath(QString("MM/") + p.idepa) : QString())
            << p.idepa;
    paths::setProgramFolder(QString());
}

// Command3 writes nothing for a partner not yet numbered; the save with its check takes the text along.
TEST_F(Urejevalnik, Command3NaNovemPartnerju)
{
    Sifrant &w = odpri("sifStranke");
    frmVStranke *ed = nov(w);
    ASSERT_NE(ed, nullptr);
    vpisi(ed, "Naziv", "Nova");
    ed->SSTab1->setCurrentIndex(3);
    ed->ORTF->RACTXT->setFocus();
    QTest::keyClicks(ed->ORTF->RACTXT, "Logotip");
    klikni(ed, "Command3");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 0);
    EXPECT_EQ(sporocila(), "");
    ed->SSTab1->setCurrentIndex(0);
    vpisi(ed, "skupina", "A");
    klikni(ed, "Dodaj");
    EXPECT_TRUE(vDb("OBJEKTI", "0008").contains("Logotip"));
    EXPECT_EQ(stevilo("<auto>"), 0);
}

class Pogodba : public Urejevalnik
{
protected:
    void pogodba(const char *placnik, const char *naslovnik)
    {
        cn().execute("INSERT INTO pogodbe (IDEPA, placnik, naslovnik, Ulica, posta, Kraj, rokplacila) VALUES "
                     "('0001', ?, ?, 'Stara 1', '2000', 'Maribor', 30)",
                     {placnik ? QVariant(QString::fromUtf8(placnik)) : QVariant(),
                      naslovnik ? QVariant(QString::fromUtf8(naslovnik)) : QVariant()});
    }
    frmVStranke *zavihek()
    {
        frmVStranke *ed = uredi(0);
        if (ed)
            ed->SSTab1->setCurrentIndex(1);
        return ed;
    }
    QString pogodbeniStolpci()
    {
        db::Recordset rs;
        rs.open("SELECT placnik, naslovnik, Ulica, posta, Kraj FROM pogodbe WHERE IDEPA = '0001'", &cn());
        if (rs.eof())
            return "<ni vrstice>";
        QStringList out;
        for (const char *c : {"placnik", "naslovnik", "Ulica", "posta", "Kraj"})
            out << (rs.value(c).isNull() ? QString("<Null>") : rs.text(c));
        return out.join("|");
    }
    QLineEdit *e(frmVStranke *ed, const char *ime) { return ed->findChild<QLineEdit *>(ime); }
    void setUpPartner()
    {
        partner("0001", "Prva d.o.o.", "A");
        cn().execute("UPDATE partner SET ulica = 'Glavna 1', posta = '1000', kraj = 'Ljubljana'");
    }
};

TEST_F(Pogodba, BrezVrsticeNaslovPartnerja)
{
    setUpPartner();
    frmVStranke *ed = zavihek();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->tipNaslova(), 2);
    EXPECT_EQ(e(ed, "Pnaslovnik")->text(), "Prva d.o.o.");
    EXPECT_EQ(e(ed, "Pulica")->text(), "Glavna 1");
    EXPECT_EQ(e(ed, "Pkraj")->text(), "Ljubljana");
    EXPECT_FALSE(e(ed, "Pulica")->isEnabled());
    EXPECT_FALSE(e(ed, "Pplacnik")->isEnabled());
    EXPECT_EQ(ed->findChild<QLabel *>("Pidepa")->text(), "0001");
    prilega(*ed);
    posnetek(*ed, "frmVStranke_Pogodbeni");
    ed->close();
    testpomoc::pump();
    EXPECT_EQ(pogodbeniStolpci(), "<ni vrstice>") << "closing without Posodobi stores nothing";
}

// The three address options as a table: what the fill chooses and what a save leaves.
TEST_F(Pogodba, TriMoznostiNaslova)
{
    setUpPartner();
    struct Primer {
        const char *placnik, *naslovnik;
        int izbrana;    // the option the fill chooses
        int klik;       // the option clicked before the save (-1: none)
        const char *po; // placnik|naslovnik|Ulica|posta|Kraj after the save (option 0's fill already cleared
                        // the address)
    } primeri[] = {
        {"0002", "Naslovnik", 0, -1, "0002||||"},
        {nullptr, "Naslovnik", 1, -1, "|Naslovnik|Stara 1|2000|Maribor"},
        {"0002", nullptr, 0, 1, "||||"},
        {nullptr, "Naslovnik", 1, 2, "||||"},
        {nullptr, nullptr, 2, -1, "||||"},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(std::to_string(p.izbrana) + "/" + std::to_string(p.klik));
        cn().execute("DELETE FROM pogodbe");
        pogodba(p.placnik, p.naslovnik);
        frmVStranke *ed = zavihek();
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->tipNaslova(), p.izbrana);
        if (p.klik >= 0)
            for (QRadioButton *b : ed->findChildren<QRadioButton *>("Tipnaslova"))
                if (b->property("index").toInt() == p.klik)
                    QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(ed->findChild<QPushButton *>("Pposodobi"), Qt::LeftButton);
        EXPECT_EQ(pogodbeniStolpci(), QString::fromUtf8(p.po));
        ed->close();
        testpomoc::pump();
    }
}

TEST_F(Pogodba, DatumiInPonovnoBranje)
{
    setUpPartner();
    pogodba(nullptr, nullptr);
    frmVStranke *ed = zavihek();
    ASSERT_NE(ed, nullptr);
    e(ed, "pdatumpog")->setText("15.03.2024");
    e(ed, "Pzapade")->setText("31.12.");
    e(ed, "Prevoznik")->setText("Pošta Slovenije");
    QTest::mouseClick(ed->findChild<QPushButton *>("Pposodobi"), Qt::LeftButton);
    EXPECT_EQ(cn().scalar("SELECT datumpog FROM pogodbe").toString().left(10), "2024-03-15");
    EXPECT_TRUE(cn().scalar("SELECT zapade FROM pogodbe").isNull()) << "an incomplete date is not written";
    EXPECT_EQ(cn().scalar("SELECT Prevoznik FROM pogodbe").toString(), "Pošta Slovenije");
    // Unsaved changes are not carried over to the next selection of the tab.
    e(ed, "Prevoznik")->setText("Drug");
    ed->SSTab1->setCurrentIndex(0);
    ed->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(e(ed, "Prevoznik")->text(), "Pošta Slovenije");
    e(ed, "Prevoznik")->setText("Tretji");
    QTest::mouseClick(ed->findChild<QPushButton *>("Ppreklici"), Qt::LeftButton);
    EXPECT_EQ(e(ed, "Prevoznik")->text(), "Pošta Slovenije");
}

// The two masked dates typed in the short form ("150324" shows as "15.03.24") are stored as the dates
// they name.
TEST_F(Pogodba, KratkiDatumiSeShranijo)
{
    setUpPartner();
    pogodba(nullptr, nullptr);
    frmVStranke *ed = zavihek();
    ASSERT_NE(ed, nullptr);
    for (const auto &[polje, vneseno] : {std::pair{"pdatumpog", "150324"}, {"Pzapade", "311224"}}) {
        QLineEdit *p = e(ed, polje);
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(4, p->height() / 2));
        p->selectAll();
        QTest::keyClick(p, Qt::Key_Delete);
        p->home(false);
        QTest::keyClicks(p, QString::fromLatin1(vneseno));
    }
    klikni(ed, "Pposodobi");
    EXPECT_EQ(cn().scalar("SELECT datumpog FROM pogodbe").toString().left(10), "2024-03-15");
    EXPECT_EQ(cn().scalar("SELECT zapade FROM pogodbe").toString().left(10), "2024-12-31");
}

// A partner not yet numbered: the contract tab waits for its first save.
TEST_F(Pogodba, NovPartnerBrezPogodbe)
{
    Sifrant &w = odpri("sifStranke");
    frmVStranke *ed = nov(w);
    ASSERT_NE(ed, nullptr);
    ed->SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(ed->SSTab1->widget(1)->isEnabled());
    ed->Pposodobi_Click();
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM pogodbe").toInt(), 0);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM partner").toInt(), 0);
    ed->SSTab1->setCurrentIndex(0);
    vpisi(ed, "Naziv", "Nova");
    vpisi(ed, "skupina", "A");
    klikni(ed, "Dodaj");
    ed->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(ed->SSTab1->widget(1)->isEnabled());
    EXPECT_EQ(ed->findChild<QLabel *>("Pidepa")->text(), "0008");
    e(ed, "Prevoznik")->setText("Kurir");
    ed->Pposodobi_Click();
    EXPECT_EQ(cn().scalar("SELECT IDEPA FROM pogodbe").toString(), "0008");
    EXPECT_EQ(stevilo("<auto>"), 0);
}

} // namespace

namespace
{

TEST(IzbirnikStroskovnegaMesta, Filtri)
{
    struct Primer {
        const char *vpis, *filter, *sort;
    } primeri[] = {{"12", "STRM >='12' ", "STRM"},
                   {"Ra", "opis >='Ra' ", "opis"},
                   {"#Ra", "STRM >='Ra' ", "STRM"},
                   {"?12", "opis >='12' ", "opis"},
                   {"  ", "", ""},
                   {"O'R", "opis >='O''R' ", "opis"}};
    for (const Primer &p : primeri) {
        const partners::FilterIzbire f = partners::filterStroskovnegaMesta(QString::fromUtf8(p.vpis));
        EXPECT_EQ(f.filter, QString::fromUtf8(p.filter)) << p.vpis;
        EXPECT_EQ(f.sort, QString::fromUtf8(p.sort)) << p.vpis;
    }
}

TEST_F(Pogodba, IzbirnikiInPosta)
{
    setUpPartner();
    partner("0012", "Plačnik d.d.", "A");
    pogodba(nullptr, "Naslovnik");
    frmVStranke *ed = zavihek();
    ASSERT_NE(ed, nullptr);
    ASSERT_EQ(ed->tipNaslova(), 1);
    auto *posta = ed->findChild<QComboBox *>("Pposta");
    ASSERT_NE(posta, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(ed));
    posta->setFocus(Qt::MouseFocusReason);
    posta->setEditText("1000");
    e(ed, "Prevoznik")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(e(ed, "Pkraj")->text(), "Ljubljana");
    posta->setFocus(Qt::MouseFocusReason);
    posta->setEditText("9999");
    e(ed, "Prevoznik")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(GridR::instance().isVisible()) << "an unknown post code opens the list";
    GridR::instance().close();
    testpomoc::pump();
    // The payer's picker, under option 0.
    for (QRadioButton *b : ed->findChildren<QRadioButton *>("Tipnaslova"))
        if (b->property("index").toInt() == 0)
            QTest::mouseClick(b, Qt::LeftButton);
    auto *placnik = ed->findChild<QComboBox *>("Pplacnik");
    ASSERT_TRUE(placnik->isEnabled());
    placnik->setEditText("A 0012");
    placnik->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(placnik, Qt::Key_Down);
    ASSERT_TRUE(GridR::instance().isVisible());
    ASSERT_NE(GridR::instance().rs, nullptr);
    EXPECT_EQ(GridR::instance().rs->filter(), "Skupina LIKE '*A*' and Šifra >='0012' ");
    EXPECT_EQ(GridR::instance().rs->text("Šifra"), "0012");
    GridR::instance().close();
    testpomoc::pump();
    EXPECT_EQ(sporocila(), "");
}

} // namespace

namespace
{

// Typed into the contract tab's pickers and opened with Down: "A  12" searches names in group A,
// "10a" searches places; a post code searches post codes.
TEST_F(Pogodba, IzbirnikaPoVpisanemBesedilu)
{
    setUpPartner();
    partner("0012", "Plačnik d.d.", "A");
    partner("0013", "12 ur d.o.o.", "A");
    cn().execute("INSERT INTO kraji (Posta, Kraj) VALUES ('1050', '10a naselje')");
    pogodba(nullptr, "Naslovnik");
    frmVStranke *ed = zavihek();
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(ed));
    // The post code under "Račun poslati na naslov:", the payer under the payer's option.
    const struct {
        int moznost;
        const char *polje, *vpis, *filter, *prva;
    } primeri[] = {
        {1, "Pposta", "10a", "kraj >='10a' ", "1050"},
        {1, "Pposta", "1000", "Pošta >='1000' ", "1000"},
        {0, "Pplacnik", "A  12", "Skupina LIKE '*A*' and NAZIV >='12' ", "0013"},
        {0, "Pplacnik", "A 0012", "Skupina LIKE '*A*' and Šifra >='0012' ", "0012"},
    };
    for (const auto &p : primeri) {
        for (QRadioButton *b : ed->findChildren<QRadioButton *>("Tipnaslova"))
            if (b->property("index").toInt() == p.moznost && !b->isChecked())
                QTest::mouseClick(b, Qt::LeftButton);
        auto *c = ed->findChild<QComboBox *>(p.polje);
        ASSERT_NE(c, nullptr) << p.polje;
        ASSERT_TRUE(c->isEnabled()) << p.polje;
        QTest::mouseClick(c->lineEdit(), Qt::LeftButton, {}, QPoint(4, c->lineEdit()->height() / 2));
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), p.vpis);
        ASSERT_EQ(c->currentText(), p.vpis);
        QTest::keyClick(c, Qt::Key_Down);
        ASSERT_TRUE(GridR::instance().isVisible()) << p.vpis;
        ASSERT_NE(GridR::instance().rs, nullptr);
        EXPECT_EQ(GridR::instance().rs->filter(), QString::fromUtf8(p.filter)) << p.vpis;
        if (QString::fromUtf8(p.vpis) == "A  12") {
            EXPECT_TRUE(testpomoc::posnemiNaZaslonu(&GridR::instance(), "Pplacnik_skupina_ime.png"));
        }
        EXPECT_EQ(GridR::instance().rs->text(QString::fromUtf8(p.polje) == "Pposta" ? "Pošta" : "Šifra"),
                  p.prva)
            << p.vpis;
        GridR::instance().close();
        testpomoc::pump();
    }
}

} // namespace
