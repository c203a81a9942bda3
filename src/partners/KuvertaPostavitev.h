#pragma once
// The envelope layout kept in KUVERTA.INI, the address block of one addressee
// and its drawing: the same lines serve the preview and the printout.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace db
{
class Recordset;
}
namespace reporting
{
class CiljRisanja;
}

namespace partners
{

// The seven values as the window's fields hold them; measurements are texts
// (a typed value is written back unchanged), switches 0, 1 or 2.
struct PostavitevKuverte {
    QString sirina = QStringLiteral("230");
    QString visina = QStringLiteral("110");
    QString levo = QStringLiteral("130");
    QString zgoraj = QStringLiteral("40");
    int firma = 1;
    int kontaktna = 1;
    int bin = 0;
    bool operator==(const PostavitevKuverte &) const = default;
};

// KUVERTA.INI in the program folder.
QString datotekaKuverte();
// Defaults, then every non-empty key taken as a number.
PostavitevKuverte citajKUV(const QString &datoteka);
// The whole file in its fixed order, Windows-1250 with CR LF; false when it
// cannot be written (the earlier file then stays as it was).
bool shraniKUV(const PostavitevKuverte &p, const QString &datoteka);

// A typed measurement as a number: leading blanks skipped, reading stops at the
// first character that cannot continue a number, no number at all is 0.
double vrednostPolja(const QString &besedilo);

enum class VrstaKuverte { Partner, Delavec };

// The address lines of the current row. Fields are trimmed, except the
// employee's first name in print.
QStringList naslovKuverte(const db::Recordset &rs, VrstaKuverte vrsta, int firma, int kontaktna, bool zaTisk);

// One drawn line and where it stands, in millimetres from the printable area.
struct VrsticaKuverte {
    QString besedilo;
    double xMm = 0;
    double yMm = 0;
    bool operator==(const VrsticaKuverte &) const = default;
};

// Draws the block at the left and top positions (mm) in the target's current
// font, one text line below the other.
QList<VrsticaKuverte> narisiNaslov(reporting::CiljRisanja &cilj, const QStringList &vrstice, double levoMm,
                                   double zgorajMm);

// The page of one envelope on a target: a blank line at the top-left corner in
// the target's own font, then the block in the envelope font.
QList<VrsticaKuverte> narisiKuverto(reporting::CiljRisanja &cilj, const QStringList &vrstice, double levoMm,
                                    double zgorajMm, const QFont &pisava);

// One print job for one envelope on a prepared printer. With the feeder on the
// page is the #10 envelope from the envelope bin for this job only; paper size
// and bin are put back also when the job fails. False when the job failed.
bool natisniKuverto(QPrinter &tiskalnik, const QStringList &vrstice, double levoMm, double zgorajMm,
                    const QFont &pisava, bool podajalec);

} // namespace partners
