#include "Recordset.h"

#include "AdoTypes.h"
#include "DbError.h"
#include "RecordsetInternal.h"
#include "ShapeEngine.h"

#include <QDateTime>
#include <QMutex>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace db
{

using namespace detail;

Field fieldOf(const ColumnInfo &c)
{
    Field f;
    f.name = c.name;
    f.type = c.type;
    f.definedSize = c.definedSize;
    f.schema = c.schema;
    f.baseTable = c.baseTable;
    f.baseColumn = c.baseColumn;
    f.autoIncrement = c.autoIncrement;
    return f;
}

namespace
{
template <typename Values> QString relationKeyOf(const Values &values, const QList<int> &fields)
{
    QString key;
    for (int f : fields) {
        const QVariant v = toStorage(values.value(f));
        if (!v.isValid() || v.isNull())
            key += QStringLiteral("\x01N");
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                 v.typeId() == QMetaType::Int)
            key += QStringLiteral("\x01") + QString::number(v.toDouble(), 'g', 15);
        else
            key += QStringLiteral("\x01") + v.toString().toUpper();
    }
    return key;
}

// What a closed recordset holds: nothing, shared, so closing allocates nothing.
const std::shared_ptr<Recordset::Store> &emptyStore()
{
    static const std::shared_ptr<Recordset::Store> empty = std::make_shared<Recordset::Store>();
    return empty;
}
const std::shared_ptr<std::vector<Field>> &noFields()
{
    static const std::shared_ptr<std::vector<Field>> none = std::make_shared<std::vector<Field>>();
    return none;
}

// The view of the largest recent read, kept for the next one: memory of that
// size handed back to the system costs page faults every time it is taken again.
constexpr size_t kSmallestKeptView = 4096;
constexpr size_t kLargestKeptView = size_t(1) << 22;
struct SpareView {
    QMutex lock;
    std::vector<int> rows;
};
SpareView &spareView()
{
    // Never destroyed: recordsets of static objects give their views back at exit too.
    static SpareView *s = new SpareView;
    return *s;
}
// Leaves `view` empty; its memory is kept when it is larger than the kept one.
void giveView(std::vector<int> &view)
{
    if (view.capacity() >= kSmallestKeptView && view.capacity() <= kLargestKeptView) {
        SpareView &s = spareView();
        QMutexLocker guard(&s.lock);
        if (view.capacity() > s.rows.capacity()) {
            view.clear();
            view.swap(s.rows);
        }
    }
    std::vector<int>().swap(view);
}
// An empty `view` with room for n rows, from the kept memory where it has the room.
void reserveView(std::vector<int> &view, size_t n)
{
    view.clear();
    if (view.capacity() >= n)
        return;
    if (n >= kSmallestKeptView) {
        SpareView &s = spareView();
        QMutexLocker guard(&s.lock);
        if (s.rows.capacity() >= n) {
            view.swap(s.rows);
            view.clear();
        }
    }
    view.reserve(n);
}
} // namespace

QString relationKey(const QVector<QVariant> &values, const QList<int> &fields)
{
    return relationKeyOf(values, fields);
}

QString relationKey(const RowValues &values, const QList<int> &fields)
{
    return relationKeyOf(values, fields);
}

Recordset::Recordset(QObject *parent) : QObject(parent), m_store(emptyStore()), m_fields(noFields()) {}

Recordset::~Recordset()
{
    giveView(m_view);
}

void Recordset::open(const QString &source, Connection *cn, int lockType, int options,
                     const QVariantList &params)
{
    if (m_open)
        close();
    if (!cn || !cn->isOpen())
        throw DbError(ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
    m_options = options;
    m_params = params;
    const QStringView trimmed = QStringView(source).trimmed();
    if (trimmed.startsWith(QLatin1String("SHAPE"), Qt::CaseInsensitive)) {
        ShapeEngine::open(*this, source, cn, lockType);
        return;
    }
    bool isTable = options == adCmdTable || options == adCmdTableDirect ||
                   (options == adCmdUnknown && !trimmed.contains(QLatin1Char(' ')) && !trimmed.isEmpty());
    m_tableDirect = options == adCmdTableDirect;
    const QString sql = isTable ? QStringLiteral("SELECT * FROM ") + quoteName(trimmed.toString()) : source;
    openFromCells(cn->queryCells(sql, params), cn, source, lockType);
}

void Recordset::takeFields(const QList<ColumnInfo> &columns)
{
    // A statement run again reports the very same column list; its fields are made once.
    if (m_fieldsKept && !m_fieldsFrom.isEmpty() && m_fieldsFrom.isSharedWith(columns)) {
        m_fields = m_fieldsKept;
        return;
    }
    auto fields = std::make_shared<std::vector<Field>>();
    fields->reserve(size_t(columns.size()));
    for (const ColumnInfo &c : columns)
        fields->push_back(fieldOf(c));
    m_fields = std::move(fields);
    m_fieldsFrom = columns;
    m_fieldsKept = m_fields;
}

void Recordset::openFromResult(QueryResult &&result, Connection *cn, const QString &source, int lockType)
{
    m_store = std::make_shared<Store>();
    takeFields(result.columns);
    m_store->rows.resize(size_t(result.rows.size()));
    for (qsizetype i = 0; i < result.rows.size(); ++i) {
        Row &r = m_store->rows[size_t(i)];
        r.values = std::move(result.rows[i]);
        r.original.share(r.values);
    }
    finishOpen(cn, source, lockType);
}

void Recordset::openFromCells(CellResult &&result, Connection *cn, const QString &source, int lockType)
{
    m_store = std::make_shared<Store>();
    takeFields(result.columns);
    Store &st = *m_store;
    st.cells = std::move(result.table);
    st.cells.forEachRow([&](const Cell *cells) {
        Row &r = st.rows.emplace_back();
        r.values = RowValues::over(cells);
        r.original.share(r.values);
    });
    finishOpen(cn, source, lockType);
}

void Recordset::finishOpen(Connection *cn, const QString &source, int lockType)
{
    m_cn = cn;
    m_source = source;
    m_lockType = lockType;
    m_subset.reset();
    m_open = true;
    m_nameIndex.clear();
    m_exactIndex.clear();
    m_plan.reset();
    m_chapterCache.clear();
    m_editMode = adEditNone;
    m_editRow = -1;
    if (!m_index.isEmpty() && m_tableDirect)
        setIndex(m_index);
    else
        resetView();
}

void Recordset::openOver(std::shared_ptr<Store> store, std::shared_ptr<std::vector<Field>> fields,
                         std::shared_ptr<const std::vector<int>> subset, Connection *cn,
                         const QString &source, int lockType)
{
    m_store = std::move(store);
    m_fields = std::move(fields);
    m_subset = std::move(subset);
    m_cn = cn;
    m_source = source;
    m_lockType = lockType;
    m_open = true;
    m_nameIndex.clear();
    m_exactIndex.clear();
    m_plan.reset();
    m_chapterCache.clear();
    resetView();
}

void Recordset::appendField(const QString &name, int adoType, int definedSize)
{
    if (m_open)
        throw DbError(ErrNotUpdatable, QStringLiteral("Polja ni mogoče dodati odprtemu naboru."));
    Field f;
    f.name = name;
    f.type = adoType;
    f.definedSize = definedSize;
    // The field list may be shared with other recordsets (or be the empty one): this one gets its own.
    if (m_fields.use_count() > 1 || m_fields == noFields())
        m_fields = std::make_shared<std::vector<Field>>(*m_fields);
    m_fields->push_back(f);
    m_nameIndex.clear();
    m_exactIndex.clear();
    m_fieldsFrom.clear();
    m_fieldsKept.reset();
}

void Recordset::openFabricated()
{
    m_store = std::make_shared<Store>();
    m_cn = nullptr;
    m_source.clear();
    m_lockType = adLockBatchOptimistic;
    m_open = true;
    m_subset.reset();
    m_nameIndex.clear();
    m_exactIndex.clear();
    m_plan.reset();
    resetView();
}

void Recordset::close()
{
    m_open = false;
    m_store = emptyStore();
    m_fields = noFields(); // those of the last open stay in m_fieldsKept for the next one
    giveView(m_view);
    m_subset.reset();
    m_pos = -1;
    m_filter.reset();
    m_filterText.clear();
    m_sortText.clear();
    m_nameIndex.clear();
    m_exactIndex.clear();
    m_plan.reset();
    m_chapterCache.clear();
    m_editMode = adEditNone;
    m_editRow = -1;
    m_afterDelete = false;
    m_indexColumns.clear();
    m_indexFieldPos.clear();
    m_tableDirect = false;
}

int Recordset::fieldIndex(const QString &name) const
{
    // Callers mostly write a field as it was declared; that needs no case folding. A wide
    // record (a return of some 250 boxes read name by name) looks the name up in a table.
    const int count = int(m_fields->size());
    if (count <= 16) {
        for (int i = 0; i < count; ++i)
            if ((*m_fields)[size_t(i)].name == name)
                return i;
    } else {
        if (m_exactIndex.isEmpty()) {
            m_exactIndex.reserve(count);
            for (int i = count - 1; i >= 0; --i) // the first field of a name stays
                m_exactIndex.insert((*m_fields)[size_t(i)].name, i);
        }
        const auto e = m_exactIndex.constFind(name);
        if (e != m_exactIndex.constEnd())
            return e.value();
    }
    // A spelling other than the declared one (a report's "RS1.VP" for "vp") was asked before: its
    // field as found then, without folding the name again for every record.
    if (count <= 16) {
        const auto e = m_exactIndex.constFind(name);
        if (e != m_exactIndex.constEnd())
            return e.value();
    }
    if (m_nameIndex.isEmpty())
        buildNameIndex();
    auto it = m_nameIndex.constFind(name.toLower());
    if (it != m_nameIndex.constEnd()) {
        if (m_exactIndex.size() < 1024)
            m_exactIndex.insert(name, it.value());
        return it.value();
    }
    // "table.field" for a plain field name, and the reverse.
    int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        it = m_nameIndex.constFind(name.mid(dot + 1).toLower());
        if (it != m_nameIndex.constEnd())
            return it.value();
    }
    return -1;
}

int Recordset::fieldIndex(const char *name) const
{
    const size_t len = std::strlen(name);
    const bool ascii = std::all_of(name, name + len, [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
        const QLatin1StringView n(name, qsizetype(len));
        for (int i = 0, count = int(m_fields->size()); i < count; ++i) {
            const QString &f = (*m_fields)[size_t(i)].name;
            if (f.size() == n.size() && f == n)
                return i;
        }
    }
    return fieldIndex(QString::fromUtf8(name, qsizetype(len)));
}

template <typename Name> int Recordset::requireField(const Name &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(ErrUnknownField, QStringLiteral("Polje \"%1\" ne obstaja.").arg(QString(name)));
    return i;
}

void Recordset::buildNameIndex() const
{
    m_nameIndex.reserve(qsizetype(m_fields->size()));
    for (int i = 0; i < int(m_fields->size()); ++i)
        m_nameIndex.insert((*m_fields)[size_t(i)].name.toLower(), i);
}

std::unique_ptr<Recordset> Recordset::clone() const
{
    checkOpen();
    auto c = std::make_unique<Recordset>();
    c->m_options = m_options;
    c->m_params = m_params;
    c->m_tableDirect = m_tableDirect;
    c->openOver(m_store, m_fields, m_subset, m_cn, m_source, m_lockType);
    return c;
}

// ---- reading --------------------------------------------------------------

int Recordset::currentRowIndex() const
{
    if (m_pos < 0 || m_pos >= int(m_view.size()) || m_afterDelete)
        return -1;
    return m_view[size_t(m_pos)];
}

Recordset::Row &Recordset::rowAt(int storeIndex)
{
    return m_store->rows[size_t(storeIndex)];
}
const Recordset::Row &Recordset::rowAt(int storeIndex) const
{
    return m_store->rows[size_t(storeIndex)];
}

void Recordset::checkOpen() const
{
    if (!m_open)
        throw DbError(ErrClosed, QStringLiteral("Nabor zapisov ni odprt."));
}

void Recordset::checkCurrent() const
{
    checkOpen();
    if (currentRowIndex() < 0)
        throw DbError(ErrNoCurrentRecord, QStringLiteral("Trenutni zapis ne obstaja."));
}

QVariant Recordset::value(int i) const
{
    checkCurrent();
    if (i < 0 || i >= fieldCount())
        throw DbError(ErrUnknownField, QStringLiteral("Polje %1 ne obstaja.").arg(i));
    return m_store->rows[size_t(currentRowIndex())].values.value(i);
}

QVariant Recordset::value(const QString &name) const
{
    return value(requireField(name));
}

QVariant Recordset::value(const char *name) const
{
    return value(requireField(name));
}

namespace
{
QString textOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

double numberOf(const QVariant &v)
{
    bool ok = false;
    double d = v.toDouble(&ok);
    if (ok)
        return d;
    if (v.typeId() == QMetaType::QString) {
        d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? d : 0.0;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return 0.0;
}

QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString)
        return fromStorage(v, ado::adDate).toDate();
    return QDate();
}

bool flagOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString)
        return fromStorage(v, ado::adBoolean).toBool();
    return v.toDouble() != 0.0;
}
} // namespace

double Recordset::numberAt(int i) const
{
    checkCurrent();
    const RowValues &values = m_store->rows[size_t(currentRowIndex())].values;
    // A number read from the database needs no variant to be read.
    if (const Cell *c = values.cell(i)) {
        switch (c->kind) {
        case Cell::Real:
            return c->d;
        case Cell::Int:
            return double(c->i);
        case Cell::Null:
            return 0.0;
        default:
            break;
        }
    }
    return numberOf(values.value(i));
}

QString Recordset::text(const QString &name) const
{
    return textOf(value(name));
}
QString Recordset::text(const char *name) const
{
    return textOf(value(name));
}

double Recordset::number(const QString &name) const
{
    return numberAt(requireField(name));
}
double Recordset::number(const char *name) const
{
    return numberAt(requireField(name));
}

qlonglong Recordset::integer(const QString &name) const
{
    return qlonglong(std::llround(number(name)));
}
qlonglong Recordset::integer(const char *name) const
{
    return qlonglong(std::llround(number(name)));
}

Money Recordset::money(const QString &name) const
{
    return Money::fromVariant(value(name));
}
Money Recordset::money(const char *name) const
{
    return Money::fromVariant(value(name));
}

QDate Recordset::date(const QString &name) const
{
    return dateOf(value(name));
}
QDate Recordset::date(const char *name) const
{
    return dateOf(value(name));
}

bool Recordset::flag(const QString &name) const
{
    return flagOf(value(name));
}
bool Recordset::flag(const char *name) const
{
    return flagOf(value(name));
}

QVariant Recordset::originalValue(const QString &name) const
{
    checkCurrent();
    int i = fieldIndex(name);
    if (i < 0)
        throw DbError(ErrUnknownField, QStringLiteral("Polje \"%1\" ne obstaja.").arg(name));
    return m_store->rows[size_t(currentRowIndex())].original.value(i);
}

// ---- navigation -----------------------------------------------------------

// A deleted row stays current until the next move, neither before the first nor after the last.
bool Recordset::bof() const
{
    return !m_afterDelete && (m_view.empty() || m_pos < 0);
}
bool Recordset::eof() const
{
    return !m_afterDelete && (m_view.empty() || m_pos >= int(m_view.size()));
}

void Recordset::emitMove(int reason)
{
    if (!m_quiet)
        emit moveComplete(reason);
}

void Recordset::emitDataChanged()
{
    if (!m_quiet)
        emit dataChanged();
}

void Recordset::saveEdit()
{
    if (m_editMode != adEditNone)
        update(); // leaving an edited row saves it
}

void Recordset::setCurrent(int viewPos, int reason)
{
    saveEdit();
    place(viewPos, reason);
}

void Recordset::place(int viewPos, int reason)
{
    m_afterDelete = false;
    m_pos = viewPos;
    emitMove(reason);
}

void Recordset::moveFirst()
{
    checkOpen();
    saveEdit();
    setCurrent(0, adRsnMoveFirst);
}

void Recordset::moveLast()
{
    checkOpen();
    saveEdit();
    setCurrent(m_view.empty() ? 0 : int(m_view.size()) - 1, adRsnMoveLast);
}

void Recordset::moveNext()
{
    if (eof())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("Konec nabora zapisov je že dosežen."));
    // Saving may move an edited row to its place in index order; the next row is counted from there.
    saveEdit();
    // After a delete the row that took the deleted one's place is next.
    int next = m_afterDelete ? m_pos : m_pos + 1;
    setCurrent(std::min(next, int(m_view.size())), adRsnMoveNext);
}

void Recordset::movePrevious()
{
    if (bof())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("Začetek nabora zapisov je že dosežen."));
    saveEdit();
    setCurrent(std::max(m_pos - 1, -1), adRsnMovePrevious);
}

void Recordset::move(int n)
{
    saveEdit();
    int target = m_pos + n;
    if (target < -1)
        target = -1;
    if (target > int(m_view.size()))
        target = int(m_view.size());
    setCurrent(target);
}

int Recordset::absolutePosition() const
{
    if (m_view.empty())
        return adPosUnknown;
    if (m_pos < 0)
        return adPosBOF;
    if (m_pos >= int(m_view.size()))
        return adPosEOF;
    return m_pos + 1;
}

void Recordset::setAbsolutePosition(int pos)
{
    if (pos < 1 || pos > int(m_view.size()))
        throw DbError(ErrNoCurrentRecord, QStringLiteral("Zapis %1 ne obstaja.").arg(pos));
    saveEdit();
    setCurrent(pos - 1);
}

Bookmark Recordset::bookmark() const
{
    checkCurrent();
    return currentRowIndex();
}

void Recordset::setBookmark(Bookmark b)
{
    saveEdit();
    auto it = std::find(m_view.begin(), m_view.end(), b);
    if (it == m_view.end())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("Zaznamek ne kaže na zapis v naboru."));
    setCurrent(int(it - m_view.begin()));
}

bool Recordset::supports(int option) const
{
    switch (option) {
    case adSeek:
    case adIndex:
        return m_tableDirect && m_cn && m_cn->backend() == Connection::Backend::Sqlite;
    case adAddNew:
    case adDelete:
    case adUpdate:
    case adUpdateBatch:
        return m_lockType != adLockReadOnly;
    default:
        return true;
    }
}

// ---- view: filter, sort, index ---------------------------------------------

namespace
{
// Criteria read and bound to the fields of a recordset; `badText` when the reading tells no reason.
ado::Criteria boundCriteria(const Recordset &rs, const QString &criteria, const QString &badText)
{
    QString err;
    auto c = ado::Criteria::parse(criteria, &err);
    if (!c)
        throw DbError(ErrBadCriteria, err.isEmpty() ? badText : err);
    if (!c->bind(RowAdapter(rs, nullptr), &err))
        throw DbError(ErrBadCriteria, err);
    return std::move(*c);
}
} // namespace

void Recordset::resetView(int reason)
{
    auto include = [&](int i) {
        const Row &r = m_store->rows[size_t(i)];
        if (r.status == Row::Deleted)
            return;
        if (m_filter) {
            RowAdapter a(*this, &r);
            if (!m_filter->matches(a))
                return;
        }
        m_view.push_back(i);
    };
    if (m_subset) {
        reserveView(m_view, m_subset->size());
        for (int i : *m_subset)
            include(i);
    } else if (!m_filter) {
        // Every row but the deleted ones, in store order.
        const auto &rows = m_store->rows;
        reserveView(m_view, rows.size());
        int i = 0;
        for (const Row &r : rows) {
            if (r.status != Row::Deleted)
                m_view.push_back(i);
            ++i;
        }
    } else {
        reserveView(m_view, m_store->rows.size());
        for (int i = 0; i < int(m_store->rows.size()); ++i)
            include(i);
    }
    if (!m_sortText.isEmpty()) {
        auto keys = ado::parseSort(m_sortText);
        if (keys) {
            std::vector<std::pair<int, bool>> cols;
            for (const auto &k : *keys) {
                int fi = fieldIndex(k.field);
                if (fi >= 0)
                    cols.push_back({fi, k.descending});
            }
            std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
                const Row &ra = m_store->rows[size_t(a)];
                const Row &rb = m_store->rows[size_t(b)];
                for (const auto &c : cols) {
                    int cmp = ado::compareValues(ra.values[c.first], rb.values[c.first], field(c.first).type);
                    if (cmp != 0)
                        return c.second ? cmp > 0 : cmp < 0;
                }
                return false;
            });
        }
    } else if (!m_indexFieldPos.empty()) {
        applyIndexOrder();
    }
    m_afterDelete = false;
    m_pos = 0;
    emitDataChanged();
    emitMove(reason);
}

bool Recordset::indexLess(int a, int b) const
{
    const Row &ra = m_store->rows[size_t(a)];
    const Row &rb = m_store->rows[size_t(b)];
    for (int fi : m_indexFieldPos) {
        int cmp = ado::compareValues(ra.values[fi], rb.values[fi], field(fi).type);
        if (cmp != 0)
            return cmp < 0;
    }
    return false;
}

void Recordset::applyIndexOrder()
{
    std::stable_sort(m_view.begin(), m_view.end(), [this](int a, int b) { return indexLess(a, b); });
}

void Recordset::setFilter(const QString &criteria)
{
    if (criteria.trimmed().isEmpty() || criteria.trimmed() == QLatin1String("0")) {
        saveEdit();
        m_filter.reset();
        m_filterText.clear();
    } else {
        ado::Criteria c = boundCriteria(*this, criteria, QStringLiteral("Napačen pogoj filtra."));
        saveEdit(); // a row being edited is saved first, as a move saves it
        m_filter = std::move(c);
        m_filterText = criteria;
    }
    if (m_open)
        resetView();
}

void Recordset::setSort(const QString &sort)
{
    if (!sort.trimmed().isEmpty()) {
        QString err;
        auto keys = ado::parseSort(sort, &err);
        if (!keys)
            throw DbError(ErrBadCriteria, err);
        for (const auto &k : *keys)
            if (fieldIndex(k.field) < 0)
                throw DbError(ErrUnknownField, QStringLiteral("Polje \"%1\" ne obstaja.").arg(k.field));
    }
    saveEdit();
    m_sortText = sort.trimmed();
    if (m_open)
        resetView();
}

void Recordset::setIndex(const QString &index)
{
    if (m_open)
        saveEdit();
    m_index = index;
    if (!m_open)
        return;
    m_indexColumns.clear();
    m_indexFieldPos.clear();
    if (index.isEmpty()) {
        resetView();
        return;
    }
    if (!m_cn)
        throw DbError(ErrUnknownField, QStringLiteral("Nabor nima indeksov."));
    QString table = m_source.trimmed();
    table.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    m_indexColumns = m_cn->indexColumns(table, index);
    for (const QString &c : m_indexColumns) {
        int fi = fieldIndex(c);
        if (fi < 0)
            throw DbError(ErrUnknownField, QStringLiteral("Polje \"%1\" ne obstaja.").arg(c));
        m_indexFieldPos.push_back(fi);
    }
    resetView();
}

bool Recordset::seek(const QVariantList &keys)
{
    if (!supports(adSeek) || m_indexFieldPos.empty())
        throw DbError(ErrNotUpdatable, QStringLiteral("Nabor ne podpira iskanja po indeksu."));
    saveEdit();
    const int n = std::min<int>(int(keys.size()), int(m_indexFieldPos.size()));
    auto cmpRow = [&](int storeRow) {
        const Row &r = m_store->rows[size_t(storeRow)];
        for (int k = 0; k < n; ++k) {
            int fi = m_indexFieldPos[size_t(k)];
            int c = ado::compareValues(r.values[fi], coerce(keys[k], field(fi).type), field(fi).type);
            if (c != 0)
                return c;
        }
        return 0;
    };
    // The view is in index order (no Sort set), so the first equal entry is a lower bound.
    auto it = std::lower_bound(m_view.begin(), m_view.end(), 0,
                               [&](int storeRow, int) { return cmpRow(storeRow) < 0; });
    if (it != m_view.end() && cmpRow(*it) == 0) {
        place(int(it - m_view.begin()), adRsnMove);
        return true;
    }
    place(int(m_view.size()), adRsnMove);
    return false;
}

bool Recordset::find(const QString &criteria, int skipRecords, int direction, int start)
{
    const ado::Criteria c = boundCriteria(*this, criteria, QStringLiteral("Napačen iskalni pogoj."));
    saveEdit();
    int pos = m_pos;
    if (start >= 0) {
        auto it = std::find(m_view.begin(), m_view.end(), start);
        if (it == m_view.end())
            throw DbError(ErrNoCurrentRecord, QStringLiteral("Zaznamek ne kaže na zapis v naboru."));
        pos = int(it - m_view.begin());
    }
    if (m_afterDelete && direction == adSearchForward)
        pos -= 1; // the row after a deleted one is the first candidate with skip 1
    pos += direction == adSearchBackward ? -skipRecords : skipRecords;
    RowAdapter a(*this, nullptr);
    const int size = int(m_view.size());
    if (direction == adSearchBackward) {
        for (int p = std::min(pos, size - 1); p >= 0; --p) {
            a.setRow(&m_store->rows[size_t(m_view[size_t(p)])]);
            if (c.matches(a)) {
                place(p, adRsnMove);
                return true;
            }
        }
        place(-1, adRsnMove);
        return false;
    }
    for (int p = std::max(pos, 0); p < size; ++p) {
        a.setRow(&m_store->rows[size_t(m_view[size_t(p)])]);
        if (c.matches(a)) {
            place(p, adRsnMove);
            return true;
        }
    }
    place(size, adRsnMove);
    return false;
}

void Recordset::requery()
{
    checkOpen();
    // Reading again would drop the edit; it has to be saved or cancelled first.
    if (m_editMode != adEditNone)
        throw DbError(
            ErrEditPending,
            QStringLiteral("Zapis se ureja: pred ponovnim branjem ga shranite ali prekličite spremembe."));
    if (!m_cn)
        return;
    const QString filter = m_filterText;
    const QString sort = m_sortText;
    const QString src = m_source;
    Connection *cn = m_cn;
    const int lt = m_lockType;
    const int opts = m_options;
    const QVariantList params = m_params;
    const QString index = m_index;
    // Listeners hear of the new rows once, when filter and order are back.
    ++m_quiet;
    try {
        open(src, cn, lt, opts, params);
        if (!index.isEmpty() && opts == adCmdTableDirect && m_indexFieldPos.empty())
            setIndex(index);
        if (!filter.isEmpty())
            setFilter(filter);
        if (!sort.isEmpty())
            setSort(sort);
    } catch (...) {
        --m_quiet;
        throw;
    }
    --m_quiet;
    emitDataChanged();
    emitMove(adRsnRequery);
}

Recordset *Recordset::chapter(const QString &name)
{
    checkCurrent();
    const int fi = fieldIndex(name);
    if (fi < 0)
        throw DbError(ErrUnknownField, QStringLiteral("Polje \"%1\" ne obstaja.").arg(name));
    const Store::Chapter *ch = nullptr;
    for (const auto &c : m_store->chapters)
        if (c.field == fi)
            ch = &c;
    if (!ch)
        throw DbError(ErrUnknownField, QStringLiteral("Polje \"%1\" ni poglavje.").arg(name));
    const int row = currentRowIndex();
    const quint64 cacheKey = (quint64(quint32(row)) << 16) | quint64(fi);
    auto it = m_chapterCache.find(cacheKey);
    if (it != m_chapterCache.end())
        return it.value().get();
    const QString key = relationKey(m_store->rows[size_t(row)].values, ch->parentKeyFields);
    auto subset = std::make_shared<std::vector<int>>(ch->groups.value(key));
    auto child = std::make_shared<Recordset>();
    child->openOver(ch->child, ch->childFields, subset, ch->cn, ch->source, ch->lockType);
    m_chapterCache.insert(cacheKey, child);
    return child.get();
}

} // namespace db
