#include "DosPartner.h"
#include "PartnerNa.h"
#include "Pomoc.h"
#include "text/RWINI1.h"
#include "text/codepages.h"

#include <QTest>

#include <QProcess>

using namespace partners;

namespace
{

class DosPartner : public testsupport::PartnerJedro
{
protected:
    void SetUp() override
    {
        PartnerFixture::SetUp();
        mapa = dir.filePath("dos mapa");
        QDir().mkpath(mapa);
        potIni = dir.filePath("rv.ini");
        pisiIni(mapa + "/DOSPR.EXE");
        zaganjalnikDos() = [this](const QString &program, const QStringList &arg) {
            zagoni << program + " | " + arg.join(" | ");
            return zagonUspe;
        };
    }
    void TearDown() override
    {
        zaganjalnikDos() = [](const QString &p, const QStringList &a) {
            return QProcess::startDetached(p, a);
        };
        PartnerFixture::TearDown();
    }
    void pisiIni(const QString &dospazur)
    {
        QFile f(potIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[POTI]\r\nPOT=x\r\n[FIRMA1]\r\ndospazur=  " + dospazur.toUtf8() + "  \r\n");
    }
    // The row as the editor saved it.
    std::unique_ptr<db::Recordset> vrstica(const QString &idepa)
    {
        auto rs = std::make_unique<db::Recordset>();
        rs->open("SELECT * FROM partner WHERE idepa = ?", &cn(), db::adLockReadOnly, db::adCmdText, {idepa});
        return rs;
    }
    void sustar()
    {
        cn().execute("INSERT INTO partner (idepa, naziv, naziv1, konos1, konos2, funkcija1, funkcija2, "
                     "ulica, posta, kraj, "
                     "ziro, davst, telefon1, fax, Valuta, skupina, opis) VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?, "
                     "?, ?, ?, ?)",
                     {"0042", "Šuštar & Žnidaršič d.o.o.", "Čedomir Ćirić", "Đurđa", "Direktor",
                      "Računovodja", "Žabja ulica 5", "1000", "Ljubljana", "SI56 0201 0001 šžč ŠŽČ",
                      "SI12345678", "01 234 56 78", "01 234 56 79", "EUR", "AB",
                      "Prva vrstica opisa\r\nDruga vrstica: češnje"});
    }
    QString datoteka(int n) const { return mapa + QString("/DOSPA_%1.TXT").arg(n); }

    QString mapa, potIni;
    QStringList zagoni;
    bool zagonUspe = true;
};

QByteArray zlata(const char *ime)
{
    return testpomoc::bytesOf(QStringLiteral(RV_TEST_DATA_DIR) + "/" + ime);
}

TEST_F(DosPartner, VsebinaBajtZaBajtom)
{
    sustar();
    cn().execute("INSERT INTO partner (idepa, naziv, Zavezanec) VALUES ('0008', 'Banka', 1)");
    EXPECT_EQ(vsebinaDos(*vrstica("0042")), zlata("DOSPA_sustar.TXT"));
    EXPECT_EQ(vsebinaDos(*vrstica("0008")), zlata("DOSPA_banka.TXT"));
    // Line 2 with the letters replaced, line 13 with them kept, line 20 the group's first letter.
    const QList<QByteArray> v = vsebinaDos(*vrstica("0042")).split('\n');
    EXPECT_EQ(v[1], QByteArray("[u{tar & @nidar{i~ d.o.o.\r"));
    EXPECT_EQ(v[12], zubs::encodeWindows1250(QStringLiteral("SI56 0201 0001 šžč ŠŽČ\r")));
    EXPECT_EQ(v[19], QByteArray("A\r"));
    EXPECT_EQ(v[20], QByteArray("N\r"));
}

TEST_F(DosPartner, ImeInZagon)
{
    sustar();
    auto rs = vrstica("0042");
    IzidDos izid = zapisdos(*rs, potIni, "FIRMA1");
    EXPECT_EQ(izid.besedilo(), "");
    EXPECT_EQ(izid.datoteka, datoteka(1));
    EXPECT_EQ(testpomoc::bytesOf(datoteka(1)), zlata("DOSPA_sustar.TXT"));
    ASSERT_EQ(zagoni.size(), 1);
    EXPECT_EQ(zagoni[0], mapa + "/DOSPR.EXE | " + datoteka(1));
    // Files 1 and 2 there: 3; 2 alone: 1.
    izid = zapisdos(*rs, potIni, "FIRMA1");
    EXPECT_EQ(izid.datoteka, datoteka(2));
    izid = zapisdos(*rs, potIni, "FIRMA1");
    EXPECT_EQ(izid.datoteka, datoteka(3));
    QFile::remove(datoteka(1));
    QFile::remove(datoteka(3));
    izid = zapisdos(*rs, potIni, "FIRMA1");
    EXPECT_EQ(izid.datoteka, datoteka(1));
}

TEST_F(DosPartner, BrezNastavitveNicNeZapise)
{
    sustar();
    auto rs = vrstica("0042");
    struct Primer {
        const char *ime;
        QString ini;
        QString sekcija;
    } primeri[] = {{"no key in the section", potIni, "POTI"},
                   {"no program INI", dir.filePath("ni.ini"), "FIRMA1"},
                   {"no INI path", QString(), "FIRMA1"}};
    for (const Primer &p : primeri) {
        const IzidDos izid = zapisdos(*rs, p.ini, p.sekcija);
        EXPECT_FALSE(izid.datotek > 0) << p.ime;
        EXPECT_EQ(izid.besedilo(), "") << p.ime;
    }
    pisiIni("   ");
    EXPECT_FALSE(zapisdos(*rs, potIni, "FIRMA1").datotek > 0);
    EXPECT_TRUE(zagoni.isEmpty());
    EXPECT_TRUE(QDir(mapa).entryList(QDir::Files).isEmpty());
}

TEST_F(DosPartner, KratekDospazurNicNeZapise)
{
    sustar();
    pisiIni("DOS.EXE");
    const IzidDos izid = zapisdos(*vrstica("0042"), potIni, "FIRMA1");
    EXPECT_FALSE(izid.datotek > 0);
    EXPECT_TRUE(izid.besedilo().startsWith("Pri zapisu podatkov za DOS aplikacije je prišlo do napake!\r\n"));
    EXPECT_TRUE(zagoni.isEmpty());
    EXPECT_TRUE(QDir(mapa).entryList(QDir::Files).isEmpty());
}

TEST_F(DosPartner, ManjkajocaMapaInNeuspelZagon)
{
    sustar();
    pisiIni(dir.filePath("ni mape") + "/DOSPR.EXE");
    IzidDos izid = zapisdos(*vrstica("0042"), potIni, "FIRMA1");
    EXPECT_FALSE(izid.datotek > 0);
    EXPECT_TRUE(izid.besedilo().startsWith("Pri zapisu podatkov za DOS aplikacije je prišlo do napake!\r\n"));
    pisiIni(mapa + "/DOSPR.EXE");
    zagonUspe = false;
    izid = zapisdos(*vrstica("0042"), potIni, "FIRMA1");
    EXPECT_TRUE(izid.datotek > 0) << "the written file stays";
    EXPECT_TRUE(QFile::exists(datoteka(1)));
    EXPECT_TRUE(izid.besedilo().startsWith("Pri zapisu podatkov za DOS aplikacije je prišlo do napake!\r\n"));
    EXPECT_EQ(naslovNapakeDos, "Napaka");
}

// A name another process takes between the look and the creation is passed over, never overwritten.
TEST_F(DosPartner, ImeZasedenoMedtemNePrepise)
{
    QFile tuj(datoteka(1));
    ASSERT_TRUE(tuj.open(QIODevice::WriteOnly));
    tuj.write("tuje");
    tuj.close();
    EXPECT_EQ(ustvariDosDatoteko(mapa, "nase").datoteka, datoteka(2));
    EXPECT_EQ(testpomoc::bytesOf(datoteka(1)), QByteArray("tuje"));
    EXPECT_EQ(testpomoc::bytesOf(datoteka(2)), QByteArray("nase"));
}

// The real start: a script records its arguments; the file's path with blanks arrives whole.
TEST_F(DosPartner, SkriptaPrejmePot)
{
    sustar();
    zaganjalnikDos() = [](const QString &p, const QStringList &a) { return QProcess::startDetached(p, a); };
    const QString skripta = mapa + "/DOSPR.EXE";
    const QString zapis = dir.filePath("argumenti.txt");
    QFile s(skripta);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + zapis.toUtf8() + ".tmp'\nmv '" + zapis.toUtf8() +
            ".tmp' '" + zapis.toUtf8() + "'\n");
    s.close();
    s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const IzidDos izid = zapisdos(*vrstica("0042"), potIni, "FIRMA1");
    EXPECT_EQ(izid.besedilo(), "");
    // The detached program writes its file when the machine lets it: waited for, within a generous bound.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(zapis); }, 60000));
    EXPECT_EQ(QString::fromUtf8(testpomoc::bytesOf(zapis)), "1\n" + datoteka(1) + "\n");
}

} // namespace
