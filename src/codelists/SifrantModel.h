#pragma once
// The grid model of the code-list form: the list recordset shown column per
// field in the list's display formats, with the new-row line below the last
// row. A changed cell is written at once; a new row is written once its key
// fields hold values, and until then lives in the new-row line. Leaving that
// line saves it through the row check, or keeps it when it cannot be stored.

#include "db/Recordset.h"
#include "db/RecordsetModel.h"

#include <QHash>
#include <QVariant>
#include <functional>

namespace codelists
{

class Sifrant;

class SifrantModel : public db::RecordsetModel
{
    Q_OBJECT
public:
    SifrantModel(Sifrant *okno, db::Recordset *rs);

    // Whether the grid offers the new-row line and accepts changes.
    void nastaviVnos(bool vnos);
    bool vnos() const { return m_vnos; }
    int steviloZapisov() const;
    bool jeNova(int vrstica) const { return m_vnos && vrstica == steviloZapisov(); }
    // A value of the row: the recordset's, or the new-row line's.
    QVariant vrednost(int vrstica, int stolpec) const;
    // Writes a checked value; false when the database refused it (already reported).
    bool zapisi(int vrstica, int stolpec, const QVariant &vrednost);
    // Whether the new-row line holds a typed value.
    bool imaNovo() const;
    // The operator begins the new-row line: the list's own values of a new row stand in it at once.
    void zacniNovo();
    // Forgets the new-row line's values.
    void opustiNovo();
    // The cursor leaves the new-row line: a line with values is saved through the
    // row check; false when it cannot be stored (already reported), the line kept.
    bool zapustiNovo();
    // The first field of the list's required ones that the new-row line lacks, -1 when none.
    int manjkajoce() const;
    // Shows a row again after its values changed outside the grid.
    void osveziVrstico(int vrstica);
    // Reloads after the recordset's rows changed outside the grid.
    void osvezi();
    // The row marked at its selector, drawn highlighted; -1 for none.
    void nastaviOznaceno(int vrstica);
    int oznacena() const { return m_oznacena; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A new row was written to the database.
    void vrsticaDodana(int vrstica);

private:
    bool vrsticaPreverjena(bool nova);
    bool shrani(int vrstica, int stolpec, bool nova, const QVariant &vrednost);
    // The list's defaults of a new row, set once its key is accepted.
    void privzete(int stolpec, const std::function<QVariant(int)> &beri,
                  const std::function<void(int, const QVariant &)> &nastavi) const;
    QStringList obvezna() const;
    // Whether column `stolpec`'s checks take a value the list sets itself (no message shown).
    bool sprejme(int stolpec, const QVariant &v, const std::function<QVariant(int)> &beri) const;
    Sifrant *m_okno;
    bool m_vnos = true;
    bool m_pisem = false;
    QHash<int, QVariant> m_nova;
    bool m_vneseno = false; // the operator put a value into the new-row line
    int m_oznacena = -1;
};

} // namespace codelists
