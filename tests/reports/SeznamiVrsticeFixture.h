#pragma once
// The list company with what the breakdown, the payment and refund rows, the
// signature list and the allowance lists read besides: two contributions of
// one group, the advances, a refund pay type with a line, the employer's rows
// on a minimum-wage difference, the run's minimum wage and two allowances.

#include "SeznamiFixture.h"

namespace testsupport
{

class SeznamiVrsticeFixture : public SeznamiFixture
{
protected:
    void SetUp() override
    {
        SeznamiFixture::SetUp();
        db::Connection &rv = *session.cnRV;
        rv.execute(
            "INSERT INTO prisp (sifra, Naziv, tip, procent) VALUES ('11', 'Pokojninsko zavarovanje', '1', "
            "15.5), ('21', 'Zdravstveno delodajalec', '2', 16.1), ('99', 'Dohodnina', '5', 0)");
        rv.execute("INSERT INTO sk_prisp (sifra, sifra_p) VALUES ('01', '11'), ('01', '21'), ('07', '21')");
        rv.execute("UPDATE vp SET sk_prisp = '01', sk_za_doh = '10'");
        rv.execute("INSERT INTO vp (sifra, Naziv, tip, sk_prisp, sk_za_doh) VALUES ('41', 'Refundacija "
                   "bolniške', 'F', '01', '10')");
        // 0002's refund: 40 hours at 2.00, below the minimum hourly wage 1000 / 176 = 5.68.
        rv.execute("INSERT INTO prometvp (delavec, datumo, vp, ur, urna, vrednost, nalog, status) VALUES "
                   "('0002', '2024-01-31', '41', 40, 2, 80, 'O''1', 'O')");
        rv.execute("UPDATE prometp SET neplacano = 0");
        rv.execute("INSERT INTO prometp (delavec, datumo, sifra, tip, status, sk_prisp, osnova, vrednost, "
                   "neplacano) VALUES ('0001', '2024-01-31', '99', '5', 'O', '01', 1000, 150, 0), "
                   "('0002', '2024-01-31', '99', '5', 'O', '01', 2000, 300, 0), "
                   "('0002', '2024-01-31', '21', '2', 'O', '07', 300, 48.30, 0)");
        rv.execute("UPDATE datumobr SET mp = 1000, pppm = 176 WHERE datumo = '2024-01-31'");
        rv.execute(
            "INSERT INTO dodatki (sifra, Naziv) VALUES ('05', 'Nedeljsko delo'), ('07', 'Nočno delo')");
        rv.execute(
            "INSERT INTO prometd (delavec, datumo, sifra, stdni, nadan, vrednost, status) VALUES "
            "('0002', '2024-01-31', '05', 2, 10, 20, 'O'), ('0001', '2024-01-31', '07', 3, 5, 15, 'O')");
    }
};

} // namespace testsupport
