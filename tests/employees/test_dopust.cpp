// Leave used in a year: entitlement, used and remaining leave of every active
// employee, in hours and days or in days, for the year in the year box; and the
// menu names under which these windows open.

#include "DopustJedro.h"
#include "EvidenceAFixture.h"
#include "RegistracijaZaposleni.h"
#include "sifdelproc.h"
#include "sifdopust.h"
#include "sifdopustdnevi.h"
#include "sifvzdrzevani.h"
#include "uvozdelavcev.h"
#include "vodtegljaji.h"

#include <QComboBox>

using namespace testsupport;
using namespace employees;

namespace
{

class EvADopust : public EvidenceAFixture
{
protected:
    void SetUp() override
    {
        EvidenceAFixture::SetUp();
        db::Connection &r = *session.cnRV;
        r.execute("UPDATE sifzaposleni SET dopust = 164 WHERE oznaka = '0001'");
        r.execute("UPDATE sifzaposleni SET dopust = 24 WHERE oznaka = '0002'");
        r.execute("UPDATE sifzaposleni SET dopust = 8, aktiven = 0 WHERE oznaka = '0003'");
        vrstica("0001", "2024-03-31", "20", 24, 3);
        vrstica("0001", "2024-08-31", "20", 16, 2);
        vrstica("0001", "2024-08-31", "30", 100, 12); // not leave
        vrstica("0001", "2023-12-31", "20", 80, 10);  // another year
        vrstica("0002", "2024-07-31", "20", 60, 7);
        vrstica("0003", "2024-07-31", "20", 8, 1); // inactive: not listed
        vrstica("0777", "2024-07-31", "20", 8, 1); // no such employee
    }
    void vrstica(const QString &delavec, const QString &datumo, const QString &vp, double ur, double dni)
    {
        session.cnRV->execute(
            "INSERT INTO prometvp (delavec, datumo, vp, ur, dni, status) VALUES (?, ?, ?, ?, ?, 'O')",
            {delavec, datumo, vp, ur, dni});
    }
    // The shown columns of every row, in the list's order of employees.
    QString vrstice()
    {
        codelists::Sifrant &w = sifrant();
        QStringList out;
        QList<int> stolpci;
        for (const auto &s : w.nastavitve().stolpci)
            stolpci << w.stolpec(s.polje);
        for (int r = 0; r < w.model()->steviloZapisov(); ++r) {
            QStringList v;
            for (int k : stolpci)
                v << w.model()->index(r, k).data().toString();
            out << v.join(";");
        }
        out.sort();
        return out.join("\n");
    }
};

TEST_F(EvADopust, YearIsAWholeNumber)
{
    struct Primer {
        QString besedilo;
        bool ok;
        int leto;
    };
    for (const Primer &p : QList<Primer>{{"2024", true, 2024},
                                         {" 2031 ", true, 2031},
                                         {"", false, 0},
                                         {"20x4", false, 0},
                                         {"2024) OR (1=1", false, 0}}) {
        int l = 0;
        EXPECT_EQ(beriLeto(p.besedilo, &l), p.ok) << p.besedilo.toStdString();
        EXPECT_EQ(l, p.leto);
    }
}

TEST_F(EvADopust, HoursAndDaysWithLeaveKeptInHours)
{
    session.jeDopustVDnevih = false;
    auto *w = odpri<sifdopust>();
    EXPECT_EQ(w->windowTitle(), "PORABLJEN DOPUST ");
    w->Leto->setEditText("2024");
    w->odpri();
    // 164 hours entitled, 40 used; 24 hours entitled, 60 used: a negative remainder.
    EXPECT_EQ(vrstice(), "0001;Novak Ana;164,00;20,50;40,00;5,00;124,00;15,50\n"
                         "0002;Kranjc Ana;24,00;3,00;60,00;7,50;\u221236,00;\u22124,50");
    w->Leto->setEditText("2023");
    w->odpri();
    // Without leave lines in the year nothing is used and all remains.
    EXPECT_EQ(vrstice(),
              "0001;Novak Ana;164,00;20,50;80,00;10,00;84,00;10,50\n0002;Kranjc Ana;24,00;3,00;;;24,00;3,00");
    posnetek("sifdopust");
}

TEST_F(EvADopust, HoursAndDaysWithLeaveKeptInDays)
{
    session.jeDopustVDnevih = true;
    session.cnRV->execute("UPDATE sifzaposleni SET dopust = 25");
    auto *w = odpri<sifdopust>();
    w->Leto->setEditText("2024");
    w->odpri();
    EXPECT_EQ(vrstice(), "0001;Novak Ana;200,00;25,00;40,00;5,00;160,00;20,00\n"
                         "0002;Kranjc Ana;200,00;25,00;60,00;7,50;140,00;17,50");
}

TEST_F(EvADopust, DaysListTakesTheDaysOfTheLines)
{
    session.jeDopustVDnevih = true;
    session.cnRV->execute("UPDATE sifzaposleni SET dopust = 25");
    auto *w = odpri<sifdopustdnevi>();
    EXPECT_EQ(w->windowTitle(), "PORABLJEN DOPUST - po dnevih ");
    w->Leto->setEditText("2024");
    w->odpri();
    EXPECT_EQ(vrstice(), "0001;Novak Ana;25,00;5,00;20,00\n0002;Kranjc Ana;25,00;7,00;18,00");
    posnetek("sifdopustdnevi");
    // A year outside the box's list is listed too; a year that is no number is refused.
    w->Leto->setEditText("2031");
    w->odpri();
    EXPECT_EQ(w->model()->steviloZapisov(), 2);
    sp::pocistiZgodovino();
    w->Leto->setEditText("20x1");
    w->odpri();
    EXPECT_EQ(sporocila(), "Leto mora biti celo število! [Napaka]");
    EXPECT_EQ(w->model()->steviloZapisov(), 2);
}

} // namespace

namespace
{

class EvARegistracija : public EvidenceAFixture
{
};

TEST_F(EvARegistracija, MenuEntriesOpenTheWindowsOnce)
{
    employees::registrirajOkna();
    const QList<QPair<QString, const QMetaObject *>> okna = {
        {"vodtegljaji", &employees::vodtegljaji::staticMetaObject},
        {"sifdelproc", &employees::sifdelproc::staticMetaObject},
        {"sifvzdrzevani", &employees::sifvzdrzevani::staticMetaObject},
        {"uvozdelavcev", &employees::uvozdelavcev::staticMetaObject},
        {"sifdopust", &employees::sifdopust::staticMetaObject},
        {"sifdopustdnevi", &employees::sifdopustdnevi::staticMetaObject},
    };
    for (const auto &[ime, meta] : okna) {
        QWidget *w = app::Okna::odpri(ime);
        ASSERT_NE(w, nullptr) << ime.toStdString();
        EXPECT_EQ(w->metaObject(), meta);
        EXPECT_EQ(w->objectName(), ime);
        // Chosen again, the open window comes forward.
        EXPECT_EQ(app::Okna::odpri(ime), w);
        EXPECT_LE(w->width(), 1024);
        EXPECT_LE(w->height(), 768);
    }
    EXPECT_EQ(sporocila(), "");
}

} // namespace
