#pragma once
// The File-menu command `ponastavi2012`: replaces the income-tax scale `davek`
// and the reliefs `olajsave` of the payroll database with the 2012 values.

#include <QString>
#include <QVariant>
#include <vector>

namespace db
{
class Connection;
}

namespace app
{

// One row of a tax scale: the upper limit of the bracket and its rate.
struct RazredDavka {
    double zg_meja;
    double procent;
};

// One relief; an invalid `znesek` or `procent` is a column the row leaves unset.
struct Olajsava {
    const char *sifra;
    const char *opis;
    const char *TIP;
    QVariant znesek;
    QVariant procent;
};

const std::vector<RazredDavka> &lestvica2012();
const std::vector<Olajsava> &olajsave2012();

// The rows each table lost and got.
struct IzidPonastavitve {
    int davekOdstranjenih = 0, davekZapisanih = 0;
    int olajsaveOdstranjenih = 0, olajsaveZapisanih = 0;
};

// What the command tells the operator when it is done.
QString sporociloPonastavitve(const IzidPonastavitve &izid);

// Replaces the whole content of `davek` and `olajsave` with the given rows, in
// one transaction: when any statement fails, both tables are as they were and
// the error (db::DbError) reaches the caller. `sqlServer` passes the statements
// through the SQL Server rewrite.
IzidPonastavitve zamenjajLestvico(db::Connection &cn, bool sqlServer,
                                  const std::vector<RazredDavka> &lestvica,
                                  const std::vector<Olajsava> &olajsave);

// The menu command: asks, then writes the 2012 values on the company's payroll
// connection. A failure is reported and changes nothing.
void ponastavi2012();

// Registers the commands `ponastavi2012` and `DBpart` and the window `FrmVEUR`
// with the main window's registry.
void registrirajUpravo();

} // namespace app
