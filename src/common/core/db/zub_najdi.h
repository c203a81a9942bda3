#pragma once
// Keyed look-ups of code-table rows. Each makes the row of a key the current
// row of the caller's look-up recordset and answers found or not found: on SQL
// Server, or without indexes, by reopening the recordset on a one-row query
// (the key bound as a parameter); otherwise by an index seek in the
// table-direct recordset, or by its Find emulations.
//
// A key is a QVariant: a value, or a QVariantList of up to 11 parts for a
// composite key. An invalid QVariant is Empty, a null one Null.

#include "db/Recordset.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace zubs
{

bool isciKljuc(db::Recordset &rs, const QVariant &key);
bool isciOrderBy(db::Recordset &rs, const QVariant &key);
bool isciStolpce(db::Recordset &rs, const QVariant &key, const QString &stolpci);
// The literal of a value (or of part `index` of an array) for a Find criterion.
QString sqlVrednost(const QVariant &value, int index = -1);

bool najdiPartnerja(db::Recordset &rs, const QVariant &idepa);

// Schema probes: a table of the database (views and linked tables too), a field of the recordset.
bool jeTabela(db::Connection &cn, const QString &ime);
bool jePolje(const db::Recordset &rs, const QString &ime);

} // namespace zubs

namespace zub
{

bool najdiKraj(db::Recordset &rs, const QVariant &key);
bool najdiKonto(db::Recordset &rs, const QVariant &key);
bool najdiNalog(db::Recordset &rs, const QVariant &key);
bool najdiSkupino(db::Recordset &rs, const QVariant &key);
bool najdiRelacijo(db::Recordset &rs, const QVariant &key);
bool najdiIzpostavo(db::Recordset &rs, const QVariant &key);
bool najdiObcino(db::Recordset &rs, const QVariant &key);
bool najdiDrzavo(db::Recordset &rs, const QVariant &key);
bool najdiEnoto(db::Recordset &rs, const QVariant &key);
bool najdiVP(db::Recordset &rs, const QVariant &key);
bool najdiZaposlenega(db::Recordset &rs, const QVariant &key);
bool najdiUporabnika(db::Recordset &rs, const QVariant &key);
bool najdiDELPROC(db::Recordset &rs, const QVariant &key);
bool najdiRazred(db::Recordset &rs, const QVariant &key);
bool najdiOdtegljaj(db::Recordset &rs, const QVariant &key);
bool najdiEnakOdtegljaj(db::Recordset &rs, const QVariant &key);
bool najdiODPK(db::Recordset &rs, const QVariant &key);
bool najdiDEFTEM(db::Recordset &rs, const QVariant &key);
bool najdiDavek(db::Recordset &rs, const QVariant &key);
bool najdiDAVEKNA(db::Recordset &rs, const QVariant &key);
bool najdiBanko(db::Recordset &rs, const QVariant &key);
bool najdiOdteg(db::Recordset &rs, const QVariant &key);
bool najdiObracun(db::Recordset &rs, const QVariant &key);
bool najdiPrispevek(db::Recordset &rs, const QVariant &key);
bool najdiOlajsavo(db::Recordset &rs, const QVariant &key);
bool najdiPRISPREK(db::Recordset &rs, const QVariant &key);
bool najdiSK_OSNOV(db::Recordset &rs, const QVariant &key);
bool najdiSK_PRISP(db::Recordset &rs, const QVariant &key);
bool najdiDodatek(db::Recordset &rs, const QVariant &key);
bool najdiLestvico(db::Recordset &rs, const QVariant &key);
bool najdiDOH(db::Recordset &rs, const QVariant &key);

// Each look-up above (and zubs::najdiPartnerja) by its name, as code lists and windows name them
// ("najdiVP"); nullptr for a name that is none of them.
using Funkcija = bool (*)(db::Recordset &, const QVariant &);
Funkcija funkcija(const QString &ime);

// The pick lists the windows open over their code boxes, each typed once: every employee (the code
// as "Številka", surname, name), every cost centre (Nalog, Opis) and every partner of the partner
// file (the code as "Šifra", name, place, tax number, account, group). Each ends in a blank, so
// that a caller may append its order.
QString seznamZaposlenihSql();
QString seznamNalogovSql();
QString seznamPartnerjevSql();
// An employee's "surname name" by code; nothing for an unknown code.
std::optional<QString> imeZaposlenega(db::Connection &cn, const QVariant &oznaka);
// A cost centre's description by code; nothing for an unknown code.
std::optional<QString> opisNaloga(db::Connection &cn, const QVariant &nalog);

// How each look-up reads its table; the windows open their look-up
// recordsets from it (table-direct with the index, or the one-row placeholder).
struct Iskanje {
    const char *ime;             // the look-up's name, e.g. "najdiVP"
    const char *tabela;          // table as the statement names it
    const char *izbor;           // select list: "*" or "konti.*"
    QList<const char *> stolpci; // key columns in order
    enum Baza { RV, Zub, Partner, GK } baza;
    int zaklep; // db::LockType
    enum Vrsta { Besedilo, Stevilo, Datum } vrsta;
    const char *indeks; // index of the seek path
    bool vSQLServer;    // the statement passes the SQL Server rewrite
};
const Iskanje *iskanje(const QString &ime);
const QList<Iskanje> &vsaIskanja();
// Opens a look-up recordset the way the windows do for the current back end.
void odpriIskalni(db::Recordset &rs, const Iskanje &def);

} // namespace zub
