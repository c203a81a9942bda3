#include "BranjeZip.h"
#include "Prenosioffice.h"
#include "Session.h"
#include "XmlFixture.h"
#include "db/AdoTypes.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "ui/Sporocilo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporting;
using testrep::izZipa;
using testrep::q;

namespace
{

class PrenosOffice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        rs.appendField("SIFRA", ado::adVarWChar, 10);
        rs.appendField("ZNESEK", ado::adCurrency);
        rs.appendField("DATUM", ado::adDate);
        rs.appendField("OPIS", ado::adVarWChar, 40);
        rs.openFabricated();
        dodaj("01", 1234.5, QDate(2024, 1, 31), "Plača & <dodatek>");
        dodaj("02", QVariant(), QDate(), "brez zneska");
        dodaj("03", -7.25, QDate(2023, 12, 1), QVariant());
        for (const char *p : {"SIFRA", "ZNESEK", "DATUM", "OPIS"}) {
            StolpecMreze s;
            s.naslov = q(p) == "SIFRA" ? q("Šifra") : q(p);
            s.polje = p;
            s.sirina = 1500;
            s.poravnava = q(p) == "ZNESEK" ? 1 : 0;
            s.besedilo = [](const QVariant &v, int) { return v.toString(); };
            mreza.append(s);
        }
    }
    void dodaj(const QVariant &s, const QVariant &z, const QDate &d, const QVariant &o)
    {
        rs.addNew();
        rs.setValue("SIFRA", s);
        rs.setValue("ZNESEK", z);
        rs.setValue("DATUM", d.isValid() ? QVariant(d) : QVariant());
        rs.setValue("OPIS", o);
        rs.update();
    }
    QString list(const QString &pot) { return QString::fromUtf8(izZipa(pot, "xl/worksheets/sheet1.xml")); }

    QTemporaryDir dir;
    db::Recordset rs;
    Mreza mreza;
};

TEST_F(PrenosOffice, WorkbookHoldsCaptionsAndValues)
{
    const QString pot = dir.filePath("t.xlsx");
    rs.setFilter("SIFRA <> '03'");
    const IzidPrenosa izid = pisiXlsx(pot, rs, q("Obračunske vrste"), mreza);
    ASSERT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
    const QString l = list(pot);
    const struct {
        const char *ime, *vsebuje;
    } celice[] = {
        {"caption", "<c r=\"A1\" t=\"inlineStr\"><is><t>Šifra</t></is></c>"},
        {"text", "<c r=\"A2\" t=\"inlineStr\"><is><t>01</t></is></c>"},
        {"amount as a number", "<c r=\"B2\"><v>1234.5</v></c>"},
        {"escaped text", "<t>Plača &amp; &lt;dodatek&gt;</t>"},
        {"date as a serial day", "<c r=\"C2\" s=\"1\"><v>45322</v></c>"},
    };
    for (const auto &c : celice)
        EXPECT_TRUE(l.contains(q(c.vsebuje))) << c.ime << "\n" << l.toStdString();
    EXPECT_FALSE(l.contains("r=\"B3\"")) << "a Null leaves its cell empty";
    EXPECT_FALSE(l.contains("r=\"A4\"")) << "the filtered record stays out";
    EXPECT_TRUE(l.contains("<cols>")) << "columns fitted";
    const QString wb = QString::fromUtf8(izZipa(pot, "xl/workbook.xml"));
    EXPECT_TRUE(wb.contains(q("name=\"Obračunske vrste\""))) << wb.toStdString();
}

TEST_F(PrenosOffice, SheetNamesAndColumnsPastZ)
{
    // 28 columns: the 27th and 28th land in AA and AB.
    Mreza siroka;
    for (int i = 0; i < 28; ++i) {
        StolpecMreze s;
        s.naslov = QString("S%1").arg(i + 1);
        s.polje = "SIFRA";
        siroka.append(s);
    }
    const QString pot = dir.filePath("s.xlsx");
    ASSERT_TRUE(pisiXlsx(pot, rs, QString(40, u'x'), siroka).opravljeno());
    const QString l = list(pot);
    EXPECT_TRUE(l.contains("<c r=\"Z1\" t=\"inlineStr\"><is><t>S26</t>")) << l.toStdString();
    EXPECT_TRUE(l.contains("<c r=\"AA1\" t=\"inlineStr\"><is><t>S27</t>"));
    EXPECT_TRUE(l.contains("<c r=\"AB4\" t=\"inlineStr\"><is><t>03</t>"));

    const struct {
        QString naslov, list;
    } imena[] = {
        {QString(40, u'x'), QString(31, u'x')},
        {"Izpis [1]", "Sheet1"}, // a name the format refuses keeps the default
        {"", "Sheet1"},
    };
    for (const auto &i : imena) {
        ASSERT_TRUE(pisiXlsx(pot, rs, i.naslov, mreza).opravljeno());
        EXPECT_TRUE(QString::fromUtf8(izZipa(pot, "xl/workbook.xml")).contains("name=\"" + i.list + "\""))
            << i.naslov.toStdString();
    }
}

TEST_F(PrenosOffice, EmptyListAndCancel)
{
    const QString pot = dir.filePath("p.xlsx");
    rs.setFilter("SIFRA = 'x'");
    ASSERT_TRUE(pisiXlsx(pot, rs, "Prazno", mreza).opravljeno());
    EXPECT_FALSE(list(pot).contains("<c ")) << "no caption row without records";
    EXPECT_TRUE(QString::fromUtf8(izZipa(pot, "xl/workbook.xml")).contains("name=\"Prazno\""));

    rs.setFilter("");
    const QString preklic = dir.filePath("c.xlsx");
    int klicev = 0;
    const auto prekini = [&] { return ++klicev == 2; };
    EXPECT_TRUE(pisiXlsx(preklic, rs, "x", mreza, prekini).odpovedano());
    EXPECT_TRUE(pisiOdt(dir.filePath("c.odt"), rs, "x", mreza, [] { return true; }).odpovedano());
    EXPECT_FALSE(QFile::exists(preklic));
    EXPECT_FALSE(QFile::exists(preklic + ".tmp"));
    EXPECT_FALSE(QFile::exists(dir.filePath("c.odt")));
}

TEST_F(PrenosOffice, DocumentHoldsTitleCaptionsAndOneLinePerRecord)
{
    const QString pot = dir.filePath("t.odt");
    rs.setSort("SIFRA DESC");
    rs.moveLast();
    ASSERT_TRUE(pisiOdt(pot, rs, q("Šifrant vrst plačil"), mreza).opravljeno());
    EXPECT_EQ(rs.absolutePosition(), 1) << "the list is left on its first record";
    QString c = QString::fromUtf8(izZipa(pot, "content.xml"));
    // Blanks and tabs as the format writes them, read back as characters.
    c.replace(QRegularExpression("<text:s( text:c=\"(\\d+)\")?/>"), " ").replace("<text:tab/>", "\t");
    QStringList odstavki;
    QRegularExpression p("<text:p\\b[^>]*?(?:/>|>(.*?)</text:p>)");
    for (auto it = p.globalMatch(c); it.hasNext();)
        odstavki << it.next().captured(1).remove(QRegularExpression("<[^>]+>"));
    ASSERT_GE(odstavki.size(), 6) << c.toStdString();
    EXPECT_EQ(odstavki.at(0), "");
    EXPECT_EQ(odstavki.at(1), q("Šifrant vrst plačil"));
    EXPECT_EQ(odstavki.at(2), q("Šifra\tZNESEK\tDATUM\tOPIS"));
    EXPECT_EQ(odstavki.at(3), q("03 \t-7.25 \t2023-12-01 \t \t")) << "the list's own order";
    EXPECT_EQ(odstavki.at(5), q("01 \t1234.5 \t2024-01-31 \tPlača &amp; &lt;dodatek&gt; \t"));
    // Page numbers in the footer from the second page on: the first paragraph
    // opens a first page without a footer, which hands on to the numbered style.
    const QString slogi = QString::fromUtf8(izZipa(pot, "styles.xml"));
    EXPECT_TRUE(slogi.contains("<style:footer><text:p><text:page-number")) << slogi.toStdString();
    EXPECT_TRUE(slogi.contains(
        "style:name=\"Prva\" style:page-layout-name=\"pm1\" style:next-style-name=\"Standard\""));
    EXPECT_TRUE(c.contains("<office:text><text:p text:style-name=\"Prva\"") ||
                QRegularExpression("<office:text>\\s*<text:p text:style-name=\"Prva\"").match(c).hasMatch());
    EXPECT_TRUE(izZipa(pot, "META-INF/manifest.xml").contains("manifest:full-path=\"styles.xml\""));
}

TEST(PrenosTabulatorji, StopsFollowWidthsAndAlignments)
{
    // Widths in twips at 15 a pixel: 1500 = 100.
    auto stolpec = [](int sirina, int poravnava) {
        StolpecMreze s;
        s.sirina = sirina;
        s.poravnava = poravnava;
        return s;
    };
    const Mreza m{stolpec(1500, 1), stolpec(1500, 1), stolpec(3000, 2), stolpec(1500, 0), stolpec(750, 3)};
    const auto t = tabulatorjiPrenosa(m);
    ASSERT_EQ(t.size(), 4);
    // The first column starts at the margin; the second is right-aligned at its right edge.
    EXPECT_DOUBLE_EQ(t[0].polozaj, 200);
    EXPECT_EQ(t[0].poravnava, 2);
    // After a right-aligned column: 10 points on, then the middle of a centred one.
    EXPECT_DOUBLE_EQ(t[1].polozaj, 310);
    EXPECT_EQ(t[1].poravnava, 1);
    // After a centred column: its right edge.
    EXPECT_DOUBLE_EQ(t[2].polozaj, 410);
    EXPECT_EQ(t[2].poravnava, 0);
    EXPECT_DOUBLE_EQ(t[3].polozaj, 510);
    EXPECT_EQ(t[3].poravnava, 0);
}

// A transfer that no program opens tells where its file went; one that opens says nothing.
TEST_F(PrenosOffice, TransferThatNoProgramOpensSaysWhereTheFileWent)
{
    rv::Session seja;
    rv::Session::Scope obseg{seja};
    db::RecordsetModel model(&rs);
    QTableView tabela;
    tabela.setModel(&model);
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    struct Primer {
        const char *ime;
        std::function<void()> prenos;
        bool odprto;
    };
    const Primer primeri[] = {
        {"xlsx", [&] { PrenosExcel(rs, "Seznam vrst", &tabela); }, false},
        {"odt", [&] { PrenosWord(rs, "Seznam vrst", &tabela); }, false},
        {"xlsx", [&] { PrenosExcel(rs, "Seznam vrst", &tabela); }, true},
        {"odt", [&] { PrenosWord(rs, "Seznam vrst", &tabela); }, true},
    };
    for (const Primer &pr : primeri) {
        QStringList poti;
        odpiralnikDokumentov() = [&](const QString &pot) {
            poti << pot;
            return pr.odprto;
        };
        rv::sporocilo::pocistiZgodovino();
        pr.prenos();
        ASSERT_EQ(poti.size(), 1) << pr.ime;
        EXPECT_TRUE(poti.at(0).endsWith(QString(".") + pr.ime)) << poti.at(0).toStdString();
        EXPECT_TRUE(QFile::exists(poti.at(0)));
        if (pr.odprto) {
            EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty()) << pr.ime;
        } else {
            ASSERT_EQ(rv::sporocilo::zgodovina().size(), 1) << pr.ime;
            EXPECT_TRUE(rv::sporocilo::zgodovina().at(0).besedilo.contains(poti.at(0)))
                << rv::sporocilo::zgodovina().at(0).besedilo.toStdString();
        }
        QFile::remove(poti.at(0));
    }
    odpiralnikDokumentov() = nullptr;
    rv::sporocilo::ponastaviScenarij();
}

} // namespace
