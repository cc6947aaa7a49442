#pragma once

// What every benchmark shares: the project's path and its raw baseline run
// in turns within one run, medians of the rounds, and one line
//   ratio <name>: <number>
// per comparison, the project's cost over the raw cost, so 1.0 is the limit
// and smaller is better.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <vector>

namespace lab::bench {

// Windows are drawn off screen unless the caller chose a platform; call
// before the application object is made.
inline void offscreenUnlessChosen()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline void printRatio(const QString &name, double ratio)
{
    std::printf("ratio %s: %.2f\n", qPrintable(name), ratio);
    std::fflush(stdout);
}

// Milliseconds one call of `f` takes; a call that returns a double has
// timed itself (in milliseconds) and is taken at its word.
template <class F>
double millisecondsOf(F &&f)
{
    if constexpr (std::is_same_v<std::invoke_result_t<F>, double>) {
        return f();
    } else {
        QElapsedTimer timer;
        timer.start();
        f();
        return timer.nsecsElapsed() / 1e6;
    }
}

struct Comparison
{
    double project = 0; // median milliseconds
    double raw = 0;
    double ratio() const { return raw > 0 ? project / raw : 0; }
};

// Runs `project` and `raw` in turns, `rounds` times each after `warm`
// unmeasured turns, alternating which goes first so neither always meets a
// warmer cache; compares the medians.
template <class P, class R>
Comparison interleave(int rounds, P &&project, R &&raw, int warm = 1)
{
    for (int i = 0; i < warm; ++i) {
        project();
        raw();
    }
    std::vector<double> p, r;
    for (int i = 0; i < rounds; ++i) {
        if (i % 2) {
            r.push_back(millisecondsOf(raw));
            p.push_back(millisecondsOf(project));
        } else {
            p.push_back(millisecondsOf(project));
            r.push_back(millisecondsOf(raw));
        }
    }
    return {median(p), median(r)};
}

// A comparison's medians and its ratio line.
inline void printComparison(const QString &name, const Comparison &c, const char *unit = "ms")
{
    std::printf("%-52s project %10.3f %s   raw %10.3f %s\n", qPrintable(name), c.project, unit, c.raw, unit);
    printRatio(name, c.ratio());
}

} // namespace lab::bench
