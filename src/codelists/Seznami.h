#pragma once
// The code lists of the organisation, pay-item and tax subsystems: their
// settings by window name, and the windows made from them.

#include "SifrantNastavitve.h"

#include <QStringList>
#include <memory>

namespace codelists
{

class Sifrant;
class Razsiritev;

// The settings of a list by its window name; an empty `ime` when unknown.
Nastavitve nastavitveSeznama(const QString &ime);
// Every list window this library makes.
QStringList imenaSeznamov();
// Creates the window of a list with its extension (nullptr when unknown).
Sifrant *ustvariSeznam(const QString &ime);

// Settings by subsystem (used by nastavitveSeznama).
QList<Nastavitve> seznamiOrganizacije();
QList<Nastavitve> seznamiPlac();
QList<Nastavitve> seznamiDavkov();

// Small builders the settings share.
Pravilo kljuc(int najvec, const QString &podvojen = QString());
Pravilo dolzina(int najvec, const QString &besedilo = QString());
Pravilo seznam(const QString &znaki, const QString &sporocilo);
Pravilo obstaja(const QString &iskanje, const QString &sporocilo = QString());
Stolpec stolpec(const QString &polje, const QString &naslov, int sirina, const QString &oblika = QString(),
                QList<Pravilo> pravila = {});
// A column of a window's own settings: field and caption as written in the
// source, a display format, and whether its cell has a picker button.
Stolpec stolpecOkna(const char *polje, const char *naslov, int sirina, const QString &oblika = {},
                    bool gumb = false);
// Every column index from 0 to n - 1 but the ones given.
QSet<int> razen(int n, QSet<int> izjeme);

} // namespace codelists
