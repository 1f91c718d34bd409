// What the benchmarks share: the clock, the fastest of repeated runs, and the
// path of a file beside the benchmark's own executable.
#pragma once
#include <windows.h>

#include <string>

// Seconds on the performance counter.
inline double Now()
{
    static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)freq.QuadPart;
}

// Seconds for one run of f: the fastest of the runs in half a second. Every
// system call goes through the system's server, whose wake-ups add a noise of
// a fifth of a millisecond now and then; the fastest run leaves it out.
template <class F> double Time(F f)
{
    f();  // warm the caches and the allocator
    double best = 1e30, start = Now();
    do {
        double t0 = Now();
        f();
        double t = Now() - t0;
        if (t < best)
            best = t;
    } while (Now() - start < 0.5);
    return best;
}

inline std::string Beside(const char *name)
{
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string path(buf, n);
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}
