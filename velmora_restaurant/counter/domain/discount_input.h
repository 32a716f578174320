#pragma once

#include "velmora_restaurant/counter/domain/discount_draft.h"

#include <QString>

#include <optional>

namespace velmora {

// What the cashier has typed in the cart's discount dialog, and the rules that turn it into a
// discount. The cashier limits only warn: the platform asks for a manager's PIN when a discount
// goes beyond them.
struct DiscountInput
{
    enum class Kind { percent, amount };

    // What a confirmed input gives: the discount, or the text key of what is wrong with it.
    struct Outcome
    {
        std::optional<DiscountDraft> draft;
        // "reason_hint" (no reason), "err_invalid" or "discount_too_large"; empty with a draft.
        QString errorKey;
    };

    static constexpr int kMinReasonLength = 2;
    static constexpr int kMaxReasonLength = 200;

    Kind kind{Kind::percent};
    QString value;
    QString reason;

    // The dialog's start: the cart's discount as it stands, or an empty percent.
    static DiscountInput from(const std::optional<DiscountDraft>& current);

    // Whether the typed value goes beyond what a cashier may give without a manager. A value that
    // does not read, or is below 1, is not. Without a cashier ceiling for amounts (below 1), every
    // fixed amount is.
    bool overCashierLimit(qint64 maxPercent, qint64 maxAmountMinor) const;
    // The checks of Confirm in their order: a reason of at least two characters, then a percent
    // of 1 to 99, or an amount of at least one centime and below the lines' total.
    Outcome confirm(qint64 linesTotalMinor) const;
};

// The answer of the discount dialog that tells the cart to drop its discount: percent 0, no
// amount, no reason.
DiscountDraft discountRemovalMarker();
bool isDiscountRemoval(const DiscountDraft& draft);

} // namespace velmora
