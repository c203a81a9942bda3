// The records of the fixed-width files for the tax authority: each written from
// values through its field table and read back through the same table.

#include "ZapisKrog.h"
#include "annual/DohodninaDatoteke.h"
#include "annual/DohodninaVIRVDC.h"
#include "pension/Virpn2.h"

#include <gtest/gtest.h>

namespace
{

TEST(ZapisiDatotek, ReturnFilesRecordsComeBackFieldByField)
{
    using namespace returns;
    const zapiskrog::Primer primeri[] = {
        {"VIR.DAT prejemnik",
         &annual::zapisVIR(),
         {{"LETO", "8"},
          {"DAVCNA_PLACNIKA", "12345678"},
          {"STEVEC", "40004"},
          {"DAVCNA", "91111111"},
          {"IME", "Marija"},
          {"PRIIMEK", "Čučnik-Šeligo & Žaga"},
          {"VD", "1101"},
          {"ZNESEK", "123450"},
          {"NORM", "-12345"},
          {"PRISP", "99999999999"},
          {"DOH", "1"},
          {"REZIDENT", "R"},
          {"SAM", "1236"}}},
        {"VIR.DAT vsota",
         &annual::zapisVIR(),
         {{"LETO", "24"}, {"STEVEC", "7"}, {"VD", "1101"}, {"SAM", "5"}}},
        {"VIRODIV.DAT prejemnik",
         &annual::zapisVIRODIV(),
         {{"LETO", "24"},
          {"DAVCNA_PLACNIKA", "12345678"},
          {"STEVEC", "1"},
          {"DAVCNA", "87654321"},
          {"IME", "Ana"},
          {"PRIIMEK", "Novak"},
          {"VD", "5101"},
          {"ZNESEK", "10000"},
          {"DOH", "2500"},
          {"SAM", "-1"},
          {"REZIDENT", "N"}}},
        {"VIRVDC",
         &annual::zapisVIRVDC(),
         {{"LL", "8"},
          {"FDAVCNA", "12345678"},
          {"ZAP", "2"},
          {"ZDAVCNA", "11111111"},
          {"ZIME", "Janez"},
          {"ZPRIIMEK", "Šuštar"},
          {"DAVCNA", "22222222"},
          {"IME", "Žiga"},
          {"PRIIMEK", "Šuštar"},
          {"ODMESCA", "3"},
          {"DOMESCA", "12"},
          {"OZNAKA", "D"}}},
        {"virpn2 oseba",
         &pension::zapisVirpn2(),
         {{"LL", "24"},
          {"FDAVCNA", "12345678"},
          {"ZAP", "1"},
          {"NAZIV", "PODJETJE D.O.O."},
          {"MDZ", "2005"},
          {"ZDAVCNA", "87654321"},
          {"IME", "Šuštar & Žnidaršič A"},
          {"ZNESEK", "2550"},
          {"PRISP", "-100"},
          {"DATUMKON", "20241231"},
          {"DATUMIZSTOP", "20240615"}}},
        {"virpn2 konec",
         &pension::zapisVirpn2Konec(),
         {{"LL", "24"},
          {"FDAVCNA", "12345678"},
          {"ZAP", "3"},
          {"NACRT", "PN-Š01"},
          {"RACUN", "SI56 1234"},
          {"ZAPOSLENIH", "25"},
          {"ZNESEK", "3550"},
          {"PRISP", "9999999999"},
          {"ZAVAROVANIH", "10"}}},
    };
    for (const auto &p : primeri)
        zapiskrog::preveri(p);
}

} // namespace
