// The report engine printing 5,000 pages of a tabular list to a PDF file: the
// definition's recordset, one row per record in four columns with a total,
// page breaks with the headings repeated. A timed main: prints the pages, the
// rows and the seconds.

#include "BenchPomoc.h"
#include "Izpis.h"
#include "Session.h"
#include "Tiskalniki.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

namespace
{

void tabela(const QString &pot, int vrstic)
{
    db::Connection c;
    c.openFile(pot, true);
    c.execute("PRAGMA synchronous = OFF");
    c.beginTrans();
    c.execute("CREATE TABLE SEZNAM (ID INTEGER PRIMARY KEY, NAZIV TEXT, KRAJ TEXT, ZNESEK REAL)");
    for (int i = 1; i <= vrstic; ++i)
        c.execute("INSERT INTO SEZNAM VALUES (?, ?, ?, ?)",
                  {i, QString("Priimek in ime %1").arg(i), QStringLiteral("Ljubljana"), i * 1.25});
    c.commitTrans();
    c.close();
}

struct Tek {
    int strani = 0;
    double sekund = 0;
};

Tek natisni(rv::Session &seja, const QString &definicija, const QString &pdf)
{
    reporting::Izpis izpis(seja);
    izpis.ImeIzpisa = "POR_bench";
    izpis.nastaviDefinicijo(definicija);
    izpis.okno.tiskalnik = "PDF";
    QPrinter p(QPrinter::HighResolution);
    QString pot = pdf;
    reporting::pripraviTiskalnik(p, "PDF", false, 0, pot, QString(), nullptr);
    reporting::TiskalniCilj cilj(p);
    cilj.zacni();
    izpis.cilj = &cilj;
    QElapsedTimer t;
    t.start();
    const auto izid = izpis.tiskobr();
    cilj.koncaj();
    Tek r;
    r.sekund = t.elapsed() / 1000.0;
    r.strani = izpis.stevecStrani;
    if (izid.napaka)
        std::fprintf(stderr, "napaka: %s\n", qPrintable(izid.opis));
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    benchpomoc::offscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString def = dir.filePath("POR_bench.INI");
    {
        QFile f(def);
        f.open(QIODevice::WriteOnly);
        f.write("[RS]\r\nRSNUM=1\r\nSQL11=SELECT * FROM SEZNAM ORDER BY ID\r\nCN1=CNRV\r\n"
                "[GLAVA]\r\nT1=SEZNAM\r\nT1P=0,0,\"Arial,12,B\"\r\nT2=Stran #STRAN#\r\nT2P=180,0,,R\r\n"
                "[TELO]\r\nNRS=1\r\n[TELO1]\r\nRS=1\r\n"
                "[POLJA1]\r\nNP=4\r\nPF=Arial,9\r\nP1=Id      \r\nP2=Naziv                              \r\n"
                "P3=Kraj                \r\nP4=            Znesek\r\n"
                "P1D=RS1.ID\r\nP2D=RS1.NAZIV\r\nP3D=RS1.KRAJ\r\nP4D=RS1.ZNESEK,\" #,##0.00\",S2\r\n");
    }
    // Rows per page from a small run, then enough rows for 5,000 pages.
    rv::Session seja;
    rv::Session::Scope scope(seja);
    tabela(dir.filePath("MALO.MDB"), 2000);
    seja.cnRV = std::make_shared<db::Connection>();
    seja.cnRV->openFile(dir.filePath("MALO.MDB"));
    const Tek malo = natisni(seja, def, dir.filePath("malo.pdf"));
    seja.cnRV->close();
    const int naStran = 2000 / qMax(1, malo.strani - 1);
    // RV_BENCH_STRANI asks for another number of pages (profiling).
    const int ciljStrani =
        qEnvironmentVariableIsSet("RV_BENCH_STRANI") ? qEnvironmentVariableIntValue("RV_BENCH_STRANI") : 5000;
    const int vrstic = ciljStrani * naStran - naStran / 2;
    tabela(dir.filePath("RV.MDB"), vrstic);
    seja.cnRV = std::make_shared<db::Connection>();
    seja.cnRV->openFile(dir.filePath("RV.MDB"));
    QElapsedTimer branje;
    branje.start();
    {
        db::Recordset r;
        r.open("SELECT * FROM SEZNAM ORDER BY ID", seja.cnRV.get());
    }
    const double sekundBranja = branje.elapsed() / 1000.0;
    const Tek tek = natisni(seja, def, dir.filePath("izpis.pdf"));
    // RV_BENCH_PDF keeps a copy of the file (to look into what was written).
    if (qEnvironmentVariableIsSet("RV_BENCH_PDF"))
        QFile::copy(dir.filePath("izpis.pdf"), qEnvironmentVariable("RV_BENCH_PDF"));
    std::printf("reading the rows alone: %.2f s\n", sekundBranja);
    std::printf("report to PDF: %d pages, %d rows, %.2f s (%.0f pages/s), %lld bytes\n", tek.strani, vrstic,
                tek.sekund, tek.strani / tek.sekund, qint64(QFile(dir.filePath("izpis.pdf")).size()));
    return tek.strani > 0 ? 0 : 1;
}
