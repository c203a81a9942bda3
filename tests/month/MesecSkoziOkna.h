#pragma once
// The month walked through the windows: the keys and clicks an operator gives, the fixture that opens
// the program on the empty templates, and the steps of the walk (defined in test_mesec_okna.cpp),
// so that another walk can take the same steps and add its own.

#include "AKazalo.h"
#include "AppFixture.h"
#include "BankeOkna.h"
#include "FormVizitka.h"
#include "Izpisizpl.h"
#include "Money.h"
#include "MrezaSifranta.h"
#include "NacinSqlServer.h"
#include "Okna.h"
#include "ParametriTiska.h"
#include "PdfStrani.h"
#include "PrimerjavaNacinov.h"
#include "Registracija.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaObrazci.h"
#include "RegistracijaPartnerji.h"
#include "RegistracijaPlace.h"
#include "RegistracijaPlacila.h"
#include "RegistracijaSeznami.h"
#include "RegistracijaSifranti.h"
#include "RegistracijaZaposleni.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "Slike.h"
#include "Temeljnica.h"
#include "TemeljnicaOkna.h"
#include "TestPomoc.h"
#include "Vmaticni.h"
#include "VsaOkna.h"
#include "annual/Izpisdoh.h"
#include "calc/NetoIzplacilo.h"
#include "calc/Obracun.h"
#include "entry/FRMVNOSUR.h"
#include "frmOTISK.h"
#include "frmOXML.h"
#include "frmVStranke.h"
#include "izpis_virmanov.h"
#include "pension/Izpism4.h"
#include "pension/sifM4disk.h"
#include "pripra.h"
#include "rek1/Izpisrek1.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"
#include "vkadri.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <map>

namespace mesecokna
{

namespace sp = rv::sporocilo;
using codelists::Sifrant;
using testpomoc::pump;

// Keys as the keyboard sends them; a letter beyond ASCII as a key with its text.
inline void tipke(QWidget *w, const QString &t)
{
    for (QChar c : t) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, c.isLetter() ? Qt::Key_A : Qt::Key_Space, QString(c),
                                Qt::NoModifier);
    }
}

// Keys typed into whatever has the focus: the first key into a grid opens the cell's editor.
inline void tipkeVFokus(const QString &t)
{
    for (QChar c : t) {
        QTest::keyClick(testpomoc::kamTipke(), char(c.unicode()));
        pump();
    }
}

// The tab a box lies on clicked open, as the operator does before typing into it.
inline void odpriZavihek(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *z = qobject_cast<QTabWidget *>(p))
            for (int i = 0; i < z->count(); ++i)
                if (z->widget(i)->isAncestorOf(w) && z->currentIndex() != i) {
                    QTest::mouseClick(z->tabBar(), Qt::LeftButton, {}, z->tabBar()->tabRect(i).center());
                    pump();
                }
}

// A click into a box, its text selected over, the new text typed; the box typed into.
inline QWidget *klikniInTipkaj(QWidget *w, const QString &t)
{
    odpriZavihek(w);
    QWidget *cilj = w;
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
        cilj = c->lineEdit();
    QTest::mouseClick(cilj, Qt::LeftButton);
    if (!cilj->hasFocus())
        cilj->setFocus(Qt::MouseFocusReason);
    pump();
    if (auto *e = qobject_cast<QLineEdit *>(cilj))
        e->selectAll();
    tipke(cilj, t);
    return cilj;
}

// A click into a box, its text selected over, the new text typed, Tab out.
inline void vpisi(QWidget *w, const QString &t)
{
    QTest::keyClick(klikniInTipkaj(w, t), Qt::Key_Tab);
    pump();
}

// A click into a box, its text selected over, the new text typed, then a click into the next box: the
// mouse, not Tab, leaves it.
inline void vpisiInKlikni(QWidget *w, const QString &t, QWidget *naslednje)
{
    klikniInTipkaj(w, t);
    QWidget *tja = naslednje;
    if (auto *c = qobject_cast<QComboBox *>(naslednje); c && c->lineEdit())
        tja = c->lineEdit();
    odpriZavihek(tja);
    QTest::mouseClick(tja, Qt::LeftButton);
    if (!tja->hasFocus())
        tja->setFocus(Qt::MouseFocusReason);
    pump();
}

inline void posnetek(QWidget *w, const QString &ime)
{
    QDir().mkpath(testpomoc::slike());
    pump();
    EXPECT_TRUE(w->grab().save(testpomoc::slike() + "/" + ime + ".png"));
}

// The two employees of the first month, and what the operator types for each.
struct Oseba {
    const char *oznaka, *priimek, *ime, *davcna, *strm, *racun, *brutoura;
};
inline const Oseba kOsebe[] = {
    {"1", "Novak", "Ana", "10000011", "100", "02010-0000000011", "6,25"},
    {"2", "Šuštar & Žnidaršič", "Špela", "10000022", "200", "02010-0000000022", "8,40"},
};

class MesecSkoziOkna : public testsupport::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        namestiProgram();
        testpomoc::registrirajVsaOkna();
        // Every question is answered yes (or OK) and remembered; an error is kept apart.
        sp::nastaviScenarij({[this](const sp::Zahteva &z) {
                                 vprasanja << z.naslov + " | " + z.besedilo;
                                 if (z.naslov.contains(QLatin1String("napaka"), Qt::CaseInsensitive) ||
                                     (z.gumbi & sp::Kriticno))
                                     napake << vprasanja.last();
                                 return odgovor(z);
                             },
                             {}});
        {
            FormVizitka v;
            ASSERT_TRUE(v.prvic().isEmpty());
        }
        ASSERT_NO_FATAL_FAILURE(zazeni());
    }
    // The program started on the installed company, as its icon starts it.
    void zazeni()
    {
        glavno = std::make_unique<AKazalo>();
        ASSERT_TRUE(glavno->nalozi(QString()));
        // RV_SQLSERVER=1: the windows work on the company as a SQL Server company's, through the
        // tests' stand-in; the checks read the same files back directly.
        if (naStrezniku()) {
            const QString datoteke[] = {session.iniRV, session.iniZubsif, session.iniPartner, session.iniGK};
            for (int i = 0; i < 4; ++i) {
                beremo[i] = std::make_shared<db::Connection>();
                beremo[i]->open(datoteke[i], false);
            }
            if (!session.cnGK->isOpen())
                session.cnGK->open(session.iniGK);
            sqlServer = std::make_unique<testsupport::NacinSqlServer>(session);
        }
        session.uporabnikZapis = QStringLiteral("marko");
        session.imeUporabnika = QStringLiteral("marko");
        glavno->show();
        // The installation's report definitions.
        session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    }
    // The program closed and started again, as after an edit of rv.ini, which it reads when it opens the
    // company.
    void ponovnoZazeni()
    {
        app::Okna::zapriVse();
        pump();
        glavno.reset();
        sqlServer.reset();
        session.closeConnections();
        ASSERT_NO_FATAL_FAILURE(zazeni());
    }
    void TearDown() override
    {
        app::Okna::zapriVse();
        pump();
        glavno.reset();
        sqlServer.reset();
        for (auto &cn : beremo)
            cn.reset();
        AppFixture::TearDown();
    }

    // Whether the company goes on SQL Server: as the run's environment says, unless a test says.
    virtual bool naStrezniku() const { return testsupport::nacinSqlServer(); }

    std::function<int(const sp::Zahteva &)> odgovor = [](const sp::Zahteva &z) {
        if (z.gumbi & sp::DaNe)
            return int(sp::Da);
        return int(sp::Ok);
    };

    // The menu entry clicked; the window it opens.
    template <class T = QWidget> T *meni(const char *akcija, const char *okno)
    {
        QAction *a = glavno->akcija(QString::fromLatin1(akcija));
        EXPECT_TRUE(a && a->isEnabled()) << akcija;
        if (!a)
            return nullptr;
        a->trigger();
        pump();
        auto *w = qobject_cast<T *>(app::Okna::odprto(QString::fromLatin1(okno)));
        EXPECT_NE(w, nullptr) << okno;
        if (w) {
            EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
                << "the window manager did not activate the window";
            pump();
        }
        return w;
    }
    Sifrant *seznam(const char *akcija, const char *okno)
    {
        Sifrant *w = meni<Sifrant>(akcija, okno);
        if (w)
            w->obAktivirano();
        return w;
    }
    // A new row of a code list, its cells typed one after another in the grid.
    void vrstica(Sifrant &w, const QList<QPair<const char *, QString>> &celice)
    {
        const int prej = w.model()->steviloZapisov();
        int r = -1;
        for (const auto &[polje, vnos] : celice) {
            const int k = w.stolpec(QString::fromLatin1(polje));
            ASSERT_GE(k, 0) << polje;
            testsupport::vnesiVMrezo(w, r, k, vnos, polje);
            if (r < 0 && w.model()->steviloZapisov() > prej)
                r = prej;
        }
        // Leaving the row stores it.
        w.Tabela->setCurrentIndex(w.model()->index(0, 0));
        pump();
    }
    void zapri(const QPointer<QWidget> &w)
    {
        if (w)
            w->close();
        pump();
    }
    QString zadnje() const { return vprasanja.isEmpty() ? QString() : vprasanja.last(); }
    // The exchange folder: the folder of the payment file named in the company's data.
    QString izmenjava() const { return dir.path() + "/izmenjava/"; }

    std::unique_ptr<testsupport::NacinSqlServer> sqlServer;
    std::shared_ptr<db::Connection> beremo[4]; // the files read back directly in the SQL Server mode
    db::Connection &rv() { return beremo[0] ? *beremo[0] : *session.cnRV; }
    db::Connection &zub() { return beremo[1] ? *beremo[1] : *session.cnZub; }
    db::Connection &partner() { return beremo[2] ? *beremo[2] : *session.cnPartner; }
    db::Connection &gk()
    {
        if (beremo[3])
            return *beremo[3];
        if (!session.cnGK->isOpen())
            session.cnGK->open(session.iniGK);
        return *session.cnGK;
    }
    QString beri(db::Connection &cn, const QString &sql, const QVariantList &p = {})
    {
        return cn.scalar(sql, p).toString();
    }

    void podjetje();
    void sifranti();
    void partnerji();
    void zaposleni();
    void obracun();
    void vnos();
    void nagrada(FRMVNOSUR &w);
    void izracun();
    void izplacilne();
    void virmani();
    void banka();
    void rek1();
    void temeljnica();
    void letno();
    void m4();
    std::map<QString, Money> beriTkdis(const QString &ime);
    // The whole month, window by window.
    void prviMesec();

    // What each employee is paid by the salary run and by the advance, read back from the calculated rows.
    std::map<QString, Money> neto, predujem;
    // The REK-1 with its individual part that rek1() filed.
    QString xmlREK1;
    Money mesecno(const Oseba &o) const
    {
        return neto.at(QString::fromLatin1(o.oznaka)) + predujem.at(QString::fromLatin1(o.oznaka));
    }
    QString pdf(const QString &ime) const
    {
        QDir().mkpath(testpomoc::slike());
        return testpomoc::slike() + "/" + ime;
    }
    // The print window the dialog opened, printed to a PDF file; its pages as text.
    QStringList natisni(const QString &ime)
    {
        reporting::frmOTISK &o = testpomoc::tisk();
        EXPECT_TRUE(o.isVisible());
        o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
        o.datotekaPdf = pdf(ime);
        QFile::remove(o.datotekaPdf);
        QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
        pump();
        return testpomoc::stranePdf(pdf(ime));
    }

    std::unique_ptr<AKazalo> glavno;
    QStringList vprasanja, napake;
};

} // namespace mesecokna
