#pragma once
// A company database from the program's template with rows of `dohodnina`
// inserted directly, for the income files and their window.

#include "../../app/AppFixture.h"
#include "db/Connection.h"

#include <QFile>

namespace dohtest
{

class DohodninaFixture : public testsupport::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        const QString rv = dir.filePath("RV.MDB");
        ASSERT_TRUE(QFile::copy(QStringLiteral(RV_PROGRAM_DIR) + "/RVMDB/RV.MDB", rv));
        QFile::setPermissions(rv, QFile::ReadOwner | QFile::WriteOwner);
        session.cnRV = std::make_shared<db::Connection>();
        session.cnRV->openFile(rv);
        session.cnRVshape = session.cnRV;
        session.uporabnikZapis = QStringLiteral("marko");
        cn().execute("PRAGMA synchronous = OFF");
    }
    db::Connection &cn() { return *session.cnRV; }

    // One row; a null variant stands for Null.
    void dohodek(const QString &delavec, const QVariant &vd, const QString &datumo, const QVariant &davcna,
                 const QVariant &rezident, const QVariant &ime, const QVariant &priimek,
                 const QVariant &znesek, const QVariant &norm = 0, const QVariant &prisp = 0,
                 const QVariant &doh = 0, const QVariant &sam = 0)
    {
        cn().execute(
            "INSERT INTO dohodnina (DELAVEC, VD, datumo, davcna, rezident, ime, priimek, znesek, norm, "
            "prisp, doh, sam, uporabnik) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'uvoz')",
            {delavec, vd, QDate::fromString(datumo, Qt::ISODate), davcna, rezident, ime, priimek, znesek,
             norm, prisp, doh, sam});
    }

    QByteArray beri(const QString &pot)
    {
        QFile f(pot);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<ni datoteke>");
        return f.readAll();
    }
    void pisi(const QString &pot, const QByteArray &b)
    {
        QFile f(pot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
};

} // namespace dohtest
