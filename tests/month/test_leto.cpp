// Four months of the bureau's company and the year's annual income data: what
// the gathering writes, what VIR.DAT holds and what its e-Davki package
// carries agree with the runs of the year, person by person.

#include "MesecFixture.h"
#include "Okna.h"
#include "RegistracijaObrazci.h"
#include "SifrantModel.h"
#include "annual/DohodninaZapis.h"
#include "annual/Izpisdoh.h"
#include "annual/UvozDohodnine.h"
#include "annual/ZbiranjeDohodnine.h"
#include "annual/sifdohvdcdisk.h"
#include "contracts/ObracunPogodbe.h"
#include "contracts/Rek2Zapis.h"
#include "pension/M4Podatki.h"
#include "pension/Sezplacf.h"
#include "ui/Sporocilo.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <zip.h>

namespace
{

using mesec::MesecFixture;

class LetoPodjetja : public MesecFixture
{
protected:
    // The months of the year as the bureau ran them: January, then three more, each copied from the one
    // before with its changes; the leaver of January is gone from February on.
    void stiriMeseci()
    {
        ASSERT_NO_FATAL_FAILURE(mesec(konec, akontacija));
        for (const mesec::Oseba &o : podjetje->osebe())
            if (o.oznaka == "0012")
                podjetje->odjavi(o);
        rv().execute("UPDATE sifzaposleni SET brutoura = brutoura + 0.25 WHERE strm = '200'");
        for (int m = 2; m <= 4; ++m) {
            const QDate k = QDate(2012, m, 1).addMonths(1).addDays(-1);
            ASSERT_NO_FATAL_FAILURE(mesec(k, QDate(2012, m, 15)));
        }
    }
    // Per person (tax number): income, contributions from gross, tax advance, each run once; rounded per run
    // as the return states them.
    struct Zneski {
        Money znesek, prisp, doh;
        bool operator==(const Zneski &o) const = default;
    };
    std::map<QString, Zneski> izRunov()
    {
        std::map<QString, Zneski> out;
        // Each run's own rows: the advance's lines copied into the salary run were paid by the advance.
        const QString brezPredujmov =
            " AND NOT (x.tipobracuna = 'A' AND x.datumo IN (SELECT datumo FROM datumobr "
            "WHERE TIP = 'P')) GROUP BY s.davcna, x.datumo";
        auto R = [](const QVariant &v) { return Money::fromVariant(v).round(2, Money::Rounding::HalfEven); };
        for (const auto &r :
             rv().query("SELECT s.davcna, SUM(x.vrednost + COALESCE(x.neizplacano, 0)) FROM prometvp x "
                        "JOIN sifzaposleni s ON s.oznaka = x.delavec WHERE x.status = 'O' AND x.vp <> '90'" +
                        brezPredujmov)
                 .rows)
            out[r[0].toString()].znesek += R(r[1]);
        for (const auto &r :
             rv().query("SELECT s.davcna, SUM(x.vrednost + COALESCE(x.neplacano, 0)), x.tip FROM prometp x "
                        "JOIN sifzaposleni s ON s.oznaka = x.delavec WHERE x.status = 'O' AND x.tip IN ('1', "
                        "'5')" +
                        brezPredujmov + ", x.tip")
                 .rows)
            (r[2].toString() == "5" ? out[r[0].toString()].doh : out[r[0].toString()].prisp) += R(r[1]);
        return out;
    }
};

TEST_F(LetoPodjetja, TheYearsAnnualDataAreTheSumsOfItsRunsPersonByPerson)
{
    ASSERT_NO_FATAL_FAILURE(stiriMeseci());
    // A contract payment in March to a person outside the payroll: the contract-work rates of 2012, the
    // income kind with its code of the annual return, the payment calculated as the contract window does.
    for (const auto &[sifra, tip, procent] :
         {std::tuple{"11", "1", 15.5}, {"21", "2", 8.85}, {"01", "5", 25.0}, {"71", "7", 10.0}})
        rv().execute("INSERT INTO prisprek (sd, sifra, tip, procent, naziv) VALUES ('40', ?, ?, ?, ?)",
                     {sifra, tip, procent, QStringLiteral("Dajatev ") + sifra});
    rv().execute(
        "INSERT INTO doh (sifra, Naziv, sifraobr, REK) VALUES ('40', 'Podjemna pogodba', '1102', '1110')");
    rv().execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, davcna, razmerje) VALUES "
                 "('P001', 'Čebular', 'Iztok', 0, '30000001', 'P')");
    rv().execute(
        "INSERT INTO rek2 (delavec, sd, vrstaizplacila, datumo, datumi, znesek, prejemek2, olajsava, "
        "osnova) VALUES ('P001', '40', 'Izplačilo', '2012-03-20', '2012-03-25', 1000, 0, 10, 0)");
    const qint64 pogodba = rv().lastInsertId();
    const returns::IzidPlacila placilo = returns::izracunajPlacilo(
        rv(), pogodba, session.uporabnikZapis, QDateTime(QDate(2012, 3, 20), QTime(9, 0)));
    ASSERT_GT(placilo.vrstic, 0);
    {
        SCOPED_TRACE(
            "REK-2 of the contract payment: its boxes are the payment, its groups the calculated rows");
        const QString pogoj = "sd='40' and datumo=DATEVALUE('20.3.2012')";
        EXPECT_EQ(returns::vsoteREK2(rv(), pogoj).bruto, Money::fromInt(1000));
        Money skupine;
        for (const returns::SkupinaREK2 &g : returns::skupineREK2(rv(), pogoj))
            skupine += g.znesek;
        EXPECT_EQ(skupine,
                  vsota("SELECT SUM(znesek) FROM rek2promet WHERE sd = '40' AND datumo = '2012-03-20' AND "
                        "tip IN ('1', '2', '3', '4', '5')"));
        EXPECT_GT(skupine, Money());
    }
    returns::annual::NastavitveZbiranja n;
    n.od = QDate(2012, 1, 1);
    n.doDatuma = QDate(2012, 12, 31);
    n.uporabnik = session.uporabnikZapis;
    const returns::annual::IzidZbiranja zbir = returns::annual::sestaviRS(rv(), n);
    ASSERT_EQ(zbir.stanje, returns::annual::IzidZbiranja::Stanje::Koncano) << zbir.napaka.toStdString();
    EXPECT_TRUE(zbir.sporocila.isEmpty()) << zbir.sporocila.join('\n').toStdString();
    EXPECT_EQ(zbir.zaposlenih, 21);

    std::map<QString, Zneski> pricakovano = izRunov();
    ASSERT_EQ(pricakovano.size(), 20u);
    pricakovano["30000001"] = {
        Money::fromInt(1000),
        vsota("SELECT SUM(znesek) FROM rek2promet WHERE idrek2 = ? AND tip IN ('1', '3')", {pogodba}),
        vsota("SELECT SUM(znesek) FROM rek2promet WHERE idrek2 = ? AND tip = '5'", {pogodba})};
    {
        SCOPED_TRACE("the gathered rows");
        std::map<QString, Zneski> zbrano;
        for (const auto &r : rv().query("SELECT davcna, znesek, prisp, doh FROM dohodnina").rows) {
            Zneski &z = zbrano[r[0].toString()];
            z.znesek += Money::fromVariant(r[1]);
            z.prisp += Money::fromVariant(r[2]);
            z.doh += Money::fromVariant(r[3]);
        }
        for (const auto &[davcna, z] : pricakovano) {
            EXPECT_EQ(zbrano[davcna].znesek, z.znesek) << davcna.toStdString();
            EXPECT_EQ(zbrano[davcna].prisp, z.prisp) << davcna.toStdString();
            EXPECT_EQ(zbrano[davcna].doh, z.doh) << davcna.toStdString();
        }
    }

    {
        SCOPED_TRACE("VIR.DAT in its package, read back");
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
        returns::annual::NalogaDatoteke nd;
        nd.od = n.od;
        nd.doDatuma = n.doDatuma;
        nd.davcnaPodjetja = QStringLiteral("SI12345678");
        nd.datoteka = dir.filePath("VIR.DAT");
        nd.paket = dir.filePath("VIR.ZIP");
        ASSERT_TRUE(returns::annual::pripraviVIR(rv(), nd));
        QFile f(nd.datoteka);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray vir = f.readAll();
        int preskocenih = 0;
        const QList<returns::annual::VrsticaUvoza> vrstice =
            returns::annual::citajBesediloVIR(vir, &preskocenih);
        std::map<QString, Zneski> vDatoteki;
        for (const auto &v : vrstice) {
            Zneski &z = vDatoteki[v.davcna];
            z.znesek += v.znesek;
            z.prisp += v.prisp;
            z.doh += v.doh;
        }
        EXPECT_EQ(vDatoteki.size(), 21u);
        for (const auto &[davcna, z] : pricakovano) {
            EXPECT_EQ(vDatoteki[davcna].znesek, z.znesek) << davcna.toStdString();
            EXPECT_EQ(vDatoteki[davcna].prisp, z.prisp) << davcna.toStdString();
            EXPECT_EQ(vDatoteki[davcna].doh, z.doh) << davcna.toStdString();
        }
        // The package carries the file as written.
        int napaka = 0;
        zip_t *z = zip_open(nd.paket.toLocal8Bit().constData(), ZIP_RDONLY, &napaka);
        ASSERT_NE(z, nullptr) << napaka;
        ASSERT_EQ(zip_get_num_entries(z, 0), 1);
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
        QByteArray vPaketu(qsizetype(st.size), '\0');
        zip_file_t *zf = zip_fopen_index(z, 0, 0);
        ASSERT_NE(zf, nullptr);
        EXPECT_EQ(zip_fread(zf, vPaketu.data(), st.size), zip_int64_t(st.size));
        zip_fclose(zf);
        zip_close(z);
        EXPECT_EQ(vPaketu, vir);

        // A full disk in the middle of writing it again leaves the file and its package as they were.
        QFile paket(nd.paket);
        ASSERT_TRUE(paket.open(QIODevice::ReadOnly));
        const QByteArray paketPrej = paket.readAll();
        paket.close();
        {
            mesec::PolnDisk d(1000);
            EXPECT_FALSE(returns::annual::pripraviVIR(rv(), nd));
        }
        QFile znova(nd.datoteka);
        ASSERT_TRUE(znova.open(QIODevice::ReadOnly));
        EXPECT_EQ(znova.readAll(), vir);
        ASSERT_TRUE(paket.open(QIODevice::ReadOnly));
        EXPECT_EQ(paket.readAll(), paketPrej);
    }

    {
        SCOPED_TRACE(
            "VIRODIV.DAT: the interest and dividends the company paid, imported beside the gathered rows");
        QFile f(dir.filePath("VIR.DAT"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray virPrej = f.readAll();
        f.close();
        // The lines the bureau receives in the layout of VIR.DAT: interest twice to one person (merged into
        // one row), interest and dividends to another; the tax is a quarter.
        const mesec::Oseba &prvi = podjetje->osebe()[0], &drugi = podjetje->osebe()[1];
        const struct {
            const mesec::Oseba *o;
            const char *vd;
            qint64 stotinov, davka;
        } placila[] = {{&prvi, "5001", 12345, 3086},
                       {&prvi, "5001", 1000, 250},
                       {&drugi, "5001", 50001, 12500},
                       {&drugi, "5002", 200000, 50000}};
        QList<returns::annual::VrsticaUvoza> vrstice;
        std::map<std::pair<QString, QString>, std::pair<qint64, qint64>> pricakovanoOdiv;
        for (const auto &pl : placila) {
            returns::annual::VrsticaUvoza v;
            v.davcna = pl.o->davcna;
            v.ime = QString::fromUtf8(pl.o->d->ime);
            v.priimek = QString::fromUtf8(pl.o->d->priimek);
            v.vd = QString::fromLatin1(pl.vd);
            v.rezident = QStringLiteral("R");
            v.znesek = Money::fromRaw(pl.stotinov * (Money::Scale / 100));
            v.doh = Money::fromRaw(pl.davka * (Money::Scale / 100));
            vrstice << v;
            auto &z = pricakovanoOdiv[{v.davcna, v.vd}];
            z.first += pl.stotinov;
            z.second += pl.davka;
        }
        const returns::annual::IzidUvoza uvoz =
            returns::annual::uvoziVrstice(rv(), vrstice, n.doDatuma, session.uporabnikZapis);
        EXPECT_TRUE(uvoz.opravljeno()) << uvoz.besedilo().toStdString();
        EXPECT_EQ(uvoz.dodanih, 3);
        EXPECT_EQ(uvoz.zdruzenih, 1);

        returns::annual::NalogaDatoteke nd;
        nd.od = n.od;
        nd.doDatuma = n.doDatuma;
        nd.davcnaPodjetja = QStringLiteral("SI12345678");
        nd.datoteka = dir.filePath("VIRODIV.DAT");
        ASSERT_TRUE(returns::annual::pripraviVIRODIV(rv(), nd));
        QFile o(nd.datoteka);
        ASSERT_TRUE(o.open(QIODevice::ReadOnly));
        const QByteArray odiv = o.readAll();
        o.close();
        // Each person's record by code carries his lines' sums; each code's control record their totals.
        std::map<std::pair<QString, QString>, std::pair<qint64, qint64>> vDatoteki;
        std::map<QString, std::pair<qint64, qint64>> poSifrah, kontrolni;
        for (const QByteArray &z : odiv.split('\n')) {
            if (z.isEmpty())
                continue;
            ASSERT_EQ(z.size(), 107) << z.constData(); // 106 and CR
            const QString davcna = QString::fromLatin1(z.mid(17, 8)).trimmed(),
                          vd = QString::fromLatin1(z.mid(65, 4));
            const std::pair<qint64, qint64> zneska{z.mid(69, 11).toLongLong(), z.mid(81, 11).toLongLong()};
            if (davcna.isEmpty()) {
                kontrolni[vd] = zneska;
                continue;
            }
            vDatoteki[{davcna, vd}] = zneska;
            poSifrah[vd].first += zneska.first;
            poSifrah[vd].second += zneska.second;
        }
        EXPECT_EQ(vDatoteki, pricakovanoOdiv);
        EXPECT_EQ(kontrolni, poSifrah);
        // VIR.DAT leaves the interest out, and writing either file again gives the same bytes.
        ASSERT_TRUE(returns::annual::pripraviVIR(rv(), [&] {
            returns::annual::NalogaDatoteke v = nd;
            v.datoteka = dir.filePath("VIR.DAT");
            v.paket = dir.filePath("VIR.ZIP");
            return v;
        }()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), virPrej);
        f.close();
        ASSERT_TRUE(returns::annual::pripraviVIRODIV(rv(), nd));
        ASSERT_TRUE(o.open(QIODevice::ReadOnly));
        EXPECT_EQ(o.readAll(), odiv);
        o.close();
        // A full disk in the middle of writing it leaves the file as it was.
        {
            mesec::PolnDisk d(100);
            EXPECT_FALSE(returns::annual::pripraviVIRODIV(rv(), nd));
        }
        ASSERT_TRUE(o.open(QIODevice::ReadOnly));
        EXPECT_EQ(o.readAll(), odiv);
    }

    {
        SCOPED_TRACE("VIRVDC.DAT: the dependants of the employees who claim the relief, from its window");
        const struct {
            const char *delavec, *davcna, *ime;
        } clani[] = {{"0008", "40000081", "Jaka"}, {"0008", "40000082", "Zala"}, {"0009", "40000091", "Tim"},
                     {"0014", "40000141", "Lana"}, {"0018", "40000181", "Vid"},  {"0018", "40000182", "Ema"}};
        int zap = 0;
        for (const auto &c : clani)
            rv().execute(
                "INSERT INTO vzdrzevani (delavec, zap, davcna, ime, priimek, odmesca, domesca, oznaka) "
                "VALUES (?, ?, ?, ?, 'Otrok', 1, 12, 'A1')",
                {c.delavec, ++zap, c.davcna, c.ime});
        app::Okna::pocistiRegister();
        returns::registrirajOkna();
        auto *d = qobject_cast<returns::annual::Izpisdoh *>(app::Okna::odpri("Izpisdoh"));
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->Command4, Qt::LeftButton);
        auto *w = qobject_cast<returns::annual::sifdohvdcdisk *>(app::Okna::odprto("sifdohvdcdisk"));
        ASSERT_NE(w, nullptr);
        w->show();
        w->obAktivirano();
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
        w->leto->setFocus();
        w->leto->selectAll();
        QTest::keyClicks(w->leto, "12");
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        EXPECT_EQ(w->model()->steviloZapisov(), 6);
        const QString pot = dir.filePath("VIRVDC.DAT");
        w->IME->setText(pot);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QFile f(pot);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> vrstice = f.readAll().split('\n');
        ASSERT_EQ(vrstice.size(), 7);
        QStringList zavezanci;
        for (int i = 0; i < 6; ++i)
            zavezanci << QString::fromLatin1(vrstice[i].mid(17, 8));
        // The employees' tax numbers, each dependant under the employee who keeps him.
        EXPECT_EQ(zavezanci,
                  QStringList({"10000088", "10000088", "10000099", "10000154", "10000198", "10000198"}));
        app::Okna::zapriVse();
    }

    {
        SCOPED_TRACE("M-4: one row per insured person, its bases those of the year's runs, its "
                     "contributions the pension contributions by their codes");
        returns::pension::IzborM4 iz;
        iz.odDatuma = n.od;
        iz.doDatuma = n.doDatuma;
        returns::pension::PodatkiM4 pm;
        pm.regstev = QStringLiteral("1234567890");
        pm.urTeden = QStringLiteral("40");
        pm.urLeto = QStringLiteral("2088");
        returns::pension::KlicM4 k;
        k.vprasaj = [](const QString &, const QString &) { return true; };
        const returns::pension::IzidM4 m4 = returns::pension::sestaviRS_2009(rv(), rv(), iz, pm, k);
        ASSERT_TRUE(m4.opravljeno()) << m4.besedilo().toStdString();
        EXPECT_EQ(rv().scalar("SELECT COUNT(DISTINCT oznaka) FROM m4 WHERE LETO = 2012").toInt(), 20);
        for (const auto &r :
             rv().query("SELECT oznaka, SUM(znesekprispevek) FROM m4 WHERE LETO = 2012 GROUP BY oznaka").rows)
            EXPECT_EQ(
                Money::fromVariant(r[1]),
                vsota(
                    "SELECT SUM(vrednost + COALESCE(neplacano, 0)) FROM prometp WHERE delavec = ? AND sifra "
                    "IN ('02', '06') AND status = 'O' AND NOT (tipobracuna = 'A' AND datumo IN (SELECT "
                    "datumo FROM datumobr WHERE TIP = 'P'))",
                    {r[0]}))
                << r[0].toString().toStdString();
    }

    {
        SCOPED_TRACE("the supplementary pension premiums of January for the pension company");
        const returns::pension::IzidSezplacf sp =
            returns::pension::sestaviSezplacf(rv(), zub(), {konec, QStringLiteral("01"), true, true});
        EXPECT_TRUE(sp.opravljeno()) << sp.besedilo().toStdString();
        EXPECT_FALSE(sp.vsebina.isEmpty());
        EXPECT_GT(sp.skupaj, Money());
        EXPECT_EQ(sp.skupaj, vsota("SELECT SUM(znesek) FROM odpp WHERE datum = ?", {konec}));
    }
}

} // namespace
