// Deductions of employees: the cell and row checks, the shown rows, the
// defaults of a new row and the change of the instalment of many deductions.

#include "EvidenceAFixture.h"
#include "IskalnikEvidenc.h"
#include "OdtegljajiJedro.h"
#include "ui/Gridt.h"
#include "ui/Sporocilo.h"
#include "vodtegljaji.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace testsupport;
using namespace employees;
namespace od = employees::odtegljaji;

namespace
{

class EvAOdtegljaji : public EvidenceAFixture
{
};

TEST_F(EvAOdtegljaji, CellChecksGiveTheirMessagesInOrder)
{
    struct Primer {
        int stolpec;
        QString vrednost;
        QString delavec;
        QStringList sporocila;
    };
    const QList<Primer> primeri = {
        {od::Delavec, "0001", "0001", {}},
        {od::Delavec, "9999", "9999", {"Zaposleni ne obstaja v šifrantu!"}},
        {od::Delavec, "", "", {"Vnesi številko zaposlenega!", "Zaposleni ne obstaja v šifrantu!"}},
        {od::Znesek, "12", "", {"Vnesi številko zaposlenega!"}},
        {od::Sifra, "01", "0001", {}},
        {od::Sifra, "77", "0001", {"Vrsta odtegljaja ne obstaja v šifrantu!"}},
        {od::Stevilka, "12 " + QString(22, 'x'), "0001", {}},
        {od::Stevilka, QString(22, '1'), "0001", {}},
        {od::Stevilka, QString(23, 'x'), "0001", {"Predolg ali napačno vnešen sklic"}},
        {od::Stevilka, "12 " + QString(23, 'x'), "0001", {"Predolg ali napačno vnešen sklic"}},
        // Under model 00 (none given, or "00 ") a reference holds digits and hyphens only.
        {od::Stevilka, "SIND-0001", "0001", {od::sklicNeUstreza}},
        {od::Stevilka, "SI00 123", "0001", {od::sklicNeUstreza}},
        {od::Stevilka, "00 SI12", "0001", {od::sklicNeUstreza}},
        {od::Stevilka, "123 45", "0001", {od::sklicNeUstreza}},
        {od::Stevilka, "12/345", "0001", {od::sklicNeUstreza}},
        {od::Stevilka, "--", "0001", {od::sklicNeUstreza}},
        {od::Stevilka, "12-345-6", "0001", {}},
        {od::Stevilka, "00 12-34", "0001", {}},
        {od::Stevilka, " 4711 ", "0001", {}},
        {od::Stevilka, "05 9876", "0001", {}},
        {od::Stevilka, "", "0001", {}},
        {od::Prejemnik, "12", "0001", {}},
        {od::Prejemnik, "99", "0001", {"Prejemnik ne obstaja v šifrantu partnerjev!"}},
        {od::Aktiven, "D", "0001", {}},
        {od::Aktiven, "N", "0001", {}},
        {od::Aktiven, "", "0001", {}},
        {od::Aktiven, "X", "0001", {"Vnesi D-aktiven/N-neaktiven odtegljaj"}},
    };
    IskalnikEvidenc isk;
    for (const Primer &p : primeri)
        EXPECT_EQ(od::preveriCelico(p.stolpec, p.vrednost, p.delavec, isk), p.sporocila)
            << p.stolpec << " " << p.vrednost.toStdString();
}

// An emptied kind or recipient follows the look-up: found without a search on an indexed file
// database, not found on SQL Server (no kind or partner has an empty code); the employee cell is
// never found empty.
TEST_F(EvAOdtegljaji, AnEmptiedKindOrRecipientFollowsTheKeyedLookUp)
{
    const bool poizvedba = nacinSqlServer();
    const struct {
        const char *polje, *prej, *sporocilo;
    } primeri[] = {{"sifra", "01", "Vrsta odtegljaja ne obstaja v šifrantu!"},
                   {"prejemnik", "12", "Prejemnik ne obstaja v šifrantu partnerjev!"}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.polje);
        session.cnRV->execute("DELETE FROM odtegdel");
        deduction("0001", "01", "12", "SI00 123", 50);
        odpri<vodtegljaji>();
        sp::pocistiZgodovino();
        vnesi(0, p.polje, "");
        EXPECT_EQ(sporocila().contains(QString::fromUtf8(p.sporocilo)), poizvedba)
            << sporocila().toStdString();
        sifrant().close();
        pump();
        EXPECT_FALSE(sporocila().contains("Pomankljivi")) << sporocila().toStdString();
        const QString shranjeno =
            vrednost(QStringLiteral("SELECT COALESCE(%1, '-') FROM odtegdel").arg(p.polje)).toString();
        // Cleared, the field holds the empty text; refused, it keeps its code.
        EXPECT_EQ(shranjeno, poizvedba ? QString::fromLatin1(p.prej) : QString());
        delete okno.data();
    }
}

// Blanks are no empty code: a kind or recipient typed as blanks is sought as typed and refused on
// every back end, left by Enter or by a click into another row; the refused text keeps the focus.
TEST_F(EvAOdtegljaji, AKindOrRecipientOfBlanksIsRefusedOnEveryBackEnd)
{
    const struct {
        const char *polje, *vnos, *prej, *sporocilo;
        int nato;
    } primeri[] = {{"sifra", " ", "01", "Vrsta odtegljaja ne obstaja v šifrantu!", -1},
                   {"sifra", "  ", "01", "Vrsta odtegljaja ne obstaja v šifrantu!", 1},
                   {"prejemnik", " ", "12", "Prejemnik ne obstaja v šifrantu partnerjev!", 1},
                   {"prejemnik", "   ", "12", "Prejemnik ne obstaja v šifrantu partnerjev!", -1}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.polje) + " '" + p.vnos + "' " + std::to_string(p.nato));
        session.cnRV->execute("DELETE FROM odtegdel");
        deduction("0001", "01", "12", "SI00 123", 50);
        deduction("0002", "02", "15", "SI00 456", 20);
        odpri<vodtegljaji>();
        const int vrstica = celica(0, "DELAVEC") == "0001" ? 0 : 1;
        sp::pocistiZgodovino();
        EXPECT_EQ(
            tipkajInZapusti(vrstica, p.polje, QString::fromLatin1(p.vnos), p.nato < 0 ? -1 : 1 - vrstica),
            QString::fromLatin1(p.vnos));
        EXPECT_TRUE(sporocila().contains(QString::fromUtf8(p.sporocilo))) << sporocila().toStdString();
        sifrant().close();
        pump();
        EXPECT_EQ(vrednost(QStringLiteral("SELECT %1 FROM odtegdel WHERE DELAVEC = '0001'").arg(p.polje))
                      .toString(),
                  QString::fromLatin1(p.prej));
        delete okno.data();
    }
}

// A reference the bank would refuse under model 00 is refused in its cell, left by Enter or by a
// click into another row: the typed text keeps the focus, and the stored reference stays.
TEST_F(EvAOdtegljaji, AReferenceThatDoesNotFitModel00IsRefusedWhereItIsTyped)
{
    const struct {
        const char *vnos;
        int nato;
        bool zavrnjeno;
    } primeri[] = {
        {"SIND-0001", -1, true}, {"SIND-0001", 1, true}, {"12-345", -1, false}, {"05 AB12", 1, false}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.vnos) + " " + std::to_string(p.nato));
        session.cnRV->execute("DELETE FROM odtegdel");
        deduction("0001", "01", "12", "4711", 50);
        deduction("0002", "02", "15", "4712", 20);
        odpri<vodtegljaji>();
        const int vrstica = celica(0, "DELAVEC") == "0001" ? 0 : 1;
        sp::pocistiZgodovino();
        const QString ostane =
            tipkajInZapusti(vrstica, "stevilka", QString::fromLatin1(p.vnos), p.nato < 0 ? -1 : 1 - vrstica);
        EXPECT_EQ(sporocila().contains(od::sklicNeUstreza), p.zavrnjeno) << sporocila().toStdString();
        if (p.zavrnjeno) {
            EXPECT_EQ(ostane, QString::fromLatin1(p.vnos));
        }
        sifrant().close();
        pump();
        if (p.zavrnjeno) {
            EXPECT_EQ(vrednost("SELECT STEVILKA FROM odtegdel WHERE DELAVEC = '0001'").toString(), "4711");
        }
        delete okno.data();
    }
}

TEST_F(EvAOdtegljaji, RowCheckRefusesMissingValuesAndRepeatedDeductions)
{
    deduction("0001", "01", "12", "SI00 123", 50);
    const qlonglong kljuc = vrednost("SELECT KLJUC FROM odtegdel").toLongLong();
    struct Primer {
        QVariantMap vrstica;
        QString sporocilo;
        QString naslov;
    };
    const QString pomanjkljivi = "Pomankljivi podatki pri vnosu!";
    const QList<Primer> primeri = {
        {{{"sifra", "01"}, {"prejemnik", "12"}, {"STEVILKA", "x"}},
         "Šifra zaposlenega mora biti definirana!",
         pomanjkljivi},
        {{{"DELAVEC", "0001"}, {"prejemnik", "12"}, {"STEVILKA", "x"}},
         "Vrsta odteglaja mora biti definirana!",
         pomanjkljivi},
        {{{"DELAVEC", "0001"}, {"sifra", "01"}, {"STEVILKA", "x"}},
         "Šifra prejemnika ne sme biti prazna!",
         pomanjkljivi},
        {{{"DELAVEC", "0001"}, {"sifra", "01"}, {"prejemnik", "12"}},
         "Številka - sklic ne sme biti prazna!",
         pomanjkljivi},
        // An empty text counts as a value.
        {{{"DELAVEC", "0001"}, {"sifra", ""}, {"prejemnik", "12"}, {"STEVILKA", "y"}}, "", ""},
        // A new row repeating a stored one is refused (it has no key of its own yet).
        {{{"DELAVEC", "0001"}, {"sifra", "01"}, {"prejemnik", "12"}, {"STEVILKA", "SI00 123"}},
         "Odteglaj z enakimi podatki je že zajet!",
         "Napaka"},
        // The stored row itself may be saved again.
        {{{"KLJUC", kljuc},
          {"DELAVEC", "0001"},
          {"sifra", "01"},
          {"prejemnik", "12"},
          {"STEVILKA", "SI00 123"}},
         "",
         ""},
        {{{"KLJUC", kljuc + 1},
          {"DELAVEC", "0001"},
          {"sifra", "01"},
          {"prejemnik", "12"},
          {"STEVILKA", "SI00 123"}},
         "Odteglaj z enakimi podatki je že zajet!",
         "Napaka"},
        {{{"DELAVEC", "0001"}, {"sifra", "01"}, {"prejemnik", "15"}, {"STEVILKA", "SI00 123"}}, "", ""},
    };
    IskalnikEvidenc isk;
    for (const Primer &p : primeri) {
        const od::Zavrnitev z =
            od::preveriVrstico([&](const QString &ime) { return p.vrstica.value(ime); }, isk);
        EXPECT_EQ(z.sporocilo, p.sporocilo);
        EXPECT_EQ(z.naslov, p.naslov);
    }
}

TEST_F(EvAOdtegljaji, NewInstalmentIsReadWithEitherDecimalSignAndRangeChecked)
{
    struct Primer {
        QString besedilo;
        bool ok;
        int znesek;
        bool izven;
    };
    const QList<Primer> primeri = {
        {"150", true, 150, false},
        {"150,50", true, 150, false},
        {"150.5", true, 150, false},
        {"151.5", true, 152, false},
        {"151,5", true, 152, false},
        {"1 50", true, 150, false},
        {" 150abc", true, 150, false},
        {"0", true, 0, false},
        {"-5", true, -5, false},
        {"abc", false, 0, false},
        {"", false, 0, false},
        {"32767", true, 32767, false},
        {"32767,4", true, 32767, false},
        {"32768", true, 0, true},
        {"99999999999999999999", true, 0, true},
    };
    for (const Primer &p : primeri) {
        const od::NovObrok o = od::beriNovObrok(p.besedilo);
        EXPECT_EQ(o.ok, p.ok) << p.besedilo.toStdString();
        EXPECT_EQ(o.znesek, p.znesek) << p.besedilo.toStdString();
        EXPECT_EQ(o.izvenObsega, p.izven) << p.besedilo.toStdString();
    }
}

TEST_F(EvAOdtegljaji, MassChangeSetsTheActiveRowsOfTheKindAndRecipient)
{
    deduction("0001", "01", "12", "A1", 50);
    deduction("0002", "01", "12", "A2", 60);
    deduction("0003", "01", "12", "A3", 70, "N");
    deduction("0001", "01", "15", "A4", 80);
    deduction("0001", "02", "12", "A5", 90);
    auto *w = odpri<vodtegljaji>();
    w->odt->setEditText("01");
    w->pre->setEditText("12");
    w->noviznesek->setText("150,50");
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(sporocila(), "Število spremenjenih obrokov:2 [Opravilo je končano]");
    const auto r = session.cnRV->query("SELECT STEVILKA, znesek, uporabnik FROM odtegdel ORDER BY STEVILKA");
    ASSERT_EQ(r.rows.size(), 5);
    const QList<double> zneski = {150, 150, 70, 80, 90};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(r.rows[i].value(1).toDouble(), zneski[i]) << i;
    EXPECT_EQ(r.rows[0].value(2).toString(), "marko");
    EXPECT_TRUE(r.rows[2].value(2).isNull());

    struct Primer {
        QString odt, pre, znesek, sporocilo;
    };
    const QList<Primer> primeri = {
        {"", "12", "5", "Za akcijo je potreben vnos šifre odtegljaja! [Napaka]"},
        {"01", "", "5", "Za akcijo je potreben vnos šifre prejemnika! [Napaka]"},
        {"01", "12", "", "Za akcijo je potreben vnos novega zneska! [Napaka]"},
        {"01", "12", "0", "Število spremenjenih obrokov:0 [Opravilo je končano]"},
        {"01", "12", "-5", "Število spremenjenih obrokov:0 [Opravilo je končano]"},
        {"01", "12", "40000", "Novi znesek je prevelik! Največji dovoljeni obrok je 32767. [Napaka]"},
        {"01", "77", "10", "Število spremenjenih obrokov:0 [Opravilo je končano]"},
    };
    for (const Primer &p : primeri) {
        sp::pocistiZgodovino();
        w->odt->setEditText(p.odt);
        w->pre->setEditText(p.pre);
        w->noviznesek->setText(p.znesek);
        w->Command2_Click();
        EXPECT_EQ(sporocila(), p.sporocilo) << p.znesek.toStdString();
    }
    EXPECT_DOUBLE_EQ(vrednost("SELECT znesek FROM odtegdel WHERE STEVILKA='A1'").toDouble(), 150);
}

TEST_F(EvAOdtegljaji, WindowShowsActiveRowsWithNamesAndFiltersByKind)
{
    deduction("0001", "01", "12", "A1", 50);
    deduction("0002", "02", "15", "A2", 60);
    deduction("0003", "01", "200", "A3", 70, "N");
    auto *w = odpri<vodtegljaji>();
    EXPECT_EQ(w->windowTitle(), "ODTEGLJAJI ZAPOSLENIH");
    ASSERT_EQ(w->model()->steviloZapisov(), 2);
    EXPECT_EQ(celica(0, "naz1"), "Novak Ana");
    EXPECT_EQ(celica(0, "naz"), "Kredit");
    EXPECT_EQ(celica(0, "naz2"), "NLB d.d.");
    EXPECT_EQ(celica(0, "znesek"), "50,00");
    QTest::mouseClick(w->Option1[1], Qt::LeftButton);
    EXPECT_EQ(w->model()->steviloZapisov(), 1);
    QTest::mouseClick(w->Option1[2], Qt::LeftButton);
    EXPECT_EQ(w->model()->steviloZapisov(), 3);
    w->Skp->setEditText("01");
    w->prikazi(2);
    EXPECT_EQ(w->model()->steviloZapisov(), 2);
    w->prikazi(0);
    EXPECT_EQ(w->model()->steviloZapisov(), 1);
    w->Skp->setEditText("");
    w->prikazi(2);
    EXPECT_TRUE(w->rs()->filter().isEmpty());
    // Leaving the kind box applies the kind with the option that is on.
    QTest::mouseClick(w->Option1[1], Qt::LeftButton);
    w->Skp->setFocus();
    pump(1);
    QTest::keyClicks(w->Skp, "01");
    QTest::keyClick(w->Skp, Qt::Key_Tab);
    pump();
    EXPECT_EQ(w->model()->steviloZapisov(), 1);
    EXPECT_EQ(celica(0, "STEVILKA"), "A3");
}

TEST_F(EvAOdtegljaji, NewRowTakesDefaultsAndARepeatIsRefused)
{
    deduction("0001", "01", "12", "11-1", 50);
    auto *w = odpri<vodtegljaji>();
    w->Skp->setEditText("02");
    // A cell of a new row before the employee is entered.
    vnesi(-1, "znesek", "12");
    EXPECT_EQ(sporocila(), "Vnesi številko zaposlenega! [Napaka]");
    sp::pocistiZgodovino();
    vnesi(-1, "DELAVEC", "0002");
    vnesi(-1, "prejemnik", "15");
    vnesi(-1, "STEVILKA", "11-2");
    EXPECT_EQ(sporocila(), "");
    const auto r =
        session.cnRV->query("SELECT sifra, aktiven, znesek, obrokov, vneseluporabnik, datum_vnosa, "
                            "uporabnik FROM odtegdel WHERE STEVILKA='11-2'");
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].value(0).toString(), "02");
    EXPECT_EQ(r.rows[0].value(1).toString(), "D");
    EXPECT_DOUBLE_EQ(r.rows[0].value(2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.rows[0].value(3).toDouble(), 0);
    EXPECT_EQ(r.rows[0].value(4).toString(), "marko");
    EXPECT_FALSE(r.rows[0].value(5).isNull());
    EXPECT_EQ(r.rows[0].value(6).toString(), "marko");

    // The same four values as the stored row: refused, nothing written.
    sp::pocistiZgodovino();
    w->Skp->setEditText("01");
    vnesi(-1, "DELAVEC", "0001");
    vnesi(-1, "prejemnik", "12");
    vnesi(-1, "STEVILKA", "11-1");
    EXPECT_EQ(sporocila(), "Odteglaj z enakimi podatki je že zajet! [Napaka]");
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM odtegdel WHERE STEVILKA='11-1'").toInt(), 1);

    // Changing a stored row into a copy of another is refused at its save too.
    sp::pocistiZgodovino();
    const int r2 = [&] {
        for (int i = 0; i < w->model()->steviloZapisov(); ++i)
            if (celica(i, "STEVILKA") == "11-2")
                return i;
        return -1;
    }();
    ASSERT_GE(r2, 0);
    vnesi(r2, "DELAVEC", "0001");
    vnesi(r2, "sifra", "01");
    vnesi(r2, "prejemnik", "12");
    vnesi(r2, "STEVILKA", "11-1");
    EXPECT_EQ(sporocila(), "Odteglaj z enakimi podatki je že zajet! [Napaka]");
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM odtegdel WHERE STEVILKA='11-1'").toInt(), 1);
}

TEST_F(EvAOdtegljaji, KeysUpperCaseTheKindAndActiveAndTurnAPointIntoAComma)
{
    deduction("0001", "01", "12", "A1", 50);
    odpri<vodtegljaji>();
    EXPECT_EQ(tipkaj(0, "aktiven", "d"), "D");
    EXPECT_EQ(tipkaj(0, "sifra", "a"), "A");
    EXPECT_EQ(tipkaj(0, "znesek", "1.5"), "1,5");
    EXPECT_EQ(tipkaj(0, "obrokov", "1.5"), "1.5");
    EXPECT_EQ(tipkaj(0, "sifra", "123"), "12");
}

// The names beside the codes are looked up, never stored with the row: their cells take no typing,
// in a new row or a stored one, so that nothing typed there is shown cut and dropped.
TEST_F(EvAOdtegljaji, LookedUpNamesTakeNoTyping)
{
    deduction("0001", "01", "12", "A1", 50);
    odpri<vodtegljaji>();
    for (const char *polje : {"naz", "naz1", "naz2"})
        for (int vrstica : {0, -1}) {
            SCOPED_TRACE(std::string(polje) + " " + std::to_string(vrstica));
            EXPECT_EQ(tipkaj(vrstica, polje, "Kredit za stanovanje"), "<ni urejevalnika>");
        }
    // The code columns beside them still take a value.
    EXPECT_EQ(tipkaj(0, "sifra", "02"), "02");
}

// A code typed into a stored row shows its name beside it at once, and a new row shows the names of
// all its codes once it is stored, without the window being opened again.
TEST_F(EvAOdtegljaji, TypedCodesShowTheirNamesAtOnce)
{
    deduction("0001", "01", "12", "4711", 50);
    auto *w = odpri<vodtegljaji>();
    ASSERT_EQ(celica(0, "naz"), "Kredit");
    const struct {
        const char *koda, *vnos, *naziv, *ime;
    } primeri[] = {{"sifra", "02", "naz", "Sindikat"},
                   {"DELAVEC", "0002", "naz1", "Kranjc Ana"},
                   {"prejemnik", "15", "naz2", "SKB banka"}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.koda);
        vnesi(0, p.koda, p.vnos);
        EXPECT_EQ(celica(0, p.naziv), QString::fromUtf8(p.ime));
    }
    w->Skp->setEditText("01");
    vnesi(-1, "DELAVEC", "0003");
    vnesi(-1, "prejemnik", "12");
    vnesi(-1, "STEVILKA", "4713");
    EXPECT_EQ(sporocila(), "");
    ASSERT_EQ(vrednost("SELECT COUNT(*) FROM odtegdel").toInt(), 2);
    const int nova = celica(0, "DELAVEC") == "0003" ? 0 : 1;
    EXPECT_EQ(celica(nova, "naz1"), "Zupan Ana");
    EXPECT_EQ(celica(nova, "naz"), "Kredit");
    EXPECT_EQ(celica(nova, "naz2"), "NLB d.d.");
}

TEST_F(EvAOdtegljaji, AnUnfinishedRowIsNeverStoredPastTheChecks)
{
    deduction("0001", "01", "12", "A1", 50);
    auto *w = odpri<vodtegljaji>();
    // Moving to another row drops a new row that lacks its reference.
    vnesi(-1, "DELAVEC", "0002");
    vnesi(-1, "prejemnik", "12");
    w->Tabela->setCurrentIndex(w->model()->index(0, 0));
    pump();
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM odtegdel").toInt(), 1);
    EXPECT_EQ(celica(1, "DELAVEC"), "");
    // Closing drops it too, and asks nothing.
    vnesi(-1, "DELAVEC", "0002");
    vnesi(-1, "prejemnik", "12");
    w->close();
    pump();
    EXPECT_EQ(vrednost("SELECT COUNT(*) FROM odtegdel").toInt(), 1);
    EXPECT_EQ(sporocila(), "");
}

// The picker opened by Down reads its list: while another window's command has the connections closed
// it is refused with a word and opens nothing; once that command ended, Down opens it.
TEST_F(EvAOdtegljaji, DownOpensNoPickerWhileTheConnectionsAreClosed)
{
    deduction("0001", "01", "12", "A1", 50);
    auto *w = odpri<vodtegljaji>();
    const QModelIndex i = w->model()->index(0, w->stolpec("sifra"));
    w->Tabela->setCurrentIndex(i);
    w->Tabela->edit(i);
    QLineEdit *e = urejevalnik();
    ASSERT_NE(e, nullptr);
    testpomoc::medStiskanjem([&] {
        QTest::keyClick(e, Qt::Key_Down);
        pump();
        EXPECT_FALSE(Gridt::instance().isVisible());
        EXPECT_EQ(sporocila(),
                  "Ukaza ni mogoče začeti, dokler teče »Vzdrževanje«.\rPočakajte, da se konča, in "
                  "ga izberite znova. [" +
                      w->windowTitle() + "]");
    });
    QTest::keyClick(e, Qt::Key_Down);
    pump();
    EXPECT_TRUE(Gridt::instance().isVisible());
    Gridt::instance().close();
    pump();
}

TEST_F(EvAOdtegljaji, CellPickersSeekByCodeOrByName)
{
    deduction("0001", "01", "12", "A1", 50);
    auto *w = odpri<vodtegljaji>();
    struct Primer {
        QString polje, besedilo, filter, sort;
    };
    const QList<Primer> primeri = {
        {"sifra", "#02", "sifra >= '02'", "sifra"},        {"sifra", "?Sin", "Naziv >= 'Sin'", "Naziv"},
        {"sifra", "Sin", "Naziv >= 'Sin'", "Naziv"},       {"sifra", "", "", ""},
        {"DELAVEC", "0002", "oznaka >= '0002'", "oznaka"}, {"DELAVEC", "Kr", "priimek >= 'Kr'", "priimek"},
        {"prejemnik", "15", "Šifra >= '15'", "Šifra"},     {"prejemnik", "Ab", "naziv >= 'Ab'", "naziv"},
    };
    for (const Primer &p : primeri) {
        const QModelIndex i = w->model()->index(0, w->stolpec(p.polje));
        w->Tabela->setCurrentIndex(i);
        w->Tabela->edit(i);
        QLineEdit *e = urejevalnik();
        ASSERT_NE(e, nullptr);
        e->setText(p.besedilo);
        QTest::keyClick(e, Qt::Key_Down);
        pump();
        Gridt &g = Gridt::instance();
        EXPECT_TRUE(g.isVisible()) << p.besedilo.toStdString();
        ASSERT_TRUE(g.rs);
        EXPECT_EQ(g.rs->filter(), p.filter);
        EXPECT_EQ(g.rs->sort(), p.sort);
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&g, w));
    }
    // The search text is no value: the rows stay as stored.
    EXPECT_EQ(vrednost("SELECT sifra FROM odtegdel").toString(), "01");
}

TEST_F(EvAOdtegljaji, ScreenshotOfTheDeductionsWindow)
{
    deduction("0001", "01", "12", "SI12 0001-2019", 50);
    deduction("0002", "02", "15", "SI00 778", 12.5);
    deduction("0003", "01", "200", "SI12 44", 80);
    auto *w = odpri<vodtegljaji>();
    w->odt->setEditText("01");
    w->pre->setEditText("12");
    w->noviznesek->setText("75");
    posnetek("vodtegljaji");
}

} // namespace

// The deduction picked at its row header is the one "Brisanje" deletes, whichever row was current.
TEST_F(EvAOdtegljaji, ARowHeaderPicksTheDeductionThatIsDeleted)
{
    const struct {
        int prej, glava;
        const char *ostane;
    } primeri[] = {{0, 1, "A1"}, {1, 0, "A2"}, {1, 1, "A1"}};
    for (const auto &p : primeri) {
        SCOPED_TRACE(testing::Message() << p.prej << " -> " << p.glava);
        session.cnRV->execute("DELETE FROM odtegdel");
        deduction("0001", "01", "12", "A1", 50);
        deduction("0002", "02", "15", "A2", 60);
        auto *w = odpri<vodtegljaji>();
        ASSERT_EQ(w->model()->steviloZapisov(), 2);
        klikniCelico(*w, p.prej, w->stolpec("znesek"));
        ASSERT_EQ(w->Tabela->currentIndex().row(), p.prej);
        oznaciVrstico(*w, p.glava);
        EXPECT_EQ(w->Tabela->currentIndex().row(), p.glava);
        w->gumb("Brisanje");
        pump();
        EXPECT_EQ(testsupport::naDatoteki(*session.cnRV)
                      .scalar("SELECT group_concat(STEVILKA) FROM odtegdel")
                      .toString(),
                  p.ostane);
        delete w;
        pump();
    }
}

// Every key typed into a cell reaches it, however the cell was entered: Tab and Enter pass over the names
// looked up beside a code, so the kind typed after the employee lands in "Vrsta odteglj.".
TEST_F(EvAOdtegljaji, EveryTypedKeyReachesTheCellHoweverItWasEntered)
{
    deduction("0001", "01", "12", "A1", 50);
    auto *w = odpri<vodtegljaji>();
    for (const int vrstica : {0, -1})
        for (const char *polje : {"DELAVEC", "sifra", "znesek", "STEVILKA", "prejemnik"})
            for (const Vstop v : {Vstop::Klik, Vstop::KlikTrenutne, Vstop::Tab, Vstop::Enter}) {
                if (std::string(polje) == "DELAVEC" && (v == Vstop::Tab || v == Vstop::Enter))
                    continue; // the row's first cell
                SCOPED_TRACE(testing::Message() << polje << " " << vrstica << " " << int(v));
                sp::pocistiZgodovino();
                EXPECT_EQ(vstopiInTipkaj(*w, vrstica, w->stolpec(polje), v, "01"), "01");
            }
}
