#include "Okvare.h"

#include <csignal>

namespace okvare
{

namespace
{
std::atomic<long> g_steto[5];
std::atomic<bool> g_brezPovezav{false};
std::atomic<unsigned long> g_odmikNaprave{0};
std::atomic<long> g_cilj{0};
std::atomic<int> g_vrsta{0};
std::atomic<int> g_koda{0};
std::atomic<bool> g_sprozena{false};
std::atomic<bool> g_ubij{false};
std::atomic<bool> g_naprej{false};
std::atomic<int> g_signal{SIGKILL};
} // namespace

void nastavi(Vrsta vrsta, long n, int koda, bool naprej)
{
    ponastavi();
    g_vrsta = int(vrsta);
    g_koda = koda;
    g_naprej = naprej;
    g_cilj = n;
}

void ubij(Vrsta vrsta, long n)
{
    nastavi(vrsta, n, 0);
    g_ubij = true;
    g_signal = SIGKILL;
}

void zaustavi(Vrsta vrsta, long n)
{
    ubij(vrsta, n);
    g_signal = SIGSTOP;
}

void izklopi()
{
    g_cilj = 0;
}

void ponastavi()
{
    g_cilj = 0;
    g_ubij = false;
    g_naprej = false;
    g_sprozena = false;
    for (auto &s : g_steto)
        s = 0;
}

int stej(Vrsta vrsta)
{
    const long n = ++g_steto[int(vrsta)];
    if (g_cilj > 0 && g_vrsta == int(vrsta) && (n == g_cilj || (g_naprej && n > g_cilj))) {
        g_sprozena = true;
        if (g_ubij)
            std::raise(g_signal);
        return g_koda;
    }
    return 0;
}

long steto(Vrsta vrsta)
{
    return g_steto[int(vrsta)];
}

bool sprozena()
{
    return g_sprozena;
}

void brezPovezav(bool vklopljeno)
{
    g_brezPovezav = vklopljeno;
}

bool brezPovezav()
{
    return g_brezPovezav;
}

void odmikNaprave(unsigned long odmik)
{
    g_odmikNaprave = odmik;
}

unsigned long odmikNaprave()
{
    return g_odmikNaprave;
}

} // namespace okvare
