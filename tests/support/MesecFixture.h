#pragma once
// A payroll bureau's company built by code the way an operator fills it: the
// first start installs the empty templates, the 2012 scale and reliefs are
// reset, the code lists, banks and creditors are entered, twenty employees
// cross the branches of the calculation, and the month's lines come from an
// attendance file and the entry of amounts.

#include "AKazalo.h"
#include "AppFixture.h"
#include "FormVizitka.h"
#include "MesecPodjetje.h"
#include "Money.h"
#include "NacinSqlServer.h"
#include "calc/IzracunPlace.h"
#include "calc/NetoIzplacilo.h"
#include "calc/Obracuni.h"
#include "db/Connection.h"
#include "entry/Prisotnost.h"
#include "entry/SkupinskiVnos.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <csignal>
#include <sys/resource.h>

// Amounts in failure messages as the operator reads them.
inline void PrintTo(const Money &m, std::ostream *os)
{
    *os << m.toSqlText(4).toStdString();
}

namespace mesec
{

// A full disk for the writes inside its scope: a file may not grow past `bajtov`, and the write
// that would is refused (the signal of the limit is ignored, as a full disk gives no signal).
class PolnDisk
{
public:
    explicit PolnDisk(rlim_t bajtov)
    {
        getrlimit(RLIMIT_FSIZE, &m_prej);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = m_prej;
        r.rlim_cur = bajtov;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~PolnDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_prej);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_prej{};
    void (*m_signal)(int) = nullptr;
};

class MesecFixture : public testsupport::AppFixture
{
protected:
    static inline const QDate akontacija{2012, 1, 15};
    static inline const QDate konec{2012, 1, 31};

    void SetUp() override
    {
        AppFixture::SetUp();
        namestiProgram();
        {
            FormVizitka v;
            ASSERT_TRUE(v.prvic().isEmpty());
        }
        glavno = std::make_unique<AKazalo>();
        ASSERT_TRUE(glavno->nalozi(QString()));
        ASSERT_TRUE(session.cnRV && session.cnZub && session.cnPartner && session.cnGK);
        // The ledger is opened by the windows that use it, through the company's connection string.
        if (!session.cnGK->isOpen())
            session.cnGK->open(session.iniGK);
        // RV_SQLSERVER=1: the company on SQL Server, through the tests' stand-in.
        if (naStrezniku())
            sqlServer = std::make_unique<testsupport::NacinSqlServer>(session);
        session.zaokrZnesek = 2;
        session.uporabnikZapis = QStringLiteral("marko");
        podjetje = std::make_unique<Podjetje>(rv(), zub(), partner());
        ASSERT_NO_THROW(podjetje->vse());
    }
    void TearDown() override
    {
        podjetje.reset();
        glavno.reset();
        sqlServer.reset();
        AppFixture::TearDown();
    }

    // Whether the company goes on SQL Server: as the run's environment says, unless a test says.
    virtual bool naStrezniku() const { return testsupport::nacinSqlServer(); }

    db::Connection &rv() { return *session.cnRV; }
    db::Connection &zub() { return *session.cnZub; }
    db::Connection &gk() { return *session.cnGK; }
    db::Connection &partner() { return *session.cnPartner; }

    static const std::vector<Delavec> &delavci() { return Podjetje::delavci(); }

    // The calculation as the run window starts it; messages and errors are collected.
    payroll::calc::IzidTeka izracunaj(const QDate &datum, bool storno = false, const QString &od = {},
                                      const QString &do_ = {})
    {
        payroll::calc::IzracunPlace izr(rv(), session.zaokrZnesek, session.uporabnikZapis);
        izr.pripravi(datum, true);
        payroll::calc::PovratniKlici k;
        k.napaka = [&](const QString &o, const QString &opis) {
            napake << (o + ": " + opis);
            return true;
        };
        k.sporocilo = [&](const QString &b, const QString &n) { sporocila << (n + ": " + b); };
        return storno ? izr.storniraj(od, do_, k) : izr.izracunaj(od, do_, k);
    }

    // The month from the file to the calculated salary run.
    void mesec(const QDate &konecMeseca, const QDate &akont)
    {
        ASSERT_NO_THROW(podjetje->obracuni(konecMeseca, akont));
        ASSERT_NO_THROW(podjetje->vnos(konecMeseca, akont));
        const auto ak = izracunaj(akont);
        ASSERT_TRUE(napake.isEmpty()) << napake.join('\n').toStdString();
        ASSERT_EQ(ak.obdelanih, podjetje->aktivnih());
        const QString ure = dir.filePath("URE.TXT");
        ASSERT_NO_THROW(podjetje->datotekaUr(ure));
        const payroll::RezultatUvoza uvoz = payroll::uvoziDatoteko(rv(), ure, payroll::Oblika::Privzeta,
                                                                   konecMeseca, {}, session.uporabnikZapis);
        ASSERT_TRUE(uvoz.opravljeno()) << uvoz.besedilo().toStdString();
        ASSERT_EQ(uvoz.neznanih, 0);
        ASSERT_GT(payroll::calc::pripis_akontacije(rv(), konecMeseca), 0);
        const auto pl = izracunaj(konecMeseca);
        ASSERT_TRUE(napake.isEmpty()) << napake.join('\n').toStdString();
        ASSERT_EQ(pl.obdelanih, podjetje->aktivnih());
    }

    Money vsota(const QString &sql, const QVariantList &p = {})
    {
        return Money::fromVariant(rv().scalar(sql, p));
    }

    std::unique_ptr<AKazalo> glavno;
    std::unique_ptr<Podjetje> podjetje;
    std::unique_ptr<testsupport::NacinSqlServer> sqlServer;
    QStringList napake, sporocila;
};

} // namespace mesec
