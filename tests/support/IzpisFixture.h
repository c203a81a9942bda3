#pragma once
// A company for the report engine's tests: a payroll file with employees and
// a usage log, a code-list file with the company record, the shipped report
// definitions of the program folder, and the session installed as current.

#include "Izpis.h"
#include "NacinSqlServer.h"
#include "Paths.h"
#include "PdfStrani.h"
#include "Session.h"
#include "Slike.h"
#include "TempCompany.h"
#include "Tiskalniki.h"
#include "db/Connection.h"
#include "ui/Sporocilo.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testrep
{

inline QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

class IzpisFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        paths::setWindowsFolder(dir.filePath("win"));
        QDir().mkpath(dir.filePath("win"));
        testsupport::createDatabase(
            dir.filePath("RV.MDB"),
            {"CREATE TABLE sifzaposleni (oznaka TEXT(6) COLLATE SL NOT NULL, Ident INTEGER PRIMARY KEY "
             "AUTOINCREMENT, priimek TEXT(30) COLLATE SL, ime TEXT(30) COLLATE SL, aktiven YESNO, ulica "
             "TEXT(30) "
             "COLLATE SL, posta TEXT(10) COLLATE SL, kraj TEXT(30) COLLATE SL, strm TEXT(10) COLLATE SL, "
             "brutolani CURRENCY)",
             "CREATE TABLE ulog (KLJUC INTEGER PRIMARY KEY AUTOINCREMENT, uporabnik TEXT(50) COLLATE SL, "
             "datum_vstopa DATETIME, odprta_baza TEXT(255) COLLATE SL, datum_izstopa DATETIME)"});
        testsupport::createDatabase(
            dir.filePath("ZUBSIF.MDB"),
            {"CREATE TABLE maticni (Naziv TEXT(50) COLLATE SL, Naslov TEXT(50) COLLATE SL, "
             "posta TEXT(10) COLLATE SL, kraj TEXT(30) COLLATE SL)",
             "INSERT INTO maticni VALUES ('Podjetje d.o.o.', 'Glavna 1', '1000', "
             "'Ljubljana')"});
        seja.cnRV = std::make_shared<db::Connection>();
        seja.cnRV->openFile(dir.filePath("RV.MDB"));
        seja.cnRVshape = seja.cnRV;
        seja.cnZub = std::make_shared<db::Connection>();
        seja.cnZub->openFile(dir.filePath("ZUBSIF.MDB"));
        seja.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
        seja.delovniImenik = dir.path() + "/";
        rv::sporocilo::pocistiZgodovino();
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
        QDir().mkpath(testpomoc::slike());
        // RV_SQLSERVER=1: the company's databases on SQL Server, through the tests' stand-in.
        if (testsupport::nacinSqlServer())
            sqlServer = std::make_unique<testsupport::NacinSqlServer>(seja);
    }
    void TearDown() override
    {
        rv::sporocilo::ponastaviScenarij();
        sqlServer.reset();
        seja.closeConnections();
    }
    std::unique_ptr<testsupport::NacinSqlServer> sqlServer;
    // The parameters a report made by the fixture is handed.
    QVariantList PAR = QVariantList(4);

    // Employees: cost centre A with 120, B with 30, five without a cost centre, one inactive.
    void zaposleni()
    {
        seja.cnRV->beginTrans();
        int n = 0;
        auto dodaj = [&](const QVariant &strm, bool aktiven, double bruto) {
            ++n;
            seja.cnRV->execute("INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, ulica, posta, kraj, "
                               "strm, brutolani) VALUES (?, ?, ?, ?, 'Cesta 5', '2000', 'Maribor', ?, ?)",
                               {QString("%1").arg(n, 4, 10, QChar('0')), QString("Priimek%1").arg(n),
                                u8("Špela"), aktiven ? 1 : 0, strm, bruto});
        };
        for (int i = 0; i < 120; ++i)
            dodaj("A", true, 1000.005);
        for (int i = 0; i < 30; ++i)
            dodaj("B", true, 2000.5);
        for (int i = 0; i < 5; ++i)
            dodaj(QVariant(), true, 100);
        dodaj("A", false, 99999);
        seja.cnRV->commitTrans();
    }

    std::unique_ptr<reporting::Izpis> izpis(const QString &ime, const QString &datoteka)
    {
        auto i = std::make_unique<reporting::Izpis>(seja);
        i->PAR = PAR;
        i->ImeIzpisa = ime;
        i->nastaviDefinicijo(seja.potIzpisi + datoteka);
        i->naloziMaticni();
        i->okno.tiskalnik = "PDF";
        i->ura = [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 30)); };
        return i;
    }

    // A run to a PDF file; returns the run's result.
    reporting::Izpis::IzidTiska vPdf(reporting::Izpis &i, const QString &pdf)
    {
        QPrinter p(QPrinter::HighResolution);
        QString pot = pdf;
        EXPECT_TRUE(reporting::pripraviTiskalnik(p, "PDF", i.okno.lezece, 0, pot, QString(), nullptr));
        reporting::TiskalniCilj cilj(p);
        EXPECT_TRUE(cilj.zacni());
        i.cilj = &cilj;
        i.vrstaIzhoda = "PRINTER";
        i.skalaX = i.skalaY = 1;
        const auto izid = i.tiskobr();
        cilj.koncaj();
        i.cilj = nullptr;
        return izid;
    }

    // A run recorded as for the preview; returns the pages (element 0 the set-up).
    QList<reporting::SeznamRisanja> vPregled(reporting::Izpis &i)
    {
        reporting::SnemalniCilj cilj(16838);
        cilj.nastaviSirino(11906);
        i.cilj = &cilj;
        i.vrstaIzhoda = "ZASLON";
        cilj.nastavi("ScaleMode", 1);
        i.skalePregleda(i.okno.lezece);
        i.tiskobr();
        cilj.zakljuci();
        i.cilj = nullptr;
        i.vrstaIzhoda = "PRINTER";
        return cilj.pregledStrani;
    }

    // The pages of a PDF as text, by pdftotext.
    static QStringList stranePdf(const QString &pdf) { return testpomoc::stranePdf(pdf); }

    // The texts drawn on a recorded page.
    static QStringList besedila(const reporting::SeznamRisanja &l)
    {
        QStringList t;
        for (const auto &z : l)
            if (z.ime.startsWith("Print") && !z.argument.toString().trimmed().isEmpty())
                t << z.argument.toString();
        return t;
    }

    QString pdfPot(const QString &ime) const { return testpomoc::slike() + "/" + ime; }

    QTemporaryDir dir;
    rv::Session seja;
    rv::Session::Scope scope{seja};
};

} // namespace testrep
