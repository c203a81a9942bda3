#include "Povezave.h"

#include "db/AccessToSqliteCatalog.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"

namespace app
{

namespace
{
constexpr int SqlServerTimeout = 2000;

// The payroll statements name the ledger's tables as GK.<table>.
void attachLedger(rv::Session &s)
{
    for (const auto &cn : {s.cnRVshape, s.cnRV}) {
        if (!cn || !cn->isOpen())
            continue;
        try {
            db::attachLedger(*cn, s.iniGK);
        } catch (const db::DbError &) {
            // A ledger in exclusive use shows up when its tables are used.
        }
    }
}

void openOne(db::Connection &cn, const QString &cs, bool *sqlFlag)
{
    cn.open(cs);
    const bool sql = db::Connection::isSqlServerString(cs);
    if (sql)
        cn.setCommandTimeout(SqlServerTimeout);
    if (sqlFlag)
        *sqlFlag = sql;
}
} // namespace

void odpriPovezave(rv::Session &s)
{
    if (!s.cnPartner)
        s.cnPartner = std::make_shared<db::Connection>();
    if (!s.cnZub)
        s.cnZub = std::make_shared<db::Connection>();
    openOne(*s.cnPartner, s.iniPartner, &s.sqlPartner);
    openOne(*s.cnZub, s.iniZubsif, &s.sqlZub);
    // The objects are kept where they exist: the recordsets of windows left open (the archive opens
    // the company again under them) hold the connection they were opened on.
    const bool sqlServer = db::Connection::isSqlServerString(s.iniRV);
    std::shared_ptr<db::Connection> glavna = s.cnRV ? s.cnRV : s.cnRVshape;
    if (!glavna)
        glavna = std::make_shared<db::Connection>();
    s.cnRV = glavna;
    if (sqlServer || s.brezIndeksa)
        s.cnRVshape = glavna;
    else if (!s.cnRVshape || s.cnRVshape == glavna)
        s.cnRVshape = std::make_shared<db::Connection>();
    s.cnRVshape->open(s.iniRVshape);
    if (sqlServer) {
        s.cnRV->setCommandTimeout(SqlServerTimeout);
        s.sqlRV = true;
    } else {
        s.sqlRV = false;
        if (s.brezIndeksa)
            s.osXPSP2 = true;
        else
            s.cnRV->open(s.iniRV);
    }
    attachLedger(s);
    if (s.jePrenosVP) {
        if (!s.cnPrenos)
            s.cnPrenos = std::make_shared<db::Connection>();
        s.cnPrenos->open(s.iniPrenosvp);
    }
}

bool ponovnoOdpriPovezave(rv::Session &s)
{
    bool ok = true;
    auto tryOpen = [&](std::shared_ptr<db::Connection> &cn, const QString &cs, bool *flag) {
        try {
            if (!cn)
                cn = std::make_shared<db::Connection>();
            openOne(*cn, cs, flag);
        } catch (const db::DbError &) {
            ok = false;
        }
    };
    const bool shared = s.cnRV == s.cnRVshape;
    tryOpen(s.cnRVshape, s.iniRVshape, nullptr);
    if (shared)
        s.cnRV = s.cnRVshape;
    else
        tryOpen(s.cnRV, s.iniRV, nullptr);
    tryOpen(s.cnPartner, s.iniPartner, nullptr);
    tryOpen(s.cnZub, s.iniZubsif, nullptr);
    attachLedger(s);
    return ok;
}

void zapriPovezave(rv::Session &s)
{
    for (auto *c : {&s.cnZub, &s.cnPartner, &s.cnRV, &s.cnRVshape, &s.cnPrenos})
        if (*c)
            (*c)->close();
}

void nastaviValuto(rv::Session &s)
{
    try {
        if (s.cnRV && s.cnRV->isOpen() && zubs::jeTabela(*s.cnRV, QStringLiteral("eursit"))) {
            db::Recordset rs;
            rs.open(QStringLiteral("Select * from eursit"), s.cnRV.get(), db::adLockOptimistic);
            if (!rs.eof())
                s.jeEUR = rs.text(QStringLiteral("eursit")) == QLatin1String("EUR");
        }
    } catch (const db::DbError &) {
        // The INI switch stands.
    }
    s.zaokrZnesek = s.jeEUR ? 2 : 1;
    s.zaokrObrazec = s.jeEUR ? 2 : 0;
}

} // namespace app
