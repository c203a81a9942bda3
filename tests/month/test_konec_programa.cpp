// The program's end asked during each command that lets events through, and the rows of the
// payroll's own windows.

#include "KonecMedUkazom.h"
#include "KonecPrograma.h"
#include "calc/Obracun.h"
#include "ui/Frmstatus.h"

#include <QPushButton>
#include <QTableWidget>

namespace konecprograma
{

TEST_P(KonecPrograma, TheCommandEndsAsItsCancelOrItsCourseSaysItsWindowGoesAfterItAndSoDoesTheProgram)
{
    const Ukaz &u = GetParam();
    const Zacetek z = u.pripravi(*this);
    ASSERT_FALSE(HasFatalFailure());
    obvestila.clear();
    testpomoc::konecMedUkazom({z.okno, z.sprozi, u.obrat}, ended);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(obvestila.isEmpty());
    EXPECT_EQ(obvestila.last(),
              QStringLiteral("Konec: Program se zapira. Ukazi, ki so še tekli:\r") +
                  QString::fromUtf8(u.opis) +
                  (u.prekinjeno ? QStringLiteral(": prekinjeno") : QStringLiteral(": dokončano")))
        << qPrintable(obvestila.join("\n"));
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
