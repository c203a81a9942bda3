#include "AKazalo.h"
#include "AppFixture.h"
#include "NacinSqlServer.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "Vmaticni.h"
#include "db/Recordset.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/Rtf.h"
#include "text/codepages.h"
#include "ui/GridR.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using testsupport::AppFixture;

namespace
{

using testpomoc::pump;

const QList<QPair<QString, QString>> kPoste = {{"1000", "Ljubljana"},     {"1230", "Domžale"},
                                               {"1241", "Kamnik"},        {"1290", "Grosuplje"},
                                               {"2000", "Maribor"},       {"3000", "Celje"},
                                               {"4260", "Bled"},          {"6000", "Koper - Capodistria"},
                                               {"6310", "Izola - Isola"}, {"8000", "Novo mesto"},
                                               {"9000", "Murska Sobota"}};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Types text key by key, letters outside Latin-1 included.
void tipkaj(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class VmaticniTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        podjetje = dir.filePath("podjetje");
        ASSERT_TRUE(testsupport::kopirajPredloge(podjetje));
        {
            db::Connection c;
            c.openFile(podjetje + "/PARTNER.MDB");
            for (const auto &p : kPoste)
                c.execute("INSERT INTO kraji (Posta, Kraj) VALUES (?, ?)", {p.first, p.second});
        }
        testsupport::writeIni(program + "/rv.ini", "[PROGRAM]\nIZBRANO=1\n[FIRMA1]\nfirma=Stara firma\n");
        session.delovniImenik = podjetje + "/";
        session.potIni = program + "/rv.ini";
        session.sekcijaFirme = "FIRMA1";
        session.jeEUR = true;
        Vmaticni::fixedToday = QDate();
        odpriPovezave();
        vNacinSqlServer();
    }
    void TearDown() override
    {
        GridR::instance().close();
        delete w.data();
        Vmaticni::fixedToday = QDate();
        app::Okna::pocistiRegister();
        AppFixture::TearDown();
    }

    void odpriPovezave()
    {
        session.closeConnections();
        testsupport::odpriBazePodjetja(session, podjetje);
    }

    void vnesiPodjetje()
    {
        session.cnZub->execute("INSERT INTO maticni (Naziv, Naslov, posta, kraj, direktor, odgovorni, "
                               "telefon, invalidsko, davcna, maticna, "
                               "enota_app, dejavnost, opisdej, ziro, organ_priglasitve, stev_priglasitve, "
                               "drugi_podatki, stmedija, pottkdis, "
                               "EURTECAJ, kolpogodba, Zavezanec, Faktorddv, ZastopnikDDV) VALUES "
                               "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                               {"Žličarstvo Čebašek d.o.o.",
                                "Šmartinska cesta 152",
                                "1000",
                                "Ljubljana",
                                "Marija Čebašek",
                                "Tomaž Šuštar",
                                "01 234 56 78",
                                true,
                                "12345678",
                                "5012345000",
                                "1/12345/00",
                                "25.990",
                                "Proizvodnja kovinskih izdelkov",
                                "02011-0012345678",
                                "",
                                "",
                                "Vpis v sodni register\r\nOkrožno sodišče v Ljubljani",
                                "17",
                                "C:\\RV\\TKDIS.TXT",
                                239.64,
                                "Kolektivna pogodba za kovinsko industrijo",
                                true,
                                1.2,
                                false});
        session.cnRV->execute("INSERT INTO eursit (EURSIT) VALUES ('EUR')");
    }

    Vmaticni *odpri()
    {
        w = new Vmaticni;
        w->move(20, 20);
        // Typed into once the window manager has made it the active window, as an operator types.
        EXPECT_TRUE(testpomoc::pokaziAktivno(w.data()));
        pump();
        return w.data();
    }
    // Waits for the open picker to be made the active window by the window manager, as the operator
    // sees it before answering it, so that no activation of it is still on its way when it goes.
    static bool izbirnikAktiven()
    {
        return testpomoc::pocakajOkno(&GridR::instance(), testpomoc::Odziv::Aktivno);
    }

    template <class T> T *polje(const char *ime) const
    {
        T *p = w->findChild<T *>(ime);
        EXPECT_TRUE(p) << ime;
        return p;
    }
    QLineEdit *edit(const char *ime) const { return polje<QLineEdit>(ime); }
    QWidget *fokus() const { return QApplication::focusWidget(); }
    QString fokusIme() const { return fokus() ? fokus()->objectName() : QString(); }

    void pritisni(int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QWidget *f = fokus() ? fokus() : static_cast<QWidget *>(w.data());
        QTest::keyClick(f, Qt::Key(key), mod);
        pump();
    }
    // Into the field at its end, or over all of it.
    void vtipkaj(QWidget *p, const QString &t, bool vse = false)
    {
        p->setFocus();
        pump();
        if (auto *e = qobject_cast<QLineEdit *>(p)) {
            if (vse)
                e->selectAll();
            else
                e->end(false);
        }
        tipkaj(p, t);
    }
    void klikni(const char *ime)
    {
        QTest::mouseClick(polje<QPushButton>(ime), Qt::LeftButton);
        pump();
    }
    QToolButton *gumb(const QString &opis) const
    {
        auto *a = w->KLavtlb->findChild<QAction *>(opis);
        EXPECT_TRUE(a) << opis.toStdString();
        return qobject_cast<QToolButton *>(w->KLavtlb->widgetForAction(a));
    }
    bool jeAkcija(const QString &opis) const { return w->KLavtlb->findChild<QAction *>(opis)->isChecked(); }

    QVariant maticni(const QString &stolpec) const
    {
        return session.cnZub->scalar("SELECT " + stolpec + " FROM maticni");
    }
    QString iniFirma() const { return RWINI1::citajIni("FIRMA1", "firma", program + "/rv.ini"); }
    QStringList naslovi() const
    {
        QStringList out;
        for (const auto &z : rv::sporocilo::zgodovina())
            out << z.naslov;
        return out;
    }

    QString podjetje;
    QPointer<Vmaticni> w;
};

} // namespace

TEST_F(VmaticniTest, AnEmptyCompanyGetsItsRowAtOnceAndCancelKeepsIt)
{
    ASSERT_EQ(session.cnZub->scalar("SELECT COUNT(*) FROM maticni").toInt(), 0);
    odpri();
    EXPECT_EQ(w->windowTitle(), "Matični podatki podjetja");
    EXPECT_EQ(session.cnZub->scalar("SELECT COUNT(*) FROM maticni").toInt(), 1);
    EXPECT_EQ(maticni("Faktorddv").toDouble(), 1.0);
    for (const char *c : {"Zavezanec", "invalidsko", "ZastopnikDDV"})
        EXPECT_EQ(maticni(c).toInt(), 0) << c;
    EXPECT_EQ(fokusIme(), "Naziv");
    EXPECT_TRUE(w->Naziv->isEnabled());
    vtipkaj(w->Naziv, "Novo ime");
    pritisni(Qt::Key_Escape);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(session.cnZub->scalar("SELECT COUNT(*) FROM maticni").toInt(), 1);
    EXPECT_EQ(maticni("Naziv").toString(), "");
    EXPECT_EQ(iniFirma(), "Stara firma");
    // The typed name went only after the question.
    EXPECT_EQ(naslovi(), QStringList{"Opusti"});
}

TEST_F(VmaticniTest, AnEmptyCurrencyTableGetsTheCurrencyOfTheOpeningDate)
{
    const struct {
        QDate danes;
        const char *valuta;
    } primeri[] = {{QDate(2006, 12, 31), "SIT"},
                   {QDate(2007, 1, 1), "EUR"},
                   {QDate(1999, 5, 1), "SIT"},
                   {QDate(2025, 3, 1), "EUR"}};
    for (const auto &p : primeri) {
        session.cnRV->execute("DELETE FROM eursit");
        Vmaticni::fixedToday = p.danes;
        odpri();
        EXPECT_EQ(session.cnRV->scalar("SELECT COUNT(*) FROM eursit").toInt(), 1);
        EXPECT_EQ(session.cnRV->scalar("SELECT EURSIT FROM eursit").toString(), p.valuta)
            << p.danes.toString().toStdString();
        EXPECT_EQ(w->EURSIT->currentText(), p.valuta);
        EXPECT_TRUE(w->EURSIT->isEnabled());
        // Written before the operator does anything: cancelling keeps it.
        pritisni(Qt::Key_Escape);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(session.cnRV->scalar("SELECT EURSIT FROM eursit").toString(), p.valuta);
    }
}

TEST_F(VmaticniTest, ShowsTheRowAndFiles)
{
    vnesiPodjetje();
    writeAll(podjetje + "/Firma.txt", zubs::encodeWindows1250(u"ŽLIČARSTVO\r\nČebašek d.o.o."));
    odpri();
    const QList<QPair<const char *, QString>> pricakovano = {
        {"Naziv", "Žličarstvo Čebašek d.o.o."},
        {"Naslov", "Šmartinska cesta 152"},
        {"direktor", "Marija Čebašek"},
        {"odgovorni", "Tomaž Šuštar"},
        {"telefon", "01 234 56 78"},
        {"davcna", "12345678"},
        {"maticna", "5012345000"},
        {"enota_app", "1/12345/00"},
        {"Dejavnost", "25.990"},
        {"opisdej", "Proizvodnja kovinskih izdelkov"},
        {"ziro", "02011-0012345678"},
        {"Stmedija", "17"},
        {"pottkdis", "C:\\RV\\TKDIS.TXT"},
        {"eurtecaj", "239,640"},
        {"kolpogodba", "Kolektivna pogodba za kovinsko industrijo"}};
    for (const auto &p : pricakovano)
        EXPECT_EQ(edit(p.first)->text(), p.second) << p.first;
    EXPECT_EQ(w->Postnestevilke->currentText(), "1000");
    EXPECT_EQ(w->imekraja->currentText(), "Ljubljana");
    EXPECT_TRUE(w->invalidsko->isChecked());
    EXPECT_EQ(w->drugi_podatki->toPlainText(), "Vpis v sodni register\nOkrožno sodišče v Ljubljani");
    EXPECT_EQ(w->logo->toPlainText(), "ŽLIČARSTVO\nČebašek d.o.o.");
    EXPECT_EQ(w->EURSIT->currentText(), "EUR");
    EXPECT_TRUE(w->okvirTecaj->isEnabled());
    // Typing limits of the table; the fields without one take what their column holds.
    const QList<QPair<const char *, int>> meje = {{"Naziv", 50},
                                                  {"Naslov", 50},
                                                  {"direktor", 35},
                                                  {"odgovorni", 35},
                                                  {"telefon", 15},
                                                  {"davcna", 8},
                                                  {"maticna", 13},
                                                  {"enota_app", 15},
                                                  {"Dejavnost", 10},
                                                  {"opisdej", 50},
                                                  {"ziro", 50},
                                                  {"organ_priglasitve", 15},
                                                  {"stev_priglasitve", 15},
                                                  {"eurtecaj", 7},
                                                  {"kolpogodba", 50},
                                                  {"Stmedija", 20},
                                                  {"pottkdis", 255}};
    for (const auto &m : meje)
        EXPECT_EQ(edit(m.first)->maxLength(), m.second) << m.first;
}

TEST_F(VmaticniTest, ValuesLongerThanTheTypingLimitAreShownWholeAndKept)
{
    vnesiPodjetje();
    const QString racuni = "02011-0012345678, 05100-8000012345, 04515-0001234567, 10100-0035123456";
    session.cnZub->execute("UPDATE maticni SET ziro = ?, davcna = 'SI12345678'", {racuni});
    odpri();
    EXPECT_EQ(w->ziro->text(), racuni);
    EXPECT_EQ(w->davcna->text(), "SI12345678");
    vtipkaj(w->telefon, "1");
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(maticni("ziro").toString(), racuni);
    EXPECT_EQ(maticni("davcna").toString(), "SI12345678");
    EXPECT_EQ(maticni("telefon").toString(), "01 234 56 781");
}

TEST_F(VmaticniTest, SaveWritesTheRowFirmaTxtAndTheIniKey)
{
    vnesiPodjetje();
    session.jeEUR = false;
    odpri();
    const QList<QPair<const char *, QString>> vnosi = {
        {"Naziv", "Kovinar Šentjur d.d."}, {"Naslov", "Cesta 7"},
        {"direktor", "Janez Žagar"},       {"odgovorni", "Ana Čuk"},
        {"telefon", "03 746 10 00"},       {"davcna", "87654321"},
        {"maticna", "5555555000"},         {"enota_app", "2/2/2"},
        {"Dejavnost", "C 25.110"},         {"opisdej", "Kovine"},
        {"ziro", "06000-0123456789"},      {"organ_priglasitve", "DURS"},
        {"stev_priglasitve", "123"},       {"Stmedija", "18"},
        {"pottkdis", "D:\\IZMENJAVA\\"},   {"eurtecaj", "240,1"},
        {"kolpogodba", "KP dejavnosti"}};
    for (const auto &v : vnosi)
        vtipkaj(edit(v.first), v.second, true);
    w->invalidsko->setChecked(false);
    w->drugi_podatki->setPlainText("prva\ndruga");
    w->logo->setPlainText("KOVINAR\nŠentjur");
    w->Postnestevilke->setEditText("3000");
    w->imekraja->setEditText("Celje");
    w->EURSIT->setCurrentIndex(w->EURSIT->findText("EUR"));
    klikni("Zapri");
    // The payment files' folder is not on this computer: a warning only, the value is stored.
    EXPECT_EQ(naslovi(), QStringList{"Opozorilo"});
    EXPECT_TRUE(w.isNull());

    const QList<QPair<const char *, QVariant>> stolpci = {{"Naziv", "Kovinar Šentjur d.d."},
                                                          {"Naslov", "Cesta 7"},
                                                          {"posta", "3000"},
                                                          {"kraj", "Celje"},
                                                          {"direktor", "Janez Žagar"},
                                                          {"odgovorni", "Ana Čuk"},
                                                          {"telefon", "03 746 10 00"},
                                                          {"davcna", "87654321"},
                                                          {"maticna", "5555555000"},
                                                          {"enota_app", "2/2/2"},
                                                          {"dejavnost", "C 25.110"},
                                                          {"opisdej", "Kovine"},
                                                          {"ziro", "06000-0123456789"},
                                                          {"organ_priglasitve", "DURS"},
                                                          {"stev_priglasitve", "123"},
                                                          {"drugi_podatki", "prva\r\ndruga"},
                                                          {"stmedija", "18"},
                                                          {"pottkdis", "D:\\IZMENJAVA\\"},
                                                          {"kolpogodba", "KP dejavnosti"}};
    for (const auto &s : stolpci)
        EXPECT_EQ(maticni(s.first).toString(), s.second.toString()) << s.first;
    EXPECT_DOUBLE_EQ(maticni("EURTECAJ").toDouble(), 240.1);
    EXPECT_EQ(maticni("invalidsko").toInt(), 0);
    // Columns the window does not show keep their values.
    EXPECT_DOUBLE_EQ(maticni("Faktorddv").toDouble(), 1.2);
    EXPECT_EQ(maticni("Zavezanec").toInt(), 1);
    EXPECT_EQ(readAll(podjetje + "/Firma.txt"), zubs::encodeWindows1250(u"KOVINAR\r\nŠentjur"));
    EXPECT_EQ(iniFirma(), "Kovinar Šentjur d.d.");
    EXPECT_EQ(session.cnRV->scalar("SELECT EURSIT FROM eursit").toString(), "EUR");
    EXPECT_TRUE(session.jeEUR);
}

TEST_F(VmaticniTest, SavingTwiceLeavesFirmaTxtByteForByte)
{
    vnesiPodjetje();
    const QByteArray vsebina = zubs::encodeWindows1250(u"  ŽLIČARSTVO ČEBAŠEK\r\n\r\nd.o.o.  \r\n");
    writeAll(podjetje + "/firma.txt", vsebina);
    for (int i = 0; i < 2; ++i) {
        odpri();
        klikni("Zapri");
        ASSERT_TRUE(w.isNull());
        EXPECT_EQ(readAll(podjetje + "/firma.txt"), vsebina);
    }
    EXPECT_EQ(QDir(podjetje).entryList({"*.txt"}, QDir::Files, QDir::Name), QStringList{"firma.txt"});
}

TEST_F(VmaticniTest, BlankCompanyNameSavesTheRowButNotTheIniKey)
{
    vnesiPodjetje();
    odpri();
    w->Naziv->setText("   ");
    vtipkaj(w->telefon, "9");
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(maticni("Naziv").toString(), "   ");
    EXPECT_EQ(maticni("telefon").toString(), "01 234 56 789");
    EXPECT_EQ(iniFirma(), "Stara firma");
}

TEST_F(VmaticniTest, CancelWritesNothing)
{
    vnesiPodjetje();
    writeAll(podjetje + "/Firma.txt", "STARO");
    odpri();
    vtipkaj(w->Naziv, " x");
    w->logo->setPlainText("NOVO");
    w->EURSIT->setCurrentIndex(w->EURSIT->findText("SIT"));
    for (bool gumbom : {true, false}) {
        if (gumbom) {
            klikni("Preklici");
        } else {
            odpri();
            vtipkaj(w->Naziv, " y");
            w->close();
            pump();
        }
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(maticni("Naziv").toString(), "Žličarstvo Čebašek d.o.o.");
        EXPECT_EQ(readAll(podjetje + "/Firma.txt"), "STARO");
        EXPECT_EQ(iniFirma(), "Stara firma");
        EXPECT_EQ(session.cnRV->scalar("SELECT EURSIT FROM eursit").toString(), "EUR");
        EXPECT_TRUE(session.jeEUR);
    }
}

TEST_F(VmaticniTest, EnterMovesThroughTheFieldsInTheTableOrder)
{
    vnesiPodjetje();
    odpri();
    const QStringList red = {"Naziv",         "Naslov",    "Postnestevilke",    "imekraja",
                             "direktor",      "odgovorni", "telefon",           "invalidsko",
                             "davcna",        "maticna",   "enota_app",         "Dejavnost",
                             "opisdej",       "ziro",      "organ_priglasitve", "stev_priglasitve",
                             "drugi_podatki", "Stmedija",  "pottkdis",          "logo"};
    ASSERT_EQ(fokusIme(), "Naziv");
    QStringList obiskano = {fokusIme()};
    for (int i = 1; i < red.size(); ++i) {
        pritisni(Qt::Key_Return);
        obiskano << fokusIme();
    }
    EXPECT_EQ(obiskano, red);
    // Enter in the printed name and in the editor starts a new line.
    w->logo->setPlainText("A");
    w->logo->moveCursor(QTextCursor::End);
    pritisni(Qt::Key_Return);
    EXPECT_EQ(fokusIme(), "logo");
    EXPECT_EQ(w->logo->toPlainText(), "A\n");
    pritisni(Qt::Key_Tab);
    EXPECT_EQ(fokusIme(), "eurtecaj");
    pritisni(Qt::Key_Return);
    EXPECT_EQ(fokusIme(), "EURSIT");
    pritisni(Qt::Key_Return);
    EXPECT_EQ(fokusIme(), "kolpogodba");
    w->RACTXT->setFocus();
    pump();
    pritisni(Qt::Key_Return);
    EXPECT_EQ(fokusIme(), "RACTXT");
    EXPECT_EQ(w->RACTXT->document()->blockCount(), 2);
    // Ctrl+Enter makes a line in the other data.
    w->drugi_podatki->setFocus();
    w->drugi_podatki->moveCursor(QTextCursor::End);
    pritisni(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(fokusIme(), "drugi_podatki");
    EXPECT_EQ(w->drugi_podatki->toPlainText(), "Vpis v sodni register\nOkrožno sodišče v Ljubljani\n");
}

TEST_F(VmaticniTest, TypedPointInTheRateBecomesAComma)
{
    vnesiPodjetje();
    odpri();
    w->eurtecaj->clear();
    vtipkaj(w->eurtecaj, "239.64");
    EXPECT_EQ(w->eurtecaj->text(), "239,64");
    QTest::keyClick(w->eurtecaj, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(w->eurtecaj->text(), "239,64,");
    // Not a number: the save says so and the window stays.
    klikni("Zapri");
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(naslovi(), QStringList{"NAPAKA !"});
    EXPECT_EQ(rv::sporocilo::zgodovina().first().besedilo, "Menjalni tečaj \"239,64,\" ni število.");
    EXPECT_DOUBLE_EQ(maticni("EURTECAJ").toDouble(), 239.64);
    w->eurtecaj->setText("");
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(maticni("EURTECAJ").isNull());
}

TEST_F(VmaticniTest, AccountCheckWhenLeavingTheField)
{
    vnesiPodjetje();
    const struct {
        const char *racun;
        bool dobro;
    } primeri[] = {
        {"02011-0012345678", true},
        {"12345-123456789", false},
        {"1-1234567890", true},
        {"", false},
        {"0201100-12345678", false},
        {"02011-0012345678,05100-123456789", false},
        {"05100-123456789, 02011-0012345678", true},
        {"-1234567890", true},
        {"02011-0012345678 ", false},
    };
    odpri();
    for (const auto &p : primeri) {
        rv::sporocilo::pocistiZgodovino();
        w->ziro->setFocus();
        pump();
        w->ziro->setText(QString::fromUtf8(p.racun));
        pritisni(Qt::Key_Tab);
        EXPECT_EQ(Vmaticni::accountValid(QString::fromUtf8(p.racun)), p.dobro) << p.racun;
        if (p.dobro) {
            EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << p.racun;
            EXPECT_EQ(fokusIme(), "organ_priglasitve") << p.racun;
        } else {
            ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1) << p.racun;
            const auto &z = rv::sporocilo::zgodovina().first();
            EXPECT_EQ(z.besedilo, "Napačen vnos Trans.računa - vnesi ga v obliki xxxxx-xxxxxxxxxx ");
            EXPECT_EQ(z.naslov, "Napačen vnos");
            EXPECT_EQ(z.gumbi, rv::sporocilo::OK);
            EXPECT_EQ(fokusIme(), "ziro") << p.racun;
        }
    }
}

TEST_F(VmaticniTest, SaveFromAWrongAccountStopsAtTheCheckAndCancelDoesNot)
{
    vnesiPodjetje();
    odpri();
    vtipkaj(w->ziro, "1");
    QTest::mouseClick(w->Zapri, Qt::LeftButton);
    pump();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(naslovi(), QStringList{"Napačen vnos"});
    EXPECT_EQ(fokusIme(), "ziro");
    EXPECT_EQ(maticni("ziro").toString(), "02011-0012345678");
    rv::sporocilo::pocistiZgodovino();
    QTest::mouseClick(w->Preklici, Qt::LeftButton);
    pump();
    EXPECT_TRUE(w.isNull());
    // The typed account is dropped only after the question, and checked by nothing.
    EXPECT_EQ(naslovi(), QStringList{"Opusti"});
}

TEST_F(VmaticniTest, PostCodeCheck)
{
    vnesiPodjetje();
    odpri();
    GridR &g = GridR::instance();
    // A post code that exists fills the place.
    w->Postnestevilke->setFocus();
    pump();
    w->Postnestevilke->setEditText(" 1241 ");
    pritisni(Qt::Key_Tab);
    EXPECT_EQ(w->imekraja->currentText(), "Kamnik");
    EXPECT_EQ(fokusIme(), "imekraja");
    EXPECT_FALSE(g.isVisible());
    // An empty one is accepted as it is.
    w->Postnestevilke->setFocus();
    pump();
    w->Postnestevilke->setEditText("");
    pritisni(Qt::Key_Tab);
    EXPECT_EQ(fokusIme(), "imekraja");
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(w->imekraja->currentText(), "Kamnik");
    // A number that is no post code keeps the field and opens the picker from there up.
    w->Postnestevilke->setFocus();
    pump();
    w->Postnestevilke->setEditText("1235");
    pritisni(Qt::Key_Tab);
    ASSERT_TRUE(g.isVisible());
    ASSERT_TRUE(izbirnikAktiven()) << "the window manager did not activate the picker";
    EXPECT_EQ(w->focusWidget(), w->Postnestevilke);
    EXPECT_EQ(g.rs.data(), &w->rsPoste);
    EXPECT_EQ(w->rsPoste.filter(), "Pošta >='1235' ");
    EXPECT_EQ(w->rsPoste.sort(), "Pošta");
    EXPECT_EQ(w->rsPoste.text("Pošta"), "1241");
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    // Picking the next one fills both lists and moves on.
    QTest::keyClick(g.Tabela, Qt::Key_Down);
    QTest::keyClick(g.Tabela, Qt::Key_Return);
    pump();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(w->Postnestevilke->currentText(), "1290");
    EXPECT_EQ(w->imekraja->currentText(), "Grosuplje");
    EXPECT_EQ(fokusIme(), "imekraja");
}

TEST_F(VmaticniTest, PickersFilterAndSortByWhatIsTyped)
{
    vnesiPodjetje();
    odpri();
    GridR &g = GridR::instance();
    const struct {
        bool posta;
        QString besedilo;
        QString filter;
        QString sort;
        QString prva;
    } primeri[] = {
        {true, "", "", "Pošta", "1000"},
        {true, " ", "", "Pošta", "1000"},
        {true, "60", "Pošta >='60' ", "Pošta", "6000"},
        {true, "Ko", "kraj >='Ko' ", "Kraj", "6000"},
        {true, "mur", "kraj >='mur' ", "Kraj", "9000"},
        {false, "", "", "Kraj", "4260"},
        {false, "Ma", "kraj >='Ma' ", "Kraj", "2000"},
        {false, "12", "kraj >='12' ", "Kraj", "4260"},
        {false, "D'A", "kraj >='D''A' ", "Kraj", "1230"},
    };
    for (const auto &p : primeri) {
        LookupCombo *lista = p.posta ? w->Postnestevilke : w->imekraja;
        // Esc only closes the picker; the operator clicks the window again (offscreen no window manager
        // hands the focus back).
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w.data()));
        lista->setFocus();
        pump();
        lista->setEditText(p.besedilo);
        pritisni(p.posta ? Qt::Key_Down : Qt::Key_PageDown);
        ASSERT_TRUE(g.isVisible()) << p.besedilo.toStdString();
        ASSERT_TRUE(izbirnikAktiven()) << "the window manager did not activate the picker";
        EXPECT_EQ(w->rsPoste.filter(), p.filter);
        EXPECT_EQ(w->rsPoste.sort(), p.sort);
        EXPECT_EQ(g.xcombo.data(), lista);
        EXPECT_EQ(g.Xfield, p.posta ? "Pošta" : "kraj");
        EXPECT_EQ(g.xtext.data(), p.posta ? static_cast<QWidget *>(w->imekraja) : w->Postnestevilke);
        EXPECT_EQ(g.Tfield, p.posta ? "Kraj" : "Pošta");
        // The picker writes the current row into both lists at once.
        EXPECT_EQ(w->Postnestevilke->currentText(), p.prva) << p.besedilo.toStdString();
        const QRect okno = w->frameGeometry();
        EXPECT_EQ(g.maxh, GridPicker::toTwips(okno.y() + okno.height()) - 300);
        EXPECT_EQ(g.Top, GridPicker::screenTwips(lista).bottom() + 1);
        QTest::keyClick(g.Tabela, Qt::Key_Escape);
        pump();
        ASSERT_FALSE(g.isVisible());
    }
    // The list's own drop-down asks for the picker too.
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w.data()));
    w->imekraja->setFocus();
    pump();
    w->imekraja->setEditText("Ce");
    w->imekraja->showPopup();
    pump();
    ASSERT_TRUE(g.isVisible());
    ASSERT_TRUE(izbirnikAktiven()) << "the window manager did not activate the picker";
    EXPECT_EQ(w->rsPoste.filter(), "kraj >='Ce' ");
    QTest::keyClick(g.Tabela, Qt::Key_Return);
    pump();
    EXPECT_EQ(w->imekraja->currentText(), "Celje");
    EXPECT_EQ(w->Postnestevilke->currentText(), "3000");
}

TEST_F(VmaticniTest, PostOfficesAreReReadAfterTheCodeListWasOpened)
{
    vnesiPodjetje();
    int odprto = 0;
    app::Okna::registriraj("sifposte", [&odprto] {
        ++odprto;
        auto *s = new QWidget;
        s->setObjectName("sifposte");
        return s;
    });
    odpri();
    const int prej = w->rsPoste.recordCount();
    QTest::mouseClick(w->Poste, Qt::LeftButton);
    pump();
    EXPECT_EQ(odprto, 1);
    EXPECT_TRUE(w->Posteosvezi);
    ASSERT_TRUE(app::Okna::odprto("sifposte"));
    // The operator sees the code list open and active, adds a post office there, and clicks the company
    // window again: the window manager gives it the keys back.
    ASSERT_TRUE(testpomoc::pocakajOkno(app::Okna::odprto("sifposte"), testpomoc::Odziv::Aktivno));
    session.cnPartner->execute("INSERT INTO kraji (Posta, Kraj) VALUES ('5000', 'Nova Gorica')");
    // The place list does not re-read.
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w.data()));
    w->imekraja->setFocus();
    pump();
    EXPECT_EQ(w->rsPoste.recordCount(), prej);
    EXPECT_TRUE(w->Posteosvezi);
    w->Postnestevilke->setFocus();
    pump();
    EXPECT_EQ(w->rsPoste.recordCount(), prej + 1);
    EXPECT_FALSE(w->Posteosvezi);
    w->Postnestevilke->setEditText("5000");
    pritisni(Qt::Key_Tab);
    EXPECT_EQ(w->imekraja->currentText(), "Nova Gorica");
}

TEST_F(VmaticniTest, ARowChangedElsewhereFailsTheSaveWithItsDescription)
{
    vnesiPodjetje();
    odpri();
    {
        db::Connection druga;
        druga.openFile(podjetje + "/ZUBSIF.MDB");
        druga.execute("UPDATE maticni SET Naziv = 'Drugi' ");
    }
    vtipkaj(w->Naziv, "Moj naziv", true);
    w->logo->setPlainText("NOVO");
    klikni("Zapri");
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    const auto &z = rv::sporocilo::zgodovina().first();
    EXPECT_EQ(z.naslov, "NAPAKA !");
    EXPECT_EQ(z.gumbi, rv::sporocilo::OK);
    EXPECT_EQ(z.besedilo, "Zapisa ni mogoče shraniti, ker ga je medtem spremenil drug uporabnik.");
    EXPECT_EQ(maticni("Naziv").toString(), "Drugi");
    EXPECT_FALSE(QFile::exists(podjetje + "/Firma.txt"));
    EXPECT_EQ(iniFirma(), "Stara firma");
    // The edits stay for the operator, who can only cancel now.
    EXPECT_EQ(w->Naziv->text(), "Moj naziv");
    pritisni(Qt::Key_Escape);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(maticni("Naziv").toString(), "Drugi");
}

TEST_F(VmaticniTest, AFailingFirmaTxtKeepsTheRowWrittenAndTheWindowOpen)
{
    vnesiPodjetje();
    QDir().mkpath(podjetje + "/Firma.txt"); // a folder where the file should be
    session.jeEUR = true;
    odpri();
    EXPECT_EQ(w->logo->toPlainText(), "");
    vtipkaj(w->telefon, "0");
    w->EURSIT->setCurrentIndex(w->EURSIT->findText("SIT"));
    klikni("Zapri");
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(naslovi(), QStringList{"NAPAKA !"});
    EXPECT_TRUE(rv::sporocilo::zgodovina().first().besedilo.startsWith(podjetje + "/Firma.txt: "));
    EXPECT_EQ(maticni("telefon").toString(), "01 234 56 780");
    // The steps after the failure did not run.
    EXPECT_EQ(session.cnRV->scalar("SELECT EURSIT FROM eursit").toString(), "EUR");
    EXPECT_TRUE(session.jeEUR);
    EXPECT_EQ(iniFirma(), "Stara firma");
    // Once the file can be written, saving again finishes the job.
    QDir(podjetje).rmdir("Firma.txt");
    rv::sporocilo::pocistiZgodovino();
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    EXPECT_EQ(session.cnRV->scalar("SELECT EURSIT FROM eursit").toString(), "SIT");
    EXPECT_FALSE(session.jeEUR);
    EXPECT_EQ(iniFirma(), "Žličarstvo Čebašek d.o.o.");
}

TEST_F(VmaticniTest, WithoutTheCurrencyTableTheListShowsTheSessionAndIsLocked)
{
    vnesiPodjetje();
    session.cnRV->execute("DROP TABLE eursit");
    for (bool eur : {true, false}) {
        session.jeEUR = eur;
        odpri();
        EXPECT_FALSE(w->EURSIT->isEnabled());
        EXPECT_EQ(w->EURSIT->currentText(), eur ? "EUR" : "SIT");
        EXPECT_FALSE(w->rseursit.isOpen());
        EXPECT_TRUE(w->eurtecaj->isEnabled());
        klikni("Zapri");
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(session.jeEUR, eur);
    }
}

TEST_F(VmaticniTest, AnOlderCodeListWithoutTheRateDisablesTheRateFrame)
{
    session.closeConnections();
    QFile::remove(podjetje + "/ZUBSIF.MDB");
    testsupport::createDatabase(
        podjetje + "/ZUBSIF.MDB",
        {"CREATE TABLE maticni (Naziv TEXT(50) COLLATE SL, Naslov TEXT(50) COLLATE SL, "
         "posta TEXT(10) COLLATE SL, kraj TEXT(30) COLLATE SL, invalidsko YESNO, ziro TEXT(255) "
         "COLLATE SL, Zavezanec YESNO, Faktorddv DOUBLE, ZastopnikDDV YESNO)",
         "INSERT INTO maticni (Naziv, ziro) VALUES ('Staro podjetje', '1-1234567890')"});
    odpriPovezave();
    odpri();
    EXPECT_FALSE(w->okvirTecaj->isEnabled());
    EXPECT_FALSE(w->eurtecaj->isEnabled());
    EXPECT_FALSE(w->EURSIT->isEnabled());
    // Fields whose columns are missing are disabled; the others work.
    EXPECT_FALSE(w->direktor->isEnabled());
    EXPECT_FALSE(w->kolpogodba->isEnabled());
    EXPECT_TRUE(w->Naziv->isEnabled());
    EXPECT_EQ(w->Naziv->text(), "Staro podjetje");
    vtipkaj(w->Naziv, " 2");
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(maticni("Naziv").toString(), "Staro podjetje 2");
    EXPECT_EQ(iniFirma(), "Staro podjetje 2");
}

// A box takes no more than its column holds, also where the column of an older code list is shorter
// than the box's own limit: the collective agreement's name is never stored cut.
TEST_F(VmaticniTest, ABoxTakesNoMoreThanItsShorterColumnHolds)
{
    session.closeConnections();
    QFile::remove(podjetje + "/ZUBSIF.MDB");
    testsupport::createDatabase(
        podjetje + "/ZUBSIF.MDB",
        {"CREATE TABLE maticni (Naziv TEXT(30) COLLATE SL, Naslov TEXT(50) COLLATE SL, "
         "posta TEXT(10) COLLATE SL, kraj TEXT(30) COLLATE SL, invalidsko YESNO, ziro TEXT(255) "
         "COLLATE SL, kolpogodba TEXT(40) COLLATE SL, Zavezanec YESNO, Faktorddv DOUBLE, ZastopnikDDV YESNO)",
         "INSERT INTO maticni (Naziv, ziro) VALUES ('Staro podjetje', '12345-1234567890')"});
    odpriPovezave();
    odpri();
    const QString pogodba = "Kolektivna pogodba za dejavnost trgovine Slovenije"; // 50 characters
    ASSERT_EQ(pogodba.size(), 50);
    vtipkaj(w->kolpogodba, pogodba, true);
    EXPECT_EQ(w->kolpogodba->text(), pogodba.left(40));
    vtipkaj(w->Naziv, " in partnerji, d.o.o.");
    EXPECT_EQ(w->Naziv->text().size(), 30);
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(maticni("kolpogodba").toString(), pogodba.left(40));
}

TEST_F(VmaticniTest, WithoutACompanyRowTheFilesCanStillBeEdited)
{
    session.cnZub->execute("DROP TABLE maticni");
    odpri();
    ASSERT_EQ(naslovi(), QStringList{"NAPAKA !"});
    EXPECT_FALSE(w->Naziv->isEnabled());
    EXPECT_FALSE(w->ziro->isEnabled());
    EXPECT_TRUE(w->logo->isEnabled());
    w->logo->setPlainText("Samo ime");
    rv::sporocilo::pocistiZgodovino();
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(readAll(podjetje + "/Firma.txt"), "Samo ime");
    EXPECT_EQ(iniFirma(), "Stara firma");
}

TEST_F(VmaticniTest, ListsOfTheToolbar)
{
    vnesiPodjetje();
    odpri();
    QStringList barve;
    for (int i = 0; i < w->Barve->count(); ++i)
        barve << w->Barve->itemText(i);
    EXPECT_EQ(barve, (QStringList{"Črno", "Modro", "Rdeče", "Zeleno"}));
    EXPECT_EQ(w->Barve->currentText(), "Črno");
    ASSERT_EQ(w->CmbFontsize->count(), 33);
    EXPECT_EQ(w->CmbFontsize->itemText(0), "8");
    EXPECT_EQ(w->CmbFontsize->itemText(32), "72");
    EXPECT_EQ(w->CmbFontsize->currentText(), "10");
    EXPECT_EQ(w->cmbFontName->currentText(), "Arial CE");
    EXPECT_EQ(w->cmbFontName->count(), std::min<int>(61, QFontDatabase::families().size()));
    EXPECT_FALSE(jeAkcija("Krepko"));
    QStringList opisi;
    for (QAction *a : w->KLavtlb->actions())
        if (!a->isSeparator() && !a->text().isEmpty())
            opisi << a->text();
    EXPECT_EQ(opisi, (QStringList{"Krepko", "Podčrtano", "Copy", "Paste", "Čitaj", "Shrani"}));
    EXPECT_TRUE(w->glava->isChecked());
    EXPECT_FALSE(w->registracija->isChecked());
}

// Esc meant for an open list of the letterhead toolbar (opened by its arrow or by F4) closes that
// list only; Esc on the window asks before the typed values go, and "Ne" keeps them.
TEST_F(VmaticniTest, EscClosesAnOpenListOnlyAndCancelAsksBeforeDroppingTypedValues)
{
    vnesiPodjetje();
    odpri();
    vtipkaj(w->Naziv, " x");
    for (QComboBox *c : {w->cmbFontName, w->CmbFontsize, w->Barve}) {
        for (bool mis : {true, false}) {
            SCOPED_TRACE(c->objectName().toStdString() + (mis ? " klik" : " F4"));
            if (mis) {
                QStyleOptionComboBox o;
                o.initFrom(c);
                o.editable = c->isEditable();
                o.subControls = QStyle::SC_All;
                const QRect puscica =
                    c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, c);
                QTest::mouseClick(c, Qt::LeftButton, {}, puscica.center());
            } else {
                c->setFocus();
                pump();
                QTest::keyClick(c->isEditable() ? static_cast<QWidget *>(c->lineEdit()) : c, Qt::Key_F4);
            }
            pump();
            QWidget *seznam = QApplication::activePopupWidget();
            ASSERT_TRUE(seznam);
            QTest::keyClick(seznam->focusWidget() ? seznam->focusWidget() : seznam, Qt::Key_Escape);
            pump();
            EXPECT_FALSE(QApplication::activePopupWidget());
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->Naziv->text(), "Žličarstvo Čebašek d.o.o. x");
            EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
        }
    }
    // Esc on the window: the question, "Ne" keeps the window and what was typed.
    int odgovor = rv::sporocilo::Ne;
    rv::sporocilo::nastaviScenarij({[&odgovor](const rv::sporocilo::Zahteva &) { return odgovor; }, {}});
    w->Naziv->setFocus();
    pritisni(Qt::Key_Escape);
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    EXPECT_EQ(rv::sporocilo::zgodovina().last().naslov, "Opusti");
    EXPECT_TRUE(rv::sporocilo::zgodovina().last().gumbi & rv::sporocilo::Nevarno);
    EXPECT_EQ(w->Naziv->text(), "Žličarstvo Čebašek d.o.o. x");
    // "Da" drops them; nothing is written.
    odgovor = rv::sporocilo::Da;
    klikni("Preklici");
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(maticni("Naziv").toString(), "Žličarstvo Čebašek d.o.o.");
    // Without a change nothing is asked.
    rv::sporocilo::pocistiZgodovino();
    odpri();
    pritisni(Qt::Key_Escape);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
}

TEST(VmaticniFonts, TheFontListTakesTheFirstFontsOfTheDisplayUpToSixtyOne)
{
    auto display = [](int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QString("Pisava %1").arg(i);
        return l;
    };
    const struct {
        int zaslon, tiskalnik, pricakovano;
    } primeri[] = {{100, 0, 61}, {100, 70, 61}, {100, 60, 61}, {100, 59, 60}, {100, 5, 6},
                   {10, 0, 10},  {10, 30, 10},  {60, 0, 60},   {61, 0, 61},   {0, 0, 0}};
    for (const auto &p : primeri) {
        const QStringList l = Vmaticni::fontListEntries(display(p.zaslon), p.tiskalnik);
        EXPECT_EQ(l.size(), p.pricakovano) << p.zaslon << " " << p.tiskalnik;
        if (!l.isEmpty()) {
            EXPECT_EQ(l.first(), "Pisava 0");
        }
    }
}

TEST(VmaticniRate, ShownWithThreeDecimalsAndTheComma)
{
    const QList<QPair<QVariant, QString>> primeri = {{239.64, "239,640"},
                                                     {1.0, "1,000"},
                                                     {0.1236, "0,124"},
                                                     {QVariant(), ""},
                                                     {QVariant(QMetaType(QMetaType::Double)), ""}};
    for (const auto &p : primeri)
        EXPECT_EQ(Vmaticni::rateText(p.first), p.second) << p.second.toStdString();
}

TEST_F(VmaticniTest, LetterheadEditorFormatsTheSelectionAndSavesRtf)
{
    vnesiPodjetje();
    QTextDocument zacetni;
    QTextCursor c(&zacetni);
    QTextCharFormat f;
    f.setFontFamilies({"Arial CE"});
    f.setFontPointSize(10);
    c.insertText("Žličarstvo Čebašek d.o.o.", f);
    writeAll(podjetje + "/firmac.rtf", rtf::toRtf(zacetni));
    writeAll(podjetje + "/reg.rtf",
             "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial CE;}}\\f0\\fs20 Vpis: Srg 2001/123\\par}");
    odpri();
    ASSERT_EQ(w->RACTXT->toPlainText(), "Žličarstvo Čebašek d.o.o.");

    // Select "Čebašek" and format it as an operator would.
    QTextCursor sel = w->RACTXT->textCursor();
    sel.setPosition(11);
    sel.setPosition(18, QTextCursor::KeepAnchor);
    w->RACTXT->setTextCursor(sel);
    w->RACTXT->setFocus();
    pump();
    QTest::mouseClick(gumb("Krepko"), Qt::LeftButton);
    QTest::mouseClick(gumb("Podčrtano"), Qt::LeftButton);
    EXPECT_TRUE(jeAkcija("Krepko"));
    w->Barve->setFocus();
    w->Barve->setCurrentIndex(1);
    QTest::keyClick(w->Barve, Qt::Key_Down); // "Rdeče"
    EXPECT_EQ(fokusIme(), "RACTXT");
    w->CmbFontsize->setCurrentIndex(2);
    QTest::keyClick(w->CmbFontsize, Qt::Key_Down); // 14
    EXPECT_EQ(fokusIme(), "RACTXT");
    const int serif = w->cmbFontName->findText("DejaVu Serif");
    ASSERT_GT(serif, 0);
    w->cmbFontName->setCurrentIndex(serif - 1);
    QTest::keyClick(w->cmbFontName, Qt::Key_Down);
    EXPECT_EQ(fokusIme(), "RACTXT");
    QTest::mouseClick(gumb("Shrani"), Qt::LeftButton);
    pump();

    QTextDocument prebran;
    ASSERT_TRUE(rtf::fromRtf(readAll(podjetje + "/firmac.rtf"), &prebran));
    EXPECT_EQ(prebran.toPlainText(), "Žličarstvo Čebašek d.o.o.");
    QStringList deli;
    for (auto it = prebran.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat o = it.fragment().charFormat();
        deli << QString("%1|%2|%3|%4|%5|%6")
                    .arg(it.fragment().text(), o.fontFamilies().toStringList().value(0))
                    .arg(o.fontPointSize())
                    .arg(int(o.fontWeight() >= QFont::DemiBold))
                    .arg(int(o.fontUnderline()))
                    .arg(o.hasProperty(QTextFormat::ForegroundBrush) ? o.foreground().color().name()
                                                                     : "auto");
    }
    EXPECT_EQ(deli, (QStringList{"Žličarstvo |Arial CE|10|0|0|auto", "Čebašek|DejaVu Serif|14|1|1|#ff0000",
                                 " d.o.o.|Arial CE|10|0|0|auto"}));

    // The toolbar follows the selection: uniform values shown, mixed ones left.
    sel.setPosition(12);
    sel.setPosition(14, QTextCursor::KeepAnchor);
    w->RACTXT->setTextCursor(sel);
    EXPECT_EQ(w->CmbFontsize->currentText(), "14");
    EXPECT_EQ(w->cmbFontName->currentText(), "DejaVu Serif");
    EXPECT_EQ(w->Barve->currentText(), "Rdeče");
    EXPECT_TRUE(jeAkcija("Krepko"));
    EXPECT_TRUE(jeAkcija("Podčrtano"));
    sel.setPosition(2);
    sel.setPosition(4, QTextCursor::KeepAnchor);
    w->RACTXT->setTextCursor(sel);
    EXPECT_EQ(w->CmbFontsize->currentText(), "10");
    EXPECT_EQ(w->Barve->currentText(), "Črno");
    EXPECT_FALSE(jeAkcija("Krepko"));
    sel.setPosition(8);
    sel.setPosition(14, QTextCursor::KeepAnchor);
    w->RACTXT->setTextCursor(sel);
    EXPECT_EQ(w->CmbFontsize->currentText(), "10");
    EXPECT_EQ(w->cmbFontName->currentText(), "Arial CE");
    EXPECT_EQ(w->Barve->currentText(), "Črno");
    EXPECT_FALSE(jeAkcija("Krepko"));
    // Typing in the editor is dropped by "Čitaj".
    w->RACTXT->moveCursor(QTextCursor::End);
    w->RACTXT->insertPlainText(" NOVO");
    QTest::mouseClick(gumb("Čitaj"), Qt::LeftButton);
    EXPECT_EQ(w->RACTXT->toPlainText(), "Žličarstvo Čebašek d.o.o.");

    // The other option shows the other file; saving it leaves the first one.
    const QByteArray glava = readAll(podjetje + "/firmac.rtf");
    QTest::mouseClick(w->registracija, Qt::LeftButton);
    EXPECT_EQ(w->RACTXT->toPlainText(), "Vpis: Srg 2001/123");
    w->RACTXT->moveCursor(QTextCursor::End);
    tipkaj(w->RACTXT, " š");
    QTest::mouseClick(gumb("Shrani"), Qt::LeftButton);
    EXPECT_TRUE(readAll(podjetje + "/reg.rtf").contains("Vpis: Srg 2001/123 \\'9a\\par"));
    EXPECT_EQ(readAll(podjetje + "/firmac.rtf"), glava);
    // A letterhead saved with "Shrani" stays when the window is cancelled.
    pritisni(Qt::Key_Escape);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(readAll(podjetje + "/reg.rtf").contains("\\'9a"));
}

// A letterhead typed into the editor is written by "Shrani in zapri" as the other fields are, and
// Esc or "Opusti" ask before dropping it; "Ne" keeps the window with the text.
TEST_F(VmaticniTest, ATypedLetterheadIsSavedWithTheWindowOrAskedAbout)
{
    vnesiPodjetje();
    writeAll(podjetje + "/firmac.rtf", "{\\rtf1 Glava\\par}");
    for (const char *izhod : {"Escape", "Preklici"}) {
        SCOPED_TRACE(izhod);
        rv::sporocilo::pocistiZgodovino();
        int odgovor = rv::sporocilo::Ne;
        rv::sporocilo::nastaviScenarij({[&odgovor](const rv::sporocilo::Zahteva &) { return odgovor; }, {}});
        odpri();
        w->RACTXT->setFocus();
        w->RACTXT->moveCursor(QTextCursor::End);
        tipkaj(w->RACTXT, " d.o.o.");
        if (QString(izhod) == "Escape")
            pritisni(Qt::Key_Escape);
        else
            klikni("Preklici");
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(naslovi(), QStringList{"Opusti"});
        EXPECT_EQ(w->RACTXT->toPlainText(), "Glava d.o.o.");
        odgovor = rv::sporocilo::Da;
        klikni("Preklici");
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(readAll(podjetje + "/firmac.rtf"), "{\\rtf1 Glava\\par}");
    }
    odpri();
    w->RACTXT->setFocus();
    w->RACTXT->moveCursor(QTextCursor::End);
    tipkaj(w->RACTXT, " d.o.o.");
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    QTextDocument d;
    ASSERT_TRUE(rtf::fromRtf(readAll(podjetje + "/firmac.rtf"), &d));
    EXPECT_EQ(d.toPlainText(), "Glava d.o.o.");
    // An unchanged letterhead is not written again.
    writeAll(podjetje + "/reg.rtf", "{\\rtf1 Vpis\\par}");
    odpri();
    QTest::mouseClick(w->registracija, Qt::LeftButton);
    pump();
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(readAll(podjetje + "/reg.rtf"), "{\\rtf1 Vpis\\par}");
}

// A payment files' path in a folder that is not there is taken, with a warning when it is set (the
// folder may be a mount that comes later); a path in a folder that exists, or unchanged, says nothing.
TEST_F(VmaticniTest, APaymentPathInAMissingFolderIsWarnedAboutAndKept)
{
    vnesiPodjetje();
    QDir().mkpath(dir.filePath("izmenjava"));
    odpri();
    const QString manjka = dir.filePath("ni_je") + "/TKDIS.TXT";
    vtipkaj(w->pottkdis, manjka, true);
    QTest::mouseClick(w->Naziv, Qt::LeftButton);
    pump();
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    EXPECT_EQ(rv::sporocilo::zgodovina().first().naslov, "Opozorilo");
    EXPECT_TRUE(rv::sporocilo::zgodovina().first().besedilo.contains(dir.filePath("ni_je")));
    EXPECT_EQ(w->pottkdis->text(), manjka);
    // Left again unchanged: no second warning.
    rv::sporocilo::pocistiZgodovino();
    w->pottkdis->setFocus();
    pump();
    QTest::mouseClick(w->Naziv, Qt::LeftButton);
    pump();
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(maticni("pottkdis").toString(), manjka);
    // An existing folder, left for "Shrani in zapri": no warning.
    odpri();
    vtipkaj(w->pottkdis, dir.filePath("izmenjava") + "/TKDIS.TXT", true);
    klikni("Zapri");
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
}

TEST_F(VmaticniTest, AMissingLetterheadLeavesTheEditorEmpty)
{
    vnesiPodjetje();
    writeAll(podjetje + "/firmac.rtf", "{\\rtf1 Glava\\par}");
    odpri();
    EXPECT_EQ(w->RACTXT->toPlainText(), "Glava");
    QTest::mouseClick(w->registracija, Qt::LeftButton);
    EXPECT_EQ(w->RACTXT->toPlainText(), "");
    // Typing starts in the editor's own format.
    EXPECT_EQ(w->RACTXT->currentCharFormat().fontFamilies().toStringList(), QStringList{"Arial CE"});
    EXPECT_EQ(w->RACTXT->currentCharFormat().fontPointSize(), 10);
    // Saving then writes an empty letterhead under the selected name only.
    QTest::mouseClick(gumb("Shrani"), Qt::LeftButton);
    QTextDocument d;
    EXPECT_TRUE(rtf::fromRtf(readAll(podjetje + "/reg.rtf"), &d));
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(readAll(podjetje + "/firmac.rtf"), "{\\rtf1 Glava\\par}");
    // A letterhead that cannot be written is reported.
    QFile::remove(podjetje + "/reg.rtf");
    QDir().mkpath(podjetje + "/reg.rtf");
    QTest::mouseClick(gumb("Shrani"), Qt::LeftButton);
    EXPECT_EQ(naslovi(), QStringList{"NAPAKA !"});
}

TEST_F(VmaticniTest, CopyAndPasteWorkOnTheFieldWithTheFocus)
{
    vnesiPodjetje();
    odpri();
    w->Naziv->setFocus();
    pump();
    w->Naziv->setSelection(0, 10);
    QTest::mouseClick(gumb("Copy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "Žličarstvo");
    EXPECT_EQ(fokusIme(), "Naziv");
    w->opisdej->setFocus();
    pump();
    w->opisdej->setSelection(0, 11);
    QTest::mouseClick(gumb("Paste"), Qt::LeftButton);
    EXPECT_EQ(w->opisdej->text(), "Žličarstvo kovinskih izdelkov");
    // In the editor the pasted text takes the typing format.
    w->RACTXT->setFocus();
    pump();
    QTest::mouseClick(gumb("Krepko"), Qt::LeftButton);
    QTest::mouseClick(gumb("Paste"), Qt::LeftButton);
    EXPECT_EQ(w->RACTXT->toPlainText(), "Žličarstvo");
    EXPECT_EQ(w->RACTXT->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // The post-code list is a field like any other.
    w->Postnestevilke->setFocus();
    pump();
    w->Postnestevilke->lineEdit()->selectAll();
    QTest::mouseClick(gumb("Copy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "1000");
}

TEST_F(VmaticniTest, RegisteredForTheMenuAsOneWindow)
{
    vnesiPodjetje();
    registrirajVmaticni();
    ASSERT_TRUE(app::Okna::jeRegistrirano("Vmaticni"));
    QWidget *a = app::Okna::odpri("Vmaticni");
    ASSERT_TRUE(a);
    EXPECT_EQ(app::Okna::odpri("Vmaticni"), a);
    QPointer<QWidget> p = a;
    a->close();
    pump();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_FALSE(app::Okna::odprto("Vmaticni"));
}

TEST_F(VmaticniTest, Screenshot)
{
    vnesiPodjetje();
    QTextDocument d;
    QTextCursor c(&d);
    QTextBlockFormat center;
    center.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(center);
    QTextCharFormat naslov;
    naslov.setFontFamilies({"DejaVu Serif"});
    naslov.setFontPointSize(16);
    naslov.setFontWeight(QFont::Bold);
    naslov.setForeground(QColor(0, 0, 255));
    c.insertText("ŽLIČARSTVO ČEBAŠEK d.o.o.", naslov);
    QTextCharFormat navaden;
    navaden.setFontFamilies({"Arial CE"});
    navaden.setFontPointSize(10);
    c.insertBlock(center, navaden);
    c.insertText("Šmartinska cesta 152, 1000 Ljubljana", navaden);
    c.insertBlock(center, navaden);
    c.insertText("Tel. 01 234 56 78   ", navaden);
    QTextCharFormat rdec = navaden;
    rdec.setForeground(QColor(255, 0, 0));
    rdec.setFontUnderline(true);
    c.insertText("www.cebasek.si", rdec);
    c.insertBlock(center, navaden);
    QTextCharFormat zelen = navaden;
    zelen.setForeground(QColor(0, 255, 0));
    zelen.setFontPointSize(8);
    c.insertText("ID za DDV: SI12345678 · TRR: SI56 0201 1001 2345 678", zelen);
    writeAll(podjetje + "/firmac.rtf", rtf::toRtf(d));
    writeAll(podjetje + "/Firma.txt", zubs::encodeWindows1250(u"ŽLIČARSTVO ČEBAŠEK d.o.o.\r\nLjubljana"));
    odpri();
    QTextCursor sel = w->RACTXT->textCursor();
    sel.setPosition(3);
    sel.setPosition(12, QTextCursor::KeepAnchor);
    w->RACTXT->setTextCursor(sel);
    pump();
    EXPECT_TRUE(jeAkcija("Krepko"));
    EXPECT_EQ(w->Barve->currentText(), "Modro");
    EXPECT_EQ(w->CmbFontsize->currentText(), "16");
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/Vmaticni.png"));
}

TEST_F(VmaticniTest, FitsA1024By768ScreenWithItsButtonsInSight)
{
    vnesiPodjetje();
    odpri();
    // The frame of a desktop adds a few pixels around and a title bar above.
    EXPECT_LE(w->width(), 1010);
    EXPECT_LE(w->height(), 710);
    EXPECT_LE(w->minimumSizeHint().width(), 1010);
    const QRect notranjost = w->rect();
    for (const char *ime : {"Zapri", "Preklici", "RACTXT", "KLavtlb", "kolpogodba", "Naziv"}) {
        auto *c = w->findChild<QWidget *>(ime);
        ASSERT_TRUE(c) << ime;
        EXPECT_TRUE(notranjost.contains(QRect(c->mapTo(w.data(), QPoint(0, 0)), c->size()))) << ime;
    }
    // Every toolbar button stays on the bar, none folded into its overflow.
    for (const QString opis : {"Krepko", "Podčrtano", "Copy", "Paste", "Čitaj", "Shrani"}) {
        QToolButton *b = gumb(opis);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isVisible()) << opis.toStdString();
        EXPECT_EQ(b->toolTip(), opis);
    }
    // The window as it stands on a 1024 x 768 screen.
    QPixmap zaslon(1024, 768);
    zaslon.fill(QColor(0x3a, 0x6e, 0xa5));
    w->render(&zaslon, QPoint((1024 - w->width()) / 2, (768 - w->height()) / 2));
    QDir().mkpath(testpomoc::slike());
    EXPECT_TRUE(zaslon.save(testpomoc::slike() + "/Vmaticni_1024x768.png"));
}

namespace
{

// An account copied from a bank's page lands in the field in its own form.
TEST_F(VmaticniTest, APastedIbanBecomesTheAccountOrIsRefused)
{
    vnesiPodjetje();
    odpri();
    w->ziro->setFocus();
    pump();
    w->ziro->selectAll();
    QApplication::clipboard()->setText("SI56 0123 4567 8901 234");
    QTest::mouseClick(gumb("Paste"), Qt::LeftButton);
    EXPECT_EQ(w->ziro->text(), "01234-5678901234");
    pritisni(Qt::Key_Tab);
    EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << "the account check passes";
    EXPECT_EQ(fokusIme(), "organ_priglasitve");

    w->ziro->setFocus();
    pump();
    w->ziro->selectAll();
    QApplication::clipboard()->setText("DE89 3704 0044 0532 0130 00");
    pritisni(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->ziro->text(), "01234-5678901234");
    ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1);
    EXPECT_EQ(rv::sporocilo::zgodovina()[0].naslov, "Napačen vnos");
}

TEST_F(VmaticniTest, SavingANewNameRetitlesTheMainWindowAtOnce)
{
    vnesiPodjetje();
    AKazalo glavno;
    // The main window open and active, as the operator has it before opening the company's data.
    ASSERT_TRUE(testpomoc::pokaziAktivno(&glavno));
    odpri();
    vtipkaj(w->Naziv, "Kovinar d.d.", true);
    klikni("Zapri");
    ASSERT_TRUE(w.isNull());
    EXPECT_EQ(glavno.windowTitle(), "Kovinar d.d." + QString(23, ' ') + "KOLMAR 2000 SALARION");
    EXPECT_EQ(iniFirma(), "Kovinar d.d.");
}

} // namespace
