#include "db/DbError.h"
#include "db/zubs_sqlserver.h"

#include "Besedila.h"
#include <QStringList>

#include <gtest/gtest.h>

namespace
{

using testtext::q;

struct RewriteCase {
    const char *name;
    QString input;
    QString expected;
};

QString rewritten(QString sql, const QString &iniGK = QString())
{
    zubs::vSQLServer(sql, iniGK);
    return sql;
}

// The connection rewrites every statement, also one a caller rewrote already: a second pass
// changes nothing but the letter case of names and the blanks at the ends.
void expectSecondPassKeeps(const QString &once, const QString &iniGK)
{
    QString twice;
    EXPECT_NO_THROW(twice = rewritten(once, iniGK));
    QString trimmed = once;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    while (trimmed.startsWith(u' '))
        trimmed.remove(0, 1);
    EXPECT_EQ(twice.compare(trimmed, Qt::CaseInsensitive), 0)
        << "once:  " << once.left(300).toStdString() << "\ntwice: " << twice.left(300).toStdString();
}

void expectRewrites(const std::vector<RewriteCase> &cases, const QString &iniGK = QString())
{
    for (const RewriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString out;
        EXPECT_NO_THROW(out = rewritten(c.input, iniGK));
        EXPECT_EQ(out.toStdString(), c.expected.toStdString());
        expectSecondPassKeeps(out, iniGK);
    }
}

// `count` different literals joined by commas.
QString manyLiterals(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("'k%1'").arg(i);
    return items.join(u',');
}

TEST(SqlServerRewrite, Acceptance)
{
    expectRewrites({
        {"two_date_literals",
         q("SELECT * FROM PROMETVP WHERE DATUMO>=DATEVALUE('1.1.2011') AND DATUMO<=DATEVALUE('31.1.2011')"),
         q("SELECT * FROM PROMETVP WHERE DATUMO>='20110101' AND DATUMO<='20110131'")},
        {"nested_iif", q("SELECT IIF(TIP='P',IIF(ZNESEK>0,1,2),0) AS K FROM T"),
         q("SELECT  CASE WHEN TIP='P' THEN  CASE WHEN ZNESEK>0 THEN 1 ELSE 2 END  ELSE 0 END  AS K FROM T")},
        {"delete_star", q("DELETE * FROM PROMETD WHERE DATUMO=DATEVALUE('31.12.2010')"),
         q("DELETE FROM PROMETD WHERE DATUMO='20101231'")},
        {"alias_in_own_list", q("SELECT SUM(VREDNOST) AS BRUTO, BRUTO*0.1 AS DAVEK FROM PROMETVP"),
         q("SELECT SUM(VREDNOST) AS BRUTO,  (SUM(VREDNOST)) *0.1 AS DAVEK FROM PROMETVP")},
    });
}

// Each step on statements whose literals play no part.
TEST(SqlServerRewrite, Steps)
{
    expectRewrites({
        {"empty", q(""), q("")},
        {"trimmed_and_upper_cased", q("  select ime, priimek from sifzaposleni  "),
         q("SELECT IME, PRIIMEK FROM SIFZAPOSLENI")},
        {"letters_with_diacritics_upper_cased", q("select šifra, čas from žig"),
         q("SELECT ŠIFRA, ČAS FROM ŽIG")},
        {"date_literal_inside_call", q("YEAR(DATEVALUE('05.03.2011'))"), q("YEAR('20110305')")},
        {"date_literal_text_before_parenthesis_dropped", q("D=DATEVALUE('5.3.2011' ,X) AND E=1"),
         q("D='20110305' AND E=1")},
        {"date_literal_lower_case_call", q("select * from t where d=datevalue('29.2.2012')"),
         q("SELECT * FROM T WHERE D='20120229'")},
        {"datevalue_of_column", q("DATEVALUE(DATUM)"), q("DATUM")},
        {"datevalue_blank_before_literal", q("SELECT * FROM T WHERE D=DATEVALUE( '5.3.2011' )"),
         q("SELECT * FROM T WHERE D= '5.3.2011' ")},
        {"datevalue_removes_only_first_parenthesis", q("DATEVALUE(LEFT(D,10)) = X"), q("LEFT(D,10) = X")},
        {"datevalue_in_double_quotes_not_converted", q("SELECT * FROM T WHERE D=DATEVALUE(\"5.3.2011\")"),
         q("SELECT * FROM T WHERE D='5.3.2011'")},
        {"iif_in_calc_kept_lower_case", q("SHAPE {SELECT * FROM T} APPEND CALC(IIF(A>0,1,0)) AS K"),
         q("SHAPE {SELECT * FROM T} APPEND CALC(iif(A>0,1,0)) AS K")},
        {"iif_after_closed_calc_and_comma",
         q("SHAPE {SELECT * FROM T} APPEND CALC(A) AS X, IIF(B>0,1,0) AS K"),
         q("SHAPE {SELECT * FROM T} APPEND CALC(A) AS X,  CASE WHEN B>0 THEN 1 ELSE 0 END  AS K")},
        {"iif_after_closed_calc_no_comma", q("SHAPE {SELECT * FROM T} APPEND CALC(A) IIF(B>0,1,0)"),
         q("SHAPE {SELECT * FROM T} APPEND CALC(A)  CASE WHEN B>0 THEN 1 ELSE 0 END ")},
        {"iif_further_commas_stay_in_third", q("IIF(A,B,C,D)"), q(" CASE WHEN A THEN B ELSE C,D END ")},
        {"iif_arguments_keep_blanks", q("IIF( A , B , C )"), q(" CASE WHEN  A  THEN  B  ELSE  C  END ")},
        {"mid_three_arguments", q("MID(NAZIV,1,2)"), q("SUBSTRING(NAZIV,1,2)")},
        {"mid_two_arguments", q("MID(NAZIV,3)"), q("SUBSTRING(NAZIV,3,LEN(NAZIV)-3+1)")},
        {"mid_in_calc_kept_lower_case", q("SHAPE {SELECT * FROM T} APPEND CALC(MID(A,2)) AS K"),
         q("SHAPE {SELECT * FROM T} APPEND CALC(mid(A,2)) AS K")},
        {"iif_inside_mid", q("SELECT MID(NAZIV,IIF(A>0,1,2),3) FROM T"),
         q("SELECT SUBSTRING(NAZIV, CASE WHEN A>0 THEN 1 ELSE 2 END ,3) FROM T")},
        {"isnull_one_and_two_arguments", q("NOT ISNULL(X) AND ISNULL(Y, 0)=0"),
         q("NOT X IS NULL  AND ISNULL(Y, 0)=0")},
        {"isnull_inside_iif", q("IIF(ISNULL(NEIZPLACANO),0,NEIZPLACANO)"),
         q(" CASE WHEN NEIZPLACANO IS NULL  THEN 0 ELSE NEIZPLACANO END ")},
        {"alias_used_twice", q("SELECT A+B AS S, S*2 AS D, (S) AS E FROM T"),
         q("SELECT A+B AS S,  (A+B) *2 AS D, ( (A+B) ) AS E FROM T")},
        {"alias_needs_delimiters", q("SELECT A AS X, XX+T.X AS Y FROM T"),
         q("SELECT A AS X, XX+T.X AS Y FROM T")},
        {"alias_after_from_untouched", q("SELECT A AS X FROM T WHERE X>0"),
         q("SELECT A AS X FROM T WHERE X>0")},
        {"alias_containing_its_definition", q("SELECT X+1 AS X, X*2 AS Y FROM T"),
         q("SELECT X+1 AS X, X*2 AS Y FROM T")},
        {"alias_in_second_select", q("SELECT A FROM T UNION SELECT B AS C, C+1 AS D FROM U"),
         q("SELECT A FROM T UNION SELECT B AS C,  (B) +1 AS D FROM U")},
        {"true_and_false", q("SELECT * FROM T WHERE A=TRUE AND B=FALSE"),
         q("SELECT * FROM T WHERE A=1  AND B=0 ")},
        {"true_and_false_then_more", q("A=TRUE AND B=FALSE AND C=1"), q("A=1  AND B=0  AND C=1")},
        {"leading_true_and", q("SELECT * FROM SIFZAPOSLENI WHERE TRUE AND OZNAKA>='5'"),
         q("SELECT * FROM SIFZAPOSLENI WHERE  OZNAKA>='5'")},
        {"true_and_with_five_blanks", q("WHERE TRUE     AND X=1"), q("WHERE  X=1")},
        {"trailing_where_true", q("SELECT * FROM SIFZAPOSLENI WHERE TRUE"), q("SELECT * FROM SIFZAPOSLENI ")},
        {"true_compared_after_blanks", q("WHERE AKTIVEN = TRUE AND B <> FALSE"),
         q("WHERE AKTIVEN = 1 AND B <> 0")},
        {"true_in_set_and_values", q("UPDATE T SET A = (TRUE), B= TRUE, C='true'"),
         q("UPDATE T SET A = (1), B= 1, C='true'")},
        {"false_in_values", q("INSERT INTO T (A, B) VALUES (FALSE, 'x')"),
         q("INSERT INTO T (A, B) VALUES (0, 'x')")},
        {"true_condition_in_parentheses", q("SELECT A FROM T WHERE (TRUE)"),
         q("SELECT A FROM T WHERE (  1=1  )")},
        {"bare_true", q("SELECT * FROM T WHERE TRUE OR A=1"), q("SELECT * FROM T WHERE   1=1   OR A=1")},
        {"where_false", q("SELECT * FROM T WHERE FALSE"), q("SELECT * FROM T WHERE   1<>1  ")},
        {"false_and", q("WHERE FALSE AND X=1"), q("WHERE  X=1")},
        {"ucase_datediff_date", q("SELECT UCASE(PRIIMEK) AS P, DATEDIFF('d',DATUM,DATE()) AS DNI FROM T"),
         q("SELECT UPPER(PRIIMEK) AS P, DATEDIFF(D,DATUM,GETDATE()) AS DNI FROM T")},
        {"datediff_interval_in_double_quotes",
         q("SELECT UCASE(PRIIMEK) AS P, DATEDIFF(\"d\",DATUM,DATE()) AS DNI FROM T"),
         q("SELECT UPPER(PRIIMEK) AS P, DATEDIFF(D,DATUM,GETDATE()) AS DNI FROM T")},
        {"datediff_other_interval_stays_quoted", q("SELECT DATEDIFF('m',A,B) FROM T"),
         q("SELECT DATEDIFF('m',A,B) FROM T")},
        {"date_after_equals_or_parenthesis_stays", q("SELECT YEAR(DATE()) FROM T WHERE D=DATE()"),
         q("SELECT YEAR(DATE()) FROM T WHERE D=DATE()")},
        {"ampersand_concatenation", q("SELECT PRIIMEK & ' ' & IME AS PIME FROM T"),
         q("SELECT PRIIMEK + ' ' + IME AS PIME FROM T")},
        {"parameter_marker", q("select * from sifzaposleni where oznaka=? and aktiven=true"),
         q("SELECT * FROM SIFZAPOSLENI WHERE OZNAKA=? AND AKTIVEN=1 ")},
    });
}

// Literals and bracketed names are copied as written; only double quotes become apostrophes.
TEST(SqlServerRewrite, LiteralsKeptAsWritten)
{
    expectRewrites({
        {"ampersand_in_literal", q("select * from t where naziv=\"Novak & sin\""),
         q("SELECT * FROM T WHERE NAZIV='Novak & sin'")},
        {"letter_case_in_literal", q("select iif(tip='p',1,0) as k from t where naziv='Novak'"),
         q("SELECT  CASE WHEN TIP='p' THEN 1 ELSE 0 END  AS K FROM T WHERE NAZIV='Novak'")},
        {"true_false_in_literal", q("SELECT * FROM T WHERE OPIS='true story' AND X='FALSE AND' AND A=TRUE"),
         q("SELECT * FROM T WHERE OPIS='true story' AND X='FALSE AND' AND A=1 ")},
        {"calls_in_literal",
         q("SELECT * FROM T WHERE OPIS='iif(a,b,c) mid(x) isnull(y datevalue(''1.1.2011'')'"),
         q("SELECT * FROM T WHERE OPIS='iif(a,b,c) mid(x) isnull(y datevalue(''1.1.2011'')'")},
        {"comma_in_literal_inside_iif", q("SELECT IIF(NAZIV='A, B','x,y','z') AS K FROM T"),
         q("SELECT  CASE WHEN NAZIV='A, B' THEN 'x,y' ELSE 'z' END  AS K FROM T")},
        {"comma_in_literal_inside_mid", q("SELECT MID('a,b',2) FROM T"),
         q("SELECT SUBSTRING('a,b',2,LEN('a,b')-2+1) FROM T")},
        {"parenthesis_in_literal_inside_isnull", q("WHERE ISNULL(A) OR B=')'"),
         q("WHERE A IS NULL  OR B=')'")},
        {"alias_spelled_in_literal", q("select a as b, b+1 as c, 'b+1' as d from t"),
         q("SELECT A AS B,  (A) +1 AS C, 'b+1' AS D FROM T")},
        {"definition_with_literal_copied", q("SELECT 'Mr ' & IME AS N, N & '!' AS M FROM T"),
         q("SELECT 'Mr ' + IME AS N,  ('Mr ' + IME)  + '!' AS M FROM T")},
        {"apostrophe_in_double_quotes_doubled", q("select * from t where priimek=\"O'Brien\""),
         q("SELECT * FROM T WHERE PRIIMEK='O''Brien'")},
        {"doubled_double_quote_undoubled", q("select \"say \"\"hi\"\"\" as x from t"),
         q("SELECT 'say \"hi\"' AS X FROM T")},
        {"double_quote_in_apostrophes_kept", q("select * from t where a='5\" disk'"),
         q("SELECT * FROM T WHERE A='5\" disk'")},
        {"from_gk_in_literal", q("SELECT * FROM T WHERE OPIS='from GK.x'"),
         q("SELECT * FROM T WHERE OPIS='from GK.x'")},
        {"unterminated_literal_kept", q("select * from t where a='abc & true"),
         q("SELECT * FROM T WHERE A='abc & true")},
        {"bracketed_names", q("select [Datum od], [Znesek & davek] from t where [True]=true"),
         q("SELECT [Datum od], [Znesek & davek] FROM T WHERE [True]=1 ")},
        {"alias_referred_to_in_brackets",
         q("SELECT SUM(VREDNOST) AS BRUTO, [Bruto]*0.1 AS DAVEK FROM PROMETVP"),
         q("SELECT SUM(VREDNOST) AS BRUTO,  (SUM(VREDNOST)) *0.1 AS DAVEK FROM PROMETVP")},
        {"bracketed_alias", q("select sum(vrednost) as [Bruto znesek], [bruto znesek]*0.1 as davek from t"),
         q("SELECT SUM(VREDNOST) AS [Bruto znesek],  (SUM(VREDNOST)) *0.1 AS DAVEK FROM T")},
        {"bracketed_alias_in_its_own_definition", q("SELECT SUM([Bruto]) AS BRUTO, [Bruto]*2 AS D FROM T"),
         q("SELECT SUM([Bruto]) AS BRUTO, [Bruto]*2 AS D FROM T")},
        {"private_use_characters_outside_literals", q("select a\xee\x80\x80 as x, x+1 from t \xef\xbf\xbf"),
         q("SELECT A\xee\x80\x80 AS X,  (A\xee\x80\x80) +1 FROM T \xef\xbf\xbf")},
        {"more_literals_than_one_placeholder_range",
         QStringLiteral("select * from t where a in (%1) and b=true").arg(manyLiterals(9000)),
         QStringLiteral("SELECT * FROM T WHERE A IN (%1) AND B=1 ").arg(manyLiterals(9000))},
    });
}

// Statements that would make the rewrite search forever end, the odd part left as written.
TEST(SqlServerRewrite, Terminates)
{
    expectRewrites({
        {"iif_without_comma", q("SELECT IIF(A) FROM T"), q("SELECT IIF(A) FROM T")},
        {"iif_empty_first_argument", q("SELECT IIF(,1,2) FROM T"), q("SELECT IIF(,1,2) FROM T")},
        {"iif_blank_first_argument", q("SELECT IIF( ,1,2) FROM T"), q("SELECT IIF( ,1,2) FROM T")},
        {"iif_without_parenthesis", q("SELECT IIF FROM T"), q("SELECT IIF FROM T")},
        {"iif_unbalanced_without_comma", q("SELECT IIF(A FROM T"), q("SELECT IIF(A FROM T")},
        {"iif_unbalanced_empty_first", q("SELECT IIF(,1 FROM T"), q("SELECT IIF(,1 FROM T")},
        {"mid_without_comma", q("SELECT MID(A) FROM T"), q("SELECT MID(A) FROM T")},
        {"bad_call_then_good_call", q("SELECT IIF(A) AS X, IIF(B,1,2) AS Y, MID(C) AS Z, MID(D,2) FROM T"),
         q("SELECT IIF(A) AS X,  CASE WHEN B THEN 1 ELSE 2 END  AS Y, MID(C) AS Z, SUBSTRING(D,2,LEN(D)-2+1) "
           "FROM T")},
        {"bad_call_inside_good_call", q("IIF(A,IIF(B),2)"), q(" CASE WHEN A THEN IIF(B) ELSE 2 END ")},
        {"select_without_from_first", q("SELECT 1 AS X, X+1 AS Y"), q("SELECT 1 AS X, X+1 AS Y")},
        {"select_without_from_later", q("INSERT INTO T SELECT 1 AS X, X+1 AS Y"),
         q("INSERT INTO T SELECT 1 AS X, X+1 AS Y")},
        {"subquery_without_from", q("SELECT A FROM T WHERE B IN (SELECT C)"),
         q("SELECT A FROM T WHERE B IN (SELECT C)")},
        {"empty_alias", q("SELECT A AS , B FROM T"), q("SELECT A AS , B FROM T")},
        {"blank_alias_before_from", q("SELECT A AS  FROM T"), q("SELECT A AS  FROM T")},
        {"as_right_after_select", q("SELECT AS X, X FROM T"), q("SELECT AS X,  ()  FROM T")},
        {"unbalanced_parentheses", q("SELECT (A, B FROM T WHERE (C"), q("SELECT (A, B FROM T WHERE (C")},
        {"isnull_without_opening_parenthesis", q("SELECT ISNULL X) FROM T"), q("SELECT ISNULL X) FROM T")},
        {"isnull_joined_by_removal", q("ISNULISNULL(L)=1 OR ISNULL(B)"), q("B IS NULL ")},
        {"long_statement_matches_within_limit",
         QStringLiteral("select iif(b,1,2) as k from t where a in (%1)").arg(manyLiterals(4000)),
         QStringLiteral("SELECT  CASE WHEN B THEN 1 ELSE 2 END  AS K FROM T WHERE A IN (%1)")
             .arg(manyLiterals(4000))},
    });
}

TEST(SqlServerRewrite, LedgerPrefix)
{
    struct Case {
        const char *name;
        QString iniGK;
        QString input;
        QString expected;
        QString iniGKAfter;
    };
    const Case cases[] = {
        {"server_catalog", q("Provider=SQLOLEDB.1;Data Source=SRV;Initial Catalog=Glknjiga"),
         q("SELECT * FROM GK.VIRMANI WHERE DATUM>=DATEVALUE('1.1.2011')"),
         q("SELECT * FROM GLKNJIGA.dbo.VIRMANI WHERE DATUM>='20110101'"),
         q("Provider=SQLOLEDB.1;Data Source=SRV;Initial Catalog=Glknjiga")},
        {"access_file", q("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\GK.mdb"),
         q("select * from gk.konti where a in (select b from gk.nalogi)"),
         q("SELECT * FROM C:\\DATA\\GK.MDB.KONTI WHERE A IN (SELECT B FROM C:\\DATA\\GK.MDB.NALOGI)"),
         q("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\GK.mdb")},
        {"only_after_from", q("Provider=SQLOLEDB.1;Initial Catalog=Glknjiga"),
         q("SELECT * FROM T INNER JOIN GK.KONTI ON T.K=GK.KONTI.K"),
         q("SELECT * FROM T INNER JOIN GK.KONTI ON T.K=GK.KONTI.K"),
         q("Provider=SQLOLEDB.1;Initial Catalog=Glknjiga")},
        {"ledger_name_with_private_use_character", q("Initial Catalog=G\xee\x80\x81K"),
         q("SELECT 'x' FROM GK.T"), q("SELECT 'x' FROM G\xee\x80\x81K.dbo.T"),
         q("Initial Catalog=G\xee\x80\x81K")},
        {"ledger_catalog_named_gk", q("Provider=SQLOLEDB;Data Source=SRV;Initial Catalog=GK"),
         q("select * from gk.konti where a in (select b from gk.nalogi)"),
         q("SELECT * FROM GK.dbo.KONTI WHERE A IN (SELECT B FROM GK.dbo.NALOGI)"),
         q("Provider=SQLOLEDB;Data Source=SRV;Initial Catalog=GK")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString gk = c.iniGK;
        QString sql = c.input;
        zubs::vSQLServer(sql, gk);
        EXPECT_EQ(sql.toStdString(), c.expected.toStdString());
        EXPECT_EQ(gk.toStdString(), c.iniGKAfter.toStdString());
        expectSecondPassKeeps(sql, c.iniGK);
    }
}

TEST(SqlServerRewrite, Errors)
{
    const QString farOut(33000, u' ');
    struct Case {
        const char *name;
        QString input;
        int number;
    };
    const Case cases[] = {
        {"date_literal_not_a_date", q("SELECT * FROM T WHERE D=DATEVALUE('31.2.2011')"), 13},
        {"date_literal_text", q("WHERE D=DATEVALUE('abc')"), 13},
        {"date_literal_two_digit_year", q("WHERE D=DATEVALUE('1.1.11')"), 13},
        {"date_literal_empty", q("WHERE D=DATEVALUE('')"), 13},
        {"date_literal_unclosed", q("WHERE D=DATEVALUE('1.1.2011"), 5},
        {"date_literal_without_parenthesis", q("WHERE D=DATEVALUE('1.1.2011'"), 5},
        {"datevalue_call_without_parenthesis", q("WHERE D=DATEVALUE(X"), 5},
        {"isnull_without_parenthesis", q("WHERE ISNULL(X"), 5},
        {"isnull_word_without_parenthesis", q("SELECT ISNULLX FROM T"), 5},
        {"iif_unbalanced", q("SELECT IIF(A,1,2 FROM T"), 5},
        {"iif_unbalanced_inner_group", q("SELECT IIF(A,(B,C) FROM T"), 5},
        {"mid_unbalanced", q("SELECT MID(A,1 FROM T"), 5},
        {"match_beyond_limit", q("SELECT A FROM T WHERE") + farOut + q("ISNULL(B)"), 6},
        {"match_beyond_limit_behind_long_literal",
         q("SELECT '") + QString(40000, u'x') + q("' AS A, IIF(B,1,2) AS K FROM T"), 6},
        {"from_beyond_limit", q("SELECT A") + farOut + q("FROM T"), 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString sql = c.input;
        try {
            zubs::vSQLServer(sql, QString());
            ADD_FAILURE() << "no error, result: " << sql.left(200).toStdString();
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(sql.toStdString(), c.input.toStdString()); // the statement is not half rewritten
        }
    }
}

TEST(SqlServerConnectionString, Readers)
{
    struct Case {
        const char *name;
        QString input;
        QString imeBaze;
        QString katalog;
        QString zamenjan; // with the prefix ARH2010_
    };
    const Case cases[] = {
        {"access_file", q("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\GK.mdb"),
         q("C:\\DATA\\GK.MDB"), q(""), q("PROVIDER=MICROSOFT.JET.OLEDB.4.0;DATA SOURCE=C:\\DATA\\GK.MDB")},
        {"access_file_without_key", q(" c:\\rv\\rv.mdb "), q("C:\\RV\\RV.MDB"), q(""), q(" C:\\RV\\RV.MDB ")},
        {"initial_catalog", q("Provider=SQLOLEDB.1;Data Source=SRV;Initial Catalog=Glknjiga"),
         q("GLKNJIGA.dbo"), q("GLKNJIGA"),
         q("PROVIDER=SQLOLEDB.1;DATA SOURCE=SRV;INITIAL CATALOG=ARH2010_GLKNJIGA")},
        {"catalog_item_in_the_middle", q("Provider=SQLOLEDB.1;Initial Catalog=Podatki;User ID=sa"),
         q("PODATKI.dbo"), q("PODATKI"), q("PROVIDER=SQLOLEDB.1;INITIAL CATALOG=ARH2010_PODATKI;USER ID=SA")},
        {"database_key_blanks_trimmed",
         q("Driver={SQL Server};Server=SRV;Database= Place ;Trusted_Connection=yes"), q("PLACE.dbo"),
         q("PLACE"), q("DRIVER={SQL SERVER};SERVER=SRV;DATABASE= ARH2010_PLACE ;TRUSTED_CONNECTION=YES")},
        {"initial_catalog_before_database", q("Database=Alfa;Initial Catalog=Beta"), q("BETA.dbo"), q("BETA"),
         q("DATABASE=ALFA;INITIAL CATALOG=ARH2010_BETA")},
        {"catalog_replaced_everywhere", q("Provider=SQLOLEDB;Data Source=RV;Initial Catalog=RV"), q("RV.dbo"),
         q("RV"), q("PROVIDER=SQLOLEDB;DATA SOURCE=ARH2010_RV;INITIAL CATALOG=ARH2010_RV")},
        {"mdb_path_wins_over_catalog", q("Data Source=\\\\srv\\share\\rv.mdb;Initial Catalog=X"),
         q("\\\\SRV\\SHARE\\RV.MDB"), q("X"),
         q("DATA SOURCE=\\\\SRV\\SHARE\\RV.MDB;INITIAL CATALOG=ARH2010_X")},
        {"key_without_value", q("Provider=SQLOLEDB;Initial Catalog"), q(".dbo"), q(""),
         q("PROVIDER=SQLOLEDB;INITIAL CATALOG")},
        {"empty", q(""), q(".dbo"), q(""), q("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString upper = c.input.toUpper();
        QString s1 = c.input, s2 = c.input, s3 = c.input;
        EXPECT_EQ(zubs::imeBaze(s1).toStdString(), c.imeBaze.toStdString());
        EXPECT_EQ(zubs::katalogBaze(s2).toStdString(), c.katalog.toStdString());
        EXPECT_EQ(zubs::zamenjajKatalog(s3, q("ARH2010_")).toStdString(), c.zamenjan.toStdString());
        EXPECT_EQ(s1.toStdString(), upper.toStdString());
        EXPECT_EQ(s2.toStdString(), upper.toStdString());
        EXPECT_EQ(s3.toStdString(), upper.toStdString());
    }
}

} // namespace
