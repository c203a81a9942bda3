#pragma once
// Printing a report definition through the report engine, when this build has one.

#include <QString>

class QWidget;

namespace employees
{

// Shows the report engine with report `ime` (the caller has filled PAR); without
// an engine in this build the operator is told so. False when nothing was shown.
bool pokaziIzpis(const QString &ime, QWidget *parent);

} // namespace employees
