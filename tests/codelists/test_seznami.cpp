// One table of cases over the lists: a value put into a cell of a list with
// some rows, and what follows: stored, or refused with its exact message and
// title, or refused without a word. After each case the table is read back.

#include "NacinSqlServer.h"
#include "SifrantFixture.h"

using testsupport::SifrantFixture;
namespace sp = rv::sporocilo;

namespace
{

struct Primer {
    const char *seznam;
    const char *baza;    // "RV", "Z" (code lists), "R" (partners)
    const char *vrstice; // statements that fill the fixture
    int vrstica;         // -1: the new-row line
    int stolpec;
    QString vnos;
    QString sporocila;   // every message shown, "text [title]" joined by " | "; empty: none
    const char *preveri; // a scalar read afterwards
    QString pricakovano;
};

const char *kObcina = "INSERT INTO obcine VALUES ('1000','Ljubljana')";
const char *kVp = "INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo');"
                  "INSERT INTO doh (sifra, Naziv) VALUES ('10','Plače');"
                  "INSERT INTO sk_osnov (sifra, vp, tip) VALUES ('A','01','1');"
                  "INSERT INTO sk_prisp (sifra, sifra_p, placan) VALUES ('01','01','D')";
const char *kVpZDoh = "INSERT INTO vp (sifra, Naziv, sk_za_doh) VALUES ('01','Redno delo','10');"
                      "INSERT INTO doh (sifra, Naziv) VALUES ('10','Plače')";
const char *kVpZSkupinami =
    "INSERT INTO vp (sifra, Naziv, sk_osnove, sk_prisp) VALUES ('01','Redno delo','A','01');"
    "INSERT INTO sk_osnov (sifra, vp, tip) VALUES ('A','01','1');"
    "INSERT INTO sk_prisp (sifra, sifra_p, placan) VALUES ('01','01','D')";
// The look-ups run as one-row queries (SQL Server) rather than index seeks.
const bool kPoizvedba = testsupport::nacinSqlServer();
const QString N = QStringLiteral(" [Napaka]");
const QString kDolg51 = QString(51, QLatin1Char('x'));

const Primer kPrimeri[] = {
    // The reference member and the plain members.
    {"sifobcine", "RV", kObcina, -1, 0, "010001", "Dolžina polja presega maksimalno dolžino! (5) " + N,
     "SELECT COUNT(*) FROM obcine", "1"},
    {"sifobcine", "RV", kObcina, -1, 0, "1000", "Šifra že obstaja v šifrantu!" + N,
     "SELECT COUNT(*) FROM obcine", "1"},
    {"sifobcine", "RV", kObcina, -1, 0, "2000", "", "SELECT COUNT(*) FROM obcine WHERE sifra='2000'", "1"},
    {"sifobcine", "RV", kObcina, -1, 0, "O'B", "", "SELECT COUNT(*) FROM obcine WHERE sifra='O''B'", "1"},
    {"sifobcine", "RV", kObcina, -1, 1, "Kranj", "Šifra ne sme biti prazna!" + N,
     "SELECT COUNT(*) FROM obcine", "1"},
    {"sifobcine", "RV", kObcina, 0, 1, kDolg51, "Dolžina polja presega maksimalno dolžino! (50) " + N,
     "SELECT Ime_obcine FROM obcine", "Ljubljana"},
    {"sifobcine", "RV", kObcina, 0, 0, "", "Šifra ne sme biti prazna!" + N, "SELECT sifra FROM obcine",
     "1000"},
    {"sifobcine", "RV", kObcina, 0, 0, "1000", "Šifra že obstaja v šifrantu!" + N,
     "SELECT COUNT(*) FROM obcine", "1"},
    {"sifdrzave", "RV", "", -1, 0, "SLOV", "Dolžina polja presega maksimalno dolžino! (3) " + N,
     "SELECT COUNT(*) FROM drzave", "0"},
    {"sifdavcne", "RV", "", -1, 0, "1234567", "Dolžina polja presega maksimalno dolžino! (6) " + N,
     "SELECT COUNT(*) FROM davcne", "0"},
    {"sifdavcne", "RV", "", -1, 0, "123456", "", "SELECT COUNT(*) FROM davcne", "1"},
    {"sifenote", "RV", "INSERT INTO enote VALUES ('01','Proizvodnja',176,168)", 0, 2, "160,5", "",
     "SELECT fond_ur FROM enote", "160.5"},
    {"sifenote", "RV", "INSERT INTO enote VALUES ('01','Proizvodnja',176,168)", 0, 2, "sto",
     "Vnesena vrednost ni število!" + N, "SELECT fond_ur FROM enote", "176"},
    {"sifdelovnamesta", "Z", "INSERT INTO prodm VALUES ('KV1','Ključavničar',10)", -1, 0, "KV1",
     "Šifra že obstaja v šifrantu!" + N, "SELECT COUNT(*) FROM prodm", "1"},
    {"sifdelovnamesta", "Z", "", -1, 0, "12345678901", "Dolžina polja presega maksimalno dolžino! (10) " + N,
     "SELECT COUNT(*) FROM prodm", "0"},
    // Supplements and deduction kinds.
    {"sifdodatki", "RV", "INSERT INTO dodatki VALUES ('01','Teren',10,'1')", 0, 3, "5",
     "Vnesi način izračuna 1/2/3/4 (glej navodila) ali pusti prazno!" + N, "SELECT izracun FROM dodatki",
     "1"},
    {"sifdodatki", "RV", "INSERT INTO dodatki VALUES ('01','Teren',10,'1')", 0, 3, "3", "",
     "SELECT izracun FROM dodatki", "3"},
    {"sifdodatki", "RV", "INSERT INTO dodatki VALUES ('01','Teren',10,'1')", 0, 2, "12,5", "",
     "SELECT na_dan FROM dodatki", "12.5"},
    {"sifodteg", "RV", "INSERT INTO odteg VALUES ('01','Kredit','2','N')", 0, 2, "12",
     "Dolžina polja presega maksimalno dolžino! (1) " + N, "SELECT tip FROM odteg", "2"},
    {"sifodteg", "RV", "INSERT INTO odteg VALUES ('01','Kredit','2','N')", 0, 2, "6",
     "Vnesi 1-%od neta,2-kredit(obroki),3-kredit(osnova),4-znesek,5-%od bruta" + N, "SELECT tip FROM odteg",
     "2"},
    {"sifodteg", "RV", "", -1, 0, "07", "", "SELECT tip || olajsava FROM odteg", "4N"},
    {"sifodteg", "RV", "INSERT INTO odteg VALUES ('01','Kredit','2','N')", 0, 3, "X",
     "Vnesi S-samoprispevek/D-druga olajsava/N-ne" + N, "SELECT olajsava FROM odteg", "N"},
    // Pay types: defaults, letter lists and references.
    {"sifvp", "RV", kVp, -1, 0, "02", "",
     "SELECT procent || ure_proc || sk_za_doh || sk_prisp || tip || prehrana || prevoz || dopust || bon || "
     "pretmes || m4 "
     "|| tock FROM vp WHERE sifra='02'",
     "100.0U1001R110NNR0.0"},
    {"sifvp", "RV", kVp, -1, 0, "012", "Dolžina polja presega maksimalno dolžino! (2) " + N,
     "SELECT COUNT(*) FROM vp", "1"},
    {"sifvp", "RV", kVp, 0, 2, "X",
     "Vnesi U-ure/P-procent/V-vrednost/N-nadure/M-minulo delo/S-stalnost/L-min.del+stalnost" + N,
     "SELECT IFNULL(ure_proc,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, 2, "T", "", "SELECT ure_proc FROM vp", "T"},
    {"sifvp", "RV", kVp, 0, 2, "u",
     "Vnesi U-ure/P-procent/V-vrednost/N-nadure/M-minulo delo/S-stalnost/L-min.del+stalnost" + N,
     "SELECT IFNULL(ure_proc,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, 7, " ",
     "Vnesi R-režija/P-proizvodnja/D-dodatki/N-nadomestila/F-refundacija/I-invalidnina" + N,
     "SELECT IFNULL(tip,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, 11, " ", "", "SELECT '[' || bon || ']' FROM vp", "[ ]"},
    {"sifvp", "RV", kVp, 0, 12, "+", "", "SELECT pretmes FROM vp", "+"},
    {"sifvp", "RV", kVp, 0, 11, "+",
     "Vnesi B-boniteta/S-stroški nad uredbo vlade/M-razlika do min.plače/I-nepl.izostanek/N-ni neizplačano" +
         N,
     "SELECT IFNULL(bon,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, 8, "X", "Vnesi D-da/N-ne" + N, "SELECT IFNULL(prehrana,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, 8, "N", "", "SELECT prehrana + 0 FROM vp", "0"},
    {"sifvp", "RV", kVp, 0, 4, "77", "Šifra za dohodnino ne obstaja v šifrantu " + N,
     "SELECT IFNULL(sk_za_doh,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, 4, "10", "", "SELECT sk_za_doh FROM vp", "10"},
    {"sifvp", "RV", kVp, 0, 5, "B", "Osnova ne obstaja v šifrantu" + N,
     "SELECT IFNULL(sk_osnove,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, 5, "A", "", "SELECT sk_osnove FROM vp", "A"},
    // An emptied group follows the look-up: found without a search on an indexed file database, not
    // found by the server's one-row query (no group has an empty code).
    {"sifvp", "RV", kVpZDoh, 0, 4, "",
     kPoizvedba ? "Šifra za dohodnino ne obstaja v šifrantu " + N : QString(), "SELECT sk_za_doh FROM vp",
     kPoizvedba ? "10" : ""},
    {"sifvp", "RV", kVpZSkupinami, 0, 5, "", kPoizvedba ? "Osnova ne obstaja v šifrantu" + N : QString(),
     "SELECT sk_osnove FROM vp", kPoizvedba ? "A" : ""},
    {"sifvp", "RV", kVpZSkupinami, 0, 6, "",
     kPoizvedba ? "Skupina prispevkov ne obstaja v šifrantu" + N : QString(), "SELECT sk_prisp FROM vp",
     kPoizvedba ? "01" : ""},
    {"sifvp", "RV", kVp, 0, 6, "02", "Skupina prispevkov ne obstaja v šifrantu" + N,
     "SELECT IFNULL(sk_prisp,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, 3, "12,5", "", "SELECT procent FROM vp", "12.5"},
    // Seniority scale and tax scales: numeric keys.
    {"siflestvica", "RV", "INSERT INTO lestvica VALUES (5, 2.5, 0)", -1, 0, "abc",
     "Vnesena vrednost ni število!" + N, "SELECT COUNT(*) FROM lestvica", "1"},
    {"siflestvica", "RV", "INSERT INTO lestvica VALUES (5, 2.5, 0)", -1, 0, "5", "Leta že obstajo!" + N,
     "SELECT COUNT(*) FROM lestvica", "1"},
    {"siflestvica", "RV", "INSERT INTO lestvica VALUES (5, 2.5, 0)", -1, 0, "7", "",
     "SELECT COUNT(*) FROM lestvica", "2"},
    {"sifdavek", "RV", "INSERT INTO davek VALUES (7634.4, 16)", -1, 0, "7634,4",
     "Zg.meja že obstaja v šifrantu!" + N, "SELECT COUNT(*) FROM davek", "1"},
    {"sifdavek", "RV", "", -1, 0, "1000,50", "", "SELECT zg_meja FROM davek", "1000.5"},
    {"sifdavekna", "RV", "", -1, 0, "x", "", "SELECT COUNT(*) FROM davekna", "0"}, // a beep only
    // Tax lists.
    {"sifprisp", "RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ')", 0, 4, "7",
     "Vnesi 1-iz bruta,2-na bruto,3-obč.iz bruta,4-obč.na bruto,5-dohodnina,6-davek na plače" + N,
     "SELECT IFNULL(tip,'-') FROM prisp", "-"},
    {"sifprisp", "RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ')", 0, 5, "D", "",
     "SELECT ben FROM prisp", "D"},
    {"sifolajsave", "RV", "INSERT INTO olajsave (sifra, opis) VALUES ('01','Splošna')", 0, 2, "X",
     "Vnesi S-splošna/O-osebna/P-Posebna olajšava!" + N, "SELECT IFNULL(tip,'-') FROM olajsave", "-"},
    {"sifprisprek", "RV", "INSERT INTO prisprek (sd, sifra) VALUES ('10','01'),('10','02')", 1, 1, "01",
     "Ta šifra pri tej skupini že obstaja v šifrantu!" + N, "SELECT COUNT(*) FROM prisprek WHERE sifra='01'",
     "1"},
    {"sifprisprek", "RV", "INSERT INTO prisprek (sd, sifra) VALUES ('10','01'),('11','02')", 1, 1, "01", "",
     "SELECT COUNT(*) FROM prisprek WHERE sifra='01'", "2"},
    {"sifprisprek", "RV", "INSERT INTO prisprek (sd, sifra) VALUES ('10','01')", 0, 9, "3",
     "Vnesi 0-ne obračuna se,1-iz bruta,2-na bruto,5-dohodnina,7-pavšal" + N,
     "SELECT IFNULL(tip,'-') FROM prisprek", "-"},
    {"sifskprisp", "RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ')", -1, 1, "99",
     "Šifra ne obstaja v šifrantu!" + N, "SELECT COUNT(*) FROM sk_prisp", "0"},
    {"sifskosnov", "RV", "INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo')", -1, 1, "09",
     "Šifra ne obstaja v šifrantu!" + N, "SELECT COUNT(*) FROM sk_osnov", "0"},
    // Chart of accounts: the parent rule and its letter lists.
    {"sifkonti", "Z", "", -1, 0, "4", "", "SELECT COUNT(*) FROM konti", "1"},
    {"sifkonti", "Z", "", -1, 0, "40", "Ne obstaja ustrezen sintetični konto!" + N,
     "SELECT COUNT(*) FROM konti", "0"},
    {"sifkonti", "Z", "INSERT INTO konti (Konto) VALUES ('4')", -1, 0, "40", "", "SELECT COUNT(*) FROM konti",
     "2"},
    {"sifkonti", "Z", "INSERT INTO konti (Konto) VALUES ('4'),('40')", -1, 0, "4020",
     "Ne obstaja tromestni sintetični konto!" + N, "SELECT COUNT(*) FROM konti", "2"},
    {"sifkonti", "Z", "INSERT INTO konti (Konto) VALUES ('4'),('40'),('402')", -1, 0, "40200", "",
     "SELECT COUNT(*) FROM konti", "4"},
    {"sifkonti", "Z", "INSERT INTO konti (Konto) VALUES ('40')", -1, 0, "40",
     "Konto že obstaja v šifrantu!" + N + " | Ne obstaja ustrezen sintetični konto!" + N,
     "SELECT COUNT(*) FROM konti", "1"},
    {"sifkonti", "Z", "INSERT INTO konti (Konto) VALUES ('4')", 0, 2, "X",
     "Vnesi O-obe strani,N-ne knjiži se" + N, "SELECT IFNULL(Stran,'-') FROM konti", "-"},
    {"sifkonti", "Z", "INSERT INTO konti (Konto) VALUES ('4')", 0, 3, "J", "Vnesi D-da/N-ne" + N,
     "SELECT IFNULL(Saldakonti,'-') FROM konti", "-"},
    {"sifkonti", "Z", "INSERT INTO konti (Konto) VALUES ('4')", 0, 1, QString(41, 'n'),
     "Dolžina polja presega maksimalno dolžino! (40) " + N, "SELECT IFNULL(Naziv,'-') FROM konti", "-"},
    // Voucher account settings: a numeric code and accounts of the chart.
    {"siftem", "RV", "", -1, 0, "AB", "Šifra knjižbe mora biti število!" + N, "SELECT COUNT(*) FROM deftem",
     "0"},
    {"siftem", "RV", "", -1, 0, "05", "", "SELECT vbremepostrm || vdobropostrm FROM deftem", "00"},
    {"siftem", "RV", "INSERT INTO deftem (sifra) VALUES ('01')", 0, 2, "9999",
     "Konto ne obstaja v šifrantu!" + N, "SELECT IFNULL(vbreme,'-') FROM deftem", "-"},
    {"siftem", "RV", "INSERT INTO deftem (sifra) VALUES ('01')", 0, 2, "123456789",
     "Dolžina polja presegamaksimalno dolžino! (8) " + N, "SELECT IFNULL(vbreme,'-') FROM deftem", "-"},
    {"siftem", "RV", "INSERT INTO deftem (sifra) VALUES ('01')", 0, 3, "X",
     "Vnesi D-Da,se knjiži po STRM/N- Ne knjiži se po STRM" + N,
     "SELECT IFNULL(vbremepostrm,'-') FROM deftem", "-"},
    // Income-tax groups, tariff classes, routes: unique keys and name lengths.
    {"sifdoh", "RV", "INSERT INTO doh (sifra, Naziv) VALUES ('10','Plače')", -1, 0, "10",
     "Šifra že obstaja v šifrantu!" + N, "SELECT COUNT(*) FROM doh", "1"},
    {"sifdoh", "RV", "INSERT INTO doh (sifra, Naziv) VALUES ('10','Plače')", -1, 0, "101",
     "Dolžina polja presega maksimalno dolžino! (2) " + N, "SELECT COUNT(*) FROM doh", "1"},
    {"sifdoh", "RV", "INSERT INTO doh (sifra, Naziv) VALUES ('10','Plače')", 0, 1, kDolg51,
     "Dolžina polja presega maksimalno dolžino! (50) " + N, "SELECT Naziv FROM doh", "Plače"},
    {"sifrazredi", "RV", "INSERT INTO razredi VALUES ('1','Prvi',1,0)", -1, 0, "1234567",
     "Dolžina polja presega maksimalno dolžino! (6) " + N, "SELECT COUNT(*) FROM razredi", "1"},
    {"sifrazredi", "RV", "INSERT INTO razredi VALUES ('1','Prvi',1,0)", -1, 0, "1",
     "Šifra že obstaja v šifrantu!" + N, "SELECT COUNT(*) FROM razredi", "1"},
    {"sifrazredi", "RV", "INSERT INTO razredi VALUES ('1','Prvi',1,0)", 0, 2, "1,25", "",
     "SELECT faktor FROM razredi", "1.25"},
    {"sifrelacije", "RV", "INSERT INTO relacije VALUES ('A','Kranj',330,15,12)", -1, 0, "A",
     "Šifra že obstaja v šifrantu!" + N, "SELECT COUNT(*) FROM relacije", "1"},
    {"sifrelacije", "RV", "INSERT INTO relacije VALUES ('A','Kranj',330,15,12)", -1, 0, "ABCDE",
     "Dolžina polja presega maksimalno dolžino! (4) " + N, "SELECT COUNT(*) FROM relacije", "1"},
    // Contribution groups: the paid mark.
    {"sifskprisp", "RV",
     "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ');INSERT INTO sk_prisp VALUES "
     "('01','01','D')",
     0, 2, "X", "Vnesi D-prispevek se plača/N-prispevek se ne plača " + N, "SELECT placan FROM sk_prisp",
     "D"},
    {"sifskprisp", "RV",
     "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ');INSERT INTO sk_prisp VALUES "
     "('01','01','D')",
     0, 2, "N", "", "SELECT placan FROM sk_prisp", "N"},
    // Cost centres: no checks; a factor is saved at once.
    {"sifNAL", "Z", "INSERT INTO nalogi (nalog, Faktor) VALUES ('1',0.5)", 0, 2, "0,25", "",
     "SELECT Faktor FROM nalogi", "0.25"},
    // Post offices: a silent refusal of an existing code.
    {"sifposte", "R", "INSERT INTO kraji VALUES ('1000','Ljubljana')", -1, 0, "1000", "",
     "SELECT COUNT(*) FROM kraji", "1"},
    {"sifposte", "R", "INSERT INTO kraji VALUES ('1000','Ljubljana')", -1, 0, "2000", "",
     "SELECT COUNT(*) FROM kraji", "2"},
    // A place name before its post code: refused without a word.
    {"sifposte", "R", "INSERT INTO kraji VALUES ('1000','Ljubljana')", -1, 1, "Kranj", "",
     "SELECT COUNT(*) FROM kraji", "1"},
};

} // namespace

class Seznami : public SifrantFixture
{
};

TEST_F(Seznami, ValuesTypedIntoEveryList)
{
    int i = 0;
    for (const Primer &p : kPrimeri) {
        SCOPED_TRACE(QStringLiteral("primer %1: %2 [%3,%4] '%5'")
                         .arg(i++)
                         .arg(p.seznam)
                         .arg(p.vrstica)
                         .arg(p.stolpec)
                         .arg(p.vnos)
                         .toStdString());
        const QString baza = QString::fromLatin1(p.baza);
        const QString tabela = QString::fromLatin1(p.preveri).section(" FROM ", 1).section(' ', 0, 0);
        // Every case starts from the rows it names.
        for (const char *t : {"obcine", "drzave", "davcne", "enote", "dodatki", "odteg", "vp", "doh",
                              "sk_osnov", "sk_prisp", "lestvica", "davek", "davekna", "prisp", "olajsave",
                              "prisprek", "deftem", "razredi", "relacije"})
            cn("RV").execute(QStringLiteral("DELETE FROM ") + t);
        cn("Z").execute("DELETE FROM prodm");
        cn("Z").execute("DELETE FROM konti");
        cn("Z").execute("DELETE FROM nalogi");
        cn("R").execute("DELETE FROM kraji");
        izvedi(baza, QString::fromUtf8(p.vrstice));
        Q_UNUSED(tabela);
        odpri(QString::fromLatin1(p.seznam));
        sp::pocistiZgodovino();
        vnesi(p.vrstica, p.stolpec, p.vnos);
        EXPECT_EQ(sporocila(), p.sporocila);
        EXPECT_EQ(testsupport::naDatoteki(cn(baza)).scalar(QString::fromUtf8(p.preveri)).toString(),
                  p.pricakovano);
        okno.reset();
    }
}

TEST_F(Seznami, PayTypeDefaultsShowAtOnceAsLetters)
{
    izvedi("RV", kVp);
    codelists::Sifrant &w = odpri("sifvp");
    vnesi(-1, 0, "05");
    const int r = w.model()->steviloZapisov() - 1;
    auto cell = [&](int c) { return w.model()->index(r, c).data().toString(); };
    EXPECT_EQ(cell(8) + cell(9) + cell(10), "DDN");
    EXPECT_EQ(cell(2), "U");
    EXPECT_EQ(cell(3), "100,00");
}

TEST_F(Seznami, TheNewRowLineAndTheRecordCounter)
{
    izvedi("RV", "INSERT INTO obcine VALUES ('1000','Ljubljana'),('2000','Maribor')");
    codelists::Sifrant &w = odpri("sifobcine");
    EXPECT_EQ(w.model()->rowCount(), 3);
    EXPECT_EQ(w.zapis(), "Zapis: 1");
    w.Novi();
    EXPECT_EQ(w.zapis(), "Nov zapis");
    QTest::keyClick(urejevalnik(), Qt::Key_Escape);
    // Editing off: no new-row line, no changes, deleting still works.
    w.Tabela->setCurrentIndex(w.model()->index(0, 0));
    w.gumb("Citapise");
    EXPECT_EQ(w.model()->rowCount(), 2);
    EXPECT_FALSE(w.model()->flags(w.model()->index(0, 1)) & Qt::ItemIsEditable);
    w.Tabela->setCurrentIndex(w.model()->index(1, 0));
    w.gumb("Brisanje");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM obcine").toInt(), 1);
    // "Postavke" and "posodobi" do nothing.
    w.gumb("Postavke");
    w.gumb("posodobi");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM obcine").toInt(), 1);
}

TEST_F(Seznami, PrintTitleCarriesTheFilterAndTransfersAreNotAvailableYet)
{
    izvedi("RV", "INSERT INTO obcine VALUES ('1000','Ljubljana'),('2000','Maribor')");
    codelists::Sifrant &w = odpri("sifobcine");
    EXPECT_EQ(w.naslovTiska(), "ŠIFRANT OBČIN");
    w.rs()->setFilter("sifra='1000'");
    EXPECT_EQ(w.naslovTiska(), "ŠIFRANT OBČIN   sifra='1000'");
    sp::pocistiZgodovino();
    w.gumb("Tiskanje");
    w.gumb("Word");
    w.gumb("Excel");
    ASSERT_EQ(sp::zgodovina().size(), 3);
    for (const auto &z : sp::zgodovina())
        EXPECT_EQ(z.besedilo, "Funkcija še ni na voljo.");
}

// Captions are Slovenian: the payroll tax's scale is the tax on paid wages ("plače").
TEST_F(Seznami, CaptionsNameWagesInSlovenian)
{
    for (const QString &ime : codelists::imenaSeznamov()) {
        SCOPED_TRACE(ime.toStdString());
        std::unique_ptr<codelists::Sifrant> w(codelists::ustvariSeznam(ime));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->windowTitle().contains("salarion", Qt::CaseInsensitive));
        if (ime == "sifdavekna") {
            EXPECT_EQ(w->windowTitle(), "DAVEK NA IZPLAČANE PLAČE");
        }
    }
}
