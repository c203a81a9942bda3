#include "Recordset.h"

#include "Connection.h"
#include "DbError.h"
#include "RecordsetInternal.h"
#include "text/zubs_text.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

// Editing a recordset and writing its rows back to their tables.

namespace db
{

using namespace detail;

// ---- editing --------------------------------------------------------------

namespace
{
// Back to the values as read; a new row read nothing, so all its fields are Null.
void restoreOriginal(Recordset::Row &r)
{
    if (r.original.size() == r.values.size())
        r.values.share(r.original);
    else
        r.values = QVector<QVariant>(r.values.size());
}

using BindRef = Connection::BindRef;

// Value i of a row where it lies: no variant is made for a cell.
BindRef refOf(const RowValues &values, int i)
{
    BindRef b;
    b.variant = values.peek(i, b.cell);
    return b;
}

bool isNullRef(const BindRef &b)
{
    if (b.variant) {
        // The kinds a row holds are Null only as a typed Null; others ask the variant.
        switch (typeIdOf(*b.variant)) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Bool:
        case QMetaType::QString:
        case QMetaType::QDate:
            return b.variant->data_ptr().is_null;
        default:
            return zubs::isNullValue(*b.variant);
        }
    }
    return b.cell.kind == Cell::Null || (b.cell.kind == Cell::Other && zubs::isNullValue(*b.cell.v));
}

// sameStored of a value and what was read, the read cell compared as it is where it can be.
bool sameAsRead(const QVariant &a, const BindRef &b)
{
    if (b.variant)
        return sameStored(a, *b.variant);
    const Cell &c = b.cell;
    switch (c.kind) {
    case Cell::Real:
        if (typeIdOf(a) == QMetaType::Double)
            return *static_cast<const double *>(a.constData()) == c.d;
        break;
    case Cell::Int:
        if (typeIdOf(a) == QMetaType::LongLong)
            return *static_cast<const qlonglong *>(a.constData()) == c.i;
        break;
    case Cell::Text:
        if (typeIdOf(a) == QMetaType::QString)
            return *static_cast<const QString *>(a.constData()) == *c.s;
        break;
    case Cell::Bool:
        if (typeIdOf(a) == QMetaType::Bool)
            return *static_cast<const bool *>(a.constData()) == (c.i != 0);
        break;
    case Cell::Date:
        if (typeIdOf(a) == QMetaType::QDate)
            return static_cast<const QDate *>(a.constData())->toJulianDay() == c.i;
        break;
    case Cell::Other:
        return sameStored(a, *c.v);
    default:
        break;
    }
    return sameStored(a, c.toVariant());
}

// Whether field i of a row was set to something else than was read.
bool differsFromRead(const Recordset::Row &r, int i)
{
    const BindRef now = refOf(r.values, i);
    const BindRef read = refOf(r.original, i);
    if (now.variant)
        return !sameAsRead(*now.variant, read);
    return !sameAsRead(now.cell.toVariant(), read);
}
} // namespace

int Recordset::editMode() const
{
    return m_editMode;
}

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
    int current = currentRowIndex();
    // An edit of another row than the one pending is never mixed into it.
    if (m_editMode != adEditNone && m_editRow != current) {
        saveEdit();
        current = currentRowIndex();
    }
    Row &r = m_store->rows[size_t(current)];
    if (m_editMode == adEditNone) {
        m_editMode = adEditInProgress;
        m_editRow = current;
    }
    QVariant &slot = r.values.ref(i);
    const int type = field(i).type;
    if (coercesAsIs(v, type))
        slot = v;
    else
        slot = coerce(v, type);
    r.changed.set(i);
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
    saveEdit();
    // A cancelled AddNew goes back where it started.
    m_beforeAddRow = currentRowIndex();
    m_beforeAddPos = m_pos;
    Row r;
    r.values = QVector<QVariant>(fieldCount()); // a new row has no values read: `original` stays empty
    r.status = Row::New;
    m_store->rows.push_back(std::move(r));
    const int idx = int(m_store->rows.size()) - 1;
    m_view.push_back(idx);
    m_afterDelete = false;
    m_pos = int(m_view.size()) - 1;
    m_editMode = adEditAdd;
    m_editRow = idx;
    emitDataChanged();
    emitMove(adRsnAddNew);
}

void Recordset::update()
{
    if (m_editMode == adEditNone)
        return;
    const int idx = m_editRow;
    Row &r = m_store->rows[size_t(idx)];
    // Only fields that were set can differ from what was read.
    FieldFlags written;
    bool told = false;
    if (r.status == Row::Unchanged) {
        told = true;
        for (int i = 0; i < fieldCount(); ++i)
            if (r.changed.test(i) && differsFromRead(r, i)) {
                written.set(i);
                r.status = Row::Modified;
            }
    }
    if (r.status == Row::Unchanged) {
        r.changed.clear();
        m_editMode = adEditNone;
        m_editRow = -1;
        return;
    }
    if (m_lockType == adLockBatchOptimistic || !m_cn) {
        r.pending = true;
        if (!m_cn) { // fabricated rows live only here
            r.original.share(r.values);
            r.changed.clear();
            r.status = Row::Unchanged;
            r.pending = false;
        }
        m_editMode = adEditNone;
        m_editRow = -1;
        emitDataChanged();
        return;
    }
    writeRow(idx, told ? &written : nullptr); // throws and stays in edit mode when the database refuses
    m_editMode = adEditNone;
    m_editRow = -1;
    keepIndexOrder(idx);
    emitDataChanged();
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
    int reason = adRsnUndoUpdate;
    if (m_editMode == adEditAdd && r.status == Row::New) {
        r.status = Row::Deleted;
        auto it = std::find(m_view.begin(), m_view.end(), idx);
        if (it != m_view.end())
            m_view.erase(it);
        // Back to the row that was current before AddNew, or to where the cursor stood.
        auto was =
            m_beforeAddRow >= 0 ? std::find(m_view.begin(), m_view.end(), m_beforeAddRow) : m_view.end();
        if (was != m_view.end())
            m_pos = int(was - m_view.begin());
        else
            m_pos = std::clamp(m_beforeAddPos, -1, int(m_view.size()));
        m_afterDelete = false;
        reason = adRsnUndoAddNew;
    } else {
        restoreOriginal(r);
        if (!r.pending) {
            r.status = Row::Unchanged;
            r.changed.clear();
        }
    }
    m_editMode = adEditNone;
    m_editRow = -1;
    emitDataChanged();
    emitMove(reason);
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
        restoreOriginal(r);
        if (!r.pending)
            r.changed.clear();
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
    emitDataChanged();
}

void Recordset::updateBatch()
{
    saveEdit();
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
    try {
        vTransakciji(*m_cn, [&] {
            for (int i : pending)
                writeRow(i);
        });
    } catch (...) {
        for (size_t k = 0; k < pending.size(); ++k)
            m_store->rows[size_t(pending[k])] = saved[k];
        throw;
    }
    emitDataChanged();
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
            restoreOriginal(r);
            r.changed.clear();
            r.status = Row::Unchanged;
        }
    }
    resetView(adRsnUndoUpdate);
}

// ---- writing back -------------------------------------------------------------

namespace
{

using zubs::isNullValue;

// Shape of one field in a write: bit 0 written, bit 1 compared in WHERE, bit 2 compared as Null.
enum : char { InSet = 1, InWhere = 2, WhereNull = 4 };

// The shape of one write: its kind, then one byte per field of the table.
class Shape
{
public:
    explicit Shape(qsizetype n) : m_bytes(n) { std::fill(m_bytes.begin(), m_bytes.end(), '\0'); }
    char &operator[](qsizetype i) { return m_bytes[i]; }
    char operator[](qsizetype i) const { return m_bytes[i]; }
    // A key over the bytes without copying them; copied when a statement is kept under it.
    QByteArray view() const { return QByteArray::fromRawData(m_bytes.constData(), m_bytes.size()); }

private:
    QVarLengthArray<char, 64> m_bytes;
};

// A written value as reading it back would give it, where that is plain; false
// when only the database can tell (a text in a number field, say).
bool storedForm(QVariant &v, int type)
{
    switch (typeIdOf(v)) {
    case QMetaType::Double:
        if (type == ado::adCurrency)
            v = QVariant(std::round(v.toDouble() * 10000.0) / 10000.0);
        else if (ado::isTextType(type))
            return false;
        else if (type == ado::adInteger || type == ado::adSmallInt || type == ado::adBigInt)
            return false;
        return true;
    case QMetaType::LongLong:
    case QMetaType::Int:
        if (type == ado::adDouble || type == ado::adSingle || type == ado::adNumeric ||
            type == ado::adCurrency)
            v = QVariant(v.toDouble());
        else if (type == ado::adInteger || type == ado::adSmallInt || type == ado::adBigInt || type == 0)
            v = QVariant(v.toLongLong());
        else
            return false;
        return true;
    case QMetaType::Bool:
        return type == ado::adBoolean;
    case QMetaType::QDate:
        return ado::isDateType(type);
    case QMetaType::QString:
        return ado::isTextType(type) || type == 0;
    default:
        return false;
    }
}

} // namespace

detail::WritePlan &Recordset::writePlan()
{
    if (m_plan)
        return *m_plan;
    auto plan = std::make_shared<WritePlan>();
    // Fields grouped by the table they come from.
    QStringList keys;
    for (int i = 0; i < fieldCount(); ++i) {
        const Field &f = field(i);
        if (f.baseTable.isEmpty() || f.type == ado::adChapter)
            continue;
        const QString key = f.schema.toLower() + QLatin1Char('.') + f.baseTable.toLower();
        const int at = int(keys.indexOf(key));
        if (at >= 0) {
            plan->tables[size_t(at)].fields.append(i);
            continue;
        }
        keys << key;
        WritePlan::Table t;
        t.name = qualified(f);
        t.fields.append(i);
        plan->tables.push_back(std::move(t));
    }
    for (WritePlan::Table &t : plan->tables) {
        const Field &f0 = field(t.fields.first());
        // The row's place in its table: its primary key, else all the values it was read with.
        QStringList keyCols;
        try {
            keyCols = m_cn->indexColumns(f0.baseTable, QStringLiteral("PrimaryKey"));
        } catch (const DbError &) {
        }
        for (const QString &kc : keyCols) {
            int found = -1;
            for (int fi : t.fields)
                if (field(fi).baseColumn.compare(kc, Qt::CaseInsensitive) == 0)
                    found = fi;
            if (found < 0) {
                t.keyFields.clear();
                break;
            }
            t.keyFields.append(found);
        }
        t.hasDefault.resize(t.fields.size());
        if (m_cn->backend() != Connection::Backend::Sqlite)
            continue;
        // Values the database fills in for fields left out become visible, as after a re-read.
        QueryResult cols = m_cn->query(
            QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE dflt_value IS NOT NULL"),
            {f0.baseTable, f0.schema.isEmpty() ? QStringLiteral("main") : f0.schema});
        QStringList sel;
        for (int k = 0; k < t.fields.size(); ++k) {
            const QString &col = field(t.fields[k]).baseColumn;
            sel << quoteName(col);
            for (const auto &row : cols.rows)
                if (row.value(0).toString().compare(col, Qt::CaseInsensitive) == 0)
                    t.hasDefault.setBit(k);
        }
        t.rereadSql =
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(sel.join(QLatin1Char(',')), t.name);
    }
    m_plan = std::move(plan);
    return *m_plan;
}

namespace
{

// The statement for one shape of write, built the first time it occurs.
Connection::Kept &statementFor(WritePlan::Table &t, const Recordset &rs, char op, const Shape &shape)
{
    const QByteArray key = shape.view();
    if (t.lastUsed < t.statements.size() && t.statements[t.lastUsed].shape == key)
        return t.statements[t.lastUsed].statement;
    for (size_t k = 0; k < t.statements.size(); ++k)
        if (t.statements[k].shape == key) {
            t.lastUsed = k;
            return t.statements[k].statement;
        }
    QString sql;
    if (op == 'I') {
        QStringList cols, marks;
        for (int k = 0; k < t.fields.size(); ++k)
            if (shape[k + 1] & InSet) {
                cols << quoteName(rs.field(t.fields[k]).baseColumn);
                marks << QStringLiteral("?");
            }
        sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t.name)
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(t.name, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        QStringList sets, conds;
        for (int k = 0; k < t.fields.size(); ++k) {
            const Field &f = rs.field(t.fields[k]);
            const char bits = shape[k + 1];
            if (bits & InSet)
                sets << quoteName(f.baseColumn) + QStringLiteral(" = ?");
            if (!(bits & InWhere))
                continue;
            if (bits & WhereNull)
                conds << QStringLiteral("%1 IS NULL").arg(quoteName(f.baseColumn));
            else if (f.type == ado::adCurrency || f.type == ado::adDouble)
                conds << QStringLiteral("abs(%1 - ?) < 0.00005").arg(quoteName(f.baseColumn));
            else
                conds << QStringLiteral("%1 = ?").arg(quoteName(f.baseColumn));
        }
        // A table without a key: the server writes the first row with the read values (TOP (1)),
        // where SQLite names it by its rowid.
        const bool server =
            t.keyFields.isEmpty() && rs.activeConnection() && rs.activeConnection()->isSqlServer();
        const QString top = server ? QStringLiteral("TOP (1) ") : QString();
        sql = op == 'U' ? QStringLiteral("UPDATE ") + top + t.name + QStringLiteral(" SET ") +
                              sets.join(QStringLiteral(", "))
                        : QStringLiteral("DELETE ") + top + QStringLiteral("FROM ") + t.name;
        if (!t.keyFields.isEmpty() || server)
            sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        else
            sql += QStringLiteral(" WHERE rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
                       .arg(t.name, conds.join(QStringLiteral(" AND ")));
    }
    if (t.statements.size() >= 64)
        t.statements.clear();
    t.statements.push_back({QByteArray(key.constData(), key.size()), Connection::Kept(sql)});
    t.lastUsed = t.statements.size() - 1;
    return t.statements.back().statement;
}

} // namespace

void Recordset::writeRow(int storeIndex, const FieldFlags *written)
{
    if (!m_cn || !m_cn->isOpen())
        throw DbError(ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
    WritePlan &plan = writePlan();
    if (plan.tables.empty())
        throw DbError(ErrNotUpdatable,
                      QStringLiteral("Nabora zapisov ni mogoče posodobiti: ni osnovne tabele."));
    Row &r = m_store->rows[size_t(storeIndex)];
    // The values bound to one statement, where they lie in the row.
    using Binds = QVarLengthArray<BindRef, 32>;

    // The WHERE part of a field: by key (plus, when checking, the changed fields), else by every read value.
    auto whereBits = [&](const WritePlan::Table &t, int k, bool written, bool optimistic) -> char {
        const int fi = t.fields[k];
        const bool inWhere = !t.keyFields.isEmpty() ? (t.keyFields.contains(fi) || (optimistic && written))
                                                    : (optimistic || field(fi).type != ado::adLongVarWChar);
        if (!inWhere)
            return 0;
        return isNullRef(refOf(r.original, fi)) ? char(InWhere | WhereNull) : char(InWhere);
    };
    auto whereParams = [&](const WritePlan::Table &t, const Shape &shape, Binds &binds) {
        for (int k = 0; k < t.fields.size(); ++k)
            if ((shape[k + 1] & (InWhere | WhereNull)) == InWhere)
                binds.append(refOf(r.original, t.fields[k]));
    };

    if (r.status == Row::Deleted) {
        WritePlan::Table &t = plan.tables.front();
        Shape shape(t.fields.size() + 1);
        shape[0] = 'D';
        for (int k = 0; k < t.fields.size(); ++k)
            shape[k + 1] = whereBits(t, k, false, false);
        Binds binds;
        whereParams(t, shape, binds);
        if (m_cn->execute(statementFor(t, *this, 'D', shape), binds.constData(), int(binds.size())) == 0)
            throw DbError(
                ErrRowChanged,
                QStringLiteral(
                    "Zapisa ni mogoče izbrisati, ker ga je medtem spremenil ali izbrisal drug uporabnik."));
        r.pending = false;
        return;
    }

    if (r.status == Row::New) {
        for (WritePlan::Table &t : plan.tables) {
            Shape shape(t.fields.size() + 1);
            shape[0] = 'I';
            Binds binds;
            int autoField = -1;
            bool reread = false;
            for (int k = 0; k < t.fields.size(); ++k) {
                const int fi = t.fields[k];
                const BindRef v = refOf(r.values, fi);
                if (isNullRef(v)) {
                    if (field(fi).autoIncrement)
                        autoField = fi;
                    else if (t.hasDefault.testBit(k))
                        reread = true;
                    continue;
                }
                shape[k + 1] = InSet;
                binds.append(v);
            }
            if (binds.isEmpty() && plan.tables.size() > 1)
                continue;
            m_cn->execute(statementFor(t, *this, 'I', shape), binds.constData(), int(binds.size()));
            const qint64 rowid = m_cn->lastInsertId();
            if (autoField >= 0)
                r.values.ref(autoField) = QVariant(qlonglong(rowid));
            if (m_cn->backend() != Connection::Backend::Sqlite)
                continue;
            // What was written is known; only what the database adds or converts is read back.
            for (int k = 0; k < t.fields.size() && !reread; ++k)
                if (shape[k + 1] & InSet)
                    reread = !storedForm(r.values.ref(t.fields[k]), field(t.fields[k]).type);
            if (!reread)
                continue;
            QueryResult back = m_cn->query(t.rereadSql, {QVariant(rowid)});
            if (!back.rows.isEmpty())
                for (int k = 0; k < t.fields.size(); ++k)
                    r.values.ref(t.fields[k]) = fromStorage(back.rows.first()[k], field(t.fields[k]).type);
        }
        // The row keeps the list it was filled in: moving it into cells of the
        // store would save memory at a cost the next insert would wait for.
        r.original.share(r.values);
        r.changed.clear();
        r.status = Row::Unchanged;
        r.pending = false;
        return;
    }

    // Modified: each table with changed fields, checked against what was read.
    for (WritePlan::Table &t : plan.tables) {
        Shape shape(t.fields.size() + 1);
        shape[0] = 'U';
        Binds binds;
        for (int k = 0; k < t.fields.size(); ++k) {
            const int fi = t.fields[k];
            if (written ? written->test(fi) : (r.changed.test(fi) && differsFromRead(r, fi))) {
                shape[k + 1] = InSet;
                binds.append(refOf(r.values, fi));
            }
        }
        if (binds.isEmpty())
            continue;
        for (int k = 0; k < t.fields.size(); ++k)
            shape[k + 1] = char(shape[k + 1] | whereBits(t, k, shape[k + 1] & InSet, true));
        whereParams(t, shape, binds);
        if (m_cn->execute(statementFor(t, *this, 'U', shape), binds.constData(), int(binds.size())) == 0)
            throw DbError(
                ErrRowChanged,
                QStringLiteral("Zapisa ni mogoče shraniti, ker ga je medtem spremenil drug uporabnik."));
    }
    r.original.assign(r.values);
    r.changed.clear();
    r.status = Row::Unchanged;
    r.pending = false;
}

} // namespace db
