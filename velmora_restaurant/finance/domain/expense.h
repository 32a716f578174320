#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One of the restaurant's own expenses (rent, salaries, utilities...), as listed for a range: the
// amount of one occurrence, its repetition, and how often and how much it falls into the range.
struct Expense
{
    QString id;
    QString category{QStringLiteral("OTHER")}; // RENT, SALARIES, UTILITIES, MAINTENANCE, MARKETING, OTHER
    qint64 amountMinor{0};
    QString spentOn;                            // yyyy-MM-dd
    QString recurrence{QStringLiteral("NONE")}; // NONE, WEEKLY, MONTHLY
    std::optional<QString> recurrenceUntil;     // last day of the repetition, inclusive
    std::optional<QString> note;
    bool hasAttachment{false};
    int occurrencesInRange{0};
    qint64 totalInRangeMinor{0};

    static Expense fromJson(const QJsonObject& json);
    bool operator==(const Expense&) const = default;
};

} // namespace velmora
