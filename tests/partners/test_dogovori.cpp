// The notes window over the partner list, driven as an operator drives it.

#include "Dogovori.h"
#include "Izpis_part.h"
#include "OknoFixture.h"
#include "ParametriTiska.h"
#include "Slike.h"
#include "frmOTISK.h"
#include "text/Rtf.h"
#include "text/codepages.h"
#include "ui/GridR.h"
#include "ui/PloscaRtf.h"

#include <QAction>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <functional>

namespace
{

using partners::Dogovori;

class DogovoriTest : public testsupport::OknoFixture
{
protected:
    void SetUp() override
    {
        OknoFixture::SetUp();
        session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
        reporting::trenutniTiskalnik() = QStringLiteral("PDF");
        reporting::registrirajTisk();
        cn().execute("INSERT INTO partner (idepa, naziv, skupina, Ulica, posta, Kraj, Fax) "
                     "VALUES ('0001', 'Šuštar d.o.o.', 'A', 'Čopova 1', '1000', 'Ljubljana', NULL)");
        cn().execute("INSERT INTO partner (idepa, naziv, skupina, Fax) VALUES ('0002', NULL, 'A', '01 555')");
        cn().execute("INSERT INTO partner (idepa, naziv, skupina) VALUES ('0003', 'Tretji', 'A')");
    }
    void TearDown() override
    {
        testpomoc::zapriTisk();
        OknoFixture::TearDown();
    }
    void dogovor(const QString &idepa, const QString &datum, const QString &opis,
                 const QString &besedilo = {})
    {
        QTextDocument d;
        d.setPlainText(besedilo);
        cn().execute("INSERT INTO dogovori (idepa, datum, Opis, Ur, Text) VALUES (?, ?, ?, 2, ?)",
                     {idepa, datum, opis,
                      besedilo.isEmpty() ? QVariant() : QVariant(zubs::decodeWindows1250(rtf::toRtf(d)))});
    }
    // The notes of the list's current partner, as the list's button "Dogovori" opens them.
    Dogovori &dogovori(codelists::Sifrant &s, int vrstica)
    {
        s.rs()->setAbsolutePosition(vrstica);
        s.gumb("Dogovori");
        auto *d = qobject_cast<Dogovori *>(app::Okna::odprto("Dogovori"));
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(d))
            << "the window manager did not activate the window";
        return *d;
    }
    QStringList stolpec(Dogovori &d, const char *polje)
    {
        QStringList out;
        const int k = d.rs.fieldIndex(polje);
        for (int r = 0; r < d.Tabela->model()->rowCount(); ++r)
            out << d.Tabela->model()->index(r, k).data().toString();
        return out;
    }
    QStringList shranjeni(const QString &idepa)
    {
        db::Recordset r;
        r.open("SELECT Opis, Text FROM dogovori WHERE idepa = ? ORDER BY KLJUC", &cn(), db::adLockReadOnly,
               db::adCmdUnknown, {idepa});
        QStringList out;
        for (; !r.eof(); r.moveNext()) {
            QTextDocument doc;
            const QString t = r.text("Text");
            if (!t.isEmpty())
                rtf::fromRtf(zubs::encodeWindows1250(t), &doc);
            out << r.text("Opis") + "|" + doc.toPlainText();
        }
        return out;
    }
    void celica(Dogovori &d, int r, const char *polje, const QString &vnos)
    {
        const QModelIndex i = d.Tabela->model()->index(r, d.rs.fieldIndex(polje));
        QTest::mouseClick(d.Tabela->viewport(), Qt::LeftButton, {}, d.Tabela->visualRect(i).center());
        QTest::mouseDClick(d.Tabela->viewport(), Qt::LeftButton, {}, d.Tabela->visualRect(i).center());
        testpomoc::pump();
        QWidget *ed = testpomoc::kamTipke();
        ASSERT_NE(ed, d.Tabela);
        if (auto *e = qobject_cast<QLineEdit *>(ed))
            e->selectAll();
        QTest::keyClicks(ed, vnos);
        QTest::keyClick(ed, Qt::Key_Return);
        testpomoc::pump();
    }
    void tipkaj(Dogovori &d, const QString &t)
    {
        QTest::mouseClick(d.plosca->RACTXT->viewport(), Qt::LeftButton);
        d.plosca->RACTXT->moveCursor(QTextCursor::End);
        QTest::keyClicks(d.plosca->RACTXT, t);
    }
    static QString pdf(const QString &pot)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", pot, "-"});
        return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }
    int steviloDogovorov() { return cn().scalar("SELECT COUNT(*) FROM dogovori").toInt(); }
};

// Written by the window's close, and by the question the program's end and a company switch ask every
// window before they close it.
TEST_F(DogovoriTest, APartnerWithoutNotesGetsOneAtOnceWrittenWhenTheWindowOrTheProgramCloses)
{
    const struct {
        const char *ime;
        std::function<void(Dogovori &)> zapri;
    } primeri[] = {
        {"close", [](Dogovori &d) { d.close(); }},
        {"the program's end",
         [](Dogovori &) { EXPECT_TRUE(app::Okna::smejoZapreti(rv::ui::Zapiranje::KonecPrograma)); }},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.ime);
        cn().execute("DELETE FROM dogovori");
        codelists::Sifrant &s = odpri("sifStranke");
        const QDateTime prej = QDateTime::currentDateTime().addSecs(-1);
        Dogovori &d = dogovori(s, 2);
        EXPECT_EQ(d.windowTitle(), "Dogovori");
        // A partner without a name: the number and two blanks.
        EXPECT_EQ(d.okvirTabele->title(), "0002  ");
        ASSERT_EQ(d.rs.recordCount(), 1);
        EXPECT_EQ(d.rs.text("idepa"), "0002");
        EXPECT_GE(d.rs.value("datum").toDateTime(), prej);
        EXPECT_EQ(steviloDogovorov(), 0);
        EXPECT_EQ(QApplication::focusWidget(), d.Tabela);
        p.zapri(d);
        testpomoc::pump();
        ASSERT_EQ(steviloDogovorov(), 1);
        EXPECT_EQ(cn().scalar("SELECT idepa FROM dogovori").toString(), "0002");
        EXPECT_FALSE(cn().scalar("SELECT datum FROM dogovori").isNull());
        app::Okna::zapriVse();
        testpomoc::pump();
    }
}

TEST_F(DogovoriTest, NotesOldestFirstEditedWrittenAndDropped)
{
    dogovor("0001", "2026-03-01 10:00:00", "Drugi", "Besedilo drugega");
    dogovor("0001", "2026-01-15 09:30:00", "Prvi", "Dogovor o plačilu: čšž");
    dogovor("0003", "2026-02-01 08:00:00", "Tuji");
    codelists::Sifrant &s = odpri("sifStranke");
    Dogovori &d = dogovori(s, 1);
    EXPECT_EQ(d.okvirTabele->title(), "0001  Šuštar d.o.o.");
    EXPECT_EQ(stolpec(d, "Opis"), (QStringList{"Prvi", "Drugi"}));
    EXPECT_EQ(d.plosca->RACTXT->toPlainText(), "Dogovor o plačilu: čšž");
    QStringList vidni;
    for (int k = 0; k < d.Tabela->model()->columnCount(); ++k)
        if (!d.Tabela->isColumnHidden(k))
            vidni << d.Tabela->model()->headerData(k, Qt::Horizontal).toString();
    EXPECT_EQ(vidni, (QStringList{"Datum", "Opis", "Ur"}));

    // The description in the grid and the text in the box wait until another note is current.
    celica(d, 0, "Opis", "Prvi popravljen");
    tipkaj(d, " in rok");
    EXPECT_EQ(shranjeni("0001"), (QStringList{"Drugi|Besedilo drugega", "Prvi|Dogovor o plačilu: čšž"}));
    QTest::mouseClick(d.Tabela->viewport(), Qt::LeftButton, {},
                      d.Tabela->visualRect(d.Tabela->model()->index(1, d.rs.fieldIndex("Opis"))).center());
    testpomoc::pump();
    EXPECT_EQ(d.plosca->RACTXT->toPlainText(), "Besedilo drugega");
    EXPECT_EQ(shranjeni("0001"),
              (QStringList{"Drugi|Besedilo drugega", "Prvi popravljen|Dogovor o plačilu: čšž in rok"}));

    // "P&rekliči" drops what is not written; a new note not yet written is dropped whole.
    tipkaj(d, " ODVEC");
    QTest::mouseClick(d.Preklici, Qt::LeftButton);
    EXPECT_EQ(d.plosca->RACTXT->toPlainText(), "Besedilo drugega");
    QTest::mouseClick(d.Novi, Qt::LeftButton);
    EXPECT_EQ(d.rs.recordCount(), 3);
    EXPECT_EQ(d.plosca->RACTXT->toPlainText(), "");
    tipkaj(d, "Nov");
    QTest::mouseClick(d.Preklici, Qt::LeftButton);
    EXPECT_EQ(d.rs.recordCount(), 2);
    EXPECT_EQ(steviloDogovorov(), 3);

    // A new note while the current one holds changes writes that one first; closing writes the new one.
    tipkaj(d, " dopolnjen");
    QTest::mouseClick(d.Novi, Qt::LeftButton);
    EXPECT_EQ(shranjeni("0001").at(0), "Drugi|Besedilo drugega dopolnjen");
    tipkaj(d, "Tretji dogovor");
    celica(d, 2, "Opis", "Tretji");
    d.close();
    testpomoc::pump();
    EXPECT_EQ(shranjeni("0001").size(), 3);
    EXPECT_EQ(shranjeni("0001").at(2), "Tretji|Tretji dogovor");
    EXPECT_EQ(shranjeni("0003"), QStringList{"Tuji|"});
}

TEST_F(DogovoriTest, TheSelectedNoteIsPrintedByItsKey)
{
    dogovor("0001", "2026-01-15 09:30:00", "Plačilni pogoji", "Plačilo v 30 dneh po prejemu računa.");
    dogovor("0001", "2026-02-15 09:30:00", "Dobava", "Dobava vsak ponedeljek.");
    codelists::Sifrant &s = odpri("sifStranke");
    Dogovori &d = dogovori(s, 1);
    const qlonglong kljuc = d.rs.integer("KLJUC");
    d.findChild<QAction *>("mnutisk")->trigger();
    reporting::frmOTISK &o = testpomoc::tisk();
    ASSERT_TRUE(o.isVisible());
    EXPECT_EQ(o.izpis().ImeIzpisa, "DOK_DOG");
    EXPECT_EQ(o.Mfax, "");
    ASSERT_EQ(testpomoc::parametriTiska().size(), 3);
    EXPECT_TRUE(testpomoc::parametriTiska()[0].isNull());
    EXPECT_TRUE(testpomoc::parametriTiska()[1].isNull());
    EXPECT_EQ(testpomoc::parametriTiska()[2].toString(),
              QString("& DOGOVORI.IDEPA='0001' AND DOGOVORI.KLJUC=%1").arg(kljuc));
    o.datotekaPdf = testpomoc::slike() + "/DOK_DOG.pdf";
    QFile::remove(o.datotekaPdf);
    o.Commandtisk_Click();
    const QString besedilo = pdf(o.datotekaPdf);
    EXPECT_TRUE(besedilo.contains("Šuštar d.o.o.")) << besedilo.toStdString();
    EXPECT_TRUE(besedilo.contains("Plačilni pogoji"));
    EXPECT_TRUE(besedilo.contains("Plačilo v 30 dneh po prejemu računa."));
    EXPECT_FALSE(besedilo.contains("Dobava vsak ponedeljek."));

    // A note not yet written gets its key before it is printed.
    QTest::mouseClick(d.Novi, Qt::LeftButton);
    tipkaj(d, "Se neshranjen");
    d.findChild<QAction *>("mnutisk")->trigger();
    EXPECT_EQ(steviloDogovorov(), 3);
    EXPECT_TRUE(testpomoc::parametriTiska()[2].toString().endsWith(QString::number(d.rs.integer("KLJUC"))));
    o.close();
    testpomoc::posnemiNaZaslonu(&d, "Dogovori.png");
    testpomoc::preveriNaZaslonu(&d);
}

TEST_F(DogovoriTest, TheListOfNotesGoesThroughThePartnerListReport)
{
    dogovor("0001", "2026-01-15 09:30:00", "Plačilni pogoji");
    dogovor("0003", "2026-02-15 09:30:00", "Dobava");
    codelists::Sifrant &s = odpri("sifStranke");
    Dogovori &d = dogovori(s, 1);
    d.findChild<QAction *>("Natisni")->trigger();
    auto *iz = qobject_cast<partners::Izpis_part *>(app::Okna::odprto("Izpis_part"));
    ASSERT_NE(iz, nullptr);
    EXPECT_EQ(iz->partner().polje[0]->currentText(), "0001");
    EXPECT_EQ(iz->partner().naziv[0]->text(), "Šuštar d.o.o.");
    QTest::mouseClick(iz->Dodaj, Qt::LeftButton);
    testpomoc::pump();
    reporting::frmOTISK &o = testpomoc::tisk();
    ASSERT_TRUE(o.isVisible());
    const int i = o.imenaDefinicij().indexOf("POR_SIFPART_DOG.INI");
    ASSERT_GE(i, 0) << o.imenaDefinicij().join(",").toStdString();
    o.Combotip->setCurrentIndex(i);
    o.Combotip_Click();
    o.datotekaPdf = testpomoc::slike() + "/POR_SIFPART_DOG.pdf";
    QFile::remove(o.datotekaPdf);
    o.Commandtisk_Click();
    const QString besedilo = pdf(o.datotekaPdf);
    EXPECT_TRUE(besedilo.contains("SEZNAM DOGOVOROV S PARTNERJI")) << besedilo.toStdString();
    EXPECT_TRUE(besedilo.contains("Plačilni pogoji"));
    EXPECT_TRUE(besedilo.contains("15.01.2026"));
    EXPECT_FALSE(besedilo.contains("Dobava"));
}

} // namespace
