// While a command that closes the connections (the compaction "Vzdrževanje", the archive with its
// compaction) lets events through, a command pressed in another open window, or a window asked for from
// the menu, is refused with a word: nothing runs on the closed connections.

#include "FrmOTV.h"
#include "MesecZUkazi.h"
#include "MrezaSifranta.h"
#include "Okna.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "TestPomoc.h"
#include "VsaOkna.h"
#include "annual/Izpisdoh.h"
#include "calc/Obracun.h"
#include "entry/SkupinskiOkvir.h"
#include "pension/Izpism4.h"
#include "rek1/Izpisrek1.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"
#include "vkadri.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace
{

namespace sp = rv::sporocilo;

class UkaziBrezPovezav : public mesec::MesecZUkazi
{
protected:
    template <class T> T *odpri(const char *ime)
    {
        auto *w = qobject_cast<T *>(app::Okna::odpri(QString::fromLatin1(ime)));
        // The operator types once the window manager has made the window active.
        return w && testpomoc::aktivirajPriUpravitelju(w) ? w : nullptr;
    }
    // A click into the field, its text typed, Tab.
    static void vpisi(QWidget *polje, const QString &t)
    {
        QWidget *cilj = polje;
        if (auto *c = qobject_cast<QComboBox *>(polje))
            cilj = c->lineEdit();
        QTest::mouseClick(cilj, Qt::LeftButton, {}, QPoint(4, cilj->height() / 2));
        QTest::keyClick(cilj, Qt::Key_Home);
        QTest::keyClicks(cilj, t);
        QTest::keyClick(cilj, Qt::Key_Tab);
        testpomoc::pump();
    }
    // The same over what the box holds (a value the window remembered from its last use).
    static void vpisiCez(QWidget *polje, const QString &t)
    {
        QWidget *cilj = polje;
        if (auto *c = qobject_cast<QComboBox *>(polje))
            cilj = c->lineEdit();
        QTest::mouseClick(cilj, Qt::LeftButton, {}, QPoint(4, cilj->height() / 2));
        QTest::keyClick(cilj, Qt::Key_Home);
        QTest::keyClick(cilj, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(cilj, t);
        QTest::keyClick(cilj, Qt::Key_Tab);
        testpomoc::pump();
    }
};

TEST_F(UkaziBrezPovezav, EveryStartDuringTheCompactionOrTheArchiveIsRefusedWithAWord)
{
    // The code list the rows below open, and what they typed or picked in it.
    codelists::Sifrant *seznam = nullptr;
    QString naziv; // a new name for each closing command: the one before stored its own
    QString sifra;
    const auto celicaSeznama = [&seznam](int vrstica, const char *polje) {
        return seznam->model()->index(vrstica, seznam->stolpec(QString::fromLatin1(polje)));
    };
    const auto vp = [this](const QString &sql, const QString &s) { return session.cnRV->scalar(sql, {s}); };
    // The group entries' window, the run date they type (one of its own for each closing command: the
    // one before added its lines), and the pay lines of code 01 on that date.
    SkupinskiOkvir *skupinska = nullptr;
    QDate datumSkupine;
    int placilPred = 0;
    const auto placilSkupine = [&] {
        return session.cnRV
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM prometvp WHERE vp='01' AND datumo=?"),
                     {datumSkupine})
            .toInt();
    };
    // Each row readies its window as the operator does and gives the press made while the connections
    // are closed; where given, `potem` is what the operator does once that command has ended, and sees.
    const struct {
        const char *ime;
        std::function<std::function<void()>()> pripravi;
        const char *zavrnjeno;
        std::function<void()> potem = {};
        const char *naslov = nullptr; // the refusal's title, where it is not the window's
    } primeri[] = {
        {"the calculation",
         [this]() -> std::function<void()> {
             auto *w = odpri<Obracun>("Obracun");
             if (!w)
                 return {};
             const auto najdeni = w->Tabela->findItems(QStringLiteral("31.01.2012"), Qt::MatchExactly);
             if (najdeni.isEmpty())
                 return {};
             QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                               w->Tabela->visualItemRect(najdeni.first()).center());
             return [w] { QTest::mouseClick(w->cmdObracun, Qt::LeftButton); };
         },
         "Ukaza ni mogoče začeti"},
        {"REK-1's XML",
         [this]() -> std::function<void()> {
             auto *w = odpri<returns::rek1::Izpisrek1>("Izpisrek1");
             if (!w)
                 return {};
             return [w] { QTest::mouseClick(w->CMDxml, Qt::LeftButton); };
         },
         "Ukaza ni mogoče začeti"},
        {"an employee's save",
         [this]() -> std::function<void()> {
             auto *w = odpri<vkadri>("vkadri");
             if (!w)
                 return {};
             vpisi(w->polje(QStringLiteral("priimek")), QStringLiteral("Kovac"));
             return [w] { QTest::mouseClick(w->shrani, Qt::LeftButton); };
         },
         "Ukaza ni mogoče začeti"},
        {"a code list's cell",
         [&]() -> std::function<void()> {
             seznam = odpri<codelists::Sifrant>("sifvp");
             if (!seznam)
                 return {};
             // A click into the first pay type's name, the new name typed over it.
             sifra = celicaSeznama(0, "sifra").data().toString();
             QTest::mouseClick(seznam->Tabela->viewport(), Qt::LeftButton, {},
                               seznam->Tabela->visualRect(celicaSeznama(0, "Naziv")).center());
             QTest::keyClick(seznam->Tabela, naziv.at(0).toLatin1());
             QTest::keyClicks(testpomoc::kamTipke(), naziv.mid(1));
             testpomoc::pump();
             QLineEdit *e = testsupport::urejevalnikMreze(*seznam);
             if (!e || e->text() != naziv)
                 return {};
             return [e] { QTest::keyClick(e, Qt::Key_Return); };
         },
         "Ukaza ni mogoče začeti",
         [&] {
             // Nothing was stored; the cell still holds the typed name, and the focus.
             EXPECT_NE(vp(QStringLiteral("SELECT Naziv FROM vp WHERE sifra=?"), sifra).toString(), naziv);
             QLineEdit *e = testsupport::urejevalnikMreze(*seznam);
             ASSERT_TRUE(e) << "the cell's editor stays open";
             EXPECT_EQ(e->text(), naziv);
             EXPECT_EQ(seznam->focusWidget(), e);
             // The same Enter stores it now.
             QTest::keyClick(e, Qt::Key_Return);
             testpomoc::pump();
             EXPECT_EQ(vp(QStringLiteral("SELECT Naziv FROM vp WHERE sifra=?"), sifra).toString(), naziv);
         }},
        {"a code list's delete",
         [&]() -> std::function<void()> {
             seznam = odpri<codelists::Sifrant>("sifvp");
             if (!seznam || seznam->model()->steviloZapisov() == 0)
                 return {};
             // The last pay type picked with a click.
             const int zadnja = seznam->model()->steviloZapisov() - 1;
             sifra = celicaSeznama(zadnja, "sifra").data().toString();
             QTest::mouseClick(seznam->Tabela->viewport(), Qt::LeftButton, {},
                               seznam->Tabela->visualRect(celicaSeznama(zadnja, "Naziv")).center());
             QAction *brisanje = seznam->findChild<QAction *>(QStringLiteral("Brisanje"));
             QWidget *gumb = brisanje ? seznam->Gumbi->widgetForAction(brisanje) : nullptr;
             if (!gumb)
                 return {};
             return [gumb] { QTest::mouseClick(gumb, Qt::LeftButton); };
         },
         "Ukaza ni mogoče začeti",
         [&] {
             EXPECT_EQ(vp(QStringLiteral("SELECT COUNT(*) FROM vp WHERE sifra=?"), sifra).toInt(), 1);
             EXPECT_EQ(celicaSeznama(seznam->trenutnaVrstica(), "sifra").data().toString(), sifra);
             // The same press deletes it now.
             QTest::mouseClick(seznam->Gumbi->widgetForAction(seznam->findChild<QAction *>("Brisanje")),
                               Qt::LeftButton);
             testpomoc::pump();
             EXPECT_EQ(vp(QStringLiteral("SELECT COUNT(*) FROM vp WHERE sifra=?"), sifra).toInt(), 0);
         }},
        {"M-4",
         [this]() -> std::function<void()> {
             auto *w = odpri<returns::pension::Izpism4>("Izpism4");
             if (!w)
                 return {};
             vpisi(w->Datumod, QStringLiteral("01012012"));
             vpisi(w->Datumdo, QStringLiteral("31122012"));
             return [w] { QTest::mouseClick(w->kreiraj, Qt::LeftButton); };
         },
         "Ukaza ni mogoče začeti"},
        {"the annual data",
         [this]() -> std::function<void()> {
             auto *w = odpri<returns::annual::Izpisdoh>("Izpisdoh");
             if (!w)
                 return {};
             vpisi(w->Datumod, QStringLiteral("01012012"));
             vpisi(w->Datumdo, QStringLiteral("31122012"));
             return [w] { QTest::mouseClick(w->Command1, Qt::LeftButton); };
         },
         "Ukaza ni mogoče začeti"},
        {"the group entry of payments",
         [&]() -> std::function<void()> {
             skupinska = odpri<SkupinskiOkvir>("avtomvp");
             if (!skupinska)
                 return {};
             vpisiCez(skupinska->Datumod, datumSkupine.toString(QStringLiteral("ddMMyyyy")));
             vpisiCez(skupinska->vp, QStringLiteral("01"));
             vpisiCez(skupinska->polje(QStringLiteral("stur")), QStringLiteral("8"));
             if (skupinska->Nazivvp->text().isEmpty())
                 return {};
             placilPred = placilSkupine();
             return [w = skupinska] { QTest::mouseClick(w->Dodaj, Qt::LeftButton); };
         },
         "Ukaza ni mogoče začeti",
         [&] {
             // Nothing was written; what was typed stands.
             EXPECT_EQ(placilSkupine(), placilPred);
             EXPECT_EQ(skupinska->Datumod->text(), datumSkupine.toString(QStringLiteral("dd.MM.yyyy")));
             EXPECT_EQ(skupinska->vp->currentText(), QStringLiteral("01"));
             EXPECT_EQ(skupinska->polje(QStringLiteral("stur"))->text(), QStringLiteral("8,00"));
             // The same press adds the lines now.
             QTest::mouseClick(skupinska->Dodaj, Qt::LeftButton);
             testpomoc::pump();
             EXPECT_GT(placilSkupine(), placilPred);
         }},
        {"the transfer of hours from work orders",
         [&]() -> std::function<void()> {
             skupinska = odpri<SkupinskiOkvir>("avtodnvp");
             if (!skupinska)
                 return {};
             vpisiCez(skupinska->Datumod, datumSkupine.toString(QStringLiteral("ddMMyyyy")));
             vpisiCez(skupinska->vp, QStringLiteral("01"));
             if (skupinska->Nazivvp->text().isEmpty())
                 return {};
             placilPred = placilSkupine();
             return [w = skupinska] { QTest::mouseClick(w->Dodaj, Qt::LeftButton); };
         },
         "Ukaza ni mogoče začeti",
         [&] {
             EXPECT_EQ(placilSkupine(), placilPred);
             EXPECT_EQ(skupinska->Datumod->text(), datumSkupine.toString(QStringLiteral("dd.MM.yyyy")));
             EXPECT_EQ(skupinska->vp->currentText(), QStringLiteral("01"));
         }},
        {"a window from the menu",
         [this]() -> std::function<void()> {
             QAction *a = glavno->akcija("podatkidoh");
             if (!a)
                 return {};
             return [a] { a->trigger(); };
         },
         "Okna ni mogoče odpreti",
         {},
         "Podatki za dohodnino"},
        {"the partner import from DOS",
         [this]() -> std::function<void()> {
             QAction *a = glavno->akcija("DBpart");
             if (!a)
                 return {};
             return [a] { a->trigger(); };
         },
         "Ukaza ni mogoče izvesti",
         {},
         "Včitanje partnerjev iz DOS"},
    };
    const struct {
        const char *ime;
        QString opis;
        std::function<void()> zacni;
    } zapirajo[] = {
        {"the compaction", QStringLiteral("Vzdrževanje"),
         [this] {
             QAction *a = glavno->akcija("vzdrževanje");
             ASSERT_TRUE(a && a->isEnabled());
             a->trigger();
         }},
        {"the archive", QStringLiteral("BRISANJE PODATKOV"),
         [this] {
             auto *a = odpri<FrmOTV>("FrmOTV");
             ASSERT_TRUE(a);
             vpisi(a->Mdatumotv, QStringLiteral("31122011"));
             ASSERT_EQ(a->Mdatumotv->text(), QStringLiteral("31.12.2011"));
             QTest::mouseClick(a->OKButton, Qt::LeftButton);
         }},
    };
    for (const auto &z : zapirajo) {
        SCOPED_TRACE(z.ime);
        naziv = QStringLiteral("Delo v izmenah %1").arg(&z - zapirajo + 1);
        datumSkupine = &z == zapirajo ? QDate(2012, 2, 29) : QDate(2012, 3, 31);
        // The server's archive copies whole catalogs, which the server's model in the tests does not
        // serve; its file archive is the one that closes the connections here.
        if (naStrezniku() && z.opis == QStringLiteral("BRISANJE PODATKOV"))
            continue;
        for (const auto &p : primeri) {
            SCOPED_TRACE(p.ime);
            const std::function<void()> pritisni = p.pripravi();
            ASSERT_TRUE(pritisni);
            obvestila.clear();
            // Pressed at the first turn of events with the connections closed.
            const bool pritisnjeno = testpomoc::enkratMed(
                z.zacni, [this] { return rv::ui::PoselOkna::tece() && !session.cnRV->isOpen(); }, pritisni);
            testpomoc::pump();
            ASSERT_TRUE(pritisnjeno) << "pressed while the connections were closed";
            const QString vse = obvestila.join("\n");
            const QString zavrnitev = QString::fromUtf8(p.zavrnjeno) + ", dokler teče »" + z.opis +
                                      "«.\rPočakajte, da se konča, in ga izberite znova.";
            EXPECT_TRUE(vse.contains(zavrnitev)) << qPrintable(vse);
            // Its box is titled with the command refused.
            for (const QString &o : obvestila)
                if (o.contains(zavrnitev)) {
                    EXPECT_FALSE(o.startsWith(": ")) << qPrintable(o);
                    if (p.naslov) {
                        EXPECT_TRUE(o.startsWith(QString::fromUtf8(p.naslov) + ": ")) << qPrintable(o);
                    }
                }
            EXPECT_FALSE(vse.contains("ni odprta")) << qPrintable(vse);
            // (On the server the compaction itself reports that it compacts no file.)
            EXPECT_TRUE(
                obvestila.filter("Napaka").filter(QRegularExpression("^(?!.*pri stiskanju baze)")).isEmpty())
                << qPrintable(vse);
            EXPECT_TRUE(session.cnRV->isOpen() && session.cnZub->isOpen() && session.cnPartner->isOpen());
            if (QString::fromUtf8(p.zavrnjeno).startsWith("Okna")) {
                EXPECT_EQ(app::Okna::odprto(QStringLiteral("Izpisdoh")), nullptr) << "not opened";
            }
            // The archive opens the company again on the same connection objects, so a window opened
            // before it works on afterwards as after the compaction.
            if (p.potem)
                p.potem();
            app::Okna::zapriVse();
            testpomoc::pump();
        }
    }
}

} // namespace
