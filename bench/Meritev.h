#pragma once
// A timed side of a benchmark: its wall time, the process's CPU (every thread) and the instructions it ran
// in user space, measured alike for ours and for the bare side in the same run.

#include <QElapsedTimer>
#include <ctime>
#include <functional>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace meritev
{

inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The instructions the process and the threads it starts meanwhile run in user space: steady where the
// wall and CPU times of a shared machine are not. Counted where the kernel lets a process count itself.
class Ukazi
{
public:
    Ukazi()
    {
        perf_event_attr a{};
        a.size = sizeof(a);
        a.type = PERF_TYPE_HARDWARE;
        a.config = PERF_COUNT_HW_INSTRUCTIONS;
        a.disabled = 1;
        a.exclude_kernel = 1;
        a.exclude_hv = 1;
        a.inherit = 1;
        m_fd = int(syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
        if (m_fd >= 0) {
            ioctl(m_fd, PERF_EVENT_IOC_RESET, 0);
            ioctl(m_fd, PERF_EVENT_IOC_ENABLE, 0);
        }
    }
    ~Ukazi()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Ukazi(const Ukazi &) = delete;
    Ukazi &operator=(const Ukazi &) = delete;
    // Millions so far (the threads that ended included), or -1.
    double milijonov() const
    {
        quint64 n = 0;
        if (m_fd < 0 || read(m_fd, &n, sizeof(n)) != ssize_t(sizeof(n)))
            return -1;
        return double(n) / 1e6;
    }

private:
    int m_fd = -1;
};

// Each side's timed run passes one of these, so that a profiler counts that run alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Merjeno*': a dump per run).
__attribute__((noinline)) inline void nasiMerjeno(const std::function<void()> &delo)
{
    delo();
#ifdef CALLGRIND_DUMP_STATS_AT
    CALLGRIND_DUMP_STATS_AT("ours");
#endif
}
__attribute__((noinline)) inline void goliMerjeno(const std::function<void()> &delo)
{
    delo();
#ifdef CALLGRIND_DUMP_STATS_AT
    CALLGRIND_DUMP_STATS_AT("bare");
#endif
}

struct Meritev {
    double ms, cpu, ukazi;
};

inline Meritev meri(const std::function<void()> &delo)
{
    Ukazi u;
    const double c = cpuMs();
    QElapsedTimer t;
    t.start();
    delo();
    return {double(t.nsecsElapsed()) / 1e6, cpuMs() - c, u.milijonov()};
}

} // namespace meritev
