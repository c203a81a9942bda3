#include "Slike.h"
#include "Vrednost.h"
#include "XmlFixture.h"
#include "db/DbError.h"

#include <QDir>

using namespace reporting;
using testrep::beri;
using testrep::pisi;
using testrep::q;

namespace
{

class XmlPisecTest : public testrep::XmlFixture
{
protected:
    // Runs a template over: slot 1 the caller's recordset (two records),
    // slot 2 the pay items of employee 1 (two), slot 3 none (empty query).
    XmlPisec::Izid pozeni(const QByteArray &predloga, QByteArray *izhod,
                          const std::function<void(XmlPisec &)> &nastavi = {})
    {
        const QString def =
            definicija("XML_T.INI", "[NASTAVITVE]\r\nimexdf=XML_T.XDF\r\nNVAR=2\r\n"
                                    "[RS]\r\nRSNUM=3\r\nRS1=RS0\r\n"
                                    "SQL21=SELECT VRSTA, ZNESEK FROM IZPLACILA\r\n"
                                    "SQL22=WHERE DELAVEC=1 ORDER BY VRSTA\r\nCN2=CNRV\r\n"
                                    "SQL31=SELECT * FROM IZPLACILA WHERE DELAVEC=99\r\nCN3=CNRV\r\n");
        pisi(dir.filePath("XML_T.XDF"), predloga);
        auto p = pisec(def);
        if (nastavi)
            nastavi(*p);
        EXPECT_TRUE(p->pripravi());
        const QString izhodPot = dir.filePath("izhod/T.XML");
        QFile::remove(izhodPot);
        const auto izid = p->XML_TELO(dir.filePath("XML_T.XDF"), izhodPot);
        *izhod = beri(izhodPot);
        return izid;
    }
};

// Each template (Windows-1250 bytes) with the exact bytes of the file it writes.
TEST_F(XmlPisecTest, TemplateLines)
{
    struct Primer {
        const char *ime;
        QByteArray predloga;
        QByteArray izhod;
    };
    const Primer primeri[] = {
        {"empty value drops the element", "<E>#RS1.N#</E>\r\n", ""},
        {"format gives 0.00 for empty", "<E>#RS1.N,\"0.00\"#</E>\r\n", "<E>0.00</E>\r\n"},
        {"amount with point", "<E>#RS1.A,\"0.00\"#</E>\r\n", "<E>1234.50</E>\r\n"},
        {"no format keeps the comma", "<E>#RS1.A#</E>\r\n", "<E>1234,5</E>\r\n"},
        {"date format", "<D>#RS1.D,\"yyyy-mm-dd\"#</D>\r\n", "<D>2023-12-31</D>\r\n"},
        {"true in lower case", "<T>#RS1.T#</T>\r\n", "<T>true</T>\r\n"},
        {"data escaped", "<X>#RS1.X#</X>\r\n", "<X>A &amp; B &lt;c&gt;</X>\r\n"},
        {"static & becomes a blank", "a & b\r\n", "a   b\r\n"},
        {"static line kept with ><", "<E></E>\r\n", "<E></E>\r\n"},
        {"static & with >< is dropped", "<E></E>&\r\n", ""},
        {"comment never written", "; #RS1.A#\r\n", ""},
        {"blank before ; is output", " ;x\r\n", " ;x\r\n"},
        {"dates, time, place, page", "#DATUM# #DATUMUS# #URA# #KRAJ# #STRAN#\r\n",
         "29.02.2024 2024-02-29 08:05:09 Ljubljana 0\r\n"},
        {"variable beyond NVAR stays", "#VAR(3)#\r\n", "#VAR(3)#\r\n"},
        {"move in lower case with blanks", "  <!#rs1.movenext#>\r\n<X>#RS1.X#</X>\r\n", "<X>drugi</X>\r\n"},
        {"slot 11 is no control line", "<!#RS11.MOVENEXT#>\r\n<X>#RS1.X#</X>\r\n",
         "<X>A &amp; B &lt;c&gt;</X>\r\n"},
        {"loop over two records",
         "<!#RS2.LOOP#-->\r\n<I>#RS2.VRSTA#=#RS2.ZNESEK,\"0.00\"#</I>\r\n<!#RS2.MOVENEXT#-->\r\nz\r\n",
         "<I>R01=1000.25</I>\r\n<I>R02=234.25</I>\r\nz\r\n"},
        {"empty loop passed over",
         "a\r\n<!#RS3.LOOP#-->\r\n<I>#RS3.VRSTA#</I>\r\n<!#RS3.MOVENEXT#-->\r\nb\r\n", "a\r\nb\r\n"},
        {"condition holds", "<!POGOJ,RS1.A,<>,0,<E>#RS1.A,\"0.00\"#</E>\r\n", "<E>1234.50</E>\r\n"},
        {"condition fails", "<!POGOJ,RS1.A,=,0,<E>x</E>\r\n", ""},
        {"unknown operator holds", "<!pogoj,1,=>,2,<E>x</E>\r\n", "<E>x</E>\r\n"},
        {"nothing after the condition", "<!POGOJ,1,=,1,\r\n", "\r\n"},
        {"<!> equal magnitudes", "<!POGOJ,10.00,<!>,-10.00,<E>x</E>\r\n", ""},
        {"<!> differ by 0.02", "<!POGOJ,10.00,<!>,10.02,<E>x</E>\r\n", "<E>x</E>\r\n"},
        {"IN", "<!POGOJ,B,IN,ABC,<E>x</E>\r\n", "<E>x</E>\r\n"},
        {"conditional move", "<!POGOJ,1,=,1,<!#RS1.MOVENEXT#>\r\n#RS1.X#\r\n", "drugi\r\n"},
        {"utf-8 from that line on", "\x9a\r\n<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\x9a\r\n",
         "\x9a\r\n<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\xc5\xa1\r\n"},
        {"UTF-8 in capitals does not switch", "<?xml encoding=\"UTF-8\"?>\r\n\x9a\r\n",
         "<?xml encoding=\"UTF-8\"?>\r\n\x9a\r\n"},
        {"lines ended by LF alone", "a\nb\n", "a\r\nb\r\n"},
        {"empty values between > and < drop the element", "<E>#RS1.N##RS1.N#</E>\r\n", ""},
        {">< in the template's text drops a line its values changed", "<E>#RS1.X#</E><F>1</F>\r\n", ""},
        {"values side by side", "#RS1.X##RS1.A,\"0.00\"#|#RS1.T#\r\n", "A &amp; B &lt;c&gt;1234.50|true\r\n"},
        {"text and value after the switch to utf-8",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\x9a#RS1.A,\"0.00\"#\x9a\r\n",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\xc5\xa1\x31\x32\x33\x34.50\xc5\xa1\r\n"},
    };
    for (const Primer &pr : primeri) {
        QByteArray izhod;
        const auto izid = pozeni(pr.predloga, &izhod);
        EXPECT_TRUE(izid.zapisano) << pr.ime << " " << izid.besedilo().toStdString();
        EXPECT_EQ(izhod, pr.izhod) << pr.ime;
    }
}

TEST_F(XmlPisecTest, FailedRunLeavesNoFileAndKeepsTheOldOne)
{
    const QString izhodPot = dir.filePath("izhod/T.XML");
    struct Primer {
        const char *ime;
        QByteArray predloga;
    };
    const Primer primeri[] = {
        {"move past the end", "a\r\n<!#RS3.MOVENEXT#>\r\nb\r\n"},
        {"slot without recordset", "a\r\n<!#RS5.MOVENEXT#>\r\n"},
    };
    for (const Primer &pr : primeri) {
        QDir().mkpath(dir.filePath("izhod"));
        QByteArray izhod;
        auto izid = pozeni(pr.predloga, &izhod);
        EXPECT_FALSE(izid.zapisano) << pr.ime;
        EXPECT_FALSE(izid.besedilo().isEmpty()) << pr.ime;
        EXPECT_FALSE(QFile::exists(izhodPot)) << pr.ime;
    }
    // An earlier file of that name survives a failed run.
    pisi(izhodPot, "staro");
    const QString def = definicija("XML_T.INI", "[RS]\r\nRSNUM=0\r\n");
    pisi(dir.filePath("XML_T.XDF"), "a\r\n<!#RS1.MOVENEXT#>\r\n");
    auto p = pisec(def);
    ASSERT_TRUE(p->pripravi());
    EXPECT_FALSE(p->XML_TELO(dir.filePath("XML_T.XDF"), izhodPot).zapisano);
    EXPECT_EQ(beri(izhodPot), QByteArray("staro"));
}

// A Null value is the empty text in the file: no placeholder is ever written.
TEST_F(XmlPisecTest, NullPlaceholdersWriteTheEmptyText)
{
    QByteArray izhod;
    const auto izid = pozeni("K=#KRAJ#;P=#P1#;V=#VAR(1)#;Q=#P2#\r\n", &izhod, [this](XmlPisec &p) {
        p.kraj = QString();
        p.PAR = {QVariant(), QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::Double)),
                 QVariant()};
    });
    ASSERT_TRUE(izid.zapisano) << izid.besedilo().toStdString();
    EXPECT_EQ(izhod, QByteArray("K=;P=;V=;Q=\r\n"));
}

// Re-opening a recordset inside its own loop would start the loop again for ever:
// the run stops with a message naming the slot and writes no file. Before or
// after its loop, and inside the loop of another slot, the re-open stays allowed.
TEST_F(XmlPisecTest, ReopeningARecordsetInsideItsOwnLoopIsRefused)
{
    struct Primer {
        const char *ime;
        QByteArray predloga;
        bool zapisano;
        QByteArray izhod;
    };
    const Primer primeri[] = {
        {"inside its loop", "<!#RS2.LOOP#-->\r\n<!#RS2.OPEN#>\r\n#RS2.VRSTA#\r\n<!#RS2.MOVENEXT#-->\r\n",
         false, "<ni datoteke>"},
        {"conditional, inside its loop",
         "<!#RS2.LOOP#-->\r\n<!POGOJ,1,=,1,<!#RS2.OPEN#>\r\n<!#RS2.MOVENEXT#-->\r\n", false, "<ni datoteke>"},
        {"before its loop", "<!#RS2.OPEN#>\r\n<!#RS2.LOOP#-->\r\n#RS2.VRSTA#\r\n<!#RS2.MOVENEXT#-->\r\n",
         true, "R01\r\nR02\r\n"},
        {"after its loop",
         "<!#RS2.LOOP#-->\r\n#RS2.VRSTA#\r\n<!#RS2.MOVENEXT#-->\r\n<!#RS2.OPEN#>\r\n#RS2.VRSTA#\r\n", true,
         "R01\r\nR02\r\nR01\r\n"},
        {"inside another slot's loop",
         "<!#RS1.LOOP#-->\r\n<!#RS2.OPEN#>\r\n#RS2.VRSTA#\r\n<!#RS1.MOVENEXT#-->\r\n", true,
         "R01\r\nR01\r\n"},
    };
    for (const Primer &pr : primeri) {
        QByteArray izhod;
        const auto izid = pozeni(pr.predloga, &izhod);
        EXPECT_EQ(izid.zapisano, pr.zapisano) << pr.ime << " " << izid.besedilo().toStdString();
        EXPECT_EQ(izhod, pr.izhod) << pr.ime;
        if (!pr.zapisano) {
            EXPECT_TRUE(izid.besedilo().contains("RS2")) << pr.ime << " " << izid.besedilo().toStdString();
        }
    }
}

// The progress window's cancel ends a long template: no file, and the run says it was cancelled.
TEST_F(XmlPisecTest, CancelFromTheProgressWindowEndsTheRun)
{
    QByteArray predloga;
    for (int i = 0; i < 500; ++i)
        predloga += "<!#RS2.LOOP#-->\r\n#RS2.VRSTA#\r\n<!#RS2.MOVENEXT#-->\r\n<!#RS2.OPEN#>\r\n";
    int klicev = 0;
    QByteArray izhod;
    const auto izid = pozeni(predloga, &izhod, [&](XmlPisec &p) {
        p.dogodki = [&] {
            if (++klicev == 3)
                p.preklic.zahtevaj();
        };
    });
    EXPECT_TRUE(izid.prekinjeno);
    EXPECT_FALSE(izid.zapisano);
    EXPECT_EQ(klicev, 3);
    EXPECT_EQ(izhod, QByteArray("<ni datoteke>"));
}

TEST_F(XmlPisecTest, Preparation)
{
    struct Primer {
        const char *ime;
        QByteArray definicija;
        bool uspeh;  // pripravi returns true
        bool napaka; // pripravi throws
    };
    const Primer primeri[] = {
        {"no RSNUM opens nothing", "[RS]\r\n", true, false},
        {"LOOP over an empty slot 0 writes nothing",
         "[RS]\r\nRS(0)=loop\r\nSQL01=SELECT * FROM DELAVCI WHERE ID=99\r\nCN0=CNRV\r\n", false, false},
        {"slot 31 is an error", "[RS]\r\nRSNUM=31\r\n", false, true},
        {"connection names keep their case", "[RS]\r\nRSNUM=1\r\nSQL11=SELECT 1\r\nCN1=cnrv\r\n", false,
         true},
        {"closed ledger connection", "[RS]\r\nRSNUM=1\r\nSQL11=SELECT 1\r\nCN1=CNGK\r\n", false, true},
        {"failing SQL", "[RS]\r\nRSNUM=1\r\nSQL11=SELECT * FROM NIMA\r\nCN1=CNRV\r\n", false, true},
        {"NVAR beyond 16 bits", "[NASTAVITVE]\r\nNVAR=40000\r\n", false, true},
        {"PARSET beyond PAR", "[RS]\r\nRS(0)=LOOP\r\nRS0=RS0\r\n[PARSET]\r\nNPAR=7\r\nPAR(7)=1\r\n", false,
         true},
    };
    for (const Primer &pr : primeri) {
        auto p = pisec(definicija("XML_P.INI", pr.definicija));
        if (pr.napaka) {
            EXPECT_ANY_THROW(p->pripravi()) << pr.ime;
        } else {
            EXPECT_EQ(p->pripravi(), pr.uspeh) << pr.ime;
        }
    }
}

TEST_F(XmlPisecTest, LoopModeSetsParametersFromTheFirstRecordBeforeTheOtherSlots)
{
    PAR = QVariantList(3);
    auto p = pisec(definicija(
        "XML_L.INI", "[NASTAVITVE]\r\nNVAR=1\r\n"
                     "[RS]\r\nRS(0)=LOOP\r\nRSNUM=1\r\n"
                     "SQL01=SELECT ID, PRIIMEK FROM DELAVCI ORDER BY ID DESC\r\nCN0=CNRV\r\n"
                     "SQL11=SELECT * FROM IZPLACILA WHERE DELAVEC=#P1# AND VRSTA=#P2#\r\nCN1=CNRV\r\n"
                     "[PARSET]\r\nNPAR=2\r\nPAR(1)=RS0.ID-1\r\nPAR(2)='R01'\r\n"));
    ASSERT_TRUE(p->pripravi());
    EXPECT_EQ(vBesedilo(p->PAR.at(1)), "2");
    ASSERT_NE(p->rs(1), nullptr);
    EXPECT_EQ(p->rs(1)->recordCount(), 1);
    EXPECT_EQ(p->rs(1)->money("ZNESEK"), Money::fromInt(2000));
    EXPECT_EQ(p->VAR.size(), 2);
}

TEST_F(XmlPisecTest, SqlPlaceholdersDoubleApostrophesOfData)
{
    PAR = {QVariant(q("nič")), QVariant(q("O'Brien")), QVariant(), QVariant(QMetaType(QMetaType::QString))};
    auto p = pisec(definicija("XML_S.INI", "[RS]\r\n"));
    p->VAR = {QVariant(), QVariant(q("d'Arc' OR '1'='1"))};
    struct Primer {
        const char *sql;
        const char *rezultat;
    };
    const Primer primeri[] = {
        {"X=#P1#", "X='O''Brien' "},
        {"T='#P0#'", "T='nič'"},
        {"I=#RS9.X#", "I="}, // slot without a recordset: the expression gives empty
        {"A & B", "A & B"},
        {"E='#P2#'", "E=''"}, // Empty: the empty text
        {"N=#P3#", "N=#P3#"}, // Null: the placeholder stays
        // Variables and parameter 0 are quoted by the same helper as every spliced value.
        {"V='#VAR(1)#'", "V='d''Arc'' OR ''1''=''1'"},
    };
    for (const Primer &pr : primeri)
        EXPECT_EQ(p->pretvoriSQL(p->PARAMETRIVSQL(q(pr.sql))), q(pr.rezultat)) << pr.sql;
    p->PAR[0] = q("d'Arc");
    EXPECT_EQ(p->pretvoriSQL(p->PARAMETRIVSQL("T='#P0#'")), q("T='d''Arc'"));
    // A NUL in a spliced value is refused, not cut into the statement.
    p->VAR[1] = QString("a") + QChar(0) + "b";
    EXPECT_THROW(p->pretvoriSQL("V='#VAR(1)#'"), db::DbError);
}

// A whole return over the fixture: master loop, detail re-opened per master
// record, conditions, formats, UTF-8 header; compared byte for byte.
TEST_F(XmlPisecTest, GoldenFile)
{
    const QString podatki = QStringLiteral(RV_TEST_DATA_DIR);
    for (const char *ime : {"XML_TEST.INI", "XML_TEST.XDF"})
        ASSERT_TRUE(QFile::copy(podatki + "/" + ime, dir.filePath(ime))) << ime;
    PAR = {QVariant(q("Obračun")), QVariant(QDate(2024, 1, 31)), QVariant()};
    auto p = pisec(dir.filePath("XML_TEST.INI"));
    ASSERT_TRUE(p->pripravi());
    const QString izhod = dir.filePath("XML_TEST.XML");
    const auto izid = p->XML_TELO(dir.filePath(p->kljuc("NASTAVITVE", "imexdf")), izhod);
    ASSERT_TRUE(izid.zapisano) << izid.besedilo().toStdString();
    const QByteArray dobljeno = beri(izhod);
    const QByteArray pricakovano = beri(podatki + "/XML_TEST.golden.xml");
    if (dobljeno != pricakovano)
        pisi(testpomoc::slike() + "/XML_TEST.actual.xml", dobljeno);
    EXPECT_EQ(dobljeno, pricakovano);
}

} // namespace

namespace
{

TEST(XmlMapaInIme, ProposedFolderNameAndPath)
{
    struct Mapa {
        const char *pottkdis, *zapomnjena, *delovni, *mapa;
    };
    const Mapa mape[] = {
        {"C:\\IZMENJAVA\\TKDIS.TXT", "D:\\STARO\\", "C:\\RV\\", "C:\\IZMENJAVA\\"},
        {"TKDIS.TXT", "D:\\STARO\\", "C:\\RV\\", "D:\\STARO\\"},
        {"TKDIS.TXT", "", "C:\\RV\\", "C:\\RV\\"},
        {"", "\"D:\\A,B\\\",x", "C:\\RV\\", "D:\\A,B\\"},
        {"C:\\IZM.2024\\T.TXT", "D:\\STARO\\", "C:\\RV\\", "C:\\IZM.2024\\"},
        {"/home/plače/izmenjava/tkdis.txt", "", "/rv/", "/home/plače/izmenjava/"},
    };
    for (const Mapa &m : mape)
        EXPECT_EQ(reporting::xmlPredlaganaMapa(q(m.pottkdis), q(m.zapomnjena), q(m.delovni)), q(m.mapa))
            << m.pottkdis;
    const std::tuple<const char *, const char *, const char *> imena[] = {
        {"XML_M4.INI", "", "XML_M4.XML"},
        {"XML_REK1.ini", " ", "XML_REK1.XML"},
        {"XML_REK1.INI", "REK1.xml", "REK1.xml"},
    };
    for (const auto &[def, imexml, ime] : imena)
        EXPECT_EQ(reporting::xmlPredlaganoIme(q(def), q(imexml)), q(ime)) << def;
    EXPECT_EQ(reporting::xmlPotDatoteke("C:\\X", "A.XML"), "C:\\X\\A.XML");
    EXPECT_EQ(reporting::xmlPotDatoteke("C:\\X\\", "A.XML"), "C:\\X\\A.XML");
    EXPECT_EQ(reporting::xmlPotDatoteke("/tmp/x/", "A.XML"), "/tmp/x/A.XML");
    EXPECT_EQ(reporting::xmlPotDatoteke(" ", "A.XML"), " A.XML");
}

} // namespace
