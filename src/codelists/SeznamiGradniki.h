#pragma once
// Builders the pay-item and tax lists share: the settings of a list of one
// table and of a group list.

#include "SifrantNastavitve.h"

namespace codelists
{

// A list of one table: its window name, caption, statement, sort column and keyed look-up.
Nastavitve osnovaSeznama(const QString &ime, const QString &naslov, const QString &poizvedba,
                         const QString &kljucPolje, const QString &iskanje);

// A group list: each row puts a code of another list (the first column, which must
// exist there) into a group, with the code's name joined by the shape statement.
// Rows are added only through the grid and the list is not refreshed from the toolbar.
Nastavitve skupinaSeznama(const QString &ime, const QString &naslov, const QString &poizvedba,
                          const QString &iskanje, QList<Stolpec> stolpci, const QString &prazenKljucVrstica);

} // namespace codelists
