// The shipped M-4 XML over a numbered year: against its golden file and read back.

#include "IzracunFixture.h"
#include "XmlPisec.h"
#include "db/Recordset.h"
#include "pension/M4Pregled.h"

#include <QXmlStreamReader>

namespace
{

using namespace returns::pension;

class XmlM4 : public calctest::IzracunFixture
{
};

TEST_F(XmlM4, NumberedYearAgainstTheGoldenFile)
{
    cn().execute(
        "INSERT INTO m4 (LETO, emso, tipvrstice, oznaka, priimek, ime, regstev, tedenskiskladur, "
        "letniskladur, obdobjeod, obdobjedo, sturrednodelo, stNadur, znesekplacaosnova, znesekprispevek, "
        "sturnadomestilo1, letonadomestilo1) VALUES "
        "(2024, '0101980500011', 'O', '0001', 'Šuštar & Žnidaršič', 'Ana', '5012345678', 40, 2088, "
        "'2024-03-01', '2024-06-30', 320, 0, 3200, 496, 8, 2023), "
        "(2024, '0101980500011', 'B', '0001', 'Šuštar & Žnidaršič', 'Ana', '5012345678', 40, 2088, "
        "'2024-09-01', '2024-12-31', 100, 10, 1170.5, 181.43, 0, NULL), "
        "(2024, '0202975500022', 'O', '0004', 'Dolenc', 'Bor', '5012345678', 36, 1879.2, "
        "'2024-01-01', '2024-12-31', 1800, 0, 24000.4, 3720.06, 0, NULL), "
        "(2023, '0303970500033', 'O', '0009', 'Lani', 'Cene', '5012345678', 40, 2080, "
        "'2023-01-01', '2023-12-31', 1, 0, 1, 1, 0, NULL)");
    db::Recordset rs;
    rs.open("SELECT * FROM m4 WHERE leto = 2024", &cn(), db::adLockOptimistic);
    const IzidPripraveM4 izid = ostevilciM4(rs, [](const QString &) { return true; });
    ASSERT_EQ(izid.oseb, 2);

    reporting::XmlPisec p(session);
    p.PAR = {QVariant(), QString("& LETO=2024"), QString("5012345678"),
             izid.oseb,  QString("1"),           paketM4("5012345678", QDate(2025, 2, 7), "1")};
    p.nastaviDefinicijo(QStringLiteral(RV_PROGRAM_DIR) + "/XML_M4.INI");
    p.kraj = QStringLiteral("Kranj");
    p.ura = [] { return QDateTime(QDate(2025, 2, 7), QTime(10, 0)); };
    ASSERT_TRUE(p.pripravi());
    const QString izhod = dir.filePath("XML_M4.XML");
    const auto r = p.XML_TELO(QStringLiteral(RV_PROGRAM_DIR) + "/" + p.kljuc("NASTAVITVE", "imexdf"), izhod);
    ASSERT_TRUE(r.zapisano) << r.besedilo().toStdString();
    QFile f(izhod), g(QStringLiteral(RV_TEST_DATA_DIR) + "/XML_M4.golden.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray bajti = f.readAll();
    EXPECT_EQ(bajti, g.readAll());

    QXmlStreamReader x(bajti);
    QStringList zap, priimki;
    QString paket, stevilo;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"Zap")
            zap << x.readElementText();
        else if (x.name() == u"Priimek")
            priimki << x.readElementText();
        else if (x.name() == u"Paket")
            paket = x.readElementText();
        else if (x.name() == u"SteviloZavarovancev")
            stevilo = x.readElementText();
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(zap, QStringList({"1", "1", "2"}));
    EXPECT_EQ(priimki.first(), "Šuštar & Žnidaršič");
    EXPECT_EQ(paket, "50123456782025020701");
    EXPECT_EQ(stevilo, "2");
}

} // namespace
