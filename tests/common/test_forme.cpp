#include "Paths.h"
#include "Session.h"
#include "text/RWINI1.h"
#include "ui/zub_forme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A report dialog as the program builds them: restores its fields when it
// loads (today's values) and on a double click on its background (always),
// stores them when "dodaj" runs it.
class Izpisdod : public QDialog
{
    Q_OBJECT
public:
    Izpisdod()
    {
        auto *g = new QGridLayout(this);
        auto polje = [&](QWidget *w, const QString &ime, int vrstica, int stolpec = 1) {
            w->setObjectName(ime);
            g->addWidget(w, vrstica, stolpec);
            return w;
        };
        g->addWidget(new QLabel(QStringLiteral("Opis")), 0, 0);
        Text1 = static_cast<QLineEdit *>(polje(new QLineEdit, "Text1", 0));
        MaskEdBox1 = static_cast<QLineEdit *>(polje(new QLineEdit, "MaskEdBox1", 1));
        MaskEdBox1->setInputMask(QStringLiteral("99.99.9999; "));
        Combo1 = static_cast<QComboBox *>(polje(new QComboBox, "Combo1", 2));
        Combo1->addItems({QStringLiteral("Vsi"), QStringLiteral("Redni"), QStringLiteral("Pogodbeni")});
        Combo2 = static_cast<QComboBox *>(polje(new QComboBox, "Combo2", 3));
        Combo2->setEditable(true);
        for (int i = 0; i < 2; ++i) {
            Text2[i] = static_cast<QLineEdit *>(polje(new QLineEdit, "Text2", 4, 1 + i));
            Text2[i]->setProperty(zub::lastnostIndeks, i);
        }
        Text3 = static_cast<QLineEdit *>(polje(new QLineEdit, "Text3", 5));
        Text3->setText(QStringLiteral("1"));
        Check1 = static_cast<QCheckBox *>(polje(new QCheckBox(QStringLiteral("S prilogo")), "Check1", 6));
        Option1 =
            static_cast<QRadioButton *>(polje(new QRadioButton(QStringLiteral("Zaslon")), "Option1", 7));
        Option2 =
            static_cast<QRadioButton *>(polje(new QRadioButton(QStringLiteral("Tiskalnik")), "Option2", 8));
        Option1->setChecked(true);
        DTPicker1 = static_cast<QDateEdit *>(polje(new QDateEdit(QDate(2024, 1, 1)), "DTPicker1", 9));
        dodaj = static_cast<QPushButton *>(polje(new QPushButton(QStringLiteral("Izpis")), "dodaj", 10));
        g->setRowStretch(11, 1);
        g->setColumnMinimumWidth(0, 80);
        connect(dodaj, &QPushButton::clicked, this, [this] {
            zub::shraniFormo(this);
            close();
        });
        zub::citajFormo(this, false);
    }

    QLineEdit *Text1, *MaskEdBox1, *Text3, *Text2[2];
    QComboBox *Combo1, *Combo2;
    QCheckBox *Check1;
    QRadioButton *Option1, *Option2;
    QDateEdit *DTPicker1;
    QPushButton *dodaj;

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override { zub::citajFormo(this, true); }
};

// A code list: its grid layout comes back on load and is stored on unload.
class sifenote : public QDialog
{
    Q_OBJECT
public:
    explicit sifenote(int stolpcev)
    {
        model.setColumnCount(stolpcev);
        model.setRowCount(3);
        DataGrid1 = new QTableView(this);
        DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
        DataGrid1->setModel(&model);
        DataGrid1->horizontalHeader()->setDefaultSectionSize(100);
        DataGrid1->horizontalHeader()->setMinimumSectionSize(5);
        DataGrid1->verticalHeader()->setMinimumSectionSize(5);
        DataGrid1->verticalHeader()->setDefaultSectionSize(30);
        auto *g = new QGridLayout(this);
        g->addWidget(DataGrid1);
        resize(700, 300);
        zub::citajTabelo(this, DataGrid1);
    }
    QStandardItemModel model;
    QTableView *DataGrid1;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        zub::shraniTabelo(this, DataGrid1);
        QDialog::closeEvent(e);
    }
};

class Forme : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        paths::setWindowsFolder(dir.path());
    }
    void TearDown() override { paths::setWindowsFolder(QString()); }
    QString ini(const QString &kljuc, const QString &sekcija = QStringLiteral("Izpisdod"))
    {
        return RWINI1::citajIni(sekcija, kljuc, QStringLiteral("RV_FORME.INI"));
    }
    void vpisi(const QString &kljuc, const QString &v, const QString &sekcija = QStringLiteral("Izpisdod"))
    {
        RWINI1::pisiIniNiz(sekcija, kljuc, QStringLiteral("RV_FORME.INI"), v);
    }
    static void vtipkaj(QLineEdit *e, const QString &besedilo)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClick(e, Qt::Key_Home);
        // keyClicks takes ASCII only; the key events carry any letter as their text.
        for (const QChar c : besedilo)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The operator fills the dialog and runs it.
    static void izpolniInPozeni(Izpisdod &f)
    {
        f.show();
        vtipkaj(f.Text1, QStringLiteral("Plače januar"));
        vtipkaj(f.MaskEdBox1, QStringLiteral("31012024"));
        f.Combo1->setFocus();
        QTest::keyClick(f.Combo1, Qt::Key_Down);
        QTest::keyClick(f.Combo1, Qt::Key_Down);
        vtipkaj(f.Combo2->lineEdit(), QStringLiteral("0101"));
        vtipkaj(f.Text2[0], QStringLiteral("od"));
        vtipkaj(f.Text2[1], QStringLiteral("do"));
        vtipkaj(f.Text3, QString());
        QTest::mouseClick(f.Check1, Qt::LeftButton);
        QTest::mouseClick(f.Option2, Qt::LeftButton);
        f.DTPicker1->setDate(QDate(2030, 5, 5));
        QTest::mouseClick(f.dodaj, Qt::LeftButton);
    }
    static void pricakujVpisano(const Izpisdod &f)
    {
        EXPECT_EQ(f.Text1->text(), "Plače januar");
        EXPECT_EQ(f.MaskEdBox1->displayText(), "31.01.2024");
        EXPECT_EQ(f.Combo1->currentText(), "Pogodbeni");
        EXPECT_EQ(f.Combo2->currentText(), "0101");
        EXPECT_EQ(f.Text2[0]->text(), "od");
        EXPECT_EQ(f.Text2[1]->text(), "do");
        EXPECT_TRUE(f.Check1->isChecked());
        EXPECT_TRUE(f.Option2->isChecked());
        EXPECT_FALSE(f.Option1->isChecked());
    }
    static void pricakujZacetno(const Izpisdod &f)
    {
        EXPECT_EQ(f.Text1->text(), "");
        EXPECT_EQ(f.Combo1->currentText(), "Vsi");
        EXPECT_EQ(f.Text3->text(), "1");
        EXPECT_FALSE(f.Check1->isChecked());
        EXPECT_TRUE(f.Option1->isChecked());
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Forme, FieldValuesComeBackWhenTheDialogOpensAgainToday)
{
    {
        Izpisdod f;
        izpolniInPozeni(f);
        EXPECT_FALSE(f.isVisible());
    }
    Izpisdod f; // a new window of the same class reads the same section
    pricakujVpisano(f);
    // Left empty at the save: written, but the window's initial value stays.
    EXPECT_EQ(f.Text3->text(), "1");
    EXPECT_EQ(f.DTPicker1->date(), QDate(2024, 1, 1));
}

TEST_F(Forme, KeysAreControlNamesWithTheArrayIndex)
{
    {
        Izpisdod f;
        izpolniInPozeni(f);
    }
    EXPECT_EQ(ini("FRMDatum"), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(ini("Text1"), "Plače januar");
    EXPECT_EQ(ini("MaskEdBox1"), "31.01.2024");
    EXPECT_EQ(ini("Text2(0)"), "od");
    EXPECT_EQ(ini("Text2(1)"), "do");
    EXPECT_EQ(ini("Check1"), "1");
    EXPECT_EQ(ini("Option1"), "False");
    EXPECT_EQ(ini("Option2"), "True");
    // An empty field is written all the same.
    EXPECT_TRUE(RWINI1::jeKljuc("Izpisdod", "Text3", "RV_FORME.INI"));
    EXPECT_EQ(ini("Text3"), "");
    for (const char *kljuc : {"Text2", "DTPicker1", "dodaj", "qt_spinbox_lineedit", "Label1"})
        EXPECT_FALSE(RWINI1::jeKljuc("Izpisdod", kljuc, "RV_FORME.INI")) << kljuc;
    EXPECT_TRUE(QFile::exists(dir.path() + "/RV_FORME.INI"));
}

TEST_F(Forme, ValuesOfAnotherDayWaitForTheDoubleClick)
{
    {
        Izpisdod f;
        izpolniInPozeni(f);
    }
    vpisi("FRMDatum", QDate::currentDate().addDays(-1).toString("dd.MM.yyyy"));
    Izpisdod f;
    f.show();
    pricakujZacetno(f);
    QTest::mouseDClick(&f, Qt::LeftButton, {}, QPoint(4, f.height() - 4));
    pricakujVpisano(f);
}

TEST_F(Forme, ValuesAControlRefusesAreSkipped)
{
    struct Primer {
        const char *kljuc;
        const char *vrednost;
    };
    const Primer zavrnjeni[] = {{"Combo1", "Ni na seznamu"},
                                {"MaskEdBox1", "abc"},
                                {"Check1", "7"},
                                {"Option2", "morda"},
                                {"Text3", " "}};
    vpisi("FRMDatum", QDate::currentDate().toString("dd.MM.yyyy"));
    vpisi("Text1", "sprejeto");
    for (const Primer &p : zavrnjeni)
        vpisi(p.kljuc, p.vrednost);
    Izpisdod f;
    EXPECT_EQ(f.Text1->text(), "sprejeto");
    EXPECT_EQ(f.Combo1->currentText(), "Vsi");
    EXPECT_EQ(f.MaskEdBox1->text(), "..");
    EXPECT_EQ(f.Check1->checkState(), Qt::Unchecked);
    EXPECT_TRUE(f.Option1->isChecked());
    EXPECT_EQ(f.Text3->text(), "1");
}

TEST_F(Forme, CheckBoxKeepsItsThreeStates)
{
    for (const auto &[vpis, stanje] :
         {std::pair{"0", Qt::Unchecked}, {"1", Qt::Checked}, {"2", Qt::PartiallyChecked}}) {
        vpisi("FRMDatum", QDate::currentDate().toString("dd.MM.yyyy"));
        vpisi("Check1", vpis);
        Izpisdod f;
        EXPECT_EQ(f.Check1->checkState(), stanje) << vpis;
        zub::shraniFormo(&f);
        EXPECT_EQ(ini("Check1"), vpis);
    }
}

TEST_F(Forme, GridLayoutComesBackWhenTheWindowOpensAgain)
{
    {
        sifenote s(4);
        s.show();
        QHeaderView *glava = s.DataGrid1->horizontalHeader();
        // The operator drags the right edge of the second column 60 pixels to the right.
        const int rob = glava->sectionViewportPosition(1) + glava->sectionSize(1) - 1;
        const int y = glava->height() / 2;
        QTest::mousePress(glava->viewport(), Qt::LeftButton, {}, QPoint(rob, y));
        QTest::mouseMove(glava->viewport(), QPoint(rob + 30, y));
        QTest::mouseMove(glava->viewport(), QPoint(rob + 60, y));
        QTest::mouseRelease(glava->viewport(), Qt::LeftButton, {}, QPoint(rob + 60, y));
        ASSERT_EQ(glava->sectionSize(1), 160);
        glava->resizeSection(3, 45);
        glava->hideSection(2); // hidden by the window: keeps its width for when it shows again
        s.DataGrid1->verticalHeader()->setDefaultSectionSize(22);
        s.close();
    }
    EXPECT_EQ(ini("DataGrid1CW(1)", "sifenote"), "160");
    EXPECT_EQ(ini("DataGrid1CW(2)", "sifenote"), "100");
    EXPECT_EQ(ini("DataGrid1RH", "sifenote"), "22");
    EXPECT_EQ(ini("TabelaDatum", "sifenote"), QDate::currentDate().toString("dd.MM.yyyy"));

    // Another day, and the grid has grown by two columns: stored widths still apply.
    vpisi("TabelaDatum", "01.01.2001", "sifenote");
    sifenote s(6);
    s.show();
    QHeaderView *glava = s.DataGrid1->horizontalHeader();
    const int pricakovano[] = {100, 160, 100, 45, 100, 100};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(glava->sectionSize(i), pricakovano[i]) << i;
    EXPECT_EQ(s.DataGrid1->rowHeight(0), 22);
}

TEST_F(Forme, StoredWidthsOfMissingColumnsAndBadValuesAreIgnored)
{
    vpisi("DataGrid1RH", "x", "sifenote");
    vpisi("DataGrid1CW(0)", "75,0", "sifenote"); // the decimal comma of older files
    vpisi("DataGrid1CW(1)", "široko", "sifenote");
    vpisi("DataGrid1CW(2)", "-5", "sifenote");
    vpisi("DataGrid1CW(5)", "300", "sifenote");
    sifenote s(3);
    QHeaderView *glava = s.DataGrid1->horizontalHeader();
    EXPECT_EQ(glava->sectionSize(0), 75);
    EXPECT_EQ(glava->sectionSize(1), 100);
    EXPECT_EQ(glava->sectionSize(2), 100);
    EXPECT_EQ(s.DataGrid1->verticalHeader()->defaultSectionSize(), 30);
}

#include "test_forme.moc"
#include "text/Keys.h"
