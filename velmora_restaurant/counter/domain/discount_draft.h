#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// The discount of a cart: a percent or a fixed amount, with the cashier's reason. Exactly one of
// `percent` and `amountMinor` is set; a set percent makes it a percent discount.
struct DiscountDraft
{
    std::optional<qint64> percent;
    std::optional<qint64> amountMinor;
    QString reason;

    static DiscountDraft ofPercent(qint64 percent, QString reason)
    {
        return {percent, std::nullopt, std::move(reason)};
    }
    static DiscountDraft ofAmount(qint64 amountMinor, QString reason)
    {
        return {std::nullopt, amountMinor, std::move(reason)};
    }

    bool isPercent() const { return percent.has_value(); }
    // {"kind": "PERCENT", "percent", "reason"} or {"kind": "AMOUNT", "amountMinor", "reason"}.
    QJsonObject toJson() const;

    friend bool operator==(const DiscountDraft&, const DiscountDraft&) = default;
};

} // namespace velmora
