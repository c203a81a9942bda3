// The shipped first-run files: the four templates built from db/*.sql, the
// upgrade templates, and the default rv.ini. The build's program folder is
// only read; every database test works on copies, because opening a database
// leaves a lock file beside it.

#include "Podjetje.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "text/RWINI1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace
{

const QString kSchemaDir = QStringLiteral(RV_SCHEMA_DIR);
const QString kProgramDir = QStringLiteral(RV_BUILD_DIR "/program");

struct Database {
    const char *name;    // as db/inventory.txt names it; its schema is db/<name>.sql
    const char *file;    // template in RVMDB
    const char *upgrade; // upgrade template in RVUPG, or null
    zub::Iskanje::Baza baza;
};

const Database kDatabases[] = {
    {"rv", "RV.MDB", "RV.UPG", zub::Iskanje::RV},
    {"partner", "PARTNER.MDB", "PARTNER.UPG", zub::Iskanje::Partner},
    {"zubsif", "ZUBSIF.MDB", "ZUBSIF.UPG", zub::Iskanje::Zub},
    {"gk", "GK.MDB", nullptr, zub::Iskanje::GK},
};

void PrintTo(const Database &d, std::ostream *os)
{
    *os << d.file;
}

// Each template copied alone into its own folder, so that nothing gets attached to it.
QString soloCopy(const Database &d)
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir)
        dir = std::make_unique<QTemporaryDir>();
    const QString folder = dir->filePath(QString::fromLatin1(d.name));
    const QString target = folder + QLatin1Char('/') + QString::fromLatin1(d.file);
    if (!QFileInfo::exists(target))
        testsupport::kopirajPredloge(folder, {QString::fromLatin1(d.file)});
    return target;
}

const Database &databaseOf(zub::Iskanje::Baza b)
{
    for (const Database &d : kDatabases)
        if (d.baza == b)
            return d;
    throw std::logic_error("no database for a look-up connection");
}

// Rows of a query on the raw handle (no Access translation in the way).
QList<QStringList> rawRows(sqlite3 *h, const QString &sql, const QStringList &params = {})
{
    QList<QStringList> out;
    sqlite3_stmt *st = nullptr;
    const QByteArray q = sql.toUtf8();
    if (sqlite3_prepare_v2(h, q.constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(h) << " in " << q.constData();
        return out;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray p = params[i].toUtf8();
        sqlite3_bind_text(st, i + 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
        out << row;
    }
    sqlite3_finalize(st);
    return out;
}

QStringList mainTables(sqlite3 *h)
{
    QStringList out;
    for (const QStringList &r :
         rawRows(h, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")))
        out << r[0];
    return out;
}

struct TableInfo {
    QString name;
    QString declType;
};

QList<TableInfo> mainColumns(sqlite3 *h, const QString &table)
{
    QList<TableInfo> out;
    for (const QStringList &r :
         rawRows(h, QStringLiteral("SELECT name, type FROM pragma_table_info(?, 'main')"), {table}))
        out << TableInfo{r[0], r[1]};
    return out;
}

// db/inventory.txt: tables with their columns and index names, per database.
struct Inventory {
    QMap<QString, QStringList> columns; // table -> columns, in file order
    QMap<QString, QStringList> indexes; // table -> index names
};

QMap<QString, Inventory> readInventory()
{
    QMap<QString, Inventory> out;
    QFile f(kSchemaDir + QStringLiteral("/inventory.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << qPrintable(f.fileName());
        return out;
    }
    QTextStream in(&f);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty())
            continue;
        const QStringList p = line.split(QLatin1Char('\t'));
        if (p.size() == 3) {
            out[p[0]].columns[p[1]] << p[2];
        } else if (p.size() == 4 && p[2] == QLatin1String("#index")) {
            out[p[0]].indexes[p[1]] << p[3];
        } else {
            ADD_FAILURE() << "inventory.txt:" << lineNo << ": unreadable line " << qPrintable(line);
        }
    }
    return out;
}

bool containsCi(const QStringList &list, const QString &s)
{
    return list.contains(s, Qt::CaseInsensitive);
}

class SchemaTemplate : public ::testing::TestWithParam<Database>
{
};

std::string databaseName(const ::testing::TestParamInfo<Database> &info)
{
    return info.param.name;
}

// (a) Every table, column and index of the inventory is in the built template.
TEST_P(SchemaTemplate, HoldsEveryInventoriedTableColumnAndIndex)
{
    const Database &d = GetParam();
    const Inventory inv = readInventory().value(QString::fromLatin1(d.name));
    ASSERT_FALSE(inv.columns.isEmpty()) << "inventory.txt lists nothing for " << d.name;

    db::Connection cn;
    cn.openFile(soloCopy(d));
    const QStringList tables = mainTables(cn.sqliteHandle());
    QStringList missing;
    for (auto it = inv.columns.cbegin(); it != inv.columns.cend(); ++it) {
        if (!containsCi(tables, it.key())) {
            missing << QStringLiteral("table %1").arg(it.key());
            continue;
        }
        QStringList have;
        for (const TableInfo &c : mainColumns(cn.sqliteHandle(), it.key()))
            have << c.name;
        for (const QString &col : it.value())
            if (!containsCi(have, col))
                missing << QStringLiteral("column %1.%2").arg(it.key(), col);
        for (const QString &idx : inv.indexes.value(it.key())) {
            try {
                cn.indexColumns(it.key(), idx);
            } catch (const db::DbError &) {
                missing << QStringLiteral("index %1.%2").arg(it.key(), idx);
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << d.file << " lacks: " << qPrintable(missing.join(QStringLiteral(", ")));
}

// A table or column the inventory does not know is a misspelling or a stray addition.
TEST_P(SchemaTemplate, HoldsNothingBeyondTheInventory)
{
    const Database &d = GetParam();
    const Inventory inv = readInventory().value(QString::fromLatin1(d.name));
    QStringList invTables = inv.columns.keys();

    db::Connection cn;
    cn.openFile(soloCopy(d));
    QStringList extra;
    for (const QString &t : mainTables(cn.sqliteHandle())) {
        QString key;
        for (const QString &it : invTables)
            if (it.compare(t, Qt::CaseInsensitive) == 0)
                key = it;
        if (key.isEmpty()) {
            extra << QStringLiteral("table %1").arg(t);
            continue;
        }
        for (const TableInfo &c : mainColumns(cn.sqliteHandle(), t))
            if (!containsCi(inv.columns.value(key), c.name))
                extra << QStringLiteral("column %1.%2").arg(t, c.name);
    }
    EXPECT_TRUE(extra.isEmpty()) << d.file << " has, beyond the inventory: "
                                 << qPrintable(extra.join(QStringLiteral(", ")));
}

// The upgrade template carries the same schema and link rows as the empty template.
TEST_P(SchemaTemplate, UpgradeTemplateEqualsTheTemplate)
{
    const Database &d = GetParam();
    const QString upg =
        kProgramDir + QStringLiteral("/RVUPG/") + QString::fromLatin1(d.upgrade ? d.upgrade : "");
    if (!d.upgrade) {
        // The ledger gets no upgrade template: the first run copies GK.MDB only when it is missing.
        EXPECT_FALSE(QFileInfo::exists(kProgramDir + QStringLiteral("/RVUPG/GK.UPG")));
        return;
    }
    ASSERT_TRUE(QFileInfo(upg).isFile()) << qPrintable(upg);
    QTemporaryDir dir;
    const QString copy = dir.filePath(QString::fromLatin1(d.upgrade));
    ASSERT_TRUE(QFile::copy(upg, copy));

    // Master rows and link rows as one text, so that a difference prints readably.
    auto schemaOf = [](const QString &path) {
        db::Connection cn;
        cn.openFile(path);
        QList<QStringList> rows = rawRows(
            cn.sqliteHandle(), QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master "
                                              "ORDER BY type, name"));
        if (containsCi(mainTables(cn.sqliteHandle()), QStringLiteral("rv_links")))
            rows += rawRows(cn.sqliteHandle(),
                            QStringLiteral("SELECT name, target FROM main.rv_links ORDER BY name"));
        QStringList lines;
        for (const QStringList &r : rows)
            lines << r.join(QLatin1Char('|'));
        return lines.join(QLatin1Char('\n')).toStdString();
    };
    const std::string expected = schemaOf(soloCopy(d));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(schemaOf(copy), expected);
}

// (d) Text columns sort and compare by the Slovenian rules, so each carries COLLATE SL.
TEST_P(SchemaTemplate, EveryTextColumnCollatesSl)
{
    const Database &d = GetParam();
    db::Connection cn;
    cn.openFile(soloCopy(d));
    sqlite3 *h = cn.sqliteHandle();
    QStringList wrong;
    int textColumns = 0;
    for (const QString &t : mainTables(h)) {
        // The column definitions as written, comments dropped, split at top-level commas.
        const QList<QStringList> sqlRows = rawRows(
            h, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {t});
        ASSERT_EQ(sqlRows.size(), 1);
        QString sql = sqlRows[0][0];
        sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        const int open = sql.indexOf(QLatin1Char('('));
        const int close = sql.lastIndexOf(QLatin1Char(')'));
        ASSERT_GT(close, open) << qPrintable(t);
        QHash<QString, QString> definition;
        int depth = 0, start = open + 1;
        for (int i = open + 1; i <= close; ++i) {
            const QChar c = sql[i];
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && depth > 0)
                --depth;
            else if ((c == QLatin1Char(',') && depth == 0) || i == close) {
                const QString def = sql.mid(start, i - start).simplified();
                definition.insert(def.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('"')).toLower(),
                                  def);
                start = i + 1;
            }
        }
        static const QRegularExpression collateSl(QStringLiteral("\\bCOLLATE\\s+SL\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
        for (const TableInfo &c : mainColumns(h, t)) {
            int size = 0;
            if (!ado::isTextType(db::adoTypeOfDecl(c.declType, &size)))
                continue;
            ++textColumns;
            const QString def = definition.value(c.name.toLower());
            const bool written = collateSl.match(def).hasMatch();
            // What SQLite itself took from the definition: the parse above must agree with it.
            const char *coll = nullptr;
            sqlite3_table_column_metadata(h, "main", t.toUtf8().constData(), c.name.toUtf8().constData(),
                                          nullptr, &coll, nullptr, nullptr, nullptr);
            const bool effective =
                coll && QString::fromUtf8(coll).compare(QLatin1String("SL"), Qt::CaseInsensitive) == 0;
            if (!written || !effective)
                wrong << QStringLiteral("%1.%2 (%3)").arg(t, c.name, def.isEmpty() ? c.declType : def);
        }
    }
    EXPECT_GT(textColumns, 0);
    EXPECT_TRUE(wrong.isEmpty()) << d.file << " text columns without COLLATE SL: "
                                 << qPrintable(wrong.join(QStringLiteral(", ")));
}

// A misspelt type would silently read as text; only the Access types the data layer maps are allowed.
TEST_P(SchemaTemplate, EveryColumnHasAKnownAccessType)
{
    static const QRegularExpression known(
        QStringLiteral("^(TEXT\\(\\d+\\)|TEXT|MEMO|LONG|INTEGER|DOUBLE|CURRENCY|DATETIME|YESNO)$"),
        QRegularExpression::CaseInsensitiveOption);
    const Database &d = GetParam();
    db::Connection cn;
    cn.openFile(soloCopy(d));
    QStringList wrong;
    for (const QString &t : mainTables(cn.sqliteHandle()))
        for (const TableInfo &c : mainColumns(cn.sqliteHandle(), t))
            if (!known.match(c.declType.trimmed()).hasMatch())
                wrong << QStringLiteral("%1.%2 %3").arg(t, c.name, c.declType);
    EXPECT_TRUE(wrong.isEmpty()) << d.file << ": " << qPrintable(wrong.join(QStringLiteral(", ")));
}

INSTANTIATE_TEST_SUITE_P(SchemaDatabases, SchemaTemplate, ::testing::ValuesIn(kDatabases), databaseName);

// (b) Every keyed look-up seeks on an index of its own database whose columns start with its key.
} // namespace

namespace zub
{
void PrintTo(const Iskanje &i, std::ostream *os)
{
    *os << i.ime;
}
} // namespace zub

namespace
{

class SchemaLookupIndex : public ::testing::TestWithParam<zub::Iskanje>
{
};

TEST_P(SchemaLookupIndex, IndexCoversTheKeyInOrder)
{
    const zub::Iskanje &def = GetParam();
    const Database &d = databaseOf(def.baza);
    db::Connection cn;
    cn.openFile(soloCopy(d));
    const QString table = QString::fromLatin1(def.tabela);
    ASSERT_TRUE(containsCi(mainTables(cn.sqliteHandle()), table)) << d.file << " has no table " << def.tabela;
    QStringList cols;
    try {
        cols = cn.indexColumns(table, QString::fromLatin1(def.indeks));
    } catch (const db::DbError &e) {
        FAIL() << d.file << ": " << qPrintable(e.description());
    }
    ASSERT_GE(cols.size(), def.stolpci.size())
        << def.tabela << "." << def.indeks << " has " << qPrintable(cols.join(','));
    for (int i = 0; i < def.stolpci.size(); ++i)
        EXPECT_EQ(cols[i].toLower().toStdString(),
                  QString::fromLatin1(def.stolpci[i]).toLower().toStdString())
            << def.tabela << "." << def.indeks << " column " << i;
}

INSTANTIATE_TEST_SUITE_P(SchemaLookups, SchemaLookupIndex, ::testing::ValuesIn(zub::vsaIskanja()),
                         [](const ::testing::TestParamInfo<zub::Iskanje> &info) {
                             return std::string(info.param.ime);
                         });

// ---- the default program INI ------------------------------------------------

QString iniPath()
{
    return kProgramDir + QStringLiteral("/rv.ini");
}

TEST(SchemaIni, IsWindows1250WithCrLfLineEnds)
{
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(iniPath());
    const QByteArray bytes = f.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "a line ends without CR";
    // "Plače": the č is the single byte E8, not the two bytes of UTF-8.
    EXPECT_TRUE(bytes.contains("firma=Pla\xE8"
                               "e\r\n"));
}

struct IniKey {
    const char *section;
    const char *key;
    const char *value;
};

void PrintTo(const IniKey &k, std::ostream *os)
{
    *os << k.section << "/" << k.key;
}

class SchemaIniKey : public ::testing::TestWithParam<IniKey>
{
};

TEST_P(SchemaIniKey, ReadsThroughTheProfileFunctions)
{
    const IniKey &k = GetParam();
    const QString section = QString::fromLatin1(k.section), key = QString::fromUtf8(k.key);
    EXPECT_TRUE(RWINI1::jeKljuc(section, key, iniPath())) << k.section << "/" << k.key;
    EXPECT_EQ(RWINI1::citajIni(section, key, iniPath()).toStdString(), std::string(k.value))
        << k.section << "/" << k.key;
}

const IniKey kIniKeys[] = {
    {"PROGRAM", "firma", "Plače"},
    {"PROGRAM", "IZBRANO", "0"},
    {"PROGRAM", "ODBCDRIVER", "FreeTDS"},
    {"POTI", "firma", "Podjetje d.o.o."},
    {"POTI", "rv", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=RV.MDB"},
    {"POTI", "rvshape", "Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=RV.MDB"},
    {"POTI", "partner", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=PARTNER.MDB"},
    {"POTI", "zubsif", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=ZUBSIF.MDB"},
    {"POTI", "gk", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=GK.MDB"},
    {"POTI", "gkshape", "Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=GK.MDB"},
    // Blank working and reports folders mean the program folder.
    {"POTI", "delovni imenik", ""},
    {"POTI", "Izpisi", ""},
    {"POTI", "EURSIT", "EUR"},
};

INSTANTIATE_TEST_SUITE_P(SchemaDefaultIni, SchemaIniKey, ::testing::ValuesIn(kIniKeys),
                         [](const ::testing::TestParamInfo<IniKey> &info) {
                             std::string n = std::string(info.param.section) + "_" + info.param.key;
                             for (char &c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

// ---- (c) the templates open with the INI's connection strings ---------------

// A company folder made of copies of the named templates; the current folder
// is moved into it, as the program does for a blank working folder.
class CompanyFolder
{
public:
    explicit CompanyFolder(const QStringList &files) : m_previous(QDir::currentPath())
    {
        testsupport::kopirajPredloge(m_dir.path(), files);
        QDir::setCurrent(m_dir.path());
    }
    ~CompanyFolder() { QDir::setCurrent(m_previous); }
    QString filePath(const QString &f) const { return m_dir.filePath(f); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

const QStringList kAllFour = {QStringLiteral("RV.MDB"), QStringLiteral("PARTNER.MDB"),
                              QStringLiteral("ZUBSIF.MDB"), QStringLiteral("GK.MDB")};

struct IniConnection {
    const char *key;
    const char *file;
    const char *table; // a table of that database
    bool shaping;
};

void PrintTo(const IniConnection &c, std::ostream *os)
{
    *os << c.key;
}

class SchemaIniConnection : public ::testing::TestWithParam<IniConnection>
{
};

TEST_P(SchemaIniConnection, OpensTheTemplateInTheWorkingFolder)
{
    const IniConnection &c = GetParam();
    const QString cs = RWINI1::citajIni(QStringLiteral("POTI"), QString::fromLatin1(c.key), iniPath());
    ASSERT_FALSE(cs.isEmpty()) << c.key;
    CompanyFolder company(kAllFour);
    db::Connection cn;
    try {
        cn.open(cs);
    } catch (const db::DbError &e) {
        FAIL() << qPrintable(e.description());
    }
    EXPECT_EQ(QFileInfo(cn.filePath()).canonicalFilePath().toStdString(),
              QFileInfo(company.filePath(QString::fromLatin1(c.file))).canonicalFilePath().toStdString());
    EXPECT_EQ(cn.isShaping(), c.shaping);
    EXPECT_EQ(cn.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(c.table)).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(SchemaDefaultIni, SchemaIniConnection,
                         ::testing::Values(IniConnection{"rv", "RV.MDB", "datumobr", false},
                                           IniConnection{"rvshape", "RV.MDB", "prometvp", true},
                                           IniConnection{"partner", "PARTNER.MDB", "kraji", false},
                                           IniConnection{"zubsif", "ZUBSIF.MDB", "uporabniki", false},
                                           IniConnection{"gk", "GK.MDB", "virmani", false},
                                           IniConnection{"gkshape", "GK.MDB", "promet", true}),
                         [](const ::testing::TestParamInfo<IniConnection> &info) {
                             return std::string(info.param.key);
                         });

// The payroll file reaches its linked tables only when their files sit beside it.
struct LinkCase {
    const char *label;
    QStringList besideRv;
    const char *table;
    const char *column; // a column of the linked table
    bool resolves;
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.label;
}

class SchemaLinks : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(SchemaLinks, LinkedTableResolvesFromThePayrollFile)
{
    const LinkCase &c = GetParam();
    CompanyFolder company(QStringList{QStringLiteral("RV.MDB")} + c.besideRv);
    db::Connection cn;
    cn.open(RWINI1::citajIni(QStringLiteral("POTI"), QStringLiteral("rv"), iniPath()));
    const QString table = QString::fromLatin1(c.table);
    EXPECT_TRUE(containsCi(cn.linkNames(), table));
    bool resolved = true;
    try {
        cn.query(QStringLiteral("SELECT * FROM ") + table);
    } catch (const db::DbError &) {
        resolved = false;
    }
    EXPECT_EQ(resolved, c.resolves);
    if (c.resolves) {
        EXPECT_TRUE(containsCi(cn.columnNames(table), QString::fromLatin1(c.column)));
    }
}

const LinkCase kLinkCases[] = {
    {"PartnerWithAllFiles", {"PARTNER.MDB", "ZUBSIF.MDB", "GK.MDB"}, "partner", "idepa", true},
    {"KontiWithAllFiles", {"PARTNER.MDB", "ZUBSIF.MDB", "GK.MDB"}, "konti", "Konto", true},
    {"NalogiWithAllFiles", {"PARTNER.MDB", "ZUBSIF.MDB", "GK.MDB"}, "nalogi", "nalog", true},
    {"PartnerAlone", {"PARTNER.MDB"}, "partner", "idepa", true},
    {"KontiWithoutCodeLists", {"PARTNER.MDB"}, "konti", "Konto", false},
    {"NalogiFromCodeLists", {"ZUBSIF.MDB"}, "nalogi", "nalog", true},
    {"PartnerWithoutPartnerFile", {"ZUBSIF.MDB", "GK.MDB"}, "partner", "idepa", false},
    {"NalogiAloneNoFiles", {}, "nalogi", "nalog", false},
};

INSTANTIATE_TEST_SUITE_P(SchemaTemplates, SchemaLinks, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase> &info) {
                             return std::string(info.param.label);
                         });

// ---- the build tool ------------------------------------------------------------

struct ToolCase {
    const char *label;
    const char *sql;
    bool succeeds;
    const char *message; // part of the error text
};

void PrintTo(const ToolCase &c, std::ostream *os)
{
    *os << c.label;
}

class SchemaTool : public ::testing::TestWithParam<ToolCase>
{
};

TEST_P(SchemaTool, BuildsAllOrNothing)
{
    const ToolCase &c = GetParam();
    QTemporaryDir dir;
    const QString sql = dir.filePath(QStringLiteral("s.sql"));
    const QString out = dir.filePath(QStringLiteral("OUT.MDB"));
    {
        QFile f(sql);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.sql);
        QFile stale(out);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
    }
    QProcess p;
    p.start(QStringLiteral(RV_MKDB), {sql, out});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, c.succeeds) << qPrintable(err);
    // Only the output itself remains: no temporary, journal or lock file.
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.removeAll(QStringLiteral("s.sql"));
    if (!c.succeeds) {
        EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(','));
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.message))) << qPrintable(err);
        return;
    }
    EXPECT_EQ(left.join(',').toStdString(), "OUT.MDB");
    db::Connection cn;
    cn.openFile(out);
    EXPECT_EQ(cn.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
    EXPECT_EQ(cn.indexColumns(QStringLiteral("t"), QStringLiteral("k")).join(',').toStdString(), "a");
}

const ToolCase kToolCases[] = {
    {"Builds",
     "-- note\nCREATE TABLE t (a TEXT(5) COLLATE SL);\nCREATE UNIQUE INDEX t__k ON t (a);\n"
     "INSERT INTO t VALUES ('Čebula');\n",
     true, ""},
    // Line numbers point at the faulty statement of the script.
    {"SyntaxError", "CREATE TABLE t (a TEXT);\n\nCREATE TABEL u (b TEXT);\n", false, "s.sql:3:"},
    // A failure after earlier statements must not leave those behind in a file.
    {"ConstraintAfterRows",
     "CREATE TABLE t (a TEXT PRIMARY KEY);\nINSERT INTO t VALUES ('x');\nINSERT INTO t VALUES ('x');\n",
     false, "UNIQUE"},
};

INSTANTIATE_TEST_SUITE_P(SchemaScripts, SchemaTool, ::testing::ValuesIn(kToolCases),
                         [](const ::testing::TestParamInfo<ToolCase> &info) {
                             return std::string(info.param.label);
                         });

} // namespace
