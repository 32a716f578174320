#pragma once

#include <QString>

namespace velmora {

class Clock;
class StockController;

// The period of the stock report: the last 7 or 30 days, today included, on the local calendar of
// this computer. Each load asks for the report of the period and the costs together, without
// waiting; the controller keeps only the answer of the latest report asked for, so a period chosen
// last is the one shown whatever order the answers come in.
class ReportPeriod
{
public:
    static constexpr int shortDays = 7;
    static constexpr int longDays = 30;

    // `controller` and `clock` outlive the period.
    ReportPeriod(StockController& controller, const Clock& clock);

    int days() const { return m_days; }
    // The first and last day asked for, "yyyy-MM-dd", from today's local date now.
    QString from() const;
    QString to() const;

    // The number of days from `from` to `to` ("yyyy-MM-dd"), both included; 0 when either is not a
    // day.
    static int lengthOf(const QString& from, const QString& to);

    // Chooses `days` (also the one chosen already) and loads it.
    void choose(int days);
    // Loads the report of the period and the costs.
    void load();

private:
    StockController& m_controller;
    const Clock& m_clock;
    int m_days{shortDays};
};

} // namespace velmora
