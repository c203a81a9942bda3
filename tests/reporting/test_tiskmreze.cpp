#include "TiskMreze.h"
#include "db/AdoTypes.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace
{

QString q(const char *s)
{
    return QString::fromUtf8(s);
}

// Text drawn on a recorded page: where it starts and what it says.
struct Besedilo {
    double x, y;
    QString t;
};

class TiskMrezeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rs.appendField("SIFRA", ado::adVarWChar, 10);
        rs.appendField("ZNESEK", ado::adCurrency);
        rs.appendField("DATUM", ado::adDate);
        rs.appendField("AKTIVEN", ado::adBoolean);
        rs.openFabricated();
        for (int i = 1; i <= 30; ++i) {
            rs.addNew();
            rs.setValue("SIFRA", QString::number(i));
            rs.setValue("ZNESEK", i == 2 ? QVariant() : QVariant(i * 1000.5));
            rs.setValue("DATUM", QVariant(QDate(2024, 1, i)));
            rs.setValue("AKTIVEN", QVariant(i % 2 == 0));
            rs.update();
        }
        for (const char *n : {"Šifra", "Znesek", "Datum", "Aktiven"}) {
            StolpecMreze s;
            s.naslov = q(n);
            s.polje = q(n).toUpper().replace(q("Š"), "S");
            s.besedilo = [](const QVariant &v, int tip) { return db::RecordsetModel::displayText(v, tip); };
            mreza.append(s);
        }
    }

    // Prints on a recording target and returns the texts of each page.
    QList<QList<Besedilo>> natisni(TiskMreze::Stran stran, TiskMreze **izid = nullptr)
    {
        cilj = std::make_unique<SnemalniCilj>(stran.visina);
        tisk = std::make_unique<TiskMreze>(*cilj, stran, mreza, rs);
        tisk->Naslov = q("ŠIFRANT TEST");
        tisk->logoTekst = "Podjetje d.o.o.\nLjubljana";
        tisk->danes = QDate(2024, 2, 29);
        tisk->SETFONT();
        tisk->PostaviSirine();
        tisk->tiskaj();
        cilj->zakljuci();
        if (izid)
            *izid = tisk.get();
        QList<QList<Besedilo>> strani;
        for (const SeznamRisanja &s : cilj->pregledStrani) {
            SnemalniCilj predvajalnik(stran.visina);
            QList<Besedilo> b;
            for (const ZapisRisanja &z : s) {
                if (z.ime.startsWith("Print") && !z.argument.toString().trimmed().isEmpty())
                    b.append({predvajalnik.currentX, predvajalnik.currentY, z.argument.toString()});
                predvajalnik.nastavi(z.ime, z.argument);
                if (z.vrsta == Metoda)
                    predvajalnik.klici(z.ime, z.argument);
            }
            strani.append(b);
        }
        return strani;
    }

    db::Recordset rs;
    Mreza mreza;
    std::unique_ptr<SnemalniCilj> cilj;
    std::unique_ptr<TiskMreze> tisk;
};

TEST_F(TiskMrezeTest, PagesCarryTheHeaderAndEveryRecordOnce)
{
    const auto strani = natisni({12000, 4000, 12500});
    ASSERT_GE(strani.size(), 3);
    QStringList vse;
    for (int p = 0; p < strani.size(); ++p) {
        QStringList t;
        for (const Besedilo &b : strani.at(p))
            t << b.t;
        EXPECT_EQ(t.mid(0, 9), (QStringList{"Podjetje d.o.o.", "Ljubljana", "Datum: 29.02.2024",
                                            QString("Stran: %1").arg(p + 1), q("ŠIFRANT TEST"), q("Šifra"),
                                            "Znesek", "Datum", "Aktiven"}))
            << "page " << p + 1;
        vse += t.mid(9);
        // The date and page number stand beside the logo; the title below both.
        EXPECT_DOUBLE_EQ(strani.at(p).at(2).y, 0);
        EXPECT_GT(strani.at(p).at(4).y, strani.at(p).at(1).y);
    }
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(vse.count(QString::number(i)), 1) << i;
    EXPECT_EQ(vse.count("1000,50"), 1);
    EXPECT_EQ(tisk->stran, int(strani.size()));
}

TEST_F(TiskMrezeTest, WidthsAndAlignment)
{
    TiskMreze *t = nullptr;
    const auto strani = natisni({20000, 30000, 21000}, &t);
    // Measured with the print font: captions bold, values regular.
    SnemalniCilj mera;
    mera.pisava = QFont("Arial CE", 10);
    const double razmik = std::nearbyint(mera.sirinaBesedila("H") * 1.5);
    EXPECT_DOUBLE_EQ(t->razmik, razmik);
    EXPECT_DOUBLE_EQ(t->sirine[1], std::nearbyint(mera.sirinaBesedila("30015,00")));
    mera.pisava.setBold(true);
    EXPECT_DOUBLE_EQ(t->sirine[3], std::nearbyint(mera.sirinaBesedila("Aktiven")));
    double vsota = 0;
    for (int i = 0; i < 4; ++i)
        vsota += t->sirine[i] + razmik;
    EXPECT_DOUBLE_EQ(t->skupnaSirina, vsota) << "a gap after the last column counts";

    const double x1 = t->sirine[0] + razmik, x2 = x1 + t->sirine[1] + razmik, x3 = x2 + t->sirine[2] + razmik;
    SnemalniCilj navadna;
    navadna.pisava = QFont("Arial CE", 10);
    bool videnNull = false;
    for (const Besedilo &b : strani.at(0).mid(9)) {
        if (b.t == "1000,50") { // numbers end at the column's right edge
            EXPECT_NEAR(b.x + navadna.sirinaBesedila(b.t), x2 - razmik, 0.01);
        }
        if (b.t == "01.01.2024") {
            EXPECT_NEAR(b.x + navadna.sirinaBesedila(b.t), x3 - razmik, 0.01);
        }
        if (b.t == "Da" || b.t == "Ne") { // truth values start at its left edge
            EXPECT_DOUBLE_EQ(b.x, x3);
        }
        if (b.t == "02.01.2024") // the row with a Null amount keeps its date in place
            videnNull = true;
    }
    EXPECT_TRUE(videnNull);
}

TEST_F(TiskMrezeTest, WideTableStaysWithinThePrintableWidth)
{
    mreza[0].besedilo = [](const QVariant &v, int) { return v.toString() + QString(60, u'x'); };
    TiskMreze *t = nullptr;
    const double sirina = 6000;
    const auto strani = natisni({sirina, 30000, 6500}, &t);
    EXPECT_DOUBLE_EQ(t->skupnaSirina, sirina);
    SnemalniCilj mera;
    for (const ZapisRisanja &z : cilj->pregledStrani.at(0)) {
        mera.nastavi(z.ime, z.argument);
        if (z.ime == "Print;") {
            EXPECT_LE(mera.currentX + mera.sirinaBesedila(z.argument.toString()), sirina + 0.01)
                << z.argument.toString().toStdString();
        }
        if (z.ime == "Line") {
            EXPECT_LE(z.argument.toList().at(1).toList().at(0).toDouble(), sirina);
        }
        if (z.vrsta == Metoda)
            mera.klici(z.ime, z.argument);
    }
    // The date column sits beyond the page: its caption and cells are left out.
    QStringList t1;
    for (const Besedilo &b : strani.at(0))
        t1 << b.t;
    EXPECT_FALSE(t1.contains("Datum"));
    EXPECT_FALSE(t1.contains("01.01.2024"));
}

// A cut table leaves out every column that does not end within the printable width,
// its caption together with its values; a column is never printed in part.
TEST_F(TiskMrezeTest, ColumnsThatDoNotFitAreLeftOutWithTheirCaptions)
{
    TiskMreze *t = nullptr;
    natisni({30000, 30000, 30500}, &t);
    const QVector<double> sirine = t->sirine;
    const double razmik = t->razmik;
    const double x1 = sirine[0] + razmik; // where "Znesek" starts
    struct Primer {
        double sirina;
        QStringList so, niso;
    };
    const Primer primeri[] = {
        // Room for the caption of "Znesek" but not for its widest value.
        {x1 + sirine[1] - 1, {q("Šifra"), "30"}, {"Znesek", "Datum", "30015,00", "1000,50"}},
        {x1 + sirine[1], {q("Šifra"), "Znesek", "30015,00"}, {"Datum", "01.01.2024"}},
        {sirine[0] - 1, {}, {q("Šifra"), "Znesek", "30"}},
    };
    for (const Primer &pr : primeri) {
        const auto strani = natisni({pr.sirina, 30000, pr.sirina + 500});
        QStringList besedila;
        for (const auto &stran : strani)
            for (const Besedilo &b : stran)
                besedila << b.t.trimmed();
        for (const QString &b : pr.so)
            EXPECT_TRUE(besedila.contains(b)) << pr.sirina << " " << b.toStdString();
        for (const QString &b : pr.niso)
            EXPECT_FALSE(besedila.contains(b)) << pr.sirina << " " << b.toStdString();
    }
}

TEST_F(TiskMrezeTest, EmptyListPrintsTheHeaderOnly)
{
    rs.setFilter("SIFRA = 'x'");
    const auto strani = natisni({12000, 4000, 12500});
    ASSERT_EQ(strani.size(), 1);
    EXPECT_EQ(strani.at(0).size(), 9);
}

} // namespace
