// The records of the fixed-width files for banks: each written from values through
// its field table and read back through the same table.

#include "PoljaDatotek.h"
#include "ZapisKrog.h"

#include <gtest/gtest.h>

namespace
{

namespace polja = payments::polja;

TEST(ZapisiDatotek, BankFilesRecordsComeBackFieldByField)
{
    const zapiskrog::Primer primeri[] = {
        {"TKDIS glava",
         &polja::tkdisGlava(),
         {{"RACUN", "501006200000012345"},
          {"NAZIV", "Šumi & Čož d.o.o."},
          {"KRAJ", "Žalec"},
          {"DATUM", "010324"},
          {"MEDIJ", "7"}}},
        {"TKDIS vsota",
         &polja::tkdisVsota(),
         {{"RACUN", "123456789012345"}, {"NAZIV", "Podjetje"}, {"SKUPAJ", "3051"}, {"STEVILO", "3"}}},
        {"TKDIS nalog",
         &polja::tkdisNalog(),
         {{"RACUN", "051008012345678"},
          {"NAZIV", "Dobavitelj Šeškovič & Žužek, 40 zna"},
          {"KRAJ", "Maribor"},
          {"MODEL1", "99"},
          {"SKLIC1", "2024-03-1"},
          {"NAMEN", "Materialni str. MAREC  2024"},
          {"SIF2", "40"},
          {"SIF3", "29"},
          {"ZNESEK", "2050"},
          {"MODEL2", "00"},
          {"SKLIC2", "12345"},
          {"DATUM", "010324"}}},
        {"NKBM glava",
         &polja::nkbmGlava(),
         {{"RACUN", "12345-6789012345"},
          {"SKUPAJ", "100000"},
          {"DATUM", "100212"},
          {"STEVILO", "1"},
          {"NAZIV", "Šumi & Čož d.o.o."}}},
        {"NKBM postavka",
         &polja::nkbmPostavka(),
         {{"IME", "Šuštar Janez"},
          {"VALUTA", "EUR"},
          {"BANKA", "123"},
          {"RACUN", "0000012345"},
          {"ZNESEK", "123456"},
          {"ZAPOREDNA", "99999"},
          {"PROMET", "01"}}},
        {"BANKART glava",
         &polja::bankartGlava(),
         {{"VRSTA", "90"},
          {"DAVCNA", "12345678"},
          {"DATUM", "120210"},
          {"PAKET", "1"},
          {"CAS", "20120208140509"}}},
        {"BANKART placilo",
         &polja::bankartPlacilo(),
         {{"VRSTA", "03"},
          {"DAVCNA", "12345678"},
          {"DATUM", "120210"},
          {"PAKET", "12"},
          {"ZAPOREDNA", "3"},
          {"DATUM_PLACILA", "20120210"},
          {"ZNESEK", "500000"},
          {"VALUTA", "978"},
          {"KOMITENT", "123456789012345"},
          {"REFERENCA", "Zavarovalnica Čuk"},
          {"SIFRA", "066"},
          {"PORAVNALNI", "045150000011111"},
          {"ENOTA", "172"},
          {"VRSTA_POSLA", "88"},
          {"PARTIJA", "12345"}}},
        {"BANKART konec",
         &polja::bankartKonec(),
         {{"VRSTA", "99"},
          {"DAVCNA", "12345678"},
          {"DATUM", "120210"},
          {"PAKET", "1"},
          {"ZAPOREDNA", "4"},
          {"DATUM_ZAPISA", "20120208"},
          {"SKUPAJ", "253914"},
          {"VALUTA", "705"}}},
    };
    for (const auto &p : primeri)
        zapiskrog::preveri(p);
}

} // namespace
