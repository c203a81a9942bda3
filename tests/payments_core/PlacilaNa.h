#pragma once
// A company for the payment orders: the payroll file of the calculation's
// fixture, the ledger and the code-list database from the templates, and a
// company master row; over the core's calculation company (PlacilaJedro) or
// the window tests' (PlacilaFixture).

#include "IzracunNa.h"
#include "Money.h"
#include "PripravaNalogov.h"
#include "RegisterVirmanov.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace placilatest
{

template <class Izracun> class PlacilaNa : public Izracun
{
protected:
    using Izracun::dir;
    using Izracun::session;
    // The name the derived fixtures call their base by, over either.
    using PlacilaFixture = PlacilaNa;

    void SetUp() override
    {
        Izracun::SetUp();
        ASSERT_TRUE(testsupport::kopirajPredloge(dir.path(), {"GK.MDB", "ZUBSIF.MDB", "PARTNER.MDB"}));
        gk = testsupport::odpriBazo(dir.filePath("GK.MDB"));
        zub = testsupport::odpriBazo(dir.filePath("ZUBSIF.MDB"));
        partner = testsupport::odpriBazo(dir.filePath("PARTNER.MDB"));
        session.cnGK = gk;
        session.cnZub = zub;
        session.cnPartner = partner;
        zub->execute(
            "INSERT INTO maticni (Naziv, Naslov, posta, kraj, ziro, pottkdis, davcna, stmedija) VALUES "
            "('Šumi & Čož d.o.o.', 'Žička cesta 5', '3310', 'Žalec', '12345-6789012345, 54321-1111111111', "
            "'', 'SI12345678', '5')");
        // RV_SQLSERVER=1: the company's databases on SQL Server, through the tests' stand-in.
        this->vNacinSqlServer();
    }
    bool sqlServerPoSetUp() const override { return false; }
    void TearDown() override
    {
        register_.reset();
        Izracun::TearDown();
    }
    payments::RegisterVirmanov &reg(const QString &uporabnik = QStringLiteral("marko"))
    {
        register_ = std::make_unique<payments::RegisterVirmanov>(*gk, *zub, uporabnik);
        register_->odpri();
        return *register_;
    }
    // A prepared order with a payee and the given amount.
    static payments::PripravljenNalog nalog(const QString &dob1, const QString &zrdob, double saldo)
    {
        payments::PripravljenNalog n;
        n.dob1 = dob1;
        n.dob2 = QStringLiteral("Ulica 1");
        n.dob3 = QStringLiteral("Celje");
        n.zrdob = zrdob;
        n.namen1 = QStringLiteral("PLAČA MAREC  2024");
        n.model1 = QStringLiteral("00");
        n.modcifra1 = QStringLiteral("99-01");
        n.model2 = QStringLiteral("00");
        n.modcifra2 = QStringLiteral("123");
        n.sifra = QStringLiteral("A4029");
        n.kodanamena = QStringLiteral("SALA");
        n.saldo = Money::fromDouble(saldo);
        return n;
    }
    // Orders handed over into the register on a date, the register left closed.
    void vRegister(const QList<payments::PripravljenNalog> &nalogi, const QDate &datum)
    {
        gk->beginTrans();
        reg().prenesi(nalogi, datum);
        gk->commitTrans();
        register_.reset();
    }
    QVector<QVariant> virman(qlonglong kljuc, const QString &polja)
    {
        const auto r = gk->query("SELECT " + polja + " FROM virmani WHERE KLJUC = ?", {kljuc}).rows;
        return r.isEmpty() ? QVector<QVariant>() : r.first();
    }
    std::shared_ptr<db::Connection> gk, zub, partner;
    std::unique_ptr<payments::RegisterVirmanov> register_;
};

using PlacilaJedro = PlacilaNa<calctest::IzracunJedro>;

} // namespace placilatest
