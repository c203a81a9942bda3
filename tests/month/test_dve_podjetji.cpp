// A bureau's second company added as the README says (the program closed, the empty databases from RVMDB
// in a folder of its own, a section in rv.ini), and the windows left open at a company switch: each shows
// and acts on the company now open, none on the one left; a window with unsaved input asks first.

#include "MesecSkoziOkna.h"
#include "text/codepages.h"

#include <QAbstractItemView>
#include <QLabel>

namespace mesecokna
{

namespace
{

// Everything a window shows: its title, boxes, lists, labels and grids.
QStringList besedilaOkna(QWidget *w)
{
    QStringList out{w->windowTitle()};
    for (auto *e : w->findChildren<QLineEdit *>())
        out << e->text();
    for (auto *c : w->findChildren<QComboBox *>()) {
        out << c->currentText();
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    }
    for (auto *l : w->findChildren<QLabel *>())
        out << l->text();
    for (auto *v : w->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *m = v->model();
        for (int r = 0; m && r < m->rowCount(); ++r)
            for (int k = 0; k < m->columnCount(); ++k)
                out << m->index(r, k).data().toString();
    }
    return out;
}

class DvePodjetji : public MesecSkoziOkna
{
protected:
    // The switch closes and opens the company's files: the test runs on files alone.
    bool naStrezniku() const override { return false; }

    QString mapaRoze() const { return program + "/cvetlicarna"; }

    // The README's steps for a second company: close the program, put the four empty databases of RVMDB
    // into the company's folder, add its section to rv.ini, start the program again.
    void dodajPodjetje(const QString &delovniImenik)
    {
        app::Okna::zapriVse();
        pump();
        glavno.reset();
        session.closeConnections();
        ASSERT_TRUE(QDir().mkpath(mapaRoze()));
        for (const char *f : {"RV.MDB", "PARTNER.MDB", "ZUBSIF.MDB", "GK.MDB"})
            ASSERT_TRUE(QFile::copy(program + "/RVMDB/" + f, mapaRoze() + "/" + f)) << f;
        const QString odsek = "\n[FIRMA1]\n"
                              "firma=Cvetličarna Roža\n"
                              "delovni imenik=" +
                              delovniImenik +
                              "\n"
                              "partner=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=PARTNER.MDB\n"
                              "gk=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=GK.MDB\n"
                              "gkshape=Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data "
                              "Source=GK.MDB\n"
                              "zubsif=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=ZUBSIF.MDB\n"
                              "rv=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=RV.MDB\n"
                              "rvshape=Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data "
                              "Source=RV.MDB\n"
                              "EURSIT=EUR\n";
        QFile ini(program + "/rv.ini");
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(zubs::encodeWindows1250(QString(odsek).replace("\n", "\r\n")));
        ini.close();
        ASSERT_NO_FATAL_FAILURE(zazeni());
    }

    // A run typed into "Obračuni" and added.
    void tek(const char *datum, const char *opis)
    {
        auto *w = meni<Obracun>("obracuni", "Obracun");
        ASSERT_NE(w, nullptr);
        vpisi(w->txtDatumo, QString::fromLatin1(datum));
        ASSERT_TRUE(w->cboTip->hasFocus());
        QTest::keyClick(w->cboTip, Qt::Key_Home);
        pump();
        vpisi(w->txtOpis, QString::fromUtf8(opis));
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        pump();
    }

    void strm(const char *sifra, const char *opis)
    {
        Sifrant *w = seznam("strm", "sifNAL");
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(
            vrstica(*w, {{"nalog", QString::fromLatin1(sifra)}, {"opis", QString::fromUtf8(opis)}}));
    }

    static QString izbrano(const QString &potIni) { return RWINI1::citajIni("PROGRAM", "IZBRANO", potIni); }
};

} // namespace

TEST_F(DvePodjetji, TheReadmesStepsAddASecondCompanyThatTheMenuOpens)
{
    // The folder as the operator may type it, without its closing "/": the same folder.
    ASSERT_NO_FATAL_FAILURE(dodajPodjetje(mapaRoze()));
    // The first company's entry shows the name of [PROGRAM], the second's its own.
    EXPECT_EQ(glavno->mnufirma(0)->text(), "Plače");
    EXPECT_TRUE(glavno->mnufirma(0)->isVisible());
    EXPECT_TRUE(glavno->mnufirma(0)->isChecked());
    EXPECT_EQ(glavno->mnufirma(1)->text(), "Cvetličarna Roža");
    glavno->mnufirma(1)->trigger();
    pump();
    EXPECT_TRUE(glavno->mnufirma(1)->isChecked());
    EXPECT_TRUE(glavno->windowTitle().startsWith("Cvetličarna Roža")) << glavno->windowTitle().toStdString();
    EXPECT_EQ(session.cnRV->filePath(), mapaRoze() + "/RV.MDB");
    EXPECT_EQ(session.delovniImenik, mapaRoze() + "/");
    EXPECT_EQ(izbrano(session.potIni), "1");

    // The company's own files land in its folder.
    auto *w = meni<Vmaticni>("podatkiopodjetju", "Vmaticni");
    ASSERT_NE(w, nullptr);
    vpisi(w->Naziv, "Cvetličarna Roža d.o.o.");
    QTest::mouseClick(w->Zapri, Qt::LeftButton);
    pump();
    EXPECT_TRUE(QFile::exists(mapaRoze() + "/Firma.txt"));
    EXPECT_FALSE(QFile::exists(program + "/cvetlicarnaFirma.txt"));
    EXPECT_EQ(beri(*session.cnZub, "SELECT Naziv FROM maticni"), "Cvetličarna Roža d.o.o.");
    // The first company's databases are untouched.
    db::Connection prvo;
    prvo.openFile(program + "/ZUBSIF.MDB");
    EXPECT_EQ(prvo.scalar("SELECT COUNT(*) FROM maticni WHERE Naziv = 'Cvetličarna Roža d.o.o.'").toInt(), 0);
}

TEST_F(DvePodjetji, TheWindowsLeftOpenShowAndActOnTheCompanyNowOpen)
{
    // The first company: two runs and a cost centre.
    ASSERT_NO_FATAL_FAILURE(obracun());
    ASSERT_NO_FATAL_FAILURE(strm("100", "Uprava"));
    ASSERT_NO_FATAL_FAILURE(dodajPodjetje(mapaRoze() + "/"));
    glavno->mnufirma(1)->trigger();
    pump();
    ASSERT_EQ(session.cnRV->filePath(), mapaRoze() + "/RV.MDB");
    // The second: a run of the same date and a cost centre of its own.
    ASSERT_NO_FATAL_FAILURE(tek("31012012", "PLAČA ROŽA"));
    ASSERT_NO_FATAL_FAILURE(strm("300", "Cvetje"));

    const struct {
        const char *akcija, *okno;
        const char *drugega; // what the window shows of the second company, when anything
    } okna[] = {
        {"obracuni", "Obracun", "PLAČA ROŽA"}, {"vnosplacil", "FRMVNOSUR", nullptr},
        {"izpvir", "izpis_virmanov", nullptr}, {"rek1", "Izpisrek1", nullptr},
        {"zaposleni", "vkadri", nullptr},      {"strm", "sifNAL", "Cvetje"},
        {"prispevki", "sifprisp", nullptr},    {"podatkiopodjetju", "Vmaticni", nullptr},
    };
    std::map<QString, QPointer<QWidget>> prej;
    for (const auto &o : okna) {
        SCOPED_TRACE(o.okno);
        QWidget *w = meni(o.akcija, o.okno);
        ASSERT_NE(w, nullptr);
        prej[o.okno] = w;
        if (o.drugega) {
            EXPECT_TRUE(besedilaOkna(w).join('|').contains(QString::fromUtf8(o.drugega)));
        }
    }
    // Input typed into the company data and not saved: the switch asks, as the window's close does;
    // kept, the company stays open and nothing is closed.
    auto *maticni = qobject_cast<Vmaticni *>(prej["Vmaticni"].data());
    ASSERT_NE(maticni, nullptr);
    vpisi(maticni->Naziv, "Roža nova");
    QStringList opusti;
    odgovor = [&](const sp::Zahteva &z) {
        if (z.naslov == "Opusti") {
            opusti << z.besedilo;
            return int(opusti.size() == 1 ? sp::Ne : sp::Da);
        }
        return int(z.gumbi & sp::DaNe ? sp::Da : sp::Ok);
    };
    glavno->mnufirma(0)->trigger();
    pump();
    ASSERT_EQ(opusti.size(), 1);
    EXPECT_TRUE(opusti[0].startsWith("Podatki o podjetju niso shranjeni.")) << opusti[0].toStdString();
    EXPECT_EQ(izbrano(session.potIni), "1");
    EXPECT_EQ(session.cnRV->filePath(), mapaRoze() + "/RV.MDB");
    EXPECT_TRUE(glavno->mnufirma(1)->isChecked());
    EXPECT_FALSE(glavno->mnufirma(0)->isChecked());
    ASSERT_FALSE(prej["Vmaticni"].isNull());
    EXPECT_EQ(maticni->Naziv->text(), "Roža nova");
    for (const auto &o : okna) {
        QWidget *w = app::Okna::odprto(o.okno);
        ASSERT_NE(w, nullptr) << o.okno;
        EXPECT_TRUE(w->isVisible()) << o.okno;
    }

    // Dropped: the switch goes on, every window stays on the screen showing the first company.
    glavno->mnufirma(0)->trigger();
    pump();
    EXPECT_EQ(opusti.size(), 2);
    ASSERT_EQ(session.cnRV->filePath(), program + "/RV.MDB");
    EXPECT_EQ(izbrano(session.potIni), "0");
    for (const auto &o : okna) {
        SCOPED_TRACE(o.okno);
        QWidget *w = app::Okna::odprto(o.okno);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        const QString vse = besedilaOkna(w).join('|');
        for (const char *drugo : {"ROŽA", "Roža", "Cvetje", "Cvetličarna"}) {
            EXPECT_FALSE(vse.contains(QString::fromUtf8(drugo))) << drugo;
        }
    }
    EXPECT_TRUE(besedilaOkna(app::Okna::odprto("sifNAL")).join('|').contains("Uprava"));
    auto *w = qobject_cast<Obracun *>(app::Okna::odprto("Obracun"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Tabela->rowCount(), 2);
    EXPECT_EQ(w->Tabela->item(1, 2)->text(), "PLAČA");

    // "Obračunaj" on the run of the 31st acts on the first company's run alone.
    w->activateWindow();
    QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                      w->Tabela->visualRect(w->Tabela->model()->index(1, 0)).center());
    pump();
    ASSERT_EQ(w->izbraniDatum(), QDate(2012, 1, 31));
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    pump();
    EXPECT_EQ(beri(rv(), "SELECT uporabnik FROM datumobr WHERE datumo = '2012-01-31'"), "marko");
    db::Connection drugo;
    drugo.openFile(mapaRoze() + "/RV.MDB");
    EXPECT_EQ(drugo.scalar("SELECT COALESCE(uporabnik, '') FROM datumobr").toString(), "");
    EXPECT_EQ(drugo.scalar("SELECT opis FROM datumobr").toString(), "PLAČA ROŽA");
}

} // namespace mesecokna
