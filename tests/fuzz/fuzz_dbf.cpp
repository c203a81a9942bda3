// dBASE III tables imported from DOS programs (the partner import).
#include "FuzzSupport.h"
#include "db/DbError.h"
#include "text/Dbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    dbf::Tabela t;
    try {
        t.odpriVsebino(fuzz::bytes(data, size));
    } catch (const db::DbError &) {
        return 0; // no dBASE table: refused, as it should be
    }
    const int polja = int(t.polja().size());
    for (int z = 0; z < t.steviloZapisov() && z < 1000; ++z)
        for (int p = 0; p < polja; ++p)
            (void)t.vrednost(z, p);
    for (const dbf::Polje &p : t.polja())
        (void)t.indeksPolja(p.ime);
    return 0;
}
