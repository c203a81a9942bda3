// The program's end asked during each command that lets events through, and the rows of the
// payroll's own windows.

#include "KonecMedUkazom.h"
#include "KonecPrograma.h"
#include "calc/Obracun.h"
#include "ui/Frmstatus.h"

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace konecprograma
{

TEST_P(KonecPrograma, TheCommandEndsAsItsCancelOrItsCourseSaysItsWindowGoesAfterItAndSoDoesTheProgram)
{
    const Ukaz &u = GetParam();
    const Zacetek z = u.pripravi(*this);
    ASSERT_FALSE(HasFatalFailure());
    obvestila.clear();
    testpomoc::konecMedUkazom({z.okno, z.sprozi, u.obrat, z.kdaj}, ended);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(obvestila.isEmpty());
    EXPECT_EQ(obvestila.last(), QStringLiteral("Konec: Program se zapira. Ukazi, ki so še tekli:\r") +
                                    QString::fromUtf8(u.opis) + QStringLiteral(": ") +
                                    (u.izid         ? QString::fromUtf8(u.izid)
                                     : u.prekinjeno ? QStringLiteral("prekinjeno")
                                                    : QStringLiteral("dokončano")))
        << qPrintable(obvestila.join("\n"));
}

TEST_P(ZapiranjeMedUkazom, TheCloseWaitsForTheCommandsEndAndTheWindowGoesAfterIt)
{
    const Ukaz &u = GetParam();
    // Each road by which the operator (or the window's own code) asks the window to go.
    const struct {
        const char *ime;
        std::function<void(QWidget &)> zapri;
        bool leDialog = false;
    } poti[] = {
        // A key goes where the focus is; a command's start leaves it on no field, so it reaches the window.
        {"Esc",
         [](QWidget &w) {
             QWidget *f = w.focusWidget();
             QTest::keyClick(f && f->isVisible() ? f : &w, Qt::Key_Escape);
         }},
        {"reject", [](QWidget &w) { qobject_cast<QDialog *>(&w)->reject(); }, true},
        {"done", [](QWidget &w) { qobject_cast<QDialog *>(&w)->done(QDialog::Accepted); }, true},
        {"close", [](QWidget &w) { w.close(); }},
    };
    for (const auto &p : poti) {
        SCOPED_TRACE(p.ime);
        const Zacetek z = u.pripravi(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(z.okno && z.sprozi);
        // A window that is no dialog has no reject or done.
        if (p.leDialog && !qobject_cast<QDialog *>(z.okno)) {
            app::Okna::zapriVse();
            testpomoc::pump();
            continue;
        }
        const QPointer<QWidget> ziv(z.okno);
        bool vUkazu = false, zaprto = false, stalo = false, zbrisanMed = false;
        int obratov = 0;
        // The messages shown once the close was asked, and those of them shown with the window gone.
        QStringList poZapiranju, brezOkna;
        sp::nastaviScenarij({[&](const sp::Zahteva &zh) {
                                 const QString s = zh.naslov + ": " + zh.besedilo;
                                 obvestila << s;
                                 if (zaprto) {
                                     poZapiranju << s;
                                     if (!ziv || !ziv->isVisible())
                                         brezOkna << s;
                                 }
                                 return odgovor ? odgovor(zh) : int(sp::Ok);
                             },
                             {}});
        QObject straza;
        QObject::connect(z.okno, &QObject::destroyed, &straza, [&] { zbrisanMed = zbrisanMed || vUkazu; });
        QTimer med;
        QObject::connect(&med, &QTimer::timeout, [&] {
            if (!vUkazu || zaprto || !ziv || ++obratov < u.obrat)
                return;
            zaprto = true;
            p.zapri(*ziv);
            stalo = ziv && ziv->isVisible();
        });
        med.start(0);
        vUkazu = true;
        z.sprozi();
        vUkazu = false;
        med.stop();
        ASSERT_TRUE(zaprto) << "the command let events through " << obratov << " times";
        EXPECT_TRUE(stalo) << "the window stays for its command";
        EXPECT_FALSE(zbrisanMed) << "not deleted under its command";
        EXPECT_TRUE(brezOkna.isEmpty()) << "shown with the window gone: " << qPrintable(brezOkna.join("\n"));
        if (u.sporociloNaKoncu) {
            const QString naslov = QString::fromUtf8(u.sporociloNaKoncu) + ": ";
            EXPECT_TRUE(std::any_of(poZapiranju.cbegin(), poZapiranju.cend(),
                                    [&](const QString &s) { return s.startsWith(naslov); }))
                << "the command's end told before the window went: " << qPrintable(poZapiranju.join("\n"));
        }
        testpomoc::pump();
        EXPECT_TRUE(ziv.isNull()) << "the window went at the command's end";
        sp::nastaviScenarij({[this](const sp::Zahteva &zh) {
                                 obvestila << zh.naslov + ": " + zh.besedilo;
                                 return odgovor ? odgovor(zh) : int(sp::Ok);
                             },
                             {}});
        if (HasFailure())
            return;
    }
}

namespace
{

const Ukaz place[] = {
    {"Obracun",
     [](KonecPrograma &t) {
         auto *w = static_cast<Obracun *>(t.odpri("Obracun"));
         if (!w)
             return Zacetek{};
         // The month's salary run, not its advance.
         const auto najdeni = w->Tabela->findItems(QStringLiteral("31.01.2012"), Qt::MatchExactly);
         EXPECT_FALSE(najdeni.isEmpty());
         if (!najdeni.isEmpty())
             w->Tabela->selectRow(najdeni.first()->row());
         return Zacetek{w, KonecPrograma::klik(w->cmdObracun)};
     },
     "Obračun 31.01.2012", true},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Place, KonecPrograma, ::testing::ValuesIn(place), imeVrstice);

} // namespace konecprograma
