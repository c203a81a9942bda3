#pragma once
// The lists that add behaviour to the code-list form, and the cores of their
// recalculations and yearly resets (tested without a window).

#include "Sifrant.h"

#include <QString>
#include <memory>

namespace db
{
class Connection;
}

namespace codelists
{

std::unique_ptr<Razsiritev> razsiritevUporabnikov(const QString &tipPrograma);
// The group selector of the base groups (`sifskosnov`) and contribution groups (`sifskprisp`).
std::unique_ptr<Razsiritev> razsiritevSkupin(bool prispevki);
std::unique_ptr<Razsiritev> razsiritevRazredov();
std::unique_ptr<Razsiritev> razsiritevRelacij();
std::unique_ptr<Razsiritev> razsiritevNalogov();
std::unique_ptr<Razsiritev> razsiritevDeftem();
std::unique_ptr<Razsiritev> razsiritevPrisprek();
std::unique_ptr<Razsiritev> razsiritevLestvice(const QString &tabela);
std::unique_ptr<Razsiritev> razsiritevOlajsav();

// Yearly resets: each replaces the whole table in one transaction; when a
// statement fails the table keeps its old rows and the db::DbError reaches the caller.
void ponastaviDavek(db::Connection &cn, int leto);               // 2011, 2012
void ponastaviDavekNa(db::Connection &cn, int leto, bool jeEUR); // 2007, 2008, 2009
void ponastaviOlajsave(db::Connection &cn, int leto);            // 2011, 2012

// The number at the start of a text, read with a decimal point (0 when none),
// rounded to a whole number with halves to even.
int celoStevilo(const QString &besedilo);

} // namespace codelists
