#pragma once
// Lines of the report engine's CSV file: fields separated by ";", a field
// quoted by the usual rule, texts converted by the definition's mode CP.

#include <QString>
#include <QStringList>

namespace reporting
{

// An unformatted value: converted by the mode when it is not blank, then
// trimmed and enclosed in double quotes, a double quote inside doubled and a
// line break kept; in mode "SCZ" (no ";" left) quoted only by the usual rule.
QString csvNeoblikovano(const QString &besedilo, const QString &nacin);
// A formatted value, a truth text or a column title: written as it is, and
// quoted only when it holds ";", a double quote or a line break.
QString csvPolje(const QString &besedilo);
// The fields joined by ";" and ended by CR LF.
QString csvVrstica(const QStringList &polja);
// The name the save dialog proposes: the variant's name with "/", ".", ">"
// and "<" as "_", followed by ".CSV".
QString csvPredlaganoIme(const QString &imeVariante);

} // namespace reporting
