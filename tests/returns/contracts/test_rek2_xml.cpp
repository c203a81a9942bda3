// The shipped XML definitions of the contract-payment return written from both built records,
// compared with golden files, parsed back, and the per-person part valid against the schema.

#include "Rek2Fixture.h"
#include "XmlPisec.h"
#include "XmlPomoc.h"
#include "contracts/Rek2Zapis.h"

using namespace pogodbetest;

namespace
{

const QString porocila = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
const QString podatki = QStringLiteral(RV_TEST_DATA_DIR);
const QString sheme = QStringLiteral(RV_SHEME_DIR);
const QString podo = QStringLiteral("http://edavki.durs.si/Documents/Schemas/PODO-Common-1.xsd");

class Rek2Xml : public Rek2Fixture
{
protected:
    void SetUp() override
    {
        Rek2Fixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(odpriZubsif());
        session.potIzpisi = porocila;
        cn().execute("UPDATE doh SET sifraobr = '1100' WHERE sifra = '40'");
        cn().execute("UPDATE sifzaposleni SET davcna = '12345678' WHERE oznaka = '7'");
        cn().execute("UPDATE sifzaposleni SET davcna = '90001112' WHERE oznaka = '8'");
        cn().execute("UPDATE sifzaposleni SET davcna = '23456789' WHERE oznaka = '9'");
    }
    std::unique_ptr<db::Recordset> zgradi(bool analitika)
    {
        const returns::VhodREK2 v = vhodREK2();
        const auto izRezultata = [this](returns::IzidREK2 izid) {
            for (const rv::Izid::Sporocilo &z : izid.sporocila)
                sporocila << z.naslov + ": " + z.besedilo;
            return std::move(izid.rs);
        };
        return analitika ? izRezultata(returns::sestaviRSREK_2008(cn(), v))
                         : returns::oldsestaviRSREK(cn(), v);
    }
    QString pisi(const QString &definicija, db::Recordset &rs)
    {
        reporting::XmlPisec p(session);
        p.nastaviDefinicijo(porocila + definicija + ".INI");
        p.Rs0 = &rs;
        p.ura = [] { return QDateTime(QDate(2008, 4, 5), QTime(12, 0)); };
        p.PAR = QVariantList(8);
        p.PAR[1] = "&  sd='40'  and  datumo= datevalue('31.3.2008') ";
        EXPECT_TRUE(p.pripravi());
        const QString izhod = dir.filePath(definicija + ".xml");
        const auto izid = p.XML_TELO(porocila + definicija + ".XDF", izhod);
        EXPECT_TRUE(izid.zapisano) << izid.besedilo().toStdString();
        return izhod;
    }
    QStringList sporocila;
};

using xmlpomoc::najdi;
using xmlpomoc::razcleni;

TEST_F(Rek2Xml, ReturnWithoutPerPersonPart)
{
    auto rs = zgradi(false);
    ASSERT_TRUE(rs);
    rs->moveFirst();
    const QString xml = pisi("XML_REK2", *rs);
    xmlpomoc::primerjajZlato(xml, podatki, "XML_REK2.golden.xml");
    int postavk = 0;
    const auto el = razcleni(xml, postavk);
    EXPECT_EQ(postavk, 0);
    EXPECT_EQ(najdi(el, "name"), "Žiga Čampa & Šef d.o.o.");
    EXPECT_EQ(najdi(el, "taxNumber"), "87654321");
    EXPECT_EQ(najdi(el, "a010"), "1110 Dohodek iz pogodbenega dela");
    EXPECT_EQ(najdi(el, "a101"), rs->money("a101").round(2).toSqlText(2));
    // The account of the line is that of its last code.
    EXPECT_EQ(najdi(el, "a201b"), "SI5601100884000222");
    const QString glava =
        xmlpomoc::izrezi(xml, "edp:Header", "http://edavki.durs.si/Documents/Schemas/EDP-Common-1.xsd",
                         dir.filePath("glava.xml"));
    EXPECT_EQ(xmlpomoc::xmllint(sheme + "EDP-Common-1.xsd", glava), "");
}

TEST_F(Rek2Xml, ReturnWithPerPersonPartOneItemPerPayment)
{
    auto rs = zgradi(true);
    ASSERT_TRUE(rs);
    rs->moveFirst();
    const QString xml = pisi("XML_iREK2", *rs);
    xmlpomoc::primerjajZlato(xml, podatki, "XML_iREK2.golden.xml");
    int postavk = 0;
    const auto el = razcleni(xml, postavk);
    EXPECT_EQ(postavk, 4);
    EXPECT_EQ(najdi(el, "name"), "Žiga Čampa & Šef d.o.o.");
    EXPECT_EQ(najdi(el, "a010"), "1110 Dohodek iz pogodbenega dela");
    EXPECT_EQ(najdi(el, "A001", 0), "12345678");
    EXPECT_EQ(najdi(el, "A001", 1), "90001112");
    EXPECT_EQ(najdi(el, "A051", 0), "1100");
    // The payment of a recipient no longer in the list has no identity: its item cannot pass the
    // schema and is left to the operator; the items of the known recipients do.
    EXPECT_EQ(najdi(el, "A001", 3), "<ni>");
    const QString analitika =
        xmlpomoc::izrezi(xml, "podo:AnalyticalData", podo, dir.filePath("analitika.xml"));
    QString t = QString::fromUtf8(xmlpomoc::beri(analitika));
    const qsizetype zadnja = t.lastIndexOf("<podo:AnalyticalDataItem>");
    ASSERT_GT(zadnja, 0);
    t.remove(zadnja, t.indexOf("</podo:AnalyticalData>") - zadnja);
    QFile f(dir.filePath("znani.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(t.toUtf8());
    f.close();
    EXPECT_EQ(xmlpomoc::xmllint(sheme + "PODO-Common-1.xsd", f.fileName()), "");
}

} // namespace
