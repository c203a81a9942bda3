#pragma once
// The save check of a partner with its automatic numbering: the group's
// counter and the new partner are written in one transaction, so a failure
// leaves neither behind and two workstations never store one number twice.

#include <QString>
#include <QVariant>
#include <functional>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace partners
{

// The outcome of the check; every refusal has its message.
enum class IzidKontrole { Sprejeto, NiSkupine, SkupinaNeObstaja, StevilcnaNeObstaja, SifraObstaja };

// The message of a refusal (empty for Sprejeto); all carry the title below.
QString sporociloKontrole(IzidKontrole izid);
inline const QString naslovKontrole = QStringLiteral("NAPAKA PRI DODAJANJU ZAPISA");

// The placeholder number of a partner being added.
inline const QString samodejnaSifra = QStringLiteral("<auto>");

// The number after `zadnji` (already read as a number): one more, zero-padded
// to the width of `zadnji`; a longer result stays whole.
QString naslednjaStevilka(const QString &zadnji);
// The counter as the numbering reads it: the trimmed value when it is a
// number, else "0".
QString zadnjiStevca(const QVariant &zadnji);

// Where the numbering stands; a test hook may throw there to force a failure.
enum class KorakStevilcenja { PoStevcu };

struct Kontrola {
    QString skupina;  // the text of the group field
    QString stevilka; // the text of the number field
    bool novi = false;
    std::function<void(KorakStevilcenja)> korak;
};

// Whether a partner of exactly this number is stored, as the connection sees
// it now (inside its transaction too).
bool partnerObstaja(db::Connection &cn, const QString &idepa);

// Runs the check on the current row of `rsPart` (the list's recordset, its
// row being edited). When numbering applies it writes the counter and the
// row's number and saves the row. A database error rolls both back, leaves
// the row's edit pending with its number as it was, and reaches the caller
// as db::DbError.
IzidKontrole kontrola(db::Recordset &rsPart, const Kontrola &k);

} // namespace partners
