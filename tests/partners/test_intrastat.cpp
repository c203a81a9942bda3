#include "OknoFixture.h"
#include "TempCompany.h"
#include "frmVStranke.h"

#include <QComboBox>
#include <QPushButton>

namespace
{

using partners::frmVStranke;

class Intrastat : public testsupport::OknoFixture
{
protected:
    QString seznami()
    {
        const QString pot = dir.filePath("INTRA.MDB");
        testsupport::createDatabase(
            pot, {"CREATE TABLE DRZAVE (Oznaka TEXT, Ime TEXT)",
                  "INSERT INTO DRZAVE VALUES "
                  "('AT','Avstrija'),('BE','Belgija'),('HR','Hrvaška'),('SI','Slovenija')",
                  "CREATE TABLE pogoj (Oznaka TEXT, Pomen TEXT, Opis TEXT)",
                  "INSERT INTO pogoj VALUES ('EXW','Franko tovarna',''),('FOB','Franko ladja','')",
                  "CREATE TABLE lega (Oznaka TEXT, Opis TEXT)",
                  "INSERT INTO lega VALUES ('1','Doma'),('2','Tujina')",
                  "CREATE TABLE vrsteposla (Sifra TEXT, Opis TEXT)",
                  "INSERT INTO vrsteposla VALUES ('11','Nakup'),('21','Vracilo')",
                  "CREATE TABLE transport (Oznaka TEXT, Opis TEXT)",
                  "INSERT INTO transport VALUES ('3','Cesta')", "CREATE TABLE Intrakonst (kljuc TEXT)"});
        return pot;
    }
};

TEST_F(Intrastat, OkvirOnemogocenStolpciNedotaknjeni)
{
    skupina("A", QVariant(), QString("0007"), "Banke");
    partner("0001", "Prva", "A");
    cn().execute("UPDATE partner SET Intra_DrzavaP = 'AT', Intra_drzavaN = 'HR', Intra_pogoji = 'FOB', "
                 "Intra_lega = '1', Intra_vrstaposla = '11', Intra_Prevoz = '3'");
    auto *w = qobject_cast<codelists::Sifrant *>(app::Okna::odpri("sifStranke"));
    ASSERT_NE(w, nullptr);
    w->Tabela->setCurrentIndex(w->model()->index(0, 0));
    w->gumb("Postavke");
    auto *ed = qobject_cast<frmVStranke *>(app::Okna::odprto("frmVStranke"));
    ASSERT_NE(ed, nullptr);
    ed->SSTab1->setCurrentIndex(2);
    EXPECT_FALSE(ed->findChild<QWidget *>("FrameIntra")->isEnabled());
    for (const char *p :
         {"IntradrzavaN", "intraDrzavap", "Intravrstaposla", "Intrapogoji", "IntraLega", "Intraprevoz"}) {
        auto *c = qobject_cast<QComboBox *>(ed->polje(p));
        ASSERT_NE(c, nullptr) << p;
        EXPECT_EQ(c->currentText(), "") << p;
        EXPECT_FALSE(c->isEnabled()) << p;
    }
    EXPECT_FALSE(ed->intraOdprte);
    static_cast<QLineEdit *>(ed->polje("Naziv"))->setText("Prva d.o.o.");
    QTest::mouseClick(ed->findChild<QPushButton *>("Dodaj"), Qt::LeftButton);
    EXPECT_EQ(cn().scalar("SELECT naziv FROM partner").toString(), "Prva d.o.o.");
    EXPECT_EQ(testsupport::naDatoteki(cn())
                  .scalar("SELECT Intra_DrzavaP || Intra_drzavaN || Intra_pogoji || Intra_lega || "
                          "Intra_vrstaposla || Intra_Prevoz FROM partner")
                  .toString(),
              "ATHRFOB1113");
    testpomoc::pump();
    ed->SSTab1->setCurrentIndex(2);
    posnetek(*ed, "frmVStranke_Dodatno_Intrastat");
}

// The lists over a file of code lists, and the rules of the fields' handlers.
TEST_F(Intrastat, SezamiInPravila)
{
    frmVStranke ed;
    ed.potIntra = seznami();
    ed.odpriIntra();
    ASSERT_TRUE(ed.intraOdprte);
    struct Primer {
        const char *polje, *vpis, *prikaz, *tekoca, *stolpec;
    } primeri[] = {
        {"IntradrzavaN", "si", "SI", "SI", "Oznaka"},    {"IntradrzavaN", "B", "B", "BE", "Oznaka"},
        {"intraDrzavap", "ZZ", "ZZ", "AT", "Oznaka"},    {"IntradrzavaN", "AUTX", "AU", "BE", "Oznaka"},
        {"Intravrstaposla", "2", "2", "21", "Sifra"},    {"Intrapogoji", "fo", "FO", "FOB", "Oznaka"},
        {"Intrapogoji", "EXWX", "EXW", "EXW", "Oznaka"}, {"IntraLega", "27", "2", "2", "Oznaka"},
        {"Intraprevoz", "", "", "3", "Oznaka"},
    };
    for (const Primer &p : primeri) {
        auto *c = static_cast<QComboBox *>(ed.polje(p.polje));
        c->setEditText(QString::fromUtf8(p.vpis));
        EXPECT_EQ(c->currentText(), QString::fromUtf8(p.prikaz)) << p.polje << " " << p.vpis;
        db::Recordset *rs = ed.pripraviIntra(p.polje);
        ASSERT_NE(rs, nullptr);
        EXPECT_EQ(rs->text(p.stolpec), QString::fromUtf8(p.tekoca)) << p.polje << " " << p.vpis;
    }
    // Three letters and more of a country search the names.
    auto *c = static_cast<QComboBox *>(ed.polje("IntradrzavaN"));
    c->setEditText("Hrv");
    EXPECT_EQ(c->currentText(), "HR") << "cut to the code's length before any search";
    struct Preveri {
        const char *polje, *vpis;
        bool sprejeto;
    } preveri[] = {{"IntradrzavaN", "SI", true},
                   {"IntradrzavaN", "QQ", false},
                   {"IntraLega", "", true},
                   {"Intrapogoji", "FOB", true},
                   {"Intravrstaposla", "99", false}};
    for (const Preveri &p : preveri) {
        static_cast<QComboBox *>(ed.polje(p.polje))->setEditText(p.vpis);
        EXPECT_EQ(ed.preveriIntra(p.polje), p.sprejeto) << p.polje << " " << p.vpis;
    }
}

} // namespace
