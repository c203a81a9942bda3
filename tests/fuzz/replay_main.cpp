// Runs a fuzz target without the fuzzing engine, for the ordinary build and
// its test run: every seed of the target's corpus, then a fixed number of
// inputs derived from the seeds by deterministic mutations. An input that
// takes longer than the time limit is reported with its bytes and fails the
// run, as does a crash (the sanitizer build reports those).
//
//   fuzz_replay_<target> <corpus folder> [--mutations N] [--seed S] [--timeout-ms T]

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <random>
#include <string>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace
{

using Input = std::vector<uint8_t>;

const Input *g_current = nullptr;
const char *g_label = "";

void printInput(const Input &in)
{
    std::fprintf(stderr, "input (%zu bytes):", in.size());
    for (uint8_t b : in)
        std::fprintf(stderr, " %02x", b);
    std::fprintf(stderr, "\n");
}

void onTimeout(int)
{
    // Only async-signal-safe calls would be strictly right here; the run ends anyway.
    std::fprintf(stderr, "TIMEOUT in %s\n", g_label);
    if (g_current)
        printInput(*g_current);
    std::_Exit(2);
}

void armTimer(long ms)
{
    itimerval t{};
    t.it_value.tv_sec = ms / 1000;
    t.it_value.tv_usec = (ms % 1000) * 1000;
    setitimer(ITIMER_REAL, &t, nullptr);
}

std::vector<std::pair<std::string, Input>> readCorpus(const std::string &folder)
{
    std::vector<std::pair<std::string, Input>> out;
    DIR *d = opendir(folder.c_str());
    if (!d)
        return out;
    while (dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string path = folder + "/" + e->d_name;
        FILE *f = std::fopen(path.c_str(), "rb");
        if (!f)
            continue;
        Input in;
        uint8_t buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            in.insert(in.end(), buf, buf + n);
        std::fclose(f);
        out.emplace_back(e->d_name, std::move(in));
    }
    closedir(d);
    // Directory order differs between file systems; the run must not.
    std::sort(out.begin(), out.end());
    return out;
}

// Characters that mean something to the parsers under test.
const char kSpecial[] = "{}[]()'\"#%+^~,;=.:*?!&|<>-_ \t\r\n\\0123456789";

Input mutate(const std::vector<std::pair<std::string, Input>> &seeds, std::mt19937 &rng)
{
    std::uniform_int_distribution<size_t> pick(0, seeds.size() - 1);
    Input in = seeds[pick(rng)].second;
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        const size_t n = in.size();
        switch (rng() % 8) {
        case 0: // flip a bit
            if (n)
                in[rng() % n] ^= uint8_t(1u << (rng() % 8));
            break;
        case 1: // a random byte
            if (n)
                in[rng() % n] = uint8_t(rng());
            break;
        case 2: // insert a character the parsers care about
            in.insert(in.begin() + std::ptrdiff_t(n ? rng() % (n + 1) : 0),
                      uint8_t(kSpecial[rng() % (sizeof kSpecial - 1)]));
            break;
        case 3: // delete a run
            if (n) {
                const size_t at = rng() % n, len = 1 + rng() % std::min<size_t>(8, n - at);
                in.erase(in.begin() + std::ptrdiff_t(at), in.begin() + std::ptrdiff_t(at + len));
            }
            break;
        case 4: // cut the end off
            if (n)
                in.resize(rng() % n);
            break;
        case 5: { // splice in a piece of another seed
            const Input &other = seeds[pick(rng)].second;
            if (!other.empty()) {
                const size_t from = rng() % other.size(),
                             len = 1 + rng() % std::min<size_t>(32, other.size() - from);
                in.insert(in.begin() + std::ptrdiff_t(n ? rng() % (n + 1) : 0),
                          other.begin() + std::ptrdiff_t(from), other.begin() + std::ptrdiff_t(from + len));
            }
            break;
        }
        case 6: // duplicate a run
            if (n) {
                const size_t at = rng() % n, len = 1 + rng() % std::min<size_t>(16, n - at);
                Input run(in.begin() + std::ptrdiff_t(at), in.begin() + std::ptrdiff_t(at + len));
                in.insert(in.begin() + std::ptrdiff_t(at), run.begin(), run.end());
            }
            break;
        default: // a byte with the high bit set (non-ASCII, broken UTF-8)
            in.insert(in.begin() + std::ptrdiff_t(n ? rng() % (n + 1) : 0), uint8_t(0x80 | (rng() & 0x7f)));
            break;
        }
    }
    if (in.size() > 8192)
        in.resize(8192);
    return in;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder> [--mutations N] [--seed S] [--timeout-ms T]\n",
                     argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    long mutations = 2000, timeoutMs = 2000;
    unsigned seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--mutations"))
            mutations = std::strtol(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--seed"))
            seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (!std::strcmp(argv[i], "--timeout-ms"))
            timeoutMs = std::strtol(argv[i + 1], nullptr, 10);
    }
    const auto seeds = readCorpus(folder);
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", folder.c_str());
        return 1;
    }
    std::signal(SIGALRM, onTimeout);

    for (const auto &s : seeds) {
        g_label = s.first.c_str();
        g_current = &s.second;
        armTimer(timeoutMs);
        LLVMFuzzerTestOneInput(s.second.data(), s.second.size());
        armTimer(0);
    }
    std::mt19937 rng(seed);
    std::string label;
    for (long m = 0; m < mutations; ++m) {
        const Input in = mutate(seeds, rng);
        label = "mutation " + std::to_string(m);
        g_label = label.c_str();
        g_current = &in;
        armTimer(timeoutMs);
        LLVMFuzzerTestOneInput(in.data(), in.size());
        armTimer(0);
    }
    g_current = nullptr;
    std::printf("%zu seeds and %ld mutations ran\n", seeds.size(), mutations);
    return 0;
}
