#include "Parametri.h"
#include "XmlFixture.h"
#include "db/DbError.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

using namespace reporting;
using testrep::q;

namespace
{

TEST(Parametrivsql, ValuesGoIntoSqlSafely)
{
    const QVariantList par = {
        QVariant(q("nič")),                            // 0: never put in here
        QVariant(42),                                  // 1
        QVariant(q("ABC")),                            // 2
        QVariant(q("&A.X>5")),                         // 3
        QVariant(q("O'Brien")),                        // 4
        QVariant(1234.5),                              // 5
        QVariant::fromValue(Money::fromDouble(-0.25)), // 6
        QVariant(QDate(2023, 12, 31)),                 // 7
        QVariant(),                                    // 8
        QVariant(QMetaType(QMetaType::QString)),       // 9: Null
        QVariant(q("#P1#")),       // 10: a value holding an earlier placeholder stays as it is
        QVariant(q("NAZIV DESC")), // 11
    };
    struct Primer {
        const char *besedilo;
        const char *rezultat;
    };
    const Primer primeri[] = {
        {"SELECT * FROM T WHERE A=#P1# AND B=#P2# AND #P3#",
         "SELECT * FROM T WHERE A=42 AND B='ABC'  AND A.X>5"},
        {"X=#P4#", "X='O''Brien' "},
        {"X=#P5# OR Y=#P6#", "X=1234.5 OR Y=-0.25"},
        {"D>=#P7#", "D>=DATEVALUE('31.12.2023') "},
        {"#P1#,#P10#", "42,'#P1#' "},
        {"A=#P8# B=#P9#", "A=#P8# B=#P9#"},
        {"#P11#", "NAZIV DESC"},
        {"#P4#", "O'Brien"},
        {"#P0# #P12#", "#P0# #P12#"},
        {"#p1#", "#p1#"},
    };
    for (const Primer &pr : primeri)
        EXPECT_EQ(PARAMETRIVSQL(q(pr.besedilo), par), q(pr.rezultat)) << pr.besedilo;
}

// On the program's own file a quoted text is bound instead, in the order of its marks, so that a detail
// statement keeps one text for every master record; numbers, dates, fragments, raw texts and statements
// with marks of their own are written as before.
TEST(Parametrivsql, TextsAreBoundInTheOrderOfTheirMarks)
{
    const QVariantList par = {QVariant(q("nič")),
                              QVariant(42),
                              QVariant(q("ABC")),
                              QVariant(q("&A.X>5")),
                              QVariant(q("O'Brien")),
                              QVariant(QDate(2023, 12, 31)),
                              QVariant(),
                              QVariant(q("#P1#"))};
    struct Primer {
        const char *besedilo;
        const char *rezultat;
        QStringList vezani;
    };
    const Primer primeri[] = {
        {"SELECT * FROM T WHERE A=#P1# AND B=#P2# AND #P3#",
         "SELECT * FROM T WHERE A=42 AND B=?  AND A.X>5",
         {"ABC"}},
        {"X=#P4# AND Y=#P2# AND Z=#P4#", "X=?  AND Y=?  AND Z=? ", {"O'Brien", "ABC", "O'Brien"}},
        {"D>=#P5# AND E=#P6#", "D>=DATEVALUE('31.12.2023')  AND E=#P6#", {}},
        {"#P1#,#P7#", "42,'#P1#' ", {}},
        {"#P2#", "ABC", {}},
        {"X=? AND Y=#P2#", "X=? AND Y='ABC' ", {}},
        // Where the translation reads a literal in its own way, the value stays one.
        {"X=#P2# & 'a' AND D>=DATEVALUE(#P2#) AND N='#P2#' AND M<>#P2#",
         "X='ABC'  & 'a' AND D>=DATEVALUE('ABC' ) AND N=''ABC' ' AND M<>? ",
         {"ABC"}},
    };
    for (const Primer &pr : primeri) {
        QVariantList vezani{QVariant(1)};
        EXPECT_EQ(PARAMETRIVSQL(q(pr.besedilo), par, vezani), q(pr.rezultat)) << pr.besedilo;
        QStringList besedila;
        for (const QVariant &v : vezani)
            besedila << v.toString();
        EXPECT_EQ(besedila, pr.vezani) << pr.besedilo;
    }
}

// A NUL would end the statement where it stands: every text form of a parameter
// holding one is refused with a message instead of a cut statement.
TEST(Parametrivsql, ANulCharacterIsRefusedWithAMessage)
{
    const QString nul(QChar(0));
    struct Primer {
        QString vrednost;
        const char *besedilo;
    };
    const Primer primeri[] = {
        {"Nov" + nul + "ak", "X=#P1#"},
        {nul, "X=#P1#"},
        {"&A=1" + nul + "--", "X AND #P1#"},
        {"NAZIV" + nul, "#P1#"},
    };
    for (const Primer &pr : primeri) {
        try {
            PARAMETRIVSQL(q(pr.besedilo), {QVariant(), QVariant(pr.vrednost)});
            ADD_FAILURE() << pr.besedilo << " accepted";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.description().contains("NUL")) << e.description().toStdString();
        }
    }
    // Without a NUL the same values go in as before.
    EXPECT_EQ(PARAMETRIVSQL("X=#P1#", {QVariant(), QVariant(q("Novak"))}), q("X='Novak' "));
}

TEST(Trkfuniban, LastFifteenDigitsInGroups)
{
    struct Primer {
        const char *zr;
        bool si56;
        const char *iban;
    };
    const Primer primeri[] = {
        {"12345-6789012345", true, "SI56 1234 5678 9012 345"},
        {"12345-6789012345", false, "1234 5678 9012 345"},
        {"912345-6789012345", true, "SI56 1234 5678 9012 345"},
        {"1234567890", true, "SI56 1234 5678 90 "},
        {"", true, "SI56    "},
        {"SI56 0201 0001 2345 678", false, "0201 0001 2345 678"},
    };
    for (const Primer &pr : primeri)
        EXPECT_EQ(Trkfuniban(q(pr.zr), pr.si56), q(pr.iban)) << pr.zr;
}

TEST(VariantePorocila, PrefixMatchInCharacterOrder)
{
    QTemporaryDir dir;
    for (const char *ime : {"XML_REK1NER.INI", "XML_REK1.INI", "XML_REK2.INI", "xml_rek1b.ini",
                            "XML_REK1.XDF", "POR_izpl.INI", "POR_izpl_A.INI"}) {
        QFile f(dir.filePath(ime));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Primer {
        const char *ime;
        int najvec;
        QStringList variante;
    };
    const Primer primeri[] = {
        {"XML_REK1", 41, {"XML_REK1.INI", "XML_REK1NER.INI", "xml_rek1b.ini"}},
        {"XML_REK1", 2, {"XML_REK1.INI", "XML_REK1NER.INI"}},
        {"POR_izpl", 61, {"POR_izpl.INI", "POR_izpl_A.INI"}},
        {"XML_M4", 41, {}},
    };
    for (const Primer &pr : primeri)
        EXPECT_EQ(variantePorocila(dir.path() + "/", q(pr.ime), pr.najvec), pr.variante) << pr.ime;
}

} // namespace

#include "Csv.h"

namespace
{

TEST(Csv, FieldsQuotedByTheUsualRule)
{
    struct Primer {
        const char *besedilo;
        const char *nacin;
        bool oblikovano;
        const char *polje;
    };
    const Primer primeri[] = {
        {"DA", "", false, "\"DA\""},
        {"DA", "SCZ", false, "DA"},
        {"  Novak  ", "", false, "\"Novak\""},
        {"", "", false, "\"\""},
        {"", "SCZ", false, " "},
        {"a;b", "SCZ", false, "a,b"},
        {"Šola \"Č\"", "", false, "\"Šola \"\"Č\"\"\""},
        {"žaba", "SCZ", false, "zaba"},
        {"1.234,50", "", true, "1.234,50"},
        {"x;y", "", true, "\"x;y\""},
        {"žaba", "SCZ", true, "žaba"},
        // A line break stays inside the quotes; in mode SCZ the usual rule quotes such a field.
        {"a\r\nb", "", false, "\"a\r\nb\""},
        {"  a\r\nb  ", "", false, "\"a\r\nb\""},
        {"a\r\nb", "SCZ", false, "\"a\r\nb\""},
        {"a\"b", "SCZ", false, "\"a\"\"b\""},
        {"a\"b;c", "SCZ", false, "\"a\"\"b,c\""},
    };
    for (const Primer &pr : primeri) {
        const QString polje =
            pr.oblikovano ? csvPolje(q(pr.besedilo)) : csvNeoblikovano(q(pr.besedilo), q(pr.nacin));
        EXPECT_EQ(polje, q(pr.polje)) << pr.besedilo << " / " << pr.nacin;
    }
    EXPECT_EQ(csvVrstica({"a", "", "\"b\""}), "a;;\"b\"\r\n");
    EXPECT_EQ(csvPredlaganoIme("Plače 1/2024 <A>.x"), q("Plače 1_2024 _A__x.CSV"));
}

} // namespace

namespace
{

TEST(CrkeStolpca, A1SchemePastZ)
{
    const std::pair<int, const char *> primeri[] = {{1, "A"},   {26, "Z"},  {27, "AA"},  {28, "AB"},
                                                    {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"},
                                                    {0, ""},    {-3, ""}};
    for (const auto &[n, crke] : primeri)
        EXPECT_EQ(reporting::crkeStolpca(n), QString(crke)) << n;
}

} // namespace
