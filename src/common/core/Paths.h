#pragma once
// Paths as the program writes them ("C:\RV\rv.mdb", "RVizpisieur\POR_1.INI")
// and the folders Windows would have supplied (the Windows folder, the
// program's own folder, the user's login name). Every file access maps its
// path through host() so that backslashes, drive letters and the letter case
// of names written on a case-insensitive file system still find the file.

#include <QString>

namespace paths
{

// "\" becomes "/"; a leading drive "X:" is dropped so that "C:\RV" is "/RV"
// and "C:rv.ini" is "/rv.ini". Nothing else changes (".." stays for the caller).
QString toHost(const QString &path);

// Matches each component of a host path against the entries that exist, letter
// case ignored (an exact match wins). From the first component that matches
// nothing on, the rest is kept as written, so a file about to be created keeps
// the name the caller gave. A relative path stays relative to the current folder.
QString resolve(const QString &hostPath);

// resolve(toHost(path)): the one call for a path taken from the program's data.
QString host(const QString &path);

// True when the path names no folder: no "\", "/" or drive ("rv_forme.ini").
bool isBareName(const QString &path);

// A profile file: a bare name lives in the Windows folder, any other path is host(path).
QString profilePath(const QString &file);

// The per-user stand-in for the Windows folder: $XDG_CONFIG_HOME/rv, else
// ~/.config/rv; created when asked for.
QString windowsFolder();
// Tests point it at a temporary folder; an empty text restores the default.
void setWindowsFolder(const QString &folder);

// The folder of the executable unless set (tests, or an installation that
// keeps its data apart from the binary); an empty text restores the default.
QString programFolder();
void setProgramFolder(const QString &folder);

// The login name of the process owner, or the name a test has set.
QString windowsUserName();

// The reason of the last failed file call (errno), in Slovenian (SistemskiRazlog.h).
QString systemError();
void setWindowsUserName(const QString &name);
void resetWindowsUserName();

// The folder the files for banks and authorities go to: the company's payment file (`pottkdis`, its
// full name) up to its last "\" or "/" when that names a folder (filled in, no "." or ","), else the
// working folder. A value without a separator (a bare drive "A:") is taken whole under the same test.
QString mapaIzmenjave(const QString &pottkdis, const QString &delovniImenik);

} // namespace paths
