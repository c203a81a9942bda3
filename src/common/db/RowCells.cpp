#include "RowCells.h"

#include <QMutex>
#include <new>

namespace db::cellblocks
{

namespace
{
// Full blocks only; smaller ones come and go with the allocator.
constexpr size_t kMostKept = 64; // 32 MB at most

struct Kept {
    QMutex lock;
    std::vector<Cell *> blocks;
    ~Kept()
    {
        for (Cell *b : blocks)
            ::operator delete(b);
    }
};

Kept &kept()
{
    static Kept k;
    return k;
}

Cell *nulls(void *raw, size_t count)
{
    Cell *cells = static_cast<Cell *>(raw);
    for (size_t i = 0; i < count; ++i)
        new (cells + i) Cell();
    return cells;
}
} // namespace

Cell *take(size_t count)
{
    if (count == kFull) {
        Kept &k = kept();
        QMutexLocker guard(&k.lock);
        if (!k.blocks.empty()) {
            Cell *cells = k.blocks.back();
            k.blocks.pop_back();
            guard.unlock();
            return nulls(cells, count);
        }
    }
    return nulls(::operator new(count * sizeof(Cell)), count);
}

void give(Cell *cells, size_t count)
{
    if (!cells)
        return;
    // Cells hold plain data and pointers into their table's pools: nothing to destroy.
    if (count == kFull) {
        Kept &k = kept();
        QMutexLocker guard(&k.lock);
        if (k.blocks.size() < kMostKept) {
            k.blocks.push_back(cells);
            return;
        }
    }
    ::operator delete(cells);
}

} // namespace db::cellblocks
