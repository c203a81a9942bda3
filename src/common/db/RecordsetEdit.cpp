#include "Recordset.h"

#include "DbError.h"
#include "RecordsetInternal.h"

#include <algorithm>

// Editing a recordset and writing its rows back to their tables.

namespace db {

using namespace detail;

// ---- editing --------------------------------------------------------------

int Recordset::editMode() const { return m_editMode; }

void Recordset::checkUpdatable() const
{
    if (!m_open)
        throw DbError(ErrClosed, QStringLiteral("Nabor zapisov ni odprt."));
    if (m_lockType == adLockReadOnly)
        throw DbError(ErrNotUpdatable, QStringLiteral("Nabor zapisov je samo za branje."));
}

void Recordset::setValue(int i, const QVariant &v)
{
    checkUpdatable();
    checkCurrent();
    if (i < 0 || i >= fieldCount())
        throw DbError(ErrUnknownField, QStringLiteral("Polje %1 ne obstaja.").arg(i));
    Row &r = m_store->rows[size_t(currentRowIndex())];
    if (m_editMode == adEditNone) {
        m_editMode = adEditInProgress;
        m_editRow = currentRowIndex();
    }
    r.values[i] = coerce(v, field(i).type);
}

void Recordset::setValue(const QString &name, const QVariant &v)
{
    int i = fieldIndex(name);
    if (i < 0)
        throw DbError(ErrUnknownField, QStringLiteral("Polje \"%1\" ne obstaja.").arg(name));
    setValue(i, v);
}

void Recordset::addNew()
{
    checkUpdatable();
    if (m_editMode != adEditNone)
        update();
    Row r;
    r.values.resize(fieldCount());
    r.original.resize(fieldCount());
    r.status = Row::New;
    m_store->rows.push_back(std::move(r));
    const int idx = int(m_store->rows.size()) - 1;
    m_view.push_back(idx);
    m_afterDelete = false;
    m_pos = int(m_view.size()) - 1;
    m_editMode = adEditAdd;
    m_editRow = idx;
    emit dataChanged();
    emit moveComplete();
}

void Recordset::update()
{
    if (m_editMode == adEditNone)
        return;
    const int idx = m_editRow;
    Row &r = m_store->rows[size_t(idx)];
    if (r.status == Row::Unchanged) {
        bool changed = false;
        for (int i = 0; i < r.values.size(); ++i)
            if (!sameStored(r.values[i], r.original[i]))
                changed = true;
        if (changed)
            r.status = Row::Modified;
    }
    if (r.status == Row::Unchanged) {
        m_editMode = adEditNone;
        m_editRow = -1;
        return;
    }
    if (m_lockType == adLockBatchOptimistic || !m_cn) {
        r.pending = true;
        if (!m_cn) { // fabricated rows live only here
            r.original = r.values;
            r.status = Row::Unchanged;
            r.pending = false;
        }
        m_editMode = adEditNone;
        m_editRow = -1;
        emit dataChanged();
        return;
    }
    writeRow(idx); // throws and stays in edit mode when the database refuses
    m_editMode = adEditNone;
    m_editRow = -1;
    keepIndexOrder(idx);
    emit dataChanged();
}

void Recordset::keepIndexOrder(int storeIndex)
{
    // A seek searches the view by halves, so a saved row takes its place in index order.
    if (m_indexFieldPos.empty() || !m_sortText.isEmpty())
        return;
    auto it = std::find(m_view.begin(), m_view.end(), storeIndex);
    if (it == m_view.end())
        return;
    const bool wasCurrent = m_pos == int(it - m_view.begin());
    m_view.erase(it);
    auto at = std::upper_bound(m_view.begin(), m_view.end(), storeIndex,
                               [this](int a, int b) { return indexLess(a, b); });
    const int pos = int(at - m_view.begin());
    m_view.insert(at, storeIndex);
    if (wasCurrent)
        m_pos = pos;
}

void Recordset::cancelUpdate()
{
    if (m_editMode == adEditNone)
        return;
    const int idx = m_editRow;
    Row &r = m_store->rows[size_t(idx)];
    if (m_editMode == adEditAdd && r.status == Row::New) {
        r.status = Row::Deleted;
        auto it = std::find(m_view.begin(), m_view.end(), idx);
        if (it != m_view.end())
            m_view.erase(it);
        m_pos = m_view.empty() ? 0 : std::min(m_pos, int(m_view.size()) - 1);
    } else {
        r.values = r.original;
        if (!r.pending)
            r.status = Row::Unchanged;
    }
    m_editMode = adEditNone;
    m_editRow = -1;
    emit dataChanged();
    emit moveComplete();
}

void Recordset::deleteCurrent()
{
    checkUpdatable();
    checkCurrent();
    const int idx = currentRowIndex();
    Row &r = m_store->rows[size_t(idx)];
    if (m_editMode != adEditNone) {
        if (m_editMode == adEditAdd) {
            cancelUpdate();
            return;
        }
        r.values = r.original;
        m_editMode = adEditNone;
        m_editRow = -1;
    }
    if (r.status == Row::New && r.pending) {
        r.status = Row::Deleted;
        r.pending = false;
    } else if (m_lockType == adLockBatchOptimistic || !m_cn) {
        r.status = Row::Deleted;
        r.pending = m_cn != nullptr;
    } else {
        Row::Status old = r.status;
        r.status = Row::Deleted;
        try {
            writeRow(idx);
        } catch (...) {
            r.status = old;
            throw;
        }
    }
    m_view.erase(m_view.begin() + m_pos);
    m_afterDelete = true;
    emit dataChanged();
}

void Recordset::updateBatch()
{
    if (m_editMode != adEditNone)
        update();
    if (!m_cn)
        return;
    std::vector<int> pending;
    for (int i = 0; i < int(m_store->rows.size()); ++i)
        if (m_store->rows[size_t(i)].pending)
            pending.push_back(i);
    if (pending.empty())
        return;
    // The whole batch is written or nothing is.
    std::vector<Row> saved;
    saved.reserve(pending.size());
    for (int i : pending)
        saved.push_back(m_store->rows[size_t(i)]);
    m_cn->beginTrans();
    try {
        for (int i : pending)
            writeRow(i);
        m_cn->commitTrans();
    } catch (...) {
        m_cn->rollbackTrans();
        for (size_t k = 0; k < pending.size(); ++k)
            m_store->rows[size_t(pending[k])] = saved[k];
        throw;
    }
    emit dataChanged();
}

void Recordset::cancelBatch()
{
    if (m_editMode != adEditNone)
        cancelUpdate();
    for (int i = 0; i < int(m_store->rows.size()); ++i) {
        Row &r = m_store->rows[size_t(i)];
        if (!r.pending)
            continue;
        r.pending = false;
        if (r.status == Row::New) {
            r.status = Row::Deleted;
        } else {
            r.values = r.original;
            r.status = Row::Unchanged;
        }
    }
    resetView();
}

void Recordset::writeRow(int storeIndex)
{
    if (!m_cn || !m_cn->isOpen())
        throw DbError(ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
    Row &r = m_store->rows[size_t(storeIndex)];
    // Fields grouped by the table they come from.
    QList<QPair<QString, QList<int>>> groups;
    for (int i = 0; i < fieldCount(); ++i) {
        const Field &f = field(i);
        if (f.baseTable.isEmpty() || f.type == ado::adChapter)
            continue;
        const QString key = f.schema.toLower() + QLatin1Char('.') + f.baseTable.toLower();
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == key; });
        if (it == groups.end())
            groups.append({key, {i}});
        else
            it->second.append(i);
    }
    if (groups.isEmpty())
        throw DbError(ErrNotUpdatable, QStringLiteral("Nabora zapisov ni mogoče posodobiti: ni osnovne tabele."));

    // The row's place in its table: primary key, else a unique index, else all read values.
    auto whereFor = [&](const QList<int> &fields, QVariantList &params, bool optimistic) {
        const Field &f0 = field(fields.first());
        QStringList keyCols;
        try {
            keyCols = m_cn->indexColumns(f0.baseTable, QStringLiteral("PrimaryKey"));
        } catch (const DbError &) {
        }
        QList<int> keyFields;
        for (const QString &kc : keyCols) {
            int found = -1;
            for (int fi : fields)
                if (field(fi).baseColumn.compare(kc, Qt::CaseInsensitive) == 0)
                    found = fi;
            if (found < 0) {
                keyFields.clear();
                break;
            }
            keyFields.append(found);
        }
        QStringList conds;
        auto cond = [&](int fi) {
            const Field &f = field(fi);
            const QVariant ov = toStorage(r.original[fi]);
            if (!ov.isValid() || ov.isNull())
                return QStringLiteral("%1 IS NULL").arg(quoteName(f.baseColumn));
            if (f.type == ado::adCurrency || f.type == ado::adDouble) {
                params << ov;
                return QStringLiteral("abs(%1 - ?) < 0.00005").arg(quoteName(f.baseColumn));
            }
            params << ov;
            return QStringLiteral("%1 = ?").arg(quoteName(f.baseColumn));
        };
        const bool byKey = !keyFields.isEmpty();
        if (byKey) {
            for (int fi : keyFields)
                conds << cond(fi);
            if (optimistic)
                for (int fi : fields)
                    if (!keyFields.contains(fi) && !sameStored(r.values[fi], r.original[fi]))
                        conds << cond(fi);
            return QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        }
        for (int fi : fields)
            if (field(fi).type != ado::adLongVarWChar || optimistic)
                conds << cond(fi);
        return QStringLiteral(" WHERE rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
            .arg(qualified(f0), conds.join(QStringLiteral(" AND ")));
    };

    if (r.status == Row::Deleted) {
        const QList<int> &fields = groups.first().second;
        QVariantList params;
        QString sql = QStringLiteral("DELETE FROM ") + qualified(field(fields.first())) + whereFor(fields, params, false);
        if (m_cn->execute(sql, params) == 0)
            throw DbError(ErrRowChanged,
                          QStringLiteral("Zapisa ni mogoče izbrisati, ker ga je medtem spremenil ali izbrisal drug uporabnik."));
        r.pending = false;
        return;
    }

    if (r.status == Row::New) {
        for (const auto &g : groups) {
            QStringList cols, marks;
            QVariantList params;
            int autoField = -1;
            for (int fi : g.second) {
                const Field &f = field(fi);
                if (f.autoIncrement && (!r.values[fi].isValid() || r.values[fi].isNull())) {
                    autoField = fi;
                    continue;
                }
                if (!r.values[fi].isValid() || r.values[fi].isNull())
                    continue;
                cols << quoteName(f.baseColumn);
                marks << QStringLiteral("?");
                params << r.values[fi];
            }
            if (cols.isEmpty() && groups.size() > 1)
                continue;
            const Field &f0 = field(g.second.first());
            QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(qualified(f0))
                                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(qualified(f0), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
            m_cn->execute(sql, params);
            const qint64 rowid = m_cn->lastInsertId();
            if (autoField >= 0)
                r.values[autoField] = QVariant(qlonglong(rowid));
            // Defaults the database filled in become visible, as after a re-read.
            if (m_cn->backend() == Connection::Backend::Sqlite) {
                QStringList sel;
                for (int fi : g.second)
                    sel << quoteName(field(fi).baseColumn);
                QueryResult back = m_cn->query(
                    QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(sel.join(QLatin1Char(',')), qualified(f0)),
                    {QVariant(rowid)});
                if (!back.rows.isEmpty())
                    for (int k = 0; k < g.second.size(); ++k)
                        r.values[g.second[k]] = fromStorage(back.rows.first()[k], field(g.second[k]).type);
            }
        }
        r.original = r.values;
        r.status = Row::Unchanged;
        r.pending = false;
        return;
    }

    // Modified: each table with changed fields, checked against what was read.
    for (const auto &g : groups) {
        QStringList sets;
        QVariantList params;
        for (int fi : g.second) {
            if (sameStored(r.values[fi], r.original[fi]))
                continue;
            sets << quoteName(field(fi).baseColumn) + QStringLiteral(" = ?");
            params << r.values[fi];
        }
        if (sets.isEmpty())
            continue;
        QString sql = QStringLiteral("UPDATE ") + qualified(field(g.second.first())) + QStringLiteral(" SET ") +
                      sets.join(QStringLiteral(", "));
        sql += whereFor(g.second, params, true);
        if (m_cn->execute(sql, params) == 0)
            throw DbError(ErrRowChanged,
                          QStringLiteral("Zapisa ni mogoče shraniti, ker ga je medtem spremenil drug uporabnik."));
    }
    r.original = r.values;
    r.status = Row::Unchanged;
    r.pending = false;
}


} // namespace db
