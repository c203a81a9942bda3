// The file layer under the databases when the tests' failure switch is installed:
// every call goes to the system's own layer, except a write or a sync the switch
// refuses, which fails as the disk would have made it fail. Only tests install it:
// it counts syncs without waiting for the disk.

#include "Okvare.h"

#include <cerrno>
#include <sqlite3.h>

namespace okvare
{

namespace
{

struct Datoteka {
    sqlite3_file osnova;
    sqlite3_file *prava; // the system layer's file, right behind this one
};

sqlite3_vfs *g_pravi = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_metode;

sqlite3_file *prava(sqlite3_file *f)
{
    return reinterpret_cast<Datoteka *>(f)->prava;
}

int xClose(sqlite3_file *f)
{
    sqlite3_file *p = prava(f);
    const int rc = p->pMethods ? p->pMethods->xClose(p) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    return prava(f)->pMethods->xRead(prava(f), b, n, o);
}
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    if (const int koda = stej(Vrsta::Pisanje))
        return koda == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return prava(f)->pMethods->xWrite(prava(f), b, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 n)
{
    return prava(f)->pMethods->xTruncate(prava(f), n);
}
int xSync(sqlite3_file *f, int z)
{
    if (stej(Vrsta::Sinhronizacija))
        return SQLITE_IOERR_FSYNC;
    // Tests count the syncs; waiting for the disk at each would tell them nothing more.
    return SQLITE_OK;
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *n)
{
    return prava(f)->pMethods->xFileSize(prava(f), n);
}
int xLock(sqlite3_file *f, int l)
{
    return prava(f)->pMethods->xLock(prava(f), l);
}
int xUnlock(sqlite3_file *f, int l)
{
    return prava(f)->pMethods->xUnlock(prava(f), l);
}
int xCheckReservedLock(sqlite3_file *f, int *r)
{
    return prava(f)->pMethods->xCheckReservedLock(prava(f), r);
}
int xFileControl(sqlite3_file *f, int op, void *a)
{
    return prava(f)->pMethods->xFileControl(prava(f), op, a);
}
int xSectorSize(sqlite3_file *f)
{
    return prava(f)->pMethods->xSectorSize(prava(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return prava(f)->pMethods->xDeviceCharacteristics(prava(f));
}
// Files of the system layer without shared memory or mapping (older method tables).
bool ima(sqlite3_file *f, int verzija)
{
    return prava(f)->pMethods->iVersion >= verzija;
}
int xShmMap(sqlite3_file *f, int i, int s, int e, void volatile **p)
{
    if (!ima(f, 2))
        return SQLITE_IOERR_SHMMAP;
    return prava(f)->pMethods->xShmMap(prava(f), i, s, e, p);
}
int xShmLock(sqlite3_file *f, int o, int n, int fl)
{
    if (!ima(f, 2))
        return SQLITE_IOERR_SHMLOCK;
    return prava(f)->pMethods->xShmLock(prava(f), o, n, fl);
}
void xShmBarrier(sqlite3_file *f)
{
    if (ima(f, 2))
        prava(f)->pMethods->xShmBarrier(prava(f));
}
int xShmUnmap(sqlite3_file *f, int d)
{
    if (!ima(f, 2))
        return SQLITE_OK;
    return prava(f)->pMethods->xShmUnmap(prava(f), d);
}
int xFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p)
{
    if (!ima(f, 3)) {
        *p = nullptr;
        return SQLITE_OK;
    }
    return prava(f)->pMethods->xFetch(prava(f), o, n, p);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p)
{
    if (!ima(f, 3))
        return SQLITE_OK;
    return prava(f)->pMethods->xUnfetch(prava(f), o, p);
}

int xOpen(sqlite3_vfs *, sqlite3_filename ime, sqlite3_file *f, int zastavice, int *izhod)
{
    auto *d = reinterpret_cast<Datoteka *>(f);
    d->prava = reinterpret_cast<sqlite3_file *>(d + 1);
    d->prava->pMethods = nullptr;
    const int rc = g_pravi->xOpen(g_pravi, ime, d->prava, zastavice, izhod);
    f->pMethods = d->prava->pMethods ? &g_metode : nullptr;
    return rc;
}

} // namespace

bool namestiZaBaze()
{
    if (g_pravi)
        return true;
    sqlite3_initialize();
    g_pravi = sqlite3_vfs_find(nullptr);
    if (!g_pravi)
        return false;
    g_vfs = *g_pravi;
    g_vfs.zName = "rv-okvare";
    g_vfs.pAppData = nullptr;
    g_vfs.szOsFile = int(sizeof(Datoteka)) + g_pravi->szOsFile;
    g_vfs.xOpen = xOpen;
    // The system layer's own calls that take the layer get the system layer itself.
    g_vfs.xDelete = [](sqlite3_vfs *, const char *n, int s) { return g_pravi->xDelete(g_pravi, n, s); };
    g_vfs.xAccess = [](sqlite3_vfs *, const char *n, int fl, int *r) {
        return g_pravi->xAccess(g_pravi, n, fl, r);
    };
    g_vfs.xFullPathname = [](sqlite3_vfs *, const char *n, int k, char *o) {
        return g_pravi->xFullPathname(g_pravi, n, k, o);
    };
    g_vfs.xDlOpen = [](sqlite3_vfs *, const char *n) { return g_pravi->xDlOpen(g_pravi, n); };
    g_vfs.xDlError = [](sqlite3_vfs *, int k, char *o) { g_pravi->xDlError(g_pravi, k, o); };
    g_vfs.xDlSym = [](sqlite3_vfs *, void *h, const char *s) { return g_pravi->xDlSym(g_pravi, h, s); };
    g_vfs.xDlClose = [](sqlite3_vfs *, void *h) { g_pravi->xDlClose(g_pravi, h); };
    g_vfs.xRandomness = [](sqlite3_vfs *, int n, char *o) { return g_pravi->xRandomness(g_pravi, n, o); };
    g_vfs.xSleep = [](sqlite3_vfs *, int us) { return g_pravi->xSleep(g_pravi, us); };
    g_vfs.xCurrentTime = [](sqlite3_vfs *, double *t) { return g_pravi->xCurrentTime(g_pravi, t); };
    g_vfs.xGetLastError = [](sqlite3_vfs *, int k, char *o) { return g_pravi->xGetLastError(g_pravi, k, o); };
    if (g_pravi->iVersion >= 2)
        g_vfs.xCurrentTimeInt64 = [](sqlite3_vfs *, sqlite3_int64 *t) {
            return g_pravi->xCurrentTimeInt64(g_pravi, t);
        };
    if (g_pravi->iVersion >= 3) {
        g_vfs.xSetSystemCall = [](sqlite3_vfs *, const char *n, sqlite3_syscall_ptr p) {
            return g_pravi->xSetSystemCall(g_pravi, n, p);
        };
        g_vfs.xGetSystemCall = [](sqlite3_vfs *, const char *n) {
            return g_pravi->xGetSystemCall(g_pravi, n);
        };
        g_vfs.xNextSystemCall = [](sqlite3_vfs *, const char *n) {
            return g_pravi->xNextSystemCall(g_pravi, n);
        };
    }
    g_metode = {3,
                xClose,
                xRead,
                xWrite,
                xTruncate,
                xSync,
                xFileSize,
                xLock,
                xUnlock,
                xCheckReservedLock,
                xFileControl,
                xSectorSize,
                xDeviceCharacteristics,
                xShmMap,
                xShmLock,
                xShmBarrier,
                xShmUnmap,
                xFetch,
                xUnfetch};
    return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
}

} // namespace okvare
