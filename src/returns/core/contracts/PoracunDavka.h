#pragma once
// The payroll tax of wages paid in two parts: per employee the base of the I. payment and the
// II. base divided by a share give one base, taxed by its bracket into rows of status "P".

#include <QDate>
#include <QString>

namespace db
{
class Connection;
}

namespace returns
{

struct VhodPoracuna {
    QDate datumI, datumII;
    double delez = 1;     // the II. base is divided by it
    QString zapOd, zapDo; // employee range; empty: every employee
    int zaokrZnesek = 2;
};

// Deletes the earlier "P" rows of the I. date in the range and writes the new ones, in one
// transaction: a failure leaves the "P" rows as they were and is thrown as db::DbError.
// Returns the number of rows written.
int preracunajDavek(db::Connection &cn, const VhodPoracuna &v);

// Deletes the "P" rows of the I. date in the range (every tip). Returns the rows deleted.
int stornirajPoracun(db::Connection &cn, const QDate &datumI, const QString &zapOd, const QString &zapDo);

} // namespace returns
