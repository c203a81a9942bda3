#include "Risanje.h"
#include "Surovo.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporting;

namespace
{

TEST(Surovo, TextAndCodesInOneJob)
{
    QList<std::pair<QString, QByteArray>> opravila;
    SurovoTiskanje s([&](const QString &d, const QByteArray &b) { opravila.append({d, b}); });
    s.PisiSurovo("A\r\n", false);
    s.PisiSurovo("B\r\n", false);
    s.PisiSurovo("\r", false); // a lone CR returns the head, no line
    s.PisiSurovo(kodeIzSeznama("27,E"), true);
    ASSERT_EQ(opravila.size(), 1);
    EXPECT_EQ(opravila.at(0).first, "POS");
    EXPECT_EQ(opravila.at(0).second, QByteArray("A\r\nB\r\n\r\x1b"
                                                "E"));
    EXPECT_EQ(s.stevecVrstic, 2);
    EXPECT_FALSE(s.odprto());
}

TEST(Surovo, CodeStringsAndPassThroughBuffer)
{
    struct Primer {
        const char *seznam;
        QByteArray bajti;
    };
    const Primer primeri[] = {
        {"27,E", QByteArray("\x1b"
                            "E")},
        {"27,'40',15", QByteArray("\x1b(\x0f")}, // quotes only group
        {"27,&l1O", QByteArray("\x1b&l1O")},
        {"138", QByteArray("\x8a")},
        {"300", QByteArray("300")},
    };
    for (const Primer &pr : primeri)
        EXPECT_EQ(surovibajti(kodeIzSeznama(pr.seznam)), pr.bajti) << pr.seznam;
    const QByteArray b = prehodniMedpomnilnik(QString(300, u'x'));
    EXPECT_EQ(b.size(), 302);
    EXPECT_EQ(b.left(2), QByteArray("\x2c\x01", 2));
}

TEST(Pregled, RecordsPerPageAndDropsAnAlmostEmptyLastPage)
{
    SnemalniCilj s(1000);
    s.nastavi("ScaleMode", 1);
    s.nastavi("ScaleTop", -567);
    s.shraniStran(); // the set-up
    for (int i = 0; i < 10; ++i) {
        if (s.currentY + s.visinaBesedila("X") > s.visinaStrani())
            s.novaStran();
        s.klici("Print", QString("Vrstica %1").arg(i));
    }
    s.zakljuci();
    ASSERT_GE(s.pregledStrani.size(), 3);
    EXPECT_EQ(s.pregledStrani.at(0).size(), 2);
    EXPECT_EQ(s.pregledStrani.at(0).at(1), (ZapisRisanja{"ScaleTop", Lastnost, -567}));
    int natisnjenih = 0;
    for (qsizetype p = 1; p < s.pregledStrani.size(); ++p)
        for (const ZapisRisanja &z : s.pregledStrani.at(p))
            natisnjenih += z.ime == "Print";
    EXPECT_EQ(natisnjenih, 10);
    // A last list with one record is no page.
    SnemalniCilj t;
    t.shraniStran();
    t.klici("Print", "x");
    t.zakljuci();
    EXPECT_EQ(t.pregledStrani.size(), 1);
}

TEST(Pregled, ReplayMovesAsTheRecordsSay)
{
    SnemalniCilj vir;
    vir.nastavi("CurrentX", 1000);
    vir.nastavi("CurrentY", 500);
    vir.klici("Print;", "ab");
    vir.klici("Line", QVariantList{QVariantList{}, QVariantList{2000, 800}});
    vir.nastavi("CurrentDX", QVariantList{5000, "abc"});
    SnemalniCilj cilj;
    predvajaj(vir.tekoci, cilj);
    EXPECT_EQ(cilj.tekoci, vir.tekoci);
    EXPECT_DOUBLE_EQ(cilj.currentX, 5000 - cilj.sirinaBesedila("abc"));
    EXPECT_DOUBLE_EQ(cilj.currentY, 800);
    // Records by name whatever their call type; "Currenty" in any case.
    SnemalniCilj drugi;
    predvajaj({{"Currenty", Lastnost, 40}, {"Print", Lastnost, "x"}}, drugi);
    EXPECT_GT(drugi.currentY, 40);
}

TEST(Tiskalnik, PdfPagesFromRecordedLists)
{
    QTemporaryDir dir;
    QPrinter tiskalnik(QPrinter::HighResolution);
    tiskalnik.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("izpis.pdf");
    tiskalnik.setOutputFileName(pdf);
    SnemalniCilj posnetek;
    posnetek.shraniStran();
    for (int stran = 1; stran <= 3; ++stran) {
        if (stran > 1)
            posnetek.novaStran();
        posnetek.klici("Print", QString("Stran %1").arg(stran));
        posnetek.klici("Line", QVariantList{QVariantList{0, 300}, QVariantList{5000, 1000}, QVariant(), "B"});
    }
    posnetek.zakljuci();
    ASSERT_EQ(posnetek.pregledStrani.size(), 4);
    {
        TiskalniCilj cilj(tiskalnik);
        ASSERT_TRUE(cilj.zacni());
        predvajaj(posnetek.pregledStrani.at(0), cilj);
        for (int p = 1; p < posnetek.pregledStrani.size(); ++p) {
            if (p > 1)
                cilj.novaStran();
            predvajaj(posnetek.pregledStrani.at(p), cilj);
        }
        cilj.koncaj();
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.startsWith("%PDF"));
    EXPECT_EQ(b.count("/Type /Page\n") + b.count("/Type /Page\r") + b.count("/Type /Page "), 3);
}

} // namespace
