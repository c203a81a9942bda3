#pragma once
// What the pension tests share: a payroll database with the code lists' database
// beside it (a copy of the shipped one, emptied of its company); over the core's
// calculation company (PokojninskiJedro) or the window tests' (PokojninskiFixture).

#include "IzracunNa.h"
#include "db/Connection.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace pokojtest
{

template <class Izracun> class PokojninskiNa : public Izracun
{
protected:
    using Izracun::dir;
    using Izracun::session;
    // The name the derived fixtures call their base by, over either.
    using PokojninskiFixture = PokojninskiNa;

    void SetUp() override
    {
        Izracun::SetUp();
        ASSERT_TRUE(testsupport::kopirajPredloge(dir.path(), {"ZUBSIF.MDB"}));
        zub = testsupport::odpriBazo(dir.filePath("ZUBSIF.MDB"));
        zub->execute("DELETE FROM maticni");
        session.cnZub = zub;
    }
    // The company's record.
    void podjetje(const QString &davcna, const QVariant &naziv = {}, const QVariant &pottkdis = {})
    {
        zub->execute("INSERT INTO maticni (davcna, Naziv, pottkdis) VALUES (?, ?, ?)",
                     {davcna, naziv, pottkdis});
    }
    std::shared_ptr<db::Connection> zub;
};

using PokojninskiJedro = PokojninskiNa<calctest::IzracunJedro>;

} // namespace pokojtest
