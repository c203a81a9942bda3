#pragma once
// Shows a recordset in a QTableView: one column per field, editable unless the
// recordset is read-only, and the view's current row kept in step with the
// recordset's current row both ways.

#include "db/Recordset.h"

#include <QAbstractTableModel>
#include <QPointer>

class QAbstractItemView;

namespace db
{

class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordsetModel(Recordset *rs, QObject *parent = nullptr);

    Recordset *recordset() const { return m_rs; }
    void setRecordset(Recordset *rs);
    // Follows the view's current index and moves it when the recordset moves.
    void attachView(QAbstractItemView *view);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The text a grid shows for a value of a field type (dates dd.MM.yyyy, decimal comma).
    static QString displayText(const QVariant &v, int adoType);
    // The column is looked up or computed, not a column of a table: it is not stored with the row.
    static bool jePoizvedeno(const Recordset &rs, int stolpec);

signals:
    // The database refused an edit; the window shows it ("Napaka pri vnosu!  ...").
    void editFailed(int number, const QString &description);

private:
    void onRecordsetChanged();
    void onMoved();
    QPointer<Recordset> m_rs;
    QPointer<QAbstractItemView> m_view;
    bool m_syncing = false;
    int m_rows = 0;
};

} // namespace db
