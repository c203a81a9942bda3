#pragma once
// A switch for tests: the n-th write, sync, rename or second name (hard link) of the
// program's files (the databases through their file layer, the whole-file writer, the
// run lock's note), or the whole-file writer's removal of what it made beside a group it
// placed (its notes, the old files it kept), fails with a system error, as a full disk, a
// failing share or a quota would. Off, it only counts; the program never arms it.

#include <atomic>

namespace okvare
{

enum class Vrsta { Pisanje, Sinhronizacija, Preimenovanje, Povezava, Odstranitev };

// From now on the n-th operation of this kind (counted from 1) fails with errno `koda`,
// once (with `naprej`, it and every later one of the kind); the counters start again from zero.
void nastavi(Vrsta vrsta, long n, int koda, bool naprej = false);
// From now on the process is killed (SIGKILL) at the n-th operation of this kind, before
// the operation: what a power cut or a killed program leaves.
void ubij(Vrsta vrsta, long n);
// The same with the process stopped (SIGSTOP) instead: a writer caught at that step while
// another process looks at its files; SIGCONT lets it go on.
void zaustavi(Vrsta vrsta, long n);
// No operation fails any more; the counters go on.
void izklopi();
// The counters from zero, nothing armed.
void ponastavi();
// Counts one operation; 0 lets it through, otherwise the errno it must fail with.
int stej(Vrsta vrsta);
// Operations of the kind counted since nastavi() or ponastavi().
long steto(Vrsta vrsta);
// Whether the armed failure happened.
bool sprozena();

// The whole-file writer's folders behave as a file system without hard links (some network
// shares): every second name of a file fails with EPERM, and no file is made without a name.
// Stays until turned off; nastavi() and ponastavi() leave it.
void brezPovezav(bool vklopljeno);
bool brezPovezav();

// The whole-file writer sees every file's device number moved by `odmik`, as after its folder's
// share was mounted again (or reached from another workstation): the inodes stay, the device differs.
void odmikNaprave(unsigned long odmik);
unsigned long odmikNaprave();

// The databases opened from now on go through a file layer that obeys the switch
// (over the system's own layer, which does the work; a sync is counted, not waited for).
bool namestiZaBaze();

} // namespace okvare
