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
    std::vector<void *> blocks;
};

Kept &kept()
{
    // Never destroyed: recordsets of static objects give their blocks back at exit too.
    static Kept *k = new Kept;
    return *k;
}

} // namespace

void *takeRaw()
{
    Kept &k = kept();
    {
        QMutexLocker guard(&k.lock);
        if (!k.blocks.empty()) {
            void *b = k.blocks.back();
            k.blocks.pop_back();
            return b;
        }
    }
    return ::operator new(kFullBytes);
}

void giveRaw(void *block)
{
    if (!block)
        return;
    Kept &k = kept();
    {
        QMutexLocker guard(&k.lock);
        if (k.blocks.size() < kMostKept) {
            k.blocks.push_back(block);
            return;
        }
    }
    ::operator delete(block);
}

Cell *take(size_t count)
{
    // Filling a block ahead of its rows would touch all of it twice.
    return static_cast<Cell *>(count == kFull ? takeRaw() : ::operator new(count * sizeof(Cell)));
}

void give(Cell *cells, size_t count)
{
    // Cells hold plain data and pointers into their table's pools: nothing to destroy.
    if (count == kFull)
        giveRaw(cells);
    else
        ::operator delete(cells);
}

} // namespace db::cellblocks
