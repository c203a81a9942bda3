#pragma once
// Result values held compactly: one 16-byte cell per value, the rows of a
// result one after another in a few large blocks. Texts and the rare values of
// other kinds live beside the cells, shared by every cell that holds them, so
// a large read costs a few allocations instead of several per row.

#include <QDate>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace db
{

struct Cell {
    enum Kind : quint8 { Null, Int, Real, Bool, Date, Text, Other };
    union {
        qint64 i = 0; // Int, Bool, Date (Julian day)
        double d;
        const QString *s;
        const QVariant *v;
    };
    Kind kind = Null;

    // The value exactly as a result row held it before: same kind, same type.
    QVariant toVariant() const
    {
        switch (kind) {
        case Int:
            return QVariant(qlonglong(i));
        case Real:
            return QVariant(d);
        case Bool:
            return QVariant(i != 0);
        case Date:
            return QVariant(QDate::fromJulianDay(i));
        case Text:
            return QVariant(*s);
        case Other:
            return *v;
        default:
            return QVariant();
        }
    }
};

// Full-size cell blocks are kept for the next large read when a table goes:
// memory handed back to the system costs far more to take again than to keep.
namespace cellblocks
{
// The size of a full block: only these are kept.
constexpr size_t kFull = 32768;
constexpr size_t kFullBytes = kFull * sizeof(Cell);
// A block of `count` cells, not yet written: whoever takes it writes every cell.
Cell *take(size_t count);
void give(Cell *cells, size_t count);
// Raw memory of kFullBytes, kept and handed out like the cell blocks.
void *takeRaw();
void giveRaw(void *block);
} // namespace cellblocks

// The cells of a result, row after row, and the values they point to. The
// pools never move their elements, so a cell's pointer stays good as long as
// the table lives (moving the table keeps them too).
struct CellTable {
    CellTable() = default;
    CellTable(const CellTable &) = delete;
    CellTable &operator=(const CellTable &) = delete;
    CellTable(CellTable &&) noexcept = default;
    CellTable &operator=(CellTable &&) noexcept = default;

    int columns = 0;
    qsizetype rowCount = 0;
    // Values the cells point to; nothing is allocated until the first one.
    template <typename T> class Pool
    {
    public:
        const T *add(T v)
        {
            if (m_used == m_capacity) {
                m_capacity = m_capacity ? std::min<size_t>(m_capacity * 2, 1024) : 4;
                m_chunks.push_back(std::make_unique<T[]>(m_capacity));
                m_used = 0;
            }
            T &slot = m_chunks.back()[m_used++];
            slot = std::move(v);
            return &slot;
        }

    private:
        std::vector<std::unique_ptr<T[]>> m_chunks;
        size_t m_capacity = 0;
        size_t m_used = 0;
    };
    Pool<QString> texts;
    Pool<QVariant> others;

    // Room for one more row; the caller writes each of its cells. Each row is preceded by a cell
    // holding its width, so a row's cells tell their own count. Rows go into
    // blocks that never move, each twice the one before up to an eighth of the
    // full size, then full ones: a one-row look-up allocates little, a large
    // read is never copied to grow.
    Cell *appendRow()
    {
        const qsizetype slot = columns + 1;
        if (m_blocks.empty() || m_used == m_capacity) {
            const qsizetype most = std::max<qsizetype>(1, qsizetype(cellblocks::kFull) / slot);
            m_capacity = m_blocks.empty() ? std::min<qsizetype>(8, most) : std::min(m_capacity * 2, most);
            // A large block is taken full from the kept ones: one of its own would be new memory each time.
            if (m_capacity * slot >= qsizetype(cellblocks::kFull / 8))
                m_capacity = most;
            // A block of the most rows takes the full size, so any table can use it again.
            const size_t count = m_capacity == most ? std::max(cellblocks::kFull, size_t(m_capacity * slot))
                                                    : size_t(m_capacity * slot);
            m_blocks.push_back({BlockPtr(cellblocks::take(count), BlockDeleter{count}), 0});
            m_used = 0;
        }
        Cell *p = m_blocks.back().cells.get() + m_used * slot;
        p->i = columns;
        ++m_used;
        ++m_blocks.back().rows;
        ++rowCount;
        return p + 1;
    }
    // Calls f(cells) for every row, in order.
    template <typename F> void forEachRow(F f) const
    {
        const qsizetype slot = columns + 1;
        for (const Block &b : m_blocks)
            for (qsizetype r = 0; r < b.rows; ++r)
                f(static_cast<const Cell *>(b.cells.get() + r * slot + 1));
    }
    // The cells of row r (walks the blocks; for occasional use).
    const Cell *row(qsizetype r) const
    {
        const qsizetype slot = columns + 1;
        for (const Block &b : m_blocks) {
            if (r < b.rows)
                return b.cells.get() + r * slot + 1;
            r -= b.rows;
        }
        return nullptr;
    }

    Cell text(QString s)
    {
        Cell c;
        c.kind = Cell::Text;
        c.s = texts.add(std::move(s));
        return c;
    }
    // Any value as a cell; kinds without a plain form keep their variant.
    Cell cellOf(const QVariant &v)
    {
        Cell c;
        if (!v.isValid())
            return c;
        if (!v.isNull()) {
            switch (v.typeId()) {
            case QMetaType::LongLong:
                c.kind = Cell::Int;
                c.i = v.toLongLong();
                return c;
            case QMetaType::Double:
                c.kind = Cell::Real;
                c.d = v.toDouble();
                return c;
            case QMetaType::Bool:
                c.kind = Cell::Bool;
                c.i = v.toBool() ? 1 : 0;
                return c;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                if (d.isValid()) {
                    c.kind = Cell::Date;
                    c.i = d.toJulianDay();
                    return c;
                }
                break;
            }
            case QMetaType::QString:
                return text(*static_cast<const QString *>(v.constData()));
            default:
                break;
            }
        }
        c.kind = Cell::Other;
        c.v = others.add(v);
        return c;
    }

private:
    struct BlockDeleter {
        size_t count = 0;
        void operator()(Cell *p) const { cellblocks::give(p, count); }
    };
    using BlockPtr = std::unique_ptr<Cell[], BlockDeleter>;
    struct Block {
        BlockPtr cells;
        qsizetype rows = 0;
    };
    std::vector<Block> m_blocks;
    qsizetype m_capacity = 0;
    qsizetype m_used = 0;
};

// Short texts of one result column already read, each with what it was read
// as: codes and dates repeat heavily down a column (employee numbers, pay
// types, run dates), and one shared value per distinct text saves converting
// and allocating it again per cell. Keys live inline, zero-padded to three
// words, so a look-up hashes and compares three words and touches one slot.
template <typename T> class ShortTexts
{
public:
    static constexpr int kMaxBytes = 24;
    // Distinct texts kept at most; later ones are read as they come.
    static constexpr size_t kMostKept = 4096;

    // A text of at most kMaxBytes bytes, as the table compares it.
    struct Key {
        quint64 w[3] = {0, 0, 0};
        quint32 len = 0;
        Key() = default;
        Key(const char *t, int bytes) : len(quint32(bytes)) { std::memcpy(w, t, size_t(bytes)); }
        bool operator==(const Key &o) const
        {
            return len == o.len && w[0] == o.w[0] && w[1] == o.w[1] && w[2] == o.w[2];
        }
        // Three products formed side by side; their high bits depend on every
        // byte, and the table takes its slot from the high bits.
        quint64 hash() const
        {
            return (w[0] ^ len) * 0x9E3779B97F4A7C15ull + w[1] * 0xBF58476D1CE4E5B9ull +
                   w[2] * 0x94D049BB133111EBull;
        }
    };

    // What the text was read as, or nullptr when it was not seen (or not kept).
    const T *find(const Key &k) const
    {
        if (m_last && *m_lastKey == k) // a column often repeats its last text
            return m_last;
        if (m_slots.empty())
            return nullptr;
        for (size_t i = slotOf(k);; i = (i + 1) & m_mask) {
            const Slot &s = m_slots[i];
            if (!s.used())
                return nullptr;
            if (s.key == k) {
                m_last = &s.value;
                m_lastKey = &s.key;
                return m_last;
            }
        }
    }
    // Keeps the value of a text not yet in the table, while there is room.
    void add(const Key &k, const T &v)
    {
        if (m_size >= kMostKept)
            return;
        if ((m_size + 1) * 2 > m_slots.size())
            grow();
        size_t i = slotOf(k);
        while (m_slots[i].used())
            i = (i + 1) & m_mask;
        Slot &s = m_slots[i];
        s.key = k;
        s.value = v;
        ++m_size;
        m_last = &s.value;
        m_lastKey = &s.key;
    }
    size_t size() const { return m_size; }

private:
    // An empty slot's key has a length no text has.
    static constexpr quint32 kEmpty = ~quint32(0);
    struct Slot {
        Slot() { key.len = kEmpty; }
        bool used() const { return key.len != kEmpty; }
        Key key;
        T value{};
    };
    size_t slotOf(const Key &k) const { return size_t(k.hash() >> m_shift); }
    void grow()
    {
        const size_t room = m_slots.empty() ? 16 : m_slots.size() * 2;
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(room));
        m_mask = m_slots.size() - 1;
        m_shift = 64 - std::countr_zero(m_slots.size());
        for (Slot &s : old)
            if (s.used()) {
                size_t i = slotOf(s.key);
                while (m_slots[i].used())
                    i = (i + 1) & m_mask;
                m_slots[i] = std::move(s);
            }
        m_last = nullptr;
        m_lastKey = nullptr;
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    int m_shift = 64;
    size_t m_size = 0;
    mutable const T *m_last = nullptr;
    mutable const Key *m_lastKey = nullptr;
};

// A list that grows one element at a time without ever moving its elements:
// a small first block, then full blocks of the kept size. Rows of a large
// read take a few blocks instead of an allocation per handful of rows.
template <typename T> class BlockList
{
    static constexpr size_t kFirst = 16;
    static constexpr size_t kPer = std::bit_floor(cellblocks::kFullBytes / sizeof(T));
    static constexpr int kShift = std::countr_zero(kPer);

public:
    BlockList() = default;
    BlockList(const BlockList &) = delete;
    BlockList &operator=(const BlockList &) = delete;
    ~BlockList() { clear(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T &operator[](size_t i) { return *slot(i); }
    const T &operator[](size_t i) const { return *slot(i); }

    T &emplace_back()
    {
        T *p = new (room()) T();
        ++m_size;
        return *p;
    }
    void push_back(T &&v)
    {
        new (room()) T(std::move(v));
        ++m_size;
    }
    void resize(size_t n)
    {
        while (m_size > n) {
            slot(m_size - 1)->~T();
            --m_size;
        }
        while (m_size < n)
            emplace_back();
    }
    void clear()
    {
        resize(0);
        for (size_t b = 0; b < m_blocks.size(); ++b) {
            if (b == 0)
                ::operator delete(m_blocks[b]);
            else
                cellblocks::giveRaw(m_blocks[b]);
        }
        m_blocks.clear();
    }

    template <typename L, typename V> class Iter
    {
    public:
        Iter(L *l, size_t i) : m_l(l), m_i(i) {}
        V &operator*() const { return (*m_l)[m_i]; }
        V *operator->() const { return &(*m_l)[m_i]; }
        Iter &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const Iter &o) const { return m_i == o.m_i; }
        bool operator!=(const Iter &o) const { return m_i != o.m_i; }

    private:
        L *m_l;
        size_t m_i;
    };
    using iterator = Iter<BlockList, T>;
    using const_iterator = Iter<const BlockList, const T>;
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_size); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

private:
    T *slot(size_t i) const
    {
        if (i < kFirst)
            return static_cast<T *>(m_blocks[0]) + i;
        const size_t j = i - kFirst;
        return static_cast<T *>(m_blocks[1 + (j >> kShift)]) + (j & (kPer - 1));
    }
    // Memory for element m_size, taking a block when the last one is full.
    void *room()
    {
        const size_t capacity = m_blocks.empty() ? 0 : kFirst + (m_blocks.size() - 1) * kPer;
        if (m_size == capacity)
            m_blocks.push_back(m_blocks.empty() ? ::operator new(kFirst * sizeof(T)) : cellblocks::takeRaw());
        return slot(m_size);
    }

    std::vector<void *> m_blocks;
    size_t m_size = 0;
};

} // namespace db
