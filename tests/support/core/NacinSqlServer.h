#pragma once
// The SQL Server mode of the company fixtures: with RV_SQLSERVER=1 in the environment, a fixture
// that has opened its company switches the session to SQL Server connection strings, served by
// the data layer's stand-in over the same files. The session's flags are those of a server
// company (sqlRV, sqlZub, sqlPartner, sqlGK), every statement passes the rewrite at the
// connection, and one the server would refuse fails with the rule it breaks. A statement refused
// where its caller passes the error over still fails the test when the mode ends.

#include "Session.h"
#include "db/Connection.h"
#include "db/SqlServerStandIn.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <set>

namespace testsupport
{

inline bool nacinSqlServer()
{
    return qEnvironmentVariableIntValue("RV_SQLSERVER") == 1;
}

class NacinSqlServer
{
public:
    // Every connection of the session open on a file is opened again as the server's. `dodatne`: further
    // catalogs the server holds (another company's), each with its file.
    explicit NacinSqlServer(rv::Session &s, const QList<db::SqlServerStandIn::Database> &dodatne = {})
        : m_s(s)
    {
        using S = db::SqlServerStandIn;
        struct Baza {
            const char *katalog;
            std::shared_ptr<db::Connection> *cn;
            QString *ini, *iniShape;
            bool *zastavica;
        };
        const Baza baze[] = {{"RV", &s.cnRV, &s.iniRV, &s.iniRVshape, &s.sqlRV},
                             {"ZUBSIF", &s.cnZub, &s.iniZubsif, nullptr, &s.sqlZub},
                             {"PARTNER", &s.cnPartner, &s.iniPartner, nullptr, &s.sqlPartner},
                             {"GK", &s.cnGK, &s.iniGK, &s.iniGKshape, &s.sqlGK}};
        QList<S::Database> datoteke;
        for (const Baza &b : baze) {
            const auto &cn = *b.cn;
            QString pot = cn && cn->isOpen() ? cn->filePath() : QString();
            if (pot.isEmpty() && !b.ini->trimmed().isEmpty() && !db::Connection::isSqlServerString(*b.ini))
                pot = QFileInfo(db::Connection::dataSourceOf(*b.ini)).absoluteFilePath();
            if (!pot.isEmpty() && QFileInfo::exists(pot))
                datoteke.push_back({QString::fromLatin1(b.katalog), pot});
        }
        datoteke += dodatne;
        m_streznik = std::make_shared<S>(datoteke, QStringLiteral("GK"));
        const bool skupna = s.cnRV && s.cnRV == s.cnRVshape;
        std::vector<const Baza *> odprte;
        for (const Baza &b : baze)
            if (*b.cn && (*b.cn)->isOpen()) {
                (*b.cn)->close();
                odprte.push_back(&b);
            }
        if (s.cnRVshape && !skupna)
            s.cnRVshape->close();
        if (s.cnGKshape)
            s.cnGKshape->close();
        db::Connection::setSqlServerStandIn(m_streznik);
        for (const Baza &b : baze) {
            const QString katalog = QString::fromLatin1(b.katalog);
            if (!std::any_of(datoteke.begin(), datoteke.end(),
                             [&](const S::Database &d) { return d.catalog == katalog; }))
                continue;
            *b.ini = S::connectionString(katalog);
            if (b.iniShape)
                *b.iniShape = S::connectionString(katalog, true);
            *b.zastavica = true;
        }
        // The payroll as the program opens a server company: through its shaping string.
        for (const Baza *b : odprte)
            (*b->cn)->open(b->cn == &s.cnRV ? *b->iniShape : *b->ini);
        // On the server the payroll and its shaping share one connection.
        if (s.cnRV && s.cnRV->isOpen())
            s.cnRVshape = s.cnRV;
    }
    ~NacinSqlServer()
    {
        datoteke().clear();
        // Refused statements fail the test also where their caller passed the error over.
        for (int i = 0; i < m_streznik->refused().size(); ++i)
            ADD_FAILURE() << m_streznik->refused()[i].toStdString()
                          << "\n  sent from: " << izvor(m_streznik->refusedOriginals()[i]).toStdString();
        QSet<QString> &suite = poSuitah()[trenutnaSuita()];
        for (const QString &st : m_streznik->statements()) {
            vsiStavki().insert(st);
            suite.insert(st);
        }
        std::cout << "[ SQL Server ] distinct statements: " << m_streznik->statements().size()
                  << " in this test, " << vsiStavki().size() << " in this run" << std::endl;
        db::Connection::setSqlServerStandIn(nullptr);
    }
    NacinSqlServer(const NacinSqlServer &) = delete;
    NacinSqlServer &operator=(const NacinSqlServer &) = delete;

    db::SqlServerStandIn &streznik() { return *m_streznik; }

    // The source files that hold pieces of a statement as its caller wrote it, best first.
    static QString izvor(const QString &stavek)
    {
#ifdef RV_TEST_SUPPORT_DIR
        static const QList<QPair<QString, QString>> datoteke = [] {
            QList<QPair<QString, QString>> d;
            const QString koren = QDir(QStringLiteral(RV_TEST_SUPPORT_DIR "/../..")).canonicalPath();
            for (const char *mapa : {"src", "tests"}) {
                QDirIterator it(koren + u'/' + QLatin1String(mapa),
                                {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                                QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    QFile f(it.next());
                    if (f.open(QIODevice::ReadOnly))
                        d.push_back(
                            {QDir(koren).relativeFilePath(f.fileName()), QString::fromUtf8(f.readAll())});
                }
            }
            return d;
        }();
        // Pieces of the text that a source line holds whole: no quote, no line break.
        QStringList kosi;
        for (qsizetype i = 0; i + 20 <= stavek.size(); i += 12) {
            const QString k = stavek.mid(i, 20);
            if (!k.contains(u'"') && !k.contains(u'\\') && !k.contains(u'\n'))
                kosi << k;
        }
        QMap<int, QStringList> poZadetkih;
        for (const auto &[pot, besedilo] : datoteke) {
            int n = 0;
            for (const QString &k : kosi)
                n += besedilo.contains(k) ? 1 : 0;
            if (n > 0)
                poZadetkih[-n] << pot;
        }
        return poZadetkih.isEmpty() ? QStringLiteral("(not found)")
                                    : poZadetkih.first().join(QStringLiteral(", "));
#else
        Q_UNUSED(stavek);
        return QStringLiteral("(not found)");
#endif
    }

    // The files beneath the server's catalogs, opened by naDatoteki().
    static std::map<QString, std::shared_ptr<db::Connection>> &datoteke()
    {
        static std::map<QString, std::shared_ptr<db::Connection>> d;
        return d;
    }

    // Distinct statements of every test of the run so far.
    static QSet<QString> &vsiStavki()
    {
        static QSet<QString> s;
        return s;
    }

    // Distinct statements per suite that ran in the mode.
    static std::map<std::string, QSet<QString>> &poSuitah()
    {
        static std::map<std::string, QSet<QString>> s;
        return s;
    }
    // Suites whose tests touch no database although their fixture opens a company: they are
    // named here by their fixture, and the check at the end leaves them out.
    static std::set<std::string> &brezStavkov()
    {
        static std::set<std::string> s;
        return s;
    }
    static void suitaBrezStavkov()
    {
        brezStavkov().insert(trenutnaSuita());
    }
    static std::string trenutnaSuita()
    {
        const auto *t = ::testing::UnitTest::GetInstance()->current_test_info();
        return t ? t->test_suite_name() : std::string("(outside a test)");
    }

private:
    rv::Session &m_s;
    std::shared_ptr<db::SqlServerStandIn> m_streznik;
};

// At the end of the run: the statements each suite sent through the mode; a suite whose fixture
// switched to the mode and sent none tested no server and fails.
class SuiteSqlServer : public ::testing::Environment
{
public:
    void TearDown() override
    {
        for (const auto &[suita, stavki] : NacinSqlServer::poSuitah()) {
            std::cout << "[ SQL Server ] suite " << suita << ": " << stavki.size() << " distinct statements"
                      << std::endl;
            if (stavki.isEmpty() && !NacinSqlServer::brezStavkov().count(suita))
                ADD_FAILURE() << "suite " << suita
                              << " switched to the SQL Server mode and sent no statement "
                              << "through it";
        }
    }
};
inline const bool suiteSqlServerPrijavljena = (::testing::AddGlobalTestEnvironment(new SuiteSqlServer), true);

// The database file beneath a connection of the SQL Server mode (the connection itself otherwise):
// data a test sets up or reads back with SQLite's own means (triggers with RAISE, ||, rowid, PRAGMA)
// goes there, so that the code under test still runs on the server.
inline db::Connection &naDatoteki(db::Connection &cn)
{
    const auto streznik = db::Connection::sqlServerStandIn();
    if (!streznik || !cn.isSqlServer())
        return cn;
    const QString pot = streznik->file(cn.connectionString());
    auto &d = NacinSqlServer::datoteke()[pot];
    if (!d) {
        d = std::make_shared<db::Connection>();
        d->openFile(pot);
    }
    return *d;
}

} // namespace testsupport
