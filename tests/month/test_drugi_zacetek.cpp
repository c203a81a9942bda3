// Each command of the program's-end table started a second time, the same way, while the first lets
// events through: the second start is refused by the window's helper (or its button is off), so nothing
// of it runs inside the first (a save renumbering an employee asks once, a print is not started twice).

#include "KonecPrograma.h"
#include "Prijava.h"

#include <QTimer>

namespace konecprograma
{

TEST_P(KonecPrograma, ASecondStartDuringTheCommandRunsNothingInsideIt)
{
    const Ukaz &u = GetParam();
    const Zacetek z = u.pripravi(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(z.okno && z.sprozi);
    obvestila.clear();
    // Pressed again at the row's turn of events inside the command; a second start that ran would let
    // events through inside the press. The program's end then ends what waits for the operator.
    bool vUkazu = false, pritisnjeno = false, vDrugem = false;
    int obratov = 0, obratovVDrugem = 0;
    QTimer med;
    QObject::connect(&med, &QTimer::timeout, [&] {
        if (vDrugem) {
            ++obratovVDrugem;
            return;
        }
        if (!vUkazu || pritisnjeno || ++obratov < u.obrat || (z.kdaj && !z.kdaj()))
            return;
        pritisnjeno = true;
        vDrugem = true;
        z.sprozi();
        vDrugem = false;
        zub::izhod();
    });
    med.start(0);
    vUkazu = true;
    z.sprozi();
    vUkazu = false;
    med.stop();
    testpomoc::pump();
    EXPECT_TRUE(pritisnjeno) << "pressed again while the command ran";
    EXPECT_EQ(obratovVDrugem, 0) << "the second start ran inside the first\n"
                                 << qPrintable(obvestila.join("\n"));
}

} // namespace konecprograma
