// The transfer of an employee from another company: the company list from the
// program INI files, the copy with his prior service and active deductions,
// the closing in the source, the warnings, and a failure that writes nothing.

#include "EvidenceAFixture.h"
#include "PrenosZaposlenega.h"
#include "uvozdelavcev.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;
using namespace employees;

namespace
{

class EvAPrenos : public EvidenceAFixture
{
protected:
    void SetUp() override
    {
        EvidenceAFixture::SetUp();
        izvor = dir.filePath("izvor");
        ASSERT_TRUE(testsupport::kopirajPredloge(izvor, {"RV.MDB"}));
        vir.openFile(izvor + "/RV.MDB");
        vir.execute(
            "INSERT INTO sifzaposleni (oznaka, priimek, ime, razmerje, aktiven, banka, bankanak, tek_racun, "
            "prihod, pog, izravnava, ddizven_podjetja_let, ddizven_podjetja_mes, ddizven_podjetja_dni, strm, "
            "relacija, razred, usposobljenost, dopust, uporabnik) VALUES ('0100', 'Horvat', 'Janez', 'D', 1, "
            "'12', '99', '02011-0099', '2019-03-15', 'K', 'N', 1, 2, 3, '999', 'R9', '10', 'P1', 25, "
            "'prej')");
        vir.execute(
            "INSERT INTO sifzaposleni (oznaka, priimek, ime, razmerje, aktiven, prihod, odhod) VALUES "
            "('0200', 'Zaprti', 'Ivan', 'N', 0, '2015-01-01', '2019-12-31')");
        auto odteg = [this](const char *sifra, const char *prejemnik, const char *stevilka,
                            const char *aktiven) {
            vir.execute("INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, STEVILKA, znesek, procent, osnova, "
                        "placano, "
                        "obrokov, pobrokov, aktiven) VALUES ('0100', ?, ?, ?, 40, 0, 1200, 400, 30, 10, ?)",
                        {sifra, prejemnik, stevilka, aktiven});
        };
        odteg("01", "12", "SI00 1", "D");
        odteg("55", "77", "SI00 2", "D");
        odteg("02", "12", "SI00 3", "N");
        // The target's next identity is not the source's.
        session.cnRV->execute("INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, STEVILKA, aktiven) VALUES "
                              "('0003', '01', '15', 'X', 'D')");
    }
    void TearDown() override
    {
        vir.close();
        EvidenceAFixture::TearDown();
    }
    ZahtevaPrenosa zahteva(bool odtegljaji = true)
    {
        ZahtevaPrenosa z;
        z.zap = "0100";
        z.novizap = "0500";
        z.vstop = QDate(2020, 5, 1);
        z.izstop = QDate(2020, 4, 14);
        z.odtegljaji = odtegljaji;
        z.uporabnik = "marko";
        z.cas = QDateTime(QDate(2020, 5, 4), QTime(10, 0));
        return z;
    }
    QString stanje(db::Connection &cn)
    {
        QStringList out;
        for (const char *sql :
             {"SELECT oznaka, razmerje, aktiven, odhod, uporabnik FROM sifzaposleni ORDER BY oznaka",
              "SELECT DELAVEC, STEVILKA, aktiven, uporabnik FROM odtegdel ORDER BY KLJUC"})
            for (const auto &r : cn.query(QString::fromLatin1(sql)).rows) {
                QStringList v;
                for (const QVariant &x : r)
                    v << x.toString();
                out << v.join(",");
            }
        return out.join("\n");
    }
    QString izvor;
    db::Connection vir;
};

TEST_F(EvAPrenos, CompanyListTakesCompanyZeroOfEveryProgramIni)
{
    writeIni(program + "/rv.ini",
             "[PROGRAM]\nfirma=Glavno\n[POTI]\nfirma=Prvo podjetje\n"
             "rv=Provider=Microsoft.Jet.OLEDB.4.0;Data source=RV.MDB\ndelovni imenik=PODJ2\n");
    writeIni(program + "/RVPRVIC.INI",
             "[PROGRAM]\nfirma=Iz programa\n[POTI]\nfirma=\n"
             "rv=Provider=Microsoft.Jet.OLEDB.4.0;Data source=RV.MDB\ndelovni imenik=C:\\PLACE\n");
    writeIni(program + "/rvprazno.ini", "[POTI]\nfirma=Prazno\nrv= \n");
    writeIni(program + "/rvsql.ini",
             "[POTI]\nfirma=Streznik\nrv=Provider=SQLOLEDB;Data Source=srv;Initial Catalog=rv;PWD=x\n"
             "[FIRMA1]\nfirma=Ni vzeto\nrv=abc\n");
    writeIni(program + "/drugo.ini", "[POTI]\nfirma=Ne\nrv=abc\n");
    QList<PodjetjeVira> l = napolniPodjetja(program);
    std::sort(l.begin(), l.end(), [](const PodjetjeVira &a, const PodjetjeVira &b) { return a.ime < b.ime; });
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].ime, "Iz programa");
    EXPECT_EQ(l[0].povezava, "Provider=Microsoft.Jet.OLEDB.4.0;Data source=C:\\PLACE\\RV.MDB");
    EXPECT_EQ(l[1].ime, "Prvo podjetje");
    EXPECT_EQ(l[1].povezava, "Provider=Microsoft.Jet.OLEDB.4.0;Data source=" + program + "/PODJ2\\RV.MDB");
    EXPECT_EQ(l[2].ime, "Streznik");
    // A connection string that does not name RV.MDB in that exact form is used unchanged.
    EXPECT_EQ(l[2].povezava, "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=rv;PWD=x");
}

TEST_F(EvAPrenos, PasswordsOfConnectionStringsAreNeverShown)
{
    const QList<QPair<QString, QString>> primeri = {
        {"Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=tajno",
         "Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=***"},
        {"Provider=SQLNCLI;PWD=tajno;Server=x", "Provider=SQLNCLI;PWD=***;Server=x"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data source=a.mdb;Jet OLEDB:Database Password=tajno",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data source=a.mdb;Jet OLEDB:Database Password=***"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data source=a.mdb",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data source=a.mdb"},
    };
    for (const auto &[vhod, izhod] : primeri)
        EXPECT_EQ(skrijGeslo(vhod), izhod);
}

TEST_F(EvAPrenos, EmployeeAndActiveDeductionsMoveUnderTheNewNumber)
{
    const IzidPrenosaZaposlenega izid = prenesiZaposlenega(vir, *session.cnRV, zahteva());
    EXPECT_TRUE(izid.opravljeno());
    EXPECT_EQ(izid.odtegljajev, 2);
    const auto r = session.cnRV->query(
        "SELECT priimek, ime, prihod, odhod, razmerje, aktiven, ddizven_podjetja_let, ddizven_podjetja_mes, "
        "ddizven_podjetja_dni, strm, usposobljenost, dopust, vneseluporabnik, uporabnik, Ident, tek_racun "
        "FROM sifzaposleni WHERE oznaka='0500'");
    ASSERT_EQ(r.rows.size(), 1);
    const auto &z = r.rows[0];
    EXPECT_EQ(z.value(0).toString(), "Horvat");
    EXPECT_EQ(z.value(1).toString(), "Janez");
    EXPECT_EQ(z.value(2).toDate(), QDate(2020, 5, 1));
    EXPECT_TRUE(z.value(3).isNull());
    EXPECT_EQ(z.value(4).toString(), "D");
    EXPECT_TRUE(z.value(5).toBool());
    // 1 year 2 months 3 days brought in, plus 15.03.2019 to 14.04.2020 with both days.
    EXPECT_EQ(z.value(6).toInt(), 2);
    EXPECT_EQ(z.value(7).toInt(), 3);
    EXPECT_EQ(z.value(8).toInt(), 3);
    EXPECT_EQ(z.value(9).toString(), "999");
    EXPECT_EQ(z.value(10).toString(), "P1");
    EXPECT_DOUBLE_EQ(z.value(11).toDouble(), 25);
    EXPECT_EQ(z.value(12).toString(), "marko");
    EXPECT_EQ(z.value(13).toString(), "prej");
    EXPECT_EQ(z.value(15).toString(), "02011-0099");
    // The identity is this company's own.
    EXPECT_EQ(z.value(14).toInt(), vrednost("SELECT MAX(Ident) FROM sifzaposleni").toInt());

    const auto o = session.cnRV->query("SELECT STEVILKA, sifra, prejemnik, znesek, osnova, placano, obrokov, "
                                       "pobrokov, aktiven, vneseluporabnik, KLJUC FROM odtegdel "
                                       "WHERE DELAVEC='0500' ORDER BY STEVILKA");
    ASSERT_EQ(o.rows.size(), 2);
    EXPECT_EQ(o.rows[0].value(0).toString(), "SI00 1");
    EXPECT_DOUBLE_EQ(o.rows[0].value(3).toDouble(), 40);
    EXPECT_DOUBLE_EQ(o.rows[0].value(4).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(o.rows[0].value(5).toDouble(), 400);
    EXPECT_EQ(o.rows[0].value(6).toInt(), 30);
    EXPECT_EQ(o.rows[0].value(7).toInt(), 10);
    EXPECT_EQ(o.rows[0].value(8).toString(), "D");
    EXPECT_EQ(o.rows[0].value(9).toString(), "marko");
    EXPECT_GT(o.rows[0].value(10).toInt(), 1);

    // In the source he is closed and his copied deductions are finished; the finished one stays as it was.
    EXPECT_EQ(stanje(vir), "0100,N,false,2020-04-14,marko\n0200,N,false,2019-12-31,\n"
                           "0100,SI00 1,N,marko\n0100,SI00 2,N,marko\n0100,SI00 3,N,");

    QStringList opozorila;
    for (const rv::Izid::Sporocilo &w : izid.sporocila)
        opozorila << w.besedilo + " [" + w.naslov + (w.gumbi == rv::sporocilo::Opozorilo ? ", pisk]" : "]");
    EXPECT_EQ(opozorila, QStringList({"Banka nakazila s številko 99 ne obstaja v šifrantu poslovnih "
                                      "partnerjev. Popravi! [Pozor, pisk]",
                                      "STRM 999 ne obstaja v šifrantu. Popravi! [Pozor, pisk]",
                                      "Relacija R9 ne obstaja v šifrantu! [Napaka]",
                                      "Prejemnik odtegljaja s številko 77 ne obstaja v šifrantu poslovnih "
                                      "partnerjev. Popravi! [Pozor, pisk]",
                                      "Šifra odtegljaja 55 ne obstaja v šifrantu! Popravi! [Pozor, pisk]"}));
}

TEST_F(EvAPrenos, OptionsChangeWhatIsWritten)
{
    // Without deductions, with a cost centre and without a leaving date.
    ZahtevaPrenosa z = zahteva(false);
    z.strm = "100";
    z.izstop = QDate();
    const IzidPrenosaZaposlenega izid = prenesiZaposlenega(vir, *session.cnRV, z);
    EXPECT_TRUE(izid.opravljeno());
    EXPECT_EQ(vrednost("SELECT strm FROM sifzaposleni WHERE oznaka='0500'").toString(), "100");
    // Without a leaving date the prior service brought in stays.
    EXPECT_EQ(vrednost("SELECT ddizven_podjetja_let FROM sifzaposleni WHERE oznaka='0500'").toInt(), 1);
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM odtegdel WHERE DELAVEC='0500'").toInt(), 0);
    EXPECT_EQ(stanje(vir),
              "0100,D,true,,prej\n0200,N,false,2019-12-31,\n0100,SI00 1,D,\n0100,SI00 2,D,\n0100,SI00 3,N,");

    // An employee closed in the source is copied and his source row stays as it was.
    ZahtevaPrenosa z2 = zahteva(false);
    z2.zap = "0200";
    z2.novizap = "0600";
    EXPECT_TRUE(prenesiZaposlenega(vir, *session.cnRV, z2).opravljeno());
    EXPECT_EQ(stanje(vir),
              "0100,D,true,,prej\n0200,N,false,2019-12-31,\n0100,SI00 1,D,\n0100,SI00 2,D,\n0100,SI00 3,N,");
    EXPECT_EQ(vrednost("SELECT razmerje FROM sifzaposleni WHERE oznaka='0600'").toString(), "D");
}

TEST_F(EvAPrenos, ChecksAreRepeatedAtConfirmation)
{
    const QString cilj = stanje(*session.cnRV);
    const QString izv = stanje(vir);
    ZahtevaPrenosa z = zahteva();
    z.novizap = "0001";
    // Each refusal names the box whose number no longer holds.
    IzidPrenosaZaposlenega izid = prenesiZaposlenega(vir, *session.cnRV, z);
    EXPECT_EQ(izid.stanje, rv::Izid::Stanje::Zavrnjeno);
    EXPECT_EQ(izid.besedilo(), "Zaposleni s tako številko že obstaja v šifrantu!");
    EXPECT_EQ(izid.polje(), "novizap");
    z = zahteva();
    z.zap = "0999";
    izid = prenesiZaposlenega(vir, *session.cnRV, z);
    EXPECT_EQ(izid.besedilo(), "Zaposlenega s tako številko ni v šifrantu!");
    EXPECT_EQ(izid.polje(), "Zap");
    EXPECT_TRUE(izid.ima(rv::Izid::Vrsta::Vnos));
    EXPECT_EQ(stanje(*session.cnRV), cilj);
    EXPECT_EQ(stanje(vir), izv);
}

TEST_F(EvAPrenos, AFailureInsideTheTransferLeavesBothCompaniesAsTheyWere)
{
    const QString cilj = stanje(*session.cnRV);
    const QString izv = stanje(vir);
    // The second deduction cannot be written here.
    testsupport::naDatoteki(*session.cnRV)
        .execute("CREATE TRIGGER ustavi BEFORE INSERT ON odtegdel WHEN NEW.STEVILKA = 'SI00 2' "
                 "BEGIN SELECT RAISE(ABORT, 'ustavljeno'); END");
    EXPECT_THROW(prenesiZaposlenega(vir, *session.cnRV, zahteva()), db::DbError);
    EXPECT_EQ(stanje(*session.cnRV), cilj);
    EXPECT_EQ(stanje(vir), izv);
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM sifzaposleni WHERE oznaka='0500'").toInt(), 0);
}

TEST_F(EvAPrenos, WindowTransfersWithTheOperatorsAnswers)
{
    writeIni(program + "/rv.ini", "[POTI]\nfirma=Izvorno podjetje\nrv=" + jetString(izvor + "/RV.MDB") +
                                      ";Jet OLEDB:Database Password=tajno\n");
    vir.close();
    auto *w = odpri<uvozdelavcev>();
    EXPECT_EQ(w->windowTitle(), "UVOZ PODATKOV ZAPOSLENIH");
    EXPECT_FALSE(w->Framezap->isEnabled());
    ASSERT_EQ(w->Podjetje->count(), 1);
    EXPECT_EQ(w->Podjetje->itemText(0), "Izvorno podjetje");
    const QDate danes = QDate::currentDate();
    EXPECT_EQ(w->Datumod->text(), QDate(danes.year(), danes.month(), 1).toString("dd.MM.yyyy"));
    EXPECT_EQ(w->mdatumiz->text(), QDate(danes.year(), danes.month(), 1).addDays(-1).toString("dd.MM.yyyy"));
    w->izberiPodjetje(0);
    EXPECT_TRUE(w->Framezap->isEnabled());
    EXPECT_FALSE(w->Lcn->text().contains("tajno"));
    EXPECT_TRUE(w->Lcn->text().contains("Password=***"));
    posnetek("uvozdelavcev");

    // The picker lists the source's active employees by surname and returns the number.
    w->Zap->setFocus();
    w->Zap->setEditText("Hor");
    QTest::keyClick(w->Zap->lineEdit(), Qt::Key_Down);
    pump();
    EXPECT_TRUE(GridR::instance().isVisible());
    EXPECT_EQ(w->Zap->currentText(), "0100");
    EXPECT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), w));

    // An empty entry date refuses the transfer.
    w->Datumod->clear();
    w->Zap->setEditText("0100");
    w->novizap->setText("0500");
    sp::pocistiZgodovino();
    w->dodaj_Click();
    EXPECT_EQ(sporocila(), "Datum vstopa ne sme biti prazen! [Napaka]");
    // Cancel at the question writes nothing and empties the employee boxes.
    w->Datumod->setText("01.05.2020");
    w->mdatumiz->setText("14.04.2020");
    w->NazivP->setText("Horvat Janez");
    odgovor(sp::Preklici);
    sp::pocistiZgodovino();
    w->dodaj_Click();
    EXPECT_EQ(sporocila(),
              "Podatki zaposlenega Horvat Janez se bodo avtomatsko prenesli na novo številko. Res "
              "želite izvršiti to akcijo? [Pozor!]");
    EXPECT_EQ(w->Zap->currentText(), "");
    EXPECT_EQ(w->novizap->text(), "");
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM sifzaposleni WHERE oznaka='0500'").toInt(), 0);

    odgovor(sp::Ok);
    w->Zap->setEditText("0100");
    w->novizap->setText("0500");
    w->Check1->setChecked(true);
    sp::pocistiZgodovino();
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    EXPECT_TRUE(sporocila().contains("STRM 999 ne obstaja v šifrantu. Popravi! [Pozor]"))
        << sporocila().toStdString();
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM odtegdel WHERE DELAVEC='0500'").toInt(), 2);
    db::Connection preveri;
    preveri.openFile(izvor + "/RV.MDB");
    EXPECT_EQ(preveri.scalar("SELECT razmerje FROM sifzaposleni WHERE oznaka='0100'").toString(), "N");

    // The same number again: the check at confirmation refuses it.
    w->Zap->setEditText("0100");
    w->novizap->setText("0500");
    sp::pocistiZgodovino();
    w->dodaj_Click();
    EXPECT_TRUE(sporocila().endsWith("Zaposleni s tako številko že obstaja v šifrantu! [Napaka]"))
        << sporocila().toStdString();
    EXPECT_EQ(w->focusWidget(), w->novizap);
    // A number the source no longer holds takes the operator back to the employee box.
    w->Zap->setEditText("0999");
    w->novizap->setText("0700");
    w->novizap->setFocus();
    sp::pocistiZgodovino();
    w->dodaj_Click();
    EXPECT_TRUE(sporocila().endsWith("Zaposlenega s tako številko ni v šifrantu! [Napaka]"))
        << sporocila().toStdString();
    EXPECT_EQ(w->focusWidget(), w->Zap);
}

// A copied deduction's recipient and kind are looked up as they stand: an empty one is found
// without a search on a file database with indexes (no warning) and not found on SQL Server; blanks
// are sought and warned about on every back end.
TEST_F(EvAPrenos, ADeductionsEmptyRecipientOrKindWarnsAsTheLookUpAnswers)
{
    writeIni(program + "/rv.ini",
             "[POTI]\nfirma=Izvorno podjetje\nrv=" + jetString(izvor + "/RV.MDB") + "\n");
    const QString prejemnik =
        "Prejemnik odtegljaja s številko %1 ne obstaja v šifrantu poslovnih partnerjev. "
        "Popravi! [Pozor]";
    const QString vrsta = "Šifra odtegljaja %1 ne obstaja v šifrantu! Popravi! [Pozor]";
    const struct {
        const char *prejemnik, *sifra;
        QStringList datoteka, streznik;
    } primeri[] = {
        {"", "", {}, {prejemnik.arg(""), vrsta.arg("")}},
        {" ", "  ", {prejemnik.arg(" "), vrsta.arg("  ")}, {prejemnik.arg(" "), vrsta.arg("  ")}},
        {"12", "", {}, {vrsta.arg("")}},
        {"", " ", {vrsta.arg(" ")}, {prejemnik.arg(""), vrsta.arg(" ")}},
        {"12", "01", {}, {}},
    };
    auto *w = odpri<uvozdelavcev>();
    w->izberiPodjetje(0);
    auto tipkaj = [](QWidget *polje, const QString &besedilo) {
        QLineEdit *e = qobject_cast<QLineEdit *>(polje);
        if (!e)
            e = static_cast<QComboBox *>(polje)->lineEdit();
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, besedilo);
        QTest::keyClick(e, Qt::Key_Tab);
        pump();
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string("'") + p.prejemnik + "' '" + p.sifra + "'");
        vir.execute("DELETE FROM odtegdel");
        vir.execute("INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, STEVILKA, znesek, aktiven) VALUES "
                    "('0100', ?, ?, 'SI00 9', 40, 'D')",
                    {QString::fromLatin1(p.sifra), QString::fromLatin1(p.prejemnik)});
        vir.execute(
            "UPDATE sifzaposleni SET razmerje = 'D', aktiven = 1, odhod = NULL WHERE oznaka = '0100'");
        session.cnRV->execute("DELETE FROM sifzaposleni WHERE oznaka = '0500'");
        session.cnRV->execute("DELETE FROM odtegdel WHERE DELAVEC = '0500'");
        tipkaj(w->Zap, "0100");
        tipkaj(w->novizap, "0500");
        if (!w->Check1->isChecked())
            QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(5, w->Check1->height() / 2));
        ASSERT_TRUE(w->Check1->isChecked());
        sp::pocistiZgodovino();
        QTest::mouseClick(w->Dodaj, Qt::LeftButton);
        pump();
        QStringList opozorila;
        for (const QString &s : sporocila().split(" | "))
            if (s.contains("odtegljaja"))
                opozorila << s;
        EXPECT_EQ(opozorila, nacinSqlServer() ? p.streznik : p.datoteka) << sporocila().toStdString();
        EXPECT_EQ(vrednost("SELECT COUNT(*) FROM odtegdel WHERE DELAVEC = '0500'").toInt(), 1);
    }
}

TEST_F(EvAPrenos, TheCompanyInUseMayBeTheSource)
{
    db::Connection ista;
    ista.openFile(podjetje + "/RV.MDB");
    ZahtevaPrenosa z = zahteva(false);
    z.zap = "0001";
    z.novizap = "0009";
    EXPECT_TRUE(prenesiZaposlenega(ista, *session.cnRV, z).opravljeno());
    EXPECT_EQ(vrednost("SELECT priimek FROM sifzaposleni WHERE oznaka='0009'").toString(), "Novak");
    EXPECT_EQ(vrednost("SELECT razmerje FROM sifzaposleni WHERE oznaka='0001'").toString(), "N");
}

TEST_F(EvAPrenos, LeavingABoxChecksItsValue)
{
    writeIni(program + "/rv.ini",
             "[POTI]\nfirma=Izvorno podjetje\nrv=" + jetString(izvor + "/RV.MDB") + "\n");
    auto *w = odpri<uvozdelavcev>();
    w->izberiPodjetje(0);
    // In the order of the fields: a refused value keeps the focus, an accepted one moves on.
    struct Primer {
        QWidget *polje;
        QString vnos, sporocilo;
        bool ostane;
        QString oznaka;
    };
    const QList<Primer> primeri = {
        {w->Zap, "", "Izberi številko zaposlenega! [Napaka]", true, ""},
        {w->Zap, "0999", "Zaposlenega s tako številko ni v šifrantu! [Napaka]", true, ""},
        // Any employee of the source is accepted, also one who has left.
        {w->Zap, "0200", "", false, "Zaprti Ivan"},
        {w->novizap, "", "Številka zaposlenega ne sme biti prazna! [Napaka]", true, ""},
        {w->novizap, "0001", "Zaposleni s tako številko že obstaja v šifrantu! [Napaka]", true, ""},
        {w->novizap, "0900", "", false, ""},
        {w->strm, "777", "", true, ""},
        {w->strm, "100", "", false, "Uprava"},
    };
    w->Zap->setFocus();
    pump(1);
    for (const Primer &p : primeri) {
        sp::pocistiZgodovino();
        ASSERT_EQ(QApplication::focusWidget(), p.polje) << p.vnos.toStdString();
        if (auto *c = qobject_cast<QComboBox *>(p.polje))
            c->setEditText(p.vnos);
        else
            static_cast<QLineEdit *>(p.polje)->setText(p.vnos);
        QTest::keyClick(p.polje, Qt::Key_Tab);
        pump();
        EXPECT_EQ(sporocila(), p.sporocilo) << p.vnos.toStdString();
        EXPECT_EQ(QApplication::focusWidget() == p.polje, p.ostane) << p.vnos.toStdString();
        if (p.polje == w->Zap && !p.ostane) {
            EXPECT_EQ(w->NazivP->text(), p.oznaka);
        }
        if (p.polje == w->strm && !p.ostane) {
            EXPECT_EQ(w->Nazivstrm->text(), p.oznaka);
        }
    }
    // A day and month get the current year; a text that is no date keeps the focus.
    w->mdatumiz->setFocus();
    pump(1);
    w->mdatumiz->selectAll();
    QTest::keyClicks(w->mdatumiz, "3112");
    QTest::keyClick(w->mdatumiz, Qt::Key_Tab);
    pump();
    EXPECT_EQ(w->mdatumiz->text(), "31.12." + QString::number(QDate::currentDate().year()));
    w->mdatumiz->setFocus();
    pump(1);
    w->mdatumiz->selectAll();
    QTest::keyClicks(w->mdatumiz, "31022020");
    QTest::keyClick(w->mdatumiz, Qt::Key_Tab);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->mdatumiz);
}

} // namespace

// Both date boxes take a short date ("150324" shows as "15.03.24", "1503" as "15.03.") as the date it
// names, written back whole, and the focus goes on.
TEST_F(EvAPrenos, AShortDateIsTakenAsTheDateItNames)
{
    writeIni(program + "/rv.ini",
             "[POTI]\nfirma=Izvorno podjetje\nrv=" + jetString(izvor + "/RV.MDB") + "\n");
    auto *w = odpri<uvozdelavcev>();
    w->izberiPodjetje(0);
    const QString leto = QString::number(QDate::currentDate().year());
    const struct {
        const char *vneseno;
        QString datum;
    } oblike[] = {{"150324", "15.03.2024"}, {"1503", "15.03." + leto}};
    for (QLineEdit *polje : {w->Datumod, w->mdatumiz})
        for (const auto &o : oblike) {
            SCOPED_TRACE(polje->objectName().toStdString() + " " + o.vneseno);
            QTest::mouseClick(polje, Qt::LeftButton, {}, QPoint(4, polje->height() / 2));
            pump(1);
            polje->selectAll();
            QTest::keyClick(polje, Qt::Key_Delete);
            polje->home(false);
            QTest::keyClicks(polje, QString::fromLatin1(o.vneseno));
            QTest::keyClick(polje, Qt::Key_Tab);
            pump();
            EXPECT_NE(QApplication::focusWidget(), polje);
            EXPECT_EQ(polje->displayText(), o.datum);
        }
}
