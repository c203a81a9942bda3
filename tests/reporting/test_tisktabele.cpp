#include "TiskTabele.h"
#include "XmlFixture.h"

#include "text/codepages.h"

#include <QPrinter>

using namespace reporting;
using testrep::q;

namespace
{

class TiskTabeleTest : public testrep::XmlFixture
{
protected:
    void SetUp() override
    {
        XmlFixture::SetUp();
        for (int i = 4; i <= 40; ++i)
            seja.cnRV->execute("INSERT INTO DELAVCI VALUES (?, ?, 'x', ?, NULL)",
                               {i, QString("Priimek %1").arg(i), 100.005});
        def.OpenINIFile(definicija("POR_T.INI",
                                   zubs::encodeWindows1250(q("[TELO1]\r\nRS=1\r\nKONEC_STRANI=2\r\n"
                                                             "[POLJA1]\r\nPX=10\r\nNP=3\r\nPF=Arial,9\r\n"
                                                             "P1=Šifra\r\nP2=Priimek','in ime\r\nP3=Bruto\r\n"
                                                             "P1D=RS1.ID\r\nP2D=RS1.PRIIMEK\r\n"
                                                             "P3D=RS1.BRUTO,\" #,##0.00\",S2\r\n"))));
        rs.open("SELECT * FROM DELAVCI ORDER BY ID", seja.cnRV.get());
        okolje.rs = [this](int n) { return n == 1 ? &rs : nullptr; };
        okolje.par = &seja.PAR;
        okolje.var = &seja.VAR;
    }

    TiskTabele::Kljuc kljuc()
    {
        return [this](const QString &s, const QString &k) {
            QString v;
            def.GetINIValue(s, k, v);
            return v;
        };
    }

    static QStringList natisnjeno(const SeznamRisanja &l)
    {
        QStringList t;
        for (const ZapisRisanja &z : l)
            if (z.ime.startsWith("Print") && !z.argument.toString().isEmpty())
                t << z.argument.toString();
        return t;
    }

    Cini def;
    db::Recordset rs;
    OkoljeIzraza okolje;
};

TEST_F(TiskTabeleTest, PagesRepeatHeadingsAndEndWithTotals)
{
    SnemalniCilj cilj(4000);
    cilj.shraniStran();
    TiskTabele t(kljuc(), cilj, okolje);
    int glav = 0;
    t.poNoviStrani = [&] { ++glav; };
    t.blok(1);
    cilj.zakljuci();

    const int strani = int(cilj.pregledStrani.size()) - 1;
    ASSERT_GE(strani, 3);
    EXPECT_EQ(t.stevecStrani, strani);
    EXPECT_EQ(glav, strani - 1);
    QStringList vse;
    for (int p = 1; p <= strani; ++p) {
        const QStringList n = natisnjeno(cilj.pregledStrani.at(p));
        EXPECT_EQ(n.mid(0, 4), (QStringList{q("Šifra"), "Priimek", "in ime", "Bruto"})) << "page " << p;
        vse += n;
    }
    for (int id = 1; id <= 40; ++id)
        EXPECT_EQ(vse.count(QString::number(id)), 1) << id;
    // S2 adds each amount rounded to two decimals: 1234.50 + 2000 + 0 + 37 × 100.01 (100.005 rounded up).
    EXPECT_EQ(natisnjeno(cilj.pregledStrani.at(strani)).back(), "6.934,87");
    EXPECT_TRUE(vse.contains("1.234,50"));
    EXPECT_DOUBLE_EQ(t.leviRob, 567);
    EXPECT_GT(t.desniRob, t.leviRob + t.sirine[0] + t.sirine[1] + t.sirine[2]);
}

TEST_F(TiskTabeleTest, PrintsToPdf)
{
    QPrinter tiskalnik(QPrinter::HighResolution);
    tiskalnik.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QStringLiteral(RV_BUILD_DIR) + "/screenshots/tabela.pdf";
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    tiskalnik.setOutputFileName(pdf);
    TiskalniCilj cilj(tiskalnik);
    ASSERT_TRUE(cilj.zacni());
    TiskTabele t(kljuc(), cilj, okolje);
    t.blok(1);
    cilj.koncaj();
    EXPECT_EQ(t.stevecStrani, 1); // an A4 page holds 40 rows of 9 points
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

} // namespace
