#pragma once
// A company for the payroll lists: the payroll, code-list and partner databases
// made from the shipped templates in a temporary folder, with a few employees,
// cost centres, runs, pay lines and deductions; the message service answers OK.

#include "NacinSqlServer.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "Paths.h"
#include "PdfStrani.h"
#include "Session.h"
#include "SeznamDialog.h"
#include "Slike.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport
{

namespace sp = rv::sporocilo;

// The company's three databases copied from the build's empty templates into `dir`
// and opened as the session's, the Windows folder inside it.
inline void odpriPodjetje(const QTemporaryDir &dir, rv::Session &session)
{
    ASSERT_NO_FATAL_FAILURE(podjetjeIzPredlog(dir, session));
    session.delovniImenik = dir.path() + "/";
    session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
}

class SeznamiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odpriPodjetje(dir, session);
        napolni();
        // RV_SQLSERVER=1: the company's databases on SQL Server, through the tests' stand-in.
        if (testsupport::nacinSqlServer())
            sqlServer = std::make_unique<testsupport::NacinSqlServer>(session);
        sp::nastaviScenarij({[](const sp::Zahteva &) { return int(sp::Ok); }, {}});
        sp::pocistiZgodovino();
        reporting::registrirajTisk();
        // Every test starts from a page-break flag that an earlier report left set.
        testpomoc::tiskPoIzpisu(true);
    }
    void TearDown() override
    {
        testpomoc::zapriTisk();
        app::Okna::zapriVse();
        testpomoc::pump();
        sqlServer.reset();
        session.closeConnections();
        sp::ponastaviScenarij();
    }

    // Employees, cost centres, two runs with their pay lines and deductions, payees.
    void napolni()
    {
        for (const auto &[n, o] :
             {std::pair{"100", "Uprava"}, {"200", "Proizvodnja"}, {"O'1", "Oddelek O'1"}})
            session.cnZub->execute("INSERT INTO nalogi (nalog, opis) VALUES (?, ?)",
                                   {QString::fromUtf8(n), QString::fromUtf8(o)});
        for (const auto &[i, n, s] : {std::tuple{"10", "Banka Ena", "B"},
                                      {"20", "Banka Dva", "B"},
                                      {"25", "Sindikat", "S"},
                                      {"30", "Sodišče", "S"}})
            session.cnPartner->execute("INSERT INTO partner (idepa, naziv, skupina) VALUES (?, ?, ?)",
                                       {QString::fromUtf8(i), QString::fromUtf8(n), QString::fromUtf8(s)});
        db::Connection &rv = *session.cnRV;
        struct Zaposlen {
            const char *oznaka, *priimek, *ime, *strm;
            int aktiven;
        };
        for (const Zaposlen &z : {Zaposlen{"0001", "Novak", "Ana", "100", 1},
                                  {"0002", "Šuštar & Žnidaršič", "Mojca", "O'1", 1},
                                  {"0003", "O'Hara", "Jure", "200", 1},
                                  {"0005", "Kos", "Eva", "100", 0}})
            rv.execute(
                "INSERT INTO sifzaposleni (oznaka, priimek, ime, strm, aktiven) VALUES (?, ?, ?, ?, ?)",
                {QString::fromUtf8(z.oznaka), QString::fromUtf8(z.priimek), QString::fromUtf8(z.ime),
                 QString::fromUtf8(z.strm), z.aktiven});
        rv.execute("INSERT INTO vp (sifra, Naziv, tip) VALUES ('01', 'Redno delo', 'R')");
        rv.execute("INSERT INTO vp (sifra, Naziv, tip) VALUES ('20', 'Regres', 'D')");
        rv.execute("INSERT INTO datumobr (datumo, datumi, opis, status) VALUES ('2024-01-31', '2024-02-05', "
                   "'Januar', 'O')");
        rv.execute(
            "INSERT INTO datumobr (datumo, datumi, opis, status) VALUES ('2010-03-10', NULL, 'Marec', 'O')");
        struct Vrstica {
            const char *delavec, *datumo, *vp;
            double ur, vrednost;
            const char *nalog;
        };
        for (const Vrstica &v : {Vrstica{"0001", "2024-01-31", "01", 168, 1234.56, "100"},
                                 {"0002", "2024-01-31", "01", 160, 2222.22, "O'1"},
                                 {"0002", "2024-01-31", "20", 0, 100.00, "O'1"},
                                 {"0003", "2024-01-31", "01", 150, 3333.33, "200"},
                                 {"0005", "2024-01-31", "01", 10, 555.55, "100"},
                                 {"0001", "2010-03-10", "01", 176, 987.65, "100"}})
            rv.execute("INSERT INTO prometvp (delavec, datumo, vp, ur, vrednost, nalog, status) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'O')",
                       {QString::fromUtf8(v.delavec), QString::fromUtf8(v.datumo), QString::fromUtf8(v.vp),
                        v.ur, v.vrednost, QString::fromUtf8(v.nalog)});
        for (const auto &[d, s, t, o, v] : {std::tuple{"0001", "11", "1", 1234.56, 192.84},
                                            {"0002", "11", "1", 2322.22, 362.73},
                                            {"0002", "21", "2", 2322.22, 373.88}})
            rv.execute("INSERT INTO prometp (delavec, datumo, sifra, tip, status, osnova, vrednost) "
                       "VALUES (?, '2024-01-31', ?, ?, 'O', ?, ?)",
                       {QString::fromUtf8(d), QString::fromUtf8(s), QString::fromUtf8(t), o, v});
        for (const auto &[d, p, v] :
             {std::tuple{"0001", "25", 12.34}, {"0002", "25", 56.78}, {"0003", "10", 400.00}})
            rv.execute("INSERT INTO prometo (delavec, datumo, status, vrednost, prejemnik) "
                       "VALUES (?, '2024-01-31', 'O', ?, ?)",
                       {QString::fromUtf8(d), v, QString::fromUtf8(p)});
    }

public:
    // Sets a field of the dialog by its control name: a date box or a combo box
    // gets the text, an option or check box is ticked for "1" and cleared for "0".
    struct Vnos {
        const char *ime;
        int indeks; // -1: a control outside an array
        const char *vrednost;
    };
    static void nastavi(QWidget *d, const Vnos &v)
    {
        const QString ime = QString::fromLatin1(v.ime);
        for (QWidget *w : d->findChildren<QWidget *>(ime)) {
            const QVariant i = w->property("index");
            if (v.indeks >= 0 && (!i.isValid() || i.toInt() != v.indeks))
                continue;
            const QString t = QString::fromUtf8(v.vrednost);
            if (auto *c = qobject_cast<QComboBox *>(w))
                c->setEditText(t);
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(t);
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                b->setChecked(t == "1");
            return;
        }
        ADD_FAILURE() << "no control " << v.ime << "(" << v.indeks << ")";
    }

protected:
    // Clicks into a box, types and leaves it with Tab, as the operator does.
    static void vpisi(QWidget *polje, const QString &t)
    {
        QTest::mouseClick(polje, Qt::LeftButton, {}, QPoint(5, polje->height() / 2));
        polje->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(testpomoc::kamTipke(), t);
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Tab);
        testpomoc::pump();
    }
    // A dialog's control by its name and, in a control array, its index (-1: the first of the name).
    static QWidget *kontrola(QWidget *d, const char *ime, int indeks = -1)
    {
        for (QWidget *w : d->findChildren<QWidget *>(QString::fromLatin1(ime)))
            if (indeks < 0 || w->property("index").toInt() == indeks)
                return w;
        return nullptr;
    }
    // Runs of blanks as one.
    static QString presledki(QString t) { return t.replace(QRegularExpression(" +"), " "); }
    // The dialog `d` of the window `okno` confirmed, its picture saved first as `slika`.png, and the report
    // it printed read back: `strani` pages (-1: any but none), holding every text of `vsebuje` and none of
    // `nevsebuje`. The report window is closed after.
    void potrdiInPreveri(reports::SeznamDialog *d, const char *okno, const char *slika, int strani,
                         const std::vector<const char *> &vsebuje, const std::vector<const char *> &nevsebuje)
    {
        testpomoc::posnemiNaZaslonu(d, QString::fromLatin1(slika) + ".png");
        QTest::mouseClick(d->Dodaj, Qt::LeftButton);
        testpomoc::pump();
        ASSERT_FALSE(app::Okna::odprto(QString::fromLatin1(okno))) << sporocila().toStdString();
        const QStringList pdf = natisni(QString::fromLatin1(slika));
        if (strani < 0)
            ASSERT_FALSE(pdf.isEmpty()) << sporocila().toStdString();
        else
            ASSERT_EQ(pdf.size(), strani) << sporocila().toStdString();
        // The text layout of the PDF reader merges runs of blanks.
        const QString vse = presledki(pdf.join("\n"));
        for (const char *t : vsebuje)
            EXPECT_TRUE(vse.contains(presledki(QString::fromUtf8(t)))) << t << "\n" << vse.toStdString();
        for (const char *t : nevsebuje)
            EXPECT_FALSE(vse.contains(QString::fromUtf8(t))) << t;
        testpomoc::zapriTisk();
        testpomoc::pump();
    }
    // A PAR element as the tables write it: a text as it stands, a date as
    // "D:dd.mm.yyyy", a Null date as "<Null>", an element left empty as "<Empty>".
    static QString element(const QVariant &v)
    {
        if (!v.isValid())
            return QStringLiteral("<Empty>");
        if (v.typeId() == QMetaType::QDate)
            return v.isNull() ? QStringLiteral("<Null>") : "D:" + v.toDate().toString("dd.MM.yyyy");
        return v.toString();
    }

    static QStringList stranePdf(const QString &pdf) { return testpomoc::stranePdf(pdf); }
    // Prints the report handed over to a PDF file and gives its text, page by page.
    QStringList natisni(const QString &ime)
    {
        reporting::frmOTISK &o = testpomoc::tisk();
        o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
        o.datotekaPdf = testpomoc::slike() + "/" + ime + ".pdf";
        QDir().mkpath(testpomoc::slike());
        QFile::remove(o.datotekaPdf);
        o.Commandtisk_Click();
        return stranePdf(o.datotekaPdf);
    }
    // What every case of a dialog's table checks after its hand-over to the report engine.
    struct Izrocitev {
        std::vector<const char *> par; // PAR(0) .. PAR(bound), as element() writes them
        const char *imeIzpisa;
        bool stran;           // the engine's page-break flag afterwards
        const char *od, *doD; // the dialog's period afterwards
    };
    // One case: no window memory, the engine closed with the page-break flag an earlier report left;
    // the dialog opened, the operator's choices set, "V redu" pressed, and the hand-over checked.
    // The engine is left open for more checks.
    template <class D> void izroci(const std::vector<Vnos> &vnosi, bool stranPrej, const Izrocitev &p)
    {
        reporting::frmOTISK &o = testpomoc::tiskPoIzpisu(stranPrej);
        testpomoc::pump();
        for (QDirIterator it(dir.filePath("win"), QDir::Files); it.hasNext();)
            QFile::remove(it.next());
        auto *d = new D;
        QPointer<D> ziv(d);
        d->show();
        for (const Vnos &v : vnosi)
            nastavi(d, v);
        d->dodaj_Click();
        // The dialog closed itself and goes with the events: its period is read first.
        const QDate od = d->odDatuma(), doD = d->doDatuma();
        testpomoc::pump();
        // The dialog closed itself after the hand-over.
        EXPECT_TRUE(ziv.isNull() || !ziv->isVisible());
        EXPECT_EQ(o.izpis().ImeIzpisa, QString::fromLatin1(p.imeIzpisa));
        EXPECT_TRUE(o.isVisible());
        EXPECT_FALSE(o.Command3->isVisible());
        EXPECT_EQ(o.izpis().Vsaknasvojostran, p.stran);
        EXPECT_EQ(od.toString("dd.MM.yyyy"), QString::fromLatin1(p.od));
        EXPECT_EQ(doD.toString("dd.MM.yyyy"), QString::fromLatin1(p.doD));
        EXPECT_EQ(testpomoc::parametriTiska().size(), qsizetype(p.par.size()));
        for (size_t i = 0; i < p.par.size() && qsizetype(i) < testpomoc::parametriTiska().size(); ++i)
            EXPECT_EQ(element(testpomoc::parametriTiska().at(qsizetype(i))), QString::fromUtf8(p.par[i]))
                << "PAR(" << i << ")";
        if (ziv)
            ziv->close();
    }

    QString sporocila() const { return testpomoc::sporocilaZNaslovi(); }

    QTemporaryDir dir;
    rv::Session session;
    rv::Session::Scope scope{session};
    std::unique_ptr<testsupport::NacinSqlServer> sqlServer;
};

} // namespace testsupport
