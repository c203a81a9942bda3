// The command `DBpart`: partners of a DOS program's PARTNER.dbf into the partner table.

#include "AppFixture.h"
#include "KonecMedUkazom.h"
#include "NacinSqlServer.h"
#include "Okna.h"
#include "Prijava.h"
#include "Stiskanje.h"
#include "UvozPartnerjev.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace sp = rv::sporocilo;

namespace
{

struct PoljeDbf {
    const char *ime;
    int dolzina;
};

// The fields of the DOS program's partner table, all of them character fields.
const QList<PoljeDbf> kPolja = {
    {"IDEPA", 6},   {"KONOS1", 20},  {"KONOS2", 20}, {"S_ULI", 30},   {"S_POS", 10},
    {"S_KRA", 30},  {"S_NAZIV", 40}, {"NAZIV1", 40}, {"S_ZIR", 30},   {"S_TEL1", 20},
    {"S_TEL2", 20}, {"S_TEL3", 20},  {"S_FAX", 20},  {"SKUPINA", 10}, {"MATICNA", 13},
};

struct Zapis {
    bool izbrisan;
    QHash<QString, QByteArray> vrednosti; // by field name; missing fields are blank
};

// A dBASE III file built byte by byte.
QByteArray dbf(const QList<PoljeDbf> &polja, const QList<Zapis> &zapisi)
{
    auto le = [](QByteArray &b, quint32 v, int bajtov) {
        for (int i = 0; i < bajtov; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
    };
    int dolzinaZapisa = 1;
    for (const auto &p : polja)
        dolzinaZapisa += p.dolzina;
    QByteArray b;
    b.append(char(0x03)).append(char(96)).append(char(3)).append(char(1));
    le(b, quint32(zapisi.size()), 4);
    le(b, quint32(32 + 32 * polja.size() + 1), 2);
    le(b, quint32(dolzinaZapisa), 2);
    b.append(QByteArray(20, '\0'));
    for (const auto &p : polja) {
        QByteArray ime(p.ime);
        b.append(ime + QByteArray(11 - ime.size(), '\0'));
        b.append('C');
        b.append(QByteArray(4, '\0'));
        b.append(char(p.dolzina)).append(char(0));
        b.append(QByteArray(14, '\0'));
    }
    b.append(char(0x0D));
    for (const Zapis &z : zapisi) {
        b.append(z.izbrisan ? '*' : ' ');
        for (const auto &p : polja) {
            const QByteArray v = z.vrednosti.value(QString::fromLatin1(p.ime)).left(p.dolzina);
            b.append(v + QByteArray(p.dolzina - v.size(), ' '));
        }
    }
    b.append(char(0x1A));
    return b;
}

void zapisi(const QString &pot, const QByteArray &vsebina)
{
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(vsebina);
}

QList<Zapis> dosPartnerji()
{
    return {
        {false,
         {{"IDEPA", "100"},
          {"S_NAZIV", "Tovarna {[`@~^ d.o.o."},
          {"NAZIV1", "Podru\xA7nica \xE6\xA7\xA6\x9F\xAC"},
          {"KONOS1", "Ga{per"},
          {"KONOS2", "|\\ ostaneta"},
          {"S_ULI", "Cesta @ale 7"},
          {"S_POS", "  1000"},
          {"S_KRA", "Ljubljana"},
          {"S_ZIR", "  SI56 0201 0001 2345 678  "},
          {"S_TEL1", "01 234 56 78 / 99 00"},
          {"S_TEL2", "041 123 456"},
          {"S_FAX", "01 999 88 77 int 1234"},
          {"SKUPINA", "  B"},
          {"MATICNA", "1234567890123"}}},
        {true, {{"IDEPA", "200"}, {"S_NAZIV", "Izbrisani partner"}}},
        {false, {{"IDEPA", "300"}, {"SKUPINA", "  C"}, {"S_KRA", "Maribor"}}},
        {false, {{"IDEPA", ""}, {"S_NAZIV", "Brez številke"}}},
        {false, {{"IDEPA", "O'1"}, {"S_NAZIV", "x'); DROP TABLE partner; --"}}},
    };
}

class DbfImport : public testsupport::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(testsupport::kopirajPredloge(dir.path(), {"PARTNER.MDB"}));
        session.cnPartner = testsupport::odpriBazo(dir.filePath("PARTNER.MDB"));
        // An existing partner: its columns outside the mapping must survive.
        cn().execute("INSERT INTO partner (idepa, naziv, kraj, email, opis, skupina, valuta) "
                     "VALUES ('300', 'Stari naziv', 'Celje', 'info@stari.si', 'opomba', 'Z', 'EUR')");
        dos = dir.filePath("dos");
        QDir().mkpath(dos);
        session.iniDospart = dos;
        zapisi(dos + "/PARTNER.dbf", dbf(kPolja, dosPartnerji()));
        app::nastaviIzbiroDatoteke([this](const QString &mapa) {
            zacetnaMapa = mapa;
            return izbrano;
        });
        izbrano = dos + "/PARTNER.dbf";
        vNacinSqlServer();
    }
    void TearDown() override
    {
        app::nastaviIzbiroDatoteke({});
        AppFixture::TearDown();
    }
    db::Connection &cn() { return *session.cnPartner; }
    QVariant stolpec(const QString &idepa, const QString &ime)
    {
        const auto r = cn().query("SELECT " + ime + " FROM partner WHERE idepa = ?", {idepa});
        return r.rows.isEmpty() ? QVariant(QStringLiteral("<ni partnerja>")) : r.rows.first().first();
    }
    QStringList vsebina()
    {
        QStringList out;
        for (const auto &r : cn().query("SELECT * FROM partner ORDER BY idepa").rows) {
            QStringList v;
            for (const QVariant &x : r)
                v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
            out << v.join('|');
        }
        return out;
    }
    bool medDialogom(const std::function<void()> &vprasaj);
    QString dos, izbrano, zacetnaMapa;
};

TEST_F(DbfImport, NewPartnersArriveConvertedByTheMapping)
{
    app::DBpart();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(zacetnaMapa, dos);

    const struct {
        const char *stolpec;
        QString pricakovano;
    } primeri[] = {
        {"naziv", QStringLiteral("Tovarna šŠžŽčČ d.o.o.")},
        {"naziv1", QStringLiteral("Podružnica ŠžŽčČ")},
        {"konos1", QStringLiteral("Gašper")},
        {"konos2", QStringLiteral("|\\ ostaneta")}, // đ and Đ stay as the DOS program wrote them
        {"ulica", QStringLiteral("Cesta Žale 7")},
        {"posta", QStringLiteral("1000")},
        {"kraj", QStringLiteral("Ljubljana")},
        {"ziro", QStringLiteral("SI56 0201 0001 2345 678")},
        {"telefon1", QStringLiteral("01 234 56 78 / ")},
        {"telefon2", QStringLiteral("041 123 456")},
        {"fax", QStringLiteral("01 999 88 77 in")},
        {"skupina", QStringLiteral("B")},
        {"davst", QStringLiteral("12345678")},
    };
    for (const auto &p : primeri)
        EXPECT_EQ(stolpec("100", p.stolpec).toString(), p.pricakovano) << p.stolpec;
    EXPECT_TRUE(stolpec("100", "telefon3").isNull());
    // Values reach SQL as bound parameters, quotes and all.
    EXPECT_EQ(stolpec("O'1", "naziv").toString(), "x'); DROP TABLE partner; --");
    // Deleted records and records without a number are not taken.
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM partner").toInt(), 3);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM partner WHERE idepa = '200'").toInt(), 0);
    EXPECT_FALSE(cn().inTransaction());
}

TEST_F(DbfImport, AnExistingPartnerKeepsItsOtherColumnsAndTakesItsGroupAsRead)
{
    app::DBpart();
    EXPECT_EQ(stolpec("300", "naziv").toString(), " "); // an empty name becomes a single blank
    EXPECT_EQ(stolpec("300", "kraj").toString(), "Maribor");
    EXPECT_EQ(stolpec("300", "skupina").toString(), "  C");
    EXPECT_EQ(stolpec("300", "email").toString(), "info@stari.si");
    EXPECT_EQ(stolpec("300", "opis").toString(), "opomba");
    EXPECT_EQ(stolpec("300", "valuta").toString(), "EUR");
    EXPECT_TRUE(stolpec("300", "posta").isNull());
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM partner WHERE idepa = '300'").toInt(), 1);
}

TEST_F(DbfImport, ASecondRunUpdatesWhatTheFirstAddedTakingTheGroupAsRead)
{
    app::DBpart();
    const QStringList enkrat = vsebina();
    app::DBpart();
    // The group of a partner that exists is taken as read, blanks and all.
    EXPECT_EQ(stolpec("100", "skupina").toString(), "  B");
    QStringList pricakovano = enkrat;
    pricakovano[0].replace("|B|", "|  B|");
    EXPECT_EQ(vsebina(), pricakovano);
    app::DBpart();
    EXPECT_EQ(vsebina(), pricakovano);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DbfImport, AFailingPartnerLeavesEveryPartnerAsItWasAndReportsTheError)
{
    // Partner 100 is written before 300 fails: it must not stay behind.
    testsupport::naDatoteki(cn()).execute(
        "CREATE TRIGGER ne_300 BEFORE UPDATE ON partner WHEN NEW.idepa = '300' "
        "BEGIN SELECT RAISE(ABORT, 'partner zaklenjen'); END");
    const QStringList prej = vsebina();
    app::DBpart();
    EXPECT_EQ(vsebina(), prej);
    ASSERT_EQ(sp::zgodovina().size(), 1);
    const sp::Zahteva &z = sp::zgodovina()[0];
    // The database's own text stands on a line of its own, not run into the number.
    EXPECT_EQ(z.besedilo.split('\r').first(), "Napaka 3022 pri vstavljanju podatkov!")
        << z.besedilo.toStdString();
    EXPECT_TRUE(z.besedilo.split('\r').last().endsWith("partner zaklenjen")) << z.besedilo.toStdString();
    EXPECT_EQ(z.naslov, "Napaka");
    EXPECT_EQ(z.gumbi, sp::OK);
    EXPECT_FALSE(cn().inTransaction());
}

TEST_F(DbfImport, OnlyTheFolderOfTheChosenFileCounts)
{
    zapisi(dos + "/DRUGO.DBF", QByteArray("ni tabela"));
    izbrano = dos + "/DRUGO.DBF";
    app::DBpart();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stolpec("100", "kraj").toString(), "Ljubljana");
}

TEST_F(DbfImport, TheTableIsFoundWhateverTheLetterCaseOfItsName)
{
    QFile::rename(dos + "/PARTNER.dbf", dos + "/partner.DBF");
    izbrano = dos + "/partner.DBF";
    app::DBpart();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stolpec("100", "kraj").toString(), "Ljubljana");
}

TEST_F(DbfImport, FailuresBeforeAnyPartnerIsWrittenAreReportedTableOfCases)
{
    const QString drugaMapa = dir.filePath("prazna");
    QDir().mkpath(drugaMapa);
    zapisi(drugaMapa + "/izbrana.dbf", QByteArray());
    QList<PoljeDbf> brezMaticne = kPolja;
    brezMaticne.removeLast();
    const struct {
        const char *primer;
        std::function<void()> pripravi;
        QString vsebuje;
    } primeri[] = {
        {"no PARTNER.dbf in the folder", [&] { izbrano = drugaMapa + "/izbrana.dbf"; }, "PARTNER"},
        {"a field is missing", [&] { zapisi(dos + "/PARTNER.dbf", dbf(brezMaticne, dosPartnerji())); },
         "MATICNA"},
        {"not a dBASE table", [&] { zapisi(dos + "/PARTNER.dbf", QByteArray(100, 'x')); }, "dBASE"},
    };
    const QStringList prej = vsebina();
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.primer);
        izbrano = dos + "/PARTNER.dbf";
        sp::pocistiZgodovino();
        p.pripravi();
        app::DBpart();
        ASSERT_EQ(sp::zgodovina().size(), 1);
        EXPECT_TRUE(sp::zgodovina()[0].besedilo.startsWith("Napaka "));
        EXPECT_TRUE(sp::zgodovina()[0].besedilo.contains(p.vsebuje, Qt::CaseInsensitive))
            << sp::zgodovina()[0].besedilo.toStdString();
        EXPECT_TRUE(sp::zgodovina()[0].besedilo.section('\r', 0, 0).endsWith(" pri vstavljanju podatkov!"));
        EXPECT_EQ(vsebina(), prej);
    }
}

TEST_F(DbfImport, CancellingTheDialogChangesAndShowsNothing)
{
    izbrano.clear();
    const QStringList prej = vsebina();
    app::DBpart();
    EXPECT_EQ(vsebina(), prej);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(zacetnaMapa, dos);
}

TEST_F(DbfImport, WithoutThePartnerDatabaseTheFailureIsShownBeforeTheDialog)
{
    session.cnPartner->close();
    zacetnaMapa = "ni bilo vprašano";
    app::DBpart();
    ASSERT_EQ(sp::zgodovina().size(), 1);
    EXPECT_TRUE(sp::zgodovina()[0].besedilo.section('\r', 0, 0).endsWith(" pri vstavljanju podatkov!"));
    EXPECT_EQ(zacetnaMapa, "ni bilo vprašano");
}

// The program's end asked while the partners go in (the wait cursor lets events through): the import
// runs to its end on the partner connection, the program ends after it and names it.
TEST_F(DbfImport, TheProgramsEndDuringTheImportWaitsForItAndNamesIt)
{
    const QPointer<QWidget> nosilec(qobject_cast<QWidget *>(app::Okna::poselUkazov().parent()));
    ASSERT_FALSE(nosilec.isNull());
    testpomoc::konecMedUkazom({nosilec, [] { app::DBpart(); }}, ended);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(),
              "Program se zapira. Ukazi, ki so še tekli:\rVčitanje partnerjev iz DOS: dokončano")
        << messages().join("\n").toStdString();
    // Every partner went in before the connection was closed.
    db::Connection c;
    c.openFile(dir.filePath("PARTNER.MDB"));
    EXPECT_EQ(c.scalar("SELECT count(*) FROM partner").toInt(), 3);
}

// What is asked while the operator picks the file (`vprasaj`, at the dialog's first turn): the dialog's
// own loop runs inside the import's command. Returns whether the program had ended right after the asking.
bool DbfImport::medDialogom(const std::function<void()> &vprasaj)
{
    app::nastaviIzbiroDatoteke({});
    bool vprasano = false, konecMed = false;
    QTimer med;
    QObject::connect(&med, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (!vprasano) {
            vprasano = true;
            vprasaj();
            konecMed = ended;
            return;
        }
        // Still open: the operator picks the file as he meant to.
        d->selectFile(izbrano);
        static_cast<QDialog *>(d)->accept();
    });
    med.start(10);
    app::DBpart();
    med.stop();
    EXPECT_TRUE(vprasano) << "the dialog was shown";
    testpomoc::pump();
    return konecMed;
}

// The program's end closes the dialog through the command's cancel: nothing is read, and the program
// ends after the command has returned, naming it as cancelled.
TEST_F(DbfImport, TheProgramsEndDuringTheFileDialogClosesItAndReadsNothing)
{
    const QStringList prej = vsebina();
    EXPECT_FALSE(medDialogom([] { zub::izhod(); })) << "the program waits for the command";
    EXPECT_TRUE(ended);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(),
              "Program se zapira. Ukazi, ki so še tekli:\rVčitanje partnerjev iz DOS: prekinjeno")
        << messages().join("\n").toStdString();
    db::Connection c;
    c.openFile(dir.filePath("PARTNER.MDB"));
    EXPECT_EQ(c.query("SELECT idepa FROM partner").rows.size(), prej.size());
}

// The compaction, which closes the connections the import goes on with, is refused with a word; the
// file picked afterwards goes in.
TEST_F(DbfImport, TheCompactionAskedDuringTheFileDialogIsRefused)
{
    medDialogom([] { app::vzdrzevanje(); });
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().first(), "Vzdrževanja ni mogoče izvesti, dokler v drugem oknu teče ukaz.\r"
                                  "Počakajte, da se konča, in ga izberite znova.")
        << messages().join("\n").toStdString();
    EXPECT_TRUE(cn().isOpen());
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM partner").toInt(), 3);
}

} // namespace
