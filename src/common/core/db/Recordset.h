#pragma once
// The rows of a query held in memory with a current row, as every window of
// the program walks, finds, filters, edits and writes back its data. Edits go
// to the base table by its key, with the optimistic check that the row was not
// changed by someone else in the meantime.

#include "Connection.h"
#include "Criteria.h"
#include "Money.h"

#include <QAtomicInt>
#include <QBitArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace db
{

class ShapeEngine;

enum LockType { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum CommandType { adCmdText = 1, adCmdTable = 2, adCmdUnknown = 8, adCmdTableDirect = 512 };
enum EditMode { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum SearchDirection { adSearchForward = 1, adSearchBackward = -1 };
enum Position { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
// Why the current row changed, as MoveComplete handlers are told.
enum EventReason {
    adRsnAddNew = 1,
    adRsnDelete = 2,
    adRsnUpdate = 3,
    adRsnUndoUpdate = 4,
    adRsnUndoAddNew = 5,
    adRsnUndoDelete = 6,
    adRsnRequery = 7,
    adRsnResynch = 8,
    adRsnClose = 9,
    adRsnMove = 10,
    adRsnFirstChange = 11,
    adRsnMoveFirst = 12,
    adRsnMoveNext = 13,
    adRsnMovePrevious = 14,
    adRsnMoveLast = 15,
};
// Requery, and other operations that need a settled row, refused while an edit is pending.
constexpr int ErrEditPending = 3219;
enum CursorOption {
    adSeek = 0x400000,
    adIndex = 0x800000,
    adBookmark = 0x2000,
    adAddNew = 0x1000400,
    adDelete = 0x1000800,
    adUpdate = 0x1008000,
    adFind = 0x80000,
    adUpdateBatch = 0x10000
};

struct Field {
    QString name;
    int type = 0; // ado::DataType
    int definedSize = 0;
    QString schema;
    QString baseTable;
    QString baseColumn;
    bool autoIncrement = false;
};

// The field of a result column.
Field fieldOf(const ColumnInfo &c);

using Bookmark = int;

// A set of field positions; the first 64 need no allocation.
class FieldFlags
{
public:
    FieldFlags() = default;
    FieldFlags(const FieldFlags &o) : m_low(o.m_low), m_high(o.m_high ? new QBitArray(*o.m_high) : nullptr) {}
    FieldFlags(FieldFlags &&o) noexcept = default;
    FieldFlags &operator=(const FieldFlags &o)
    {
        if (this != &o) {
            m_low = o.m_low;
            m_high.reset(o.m_high ? new QBitArray(*o.m_high) : nullptr);
        }
        return *this;
    }
    FieldFlags &operator=(FieldFlags &&o) noexcept = default;
    void set(int i)
    {
        if (i < 64) {
            m_low |= quint64(1) << i;
            return;
        }
        if (!m_high)
            m_high = std::make_unique<QBitArray>();
        if (m_high->size() <= i - 64)
            m_high->resize(i - 63);
        m_high->setBit(i - 64);
    }
    bool test(int i) const
    {
        return i < 64 ? ((m_low >> i) & 1) != 0
                      : (m_high && i - 64 < m_high->size() && m_high->testBit(i - 64));
    }
    void clear()
    {
        m_low = 0;
        m_high.reset();
    }

private:
    quint64 m_low = 0;
    // Wide recordsets only; a row of the usual width keeps one word.
    std::unique_ptr<QBitArray> m_high;
};

// The values of one row: the cells it was read with, kept where the read put
// them, until the row is edited or built by hand; then a list of its own,
// shared between copies until one of them changes it. One word per row: a
// large recordset keeps little beside its cells. A copy never points into the
// cells, so it stays good whatever becomes of the recordset.
class RowValues
{
public:
    RowValues() = default;
    RowValues(const QVector<QVariant> &v) : m_p(v.isEmpty() ? 0 : ownOf(new Own{1, v})) {}
    RowValues(QVector<QVariant> &&v) : m_p(v.isEmpty() ? 0 : ownOf(new Own{1, std::move(v)})) {}
    RowValues(const RowValues &o) : m_p(0)
    {
        if (o.isCells())
            m_p = ownOf(new Own{1, o.toVector()});
        else
            share(o);
    }
    RowValues(RowValues &&o) noexcept : m_p(std::exchange(o.m_p, 0)) {}
    ~RowValues() { drop(); }
    RowValues &operator=(const RowValues &o)
    {
        if (this != &o)
            *this = RowValues(o);
        return *this;
    }
    RowValues &operator=(RowValues &&o) noexcept
    {
        if (this != &o) {
            drop();
            m_p = std::exchange(o.m_p, 0);
        }
        return *this;
    }
    RowValues &operator=(QVector<QVariant> v) { return *this = RowValues(std::move(v)); }
    // Values read into a cell table that outlives this row (a recordset's store);
    // the table keeps the row's width in the cell before them.
    static RowValues over(const Cell *cells)
    {
        RowValues r;
        r.m_p = reinterpret_cast<quintptr>(cells);
        return r;
    }
    // Becomes equal to `o`. Where each holds a list of its own alone, the values
    // are copied into this one, so `o` keeps its list for its next change and
    // neither allocates; else as share().
    void assign(const RowValues &o)
    {
        Own *mine = own(), *theirs = o.own();
        if (mine && theirs && mine != theirs && mine->ref.loadRelaxed() == 1 &&
            theirs->ref.loadRelaxed() == 1 && mine->v.size() == theirs->v.size()) {
            QVariant *to = mine->v.data();
            const QVariant *from = theirs->v.constData();
            for (qsizetype i = 0, n = mine->v.size(); i < n; ++i)
                if (!identical(to[i], from[i]))
                    to[i] = from[i];
            return;
        }
        share(o);
    }
    // The same values without a copy; cells stay shared with `o`'s table.
    void share(const RowValues &o)
    {
        if (this == &o)
            return;
        if (Own *w = o.own())
            w->ref.ref();
        drop();
        m_p = o.m_p;
    }

    int size() const
    {
        if (isCells())
            return int(cells()[-1].i);
        const Own *w = own();
        return w ? int(w->v.size()) : 0;
    }
    int count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    QVariant value(int i) const
    {
        if (isCells())
            return i >= 0 && i < cells()[-1].i ? cells()[i].toVariant() : QVariant();
        const Own *w = own();
        return w ? w->v.value(i) : QVariant();
    }
    QVariant at(int i) const { return value(i); }
    // The cell of value i where the row still holds the cells it was read with, else nullptr.
    const Cell *cell(int i) const { return isCells() && i >= 0 && i < cells()[-1].i ? cells() + i : nullptr; }
    QVariant operator[](int i) const { return value(i); }
    // Value i where it lies, without a copy: the row's own variant, else null
    // with the cell in `cell` (a Null cell past the end).
    const QVariant *peek(int i, Cell &cell) const
    {
        if (isCells()) {
            cell = i >= 0 && i < cells()[-1].i ? cells()[i] : Cell();
            return nullptr;
        }
        const Own *w = own();
        if (w && i >= 0 && i < w->v.size())
            return &w->v.at(i);
        cell = Cell();
        return nullptr;
    }
    // The value to change in place; the row takes a list of its own first.
    QVariant &ref(int i) { return detach().v[i]; }
    void set(int i, const QVariant &v) { ref(i) = v; }
    void resize(int n) { detach().v.resize(n); }
    void append(const QVariant &v) { detach().v.append(v); }
    QVector<QVariant> toVector() const
    {
        if (isCells()) {
            const int n = size();
            QVector<QVariant> v;
            v.reserve(n);
            for (int i = 0; i < n; ++i)
                v.append(cells()[i].toVariant());
            return v;
        }
        const Own *w = own();
        return w ? w->v : QVector<QVariant>();
    }

private:
    struct Own {
        QAtomicInt ref;
        QVector<QVariant> v;
    };
    // The same value held the same way (a text the same shared string, any
    // other kind the same bits): a copy would change nothing. A variant's
    // storage is zeroed before a value goes in, so all its bytes compare.
    static bool identical(const QVariant &a, const QVariant &b)
    {
        return std::memcmp(&a.data_ptr(), &b.data_ptr(), sizeof(QVariant::Private)) == 0;
    }
    static quintptr ownOf(Own *w) { return reinterpret_cast<quintptr>(w) | 1u; }
    bool isCells() const { return m_p != 0 && !(m_p & 1u); }
    const Cell *cells() const { return reinterpret_cast<const Cell *>(m_p); }
    Own *own() const { return (m_p & 1u) ? reinterpret_cast<Own *>(m_p & ~quintptr(1)) : nullptr; }
    void drop()
    {
        if (Own *w = own(); w && !w->ref.deref())
            delete w;
        m_p = 0;
    }
    // A list of its own, not shared with any other row.
    Own &detach()
    {
        Own *w = own();
        if (w && w->ref.loadRelaxed() == 1)
            return *w;
        Own *mine = new Own{1, toVector()};
        drop();
        m_p = ownOf(mine);
        return *mine;
    }

    quintptr m_p = 0; // 0: no values; low bit 0: cells of a table; low bit 1: an Own
};

namespace detail
{
struct WritePlan;
}

class Recordset : public QObject
{
    Q_OBJECT
public:
    explicit Recordset(QObject *parent = nullptr);
    ~Recordset() override;

    // Opens a statement, a table name (adCmdTable) or a table directly with its
    // index (adCmdTableDirect, then set `setIndex` for Seek). A source starting
    // with SHAPE runs through the shape engine. Throws DbError.
    void open(const QString &source, Connection *cn, int lockType = adLockReadOnly,
              int options = adCmdUnknown, const QVariantList &params = {});
    // A fabricated recordset: append fields first, then open it with no source.
    void appendField(const QString &name, int adoType, int definedSize = 0);
    void openFabricated();
    void close();
    bool isOpen() const { return m_open; }
    // A second cursor over the same rows: edits through either show in both.
    // It starts on its first row, with no Filter or Sort; the original stays where it is.
    std::unique_ptr<Recordset> clone() const;
    // The source as the caller gave it (never the translated text).
    const QString &source() const { return m_source; }
    Connection *activeConnection() const { return m_cn; }
    int lockType() const { return m_lockType; }
    void setLockType(int lt) { m_lockType = lt; }

    // Fields.
    int fieldCount() const { return int(m_fields->size()); }
    const Field &field(int i) const { return (*m_fields)[i]; }
    int fieldIndex(const QString &name) const; // -1 when unknown
    // The same for a name written in the code (UTF-8), without making a QString of it per call.
    int fieldIndex(const char *name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QVariant value(int i) const;
    QVariant value(const QString &name) const;
    QVariant value(const char *name) const;
    QVariant operator[](const QString &name) const { return value(name); }
    // Null-safe readers of the current row.
    QString text(const QString &name) const;
    QString text(const char *name) const;
    double number(const QString &name) const;
    double number(const char *name) const;
    qlonglong integer(const QString &name) const;
    qlonglong integer(const char *name) const;
    Money money(const QString &name) const;
    Money money(const char *name) const;
    QDate date(const QString &name) const;
    QDate date(const char *name) const;
    bool flag(const QString &name) const;
    bool flag(const char *name) const;
    // The value as it was read (before edits of the current row).
    QVariant originalValue(const QString &name) const;
    void setValue(int i, const QVariant &v);
    void setValue(const QString &name, const QVariant &v);
    void setValue(const QString &name, Money m) { setValue(name, QVariant(m.toDouble())); }
    void setValue(const QString &name, const char *text)
    {
        setValue(name, QVariant(QString::fromUtf8(text)));
    }

    // Navigation.
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int n);
    int recordCount() const { return int(m_view.size()); }
    int absolutePosition() const;
    void setAbsolutePosition(int pos);
    Bookmark bookmark() const;
    void setBookmark(Bookmark b);
    bool supports(int option) const;

    // Find, filter, sort: criteria are evaluated here, never sent to SQL.
    bool find(const QString &criteria, int skipRecords = 0, int direction = adSearchForward, int start = -1);
    void setFilter(const QString &criteria);
    const QString &filter() const { return m_filterText; }
    void setSort(const QString &sort);
    const QString &sort() const { return m_sortText; }

    // Index seek on table-direct recordsets.
    void setIndex(const QString &index);
    const QString &index() const { return m_index; }
    QStringList indexColumns() const { return m_indexColumns; }
    bool seek(const QVariantList &keys);
    bool seek(const QVariant &key) { return seek(QVariantList{key}); }

    // Editing.
    void addNew();
    void update();
    void cancelUpdate();
    void deleteCurrent();
    void updateBatch();
    void cancelBatch();
    int editMode() const;
    void requery();

    // Chapter fields of shaped recordsets hold child recordsets of the current row.
    Recordset *chapter(const QString &name);

    // Internal pieces for the shape engine and the grid model.
    struct Row {
        RowValues values;
        RowValues original;
        // Fields set since the row was last written; only they are compared and written.
        FieldFlags changed;
        enum Status : quint8 { Unchanged, Modified, New, Deleted } status = Unchanged;
        bool pending = false; // changed and not yet written (batch mode)
    };
    struct Store;
    std::shared_ptr<Store> store() const { return m_store; }
    // Builds a recordset over given columns and rows (shape engine, fabricated copies).
    void openFromResult(QueryResult &&result, Connection *cn, const QString &source, int lockType);
    // The same over compact cells, which the store keeps as they are.
    void openFromCells(CellResult &&result, Connection *cn, const QString &source, int lockType);
    const std::vector<int> &viewRows() const { return m_view; }
    int currentRowIndex() const; // index into the store, -1 when none
    Row &rowAt(int storeIndex);
    const Row &rowAt(int storeIndex) const;
    // A child over a shared store limited to some of its rows (chapters, clones).
    void openOver(std::shared_ptr<Store> store, std::shared_ptr<std::vector<Field>> fields,
                  std::shared_ptr<const std::vector<int>> subset, Connection *cn, const QString &source,
                  int lockType);

signals:
    // After every change of the current row (walking loops and pickers follow
    // it); `reason` is an EventReason, so a handler tells a re-query from a move.
    void moveComplete(int reason);
    // After rows were added, deleted, filtered, sorted or requeried.
    void dataChanged();

private:
    friend class ShapeEngine;
    void resetView(int reason = adRsnMove);
    void checkOpen() const;
    void checkCurrent() const;
    void checkUpdatable() const;
    // `written`: the fields the edit changed, when the caller has told them already.
    void writeRow(int storeIndex, const FieldFlags *written = nullptr);
    void setCurrent(int viewPos, int reason = adRsnMove);
    // Makes a view position current, with no edit to save.
    void place(int viewPos, int reason);
    // Saves a pending edit before the view or the position changes.
    void saveEdit();
    void emitMove(int reason);
    void emitDataChanged();
    void buildNameIndex() const;
    // The field of that name; throws when there is none.
    template <typename Name> int requireField(const Name &name) const;
    double numberAt(int i) const;
    // Fields of a result; those of the previous open are kept when its columns are the same.
    void takeFields(const QList<ColumnInfo> &columns);
    // What every open ends with, once the store holds the rows.
    void finishOpen(Connection *cn, const QString &source, int lockType);
    detail::WritePlan &writePlan();
    void applyIndexOrder();
    // Row a before row b in the order of the recordset's index.
    bool indexLess(int a, int b) const;
    void keepIndexOrder(int storeIndex);

    std::shared_ptr<Store> m_store;
    std::shared_ptr<std::vector<Field>> m_fields;
    std::vector<int> m_view;
    // A chapter child sees only the rows of its parent row.
    std::shared_ptr<const std::vector<int>> m_subset;
    int m_pos = -1; // position in m_view; -1 before the first, size() after the last
    bool m_afterDelete = false;
    bool m_open = false;
    // Signals held back while a re-query rebuilds the view (one notice at its end).
    int m_quiet = 0;
    // Where a cancelled AddNew returns: the row current before it, else the position.
    int m_beforeAddRow = -1;
    int m_beforeAddPos = -1;
    Connection *m_cn = nullptr;
    QString m_source;
    QVariantList m_params;
    int m_lockType = adLockReadOnly;
    int m_options = adCmdUnknown;
    QString m_filterText;
    std::optional<ado::Criteria> m_filter;
    QString m_sortText;
    QString m_index;
    QStringList m_indexColumns;
    std::vector<int> m_indexFieldPos;
    bool m_tableDirect = false;
    int m_editRow = -1; // store index of the row being added or edited
    int m_editMode = adEditNone;
    // Lower-cased field names, built on the first look-up that needs them.
    mutable QHash<QString, int> m_nameIndex;
    // Names as declared (the first field of a name), for records too wide to search in a row, and
    // other spellings already asked for, with the field each was found as.
    mutable QHash<QString, int> m_exactIndex;
    std::shared_ptr<detail::WritePlan> m_plan;
    // The columns the fields were made from (a repeated statement describes them once).
    QList<ColumnInfo> m_fieldsFrom;
    std::shared_ptr<std::vector<Field>> m_fieldsKept;
    // Chapter children, built on demand per (store row, field).
    QHash<quint64, std::shared_ptr<Recordset>> m_chapterCache;
};

// A whole-table row store shared by the recordset and its chapter children.
struct Recordset::Store {
    // Rows added one by one never move the ones before them.
    BlockList<Row> rows;
    // The values rows were read with; rows not edited since point into it.
    CellTable cells;
    // Chapter sources: per chapter field, the child rows grouped by relation key.
    struct Chapter {
        int field = -1;
        std::shared_ptr<std::vector<Field>> childFields;
        std::shared_ptr<Store> child;
        QList<int> parentKeyFields;
        QList<int> childKeyFields;
        QHash<QString, std::vector<int>> groups;
        Connection *cn = nullptr;
        QString source;
        int lockType = adLockReadOnly;
    };
    std::vector<Chapter> chapters;
};

// Groups key for the chapter relation: values joined in a case-insensitive form.
QString relationKey(const QVector<QVariant> &values, const QList<int> &fields);
QString relationKey(const RowValues &values, const QList<int> &fields);

} // namespace db
