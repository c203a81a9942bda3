// Recordset editing as an operator's window drives it: sequences of moves,
// edits, filters and re-queries, checked against the rows in the database,
// the current row and BOF/EOF; what a written row holds in memory against a
// fresh read; the MoveComplete reasons; clones.

#include "Money.h"
#include "Podjetje.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace db;

namespace
{

class RecordsetEdits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("RV.MDB"));
        const QString cols = QStringLiteral(
            "(ID INTEGER PRIMARY KEY AUTOINCREMENT, NAZIV TEXT(20) COLLATE SL, STATUS TEXT(1) COLLATE SL %1, "
            "URE DOUBLE, KOLICINA LONG, ZNESEK CURRENCY, DATUM DATETIME, AKTIVEN YESNO)");
        testsupport::createDatabase(path,
                                    {
                                        "CREATE TABLE VP (SIFRA TEXT(2) COLLATE SL NOT NULL, NAZIV TEXT(40) "
                                        "COLLATE SL, TIP TEXT(1) COLLATE SL, "
                                        "ZNESEK CURRENCY, AKTIVEN YESNO, DATUM DATETIME)",
                                        "CREATE UNIQUE INDEX VP__vp ON VP(SIFRA)",
                                        "INSERT INTO VP VALUES ('01','Redno delo','U',1000.5,1,'2006-12-31')",
                                        "INSERT INTO VP VALUES ('02','Čas','U',20,0,'2007-01-31')",
                                        "INSERT INTO VP VALUES ('03','Šola','Z',NULL,1,NULL)",
                                        "INSERT INTO VP VALUES ('04','cesta','Z',5.25,1,'2007-02-28')",
                                        "CREATE TABLE OBR " + cols.arg("DEFAULT 'A'"),
                                        "CREATE TABLE OBRB " + cols.arg(QString()),
                                    });
        cn.openFile(path);
    }

    // VP as "SIFRA=NAZIV" in key order.
    QString table()
    {
        QStringList out;
        for (const auto &row : cn.query("SELECT SIFRA, NAZIV FROM VP ORDER BY SIFRA").rows)
            out << row[0].toString() + "=" + row[1].toString();
        return out.join(", ");
    }

    QTemporaryDir dir;
    QString path;
    Connection cn;
};

// One step of an operator: "first", "next", "prev", "last", "addnew", "update",
// "cancel", "delete", "requery", "set FIELD=VALUE", "filter CRITERIA", "sort FIELDS".
struct Step {
    const char *op;
    int error = 0; // the DbError number the step must raise
};

void run(Recordset &rs, const Step &s)
{
    const QString op = QString::fromUtf8(s.op);
    const QString arg = op.section(' ', 1);
    if (op == "first")
        rs.moveFirst();
    else if (op == "next")
        rs.moveNext();
    else if (op == "prev")
        rs.movePrevious();
    else if (op == "last")
        rs.moveLast();
    else if (op == "addnew")
        rs.addNew();
    else if (op == "update")
        rs.update();
    else if (op == "cancel")
        rs.cancelUpdate();
    else if (op == "delete")
        rs.deleteCurrent();
    else if (op == "requery")
        rs.requery();
    else if (op.startsWith("set "))
        rs.setValue(arg.section('=', 0, 0), arg.section('=', 1));
    else if (op.startsWith("filter "))
        rs.setFilter(arg);
    else if (op.startsWith("sort "))
        rs.setSort(arg);
    else
        FAIL() << "unknown step " << s.op;
}

struct EditCase {
    const char *name;
    const char *source;
    std::vector<Step> steps;
    const char *table;   // VP afterwards
    const char *current; // SIFRA of the current row; empty when there is none
    bool bof;
    bool eof;
    int editMode;
};

const char *const kVp = "01=Redno delo, 02=Čas, 03=Šola, 04=cesta";

TEST_F(RecordsetEdits, SequencesLeaveDatabaseAndPositionAsAdoDoes)
{
    const EditCase cases[] = {
        {"a filter saves the pending edit; the next edit goes to the new current row",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"set NAZIV=Prvi"}, {"filter TIP = 'Z'"}, {"set NAZIV=Drugi"}, {"next"}},
         "01=Prvi, 02=Čas, 03=Drugi, 04=cesta",
         "04",
         false,
         false,
         adEditNone},
        {"a sort saves the pending edit; the next edit goes to the new current row",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"set NAZIV=Prvi"}, {"sort NAZIV DESC"}, {"set NAZIV=Zadnji"}, {"update"}},
         "01=Prvi, 02=Čas, 03=Zadnji, 04=cesta",
         "03",
         false,
         false,
         adEditNone},
        {"clearing the filter saves the pending edit",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"filter TIP = 'Z'"}, {"set NAZIV=Tretji"}, {"filter 0"}, {"set NAZIV=Prvi"}, {"update"}},
         "01=Prvi, 02=Čas, 03=Tretji, 04=cesta",
         "01",
         false,
         false,
         adEditNone},
        {"a re-query refuses while an edit is pending and keeps the edit",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"next"}, {"set NAZIV=Drugi"}, {"requery", ErrEditPending}},
         kVp,
         "02",
         false,
         false,
         adEditInProgress},
        {"the edit kept through a refused re-query is saved by Update",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"next"}, {"set NAZIV=Drugi"}, {"requery", ErrEditPending}, {"update"}, {"requery"}},
         "01=Redno delo, 02=Drugi, 03=Šola, 04=cesta",
         "01",
         false,
         false,
         adEditNone},
        {"a re-query refuses while a new row is pending",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"addnew"}, {"set SIFRA=05"}, {"requery", ErrEditPending}, {"update"}},
         "01=Redno delo, 02=Čas, 03=Šola, 04=cesta, 05=",
         "05",
         false,
         false,
         adEditNone},
        {"CancelUpdate after AddNew returns to the row current before",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"next"}, {"addnew"}, {"set SIFRA=09"}, {"cancel"}},
         kVp,
         "02",
         false,
         false,
         adEditNone},
        {"CancelUpdate after AddNew at EOF returns to EOF",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"last"}, {"next"}, {"addnew"}, {"set SIFRA=09"}, {"cancel"}},
         kVp,
         "",
         false,
         true,
         adEditNone},
        {"CancelUpdate after AddNew in a filtered view returns to the row before",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"filter TIP = 'Z'"}, {"addnew"}, {"set SIFRA=08"}, {"cancel"}},
         kVp,
         "03",
         false,
         false,
         adEditNone},
        {"after deleting the last row EOF stays false until the next move",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"last"}, {"delete"}},
         "01=Redno delo, 02=Čas, 03=Šola",
         "",
         false,
         false,
         adEditNone},
        {"the move after deleting the last row reaches EOF",
         "SELECT * FROM VP ORDER BY SIFRA",
         {{"last"}, {"delete"}, {"next"}},
         "01=Redno delo, 02=Čas, 03=Šola",
         "",
         false,
         true,
         adEditNone},
        {"after deleting the only row neither BOF nor EOF until a move",
         "SELECT * FROM VP WHERE SIFRA = '02'",
         {{"delete"}},
         "01=Redno delo, 03=Šola, 04=cesta",
         "",
         false,
         false,
         adEditNone},
        {"moving back after deleting the only row reaches BOF",
         "SELECT * FROM VP WHERE SIFRA = '02'",
         {{"delete"}, {"prev"}},
         "01=Redno delo, 03=Šola, 04=cesta",
         "",
         true,
         true,
         adEditNone},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        cn.execute("DELETE FROM VP WHERE SIFRA > '04'");
        cn.execute("UPDATE VP SET NAZIV = CASE SIFRA WHEN '01' THEN 'Redno delo' WHEN '02' THEN 'Čas' "
                   "WHEN '03' THEN 'Šola' ELSE 'cesta' END");
        cn.execute("INSERT INTO VP SELECT '02', 'Čas', 'U', 20, 0, '2007-01-31' WHERE NOT EXISTS "
                   "(SELECT 1 FROM VP WHERE SIFRA = '02')");
        cn.execute("INSERT INTO VP SELECT '04', 'cesta', 'Z', 5.25, 1, '2007-02-28' WHERE NOT EXISTS "
                   "(SELECT 1 FROM VP WHERE SIFRA = '04')");
        Recordset rs;
        rs.open(c.source, &cn, adLockOptimistic);
        for (const Step &s : c.steps) {
            try {
                run(rs, s);
                EXPECT_EQ(s.error, 0) << s.op << " did not fail";
            } catch (const DbError &e) {
                EXPECT_EQ(e.number(), s.error) << s.op << ": " << e.description().toStdString();
            }
        }
        EXPECT_EQ(table(), QString::fromUtf8(c.table));
        QString current;
        try {
            current = rs.text("SIFRA");
        } catch (const DbError &) {
        }
        EXPECT_EQ(current, QString::fromUtf8(c.current));
        EXPECT_EQ(rs.bof(), c.bof);
        EXPECT_EQ(rs.eof(), c.eof);
        EXPECT_EQ(rs.editMode(), c.editMode);
    }
}

// A row written through AddNew holds in memory what a fresh read of it gives,
// whether the database filled in defaults, converted a value or neither.
struct WrittenCase {
    const char *name;
    const char *table;
    const char *field;
    QVariant value;
};

TEST_F(RecordsetEdits, InsertedRowReadsAsStored)
{
    const WrittenCase cases[] = {
        {"a plain text", "OBRB", "NAZIV", QVariant("Malica")},
        {"a number into a text field", "OBRB", "NAZIV", QVariant(12)},
        {"money with more decimals than stored", "OBRB", "ZNESEK", QVariant(1.234567)},
        {"money typed with a decimal comma", "OBRB", "ZNESEK", QVariant("12,5")},
        {"money as fixed point", "OBRB", "ZNESEK", QVariant::fromValue(Money::fromRaw(1234567))},
        {"a whole number into money", "OBRB", "ZNESEK", QVariant(qlonglong(7))},
        {"a whole number into a double", "OBRB", "URE", QVariant(8)},
        {"a number typed as text into a double", "OBRB", "URE", QVariant("8.5")},
        {"a whole double into a long", "OBRB", "KOLICINA", QVariant(3.0)},
        {"a date typed as text", "OBRB", "DATUM", QVariant("15.3.2007")},
        {"a date", "OBRB", "DATUM", QVariant(QDate(2024, 1, 31))},
        {"a text that is no date", "OBRB", "DATUM", QVariant("ni datum")},
        {"a yes/no set from a number", "OBRB", "AKTIVEN", QVariant(1)},
        {"a yes/no set from text", "OBRB", "AKTIVEN", QVariant("False")},
        {"a field left out of a table with a default", "OBR", "NAZIV", QVariant("Brez statusa")},
        {"a field with a default written", "OBR", "STATUS", QVariant("B")},
    };
    for (const WrittenCase &c : cases) {
        SCOPED_TRACE(c.name);
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM %1 WHERE ID = 0").arg(c.table), &cn, adLockOptimistic);
        rs.addNew();
        rs.setValue(c.field, c.value);
        rs.update();
        const qlonglong id = rs.integer("ID");
        ASSERT_GT(id, 0);
        Recordset fresh;
        fresh.open(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(c.table), &cn, adLockReadOnly,
                   adCmdText, {id});
        ASSERT_FALSE(fresh.eof());
        for (int i = 0; i < fresh.fieldCount(); ++i) {
            SCOPED_TRACE(fresh.field(i).name.toStdString());
            EXPECT_EQ(rs.field(i).type, fresh.field(i).type);
            EXPECT_EQ(rs.value(i).typeId(), fresh.value(i).typeId());
            EXPECT_EQ(rs.value(i), fresh.value(i));
        }
    }
}

// An amount typed into a currency field beyond what the field holds is refused,
// never kept as a text the field cannot read back.
TEST_F(RecordsetEdits, AnAmountBeyondTheCurrencyRangeIsRefused)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM OBRB WHERE ID = 0"), &cn, adLockOptimistic);
    rs.addNew();
    rs.setValue(QStringLiteral("ZNESEK"), QVariant(QStringLiteral("922337203685477")));
    for (const char *text : {"99999999999999999999", "-922337203685477,5808"}) {
        try {
            rs.setValue(QStringLiteral("ZNESEK"), QVariant(QString::fromLatin1(text)));
            ADD_FAILURE() << "accepted " << text;
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), ErrOverflow) << text;
        }
    }
    rs.update();
    EXPECT_NE(cn.scalar(QStringLiteral("SELECT typeof(ZNESEK) FROM OBRB")).toString(),
              QStringLiteral("text"));
    EXPECT_EQ(cn.scalar(QStringLiteral("SELECT ZNESEK FROM OBRB")).toDouble(), 922337203685477.0);
}

// Each operation tells MoveComplete handlers why the current row changed.
struct ReasonCase {
    const char *name;
    std::function<void(Recordset &)> act;
    std::vector<int> reasons;
};

TEST_F(RecordsetEdits, MoveCompleteCarriesTheReason)
{
    const ReasonCase cases[] = {
        {"MoveFirst", [](Recordset &rs) { rs.moveFirst(); }, {adRsnMoveFirst}},
        {"MoveNext", [](Recordset &rs) { rs.moveNext(); }, {adRsnMoveNext}},
        {"MovePrevious", [](Recordset &rs) { rs.movePrevious(); }, {adRsnMovePrevious}},
        {"MoveLast", [](Recordset &rs) { rs.moveLast(); }, {adRsnMoveLast}},
        {"Move", [](Recordset &rs) { rs.move(2); }, {adRsnMove}},
        {"AbsolutePosition", [](Recordset &rs) { rs.setAbsolutePosition(3); }, {adRsnMove}},
        {"Find", [](Recordset &rs) { rs.find("TIP = 'Z'"); }, {adRsnMove}},
        {"Filter", [](Recordset &rs) { rs.setFilter("TIP = 'Z'"); }, {adRsnMove}},
        {"Requery, once, with filter and sort restored",
         [](Recordset &rs) {
             rs.setFilter("TIP = 'Z'");
             rs.setSort("NAZIV");
             rs.requery();
         },
         {adRsnMove, adRsnMove, adRsnRequery}},
        {"AddNew", [](Recordset &rs) { rs.addNew(); }, {adRsnAddNew}},
        {"CancelUpdate of AddNew",
         [](Recordset &rs) {
             rs.addNew();
             rs.cancelUpdate();
         },
         {adRsnAddNew, adRsnUndoAddNew}},
        {"CancelUpdate of an edit",
         [](Recordset &rs) {
             rs.setValue("NAZIV", "x");
             rs.cancelUpdate();
         },
         {adRsnUndoUpdate}},
    };
    for (const ReasonCase &c : cases) {
        SCOPED_TRACE(c.name);
        Recordset rs;
        rs.open("SELECT * FROM VP ORDER BY SIFRA", &cn, adLockOptimistic);
        QSignalSpy spy(&rs, &Recordset::moveComplete);
        c.act(rs);
        std::vector<int> got;
        for (const QList<QVariant> &args : spy)
            got.push_back(args.at(0).toInt());
        EXPECT_EQ(got, c.reasons);
        EXPECT_EQ(table(), QString::fromUtf8(kVp));
        // The requery's rows come back in the restored filter and order.
        if (c.reasons.back() == adRsnRequery) {
            EXPECT_EQ(rs.recordCount(), 2);
            EXPECT_EQ(rs.text("NAZIV"), "cesta");
        }
    }
}

TEST_F(RecordsetEdits, CloneHasItsOwnPositionOverTheSameRows)
{
    Recordset rs;
    rs.open("SELECT * FROM VP ORDER BY SIFRA", &cn, adLockOptimistic);
    rs.setFilter("TIP = 'Z'");
    rs.setSort("NAZIV");
    rs.moveLast();
    auto c = rs.clone();
    EXPECT_EQ(c->recordCount(), 4); // no filter, no sort until set
    EXPECT_TRUE(c->filter().isEmpty());
    EXPECT_TRUE(c->sort().isEmpty());
    EXPECT_EQ(c->text("SIFRA"), "01");
    EXPECT_EQ(c->source(), rs.source());
    c->moveLast();
    c->movePrevious();
    EXPECT_EQ(c->text("SIFRA"), "03");
    EXPECT_EQ(rs.text("SIFRA"), "03"); // the original did not move
    // An edit through the clone shows in the original and reaches the table.
    c->setValue("NAZIV", "Šola 2");
    c->moveFirst();
    EXPECT_EQ(rs.text("NAZIV"), "Šola 2");
    EXPECT_EQ(cn.scalar("SELECT NAZIV FROM VP WHERE SIFRA = '03'").toString(), "Šola 2");
    c->setFilter("TIP = 'U'");
    EXPECT_EQ(c->recordCount(), 2);
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("SIFRA"), "03");
    Recordset closed;
    EXPECT_THROW(closed.clone(), DbError);
}

// An update writes only fields whose value changed; setting a field to what it
// holds writes nothing, so a change by someone else in the meantime is no conflict.
TEST_F(RecordsetEdits, OnlyChangedFieldsAreWrittenAndChecked)
{
    cn.execute("INSERT INTO OBRB (ID, NAZIV, ZNESEK, DATUM) VALUES (1, 'Čas', 20, '2007-01-31')");
    struct Case {
        const char *name;
        const char *field;
        QVariant value;
        bool conflict; // another workstation changed NAZIV of the row after it was read
    } const cases[] = {
        {"same text again", "NAZIV", QVariant("Čas"), false},
        {"same money as fixed point", "ZNESEK", QVariant::fromValue(Money::fromRaw(200000)), false},
        {"same date as text", "DATUM", QVariant("31.1.2007"), false},
        {"another field changed", "ZNESEK", QVariant(21.0), false},
        {"the field someone else changed", "NAZIV", QVariant("Moj"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cn.execute("UPDATE OBRB SET NAZIV = 'Čas', ZNESEK = 20 WHERE ID = 1");
        Recordset rs;
        rs.open("SELECT * FROM OBRB WHERE ID = 1", &cn, adLockOptimistic);
        cn.execute("UPDATE OBRB SET NAZIV = 'Tuj' WHERE ID = 1");
        rs.setValue(c.field, c.value);
        if (c.conflict) {
            EXPECT_THROW(rs.update(), DbError);
            rs.cancelUpdate();
        } else {
            EXPECT_NO_THROW(rs.update());
        }
        EXPECT_EQ(cn.scalar("SELECT NAZIV FROM OBRB WHERE ID = 1").toString(), "Tuj");
        EXPECT_DOUBLE_EQ(cn.scalar("SELECT ZNESEK FROM OBRB WHERE ID = 1").toDouble(),
                         QByteArray(c.name) == "another field changed" ? 21.0 : 20.0);
    }
}

// One row edited again and again: each write checks the values the previous
// write left, so a change by someone else in between is still found.
TEST_F(RecordsetEdits, RepeatedEditsOfOneRowCheckWhatWasLastWritten)
{
    cn.execute("INSERT INTO OBRB (ID, NAZIV, ZNESEK, DATUM) VALUES (1, 'Čas', 20, '2007-01-31')");
    Recordset rs;
    rs.open("SELECT * FROM OBRB WHERE ID = 1", &cn, adLockOptimistic);
    struct Step {
        const char *field;
        QVariant value;
        const char *elsewhere; // run by another workstation before the write, or null
        bool conflict;
        const char *naziv; // in the database afterwards
        double znesek;
    } const steps[] = {
        {"ZNESEK", 21.0, nullptr, false, "Čas", 21.0},
        {"ZNESEK", 22.5, nullptr, false, "Čas", 22.5},
        {"NAZIV", "Dva", nullptr, false, "Dva", 22.5},
        {"NAZIV", "Tri", "UPDATE OBRB SET NAZIV = 'Tuj' WHERE ID = 1", true, "Tuj", 22.5},
        {"ZNESEK", 23.0, "UPDATE OBRB SET ZNESEK = 30 WHERE ID = 1", true, "Tuj", 30.0},
        {"ZNESEK", 22.5, nullptr, false, "Tuj", 30.0}, // the value last read: nothing to write
    };
    int n = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(n++);
        if (s.elsewhere)
            cn.execute(QString::fromUtf8(s.elsewhere));
        rs.setValue(s.field, s.value);
        if (s.conflict) {
            try {
                rs.update();
                ADD_FAILURE() << "no conflict reported";
            } catch (const DbError &e) {
                EXPECT_EQ(e.description(),
                          QString("Zapisa ni mogoče shraniti, ker ga je medtem spremenil drug uporabnik."));
            }
            rs.cancelUpdate();
        } else {
            EXPECT_NO_THROW(rs.update());
            EXPECT_EQ(rs.originalValue(s.field), rs.value(s.field));
        }
        EXPECT_EQ(cn.scalar("SELECT NAZIV FROM OBRB WHERE ID = 1").toString(), QString::fromUtf8(s.naziv));
        EXPECT_DOUBLE_EQ(cn.scalar("SELECT ZNESEK FROM OBRB WHERE ID = 1").toDouble(), s.znesek);
    }
    EXPECT_EQ(rs.text("NAZIV"), "Dva");
    EXPECT_DOUBLE_EQ(rs.number("ZNESEK"), 22.5);
}

} // namespace
