#include "RecordsetModel.h"

#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDateTime>
#include <QItemSelectionModel>

namespace db
{

RecordsetModel::RecordsetModel(Recordset *rs, QObject *parent) : QAbstractTableModel(parent)
{
    setRecordset(rs);
}

void RecordsetModel::setRecordset(Recordset *rs)
{
    beginResetModel();
    if (m_rs)
        disconnect(m_rs, nullptr, this, nullptr);
    m_rs = rs;
    m_rows = rs && rs->isOpen() ? rs->recordCount() : 0;
    if (m_rs) {
        connect(m_rs, &Recordset::dataChanged, this, &RecordsetModel::onRecordsetChanged);
        connect(m_rs, &Recordset::moveComplete, this, &RecordsetModel::onMoved);
        connect(m_rs, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_rows = 0;
            endResetModel();
        });
    }
    endResetModel();
}

void RecordsetModel::attachView(QAbstractItemView *view)
{
    m_view = view;
    view->setModel(this);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur, const QModelIndex &) {
                if (m_syncing || !m_rs || !cur.isValid())
                    return;
                m_syncing = true;
                try {
                    if (m_rs->absolutePosition() != cur.row() + 1)
                        m_rs->setAbsolutePosition(cur.row() + 1);
                } catch (const DbError &e) {
                    emit editFailed(e.number(), e.description());
                }
                m_syncing = false;
            });
    onMoved();
}

void RecordsetModel::onRecordsetChanged()
{
    if (!m_rs)
        return;
    const int rows = m_rs->isOpen() ? m_rs->recordCount() : 0;
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, std::max(0, columnCount() - 1)));
    }
}

void RecordsetModel::onMoved()
{
    if (m_syncing || !m_view || !m_rs || !m_rs->isOpen())
        return;
    const int pos = m_rs->absolutePosition();
    if (pos < 1)
        return;
    m_syncing = true;
    QModelIndex cur = m_view->currentIndex();
    m_view->setCurrentIndex(index(pos - 1, cur.isValid() ? cur.column() : 0));
    m_syncing = false;
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rs || !m_rs->isOpen() ? 0 : m_rs->fieldCount();
}

QString RecordsetModel::displayText(const QVariant &v, int adoType)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Da") : QStringLiteral("Ne");
    case QMetaType::Double: {
        QString s = adoType == ado::adCurrency ? QString::number(v.toDouble(), 'f', 2)
                                               : QString::number(v.toDouble(), 'g', 15);
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    default:
        return v.toString();
    }
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!m_rs || !index.isValid() || index.row() >= m_rows)
        return {};
    const auto &view = m_rs->viewRows();
    if (index.row() >= int(view.size()))
        return {};
    const QVariant &v = m_rs->rowAt(view[size_t(index.row())]).values.value(index.column());
    const int type = m_rs->field(index.column()).type;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(v, type);
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        if (ado::isNumericType(type))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_rs || !m_rs->isOpen())
        return {};
    if (orientation == Qt::Horizontal && section < m_rs->fieldCount())
        return m_rs->field(section).name;
    return {};
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_rs && m_rs->lockType() != adLockReadOnly && m_rs->field(index.column()).type != ado::adChapter &&
        !jePoizvedeno(*m_rs, index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::jePoizvedeno(const Recordset &rs, int stolpec)
{
    // A column with no table behind it (a name looked up beside a code, a computed value) is never
    // written with its row: typing into it would only be dropped.
    return rs.activeConnection() && stolpec >= 0 && stolpec < rs.fieldCount() &&
           rs.field(stolpec).baseTable.isEmpty();
}

bool RecordsetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !m_rs || !index.isValid())
        return false;
    try {
        if (m_rs->absolutePosition() != index.row() + 1)
            m_rs->setAbsolutePosition(index.row() + 1);
        QVariant v = value;
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty() &&
            !ado::isTextType(m_rs->field(index.column()).type))
            v = QVariant();
        m_rs->setValue(index.column(), v);
        m_rs->update();
    } catch (const DbError &e) {
        try {
            m_rs->cancelUpdate();
        } catch (const DbError &) {
        }
        emit editFailed(e.number(), e.description());
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

} // namespace db
