// A value a list refuses never reaches its table, whichever way the operator
// leaves the cell: one table of cases over the lists, each typed key by key
// into the grid and left by Enter, Tab, a click on another row or closing the
// window; the table is read back afterwards. A new row's defaults are values
// of the list too: one its own check refuses is not written either.

#include "OpozorilaQt.h"
#include "SifrantFixture.h"

using testsupport::SifrantFixture;
namespace sp = rv::sporocilo;

// A namespace of its own: the suite's sources share one translation unit.
namespace zavrnitve
{

enum class Izhod { Enter, Tab, Klik, Zapri };

struct Primer {
    const char *seznam;
    const char *baza;    // "RV", "Z" (code lists), "R" (partners)
    const char *vrstice; // statements that fill the fixture
    int vrstica;         // -1: the new-row line
    const char *polje;
    const char *tipke;
    Izhod izhod;
    // A message is shown; else the refusal is silent, the value taken, or the window closed with the
    // cell being typed, which gives the typed text up with the window.
    bool sporocilo;
    const char *preveri; // a scalar read afterwards
    QString pricakovano;
};

const char *kVpBrezSkupin = "INSERT INTO vp (sifra, Naziv) VALUES ('05','Nadure')";
const char *kVp = "INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo');"
                  "INSERT INTO doh (sifra, Naziv) VALUES ('10','Plače');"
                  "INSERT INTO sk_osnov (sifra, vp, tip) VALUES ('A','01','1');"
                  "INSERT INTO sk_prisp (sifra, sifra_p, placan) VALUES ('01','01','D')";
const char *kOdteg = "INSERT INTO odteg VALUES ('01','Kredit','2','N')";
const char *kDodatki = "INSERT INTO dodatki VALUES ('01','Teren',10,'1')";

const Primer kPrimeri[] = {
    // A new pay type before its income and contribution groups exist: the defaults "10" and "01"
    // name no group, so they stay empty; the other defaults stand.
    {"sifvp", "RV", kVpBrezSkupin, -1, "sifra", "01", Izhod::Enter, false,
     "SELECT IFNULL(sk_za_doh,'-') || IFNULL(sk_prisp,'-') || ure_proc || tip FROM vp WHERE sifra='01'",
     "--UR"},
    // With the groups in place the defaults are written.
    {"sifvp", "RV", kVp, -1, "sifra", "02", Izhod::Tab, false,
     "SELECT sk_za_doh || sk_prisp FROM vp WHERE sifra='02'", "1001"},
    {"sifvp", "RV", kVpBrezSkupin, 0, "sk_za_doh", "10", Izhod::Enter, true,
     "SELECT IFNULL(sk_za_doh,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, "sk_za_doh", "77", Izhod::Klik, true, "SELECT IFNULL(sk_za_doh,'-') FROM vp",
     "-"},
    {"sifvp", "RV", kVp, 0, "sk_osnove", "B", Izhod::Tab, true, "SELECT IFNULL(sk_osnove,'-') FROM vp", "-"},
    {"sifvp", "RV", kVp, 0, "sk_prisp", "02", Izhod::Zapri, false, "SELECT IFNULL(sk_prisp,'-') FROM vp",
     "-"},
    {"sifvp", "RV", kVp, 0, "ure_proc", "X", Izhod::Klik, true, "SELECT IFNULL(ure_proc,'-') FROM vp", "-"},
    {"sifobcine", "RV", "INSERT INTO obcine VALUES ('1000','Ljubljana')", -1, "sifra", "1000", Izhod::Klik,
     true, "SELECT COUNT(*) FROM obcine", "1"},
    {"sifenote", "RV", "INSERT INTO enote VALUES ('01','Proizvodnja',176,168)", 0, "fond_ur", "sto",
     Izhod::Tab, true, "SELECT fond_ur FROM enote", "176"},
    {"sifdodatki", "RV", kDodatki, 0, "izracun", "5", Izhod::Zapri, false, "SELECT izracun FROM dodatki",
     "1"},
    {"sifodteg", "RV", kOdteg, 0, "tip", "6", Izhod::Klik, true, "SELECT tip FROM odteg", "2"},
    {"sifodteg", "RV", kOdteg, 0, "olajsava", "X", Izhod::Enter, true, "SELECT olajsava FROM odteg", "N"},
    {"siflestvica", "RV", "INSERT INTO lestvica VALUES (5, 2.5, 0)", -1, "let", "5", Izhod::Enter, true,
     "SELECT COUNT(*) FROM lestvica", "1"},
    {"sifolajsave", "RV", "INSERT INTO olajsave (sifra, opis) VALUES ('01','Splošna')", 0, "tip", "X",
     Izhod::Tab, true, "SELECT IFNULL(tip,'-') FROM olajsave", "-"},
    {"sifprisp", "RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ')", 0, "tip", "7", Izhod::Klik,
     true, "SELECT IFNULL(tip,'-') FROM prisp", "-"},
    {"sifkonti", "Z", "", -1, "Konto", "40", Izhod::Zapri, false, "SELECT COUNT(*) FROM konti", "0"},
    {"sifkonti", "Z", "INSERT INTO konti (Konto) VALUES ('4')", 0, "Stran", "X", Izhod::Klik, true,
     "SELECT IFNULL(Stran,'-') FROM konti", "-"},
    {"siftem", "RV", "INSERT INTO deftem (sifra) VALUES ('01')", 0, "vbreme", "9999", Izhod::Klik, true,
     "SELECT IFNULL(vbreme,'-') FROM deftem", "-"},
    {"sifskprisp", "RV", "INSERT INTO prisp (sifra, Naziv) VALUES ('01','PIZ')", -1, "sifra_p", "99",
     Izhod::Enter, true, "SELECT COUNT(*) FROM sk_prisp", "0"},
    {"sifskosnov", "RV", "INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo')", -1, "vp", "09",
     Izhod::Tab, true, "SELECT COUNT(*) FROM sk_osnov", "0"},
    {"sifprisprek", "RV", "INSERT INTO prisprek (sd, sifra) VALUES ('10','01'),('10','02')", 1, "sifra", "01",
     Izhod::Klik, true, "SELECT COUNT(*) FROM prisprek WHERE sifra='01'", "1"},
    {"sifdoh", "RV", "INSERT INTO doh (sifra, Naziv) VALUES ('10','Plače')", -1, "sifra", "10", Izhod::Enter,
     true, "SELECT COUNT(*) FROM doh", "1"},
    {"sifrelacije", "RV", "INSERT INTO relacije VALUES ('A','Kranj',330,15,12)", -1, "relacija", "A",
     Izhod::Tab, true, "SELECT COUNT(*) FROM relacije", "1"},
    {"sifdavek", "RV", "INSERT INTO davek VALUES (7634.4, 16)", -1, "zg_meja", "7634,4", Izhod::Klik, true,
     "SELECT COUNT(*) FROM davek", "1"},
    {"sifposte", "R", "INSERT INTO kraji VALUES ('1000','Ljubljana')", -1, "Posta", "1000", Izhod::Zapri,
     false, "SELECT COUNT(*) FROM kraji", "1"},
};

} // namespace zavrnitve

class Zavrnitve : public SifrantFixture
{
};

TEST_F(Zavrnitve, ARefusedValueNeverReachesTheTable)
{
    int i = 0;
    using zavrnitve::Izhod;
    testpomoc::OpozorilaQt opozorila;
    for (const zavrnitve::Primer &p : zavrnitve::kPrimeri) {
        SCOPED_TRACE(QStringLiteral("primer %1: %2 [%3,%4] '%5'")
                         .arg(i++)
                         .arg(p.seznam)
                         .arg(p.vrstica)
                         .arg(p.polje)
                         .arg(p.tipke)
                         .toStdString());
        for (const char *t : {"obcine", "enote", "dodatki", "odteg", "vp", "doh", "sk_osnov", "sk_prisp",
                              "lestvica", "davek", "prisp", "olajsave", "prisprek", "deftem", "relacije"})
            cn("RV").execute(QStringLiteral("DELETE FROM ") + t);
        cn("Z").execute("DELETE FROM konti");
        cn("R").execute("DELETE FROM kraji");
        const QString baza = QString::fromLatin1(p.baza);
        izvedi(baza, QString::fromUtf8(p.vrstice));
        codelists::Sifrant &w = odpri(QString::fromLatin1(p.seznam));
        const int stolpec = w.stolpec(QString::fromUtf8(p.polje));
        ASSERT_GE(stolpec, 0);
        const int vrstica = p.vrstica < 0 ? w.model()->steviloZapisov() : p.vrstica;
        w.Tabela->setFocus();
        klikni(vrstica, stolpec);
        sp::pocistiZgodovino();
        tipke(QString::fromUtf8(p.tipke));
        switch (p.izhod) {
        case Izhod::Enter:
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
            break;
        case Izhod::Tab:
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Tab);
            break;
        case Izhod::Klik:
            klikni(vrstica == 0 ? w.model()->rowCount() - 1 : 0, w.kljucniStolpec());
            break;
        case Izhod::Zapri:
            w.close();
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(!sp::zgodovina().isEmpty(), p.sporocilo) << sporocila().toStdString();
        // An editor the refusal kept open is given up.
        if (QLineEdit *e = urejevalnik())
            QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::naDatoteki(cn(baza)).scalar(QString::fromUtf8(p.preveri)).toString(),
                  p.pricakovano);
        okno.reset();
    }
    // No cell editor was committed or closed after the grid had moved on.
    EXPECT_TRUE(opozorila.s("does not belong to this view").isEmpty())
        << opozorila.s("does not belong to this view").join("\n").toStdString();
}

// A new pay type's code typed past its two characters is refused with the length message, left by
// Enter, Tab or a click: the typed code keeps its cell and the focus, and no row with a code cut to
// two characters is stored.
TEST_F(Zavrnitve, APayTypeCodeTooLongIsRefusedWithAWordNotCut)
{
    using zavrnitve::Izhod;
    for (const Izhod izhod : {Izhod::Enter, Izhod::Tab, Izhod::Klik}) {
        SCOPED_TRACE(int(izhod));
        cn("RV").execute("DELETE FROM vp");
        cn("RV").execute("INSERT INTO vp (sifra, Naziv) VALUES ('01','Redno delo'), ('02','Nadure')");
        codelists::Sifrant &w = odpri("sifvp");
        const int stolpec = w.stolpec("sifra");
        w.Tabela->setFocus();
        klikni(w.model()->steviloZapisov(), stolpec);
        sp::pocistiZgodovino();
        tipke("100");
        if (izhod == Izhod::Enter)
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        else if (izhod == Izhod::Tab)
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Tab);
        else
            klikni(0, w.kljucniStolpec());
        QApplication::processEvents();
        ASSERT_EQ(sp::zgodovina().size(), 1) << sporocila().toStdString();
        EXPECT_EQ(sp::zgodovina()[0].besedilo, "Dolžina polja presega maksimalno dolžino! (2) ");
        QLineEdit *e = urejevalnik();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->text(), "100");
        EXPECT_TRUE(e->hasFocus());
        QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::naDatoteki(cn("RV"))
                      .scalar("SELECT group_concat(sifra, ',') FROM "
                              "(SELECT sifra FROM vp ORDER BY sifra)")
                      .toString(),
                  "01,02");
        okno.reset();
    }
}

// A posting line may post one side only: an account cell of the voucher settings can be emptied
// again, with indexes or without (and on SQL Server in its run), left by Enter or by a click
// into another row; the voucher then posts no amount to that side. Blanks are no empty account:
// they are sought as typed and refused on every back end.
TEST_F(Zavrnitve, AVoucherLinesAccountCellIsClearedOnlyWhereTheLookUpFindsAnEmptyKey)
{
    struct Primer {
        bool brezIndeksa;
        const char *polje;
        bool klik;
        const char *vnos; // "" clears the cell
    } primeri[] = {{false, "vbreme", false, ""},  {false, "vdobro", true, ""},
                   {true, "vbreme", true, ""},    {true, "vdobro", false, ""},
                   {false, "vbreme", false, " "}, {false, "vdobro", true, "   "},
                   {true, "vbreme", true, " "}};
    cn("Z").execute("INSERT INTO konti (Konto, Naziv) VALUES ('4700', 'Plače'), ('2700', 'Obveznosti')");
    for (const Primer &p : primeri) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 '%4'")
                         .arg(p.brezIndeksa)
                         .arg(p.polje)
                         .arg(p.klik)
                         .arg(QString::fromLatin1(p.vnos))
                         .toStdString());
        cn("RV").execute("DELETE FROM deftem");
        cn("RV").execute("INSERT INTO deftem (sifra, vbreme, vdobro) VALUES ('04', '4700', '2700'), "
                         "('05', '2700', '4700')");
        session.brezIndeksa = p.brezIndeksa;
        codelists::Sifrant &w = odpri("siftem");
        const int stolpec = w.stolpec(QString::fromLatin1(p.polje));
        ASSERT_GE(stolpec, 0);
        w.Tabela->setFocus();
        klikni(0, stolpec);
        sp::pocistiZgodovino();
        const QString vnos = QString::fromLatin1(p.vnos);
        if (vnos.isEmpty()) {
            // A key opens the cell's editor over the account; Backspace takes the text away.
            tipke("4");
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Backspace);
        } else {
            tipke(vnos);
        }
        if (p.klik)
            klikni(1, w.kljucniStolpec());
        else
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        QApplication::processEvents();
        // A file database with indexes counts the empty account as present; SQL Server and a
        // database without indexes do not, and refuse it.
        const bool sprejeto = vnos.isEmpty() && !p.brezIndeksa && !cn("RV").isSqlServer();
        if (sprejeto)
            EXPECT_TRUE(sp::zgodovina().isEmpty()) << sporocila().toStdString();
        else
            EXPECT_TRUE(sporocila().contains("Konto ne obstaja v šifrantu!")) << sporocila().toStdString();
        if (QLineEdit *e = urejevalnik())
            QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(
            cn("RV")
                .scalar(QStringLiteral("SELECT %1 FROM deftem WHERE sifra = '04'")
                            .arg(QString::fromLatin1(p.polje)))
                .toString(),
            QString::fromLatin1(sprejeto ? "" : (p.polje == QLatin1String("vbreme") ? "4700" : "2700")));
        // An account that is not in the chart is still refused.
        klikni(1, stolpec);
        sp::pocistiZgodovino();
        tipke("9999");
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(sporocila().contains("Konto ne obstaja v šifrantu!"), true) << sporocila().toStdString();
        if (QLineEdit *e = urejevalnik())
            QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(cn("RV")
                      .scalar(QStringLiteral("SELECT %1 FROM deftem WHERE sifra = '05'")
                                  .arg(QString::fromLatin1(p.polje)))
                      .toString(),
                  p.polje == QLatin1String("vbreme") ? "2700" : "4700");
        okno.reset();
    }
    session.brezIndeksa = false;
}
