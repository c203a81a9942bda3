#pragma once
// The one road to INI files. They keep the Windows profile rules that the data files were
// written under: section and key names ignore letter case, a value read from a
// file is at most 254 characters, a missing file, section or key reads as an
// empty text, texts are Windows-1250 with CR LF, and a file named without a
// folder lives in the Windows folder (see paths::windowsFolder).

#include <QString>
#include <QStringList>
#include <QVariant>

class Cini;

namespace RWINI1
{

// The value of a key; answered from tiskIni() while it holds this very file.
QString citajIni(const QString &sekcija, const QString &kljuc, const QString &datoteka);
// The values of several keys of one section, in their order, the file read once.
QStringList citajIni(const QString &sekcija, const QStringList &kljuci, const QString &datoteka);
// Writes the value's text form (valueText); always to the file.
void pisiIni(const QString &sekcija, const QString &kljuc, const QString &datoteka, const QVariant &vrednost);
// Writes the text unchanged; always to the file.
void pisiIniNiz(const QString &sekcija, const QString &kljuc, const QString &datoteka,
                const QString &vrednost);
// True when the key exists in the section, also with an empty value.
bool jeKljuc(const QString &sekcija, const QString &kljuc, const QString &datoteka);

// Selects the own sender of keystrokes (key VISTAKBD of the program INI reads "DA"); the
// senders themselves are the window side's (text/Keys.h).
extern bool jeVistaKbd;

// The report definition the report engine holds in memory while it prints,
// kept in the session, and its path as given to citajIni; the path is empty
// when nothing is held.
Cini &tiskIni();
QString &tiskIniPot();

// The text pisiIni writes: a text as it is; a number in its general form with
// the decimal comma (Slovenian regional settings) and no grouping; an amount
// likewise with up to four decimals; a date as dd.MM.yyyy, with H:mm:ss when
// it carries a time; a truth value as "True" or "False"; Null and Empty as "".
QString valueText(const QVariant &vrednost);

// The marker a key read yields when it is absent.
inline const QString NiDefinirano = QStringLiteral("\?\?<NI DEFINIRANO>\?\?");

} // namespace RWINI1
