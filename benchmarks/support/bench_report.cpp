#include "benchmarks/support/bench_report.h"

#include <cstdio>

namespace velmora::bench {

namespace {

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', value < 0.1 ? 3 : value < 10 ? 2 : 1);
}

} // namespace

bool Goal::met(double value, double yardstick) const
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
    const bool met = goal.met(value, yardstickValue);
    std::printf("%s: %s %s; %s %s %s; ratio %s (goal %s)%s\n", what, number(value).constData(), unit, yardstick,
                number(yardstickValue).constData(), unit, ratio.constData(), goal.text(unit).constData(),
                met ? "" : " missed");
    std::fflush(stdout);
    return met;
}

bool printBesideTenth(const char* what, double valueMs, double tenthMs, double goalMs)
{
    return printRatio(what, valueMs, "a tenth of the size", tenthMs, Goal::under(goalMs));
}

} // namespace velmora::bench
