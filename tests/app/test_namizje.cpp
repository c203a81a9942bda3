// What every window inherits: Qt's texts in Slovenian, the keyboard (Enter on a
// button, Esc, access letters), message boxes of the message service, and a main
// window that tells when no company is open.

#include "AKazalo.h"
#include "AppFixture.h"
#include "FrmOTV.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "UvozPartnerjev.h"
#include "frmLogin.h"
#include "ui/Frmstatus.h"
#include "ui/Namizje.h"
#include "ui/frmBrowser.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using testsupport::AppFixture;
namespace sp = rv::sporocilo;

namespace
{

using testpomoc::pump;

QString posnetek(const QString &ime)
{
    const QString mapa = testpomoc::slike();
    QDir().mkpath(mapa);
    return mapa + "/" + ime;
}

sp::Zahteva zahteva(const QString &besedilo, int gumbi, const QString &naslov)
{
    sp::Zahteva z;
    z.besedilo = besedilo;
    z.gumbi = gumbi;
    z.naslov = naslov;
    return z;
}

QStringList napisiGumbov(const QWidget *w)
{
    QStringList out;
    for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(w))
            out << b->text();
    return out;
}

// ---- Qt's own texts --------------------------------------------------------------

TEST(QtTexts, TheContextMenusAndStandardButtonsAreSlovenian)
{
    ASSERT_FALSE(rv::ui::naloziPrevodeQt().isEmpty()) << "no Slovenian Qt catalogue found";
    const struct {
        const char *kontekst;
        const char *izvirnik;
        QString prevod;
    } primeri[] = {
        {"QLineEdit", "&Undo", "&Razveljavi"},        {"QLineEdit", "Select All", "Izberi vse"},
        {"QWidgetTextControl", "&Copy", "S&kopiraj"}, {"QPlatformTheme", "Cancel", "Prekliči"},
        {"QPlatformTheme", "Open", "Odpri"},          {"QFileDialog", "Look in:", "Išči v:"},
        {"QFileSystemModel", "Name", "Ime"},
    };
    for (const auto &p : primeri)
        EXPECT_EQ(QCoreApplication::translate(p.kontekst, p.izvirnik), p.prevod)
            << p.kontekst << " " << p.izvirnik;

    QLineEdit polje;
    std::unique_ptr<QMenu> meni(polje.createStandardContextMenu());
    QStringList napisi;
    for (QAction *a : meni->actions())
        if (!a->isSeparator())
            napisi << a->text().section('\t', 0, 0);
    EXPECT_TRUE(napisi.contains("&Razveljavi")) << napisi.join('|').toStdString();
    EXPECT_TRUE(napisi.contains("Pri&lepi")) << napisi.join('|').toStdString();

    QDialogButtonBox gumbi(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(gumbi.button(QDialogButtonBox::Cancel)->text(), "Prekliči");
    EXPECT_EQ(gumbi.button(QDialogButtonBox::Ok)->text(), "V redu");
}

TEST(QtTexts, ThePartnerImportFileDialogIsQtsOwnAndSlovenian)
{
    QTemporaryDir dir;
    QFile(dir.filePath("PARTNER.dbf")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("podmapa");
    // The program's locale, as main() sets it: the kinds of files follow it.
    const QLocale prej;
    QLocale::setDefault(QLocale(QLocale::Slovenian, QLocale::Slovenia));
    std::unique_ptr<QFileDialog> d = app::dialogPartnerjev(dir.path());
    EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
    d->resize(760, 460);
    d->show();
    ASSERT_TRUE(testpomoc::pocakajOkno(d.get(), testpomoc::Odziv::Prikazano));
    // The dialog reads the folder on a thread of its own: the kinds of its entries come once it has.
    auto *model = d->findChild<QFileSystemModel *>();
    ASSERT_TRUE(model);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex i = model->index(dir.filePath("podmapa"));
        return i.isValid() && !model->index(i.row(), 2, i.parent()).data().toString().isEmpty();
    }));
    const QStringList napisi = napisiGumbov(d.get());
    EXPECT_TRUE(napisi.contains("&Odpri") || napisi.contains("Odpri")) << napisi.join('|').toStdString();
    EXPECT_TRUE(napisi.contains("Prekliči")) << napisi.join('|').toStdString();
    QStringList oznake;
    for (const QLabel *l : d->findChildren<QLabel *>())
        oznake << l->text();
    EXPECT_TRUE(oznake.contains("Išči v:")) << oznake.join('|').toStdString();
    // The kind of an entry in the detail view: a folder is a "Mapa".
    const QModelIndex mapa = model->index(dir.filePath("podmapa"));
    ASSERT_TRUE(mapa.isValid());
    EXPECT_EQ(model->index(mapa.row(), 2, mapa.parent()).data().toString(), "Mapa");
    EXPECT_TRUE(d->grab().save(posnetek("Uvoz_partnerjev_izbira_datoteke.png")));
    QLocale::setDefault(prej);
}

// ---- Message boxes -----------------------------------------------------------------

TEST(MessageBoxes, IconDefaultButtonAndWidthFollowTheKindOfTheBox)
{
    const struct {
        const char *primer;
        sp::Zahteva z;
        QMessageBox::Icon ikona;
        QString privzeti;
    } primeri[] = {
        {"destructive question", zahteva("Brisanje?", sp::DaNe | sp::Nevarno, "Opozorilo"),
         QMessageBox::Warning, "Ne"},
        {"destructive, three buttons", zahteva("Pretvorba?", sp::DaNePreklici | sp::Nevarno, "Opozorilo"),
         QMessageBox::Warning, "Ne"},
        {"destructive OK/Cancel", zahteva("Res?", sp::OKPreklici | sp::Nevarno, "Pozor!"),
         QMessageBox::Warning, "Prekliči"},
        {"plain question", zahteva("Želiš?", sp::DaNe, ""), QMessageBox::Question, "Da"},
        {"second button asked for", zahteva("Želiš?", sp::DaNe | sp::DrugiPrivzet, ""), QMessageBox::Question,
         "Ne"},
        {"error by its title", zahteva("Ne gre.", sp::OK, "Napaka"), QMessageBox::Critical, "V redu"},
        {"warning by its title", zahteva("Pazi.", sp::OK, "Opozorilo"), QMessageBox::Warning, "V redu"},
        {"named icon wins", zahteva("Konec.", sp::OK | sp::Informacija, "Napaka"), QMessageBox::Information,
         "V redu"},
        {"plain message", zahteva("Vpiši uporabnika!", sp::OK, "Prijava"), QMessageBox::Information,
         "V redu"},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        std::unique_ptr<QMessageBox> box = sp::zgradi(p.z);
        EXPECT_EQ(box->icon(), p.ikona);
        ASSERT_TRUE(box->defaultButton());
        EXPECT_EQ(box->defaultButton()->text(), p.privzeti);
        box->show();
        pump();
        // Room for the whole title beside the decoration's icon and buttons.
        const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
        EXPECT_GE(box->width(), fm.horizontalAdvance(box->windowTitle()) + 100)
            << box->windowTitle().toStdString();
        box->close();
    }
}

TEST(MessageBoxes, ABareEnterOnADestructiveQuestionAnswersNo)
{
    std::unique_ptr<QMessageBox> box =
        sp::zgradi(zahteva("Nadaljevanje bo povzročilo brisanje podatkov do dne: "
                           "31.12.2025. Si prepričan, da želiš nadaljevati?",
                           sp::DaNe | sp::Nevarno, "Opozorilo"));
    box->show();
    ASSERT_TRUE(testpomoc::pocakajOkno(box.get(), testpomoc::Odziv::Prikazano));
    EXPECT_TRUE(box->grab().save(posnetek("Potrditev_brisanja.png")));
    QTest::keyClick(box.get(), Qt::Key_Return);
    pump();
    ASSERT_TRUE(box->clickedButton());
    EXPECT_EQ(box->clickedButton()->property("odgovor").toInt(), int(sp::Ne));
}

TEST(MessageBoxes, TheDatabasesOwnTextStandsOnALineOfItsOwn)
{
    const struct {
        QString opis;
        QString prikaz;
    } primeri[] = {
        {"Podatkovne baze \"/d/RV.MDB\" ni mogoče odpreti: file is not a database",
         "Podatkovne baze \"/d/RV.MDB\" ni mogoče odpreti:\rfile is not a database"},
        {"Podatkovne baze \"C:: x\" ni mogoče najti.", "Podatkovne baze \"C:: x\" ni mogoče najti."},
        {"partner zaklenjen", "partner zaklenjen"},
        {"Konec: ", "Konec: "},
        {"Prva vrstica\rdruga: vrstica", "Prva vrstica\rdruga: vrstica"},
    };
    for (const auto &p : primeri)
        EXPECT_EQ(sp::opisNapake(p.opis), p.prikaz) << p.opis.toStdString();
    EXPECT_EQ(sp::napakaPri(3044, "pri stiskanju baze!", "Baze ni mogoče odpreti: disk I/O error"),
              "Napaka 3044 pri stiskanju baze!\rBaze ni mogoče odpreti:\rdisk I/O error");
}

// ---- Keyboard -------------------------------------------------------------------------

class Keyboard : public AppFixture
{
protected:
    FrmOTV *odpriBrisanje()
    {
        okno = new FrmOTV;
        // Typed into once the window manager has made it the active window.
        EXPECT_TRUE(testpomoc::pokaziAktivno(okno.data()));
        pump();
        return okno.data();
    }
    void TearDown() override
    {
        delete okno.data();
        AppFixture::TearDown();
    }
    QPointer<FrmOTV> okno;
};

TEST_F(Keyboard, KeysInTheDeletionWindowTableOfCases)
{
    const struct {
        const char *primer;
        std::function<QWidget *(FrmOTV *)> fokus;
        int tipka;
        Qt::KeyboardModifiers mod;
        std::function<void(FrmOTV *, const QString &datumPrej)> preveri;
    } primeri[] = {
        {"Enter on the focused Potrditev asks the question", [](FrmOTV *w) { return w->OKButton; },
         Qt::Key_Return, Qt::NoModifier,
         [](FrmOTV *w, const QString &) {
             ASSERT_EQ(sp::zgodovina().size(), 1);
             EXPECT_TRUE(sp::zgodovina()[0].besedilo.startsWith("Nadaljevanje bo povzročilo brisanje"));
             EXPECT_TRUE(sp::zgodovina()[0].gumbi & sp::Nevarno);
             EXPECT_TRUE(w->isVisible());
         }},
        {"Enter of the keypad does the same", [](FrmOTV *w) { return w->OKButton; }, Qt::Key_Enter,
         Qt::KeypadModifier, [](FrmOTV *, const QString &) { EXPECT_EQ(sp::zgodovina().size(), 1); }},
        {"Alt+M neither types nor wipes the date", [](FrmOTV *w) { return w->Mdatumotv; }, Qt::Key_M,
         Qt::AltModifier,
         [](FrmOTV *w, const QString &prej) {
             EXPECT_EQ(w->Mdatumotv->text(), prej);
             EXPECT_TRUE(w->isVisible());
             EXPECT_TRUE(sp::zgodovina().isEmpty());
         }},
        {"Alt+digit neither", [](FrmOTV *w) { return w->Mdatumotv; }, Qt::Key_5, Qt::AltModifier,
         [](FrmOTV *w, const QString &prej) { EXPECT_EQ(w->Mdatumotv->text(), prej); }},
        {"Esc in the date answers Prekliči", [](FrmOTV *w) { return w->Mdatumotv; }, Qt::Key_Escape,
         Qt::NoModifier, [](FrmOTV *, const QString &) { EXPECT_TRUE(sp::zgodovina().isEmpty()); }},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        sp::pocistiZgodovino();
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ne); }, {}});
        FrmOTV *w = odpriBrisanje();
        QWidget *f = p.fokus(w);
        f->setFocus();
        pump();
        ASSERT_TRUE(f->hasFocus());
        const QString prej = w->Mdatumotv->text();
        QTest::keyClick(f, Qt::Key(p.tipka), p.mod);
        pump();
        if (p.tipka == Qt::Key_Escape) {
            EXPECT_TRUE(okno.isNull() || !okno->isVisible()) << "Esc closes the window";
        } else {
            p.preveri(w, prej);
        }
        delete okno.data();
    }
}

TEST_F(Keyboard, AltWithTheAccessLetterReachesItsControl)
{
    testsupport::createCompanyDatabases(program);
    session.cnZub = std::make_shared<db::Connection>();
    session.cnZub->openFile(program + "/ZUBSIF.MDB");
    session.cnZub->execute(
        "INSERT INTO uporabniki (uporabnik, geslo, nivo, tip) VALUES ('Ana', '', '00', 'RV')");
    session.kodaPrograma = "RV";
    frmLogin login;
    ASSERT_TRUE(testpomoc::pokaziAktivno(&login));
    login.txtPassword->setFocus();
    pump();
    QTest::keyClick(login.txtPassword, Qt::Key_U, Qt::AltModifier);
    pump();
    EXPECT_TRUE(login.txtUserName->hasFocus());
    EXPECT_TRUE(login.txtPassword->text().isEmpty());
    EXPECT_TRUE(login.txtUserName->text().isEmpty());
    // A letter that no caption carries types nothing either.
    QTest::keyClick(login.txtUserName, Qt::Key_Q, Qt::AltModifier);
    pump();
    EXPECT_TRUE(login.txtUserName->text().isEmpty());
    // The login is a dialog: no minimise or maximise, Esc answers Prekliči.
    EXPECT_FALSE(login.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(login.grab().save(posnetek("frmLogin.png")));
    QTest::keyClick(login.txtUserName, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), int(QDialog::Rejected));
}

TEST_F(Keyboard, TheLoginsMessageShowsItsWholeTitle)
{
    std::unique_ptr<QMessageBox> box = sp::zgradi(zahteva("Vpiši uporabnika!", sp::OK, "Prijava"));
    box->show();
    ASSERT_TRUE(testpomoc::pocakajOkno(box.get(), testpomoc::Odziv::Prikazano));
    EXPECT_GE(box->width(),
              QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance("Prijava") + 100);
    EXPECT_TRUE(box->grab().save(posnetek("Prijava_sporocilo.png")));
}

TEST(ProgressWindow, ItsLabelsStayInside)
{
    Frmstatus w;
    w.setWindowTitle("Obračun 31.12.2025");
    w.Label1->setText("Ime datoteke: /home/uporabnik/plače/izvozi/rekapitulacija_december_2025.csv");
    w.show();
    ASSERT_TRUE(testpomoc::pocakajOkno(&w, testpomoc::Odziv::Prikazano));
    pump();
    for (QLabel *l : {w.Label1, w.Label2, w.Label3})
        EXPECT_TRUE(w.rect().contains(QRect(l->mapTo(&w, QPoint(0, 0)), l->size())))
            << l->objectName().toStdString();
    EXPECT_TRUE(w.rect().contains(QRect(w.Command1->mapTo(&w, QPoint(0, 0)), w.Command1->size())));
    EXPECT_LE(w.width(), 1024);
    EXPECT_TRUE(w.grab().save(posnetek("Frmstatus.png")));
    w.close();
}

// ---- A company that cannot be opened ----------------------------------------------------

TEST_F(AppFixture, ACompanyThatCannotBeOpenedIsReportedOnceAndNothingLooksOpen)
{
    // A zero-byte file is the data layer's to refuse; a missing and a foreign file are tried here.
    const struct {
        const char *primer;
        std::function<void(const QString &)> pokvari;
    } primeri[] = {
        {"missing RV.MDB", [](const QString &f) { QFile::remove(f); }},
        {"RV.MDB that is no database",
         [](const QString &f) {
             QFile d(f);
             d.open(QIODevice::WriteOnly | QIODevice::Truncate);
             d.write(QByteArray(8192, 'x'));
         }},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        sp::pocistiZgodovino();
        testsupport::createCompanyDatabases(program);
        testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nfirma=Biro\nIZBRANO=0\n[POTI]\n" +
                                                       testsupport::companySection("Podjetje d.o.o."));
        p.pokvari(program + "/RV.MDB");
        app::Okna::registriraj("frmBrowser", [] { return new QWidget; });
        {
            AKazalo w;
            ASSERT_TRUE(w.nalozi(QString()));
            const QStringList sporocila = messages();
            ASSERT_EQ(sporocila.size(), 1) << sporocila.join(" || ").toStdString();
            EXPECT_TRUE(sporocila[0].contains("RV.MDB")) << sporocila[0].toStdString();
            EXPECT_FALSE(sporocila[0].contains("nadgradnja"));
            EXPECT_FALSE(w.jePodjetjeOdprto());
            EXPECT_TRUE(w.windowTitle().contains("ni odprto")) << w.windowTitle().toStdString();
            EXPECT_FALSE(session.cnRV && session.cnRV->isOpen());
            EXPECT_FALSE(session.cnZub && session.cnZub->isOpen());
            for (const char *k : {"podatkiopodjetju", "vzdrževanje", "zakljucki", "zaposleni"}) {
                EXPECT_FALSE(w.akcija(k)->isEnabled()) << k;
                EXPECT_EQ(w.akcija(k)->toolTip(), "Nobeno podjetje ni odprto.") << k;
            }
            for (const char *k : {"konec", "TemePomoci", "Vizitka"})
                EXPECT_TRUE(w.akcija(k)->isEnabled()) << k;
            auto *gumb = w.findChild<QPushButton *>("Command1_0");
            ASSERT_TRUE(gumb);
            EXPECT_FALSE(gumb->isEnabled());
            w.show();
            pump();
            EXPECT_TRUE(w.findChild<QLabel *>("lblNiPodjetja")->isVisible());
            EXPECT_TRUE(w.grab().save(posnetek("AKazalo_brez_podjetja.png")));
            zub::izhod();
        }
        app::Okna::pocistiRegister();
        session.closeConnections();
        QDir(program).removeRecursively();
        QDir().mkpath(program);
    }
}

TEST_F(AppFixture, GreyedEntriesSayWhyAndTheButtonsCarryPictures)
{
    AKazalo w;
    w.uporabiPravice("01");
    for (const char *k : {"vzdrževanje", "mnuUporabniki", "zakljucki"})
        EXPECT_EQ(w.akcija(k)->toolTip(), "Nimate pravice za ta ukaz.") << k;
    w.uporabiPravice("00");
    EXPECT_NE(w.akcija("vzdrževanje")->toolTip(), "Nimate pravice za ta ukaz.");
    for (int i = 0; i < 3; ++i) {
        auto *gumb = w.findChild<QPushButton *>(QStringLiteral("Command1_%1").arg(i));
        ASSERT_TRUE(gumb);
        EXPECT_FALSE(gumb->icon().isNull()) << i;
    }
    EXPECT_FALSE(w.pisigumb()->icon().isNull());
}

TEST_F(AppFixture, HelpOpensTheShippedPageOrSaysItIsMissing)
{
    // The build places the page in the program folder.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(RV_PROGRAM_DIR) + "/ZEP.htm"));
    AKazalo w;
    w.izvedi("TemePomoci");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("ZEP.htm"));
    EXPECT_FALSE(app::Okna::odprto("frmBrowser"));

    sp::pocistiZgodovino();
    ASSERT_TRUE(QFile::copy(QStringLiteral(RV_PROGRAM_DIR) + "/ZEP.htm", program + "/ZEP.htm"));
    app::Okna::registrirajZVhodom("frmBrowser", [] { return app::Okna::zVhodom(new frmBrowser); });
    w.izvedi("TemePomoci");
    EXPECT_TRUE(messages().isEmpty());
    auto *b = qobject_cast<frmBrowser *>(app::Okna::odprto("frmBrowser"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->StartingAddress, program + "/ZEP.htm");
    b->close();
    app::Okna::pocistiRegister();
}

} // namespace

namespace
{

TEST_F(AppFixture, AWindowWithoutAShownOwnerOpensCentredOnTheMainWindow)
{
    AKazalo w;
    w.move(100, 80);
    w.resize(800, 400);
    w.show();
    // Framed by the window manager, so that its frame is the one the windows are centred on.
    ASSERT_TRUE(testpomoc::pocakajOkno(&w, testpomoc::Odziv::Okvirjeno));
    const struct {
        const char *primer;
        std::function<QWidget *()> ustvari;
        bool naSredini;
    } primeri[] = {
        {"a dialog without owner",
         [] {
             auto *d = new QDialog;
             d->resize(300, 120);
             return d;
         },
         true},
        {"a window of the menu",
         [] {
             auto *o = new QWidget;
             o->resize(500, 250);
             return o;
         },
         true},
        {"a window placed by its own code",
         [] {
             auto *o = new QWidget;
             o->setGeometry(60, 70, 200, 100);
             return o;
         },
         false},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        std::unique_ptr<QWidget> o(p.ustvari());
        o->show();
        // Where it stands once the window manager has framed it.
        ASSERT_TRUE(testpomoc::pocakajOkno(o.get(), testpomoc::Odziv::Okvirjeno));
        if (p.naSredini)
            // Centred with the frame the desktop draws round it (its title bar included).
            EXPECT_LE(
                (o->geometry().marginsAdded(rv::ui::okvirOkna(o.get())).center() - w.frameGeometry().center())
                    .manhattanLength(),
                4);
        else
            EXPECT_EQ(o->geometry().topLeft(), QPoint(60, 70));
    }
}

} // namespace
