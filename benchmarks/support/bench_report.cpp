#include "benchmarks/support/bench_report.h"

#include <QtGlobal>

#include <cstdio>

namespace velmora::bench {

namespace {

// Run with the tests at its smallest size, a benchmark prints its goals but does not hold them: the
// figures of a sanitizer build on a machine busy with the tests say nothing of the program's speed.
// What fails it there is a crash, a hang or a wrong count.
bool goalsHeld()
{
    static const bool held = !qEnvironmentVariableIsSet("VELMORA_BENCH_SMOKE");
    return held;
}

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', value < 0.1 ? 3 : value < 10 ? 2 : 1);
}

} // namespace

bool Goal::met(double value, double yardstick) const
{
    if (!goalsHeld())
        return true;
    return reached(value, yardstick);
}

bool Goal::reached(double value, double yardstick) const
{
    if (m_value < 0)
        return true;
    if (m_ratio)
        return yardstick > 0 && value / yardstick <= m_value;
    return value < m_value;
}

QByteArray Goal::text(const char* unit) const
{
    if (m_value < 0)
        return "none set";
    if (m_ratio)
        return "<= " + number(m_value) + 'x';
    return "under " + number(m_value) + ' ' + unit;
}

bool printRatio(const char* what, double value, const char* yardstick, double yardstickValue, Goal goal,
                const char* unit)
{
    const QByteArray ratio = yardstickValue > 0 ? number(value / yardstickValue) + 'x' : QByteArray("-");
    const bool reached = goal.reached(value, yardstickValue);
    std::printf("%s: %s %s; %s %s %s; ratio %s (goal %s)%s\n", what, number(value).constData(), unit, yardstick,
                number(yardstickValue).constData(), unit, ratio.constData(), goal.text(unit).constData(),
                reached       ? ""
                : goalsHeld() ? " missed"
                              : " missed (not held at this size)");
    std::fflush(stdout);
    return goal.met(value, yardstickValue);
}

bool printBesideTenth(const char* what, double valueMs, double tenthMs, double goalMs)
{
    return printRatio(what, valueMs, "a tenth of the size", tenthMs, Goal::under(goalMs));
}

} // namespace velmora::bench
