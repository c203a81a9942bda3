// The shipped definitions of Obrazec 1 (with and without sub-units), ZAP-STRU/L
// and Obrazec 3 from one company: the XML against golden files and read back,
// and the printed forms as PDF.

#include "StatFixture.h"
#include "TiskPomoc.h"
#include "XmlPisec.h"
#include "XmlPomoc.h"
#include "frmOTISK.h"
#include "stat/Obrazec1.h"
#include "stat/Obrazec3.h"
#include "stat/ZapStru.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace
{

using namespace returns::stat;

const QString porocilaStat = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";

class StatXml : public stattest::StatFixture
{
protected:
    void SetUp() override
    {
        StatFixture::SetUp();
        session.potIzpisi = porocilaStat;
        session.cnZub->execute("UPDATE maticni SET maticna = '5012345000'");
        nalog("100", "5012345001");
        nalog("200", "5012345002");
        delavec("0001", "K", "01", "100");
        delavec("0002", "K", "01", "200");
        delavec("0003", "I", "01", "200");
        linija("0001", "10", 168, 1500.40);
        linija("0001", "50", 8, 120);
        linija("0002", "10", 100, 900, "200");
        linija("0002", "10", 68, 620.20, "100");
        linija("0003", "10", 176, 4200.60, "200");
        prispevki("0001", "1", 350);
        prispevki("0002", "1", 290);
        prispevki("0003", "5", 800, 50);
        cn().execute("INSERT INTO datumobr (datumo, TIP, datumi) VALUES ('2024-01-31', 'P', '2024-02-10'), "
                     "('2024-06-30', 'R', '2024-07-05')");
        linija("0001", "10", 0, 1100, "100", "2024-06-30", "R");
        linija("0002", "10", 0, 1100, "200", "2024-06-30", "R");
        linija("0003", "10", 0, 1500.5, "200", "2024-06-30", "R");
    }
    QString pisi(const QString &definicija, db::Recordset &rs, const QVariantList &par)
    {
        reporting::XmlPisec p(session);
        p.PAR = par;
        p.nastaviDefinicijo(porocilaStat + definicija + ".INI");
        p.Rs0 = &rs;
        p.kraj = QStringLiteral("Ljubljana");
        p.ura = [] { return QDateTime(QDate(2024, 2, 12), QTime(9, 0)); };
        EXPECT_TRUE(p.pripravi());
        const QString izhod = dir.filePath(definicija + ".xml");
        const auto izid = p.XML_TELO(porocilaStat + p.kljuc("NASTAVITVE", "imexdf"), izhod);
        EXPECT_TRUE(izid.zapisano) << izid.besedilo().toStdString();
        xmlpomoc::primerjajZlato(izhod, QStringLiteral(RV_TEST_DATA_DIR), definicija + ".golden.xml");
        return izhod;
    }
    static QVariantList parXml()
    {
        QVariantList par(10);
        par[0] = " ";
        par[1] = "& status='O'  and  datumo= datevalue('31.01.2024') ";
        par[3] = QDate(2024, 2, 10);
        par[4] = "& true ";
        par[5] = "& ";
        par[6] = "JANUAR";
        par[7] = "4";
        par[8] = 1;
        par[9] = 2024;
        return par;
    }
    VhodObr1 vhod1(bool podenote) const
    {
        VhodObr1 v;
        v.izbor.datumo = QDate(2024, 1, 31);
        v.izbor.podenote = podenote;
        v.izbor.brezRefundacij = true;
        v.minznesek = 1520;
        v.stdel = 0;
        return v;
    }
    VhodObr3 vhod3() const
    {
        VhodObr3 v;
        v.odDatuma = QDate(2024, 6, 30);
        v.znesekreg = 1500.5;
        v.skupstdelk = 2;
        v.skupstdeli = 1;
        return v;
    }
    // Every element's text by name; repeated names get "#2", "#3", … after the first.
    static std::map<QString, QString> elementi(const QString &pot)
    {
        int postavk = 0;
        std::map<QString, QString> m;
        for (const xmlpomoc::Element &e : xmlpomoc::razcleni(pot, postavk)) {
            QString ime = e.ime;
            for (int n = 2; m.count(ime); ++n)
                ime = e.ime + "#" + QString::number(n);
            m[ime] = e.besedilo;
        }
        return m;
    }
};

TEST_F(StatXml, Obrazec1WithAndWithoutSubUnits)
{
    auto rs = sestaviRS(cn(), session.cnZub.get(), vhod1(false));
    auto e = elementi(pisi("XML_obrazec1", *rs, parXml()));
    EXPECT_EQ(e["Naziv"], "Šumi & Čož d.o.o.");
    EXPECT_EQ(e["DavcnaStevilka"], "12345678");
    EXPECT_EQ(e["Leto"], "2024");
    EXPECT_EQ(e["A001"], "7342.00");
    EXPECT_EQ(e["A002"], "3141.00") << "1,620.40 + 1,520.20 to units";
    EXPECT_EQ(e["A003"], "4201.00");
    EXPECT_EQ(e["A004"], "3.05");
    EXPECT_EQ(e["A007"], "1520.00");
    EXPECT_EQ(e["A009"], "120.00");
    EXPECT_EQ(e.count("A011"), 0u) << "lines of another kind are left out";
    EXPECT_EQ(e.count("A010"), 0u);
    EXPECT_EQ(e["A025"], "3.00");
    EXPECT_EQ(e["A027"], "520.00");
    EXPECT_EQ(e.count("Podenota"), 0u);

    rs = sestaviRS(cn(), session.cnZub.get(), vhod1(true));
    e = elementi(pisi("XML_obrazec1POD", *rs, parXml()));
    EXPECT_EQ(e["A001"], "7342.00");
    EXPECT_EQ(e["A024"], "5851.00");
    EXPECT_EQ(e.count("Podenota#2"), 1u);
    EXPECT_EQ(e.count("Podenota#3"), 0u) << "two cost centres, the other line records left out";
    EXPECT_EQ(e["MaticnaStevilka#2"], "5012345001");
    EXPECT_EQ(e["MaticnaStevilka#3"], "5012345002");
    EXPECT_EQ(e["A011"], "0.00") << "a sub-unit holds every line";
    EXPECT_EQ(e["A010"], "0.00");
    EXPECT_EQ(e["A001#2"], "2241.00") << "cost centre 100: 1,620.40 + 620.20";
}

TEST_F(StatXml, ZapStruAndObrazec3)
{
    IzborZap i;
    i.datumo = QDate(2024, 1, 31);
    i.podenote = true;
    auto zap = sestaviRSzap(cn(), i);
    auto e = elementi(pisi("XML_zapstru", *zap, parXml()));
    EXPECT_EQ(e["A002"], "3") << "overtime hours count here";
    EXPECT_EQ(e["A019"], "2");
    EXPECT_EQ(e["A024"], "1");
    EXPECT_EQ(e["A004"], "3");
    EXPECT_EQ(e["A025"], "4200.60");
    EXPECT_EQ(e["A001"], "1") << "the first row counts none under 159 hours";
    EXPECT_EQ(e["A001#2"], "1");
    EXPECT_EQ(e["A004#2"], "2");
    EXPECT_EQ(e["A004#3"], "2");

    QVariantList par(10);
    par[0] = " ";
    par[1] = parIzboraObr3(vhod3(), false);
    par[3] = QDate(2024, 7, 5);
    par[4] = "1";
    par[5] = "& ";
    par[6] = " ";
    par[7] = "2024";
    par[8] = 6;
    par[9] = 2024;
    auto o3 = sestaviRS(cn(), vhod3());
    e = elementi(pisi("XML_obrazec3", *o3, par));
    EXPECT_EQ(e["Znesek"], "1500");
    EXPECT_EQ(e["Znesek#3"], "2200");
    EXPECT_EQ(e["Znesek#5"], "1100");
    EXPECT_EQ(e["Znesek#7"], "1500") << "1,500.50 to the even unit";
    EXPECT_EQ(e["AOP#9"], "009");
}

TEST_F(StatXml, PrintedFormsAsPdf)
{
    struct Primer {
        const char *porocilo;
        std::shared_ptr<db::Recordset> rs;
        QStringList besedila;
    } primeri[] = {
        {"POR_obrazec1",
         std::shared_ptr<db::Recordset>(sestaviRS(cn(), session.cnZub.get(), vhod1(true))),
         {"OBRAZEC 1 (ZAP/M) - JANUAR 2024", "Šumi & Čož d.o.o.", "A001", "7.342", "Neto izplačilo", "A004",
          "3,05"}},
        {"POR_zapstru",
         [&] {
             IzborZap i;
             i.datumo = QDate(2024, 1, 31);
             return std::shared_ptr<db::Recordset>(sestaviRSzap(cn(), i));
         }(),
         {"ZAP-STRU/L - JANUAR 2024", "Najvišja plača zaposlenega", "4.200,60"}},
        {"POR_obrazec3",
         std::shared_ptr<db::Recordset>(sestaviRS(cn(), vhod3())),
         {"OBRAZEC 3 - REGRES ZA LETNI DOPUST 2024", "Regres na zaposlenega določen za tekoče leto", "1.500",
          "2.200", "009"}},
    };
    for (const Primer &p : primeri) {
        SCOPED_TRACE(p.porocilo);
        QVariantList par(8);
        par[0] = " ";
        par[3] = "10.02.2024";
        par[4] = "1";
        par[6] = QString(p.porocilo) == "POR_obrazec3" ? QVariant("2024") : QVariant("JANUAR");
        par[7] = 2024;
        const QString besedilo = tiskpomoc::natisniVPdf(QString::fromLatin1(p.porocilo), p.rs.get(), par);
        for (const QString &b : p.besedila)
            EXPECT_TRUE(besedilo.contains(b)) << b.toStdString() << "\n" << besedilo.toStdString();
    }
}

} // namespace
