// Figures of the XML writer: an expression with a field and rounding, and a
// return of 5,000 employees with two pay items each written from a template
// (master loop, detail re-opened per employee, formats, conditions).

#include "BenchPomoc.h"
#include "Session.h"
#include "XmlIzraz.h"
#include "XmlPisec.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

struct Fixture {
    QTemporaryDir dir;
    rv::Session session;
    Fixture()
    {
        benchpomoc::novaBaza(dir.filePath("RV.MDB"), nullptr, [](db::Connection &c) {
            c.execute("CREATE TABLE DELAVCI (ID INTEGER PRIMARY KEY, PRIIMEK TEXT, BRUTO REAL)");
            c.execute("CREATE TABLE IZPLACILA (DELAVEC INTEGER, VRSTA TEXT, ZNESEK REAL)");
            c.execute("CREATE INDEX IZPLACILA__D ON IZPLACILA(DELAVEC)");
            for (int i = 1; i <= 5000; ++i) {
                c.execute("INSERT INTO DELAVCI VALUES (?, ?, ?)",
                          {i, QString("Priimek %1 & co").arg(i), i * 1.5});
                c.execute("INSERT INTO IZPLACILA VALUES (?, 'R01', ?)", {i, i * 1.0});
                c.execute("INSERT INTO IZPLACILA VALUES (?, 'R02', ?)", {i, i * 0.5});
            }
        });
        session.cnRV->openFile(dir.filePath("RV.MDB"));
        auto pisi = [&](const char *ime, const QByteArray &b) {
            QFile f(dir.filePath(ime));
            f.open(QIODevice::WriteOnly);
            f.write(b);
        };
        pisi("XML_B.INI", "[RS]\r\nRSNUM=2\r\nSQL11=SELECT * FROM DELAVCI ORDER BY ID\r\nCN1=CNRV\r\n"
                          "SQL21=SELECT * FROM IZPLACILA WHERE DELAVEC=#RS1.ID#\r\nCN2=CNRV\r\n");
        pisi("XML_B.XDF", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<R>\r\n<!#RS1.LOOP#-->\r\n<D>\r\n"
                          "<P>#RS1.PRIIMEK#</P>\r\n<!POGOJ,RS1.BRUTO,>,0,<B>#RS1.BRUTO,\"0.00\"#</B>\r\n"
                          "<!#RS2.OPEN#>\r\n<!#RS2.LOOP#-->\r\n<I v=\"#RS2.VRSTA#\">#RS2.ZNESEK!2#</I>\r\n"
                          "<!#RS2.MOVENEXT#-->\r\n</D>\r\n<!#RS1.MOVENEXT#-->\r\n</R>\r\n");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_Expression(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Recordset rs;
    rs.open("SELECT * FROM DELAVCI WHERE ID=7", f.session.cnRV.get());
    reporting::OkoljeIzraza o;
    o.rs = [&](int n) { return n == 1 ? &rs : nullptr; };
    QVariantList par(31), var;
    o.par = &par;
    o.var = &var;
    for (auto _ : state)
        benchmark::DoNotOptimize(reporting::xmlIzraz("(RS1.BRUTO*1.5)+2-1!2", o));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Expression);

void BM_Return5000(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        reporting::XmlPisec p(f.session);
        p.nastaviDefinicijo(f.dir.filePath("XML_B.INI"));
        p.pripravi();
        const auto izid = p.XML_TELO(f.dir.filePath("XML_B.XDF"), f.dir.filePath("B.XML"));
        if (!izid.zapisano)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_Return5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchpomoc::zazeni(argc, argv);
    return 0;
}
