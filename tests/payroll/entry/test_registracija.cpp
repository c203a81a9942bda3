#include "Okna.h"
#include "RegistracijaPlace.h"

#include <gtest/gtest.h>

// The main window's entries of the data entry open these windows by name.
TEST(RegistracijaVnosa, everyMenuEntryOfTheDataEntryHasItsWindow)
{
    app::Okna::pocistiRegister();
    payroll::registrirajOkna();
    for (const char *okno : {"FRMVNOSUR", "frmpregpromet", "avtomvp", "avtomdod", "avtomdvig", "avtodnvp",
                             "avtompris", "PrenosPrometa"})
        EXPECT_TRUE(app::Okna::jeRegistrirano(QString::fromLatin1(okno))) << okno;
    app::Okna::pocistiRegister();
}
