#pragma once

#include <QByteArray>

namespace velmora::bench {

// What a figure should come to: at most a number of times its yardstick, or under a bound in its
// own unit.
class Goal
{
public:
    static Goal ratioAtMost(double ratio) { return Goal{true, ratio}; }
    static Goal under(double bound) { return Goal{false, bound}; }
    // A figure printed for what it tells, with no goal of its own.
    static Goal none() { return Goal{false, -1}; }

    // Whether the figure reached the goal, and whether that counts: with VELMORA_BENCH_SMOKE set
    // (the benchmark run with the tests, at its smallest size) every goal counts as met.
    bool reached(double value, double yardstick) const;
    bool met(double value, double yardstick) const;
    QByteArray text(const char* unit) const;

private:
    Goal(bool ratio, double value) : m_ratio{ratio}, m_value{value} {}

    bool m_ratio;
    double m_value;
};

// Prints one figure beside its yardstick, measured in the same run, and its goal:
//   "<what>: <value> <unit>; <yardstick> <value> <unit>; ratio <r>x (goal <goal>)"
// and tells whether the goal was met.
bool printRatio(const char* what, double value, const char* yardstick, double yardstickValue, Goal goal,
                const char* unit = "ms");

// A figure in milliseconds under its goal, beside the same work at a tenth of the size.
bool printBesideTenth(const char* what, double valueMs, double tenthMs, double goalMs);

} // namespace velmora::bench
