#pragma once
// Result values held compactly: one 16-byte cell per value, the rows of a
// result one after another in a few large blocks. Texts and the rare values of
// other kinds live beside the cells, shared by every cell that holds them, so
// a large read costs a few allocations instead of several per row.

#include <QDate>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <deque>
#include <memory>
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
// A block of `count` cells, all Null.
Cell *take(size_t count);
void give(Cell *cells, size_t count);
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
    std::deque<QString> texts;
    std::deque<QVariant> others;

    // Room for one more row, its cells Null. Each row is preceded by a cell
    // holding its width, so a row's cells tell their own count. Rows go into
    // blocks that never move, each twice the one before up to a fixed size: a
    // one-row look-up allocates little, a large read is never copied to grow.
    Cell *appendRow()
    {
        const qsizetype slot = columns + 1;
        if (m_blocks.empty() || m_used == m_capacity) {
            const qsizetype most = std::max<qsizetype>(1, qsizetype(cellblocks::kFull) / slot);
            m_capacity = m_blocks.empty() ? std::min<qsizetype>(8, most) : std::min(m_capacity * 2, most);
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
        c.s = &texts.emplace_back(std::move(s));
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
        c.v = &others.emplace_back(v);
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

} // namespace db
