// The contribution list as every reader takes it: one statement, the values as stored, and the
// kinds the forms select named once and selecting what their statements select.

#include "IzracunNa.h"
#include "Prispevki.h"

#include <QSet>

namespace
{

class Prispevki : public calctest::IzracunJedro
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
        const struct {
            const char *sifra, *tip;
            QVariant ben, procent;
        } vrstice[] = {
            {"01", "1", "N", 15.5}, {"03", "3", "N", 0.5}, {"05", "2", "N", 8.85}, {"07", "4", "N", 1},
            {"15", "2", "N", 0.1},  {"16", "2", {}, 0.2},  {"80", "2", "D", 5},    {"81", "2", {}, 4},
            {"99", "5", {}, {}},    {"50", "6", "N", 2},
        };
        for (const auto &v : vrstice)
            cn().execute("INSERT INTO prisp (sifra, Naziv, tip, ben, procent, ziro, sklic, model) "
                         "VALUES (?, ?, ?, ?, ?, ?, NULL, '00')",
                         {v.sifra, QStringLiteral("Prispevek ") + v.sifra, v.tip, v.ben, v.procent,
                          QStringLiteral("SI56 0110 0000 0000 0") + v.sifra});
    }
    // The codes a statement of the forms selects.
    QSet<QString> izbor(const QString &pogoj)
    {
        QSet<QString> s;
        for (const auto &r : cn().query("SELECT sifra FROM prisp WHERE " + pogoj).rows)
            s.insert(r[0].toString());
        return s;
    }
};

TEST_F(Prispevki, OneReadGivesEveryRowWithItsValuesAsStored)
{
    const QList<payroll::Prispevek> list = payroll::beriPrispevke(cn());
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list[0].sifra.toString(), "01");
    EXPECT_EQ(list[0].naziv.toString(), "Prispevek 01");
    EXPECT_EQ(list[0].tip.toString(), "1");
    EXPECT_EQ(list[0].ben.toString(), "N");
    EXPECT_DOUBLE_EQ(list[0].procent.toDouble(), 15.5);
    EXPECT_EQ(list[0].ziro.toString(), "SI56 0110 0000 0000 001");
    EXPECT_TRUE(list[0].sklic.isNull());
    EXPECT_EQ(list[0].model.toString(), "00");
    // Null stays Null for the readers that tell it from an empty text.
    EXPECT_TRUE(list[5].ben.isNull());
    EXPECT_TRUE(list[8].procent.isNull());
}

TEST_F(Prispevki, NamedKindsSelectWhatTheFormsStatementsSelect)
{
    QSet<QString> delavca, delodajalca, izBruta, naBruto;
    for (const payroll::Prispevek &p : payroll::beriPrispevke(cn())) {
        const QString s = p.sifra.toString();
        if (p.delavca())
            delavca.insert(s);
        if (p.delodajalca())
            delodajalca.insert(s);
        if (p.izBruta())
            izBruta.insert(s);
        if (p.naBruto())
            naBruto.insert(s);
    }
    EXPECT_EQ(delavca, izbor("(tip='1' or tip='3' or sifra='15' or sifra='16')"));
    EXPECT_EQ(delodajalca, izbor("(tip='2' or tip='4') and sifra<>'15' and sifra<>'16' and ben<>'D'"));
    EXPECT_EQ(izBruta, izbor("(tip='1' or tip='3')"));
    EXPECT_EQ(naBruto, izbor("(tip='2' or tip='4')"));
    EXPECT_EQ(delodajalca, (QSet<QString>{"05", "07"}));
}

} // namespace
