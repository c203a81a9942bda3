#include "Okna.h"
#include "Paths.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "XmlFixture.h"
#include "frmOXML.h"
#include "text/RWINI1.h"
#include "ui/Frmstatus.h"
#include "ui/Sporocilo.h"
#include "ui/frmBrowser.h"
#include "ui/zub_forme.h"
#include "zub_edavki.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace reporting;
using testrep::beri;
using testrep::pisi;
using testrep::q;
namespace sp = rv::sporocilo;

namespace
{

class FrmOXMLTest : public testrep::XmlFixture
{
protected:
    void SetUp() override
    {
        XmlFixture::SetUp();
        QDir().mkpath(dir.filePath("win"));
        paths::setWindowsFolder(dir.filePath("win"));
        const QString zub = dir.filePath("ZUBSIF.MDB");
        testsupport::createDatabase(zub, {"CREATE TABLE maticni (Naziv TEXT, Kraj TEXT, pottkdis TEXT)",
                                          "INSERT INTO maticni VALUES ('Podjetje', 'Ljubljana', '" +
                                              dir.filePath("izmenjava") + "/TKDIS.TXT')"});
        seja.cnZub = std::make_shared<db::Connection>();
        seja.cnZub->openFile(zub);
        seja.delovniImenik = dir.path() + "/";
        const QString podatki = QStringLiteral(RV_TEST_DATA_DIR);
        for (const char *ime : {"XML_TEST.INI", "XML_TEST.XDF"})
            ASSERT_TRUE(QFile::copy(podatki + "/" + ime, dir.filePath(ime))) << ime;
        definicija("XML_TEST2.INI", "[Ime]\r\nimeizpisa=Drugi\r\n[NASTAVITVE]\r\nimexdf=XML_T2.XDF\r\n");
        PAR = {QVariant(q("Obračun")), QVariant(QDate(2024, 1, 31)), QVariant()};
        // The mail transport: a script that takes the message; the desktop's composer: one that notes
        // its arguments.
        posta = skripta("posta.sh", "cat > \"$(dirname \"$0\")/poslano.txt\"\n");
        seja.potIni = dir.filePath("rv.ini");
        RWINI1::pisiIniNiz("PROGRAM", "sendmail", seja.potIni, posta);
        zubs::nastaviPostniProgram(
            skripta("sestavi.sh", "echo \"$@\" > \"$(dirname \"$0\")/sestavljeno.txt\"\n"), 60000);
        sp::nastaviScenarij({[](const sp::Zahteva &) { return sp::Ok; }, {}});
        sp::pocistiZgodovino();
        // The browser the written file is shown in, registered as the program registers it.
        app::Okna::registrirajZVhodom("frmBrowser",
                                      [] { return app::Okna::zVhodom(&frmBrowser::instance()); });
    }
    void TearDown() override
    {
        delete okno.data();
        frmBrowser::instance().close();
        app::Okna::pocistiRegister();
        zubs::nastaviPostniProgram(QString());
        sp::ponastaviScenarij();
    }
    frmOXML &odpri(const QString &ime)
    {
        okno = new frmOXML;
        okno->ImeIzpisa = ime;
        okno->Rs0 = std::shared_ptr<db::Recordset>(std::shared_ptr<void>(), &rs0); // the fixture's own
        okno->Parametri = PAR;
        // Clicked and typed into once the window manager has made it the active window.
        EXPECT_TRUE(testpomoc::pokaziAktivno(okno.data()));
        return *okno;
    }
    QString sporocila() const
    {
        QStringList out;
        for (const auto &z : sp::zgodovina())
            out << z.besedilo + " [" + z.naslov + "]";
        return out.join(" | ");
    }
    bool poslano() const { return QFile::exists(dir.filePath("poslano.txt")); }
    QString skripta(const QString &ime, const QByteArray &telo)
    {
        const QString pot = dir.filePath(ime);
        pisi(pot, "#!/bin/sh\n" + telo);
        QFile::setPermissions(pot, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return pot;
    }

    rv::Session::Scope scope{seja};
    QPointer<frmOXML> okno;
    QString posta;
};

TEST_F(FrmOXMLTest, WritesTheReturnFromTheFirstVariantAndShowsIt)
{
    frmOXML &w = odpri("XML_TEST");
    ASSERT_EQ(w.Combotip->count(), 2);
    EXPECT_EQ(w.Combotip->itemText(0), q("Preizkusni obračun"));
    EXPECT_EQ(w.Combotip->itemText(1), "Drugi");
    EXPECT_EQ(w.XMLpot->text(), dir.filePath("izmenjava") + "/");
    EXPECT_EQ(w.XMLime->text(), "TEST.XML");
    EXPECT_EQ(w.Mailsubject, q("E račun"));
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w.grab().save(testpomoc::slike() + "/frmOXML.png"));

    QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(okno.isNull()) << "the window closes after writing";
    const QString izhod = dir.filePath("izmenjava/TEST.XML");
    EXPECT_EQ(beri(izhod), beri(QStringLiteral(RV_TEST_DATA_DIR) + "/XML_TEST.golden.xml"));
    EXPECT_TRUE(frmBrowser::instance().isVisible());
    EXPECT_EQ(frmBrowser::instance().StartingAddress, izhod);
    EXPECT_EQ(sporocila(), "");
    // The folder shown and the variant chosen are remembered.
    EXPECT_EQ(RWINI1::citajIni("Frmoxml", "xmlpot", zub::datotekaForm()), dir.filePath("izmenjava") + "/");
    EXPECT_EQ(RWINI1::citajIni("Frmoxml", "imeizpisa", zub::datotekaForm()), "XML_TEST.INI");
}

// The file goes at once through the mail transport; where the computer has none, the operator is told
// and may send it from the desktop's composer; a refusal is told with the transport's own words.
TEST_F(FrmOXMLTest, MailsTheWrittenFileWhenAsked)
{
    struct Primer {
        const char *ime;
        QString prenos;
        int odgovor;
        QString sporocilo;
        bool poslano, sestavljeno;
        bool prekini = false; // the operator presses "Prekini" of the progress window
    };
    const QString brez = dir.filePath("ni-prenosa");
    const QString vprasanje =
        q("Pošte ni mogoče poslati: na tem računalniku ni poštnega prenosa (") + brez +
        q(").\rUkaz prenosa je nastavitev sendmail v razdelku [PROGRAM] datoteke rv.ini."
          "\r\rOdprem sporočilo s priloženo datoteko v namiznem poštnem programu?");
    const Primer primeri[] = {
        {"sent", posta, sp::Ok, q("Datoteka TEST.XML je poslana po E pošti na naslov davki@primer.si."), true,
         false},
        {"no transport, the composer", brez, sp::Da, vprasanje, false, true},
        {"no transport, left", brez, sp::Ne, vprasanje, false, false},
        {"refused", skripta("zavrne.sh", "cat > /dev/null\necho 'Recipient address rejected' >&2\nexit 1\n"),
         sp::Ok,
         q("Datoteke ni bilo mogoče poslati po E pošti.\rPoštni prenos je zavrnil sporočilo (izhod 1).\r"
           "Recipient address rejected"),
         false, false},
        // A transport that took the message and hangs: the window repaints, the operator cancels, and
        // is told the message was taken, so that he does not send it twice.
        {"taken, then hangs",
         skripta("visi.sh", "cat > \"$(dirname \"$0\")/poslano.txt\"\ntouch \"$(dirname "
                            "\"$0\")/visi\"\nsleep 600 &\nwait\n"),
         sp::Ok,
         q("Poštni prenos je sporočilo prevzel, ni pa potrdil, da ga je poslal (pošiljanje je preklicano). "
           "Preden ga pošljete znova, preverite, ali je prispelo."),
         true, false, true},
    };
    for (const Primer &pr : primeri) {
        SCOPED_TRACE(pr.ime);
        QFile::remove(dir.filePath("poslano.txt"));
        QFile::remove(dir.filePath("sestavljeno.txt"));
        RWINI1::pisiIniNiz("PROGRAM", "sendmail", seja.potIni, pr.prenos);
        const int odgovor = pr.odgovor;
        sp::nastaviScenarij({[odgovor](const sp::Zahteva &) { return odgovor; }, {}});
        sp::pocistiZgodovino();
        frmOXML &w = odpri("XML_TEST");
        QTest::mouseClick(w.Check1, Qt::LeftButton);
        QTest::mouseClick(w.Eposta, Qt::LeftButton);
        QTest::keyClicks(w.Eposta, "davki@primer.si");
        QElapsedTimer ura;
        ura.start();
        // The operator presses "Prekini" once the transport hangs.
        QFile::remove(dir.filePath("visi"));
        QTimer gleda;
        QObject::connect(&gleda, &QTimer::timeout, [&] {
            Frmstatus *st = testpomoc::napredek();
            if (!QFile::exists(dir.filePath("visi")) || !st)
                return;
            gleda.stop();
            QTest::mouseClick(st->Command1, Qt::LeftButton);
        });
        if (pr.prekini)
            gleda.start(100);
        QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_LT(ura.elapsed(), 60000) << "the cancel ends it (the transport's own limit is two minutes)";
        EXPECT_EQ(testpomoc::napredek(), nullptr);
        const QString prvo = sp::zgodovina().isEmpty() ? QString() : sp::zgodovina().first().besedilo;
        EXPECT_EQ(prvo, pr.sporocilo);
        EXPECT_EQ(sp::zgodovina().size(), 1);
        EXPECT_EQ(poslano(), pr.poslano);
        if (pr.poslano) {
            const QByteArray m = beri(dir.filePath("poslano.txt"));
            EXPECT_TRUE(m.contains("To: davki@primer.si")) << m.constData();
            EXPECT_TRUE(m.contains("filename=TEST.XML")) << m.constData();
            EXPECT_TRUE(m.contains("Subject: E =?UTF-8?")) << m.constData();
        }
        const QByteArray sestavljeno = beri(dir.filePath("sestavljeno.txt"));
        EXPECT_EQ(QFile::exists(dir.filePath("sestavljeno.txt")), pr.sestavljeno);
        if (pr.sestavljeno) {
            EXPECT_TRUE(sestavljeno.contains("--attach " + dir.filePath("izmenjava/TEST.XML").toUtf8()))
                << sestavljeno.constData();
            EXPECT_TRUE(sestavljeno.contains("mailto:davki@primer.si")) << sestavljeno.constData();
        }
        EXPECT_TRUE(okno.isNull()) << "the window closes after writing";
        EXPECT_FALSE(frmBrowser::instance().isVisible());
    }
}

// A run that wrote nothing or failed neither mails nor shows a file, and an
// earlier file of that name stays as it was.
TEST_F(FrmOXMLTest, NoFileNoMail)
{
    struct Primer {
        const char *ime, *definicija, *predloga, *sporocilo;
        bool ostaneOdprto;
    };
    const Primer primeri[] = {
        {"missing template", "[NASTAVITVE]\r\nimexdf=NI.XDF\r\nimexml=T.XML\r\n", nullptr,
         "Manjka datoteka z definicij XML poročila (.XDF). %1NI.XDF [Napaka]", true},
        {"template error", "[NASTAVITVE]\r\nimexdf=X.XDF\r\nimexml=T.XML\r\n[RS]\r\nRSNUM=1\r\nRS1=RS0\r\n",
         "a\r\n<!#RS1.MOVENEXT#>\r\n<!#RS1.MOVENEXT#>\r\n<!#RS1.MOVENEXT#>\r\n",
         "Med pripravo poročila je prišlo do napake: ", false},
        {"empty loop",
         "[NASTAVITVE]\r\nimexdf=X.XDF\r\nimexml=T.XML\r\n[RS]\r\nRS(0)=LOOP\r\n"
         "SQL01=SELECT * FROM DELAVCI WHERE ID=0\r\nCN0=CNRV\r\n",
         "a\r\n", "Ni podatkov za zapis; datoteka ni bila zapisana.", false},
        {"preparation error",
         "[NASTAVITVE]\r\nimexdf=X.XDF\r\nimexml=T.XML\r\n[RS]\r\nRSNUM=1\r\n"
         "SQL11=SELECT * FROM NIMA\r\nCN1=CNRV\r\n",
         "a\r\n", "MED PRIPRAVO PODATKOV JE PRIŠLO DO NAPAKE! []", false},
    };
    for (const Primer &pr : primeri) {
        QFile::remove(dir.filePath("poslano.txt"));
        definicija("XML_N.INI", pr.definicija);
        if (pr.predloga)
            pisi(dir.filePath("X.XDF"), pr.predloga);
        QDir().mkpath(dir.filePath("izmenjava"));
        pisi(dir.filePath("izmenjava/T.XML"), "staro");
        sp::pocistiZgodovino();
        frmOXML &w = odpri("XML_N");
        w.Check1->setChecked(true);
        w.Eposta->setText("davki@primer.si");
        QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(sporocila().startsWith(q(pr.sporocilo).replace("%1", seja.potIzpisi)))
            << pr.ime << ": " << sporocila().toStdString();
        EXPECT_FALSE(poslano()) << pr.ime;
        EXPECT_EQ(beri(dir.filePath("izmenjava/T.XML")), QByteArray("staro")) << pr.ime;
        EXPECT_EQ(!okno.isNull(), pr.ostaneOdprto) << pr.ime;
        delete okno.data();
    }
    EXPECT_FALSE(frmBrowser::instance().isVisible());
}

// A file that cannot be created names the system's reason, and the window stays open with the
// folder, the name and the mail choice as typed: another folder can be tried at once.
TEST_F(FrmOXMLTest, AFileThatCannotBeCreatedNamesTheReasonAndKeepsTheWindow)
{
    pisi(dir.filePath("datoteka"), "ni mapa");
    frmOXML &w = odpri("XML_TEST");
    QTest::mouseClick(w.Check1, Qt::LeftButton);
    QTest::mouseClick(w.Eposta, Qt::LeftButton);
    QTest::keyClicks(w.Eposta, "davki@primer.si");
    const QString slaba = dir.filePath("datoteka") + "/";
    w.XMLpot->selectAll();
    QTest::keyClicks(w.XMLpot, slaba);
    QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(okno.isNull());
    ASSERT_EQ(sp::zgodovina().size(), 1);
    const QStringList vrstice = sp::zgodovina().first().besedilo.split("\r\n");
    ASSERT_EQ(vrstice.size(), 2) << sporocila().toStdString();
    EXPECT_TRUE(vrstice[0].endsWith(q("Datoteke ") + slaba + q("TEST.XML ni mogoče ustvariti.")))
        << vrstice[0].toStdString();
    // The system's reason, in Slovenian.
    EXPECT_FALSE(vrstice[1].trimmed().isEmpty());
    EXPECT_FALSE(vrstice[1].contains("directory", Qt::CaseInsensitive)) << vrstice[1].toStdString();
    EXPECT_EQ(w.XMLpot->text(), slaba);
    EXPECT_EQ(w.Eposta->text(), "davki@primer.si");
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_FALSE(poslano());
    // Another folder: written and mailed, the window closes.
    sp::pocistiZgodovino();
    w.XMLpot->selectAll();
    QTest::keyClicks(w.XMLpot, dir.filePath("izmenjava") + "/");
    QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(okno.isNull());
    EXPECT_TRUE(poslano());
}

// The exchange folder of the company's data is proposed as it stands, dots and all; only a bare
// name with "." or "," reads as a file name typed without its folder, and the remembered folder
// is proposed instead.
TEST_F(FrmOXMLTest, TheExchangeFolderIsProposedAsItStands)
{
    // The folder the window remembers: typed, then "Preklic".
    frmOXML &prvo = odpri("XML_TEST");
    QTest::mouseClick(prvo.XMLpot, Qt::LeftButton);
    prvo.XMLpot->selectAll();
    QTest::keyClicks(prvo.XMLpot, "/zapomnjena/");
    QTest::mouseClick(prvo.CommandCancel, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(okno.isNull());
    const QString s = dir.path();
    const std::pair<QString, QString> primeri[] = {
        {s + "/place.2014/izmenjava/TKDIS.TXT", s + "/place.2014/izmenjava/"},
        {s + "/a,b/TKDIS.TXT", s + "/a,b/"},
        {"C:\\PLACE.2014\\IZMENJAVA\\TKDIS.TXT", "C:\\PLACE.2014\\IZMENJAVA\\"},
        {"TKDIS.TXT", "/zapomnjena/"},
        {"TKDIS,TXT", "/zapomnjena/"},
        {s + "/izmenjava/TKDIS.TXT", s + "/izmenjava/"},
    };
    for (const auto &[pottkdis, mapa] : primeri) {
        SCOPED_TRACE(pottkdis.toStdString());
        // The company's data as its window stores it.
        seja.cnZub->execute("UPDATE maticni SET pottkdis = ?", {pottkdis});
        frmOXML &w = odpri("XML_TEST");
        // Neither the variant (no "potxml") nor the window's own memory changes the proposal.
        EXPECT_EQ(w.XMLpot->text(), mapa);
        delete okno.data();
    }
}

// A write or a send that runs lets events through: the window asked to close meanwhile stays
// until the run has ended and closes then; nothing reads a window that is gone. Where the computer
// has no transport, the desktop's composer waits the same way, and "Prekini" ends it at once.
TEST_F(FrmOXMLTest, ClosedWhileItWritesOrMailsItClosesWhenTheRunEnds)
{
    const QString visi = dir.filePath("visi");
    const QByteArray obesi = "touch \"$(dirname \"$0\")/visi\"\nsleep 600 &\nwait\n";
    const QString prenos = skripta("visi.sh", "cat > \"$(dirname \"$0\")/poslano.txt\"\n" + obesi);
    zubs::nastaviPostniProgram(skripta("sestavi-visi.sh", obesi), 120000);
    struct Primer {
        const char *ime;
        bool posta;
        QString sporocilo;
        bool program = false;       // the program (or the company) closes: the run is cancelled
        bool sestavljalnik = false; // no transport: the desktop's composer, and it hangs
    };
    const QString naslov = q(" [Zapis v XML formatu]");
    const QString prevzeto =
        q("Poštni prenos je sporočilo prevzel, ni pa potrdil, da ga je poslal (pošiljanje je preklicano). "
          "Preden ga pošljete znova, preverite, ali je prispelo.");
    const QString sestavljalnik =
        q("Pošte ni mogoče poslati: na tem računalniku ni poštnega prenosa (") + dir.filePath("ni-prenosa") +
        q(").\rUkaz prenosa je nastavitev sendmail v razdelku [PROGRAM] datoteke rv.ini."
          "\r\rOdprem sporočilo s priloženo datoteko v namiznem poštnem programu?") +
        naslov +
        q(" | Datoteke ni bilo mogoče poslati po E pošti.\rPošta ni bila poslana: pošiljanje je "
          "preklicano.");
    const Primer primeri[] = {
        {"closed while the file is written", false, ""},
        {"closed while the mail is sent, then cancelled", true, prevzeto},
        {"the program closes while the mail is sent", true, prevzeto, true},
        {"closed while the composer waits, then cancelled", true, sestavljalnik, false, true},
        {"the program closes while the composer waits", true, sestavljalnik, true, true},
    };
    app::Okna::registrirajZVhodom("frmOXML", [] { return app::Okna::zVhodom(new frmOXML); });
    const std::shared_ptr<db::Recordset> zapis(std::shared_ptr<void>(), &rs0);
    for (const Primer &pr : primeri) {
        SCOPED_TRACE(pr.ime);
        QFile::remove(visi);
        QFile::remove(dir.filePath("izmenjava/TEST.XML"));
        RWINI1::pisiIniNiz("PROGRAM", "sendmail", seja.potIni,
                           pr.sestavljalnik ? dir.filePath("ni-prenosa") : prenos);
        // The composer is opened when offered.
        sp::nastaviScenarij(
            {[](const sp::Zahteva &z) { return (z.gumbi & 7) == sp::DaNe ? sp::Da : sp::Ok; }, {}});
        sp::pocistiZgodovino();
        if (pr.program)
            okno =
                qobject_cast<frmOXML *>(app::Okna::odpri("frmOXML", frmOXML::Vhod{"XML_TEST", zapis, PAR}));
        frmOXML &w = pr.program ? *okno : odpri("XML_TEST");
        if (pr.posta) {
            QTest::mouseClick(w.Check1, Qt::LeftButton);
            QTest::mouseClick(w.Eposta, Qt::LeftButton);
            QTest::keyClicks(w.Eposta, "davki@primer.si");
        }
        // The operator closes the window at the first turn of events inside the run (the mail: once
        // the mail program hangs), then presses "Prekini" of the progress window. The events keep
        // turning while the mail program waits.
        bool zaprto = false, zivPoZapiranju = false, videnPoZapiranju = false, prekinjeno = pr.program;
        bool zaprtoMedCakanjem = false, prekinjenoMedCakanjem = false;
        QElapsedTimer odPrekinitve;
        QTimer gleda;
        QObject::connect(&gleda, &QTimer::timeout, [&] {
            // Looked at once per turn, so that the close and the cancel are judged by what they saw.
            const bool caka = QFile::exists(visi); // the mail program has started and waits
            if (!zaprto && (!pr.posta || caka)) {
                zaprto = true;
                zaprtoMedCakanjem = caka;
                odPrekinitve.start();
                if (pr.program)
                    app::Okna::zapriVse();
                else
                    okno->close();
                zivPoZapiranju = !okno.isNull();
                videnPoZapiranju = zivPoZapiranju && okno->isVisible();
            } else if (zaprto && pr.posta && !prekinjeno) {
                if (Frmstatus *st = testpomoc::napredek()) {
                    prekinjeno = true;
                    prekinjenoMedCakanjem = caka;
                    odPrekinitve.start();
                    QTest::mouseClick(st->Command1, Qt::LeftButton);
                }
            }
        });
        gleda.start(pr.posta ? 100 : 0);
        QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
        gleda.stop();
        EXPECT_TRUE(zaprto);
        EXPECT_TRUE(zivPoZapiranju) << "the window stays while its run goes on";
        EXPECT_EQ(videnPoZapiranju, !pr.program);
        if (pr.posta) {
            // The close, and (where the program does not close) the cancel, come while it waits: the
            // events turn while the mail program waits.
            EXPECT_TRUE(zaprtoMedCakanjem) << "closed while the mail program waits";
            EXPECT_EQ(prekinjenoMedCakanjem, !pr.program) << "cancelled while the mail program waits";
            EXPECT_LT(odPrekinitve.elapsed(), 60000)
                << "the cancel ends the wait (its own limit is two minutes)";
        }
        QApplication::processEvents();
        EXPECT_TRUE(okno.isNull()) << "and closes when it has ended";
        EXPECT_EQ(beri(dir.filePath("izmenjava/TEST.XML")),
                  beri(QStringLiteral(RV_TEST_DATA_DIR) + "/XML_TEST.golden.xml"));
        EXPECT_EQ(sporocila(), pr.sporocilo.isEmpty() ? QString() : pr.sporocilo + naslov);
        frmBrowser::instance().close();
    }
    app::Okna::pocistiRegister();
}

// One message per press: while the mail waits for the transport the window's commands are off, and
// a second "Zapiši" neither writes the file again nor starts a second transport.
TEST_F(FrmOXMLTest, ASecondPressWhileTheMailIsSentSendsNothingMore)
{
    const QString stevec = dir.filePath("stevec");
    RWINI1::pisiIniNiz("PROGRAM", "sendmail", seja.potIni,
                       skripta("steje.sh",
                               "echo x >> \"$(dirname \"$0\")/stevec\"\ncat > \"$(dirname "
                               "\"$0\")/poslano.txt\"\n"
                               // It ends once the test has pressed (a minute at most).
                               "for i in $(seq 1200); do [ -e \"$(dirname \"$0\")/pritisnjeno\" ] "
                               "&& break; sleep 0.05; done\n"));
    frmOXML &w = odpri("XML_TEST");
    QTest::mouseClick(w.Check1, Qt::LeftButton);
    QTest::mouseClick(w.Eposta, Qt::LeftButton);
    QTest::keyClicks(w.Eposta, "davki@primer.si");
    bool pritisnjeno = false, omogoceno = true;
    QTimer gleda;
    QObject::connect(&gleda, &QTimer::timeout, [&] {
        if (pritisnjeno || !QFile::exists(stevec) || okno.isNull())
            return;
        pritisnjeno = true;
        omogoceno = okno->Commandtisk->isEnabled() || okno->CommandCancel->isEnabled();
        QTest::mouseClick(okno->Commandtisk, Qt::LeftButton);
        QTest::keyClick(okno.data(), Qt::Key_Return);
        QFile(dir.filePath("pritisnjeno")).open(QIODevice::WriteOnly);
    });
    gleda.start(50);
    QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
    gleda.stop();
    QApplication::processEvents();
    EXPECT_TRUE(pritisnjeno);
    EXPECT_FALSE(omogoceno) << "the commands are off while the mail is sent";
    EXPECT_EQ(beri(stevec), QByteArray("x\n")) << "one transport, one message";
    EXPECT_EQ(sporocila(), q("Datoteka TEST.XML je poslana po E pošti na naslov davki@primer.si. "
                             "[Zapis v XML formatu]"));
    EXPECT_TRUE(okno.isNull());
}

TEST_F(FrmOXMLTest, NameInLowerCaseListsNothing)
{
    frmOXML &w = odpri("xml_test");
    EXPECT_EQ(w.Combotip->count(), 0);
    QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
    EXPECT_EQ(sporocila(), q("Manjka datoteka z definicij XML poročila (.XDF).  [Napaka]"));
    ASSERT_FALSE(okno.isNull());
    w.XMLpot->setText("/drugje/");
    QTest::mouseClick(w.CommandCancel, Qt::LeftButton);
    EXPECT_EQ(RWINI1::citajIni("Frmoxml", "xmlpot", zub::datotekaForm()), "/drugje/");
}

// The folder typed for one company's returns is proposed again in that company only, never in another.
TEST_F(FrmOXMLTest, TheFolderTypedInOneCompanyIsProposedInItAlone)
{
    // Without an exchange folder in the company data the remembered folder is proposed.
    seja.cnZub->execute("UPDATE maticni SET pottkdis = ''");
    seja.sekcijaFirme = "FIRMA1";
    {
        frmOXML &w = odpri("XML_TEST");
        QTest::mouseClick(w.XMLpot, Qt::LeftButton);
        w.XMLpot->selectAll();
        QTest::keyClicks(w.XMLpot, "/drugje/");
        QTest::mouseClick(w.CommandCancel, Qt::LeftButton);
        delete okno.data();
    }
    const struct {
        const char *firma;
        QString mapa;
    } primeri[] = {{"FIRMA2", seja.delovniImenik}, {"POTI", seja.delovniImenik}, {"FIRMA1", "/drugje/"}};
    for (const auto &pr : primeri) {
        SCOPED_TRACE(pr.firma);
        seja.sekcijaFirme = QString::fromLatin1(pr.firma);
        frmOXML &w = odpri("XML_TEST");
        EXPECT_EQ(w.XMLpot->text(), pr.mapa);
        delete okno.data();
    }
}

// Callers hand the writer its run through the window register, never by its class: a new
// window and the one still open (or closed and shown again) take the definition each time.
TEST_F(FrmOXMLTest, TheRegisterHandsEachRunItsDefinition)
{
    app::Okna::registrirajZVhodom("frmOXML", [] { return app::Okna::zVhodom(new frmOXML); });
    auto predaj = [this](const QString &ime, const std::shared_ptr<db::Recordset> &rs) {
        return qobject_cast<frmOXML *>(app::Okna::odpri("frmOXML", frmOXML::Vhod{ime, rs, PAR}));
    };
    const std::shared_ptr<db::Recordset> prvi(std::shared_ptr<void>(), &rs0);
    frmOXML *w = predaj("xml_test", prvi);
    ASSERT_TRUE(w);
    okno = w;
    EXPECT_EQ(w->Combotip->count(), 0);
    EXPECT_EQ(w->Rs0.get(), &rs0);
    EXPECT_EQ(w->Parametri, PAR);

    w->XMLpot->setText("/drugje/");
    EXPECT_EQ(predaj("XML_TEST", prvi), w) << "the open window takes the new run";
    EXPECT_EQ(w->ImeIzpisa, "XML_TEST");
    ASSERT_EQ(w->Combotip->count(), 2) << "the variants are listed once";
    EXPECT_EQ(w->XMLime->text(), "TEST.XML");
    EXPECT_EQ(RWINI1::citajIni("Frmoxml", "xmlpot", zub::datotekaForm()), "/drugje/")
        << "the folder typed is kept as closing keeps it";

    QTest::mouseClick(w->CommandCancel, Qt::LeftButton);
    auto lasten = std::make_shared<db::Recordset>();
    EXPECT_EQ(predaj("XML_TEST", lasten), w);
    EXPECT_EQ(w->Combotip->count(), 2);
    EXPECT_EQ(w->Rs0, lasten);
    EXPECT_EQ(lasten.use_count(), 2) << "the window shares the record handed over";
    delete w;
    EXPECT_EQ(lasten.use_count(), 1) << "and lets it go with the window";
    app::Okna::zapriVse();
    app::Okna::pocistiRegister();
}

// The M-4 definition the program ships, over a year's rows of table m4.
TEST_F(FrmOXMLTest, ShippedM4Definition)
{
    seja.cnRV->execute("CREATE TABLE m4 (LETO INTEGER, Zap INTEGER, regstev TEXT, oznaka TEXT, priimek TEXT, "
                       "ime TEXT, emso TEXT, obdobjeod DATETIME, obdobjedo DATETIME, sturrednodelo REAL, "
                       "stNadur REAL, znesekplacaosnova REAL, znesekprispevek REAL)");
    seja.cnRV->execute("INSERT INTO m4 VALUES (2024, 2, '123', '2', 'Kovač', 'Špela', '0101990500123', "
                       "'2024-01-01', '2024-12-31', 1800, 12.5, 24000.4, 3696.06)");
    seja.cnRV->execute("INSERT INTO m4 VALUES (2024, 1, '123', '1', 'Bric & Co', 'Ana', NULL, "
                       "'2024-03-01', '2024-06-30', 640, 0, 8000, 1232)");
    seja.cnRV->execute(
        "INSERT INTO m4 VALUES (2023, 1, '123', '9', 'Lani', 'X', NULL, NULL, NULL, 0, 0, 0, 0)");
    seja.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    PAR = {QVariant(),  QVariant(q("& LETO=2024")), QVariant(q("5012345678")),
           QVariant(2), QVariant(q("0")),           QVariant(q("50123456782025020701"))};
    frmOXML &w = odpri("XML_M4");
    ASSERT_EQ(w.Combotip->count(), 1);
    EXPECT_EQ(w.XMLime->text(), "XML_M4.XML");
    QTest::mouseClick(w.Commandtisk, Qt::LeftButton);
    EXPECT_EQ(sporocila(), "");
    const QString xml = QString::fromUtf8(beri(dir.filePath("izmenjava/XML_M4.XML")));
    EXPECT_TRUE(xml.startsWith(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<M4 datum=\"" +
        QDate::currentDate().toString("yyyy-MM-dd") +
        "\" kraj=\"Ljubljana\">\r\n<Glava>\r\n<RegStevDajalca>5012345678</RegStevDajalca>\r\n"
        "<SteviloZavarovancev>2</SteviloZavarovancev>\r\n<SifraPrijave>0</SifraPrijave>\r\n"
        "<Paket>50123456782025020701</Paket>\r\n</Glava>\r\n<Zavarovanec>\r\n<Zap>1</Zap>\r\n"))
        << xml.toStdString();
    for (const char *del :
         {"<Priimek>Bric &amp; Co</Priimek>", "<Priimek>Kovač</Priimek>", "<Ime>Špela</Ime>",
          "<ObdobjeOd>2024-03-01</ObdobjeOd>", "<UreNadDelo>12.50</UreNadDelo>", "<Osnova>24000.40</Osnova>"})
        EXPECT_TRUE(xml.contains(q(del))) << del;
    EXPECT_EQ(xml.count("<Zavarovanec>"), 2);
    EXPECT_EQ(xml.count("<UreNadDelo>"), 1) << "no element for zero overtime";
    EXPECT_EQ(xml.count("<EMSO>"), 1) << "an empty value drops its element";
    EXPECT_TRUE(xml.endsWith("</M4>\r\n"));
}

} // namespace
