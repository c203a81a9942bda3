#pragma once
// The one-off conversion of stored amounts from tolars to euro, one table at a
// time. The conversion window wraps its calls in one transaction per database.

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace zub {

// Receives the status text ("table columns") before each statement runs.
using StatusSink = std::function<void(const QString &)>;

// The rate as the statements write it: at most three decimals, a point, a
// whole rate with a trailing point (240 -> "240.").
QString tecajBesedilo(double tecaj);

// The statement that divides the table's existing listed columns; empty when
// the table has none of them.
QString preracunEURStavek(db::Connection &cn, const QString &tabela, const QString &stolpci, double tecaj,
                          int decimalke, const QString &pogoj = QString());

// Return whether a statement ran.
bool preracunEURpogoj(db::Connection &cn, const QString &tabela, const QString &stolpci, double tecaj, int decimalke,
                      const QString &pogoj, const StatusSink &status = {});
bool preracunEUR(db::Connection &cn, const QString &tabela, const QString &stolpci, double tecaj, int decimalke,
                 const StatusSink &status = {});
bool valutaEUR(db::Connection &cn, const QString &tabela, const QString &stolpec, const StatusSink &status = {});

} // namespace zub
