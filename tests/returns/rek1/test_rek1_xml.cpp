// The shipped XML definitions of the return written from a built record,
// compared with golden files, valid against the tax authority's schemas, and
// the printed return and listing as PDF.

#include "Rek1Fixture.h"
#include "TestPomoc.h"
#include "TiskPomoc.h"
#include "XmlPisec.h"
#include "XmlPomoc.h"
#include "frmOTISK.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>

namespace
{

using namespace rek1test;

const QString porocila = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";
const QString sheme = QStringLiteral(RV_SHEME_DIR);

class Rek1Xml : public Rek1Fixture
{
protected:
    void SetUp() override
    {
        Rek1Fixture::SetUp();
        odpriZubsif();
        session.potIzpisi = porocila;
        vhod.par6 = "   2024";
    }

    QString pisi(const QString &definicija, db::Recordset &rs)
    {
        reporting::XmlPisec p(session);
        p.nastaviDefinicijo(porocila + definicija + ".INI");
        p.Rs0 = &rs;
        p.ura = [] { return QDateTime(QDate(2024, 2, 10), QTime(12, 0)); };
        p.PAR = QVariantList(10);
        p.PAR[1] = vhod.izbor.par1();
        EXPECT_TRUE(p.pripravi());
        const QString izhod = dir.filePath(definicija + ".xml");
        const auto izid = p.XML_TELO(porocila + definicija + ".XDF", izhod);
        EXPECT_TRUE(izid.zapisano) << izid.besedilo().toStdString();
        return izhod;
    }
    QString izrezi(const QString &pot, const QString &oznaka, const QString &ns, const QString &ime)
    {
        return xmlpomoc::izrezi(pot, oznaka, ns, dir.filePath(ime));
    }
    static QString xmllint(const QString &xsd, const QString &xml) { return xmlpomoc::xmllint(xsd, xml); }
    static QByteArray beri(const QString &pot) { return xmlpomoc::beri(pot); }
    static void primerjajZlato(const QString &pot, const QString &zlato)
    {
        xmlpomoc::primerjajZlato(pot, QStringLiteral(RV_TEST_DATA_DIR), zlato);
    }
};

TEST_F(Rek1Xml, IndividualPartAgainstGoldenFileAndSchemas)
{
    Rek1Gradnik g(cn(), vhod, klici);
    auto rs = g.sestaviRSREK1_2008(true);
    rs->moveFirst();
    g.SESTAVIrsODIP(*rs);
    rs->moveFirst();
    const QString xml = pisi("XML_iREK1", *rs);
    primerjajZlato(xml, "XML_iREK1.golden.xml");

    // Parsed back: the company's name with its letters and ampersand, the boxes and four recipients.
    int postavk = 0;
    const QList<xmlpomoc::Element> el = xmlpomoc::razcleni(xml, postavk);
    const int postavka = postavk - 1;
    auto najdi = [&](const QString &ime, int v = -1) { return xmlpomoc::najdi(el, ime, v); };
    auto stej = [&](const QString &ime, int v) {
        return std::count_if(el.begin(), el.end(),
                             [&](const xmlpomoc::Element &e) { return e.ime == ime && e.postavka == v; });
    };
    const QString podo = "http://edavki.durs.si/Documents/Schemas/PODO-Common-1.xsd";
    EXPECT_EQ(najdi("name"), "Šumi & Čož d.o.o.");
    EXPECT_EQ(najdi("taxNumber"), "12345678");
    EXPECT_EQ(najdi("a101"), "3495.00");
    EXPECT_EQ(najdi("a010"), "1001 januar");
    EXPECT_EQ(najdi("ODIPS_D"), "140.00");
    EXPECT_EQ(postavka + 1, 4);
    EXPECT_EQ(najdi("A001", 0), "11111111");
    // Group 13 has no income code: the builder warned, and the item stays out.
    EXPECT_EQ(stej("IncomeTax", 0), 2);
    EXPECT_EQ(najdi("A052", 0), "1300.00");
    EXPECT_EQ(najdi("A101TP", 0), "1");
    EXPECT_EQ(najdi("A005", 3), "true");
    EXPECT_EQ(najdi("A004a", 3), "705");

    const QString glava =
        izrezi(xml, "edp:Header", "http://edavki.durs.si/Documents/Schemas/EDP-Common-1.xsd", "glava.xml");
    EXPECT_EQ(xmllint(sheme + "EDP-Common-1.xsd", glava), "");
    const QString analitika = izrezi(xml, "podo:AnalyticalData", podo, "analitika.xml");
    EXPECT_EQ(xmllint(sheme + "PODO-Common-1.xsd", analitika), "");
}

TEST_F(Rek1Xml, PlainReturnAndNonResidentsAgainstGoldenFiles)
{
    Rek1Gradnik g(cn(), vhod, klici);
    auto rs = g.sestaviRSREK1();
    rs->moveFirst();
    g.SESTAVIrsODIP(*rs);
    rs->moveFirst();
    primerjajZlato(pisi("XML_REK1", *rs), "XML_REK1.golden.xml");
    rs->moveFirst();
    const QString ner = pisi("XML_REK1NER", *rs);
    primerjajZlato(ner, "XML_REK1NER.golden.xml");
    const QString seznam =
        izrezi(ner, "podo:NER", "http://edavki.durs.si/Documents/Schemas/PODO-Common-1.xsd", "ner.xml");
    EXPECT_EQ(xmllint(sheme + "PODO-Common-1.xsd", seznam), "");
}

TEST_F(Rek1Xml, PrintedReturnAndListingAsPdf)
{
    struct Primer {
        const char *porocilo;
        bool analitika;
        QStringList besedila;
    } primeri[] = {
        {"POR_rek1",
         false,
         {"REK-1", "Šumi & Čož d.o.o.", "101    Plače in nadomestila plač", "3.495,00",
          "015    Neto izplačilo", "3.131,99", "507    Prispevki delojemalca skupaj", "20,00"}},
        {"POR_rek1ana", true, {"ANALITIKA REK-1", "11111111", "Ime Priimek0005", "1.300,00", "44444444"}},
    };
    for (const Primer &p : primeri) {
        Rek1Gradnik g(cn(), vhod, klici);
        std::shared_ptr<db::Recordset> rs = g.sestaviRSREK1_2008(p.analitika);
        rs->moveFirst();
        QVariantList par(10);
        par[3] = "10.02.2024";
        par[6] = "JANUAR  2024";
        const QString besedilo = tiskpomoc::natisniVPdf(QString::fromLatin1(p.porocilo), rs.get(), par);
        for (const QString &b : p.besedila)
            EXPECT_TRUE(besedilo.contains(b)) << p.porocilo << ": " << b.toStdString() << "\n"
                                              << besedilo.toStdString();
    }
    EXPECT_TRUE(sporocila.filter("Opozorilo").isEmpty());
}

} // namespace
