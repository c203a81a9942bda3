// The bank dialogs driven as the operator does: dates typed, buttons clicked,
// the files written and the messages shown.

#include "BankeOkna.h"
#include "IzbirnikPartnerjev.h"
#include "Okvare.h"
#include "ParametriTiska.h"
#include "PlacilaFixture.h"
#include "PoljaDatotek.h"
#include "Slike.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace bsp = rv::sporocilo;

class BankeOknaTest : public placilatest::PlacilaFixture
{
protected:
    void SetUp() override
    {
        PlacilaFixture::SetUp();
        oknaPlacil();
        session.jeEUR = true;
        session.delovniImenik = dir.path() + "/";
        bsp::nastaviScenarij({[this](const bsp::Zahteva &z) {
                                  sporocila << z.naslov + " | " + z.besedilo;
                                  return int(bsp::Ok);
                              },
                              {}});
        for (const char *t : {"datumobr", "prometvp", "prometp", "prometd", "prometo", "sifzaposleni"})
            cn().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        cn().execute("INSERT INTO datumobr (datumo, datumi, TIP) VALUES (?, ?, 'P')",
                     {QDate(2012, 1, 31), QDate(2012, 2, 10)});
        cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, banka, bankanak, tek_racun, razmerje, "
                     "aktiven) VALUES ('0001', 'Šuštar', 'Janez', '12', '12', '04123-0000012345', 'D', 1)");
        cn().execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES "
                     "('0001', ?, '01', 1234.565, 'O', 'P')",
                     {QDate(2012, 1, 31)});
        partner->execute("INSERT INTO partner (idepa, naziv, skupina, ziro) VALUES "
                         "('12', 'Banka Ena', 'BANKE', '04123-0000000001'), "
                         "('15', 'Banka Dva', 'BANKE', '02011-0000000002')");
    }
    // Each Yes/No question noted in `vprasanja` and answered `odgovor`; every other message noted.
    void odgovarjajNaVprasanja()
    {
        bsp::nastaviScenarij({[this](const bsp::Zahteva &z) {
                                  if ((z.gumbi & 0xF) == bsp::DaNe) {
                                      vprasanja << z;
                                      return odgovor;
                                  }
                                  sporocila << z.naslov + " | " + z.besedilo;
                                  return int(bsp::Ok);
                              },
                              {}});
    }
    static QByteArray beri(const QString &pot)
    {
        QFile f(pot);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QList<bsp::Zahteva> vprasanja;
    int odgovor = bsp::Ne;
    template <class T> T *odpri(const QString &ime)
    {
        auto *w = qobject_cast<T *>(app::Okna::odpri(ime));
        // Typed into once the window manager has made it the active window.
        if (w && !testpomoc::aktivirajPriUpravitelju(w))
            ADD_FAILURE() << "the window manager did not activate " << qPrintable(ime);
        testpomoc::pump();
        return w;
    }
    // The bank files window opened from the menu, its start date typed as the operator does: January's
    // payout.
    payments::Izpisbankart *bankeZaJanuar()
    {
        auto *w = odpri<payments::Izpisbankart>(QStringLiteral("Izpisbankart"));
        if (!w)
            return nullptr;
        QTest::mouseClick(w->Datumod, Qt::LeftButton);
        if (!testpomoc::pocakajFokus(w->Datumod)) {
            ADD_FAILURE() << "the start date box did not take the focus";
            return nullptr;
        }
        QTest::keyClicks(w->Datumod, "31012012");
        return w;
    }
    static void posnetekBanke(QWidget *w, const QString &ime)
    {
        QDir().mkpath(testpomoc::slike());
        EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/" + ime + ".png"));
        EXPECT_LE(w->frameGeometry().width(), 1024) << qPrintable(ime);
        EXPECT_LE(w->frameGeometry().height(), 768) << qPrintable(ime);
    }
    static void vpisi(QLineEdit *e, const QString &t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->setFocus();
        e->setCursorPosition(0);
        QTest::keyClicks(e, t);
    }
    QStringList sporocila;
};

TEST_F(BankeOknaTest, SeznamZaBankePredaParametre)
{
    auto *w = odpri<payments::Izpisspiska>("Izpisspiska");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "IZPIS SEZNAMOV ZA BANKE");
    // Without a start date nothing happens.
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    vpisi(w->Datumod, "31.01.2012");
    w->Idepa[0]->setEditText("12");
    posnetekBanke(w, "Izpisspiska");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(testpomoc::parametriTiska().size(), 8);
    EXPECT_EQ(testpomoc::parametriTiska()[6].toString(), "JANUAR  2012");
    EXPECT_EQ(testpomoc::parametriTiska()[4].toString(), "& true  and  banka='12'   ");
    EXPECT_EQ(testpomoc::parametriTiska()[3].toDate(), QDate(2012, 2, 10));
    EXPECT_EQ(testpomoc::imeTiska(), "POR_BANKE");
    testpomoc::zapriTisk();
}

// A remembered end date belongs to the remembered start: an operator who types one start date lists
// that run, not everything up to the end date of the last list; an end date typed now stays.
TEST_F(BankeOknaTest, ATypedStartDateDropsTheRememberedEndDate)
{
    cn().execute("INSERT INTO datumobr (datumo, datumi, TIP) VALUES (?, ?, 'A')",
                 {QDate(2012, 1, 15), QDate(2012, 1, 20)});
    const auto natisni = [this](payments::Izpisspiska *w,
                                const QList<std::pair<QLineEdit *, QString>> &vnosi) {
        for (const auto &[polje, datum] : vnosi) {
            QTest::mouseClick(polje, Qt::LeftButton);
            testpomoc::pump();
            QTest::keyClicks(polje, datum);
        }
        QTest::mouseClick(w->Dodaj, Qt::LeftButton);
        testpomoc::pump();
        testpomoc::zapriTisk();
        testpomoc::pump();
        return testpomoc::parametriTiska().value(1).toString();
    };
    const QString mesec =
        "& status='O'  and  datumo>= datevalue('01.01.2012')  and  datumo<=datevalue('31.01.2012') ";
    auto *w = odpri<payments::Izpisspiska>("Izpisspiska");
    ASSERT_TRUE(w);
    EXPECT_EQ(natisni(w, {{w->Datumod, "01012012"}, {w->Datumdo, "31012012"}}), mesec);

    w = odpri<payments::Izpisspiska>("Izpisspiska");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Datumdo->text(), "31.01.2012");
    EXPECT_EQ(natisni(w, {{w->Datumod, "15012012"}}),
              "& status='O'  and  datumo>= datevalue('15.01.2012')  and  datumo<=datevalue('15.01.2012') ");
    EXPECT_EQ(testpomoc::parametriTiska()[3].toDate(), QDate(2012, 1, 20));

    // Both typed anew, in either order: the range as typed.
    w = odpri<payments::Izpisspiska>("Izpisspiska");
    ASSERT_TRUE(w);
    EXPECT_EQ(natisni(w, {{w->Datumdo, "31012012"}, {w->Datumod, "01012012"}}), mesec);
}

TEST_F(BankeOknaTest, BankartInXML)
{
    // The mass-payment XML goes beside the company's payment file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("izm"));
    zub->execute("UPDATE maticni SET pottkdis = ?", {dir.path() + "/izm/TKDIS.TXT"});
    auto *w = odpri<payments::Izpisbankart>("Izpisbankart");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Ime->text(), dir.path() + "/DO12345678.txt");
    EXPECT_EQ(w->mopr->text(), "001");
    // The second bank box is read by neither preparation: it takes nothing.
    EXPECT_TRUE(w->Idepa[0]->isEnabled());
    EXPECT_FALSE(w->Idepa[1]->isEnabled());
    vpisi(w->Datumod, "31.01.2012");
    w->Idepa[0]->setEditText("12");
    posnetekBanke(w, "Izpisbankart");
    QTest::mouseClick(w->GumbXML, Qt::LeftButton);
    testpomoc::pump();
    const QString xml = dir.path() + "/izm/ZbsMnozicnaPlacila_12345678.xml";
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_EQ(sporocila[0], "BANKART | Datoteka z množičnimi plačili:" + xml +
                                " je uspešno kreirana.\r\nDatoteka BANKART:" + dir.path() +
                                "/DO12345678.txt je uspešno kreirana.");
    EXPECT_TRUE(QFile::exists(xml));
    // The XML button writes the BANKART file as well, with the same payments.
    QFile f(dir.filePath("DO12345678.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> v = f.readAll().split('\n');
    ASSERT_EQ(v.size(), 4);
    EXPECT_EQ(payments::polja::bankartPlacilo().beri(v[1], "ZNESEK"), "000000000123456");
}

// A bank file of another payout is replaced only after a question (its No keeps both files and the
// window); a file of the same payout is written again without one; "Pripravi XML" writes the
// BANKART file and its XML together, asking for each of another payout.
TEST_F(BankeOknaTest, ABankFileOfAnotherRunIsReplacedOnlyAfterAQuestion)
{
    zub->execute("UPDATE maticni SET pottkdis = ''");
    cn().execute("INSERT INTO datumobr (datumo, datumi, TIP) VALUES (?, ?, 'A')",
                 {QDate(2012, 1, 15), QDate(2012, 1, 20)});
    cn().execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES "
                 "('0001', ?, '01', 500, 'O', 'A')",
                 {QDate(2012, 1, 15)});
    odgovarjajNaVprasanja();
    const QString txt = dir.filePath("DO12345678.txt"), xml = dir.filePath("ZbsMnozicnaPlacila_12345678.xml");
    // One preparation: the run typed, the bank, the button; true when the window closed.
    const auto pripravi = [&](const QString &datum, bool xmlGumb) {
        auto *w = odpri<payments::Izpisbankart>("Izpisbankart");
        if (!w)
            return false;
        QTest::mouseClick(w->Datumod, Qt::LeftButton);
        testpomoc::pump();
        QTest::keyClicks(w->Datumod, datum);
        QTest::mouseClick(w->Idepa[0]->lineEdit(), Qt::LeftButton);
        QTest::keyClick(w->Idepa[0]->lineEdit(), Qt::Key_End);
        QTest::keyClick(w->Idepa[0]->lineEdit(), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(w->Idepa[0]->lineEdit(), "12");
        QTest::mouseClick(xmlGumb ? w->GumbXML : w->Bankart, Qt::LeftButton);
        testpomoc::pump();
        const bool zaprto = app::Okna::odprto("Izpisbankart") == nullptr;
        if (!zaprto)
            w->close();
        testpomoc::pump();
        return zaprto;
    };
    const struct {
        const char *opis, *datum;
        bool xml;
        int odgovor;
        const char *vprasanja; // the files asked about: B the BANKART file, X its XML
        bool zamenjano;        // the files hold this run afterwards
    } primeri[] = {
        {"salary, no file yet", "31012012", false, bsp::Ne, "", true},
        {"salary again", "31012012", false, bsp::Ne, "", true},
        {"advance, No", "15012012", false, bsp::Ne, "B", false},
        {"advance, Yes", "15012012", false, bsp::Da, "B", true},
        {"salary XML, no XML yet, Yes", "31012012", true, bsp::Da, "B", true},
        {"salary XML again", "31012012", true, bsp::Ne, "", true},
        {"advance XML, No", "15012012", true, bsp::Ne, "BX", false},
        {"advance XML, Yes", "15012012", true, bsp::Da, "BX", true},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.opis);
        const QByteArray prejTxt = beri(txt), prejXml = beri(xml);
        vprasanja.clear();
        sporocila.clear();
        odgovor = p.odgovor;
        const bool zaprto = pripravi(QString::fromLatin1(p.datum), p.xml);
        const QString vprasane = QString::fromLatin1(p.vprasanja);
        // One question names every file it would replace.
        ASSERT_EQ(vprasanja.size(), vprasane.isEmpty() ? 0 : 1) << qPrintable(sporocila.join("; "));
        if (!vprasanja.isEmpty()) {
            const bsp::Zahteva &z = vprasanja[0];
            EXPECT_TRUE(z.gumbi & bsp::Nevarno);
            EXPECT_EQ(z.naslov, "BANKART");
            for (const QString &pot : {txt, xml})
                EXPECT_EQ(z.besedilo.contains("Datoteka " + pot + " že vsebuje plačila izplačila dne "),
                          vprasane.contains(pot == txt ? u'B' : u'X'))
                    << qPrintable(z.besedilo);
        }
        const QString dan = p.datum == QLatin1String("31012012") ? "2012-02-10" : "2012-01-20";
        if (p.zamenjano) {
            EXPECT_TRUE(zaprto);
            EXPECT_EQ(payments::polja::bankartGlava().beri(beri(txt), "DATUM"),
                      QDate::fromString(dan, "yyyy-MM-dd").toString("yyMMdd").toLatin1())
                << qPrintable(sporocila.join("; "));
            if (p.xml) {
                EXPECT_TRUE(beri(xml).contains("<DatumPaketa>" + dan.toLatin1() + "</DatumPaketa>"))
                    << qPrintable(sporocila.join("; "));
            } else {
                EXPECT_EQ(beri(xml), prejXml);
            }
        } else {
            EXPECT_FALSE(zaprto); // the operator may choose another file name
            EXPECT_EQ(beri(txt), prejTxt);
            EXPECT_EQ(beri(xml), prejXml);
            // The operator is told which files stayed as they were.
            EXPECT_EQ(
                sporocila,
                QStringList{"BANKART | " +
                            (p.xml ? "Nič ni zapisano; ostali sta prejšnji datoteki:\r\n" + txt + "\r\n" + xml
                                   : "Nič ni zapisano; ostala je prejšnja datoteka:\r\n" + txt)});
        }
    }
}

// A firm that pays through two banks prepares each bank's files for one payout: the second bank's
// files replace the first bank's only after one question naming both banks, a No keeps them and says
// so, and the same bank prepared again is written without a question.
TEST_F(BankeOknaTest, TheSecondBanksFilesOfOnePayoutReplaceTheFirstOnlyAfterAQuestion)
{
    zub->execute("UPDATE maticni SET pottkdis = ''");
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, banka, bankanak, tek_racun, razmerje, "
                 "aktiven) VALUES ('0002', 'Kos', 'Ana', '15', '15', '02011-0000000777', 'D', 1)");
    cn().execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES "
                 "('0002', ?, '01', 800, 'O', 'P')",
                 {QDate(2012, 1, 31)});
    odgovarjajNaVprasanja();
    const QString txt = dir.filePath("DO12345678.txt"), xml = dir.filePath("ZbsMnozicnaPlacila_12345678.xml");
    const QString ena = "za banko 12 (Banka Ena)", dva = "za banko 15 (Banka Dva)",
                  obe = "za banke 12 (Banka Ena), 15 (Banka Dva)";
    const struct {
        const char *banka;
        int odgovor;
        QString prej, potem; // the banks named by the question; none asked when empty
        const char *racun;   // the account the files hold afterwards
        bool obeh;           // both employees' accounts
    } primeri[] = {
        {"12", bsp::Ne, {}, {}, "041230000012345", false},
        {"15", bsp::Ne, ena, dva, "041230000012345", false},
        {"15", bsp::Da, ena, dva, "020110000000777", false},
        {"15", bsp::Ne, {}, {}, "020110000000777", false},
        {"", bsp::Da, dva, obe, "020110000000777", true},
        {"12", bsp::Da, obe, ena, "041230000012345", false},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string("bank '") + p.banka + "' answer " + std::to_string(p.odgovor));
        const QByteArray prejTxt = beri(txt), prejXml = beri(xml);
        vprasanja.clear();
        sporocila.clear();
        odgovor = p.odgovor;
        auto *w = odpri<payments::Izpisbankart>("Izpisbankart");
        ASSERT_TRUE(w);
        QTest::mouseClick(w->Datumod, Qt::LeftButton);
        testpomoc::pump();
        QTest::keyClicks(w->Datumod, "31012012");
        QTest::mouseClick(w->Idepa[0]->lineEdit(), Qt::LeftButton);
        QTest::keyClick(w->Idepa[0]->lineEdit(), Qt::Key_End);
        QTest::keyClick(w->Idepa[0]->lineEdit(), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(w->Idepa[0]->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(w->Idepa[0]->lineEdit(), QString::fromLatin1(p.banka));
        QTest::mouseClick(w->GumbXML, Qt::LeftButton);
        testpomoc::pump();
        const bool zaprto = app::Okna::odprto("Izpisbankart") == nullptr;
        if (p.prej.isEmpty()) {
            EXPECT_TRUE(vprasanja.isEmpty()) << qPrintable(vprasanja.value(0).besedilo);
        } else {
            ASSERT_EQ(vprasanja.size(), 1) << qPrintable(sporocila.join("; "));
            EXPECT_EQ(vprasanja[0].besedilo,
                      "Datoteka " + txt + " že vsebuje plačila izplačila dne 10.02.2012 " + p.prej +
                          ".\r\nDatoteka " + xml + " že vsebuje plačila izplačila dne 10.02.2012 " + p.prej +
                          ".\r\nAli ju res želite nadomestiti s plačili izplačila dne 10.02.2012 " + p.potem +
                          "?");
        }
        if (!p.prej.isEmpty() && p.odgovor == bsp::Ne) {
            EXPECT_FALSE(zaprto);
            EXPECT_EQ(sporocila, QStringList{"BANKART | Nič ni zapisano; ostali sta prejšnji datoteki:\r\n" +
                                             txt + "\r\n" + xml});
            EXPECT_EQ(beri(txt), prejTxt);
            EXPECT_EQ(beri(xml), prejXml);
            w->close();
            testpomoc::pump();
        } else {
            EXPECT_TRUE(zaprto) << qPrintable(sporocila.join("; "));
        }
        const QList<QByteArray> v = beri(txt).split('\n');
        ASSERT_EQ(v.size(), p.obeh ? 5 : 4);
        EXPECT_EQ(payments::polja::bankartPlacilo().beri(v[1], "PORAVNALNI"),
                  p.obeh ? QByteArray("041230000012345") : QByteArray(p.racun));
        EXPECT_TRUE(beri(xml).contains("SI56" + QByteArray(p.racun)));
        EXPECT_EQ(beri(xml).count("<StevilkaRacunaPrejemnika>"), p.obeh ? 2 : 1);
    }
}

// The refusal of a bank code that neither a partner nor any employee carries: it names the code.
QString banka_ni(const char *sifra)
{
    return QStringLiteral(
               "Napaka | Banka s številko %1 ne obstaja v šifrantu poslovnih partnerjev in je nima "
               "noben zaposleni!")
        .arg(QString::fromLatin1(sifra));
}

// A bank code that can match nobody (a typo) is refused on leaving the bank box, by Tab, Enter or the
// mouse, and by a press of either preparation made straight from the box: once, naming the code, the code
// and the focus kept in the box, nothing written and the window open. A partner's code and a code that only
// employees carry pass without a word.
TEST_F(BankeOknaTest, ABankCodeNobodyCarriesIsRefusedOnceNamingIt)
{
    // Employees of bank 105, which is not a partner.
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, banka, bankanak, tek_racun, razmerje, "
                 "aktiven) VALUES ('0002', 'Kos', 'Ana', '105', '105', '05100-0000105105', 'D', 1)");
    const struct {
        const char *vnos;
        const char *odhod; // Tab, Enter, a click into the date, or a press of a preparation
        bool zavrnjeno;
    } primeri[] = {
        {"77", "tab", true},     {"77", "enter", true}, {"77", "klik", true},  {"77", "xml", true},
        {"77", "bankart", true}, {"15", "tab", false},  {"15", "klik", false}, {"105", "tab", false},
        {"105", "klik", false},  {"", "tab", false},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.vnos) + " " + p.odhod);
        auto *w = bankeZaJanuar();
        ASSERT_TRUE(w);
        QLineEdit *banka = w->Idepa[0]->lineEdit();
        QTest::mouseClick(banka, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->Idepa[0]->hasFocus(); }, 10000));
        QTest::keyClick(banka, Qt::Key_End);
        QTest::keyClick(banka, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(banka, Qt::Key_Delete);
        QTest::keyClicks(banka, QString::fromLatin1(p.vnos));
        sporocila.clear();
        QFile::remove(dir.filePath("DO12345678.txt"));
        const QString odhod = QString::fromLatin1(p.odhod);
        if (odhod == "tab")
            QTest::keyClick(banka, Qt::Key_Tab);
        else if (odhod == "enter")
            QTest::keyClick(banka, Qt::Key_Return);
        else if (odhod == "klik")
            QTest::mouseClick(w->Datumdo, Qt::LeftButton);
        else if (odhod == "xml")
            QTest::mouseClick(w->GumbXML, Qt::LeftButton);
        else
            QTest::mouseClick(w->Bankart, Qt::LeftButton);
        testpomoc::pump();
        if (!p.zavrnjeno) {
            EXPECT_TRUE(sporocila.isEmpty()) << qPrintable(sporocila.join("; "));
            EXPECT_EQ(w->Idepa[0]->currentText(), QString::fromLatin1(p.vnos));
            EXPECT_FALSE(w->Idepa[0]->hasFocus());
            w->close();
            testpomoc::pump();
            continue;
        }
        EXPECT_EQ(sporocila, QStringList{banka_ni("77")});
        ASSERT_EQ(app::Okna::odprto("Izpisbankart"), w);
        EXPECT_EQ(w->Idepa[0]->currentText(), "77");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->Idepa[0]->hasFocus(); }, 10000))
            << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
        EXPECT_FALSE(QFile::exists(dir.filePath("DO12345678.txt")));
        // Typing goes on in the bank box; a press with the code mended to another typo is refused once.
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Backspace);
        QTest::keyClicks(testpomoc::kamTipke(), "8");
        EXPECT_EQ(w->Idepa[0]->currentText(), "78");
        sporocila.clear();
        QTest::mouseClick(w->Bankart, Qt::LeftButton);
        testpomoc::pump();
        ASSERT_EQ(app::Okna::odprto("Izpisbankart"), w);
        EXPECT_EQ(sporocila, QStringList{banka_ni("78")});
        EXPECT_FALSE(QFile::exists(dir.filePath("DO12345678.txt")));
        EXPECT_EQ(w->Datumod->text(), "31.01.2012");
        w->close();
        testpomoc::pump();
    }
}

// Employees whose bank is not a partner are paid as the employees of any other bank: the code they carry
// is taken, and both preparations write their payments in the BANKART layout (and the mass-payment XML),
// nothing of them read from the partner list. Only a deduction paid to that bank needs the payee's account
// and name from the partners, and is refused without them.
TEST_F(BankeOknaTest, EmployeesOfABankThatIsNoPartnerGetTheirBankFiles)
{
    zub->execute("UPDATE maticni SET ziro = '12345-6789012345', pottkdis = ''");
    cn().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, banka, bankanak, tek_racun, razmerje, "
                 "aktiven, nerezident) VALUES "
                 "('0002', 'Kos', 'Ana', '105', '105', '05100-0000105105', 'D', 1, 0), "
                 "('0003', 'Žagar', 'Miha', '105', '105', '05100-0000222333', 'D', 1, 1)");
    cn().execute("INSERT INTO prometvp (delavec, datumo, vp, vrednost, status, tipobracuna) VALUES "
                 "('0002', ?, '01', 800, 'O', 'P'), ('0003', ?, '01', 612.34, 'O', 'P')",
                 {QDate(2012, 1, 31), QDate(2012, 1, 31)});
    const QString txt = dir.filePath("DO12345678.txt"), xml = dir.filePath("ZbsMnozicnaPlacila_12345678.xml");
    // A payment record as the file's layout has it, for an employee paid net pay.
    const auto zapis = [](const char *zaporedna, const char *znesek, const char *ime, const char *racun,
                          const char *posel) {
        return QByteArray("03123456781202100301") + zaporedna + "0" + "20120210" + znesek + "978" +
               "123456789012345" + "   " + QByteArray(ime).leftJustified(20, ' ') + QByteArray(35, ' ') +
               "001" + racun + "000" + posel + "0000000000" + QByteArray(5, ' ') + "0101" +
               QByteArray(25, ' ');
    };
    const QByteArray kos = zapis("000001", "000000000080000", "Kos Ana", "051000000105105", "00");
    const QByteArray zagar = zapis("000002", "000000000061234",
                                   "\x8E"
                                   "agar Miha",
                                   "051000000222333", "10");
    const struct {
        const char *opis;
        bool xml, odtegljaji, odtegljaj; // the button; "Vključi odtegljaje"; a deduction paid to bank 105
    } primeri[] = {
        {"Pripravi XML", true, false, false},
        {"Priprav Bankart", false, false, false},
        {"Pripravi XML with deductions, none to the bank", true, true, false},
        {"Pripravi XML, a deduction to the bank", true, true, true},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.opis);
        cn().execute("DELETE FROM prometo");
        if (p.odtegljaj)
            cn().execute(
                "INSERT INTO prometo (delavec, datumo, prejemnik, STEVILKA, vrednost, status) VALUES "
                "('0002', ?, '105', '12345', 50, 'O')",
                {QDate(2012, 1, 31)});
        QFile::remove(txt);
        QFile::remove(xml);
        sporocila.clear();
        auto *w = bankeZaJanuar();
        ASSERT_TRUE(w);
        w->izpisodtegljajev->setChecked(p.odtegljaji);
        QLineEdit *banka = w->Idepa[0]->lineEdit();
        QTest::mouseClick(banka, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->Idepa[0]->hasFocus(); }, 10000));
        QTest::keyClick(banka, Qt::Key_End);
        QTest::keyClick(banka, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(banka, Qt::Key_Delete);
        QTest::keyClicks(banka, "105");
        QTest::keyClick(banka, Qt::Key_Tab);
        testpomoc::pump();
        EXPECT_TRUE(sporocila.isEmpty()) << qPrintable(sporocila.join("; "));
        EXPECT_FALSE(w->Idepa[0]->hasFocus());
        QTest::mouseClick(p.xml ? w->GumbXML : w->Bankart, Qt::LeftButton);
        testpomoc::pump();
        EXPECT_EQ(app::Okna::odprto("Izpisbankart"), nullptr);
        ASSERT_EQ(sporocila.size(), 1);
        if (p.odtegljaj) {
            EXPECT_TRUE(sporocila[0].startsWith("Napaka | Pri zapisu podatkov je prišlo do napake!\r\n"))
                << qPrintable(sporocila[0]);
            EXPECT_TRUE(sporocila[0].contains("105")) << qPrintable(sporocila[0]);
            EXPECT_FALSE(QFile::exists(txt));
            EXPECT_FALSE(QFile::exists(xml));
            continue;
        }
        EXPECT_EQ(sporocila[0], p.xml ? "BANKART | Datoteka z množičnimi plačili:" + xml +
                                            " je uspešno kreirana.\r\nDatoteka BANKART:" + txt +
                                            " je uspešno kreirana."
                                      : "Zapis na disketo | Zapis podatkov je uspešno končan")
            << qPrintable(sporocila[0]);
        const QList<QByteArray> v = beri(txt).split('\n');
        ASSERT_EQ(v.size(), 5);
        // The header and the trailer carry the time and the day of writing.
        const QByteArray cas = v[0].mid(27, 14), dan = cas.left(8);
        EXPECT_EQ(v[0], "901234567812021003010000000" + cas + QByteArray(152, ' ') + "\r");
        EXPECT_EQ(v[1], kos + "\r");
        EXPECT_EQ(v[2], zagar + "\r");
        EXPECT_EQ(v[3],
                  "991234567812021003010000020" + dan + "000000000141234978" + QByteArray(140, ' ') + "\r");
        EXPECT_EQ(v[4], "");
        EXPECT_EQ(QFile::exists(xml), p.xml);
        if (p.xml) {
            const QString x = QString::fromUtf8(beri(xml));
            EXPECT_EQ(x.count("<StevilkaRacunaPrejemnika>"), 2);
            EXPECT_TRUE(
                x.contains("<StevilkaRacunaPrejemnika>SI56051000000105105</StevilkaRacunaPrejemnika>\r\n"
                           "<Prejemnik>\r\n<Naziv>Kos Ana</Naziv>"))
                << qPrintable(x);
            EXPECT_TRUE(
                x.contains("<StevilkaRacunaPrejemnika>SI56051000000222333</StevilkaRacunaPrejemnika>\r\n"
                           "<Prejemnik>\r\n<Naziv>Žagar Miha</Naziv>"))
                << qPrintable(x);
        }
    }
}

// A kill between the renames that put the BANKART file and its XML in place: the next opening of
// the window puts both old files back and says so, and the next "Pripravi XML" writes both anew.
TEST_F(BankeOknaTest, AKillBetweenTheTwoRenamesLeavesBothOldFilesAtTheNextStart)
{
    zub->execute("UPDATE maticni SET pottkdis = ''");
    const QString txt = dir.filePath("DO12345678.txt"), xml = dir.filePath("ZbsMnozicnaPlacila_12345678.xml");
    const auto beri = [](const QString &pot) {
        QFile f(pot);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ni datoteke>");
    };
    payments::PodjetjeBanke pb;
    pb.davcna = "SI12345678";
    pb.ziro = "12345-6789012345";
    pb.naziv = "Podjetje";
    payments::IzbiraBanke ib;
    ib.od = ib.do_ = QDate(2012, 1, 31);
    payments::PodatkiBanke pd;
    ASSERT_TRUE(payments::beriPodatkeBanke(cn(), *partner, ib, &pd).isEmpty());
    for (const long n : {1L, 2L}) {
        SCOPED_TRACE(n);
        for (const QString &pot : {txt, xml}) {
            QFile f(pot);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("prejšnji mesec");
        }
        const pid_t otrok = ::fork();
        ASSERT_GE(otrok, 0);
        if (otrok == 0) {
            payments::NastavitveBankart nb;
            nb.pot = txt;
            nb.xml = true;
            nb.cas = QDateTime(QDate(2012, 2, 8), QTime(14, 5, 9));
            nb.delovniImenik = dir.path() + "/";
            okvare::ubij(okvare::Vrsta::Preimenovanje, n);
            payments::zapisiBankart(pb, pd, nb);
            ::_exit(0);
        }
        int stanje = 0;
        ASSERT_EQ(::waitpid(otrok, &stanje, 0), otrok);
        ASSERT_TRUE(WIFSIGNALED(stanje)) << stanje;
        EXPECT_EQ(beri(xml), "prejšnji mesec");
        sporocila.clear();
        auto *w = odpri<payments::Izpisbankart>("Izpisbankart");
        ASSERT_TRUE(w);
        ASSERT_EQ(sporocila.size(), 1);
        EXPECT_TRUE(sporocila[0].startsWith("BANKART | Zapis datotek ")) << qPrintable(sporocila[0]);
        EXPECT_TRUE(sporocila[0].contains(txt) && sporocila[0].contains(xml)) << qPrintable(sporocila[0]);
        EXPECT_EQ(beri(txt), "prejšnji mesec");
        EXPECT_EQ(beri(xml), "prejšnji mesec");
        EXPECT_EQ(QDir(dir.path()).entryList({"*.rv-*"}, QDir::Files | QDir::Hidden), QStringList());
        w->close();
        testpomoc::pump();
    }
}

TEST_F(BankeOknaTest, DisketaNKBM)
{
    auto *w = odpri<payments::Izpisdiskspiska>("Izpisdiskspiska");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "PRIPRAVA DISKETE ZA  NKBM");
    auto *okvir = w->findChild<QGroupBox *>("Frame3");
    ASSERT_TRUE(okvir);
    EXPECT_EQ(okvir->title(), "Banka nakazila:");
    vpisi(w->Datumod, "31.01.2012");
    // Without a bank: a beep, nothing written.
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_TRUE(sporocila.isEmpty());
    w->Idepa[0]->setEditText("12");
    posnetekBanke(w, "Izpisdiskspiska");
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    ASSERT_EQ(sporocila.size(), 1);
    EXPECT_EQ(sporocila[0], "Zapis na disketo | Zapis na disketo je uspešno končan");
    QFile f(dir.filePath("osdoh.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_EQ(payments::polja::nkbmPostavka().beri(b.split('\n')[1], "ZNESEK"), "00000123456");
}

TEST(IzbirnikBank, IskalniPogoji)
{
    const struct {
        QString vnos, pogoj, sort;
    } primeri[] = {
        {"#12", "Šifra >='12' ", "Šifra"},
        {"12", "Šifra >='12' ", "Šifra"},
        {"?12", "Šifra >='12' ", "Šifra"},
        {"nova", "naziv >='nova' ", "naziv"},
        {"?nova", "naziv >='nova' ", "naziv"},
        {"BANKE nova", "Skupina LIKE '*BANKE*' and naziv >='nova' ", "naziv"},
        {"#BANKE 1", "Skupina LIKE '*BANKE*' and Šifra >='1' ", "Šifra"},
        {"O'Bank", "naziv >='O''Bank' ", "naziv"},
        {"", "", ""},
        {"  ", "", ""},
        {"#", "", ""},
    };
    for (const auto &p : primeri) {
        const rv::FilterIskanja f = rv::filterPartnerja(p.vnos, payments::iskanjeBanke());
        EXPECT_EQ(f.filter, p.pogoj) << qPrintable(p.vnos);
        EXPECT_EQ(f.sort, p.sort) << qPrintable(p.vnos);
    }
}

TEST_F(BankeOknaTest, IzbirnikBankInTipke)
{
    partner->execute("DELETE FROM partner");
    partner->execute("INSERT INTO partner (idepa, naziv, skupina) VALUES ('10', 'Alfa', 'BANKE'), "
                     "('12', 'Nova KBM', 'BANKE'), ('15', 'Zeta', 'DOB'), ('20', 'Nova banka', 'BANKE')");
    auto *w = odpri<payments::Izpisspiska>("Izpisspiska");
    ASSERT_TRUE(w);
    const struct {
        QString vnos;
        QStringList sifre;
    } primeri[] = {
        {"#12", {"12", "15", "20"}},
        {"BANKE nova", {"20", "12"}}, // by name: "Nova banka" before "Nova KBM"
        {"15", {"15", "20"}},
    };
    for (const auto &p : primeri) {
        QTest::mouseClick(w->Idepa[0]->lineEdit(), Qt::LeftButton);
        w->Idepa[0]->lineEdit()->selectAll();
        QTest::keyClicks(w->Idepa[0]->lineEdit(), p.vnos);
        QTest::keyClick(w->Idepa[0]->lineEdit(), Qt::Key_Down);
        testpomoc::pump();
        GridR &g = GridR::instance();
        EXPECT_TRUE(g.isVisible()) << qPrintable(p.vnos);
        EXPECT_EQ(g.xcombo, w->Idepa[0]);
        QStringList sifre;
        db::Recordset &rs = const_cast<db::Recordset &>(w->partnerji());
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            sifre << rs.value("Šifra").toString();
        EXPECT_EQ(sifre, p.sifre) << qPrintable(p.vnos);
        // Closed once the window manager has shown and activated it; the operator then clicks the window
        // again.
        ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, w));
    }
    // Lower-case letters become capitals. Each key goes once the field has the focus in the window the
    // window manager made active again: a focus move it was still making after the list went took the
    // window's keys a moment later on a busy machine.
    w->Idepa[1]->setFocus();
    ASSERT_TRUE(testpomoc::pocakajFokus(w->Idepa[1]));
    QTest::keyClicks(w->Idepa[1]->lineEdit(), "ab1");
    EXPECT_EQ(w->Idepa[1]->currentText(), "AB1");

    // Up and Down move between the other fields.
    w->Datumod->setFocus();
    ASSERT_TRUE(testpomoc::pocakajFokus(w->Datumod));
    QTest::keyClick(w->Datumod, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->Datumdo);
    QTest::keyClick(w->Datumdo, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->Datumod);

    // A start date that is no date keeps the focus; an empty one or a date may leave.
    w->Datumod->setCursorPosition(0);
    QTest::keyClicks(w->Datumod, "45132012");
    QTest::keyClick(w->Datumod, Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_EQ(QApplication::focusWidget(), w->Datumod);
    w->Datumod->clear();
    QTest::keyClick(w->Datumod, Qt::Key_Tab);
    testpomoc::pump();
    EXPECT_NE(QApplication::focusWidget(), w->Datumod);
    w->close();
}

} // namespace
