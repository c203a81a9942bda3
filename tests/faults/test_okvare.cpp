// Every command that writes, run again and again with the n-th write, the n-th
// sync or the n-th rename of the process failing, for every n from the first until
// the command goes through without a failure. Each time: the failure was told, each
// database holds what it held before or what the command leaves (an employee of the
// calculation as a whole), each file is the old one or the whole new one and never a
// new one beside a database that does not know it, and every database is sound.

#include "BankeDatoteke.h"
#include "BranjeZip.h"
#include "CelaDatoteka.h"
#include "MesecFixture.h"
#include "Okvare.h"
#include "Paths.h"
#include "PodjetjeBanke.h"
#include "PrenosGK.h"
#include "PripravaNalogov.h"
#include "RegisterVirmanov.h"
#include "SistemskiRazlog.h"
#include "Temeljnica.h"
#include "XmlPisec.h"
#include "annual/DohodninaZapis.h"
#include "annual/ZbiranjeDohodnine.h"
#include "calc/Obracun.h"
#include "calc/ZaklepObracuna.h"
#include "db/SqlServerFunctions.h"
#include "rek1/Rek1Gradnik.h"
#include "rek1/Rek1Izbor.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"
#include "zub_edavki.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using okvare::Vrsta;

QByteArray beri(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ni datoteke>");
}

// A package read as its entries: the archive's own bytes carry the time it was made.
QByteArray vsebinaPaketa(const QString &pot)
{
    const QByteArray b = beri(pot);
    if (b == "<ni datoteke>")
        return b;
    return testrep::claniPaketa(pot);
}

QByteArray vsebina(const QString &pot)
{
    return pot.endsWith(QLatin1String(".ZIP"), Qt::CaseInsensitive) ? vsebinaPaketa(pot) : beri(pot);
}

// Every row of a database as text, in groups that must each be wholly old or wholly new:
// the rows of one employee (the calculation commits employee by employee) and the rest.
std::map<QString, QString> stanjeBaze(sqlite3 *db, const QStringList &brez)
{
    std::map<QString, QString> out;
    const QString danes = QDate::currentDate().toString(Qt::ISODate);
    QStringList tabele;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name",
        -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tabele << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString &t : tabele) {
        const QByteArray sql = ("SELECT * FROM main.\"" + t + "\" ORDER BY 1, 2, 3").toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            sqlite3_prepare_v2(db, ("SELECT * FROM main.\"" + t + "\" ORDER BY 1").toUtf8().constData(), -1,
                               &st, nullptr);
        }
        int stolpecDelavca = -1;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            if (QString::fromUtf8(sqlite3_column_name(st, i)).compare("delavec", Qt::CaseInsensitive) == 0)
                stolpecDelavca = i;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QString v = t;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (brez.contains(t + '.' + QString::fromUtf8(sqlite3_column_name(st, i)),
                                  Qt::CaseInsensitive))
                    continue;
                const QString x =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
                // When a row was written says nothing of its content: runs differ by seconds.
                v += '|' + (x.startsWith(danes) ? QStringLiteral("<danes>") : x);
            }
            const QString skupina = stolpecDelavca >= 0
                                        ? "delavec " + QString::fromUtf8(reinterpret_cast<const char *>(
                                                           sqlite3_column_text(st, stolpecDelavca)))
                                        : QStringLiteral("ostalo");
            out[skupina] += v + '\n';
        }
        sqlite3_finalize(st);
    }
    return out;
}

// The rows of one text that the other lacks, for the failure's message.
QString razlika(const QString &a, const QString &b)
{
    const QStringList vb = b.split('\n');
    QStringList out;
    for (const QString &v : a.split('\n'))
        if (!vb.contains(v))
            out << "+ " + v.left(300);
    for (const QString &v : vb)
        if (!a.split('\n').contains(v))
            out << "- " + v.left(300);
    return out.mid(0, 10).join('\n');
}

QString celovitost(sqlite3 *db)
{
    QString out;
    sqlite3_exec(
        db, "PRAGMA main.integrity_check",
        [](void *p, int, char **v, char **) {
            *static_cast<QString *>(p) += QString::fromUtf8(v[0] ? v[0] : "") + ' ';
            return 0;
        },
        &out, nullptr);
    if (out.isEmpty())
        return QString::fromUtf8(sqlite3_errmsg(db)); // what stopped the check
    return out.trimmed();
}

// A database copied to or from a file beside it, through the database's own pages.
bool kopiraj(sqlite3 *v, sqlite3 *iz)
{
    sqlite3_backup *b = sqlite3_backup_init(v, "main", iz, "main");
    if (!b)
        return false;
    sqlite3_backup_step(b, -1);
    return sqlite3_backup_finish(b) == SQLITE_OK;
}

// What one run of a command said.
struct Izid {
    bool napaka = false;
    QString opis;
};

class Okvare : public mesec::MesecFixture
{
protected:
    struct Ukaz {
        const char *ime;
        std::function<void(Okvare &)> priprava;
        std::function<Izid(Okvare &)> pozeni;
        // The output files in the order the command puts them in place; files of one group
        // are put in place together.
        std::function<QList<QStringList>(Okvare &)> datoteke;
        // Columns (table.column) that are no part of the data the command must keep whole.
        QStringList brez = {};
    };

    void SetUp() override
    {
        ASSERT_TRUE(okvare::namestiZaBaze());
        MesecFixture::SetUp();
        // Small data: three employees are enough for every branch of the writers.
        for (const mesec::Oseba &o : podjetje->osebe())
            if (o.oznaka > "0003")
                podjetje->odjavi(o);
    }

    void TearDown() override
    {
        for (auto &[ime, p] : m_rocaji)
            sqlite3_close(p);
        m_rocaji.clear();
        MesecFixture::TearDown();
    }

    // The database's file and SQLite handle: its connection's own, or on the SQL Server mode (whose
    // connections give neither) the stand-in's file and a handle of our own on it.
    QString pot(const QString &ime, db::Connection &cn)
    {
        return sqlServer ? sqlServer->streznik().file(db::SqlServerStandIn::connectionString(ime))
                         : cn.filePath();
    }
    sqlite3 *rocaj(const QString &ime, db::Connection &cn)
    {
        if (!sqlServer)
            return cn.sqliteHandle();
        sqlite3 *&p = m_rocaji[ime];
        // The mode's collation and functions, as its connections have them.
        if (!p && (sqlite3_open(QFile::encodeName(pot(ime, cn)).constData(), &p) != SQLITE_OK ||
                   !db::registerServerFunctions(p, nullptr))) {
            sqlite3_close(p);
            p = nullptr;
        }
        return p;
    }
    QString pragma(const QString &ime, db::Connection &cn, const char *sql)
    {
        if (!sqlServer)
            return cn.scalar(QString::fromLatin1(sql)).toString();
        sqlite3_stmt *st = nullptr;
        QString out;
        if (sqlite3_prepare_v2(rocaj(ime, cn), sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }

    QList<std::pair<QString, db::Connection *>> baze()
    {
        return {{"RV", &rv()}, {"ZUBSIF", &zub()}, {"PARTNER", &partner()}, {"GK", &gk()}};
    }

    void posnemi()
    {
        for (const auto &[ime, cn] : baze()) {
            sqlite3 *p = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(ime + ".posnetek")).constData(), &p),
                      SQLITE_OK);
            ASSERT_TRUE(kopiraj(p, rocaj(ime, *cn))) << ime.toStdString();
            sqlite3_close(p);
            ASSERT_NE(pragma(ime, *cn, "PRAGMA journal_mode").toLower(), "wal") << ime.toStdString();
            m_stevec[ime] = stevec(pot(ime, *cn));
            ASSERT_EQ(m_stevec[ime].size(), 4) << ime.toStdString();
        }
        m_prejBaze.clear();
        m_posnetekDatotek.clear();
        for (const QStringList &g : m_datoteke)
            for (const QString &d : g)
                m_posnetekDatotek[d] = beri(d);
    }

    // The file's change counter: every commit raises it, a rollback leaves it. (A database in
    // WAL mode keeps it still, so posnemi() refuses such a database.)
    static QByteArray stevec(const QString &pot)
    {
        QFile f(pot);
        return f.open(QIODevice::ReadOnly) && f.seek(24) ? f.read(4) : QByteArray();
    }

    bool nespremenjena(const QString &ime, db::Connection &cn)
    {
        return stevec(pot(ime, cn)) == m_stevec[ime];
    }

    void obnovi()
    {
        for (const auto &[ime, cn] : baze()) {
            ASSERT_FALSE(cn->inTransaction()) << ime.toStdString() << ": a transaction was left open";
            // A run's log that a failing disk kept: its commits go into the file first, so that
            // the counter below sees them.
            if (pragma(ime, *cn, "PRAGMA main.journal_mode").toLower() == "wal") {
                ASSERT_EQ(pragma(ime, *cn, "PRAGMA main.journal_mode = DELETE").toLower(), "delete")
                    << ime.toStdString();
            }
            // What no commit touched since the last restore is as the copy has it.
            if (nespremenjena(ime, *cn))
                continue;
            sqlite3 *p = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(dir.filePath(ime + ".posnetek")).constData(), &p,
                                      SQLITE_OPEN_READONLY, nullptr),
                      SQLITE_OK);
            ASSERT_TRUE(kopiraj(rocaj(ime, *cn), p)) << ime.toStdString();
            sqlite3_close(p);
            m_stevec[ime] = stevec(pot(ime, *cn));
        }
        for (const auto &[d, b] : m_posnetekDatotek) {
            QFile::remove(d);
            if (b != "<ni datoteke>") {
                QFile f(d);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(b);
            }
        }
    }

    struct Stanje {
        std::map<QString, std::map<QString, QString>> baze;
        std::map<QString, QByteArray> datoteke;
        QStringList mapa;
    };

    Stanje stanje()
    {
        Stanje s;
        for (const auto &[ime, cn] : baze())
            s.baze[ime] = !m_prejBaze.empty() && nespremenjena(ime, *cn)
                              ? m_prejBaze[ime]
                              : stanjeBaze(rocaj(ime, *cn), m_brez);
        for (const QStringList &g : m_datoteke)
            for (const QString &d : g)
                s.datoteke[d] = vsebina(d);
        s.mapa = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        s.mapa.append(QDir(program).entryList(QDir::Files, QDir::Name));
        // A database's log is no temporary file: where a failing disk kept a run's log, it holds
        // commits already made, which the database takes in at its next opening.
        for (const auto &[ime, cn] : baze()) {
            const QString baza = QFileInfo(cn->filePath()).fileName();
            s.mapa.removeAll(baza + "-wal");
            s.mapa.removeAll(baza + "-shm");
        }
        return s;
    }

    // One command for every n of every kind; returns the n tried of each kind.
    std::map<Vrsta, long> preizkusi(const Ukaz &u)
    {
        std::map<Vrsta, long> poskusov;
        u.priprava(*this);
        if (HasFatalFailure())
            return poskusov;
        m_datoteke = u.datoteke(*this);
        m_brez = u.brez;
        // Old files of the same names, so that a new file is told from an old one.
        for (const QStringList &g : m_datoteke)
            for (const QString &d : g) {
                if (d.endsWith(".ZIP")) {
                    const QString staro = dir.filePath("STARO.TXT");
                    QFile f(staro);
                    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write("prejšnji paket\r\n");
                    f.close();
                    EXPECT_TRUE(zub::pripraviNovPaket(d, staro));
                } else {
                    QFile f(d);
                    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write("datoteka prejšnjega meseca\r\n");
                }
            }
        posnemi();
        if (HasFatalFailure())
            return poskusov;
        const Stanje prej = stanje();
        m_prejBaze = prej.baze;

        // The command without a failure: what it leaves, and how many operations it makes.
        rv::sporocilo::pocistiZgodovino();
        okvare::ponastavi();
        const Izid vzorec = u.pozeni(*this);
        EXPECT_FALSE(vzorec.napaka) << vzorec.opis.toStdString();
        const std::map<Vrsta, long> steto = {{Vrsta::Pisanje, okvare::steto(Vrsta::Pisanje)},
                                             {Vrsta::Sinhronizacija, okvare::steto(Vrsta::Sinhronizacija)},
                                             {Vrsta::Preimenovanje, okvare::steto(Vrsta::Preimenovanje)}};
        const Stanje po = stanje();
        for (const auto &[d, b] : po.datoteke)
            EXPECT_NE(b, prej.datoteke.at(d)) << d.toStdString() << ": the command writes it anew";

        for (const Vrsta vrsta : {Vrsta::Pisanje, Vrsta::Sinhronizacija, Vrsta::Preimenovanje}) {
            const char *imeVrste = vrsta == Vrsta::Pisanje          ? "write"
                                   : vrsta == Vrsta::Sinhronizacija ? "sync"
                                                                    : "rename";
            for (long n = 1;; ++n) {
                SCOPED_TRACE(::testing::Message() << u.ime << ", " << imeVrste << " " << n);
                obnovi();
                if (HasFatalFailure())
                    return poskusov;
                napake.clear();
                rv::sporocilo::pocistiZgodovino();
                okvare::nastavi(vrsta, n, vrsta == Vrsta::Sinhronizacija ? EIO : ENOSPC);
                Izid izid;
                try {
                    izid = u.pozeni(*this);
                } catch (const std::exception &e) {
                    izid = {true, QString::fromUtf8(e.what())};
                }
                const bool sprozena = okvare::sprozena();
                okvare::izklopi();
                poskusov[vrsta] = n;
                const Stanje s = stanje();
                for (const auto &[ime, cn] : baze()) {
                    EXPECT_FALSE(cn->inTransaction()) << ime.toStdString();
                    if (!nespremenjena(ime, *cn)) {
                        EXPECT_EQ(celovitost(rocaj(ime, *cn)), "ok") << ime.toStdString();
                    }
                }
                if (!sprozena) {
                    EXPECT_FALSE(izid.napaka) << izid.opis.toStdString();
                    EXPECT_EQ(n, steto.at(vrsta) + 1) << "as many operations as without a failure";
                    expectStanje(s, po, po, true);
                    break;
                }
                EXPECT_TRUE(izid.napaka) << "the failure is told, no success is claimed";
                // The reason is the system's (in Slovenian) or the database's own text.
                const QStringList razlogi = {paths::sistemskiRazlog(ENOSPC), paths::sistemskiRazlog(EIO),
                                             QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)),
                                             QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR))};
                EXPECT_TRUE(std::any_of(razlogi.begin(), razlogi.end(),
                                        [&](const QString &r) { return izid.opis.contains(r); }))
                    << "the failure is told with its reason: " << izid.opis.toStdString();
                expectStanje(s, prej, po, false);
                if (n > steto.at(vrsta) + 5) {
                    ADD_FAILURE() << "the failure fires beyond the operations of a clean run";
                    break;
                }
            }
        }
        return poskusov;
    }

    // Each group of rows old or new; each file old or whole and new, the groups of files
    // new only in the order they are put in place, and none new beside an old database.
    void expectStanje(const Stanje &s, const Stanje &prej, const Stanje &po, bool samoNovo)
    {
        bool bazeNove = true;
        for (const auto &[ime, skupine] : s.baze) {
            std::set<QString> kljuci;
            for (const auto *x : {&skupine, &prej.baze.at(ime), &po.baze.at(ime)})
                for (const auto &[k, v] : *x)
                    kljuci.insert(k);
            for (const QString &k : kljuci) {
                auto vzemi = [&](const std::map<QString, QString> &m) {
                    const auto it = m.find(k);
                    return it == m.end() ? QString() : it->second;
                };
                const QString zdaj = vzemi(skupine), staro = vzemi(prej.baze.at(ime)),
                              novo = vzemi(po.baze.at(ime));
                if (zdaj != novo)
                    bazeNove = false;
                EXPECT_TRUE(zdaj == novo || (!samoNovo && zdaj == staro))
                    << ime.toStdString() << " " << k.toStdString()
                    << ": rows neither as before nor as after\n"
                    << razlika(zdaj, novo).toStdString();
            }
        }
        bool prejsnjaNova = true;
        for (const QStringList &g : m_datoteke) {
            int novih = 0;
            for (const QString &d : g) {
                const QByteArray &b = s.datoteke.at(d);
                const bool nova = b == po.datoteke.at(d);
                EXPECT_TRUE(nova || (!samoNovo && b == prej.datoteke.at(d)))
                    << d.toStdString() << ": neither the old file nor the whole new one";
                novih += nova ? 1 : 0;
            }
            EXPECT_TRUE(novih == 0 || novih == g.size())
                << g.join(", ").toStdString() << ": put in place apart";
            if (novih > 0) {
                EXPECT_TRUE(prejsnjaNova) << g.join(", ").toStdString() << ": new before the file it follows";
                EXPECT_TRUE(bazeNove)
                    << g.join(", ").toStdString() << ": a new file beside a database that does not know it";
            }
            prejsnjaNova = novih > 0;
        }
        EXPECT_EQ(s.mapa, po.mapa) << "no temporary file is left behind, no lock stays";
    }

    payments::NastavitveDatoteke nastavitveNalogov(const QString &ime)
    {
        payments::NastavitveDatoteke n;
        n.racun = "12345-6789012345";
        n.ime = dir.filePath(ime);
        n.medij = "000";
        n.datumObdelave = "10.02.2012";
        n.od = QDate(2000, 1, 1);
        n.do_ = QDate(2099, 12, 31);
        return n;
    }

    // The calculation from the run window: the run clicked in its list, the range typed, "Obračunaj".
    // Told is what the window says: anything but the bare count of a whole run. What it says must
    // agree with the run's mark in the database: the count alone only for a marked run, and a run
    // left unmarked said to be so (or the database's error shown).
    Izid obracunajVOknu(const QDate &datum, const QString &od, const QString &do_)
    {
        // The window's memory is no part of what the command keeps: its folder cannot be made (a
        // file stands in its way), so it is not written and never fails the calculation's count.
        paths::setWindowsFolder(pot(QStringLiteral("RV"), rv()) + "/okna");
        Izid izid;
        {
            Obracun w;
            w.show();
            int vrstica = -1;
            for (int i = 0; i < w.Tabela->rowCount(); ++i)
                if (w.Tabela->item(i, 0) && w.Tabela->item(i, 0)->text() == datum.toString("dd.MM.yyyy"))
                    vrstica = i;
            EXPECT_GE(vrstica, 0);
            QTest::mouseClick(w.Tabela->viewport(), Qt::LeftButton, {},
                              w.Tabela->visualRect(w.Tabela->model()->index(vrstica, 0)).center());
            for (auto [polje, besedilo] : {std::pair{w.cboOd, od}, {w.cboDo, do_}}) {
                QTest::mouseClick(polje->lineEdit(), Qt::LeftButton);
                polje->lineEdit()->selectAll();
                QTest::keyClicks(polje->lineEdit(), besedilo);
            }
            QTest::mouseClick(w.cmdObracun, Qt::LeftButton);
            QStringList besedila;
            for (const auto &z : rv::sporocilo::zgodovina())
                besedila << z.besedilo;
            const QString vse = besedila.join('\n');
            // The bare count, and after it only the names of the run's employees outside the range.
            const bool uspeh = besedila.size() == 1 &&
                               besedila[0].section(QString::fromUtf8("\rNeobračunani zaposleni z vrsticami"),
                                                   0, 0) == QString::fromUtf8("Obračunanih zaposlenih: 2");
            const bool oznacen =
                rv().scalar("SELECT status FROM datumobr WHERE datumo = ?", {datum}).toString() == "O";
            EXPECT_EQ(uspeh, oznacen)
                << "the window's word and the run's mark disagree: " << vse.toStdString();
            if (!oznacen) {
                EXPECT_TRUE(vse.contains(QString::fromUtf8("Obračun ni označen kot obračunan.")) ||
                            vse.startsWith(QString::fromUtf8("Številka napake: ")))
                    << "a run left unmarked is said to be so: " << vse.toStdString();
            }
            izid = Izid{!uspeh, vse};
        }
        paths::setWindowsFolder(dir.filePath("win"));
        return izid;
    }

    // The orders of the salary run in the register, as "Priprava virmanov" leaves them.
    void nalogi()
    {
        ASSERT_NO_FATAL_FAILURE(mesec(konec, akontacija));
        payments::RegisterVirmanov reg(gk(), zub(), session.uporabnikZapis);
        reg.odpri();
        payments::PripravaNalogov pr(rv(), partner(), reg.podjetje(), 2);
        payments::ParametriPriprave p;
        p.datumo = konec;
        ASSERT_TRUE(pr.pripravi(p, reg).opravljeno());
        // A few orders are enough for every branch of the writers.
        gk().execute(
            "DELETE FROM virmani WHERE (SELECT COUNT(*) FROM virmani v WHERE v.KLJUC < virmani.KLJUC) >= 3");
        gk().execute("UPDATE virmani SET model2 = '', modcifra2 = ''");
    }

    // "Priprava virmanov" of the salary run; a set already in the register is replaced when
    // `zamenjaj` (the operator's Yes), which the run must then ask.
    Izid pripraviNaloge(bool zamenjaj)
    {
        payments::RegisterVirmanov reg(gk(), zub(), session.uporabnikZapis);
        reg.odpri();
        payments::PripravaNalogov pr(rv(), partner(), reg.podjetje(), 2);
        int vprasan = 0;
        pr.vprasaj = [&](const QString &, const QString &) {
            ++vprasan;
            return zamenjaj;
        };
        payments::ParametriPriprave p;
        p.datumo = konec;
        const payments::IzidPriprave izid = pr.pripravi(p, reg);
        QString opis;
        for (const rv::Izid::Sporocilo &z : izid.sporocila)
            opis += z.besedilo + '\n';
        return Izid{!izid.opravljeno() || izid.zapisov == 0 || vprasan != (zamenjaj ? 1 : 0), opis};
    }

    static payments::PodjetjeBanke podjetjeBanke() { return testsupport::podjetjeBanke(); }

    static const std::vector<Ukaz> &ukazi();

    std::map<QString, QByteArray> m_posnetekDatotek;
    QList<QStringList> m_datoteke;
    QStringList m_brez;
    std::map<QString, QByteArray> m_stevec;
    std::map<QString, sqlite3 *> m_rocaji;
    std::map<QString, std::map<QString, QString>> m_prejBaze;
    std::unique_ptr<db::Recordset> m_rek1;
    payments::PodatkiBanke m_banke;
    QList<payments::VrsticaTemeljnice> m_temeljnica;
};

const std::vector<Okvare::Ukaz> &Okvare::ukazi()
{
    static const std::vector<Ukaz> u = {
        {"Obracun",
         [](Okvare &t) {
             ASSERT_NO_THROW(t.podjetje->obracuni(konec, akontacija));
             ASSERT_NO_THROW(t.podjetje->vnos(konec, akontacija));
         },
         [](Okvare &t) {
             // Two employees of the advance, each committed on his own, calculated from the run window
             // as the operator does it, and judged by what the window says.
             return t.obracunajVOknu(akontacija, "0001", "0002");
         },
         [](Okvare &) { return QList<QStringList>(); },
         // Who calculates the run and since when is written when he begins, on its own: the run
         // is marked calculated (status) only when every employee went through.
         {"datumobr.uporabnik", "datumobr.datum_spremembe"}},
        {"TKDIS", [](Okvare &t) { t.nalogi(); },
         [](Okvare &t) {
             payments::RegisterVirmanov reg(t.gk(), t.zub(), t.session.uporabnikZapis);
             reg.odpri();
             const auto izid = reg.pisiTKDIS(t.nastavitveNalogov("TKDIS.TXT"));
             return Izid{izid.datotek == 0 || !izid.opravljeno(), izid.besedilo()};
         },
         [](Okvare &t) { return QList<QStringList>{{t.dir.filePath("TKDIS.TXT")}}; }},
        {"ZBSxml20", [](Okvare &t) { t.nalogi(); },
         [](Okvare &t) {
             payments::RegisterVirmanov reg(t.gk(), t.zub(), t.session.uporabnikZapis);
             reg.odpri();
             auto n = t.nastavitveNalogov("NalogiDomaci.xml");
             n.medij = zubs::vNiz(reg.podjetje().stmedija);
             const auto izid = reg.zapisiXML(n);
             return Izid{izid.datotek == 0 || !izid.opravljeno(), izid.besedilo()};
         },
         [](Okvare &t) { return QList<QStringList>{{t.dir.filePath("NalogiDomaci.xml")}}; }},
        {"Bankart",
         [](Okvare &t) {
             ASSERT_NO_FATAL_FAILURE(t.mesec(konec, akontacija));
             payments::IzbiraBanke ib;
             ib.od = ib.do_ = konec;
             ASSERT_TRUE(payments::beriPodatkeBanke(t.rv(), t.partner(), ib, &t.m_banke).isEmpty());
             // A few payments are enough for every branch of the writers.
             while (t.m_banke.delavci.size() > 3)
                 t.m_banke.delavci.removeLast();
         },
         [](Okvare &t) {
             payments::NastavitveBankart nb;
             nb.cas = QDateTime(QDate(2012, 2, 8), QTime(14, 5, 9));
             nb.pot = t.dir.filePath("BANKART.TXT");
             nb.xml = true;
             nb.delovniImenik = t.dir.path() + "/";
             const auto izid = payments::zapisiBankart(podjetjeBanke(), t.m_banke, nb);
             return Izid{izid.datotek == 0 || !izid.opravljeno(), izid.besedilo()};
         },
         [](Okvare &t) {
             return QList<QStringList>{
                 {t.dir.filePath("BANKART.TXT"), payments::potZbs22(podjetjeBanke(), t.dir.path() + "/")}};
         }},
        {"Rek1Xml",
         [](Okvare &t) {
             ASSERT_NO_FATAL_FAILURE(t.mesec(konec, akontacija));
             returns::rek1::Rek1Gradnik g(t.rv(), mesec::rek1Place(konec));
             t.m_rek1 = g.sestaviRSREK1_2008(true);
             t.m_rek1->moveFirst();
             g.SESTAVIrsODIP(*t.m_rek1);
         },
         [](Okvare &t) {
             const QString porocila = QStringLiteral(RV_PROGRAM_DIR) + "/";
             t.session.potIzpisi = porocila;
             t.m_rek1->moveFirst();
             reporting::XmlPisec p(t.session);
             p.nastaviDefinicijo(porocila + "XML_iREK1.INI");
             p.Rs0 = t.m_rek1.get();
             p.ura = [] { return QDateTime(QDate(2012, 2, 10), QTime(12, 0)); };
             p.PAR = QVariantList(10);
             returns::rek1::Izbor izbor;
             izbor.tip = "P";
             izbor.datum = konec;
             p.PAR[1] = izbor.par1();
             if (!p.pripravi())
                 return Izid{true, QStringLiteral("ni pripravljeno")};
             const auto izid = p.XML_TELO(porocila + "XML_iREK1.XDF", t.dir.filePath("XML_iREK1.xml"));
             return Izid{!izid.zapisano, izid.besedilo()};
         },
         [](Okvare &t) { return QList<QStringList>{{t.dir.filePath("XML_iREK1.xml")}}; }},
        {"VirDat",
         [](Okvare &t) {
             ASSERT_NO_FATAL_FAILURE(t.mesec(konec, akontacija));
             returns::annual::NastavitveZbiranja n;
             n.od = QDate(2012, 1, 1);
             n.doDatuma = QDate(2012, 12, 31);
             n.uporabnik = t.session.uporabnikZapis;
             const auto zbir = returns::annual::sestaviRS(t.rv(), n);
             ASSERT_EQ(zbir.stanje, returns::annual::IzidZbiranja::Stanje::Koncano)
                 << zbir.napaka.toStdString();
             // A few recipients are enough for every branch of the writer.
             t.rv().execute("DELETE FROM dohodnina WHERE (SELECT COUNT(*) FROM (SELECT DISTINCT davcna FROM "
                            "dohodnina) d WHERE d.davcna < dohodnina.davcna) >= 3");
             t.rv().execute("UPDATE dohodnina SET sam = NULL");
         },
         [](Okvare &t) {
             returns::annual::NalogaDatoteke nd;
             nd.od = QDate(2012, 1, 1);
             nd.doDatuma = QDate(2012, 12, 31);
             nd.davcnaPodjetja = QStringLiteral("SI12345678");
             nd.datoteka = t.dir.filePath("VIR.DAT");
             nd.paket = t.dir.filePath("VIR12.ZIP");
             const bool uspeh = returns::annual::pripraviVIR(t.rv(), nd);
             const auto &z = rv::sporocilo::zgodovina();
             const bool napaka = std::any_of(z.begin(), z.end(), [](const rv::sporocilo::Zahteva &s) {
                 return s.besedilo.contains("napak", Qt::CaseInsensitive) ||
                        s.besedilo.contains("ni bilo mogoče");
             });
             return Izid{!uspeh || napaka, z.isEmpty() ? QString() : z.last().besedilo};
         },
         [](Okvare &t) {
             return QList<QStringList>{{t.dir.filePath("VIR.DAT")}, {t.dir.filePath("VIR12.ZIP")}};
         }},
        {"Temeljnica",
         [](Okvare &t) {
             ASSERT_NO_FATAL_FAILURE(t.mesec(konec, akontacija));
             payments::IzbiraTemeljnice iz;
             iz.datum = konec;
             const payments::Temeljnica tm = payments::sestaviTemeljnico(t.rv(), iz);
             ASSERT_GT(tm.vrstice.size(), 4);
             t.m_temeljnica = tm.vrstice;
         },
         [](Okvare &t) {
             const auto izid =
                 payments::prenesiVGlavnoKnjigo(t.gk(), t.m_temeljnica, "PL01", QDate(2012, 2, 10), true);
             return Izid{!izid.opravljeno(), izid.besedilo()};
         },
         [](Okvare &) { return QList<QStringList>(); }},
        // The preparation of the run's payment orders into the register.
        {"Priprava", [](Okvare &t) { ASSERT_NO_FATAL_FAILURE(t.mesec(konec, akontacija)); },
         [](Okvare &t) { return t.pripraviNaloge(false); }, [](Okvare &) { return QList<QStringList>(); }},
        // A second preparation of the run: the earlier set (in no file yet) replaced by the new one.
        {"PripravaZamenjava",
         [](Okvare &t) {
             ASSERT_NO_FATAL_FAILURE(t.mesec(konec, akontacija));
             const Izid prvi = t.pripraviNaloge(false);
             ASSERT_FALSE(prvi.napaka) << prvi.opis.toStdString();
         },
         [](Okvare &t) { return t.pripraviNaloge(true); }, [](Okvare &) { return QList<QStringList>(); }},
    };
    return u;
}

class Ukazi : public Okvare, public ::testing::WithParamInterface<int>
{
};

TEST_P(Ukazi, EveryFailingWriteSyncOrRenameLeavesTheOldStateOrTheNewOneWhole)
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    const Ukaz &u = ukazi()[size_t(GetParam())];
    const auto poskusov = preizkusi(u);
    std::printf("[ okvare ] %s: %ld writes, %ld syncs, %ld renames tried\n", u.ime,
                poskusov.count(Vrsta::Pisanje) ? poskusov.at(Vrsta::Pisanje) : 0L,
                poskusov.count(Vrsta::Sinhronizacija) ? poskusov.at(Vrsta::Sinhronizacija) : 0L,
                poskusov.count(Vrsta::Preimenovanje) ? poskusov.at(Vrsta::Preimenovanje) : 0L);
}

// The same on a file system without hard links (some network shares): each old file is kept aside
// by a copy of its own, and a failure at any step still leaves it in its place.
TEST_P(Ukazi, WithoutHardLinksEveryFailingWriteSyncOrRenameLeavesTheOldStateOrTheNewOneWhole)
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    struct BrezPovezav {
        BrezPovezav() { okvare::brezPovezav(true); }
        ~BrezPovezav() { okvare::brezPovezav(false); }
    } brez;
    const Ukaz &u = ukazi()[size_t(GetParam())];
    const auto poskusov = preizkusi(u);
    std::printf("[ okvare ] %s without hard links: %ld writes, %ld syncs, %ld renames tried\n", u.ime,
                poskusov.count(Vrsta::Pisanje) ? poskusov.at(Vrsta::Pisanje) : 0L,
                poskusov.count(Vrsta::Sinhronizacija) ? poskusov.at(Vrsta::Sinhronizacija) : 0L,
                poskusov.count(Vrsta::Preimenovanje) ? poskusov.at(Vrsta::Preimenovanje) : 0L);
}

// The names the ctest entries of the label "faults" filter on, one entry per command.
std::string imeUkaza(const ::testing::TestParamInfo<int> &i)
{
    static const char *const imena[] = {"Obracun", "TKDIS",      "ZBSxml20", "Bankart",          "Rek1Xml",
                                        "VirDat",  "Temeljnica", "Priprava", "PripravaZamenjava"};
    return imena[i.param];
}

INSTANTIATE_TEST_SUITE_P(Okvare, Ukazi, ::testing::Range(0, 9), imeUkaza);

// The BANKART pair killed at every write, sync and rename of placing it, each time followed by
// the next start's put-back: the pair stands all old or all new, and nothing of it is left behind.
// Then a writer caught between the renames while a second workstation starts: the put-back passes
// over the group, and the writer's pair stands whole and new.
TEST_F(Okvare, BankartKilledAtEveryStepOrRacedByAPutBackStandsWhole)
{
    rv::sporocilo::nastaviScenarij(
        {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
    const Ukaz &u = ukazi()[3];
    ASSERT_STREQ(u.ime, "Bankart");
    u.priprava(*this);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList par = u.datoteke(*this).first();
    auto staro = [&] {
        for (const QString &d : par) {
            QFile f(d);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("datoteka prejšnjega meseca\r\n");
        }
    };
    ASSERT_NO_FATAL_FAILURE(staro());
    const QStringList mapaPrej = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_FALSE(u.pozeni(*this).napaka);
    std::map<QString, QByteArray> novo;
    for (const QString &d : par)
        novo[d] = beri(d);
    // Runs the command in a child process that is killed or stopped at the n-th operation of a kind.
    auto otrok = [&](Vrsta vrsta, long n, bool ustavi) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ustavi ? okvare::zaustavi(vrsta, n) : okvare::ubij(vrsta, n);
            ::_exit(u.pozeni(*this).napaka ? 1 : 0);
        }
        return pid;
    };
    for (const Vrsta vrsta : {Vrsta::Pisanje, Vrsta::Sinhronizacija, Vrsta::Preimenovanje}) {
        for (long n = 1; n < 200; ++n) {
            SCOPED_TRACE(::testing::Message() << int(vrsta) << " " << n);
            ASSERT_NO_FATAL_FAILURE(staro());
            const pid_t pid = otrok(vrsta, n, false);
            ASSERT_GT(pid, 0);
            int stanje = 0;
            ASSERT_EQ(::waitpid(pid, &stanje, 0), pid);
            const bool ubit = WIFSIGNALED(stanje) && WTERMSIG(stanje) == SIGKILL;
            ASSERT_TRUE(ubit || (WIFEXITED(stanje) && WEXITSTATUS(stanje) == 0)) << stanje;
            paths::obnoviPrekinjene({dir.path()});
            int novih = 0;
            for (const QString &d : par)
                novih += beri(d) == novo[d] ? 1 : 0;
            EXPECT_TRUE(novih == 0 || novih == par.size()) << "a new file beside an old one";
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), mapaPrej)
                << "what the group left is gone after the start";
            if (!ubit)
                break;
        }
    }
    // The race: the writer stopped before its second rename, a start on another workstation.
    ASSERT_NO_FATAL_FAILURE(staro());
    const pid_t pid = otrok(Vrsta::Preimenovanje, 2, true);
    ASSERT_GT(pid, 0);
    int stanje = 0;
    ASSERT_EQ(::waitpid(pid, &stanje, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(stanje)) << stanje;
    EXPECT_TRUE(paths::obnoviPrekinjene({dir.path()}).isEmpty());
    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &stanje, 0), pid);
    EXPECT_TRUE(WIFEXITED(stanje) && WEXITSTATUS(stanje) == 0) << "the writer reports its pair written";
    for (const QString &d : par)
        EXPECT_EQ(beri(d), novo[d]) << d.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), mapaPrej);
    rv::sporocilo::ponastaviScenarij();
}

} // namespace
