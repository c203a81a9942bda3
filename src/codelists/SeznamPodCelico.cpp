#include "SeznamPodCelico.h"

#include "Sifrant.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Gridt.h"

namespace codelists
{

void odpriSeznamPodCelico(Sifrant &s, int k, std::unique_ptr<db::Recordset> &seznam, db::Connection *cn,
                          const QString &sql, const QString &polje,
                          const std::function<bool(db::Recordset &)> &postavi)
{
    try {
        seznam = std::make_unique<db::Recordset>();
        seznam->open(sql, cn);
        if (postavi && !postavi(*seznam))
            return;
    } catch (const db::DbError &e) {
        s.napakaTabele(e.number(), e.description());
        return;
    }
    Gridt::instance().pokaziPodCelico(seznam.get(), polje, s.Tabela, k);
}

} // namespace codelists
