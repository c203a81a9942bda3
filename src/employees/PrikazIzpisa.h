#pragma once
// Printing a report definition through the report engine, when this build has one.

#include <QString>
#include <QVariantList>

class QWidget;

namespace employees
{

// Shows the report engine with report `ime` and its parameters `par`; without an
// engine in this build the operator is told so. False when nothing was shown.
bool pokaziIzpis(const QString &ime, const QVariantList &par, QWidget *parent);

} // namespace employees
