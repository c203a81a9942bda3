#pragma once
// What the pension tests share: a payroll database with the code lists' database
// beside it (a copy of the shipped one, emptied of its company), and a print to PDF.

#include "IzracunFixture.h"
#include "TiskPomoc.h"
#include "frmOTISK.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace pokojtest
{

class PokojninskiFixture : public calctest::IzracunFixture
{
protected:
    void SetUp() override
    {
        IzracunFixture::SetUp();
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

// The report the engine holds, printed to screenshots/<ime>.pdf, as text.
inline QString natisniPdf(const QString &ime)
{
    return tiskpomoc::natisniOdprtoVPdf(ime);
}

} // namespace pokojtest
