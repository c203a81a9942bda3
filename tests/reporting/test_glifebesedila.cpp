#include "GlifeBesedila.h"
#include "IzpisFixture.h"
#include "Risanje.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTextLayout>

using namespace reporting;
using testrep::u8;

namespace
{

// The glyphs and places the toolkit's shaper gives a whole string.
void oblikovano(const QString &t, const QFont &f, QList<quint32> &glifi, QList<QPointF> &polozaji)
{
    QTextLayout l(t, f);
    l.beginLayout();
    QTextLine v = l.createLine();
    l.endLayout();
    for (const QGlyphRun &r : l.glyphRuns()) {
        glifi += r.glyphIndexes();
        for (const QPointF &p : r.positions())
            polozaji << p - QPointF(0, v.ascent());
    }
}

TEST(GlifeBesedila, SameGlyphsAtTheSamePlacesAsTheShaper)
{
    const QStringList besedila = {"Priimek in ime 12345", "AV Te To Yo LT WA", u8("Štefančič Žiga đ ć Č"),
                                  "1.234.567,89",         "  12,50 ",          "(01) 234-56/78 #STRAN# ;:_"};
    for (const char *druzina : {"Arial", "Times New Roman", "Courier New"}) {
        for (int px : {160, 180, 240}) {
            for (bool krepko : {false, true}) {
                QFont f(druzina);
                f.setPixelSize(px);
                f.setBold(krepko);
                GlifeBesedila g(f);
                // Three times over: kept when met the second time, the third time drawn from the kept run;
                // asked by a view into a longer text.
                for (const QString &t : besedila + besedila + besedila) {
                    const QString okoli = "#" + t + "#";
                    QGlyphRun run;
                    ASSERT_TRUE(g.sestavi(QStringView(okoli).mid(1, t.size()), run))
                        << druzina << " " << t.toStdString();
                    QList<quint32> glifi;
                    QList<QPointF> polozaji;
                    oblikovano(t, f, glifi, polozaji);
                    EXPECT_EQ(run.glyphIndexes(), glifi) << druzina << " " << t.toStdString();
                    ASSERT_EQ(run.positions().size(), polozaji.size());
                    for (qsizetype i = 0; i < polozaji.size(); ++i)
                        EXPECT_DOUBLE_EQ(run.positions().at(i).x(), polozaji.at(i).x())
                            << druzina << px << " " << t.toStdString() << " @" << i;
                }
            }
        }
    }
}

// A text is measured from its characters as the font's metrics measure it whole (a right-aligned cell ends
// where the shaper would end it, a cell that would leave the page is seen to): to the bit. A text the tables
// do not cover is left to the shaper.
TEST(GlifeBesedila, WidthsAsTheFontMetricsMeasureThem)
{
    const QChar mehki(0xad); // a soft hyphen: hidden inside a word, shown at a line's end, never measured
    const struct {
        QString besedilo;
        bool izTabel;
    } primeri[] = {{"Priimek in ime 12345", true},
                   {"AV Te To Yo LT WA", true},
                   {u8("Štefančič Žiga đ ć Č"), true},
                   {"1.234.567,89", true},
                   {"  12,50 ", true},
                   {"(01) 234-56/78 #STRAN# ;:_", true},
                   {"Id", true},
                   {"", true},
                   {" ", true},
                   {"Za izplačilo: 1.234,56", true},
                   {"Ljubljana   ", true},
                   {"W", true},
                   {QString("a") + QChar(0xa0) + "b", true},
                   {u8("Ωmega"), false},
                   {"a\tb", false},
                   {"raz" + QString(mehki) + "delek", false},
                   {"raz" + QString(mehki), false},
                   {QString(mehki), false}};
    for (const char *druzina : {"Arial", "Times New Roman", "Courier New"}) {
        for (int px : {160, 180, 240}) {
            for (bool krepko : {false, true}) {
                QFont f(druzina);
                f.setPixelSize(px);
                f.setBold(krepko);
                const QFontMetricsF m(f);
                GlifeBesedila g(f);
                for (const auto &p : primeri) {
                    qreal w = -1;
                    ASSERT_EQ(g.sirina(p.besedilo, w), p.izTabel)
                        << druzina << " " << p.besedilo.toStdString();
                    if (p.izTabel) {
                        EXPECT_EQ(w, m.horizontalAdvance(p.besedilo))
                            << druzina << px << krepko << " " << p.besedilo.toStdString();
                    }
                }
            }
        }
    }
}

// Only texts that come again are kept: a list's distinct amounts neither fill the table nor push out the
// label that is drawn on every page.
TEST(GlifeBesedila, OnlyTextsMetAgainAreKept)
{
    QFont f("Arial");
    f.setPixelSize(180);
    GlifeBesedila g(f);
    QGlyphRun run;
    const QString oznaka = "Ljubljana";
    for (int stran = 0; stran < 50; ++stran) {
        ASSERT_TRUE(g.sestavi(oznaka, run));
        for (int vrstica = 0; vrstica < 1000; ++vrstica) {
            const QString znesek = QString::number(stran * 1000 + vrstica) + ",25";
            ASSERT_TRUE(g.sestavi(znesek, run));
            EXPECT_EQ(run.glyphIndexes().size(), znesek.size());
        }
    }
    EXPECT_TRUE(g.ohranjen(oznaka));
    EXPECT_EQ(g.ohranjenih(), 1);
    // An amount met again soon (the last one drawn) is kept as well.
    ASSERT_TRUE(g.sestavi(QString("49999,25"), run));
    EXPECT_TRUE(g.ohranjen(QString("49999,25")));
    EXPECT_EQ(g.ohranjenih(), 2);
}

// The suite draws with its own font set, whatever fonts the machine has: the families
// the reports name are DejaVu faces, and so are families the set does not hold.
TEST(GlifeBesedila, TheTestsDrawWithTheirOwnFontSet)
{
    const std::pair<const char *, const char *> primeri[] = {
        {"Arial", "DejaVu Sans"},
        {"Times New Roman", "DejaVu Serif"},
        {"Courier New", "DejaVu Sans Mono"},
        {"Helvetica", "DejaVu Sans"},
        {"Nimbus Sans", "DejaVu Sans"},
        {"Wingdings", "DejaVu Sans"},
    };
    for (const auto &[zahtevana, dobljena] : primeri)
        EXPECT_EQ(QFontInfo(QFont(zahtevana)).family(), dobljena) << zahtevana;
    EXPECT_TRUE(qgetenv("FONTCONFIG_FILE").endsWith("/support/fonts.conf"));
}

TEST(GlifeBesedila, LigaturesAndOtherScriptsAreLeftToTheShaper)
{
    QFont f("Arial");
    f.setPixelSize(180);
    GlifeBesedila g(f);
    QGlyphRun run;
    for (int krog = 0; krog < 2; ++krog) {
        for (const QString &t : {QString("office"), QString("fi"), u8("Ωmega"), u8("日本"), QString("a\tb")})
            EXPECT_FALSE(g.sestavi(t, run)) << t.toStdString();
        EXPECT_TRUE(g.sestavi(QString("of ice"), run));
        EXPECT_EQ(run.glyphIndexes().size(), 6);
    }
}

class TiskalniCiljTest : public testrep::IzpisFixture
{
protected:
    // The printer alone: no database is asked.
    void SetUp() override
    {
        IzpisFixture::SetUp();
        testsupport::NacinSqlServer::suitaBrezStavkov();
    }
};

TEST_F(TiskalniCiljTest, PaintsEverythingHandedOverBeforeTheJobEnds)
{
    const QString pdf = pdfPot("TiskalniCilj.pdf");
    QFile::remove(pdf);
    QPrinter p(QPrinter::HighResolution);
    QString pot = pdf;
    ASSERT_TRUE(pripraviTiskalnik(p, "PDF", false, 0, pot, QString(), nullptr));
    TiskalniCilj cilj(p);
    ASSERT_TRUE(cilj.zacni());
    const int strani = 3, vrstic = 40;
    for (int s = 1; s <= strani; ++s) {
        cilj.pisava = QFont("Arial", 12, QFont::Bold);
        cilj.currentX = 0;
        cilj.currentY = 0;
        cilj.klici("Print", QString("Stran %1").arg(s));
        cilj.pisava = QFont("Arial", 9);
        for (int v = 1; v <= vrstic; ++v) {
            cilj.currentX = 0;
            cilj.klici("Print;", QString("Naziv %1").arg(v));
            cilj.currentX = 3000;
            cilj.klici("Print", u8("Šifra %1-%2").arg(s).arg(v));
        }
        cilj.klici("Line", QVariantList{0, cilj.currentY, 5000, cilj.currentY});
        if (s < strani)
            cilj.novaStran();
    }
    cilj.koncaj();
    const QStringList t = stranePdf(pdf);
    ASSERT_EQ(t.size(), strani);
    for (int s = 1; s <= strani; ++s) {
        EXPECT_TRUE(t.at(s - 1).contains(QString("Stran %1").arg(s)));
        EXPECT_TRUE(t.at(s - 1).contains(QString("Naziv %1").arg(vrstic)));
        EXPECT_TRUE(t.at(s - 1).contains(u8("Šifra %1-%2").arg(s).arg(vrstic)));
    }
}

} // namespace
