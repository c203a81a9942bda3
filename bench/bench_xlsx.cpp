// The transfer of a list of 10,000 rows (code, name, amount, date, flag) to a
// spreadsheet workbook, beside the same rows written with the bare library.

#include "Prenosioffice.h"
#include "db/AdoTypes.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace
{

struct Podatki {
    QTemporaryDir dir;
    db::Recordset rs;
    reporting::Mreza mreza;
    Podatki()
    {
        rs.appendField("SIFRA", ado::adVarWChar, 10);
        rs.appendField("NAZIV", ado::adVarWChar, 50);
        rs.appendField("ZNESEK", ado::adCurrency);
        rs.appendField("DATUM", ado::adDate);
        rs.appendField("AKTIVEN", ado::adBoolean);
        rs.openFabricated();
        for (int i = 0; i < 10000; ++i) {
            rs.addNew();
            rs.setValue("SIFRA", QString::number(i));
            rs.setValue("NAZIV", QString::fromUtf8("Zaposleni št. %1 Čebelar").arg(i));
            rs.setValue("ZNESEK", i * 12.34);
            rs.setValue("DATUM", QVariant(QDate(2024, 1, 1).addDays(i % 366)));
            rs.setValue("AKTIVEN", QVariant(i % 2 == 0));
            rs.update();
        }
        for (int f = 0; f < rs.fieldCount(); ++f) {
            reporting::StolpecMreze s;
            s.naslov = rs.field(f).name;
            s.polje = rs.field(f).name;
            mreza.append(s);
        }
    }
};

Podatki &podatki()
{
    static Podatki p;
    return p;
}

void BM_PrenosExcel10000(benchmark::State &state)
{
    Podatki &p = podatki();
    for (auto _ : state) {
        const auto izid = reporting::pisiXlsx(p.dir.filePath("t.xlsx"), p.rs, "Seznam", p.mreza);
        if (!izid.opravljeno())
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_PrenosExcel10000)->Unit(benchmark::kMillisecond);

// The same cells with the bare library, for comparison.
void BM_GolaKnjiznica10000(benchmark::State &state)
{
    Podatki &p = podatki();
    const QByteArray pot = p.dir.filePath("g.xlsx").toUtf8();
    for (auto _ : state) {
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        lxw_workbook *wb = workbook_new_opt(pot.constData(), &o);
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Seznam");
        for (int r = 0; r < 10000; ++r) {
            worksheet_write_string(ws, lxw_row_t(r + 1), 0, "123", nullptr);
            worksheet_write_string(ws, lxw_row_t(r + 1), 1, "Zaposleni št. 1 Čebelar", nullptr);
            worksheet_write_number(ws, lxw_row_t(r + 1), 2, r * 12.34, nullptr);
            worksheet_write_number(ws, lxw_row_t(r + 1), 3, 45292 + r % 366, nullptr);
            worksheet_write_boolean(ws, lxw_row_t(r + 1), 4, r % 2, nullptr);
        }
        workbook_close(wb);
    }
}
BENCHMARK(BM_GolaKnjiznica10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
