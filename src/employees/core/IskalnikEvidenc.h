#pragma once
// The keyed look-ups the per-employee windows check typed codes with, each on
// its own look-up recordset opened the way db/zub_najdi.h opens it. An empty
// key (Null or the empty text) names no row on every back end, unless
// `prazenPoIskanju` asks for the look-up's own answer to an empty text (found
// without searching on an index seek, found only when such a row exists on a
// one-row query); the recordset then stands where it stood. Blanks are no empty
// key: they are sought as typed. A composite key is sought with its empty text
// parts; one with a Null part names no row.

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

namespace db
{
class Recordset;
}

namespace employees
{

class IskalnikEvidenc
{
public:
    // `ime` is the look-up's name in db/zub_najdi.h ("najdiZaposlenega", "najdiPartnerja", ...).
    // A database error counts as not found; napaka() then holds its text.
    bool najdi(const QString &ime, const QVariant &kljuc, bool prazenPoIskanju = false);
    // The look-up recordset, standing on the found row after najdi().
    db::Recordset *rs(const QString &ime) const;
    QVariant vrednost(const QString &ime, const QString &polje) const;
    const QString &napaka() const { return m_napaka; }

private:
    QHash<QString, std::shared_ptr<db::Recordset>> m_rs;
    QString m_napaka;
};

} // namespace employees
