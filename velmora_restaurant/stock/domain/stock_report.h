#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One material line of the stock report.
struct ReportLine
{
    QString name;
    QString unit{QStringLiteral("pc")};
    qint64 valueMinor{0};
    // The first of "qty", "onHand" and "diff" that is given; signed for stocktake differences.
    std::optional<qint64> qty;
    // A waste reason code ("EXPIRED", "DAMAGED", "SPILLED", "OTHER").
    std::optional<QString> reason;

    static ReportLine fromJson(const QJsonObject& json);

    bool operator==(const ReportLine&) const = default;
};

// The cost of the materials used on one day.
struct DailyCost
{
    QString day;
    qint64 costMinor{0};

    static DailyCost fromJson(const QJsonObject& json);

    bool operator==(const DailyCost&) const = default;
};

// The stock report of a period: the stock's value now, waste, stocktake differences, the most used
// materials and the daily cost.
struct StockReport
{
    QString from;
    QString to;
    qint64 stockValueMinor{0};
    QList<ReportLine> stockLines;
    QList<ReportLine> wasteLines;
    qint64 wasteValueMinor{0};
    qint64 shortageMinor{0};
    qint64 surplusMinor{0};
    QList<ReportLine> diffLines;
    QList<ReportLine> topConsumed;
    QList<DailyCost> dailyCost;

    static StockReport fromJson(const QJsonObject& json);

    bool operator==(const StockReport&) const = default;
};

} // namespace velmora
