// Every box an XML template of REK-1 or REK-2 reads (#RS1.name) is a field of the record its window
// hands the writer: a box named in one and not in the other would be written empty.

#include "contracts/Rek2Na.h"
#include "contracts/Rek2Zapis.h"
#include "rek1/Rek1Zapis.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace
{

const QString porocila = QDir::cleanPath(QStringLiteral(RV_TEST_DATA_DIR "/../../../reports")) + "/";

// The fields of the first record set that a template names, in their order, each once.
QStringList poljaPredloge(const QString &ime)
{
    QFile f(porocila + ime + ".XDF");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ime.toStdString();
    const QString besedilo = QString::fromLatin1(f.readAll());
    static const QRegularExpression polje(QStringLiteral("#RS1\\.(\\w+)[#,]"));
    QStringList imena;
    for (auto it = polje.globalMatch(besedilo); it.hasNext();) {
        const QString n = it.next().captured(1);
        if (n.compare(u"LOOP", Qt::CaseInsensitive) != 0 &&
            n.compare(u"MOVENEXT", Qt::CaseInsensitive) != 0 && !imena.contains(n))
            imena << n;
    }
    return imena;
}

void preveriPredlogo(const QString &ime, const db::Recordset &zapis)
{
    SCOPED_TRACE(ime.toStdString());
    const QStringList imena = poljaPredloge(ime);
    EXPECT_GT(imena.size(), 20);
    for (const QString &n : imena)
        EXPECT_TRUE(zapis.hasField(n)) << n.toStdString();
}

TEST(PredlogeXml, Rek1TemplatesNameFieldsOfTheRecordsTheBuilderMakes)
{
    const auto brez = returns::rek1::novZapisRek1(false);
    const auto z = returns::rek1::novZapisRek1(true);
    preveriPredlogo("XML_REK1", *brez);
    preveriPredlogo("XML_REK1NER", *brez);
    preveriPredlogo("XML_iREK1", *z);
    // The recipient's boxes close the record with the individual part and only that one.
    const auto &osebe = returns::rek1::poljaOsebeIREK();
    ASSERT_EQ(osebe.size(), 78u);
    const int prvi = z->fieldCount() - int(osebe.size());
    for (int i = 0; i < int(osebe.size()); ++i) {
        EXPECT_EQ(z->fieldIndex(osebe[i].ime), prvi + i) << osebe[i].ime;
        EXPECT_FALSE(brez->hasField(osebe[i].ime)) << osebe[i].ime;
    }
}

class PredlogeRek2 : public pogodbetest::Rek2Jedro
{
};

TEST_F(PredlogeRek2, Rek2TemplatesNameFieldsOfTheRecordsTheBuildersMake)
{
    const auto zapis = returns::oldsestaviRSREK(cn(), vhodREK2());
    ASSERT_TRUE(zapis);
    preveriPredlogo("XML_REK2", *zapis);
    const returns::IzidREK2 izid = returns::sestaviRSREK_2008(cn(), vhodREK2());
    ASSERT_TRUE(izid.rs);
    preveriPredlogo("XML_iREK2", *izid.rs);
    // The same recipient's boxes as REK-1's individual part, in the same order, at the end.
    const auto &osebe = returns::rek1::poljaOsebeIREK();
    const int prvi = izid.rs->fieldCount() - int(osebe.size());
    for (int i = 0; i < int(osebe.size()); ++i)
        EXPECT_EQ(izid.rs->fieldIndex(osebe[i].ime), prvi + i) << osebe[i].ime;
}

} // namespace
