// The program's end asked during the commands of the month's group entries, the letters and the archive.
// (The month is kept in euro: the conversion's row is in its own test.)

#include "DOPISI.h"
#include "FrmOTV.h"
#include "KonecPrograma.h"
#include "NacinSqlServer.h"
#include "Session.h"
#include "Sifrant.h"
#include "entry/SkupinskiOkvir.h"
#include "frmOTISK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <vector>

namespace konecprograma
{

// Named so that the rows of every group can share one unity source.
namespace izpisi
{

// A group entry's window over every employee on the month's salary run, its code and values typed.
SkupinskiOkvir *skupinsko(KonecPrograma &t, const char *ime, const QString &koda,
                          const QList<QPair<const char *, const char *>> &vrednosti)
{
    auto *w = t.odpriKot<SkupinskiOkvir>(ime);
    if (!w)
        return nullptr;
    if (w->Datumod)
        KonecPrograma::vpisi(w->Datumod, QStringLiteral("31012012"));
    if (w->vp && !koda.isEmpty())
        KonecPrograma::vpisi(w->vp, koda);
    for (const auto &[polje, vrednost] : vrednosti)
        KonecPrograma::vpisi(w->polje(QString::fromLatin1(polje)), QString::fromLatin1(vrednost));
    return w;
}

Zacetek skupinskoDodaj(KonecPrograma &t, const char *ime, const QString &koda,
                       const QList<QPair<const char *, const char *>> &vrednosti)
{
    SkupinskiOkvir *w = skupinsko(t, ime, koda, vrednosti);
    return w ? Zacetek{w, KonecPrograma::klik(w->Dodaj)} : Zacetek{};
}

Zacetek skupinskoBrisi(KonecPrograma &t, const char *ime, const QString &koda)
{
    SkupinskiOkvir *w = skupinsko(t, ime, koda, {});
    EXPECT_TRUE(w && w->brisi);
    return w && w->brisi ? Zacetek{w, KonecPrograma::klik(w->brisi)} : Zacetek{};
}

// The letters window as the partner list's "Dopis" opens it on the company's partners.
partners::DOPISI *dopisi(KonecPrograma &t)
{
    rv::Session::current().potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    auto *s = t.odpriKot<codelists::Sifrant>("sifStranke");
    if (!s)
        return nullptr;
    s->gumb(QStringLiteral("Dopis"));
    testpomoc::pump();
    auto *d = qobject_cast<partners::DOPISI *>(app::Okna::odprto("DOPISI"));
    EXPECT_TRUE(d);
    // The letters go to a PDF file beside the company: the print window asks for its name.
    reporting::trenutniTiskalnik() = reporting::frmOTISK::TiskalnikPdf;
    t.izberiDatoteko(t.mapa(), QStringLiteral("dopis"), QStringLiteral("pdf"));
    return d;
}

const Ukaz izpisi[] = {
    {"SkupinskiVnosPlacil",
     [](KonecPrograma &t) {
         return skupinskoDodaj(t, "avtomvp", QStringLiteral("01"), {{"stur", "8"}});
     },
     "SKUPINSKI VNOS PLAČIL", false, 1},
    {"SkupinskoBrisanjePlacil",
     [](KonecPrograma &t) { return skupinskoBrisi(t, "avtomvp", QStringLiteral("01")); },
     "SKUPINSKI VNOS PLAČIL", false, 1},
    {"SkupinskiVnosDodatkov",
     [](KonecPrograma &t) {
         return skupinskoDodaj(t, "avtomdod", QString(), {{"znesek", "10"}});
     },
     "SKUPINSKI VNOS DODATKOV", false, 1},
    {"DvigUrnihPostavk",
     [](KonecPrograma &t) {
         return skupinskoDodaj(t, "avtomdvig", QString(), {{"dvig", "2"}});
     },
     "Avtomatiziran dvig urnih postavk", false, 1},
    {"PrenosIzDelovnihNalogov",
     [](KonecPrograma &t) { return skupinskoDodaj(t, "avtodnvp", QStringLiteral("01"), {}); },
     "PRENOS UR IZ DELOVNIH NALOGOV", false, 1},
    {"EvidencaPrisotnosti",
     [](KonecPrograma &t) {
         // The attendance file the month's hours came from.
         rv::Session::current().iniPrisotnost = t.mapa() + "/URE.TXT";
         return skupinskoDodaj(t, "avtompris", QString(), {});
     },
     "VČITANJE IZ EVIDENCE PRISOTNOSTI", false, 1},
    {"BrisanjePrisotnosti", [](KonecPrograma &t) { return skupinskoBrisi(t, "avtompris", QString()); },
     "VČITANJE IZ EVIDENCE PRISOTNOSTI", false, 1},
    {"Dopis",
     [](KonecPrograma &t) {
         auto *d = dopisi(t);
         return d ? Zacetek{d, [d] { QTest::mouseClick(d->Image2, Qt::LeftButton); }} : Zacetek{};
     },
     "Dopisi", false, 1},
    {"DopisiVsi",
     [](KonecPrograma &t) {
         auto *d = dopisi(t);
         return d ? Zacetek{d, KonecPrograma::klik(d->VSE)} : Zacetek{};
     },
     "Dopisi", false, 1},
};

// The archive copies the files of a company kept in files; a company on SQL Server is archived by the
// server's own backup, which the tests' stand-in of the server cannot run.
std::vector<Ukaz> arhiv()
{
    if (testsupport::nacinSqlServer())
        return {};
    return {
        {"Arhiv",
         [](KonecPrograma &t) {
             t.odgovor = KonecPrograma::da;
             auto *w = t.odpriKot<FrmOTV>("FrmOTV");
             if (!w)
                 return Zacetek{};
             KonecPrograma::vpisi(w->Mdatumotv, QStringLiteral("15012012"));
             return Zacetek{w, KonecPrograma::klik(w->OKButton)};
         },
         "BRISANJE PODATKOV", false, 1},
    };
}

} // namespace izpisi

INSTANTIATE_TEST_SUITE_P(Izpisi, KonecPrograma, ::testing::ValuesIn(izpisi::izpisi), imeVrstice);
INSTANTIATE_TEST_SUITE_P(Arhiv, KonecPrograma, ::testing::ValuesIn(izpisi::arhiv()), imeVrstice);

} // namespace konecprograma
