#include "Money.h"
#include "Paths.h"
#include "text/Cini.h"
#include "text/RWINI1.h"
#include "text/codepages.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

// Files are written and compared as the bytes on disk (Windows-1250, CR LF).
void writeBytes(const QString &path, const QString &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(zubs::encodeWindows1250(text));
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return zubs::decodeWindows1250(f.readAll());
}

const QString kLong = QString(300, QLatin1Char('x'));

// Each test works in its own Windows folder.
class IniFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        paths::setWindowsFolder(dir.path());
    }
    void TearDown() override
    {
        RWINI1::tiskIniPot().clear();
        RWINI1::tiskIni().CloseINIFile();
        paths::setWindowsFolder(QString());
    }
    QString file(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
};

// A case's description as a test's name: every character but letters and digits becomes "_".
std::string imePrimera(const char *opis)
{
    QString n = QString::fromUtf8(opis);
    for (QChar &ch : n)
        if (!ch.isLetterOrNumber())
            ch = '_';
    return n.toStdString();
}

} // namespace

// ---------------------------------------------------------------- the file road

class IniRead : public IniFixture
{
protected:
    void SetUp() override
    {
        IniFixture::SetUp();
        writeBytes(file("RV.INI"), QStringLiteral("; opomba\r\n"
                                                  "top=pred glavo\r\n"
                                                  "[Program]\r\n"
                                                  "  Tisk = XP \r\n"
                                                  "VistaKbd=da\r\n"
                                                  "Quoted=\"  a b  \"\r\n"
                                                  "Single='x'\r\n"
                                                  "Unmatched=\"abc\r\n"
                                                  "OneQuote=\"\r\n"
                                                  "Empty=\r\n"
                                                  "Marker=\?\?<NI DEFINIRANO>\?\?\r\n"
                                                  "NoEquals\r\n"
                                                  "dup=first\r\n"
                                                  "DUP=second\r\n"
                                                  "Ime=Šimen Žagar Čudež\r\n"
                                                  "Long=") +
                                       kLong +
                                       QStringLiteral("\r\n"
                                                      "\r\n"
                                                      "[  Firma1 ]\r\n"
                                                      "Baza=C:\\RV\\rv.mdb\r\n"
                                                      "[program]\r\n"
                                                      "late=x\r\n"));
    }
};

TEST_F(IniRead, FollowsTheProfileRules)
{
    const struct {
        const char *section;
        const char *key;
        QString value;
        bool exists;
    } cases[] = {
        {"PROGRAM", "tisk", "XP", true},
        {"program", "VISTAKBD", "da", true},
        {"Program", "Quoted", "  a b  ", true},
        {"Program", "Single", "x", true},
        {"Program", "Unmatched", "\"abc", true},
        {"Program", "OneQuote", "\"", true},
        {"Program", "Empty", "", true},
        {"Program", "Marker", RWINI1::NiDefinirano, false},
        {"Program", "NoEquals", "", false},
        {"Program", "dup", "first", true},
        {"Program", "Ime", QStringLiteral("Šimen Žagar Čudež"), true},
        {"Program", "Long", kLong.left(254), true},
        {"firma1", "BAZA", "C:\\RV\\rv.mdb", true},
        // Only the first section of a name is read.
        {"Program", "late", "", false},
        {"Program", "manjka", "", false},
        {"Nobena", "tisk", "", false},
        {"", "top", "", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RWINI1::citajIni(c.section, c.key, "rv.ini"), c.value) << c.section << "/" << c.key;
        EXPECT_EQ(RWINI1::jeKljuc(c.section, c.key, "rv.ini"), c.exists) << c.section << "/" << c.key;
    }
}

TEST_F(IniRead, FindsTheFileByBareNameOrPathInAnyCase)
{
    for (const QString &name : {QStringLiteral("RV.INI"), QStringLiteral("rv.ini"), file("rv.Ini"),
                                "C:" + file("RV.INI").replace('/', '\\')})
        EXPECT_EQ(RWINI1::citajIni("Program", "Tisk", name), "XP") << name.toStdString();
}

TEST_F(IniRead, MissingFileReadsEmpty)
{
    EXPECT_EQ(RWINI1::citajIni("Program", "Tisk", "NI.INI"), "");
    EXPECT_FALSE(RWINI1::jeKljuc("Program", "Tisk", "NI.INI"));
    EXPECT_EQ(RWINI1::citajIni("Program", "Tisk", ""), "");
}

// ---------------------------------------------------------------- writing

struct WriteCase {
    const char *name;
    QString before; // "<missing>": no file
    const char *section;
    const char *key;
    QString value;
    QString after;
};

class IniWrite : public IniFixture, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(IniWrite, ChangesOnlyTheLineConcerned)
{
    const WriteCase &c = GetParam();
    if (c.before != QStringLiteral("<missing>"))
        writeBytes(file("T.INI"), c.before);
    RWINI1::pisiIniNiz(c.section, c.key, "t.ini", c.value);
    EXPECT_EQ(readText(paths::profilePath("t.ini")), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Ini, IniWrite,
    ::testing::Values(
        WriteCase{"existing key in another case keeps its spelling", "[Program]\r\n  Tisk = XP \r\nA=1\r\n",
                  "program", "TISK", "LASER", "[Program]\r\nTisk=LASER\r\nA=1\r\n"},
        WriteCase{"new key after the section's last line", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a", "z", "3",
                  "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        WriteCase{"new section at the end", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"missing file is created", "<missing>", "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase{"comments, blank lines and LF-only lines", "; o\n\n[A]\nx = 1\n", "A", "y", "2",
                  "; o\r\n\r\n[A]\r\nx = 1\r\ny=2\r\n"},
        WriteCase{"value kept untrimmed, Slovenian letters", "", "S", "Ime", " Čebelica Žana ",
                  "[S]\r\nIme= Čebelica Žana \r\n"},
        WriteCase{"a character outside Windows-1250", "", "S", "k", "a→b", "[S]\r\nk=a?b\r\n"},
        WriteCase{"line breaks in a value cannot add lines", "[S]\r\nk=1\r\n", "S", "k", "a\r\n[X]\ny=1\rz",
                  "[S]\r\nk=a [X] y=1 z\r\n"}),
    [](const auto &info) { return imePrimera(info.param.name); });

TEST_F(IniFixture, WrittenValueReadsBack)
{
    RWINI1::pisiIniNiz("Frm", "Polje(2)", "RV_FORME.INI", "vrednost");
    RWINI1::pisiIniNiz("FRM", "polje(2)", "rv_forme.ini", "druga");
    EXPECT_EQ(RWINI1::citajIni("frm", "POLJE(2)", "Rv_Forme.ini"), "druga");
    EXPECT_EQ(readText(file("RV_FORME.INI")), "[Frm]\r\nPolje(2)=druga\r\n");
}

TEST_F(IniFixture, UnwritableFileStaysAsItWas)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    writeBytes(file("RO.INI"), "[A]\r\nk=1\r\n");
    QFile::setPermissions(file("RO.INI"), QFile::ReadOwner);
    RWINI1::pisiIniNiz("A", "k", "RO.INI", "2");
    EXPECT_EQ(readText(file("RO.INI")), "[A]\r\nk=1\r\n");
}

TEST_F(IniFixture, WriteIntoAMissingFolderDoesNothing)
{
    RWINI1::pisiIniNiz("A", "k", file("ni/T.INI"), "1");
    EXPECT_FALSE(QFile::exists(file("ni/T.INI")));
    EXPECT_FALSE(QFile::exists(file("ni")));
}

TEST(IniValueText, FormsOfEachKindOfValue)
{
    const QDate day(2024, 3, 5);
    const struct {
        QVariant value;
        const char *text;
    } cases[] = {
        {QVariant(QStringLiteral(" besedilo ")), " besedilo "},
        {QVariant(42), "42"},
        {QVariant(qlonglong(-3)), "-3"},
        {QVariant(1234.5), "1234,5"},
        {QVariant(0.1 + 0.2), "0,3"},
        {QVariant(-0.0), "0"},
        {QVariant(1e20), "1E+20"},
        {QVariant(1e-7), "1E-07"},
        {QVariant(0.1f), "0,1"},
        {QVariant::fromValue(Money::fromRaw(12345000)), "1234,5"},
        {QVariant::fromValue(Money::fromInt(10)), "10"},
        {QVariant::fromValue(Money::fromRaw(-1)), "-0,0001"},
        {QVariant(day), "05.03.2024"},
        {QVariant(QDateTime(day, QTime(0, 0))), "05.03.2024"},
        {QVariant(QDateTime(day, QTime(14, 5, 9))), "05.03.2024 14:05:09"},
        {QVariant(true), "True"},
        {QVariant(false), "False"},
        {QVariant(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RWINI1::valueText(c.value).toStdString(), c.text) << c.value.typeName();
}

TEST_F(IniFixture, PisiIniWritesTheTextForm)
{
    RWINI1::pisiIni("Frm", "FRMDatum", "RV_FORME.INI", QDate(2024, 12, 31));
    RWINI1::pisiIni("Frm", "RH", "RV_FORME.INI", 240.5);
    EXPECT_EQ(readText(file("RV_FORME.INI")), "[Frm]\r\nFRMDatum=31.12.2024\r\nRH=240,5\r\n");
}

// ---------------------------------------------------------------- the in-memory road

class IniHeld : public IniFixture
{
protected:
    void SetUp() override
    {
        IniFixture::SetUp();
        path = file("POR_1.INI");
        writeBytes(path, QStringLiteral("[Glava]\r\n"
                                        "Naslov=\"Plačilna lista\"\r\n"
                                        "Narekovaj=\"\r\n"
                                        "Enojni='x'\r\n"
                                        "Prazen=\r\n"
                                        "Marker=\?\?<NI DEFINIRANO>\?\?\r\n"
                                        "Dolg=") +
                             kLong + QStringLiteral("\r\n"));
        ASSERT_TRUE(RWINI1::tiskIni().OpenINIFile(path));
        RWINI1::tiskIniPot() = path;
    }
    QString path;
};

TEST_F(IniHeld, AnswersFromMemory)
{
    const struct {
        const char *section;
        const char *key;
        QString value;
        bool exists;
    } cases[] = {
        {"glava", "NASLOV", QStringLiteral("Plačilna lista"), true},
        {"[GLAVA]", "narekovaj", "\"", true},
        // Single quotes stay on this road.
        {"Glava", "Enojni", "'x'", true},
        {"Glava", "Prazen", "", true},
        // Present here, though the file road counts this value as absent.
        {"Glava", "Marker", RWINI1::NiDefinirano, true},
        // No 254-character limit in memory.
        {"Glava", "Dolg", kLong, true},
        {"Glava", "manjka", "", false},
        {"Noga", "Naslov", "", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RWINI1::citajIni(c.section, c.key, path), c.value) << c.key;
        EXPECT_EQ(RWINI1::jeKljuc(c.section, c.key, path), c.exists) << c.key;
    }
}

TEST_F(IniHeld, OtherSpellingsOfThePathGoToTheFile)
{
    writeBytes(path, "[Glava]\r\nNaslov=Na disku\r\n");
    EXPECT_EQ(RWINI1::citajIni("Glava", "Naslov", path), QStringLiteral("Plačilna lista"));
    EXPECT_EQ(RWINI1::citajIni("Glava", "Naslov", "por_1.ini"), "Na disku");
    EXPECT_EQ(RWINI1::citajIni("Glava", "Naslov", file("por_1.INI")), "Na disku");
}

TEST_F(IniHeld, WritesGoToTheFileOnly)
{
    RWINI1::pisiIniNiz("Glava", "Naslov", path, "Novo");
    EXPECT_EQ(RWINI1::citajIni("Glava", "Naslov", path), QStringLiteral("Plačilna lista"));
    RWINI1::tiskIniPot().clear();
    EXPECT_EQ(RWINI1::citajIni("Glava", "Naslov", path), "Novo");
}

TEST_F(IniHeld, ClosedInstanceAnswersNothing)
{
    RWINI1::tiskIni().CloseINIFile();
    EXPECT_EQ(RWINI1::citajIni("Glava", "Prazen", path), "");
    EXPECT_FALSE(RWINI1::jeKljuc("Glava", "Prazen", path));
}

TEST_F(IniHeld, BlankHeldPathReadsTheFile)
{
    writeBytes(file(" "), "[Glava]\r\nNaslov=Iz datoteke\r\n");
    RWINI1::tiskIniPot() = " ";
    EXPECT_EQ(RWINI1::citajIni("Glava", "Naslov", " "), "Iz datoteke");
}

// ---------------------------------------------------------------- Cini

namespace
{
const QString kCiniFixture = QStringLiteral("top line\r\n"
                                            " x = 1 \r\n"
                                            "\r\n"
                                            "[Sekcija]\r\n"
                                            "  Key1  =  value one  \r\n"
                                            "key2=\r\n"
                                            "dup=a\r\n"
                                            "DUP=b\r\n"
                                            ";comment=c\r\n"
                                            "plain line\r\n"
                                            "bullet=ab•cd\r\n"
                                            "tab=\tv\t\r\n"
                                            "[sekcija]\r\n"
                                            "more=m\r\n"
                                            "[Mixed Case] tail\r\n"
                                            "k=v\r\n"
                                            "[Empty]\r\n");
}

class CiniTest : public IniFixture
{
protected:
    void SetUp() override
    {
        IniFixture::SetUp();
        path = file("C.INI");
        writeBytes(path, kCiniFixture);
        ASSERT_TRUE(ini.OpenINIFile(path));
    }
    Cini ini;
    QString path;
};

TEST_F(CiniTest, GetINIValue)
{
    const struct {
        const char *section;
        const char *key;
        short status;
        QString value; // "old" marks a value left untouched
    } cases[] = {
        {"Sekcija", "key1", 0, "value one"},
        {"[SEKCIJA]", "KEY1", 0, "value one"},
        {"sekcija", "key2", 0, ""},
        {"sekcija", "dup", 0, "a"},
        // A header seen twice gathers both parts.
        {"sekcija", "more", 0, "m"},
        {"sekcija", "bullet", 0, "ab"},
        {"sekcija", "tab", 0, "\tv\t"},
        {"sekcija", ";comment", 0, "c"},
        {"sekcija", " key1", 1, ""},
        {"sekcija", "plain line", 1, ""},
        {"sekcija", "manjka", 1, ""},
        // Text after the bracket stays in the key, which a look-up then never forms.
        {"[mixed case] tail", "K", 2, "old"},
        {"Mixed Case", "k", 2, "old"},
        {"Empty", "x", 1, ""},
        {"Nobena", "x", 2, "old"},
        // The lines before the first header cannot be read by key.
        {"Glo_bal", "x", 2, "old"},
    };
    for (const auto &c : cases) {
        QString value = "old";
        EXPECT_EQ(ini.GetINIValue(c.section, c.key, value), c.status) << c.section << "/" << c.key;
        EXPECT_EQ(value, c.value) << c.section << "/" << c.key;
    }
}

TEST_F(CiniTest, SectionValuesAndNames)
{
    QStringList lines;
    EXPECT_EQ(ini.GetSectionValues("sekcija", lines), 0);
    EXPECT_EQ(lines, QStringList({"", "Key1=value one", "key2=", "dup=a", "DUP=b", "plain line", "bullet=ab",
                                  "cd", "tab=\tv\t", "more=m", ""}));
    EXPECT_EQ(ini.GetSectionValues("Empty", lines), 0);
    EXPECT_EQ(lines, QStringList({"", ""}));
    EXPECT_EQ(ini.GetSectionValues("Nobena", lines), 2);
    // The name is the key without its first and last character.
    EXPECT_EQ(ini.GetSectionNames(), QStringList({"SEKCIJA", "MIXED CASE] TAI", "EMPTY", ""}));
}

TEST_F(CiniTest, ClosedOrNeverOpened)
{
    ini.CloseINIFile();
    Cini fresh;
    for (Cini *c : {&ini, &fresh}) {
        QString value = "old";
        QStringList lines;
        EXPECT_EQ(c->GetINIValue("Sekcija", "key1", value), 3);
        EXPECT_EQ(value, "old");
        EXPECT_EQ(c->GetSectionValues("Sekcija", lines), 3);
        EXPECT_EQ(c->GetSectionNames(), QStringList({""}));
        EXPECT_EQ(c->WriteINIValue("Sekcija", "k", "v"), 3);
        EXPECT_EQ(c->DeleteINIValue("Sekcija", "key1"), 3);
        EXPECT_EQ(c->WriteINISection("Nova"), 3);
        EXPECT_EQ(c->DeleteINISection("Sekcija"), 3);
    }
    EXPECT_EQ(readText(path), kCiniFixture);
}

TEST_F(CiniTest, OpeningWhatIsNoFileKeepsTheContent)
{
    EXPECT_FALSE(ini.OpenINIFile(file("NI.INI")));
    EXPECT_FALSE(ini.OpenINIFile(dir.path()));
    QString value;
    EXPECT_EQ(ini.GetINIValue("Sekcija", "key1", value), 0);
    EXPECT_EQ(value, "value one");
}

TEST_F(CiniTest, UnreadableFileLeavesNothingLoaded)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    writeBytes(file("ZAKLENJENA.INI"), "[A]\r\nk=1\r\n");
    QFile::setPermissions(file("ZAKLENJENA.INI"), QFile::WriteOwner);
    EXPECT_FALSE(ini.OpenINIFile(file("ZAKLENJENA.INI")));
    QString value;
    EXPECT_EQ(ini.GetINIValue("Sekcija", "key1", value), 3);
}

TEST_F(CiniTest, SectionWithoutNamesAnswersNoNames)
{
    writeBytes(path, "only\r\nglobal=lines\r\n");
    ASSERT_TRUE(ini.OpenINIFile(path));
    EXPECT_EQ(ini.GetSectionNames(), QStringList());
}

struct CiniWriteCase {
    const char *name;
    std::function<short(Cini &)> op;
    short status;
    QString after; // empty: the file is untouched
};

class CiniWrite : public IniFixture, public ::testing::WithParamInterface<CiniWriteCase>
{
};

// Written back whole: an empty line first, the lines before the first header,
// an empty line, then each section upper-cased, normalised and closed by an empty line.
TEST_P(CiniWrite, RewritesTheWholeFile)
{
    const QString before = QStringLiteral("top\r\n\r\n[a]\r\n k = v \r\nX=1\r\nx=2\r\n\r\n[b]\r\n");
    const QString path = file("W.INI");
    writeBytes(path, before);
    Cini ini;
    ASSERT_TRUE(ini.OpenINIFile(path));
    EXPECT_EQ(GetParam().op(ini), GetParam().status);
    EXPECT_EQ(readText(path), GetParam().after.isEmpty() ? before : GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cini, CiniWrite,
    ::testing::Values(
        CiniWriteCase{"change keeps the key's spelling",
                      [](Cini &c) { return c.WriteINIValue("A", "K", "new"); }, 0,
                      "\r\ntop\r\n\r\n[A]\r\nk=new\r\nX=1\r\nx=2\r\n\r\n[B]\r\n\r\n"},
        CiniWriteCase{"duplicate key: the first is changed",
                      [](Cini &c) { return c.WriteINIValue("a", "x", "9"); }, 0,
                      "\r\ntop\r\n\r\n[A]\r\nk=v\r\nX=9\r\nx=2\r\n\r\n[B]\r\n\r\n"},
        CiniWriteCase{"new key appended untrimmed",
                      [](Cini &c) { return c.WriteINIValue("[a]", "y ", " sp "); }, 0,
                      "\r\ntop\r\n\r\n[A]\r\nk=v\r\nX=1\r\nx=2\r\ny = sp \r\n\r\n[B]\r\n\r\n"},
        CiniWriteCase{"new section last", [](Cini &c) { return c.WriteINIValue("c", "k", "v"); }, 0,
                      "\r\ntop\r\n\r\n[A]\r\nk=v\r\nX=1\r\nx=2\r\n\r\n[B]\r\n\r\n[C]\r\nk=v\r\n\r\n"},
        CiniWriteCase{"delete the first of two", [](Cini &c) { return c.DeleteINIValue("A", "x"); }, 0,
                      "\r\ntop\r\n\r\n[A]\r\nk=v\r\nx=2\r\n\r\n[B]\r\n\r\n"},
        CiniWriteCase{"delete a missing key", [](Cini &c) { return c.DeleteINIValue("A", "zz"); }, 1, ""},
        CiniWriteCase{"delete in a missing section", [](Cini &c) { return c.DeleteINIValue("Z", "k"); }, 2,
                      ""},
        CiniWriteCase{"add an existing section", [](Cini &c) { return c.WriteINISection("b"); }, 2, ""},
        CiniWriteCase{"add a section", [](Cini &c) { return c.WriteINISection("Nova"); }, 0,
                      "\r\ntop\r\n\r\n[A]\r\nk=v\r\nX=1\r\nx=2\r\n\r\n[B]\r\n\r\n[NOVA]\r\n\r\n"},
        CiniWriteCase{"delete a section", [](Cini &c) { return c.DeleteINISection("[a]"); }, 0,
                      "\r\ntop\r\n\r\n[B]\r\n\r\n"},
        CiniWriteCase{"the lines before the first header stay",
                      [](Cini &c) { return c.DeleteINISection("Glo_bal"); }, 2, ""}),
    [](const auto &info) { return imePrimera(info.param.name); });

TEST_F(CiniTest, ReadOnlyFileIsRewrittenAndStaysReadOnly)
{
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup;
    QFile::setPermissions(path, readOnly);
    EXPECT_EQ(ini.WriteINIValue("Empty", "k", "v"), 0);
    EXPECT_TRUE(readText(path).endsWith("[EMPTY]\r\nk=v\r\n\r\n"));
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), readOnly);
}
