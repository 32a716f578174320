#pragma once

#include <QJsonObject>
#include <QString>

#include <QStringView>

#include <array>
#include <optional>

namespace velmora {

// The expense categories in the order the expense dialog lists them.
inline constexpr std::array<QStringView, 6> kExpenseCategories{u"RENT",        u"SALARIES",  u"UTILITIES",
                                                               u"MAINTENANCE", u"MARKETING", u"OTHER"};
// How an expense repeats: once, every week, every month.
inline constexpr std::array<QStringView, 3> kExpenseRecurrences{u"NONE", u"WEEKLY", u"MONTHLY"};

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
