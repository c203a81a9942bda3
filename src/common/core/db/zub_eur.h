#pragma once
// The one-off conversion of stored amounts from tolars to euro, one table at a
// time. The conversion window wraps its calls in one transaction per database.

#include <QString>
#include <functional>

namespace db
{
class Connection;
}

namespace zub
{

// Receives the status text ("table columns") before each statement runs.
using StatusSink = std::function<void(const QString &)>;

// The rate as the statements write it: at most three decimals, a point, a
// whole rate with a trailing point (240 -> "240.").
QString tecajBesedilo(double tecaj);
// Whether the rate can divide: a finite number that stays above 0 when written
// with three decimals (a rate of 0,0004 would be written "0." and turn every
// converted amount into Null).
bool tecajUporaben(double tecaj);
// The refusal of a rate that cannot divide.
QString tecajNeuporaben(double tecaj);

// The statement that divides the table's existing listed columns; empty when
// the table has none of them. Throws db::DbError for a rate that cannot divide.
QString preracunEURStavek(db::Connection &cn, const QString &tabela, const QString &stolpci, double tecaj,
                          int decimalke, const QString &pogoj = QString());

// Return whether a statement ran.
bool preracunEURpogoj(db::Connection &cn, const QString &tabela, const QString &stolpci, double tecaj,
                      int decimalke, const QString &pogoj, const StatusSink &status = {});
bool preracunEUR(db::Connection &cn, const QString &tabela, const QString &stolpci, double tecaj,
                 int decimalke, const StatusSink &status = {});
bool valutaEUR(db::Connection &cn, const QString &tabela, const QString &stolpec,
               const StatusSink &status = {});

} // namespace zub
