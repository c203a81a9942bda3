#pragma once
// A company database from the program's template with rows of `dohodnina`
// inserted directly, for the income files: over the core's program folder
// (DohodninaJedro) or the window tests' AppFixture (DohodninaFixture); and
// the dBASE tables the import reads.

#include "MapaPrograma.h"
#include "db/Connection.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

namespace dohtest
{

template <class Osnova> class DohodninaNa : public Osnova
{
protected:
    using Osnova::session;
    // The name the derived fixtures call their base by, over either.
    using DohodninaFixture = DohodninaNa;

    void SetUp() override
    {
        Osnova::SetUp();
        ASSERT_NO_FATAL_FAILURE(this->odpriPraznoPlacno());
        session.uporabnikZapis = QStringLiteral("marko");
        cn().execute("PRAGMA synchronous = OFF");
        this->vNacinSqlServer();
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

struct PoljeUvoza {
    const char *ime;
    char tip;
    int dolzina;
    int decimalke;
};

inline void dodajLe(QByteArray &b, quint32 v, int bajtov)
{
    for (int i = 0; i < bajtov; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

// A dBASE III table built byte by byte, as the old programs wrote it.
inline QByteArray dbase(const QList<PoljeUvoza> &polja, const QList<QList<QByteArray>> &zapisi,
                        const QList<bool> &izbrisani)
{
    int dolzinaZapisa = 1;
    for (const auto &p : polja)
        dolzinaZapisa += p.dolzina;
    QByteArray b;
    b.append(char(0x03)).append(char(104)).append(char(2)).append(char(15));
    dodajLe(b, quint32(zapisi.size()), 4);
    dodajLe(b, quint32(32 + 32 * polja.size() + 1), 2);
    dodajLe(b, quint32(dolzinaZapisa), 2);
    b.append(QByteArray(20, '\0'));
    for (const auto &p : polja) {
        QByteArray ime(p.ime);
        b.append(ime + QByteArray(11 - ime.size(), '\0')).append(p.tip).append(QByteArray(4, '\0'));
        b.append(char(p.dolzina)).append(char(p.decimalke)).append(QByteArray(14, '\0'));
    }
    b.append(char(0x0D));
    for (int z = 0; z < zapisi.size(); ++z) {
        b.append(izbrisani[z] ? '*' : ' ');
        for (int i = 0; i < polja.size(); ++i) {
            const QByteArray v = zapisi[z].value(i).left(polja[i].dolzina);
            const QByteArray polnilo(polja[i].dolzina - v.size(), ' ');
            b.append(polja[i].tip == 'N' ? polnilo + v : v + polnilo);
        }
    }
    b.append(char(0x1A));
    return b;
}

using DohodninaJedro = DohodninaNa<testsupport::MapaPrograma>;

} // namespace dohtest
