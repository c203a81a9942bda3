#include "IzpisFixture.h"
#include "Izvoz.h"
#include "TiskTabele.h"
#include "db/Recordset.h"
#include "text/codepages.h"

#include "text/Rtf.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QThread>
#include <sqlite3.h>

using namespace reporting;
using testrep::u8;

namespace
{

class IzpisTest : public testrep::IzpisFixture
{
protected:
    // A definition of the test's own, in the temporary folder.
    QString definicija(const QString &ime, const QString &besedilo)
    {
        QString t = besedilo;
        t.replace("\n", "\r\n");
        QFile f(dir.filePath(ime));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zubs::encodeWindows1250(t));
        return dir.filePath(ime);
    }

    std::unique_ptr<Izpis> lastni(const QString &ime, const QString &besedilo)
    {
        auto i = std::make_unique<Izpis>(seja);
        i->PAR = PAR;
        i->ImeIzpisa = "POR_" + ime;
        i->nastaviDefinicijo(definicija("POR_" + ime + ".INI", besedilo));
        i->okno.tiskalnik = "PDF";
        return i;
    }

    static QSet<QString> sifre(const QString &besedilo)
    {
        QSet<QString> s;
        static const QRegularExpression re("(?:^|\\s)(0\\d\\d\\d)(?=\\s)");
        auto it = re.globalMatch(besedilo);
        while (it.hasNext())
            s.insert(it.next().captured(1));
        return s;
    }
};

TEST_F(IzpisTest, GroupedListBreaksPagesRepeatsHeadingsAndTotalsInPdfAndPreview)
{
    zaposleni();
    auto i = izpis("POR_zapstrm", "POR_zapstrm.INI");
    const QString pdf = pdfPot("POR_zapstrm.pdf");
    const auto izid = vPdf(*i, pdf);
    ASSERT_FALSE(izid.napaka) << izid.opis.toStdString();
    const QStringList strani = stranePdf(pdf);
    ASSERT_GE(strani.size(), 2);

    QSet<QString> vse;
    for (int p = 0; p < strani.size(); ++p) {
        const QString &s = strani.at(p);
        EXPECT_TRUE(s.contains(u8("SEZNAM ZAPOSLENIH PO STROŠKOVNIH MESTIH"))) << "page " << p + 1;
        EXPECT_TRUE(s.contains(QString("Stran: %1").arg(p + 1))) << s.toStdString();
        EXPECT_TRUE(s.contains(u8("Šifra"))) << "page " << p + 1;
        EXPECT_TRUE(s.contains("Podjetje d.o.o."));
        const QSet<QString> t = sifre(s);
        EXPECT_TRUE((vse & t).isEmpty()) << "a row printed twice";
        vse |= t;
    }
    EXPECT_EQ(vse.size(), 155); // the inactive employee is left out
    const QString vsePdf = strani.join("\n");
    // Each amount rounded to cents before it is added: 120 × 1.000,01 and 30 × 2.000,50. The
    // grand total adds the same rounded amounts (the stored ones sum to 180.515,60), so the
    // printed group totals add up to it.
    EXPECT_TRUE(vsePdf.contains(QRegularExpression(u8("Skupaj stroškovno mesto\\s+120\\.001,20"))));
    EXPECT_TRUE(vsePdf.contains(QRegularExpression(u8("Skupaj stroškovno mesto\\s+60\\.015,00"))));
    EXPECT_TRUE(vsePdf.contains(QRegularExpression(u8("Skupaj stroškovno mesto\\s+500,00"))));
    EXPECT_TRUE(vsePdf.contains("Skupaj vsi zaposleni: 180.516,20")) << vsePdf.toStdString();
    auto znesek = [](QString t) {
        Money m = Money::fromInt(-1);
        EXPECT_TRUE(Money::parse(t.remove(u'.'), &m)) << t.toStdString();
        return m;
    };
    Money skupine;
    static const QRegularExpression reSkupine(u8("Skupaj stroškovno mesto\\s+([\\d.]+,\\d\\d)"));
    for (auto it = reSkupine.globalMatch(vsePdf); it.hasNext();)
        skupine = skupine + znesek(it.next().captured(1));
    static const QRegularExpression reVse("Skupaj vsi zaposleni: ([\\d.]+,\\d\\d)");
    EXPECT_EQ(skupine, znesek(reVse.match(vsePdf).captured(1)));
    EXPECT_TRUE(vsePdf.contains(u8("Število zaposlenih: 155")));
    // Cost centre A runs over a page break: its heading and the column headings come again.
    EXPECT_GE(vsePdf.count(u8("Stroškovno mesto: A")), 2);
    EXPECT_EQ(vsePdf.count(u8("Šifra")), vsePdf.count(u8("Stroškovno mesto:")));

    // The preview of the same run has the same pages with the same rows.
    auto j = izpis("POR_zapstrm", "POR_zapstrm.INI");
    const auto pregled = vPregled(*j);
    ASSERT_EQ(pregled.size() - 1, strani.size());
    for (int p = 1; p < pregled.size(); ++p)
        EXPECT_EQ(sifre(besedila(pregled.at(p)).join(" ") + " "), sifre(strani.at(p - 1))) << "page " << p;
}

// Column headings repeated after a page break look like those of page 1: the fields' font,
// not the font the page heading left current.
TEST_F(IzpisTest, RepeatedColumnHeadingsUseTheFieldsFontOnEveryPage)
{
    zaposleni();
    auto i = izpis("POR_zapstrm", "POR_zapstrm.INI");
    const auto pregled = vPregled(*i);
    ASSERT_GE(pregled.size(), 3);
    QString ime;
    double velikost = 0;
    bool krepko = false;
    QStringList pisave; // the font of every "Šifra" heading, page by page
    for (int p = 1; p < pregled.size(); ++p) {
        for (const auto &z : pregled.at(p)) {
            if (z.ime == "FontName")
                ime = z.argument.toString();
            else if (z.ime == "FontSize")
                velikost = z.argument.toDouble();
            else if (z.ime == "FontBold")
                krepko = z.argument.toBool();
            else if (z.ime.startsWith("Print") && z.argument.toString().startsWith(u8("Šifra")))
                pisave
                    << QString("%1 %2 %3 (stran %4)").arg(ime).arg(velikost).arg(krepko ? "B" : "N").arg(p);
        }
    }
    ASSERT_GE(pisave.size(), 3);
    for (const QString &f : pisave)
        EXPECT_TRUE(f.startsWith("Arial 9 N")) << f.toStdString();
}

// A sizing key out of its range stops the run before anything is drawn, with a message
// naming the definition, the key and its value.
TEST_F(IzpisTest, KeysOutOfRangeStopTheRunWithAMessage)
{
    zaposleni();
    const QString osnova = "[NASTAVITVE]\nZG_ROB=10\nLEVI_ROB=10\nNVAR=1\n[RS]\nRSNUM=1\n"
                           "SQL11=SELECT oznaka FROM sifzaposleni ORDER BY oznaka\nCN1=CNRV\n"
                           "[PARSET]\nNPAR=0\n[TELO]\nNRS=1\n[TELO1]\nRS=1\n"
                           "[POLJA1]\nPX=0\nNP=1\nP1=Oznaka\nP1D=RS1.OZNAKA\n";
    struct Primer {
        const char *zamenjaj, *z, *kljuc, *vrednost;
    };
    const Primer primeri[] = {
        {"ZG_ROB=10", "ZG_ROB=99999999999999999999", "ZG_ROB", "99999999999999999999"},
        {"LEVI_ROB=10", "LEVI_ROB=-9999999999999", "LEVI_ROB", "-9999999999999"},
        {"NVAR=1", "NVAR=4294967297", "NVAR", "4294967297"},
        {"RSNUM=1", "RSNUM=99999999999", "RSNUM", "99999999999"},
        {"RSNUM=1", "RSNUM=51", "RSNUM", "51"},
        {"NPAR=0", "NPAR=99999999999", "NPAR", "99999999999"},
        {"NRS=1", "NRS=2147483648", "NRS", "2147483648"},
        {"[TELO1]\nRS=1", "[TELO1]\nRS=99999999999999", "RS", "99999999999999"},
        {"NP=1", "NP=100000000000", "NP", "100000000000"},
        {"PX=0", "PX=18446744073709551616", "PX", "18446744073709551616"},
    };
    for (const Primer &pr : primeri) {
        QString besedilo = osnova;
        besedilo.replace(pr.zamenjaj, pr.z);
        auto i = lastni("meje", besedilo);
        const auto pregled = vPregled(*i);
        QStringList narisano;
        for (const auto &stran : pregled)
            narisano += besedila(stran);
        EXPECT_TRUE(narisano.isEmpty()) << pr.z << ": " << narisano.join("|").toStdString();
        auto j = lastni("meje", besedilo);
        const auto izid = vPdf(*j, pdfPot("POR_meje.pdf"));
        ASSERT_TRUE(izid.napaka) << pr.z;
        EXPECT_TRUE(izid.opis.contains("POR_meje.INI")) << izid.opis.toStdString();
        EXPECT_TRUE(izid.opis.contains(QString(" %1 ").arg(pr.kljuc))) << izid.opis.toStdString();
        EXPECT_TRUE(izid.opis.contains(pr.vrednost)) << izid.opis.toStdString();
        EXPECT_TRUE(stranePdf(pdfPot("POR_meje.pdf")).join("").trimmed().isEmpty()) << pr.z;
    }
    // The same definition with its keys in range prints.
    auto i = lastni("meje", osnova);
    const auto izid = vPdf(*i, pdfPot("POR_meje.pdf"));
    EXPECT_FALSE(izid.napaka) << izid.opis.toStdString();
    EXPECT_TRUE(stranePdf(pdfPot("POR_meje.pdf")).join("").contains("0001"));
}

// The listing of logins: a long "Baza" path wraps inside its column instead of running
// past the right margin, and no empty ruled row stands under the data.
TEST_F(IzpisTest, ListingOfLoginsKeepsLongPathsInsideTheMargin)
{
    const QString dolga = u8("C:\\Programi\\Plače\\Podjetja\\Podjetje z zelo dolgim imenom d.o.o\\"
                             "Leto 2024\\Obračuni in poročila\\RV.MDB");
    for (int k = 0; k < 3; ++k)
        seja.cnRV->execute("INSERT INTO ulog (uporabnik, datum_vstopa, odprta_baza, datum_izstopa) VALUES "
                           "(?, ?, ?, ?)",
                           {QString("upor%1").arg(k), QString("2024-03-0%1 08:00:00").arg(k + 1),
                            k == 1 ? QString("C:\\RV\\RV.MDB") : dolga,
                            QString("2024-03-0%1 16:00:00").arg(k + 1)});
    PAR = {u8("V obdobju"), "&1=1"};
    auto i = izpis("POR_log", "POR_log.INI");
    const auto pregled = vPregled(*i);
    ASSERT_EQ(pregled.size(), 2);
    const double meja = 11906 - 2 * i->leviRob;
    SnemalniCilj predvajalnik(16838);
    predvajalnik.nastaviSirino(11906);
    double dnoPravil = 0, zadnjaCrta = 0;
    for (const auto &z : pregled.at(1)) {
        if (z.ime.startsWith("Print") && !z.argument.toString().isEmpty()) {
            const QString t = QString(z.argument.toString()).remove(QRegularExpression(" +$"));
            EXPECT_LE(predvajalnik.currentX + predvajalnik.sirinaBesedila(t), meja + 1)
                << t.toStdString() << " @" << predvajalnik.currentX;
        }
        if (z.ime == "Line") {
            const QVariantList a = z.argument.toList();
            const QVariantList od = a.at(0).toList(), do2 = a.at(1).toList();
            EXPECT_LE(do2.at(0).toDouble(), meja + 1) << "a rule past the margin";
            if (!od.isEmpty() && od.at(0).toDouble() == do2.at(0).toDouble())
                dnoPravil = qMax(dnoPravil, do2.at(1).toDouble());
            else
                zadnjaCrta = qMax(zadnjaCrta, do2.at(1).toDouble());
        }
        predvajalnik.nastavi(z.ime, z.argument);
        if (z.vrsta == Metoda)
            predvajalnik.klici(z.ime, z.argument);
    }
    // The path is all there, in pieces one below the other.
    const QStringList t = besedila(pregled.at(1));
    EXPECT_TRUE(t.join("").contains(dolga)) << t.join("|").toStdString();
    EXPECT_TRUE(t.contains("C:\\RV\\RV.MDB"));
    // The column rules end at the rule under the last row.
    EXPECT_GT(dnoPravil, 0);
    EXPECT_LE(dnoPravil, zadnjaCrta + 10);
}

TEST_F(IzpisTest, PageRangePrintsOnlyTheAskedPages)
{
    zaposleni();
    auto i = izpis("POR_zapstrm", "POR_zapstrm.INI");
    i->okno.stranod = "2";
    i->okno.strando = "2";
    const QString pdf = pdfPot("POR_zapstrm_stran2.pdf");
    ASSERT_FALSE(vPdf(*i, pdf).napaka);
    const QStringList strani = stranePdf(pdf);
    ASSERT_EQ(strani.size(), 1);
    EXPECT_TRUE(strani.at(0).contains("Stran: 2"));
    EXPECT_FALSE(strani.at(0).contains("Stran: 1"));
    auto k = izpis("POR_zapstrm", "POR_zapstrm.INI");
    k->okno.strando = "1";
    ASSERT_FALSE(vPdf(*k, pdf).napaka);
    const QStringList prva = stranePdf(pdf);
    ASSERT_EQ(prva.size(), 1);
    EXPECT_TRUE(prva.at(0).contains("Stran: 1"));
    // The master loop stops once the last page asked for is reached; the closing body still prints.
    EXPECT_FALSE(prva.at(0).contains(u8("Stroškovno mesto: B")));
    EXPECT_TRUE(prva.at(0).contains("Skupaj vsi zaposleni"));
    // A number that is not one, left in the field, reads as page 1 only.
    auto j = izpis("POR_zapstrm", "POR_zapstrm.INI");
    j->okno.strando = "1";
    const auto pregled = vPregled(*j);
    EXPECT_EQ(pregled.size(), 2);
}

TEST_F(IzpisTest, ParametersKeepApostrophesAndDecimalPointsInSql)
{
    seja.cnRV->execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, brutolani) VALUES "
                       "('0001', 'O''Brien', 'Ana', 1, 1500.75), ('0002', 'O''Brien', 'Bor', 1, 1400), "
                       "('0003', 'Novak', 'Cene', 1, 3000)");
    auto i = lastni("par", "[RS]\nRSNUM=1\nSQL11=SELECT oznaka FROM sifzaposleni\n"
                           "SQL12=WHERE priimek=#P1# AND brutolani>#P2# ORDER BY #P3#\nCN1=CNRV\n"
                           "[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=1\nP1=Oznaka\nP1D=RS1.OZNAKA\n");
    i->PAR = {QVariant(), "O'Brien", 1400.5, "&oznaka"};
    const auto p = vPregled(*i);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(besedila(p.at(1)), (QStringList{"Oznaka", "0001"}));
}

// A parameter holding a NUL stops the run with a message about it, never with an error
// of a statement cut at the NUL.
TEST_F(IzpisTest, ParameterWithANulIsRefusedWithAMessage)
{
    seja.cnRV->execute("INSERT INTO sifzaposleni (oznaka, priimek, aktiven) VALUES ('0001', 'Novak', 1)");
    auto i = lastni("nul", "[RS]\nRSNUM=1\nSQL11=SELECT oznaka FROM sifzaposleni\n"
                           "SQL12=WHERE priimek=#P1# ORDER BY oznaka\nCN1=CNRV\n"
                           "[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=1\nP1=Oznaka\nP1D=RS1.OZNAKA\n");
    i->PAR = {QVariant(), QString("Novak") + QChar(0) + "x"};
    const auto izid = vPdf(*i, pdfPot("POR_nul.pdf"));
    ASSERT_TRUE(izid.napaka);
    EXPECT_TRUE(izid.opis.contains("NUL")) << izid.opis.toStdString();
    EXPECT_TRUE(stranePdf(pdfPot("POR_nul.pdf")).join("").trimmed().isEmpty());
}

TEST_F(IzpisTest, RecordsetsOfTheDefinition)
{
    seja.cnRV->execute("INSERT INTO sifzaposleni (oznaka, priimek, aktiven) VALUES ('0001', 'B', 1), "
                       "('0002', 'A', 1)");
    db::Recordset rs0;
    rs0.appendField("X", 202, 10);
    rs0.openFabricated();
    rs0.addNew();
    rs0.setValue("X", "klicatelj");
    rs0.update();
    struct Primer {
        const char *rs;
        QStringList natisnjeno;
        bool napaka;
    };
    const Primer primeri[] = {
        // The caller's recordset, named in small letters.
        {"RS1=rs0\nRSNUM=1\n[POLJA1]\nNP=1\nP1=H\nP1D=RS1.X\n", {"H", "klicatelj"}, false},
        // Lines joined with a blank, sorted by a parameter that goes in unquoted.
        {"RSNUM=1\nSQL11=SELECT priimek\nSQL12=FROM sifzaposleni\nCN1=CNRV\nRSSORT1=#P3#\n"
         "[POLJA1]\nNP=1\nP1=H\nP1D=RS1.PRIIMEK\n",
         {"H", "A", "B"},
         false},
        // A sort that cannot be applied leaves the query order.
        {"RSNUM=1\nSQL11=SELECT priimek FROM sifzaposleni ORDER BY oznaka\nCN1=CNRV\nRSSORT1=NIC\n"
         "[POLJA1]\nNP=1\nP1=H\nP1D=RS1.PRIIMEK\n",
         {"H", "B", "A"},
         false},
        // Connection names match exactly: "cnrv" is no connection.
        {"RSNUM=1\nSQL11=SELECT priimek FROM sifzaposleni\nCN1=cnrv\n[POLJA1]\nNP=1\nP1=H\nP1D=RS1.PRIIMEK\n",
         {},
         true},
        // A statement the database rejects ends the print with the message.
        {"RSNUM=1\nSQL11=SELECT nic FROM nikjer\nCN1=CNRV\n", {}, true},
    };
    for (const Primer &pr : primeri) {
        auto i = lastni("rs", QString("[RS]\n") + pr.rs + "\n[TELO]\nNRS=1\n[TELO1]\nRS=1\n");
        i->Rs0 = std::shared_ptr<db::Recordset>(std::shared_ptr<void>(), &rs0); // the test's own
        i->PAR = {QVariant(), QVariant(), QVariant(), "PRIIMEK ASC"};
        reporting::SnemalniCilj cilj;
        i->cilj = &cilj;
        i->vrstaIzhoda = "ZASLON";
        const auto izid = i->tiskobr();
        cilj.zakljuci();
        EXPECT_EQ(izid.napaka, pr.napaka) << pr.rs;
        if (!pr.napaka) {
            ASSERT_EQ(cilj.pregledStrani.size(), 2) << pr.rs;
            EXPECT_EQ(besedila(cilj.pregledStrani.at(1)), pr.natisnjeno) << pr.rs;
        } else {
            EXPECT_FALSE(izid.opis.isEmpty());
            EXPECT_TRUE(sporociloNapakeTiska(izid.opis).startsWith(u8("MED TISKOM JE PRIŠLO DO NAPAKE! ")));
        }
    }
}

TEST_F(IzpisTest, CancelStopsTheWholePrint)
{
    zaposleni();
    auto i =
        lastni("prekini", "[RS]\nRSNUM=1\nSQL11=SELECT oznaka FROM sifzaposleni\nCN1=CNRV\n"
                          "[TELO]\nNRS=2\n[TELO1]\nRS=1\n[TELO2]\nRS=1\n"
                          "[POLJA1]\nNP=1\nP1=H1\nP1D=RS1.OZNAKA\n[POLJA2]\nNP=1\nP1=H2\nP1D=RS1.OZNAKA\n");
    i->okno.kopij = "3";
    i->okno.zbrano = true;
    int pokazov = 0;
    // The operator cancels as soon as the first progress window shows; showing it
    // again for a later block must not bring the print back.
    i->napredekPokazi = [&](db::Recordset *, const QString &) {
        if (++pokazov == 1)
            i->preklic.zahtevaj();
    };
    const auto p = vPregled(*i);
    EXPECT_EQ(pokazov, 2);
    QStringList vse;
    for (int s = 1; s < p.size(); ++s)
        vse += besedila(p.at(s));
    EXPECT_EQ(vse, (QStringList{"H1", "H2"}));

    // Three collated copies to PDF without a cancel: three passes.
    auto j =
        lastni("prekini", "[RS]\nRSNUM=1\nSQL11=SELECT oznaka FROM sifzaposleni WHERE oznaka='0001'\n"
                          "CN1=CNRV\n[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=1\nP1=H1\nP1D=RS1.OZNAKA\n");
    j->okno.kopij = "3";
    j->okno.zbrano = true;
    ASSERT_FALSE(vPdf(*j, pdfPot("kopije.pdf")).napaka);
    EXPECT_EQ(stranePdf(pdfPot("kopije.pdf")).size(), 3);
    // Kopij 0 prints nothing.
    j->okno.kopij = "0";
    EXPECT_EQ(vPregled(*j).size(), 1);
}

TEST_F(IzpisTest, DocumentWithPositionedLinesAndPicture)
{
    zaposleni();
    PAR = {QVariant(), "& oznaka<='0002'"};
    auto i = izpis("DOK_potrdilo", "DOK_potrdilo.INI");
    const auto p = vPregled(*i);
    ASSERT_EQ(p.size(), 3); // one page per employee
    const auto &stran = p.at(1);
    int slik = 0;
    for (const auto &z : stran) {
        if (z.ime == "PaintPicture") {
            ++slik;
            const QVariantList a = z.argument.toList();
            EXPECT_TRUE(a.at(0).toString().endsWith("LOGO.PNG"));
            EXPECT_EQ(a.at(1).toDouble(), 0);
            EXPECT_EQ(a.at(3).toDouble(), 40 * 56.7);
        }
    }
    EXPECT_EQ(slik, 1);
    const QStringList t = besedila(stran);
    EXPECT_TRUE(t.contains("POTRDILO O ZAPOSLITVI"));
    EXPECT_TRUE(t.contains(u8("Priimek1 Špela")));
    EXPECT_TRUE(t.contains("Podjetje d.o.o."));
    EXPECT_TRUE(t.contains("Ljubljana, 15.03.2024"));
    EXPECT_TRUE(besedila(p.at(2)).contains(u8("Priimek2 Špela")));
    // The title is centred on 85 mm.
    for (qsizetype k = 1; k < stran.size(); ++k) {
        if (stran.at(k).argument.toString() == "POTRDILO O ZAPOSLITVI") {
            EXPECT_LT(stran.at(k - 1).argument.toDouble(), 85 * 56.7);
        }
    }

    auto j = izpis("DOK_potrdilo", "DOK_potrdilo.INI");
    ASSERT_FALSE(vPdf(*j, pdfPot("DOK_potrdilo.pdf")).napaka);
    const QStringList strani = stranePdf(pdfPot("DOK_potrdilo.pdf"));
    ASSERT_EQ(strani.size(), 2);
    EXPECT_TRUE(strani.at(1).contains(u8("Priimek2 Špela")));
}

// A heading's placeholder never reaches paper: without the company record or a
// parameter's value it prints as nothing, the company as it stands when the
// print starts, and a "#" of the text itself stays.
TEST_F(IzpisTest, HeadingPlaceholdersWithoutAValuePrintAsNothing)
{
    const QString def =
        u8("[GLAVA]\nT1=Podjetje: #NAZIV#, #KRAJ#\nT1P=0,0\nT2=Izplačilo: #P3# konec\nT2P=0,5\n"
           "T3=Ni stolpca: #NIMAJO# konec\nT3P=0,10\nT4=Št. #1 in #2# ostane\nT4P=0,15\n");
    PAR = {QVariant(), QVariant(), QVariant(), QVariant(QMetaType(QMetaType::QString))};
    struct Primer {
        const char *sql;
        const char *podjetje;
    } primeri[] = {
        {"UPDATE maticni SET Naziv='Novo ime d.o.o.'", "Podjetje: Novo ime d.o.o., Ljubljana"},
        {"DELETE FROM maticni", "Podjetje: ,"},
    };
    for (const Primer &p : primeri) {
        auto i = lastni("glava", def);
        i->naloziMaticni();
        // Changed after the window loaded the company: the print takes it as it is now.
        seja.cnZub->execute(p.sql);
        ASSERT_FALSE(vPdf(*i, pdfPot("POR_glava.pdf")).napaka);
        const QStringList strani = stranePdf(pdfPot("POR_glava.pdf"));
        ASSERT_EQ(strani.size(), 1);
        const QString t = strani.at(0).simplified();
        EXPECT_FALSE(t.contains("#NAZIV#") || t.contains("#KRAJ#") || t.contains("#P3#") ||
                     t.contains("#NIMAJO#"))
            << t.toStdString();
        EXPECT_TRUE(t.contains(u8(p.podjetje))) << t.toStdString();
        EXPECT_TRUE(t.contains(u8("Izplačilo: konec"))) << t.toStdString();
        EXPECT_TRUE(t.contains("Ni stolpca: konec")) << t.toStdString();
        EXPECT_TRUE(t.contains(u8("Št. #1 in #2# ostane"))) << t.toStdString();
    }
}

TEST_F(IzpisTest, FontSpecifications)
{
    auto i = lastni("f", "[RS]\n");
    reporting::SnemalniCilj cilj;
    i->cilj = &cilj;
    struct Primer {
        const char *spec;
        double faktor;
        QString ime;
        double velikost;
        bool krepko, podcrtano;
    };
    const Primer primeri[] = {
        {"Arial,*1.5,NB", 1, "Arial", 15, true, false}, {"Arial,*1.5,NB", 0.8, "Arial", 12, true, false},
        {",-1", 1, "Courier New", 9, true, true},       {",abc", 1, "Courier New", 10, true, true},
        {",0", 1, "Courier New", 10, true, true},       {"Times,+2,N", 1, "Times", 12, false, false},
    };
    for (const Primer &pr : primeri) {
        cilj.pisava = QFont("Courier New", 10);
        cilj.pisava.setBold(true);
        cilj.pisava.setUnderline(true);
        cilj.tekoci.clear();
        i->NOVIFONT(pr.spec, pr.faktor);
        EXPECT_EQ(cilj.pisava.family(), pr.ime) << pr.spec;
        EXPECT_DOUBLE_EQ(cilj.pisava.pointSizeF(), pr.velikost) << pr.spec;
        EXPECT_EQ(cilj.pisava.bold(), pr.krepko) << pr.spec;
        EXPECT_EQ(cilj.pisava.underline(), pr.podcrtano) << pr.spec;
        EXPECT_EQ(cilj.tekoci.back(), (ZapisRisanja{"Font.Charset", Lastnost, 238})) << pr.spec;
    }
}

// One engine runs one definition after another: the second prints its own column headings, columns,
// fields font and page-end rule, not what was read from the first (the same count of columns).
TEST_F(IzpisTest, ASecondDefinitionOnTheSameEnginePrintsItsOwnColumnsAndFont)
{
    zaposleni();
    const QString rs = "[RS]\nRSNUM=1\nSQL11=SELECT oznaka, priimek FROM sifzaposleni WHERE strm='B' "
                       "ORDER BY oznaka\nCN1=CNRV\n[TELO]\nNRS=1\n";
    auto i = lastni("prvi", rs + "[TELO1]\nRS=1\nKONEC_STRANI=4\n[POLJA1]\nPX=0\nNP=1\nPF=Arial,9\n"
                                 "P1=\"Sifra prvega\"\nP1D=RS1.OZNAKA\n");
    struct Izpisano {
        QStringList besedila, pisave; // the texts, and the font of each column heading
    };
    auto izpisi = [&] {
        Izpisano r;
        QString ime, velikost;
        for (const auto &stran : vPregled(*i)) {
            r.besedila += besedila(stran);
            for (const auto &z : stran) {
                if (z.ime == "FontName")
                    ime = z.argument.toString();
                else if (z.ime == "FontSize")
                    velikost = z.argument.toString();
                else if (z.ime.startsWith("Print") &&
                         z.argument.toString().contains(QRegularExpression("prvega|drugega")))
                    r.pisave << ime + ", " + velikost;
            }
        }
        return r;
    };
    const Izpisano prvi = izpisi();
    EXPECT_TRUE(prvi.besedila.contains("Sifra prvega"));
    EXPECT_TRUE(prvi.besedila.contains("0121")) << prvi.besedila.join('|').toStdString();
    ASSERT_FALSE(prvi.pisave.isEmpty());
    EXPECT_EQ(prvi.pisave.first(), "Arial, 9");

    i->nastaviDefinicijo(definicija("POR_drugi.INI", rs + "[TELO1]\nRS=1\nKONEC_STRANI=40\n[POLJA1]\nPX=0\n"
                                                          "NP=1\nPF=Courier New,12\n"
                                                          "P1=\"Priimek drugega\"\nP1D=RS1.PRIIMEK\n"));
    const Izpisano drugi = izpisi();
    EXPECT_TRUE(drugi.besedila.contains("Priimek drugega"));
    EXPECT_FALSE(drugi.besedila.contains("Sifra prvega"));
    EXPECT_TRUE(drugi.besedila.contains("Priimek121")) << drugi.besedila.join('|').toStdString();
    EXPECT_FALSE(drugi.besedila.contains("0121"));
    ASSERT_FALSE(drugi.pisave.isEmpty());
    EXPECT_EQ(drugi.pisave.first(), "Courier New, 12") << drugi.pisave.join('|').toStdString();
}

TEST_F(IzpisTest, EmptyMasterRecordsetPrintsNothing)
{
    auto i = lastni("prazno", "[RS]\nRS(0)=LOOP\nSQL01=SELECT oznaka FROM sifzaposleni\nCN0=CNRV\n"
                              "[GLAVA]\nT1=Glava\n[TELO]\nNRS=1\n[TELO1]\nEOF=DA\n");
    EXPECT_EQ(vPregled(*i).size(), 1);
    EXPECT_FALSE(vPdf(*i, pdfPot("prazno.pdf")).napaka);
}

// A run reads its record sets under one read of the file and lets it go when it ends, however
// it ends: the company file is not left holding a read (nor a transaction) after a print.
TEST_F(IzpisTest, ARunReadsUnderOneReadAndLetsItGoAtItsEnd)
{
    zaposleni();
    const bool datoteka = !sqlServer;
    auto i = lastni("branje", "[RS]\nRSNUM=1\nSQL11=SELECT oznaka FROM sifzaposleni\nCN1=CNRV\n"
                              "[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=1\nP1=H1\nP1D=RS1.OZNAKA\n");
    bool bral = false;
    i->napredekPokazi = [&](db::Recordset *, const QString &) { bral = bral || seja.cnRV->bere(); };
    ASSERT_FALSE(vPdf(*i, pdfPot("branje.pdf")).napaka);
    EXPECT_EQ(bral, datoteka);
    EXPECT_FALSE(seja.cnRV->bere());
    if (datoteka) {
        EXPECT_NE(sqlite3_get_autocommit(seja.cnRV->sqliteHandle()), 0);
    }

    // A run that fails halfway lets its read go too.
    auto j = lastni("branje", "[RS]\nRSNUM=2\nSQL11=SELECT oznaka FROM sifzaposleni\nCN1=CNRV\n"
                              "SQL12=SELECT ni_stolpca FROM sifzaposleni\nCN2=CNRV\n"
                              "[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=1\nP1=H1\nP1D=RS1.OZNAKA\n");
    EXPECT_TRUE(vPdf(*j, pdfPot("branje2.pdf")).napaka);
    EXPECT_FALSE(seja.cnRV->bere());
    if (datoteka) {
        EXPECT_NE(sqlite3_get_autocommit(seja.cnRV->sqliteHandle()), 0);
    }
}

// A list read by one statement and printed for long does not keep the file locked for reading while it
// prints: past a tenth of a second the read is let go between rows, so another user's commit gets in.
TEST_F(IzpisTest, ALongListLetsItsReadGoBetweenRows)
{
    zaposleni();
    if (sqlServer)
        GTEST_SKIP() << "no read of a file on SQL Server";
    auto i =
        lastni("branje", "[RS]\nRSNUM=1\nSQL11=SELECT oznaka FROM sifzaposleni ORDER BY oznaka\nCN1=CNRV\n"
                         "[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=1\nP1=H1\nP1D=RS1.OZNAKA\n");
    sqlite3 *h = seja.cnRV->sqliteHandle();
    int strani = 0, zaklenjenih = 0, prostih = 0;
    i->napredekBesedilo = [&](const QString &) {
        // The first page takes its time; on the pages after it no read may be held any more.
        if (++strani == 1)
            QThread::msleep(150);
        else
            ++(sqlite3_txn_state(h, nullptr) == SQLITE_TXN_NONE ? prostih : zaklenjenih);
    };
    ASSERT_FALSE(vPdf(*i, pdfPot("branje3.pdf")).napaka);
    ASSERT_GE(strani, 2);
    EXPECT_EQ(zaklenjenih, 0);
    EXPECT_GT(prostih, 0);
}

} // namespace

namespace
{

class SlikeInRtfTest : public testrep::IzpisFixture
{
};

TEST_F(SlikeInRtfTest, RichTextRunsOverPagesWithoutThePageFooter)
{
    QString besedilo = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int i = 1; i <= 150; ++i)
        besedilo += QString("Odstavek %1 besedila, ki se lomi \\'e8ez strani.\\par ").arg(i);
    besedilo += "}";
    const PostavitevRtf cel = postaviRtf(besedilo, 9000, 0, 1e9);
    EXPECT_GT(cel.visina, 150 * 200) << cel.visina;
    PAR = {QVariant(), besedilo};
    QFile f(dir.filePath("POR_rtf.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[GLAVA]\r\nT1=Glava\r\n[TELO]\r\nNRS=0\r\nT1=\r\nT1V=PAR(1),RTF\r\n[KONEC_STRANI]\r\nT1=noga\r\n");
    f.close();
    Izpis i(seja);
    i.PAR = PAR;
    i.ImeIzpisa = "POR_rtf";
    i.nastaviDefinicijo(dir.filePath("POR_rtf.INI"));
    const auto p = vPregled(i);
    ASSERT_GE(p.size(), 3);
    int noge = 0, prejsnji = 0;
    for (int s = 1; s < p.size(); ++s) {
        noge += besedila(p.at(s)).count("noga");
        EXPECT_EQ(besedila(p.at(s)).count("Glava"), 1) << "page " << s;
        int rtfZapisov = 0;
        for (const auto &z : p.at(s)) {
            if (z.ime != "RTF")
                continue;
            ++rtfZapisov;
            const QVariantList a = z.argument.toList();
            ASSERT_EQ(a.size(), 11);
            EXPECT_EQ(a.at(9).toInt(), prejsnji) << "page " << s;
            prejsnji = a.at(10).toInt();
        }
        EXPECT_EQ(rtfZapisov, 1) << "page " << s;
    }
    EXPECT_EQ(prejsnji, -1); // the last page drew the text to its end
    EXPECT_EQ(noge, 1);      // only the end of the body, not the breaks inside the text

    // The same run on paper: every paragraph once.
    const QString pdf = pdfPot("rtf.pdf");
    ASSERT_FALSE(vPdf(i, pdf).napaka);
    const QString vse = stranePdf(pdf).join("\n");
    for (int k : {1, 75, 150})
        EXPECT_EQ(vse.count(QString("Odstavek %1 besedila").arg(k)), 1) << k;
}

// A picture line sets and records the positions its list gives: without a third item
// the horizontal position is neither set nor recorded.
TEST_F(SlikeInRtfTest, PictureListSetsOnlyThePositionsItGives)
{
    QImage slika(40, 20, QImage::Format_RGB32);
    slika.fill(Qt::red);
    ASSERT_TRUE(slika.save(dir.filePath("FIRMAC.BMP"), "BMP"));
    struct Primer {
        const char *vrstica;
        QStringList polozaji; // the position records between the line's start and its picture
    };
    const Primer primeri[] = {
        {"FIRMAC.BMP,10", {"Currenty"}},
        {"FIRMAC.BMP,10,20", {"Currenty", "CurrentX"}},
        {"FIRMAC.BMP,,20", {"Currenty", "CurrentX"}},
        {"FIRMAC.BMP", {}},
    };
    for (const Primer &pr : primeri) {
        QFile f(dir.filePath("POR_slika.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[GLAVA]\r\nT1=Pred\r\nI2=") + pr.vrstica + "\r\n");
        f.close();
        Izpis i(seja);
        i.ImeIzpisa = "POR_slika";
        i.nastaviDefinicijo(dir.filePath("POR_slika.INI"));
        i.okno.tiskalnik = "Laser";
        const auto p = vPregled(i);
        ASSERT_EQ(p.size(), 2) << pr.vrstica;
        QStringList polozaji;
        bool poBesedilu = false;
        for (const auto &z : p.at(1)) {
            if (z.ime.startsWith("Print") && z.argument.toString() == "Pred")
                poBesedilu = true;
            else if (z.ime == "PaintPicture")
                break;
            else if (poBesedilu && (z.ime == "Currenty" || z.ime == "CurrentX"))
                polozaji << z.ime;
        }
        EXPECT_EQ(polozaji, pr.polozaji) << pr.vrstica;
    }
}

TEST_F(SlikeInRtfTest, LetterheadOfAFaxOrPdfPrinterAndHeadingsOverColumns)
{
    QImage slika(40, 20, QImage::Format_RGB32);
    slika.fill(Qt::blue);
    ASSERT_TRUE(slika.save(dir.filePath("FIRMAC.BMP"), "BMP"));
    ASSERT_TRUE(slika.save(dir.filePath("FIRMAFAX.JPG"), "JPG"));
    QFile f(dir.filePath("POR_glava.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GLAVA]\r\nI1=FIRMAC.BMP,10,20\r\nI2=FIRMAC.BMP\r\nI3=NI.JPG,5,5\r\nI4=FIRMAC.BMP,,20\r\n"
            "[TELO]\r\nNRS=1\r\n[TELO1]\r\nRS=0\r\n"
            "[POLJA1]\r\nNP=3\r\nP1=Prvi stolpec\r\nP2=Drugi\r\nP3=Tretji\r\ngltext1=0,Skupaj,1,2,3,1,-\r\n");
    f.close();
    struct Primer {
        const char *tiskalnik;
        const char *datoteka;
    };
    for (const Primer &pr :
         {Primer{"Moj fax", "FIRMAFAX.JPG"}, Primer{"PDF", "FIRMAFAX.JPG"}, Primer{"Laser", "FIRMAC.BMP"}}) {
        Izpis i(seja);
        i.ImeIzpisa = "POR_glava";
        i.nastaviDefinicijo(dir.filePath("POR_glava.INI"));
        i.okno.tiskalnik = pr.tiskalnik;
        const auto p = vPregled(i);
        ASSERT_EQ(p.size(), 2);
        QList<QVariantList> slike;
        for (const auto &z : p.at(1))
            if (z.ime == "PaintPicture")
                slike << z.argument.toList();
        ASSERT_EQ(slike.size(), 3) << pr.tiskalnik; // a file that exists nowhere draws nothing
        EXPECT_TRUE(slike.at(0).at(0).toString().endsWith(pr.datoteka)) << pr.tiskalnik;
        EXPECT_EQ(slike.at(0).at(1).toDouble(), 1134);
        EXPECT_EQ(slike.at(0).at(2).toDouble(), 567);
        EXPECT_EQ(slike.at(1).size(), 3); // its own size, at the current position
        EXPECT_EQ(slike.at(2).at(1).toDouble(), 1134);
        EXPECT_EQ(slike.at(2).at(2).toDouble(), slike.at(1).at(2).toDouble()); // Y kept
        // The heading over columns 2 and 3, padded and ruled.
        bool naslov = false, crta = false;
        for (qsizetype k = 0; k < p.at(1).size(); ++k) {
            const auto &z = p.at(1).at(k);
            if (z.ime == "Print" && z.argument.toString().trimmed() == "Skupaj") {
                naslov = z.argument.toString().startsWith(' ');
                crta = k + 2 < p.at(1).size() && p.at(1).at(k + 2).ime == "Line";
            }
        }
        EXPECT_TRUE(naslov);
        EXPECT_TRUE(crta);
    }
}

} // namespace

namespace
{

class IzvozCsvTest : public testrep::IzpisFixture
{
protected:
    std::unique_ptr<Izpis> definicija(const QString &besedilo, const QString &cp = QString())
    {
        QString t = besedilo;
        t.replace("\n", "\r\n");
        QFile f(dir.filePath("POR_csv.INI"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zubs::encodeWindows1250(t));
        f.close();
        auto i = std::make_unique<Izpis>(seja);
        i->PAR = PAR;
        i->ImeIzpisa = "POR_csv";
        i->nastaviDefinicijo(dir.filePath("POR_csv.INI"));
        i->kodnaStran = cp;
        return i;
    }
    QByteArray beri(const QString &ime)
    {
        QFile f(dir.filePath(ime));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ni>");
    }
    const QString osnova =
        "[GLAVA]\nT1=Seznam #P1#\nT2=   \nT3=\"Datum: \"\nT3V=PAR(2),dd.mm.yyyy\n"
        "[RS]\nRSNUM=1\nSQL11=SELECT oznaka, priimek, ime, brutolani, aktiven FROM sifzaposleni\n"
        "SQL12=ORDER BY oznaka\nCN1=CNRV\n[TELO]\nNRS=1\n[TELO1]\nRS=1\n"
        "[POLJA1]\nNP=4\nP1=Šifra\nP2=Priimek','in ime\nP3=Bruto\nP4=Aktiven\n"
        "P1D=RS1.OZNAKA\nP2D=RS1.PRIIMEK\nP3D=RS1.BRUTOLANI,\"#,##0.00\",S2\n"
        "P4D=RS1.AKTIVEN,BOOL,DA,NE\n";
};

// Zeros of a field's format pad the number, as "RS1.F1,000" and "RS1.F,0000" ask.
TEST_F(IzvozCsvTest, ZerosOfAFieldFormatPad)
{
    seja.cnRV->execute("INSERT INTO sifzaposleni (oznaka, priimek, aktiven, brutolani) VALUES "
                       "('0001', 'A', 1, 7), ('0002', 'B', 1, 12345), ('0003', 'C', 1, -7.5)");
    auto i = definicija("[RS]\nRSNUM=1\nSQL11=SELECT brutolani FROM sifzaposleni ORDER BY oznaka\nCN1=CNRV\n"
                        "[TELO]\nNRS=1\n[TELO1]\nRS=1\n[POLJA1]\nNP=3\nP1=A\nP2=B\nP3=C\n"
                        "P1D=RS1.BRUTOLANI,000\nP2D=RS1.BRUTOLANI,0000\nP3D=RS1.BRUTOLANI,000.00\n");
    Izvoz izvoz(*i);
    ASSERT_TRUE(izvoz.csv_izpis(dir.filePath("nicle.csv")).zapisano);
    EXPECT_EQ(beri("nicle.csv"), QByteArray("A;B;C\r\n007;0007;007,00\r\n12345;12345;12345,00\r\n"
                                            "-008;-0008;-007,50\r\n"));
}

TEST_F(IzvozCsvTest, LinesOfHeadingsTitlesAndRecords)
{
    seja.cnRV->execute("INSERT INTO sifzaposleni (oznaka, priimek, aktiven, brutolani) VALUES "
                       "('0001', 'Kos; \"Mali\"', -1, 1234.5), ('0002', 'Čuk', 0, 1000000)");
    PAR = {QVariant(), "zaposlenih", QDate(2024, 3, 31)};
    struct Primer {
        const char *cp;
        int kopij;
        bool brezPostavk;
        QByteArray pricakovano;
    };
    const QByteArray glava = zubs::encodeWindows1250(u8("Seznam zaposlenih\r\nDatum: 31.03.2024\r\n"
                                                        "Šifra;Priimek in ime;Bruto;Aktiven\r\n"));
    const Primer primeri[] = {
        {"", 1, false,
         glava + zubs::encodeWindows1250(u8("\"0001\";\"Kos; \"\"Mali\"\"\";1.234,50;DA\r\n"
                                            "\"0002\";\"Čuk\";1.000.000,00;NE\r\n"))},
        {"SCZ", 1, false,
         "Seznam zaposlenih\r\nDatum: 31.03.2024\r\nSifra;Priimek in ime;Bruto;Aktiven\r\n"
         "0001;\"Kos, \"\"Mali\"\"\";1.234,50;DA\r\n0002;Cuk;1.000.000,00;NE\r\n"},
        {"", 0, false, ""},
        {"", 1, true, glava + ";;;\r\n;;;\r\n"},
    };
    for (const Primer &pr : primeri) {
        auto i = definicija(osnova, pr.cp);
        i->okno.kopij = QString::number(pr.kopij);
        i->DOKBREZPOSTAVK = pr.brezPostavk;
        Izvoz izvoz(*i);
        const auto izid = izvoz.csv_izpis(dir.filePath("izvoz.csv"));
        EXPECT_TRUE(izid.zapisano) << pr.cp;
        EXPECT_EQ(beri("izvoz.csv"), pr.pricakovano) << pr.cp << " " << pr.kopij;
    }
    // Two copies: every line twice in a row.
    auto i = definicija(osnova);
    i->okno.kopij = "2";
    Izvoz(*i).csv_izpis(dir.filePath("dve.csv"));
    EXPECT_EQ(beri("dve.csv").count("Seznam zaposlenih"), 2);
    EXPECT_EQ(beri("dve.csv").count("\"0002\""), 2);
}

TEST_F(IzvozCsvTest, FailedOrCancelledExportLeavesTheEarlierFile)
{
    zaposleni();
    QFile f(dir.filePath("star.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("staro\r\n");
    f.close();
    // An error of the run: reported, the earlier file as it was.
    auto napacna =
        definicija("[RS]\nRSNUM=1\nSQL11=SELECT nic FROM nikjer\nCN1=CNRV\n[TELO]\nNRS=1\n[TELO1]\nRS=1\n");
    const auto izid = Izvoz(*napacna).csv_izpis(dir.filePath("star.csv"));
    EXPECT_FALSE(izid.opravljeno());
    EXPECT_FALSE(izid.zapisano);
    EXPECT_EQ(beri("star.csv"), "staro\r\n");
    // A cancel in the progress window: nothing is written, whatever blocks follow.
    QString dva = osnova;
    dva.replace("[TELO]\nNRS=1", "[TELO]\nNRS=2");
    auto i = definicija(dva + "[TELO2]\nRS=1\n[POLJA2]\nNP=1\nP1=X\nP1D=RS1.OZNAKA\n");
    int pokazov = 0;
    i->napredekPokazi = [&](db::Recordset *, const QString &) {
        if (++pokazov == 1)
            i->preklic.zahtevaj();
    };
    const auto prekinjen = Izvoz(*i).csv_izpis(dir.filePath("star.csv"));
    EXPECT_FALSE(prekinjen.zapisano);
    EXPECT_EQ(beri("star.csv"), "staro\r\n");
    EXPECT_EQ(pokazov, 2);
}

} // namespace

namespace
{

class IzvozPreglednicaTest : public IzvozCsvTest
{
protected:
    static QString izZipa(const QString &zip, const QString &del)
    {
        QProcess p;
        p.start("unzip", {"-p", zip, del});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(IzvozPreglednicaTest, HeadingSheetTitlesAndCellsByTheirFormat)
{
    seja.cnRV->execute("INSERT INTO sifzaposleni (oznaka, priimek, aktiven, brutolani) VALUES "
                       "('0001', 'Kos', -1, 1234.5), ('0002', 'Cuk', 0, 1000000)");
    PAR = {QVariant(), "zaposlenih", QDate(2024, 3, 31)};
    auto i = definicija(osnova);
    Izvoz izvoz(*i);
    const QString pot = dir.filePath("izvoz.xlsx");
    const auto izid = izvoz.xls_izpis(pot, "Seznam/zaposlenih.2024");
    ASSERT_TRUE(izid.zapisano) << izid.besedilo().toStdString();
    ASSERT_EQ(izvoz.listi().size(), 2); // the workbook's first sheet, then the heading's own
    const auto &list = izvoz.listi().at(1).vrstice;
    EXPECT_EQ(list.value(2).value(1).vrednost, "Seznam zaposlenih");
    EXPECT_EQ(list.value(3).value(1).vrednost, "Datum: 31.03.2024");
    EXPECT_EQ(list.value(4).value(2).vrednost, "Priimek\nin ime");
    EXPECT_TRUE(list.value(4).value(2).krepko);
    EXPECT_EQ(list.value(5).value(1).vrednost, "0001"); // text: the leading zeros stay
    EXPECT_EQ(list.value(5).value(1).oblika, "@");
    EXPECT_EQ(list.value(5).value(3).vrednost, 1234.5);
    EXPECT_EQ(list.value(5).value(3).oblika, "#,##0.00");
    EXPECT_EQ(list.value(5).value(4).vrednost, "DA");
    EXPECT_EQ(list.value(6).value(4).vrednost, "NE");
    // Read back from the file: the active sheet takes the variant's cleaned name.
    const QString knjiga = izZipa(pot, "xl/workbook.xml");
    EXPECT_TRUE(knjiga.contains("name=\"Seznam_zaposlenih_2024\"")) << knjiga.toStdString();
    EXPECT_TRUE(izZipa(pot, "xl/sharedStrings.xml").contains("Seznam zaposlenih"));
    EXPECT_TRUE(izZipa(pot, "xl/worksheets/sheet2.xml").contains("<v>1234.5</v>"));

    // A run that fails writes nothing and leaves the earlier workbook.
    const QByteArray prej = beri("izvoz.xlsx");
    auto napacna =
        definicija("[RS]\nRSNUM=1\nSQL11=SELECT nic FROM nikjer\nCN1=CNRV\n[TELO]\nNRS=1\n[TELO1]\nRS=1\n");
    const auto slab = Izvoz(*napacna).xls_izpis(pot, "x");
    EXPECT_FALSE(slab.opravljeno());
    EXPECT_EQ(beri("izvoz.xlsx"), prej);
}

} // namespace

namespace
{

class SirokaTabelaTest : public testrep::IzpisFixture
{
protected:
    // The layout of a definition alone: no database is asked.
    void SetUp() override
    {
        IzpisFixture::SetUp();
        testsupport::NacinSqlServer::suitaBrezStavkov();
    }
};

TEST_F(SirokaTabelaTest, WideTableKeepsItsWidthPastSixteenBits)
{
    QString def = "[POLJA1]\r\nNP=12\r\nPF=Arial,10\r\n";
    for (int i = 1; i <= 12; ++i)
        def += QString("P%1=\"Stolpec %1%2\"\r\n").arg(i).arg(QString(60, u'x'));
    QFile f(dir.filePath("POR_siroka.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(def.toLatin1());
    f.close();
    Izpis i(seja);
    i.nastaviDefinicijo(dir.filePath("POR_siroka.INI"));
    SnemalniCilj cilj;
    i.cilj = &cilj;
    i.telo().DOKPostaviSirine("POLJA1");
    double vsota = 0;
    for (double s : i.telo().sirine) {
        EXPECT_GT(s, 3000);
        vsota += s + i.telo().razmik;
    }
    EXPECT_GT(i.telo().desniRob, 32767);
    EXPECT_DOUBLE_EQ(i.telo().desniRob, vsota - i.telo().razmik);
}

} // namespace

namespace
{

class SkupineTest : public testrep::IzpisFixture
{
};

TEST_F(SkupineTest, ChapterRowsPrintAsTableRowsWithTotals)
{
    zaposleni();
    seja.cnRV->execute("UPDATE sifzaposleni SET strm='B2' WHERE oznaka IN ('0121', '0122')");
    QFile f(dir.filePath("POR_grupe.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[RS]\r\nRSNUM=1\r\nSQL11=SHAPE {SELECT DISTINCT strm FROM sifzaposleni WHERE strm LIKE 'B%' "
            "ORDER BY strm}\r\n"
            "SQL12=APPEND ({SELECT strm, oznaka, brutolani FROM sifzaposleni WHERE aktiven<>0 AND "
            "oznaka<='0123'}\r\n"
            "SQL13=RELATE strm TO strm) AS zap\r\nCN1=CNRVSHAPE\r\n"
            "[TELO]\r\nNRS=1\r\n[TELO1]\r\nRS=1\r\nGRUPA1=zap\r\n"
            "[KONEC_GRUPE1]\r\nT1=-- konec skupine\r\n"
            "[POLJA1]\r\nNP=3\r\nP1=Strm\r\nP2=Oznaka\r\nP3=Bruto\r\nP1D=RS1.STRM\r\nP2D=RSG.OZNAKA\r\n"
            "P3D=RSG.BRUTOLANI,\" #,##0.00\",S\r\n");
    f.close();
    Izpis i(seja);
    i.ImeIzpisa = "POR_grupe";
    i.nastaviDefinicijo(dir.filePath("POR_grupe.INI"));
    const auto p = vPregled(i);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(besedila(p.at(1)),
              (QStringList{"Strm", "Oznaka", "Bruto", "B", "0123", "2.000,50", "-- konec skupine", "B2",
                           "0121", "2.000,50", "B2", "0122", "2.000,50", "-- konec skupine", "6.001,50"}));
}

} // namespace
