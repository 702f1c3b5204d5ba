#pragma once
#include <cstdlib>

namespace Bench {

// TM_BENCH_BRIEF (the test command sets it): every case runs once, for a moment, so that a benchmark
// which no longer starts fails the tests instead of going unnoticed. Figures from such a run mean nothing.
inline bool Brief() {
    static const bool brief = std::getenv("TM_BENCH_BRIEF") != nullptr;
    return brief;
}
inline int Repetitions(int full) { return Brief() ? 1 : full; }
inline int Iterations(int full) { return Brief() ? 1 : full; }
inline double MinTime(double fullSeconds) { return Brief() ? 0.01 : fullSeconds; }

}  // namespace Bench
