// The report engine printing 5,000 pages of a tabular list to a PDF file: the
// definition's recordset, one row per record in four columns with a total,
// page breaks with the headings repeated. Beside it in the same run its bare
// side (GoliSeznam.h): the rows read with sqlite3 and the same pages placed and
// drawn with QPdfWriter. Both files must hold the same bytes (the creation time
// aside); a timed main: the pages, the rows, and both sides' wall time, CPU and
// instructions with their ratios.

#include "BenchPomoc.h"
#include "GoliSeznam.h"
#include "Izpis.h"
#include "Meritev.h"
#include "Session.h"
#include "Tiskalniki.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace meritev;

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
    Meritev m{};
};

// `glavni`: the timed run, which a profiler counts (Meritev.h).
Tek natisni(rv::Session &seja, const QString &definicija, const QString &pdf, bool glavni)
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
    Tek r;
    reporting::Izpis::IzidTiska izid;
    const auto delo = [&] {
        izid = izpis.tiskobr();
        cilj.koncaj();
    };
    r.m = meri([&] {
        if (glavni)
            nasiMerjeno(delo);
        else
            delo();
    });
    r.strani = izpis.stevecStrani;
    if (izid.napaka)
        std::fprintf(stderr, "napaka: %s\n", qPrintable(izid.opis));
    return r;
}

// Whether two PDFs hold the same bytes but for their creation time; where they part, said on the error
// stream.
bool enakaPdf(const QString &nasa, const QString &gola)
{
    auto beri = [](const QString &pot) {
        QFile f(pot);
        f.open(QIODevice::ReadOnly);
        QByteArray b = f.readAll();
        const qsizetype i = b.indexOf("/CreationDate (");
        if (i >= 0)
            for (qsizetype k = i + 15; k < b.size() && b[k] != ')'; ++k)
                b[k] = '0';
        return b;
    };
    const QByteArray x = beri(nasa), y = beri(gola);
    if (!x.isEmpty() && x == y)
        return true;
    qsizetype i = 0;
    while (i < x.size() && i < y.size() && x[i] == y[i])
        ++i;
    const qsizetype od = std::max<qsizetype>(0, i - 60);
    std::fprintf(stderr, "ours (%lld B) and bare (%lld B) part at byte %lld:\n  ours: %s\n  bare: %s\n",
                 qint64(x.size()), qint64(y.size()), qint64(i),
                 x.mid(od, 120).toPercentEncoding(" <>/=").constData(),
                 y.mid(od, 120).toPercentEncoding(" <>/=").constData());
    return false;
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
    const Tek malo = natisni(seja, def, dir.filePath("malo.pdf"), false);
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
    std::printf("reading the rows alone: %.2f s\n", sekundBranja);
    auto vrstica = [](const char *ime, const Meritev &n, const Meritev &g) {
        std::printf("%-14s %9.0f %9.0f %6.2f %9.0f %9.0f %6.2f", ime, n.ms, g.ms,
                    n.ms / std::max(g.ms, 0.001), n.cpu, g.cpu, n.cpu / std::max(g.cpu, 0.001));
        if (n.ukazi >= 0 && g.ukazi > 0)
            std::printf(" %11.0f %11.0f %6.2f\n", n.ukazi, g.ukazi, n.ukazi / g.ukazi);
        else
            std::printf(" %11s %11s %6s\n", "-", "-", "-");
        std::fflush(stdout);
    };
    // RV_BENCH_KROGOV runs both sides that many times in turn, and gives the fastest of each beside the
    // rounds: on a shared machine a single round's times swing with the load.
    const int krogov = std::max(1, qEnvironmentVariableIntValue("RV_BENCH_KROGOV"));
    Meritev najNasi{1e300, 1e300, -1}, najGoli{1e300, 1e300, -1};
    bool enako = true;
    int strani = 0;
    for (int krog = 1; krog <= krogov; ++krog) {
        const Tek tek = natisni(seja, def, dir.filePath("izpis.pdf"), true);
        strani = tek.strani;
        // RV_BENCH_PDF keeps a copy of the file (to look into what was written), and of the bare side's
        // beside it.
        if (qEnvironmentVariableIsSet("RV_BENCH_PDF") && krog == 1)
            QFile::copy(dir.filePath("izpis.pdf"), qEnvironmentVariable("RV_BENCH_PDF"));

        sqlite3 *h = benchpomoc::odpriGolo(dir.filePath("RV.MDB"));
        int goliStrani = 0;
        const Meritev goli = meri(
            [&] { goliMerjeno([&] { goliStrani = goliseznam::izdelaj(h, dir.filePath("goli.pdf")); }); });
        sqlite3_close(h);
        const bool enakoKrog = enakaPdf(dir.filePath("izpis.pdf"), dir.filePath("goli.pdf"));
        enako = enako && enakoKrog;
        if (qEnvironmentVariableIsSet("RV_BENCH_PDF") && krog == 1)
            QFile::copy(dir.filePath("goli.pdf"), qEnvironmentVariable("RV_BENCH_PDF") + ".goli.pdf");
        if (krog == 1)
            std::printf("report to PDF: %d pages, %d rows, %lld bytes; bare: %d pages, %lld bytes; %s\n",
                        tek.strani, vrstic, qint64(QFile(dir.filePath("izpis.pdf")).size()), goliStrani,
                        qint64(QFile(dir.filePath("goli.pdf")).size()),
                        enakoKrog ? "the same bytes" : "THE FILES DIFFER");
        if (krog == 1)
            std::printf("%-14s %9s %9s %6s %9s %9s %6s %11s %11s %6s\n", "", "ours ms", "bare ms", "ratio",
                        "ours CPU", "bare CPU", "ratio", "ours Minstr", "bare Minstr", "ratio");
        vrstica(krogov > 1 ? "round" : "report to PDF", tek.m, goli);
        najNasi = {std::min(najNasi.ms, tek.m.ms), std::min(najNasi.cpu, tek.m.cpu),
                   najNasi.ukazi < 0 ? tek.m.ukazi : std::min(najNasi.ukazi, tek.m.ukazi)};
        najGoli = {std::min(najGoli.ms, goli.ms), std::min(najGoli.cpu, goli.cpu),
                   najGoli.ukazi < 0 ? goli.ukazi : std::min(najGoli.ukazi, goli.ukazi)};
    }
    if (krogov > 1)
        vrstica("fastest", najNasi, najGoli);
    // Figures against a bare side that drew other pages say nothing: the run fails.
    return strani > 0 && enako ? 0 : 1;
}
